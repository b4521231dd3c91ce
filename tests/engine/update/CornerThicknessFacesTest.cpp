// Where a sheet-metal corner's thickness faces go after a solve: the target planes worked out from
// the layer and symmetry planes, their application to the entity changes, the gap of a corner,
// and the corner between two columns of a contour flange on the box corner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "../configure/manager1/ManagerSessionTest.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "UpdateTestSupport.h"
#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "solver/apply/EntityChanges.h"
#include "update/CornerThicknessFacePositions.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

using updatetest::TransformChange;

void ExpectVec(const Vec& actual, double x, double y, double z) {
  EXPECT_NEAR(actual.x, x, 1e-9);
  EXPECT_NEAR(actual.y, y, 1e-9);
  EXPECT_NEAR(actual.z, z, 1e-9);
}

Xform Moved(double x, double y, double z) {
  Xform transform = Xform::Identity();
  transform.t[0] = x;
  transform.t[1] = y;
  transform.t[2] = z;
  return transform;
}

// The symmetry plane x = 0; the layer planes z = +1 and z = -1 tilted by alpha towards +x.
struct Tilted {
  explicit Tilted(double alpha) : normal(std::sin(alpha), 0, std::cos(alpha)) {}
  Dir normal;
  Vec a{0, 0, 1}, b{0, 0, -1};
};

TEST(CornerTargetPlanes, LayerPlanesAtRightAnglesToTheSymmetryPlaneGiveItsNormalBothWays) {
  const Tilted layers(0.0);
  CornerThicknessFacePositions record;
  ASSERT_TRUE(UpdateManager::ComputePositionsForCornerThicknessFaces(
      record, layers.a, layers.normal, layers.b, layers.normal, Vec(0, 0, 0), Dir(1, 0, 0), 2.0,
      0.5, -1.0, true));
  EXPECT_TRUE(record.valid);
  EXPECT_NEAR(record.halfAngle, 0.0, 1e-12);
  ExpectVec(record.midPoint, 0, 0, 0);
  ExpectVec(record.side1Normal, 1, 0, 0);
  ExpectVec(record.side2Normal, -1, 0, 0);
  // cos 0 scales nothing: the points sit at mid -/+ g along the symmetry normal.
  ExpectVec(record.side1Point, -0.5, 0, 0);
  ExpectVec(record.side2Point, 0.5, 0, 0);
  EXPECT_EQ(record.overlapDistance, -1.0);
  EXPECT_EQ(record.levelAngle, -1.0);
}

// alpha = 30 degrees, thickness 2, gap 0.5: s = tan(alpha), d = g / cos(alpha) + s; the side-1
// normal is the symmetry normal turned by alpha, square to the layers.
TEST(CornerTargetPlanes, ATiltedCornerPutsBothPlanesSquareToTheLayers) {
  const double alpha = std::numbers::pi / 6;
  const Tilted layers(alpha);
  const double s = std::tan(alpha);
  struct Row {
    const char* what;
    bool scale;
    double d;
  } rows[] = {{"gap as given", false, 0.5 / std::cos(alpha) + s},
              {"gap scaled by cos(alpha)", true, 0.5 + s}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CornerThicknessFacePositions record;
    ASSERT_TRUE(UpdateManager::ComputePositionsForCornerThicknessFaces(
        record, layers.a, layers.normal, layers.b, layers.normal, Vec(0, 0, 0), Dir(1, 0, 0), 2.0,
        0.5, 0.0, row.scale));
    EXPECT_NEAR(record.halfAngle, alpha, 1e-12);
    EXPECT_EQ(record.gap, 0.5) << "the record keeps the gap unscaled";
    ExpectVec(record.side1Normal, std::cos(alpha), 0, -std::sin(alpha));
    ExpectVec(record.side2Normal, -std::cos(alpha), 0, -std::sin(alpha));
    EXPECT_NEAR(Vec::Dot(record.side1Normal, layers.normal), 0.0, 1e-12);
    ExpectVec(record.side1Point, -row.d * std::cos(alpha), 0, row.d * std::sin(alpha));
    ExpectVec(record.side2Point, row.d * std::cos(alpha), 0, row.d * std::sin(alpha));
    // An overlap ratio of 0 leaves -s for the overlap.
    EXPECT_NEAR(record.overlapDistance, -s, 1e-12);
  }
}

