// The tangent-at-edge finder on paths that need no relation query: an edge of a solid has no
// candidates and keeps an empty entry, and the finder's pair check refuses entities seen
// through different instances or of different bodies before it asks anything.
#include "FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFinder.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Passes edges and faces of plain blocks to the tangent-at-edge finder and watches its memo, which
// keeps one entry per asked edge with the partners found. The first test fills an entry by asking
// and then clears it; the second shows that a refused pair leaves the memo untouched. In both,
// Initialise with the session's options comes before any question.
class GeometricFinderTangentAtEdgeTest : public FinderOptionsSessionTest {};

TEST_F(GeometricFinderTangentAtEdgeTest, AnEdgeOfASolidHasNoPartnersAndKeepsItsEntry) {
  const ZEMBody body = Body(fx::Block());
  const std::vector<int32_t> edges = fx::Edges(body.GetTag());
  ASSERT_GE(edges.size(), 2u);
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  GeometricFinder::TangentAtEdgeFinder& tangents = finder.TestGetTangentAtEdgeFinder();

  // Starts with a wrong partner, so an empty list afterwards proves that the call cleared it.
  std::vector<RefDefPair> partners{{edges[1], nullptr}};
  EXPECT_EQ(tangents.FindTangentAtEdgeRefDefPairs({edges[0], nullptr}, partners), 0);
  EXPECT_TRUE(partners.empty()) << "emptied first";
  // An empty answer is stored as well, which is why the memo no longer counts as cleared although
  // no partner was found.
  EXPECT_FALSE(tangents.TestIsCleared()) << "the edge has its entry";
  const auto entry = tangents.FindOrComputeTangentAtEdgeEntities(edges[0]);
  EXPECT_EQ(entry->first, edges[0]);
  EXPECT_TRUE(entry->second.empty());
  EXPECT_FALSE(tangents.FindTangentAtEdge(GeometryData({edges[0], nullptr}),
                                          GeometryData({edges[1], nullptr})));
  tangents.Clear();
  EXPECT_TRUE(tangents.TestIsCleared());
}

TEST_F(GeometricFinderTangentAtEdgeTest, ThePairCheckNeedsOneInstanceAndOneBody) {
  const ZEMBody body = Body(fx::Block());
  const ZEMBody other = Body(fx::Block(5, 5, 5, fx::Vec(40, 0, 0)));
  const std::vector<int32_t> faces = fx::Faces(body.GetTag());
  Instance* instance = Instance::Create(m_session, body, nullptr);
  ASSERT_NE(instance, nullptr);
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  // The relation query exists before the pairs are checked, so a refusal cannot be put down to its
  // absence.
  ASSERT_NE(finder.GetOrCreateRelationQuery(), nullptr);

  struct Row {
    const char* name;
    RefDefPair a, b;
  };
  // Each row breaks one condition only: the first pairs two faces of one body but gives one of
  // them an instance, the second pairs faces of two bodies without instances.
  const Row rows[] = {
      {"different instances", {faces[0], nullptr}, {faces[1], instance}},
      {"different bodies", {faces[0], nullptr}, {fx::Faces(other.GetTag())[0], nullptr}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_FALSE(finder.CheckTangentAtEdge(GeometryData(row.a), GeometryData(row.b)));
  }
  EXPECT_TRUE(finder.TestGetTangentAtEdgeFinder().TestIsCleared()) << "nothing was asked";
}

}  // namespace
}  // namespace modeltest
