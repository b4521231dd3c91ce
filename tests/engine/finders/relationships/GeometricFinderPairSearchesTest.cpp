// Searches of the finder over lists of pairs on real bodies: the tangent pairs of a fillet's
// arcs and lines, the pairs of two lists that satisfy one kind, a vertex tied to nothing else,
// and a cache assigned from another that frees each object once.
#include <algorithm>
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/objects/ObjectOrderings.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using G = ZEM::GeometricFindGeometryType;
using R = ZEM::GeometricFindRelationshipType;
using Pairs = std::vector<std::pair<RefDefPair, RefDefPair>>;

RefDefPair P(int32_t tag) { return RefDefPair(tag, nullptr); }

class GeometricFinderPairSearches : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    SetAllLevels(*m_options, ZEM::GeometricFindLevelAll);
  }
  GeometryData Of(int32_t tag) const { return GeometryData(P(tag)); }
};

// An open slot outline as one wire: a line along x, a half circle of radius 2 tangent to it at
// its end, and a line back along x tangent to the other end of the half circle.
int32_t SlotWire() {
  LX_TAG_t curves[3];
  LX_LINE_sf_t first{{fx::Vec(0, 0, 0), fx::Vec(1, 0, 0)}};
  LX_CIRCLE_sf_t half{fx::Axes(fx::Vec(10, 2, 0), fx::Vec(0, 0, 1), fx::Vec(0, -1, 0)), 2.0};
  LX_LINE_sf_t back{{fx::Vec(10, 4, 0), fx::Vec(-1, 0, 0)}};
  if (LX_LINE_create(&first, &curves[0]) != 0 || LX_CIRCLE_create(&half, &curves[1]) != 0 ||
      LX_LINE_create(&back, &curves[2]) != 0)
    return 0;
  LX_INTERVAL_t ranges[3] = {{{0.0, 10.0}}, {{0.0, M_PI}}, {{0.0, 10.0}}};
  LX_CURVE_make_wire_body_o_t options;
  LX_TAG_t body = 0;
  if (LX_CURVE_make_wire_body_2(3, curves, ranges, &options, &body, nullptr, nullptr, nullptr) != 0)
    return 0;
  LX_ENTITY_delete(3, curves);
  return body;
}

TEST_F(GeometricFinderPairSearches, TangentPairsOfCurves) {
  const int32_t wire = Body(SlotWire()).GetTag();
  ASSERT_NE(wire, 0);
  int32_t first = 0, arc = 0, back = 0;
  for (int32_t edge : fx::Edges(wire)) {
    const GeometryData r = Of(edge);
    if (r.geometryType == ZEM::GeometricFindGeometryTypeCircle) arc = edge;
    if (r.geometryType == ZEM::GeometricFindGeometryTypeLine)
      (std::abs(r.point.y) < 1e-9 ? first : back) = edge;
  }
  ASSERT_TRUE(first && arc && back);

  GeometricFinder finder(m_session, true, false);
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeTangent, -1);
  // The seed itself is never tested against the others.
  finder.FindTangentSatisfyingPairsForCurves(P(first), {P(first), P(back)}, {P(arc)}, info);
  EXPECT_EQ(info.satisfyingPairs, (Pairs{{P(back), P(arc)}}));
  EXPECT_EQ(info.refDefPairs, (FoundRelationshipAuxInfo::RefDefPairSet{P(arc)}));
  // A pair found before goes with the seed, untested.
  finder.FindTangentSatisfyingPairsForCurves(P(first), {P(first)}, {P(arc)}, info);
  EXPECT_EQ(info.satisfyingPairs.back(), std::make_pair(P(first), P(arc)));
  // Two parallel lines have no tangent point.
  FoundRelationshipAuxInfo lines(ZEM::GeometricFindRelationshipTypeTangent, -1);
  finder.FindTangentSatisfyingPairsForCurves(P(arc), {P(arc), P(first)}, {P(back)}, lines);
  EXPECT_TRUE(lines.satisfyingPairs.empty());

  // An entity complete for tangents is no candidate, nor is anything once tangents are off.
  FoundRelationshipAuxInfo again(ZEM::GeometricFindRelationshipTypeTangent, -1);
  finder.GetFoundData().TestSetRefDefPairCompletedForRelationshipType(
      P(arc), ZEM::GeometricFindRelationshipTypeTangent);
  finder.FindTangentSatisfyingPairsForCurves(P(first), {P(first), P(back)}, {P(arc)}, again);
  EXPECT_TRUE(again.satisfyingPairs.empty());
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                          ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  GeometricFinder planesOnly(m_session, true, false);
  planesOnly.FindTangentSatisfyingPairsForCurves(P(first), {P(first), P(back)}, {P(arc)}, again);
  EXPECT_TRUE(again.satisfyingPairs.empty());
}

