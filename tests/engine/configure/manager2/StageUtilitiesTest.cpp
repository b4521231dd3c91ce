// Small steps of the configure stages: on a 10 x 20 x 30 block the finder's visited pairs kept to
// the configured ones and which directions suit a relation; on a block with rounded top edges
// pivots moved onto a round's axis.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include <cmath>
#include <vector>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "finders/relationships/RelationshipFinder.h"
#include "fixtures/Fixtures.h"
#include "model/structure/Relation.h"
#include "solver/constructions/PivotVertexData.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Holds the 10 x 20 x 30 block and its faces. The tests pick faces by their place in m_faces and
// compare the tags, so it does not matter which face stands at which index.
class StageUtilitiesTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    Start(fx::Block(10, 20, 30), 6000.0);
    m_faces = fx::Faces(m_body);
    // The tests index up to m_faces[5], so a shorter list has to stop the test here.
    ASSERT_EQ(m_faces.size(), 6u);
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }

  std::vector<int32_t> m_faces;
};

// Faces 3, 1, 4, 5 are visited in that order and 5, 3, 0 are configured. Faces 1 and 4 drop out,
// which leaves 3, 5: the order comes from the visits, not from the configured pairs.
TEST_F(StageUtilitiesTest, OnlyConfiguredVisitedPairsStayInTheirOrder) {
  for (int i : {3, 1, 4, 5}) Finder().TestVisitSeed({m_faces[i], nullptr});
  m_manager->TestGetConfiguredRdpsForUpdate() = {
      {m_faces[5], nullptr}, {m_faces[3], nullptr}, {m_faces[0], nullptr}};
  m_manager->RetainConfiguredVisitedRDPs();
  EXPECT_EQ(Finder().TestGetVisitedRDPs(),
            (std::vector<RefDefPair>{{m_faces[3], nullptr}, {m_faces[5], nullptr}}))
      << "the survivors keep their visiting order; a configured pair never visited is not added";
  // Were face 1 still in the look-up set, this seed would count as a repeat and face 5 would stay
  // last.
  Finder().TestVisitSeed({m_faces[1], nullptr});
  EXPECT_EQ(Finder().TestGetVisitedRDPs().back(), (RefDefPair{m_faces[1], nullptr}))
      << "a dropped pair left the look-up set too: it is visited afresh";
  EXPECT_TRUE(kwmtest::Valid(m_body));
}

TEST_F(StageUtilitiesTest, DirectionsSuitARelationByItsType) {
  // A directed distance takes its direction, a planar angle its plane, from a third reference.
  auto relation = [&](ZEM::RelationType type) {
    std::vector<Reference*> references{Ref(m_faces[0]), Ref(m_faces[1])};
    if (type == ZEM::RelationTypeDirectedDistance || type == ZEM::RelationTypePlanarAngle)
      references.push_back(Ref(m_faces[2]));
    auto* made = new Relation(m_session, type, references);
    made->RegisterWithInteraction();
    return made;
  };
  Relation* distance = relation(ZEM::RelationTypeDirectedDistance);
  Relation* symmetric = relation(ZEM::RelationTypeSymmetric);
  Relation* angle = relation(ZEM::RelationTypePlanarAngle);
  Relation* coincident = relation(ZEM::RelationTypeCoincident);
  // The first direction is x in every row, so y is the perpendicular case and minusX the parallel
  // one with opposite sense.
  const Dir x = Dir::XAxis(), y = Dir::YAxis(), minusX(-1, 0, 0);
  // The object is an Object pointer so that the rows can also pass a Reference and null, which
  // must both give false.
  const struct {
    const char* what;
    Object* object;
    Dir second;
    bool valid;
  } rows[] = {
      {"a directed distance across", distance, y, true},
      {"a directed distance along", distance, x, false},
      {"a symmetry across", symmetric, y, true},
      {"a symmetry with parallel directions", symmetric, minusX, false},
      {"a planar angle with opposite directions", angle, minusX, true},
      {"a planar angle across", angle, y, false},
      {"another relation type", coincident, y, false},
      {"a reference is no relation", Ref(m_faces[2]), y, false},
      {"no object", nullptr, y, false},
  };
  for (const auto& row : rows)
    EXPECT_EQ(ConfigureManager2::AreDirectionsValidForRelation(x, row.object, row.second),
              row.valid)
        << row.what;
}

