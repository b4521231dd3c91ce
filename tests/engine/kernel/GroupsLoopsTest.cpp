// Groups, loops and their boundary polylines, meshes and offsets.
#include <cmath>
#include <numbers>

#include "KernelTestSupport.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
constexpr double Pi = std::numbers::pi;

using GroupsLoops = KernelTest;

TEST_F(GroupsLoops, Groups) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  const int32_t group = lx.GroupCreateFromEntities(block, {faces[0], faces[1]});
  ASSERT_NE(group, 0);
  EXPECT_EQ(lx.GroupAskFirstEntityOfClass(group), faces[0]);
  EXPECT_EQ(lx.GroupAskFirstEntityOfClass(faces[0]), 0);
  EXPECT_FALSE(lx.GroupAddEntities(group, {faces[1]}));  // already held
  EXPECT_TRUE(lx.GroupMergeEntities(group, {faces[1], faces[2]}));
  EXPECT_FALSE(lx.GroupAddEntities(group, {}));
  std::vector<int32_t> held{9};
  lx.GroupAskEntities(group, held);
  EXPECT_EQ(held.size(), 4u);
  EXPECT_FALSE(lx.GroupRemoveEntities(group, {faces[0], faces[5]}));  // one was not held
  EXPECT_TRUE(lx.GroupRemoveEntities(group, {faces[1]}));
  EXPECT_EQ(lx.GroupEmpty(group), 1);
  EXPECT_EQ(lx.GroupEmpty(group), 0);
  EXPECT_EQ(lx.GroupAskFirstEntityOfClass(group), 0);
}

TEST_F(GroupsLoops, LoopQueries) {
  LXUtils lx;
  const LX_TAG_t top = FaceFacing(fx::BlockWithHole(), Dir(0, 0, 1));
  std::vector<int32_t> loops;
  lx.FaceAskLoops(top, &loops);
  ASSERT_EQ(loops.size(), 2u);
  EXPECT_EQ(lx.LoopAskType(loops[0]), LX_LOOP_type_outer_c);
  EXPECT_EQ(lx.LoopAskType(loops[1]), LX_LOOP_type_inner_c);
  EXPECT_EQ(lx.LoopAskType(top), LX_LOOP_type_error_c);
  std::vector<int32_t> edges;
  EXPECT_EQ(lx.LoopAskEdges(loops[0], &edges), 4);
  EXPECT_EQ(lx.LoopAskFins(loops[0], nullptr), 4);
  EXPECT_EQ(lx.LoopAskVertices(loops[0], nullptr), 4);
  EXPECT_EQ(lx.LoopAskVertices(loops[1], nullptr), 0);
  LXUtils::MemoryFree(nullptr);
}

TEST_F(GroupsLoops, BoundaryPolylines) {
  LXUtils lx;
  // The outer loop of a box face: four corners, each once, in the loop's order.
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  int32_t outer = 0;
  ASSERT_TRUE(lx.FaceFindOuterLoop(top, outer));
  std::vector<Vec> polyline{Vec(1, 1, 1)};
  ASSERT_TRUE(lx.LoopsAskBoundary(outer, 1e-3, polyline, nullptr));
  ASSERT_EQ(polyline.size(), 4u);
  for (const Vec& p : polyline) EXPECT_NEAR(p.z, 30, 1e-12);
  // Counter-clockwise seen from above: the face lies on the left.
  const Vec turn = Vec::Cross(polyline[1] - polyline[0], polyline[2] - polyline[1]);
  EXPECT_GT(turn.z, 0);

  // A face's loop runs both ways round the shared edge: the bottom's boundary turns the other way.
  const LX_TAG_t bottom = FaceFacing(block, Dir(0, 0, -1));
  ASSERT_TRUE(lx.FaceFindOuterLoop(bottom, outer));
  ASSERT_TRUE(lx.LoopsAskBoundary(outer, 1e-3, polyline, nullptr));
  EXPECT_LT(Vec::Cross(polyline[1] - polyline[0], polyline[2] - polyline[1]).z, 0);

  // The ring of a hole: a closed circle, its first point not repeated at the end.
  std::vector<int32_t> loops;
  lx.FaceAskLoops(FaceFacing(fx::BlockWithHole(10, 20, 30, 2), Dir(0, 0, 1)), &loops);
  ASSERT_TRUE(lx.LoopsAskBoundary(loops[1], 1e-2, polyline, nullptr));
  ASSERT_GT(polyline.size(), 4u);
  EXPECT_FALSE(Vec::IsEqual(polyline.front(), polyline.back()));

  // A cone's apex is a loop of one vertex.
  const LX_TAG_t coneFace = fx::FaceOfClass(fx::Cone(2, 2), LX_CLASS_cone);
  loops.clear();
  lx.FaceAskLoops(coneFace, &loops);
  int32_t apexLoop = 0;
  for (int32_t loop : loops)
    if (lx.LoopAskType(loop) == LX_LOOP_type_vertex_c) apexLoop = loop;
  if (apexLoop != 0) {
    ASSERT_TRUE(lx.LoopsAskBoundary(apexLoop, 1e-3, polyline, nullptr));
    ASSERT_EQ(polyline.size(), 1u);
    ExpectVecNear(polyline[0], Vec(0, 0, 2), 1e-9);
  }
  EXPECT_FALSE(lx.LoopsAskBoundary(DeadTag(), 1e-3, polyline, nullptr));
  EXPECT_TRUE(polyline.empty());
}

