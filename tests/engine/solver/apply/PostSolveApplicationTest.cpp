// The post-solve steps for bodies moved whole and for free geometry: what they record, and
// that a preview moves nothing.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <zem/StaticData.h>
#include <zem/TestDataCallbackHandler.h>

#include <string>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/PostSolveApplication.h"
#include "solver/apply/SolutionChangeData.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

// Builds a 4x4 homogeneous matrix with the shift in the fourth column of the first three rows. The
// tests read a move back from there: matrix[2][3] is the shift along z and matrix[0][3] the shift
// along x.
LX_TRANSF_sf_s Translation(double x, double y, double z) {
  LX_TRANSF_sf_s matrix{};
  // The loop also sets the corner [3][3], the homogeneous weight, so the matrix is the identity
  // before the shift goes in.
  for (int i = 0; i < 4; ++i) matrix.matrix[i][i] = 1.0;
  matrix.matrix[0][3] = x;
  matrix.matrix[1][3] = y;
  matrix.matrix[2][3] = z;
  return matrix;
}

// A change that carries only the transform bit. Changes of radius or half angle are put together
// in the tests themselves, with their own bits.
ChangedGeomData Moved(double x, double y, double z) {
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  change.SetTransform(Translation(x, y, z));
  return change;
}

// With the session's front interface, as the host makes it: references anchor on it.
class PostSolveApplicationTest : public modeltest::ReferenceSessionTest {
 public:
  // The base set-up has to run first, since m_session is used right after it. A fatal failure here
  // keeps the test body from running, so the tests use Manager() without checking it.
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    ASSERT_TRUE(m_session->CreateUpdateManager());
  }
  UpdateManager* Manager() const { return m_session->GetUpdateManager(); }
  // A fresh fixture is made for each test, so this starts empty. Within one test the records of
  // several calls gather here unless the test uses a solution object of its own.
  SolutionChangeData m_solution;
};

TEST_F(PostSolveApplicationTest, EmptyPassesSucceedAndRecordNothing) {
  std::map<int32_t, ChangedGeomData> none;
  EXPECT_TRUE(ApplyBodyTransforms(Manager(), m_session, {}, m_solution));
  EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, none, m_solution));
  EXPECT_TRUE(ReplaceMergedReferenceGeometry(Manager(), m_session, {}));
  EXPECT_TRUE(m_solution.IsEmpty());
  // With no mode set, nothing is to be recorded. Turning the solution data mode on changes that
  // here, and PreviewModeAlways alone does the same in the preview test below.
  EXPECT_FALSE(RecordsSolutionChanges(m_session));
  m_session->SetSolutionDataMode(ZEM::SolutionDataModeOn);
  EXPECT_TRUE(RecordsSolutionChanges(m_session));

  // Geometry whose reference a class released in the pass is passed by.
  LXUtils& lx = m_session->GetLXUtils();
  const Vec origin(0, 0, 0);
  const Dir axis(0, 0, 1);
  const int32_t cylinder = lx.CreateCylinder(&origin, &axis, 5.0, nullptr, nullptr);
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform);
  change.SetTransform(Translation(1, 0, 0));
  std::map<int32_t, ChangedGeomData> changes{{cylinder, change}};
  // Registering the cylinder while no Reference is made for it sets up the released case. The free
  // cylinder of the preview test is not registered with the manager, and its change is recorded.
  Manager()->AddVirtualGeometryEntity(cylinder);
  // Recording is on by now, so a solution that is still empty shows that the cylinder was skipped,
  // not merely that the pass kept no records.
  EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, changes, m_solution));
  EXPECT_TRUE(m_solution.IsEmpty());
  Vec position;
  // The outputs are optional: a null pointer leaves one out. Only the position is wanted here, and
  // its x would read 1 had the transform been applied.
  lx.GetAnalyticData(cylinder, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
  EXPECT_DOUBLE_EQ(position.x, 0.0);
}

