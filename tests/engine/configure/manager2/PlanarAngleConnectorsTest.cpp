// The connectors a planar-angle edit holds on real sheet metal: the bent plate, whose two plates
// are joined through their bend, and the box corner, whose flanges meet only through the base.
#include <gtest/gtest.h>
#include <kwm/kwm.h>

#include <cmath>

#include "HeldBodyTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager2/ConfigureManager2.h"
#include "model/structure/Relation.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

struct Held {
  int connectors[2] = {-7, -7};
  double distances[2] = {-7.0, -7.0};
};

class PlanarAngleConnectors : public HeldBodyTest {
 protected:
  // An angle between the two faces measured in the plane of the third; each end's data lists
  // the faces given with their kinds.
  using Entries = std::vector<std::pair<int32_t, ZEM::RelationEndBehaviourType>>;
  Relation* Angle(int32_t a, int32_t b, const Entries& endA, const Entries& endB,
                  int32_t plane = 0) {
    Reference* ra = Ref(a);
    Reference* rb = Ref(b);
    auto* relation = new Relation(m_session, ZEM::RelationTypePlanarAngle,
                                  {ra, rb, Ref(plane ? plane : m_side)});
    relation->RegisterWithInteraction();
    for (auto [reference, entries] : {std::pair{ra, &endA}, std::pair{rb, &endB}}) {
      Relation::EndData data;
      for (auto [face, kind] : *entries) data.supportingBehaviours.push_back({Ref(face), kind});
      relation->SetEndData(reference, data);
    }
    return relation;
  }
  Held Ask(Relation* relation) {
    Held held;
    ConfigureManager2::ConnectorsToFixForPlanarAngle(m_session, relation, held.connectors,
                                                     held.distances);
    return held;
  }
  void SetAxis(int joint, int type) {
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    KWMUtils::JointSetAxisType(m_session->GetVersion(), joint, type, &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  }
  static void ExpectNone(const Held& held, const char* what) {
    EXPECT_EQ(held.connectors[0], 0) << what;
    EXPECT_EQ(held.connectors[1], 0) << what;
    EXPECT_EQ(held.distances[0], -1.0) << what;
    EXPECT_EQ(held.distances[1], -1.0) << what;
  }

  int32_t m_side = 0;  // the plane the angles are measured in
};

constexpr auto kMoving = ZEM::RelationEndBehaviourTypeMoving;
constexpr auto kFixed = ZEM::RelationEndBehaviourTypeFixed;

class BentPlateAngle : public PlanarAngleConnectors {
 protected:
  void SetUp() override {
    PlanarAngleConnectors::SetUp();
    m_plate = kwmtest::LabelBentPlate();
    // Flanges 50 x 2 and 30 x 2, a quarter annulus of radii 3 and 5; all 40 deep.
    Hold(m_plate.body, (50.0 * 2 + 30.0 * 2 + M_PI / 4 * (25 - 9)) * 40);
    ASSERT_NE(m_plate.joint, 0);
    m_side = kwmtest::FaceNear(m_plate.body, 20, 0, 1, LX_CLASS_plane);
    ASSERT_NE(m_side, 0);
  }
  kwmtest::LabelledPlate m_plate;
};

TEST_F(BentPlateAngle, TheJointOfTwoPlatesJoinedDirectlyHoldsBothSidesWhenCylindrical) {
  const auto& f = m_plate.f;
  SetAxis(m_plate.joint, KWM_axis_inside_plus_offset_c);
  EXPECT_TRUE(
      ConfigureManager2::CylindricalJointFace(m_session->GetVersion(), m_plate.joint, f.bendInner));
  EXPECT_FALSE(
      ConfigureManager2::CylindricalJointFace(m_session->GetVersion(), m_plate.joint, f.bendOuter))
      << "the outer bend face has another radius than the joint";
  EXPECT_TRUE(ConfigureManager2::JointMatchesFaceRadius(m_session, m_plate.joint, f.bendInner));
  EXPECT_FALSE(ConfigureManager2::JointMatchesFaceRadius(m_session, m_plate.joint, f.bendOuter));
  EXPECT_FALSE(ConfigureManager2::JointMatchesFaceRadius(m_session, m_plate.joint, f.top))
      << "a plane has no radius to match";
  Held held = Ask(Angle(f.top, f.inner, {{f.top, kMoving}}, {{f.inner, kMoving}}));
  EXPECT_EQ(held.connectors[0], m_plate.joint);
  EXPECT_EQ(held.connectors[1], m_plate.joint);
  EXPECT_EQ(held.distances[0], 0.0);
  EXPECT_EQ(held.distances[1], 0.0);

  // One end without a moving face takes its fixed one; two moving faces make no moving face.
  held = Ask(Angle(f.top, f.inner, {{f.top, kMoving}, {f.bottom, kMoving}, {f.top, kFixed}},
                   {{f.inner, kMoving}}));
  EXPECT_EQ(held.connectors[0], m_plate.joint) << "end 0 falls back to its fixed face";
  ExpectNone(Ask(Angle(f.top, f.inner, {{f.top, kFixed}}, {{f.inner, kFixed}})),
             "neither end has a moving face");
  ExpectNone(
      Ask(Angle(f.top, f.inner, {{f.top, kMoving}, {f.bottom, kMoving}}, {{f.inner, kMoving}})),
      "the end without a moving face has no fixed face either");
}

TEST_F(BentPlateAngle, NoConnectorForOnePlateAThicknessFaceOrANonCylindricalJoint) {
  const auto& f = m_plate.f;
  SetAxis(m_plate.joint, KWM_axis_inside_plus_offset_c);
  ExpectNone(Ask(Angle(f.top, f.bottom, {{f.top, kMoving}}, {{f.bottom, kMoving}})),
             "both faces on the flat plate");
  ExpectNone(Ask(Angle(f.end1, f.inner, {{f.end1, kMoving}}, {{f.inner, kMoving}})),
             "a thickness face is no layer face");
  SetAxis(m_plate.joint, KWM_axis_default_c);
  EXPECT_FALSE(
      ConfigureManager2::CylindricalJointFace(m_session->GetVersion(), m_plate.joint, f.bendInner));
  EXPECT_FALSE(ConfigureManager2::JointMatchesFaceRadius(m_session, m_plate.joint, f.bendInner))
      << "another axis type";
  ExpectNone(Ask(Angle(f.top, f.inner, {{f.top, kMoving}}, {{f.inner, kMoving}})),
             "the common joint is not cylindrical: no other joint is looked for");
  ExpectNone(Ask(nullptr), "no relation");
}

// The flanges meet along the vertical line x = y = 2 and are not joined to each other; their
// joints to the base run along x and y, across that line, so no joint is held.
TEST_F(PlanarAngleConnectors, FlangesJoinedOnlyThroughTheBaseHoldNoJointAcrossTheirLine) {
  kwmtest::LabelledBoxCorner corner = kwmtest::LabelBoxCorner();
  const int body = corner.body;
  ASSERT_NE(body, 0);
  Hold(body, kwmtest::Volume(body));
  SetAxis(corner.jointA, KWM_axis_inside_plus_offset_c);
  SetAxis(corner.jointB, KWM_axis_inside_plus_offset_c);
  const auto& f = corner.f;
  ExpectNone(
      Ask(Angle(f.aInner, f.bInner, {{f.aInner, kMoving}}, {{f.bInner, kMoving}}, f.baseTop)),
      "no joint along the flanges' line");
  // The base and a flange are joined directly.
  Held held =
      Ask(Angle(f.baseTop, f.aInner, {{f.baseTop, kMoving}}, {{f.aInner, kMoving}}, f.bInner));
  EXPECT_EQ(held.connectors[0], corner.jointA);
  EXPECT_EQ(held.connectors[1], corner.jointA);
  EXPECT_EQ(held.distances[0], 0.0);
}

}  // namespace
}  // namespace modeltest
