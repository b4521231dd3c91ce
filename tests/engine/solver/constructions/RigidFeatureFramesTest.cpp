// Where a rigid procedural feature stands on its under face: a boss on the block's top and a
// feature made of one side face of the block.
#include <lithocore/lx.h>

#include <cmath>

#include "../../toolkit/FeatureSupport.h"
#include "ConstructionsTestSupport.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/Xform.h"
#include "model/structure/CSysAttribData.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/TypedBond.h"
#include "toolkit/KWMUtils.h"

namespace constructionstest {
namespace {

class RigidFeatureFramesTest : public ConstructionsTest {
 protected:
  void SetUp() override {
    ConstructionsTest::SetUp();
    // A boss of radius 10 and height 20 at the middle of the top of a 100 x 60 x 40 block.
    m_boss = Keep(fx::BlockWithBoss(100, 60, 40, 10, 20));
    ASSERT_NE(m_boss, 0);
    m_session->BodySeen(ZEMBody(m_boss));
    for (LX_TAG_t face : fx::Faces(m_boss)) {
      // Outward normals: the surface's own may point inwards.
      Vec p;
      Dir n;
      m_lx.FaceEvalMidPointAndNormal(face, p, n);
      const int32_t kind = m_lx.TopolAskGeometryClass(face);
      if (kind == LX_CLASS_cyl) m_wall = face;
      if (kind == LX_CLASS_plane && n.z > 0.5) (p.z > 50 ? m_cap : m_under) = face;
      if (kind == LX_CLASS_plane && n.x > 0.5) m_side = face;
    }
    ASSERT_TRUE(m_wall != 0 && m_cap != 0 && m_under != 0 && m_side != 0);
  }
  int Feature(const std::vector<int>& faces) {
    return toolkittest::MakeFeature(faces, std::vector<int>(faces.size(), 1), 0, 7,
                                    KWM_feat_rigid_c, {m_under}, {1});
  }
  static void ExpectNear(const Vec& a, const Vec& b) {
    EXPECT_NEAR(Vec::Length(a - b), 0.0, 1e-7) << a.x << " " << a.y << " " << a.z;
  }
  // A frame along the model's axes written into a new coordinate-system attribute on the
  // feature; the attribute, 0 when it could not be written.
  int32_t StoreFrame(int feature, const Vec& origin, int constrainingType) {
    int32_t attrib = 0;
    KWMUtils::AttribCreateEmpty(m_session->GetVersion(), feature,
                                m_session->GetCoordinateSystemAttDefTag(), attrib);
    CSysAttribData data(attrib, m_session);
    data.origin = origin;
    data.xFlag = data.yFlag = data.zFlag = 1;
    data.xDir = Vec(1, 0, 0);
    data.yDir = Vec(0, 1, 0);
    data.zDir = Vec(0, 0, 1);
    data.constrainingType = constrainingType;
    return attrib != 0 && data.WriteAttributeData(2) ? attrib : 0;
  }