TEST_F(PostSolveApplicationTest, TheTopFaceSolvedUpByTenMovesThroughTheFaceStep) {
  m_session->SetSolutionDataMode(ZEM::SolutionDataModeOn);
  const int block = fx::Block(100, 60, 40);
  // Faces are picked by a point on them. The block spans 0 to 100, 0 to 60 and 0 to 40, so (50,
  // 30, 40) is the centre of its top. A tag of 0 means no face was found.
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  ASSERT_NE(top, 0);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(block), top, Moved(0, 0, 10));
  // A head entity the configure represented by the top face follows the top's transform.
  const int32_t head = 7001;
  // The map leads from the head entity to the face standing for it. Nothing in this test creates
  // an entity with the tag 7001; it serves purely as a key.
  Manager()->GetConfigureConnections().GetRepresentativeFaces()[head] = top;
  std::map<int32_t, ChangedGeomData> freeGeometry;
  // Starts at the value expected afterwards, so the check below shows that a successful run writes
  // no other code.
  ZEM::ResultType result = ZEM::ResultType(0);
  ASSERT_TRUE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(), changes,
                                  m_solution, result, &freeGeometry));
  EXPECT_EQ(result, ZEM::ResultType(0));
  EXPECT_TRUE(kwmtest::Valid(block));
  // The height grows from 40 to 50, so the volume goes from 240000 to 300000.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top) << "the top face keeps its tag";
  EXPECT_EQ(Manager()->GetChangedGeomDataMap().count(top), 1u) << "the change applied is kept";
  EXPECT_TRUE(Manager()->GetRemovedFeatures().empty());
  double matrix[4][4] = {};
  ASSERT_TRUE(m_solution.IsEntityTransformed(top, matrix));
  EXPECT_DOUBLE_EQ(matrix[2][3], 10.0);
  // The head was never in the change list. Its entry comes from the representative map, with the
  // same shift of 10 along z that the top face received.
  ASSERT_EQ(freeGeometry.count(head), 1u);
  EXPECT_DOUBLE_EQ(freeGeometry.at(head).GetTransform().matrix[2][3], 10.0);
  // Drops the head again, so that the two further runs in this test work without a represented
  // entity.
  Manager()->GetConfigureConnections().ClearRepresentativeFaces();

  // Down by 50 the top passes the bottom: the toolkit refuses, the step fails and the block
  // stays as it was.
  EntityChanges through;
  // The first step left the top at z = 50, so this change would put it at z = -10, under the
  // bottom at z = 0.
  through.AddOrUpdateEntityChange(ZEMBody(block), top, Moved(0, 0, -60));
  EXPECT_FALSE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(), through,
                                   m_solution, result, nullptr));
  EXPECT_TRUE(kwmtest::Valid(block));
  // The block must keep the state of the first step, 300000 and not the 240000 it was created
  // with: a refused change undoes itself and not the earlier one.
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 50), top);

  // No change: no group, no face changer, success; the map of applied changes is emptied.
  EntityChanges none;
  EXPECT_TRUE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(), none,
                                  m_solution, result, nullptr));
  // The first run left the top face in this map, so finding it empty shows that a run clears
  // earlier entries even when it has nothing to apply.
  EXPECT_TRUE(Manager()->GetChangedGeomDataMap().empty());
}

TEST_F(PostSolveApplicationTest, AFailedSetUpAnswersFiveAndLeavesTheBody) {
  const int cone = fx::Cone(2, 2);
  const int side = fx::FaceOfClass(cone, 4003);
  ASSERT_NE(side, 0);
  const double volume = kwmtest::Volume(cone);
  // A half angle driven below zero has no cone to replace the face.
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kHalfAngle);
  // With the half-angle bit set, the radius field carries the change of the angle in radians. A
  // cone's half angle is below pi/2, about 1.57, so taking 2 away ends below zero whatever the
  // cone started with.
  change.SetRadius(-2.0);
  // Both modes work on the same cone, so the second round also relies on the first failure having
  // left the body whole.
  for (ZEM::PreviewMode mode : {ZEM::PreviewModeOff, ZEM::PreviewModeFailureOnly}) {
    SCOPED_TRACE(mode == ZEM::PreviewModeOff ? "no preview" : "failure-only preview");
    m_session->SetPreviewMode(mode);
    EntityChanges changes;
    changes.AddOrUpdateEntityChange(ZEMBody(cone), side, change);
    // Reset in each round, so that the 5 checked below comes from this run and not from the one
    // before.
    ZEM::ResultType result = ZEM::ResultType(0);
    EXPECT_FALSE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(),
                                     changes, m_solution, result, nullptr));
    EXPECT_EQ(result, ZEM::ResultType(5));
    EXPECT_TRUE(kwmtest::Valid(cone));
    EXPECT_NEAR(kwmtest::Volume(cone), volume, 1e-9);
  }
}

