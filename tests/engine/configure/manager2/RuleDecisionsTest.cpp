// The second configure's rule-generation decisions on real bodies: the reblend axis test on a
// block with rounded top edges, the same-axis class test on a counterbored channel, the canted
// rule on a block beside profile curves, and the slide prevention of a cone.
#include <gtest/gtest.h>

#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "ManagerTwoTest.h"
#include "UWire.h"
#include "fixtures/Fixtures.h"
#include "model/objects/EquivalenceClass.h"
#include "solver/operations/OperationsManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Asks the manager for single yes or no decisions about faces, edges and classes of real bodies
// and checks the answers. The fixtures start a body with its expected volume, find faces by points
// on them and give back in TearDown what they added. A rotating drag is set on the session first
// and the manager is then made anew, and from there on the answers are expected to follow the
// drag. Some answers depend on earlier calls, so the order of the checks matters.
constexpr double kPi = 3.14159265358979323846;

// The block 100 x 60 x 40 with its four top edges rounded by 5 and a through hole of radius 8.
double FilletedBlockVolume() {
  const double r = 5;
  // A horizontal slice through the rounding loses a strip of width d on all four sides, so its
  // area is a * b - 2d(a + b) + 4d * d. Over the height r the middle term gives r * r * (1 - pi /
  // 4) times the perimeter 320, about 1716.8. The last gives back 4 * r * r * r * (5/3 - pi/2),
  // about 47.9, for the corners counted twice. The hole takes pi * 64 * 40.
  return 100.0 * 60 * 40 - r * r * (1 - kPi / 4) * 2 * (100 + 60) +
         4 * r * r * r * (5.0 / 3 - kPi / 2) - kPi * 64 * 40;
}

// A 10 x 20 sheet in z = 0 turned about the x axis by the angle in degrees; 0 when refused.
int32_t TiltedSheet(double degrees) {
  LX_TAG_t sheet = 0;
  if (LXT_sheet_rectangle(10, 20, 0, &sheet) != 0) return 0;
  const double a = degrees * kPi / 180;
  // A rotation by a about x leaves the sheet normal at the angle a to z, so the sheet for 20
  // degrees makes 20 degrees with the top and the bottom of the block.
  LX_TRANSF_sf_t sf{{{1, 0, 0, 0}, {0, std::cos(a), -std::sin(a), 0},
                     {0, std::sin(a), std::cos(a), 0}, {0, 0, 0, 1}}};
  LX_TAG_t turn = 0;
  LX_BODY_transform_o_t options;
  if (LX_TRANSF_create(&sf, &turn) != 0 ||
      LX_BODY_transform_2(sheet, turn, 1e-6, &options, nullptr, nullptr) != 0)
    return 0;
  return sheet;
}

class ReblendAxisTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::FilletedTopBlock(100, 60, 40, 5, 8), FilletedBlockVolume());
    // The middle of the rounding: its axis lies at y = 5, z = 35, and going 5 / sqrt(2) = 3.54
    // from it in both directions gives y = 1.46, z = 38.54, at the distance 5 from the axis.
    const double near = 5 - 5 / std::sqrt(2.0);
    m_fillet = kwmtest::FaceNear(m_body, 50, near, 40 - near, LX_CLASS_cyl);
    m_top = kwmtest::FaceNear(m_body, 30, 30, 40, LX_CLASS_plane);
    m_bottom = kwmtest::FaceNear(m_body, 30, 30, 0, LX_CLASS_plane);
    m_side = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
    m_hole = kwmtest::FaceNear(m_body, 58, 30, 20, LX_CLASS_cyl);
    ASSERT_TRUE(m_fillet && m_top && m_bottom && m_side && m_hole);
    for (double degrees : {20.0, 21.0}) {
      m_sheets.push_back(TiltedSheet(degrees));
      ASSERT_NE(m_sheets.back(), 0);
    }
  }
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    for (int32_t sheet : m_sheets) m_lx.EntityDelete(sheet);
    ManagerTwoTest::TearDown();
  }
  int32_t Tilted(int i) { return fx::Faces(m_sheets[i]).front(); }

  int32_t m_fillet = 0, m_top = 0, m_bottom = 0, m_side = 0, m_hole = 0;
  std::vector<int32_t> m_sheets;
};

