// The rigid-feature information through the front's tables: a rigid feature with labels 1 and 2
// on two faces of a block, a tool sheet holding the same feature with label 3; the filling rows
// refuse without a tool body, for unknown labels, other types, shells of other bodies, labels
// mapped twice or not all, and leave the maps empty when they refuse. Then the read-outs of a
// virtual vertex on three faces of the block and of a wrap cut on a bent plate. The bodies keep
// their validity and volume throughout.
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/Slots.h>

#include <vector>

#include "../toolkit/FeatureSupport.h"
#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "WrapCutFixture.h"
#include "api/ImplementationRPFInformation.h"
#include "edits/RPFInformation.h"
#include "fixtures/Fixtures.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/WrapCut.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;
using ZEMUNIT015::RPFInformation;

// Passed both to the target feature and to the feature on the tool sheets, so the two features
// carry the same identifier and differ in their labels.
constexpr int kIdentifier = 7;
// The code both filling calls must give while no tool body is set, whatever the lists hold.
constexpr ZEM::ResultType kNoTool = ZEM::ResultTypeToolBodyNotSet;

// Copies the engine's array by index into a std::vector, so that EXPECT_EQ can compare length,
// order and content in one go.
std::vector<int> ListOf(const ZEM::Array<int>& values) {
  std::vector<int> out;
  for (int i = 0; i < values.GetSize(); ++i) out.push_back(values.GetAt(i));
  return out;
}

// The cast does no range check, so a row can also ask for a type that the front refuses, such as
// 1.
ZEM::Array<ZEM::RPFLabelRelationshipType> Types(std::vector<int> values) {
  ZEM::Array<ZEM::RPFLabelRelationshipType> out;
  for (int value : values) out.Add(static_cast<ZEM::RPFLabelRelationshipType>(value));
  return out;
}

