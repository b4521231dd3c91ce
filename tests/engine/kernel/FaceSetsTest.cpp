// Face neighbourhoods, face sets, face areas, sections with surfaces and curve projection.
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using FaceSets = KernelTest;


TEST_F(FaceSets, NeighboursOfABoxFace) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  const LX_TAG_t bottom = FaceFacing(block, Dir(0, 0, -1));
  const LX_TAG_t side = FaceFacing(block, Dir(1, 0, 0));
  // The vector starts with one entry, and the expected answer 5 is one more than the four distinct
  // neighbours found below.
  std::vector<int32_t> adjacent{0};
  EXPECT_EQ(lx.FaceAskAdjacentFaces(top, adjacent), 5);
  std::set<int32_t> set;
  lx.FaceAddNeighbourFacesToSet(top, set);
  EXPECT_EQ(set.size(), 4u);
  EXPECT_EQ(set.count(bottom), 0u);
  // Three faces meet at each corner of a box, so going through the corners of the top reaches the
  // same four sides as going through its edges.
  std::set<int32_t> atVertices;
  lx.FaceAskVertexNeighbourFaces(top, atVertices);
  EXPECT_EQ(atVertices, set);
  std::set<int32_t> adjacentSet;
  EXPECT_TRUE(lx.FaceAskAdjacentFaceSet(top, adjacentSet));
  EXPECT_EQ(adjacentSet, set);
  std::vector<int32_t> sorted;
  EXPECT_TRUE(lx.FaceAskAdjacentFacesSorted(top, sorted));
  EXPECT_EQ(sorted, std::vector<int32_t>(set.begin(), set.end()));
  std::vector<int32_t> outer;
  EXPECT_EQ(lx.FaceAskOuterLoopNeighbours(top, outer), 4);

  // Every kernel-adjacent face shares an edge: nothing through vertices alone.
  std::vector<int32_t> kernelAdjacent{9};
  // The old 9 must disappear even though nothing is found, so this call replaces the vector's
  // content. The flag decides whether faces that share an edge are reported: none with false, four
  // with true.
  EXPECT_EQ(lx.FaceAskFacesAdjacent(top, kernelAdjacent, false), 0);
  EXPECT_TRUE(kernelAdjacent.empty());
  EXPECT_EQ(lx.FaceAskFacesAdjacent(top, kernelAdjacent, true), 4);

  const int32_t edge = lx.FaceFindFirstCommonEdge(top, side);
  ASSERT_NE(edge, 0);
  // The edge is crossed from both sides: from the top it leads to the side, and from the side back
  // to the top.
  EXPECT_EQ(lx.FaceAskFaceAcrossEdge(top, edge), side);
  EXPECT_EQ(lx.EdgeAskOtherFace(side, edge), top);
  EXPECT_EQ(lx.FaceFindFirstCommonEdge(top, bottom), 0);
  EXPECT_TRUE(lx.FaceHasCommonEdge(top, side));
  // The other face belongs to a second block, so the two have no edge in common, however the
  // blocks lie.
  EXPECT_FALSE(lx.FaceHasCommonEdge(top, FaceFacing(fx::Block(), Dir(1, 0, 0))));
  std::vector<int32_t> common;
  EXPECT_EQ(lx.FaceFindEdgesCommon(top, side, common), 1);
  std::vector<int32_t> vertices;
  EXPECT_EQ(lx.FacesAskCommonVertices(top, side, vertices), 2);
  // The answer is the tag of a shared vertex, the first one in the list above, and 0 when there is
  // none.
  EXPECT_EQ(lx.FacesShareVertex(top, side), vertices[0]);
  EXPECT_EQ(lx.FacesShareVertex(top, bottom), 0);

  // A sheet edge has no face across it.
  const LX_TAG_t sheet = fx::Faces(fx::Sheet(false))[0];
  EXPECT_EQ(lx.FaceAskFaceAcrossEdge(sheet, fx::FaceEdges(sheet)[0]), 0);
  // The assignment empties the set and passes that same set on. Finding no neighbour is answered
  // with false.
  EXPECT_FALSE(lx.FaceAskAdjacentFaceSet(sheet, adjacentSet = {}));
}

