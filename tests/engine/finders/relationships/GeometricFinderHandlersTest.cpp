// The lies-on handlers on real bodies: a block's corner lies in its top face, a cone's apex on
// its axis; whichever side the seed is on, the lying class comes first and the seed's side ends
// complete for the kind.
#include <lithocore/lx_testing.h>

#include <cmath>
#include <set>

#include "FaceChangeSupportTest.h"
#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;
using G = ZEM::GeometricFindGeometryType;

class GeometricFinderHandlersTest : public FinderOptionsSessionTest {
 protected:
  // The kind with the equivalences whose classes are its members.
  void Enable(R kind, std::initializer_list<G> geometries) {
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R each :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSamePlane,
          ZEM::GeometricFindRelationshipTypeSameAxis, ZEM::GeometricFindRelationshipTypeSameCentre,
          kind})
      for (G geometry : geometries)
        m_options->SetFindLevel(each, geometry, ZEM::GeometricFindLevelAll);
    // A class of centres stands as a point, one of axes as a line.
    for (G derived : {ZEM::GeometricFindGeometryTypePoint, ZEM::GeometricFindGeometryTypeLine})
      m_options->SetFindLevel(kind, derived, ZEM::GeometricFindLevelAll);
  }
  static std::vector<FoundRelationship*> OfKind(const GeometricFinder& finder, R kind) {
    std::vector<FoundRelationship*> out;
    for (FoundRelationship* relationship : finder.GetFoundRelationships())
      if (relationship->GetType() == kind) out.push_back(relationship);
    return out;
  }
  // The entity tags a member stands for.
  static std::set<int32_t> TagsOf(const FoundRelationshipMember& member) {
    std::vector<RefDefPair> pairs;
    member.GetMembers(pairs);
    std::set<int32_t> tags;
    for (const RefDefPair& pair : pairs) tags.insert(pair.first);
    return tags;
  }
  int32_t TopFace(const ZEMBody& body, double z) {
    const std::vector<int32_t> tops = UpFacesAt(body, z);
    return tops.size() == 1 ? tops[0] : 0;
  }
  int32_t VertexAt(const ZEMBody& body, const Vec& at) {
    for (int32_t vertex : fx::Vertices(body.GetTag())) {
      Vec point;
      m_lx.GetAnalyticData(vertex, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (Vec::Length(point - at) < 1e-9) return vertex;
    }
    return 0;
  }
  bool Complete(const GeometricFinder& finder, int32_t tag, R kind) {
    return finder.TestGetGeometricFinderCache().IsRefDefPairCompletedForRelationshipType(
        {tag, nullptr}, kind);
  }
  // One relationship of the kind between the point's centre class and the base's class of the
  // base kind, the point first, whichever of the two is the seed; the seed complete for it.
  void ExpectLyingFirstFromEitherSide(R kind, R baseKind, int32_t point, int32_t base,
                                      G baseGeometry) {
    for (const bool baseSeed : {true, false}) {
      SCOPED_TRACE(baseSeed ? "base seed" : "point seed");
      Enable(kind, {baseGeometry, ZEM::GeometricFindGeometryTypePoint});
      GeometricFinder finder(m_session, true, true);
      finder.Initialise(true, m_options);
      const RefDefPair seed{baseSeed ? base : point, nullptr};
      // The seed is among its own targets, as target collection puts it.
      std::vector<RefDefPair> targets{seed, {baseSeed ? point : base, nullptr}};
      ASSERT_TRUE(finder.CompleteSeed(seed, true, &targets));

      const std::vector<FoundRelationship*> found = OfKind(finder, kind);
      ASSERT_EQ(found.size(), 1u);
      ASSERT_EQ(found.front()->GetMemberCount(), 2);
      const std::vector<FoundRelationshipMember>& members = found.front()->GetMembers();
      ASSERT_NE(members[0].relationship, nullptr);
      ASSERT_NE(members[1].relationship, nullptr);
      EXPECT_EQ(members[0].relationship->GetType(), ZEM::GeometricFindRelationshipTypeSameCentre)
          << "the lying class first";
      EXPECT_EQ(members[1].relationship->GetType(), baseKind);
      EXPECT_EQ(TagsOf(members[0]), std::set<int32_t>{point});
      EXPECT_EQ(TagsOf(members[1]), std::set<int32_t>{base});
      EXPECT_TRUE(Complete(finder, seed.first, kind));
    }
  }
};