// Keeps the face step's counter reports.
class CounterListener : public ZEM::TestDataCallbackHandler {
 public:
  // Reports of other kinds are ignored and the remaining notifications have empty bodies, so the
  // list holds counter reports alone. The texts are copied and stay readable after the call.
  void InfoTrue(TestInfoType type, const std::vector<std::string>& texts) override {
    if (type == TestInfoTypeFaceChangerCounters) reports.push_back(texts);
  }
  void OperationConfigured(ZEM::OperationType) override {}
  void ConfigureFoundData(int, bool) override {}
  void OperationCalled(const char*) override {}
  std::vector<std::vector<std::string>> reports;
};

TEST_F(PostSolveApplicationTest, AHarnessHearsTheCountersOfTheFaceStep) {
  const int block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  EntityChanges changes;
  changes.AddOrUpdateEntityChange(ZEMBody(block), top, Moved(0, 0, 10));
  CounterListener listener;
  ZEM::StaticData::SetTestDataCallbackHandler(&listener);
  ZEM::ResultType result = ZEM::ResultType(0);
  const bool applied = ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(),
                                           changes, m_solution, result, nullptr);
  // The handler is static while the listener is local to this test. It is taken off before the
  // first ASSERT, which could leave the function early and would otherwise keep a pointer to a
  // dead object registered.
  ZEM::StaticData::SetTestDataCallbackHandler(nullptr);
  ASSERT_TRUE(applied);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
  // Stops the test when there is no report, because the next check reads the first one. Exactly
  // one is expected for the single run.
  ASSERT_EQ(listener.reports.size(), 1u);
  // One face to change, then the ten face-changer counters.
  const std::vector<std::string> expected{"1", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};
  EXPECT_EQ(listener.reports[0], expected);
}

// A rigid toolkit feature over one face.
int RigidFeatureOn(int face, int identifier) {
  KWM_TOPOL_make_feat_o_s options{4, 0,       0,      nullptr, nullptr, 0, KWM_feat_rigid_c,
                                  0, nullptr, nullptr};
  const int label = 1;
  int feature = 0;
  // ASSERT cannot be used in a function that returns a value, so a failure is only noted here. The
  // tag starts at 0, and the caller asserts that every feature it got is non-zero.
  EXPECT_EQ(KWM_TOPOL_make_feat(1, &face, &label, 1, identifier, &options, &feature), 0);
  return feature;
}

TEST_F(PostSolveApplicationTest, RigidFeaturesOnOrBesideAChangedFaceAreTouched) {
  const int block = fx::Block(100, 60, 40);
  // Lies from x = 200 to 210, well clear of the first block, which ends at 100. Its faces can
  // therefore not be neighbours of the changed one.
  const int other = fx::Block(10, 10, 10, fx::Vec(200, 0, 0));
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  // The face at y = 0 shares an edge with the top. The bottom, by contrast, meets only the side
  // faces and never the top.
  const int side = kwmtest::FaceNear(block, 50, 0, 20);
  const int bottom = kwmtest::FaceNear(block, 50, 30, 0);
  const int onTop = RigidFeatureOn(top, 11);
  const int beside = RigidFeatureOn(side, 12);
  const int below = RigidFeatureOn(bottom, 13);
  const int elsewhere = RigidFeatureOn(kwmtest::FaceNear(other, 205, 5, 10), 14);
  ASSERT_TRUE(onTop != 0 && beside != 0 && below != 0 && elsewhere != 0);
  std::set<int32_t> touched;
  // Only the first block is given as a changed body and only its top as a changed face.
  CollectAffectedRigidFeatures(Manager(), {onTop, beside, below, elsewhere}, {ZEMBody(block)},
                               touched, {top});
  // The feature on the bottom is missing although its body is in the set: belonging to the body is
  // not enough, the feature's face must be the changed one or adjoin it.
  EXPECT_EQ(touched, (std::set<int32_t>{onTop, beside}));
}