// Holds one information object reached in two ways: by session handle and integer tag through the
// raw slots, as a caller of the front would, and by pointer to look at the engine's maps directly.
// The helpers wrap the slots and hand back result codes or plain vectors, so a test can state a
// whole case in one line.
class RPFInformationThroughFront : public fronttest::KernelFront {
 protected:
  // The base SetUp must run first, because the handle, the engine and the tools all come from its
  // session. The target feature has to exist before the information can be pointed at it; if it
  // could not be made, the assertion ends the set-up there.
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::Block(10, 20, 30);
    const std::vector<LX_TAG_t> faces = fx::Faces(m_block);
    m_target = toolkittest::MakeFeature({faces[0], faces[1]}, {1, 2}, 2, kIdentifier,
                                        KWM_feat_rigid_c);
    ASSERT_NE(m_target, 0);
    m_information = new RPFInformation(Engine(session), false);
    m_information->SetTargetFeature(m_target);
    m_tag = static_cast<int>(m_information->GetTag());
    m_tool = Tool(true);
    m_other = Tool(true);
  }
  // The block measures 10 by 20 by 30, so its volume must still be 6000 after each test, refused
  // calls included. The checks come before the base TearDown, while the fixture is still up.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), 6000.0, 1e-6);
    fronttest::KernelFront::TearDown();
  }
  // A sheet in the session's partition holding the target's feature on its face, label 3.
  int Tool(bool feature) {
    // With feature false the sheet stays bare, which gives a tool body that cannot match the
    // target.
    const int sheet = fx::Sheet(false);
    if (feature)
      toolkittest::MakeFeature({fx::Faces(sheet)[0]}, {3}, 2, kIdentifier, KWM_feat_rigid_c);
    ZEMUNIT015::Interaction* engine = Engine(session);
    // The sheet is built by the fixtures without reference to the session, so it is moved into the
    // engine's partition before its tag is handed out.
    EXPECT_TRUE(ZEMUNIT015::ZEMBody(sheet).ChangePartition(engine->GetVersion(),
                                                           engine->GetZEMPartition(true)));
    return sheet;
  }
  // Returns the first shell. A body without shells fails the expectation and gives 0, so that
  // front() is never called on an empty vector.
  int ShellOf(int body) {
    std::vector<int32_t> shells;
    ZEMUNIT015::ZEMBody(body).GetShells(Engine(session)->GetVersion(), &shells);
    EXPECT_FALSE(shells.empty());
    return shells.empty() ? 0 : shells.front();
  }
  // The result starts as success, so any other code that comes back was written by the call
  // itself. The other setters below work the same way.
  ZEM::ResultType SetTool(int body) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationSetToolBody>()(&m_handle, m_tag, body, &result);
    return result;
  }
  // The three lists run in parallel: targets {2, 1}, tools {3, 3} and types {0, 0} map label 2 to
  // 3 and label 1 to 3, both with type 0. Lists of unequal length are passed on as they are, since
  // refusing them is the front's task.
  ZEM::ResultType SetRelationships(std::vector<int> targets, std::vector<int> tools,
                                   std::vector<int> types) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationSetLabelRelationships>()(&m_handle, m_tag, Ints(targets), Ints(tools),
                                                      Types(types), &result);
    return result;
  }
  // Parallel lists again: entry i gives the tool shell for target label i of the list.
  ZEM::ResultType SetShells(std::vector<int> targets, std::vector<int> shells) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationSetLabelShells>()(&m_handle, m_tag, Ints(targets), Ints(shells),
                                               &result);
    return result;
  }
  // The label relationships as read through the front: target labels, tool labels, types.
  std::vector<std::vector<int>> Relationships() {
    ZEM::Array<int> targets, tools;
    ZEM::Array<ZEM::RPFLabelRelationshipType> types;
    // The array goes in holding 99. If the getter appended instead of emptying first, the 99 would
    // show up ahead of the labels and the comparison would fail.
    targets.Add(99);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationGetLabelRelationships>()(&m_handle, m_tag, targets, tools, types,
                                                      &result);
    EXPECT_EQ(result, 0);
    std::vector<int> typeValues;
    for (int i = 0; i < types.GetSize(); ++i) typeValues.push_back(static_cast<int>(types[i]));
    return {ListOf(targets), ListOf(tools), typeValues};
  }
  std::vector<std::vector<int>> Shells() {
    ZEM::Array<int> targets, shells;
    // Here the second output is the one filled beforehand, so the emptying is tested for the
    // shells too.
    shells.Add(99);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationGetLabelShells>()(&m_handle, m_tag, targets, shells, &result);
    EXPECT_EQ(result, 0);
    return {ListOf(targets), ListOf(shells)};
  }

  ZEM::SessionHandle m_handle;
  int m_block = 0, m_target = 0, m_tool = 0, m_other = 0, m_tag = 0;
  RPFInformation* m_information = nullptr;
};