TEST(CornerTargetPlanes, LayerLinesThatCoincideAndPlanesThatNeverMeet) {
  // Both layer planes cross the symmetry plane in the y axis: the half vector is zero and the
  // rotation axis comes from (0, 0, 1).
  const double alpha = std::numbers::pi / 6;
  CornerThicknessFacePositions record;
  ASSERT_TRUE(UpdateManager::ComputePositionsForCornerThicknessFaces(
      record, Vec(0, 0, 0), Dir(std::sin(alpha), 0, std::cos(alpha)), Vec(0, 0, 0),
      Dir(-std::sin(alpha), 0, std::cos(alpha)), Vec(0, 0, 0), Dir(1, 0, 0), 2.0, 0.5, -1.0,
      false));
  ExpectVec(record.midPoint, 0, 0, 0);
  ExpectVec(record.side1Normal, std::cos(alpha), 0, -std::sin(alpha));
  // A layer plane parallel to the symmetry plane gives no record at all.
  EXPECT_FALSE(UpdateManager::ComputePositionsForCornerThicknessFaces(
      record, Vec(3, 0, 0), Dir(1, 0, 0), Vec(0, 0, -1), Dir(0, 0, 1), Vec(0, 0, 0), Dir(1, 0, 0),
      2.0, 0.5, -1.0, false));
  EXPECT_FALSE(record.valid);
}

// The box corner, its flanges mitred about x = y, with its two mitre faces as the corner's
// thickness faces and a contour flange of two columns over the base.
class CornerThicknessFaces : public ManagerSessionTest {
 protected:
  void SetUp() override {
    ManagerSessionTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_box.body, 0);
    m_session->EntitySeen(m_box.body);
    m_body = ZEMBody(m_box.body);
    m_volume = kwmtest::Volume(m_box.body);
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.a, 1, &m_box.f.aMitre, nullptr), 0);
    ASSERT_EQ(KWM_PLATE_add_border_faces(m_box.b, 1, &m_box.f.bMitre, nullptr), 0);
    ASSERT_TRUE(m_session->CreateUpdateManager());
    m_update = m_session->GetUpdateManager();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_box.body));
    EXPECT_NEAR(kwmtest::Volume(m_box.body), m_volume, 1e-9 * m_volume);
    m_manager.reset();
    LXUtils().EntityDelete(m_box.body);
    ManagerSessionTest::TearDown();
  }
  Reference* Ref(int32_t face) { return Reference::TestCreate(m_session, face, nullptr); }
  // The mitres as the corner's faces; a dynamic corner needs base plates joined by a bend, so its
  // second base layer is A's.
  Corner* MakeCorner(ZEM::CornerType type) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    Reference* second =
        Ref(type == ZEM::CornerTypeFixedGapSize ? m_box.f.baseTop : m_box.f.aInner);
    return Corner::Create(m_session, {{m_box.f.aMitre}}, {{m_box.f.bMitre}},
                          Ref(m_box.f.baseTop), second, type, &result);
  }
  ContourFlange* MakeFlange() {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    ContourFlange* flange = ContourFlange::Create(
        m_session, {{Ref(m_box.f.aInner)}, {Ref(m_box.f.bInner)}},
        {{Ref(m_box.f.aTop)}, {Ref(m_box.f.bTop)}}, {Ref(m_box.f.baseTop)}, true, &result);
    EXPECT_NE(flange, nullptr) << result;
    NewManager();
    m_update->TestCopySheetMetalData(m_manager.get());
    return flange;
  }
  // A record whose side-1 target is aMitre's own plane x - y = 1 and whose side-2 target is the
  // plane y - x = 2 beside bMitre.
  CornerThicknessFacePositions Record() const {
    CornerThicknessFacePositions record;
    const double r = std::sqrt(0.5);
    record.side1Point = Vec(1, 0, 0);
    record.side1Normal = Dir(r, -r, 0);
    record.side2Point = Vec(0, 2, 0);
    record.side2Normal = Dir(-r, r, 0);
    record.valid = true;
    return record;
  }

  kwmtest::LabelledBoxCorner m_box;
  ZEMBody m_body;
  double m_volume = 0.0;
  UpdateManager* m_update = nullptr;
};