TEST_F(PostSolveApplicationTest, PreviewRecordsTheChangesAndMovesNothing) {
  m_session->SetPreviewMode(ZEM::PreviewModeAlways);
  ASSERT_TRUE(RecordsSolutionChanges(m_session));
  const int block = fx::Block(100, 60, 40);
  const int top = kwmtest::FaceNear(block, 50, 30, 40);
  // The change is given for the whole body, yet the record is looked up by face: a body move is
  // entered under the tags of its faces.
  EXPECT_TRUE(ApplyBodyTransforms(Manager(), m_session, {{ZEMBody(block), Translation(0, 0, 5)}},
                                  m_solution));
  double matrix[4][4] = {};
  ASSERT_TRUE(m_solution.IsEntityTransformed(top, matrix)) << "every face of the body";
  EXPECT_DOUBLE_EQ(matrix[2][3], 5.0);
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 40, 1e-6);
  // A rigid move keeps the volume, so only this lookup proves that the block stayed. Moved by 5,
  // its top would lie at z = 45.
  EXPECT_EQ(kwmtest::FaceNear(block, 50, 30, 40), top);

  // A free cylinder moved and widened: both parts recorded, the surface left as it was.
  LXUtils& lx = m_session->GetLXUtils();
  const Vec origin(0, 0, 0);
  const Dir axis(0, 0, 1);
  const Dir reference(1, 0, 0);
  const int32_t cylinder = lx.CreateCylinder(&origin, &axis, 5.0, &reference, nullptr);
  ASSERT_NE(cylinder, 0);
  ChangedGeomData change;
  change.SetChange(ChangedGeomData::kTransform | ChangedGeomData::kRadius);
  change.SetTransform(Translation(1, 0, 0));
  // The radius is a difference and not a new value: outside a preview the cylinder would go from 5
  // to 7. The check further down therefore expects 5.
  change.SetRadius(2.0);
  std::map<int32_t, ChangedGeomData> changes{{cylinder, change}};
  // As in a stepped update: the two records of the entity add up.
  m_solution.SetAccumulate(true);
  EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, changes, m_solution));
  ASSERT_TRUE(m_solution.IsEntityTransformed(cylinder, matrix));
  EXPECT_DOUBLE_EQ(matrix[0][3], 1.0);
  double radius = 0.0;
  EXPECT_TRUE(m_solution.IsEntityMajorRadiusChanged(cylinder, &radius));
  double now = 0.0;
  Vec position;
  lx.GetAnalyticData(cylinder, nullptr, nullptr, &position, nullptr, &now, nullptr, nullptr,
                     nullptr, nullptr);
  EXPECT_DOUBLE_EQ(now, 5.0);
  EXPECT_DOUBLE_EQ(position.x, 0.0);
}