TEST_F(GeometricFinderHandlersTest, ACornerLiesInTheTopFaceFromEitherSide) {
  const ZEMBody body = Body(fx::Block());
  const int32_t top = TopFace(body, 30.0), corner = VertexAt(body, {0, 0, 30});
  ASSERT_NE(top, 0);
  ASSERT_NE(corner, 0);
  ExpectLyingFirstFromEitherSide(ZEM::GeometricFindRelationshipTypeLiesOnPlane,
                                 ZEM::GeometricFindRelationshipTypeSamePlane, corner, top,
                                 ZEM::GeometricFindGeometryTypePlane);
}

TEST_F(GeometricFinderHandlersTest, TheApexLiesOnTheConeAxisFromEitherSide) {
  const ZEMBody body = Body(fx::Cone());
  const int32_t cone = fx::FaceOfClass(body.GetTag(), LX_CLASS_cone);
  int32_t apex = 0;
  for (int32_t vertex : fx::Vertices(body.GetTag())) {
    Vec point;
    m_lx.GetAnalyticData(vertex, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    if (std::hypot(point.x, point.y) < 1e-9) apex = vertex;
  }
  ASSERT_NE(cone, 0);
  ASSERT_NE(apex, 0);
  ExpectLyingFirstFromEitherSide(ZEM::GeometricFindRelationshipTypeLiesOnAxis,
                                 ZEM::GeometricFindRelationshipTypeSameAxis, apex, cone,
                                 ZEM::GeometricFindGeometryTypeCone);
}

TEST_F(GeometricFinderHandlersTest, TwoHoleAxesInOnePlaneAcrossTheEndFaceAreCoplaxis) {
  const R kind = ZEM::GeometricFindRelationshipTypeCoplaxis;
  const ZEMBody body = Body(fx::BlockWithHoleGrid(2, 1));
  std::vector<int32_t> holes;
  for (int32_t face : fx::Faces(body.GetTag()))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) holes.push_back(face);
  ASSERT_EQ(holes.size(), 2u);
  // The end face x = 0: the plane through both axes perpendicular to it is y = 5.
  const int32_t end = PlanarFaceAt(body.GetTag(), 0, 0.0);
  ASSERT_NE(end, 0);
  std::vector<Reference*> candidates{Reference::Create(m_session, end, nullptr, nullptr, nullptr)};
  m_options->SetCoplaxisReferences(candidates);
  Enable(kind, {ZEM::GeometricFindGeometryTypeCylinder});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  std::vector<RefDefPair> targets{{holes[0], nullptr}, {holes[1], nullptr}};
  ASSERT_TRUE(finder.CompleteSeed({holes[0], nullptr}, true, &targets));

  const std::vector<FoundRelationship*> found = OfKind(finder, kind);
  ASSERT_EQ(found.size(), 1u);
  std::set<int32_t> members;
  for (const FoundRelationshipMember& member : found.front()->GetMembers())
    for (int32_t tag : TagsOf(member)) members.insert(tag);
  EXPECT_EQ(members, (std::set<int32_t>{holes[0], holes[1]}));
  EXPECT_EQ(found.front()->GetAuxiliaryGeomery().GetEffectiveGeomType(),
            ZEM::GeometricFindGeometryTypePlane);
  EXPECT_TRUE(Complete(finder, holes[0], kind));
}