TEST_F(CornerThicknessFaces, ASideAlreadyOnItsPlaneIsOnlyListedAndTheOtherIsReplaced) {
  std::set<int32_t> facesToTransform;
  EntityChanges changes;
  const CornerThicknessFacePositions record = Record();
  EXPECT_EQ(UpdateManager::PositionCornerThicknessFaces(m_body, {m_box.f.aMitre},
                                                        {m_box.f.bMitre}, Vec(0, 0, 2),
                                                        Dir(0, 0, 1), facesToTransform, changes,
                                                        record),
            ZEM::ResultTypeSuccess);
  EXPECT_EQ(facesToTransform, (std::set<int32_t>{m_box.f.aMitre, m_box.f.bMitre}));
  EXPECT_FALSE(changes.EntityHasAChange(m_body, m_box.f.aMitre, nullptr));
  ChangedGeomData change;
  ASSERT_TRUE(changes.EntityHasAChange(m_body, m_box.f.bMitre, &change));
  EXPECT_EQ(change.GetChange(), ChangedGeomData::kTransform);
  EXPECT_EQ(change.GetReplacementKind(), 1);
  EXPECT_TRUE(ArePlanesCoincident(change.GetNewPos(), change.GetNewDir(), record.side2Point,
                                  record.side2Normal));

  // An invalid record touches nothing.
  std::set<int32_t> none;
  EntityChanges untouched;
  CornerThicknessFacePositions invalid = record;
  invalid.valid = false;
  EXPECT_EQ(UpdateManager::PositionCornerThicknessFaces(m_body, {m_box.f.aMitre},
                                                        {m_box.f.bMitre}, Vec(0, 0, 2),
                                                        Dir(0, 0, 1), none, untouched, invalid),
            ZEM::ResultTypeSuccess);
  EXPECT_TRUE(none.empty());
  EXPECT_FALSE(untouched.BodyHasChanges(m_body));
}

// bMitre was already moved by a transform that misses its target plane: the replacement wins, and
// only when overlap and level angle disagree about acuteness is it 148.
TEST_F(CornerThicknessFaces, AnEarlierTransformIsOverwrittenAndContradictsOnlyWithTheFlag) {
  struct Row {
    const char* what;
    double levelAngle;
    ZEM::ResultType expected;
  } rows[] = {
      {"no level angle", -1.0, ZEM::ResultTypeSuccess},
      {"level angle acute too", 0.5, ZEM::ResultTypeSuccess},
      {"level angle not acute", 1.2, ZEM::ResultTypeCornerThicknessFaceContradiction},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    CornerThicknessFacePositions record = Record();
    // An acute corner with an overlap: alpha 0.3, ratio 0.
    record.halfAngle = 0.3;
    record.overlapRatio = 0.0;
    record.overlapDistance = 0.0;
    record.midPoint = Vec(1, 0, 0);
    record.levelAngle = row.levelAngle;
    std::set<int32_t> facesToTransform{m_box.f.bMitre};
    EntityChanges changes;
    changes.AddOrUpdateEntityChange(m_body, m_box.f.bMitre, TransformChange(Moved(0, 0, 5)));
    EXPECT_EQ(UpdateManager::PositionCornerThicknessFaces(m_body, {m_box.f.aMitre},
                                                          {m_box.f.bMitre}, Vec(0, 0, 2),
                                                          Dir(0, 0, 1), facesToTransform,
                                                          changes, record),
              row.expected);
    ChangedGeomData change;
    ASSERT_TRUE(changes.EntityHasAChange(m_body, m_box.f.bMitre, &change));
    EXPECT_EQ(change.GetReplacementKind(), 1) << "the replacement is stored over the transform";
    // The acute corner puts side 2 on the line where z = 2 meets the side-1 plane, less the gap
    // (0) along its normal: still the plane x - y = 1 turned round.
    EXPECT_TRUE(ArePlanesCoincident(change.GetNewPos(), change.GetNewDir(), Vec(1, 0, 2),
                                    record.side2Normal));
  }
}