// Construction geometry of a filleted block: a torus, an ellipse and a cone whose radii or half
// angle the solve changes are rebuilt in the block, the references follow, and the block stays.
TEST_F(PostSolveApplicationTest, TorusEllipseAndConeAreRebuiltWithTheirNewShape) {
  // Set for the whole test, so that the records are also kept in the rows that run without a
  // preview.
  m_session->SetSolutionDataMode(ZEM::SolutionDataModeOn);
  LXUtils& lx = m_session->GetLXUtils();
  const int block = fx::FilletedBlock(2);
  ASSERT_NE(block, 0);
  const double volume = kwmtest::Volume(block);
  enum Kind { kTorus, kEllipse, kCone };
  // One case a row: first the change to apply, as differences, then the expected outcome as
  // absolute values.
  struct Row {
    const char* name;
    Kind kind;
    int32_t bits;
    double radius;  // the half-angle change for a cone
    double minor;
    double up;  // the rigid part, along z
    // True when the reference must name a new entity afterwards and the old tag must be gone.
    // Refused shapes and previews keep the old tag.
    bool rebuilt;
    double major;  // expected afterwards (the half angle for a cone)
    // Has no meaning for a cone and is left at 0 in those rows.
    double minorAfter;
    bool preview = false;
  };
  const int32_t T = ChangedGeomData::kTransform;
  const int32_t R = ChangedGeomData::kRadius;
  const int32_t M = ChangedGeomData::kMinorRadius;
  const int32_t H = ChangedGeomData::kHalfAngle;
  // Each shape starts the same way: torus 10 and 2, ellipse 6 and 3, cone with half angle 0.5. The
  // ellipse thus ends at 6 + 1 = 7 and 3 + 0.5 = 3.5, and the wider cone at 0.5 + 0.1 = 0.6. Two
  // cones cannot be built: 0.5 + 1.2 = 1.7 is more than pi/2, about 1.571, and 0.5 - 0.5 leaves no
  // angle at all.
  const Row rows[] = {
      {"torus minor +1", kTorus, M, 0, 1, 0, true, 10, 3},
      {"torus major +2, moved", kTorus, T | R, 2, 0, 5, true, 12, 2},
      {"ellipse both radii, moved", kEllipse, T | R | M, 1, 0.5, 5, true, 7, 3.5},
      {"cone wider, moved", kCone, T | H, 0.1, 0, 5, true, 0.6, 0},
      {"cone past a right angle", kCone, H, 1.2, 0, 0, false, 0.5, 0},
      {"cone to nothing", kCone, H, -0.5, 0, 0, false, 0.5, 0},
      {"torus in a preview", kTorus, T | M, 0, 1, 5, false, 10, 2, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The origin has z = 0, so the z read back at the end equals the rigid part of the row when
    // the geometry was rebuilt.
    const LX_AXIS2_sf_t axes = fx::Axes(fx::Vec(50, 0, 0));
    int32_t entity = 0;
    if (row.kind == kTorus) {
      const LX_TORUS_sf_t sf{axes, 10, 2};
      ASSERT_EQ(LX_TORUS_create(&sf, &entity), 0);
    } else if (row.kind == kCone) {
      const LX_CONE_sf_t sf{axes, 1, 0.5};
      ASSERT_EQ(LX_CONE_create(&sf, &entity), 0);
    } else {
      const Vec centre(50, 0, 0);
      const Dir axis(0, 0, 1);
      const Dir reference(1, 0, 0);
      entity = lx.CreateEllipse(&centre, &axis, &reference, 6, 3, nullptr);
    }
    ASSERT_NE(entity, 0);
    // The geometry has to belong to the block before the pass, since the test then expects its
    // replacement to have the same block as parent.
    ASSERT_TRUE(AddGeomsToPart(ZEMBody(block), entity));
    ZEM::ResultType made = ZEM::ResultTypeFailure;
    // The rebuild gives the geometry a new tag. This reference is how the test finds it, as the
    // old tag is no longer valid then.
    Reference* reference = Reference::Create(m_session, entity, nullptr, &made, nullptr);
    ASSERT_NE(reference, nullptr);
    ChangedGeomData change;
    // All the values are filled in for each row; the bits tell which of them are meant.
    change.SetChange(row.bits);
    change.SetTransform(Translation(0, 0, row.up));
    change.SetRadius(row.radius);
    change.SetRadiusMinor(row.minor);
    std::map<int32_t, ChangedGeomData> changes{{entity, change}};
    // Fresh for each row, so no record of an earlier row can satisfy the checks.
    SolutionChangeData solution;
    // As in a stepped update, so that the transform and the shape records add up.
    solution.SetAccumulate(true);
    m_session->SetPreviewMode(row.preview ? ZEM::PreviewModeAlways : ZEM::PreviewModeOff);
    // Success is expected in every row. A cone whose new angle is impossible is left alone and
    // does not make the pass fail.
    EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, changes, solution));
    // Switched back at once, so that the next row creates its geometry outside a preview.
    m_session->SetPreviewMode(ZEM::PreviewModeOff);

    const int32_t now = reference->GetEntityTag();
    EXPECT_EQ(now != entity, row.rebuilt) << "the reference names the rebuilt geometry";
    EXPECT_EQ(lx.EntityIs(entity), !row.rebuilt) << "the old geometry goes";
    Vec position;
    double major = 0.0;
    double minor = 0.0;
    double halfAngle = 0.0;
    // The return value is the class of the geometry, 0 for none. Outputs that don't apply to the
    // kind are passed as null: a cone is asked for its half angle, the others for their two radii.
    ASSERT_NE(lx.GetAnalyticData(now, nullptr, nullptr, &position, nullptr,
                                 row.kind == kCone ? nullptr : &major,
                                 row.kind == kCone ? &halfAngle : nullptr,
                                 row.kind == kCone ? nullptr : &minor, nullptr, nullptr),
              0);
    if (row.kind == kCone) {
      EXPECT_NEAR(halfAngle, row.major, 1e-12);
      double recorded = 0.0;
      EXPECT_TRUE(solution.IsEntityHalfAngleChanged(entity, &recorded)) << "recorded all the same";
    } else {
      EXPECT_NEAR(major, row.major, 1e-12);
      EXPECT_NEAR(minor, row.minorAfter, 1e-12);
      double recorded = 0.0;
      if ((row.bits & M) != 0) {
        ASSERT_TRUE(solution.IsEntityMinorRadiusChanged(entity, &recorded));
        // The old minor radius plus the change, also where a preview left the torus as it was.
        EXPECT_NEAR(recorded, row.preview ? 2 + row.minor : row.minorAfter, 1e-12);
      }
    }
    // The preview row asks for a shift of 5 and must still read 0.
    EXPECT_NEAR(position.z, row.rebuilt ? row.up : 0.0, 1e-9);
    // The transform record depends on the transform bit alone, not on whether anything was
    // rebuilt. A null matrix asks just for the yes or no.
    EXPECT_EQ(solution.IsEntityTransformed(entity, nullptr), (row.bits & T) != 0);
    if (row.rebuilt) {
      EXPECT_EQ(m_session->EntityGetParentBody(now), ZEMBody(block)) << "rebuilt in the block";
    }
    EXPECT_TRUE(kwmtest::Valid(block));
    EXPECT_NEAR(kwmtest::Volume(block), volume, 1e-6);
  }
}

