// Reblends, procedural features and their unders in a real solver on rounded blocks of the
// stand-in kernel: a reblend's radius held at its value (the minor radius of a torus), its
// tangencies, the refusal of an under the solver cannot represent, features of other kinds left
// alone, and an under held by a fixed copy of its surface, made once.
#include <kwm/kwm.h>

#include "SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ReblendData.h"
#include "solver/dimsys/Geometry.h"

namespace {

using namespace solvertest;

constexpr ZEM::ResultType kUntouched = ZEM::ResultType(77);
constexpr ZEM::ResultType kUnsupportedGeometry = ZEM::ResultType(93);

class SolverReblendTest : public SolverBlockTest {
 protected:
  // The solver in a session that sees the body.
  void StartOn(LX_TAG_t body) {
    m_bodies.push_back(body);
    Session()->BodySeen(ZEMBody(body));
    ZEM::InterfaceManager::CreateInterface(m_session->GetTag(), m_session->GetVersion());
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  }
  // The faces sharing an edge with the face.
  static std::vector<int> Neighbours(int32_t face) {
    std::vector<int> out;
    LXUtils lx;
    for (LX_TAG_t other : fx::Faces(ZEMBody::FromEntity(face).GetTag())) {
      std::vector<int32_t> edges;
      if (other != face && lx.FaceFindEdgesCommon(face, other, edges) && !edges.empty())
        out.push_back(other);
    }
    return out;
  }
  static LX_TAG_t FaceOfClass(LX_TAG_t body, int32_t surfaceClass) {
    for (LX_TAG_t face : fx::Faces(body))
      if (LXUtils().TopolAskGeometryClass(face) == surfaceClass) return face;
    return 0;
  }
  // The solved increments of the blend's radius and minor radius.
  void Increments(GeometryBase* blend, double& radius, double& minor) {
    double m[4][4] = {};
    radius = minor = 0;
    Sys()->GetTransform(blend, m, radius, minor);
  }
};

// A reblend's data in turn: its radius held at the value asked (a torus by its minor radius),
// or left to the tangencies without one; each under reached by one tangency. The solve moves
// the blend's radius by the difference and no further.
TEST_F(SolverReblendTest, TheRadiusIsHeldAtItsValueAndTheUndersAreTangent) {
  struct Case {
    const char* name;
    bool torus;
    bool addRadius;
    double change;  // of the value asked against the blend's own
    double radiusIncrement, minorIncrement;
  } cases[] = {
      {"a cylinder held at a new radius", false, true, 2, 2, 0},
      {"a cylinder without a radius dimension", false, false, 2, 0, 0},
      {"a torus held at a new minor radius", true, true, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartOn(kwmtest::RoundedBlock());
    const LX_TAG_t body = m_bodies.back();
    const int32_t blend = FaceOfClass(body, c.torus ? LX_CLASS_torus : LX_CLASS_cyl);
    ASSERT_NE(blend, 0);
    double radius = 0, minor = 0;
    LXUtils().GetAnalyticData(blend, nullptr, nullptr, nullptr, nullptr, &radius, nullptr, &minor,
                              nullptr, nullptr);
    const std::vector<int> unders = Neighbours(blend);
    ASSERT_FALSE(unders.empty());
    ConfigureFoundData data(ConfigureFoundDataTypeReblend,
                            ReblendData(blend, unders, (c.torus ? minor : radius) + c.change,
                                        c.addRadius),
                            false, 0);
    ZEM::ResultType result = kUntouched;
    ASSERT_TRUE(m_solver->AddFoundData(&data, m_session, &result));
    EXPECT_EQ(result, ZEM::ResultTypeSuccess);
    Geometry* geometry = m_solver->FindGeometry(RefDefPair(blend, nullptr), false);
    ASSERT_NE(geometry, nullptr);
    for (int under : unders)
      EXPECT_NE(m_solver->FindGeometry(RefDefPair(under, nullptr), false), nullptr) << under;
    EXPECT_EQ(m_solver->TestGetRelationshipsToAdd().size(), unders.size())
        << "one tangency to each under";
    EXPECT_EQ(m_solver->SolveSystem(nullptr), 1);
    double dr = 0, dm = 0;
    Increments(geometry, dr, dm);
    EXPECT_NEAR(dr, c.radiusIncrement, 1e-9);
    EXPECT_NEAR(dm, c.minorIncrement, 1e-9);
    m_solver.reset();
    m_session->Destroy();
    m_session = nullptr;
  }
}

// An under the solver cannot represent fails the reblend with its code when the configure
// options check unsupported geometry, and is left out otherwise; a blend entity without radius
// geometry adds nothing.
TEST_F(SolverReblendTest, UnsupportedEntities) {
  StartOn(fx::FilletedTopBlock());
  const LX_TAG_t body = m_bodies.back();
  const int32_t blend = FaceOfClass(body, LX_CLASS_cyl);
  std::vector<int> unders = Neighbours(blend);
  unders.push_back(body);  // a body has no geometry of its own
  ZEM::ResultType result = kUntouched;
  for (bool checking : {false, true}) {
    SCOPED_TRACE(checking);
    m_session->GetConfigureOptions()->SetUnsupportedGeometryChecking(checking);
    ReblendData data(blend, unders, 5, true);
    result = kUntouched;
    EXPECT_EQ(m_solver->AddReblend(data, m_session, &result), !checking);
    EXPECT_EQ(result, checking ? kUnsupportedGeometry : ZEM::ResultTypeSuccess);
  }
  ReblendData bodyAsBlend(body, Neighbours(blend), 5, true);
  const size_t made = m_solver->TestGetRefDefPairToGeometryMap().size();
  EXPECT_TRUE(m_solver->AddReblend(bodyAsBlend, m_session, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_EQ(m_solver->TestGetRefDefPairToGeometryMap().size(), made);
}

// A procedural-feature record without a feature, or naming a feature of another kind, succeeds
// and makes no rigid feature. The fixed under of a rigid feature is held by a fixed copy of its
// plane tied to it, made once however often the record comes.
TEST_F(SolverReblendTest, FeaturesOfOtherKindsAndAFixedUnder) {
  StartSolverOnBlock();
  const LX_TAG_t top = FaceFacing(m_block, kTop);
  const LX_TAG_t side = FaceFacing(m_block, kRight);
  int features[2] = {0, 0};
  for (int kind : {0, 1}) {
    const int topols[] = {side};
    const int labels[] = {0};
    const int unders[] = {top};
    KWM_TOPOL_make_feat_o_s options{4, KWM_VERSION, 1, unders, nullptr, 0,
                                    kind == 0 ? KWM_feat_plain_c : KWM_feat_rigid_c,
                                    0, nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(1, topols, labels, 0, 7 + kind, &options, &features[kind]), 0);
  }
  for (int feature : {0, features[0]}) {
    SCOPED_TRACE(feature);
    ConfigureFoundData data(ConfigureFoundDataTypeFeature, feature, false, 0);
    EXPECT_TRUE(m_solver->AddFoundData(&data, m_session, nullptr));
  }
  EXPECT_TRUE(m_solver->GetRigidFeatureMap().empty());
  EXPECT_TRUE(m_solver->TestGetRefDefPairToGeometryMap().empty());

  const int64_t before = DimSys::TestGetLiveNodeCount();
  for (int time = 0; time < 2; ++time) {
    SCOPED_TRACE(time);
    ConfigureFoundData under(ConfigureFoundDataTypeRPFUnder, features[1], false, 0);
    under.SetIsFixedEntity(true);
    EXPECT_TRUE(m_solver->AddFoundData(&under, m_session, nullptr));
    Geometry* geometry = m_solver->FindGeometry(RefDefPair(top, nullptr), false);
    ASSERT_NE(geometry, nullptr);
    EXPECT_FALSE(geometry->IsFixed()) << "held through its copy";
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), before + 3) << "the node, its fixed copy, the bond";
  }
  EXPECT_TRUE(m_solver->GetRigidFeatureMap().empty());
  // The held top refuses a drag and stays where it is.
  Geometry* geometry = m_solver->FindGeometry(RefDefPair(top, nullptr), false);
  EXPECT_NE(m_solver->TestDragByTranslation(geometry, Vec(0, 0, 10)), 1);
  double m[4][4] = {};
  double v1 = 0, v2 = 0;
  if (Sys()->GetTransform(geometry, m, v1, v2) != 0) { EXPECT_NEAR(m[2][3], 0, 1e-9); }
  // Without the fixed under the same drag lifts it.
  m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
  geometry = m_solver->GetOrMakeGeometry(RefDefPair(top, nullptr), true, false);
  ASSERT_NE(geometry, nullptr);
  ASSERT_TRUE(geometry->AddToQSM());
  EXPECT_EQ(m_solver->TestDragByTranslation(geometry, Vec(0, 0, 10)), 1);
  ASSERT_NE(Sys()->GetTransform(geometry, m, v1, v2), 0);
  EXPECT_NEAR(m[2][3], 10, 1e-9);
}

}  // namespace