TEST_F(CornerThicknessFaces, ADynamicGapIsHalfWhatIsMeasuredNow) {
  EntityChanges changes;
  Corner* dynamic = MakeCorner(ZEM::CornerTypeDynamicGapSize);
  ASSERT_NE(dynamic, nullptr);
  // Without heal faces the gap is measured across the joint of the base and A: the inner bend's
  // axis (y = 5, z = 5) projected onto the nearer layers z = 2 and y = 2 gives points 3 sqrt(2)
  // apart.
  EXPECT_NEAR(m_update->TestDetermineGapSizeForCorner(dynamic, changes, m_body),
              3 * std::sqrt(2.0) / 2, 1e-9);
  // With the mitres as heal faces: the layer lines of A at (1, 0) and (3, 2), of B at (0, 1) and
  // (2, 3); the nearest are sqrt(2) apart.
  auto& healFaces = m_update->GetDynamicOrFlaredCornerBasePlateHealFaces();
  healFaces[dynamic] = {{m_box.a, m_box.f.aMitre}, {m_box.b, m_box.f.bMitre}};
  EXPECT_NEAR(m_update->TestDetermineGapSizeForCorner(dynamic, changes, m_body),
              std::sqrt(2.0) / 2, 1e-9);
  // A's mitre solved 1 along x: its lines at (2, 0) and (4, 2), sqrt(5) from B's.
  changes.AddOrUpdateEntityChange(m_body, m_box.f.aMitre, TransformChange(Moved(1, 0, 0)));
  EXPECT_NEAR(m_update->TestDetermineGapSizeForCorner(dynamic, changes, m_body),
              std::sqrt(5.0) / 2, 1e-9);
  // An entry of one pair measures nothing: half the stored size.
  healFaces[dynamic].pop_back();
  EXPECT_DOUBLE_EQ(m_update->TestDetermineGapSizeForCorner(dynamic, changes, m_body),
                   dynamic->GetGapSize() / 2);
}

TEST_F(CornerThicknessFaces, AFixedGapCornerUsesItsWholeStoredSize) {
  Corner* fixed = MakeCorner(ZEM::CornerTypeFixedGapSize);
  ASSERT_NE(fixed, nullptr);
  m_update->GetDynamicOrFlaredCornerBasePlateHealFaces()[fixed] = {{m_box.a, m_box.f.aMitre},
                                                                   {m_box.b, m_box.f.bMitre}};
  EntityChanges changes;
  EXPECT_DOUBLE_EQ(m_update->TestDetermineGapSizeForCorner(fixed, changes, m_body),
                   fixed->GetGapSize());
}

// A flared corner's side takes the heal face of its own base plate: the base's top for side 1,
// A's inner layer for side 2.
TEST_F(CornerThicknessFaces, AFlaredCornersFacesFollowTheirMovedHealFace) {
  Corner* corner = MakeCorner(ZEM::CornerTypeDynamicGapSize);
  ASSERT_NE(corner, nullptr);
  std::set<int32_t> facesToTransform;
  EntityChanges changes;
  // Without heal faces nothing moves; the faces are still listed.
  m_update->ComputePositionsForFlaredCornerThicknessFaces(corner, m_body, {m_box.f.aMitre},
                                                          {m_box.f.bMitre}, facesToTransform,
                                                          changes);
  EXPECT_EQ(facesToTransform, (std::set<int32_t>{m_box.f.aMitre, m_box.f.bMitre}));
  EXPECT_FALSE(changes.BodyHasChanges(m_body));

  m_update->GetDynamicOrFlaredCornerBasePlateHealFaces()[corner] = {
      {m_box.base, m_box.f.baseTop}, {m_box.a, m_box.f.aInner}};
  // Heal faces moved within their own planes move nothing.
  facesToTransform.clear();
  changes.AddOrUpdateEntityChange(m_body, m_box.f.baseTop, TransformChange(Moved(3, 0, 0)));
  changes.AddOrUpdateEntityChange(m_body, m_box.f.aInner, TransformChange(Moved(3, 0, 0)));
  m_update->ComputePositionsForFlaredCornerThicknessFaces(corner, m_body, {m_box.f.aMitre},
                                                          {m_box.f.bMitre}, facesToTransform,
                                                          changes);
  EXPECT_FALSE(changes.EntityHasAChange(m_body, m_box.f.aMitre, nullptr));
  EXPECT_FALSE(changes.EntityHasAChange(m_body, m_box.f.bMitre, nullptr));

  // The base's top lifted: side 1's face takes its transform, unless it is listed already.
  changes.AddOrUpdateEntityChange(m_body, m_box.f.baseTop, TransformChange(Moved(0, 0, 1)));
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed);
    facesToTransform.clear();
    if (listed) facesToTransform.insert(m_box.f.aMitre);
    m_update->ComputePositionsForFlaredCornerThicknessFaces(corner, m_body, {m_box.f.aMitre},
                                                            {m_box.f.bMitre}, facesToTransform,
                                                            changes);
    ChangedGeomData change;
    EXPECT_EQ(changes.EntityHasAChange(m_body, m_box.f.aMitre, &change), !listed);
    if (!listed) {
      EXPECT_TRUE(Xform::IsEqual(Xform::FromMatrix4x4(&change.GetTransform().matrix[0][0]),
                                 Moved(0, 0, 1)));
    }
    EXPECT_FALSE(changes.EntityHasAChange(m_body, m_box.f.bMitre, nullptr));
    EXPECT_EQ(facesToTransform, (std::set<int32_t>{m_box.f.aMitre, m_box.f.bMitre}));
  }
}