TEST_F(PostSolveApplicationTest, ReferenceGeometryIsRebuiltFromTheEntityItFollows) {
  LXUtils& lx = m_session->GetLXUtils();
  const int block = fx::Block(100, 60, 50);
  const int top = kwmtest::FaceNear(block, 50, 30, 50);
  ASSERT_NE(top, 0);
  // The plane starts at z = 40 while the top face lies at 50. The gap makes a rebuild visible in
  // the position.
  const Vec at(0, 0, 40);
  const Dir up(0, 0, 1);
  ZEM::ResultType made = ZEM::ResultTypeFailure;
  const int32_t plane = lx.CreatePlane(&at, &up, nullptr, nullptr);
  Reference* following = Reference::Create(m_session, plane, nullptr, &made, nullptr);
  // One that followed an entity the face change deleted, and heads no class.
  const int32_t stale = lx.CreatePlane(&at, &up, nullptr, nullptr);
  Reference* orphan = Reference::Create(m_session, stale, nullptr, &made, nullptr);
  const int gone = fx::Block(1, 1, 1, fx::Vec(300, 0, 0));
  const int32_t goneFace = kwmtest::FaceNear(gone, 300.5, 0.5, 1);
  ASSERT_TRUE(following != nullptr && orphan != nullptr && goneFace != 0);
  // Deleted only after the face's tag was taken and the references were made, so the map below
  // holds one target that no longer exists.
  lx.EntityDelete(gone);
  // Leads from the reference geometry to the entity it follows.
  const std::map<int32_t, int32_t> followed{{plane, top}, {stale, goneFace}};

  m_session->SetPreviewMode(ZEM::PreviewModeAlways);
  EXPECT_TRUE(ReplaceMergedReferenceGeometry(Manager(), m_session, followed));
  EXPECT_EQ(following->GetEntityTag(), plane) << "a preview rebuilds nothing";
  m_session->SetPreviewMode(ZEM::PreviewModeOff);

  // The map is the same as in the preview call, so the mode alone makes the difference.
  EXPECT_TRUE(ReplaceMergedReferenceGeometry(Manager(), m_session, followed));
  const int32_t rebuilt = following->GetEntityTag();
  EXPECT_NE(rebuilt, plane);
  EXPECT_FALSE(lx.EntityIs(plane));
  Vec position;
  Dir normal;
  ASSERT_EQ(lx.GetAnalyticData(rebuilt, nullptr, nullptr, &position, &normal, nullptr, nullptr,
                               nullptr, nullptr, nullptr),
            LX_CLASS_plane);
  EXPECT_NEAR(position.z, 50.0, 1e-9) << "where the top face lies now";
  // With its target gone there is nothing to rebuild from: the reference keeps its plane, and the
  // call still succeeds.
  EXPECT_EQ(orphan->GetEntityTag(), stale);
  EXPECT_TRUE(lx.EntityIs(stale));
  EXPECT_TRUE(kwmtest::Valid(block));
  EXPECT_NEAR(kwmtest::Volume(block), 100.0 * 60 * 50, 1e-6);
}