TEST_F(FaceSets, SetsOfFaces) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const std::vector<LX_TAG_t> all = fx::Faces(block);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  const LX_TAG_t bottom = FaceFacing(block, Dir(0, 0, -1));
  const LX_TAG_t east = FaceFacing(block, Dir(1, 0, 0));
  const LX_TAG_t north = FaceFacing(block, Dir(0, 1, 0));

  std::vector<int32_t> common;
  // The four sides touch both the top and the bottom.
  lx.FacesAskCommonNeighbours({top, bottom}, common);
  EXPECT_EQ(common.size(), 4u);
  common.clear();
  lx.FacesAskCommonNeighbours({top, east}, common);
  EXPECT_EQ(common.size(), 2u);
  common.clear();
  // North and south touch all three faces. The bottom touches east and west but not the top, so it
  // is left out.
  lx.FacesAskCommonNeighbours({top, east, FaceFacing(block, Dir(-1, 0, 0))}, common);
  EXPECT_EQ(common.size(), 2u);

  std::vector<int32_t> boundary;
  std::vector<int32_t> inner;
  // Each of the box's 12 edges lies between two faces of the set, so all are inner and none is
  // boundary.
  lx.FacesAskBoundaryAndInnerEdges(all, boundary, inner);
  EXPECT_TRUE(boundary.empty());
  EXPECT_EQ(inner.size(), 12u);
  EXPECT_TRUE(std::is_sorted(inner.begin(), inner.end()));
  // The 12 inner edges of the previous call must be gone, so both vectors are refilled and need no
  // clearing in between.
  lx.FacesAskBoundaryAndInnerEdges({top}, boundary, inner);
  EXPECT_EQ(boundary.size(), 4u);
  EXPECT_TRUE(inner.empty());
  // Two faces with four edges each give eight uses. The shared edge takes two of them, leaving 6
  // boundary edges and 1 inner edge.
  lx.FacesAskBoundaryAndInnerEdges({top, east}, boundary, inner);
  EXPECT_EQ(boundary.size(), 6u);
  EXPECT_EQ(inner.size(), 1u);

  std::vector<int32_t> faces;
  // With the whole box in the set, no face has a neighbour outside it, so all six count as inner.
  lx.FacesAskBoundaryFaces(all, faces);
  EXPECT_TRUE(faces.empty());
  lx.FacesAskInnerFaces(all, faces);
  EXPECT_EQ(faces.size(), 6u);
  faces.clear();
  lx.FacesAskBoundaryFaces({top, east}, faces);
  EXPECT_EQ(faces, (std::vector<int32_t>{top, east}));
  // A face without neighbours is both.
  const LX_TAG_t sheet = fx::Faces(fx::Sheet(false))[0];
  faces.clear();
  lx.FacesAskBoundaryFaces({sheet}, faces);
  // The vector is not cleared between the two calls: two entries are expected because the results
  // are appended.
  lx.FacesAskInnerFaces({sheet}, faces);
  EXPECT_EQ(faces, (std::vector<int32_t>{sheet, sheet}));

  std::vector<int32_t> adjacent;
  // The top touches the four sides, and east touches top, bottom, north and south. Without the two
  // given faces that leaves north, south, west and bottom, and north is listed once although it
  // touches both.
  EXPECT_EQ(lx.FaceHandlesAskAdjacentFaceList({top, east}, adjacent), 4);
  EXPECT_EQ(std::count(adjacent.begin(), adjacent.end(), north), 1);
  EXPECT_EQ(std::count(adjacent.begin(), adjacent.end(), top), 0);
}

TEST_F(FaceSets, AreasOfFaces) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  double area = -1;
  ASSERT_TRUE(lx.FaceEvalMassProps(top, area, 1.0));
  EXPECT_NEAR(area, 200, 1e-6);
  area = -1;
  EXPECT_FALSE(lx.FaceEvalMassProps(fx::Edges(block)[0], area, 1.0));
  // A tag that is not a face must leave the output as it was, hence the -1 set beforehand.
  EXPECT_EQ(area, -1);
  std::vector<double> areas;
  EXPECT_TRUE(lx.FacesAskAreas({top, FaceFacing(block, Dir(1, 0, 0))}, areas));
  ASSERT_EQ(areas.size(), 2u);
  // The east face spans the other two sizes: 20 * 30 = 600.
  EXPECT_NEAR(areas[1], 600, 1e-6);
  EXPECT_FALSE(lx.FacesAskAreas({top, fx::Edges(block)[0]}, areas));
  // Areas are appended and a failure does not undo them: two from the first call, plus the top's,
  // which was added before the edge was refused.
  EXPECT_EQ(areas.size(), 3u);
}

TEST_F(FaceSets, SectionsAndProjections) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = FaceFacing(block, Dir(0, 0, 1));
  const LX_TAG_t east = FaceFacing(block, Dir(1, 0, 0));
  const LX_TAG_t cut = MakePlane(fx::Vec(0, 0, 15));
  std::vector<ZEMBody> bodies;
  ScopedKernelRecord<LX_TOPOL_track_r_s> tracking(LX_TOPOL_track_r_f);
  EXPECT_EQ(lx.FaceMakeSectWithSurfs({east}, {cut}, bodies, &tracking), 0);
  ASSERT_EQ(bodies.size(), 1u);
  // The plane crosses the flat face in one straight line, so the section body has a single edge.
  EXPECT_EQ(fx::Edges(bodies[0].GetTag()).size(), 1u);
  EXPECT_GT(tracking->n_track_records, 0);
  // A plane that misses gives no body.
  EXPECT_EQ(lx.FaceMakeSectWithSurfs({top}, {MakePlane(fx::Vec(0, 0, 15))}, bodies, nullptr), 0);
  // The one body is still that of the first call: a miss is answered with 0, like a success, and
  // adds nothing. Callers have to look at the vector to tell the two apart.
  EXPECT_EQ(bodies.size(), 1u);

  // A line above the top face, imprinted: new edges on the face.
  const LX_TAG_t line = MakeLine(fx::Vec(2, 0, 40), fx::Vec(0, 1, 0));
  // A stretch of length 10 on the line, shorter than the face's 20 along y.
  const double interval[2] = {5, 15};
  // The loop below tests every entry for being an edge, which would include this 7 if the call
  // kept it.
  std::vector<int32_t> edges{7};
  ASSERT_TRUE(lx.CurveProject(line, interval, top, LX_CURVE_project_imprint_c, &edges));
  ASSERT_FALSE(edges.empty());
  for (int32_t edge : edges) EXPECT_TRUE(lx.EntityIsEdge(edge));
  // Without a vector only the kernel's success is answered.
  const LX_TAG_t other = MakeLine(fx::Vec(8, 0, 40), fx::Vec(0, 1, 0));
  // This second line runs at x = 8, clear of the edges already imprinted at x = 2.
  EXPECT_TRUE(lx.CurveProject(other, interval, top, LX_CURVE_project_imprint_c, nullptr));
  EXPECT_FALSE(lx.CurveProject(DeadTag(), interval, top, 0, &edges));
}

}  // namespace
}  // namespace kerneltest
