// The line a planar-angle relation turns about, on a block with one edge chamfered unevenly: the
// chamfer and the top meet along the chamfer's top edge; parallel end planes take the third
// reference's axis; an end that is not a plane gives none.
#include <gtest/gtest.h>

#include <cmath>

#include "ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class PlanarAngleAxisTest : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    // [-10, 0] x [0, 20] x [-10, 0], the chamfer from x = -3 on the top to z = -2 on the side.
    Start(fx::AsymmetricChamferedBlock(3, 2), 10.0 * 20 * 10 - 0.5 * 3 * 2 * 20);
  }
  int32_t Face(double x, double y, double z) {
    const int32_t face = kwmtest::FaceNear(m_body, x, y, z, LX_CLASS_plane);
    EXPECT_NE(face, 0) << x << " " << y << " " << z;
    return face;
  }
  Relation* Angle(std::vector<int32_t> entities) {
    std::vector<Reference*> references;
    for (int32_t entity : entities) references.push_back(Ref(entity));
    auto* relation = new Relation(m_session, ZEM::RelationTypePlanarAngle, references);
    relation->RegisterWithInteraction();
    return relation;
  }
};

TEST_F(PlanarAngleAxisTest, TheLineTheAngleTurnsAbout) {
  const int32_t top = Face(-6, 10, 0);
  const int32_t chamfer = Face(-1.5, 10, -1);
  const int32_t side = Face(0, 10, -6);
  const int32_t bottom = Face(-5, 10, -10);
  ASSERT_TRUE(top != 0 && chamfer != 0 && side != 0 && bottom != 0);

  Vec point;
  Dir direction;
  ASSERT_TRUE(m_manager->GetIntersectionAxisForPlanarAngleRelation(Angle({top, chamfer, side}),
                                                                   point, direction));
  EXPECT_TRUE(AreLinesCoincident(point, direction, Vec(-3, 0, 0), Dir(0, 1, 0)))
      << point.x << " " << point.y << " " << point.z;
  Vec hookPoint;
  Dir hookDirection;
  ASSERT_TRUE(m_manager->TestGetIntersectionAxisForPlanarAngleRelation(
      Angle({top, chamfer, side}), hookPoint, hookDirection));
  EXPECT_TRUE(AreLinesCoincident(hookPoint, hookDirection, point, direction)) << "the test hook";

  // Top and bottom are parallel: the side's plane, a point on it and its normal, is the answer.
  ASSERT_TRUE(m_manager->GetIntersectionAxisForPlanarAngleRelation(Angle({top, bottom, side}),
                                                                   point, direction));
  EXPECT_NEAR(point.x, 0.0, 1e-9);
  EXPECT_TRUE(Dir::IsParallel(direction, Dir(1, 0, 0)));

  std::vector<int32_t> edges;
  m_lx.FaceFindEdgesCommon(top, chamfer, edges);
  ASSERT_EQ(edges.size(), 1u);
  EXPECT_FALSE(m_manager->GetIntersectionAxisForPlanarAngleRelation(
      Angle({edges[0], chamfer, side}), point, direction))
      << "an end that is not a plane";
  EXPECT_FALSE(m_manager->GetIntersectionAxisForPlanarAngleRelation(Angle({top, bottom}), point,
                                                                    direction))
      << "parallel ends and no third reference";
  EXPECT_FALSE(m_manager->GetIntersectionAxisForPlanarAngleRelation(nullptr, point, direction));
}

// A 100 x 60 x 40 block with a through hole of radius 8 along z at (50, 30): a global axis counts
// without any face, the hole's axis counts by its full turn, other lines do not.
class PlanarAngleSignificanceTest : public ManagerTwoTest {};