// What the host answers for every entity it is asked about.
std::vector<int> g_alternates;
// The entities asked about and their count are ignored. Each call adds one list, filled from
// g_alternates, because the callback has no argument through which a test could hand over its
// answer.
void AnswerAlternates(ZEM::Array<int>&, int, ZEM::Array<ZEM::Array<int>>& alternates) {
  ZEM::Array<int> answer;
  for (int tag : g_alternates) answer.Add(tag);
  alternates.Add(answer);
}

// A rebuilt torus takes its alternate's references too and the alternate goes, where the host
// answers exactly one other tag for it.
TEST_F(PostSolveApplicationTest, TheHostsSingleOtherAlternateIsReplacedWithTheEntity) {
  LXUtils& lx = m_session->GetLXUtils();
  ZEM::StaticData::SetGetAlternateEntitiesCallback(&AnswerAlternates);
  struct Row {
    const char* name;
    int answer;  // 0: the alternate alone, 1: the entity itself, 2: the alternate and the entity
    bool follows;
  } rows[] = {{"one other tag", 0, true}, {"the entity itself", 1, false}, {"two tags", 2, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Both tori start alike with a minor radius of 2, so a 3 read through the alternate's
    // reference can only come from the change.
    const LX_TORUS_sf_t sf{fx::Axes(), 10, 2};
    int32_t torus = 0;
    int32_t alternate = 0;
    ASSERT_EQ(LX_TORUS_create(&sf, &torus), 0);
    ASSERT_EQ(LX_TORUS_create(&sf, &alternate), 0);
    ZEM::ResultType made = ZEM::ResultTypeFailure;
    Reference* onAlternate = Reference::Create(m_session, alternate, nullptr, &made, nullptr);
    ASSERT_NE(onAlternate, nullptr);
    // Set after both tori exist, since the answer consists of their tags.
    g_alternates = row.answer == 0   ? std::vector<int>{alternate}
                   : row.answer == 1 ? std::vector<int>{torus}
                                     : std::vector<int>{alternate, torus};
    ChangedGeomData change;
    change.SetChange(ChangedGeomData::kMinorRadius);
    change.SetRadiusMinor(1.0);
    std::map<int32_t, ChangedGeomData> changes{{torus, change}};
    EXPECT_TRUE(TransformVirtualGeom(Manager(), m_session, changes, m_solution));
    // The torus is rebuilt in every row, whatever the host answers. The answer decides only what
    // happens to the alternate.
    EXPECT_FALSE(lx.EntityIs(torus));
    EXPECT_EQ(lx.EntityIs(alternate), !row.follows);
    EXPECT_EQ(onAlternate->GetEntityTag() != alternate, row.follows);
    double minor = 0.0;
    // Reads whatever the alternate's reference names now: the rebuilt torus with 2 + 1 = 3 in the
    // first row, the untouched alternate with 2 in the others.
    ASSERT_EQ(lx.GetAnalyticData(onAlternate->GetEntityTag(), nullptr, nullptr, nullptr, nullptr,
                                 nullptr, nullptr, &minor, nullptr, nullptr),
              LX_CLASS_torus);
    EXPECT_DOUBLE_EQ(minor, row.follows ? 3.0 : 2.0);
  }
  // The callback is static and would otherwise go on answering for tests that run later in the
  // same process.
  ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
}

}  // namespace