TEST_F(GeometricFinderHandlersTest, APlaneSeedHasNoLiesOnEdgeAndIsComplete) {
  const R kind = ZEM::GeometricFindRelationshipTypeLiesOnEdge;
  const ZEMBody body = Body(fx::Block());
  const int32_t top = TopFace(body, 30.0);
  ASSERT_NE(top, 0);
  Enable(kind, {ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypePoint});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  ASSERT_TRUE(finder.CompleteSeed({top, nullptr}, true, nullptr));
  EXPECT_TRUE(OfKind(finder, kind).empty());
  EXPECT_TRUE(Complete(finder, top, kind));
}

// A block and a profile's wire held by one part: a corner of the block inside a wire edge lies
// on that edge, a corner at a wire's end on the edge that ends there, a corner away from the wire
// on none. The wire's own vertices take part in no relationship. The answer is found once and
// then read from the finder's cache.
TEST_F(GeometricFinderHandlersTest, ABlocksCornersLieOnTheProfileEdgesThroughThem) {
  const R kind = ZEM::GeometricFindRelationshipTypeLiesOnEdge;
  const int32_t block = fx::Block(10, 20, 30);
  LX_VECTOR_t points[] = {fx::Vec(5, 0, 0), fx::Vec(15, 0, 0), fx::Vec(15, 25, 0),
                          fx::Vec(0, 20, 0)};
  LX_TAG_t wire = 0;
  ASSERT_EQ(LXT_wire_polyline(4, points, 0, &wire), 0);
  ASSERT_NE(block, 0);
  m_bodies.push_back(block);
  m_bodies.push_back(wire);
  ASSERT_NE(Part::Create(m_session, {ZEMBody(block), ZEMBody(wire)}), nullptr);
  ASSERT_NE(Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis()),
            nullptr);
  Enable(kind, {ZEM::GeometricFindGeometryTypeLine, ZEM::GeometricFindGeometryTypePoint});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);

  // The wire edge through two points.
  const auto edgeThrough = [this, wire](const Vec& a, const Vec& b) {
    for (int32_t edge : fx::Edges(wire)) {
      std::vector<int32_t> ends;
      m_lx.EdgeAskVertices(edge, ends);
      std::set<int32_t> wanted{VertexAt(ZEMBody(wire), a), VertexAt(ZEMBody(wire), b)};
      if (std::set<int32_t>(ends.begin(), ends.end()) == wanted) return edge;
    }
    return 0;
  };
  const int32_t first = edgeThrough(Vec(5, 0, 0), Vec(15, 0, 0));
  const int32_t last = edgeThrough(Vec(15, 25, 0), Vec(0, 20, 0));
  ASSERT_TRUE(first != 0 && last != 0);
  struct Case {
    const char* what;
    ZEMBody body;
    Vec at;
    std::vector<int32_t> edges;
  };
  const Case cases[] = {
      {"inside the first edge", ZEMBody(block), Vec(10, 0, 0), {first}},
      {"at the wire's end", ZEMBody(block), Vec(0, 20, 0), {last}},
      {"away from the wire", ZEMBody(block), Vec(0, 0, 0), {}},
      {"a vertex of the wire itself", ZEMBody(wire), Vec(15, 0, 0), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t vertex = VertexAt(c.body, c.at);
    ASSERT_NE(vertex, 0);
    std::vector<int32_t> edges{7};
    finder.GetLiesOnEdgeEdges(vertex, edges);
    EXPECT_EQ(edges, c.edges);
    const size_t found = OfKind(finder, kind).size();
    finder.GetLiesOnEdgeEdges(vertex, edges);
    EXPECT_EQ(edges, c.edges) << "from the cache";
    EXPECT_EQ(OfKind(finder, kind).size(), found) << "nothing found twice";
  }
  EXPECT_TRUE(kwmtest::Valid(block));
}

}  // namespace
}  // namespace modeltest