// Faces of one body are never asked of each other; a face of another body already in the set
// goes with the seed.
TEST_F(GeometricFinderPairSearches, TangentPairsOfSurfacesAcrossBodies) {
  const int32_t first = Body(fx::FilletedBlock(2)).GetTag();
  const int32_t second = Body(fx::Block(10, 20, 30, fx::Vec(0, 40, 0))).GetTag();
  const int32_t round = fx::FaceOfClass(first, LX_CLASS_cyl);
  const int32_t plane = fx::FaceOfClass(first, LX_CLASS_plane);
  const int32_t other = fx::FaceOfClass(second, LX_CLASS_plane);
  GeometricFinder finder(m_session, true, false);
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeTangent, -1);
  finder.FindTangentSatisfyingPairsForSurfaces(P(round), {P(round)}, {P(plane)}, info);
  EXPECT_TRUE(info.satisfyingPairs.empty()) << "same body";
  info.refDefPairs.insert(P(other));
  finder.FindTangentSatisfyingPairsForSurfaces(P(round), {P(round)}, {P(plane), P(other)}, info);
  EXPECT_EQ(info.satisfyingPairs, (Pairs{{P(round), P(other)}}));
}

// Each vertex of an L-shaped wire lies on the edges it ends and on no other; the vertices of a
// solid lie on its edges' curves, but a solid's edge is no edge to lie on.
TEST_F(GeometricFinderPairSearches, PairsOfTwoListsLyingOnEdges) {
  const int32_t wire = Body(fx::LWire()).GetTag();
  const int32_t block = Body(fx::Block(10, 20, 30, fx::Vec(50, 0, 0))).GetTag();
  auto pairs = [](const std::vector<LX_TAG_t>& tags) {
    std::vector<RefDefPair> out;
    for (LX_TAG_t tag : tags) out.push_back(P(tag));
    return out;
  };
  const std::vector<RefDefPair> vertices = pairs(fx::Vertices(wire)), edges = pairs(fx::Edges(wire));
  ASSERT_EQ(vertices.size(), 4u);
  GeometricFinder finder(m_session, true, false);
  std::vector<RefDefPair> outA{P(1)}, outB;
  const int n = finder.FindPairsSatisfyingRelationshipType(
      ZEM::GeometricFindRelationshipTypeLiesOnEdge, vertices, edges, outA, outB, P(0), 0.0);
  ASSERT_EQ(n, 6);
  ASSERT_EQ(outA.size(), 6u);
  ASSERT_EQ(outB.size(), 6u);
  LXUtils lx;
  for (size_t i = 0; i < outA.size(); ++i) {
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(outB[i].first, ends);
    EXPECT_EQ(std::count(ends.begin(), ends.end(), outA[i].first), 1) << i;
  }
  EXPECT_EQ(finder.FindPairsSatisfyingRelationshipType(ZEM::GeometricFindRelationshipTypeLiesOnEdge,
                                                       edges, edges, outA, outB, P(0), 0.0),
            0)
      << "no point among them";
  EXPECT_TRUE(outA.empty() && outB.empty());
  EXPECT_EQ(finder.FindPairsSatisfyingRelationshipType(
                ZEM::GeometricFindRelationshipTypeLiesOnEdge, pairs(fx::Vertices(block)),
                pairs(fx::Edges(block)), outA, outB, P(0), 0.0),
            0);
}