namespace {

// The toolkit's chamfer label of a face: its parameters, none when it carries no label.
std::vector<double> ChamferLabel(Interaction* session, int32_t face) {
  std::vector<std::vector<int32_t>> unders;
  std::vector<int32_t> orientations;
  int32_t type = 0;
  std::vector<double> params;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  // Both the return value and the code must report success. Otherwise the parameters are cleared,
  // so a partly filled result is never taken for a label.
  if (!KWMUtils::FaceIdentifyChamfersFull(session->GetVersion(), face, unders, orientations, type,
                                          params, &code) ||
      code != ZEM::ResultTypeSuccess)
    params.clear();
  return params;
}

TEST_F(PostSolveApplicationTest, AChamferAlongAMovedEndKeepsItsLabel) {
  // The block 10 x 20 x 30 whose top front edge along x is chamfered by 1; the chamfer face is
  // labelled between the top and the front, and the end x = 10 moves out by 5.
  const int block = fx::ChamferedBlock(1);
  ASSERT_NE(block, 0);
  LXUtils& lx = m_session->GetLXUtils();
  // The chamfer cuts from (y 1, z 30) to (y 0, z 29), so y = 0.5 and z = 29.5 is the middle of its
  // face.
  const int chamfer = kwmtest::FaceNear(block, 5, 0.5, 29.5);
  const int top = kwmtest::FaceNear(block, 5, 10, 30);
  const int front = kwmtest::FaceNear(block, 5, 0, 15);
  const int end = kwmtest::FaceNear(block, 10, 10, 15);
  for (int face : {chamfer, top, front, end}) ASSERT_NE(face, 0);
  ASSERT_TRUE(lx.FaceIsAnalytic(chamfer));
  int32_t unders[2] = {top, front};
  // Two sets of one face each. They point into the array above, which must stay alive until the
  // label has been set.
  KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
  int orientations[2] = {50462, 50462};
  double parameters[2] = {1.0, 1.0};
  KWM_chamfer_data_s label{2, sets, orientations, 50641, 2, parameters, 50580, 0, 0};
  ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
  // Makes sure the label can be read before the move, as the last check would otherwise say
  // nothing about keeping it.
  ASSERT_EQ(ChamferLabel(m_session, chamfer), (std::vector<double>{1.0, 1.0}));

  EntityChanges changes;
  // Only the end face is changed. The chamfer is merely its neighbour and has to be extended along
  // with it.
  changes.AddOrUpdateEntityChange(ZEMBody(block), end, Moved(5, 0, 0));
  ZEM::ResultType result = ZEM::ResultType(0);
  ASSERT_TRUE(ApplyFaceTransforms(Manager(), m_session, m_session->GetOperationsManager(), changes,
                                  m_solution, result, nullptr));
  EXPECT_EQ(result, ZEM::ResultType(0));
  EXPECT_TRUE(kwmtest::Valid(block));
  // The box is 15 x 20 x 30 = 9000, less the chamfer's triangular prism of 0.5 x 1 x 1 x 15 = 7.5,
  // which leaves 8992.5.
  EXPECT_NEAR(kwmtest::Volume(block), 15.0 * 20 * 30 - 0.5 * 15, 1e-6);
  // Looked up again by position instead of by the old tag. The point x = 12 lies past the former
  // end at 10, on the part that the move added.
  const int after = kwmtest::FaceNear(block, 12, 0.5, 29.5);
  ASSERT_NE(after, 0) << "the chamfer runs on to the moved end";
  EXPECT_EQ(ChamferLabel(m_session, after), (std::vector<double>{1.0, 1.0}));
}

}  // namespace