TEST_F(ReblendAxisTest, PlanesWithinTwentyDegreesAndARotationAboutTheBlendAxis) {
  using Sides = std::vector<std::vector<int>>;
  EXPECT_FALSE(m_manager->IsReblendAxisLockable(m_fillet, nullptr)) << "no rotating drag";
  Sides parallel{{m_top}, {m_bottom}};
  EXPECT_FALSE(m_manager->IsReblendAxisLockable(m_fillet, &parallel)) << "axis not lockable";

  // The drag turns about the axis of the rounding itself, 5 in from the side y = 0 and 5 below the
  // top. The parallel sides refused just above are accepted once this drag is set.
  double at[3] = {0, 5, 35};
  double along[3] = {1, 0, 0};
  ASSERT_EQ(m_session->OperationSetDragRotate(at, along), ZEM::ResultTypeSuccess);
  MakeManager();
  // Twenty degrees still counts as near enough to parallel and 21 does not. The side that starts
  // with the hole is refused although a plane follows, and an empty side is refused as well.
  struct Row {
    const char* what;
    int blend;
    Sides unders;
    bool lockable;
  } rows[] = {
      {"parallel planes", m_fillet, {{m_top}, {m_bottom}}, true},
      {"planes at 20 degrees", m_fillet, {{m_top}, {Tilted(0)}}, true},
      {"planes at 21 degrees", m_fillet, {{Tilted(1)}, {m_bottom}}, false},
      {"square planes", m_fillet, {{m_top}, {m_side}}, false},
      {"a cylinder first on one side", m_fillet, {{m_hole, m_bottom}, {m_top}}, false},
      {"a planar blend", m_top, {{m_top}, {m_bottom}}, false},
      {"an empty side", m_fillet, {{}, {m_bottom}}, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(m_manager->IsReblendAxisLockable(row.blend, &row.unders), row.lockable);
  }
  // Its own unders, the top and the side, stand square.
  EXPECT_FALSE(m_manager->IsReblendAxisLockable(m_fillet, nullptr));
  EXPECT_FALSE(m_manager->CheckReblend(m_fillet));
}

// The channel's hole below the pocket, the hole above it and the counterbore share the axis
// x = 30, y = 15.
class AxisClassTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::CounterboredChannel(), 84000 - 405 * kPi);
    m_below = kwmtest::FaceNear(m_body, 33, 15, 7, LX_CLASS_cyl);
    m_above = kwmtest::FaceNear(m_body, 33, 15, 30, LX_CLASS_cyl);
    // Both points lie 3 from the axis, at heights below and above the pocket; the check that the
    // faces differ keeps the class of two from holding one cylinder twice.
    ASSERT_TRUE(m_below && m_above && m_below != m_above);
  }
  void TearDown() override {
    m_session->GetOperationsManager()->Clear();
    ManagerTwoTest::TearDown();
  }
  EquivalenceClass* SameAxis(std::vector<int32_t> faces) {
    std::vector<Object*> members;
    for (int32_t face : faces) members.push_back(Ref(face));
    return EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeSameAxis, members);
  }

  int32_t m_below = 0, m_above = 0;
};

TEST_F(AxisClassTest, TwoCylindersOneOfThemPeriodicOrTheFirstOnTheRotationAxis) {
  EquivalenceClass* both = SameAxis({m_below, m_above});
  EquivalenceClass* one = SameAxis({m_below});
  ASSERT_TRUE(both != nullptr && one != nullptr);
  ASSERT_TRUE(m_lx.FaceIsPeriodic(m_below).first);
  EXPECT_TRUE(m_manager->IsAxisClassLockable(both)) << "outside a rotating drag";
  EXPECT_FALSE(m_manager->IsAxisClassLockable(one));
  one->MakeHeadReference();
  EXPECT_FALSE(m_manager->IsAxisClassLockable(one)) << "its head counts no second cylinder";
  EXPECT_FALSE(m_manager->IsAxisClassLockable(nullptr));

  // The drag axis passes through x = 30, y = 15 along z, the line of both holes, so the class of
  // one that was refused above is now accepted.
  double at[3] = {30, 15, 0};
  double along[3] = {0, 0, 1};
  ASSERT_EQ(m_session->OperationSetDragRotate(at, along), ZEM::ResultTypeSuccess);
  MakeManager();
  EXPECT_TRUE(m_manager->IsAxisClassLockable(one)) << "its cylinder lies on the rotation axis";
  EXPECT_TRUE(m_manager->IsAxisClassLockable(both));
}