  LXUtils m_lx;
  LX_TAG_t m_boss = 0;
  int32_t m_wall = 0;
  int32_t m_cap = 0;
  int32_t m_under = 0;
  int32_t m_side = 0;
};

TEST_F(RigidFeatureFramesTest, ABossStandsAtTheCentreOfItsCircleOnTheTop) {
  const int feature = Feature({m_wall, m_cap});
  ASSERT_NE(feature, 0);
  int face = 0;
  int edge = 0;
  std::vector<int> adjacent;
  ASSERT_TRUE(RigidFeatureCSys::FindNormalIntersectingCylinderOrCone(m_under, face, edge,
                                                                    {m_cap, m_wall}, adjacent));
  EXPECT_EQ(face, m_wall);
  EXPECT_EQ(m_lx.TopolAskGeometryClass(edge), LX_CLASS_circle);
  EXPECT_EQ(adjacent, std::vector<int>{m_wall});
  int normal = 0;
  EXPECT_TRUE(RigidFeatureCSys::FindNormalCylinderOrCone(m_under, {m_cap, m_wall}, normal));
  EXPECT_EQ(normal, m_wall);
  // The side wall's axis lies along the side face, not square to it.
  EXPECT_FALSE(RigidFeatureCSys::FindNormalCylinderOrCone(m_side, {m_wall}, normal));

  Vec position;
  ASSERT_TRUE(RigidFeatureCSys::ComputePosition(m_session, m_under, feature, position));
  ExpectNear(position, Vec(50, 30, 40));
}

TEST_F(RigidFeatureFramesTest, SharedVerticesAreCountedOnceAndTheirBoxCentreIsProjected) {
  std::vector<Vec> shared;
  RigidFeatureCSys::GetIntersectionVertices(m_under, {m_side, m_side}, shared);
  ASSERT_EQ(shared.size(), 2u);
  for (const Vec& p : shared) {
    EXPECT_NEAR(p.x, 100, 1e-9);
    EXPECT_NEAR(p.z, 40, 1e-9);
  }
  const int feature = Feature({m_side});
  ASSERT_NE(feature, 0);
  Vec position;
  ASSERT_TRUE(RigidFeatureCSys::ComputePosition(m_session, m_under, feature, position));
  ExpectNear(position, Vec(100, 30, 40));
}

TEST_F(RigidFeatureFramesTest, ABossOnAPlaneGetsARigidGroupAndAFrameOfTwoLinesOnTheTop) {
  const int feature = Feature({m_wall, m_cap});
  ASSERT_NE(feature, 0);
  // The solver's own addition makes the record and its frame on the under.
  m_solver->AddRPFUnder(feature, m_session, false, false, false);
  SolverRigidFeature* rigid = m_solver->FindSolverRigidFeature(feature);
  ASSERT_NE(rigid, nullptr);
  EXPECT_EQ(rigid->GetUnder(), m_under);
  ASSERT_NE(rigid->GetRigidGroup(), nullptr);
  // No coordinate system and no attribute: the feature stands without its own frame.
  EXPECT_EQ(rigid->GetRigidFeatureFCS(), nullptr);
  RigidFeatureCSys* ncs = rigid->GetRigidFeatureNCS();
  ASSERT_NE(ncs, nullptr);
  // On the face's own plane the two lines carry the frame.
  EXPECT_EQ(ncs->GetTangentPlane(), nullptr);
  EXPECT_EQ(ncs->GetOrigin(), nullptr);
  GeometryBase* x = ncs->GetXAxis();
  GeometryBase* z = ncs->GetZAxis();
  ASSERT_TRUE(x != nullptr && z != nullptr);
  EXPECT_TRUE(x->DoesQSMNodeExist() && z->DoesQSMNodeExist());
  Vec at;
  ASSERT_TRUE(z->GetLocation(at, true));
  EXPECT_NEAR(Vec::Length(at - Vec(50, 30, 40)), 0.0, 1e-7);
  Dir along;
  ASSERT_TRUE(z->GetDirection(along, true));
  EXPECT_NEAR(std::fabs(along.z), 1.0, 1e-12);
  // The frame moves with the feature.
  Set* set = rigid->GetFeatureSet();
  ASSERT_NE(set, nullptr);
  EXPECT_EQ(x->GetSet(), set);
  EXPECT_EQ(z->GetSet(), set);
  EXPECT_EQ(rigid->GetNCSAxis(feature, 3), z);
  EXPECT_EQ(rigid->GetNCSAxis(feature, 1), x);
  EXPECT_EQ(rigid->GetNCSAxis(feature, 2), nullptr);
  EXPECT_EQ(rigid->GetNCSAxis(feature + 1, 3), nullptr);
  Vec direction(7, 7, 7);
  EXPECT_EQ(rigid->GetRuleGeometry(feature, 4, direction, ZEM::RuleTypeDoNotMove), z);
  EXPECT_NEAR(std::fabs(direction.z), 1.0, 1e-12);
  EXPECT_EQ(rigid->GetRuleGeometry(feature + 1, 3, direction, ZEM::RuleTypeKeepRigid), nullptr);
  EXPECT_EQ(rigid->GetRuleGeometry(feature, 1, direction, ZEM::RuleTypeDoNotMove), nullptr);

  // Lifting the top lifts the boss with it.
  Geometry* top = m_solver->FindGeometry(RefDefPair(m_under, nullptr), false);
  ASSERT_NE(top, nullptr);
  m_solver->TestDragByTranslation(top, Vec(0, 0, 5));
  Xform moved;
  bool found = false;
  m_solver->GetFeatureTransform(feature, moved, &found);
  ASSERT_TRUE(found);
  EXPECT_NEAR(Xform::TransformedPoint(moved, Vec(50, 30, 40)).z, 45, 1e-9);
}

TEST_F(RigidFeatureFramesTest, UndersThatDoNotCoincideLeaveNoSingleUnderAndNoFrame) {
  const int feature = toolkittest::MakeFeature({m_wall, m_cap}, {1, 1}, 0, 7, KWM_feat_rigid_c,
                                               {m_under, m_side}, {1, 1});
  ASSERT_NE(feature, 0);
  m_solver->AddRPFUnder(feature, m_session, true, false, false);
  SolverRigidFeature* rigid = m_solver->FindSolverRigidFeature(feature);
  ASSERT_NE(rigid, nullptr);
  EXPECT_EQ(rigid->GetUnder(), 0);
  rigid->MakeRigidFeatureNCS(m_session, m_solver.get());
  EXPECT_EQ(rigid->GetRigidFeatureNCS(), nullptr);
  // The unders joined the feature's group.
  ASSERT_NE(rigid->GetRigidGroup(), nullptr);
  EXPECT_NE(rigid->GetRigidGroup()->GetBodyLevelSetForEnt(m_side), nullptr);
  // A block face is no rigid procedural feature.
  EXPECT_EQ(SolverRigidFeature::CreateSolverRigidFeature(m_session, m_solver.get(), m_side, false),
            nullptr);
}

// A frame stored on the boss: the feature's own frame is read from it, and the frame on the
// top shares its origin; only a frame rigid to that frame moves in its set.
TEST_F(RigidFeatureFramesTest, AStoredFrameGivesTheFeaturesOwnFrameAndTypeTwoSharesItsSet) {
  struct Case {
    int constrainingType;
    bool sharesSet;
  };
  for (const Case& c : {Case{0, false}, Case{1, false}, Case{2, true}}) {
    const int feature = Feature({m_wall, m_cap});
    ASSERT_NE(feature, 0);
    const int32_t attrib = StoreFrame(feature, Vec(50, 30, 40), c.constrainingType);
    ASSERT_NE(attrib, 0);

    m_solver->AddRPFUnder(feature, m_session, false, false, false);
    SolverRigidFeature* rigid = m_solver->FindSolverRigidFeature(feature);
    ASSERT_NE(rigid, nullptr);
    RigidFeatureCSys* csys = rigid->GetRigidFeatureFCS();
    ASSERT_NE(csys, nullptr) << c.constrainingType;
    EXPECT_EQ(csys->GetCSysAttribute(), attrib);
    EXPECT_EQ(static_cast<int>(csys->GetConstrainingType()), c.constrainingType);
    EXPECT_EQ(csys->GetFeatureTag(), feature);
    EXPECT_EQ(csys->GetUnder(), m_under);
    ASSERT_TRUE(csys->GetOrigin() != nullptr && csys->GetXAxis() != nullptr &&
                csys->GetYAxis() != nullptr && csys->GetZAxis() != nullptr);
    ASSERT_NE(csys->GetOriginBond(), nullptr);
    EXPECT_TRUE(csys->GetOriginBond()->DoesQSMNodeExist()) << "the origin is held on the top";
    EXPECT_EQ(csys->GetCSysSet(), rigid->GetRigidGroup()->GetBodyLevelSet(nullptr));
    Vec direction;
    EXPECT_EQ(rigid->GetRuleGeometry(feature, 2, direction, ZEM::RuleTypeDoNotMove),
              csys->GetYAxis());

    RigidFeatureCSys* ncs = rigid->GetRigidFeatureNCS();
    ASSERT_NE(ncs, nullptr);
    EXPECT_EQ(ncs->GetOrigin(), csys->GetOrigin());
    EXPECT_EQ(ncs->GetConstructionZAxis(), nullptr) << "a plane under needs no axis line";
    ASSERT_NE(ncs->GetXAxis(), nullptr);
    EXPECT_EQ(ncs->GetXAxis()->GetSet() == csys->GetCSysSet(), c.sharesSet) << c.constrainingType;
    EXPECT_EQ(rigid->GetRuleGeometry(feature, 4, direction, ZEM::RuleTypeDoNotMove),
              csys->GetOrigin());
  }
}

// A stored origin off the under face does not fit: the attribute goes and the feature has no
// frame of its own.
TEST_F(RigidFeatureFramesTest, AStoredFrameOffTheUnderIsDeleted) {
  const int feature = Feature({m_wall, m_cap});
  ASSERT_NE(feature, 0);
  const int32_t attrib = StoreFrame(feature, Vec(50, 30, 41), 0);
  ASSERT_NE(attrib, 0);
  LX_TAG_t partition = 0;
  LX_TAG_t mark = 0;
  ASSERT_EQ(LX_ENTITY_ask_partition(m_boss, &partition), 0);
  ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
  m_solver->AddRPFUnder(feature, m_session, false, false, false);
  SolverRigidFeature* rigid = m_solver->FindSolverRigidFeature(feature);
  ASSERT_NE(rigid, nullptr);
  EXPECT_EQ(rigid->GetRigidFeatureFCS(), nullptr);
  EXPECT_FALSE(m_lx.EntityIs(attrib));
  EXPECT_NE(rigid->GetRigidFeatureNCS(), nullptr);
  // An abort to a mark made before brings the attribute back.
  ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
  EXPECT_TRUE(m_lx.EntityIs(attrib));
  int left = 0;
  LX_TAG_t* kept = nullptr;
  LX_PMARK_delete(1, &mark, &left, &kept);
  LX_MEMORY_free(kept);
}

// Features standing in a hole: the frame on the hole's own cylinder is held to its axis line,
// the solver's shared one under configure algorithm 1, a new one per frame otherwise.
TEST_F(RigidFeatureFramesTest, AFrameInAHoleUsesTheSharedAxisLineOnlyUnderAlgorithmOne) {
  const LX_TAG_t block = Keep(fx::BlockWithHole(10, 20, 30, 2));
  ASSERT_NE(block, 0);
  m_session->BodySeen(ZEMBody(block));
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  // The faces the hole opens into.
  std::vector<int32_t> rims;
  for (LX_TAG_t edge : fx::FaceEdges(hole)) {
    std::vector<int32_t> faces;
    m_lx.EdgeAskFaces(edge, faces);
    for (int32_t face : faces)
      if (face != hole && m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane) rims.push_back(face);
  }
  ASSERT_GE(rims.size(), 2u);
  for (ZEM::ConfigureAlgorithm algorithm : {ZEM::ConfigureAlgorithm1, ZEM::ConfigureAlgorithm2}) {
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
    std::vector<RigidFeatureCSys*> frames;
    for (int32_t rim : {rims[0], rims[1]}) {
      const int feature =
          toolkittest::MakeFeature({rim}, {1}, 0, 7, KWM_feat_rigid_c, {hole}, {1});
      ASSERT_NE(feature, 0);
      m_solver->AddRPFUnder(feature, m_session, false, false, false);
      SolverRigidFeature* rigid = m_solver->FindSolverRigidFeature(feature);
      ASSERT_NE(rigid, nullptr);
      EXPECT_EQ(rigid->GetUnder(), hole);
      ASSERT_NE(rigid->GetRigidFeatureNCS(), nullptr) << algorithm;
      frames.push_back(rigid->GetRigidFeatureNCS());
      EXPECT_EQ(frames.back()->GetTangentPlane(), nullptr);
    }
    for (RigidFeatureCSys* frame : frames) {
      EXPECT_EQ(frame->GetConstructionGeometry().size(),
                algorithm == ZEM::ConfigureAlgorithm1 ? 0u : 1u);
      ASSERT_NE(frame->GetConstructionZAxis(), nullptr) << algorithm;
      if (algorithm == ZEM::ConfigureAlgorithm2) {
        EXPECT_EQ(frame->GetConstructionZAxis(), frame->GetConstructionGeometry().front());
      }
    }
    EXPECT_EQ(frames[0]->GetConstructionZAxis() == frames[1]->GetConstructionZAxis(),
              algorithm == ZEM::ConfigureAlgorithm1)
        << "one shared axis line only under the first algorithm";
  }
}

// The base disk of a cone of radius 2 and height 2 as a feature on the cone's face: its seed is
// the disk's centre, on the axis, so the position is offset from the axis by the radius there.
TEST_F(RigidFeatureFramesTest, ASeedOnAConesAxisIsOffsetAlongAPerpendicularOfTheAxis) {
  const LX_TAG_t cone = Keep(fx::Cone(2, 2));
  ASSERT_NE(cone, 0);
  m_session->BodySeen(ZEMBody(cone));
  const int32_t face = fx::FaceOfClass(cone, LX_CLASS_cone);
  const int32_t disk = fx::FaceOfClass(cone, LX_CLASS_plane);
  ASSERT_TRUE(face != 0 && disk != 0);
  const int feature =
      toolkittest::MakeFeature({disk}, {1}, 0, 7, KWM_feat_rigid_c, {face}, {1});
  ASSERT_NE(feature, 0);
  Vec position;
  ASSERT_TRUE(RigidFeatureCSys::ComputePosition(m_session, face, feature, position));
  Vec p;
  Dir axis;
  ASSERT_EQ(m_lx.GetAnalyticData(face, nullptr, nullptr, &p, &axis, nullptr, nullptr, nullptr,
                                 nullptr, nullptr),
            LX_CLASS_cone);
  ExpectNear(position, Vec(0, 0, 0) + 2.0 * Dir::AnyPerpendicular(axis));
}

TEST(RigidFeatureCSysClassTest, GeneralSurfaceUnderTypes) {
  struct Case {
    int surfaceClass;
    bool general;
  };
  for (const Case& c : {Case{LX_CLASS_plane, false}, Case{LX_CLASS_cyl, false},
                        Case{LX_CLASS_cone, true}, Case{LX_CLASS_sphere, true},
                        Case{LX_CLASS_torus, true}, Case{LX_CLASS_spun, true},
                        Case{LX_CLASS_surf, true}, Case{LX_CLASS_line, false},
                        Case{LX_CLASS_spun + 1, false}})
    EXPECT_EQ(RigidFeatureCSys::IsGeneralSurfaceUnderType(c.surfaceClass), c.general)
        << c.surfaceClass;
}

}  // namespace
}  // namespace constructionstest