TEST_F(RPFInformationThroughFront, TheFlagAndTheToolBodyAreSetAndRead) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // False is the value given to the constructor in SetUp; the set and the second read then show
  // the flag changing through the front.
  EXPECT_FALSE(Raw<slots::RPFInformationGetForceRemoveRecreate>()(&m_handle, m_tag, &result));
  Raw<slots::RPFInformationSetForceRemoveRecreate>()(&m_handle, m_tag, true, &result);
  EXPECT_TRUE(Raw<slots::RPFInformationGetForceRemoveRecreate>()(&m_handle, m_tag, &result));
  EXPECT_EQ(result, 0);

  EXPECT_EQ(SetTool(Tool(false)), ZEM::ResultTypeFeatureNotMatched) << "a sheet without the feature";
  // Nothing had been set before the refusal, so the tool body still reads 0.
  EXPECT_EQ(Raw<slots::RPFInformationGetToolBody>()(&m_handle, m_tag, &result), 0);
  EXPECT_EQ(SetTool(m_tool), 0);
  EXPECT_EQ(SetTool(m_block), ZEM::ResultTypeEntityNotAllowed) << "a solid is no tool";
  EXPECT_EQ(Raw<slots::RPFInformationGetToolBody>()(&m_handle, m_tag, &result), m_tool)
      << "a refusal keeps the tool body";

  // A tag naming no information, and a handle naming no session.
  const struct {
    const char* what;
    ZEM::SessionHandle handle;
    int tag;
    ZEM::ResultType code;
  } rows[] = {{"no information", m_handle, m_block, ZEM::ResultTypeObjectNotFound},
              {"no session", HandleFor(-7), m_tag, ZEM::ResultTypeFailure}};
  for (const auto& row : rows) {
    // The rows are const while the slots take the address of a handle, hence the copy.
    ZEM::SessionHandle handle = row.handle;
    result = ZEM::ResultTypeSuccess;
    // The flag is true by now, so a false here comes from the failed lookup and not from the
    // stored value.
    EXPECT_FALSE(Raw<slots::RPFInformationGetForceRemoveRecreate>()(&handle, row.tag, &result));
    EXPECT_EQ(result, row.code) << row.what;
    // Without this reset, the code left by the getter would hide a setter that reported nothing.
    result = ZEM::ResultTypeSuccess;
    Raw<slots::RPFInformationSetToolBody>()(&handle, row.tag, m_tool, &result);
    EXPECT_EQ(result, row.code) << row.what;
    ZEM::Array<int> targets, shells;
    targets.Add(5);
    Raw<slots::RPFInformationGetLabelShells>()(&handle, row.tag, targets, shells, &result);
    EXPECT_EQ(targets.GetSize(), 0) << row.what << ": the outputs are emptied";
  }
  // The refused calls left the real information's flag alone.
  EXPECT_TRUE(m_information->GetForceRemoveRecreate());
}

TEST_F(RPFInformationThroughFront, RelationshipsNeedAToolAndLeaveNothingWhenRefused) {
  EXPECT_EQ(SetRelationships({1}, {3}, {0}), kNoTool);
  EXPECT_TRUE(m_information->GetTargetToToolLabels().empty());
  ASSERT_EQ(SetTool(m_tool), 0);
  const struct {
    const char* what;
    std::vector<int> targets, tools, types;
    ZEM::ResultType code;
  } rows[] = {
      {"a type other than the default", {1}, {3}, {1}, ZEM::ResultTypeNotApplicable},
      {"a target label the feature lacks", {1, 5}, {3, 3}, {0, 0}, ZEM::ResultTypeLabelUnknown},
      {"a tool label the tool lacks", {2}, {4}, {0}, ZEM::ResultTypeLabelUnknown},
      {"a target label twice", {2, 2}, {3, 3}, {0, 0}, ZEM::ResultTypeAlreadyMapped},
      {"lists of other lengths", {1, 2}, {3}, {0, 0}, ZEM::ResultTypeObjectNotFound},
  };
  for (const auto& row : rows) {
    // Each row starts from a filled map. Otherwise an empty map after the refusal could just mean
    // that it had never been filled.
    ASSERT_EQ(SetRelationships({1}, {3}, {0}), 0);
    EXPECT_EQ(SetRelationships(row.targets, row.tools, row.types), row.code) << row.what;
    EXPECT_TRUE(m_information->GetTargetToToolLabels().empty()) << row.what;
  }
  // Two target labels may share one tool label; only a repeated target label is refused. The pairs
  // go in as 2, 1 and are read back as 1, 2.
  ASSERT_EQ(SetRelationships({2, 1}, {3, 3}, {0, 0}), 0);
  EXPECT_EQ(Relationships(), (std::vector<std::vector<int>>{{1, 2}, {3, 3}, {0, 0}}))
      << "in target-label order, every type the default";
}

