// Instances, the comparison of two sessions, the session's tests and the check of structure
// items, through the front's tables. An instance of a one-body part gives its body and carries
// its transform both ways; an instance of a part object gives the part; a section's instance is
// known as one; two sessions compare equal until one holds an instance; asking whether a body
// was seen does not make it seen; relations are checked into issue records. The bodies keep
// their validity and volume throughout.
#include <lithocore/lx.h>
#include <zem/CheckResult.h>
#include <zem/Interface.h>
#include <zem/Slots.h>

#include <vector>

#include "EditShapes.h"
#include "FaceChangeSupportTest.h"
#include "FrontTestSupport.h"
#include "api/Implementation.h"
#include "fixtures/Fixtures.h"
#include "foundation/Vec.h"

namespace {

namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Ints;
using fronttest::Raw;

// Calls the front's functions through Raw table slots or the session and checks the answer as well
// as the result code. The fixture's tests share one drilled block. They wrap it in instances, cut
// it with a section, register it in a session or build relations on its faces, and TearDown then
// confirms that the solid is still valid and has its first volume. Handles and tags made from -7
// play the part of a missing session. The last test needs no session or body, since it feeds
// failure codes straight to the engine's static mapping into issue records.
constexpr double kPi = 3.14159265358979323846;
// Cross-section less the hole, times the height: (200 - 12.566) * 30, about 5623.01. TearDown
// compares the body with this value.
const double kBlockVolume = (10.0 * 20 - kPi * 2 * 2) * 30;

// Registered by the session test as both the remove and the recreate callback. That test looks at
// whether callbacks are set, not at what they answer, so returning success without touching the
// arguments is enough.
ZEM::FeatureProcedureCallbackStatus Remove(int, const ZEM::Array<ZEM::Array<ZEM::FeatureDefinitionData>>&,
                                           int) {
  return ZEM::FeatureProcedureCallbackStatusSuccess;
}
// Matches the signature the surface extension setter expects. It leaves both arrays as they are
// and reports success.
ZEM::SurfaceExtensionCallbackStatus Extend(int, ZEM::Array<ZEM::SurfaceChangeData>&, int,
                                           ZEM::Array<int>&) {
  return ZEM::SurfaceExtensionCallbackStatusSuccess;
}

// Holds one session handle and one block for each test. Helpers that return a tag use EXPECT,
// because the ASSERT macros return without a value and so need a void function.
class InstancesAndChecksThroughFront : public fronttest::KernelFront {
 protected:
  // The base SetUp has to run first, since the handle is built from the tag of the session it
  // provides.
  void SetUp() override {
    fronttest::KernelFront::SetUp();
    m_handle = HandleFor(session->GetTag());
    m_block = fx::BlockWithHole(10, 20, 30, 2);
    ASSERT_NE(m_block, 0);
  }
  // The body is checked before the base TearDown runs. The volume tolerance is relative, about
  // 5.6e-6 on 5623, so a test that alters the block fails here even if its own checks pass.
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_block));
    EXPECT_NEAR(kwmtest::Volume(m_block), kBlockVolume, 1e-9 * kBlockVolume);
    fronttest::KernelFront::TearDown();
  }
  // Takes the tag of a body or of a part object and instances it in the fixture's session with a
  // default-built matrix. Expects code 0 and a nonzero tag, but still returns the tag if either
  // check fails.
  int Instance(int tag) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int instance = session->CreateInstance(tag, ZEM::Double4x4(), result);
    EXPECT_EQ(result, 0);
    EXPECT_NE(instance, 0);
    return instance;
  }
  // Finds a planar face of the block by a point on it. Asking for the plane class keeps the curved
  // wall of the hole out of the answer.
  int Face(double x, double y, double z) {
    const int face = kwmtest::FaceNear(m_block, x, y, z, LX_CLASS_plane);
    EXPECT_NE(face, 0);
    return face;
  }
  // Registers a face or plane with the session, passing 0 for the instance tag. The tag returned
  // is what the relation and section calls take in place of the kernel face's own tag.
  int Reference(int face) {
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    const int reference = session->CreateReference(face, 0, result);
    EXPECT_EQ(result, 0);
    return reference;
  }

  // The slots take a pointer to a handle, so it is kept as a member whose address can be passed to
  // each call.
  ZEM::SessionHandle m_handle;
  int m_block = 0;
};

