// What a seed is tested against: the ignore test, the candidates of a body per level set, the
// targets of a body's own seed and of a seed seen through instances, excluded bodies, and the
// neighbour edges that need no completion.
#include <algorithm>

#include "TwoPartSessionTest.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using G = ZEM::GeometricFindGeometryType;
using R = ZEM::GeometricFindRelationshipType;

// Every level off, then the given geometry kinds on for same plane, identical and same centre.
void FindOnly(GeometricFindOptions& options, std::initializer_list<G> kinds) {
  for (int r = 0; r < ZEM::GeometricFindRelationshipTypeMax; ++r)
    for (int g = 0; g < ZEM::GeometricFindGeometryTypeMax; ++g)
      options.SetFindLevel(static_cast<R>(r), static_cast<G>(g), ZEM::GeometricFindLevelNone);
  for (G g : kinds)
    for (R r : {ZEM::GeometricFindRelationshipTypeSamePlane, ZEM::GeometricFindRelationshipTypeIdentical,
                ZEM::GeometricFindRelationshipTypeSameCentre})
      options.SetFindLevel(r, g, ZEM::GeometricFindLevelAll);
}

class GeometricFinderTargetsTest : public TwoPartSessionTest {
 protected:
  void SetUp() override {
    TwoPartSessionTest::SetUp();
    m_options = m_session->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
    m_options->SetUseAllVirtualGeoms(false);
    FindOnly(*m_options, {ZEM::GeometricFindGeometryTypePlane});
  }
  std::vector<int32_t> FacesOf(const ZEMBody& body) { return fx::Faces(body.GetTag()); }

  GeometricFindOptions* m_options = nullptr;
};

TEST_F(GeometricFinderTargetsTest, CandidatesFollowTheDesiredGeometryKinds) {
  const size_t faces = FacesOf(m_a).size(), edges = fx::Edges(m_a.GetTag()).size(),
               vertices = fx::Vertices(m_a.GetTag()).size();
  const struct {
    std::initializer_list<G> kinds;
    size_t count;
  } rows[] = {
      {{ZEM::GeometricFindGeometryTypePlane}, faces},
      {{ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypePoint}, faces + vertices},
      {{ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindGeometryTypeLine}, faces + edges},
  };
  for (const auto& row : rows) {
    FindOnly(*m_options, row.kinds);
    GeometricFinder finder(m_session, true, true);
    std::vector<int> all, filtered;
    finder.GetCandidateEntitiesOfBody(m_a, all, false);
    finder.GetCandidateEntitiesOfBody(m_a, filtered, true);
    EXPECT_EQ(all.size(), row.count);
    // Every listed entity is of a desired kind here, so the filter keeps them all.
    EXPECT_EQ(filtered, all);
    // The listing fills the parent-body memo.
    for (int tag : all) EXPECT_EQ(finder.EntityGetParentBody(tag), m_a);
  }
  GeometricFinder finder(m_session, true, true);
  std::vector<int> none;
  finder.GetCandidateEntitiesOfBody(ZEMBody(), none, true);
  EXPECT_TRUE(none.empty());
}

TEST_F(GeometricFinderTargetsTest, IgnoreVerdicts) {
  const int32_t cylinder = fx::SolidCylinder();
  LX_PLANE_sf_t sf{fx::Axes()};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
  m_options->SetTagsOfEntitiesToExcludeFromFind({{m_c.GetTag(), m_b.GetTag()}});
  GeometricFinder finder(m_session, true, true);
  const struct {
    int32_t tag;
    bool ignored;
  } rows[] = {
      {FacesOf(m_a).front(), false},
      {fx::FaceOfClass(cylinder, LX_CLASS_cyl), true},  // cylinders are not asked for
      {fx::Edges(m_a.GetTag()).front(), true},                 // nor lines
      {FacesOf(m_b).front(), true},                            // its body is excluded
      {FacesOf(m_c).front(), false},  // the first tag of an excluded list is not excluded
      {plane, true},                  // a free plane that is no virtual geometry
  };
  for (const auto& row : rows) {
    EXPECT_EQ(finder.TestIgnoreEntity({row.tag, nullptr}), row.ignored) << row.tag;
    EXPECT_EQ(finder.TestGetIgnoredEntities().at(row.tag), row.ignored);
  }
  // Without options nothing is ignored and nothing memoised.
  GeometricFinder bare;
  EXPECT_FALSE(bare.TestIgnoreEntity({plane, nullptr}));
  EXPECT_TRUE(bare.TestGetIgnoredEntities().empty());
  m_lx.EntityDelete(cylinder);
  m_lx.EntityDelete(plane);
}