TEST_F(RPFInformationThroughFront, ShellsMustBeTheToolsAndCoverEveryTargetLabel) {
  const int shell = ShellOf(m_tool);
  EXPECT_EQ(SetShells({1, 2}, {shell, shell}), kNoTool);
  ASSERT_EQ(SetTool(m_tool), 0);
  ASSERT_EQ(SetShells({1, 2}, {shell, shell}), 0);
  EXPECT_EQ(Shells(), (std::vector<std::vector<int>>{{1, 2}, {shell, shell}}));

  // Without a tool body a refusal leaves the map as it was.
  auto* bare = new RPFInformation(Engine(session), false);
  bare->SetTargetFeature(m_target);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The list also leaves out label 2, so the expected code shows that the missing tool body is
  // reported ahead of incomplete cover.
  Raw<slots::RPFInformationSetLabelShells>()(&m_handle, static_cast<int>(bare->GetTag()),
                                             Ints({1}), Ints({shell}), &result);
  EXPECT_EQ(result, kNoTool);

  const struct {
    const char* what;
    std::vector<int> targets, shells;
    ZEM::ResultType code;
  } rows[] = {
      {"only some target labels", {1}, {shell}, ZEM::ResultTypeFacesNotReached},
      {"a shell of the target body", {1, 2}, {shell, ShellOf(m_block)},
       ZEM::ResultTypeEntityOfOtherBody},
      {"a shell of another sheet", {1, 2}, {ShellOf(m_other), shell},
       ZEM::ResultTypeEntityOfOtherBody},
      {"a target label twice", {1, 1}, {shell, shell}, ZEM::ResultTypeAlreadyMapped},
      {"a label the target lacks", {1, 4}, {shell, shell}, ZEM::ResultTypeLabelUnknown},
      {"lists of other lengths", {1, 2}, {shell}, ZEM::ResultTypeObjectNotFound},
  };
  for (const auto& row : rows) {
    // Filled again for each row, so that the emptiness checked below is the work of the refusal.
    // One shell may serve both labels.
    ASSERT_EQ(SetShells({1, 2}, {shell, shell}), 0);
    EXPECT_EQ(SetShells(row.targets, row.shells), row.code) << row.what;
    EXPECT_TRUE(m_information->GetTargetLabelToolShells().empty()) << row.what;
  }
  bare->Destroy();
}