TEST_F(PlanarAngleSignificanceTest, AGlobalAxisOrOneTheModelTurnsFacesAbout) {
  Start(kwmtest::BlockWithHole(), 100.0 * 60 * 40 - M_PI * 64 * 40);
  const int32_t top = kwmtest::FaceNear(m_body, 10, 10, 40, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 100, 30, 20, LX_CLASS_plane);
  ASSERT_TRUE(top != 0 && side != 0);
  const int32_t front = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
  ASSERT_NE(front, 0);
  auto* relation = new Relation(m_session, ZEM::RelationTypePlanarAngle,
                                {Ref(top), Ref(side), Ref(front)});
  relation->RegisterWithInteraction();
  const struct {
    const char* what;
    Vec point;
    Dir direction;
    bool significant;
  } rows[] = {
      {"the z axis", Vec(0, 0, 0), Dir(0, 0, 1), true},
      {"the x axis", Vec(5, 0, 0), Dir(-1, 0, 0), true},
      {"the hole's axis", Vec(50, 30, 7), Dir(0, 0, 1), true},
      {"beside the hole", Vec(50, 0, 0), Dir(0, 0, 1), false},
      {"through the hole across it", Vec(50, 30, 20), Dir(1, 0, 0), false},
      {"a slanted line through the origin", Vec(0, 0, 0), Dir(1, 1, 0), false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(m_manager->IsIntersectionSignificantForGlobalAxis(relation, row.point, row.direction),
              row.significant)
        << row.what;
  }
  const int32_t hole = kwmtest::FaceNear(m_body, 42, 30, 20, LX_CLASS_cyl);
  ASSERT_NE(hole, 0);
  double extent = 0.0;
  ASSERT_TRUE(m_manager->GetFaceAngularExtentAboutAxis(hole, LX_CLASS_cyl, Vec(50, 30, 0),
                                                       Dir(0, 0, 1), extent));
  EXPECT_GE(extent, M_PI - 1e-9) << "a half turn at least";
  EXPECT_FALSE(m_manager->GetFaceAngularExtentAboutAxis(hole, LX_CLASS_cyl, Vec(50, 0, 0),
                                                        Dir(0, 0, 1), extent))
      << "another line";
}

// The slot's far end is one half cylinder of radius 5 about (60, 30) along z: half a turn alone
// does not make its axis significant.
TEST_F(PlanarAngleSignificanceTest, HalfATurnOfOneFaceIsNotEnough) {
  Start(kwmtest::BlockWithSlot(), 100.0 * 60 * 40 - (40.0 * 10 + M_PI * 25 / 2) * 40);
  const int32_t end = kwmtest::FaceNear(m_body, 65, 30, 20, LX_CLASS_cyl);
  const int32_t top = kwmtest::FaceNear(m_body, 10, 10, 40, LX_CLASS_plane);
  const int32_t side = kwmtest::FaceNear(m_body, 100, 30, 20, LX_CLASS_plane);
  const int32_t front = kwmtest::FaceNear(m_body, 50, 0, 20, LX_CLASS_plane);
  ASSERT_TRUE(end != 0 && top != 0 && side != 0 && front != 0);
  double extent = 0.0;
  ASSERT_TRUE(m_manager->GetFaceAngularExtentAboutAxis(end, LX_CLASS_cyl, Vec(60, 30, 0),
                                                       Dir(0, 0, 1), extent));
  EXPECT_NEAR(extent, M_PI, 1e-9);
  auto* relation = new Relation(m_session, ZEM::RelationTypePlanarAngle,
                                {Ref(top), Ref(side), Ref(front)});
  relation->RegisterWithInteraction();
  EXPECT_FALSE(
      m_manager->IsIntersectionSignificantForGlobalAxis(relation, Vec(60, 30, 5), Dir(0, 0, -1)));
  EXPECT_FALSE(m_manager->TestIsIntersectionSignificantForGlobalAxis(relation, Vec(60, 30, 5),
                                                                     Dir(0, 0, -1)))
      << "the test hook answers the same";
}

// The four top edges of a 100 x 60 x 40 block rounded by 5: a round turns a quarter about its
// own axis, but as a blend it does not count.
TEST_F(PlanarAngleSignificanceTest, ABlendAboutTheAxisDoesNotCount) {
  // The box less four fillet prisms, whose pairs overlap at the corners by r^3 (5/3 - pi/2).
  Start(fx::FilletedTopBlock(100, 60, 40, 5, 0),
        100.0 * 60 * 40 - 25 * (1 - M_PI / 4) * 2 * (100 + 60) + 4 * 125 * (5.0 / 3 - M_PI / 2));
  const int32_t round = kwmtest::FaceNear(m_body, 50, 1.5, 38.5, LX_CLASS_cyl);
  ASSERT_NE(round, 0);
  ASSERT_TRUE(m_session->EntityIsBlend(round));
  Vec point;
  Dir axis;
  ASSERT_EQ(m_lx.GetAnalyticData(round, nullptr, nullptr, &point, &axis, nullptr, nullptr, nullptr,
                                 nullptr, nullptr),
            LX_CLASS_cyl);
  double extent = 0.0;
  EXPECT_FALSE(m_manager->GetFaceAngularExtentAboutAxis(round, LX_CLASS_cyl, point, axis, extent));
}

// A dome of radius 3 about the origin: about a line through its centre that is not its own axis
// the half sphere spans half a turn, measured on its boundary.
TEST_F(PlanarAngleSignificanceTest, ASphereIsMeasuredAboutAnyLineThroughItsCentre) {
  Start(fx::Dome(3), 2.0 / 3 * M_PI * 27);
  const int32_t dome = fx::FaceOfClass(m_body, LX_CLASS_sphere);
  ASSERT_NE(dome, 0);
  for (const Dir& line : {Dir(1, 0, 0), Dir(1, 1, 0)}) {
    double extent = 0.0;
    ASSERT_TRUE(m_manager->GetFaceAngularExtentAboutAxis(dome, LX_CLASS_sphere, Vec(0, 0, 0), line,
                                                         extent));
    EXPECT_NEAR(extent, M_PI, 1e-6);
  }
  double extent = 0.0;
  EXPECT_FALSE(m_manager->GetFaceAngularExtentAboutAxis(dome, LX_CLASS_sphere, Vec(0, 1, 0),
                                                        Dir(1, 0, 0), extent))
      << "a line off the centre";
}

}  // namespace
}  // namespace modeltest