TEST_F(GeometricFinderTargetsTest, TargetsOfABodysOwnSeed) {
  GeometricFinder finder(m_session, true, true);
  const RefDefPair seed{FacesOf(m_a).at(2), nullptr};
  std::vector<RefDefPair> targets;
  finder.TestCollectTargetRefDefPairs(seed, targets, m_options);
  std::vector<RefDefPair> expected;
  for (const ZEMBody* body : {&m_a, &m_b})
    for (int32_t face : FacesOf(*body)) expected.push_back({face, nullptr});
  EXPECT_EQ(targets, expected);

  // An excluded body gives nothing; an ignored seed and a find of no kind give the seed alone.
  m_options->SetTagsOfEntitiesToExcludeFromFind({{0, m_b.GetTag()}});
  finder.TestCollectTargetRefDefPairs(seed, targets, m_options);
  expected.resize(FacesOf(m_a).size());
  EXPECT_EQ(targets, expected);
  const RefDefPair ignored{FacesOf(m_b).front(), nullptr};
  finder.TestCollectTargetRefDefPairs(ignored, targets, m_options);
  EXPECT_EQ(targets, std::vector<RefDefPair>{ignored});
  FindOnly(*m_options, {});
  finder.TestCollectTargetRefDefPairs(seed, targets, m_options);
  EXPECT_EQ(targets, std::vector<RefDefPair>{seed});
}

TEST_F(GeometricFinderTargetsTest, TargetsThroughInstancesComeOncePerInstance) {
  Instance* first = Instance::Create(m_session, m_partAB, nullptr);
  Instance* second = Instance::Create(m_session, m_partAB, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  GeometricFinder finder(m_session, true, true);
  const RefDefPair seed{FacesOf(m_b).at(1), second};
  std::vector<RefDefPair> targets;
  finder.TestCollectTargetRefDefPairs(seed, targets, m_options);
  // Bodies in tag order, each candidate once per instance; the other part is not instanced.
  std::vector<RefDefPair> expected;
  for (const ZEMBody* body : std::min(m_a, m_b) == m_a ? std::vector{&m_a, &m_b}
                                                       : std::vector{&m_b, &m_a})
    for (int32_t face : FacesOf(*body))
      for (Instance* instance : {first, second}) expected.push_back({face, instance});
  EXPECT_EQ(targets, expected);
  EXPECT_NE(std::find(targets.begin(), targets.end(), seed), targets.end());
}

TEST_F(GeometricFinderTargetsTest, NeighbourEdgesWithoutCompletion) {
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  const int32_t vertex = fx::Vertices(m_a.GetTag()).front();
  // A vertex already complete for lies on edge and with no identical partner gives its own
  // edges; nothing is searched.
  finder.GetFoundData().TestSetRefDefPairCompletedForRelationshipType(
      {vertex, nullptr}, ZEM::GeometricFindRelationshipTypeLiesOnEdge);
  std::vector<int> edges;
  finder.TestCollectNeighbourEdgesAtVertex(vertex, edges);
  std::vector<int32_t> own;
  m_lx.VertexAskEdges(vertex, own, nullptr);
  EXPECT_EQ(edges, std::vector<int>(own.begin(), own.end()));
  EXPECT_EQ(edges.size(), 3u);

  // An edge with nothing recorded has no lying vertices.
  finder.CollectNeighbourEdgesAtLyingVertices(own.front(), edges);
  EXPECT_TRUE(edges.empty());

  // A closed edge has no ends to meet: no vertex is completed.
  const int32_t cylinder = fx::SolidCylinder();
  int32_t circle = 0;
  for (int32_t edge : fx::Edges(cylinder)) {
    std::vector<int32_t> ends;
    m_lx.EdgeAskVertices(edge, ends);
    std::erase(ends, 0);
    if (ends.size() <= 1 || ends[0] == ends[1]) circle = edge;
  }
  ASSERT_NE(circle, 0);
  edges.push_back(7);
  finder.CollectNeighbourEdgesAtEdgeEnds(circle, edges);
  EXPECT_TRUE(edges.empty());
  m_lx.EntityDelete(cylinder);
}

}  // namespace
}  // namespace modeltest