// A corner of the block with a cached same-centre relationship: tied to a partner it is free
// of others; tied to anything else it is not; without point kinds it always is.
TEST_F(GeometricFinderPairSearches, VertexFreeOfOtherRelationships) {
  const int32_t block = Body(fx::Block()).GetTag();
  const std::vector<int32_t> corners = fx::Vertices(block);
  ASSERT_GE(corners.size(), 3u);
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSameCentre,
                          ZEM::GeometricFindGeometryTypePoint, ZEM::GeometricFindLevelAll);
  GeometricFinder finder(m_session, true, false);
  const RefDefPair vertex = P(corners[0]);
  using Set = std::set<RefDefPair, RefDefPairLessThan>;
  const Set partner{P(corners[1])}, stranger{P(corners[2])};
  GeometricFinderCache& cache = finder.GetFoundData();
  cache.TestSetRefDefPairCompletedForRelationshipType(vertex,
                                                      ZEM::GeometricFindRelationshipTypeSameCentre);
  EXPECT_TRUE(finder.IsVertexFreeOfOtherRelationships(vertex, 0, partner)) << "no relationship";
  cache.TestAddFoundRelationship(FoundRelationship::TestCreate(
      ZEM::GeometricFindRelationshipTypeSameCentre,
      std::vector<FoundRelationshipMember>{FoundRelationshipMember(vertex),
                                           FoundRelationshipMember(P(corners[1]))},
      nullptr, false));
  EXPECT_TRUE(finder.IsVertexFreeOfOtherRelationships(vertex, 0, partner));
  EXPECT_FALSE(finder.IsVertexFreeOfOtherRelationships(vertex, 0, stranger));

  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                          ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  GeometricFinder planesOnly(m_session, true, false);
  EXPECT_TRUE(planesOnly.IsVertexFreeOfOtherRelationships(vertex, 0, stranger));
}

// The test hook shares the source's relationships: both caches read them, the source alone
// deletes them, and what the target held before or makes after is its own to delete.
TEST_F(GeometricFinderPairSearches, AssignedCacheFreesEachObjectOnce) {
  const int32_t block = Body(fx::Block()).GetTag();
  const int32_t top = fx::FaceOfClass(block, LX_CLASS_plane, 0);
  const int32_t side = fx::FaceOfClass(block, LX_CLASS_plane, 1);
  RelationshipFinder relationships;
  relationships.SetInteraction(m_session);
  auto source = std::make_unique<GeometricFinderCache>(m_session);
  FoundRelationship* shared = FoundRelationship::TestCreate({P(top), P(side)});
  source->TestAddFoundRelationship(shared);
  source->TestAddRejectedRelationship(FoundRelationship::TestCreate({P(side), P(top)}));
  relationships.TestGetGeometricFinder()->GetFoundData().TestAddFoundRelationship(
      FoundRelationship::TestCreate({P(top), P(top)}));

  relationships.TestSetGeometricFinderCache(*source);
  const GeometricFinderCache& target = relationships.TestGetGeometricFinderCache();
  ASSERT_EQ(target.GetFoundRelationships().size(), 1u);
  EXPECT_EQ(target.GetFoundRelationships().front(), shared);
  std::vector<FoundRelationship*> ofTop;
  EXPECT_EQ(target.GetFoundRelationships(P(top), ofTop), 1);

  relationships.TestGetGeometricFinder()->GetFoundData().TestAddFoundRelationship(
      FoundRelationship::TestCreate({P(side), P(side)}));
  relationships.TestGetGeometricFinder()->Clear();
  EXPECT_TRUE(relationships.TestGetGeometricFinderCache().TestIsCleared());
  EXPECT_EQ(source->GetFoundRelationships().front(), shared) << "still the source's";
  source.reset();
}

}  // namespace
}  // namespace modeltest