// Profile curves beside a 10 x 20 x 30 block: the U wire, a closed ellipse and a half ellipse.
class CantedRuleTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_wire = UWire();
    MakeProfile(m_wire);
    // The conditional picks the variable to assign: a circular edge goes to m_arc, another to
    // m_line, and a later edge of the same kind replaces an earlier one.
    for (int32_t edge : fx::Edges(m_wire))
      (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_circle ? m_arc : m_line) = edge;
    m_closedEllipse = EllipseWire(2 * kPi);
    m_openEllipse = EllipseWire(kPi);
    MakeProfile(m_closedEllipse);
    MakeProfile(m_openEllipse);
  }
  void TearDown() override {
    for (int32_t wire : {m_wire, m_closedEllipse, m_openEllipse}) m_lx.EntityDelete(wire);
    ManagerTwoTest::TearDown();
  }
  // An ellipse of radii 3 and 1 about (0, 10) in z = 0 from angle 0 to the end.
  int32_t EllipseWire(double end) {
    LX_ELLIPSE_sf_t sf{fx::Axes(fx::Vec(0, 10, 0)), 3.0, 1.0};
    LX_TAG_t curve = 0;
    EXPECT_EQ(LX_ELLIPSE_create(&sf, &curve), 0);
    LX_INTERVAL_t interval{{0.0, end}};
    LX_CURVE_make_wire_body_o_t options;
    LX_TAG_t body = 0;
    EXPECT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &body, nullptr, nullptr,
                                        nullptr),
              0);
    LX_ENTITY_delete(1, &curve);
    return body;
  }
  bool Canted(int entity) {
    RefDefPair pair(entity, nullptr);
    return m_manager->ShouldGenerateCantedRule(pair);
  }

  int32_t m_wire = 0, m_closedEllipse = 0, m_openEllipse = 0;
  int32_t m_line = 0, m_arc = 0;
};

TEST_F(CantedRuleTest, FacesProfileLinesAndClosedEllipses) {
  const int32_t top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 0, 10, 15, LX_CLASS_plane);
  ASSERT_TRUE(top && side);
  const std::vector<int32_t> closedEdges = fx::Edges(m_closedEllipse);
  const std::vector<int32_t> openEdges = fx::Edges(m_openEllipse);
  ASSERT_EQ(closedEdges.size(), 1u);
  ASSERT_EQ(openEdges.size(), 1u);
  ASSERT_EQ(m_lx.EntityAskGeometryClass(closedEdges[0]), LX_CLASS_ellipse);
  // The two ellipses share centre and radii and differ just in their end, 2 pi against pi, so
  // their different answers in the table come from the curve being closed or open.
  struct Row {
    const char* what;
    int entity;
    bool canted;
  } rows[] = {
      {"a face of the block", top, true},
      {"an edge of the block", fx::Edges(m_body).front(), false},
      {"a profile line", m_line, true},
      {"a profile arc", m_arc, false},
      {"a closed profile ellipse", closedEdges[0], true},
      {"an open profile ellipse", openEdges[0], false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    EXPECT_EQ(Canted(row.entity), row.canted);
  }
  // The side is a plane of the block like the top, so its refusal comes from the seed list, and
  // the top shows that the refusal does not spread to a face not listed.
  m_manager->TestSetInitialSeedEntities({RefDefPair(side, nullptr)});
  EXPECT_FALSE(Canted(side)) << "an initial seed";
  EXPECT_TRUE(Canted(top));
}

TEST_F(CantedRuleTest, AnArcDefinedByOneEndGetsNoInternalFreedomRule) {
  std::vector<int32_t> ends;
  ASSERT_EQ(m_lx.EdgeAskVertices(m_arc, ends), 2);
  RefDefPair arc(m_arc, nullptr);
  // The base class is asked before and after the selection and agrees both times, so the refusal
  // at the end comes from the override and not from the general rule.
  ASSERT_TRUE(m_manager->ConfigureManagerBase::ShouldGenerateInternalFreedomRule(arc));
  EXPECT_TRUE(m_manager->ShouldGenerateInternalFreedomRule(arc)) << "nothing defines the arc";
  m_manager->EnableProfileEdgeQueries();
  m_manager->AddEffectivelySelectedEntities({RefDefPair(ends[1], nullptr)});
  ASSERT_TRUE(m_manager->IsDefinedProfileCircleEdge(m_arc));
  EXPECT_TRUE(m_manager->ConfigureManagerBase::ShouldGenerateInternalFreedomRule(arc));
  EXPECT_FALSE(m_manager->ShouldGenerateInternalFreedomRule(arc)) << "its selected end defines it";
}

class SlidePreventionTest : public ManagerTwoTest {};

TEST_F(SlidePreventionTest, AConeFaceIsJudgedOnce) {
  Start(fx::Cone(2, 2), kPi * 4 * 2 / 3);
  const int32_t cone = fx::FaceOfClass(m_body, LX_CLASS_cone);
  const int32_t base = fx::FaceOfClass(m_body, LX_CLASS_plane);
  ASSERT_TRUE(cone && base);
  EXPECT_FALSE(m_manager->ShouldGenerateSlidePreventionRule({base, nullptr})) << "a plane";
  // The first call records the cone face as judged, so the same question has two answers; asking
  // it once more anywhere earlier in the test would make this check fail.
  EXPECT_TRUE(m_manager->ShouldGenerateSlidePreventionRule({cone, nullptr}));
  EXPECT_FALSE(m_manager->ShouldGenerateSlidePreventionRule({cone, nullptr})) << "judged";
}

}  // namespace
}  // namespace modeltest
