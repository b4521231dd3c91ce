// The session's attribute definitions, each described to the kernel exactly once and kept,
// found again in another session and in a part that already carries it; the feature
// properties kept on rigid features; the accessors that read through to the session's parts.
#include <zem/StaticData.h>

#include <string>

#include "../model/base/ModelTestSupport.h"
#include "../toolkit/FeatureSupport.h"
#include "SessionTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/PartTransmit.h"
#include "session/FeatureProperties.h"
#include "solver/apply/SolutionChangeData.h"
#include "update/UpdateManager.h"
#include "xml/TestAttributeCollector.h"

namespace modeltest {
namespace {

// The getters are called through plain functions: a call through a pointer to member draws a
// false alignment report from the undefined-behaviour sanitizer.
using AttDefGetter = int32_t (*)(Interaction*);

// The description expected for one definition, with the getter that yields its tag. fieldTypes and
// fieldNames run in parallel, one entry per field, and the order in all three lists counts because
// they are compared as whole vectors.
struct AttDefRow {
  const char* name;
  AttDefGetter getter;
  int attdefClass;
  std::vector<int> owners;
  std::vector<int> fieldTypes;
  std::vector<std::string> fieldNames;
};

// These vectors must stay above kAttDefs: its rows copy them, and objects in one source file are
// initialised in the order of their declaration. The position of an entry is also the field index
// used when writing, so version is field 0 and the integers are field 1, as WriteRaw relies on.
const std::vector<int> kDataTypes = {5901, 5901, 5902, 5903};
const std::vector<std::string> kDataNames = {"version", "integers", "doubles", "strings"};
const std::vector<std::string> kPropertyNames = {"version", "integer", "real", "string"};

// The lambdas capture nothing, which is what lets them convert to the plain function pointer in
// AttDefRow. Rows of class 5801 share the four data fields and differ in owners and field names,
// while the two rows of class 5806 have a single field each.
const AttDefRow kAttDefs[] = {
    {"OBN/ZEM_BLEND",
     [](Interaction* s) { return s->GetBlendAttDefTag(); },
     5801,
     {5004},
     kDataTypes,
     kDataNames},
    {"OBN/ZEM_CSYS",
     [](Interaction* s) { return s->GetCoordinateSystemAttDefTag(); },
     5801,
     {50540, 50541, 50542, 5006, 5011, 5005, 5004, 5003, 5002, 5001, 6005},
     kDataTypes,
     kDataNames},
    {"KALORIS/ZEM_CORNER",
     [](Interaction* s) { return s->GetCornerAttDefTag(); },
     5801,
     {50542},
     kDataTypes,
     kDataNames},
    {"KALORIS/ZEM_CONNECTOR_PROPERTIES",
     [](Interaction* s) { return s->GetConnectorPropertiesAttDefTag(); },
     5801,
     {50541},
     kDataTypes,
     kPropertyNames},
    {"KALORIS/ZEM_FEATURE_PROPERTIES",
     [](Interaction* s) { return s->GetFeaturePropertiesAttDefTag(); },
     5801,
     {50542},
     kDataTypes,
     kPropertyNames},
    {"KALORIS/ZEM_PROFILE_ENTITY",
     [](Interaction* s) { return s->GetProfileEntityAttDefTag(); },
     5806,
     {5002, 5001},
     {5901},
     {"ZEMProfileEntityMarker"}},
    {"OBN/ZEM_REF_DEV",
     [](Interaction* s) { return s->GetReferenceAttDefTag(); },
     5806,
     {6005},
     {5909},
     {"ZEMObject"}},
};

using AttributeDefinitions = SessionTest;

// The second session is made before any definition exists and still answers with the tag the first
// one caused to be made, so a getter looks the name up when asked and not when its session is
// constructed.
TEST_F(AttributeDefinitions, EachIsDescribedAsTabledMadeOnceAndFoundBySecondSession) {
  Interaction* second = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  for (const AttDefRow& row : kAttDefs) {
    SCOPED_TRACE(row.name);
    // This must run before any getter for the row. A getter makes the missing definition, and the
    // check for 0 would then fail.
    LX_TAG_t before = 0;
    ASSERT_EQ(LX_ATTDEF_find(row.name, &before), 0);
    EXPECT_EQ(before, 0) << "no definition before the first ask";

    const int32_t tag = row.getter(m_session);
    ASSERT_NE(tag, 0);
    EXPECT_EQ(row.getter(m_session), tag);
    EXPECT_EQ(row.getter(second), tag) << "another session finds it";

    LX_ATTDEF_desc_t description{};
    ASSERT_EQ(LX_ATTDEF_ask(tag, &description), 0);
    EXPECT_STREQ(description.name, row.name);
    EXPECT_EQ(description.attdef_class, row.attdefClass);
    EXPECT_EQ(std::vector<int>(description.owner_types,
                               description.owner_types + description.n_owner_types),
              row.owners);
    EXPECT_EQ(
        std::vector<int>(description.field_types, description.field_types + description.n_fields),
        row.fieldTypes);
    // The names are copied into strings because the description's own arrays are released at the
    // end of the row.
    std::vector<std::string> names;
    for (int i = 0; i < description.n_fields; ++i) names.push_back(description.field_names[i]);
    EXPECT_EQ(names, row.fieldNames);
    LX_ATTDEF_desc_r_f(&description);
  }
  second->Destroy();
}

TEST_F(AttributeDefinitions, APartThatCarriesTheDefinitionsGivesThemToANewSession) {
  // A block with one attribute of each kernel-topology definition and one on a feature.
  const int block = zem::fixtures::Block();
  const int face = zem::fixtures::Faces(block)[0];
  const int edge = zem::fixtures::Edges(block)[0];
  const int feature = toolkittest::MakeFeature({face}, {1}, 1, 7, 50521);
  ASSERT_NE(feature, 0);
  // The reference definition lists 6005 as its one owner type, which the blend definition used on
  // the face does not list, so its attribute goes on a group made from that face.
  LX_TAG_t group = 0;
  ASSERT_EQ(LX_GROUP_create_from_entities(block, 1, &face, nullptr, &group), 0);
  Attach(face, m_session->GetBlendAttDefTag());
  Attach(block, m_session->GetCoordinateSystemAttDefTag());
  Attach(edge, m_session->GetProfileEntityAttDefTag());
  Attach(group, m_session->GetReferenceAttDefTag());
  Attach(feature, m_session->GetFeaturePropertiesAttDefTag());
  // The part is written to a buffer owned by the test, since no tag taken so far means anything
  // once the kernel session is stopped. The bytes must outlive the restart and the receive.
  std::string bytes;
  ASSERT_TRUE(TransmitBodyToBuffer(block, bytes));
  // The session goes before the kernel it works on is stopped. The pointer is cleared because the
  // asserts that follow can leave the test before a new session is made, and it would otherwise
  // still point at the destroyed one.
  m_session->Destroy();
  m_session = nullptr;

  // A kernel session that has never seen the definitions receives the part first.
  LX_SESSION_stop();
  ASSERT_EQ(LX_SESSION_start(nullptr), 0);
  LX_MEMORY_block_s memory{};
  memory.bytes = bytes.data();
  memory.n_bytes = static_cast<int>(bytes.size());
  std::vector<int32_t> parts;
  ASSERT_EQ(ReceivePartsFromBuffer(memory, parts), 1);
  m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  for (const AttDefRow& row : kAttDefs) {
    if (std::string(row.name) == "KALORIS/ZEM_CORNER" ||
        std::string(row.name) == "KALORIS/ZEM_CONNECTOR_PROPERTIES")
      continue;  // nothing of these on the block
    SCOPED_TRACE(row.name);
    LX_TAG_t carried = 0;
    // The lookup comes before the getter on purpose. In the other order the getter could make the
    // definition itself, and a tag found afterwards would not show that the part had brought it.
    ASSERT_EQ(LX_ATTDEF_find(row.name, &carried), 0);
    ASSERT_NE(carried, 0) << "the part brought the definition";
    EXPECT_EQ(row.getter(m_session), carried);
  }
}

// ---- Feature properties ----

class FeaturePropertiesTest : public SessionTest {
 protected:
  // The feature sits on the block's first face, and the transmit test finds its received copy
  // through the same face index. Asking for the definition here makes it if needed, so attdef is
  // ready for each test body.
  void SetUp() override {
    SessionTest::SetUp();
    block = zem::fixtures::Block();
    feature = toolkittest::MakeFeature({zem::fixtures::Faces(block)[0]}, {1}, 1, 7, 50521);
    ASSERT_NE(feature, 0);
    attdef = m_session->GetFeaturePropertiesAttDefTag();
  }
  // This constructor takes definition, version and owner. With the version first and the
  // definition second, the last argument is an attribute tag instead, as in the test with another
  // definition's attribute, so swapping the first two changes what is read.
  FeatureProperties Read(int owner) const {
    return FeatureProperties(attdef, m_session->GetVersion(), owner);
  }
  // Asks the kernel anew at each call, so it shows what is really attached and not what a record
  // remembers.
  std::vector<int> Attributes(int owner) const {
    std::vector<int32_t> out;
    m_session->GetLXUtils().EntityAskAttribs(owner, attdef, out);
    return out;
  }
  // An attribute written as an older layout would have been.
  int WriteRaw(int version, std::vector<int> integers) {
    // Attaches without looking for an attribute already there, so calling it twice leaves two on
    // the feature, which the damage test needs. The first of the integers is the first flag.
    const int attribute = Attach(feature, attdef);
    EXPECT_EQ(LX_ATTRIB_set_ints(attribute, 0, 1, &version), 0);
    EXPECT_EQ(LX_ATTRIB_set_ints(attribute, 1, static_cast<int>(integers.size()), integers.data()),
              0);
    return attribute;
  }
  int block = 0;
  int feature = 0;
  int attdef = 0;
};

TEST_F(FeaturePropertiesTest, AFeatureWithoutTheAttributeReadsDefaultsAndFindModeZeroMakesNone) {
  FeatureProperties properties = Read(feature);
  EXPECT_EQ(properties.GetAttribute(), 0);
  EXPECT_FALSE(properties.GetFirstFlag());
  EXPECT_EQ(properties.GetFindMode(), 0);
  EXPECT_FALSE(properties.GetSiblingFlag());
  // Zero is already what a missing attribute reads as, so the setter reports success without
  // attaching anything.
  EXPECT_TRUE(properties.SetFindMode(0));
  EXPECT_TRUE(Attributes(feature).empty());
}

TEST_F(FeaturePropertiesTest, ValuesWrittenSurviveTransmitAndReceive) {
  {
    FeatureProperties properties = Read(feature);
    ASSERT_TRUE(properties.SetFindMode(FeatureProperties::FindModeExclude));
    ASSERT_TRUE(properties.SetFirstFlag(true));
    ASSERT_TRUE(properties.SetSiblingFlag(true));
    // The version follows the newest value written: the sibling flag needs layout 3, and setting
    // it brings the stored version there.
    EXPECT_EQ(properties.GetStoredVersion(), 3);
  }
  std::string bytes;
  ASSERT_TRUE(TransmitBodyToBuffer(block, bytes));
  LX_MEMORY_block_s memory{};
  memory.bytes = bytes.data();
  memory.n_bytes = static_cast<int>(bytes.size());
  std::vector<int32_t> parts;
  ASSERT_EQ(ReceivePartsFromBuffer(memory, parts), 1);
  // Receiving makes new entities with new tags, so the copied feature has to be looked up from a
  // face of the received body.
  int count = 0;
  int* found = nullptr;
  ASSERT_EQ(KWM_TOPOL_ask_feats(zem::fixtures::Faces(parts[0])[0], &count, &found), 0);
  const std::vector<int> features = zem::fixtures::Take(count, found);
  ASSERT_EQ(features.size(), 1u);
  // If the tags were equal, the checks below would read the original again and prove nothing about
  // the copy.
  ASSERT_NE(features[0], feature);

  const FeatureProperties copy = Read(features[0]);
  EXPECT_NE(copy.GetAttribute(), 0);
  EXPECT_TRUE(copy.GetFirstFlag());
  EXPECT_EQ(copy.GetFindMode(), FeatureProperties::FindModeExclude);
  EXPECT_TRUE(copy.GetSiblingFlag());
  EXPECT_TRUE(copy.HasSameValues(Read(feature), true));
}

TEST_F(FeaturePropertiesTest, OlderLayoutsIgnoreLaterValuesUntilASetterRaisesTheVersion) {
  // The stored 2 and the last 1 lie beyond what layout 1 covers, so they read as 0 and false
  // although they are present. Each setter then raises the version just as far as its own value
  // needs: 1 to 2 for the find mode, 2 to 3 for the sibling flag. The fresh reads show that the
  // values reached the attribute and not just this record.
  WriteRaw(1, {1, 2, 1});
  FeatureProperties properties = Read(feature);
  EXPECT_TRUE(properties.GetFirstFlag());
  EXPECT_EQ(properties.GetFindMode(), 0) << "layout 1 has no find mode";
  EXPECT_FALSE(properties.GetSiblingFlag());
  ASSERT_TRUE(properties.SetFindMode(FeatureProperties::FindModeInclude));
  EXPECT_EQ(Read(feature).GetStoredVersion(), 2);
  EXPECT_EQ(Read(feature).GetFindMode(), FeatureProperties::FindModeInclude);
  ASSERT_TRUE(properties.SetSiblingFlag(true));
  EXPECT_EQ(Read(feature).GetStoredVersion(), 3);
  EXPECT_TRUE(Read(feature).GetSiblingFlag());
}

// Neither attribute is preferred, even though the first alone would read as true.
TEST_F(FeaturePropertiesTest, TwoAttributesAreDamageAndBothGo) {
  WriteRaw(3, {1, 1, 1});
  WriteRaw(3, {0, 2, 0});
  // Constructing the record is what removes the two attributes, so reading by owner can change the
  // model. It has to come before the count below.
  const FeatureProperties properties = Read(feature);
  EXPECT_EQ(properties.GetAttribute(), 0);
  EXPECT_FALSE(properties.GetFirstFlag());
  EXPECT_TRUE(Attributes(feature).empty());
}

// The record checks the attribute's definition against the one passed in. On a mismatch owner and
// attribute both stay 0, though the corner attribute does sit on the feature. The second half
// gives an attribute of the right definition, and the owner is then found from the attribute
// itself.
TEST_F(FeaturePropertiesTest, AnAttributeOfAnotherDefinitionGivesAnEmptyRecord) {
  const int other = Attach(feature, m_session->GetCornerAttDefTag());
  const FeatureProperties properties(m_session->GetVersion(), attdef, other);
  EXPECT_EQ(properties.GetOwner(), 0);
  EXPECT_EQ(properties.GetAttribute(), 0);
  const int own = WriteRaw(3, {1, 0, 0});
  const FeatureProperties found(m_session->GetVersion(), attdef, own);
  EXPECT_EQ(found.GetOwner(), feature);
  EXPECT_TRUE(found.GetFirstFlag());
}

// ---- Accessors ----

using SessionAccessors = SessionTest;

// The value is stored whatever the algorithm is, and the getter masks it. It is set once, reads
// false, and reads true after the switch without being set again.
TEST_F(SessionAccessors, AutoRelaxHoldsOnlyUnderConfigureAlgorithmTwo) {
  m_session->SetAutoRelaxOverdefined(true);
  EXPECT_FALSE(m_session->GetAutoRelaxOverdefined());
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  EXPECT_TRUE(m_session->GetAutoRelaxOverdefined());
}

// With no operation the answer for connectors only says whether the caller's list holds something:
// false for an empty list, true for {5}, which comes back unchanged.
TEST_F(SessionAccessors, NoOperationAnswersNullTypeZeroAndKeepsTheConnectorsGiven) {
  EXPECT_EQ(m_session->GetOperation(), nullptr);
  EXPECT_EQ(m_session->GetOperationType(), 0);
  std::vector<int32_t> connectors;
  EXPECT_FALSE(m_session->GetOperationNeutralFactorConnectors(connectors));
  connectors = {5};
  EXPECT_TRUE(m_session->GetOperationNeutralFactorConnectors(connectors));
  EXPECT_EQ(connectors, std::vector<int32_t>{5});
  EXPECT_EQ(m_session->GetSolver(), nullptr);
  EXPECT_TRUE(m_session->IsSelectionEmpty());
}

TEST_F(SessionAccessors, ConfigureOrPropagateInProgressOnlyUnderAlgorithmTwo) {
  EXPECT_FALSE(m_session->IsC2ConfigureOrPropagateInProgress());
  EXPECT_EQ(m_session->GetUpdateManager(), nullptr) << "algorithm 1 makes no update manager";
  // The update manager must be asked for after this switch, since the getter answers null before
  // it and the states below are set through it.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  EXPECT_FALSE(m_session->IsC2ConfigureOrPropagateInProgress());
  ASSERT_NE(m_session->GetUpdateManager(), nullptr);
  for (UpdateManagerState state : {UpdateManagerStatePropagating, UpdateManagerStateConfiguring}) {
    m_session->GetUpdateManager()->SetState(state);
    EXPECT_TRUE(m_session->IsC2ConfigureOrPropagateInProgress());
  }
  // Configured is a finished state, so the answer falls back to false with the manager still
  // there.
  m_session->GetUpdateManager()->SetState(UpdateManagerStateConfigured);
  EXPECT_FALSE(m_session->IsC2ConfigureOrPropagateInProgress());
}

// Counting answers zero of the matching type, even when 2.5 is passed in, and the last check shows
// that inserting does not start a collector.
TEST_F(SessionAccessors, TestAttributesDoNothingWithoutACollector) {
  ASSERT_FALSE(Interaction::IsTestAttributeCollectorActive());
  EXPECT_EQ(m_session->IncrementTestAttribute("calls"), 0);
  EXPECT_EQ(Interaction::IncrementTestAttribute("seconds", 2.5), 0.0);
  Interaction::InsertTestAttribute("text", "value");
  Interaction::InsertTestAttribute("flag", true);
  EXPECT_FALSE(Interaction::IsTestAttributeCollectorActive());
}

// Holds whether or not the session has cached data, because the answer is compared with the
// presence of that data and not with a fixed value.
TEST_F(SessionAccessors, SolutionChangeDataCopiesOnlyWhenTheSessionHasSome) {
  SolutionChangeData data;
  EXPECT_EQ(m_session->GetCopyOfCachedSolutionChangeData(data),
            m_session->GetSolutionChangeData() != nullptr);
}

}  // namespace
}  // namespace modeltest