// The four top edges of a 100 x 60 x 40 block rounded by 5, the rounds along x made impure by a
// radius relation each: a virtual pivot beside a round turns about the round's axis.
class RoundedTopBlockTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    // The expected volume takes the strip 25 * (1 - pi/4) off along the 320 of top perimeter,
    // about 1716.8. Two strips overlap at each of the four corners, so 125 * (5/3 - pi/2) is added
    // back there, about 47.9 in all. That leaves about 238331.1.
    Start(fx::FilletedTopBlock(100, 60, 40, 5, 0),
          100.0 * 60 * 40 - 25 * (1 - M_PI / 4) * 2 * (100 + 60) + 4 * 125 * (5.0 / 3 - M_PI / 2));
    // The front round has its axis at y = 5, z = 35, so its middle lies near y = 1.46, z = 38.54;
    // the back round mirrors it about y = 30.
    m_front = kwmtest::FaceNear(m_body, 50, 1.5, 38.5, LX_CLASS_cyl);
    m_back = kwmtest::FaceNear(m_body, 50, 58.5, 38.5, LX_CLASS_cyl);
    m_top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
    ASSERT_TRUE(m_front != 0 && m_back != 0 && m_top != 0 && m_front != m_back);
  }
  int32_t m_front = 0, m_back = 0, m_top = 0;
};

TEST_F(RoundedTopBlockTest, AVirtualPivotBesideAnImpureRoundMovesOntoItsAxis) {
  const int32_t front = m_front, back = m_back, top = m_top;
  for (int32_t round : {front, back}) {
    auto* radius = new Relation(m_session, ZEM::RelationTypeRadius, {Ref(round)});
    radius->RegisterWithInteraction();
  }
  // The manager is made anew once the radius relations are registered. The two assertions below
  // then confirm the state the move depends on: a reblend face with impure connections.
  MakeManager();
  ASSERT_TRUE(m_manager->IsReblend(front, nullptr, nullptr));
  ASSERT_TRUE(m_manager->GetPurityManager()->EntityHasImpureConnections(front));
  PivotVertexData pivot;
  pivot.SetIsVirtual(true);
  pivot.SetPosition(Vec(20, 2, 41));
  pivot.GetEntities() = {top, front};
  pivot.GetFurtherEntities() = {top};
  pivot.SetLookedThroughFaces({top, front});

  std::vector<PivotVertexData> out;
  ASSERT_TRUE(m_manager->MovePivotPointsOntoBlendAxes({pivot}, Dir(-1, 0, 0), out));
  ASSERT_EQ(out.size(), 1u);
  // The pivot (20, 2, 41) keeps its x, which runs along the axis, and takes the axis's y = 5 and z
  // = 35. The direction was -x, so the sense along the axis does not matter.
  EXPECT_LT(Vec::Length(out[0].GetPosition() - Vec(20, 5, 35)), 1e-9) << "on the round's axis";
  EXPECT_EQ(out[0].GetFurtherEntities(), std::vector<int32_t>{top}) << "a round keeps the list";
  EXPECT_EQ(out[0].GetEntities(), pivot.GetEntities());

  out.clear();
  EXPECT_FALSE(m_manager->MovePivotPointsOntoBlendAxes({pivot}, Dir(0, 1, 0), out))
      << "an axis across the direction";
  EXPECT_TRUE(out.empty());
  // Beside both rounds: two copies for one pivot.
  pivot.SetLookedThroughFaces({front, back});
  out.clear();
  // Each of the two rounds yields a copy, so one pivot becomes two and the call reports false. A
  // caller has to test the result, since a filled list does not mean success.
  EXPECT_FALSE(m_manager->MovePivotPointsOntoBlendAxes({pivot}, Dir(1, 0, 0), out));
  EXPECT_EQ(out.size(), 2u) << "the list is filled all the same";
}

}  // namespace
}  // namespace modeltest