TEST_F(InstancesAndChecksThroughFront, AnInstanceGivesItsBodyOrPartAndCarriesItsTransform) {
  const int instance = Instance(m_block);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_EQ(Raw<slots::InstanceGetBody>()(&m_handle, instance, &result), m_block);
  // Asking a body's instance for its part is not an error: the answer is 0 and the code stays at
  // success. The part's instance below mirrors this for the body query.
  EXPECT_EQ(Raw<slots::InstanceGetPart>()(&m_handle, instance, &result), 0);
  EXPECT_EQ(result, 0);

  // A part object of two bodies: no body, the part, and no code.
  const int other = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
  // Both bodies go into one part object. The assertions that follow stop the test on failure,
  // because the part's tag is used for the next instance and again in the table of refused calls.
  const int part = Raw<slots::CreatePart>()(&m_handle, Ints({m_block, other}), &result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(part, 0);
  const int partInstance = Instance(part);
  EXPECT_EQ(Raw<slots::InstanceGetBody>()(&m_handle, partInstance, &result), 0);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(Raw<slots::InstanceGetPart>()(&m_handle, partInstance, &result), part);

  // Read, then written back unchanged; a last row other than 0 0 0 1 is not read.
  const double cells[4][4] = {{0, -1, 0, 5}, {1, 0, 0, -2}, {0, 0, 1, 7}, {9, 9, 9, 9}};
  // The matrix is a quarter turn about z with a translation of (5, -2, 7). The row of nines is
  // there to show that the last row is replaced on the way in or out, not stored as given.
  Raw<slots::InstanceSetTransform>()(&m_handle, instance, ZEM::Double4x4(cells), &result);
  ASSERT_EQ(result, 0);
  ZEM::Double4x4 read;
  Raw<slots::InstanceGetTransform>()(&m_handle, instance, read, &result);
  ASSERT_EQ(result, 0);
  const double expected[4][4] = {{0, -1, 0, 5}, {1, 0, 0, -2}, {0, 0, 1, 7}, {0, 0, 0, 1}};
  // Compared exactly, with no tolerance, so the upper three rows have to come back unchanged.
  EXPECT_EQ(read, ZEM::Double4x4(expected));
  Raw<slots::InstanceSetTransform>()(&m_handle, instance, read, &result);
  ZEM::Double4x4 again;
  Raw<slots::InstanceGetTransform>()(&m_handle, instance, again, &result);
  EXPECT_EQ(again, read);
  EXPECT_EQ(result, 0);

  // A tag naming no instance, and a handle naming no session: 5 and the neutral value.
  ZEM::SessionHandle dead = HandleFor(-7);
  // Two tags of live objects that are not instances, then a real instance asked for through a
  // handle without a session. The third row shows that a good tag does not make up for a bad
  // handle.
  const struct {
    const char* what;
    ZEM::SessionHandle* handle;
    int tag;
  } rows[] = {{"a body tag", &m_handle, m_block}, {"the part", &m_handle, part},
              {"no session", &dead, instance}};
  for (const auto& row : rows) {
    // The code is set back to success before each call, so a failure left by the previous call
    // cannot satisfy the next check.
    result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(Raw<slots::InstanceGetBody>()(row.handle, row.tag, &result), 0) << row.what;
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << row.what;
    result = ZEM::ResultTypeSuccess;
    // Starts as a default matrix and is compared with a fresh one, which shows that a refused read
    // does not write to its output.
    ZEM::Double4x4 untouched;
    Raw<slots::InstanceGetTransform>()(row.handle, row.tag, untouched, &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << row.what;
    EXPECT_EQ(untouched, ZEM::Double4x4()) << row.what;
    result = ZEM::ResultTypeSuccess;
    Raw<slots::InstanceSetTransform>()(row.handle, row.tag, ZEM::Double4x4(), &result);
    EXPECT_EQ(result, ZEM::ResultTypeFailure) << row.what;
  }
  // The dead-handle row tried to set a default matrix on this very instance, so reading the
  // earlier matrix back proves that the refused write had no effect.
  Raw<slots::InstanceGetTransform>()(&m_handle, instance, again, &result);
  EXPECT_EQ(again, read) << "refused calls changed nothing";
  EXPECT_TRUE(kwmtest::Valid(other));
  // The second block is 5 * 5 * 5 = 125. TearDown looks at m_block alone, so this body is checked
  // here.
  EXPECT_NEAR(kwmtest::Volume(other), 125.0, 1e-9);
}

TEST_F(InstancesAndChecksThroughFront, ASectionsInstanceIsKnownAsOne) {
  const int cut = Instance(m_block);
  // The plane lies at z = 15, halfway up the 30-high block, so the section really cuts the
  // instance.
  const ZEMUNIT015::Vec origin(0, 0, 15);
  const ZEMUNIT015::Dir up(0, 0, 1);
  const int plane = ZEMUNIT015::LXUtils().CreatePlane(&origin, &up, nullptr, nullptr);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int section = Raw<slots::CreateSection>()(&m_handle, Reference(plane), &result);
  ASSERT_EQ(result, 0);
  // Asked before any geometry is generated, and again afterwards, to show that being cut does not
  // turn the source instance into a section instance.
  EXPECT_FALSE(Raw<slots::IsASectionInstance>()(&m_handle, cut, &result));
  int made = 0;
  ZEM::Array<int> sources, sections;
  // Fills made with the tag of the generated instance. The test stops if this fails, since the
  // later questions are about that tag.
  ASSERT_TRUE(Raw<slots::SectionGenerateGeometryNoOptions>()(&m_handle, section, cut, made,
                                                              sources, sections, &result));
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(Raw<slots::IsASectionInstance>()(&m_handle, made, &result));
  EXPECT_FALSE(Raw<slots::IsASectionInstance>()(&m_handle, cut, &result)) << "the cut instance";
  EXPECT_FALSE(Raw<slots::IsASectionInstance>()(&m_handle, m_block, &result)) << "no instance";
  EXPECT_EQ(result, 0);
  ZEM::SessionHandle dead = HandleFor(-7);
  // made was just confirmed as a section instance, so the false answer here comes from the dead
  // handle.
  EXPECT_FALSE(Raw<slots::IsASectionInstance>()(&dead, made, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

TEST_F(InstancesAndChecksThroughFront, TwoSessionsCompareAndTheTestsAnswerForTheirSession) {
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  ZEM::Interface* other = NewSession(result);
  ASSERT_NE(other, nullptr);
  // This slot takes two session tags, not handles. An unknown tag on either side gives the
  // object-not-found code, where the handle-based calls give the failure code.
  const auto compare = Raw<slots::InteractionCompare>();
  const ZEM::InteractionCompareType objects = ZEM::InteractionCompareTypeObjects;
  EXPECT_TRUE(compare(session->GetTag(), other->GetTag(), objects, &result));
  EXPECT_EQ(result, 0);
  // The instance goes into the fixture's session only, which is enough to make the two differ. It
  // also registers m_block, and the seen-body check further down relies on that.
  Instance(m_block);
  EXPECT_FALSE(compare(session->GetTag(), other->GetTag(), objects, &result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectsDiffer);
  for (const auto& [first, second] : {std::pair{session->GetTag(), -7}, {-7, other->GetTag()}}) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(compare(first, second, objects, &result));
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }

  // The callback tests: false until set, and 1 for an interface naming no session.
  const auto rigid = Raw<slots::IsRPFRemoveRecreateCallbacksSet>();
  const auto extension = Raw<slots::IsSurfaceExtensionCallbackSet>();
  result = ZEM::ResultTypeSuccess;
  EXPECT_FALSE(rigid(session, &result));
  EXPECT_FALSE(extension(session, &result));
  // One function serves for both arguments. The other session is asked afterwards and still
  // answers false, so setting callbacks here does not reach it.
  session->SetRigidProceduralFeatureRemoveRecreateCallbacks(&Remove, &Remove, result);
  session->SetSurfaceExtensionCallback(&Extend, result);
  ASSERT_EQ(result, 0);
  EXPECT_TRUE(rigid(session, &result));
  EXPECT_TRUE(extension(session, &result));
  EXPECT_FALSE(rigid(other, &result)) << "the other session's own";
  EXPECT_EQ(result, 0);
  // An interface object can be built on a tag that names no session; the tests then answer false
  // and report object not found.
  ZEM::Interface ghost(-7, ZEM::Version_15_03);
  for (const auto test : {rigid, extension}) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(test(&ghost, &result));
    EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound);
  }

  // Asking does not make a body seen; a call registering its face does.
  const auto seen = Raw<slots::IsSeenBody>();
  // A new body that the session has not been given. It is asked about twice, because if the first
  // question registered it the second would answer true.
  const int fresh = fx::Block(5, 5, 5, fx::Vec(50, 0, 0));
  result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(seen(&m_handle, m_block, &result)) << "its instance registered it";
  EXPECT_FALSE(seen(&m_handle, fresh, &result));
  EXPECT_FALSE(seen(&m_handle, fresh, &result));
  // Referencing a single face is enough for the whole body to count as seen.
  Reference(fx::Faces(fresh)[0]);
  EXPECT_TRUE(seen(&m_handle, fresh, &result));
  EXPECT_EQ(result, 0);
  ZEM::SessionHandle dead = HandleFor(-7);
  // The neutral answer of this query is true, unlike the other yes-or-no queries here, so a caller
  // has to read the code to tell a refusal from a seen body.
  EXPECT_TRUE(seen(&dead, fresh, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

TEST_F(InstancesAndChecksThroughFront, ItemsAreCheckedIntoIssueRecords) {
  // The top and the bottom are parallel; the top and a side are not.
  const int top = Reference(Face(5, 10, 30));
  const int bottom = Reference(Face(5, 10, 0));
  const int side = Reference(Face(10, 10, 15));
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  const int holding = Raw<slots::CreateRelation>()(&m_handle, ZEM::RelationTypeParallel,
                                                   Ints({top, bottom}), &result);
  // Creating a relation does not test whether it holds: this one joins two perpendicular faces and
  // still gets a tag. The check below is what finds it.
  const int broken = Raw<slots::CreateRelation>()(&m_handle, ZEM::RelationTypeParallel,
                                                  Ints({top, side}), &result);
  ASSERT_EQ(result, 0);
  ASSERT_NE(holding, 0);
  ASSERT_NE(broken, 0);
  ZEM::Array<ZEM::CheckItemType> relations;
  relations.Add(ZEM::CheckItemTypeRelation);
  const auto check = Raw<slots::CheckItems>();

  ZEM::CheckResult records;
  EXPECT_TRUE(check(&m_handle, Ints({holding}), relations, nullptr, &records, &result));
  EXPECT_EQ(result, 0);
  EXPECT_EQ(records.GetIssueDataArray().GetSize(), 0);

  // The answer and the code are separate: false says an item failed, while code 0 says the check
  // itself ran. Of the two relations passed, only the broken one leaves a record.
  EXPECT_FALSE(check(&m_handle, Ints({holding, broken}), relations, nullptr, &records, &result));
  EXPECT_EQ(result, 0) << "failures found are no error";
  ASSERT_EQ(records.GetIssueDataArray().GetSize(), 1);
  const ZEM::CheckResultIssueData& issue = records.GetIssueDataArray()[0];
  EXPECT_EQ(issue.GetItemTag(), broken);
  EXPECT_EQ(issue.GetItemType(), ZEM::CheckItemTypeRelation);
  EXPECT_EQ(issue.GetResultIssueType(), ZEM::CheckResultIssueTypeInvalid)
      << "a relation that does not hold reports code 31";
  EXPECT_FALSE(check(&m_handle, Ints({broken}), relations, nullptr, nullptr, &result))
      << "without a record the answer still tells";
  EXPECT_EQ(result, 0);

  // Nothing collected: 62 and the record untouched; a tag naming nothing after an item: 1.
  ZEM::Array<ZEM::CheckItemType> corners;
  corners.Add(ZEM::CheckItemTypeCorner);
  // A null kinds pointer stands for an empty list of kinds. In the last row the broken relation
  // comes before the dead tag, yet neither an issue nor a partial result is reported.
  const struct {
    const char* what;
    std::vector<int> entities;
    const ZEM::Array<ZEM::CheckItemType>* kinds;
    ZEM::ResultType code;
  } rows[] = {
      {"no kinds", {broken}, nullptr, ZEM::ResultTypeInconsistentOptions},
      {"no item of the kind", {broken}, &corners, ZEM::ResultTypeInconsistentOptions},
      {"a dead tag after an item", {broken, -5}, &relations, ZEM::ResultTypeObjectNotFound},
  };
  const ZEM::Array<ZEM::CheckItemType> none;
  for (const auto& row : rows) {
    result = ZEM::ResultTypeSuccess;
    EXPECT_FALSE(check(&m_handle, Ints(row.entities), row.kinds != nullptr ? *row.kinds : none,
                       nullptr, &records, &result))
        << row.what;
    EXPECT_EQ(result, row.code) << row.what;
    // The one record is left from the earlier check of both relations; a refused call neither
    // clears it nor adds to it.
    EXPECT_EQ(records.GetIssueDataArray().GetSize(), 1) << row.what << ": the record untouched";
  }
  ZEM::SessionHandle dead = HandleFor(-7);
  EXPECT_FALSE(check(&dead, Ints({broken}), relations, nullptr, &records, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

TEST(CheckIssueRecords, EachFailureCodeNamesItsItemKindAndIssue) {
  using ZEMUNIT015::Implementation;
  const ZEM::CheckResultIssueType invalid = ZEM::CheckResultIssueTypeInvalid;
  const ZEM::CheckResultIssueType unsatisfied = ZEM::CheckResultIssueTypeNotSatisfied;
  // Each range includes both ends. Items of one kind can be reported as invalid or as not
  // satisfied depending on the code: for relations 30 means not satisfied and 31 invalid.
  const struct {
    int first, last;
    ZEM::CheckItemType kind;
    ZEM::CheckResultIssueType issue;
  } rows[] = {
      {8, 12, ZEM::CheckItemTypePlateConstruction, invalid},
      {13, 13, ZEM::CheckItemTypeBendConstruction, invalid},
      {15, 17, ZEM::CheckItemTypeBendConstruction, invalid},
      {18, 25, ZEM::CheckItemTypeWrapCut, invalid},
      {26, 28, ZEM::CheckItemTypeCorner, invalid},
      {29, 29, ZEM::CheckItemTypeCorner, unsatisfied},
      {30, 30, ZEM::CheckItemTypeRelation, unsatisfied},
      {31, 31, ZEM::CheckItemTypeRelation, invalid},
      {32, 33, ZEM::CheckItemTypeEquivalenceClass, unsatisfied},
      {34, 34, ZEM::CheckItemTypeEquivalenceClass, invalid},
  };
  for (const auto& row : rows)
    for (int code = row.first; code <= row.last; ++code) {
      ZEM::CheckResultIssueData issue;
      // The tag varies with the code, for instance 71 for code 31, so a fixed or mixed-up tag in
      // the record would show.
      ASSERT_TRUE(Implementation::IssueOfFailure(40 + code, static_cast<ZEM::InvalidityType>(code),
                                                 issue))
          << code;
      EXPECT_EQ(issue.GetItemTag(), 40 + code);
      EXPECT_EQ(issue.GetItemType(), row.kind) << code;
      EXPECT_EQ(issue.GetResultIssueType(), row.issue) << code;
    }
  // These codes do not point to an item kind, so the mapping answers false and no record is
  // expected from it.
  for (const ZEM::InvalidityType code :
       {ZEM::InvalidityTypeNone, ZEM::InvalidityTypeUnknownReference, ZEM::InvalidityTypeNoCheckItem}) {
    ZEM::CheckResultIssueData issue;
    EXPECT_FALSE(Implementation::IssueOfFailure(1, code, issue)) << static_cast<int>(code);
  }
}

}  // namespace