// The corner between the flange's two columns at row 0: left alone for an unedited flange whose
// row face did not move; when the corner is edited both mitres get target planes square to their
// plates' layers and mirrored in the flange's symmetry plane.
TEST_F(CornerThicknessFaces, AContourFlangeCornerBetweenTwoColumns) {
  ContourFlange* flange = MakeFlange();
  ASSERT_NE(flange, nullptr);
  Dir aligned;
  EXPECT_TRUE(m_update->TestFindContourFlangeColumnBaseModelEdgeAlignedDir(flange, 0, aligned));
  EXPECT_FALSE(m_update->TestFindContourFlangeColumnBaseModelEdgeAlignedDir(flange, 5, aligned));

  std::set<int32_t> facesToTransform;
  EntityChanges changes;
  m_update->ComputePositionsForCFCornerThicknessFaces(flange, 0, 0, {m_box.f.aMitre},
                                                      {m_box.f.bMitre}, 0.5, facesToTransform,
                                                      changes, m_body, false);
  EXPECT_TRUE(facesToTransform.empty());
  EXPECT_FALSE(changes.BodyHasChanges(m_body));

  Vec symmetryPoint;
  Dir symmetryNormal;
  ASSERT_TRUE(m_update->CalculateSymmetryPlane(flange, 0, 1, changes, m_body, symmetryPoint,
                                               symmetryNormal));
  Vec ownPoint;
  Dir ownNormal;
  ASSERT_TRUE(flange->CalculateSymmetryPlane(0, 1, ownPoint, ownNormal, nullptr));
  EXPECT_TRUE(ArePlanesCoincident(symmetryPoint, symmetryNormal, ownPoint, ownNormal));

  m_update->ComputePositionsForCFCornerThicknessFaces(flange, 0, 0, {m_box.f.aMitre},
                                                      {m_box.f.bMitre}, 0.5, facesToTransform,
                                                      changes, m_body, true);
  EXPECT_EQ(facesToTransform, (std::set<int32_t>{m_box.f.aMitre, m_box.f.bMitre}));
  ChangedGeomData first, second;
  ASSERT_TRUE(changes.EntityHasAChange(m_body, m_box.f.aMitre, &first));
  ASSERT_TRUE(changes.EntityHasAChange(m_body, m_box.f.bMitre, &second));
  EXPECT_EQ(first.GetReplacementKind(), 1);
  EXPECT_NEAR(std::fabs(Vec::Dot(first.GetNewDir(), Dir(0, 1, 0))), 0.0, 1e-9)
      << "square to A's layers";
  Vec mirrored;
  MirrorPointInPlane(first.GetNewPos(), mirrored, ownPoint, ownNormal);
  EXPECT_TRUE(IsPointOnPlane(mirrored, second.GetNewPos(), second.GetNewDir()));
  EXPECT_TRUE(Dir::IsParallel(Dir::Mirror(first.GetNewDir(), ownNormal), second.GetNewDir()));
}

}  // namespace
}  // namespace modeltest