TEST_F(GroupsLoops, ExtraPointsGoIntoTheirSegments) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  std::vector<Vec> points{Vec(0, 0, 0), Vec(4, 0, 0), Vec(10, 0, 0)};
  std::vector<double> parameters{0, 4, 10};
  // On an existing point: nothing; two in one segment: only the later.
  lx.InsertPointsIntoPolyline(line, points, parameters,
                              {Vec(4, 0, 0), Vec(1, 0, 0), Vec(2, 0, 0), Vec(7, 0, 0)});
  ASSERT_EQ(points.size(), 5u);
  EXPECT_EQ(parameters, (std::vector<double>{0, 2, 4, 7, 10}));
  ExpectVecNear(points[1], Vec(2, 0, 0));
  ExpectVecNear(points[3], Vec(7, 0, 0));

  // A circle: the segment from the last point back to the first passes the parameter origin.
  const LX_TAG_t circle = MakeCircle(1);
  const double c = std::sqrt(0.5);
  std::vector<Vec> round{Vec(0, 1, 0), Vec(-1, 0, 0), Vec(0, -1, 0), Vec(c, -c, 0)};
  std::vector<double> angles{Pi / 2, Pi, 3 * Pi / 2, 7 * Pi / 4};
  lx.InsertPointsIntoPolyline(circle, round, angles, {Vec(1, 0, 0)});
  ASSERT_EQ(round.size(), 5u);
  ExpectVecNear(round[4], Vec(1, 0, 0), 1e-12);
  EXPECT_NEAR(angles[4], 0.0, 1e-12);

  // Through the boundary of a face: an extra point on one edge of the box's top.
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  const LX_TAG_t edge = EdgeBetween(block, Vec(0, 0, 30), Vec(10, 0, 30));
  int32_t outer = 0;
  lx.FaceFindOuterLoop(top, outer);
  const std::map<int32_t, std::vector<Vec>> extra{{edge, {Vec(3, 0, 30)}}};
  std::vector<Vec> polyline;
  ASSERT_TRUE(lx.LoopsAskBoundary(outer, 1e-3, polyline, &extra));
  EXPECT_EQ(polyline.size(), 5u);
  EXPECT_EQ(std::count_if(polyline.begin(), polyline.end(),
                          [](const Vec& p) { return Vec::IsEqual(p, Vec(3, 0, 30)); }),
            1);
}

TEST_F(GroupsLoops, OffsetsAndMeshes) {
  LXUtils lx;
  const LX_TAG_t plane = MakePlane();
  const int32_t first = lx.OffsetCreateAndCompare(plane, 2);
  ASSERT_NE(first, 0);
  const int32_t second = lx.OffsetCreateAndCompare(first, 3);
  int32_t underlying = 0;
  double distance = 0;
  ASSERT_TRUE(lx.OffsetAsk(second, underlying, &distance));
  EXPECT_EQ(underlying, plane);
  EXPECT_EQ(distance, 5);
  EXPECT_FALSE(lx.OffsetAsk(plane, underlying, nullptr));
  // The kernel holds no meshes.
  std::vector<Vec> positions;
  EXPECT_FALSE(lx.MeshAskPositions(fx::Faces(fx::Block())[0], positions));
  EXPECT_FALSE(lx.MeshAskPositions(plane, positions));
  EXPECT_TRUE(positions.empty());
}

}  // namespace
}  // namespace kerneltest