TEST_F(RPFInformationThroughFront, AVirtualVertexGivesItsReferencesAndPointEntity) {
  std::vector<ZEMUNIT015::Reference*> references;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Array<int> tags;
  // The middles of the faces at z = 30, x = 10 and y = 20, whose planes meet in the corner (10,
  // 20, 30) used below.
  const double points[3][3] = {{5, 10, 30}, {10, 10, 15}, {5, 20, 15}};
  for (const auto& at : points) {
    const int face = kwmtest::FaceNear(m_block, at[0], at[1], at[2], LX_CLASS_plane);
    ASSERT_NE(face, 0);
    tags.Add(session->CreateReference(face, 0, result));
    ASSERT_EQ(result, 0);
  }
  const double corner[3] = {10, 20, 30};
  const int vertex = Raw<slots::CreateVirtualVertex>()(&m_handle, tags, corner, &result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(vertex, 0);
  ZEM::Array<int> out;
  // Read twice into the same array: three tags after the first call, six after the second.
  Raw<slots::VirtualVertexGetDefiningReferences>()(&m_handle, vertex, out, &result);
  Raw<slots::VirtualVertexGetDefiningReferences>()(&m_handle, vertex, out, &result);
  EXPECT_EQ(result, 0);
  std::vector<int> twice = ListOf(tags);
  twice.insert(twice.end(), twice.begin(), twice.end());
  EXPECT_EQ(ListOf(out), twice) << "appended, not emptied";
  const int point = Raw<slots::VirtualVertexGetPointEntity>()(&m_handle, vertex, &result);
  EXPECT_EQ(result, 0);
  EXPECT_NE(point, 0);
  // The front must hand out the very entity the engine's vertex holds, not merely some valid tag.
  EXPECT_EQ(point, Engine(session)->GetTagManager()->FindVirtualVertexFromTag(vertex)
                       ->GetVirtualPointEntityTag());

  result = ZEM::ResultTypeSuccess;
  // The tag is live in this session but names an object of another kind, so it is the type that is
  // refused, not an unknown number.
  Raw<slots::VirtualVertexGetDefiningReferences>()(&m_handle, tags[0], out, &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "a reference is no virtual vertex";
  result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::VirtualVertexGetPointEntity>()(&m_handle, tags[0], &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

TEST_F(RPFInformationThroughFront, AWrapCutCountsAndAppendsItsCutFaceReferences) {
  const kwmtest::LabelledWrapCut plate = kwmtest::LabelWrapCutPlate(0.2);
  ASSERT_NE(plate.body, 0);
  // Taken before the wrap cut exists, as the measure for the last check.
  const double volume = kwmtest::Volume(plate.body);
  ZEMUNIT015::Interaction* engine = Engine(session);
  // The plate is made without the session, so the engine is shown the body before its joint and
  // faces are used.
  engine->BodySeen(ZEMUNIT015::ZEMBody(plate.body));
  engine->TestSetConnectorAxisType(ZEM::ConnectorAxisTypeInsidePlusOffset);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // The axis type and the neutral factor are set before the wrap cut is created, so they are
  // already in force when it is built.
  engine->ConnectorSetNeutralFactor(plate.joint, 0.5, result);
  ASSERT_EQ(result, 0);
  ZEM::Array<int> references;
  // Two walls on the flat part and two on the upright one, so the references lie on both sides of
  // the bend.
  for (int face : {plate.f.flatWall[0], plate.f.flatWall[1], plate.f.uprightWall[0],
                   plate.f.uprightWall[1]}) {
    references.Add(session->CreateReference(face, 0, result));
    ASSERT_EQ(result, 0);
  }
  const int wrapCut = Raw<slots::CreateWrapCut>()(&m_handle, references, &result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(wrapCut, 0);
  // The lookup returns a general tagged entity; the cast gives null if the tag names anything
  // other than a wrap cut.
  auto* engineCut = dynamic_cast<ZEMUNIT015::WrapCut*>(
      engine->GetTagManager()->FindTaggedEntityFromTag(wrapCut));
  ASSERT_NE(engineCut, nullptr);
  // The expected tags are read from the engine's own object, so the test does not depend on how
  // many cut faces there are. The list must not be empty, or the comparisons below would prove
  // nothing.
  std::vector<int> expected;
  for (const ZEMUNIT015::Reference* reference : engineCut->GetCutFaceRefs())
    expected.push_back(static_cast<int>(reference->GetTag()));
  ASSERT_FALSE(expected.empty());

  // Taken before -1 is put in front of the expected list, so it counts the references alone.
  const int count = static_cast<int>(expected.size());
  EXPECT_EQ(Raw<slots::WrapCutGetCutFaceRefs>()(&m_handle, wrapCut, nullptr, &result), count)
      << "the count without an array";
  ZEM::Array<int> out;
  // A marker that must survive as the first entry. With references a and b the array would end as
  // -1, a, b while the returned count stays 2.
  out.Add(-1);
  EXPECT_EQ(Raw<slots::WrapCutGetCutFaceRefs>()(&m_handle, wrapCut, &out, &result), count);
  EXPECT_EQ(result, 0);
  expected.insert(expected.begin(), -1);
  EXPECT_EQ(ListOf(out), expected) << "appended after what the array held";
  // The information's tag exists in the session but is of another type; the count is then 0.
  EXPECT_EQ(Raw<slots::WrapCutGetCutFaceRefs>()(&m_handle, m_tag, &out, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "the information is no wrap cut";
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  // The tolerance scales with the plate's volume, so it is relative, unlike the fixed one used for
  // the block.
  EXPECT_NEAR(kwmtest::Volume(plate.body), volume, 1e-9 * volume);
}

}  // namespace
