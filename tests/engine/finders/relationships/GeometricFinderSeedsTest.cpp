// Seed completion on real bodies: the kinds worth testing per pair of entities, the found data
// of a boss top against its targets, and a completed seed that costs nothing.
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using G = ZEM::GeometricFindGeometryType;
using R = ZEM::GeometricFindRelationshipType;

constexpr FindRelationshipTypes Bit(R kind) { return 1u << kind; }

using GeometricFinderSeedsTest = FinderOptionsSessionTest;

TEST_F(GeometricFinderSeedsTest, PairKindsFollowGeometryAndSession) {
  SetAllLevels(*m_options, ZEM::GeometricFindLevelAll);
  const ZEMBody block = Body(fx::BlockWithHole());
  GeometricFinder finder(m_session, true, true);
  const int32_t top = fx::FaceOfClass(block.GetTag(), LX_CLASS_plane, 0);
  const int32_t side = fx::FaceOfClass(block.GetTag(), LX_CLASS_plane, 1);
  const int32_t hole = fx::FaceOfClass(block.GetTag(), LX_CLASS_cyl);
  std::vector<int32_t> vertices = fx::Vertices(block.GetTag());
  std::vector<int32_t> edges = fx::Edges(block.GetTag());
  int32_t line = 0;
  for (int32_t edge : edges)
    if (m_lx.TopolAskGeometryClass(edge) == LX_CLASS_line) line = edge;
  ASSERT_NE(line, 0);
  ASSERT_GE(vertices.size(), 2u);
  const struct {
    int32_t from, to;
    FindRelationshipTypes present, absent;
  } rows[] = {
      // Two planes are never tangent.
      {top, side, Bit(ZEM::GeometricFindRelationshipTypePerpendicular),
       Bit(ZEM::GeometricFindRelationshipTypeTangent) |
           Bit(ZEM::GeometricFindRelationshipTypeTangentAtEdge)},
      // A plane and a cylinder may be, but never symmetric.
      {top, hole, Bit(ZEM::GeometricFindRelationshipTypeTangent),
       Bit(ZEM::GeometricFindRelationshipTypeSymmetric)},
      // Lies on edge needs a profile or sketch, and a point on one side only.
      {vertices[0], vertices[1], 0, Bit(ZEM::GeometricFindRelationshipTypeLiesOnEdge)},
      {vertices[0], line, 0, Bit(ZEM::GeometricFindRelationshipTypeLiesOnEdge)},
  };
  for (const auto& row : rows) {
    GeometricFinder::PairRelationshipTypes selector(&finder, kAllRelationshipTypes);
    FindRelationshipTypes kinds = 0;
    selector.GetRelationshipTypes(kinds, {row.from, nullptr}, {row.to, nullptr});
    EXPECT_EQ(kinds & row.present, row.present) << row.from << " " << row.to;
    EXPECT_EQ(kinds & row.absent, 0u) << row.from << " " << row.to;
  }

  // Without profiles an edge of a solid never takes part in offset; a face does.
  FindRelationshipTypes out = 0;
  const FindRelationshipTypes offset = Bit(ZEM::GeometricFindRelationshipTypeOffset);
  finder.FilterRelationshipTypes(offset, out, {line, nullptr}, nullptr);
  EXPECT_EQ(out, 0u);
  finder.FilterRelationshipTypes(offset, out, {top, nullptr}, nullptr);
  EXPECT_EQ(out, offset);

  // A kind complete for the pair is not asked again, neither of the seed nor of a target.
  finder.GetFoundData().TestSetRefDefPairCompletedForRelationshipType(
      {side, nullptr}, ZEM::GeometricFindRelationshipTypePerpendicular);
  GeometricFinder::PairRelationshipTypes selector(&finder, kAllRelationshipTypes);
  FindRelationshipTypes kinds = 0;
  selector.GetRelationshipTypes(kinds, {top, nullptr}, {side, nullptr});
  EXPECT_EQ(kinds & Bit(ZEM::GeometricFindRelationshipTypePerpendicular), 0u);
  EXPECT_EQ(selector.GetFromTypes() & Bit(ZEM::GeometricFindRelationshipTypePerpendicular),
            Bit(ZEM::GeometricFindRelationshipTypePerpendicular));
}

TEST_F(GeometricFinderSeedsTest, CoplanarBossTopsShareOneFoundDataEntry) {
  SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
  m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeSamePlane,
                          ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
  // The boss tops are the two highest planes.
  const std::vector<int32_t> tops = UpFacesAt(Body(fx::BlockWithBossRow(2)), 34.0);
  ASSERT_EQ(tops.size(), 2u);
  GeometricFinder finder(m_session, true, true);
  FoundDataMap found;
  finder.TestFindRelationshipsFromSeed({tops[0], nullptr}, nullptr,
                                       {ZEM::GeometricFindRelationshipTypeSamePlane}, found);
  // One entry per kind, in kind order, the seed itself first among the targets; same direction
  // follows from the shared plane though it was not asked for.
  const std::vector<RefDefPair> expected{{tops[0], nullptr}, {tops[1], nullptr}};
  std::vector<int> kinds;
  for (const auto& [kind, entry] : found) {
    kinds.push_back(kind);
    EXPECT_EQ(entry.targets, expected) << kind;
  }
  EXPECT_EQ(kinds, (std::vector<int>{ZEM::GeometricFindRelationshipTypeSamePlane,
                                     ZEM::GeometricFindRelationshipTypeSameDirection}));

  // Given targets are tested as given.
  std::vector<RefDefPair> other{{tops[1], nullptr}};
  finder.TestFindRelationshipsFromSeed({tops[0], nullptr}, &other,
                                       {ZEM::GeometricFindRelationshipTypeSamePlane}, found);
  ASSERT_EQ(found.count(ZEM::GeometricFindRelationshipTypeSamePlane), 1u);
  EXPECT_EQ(found.find(ZEM::GeometricFindRelationshipTypeSamePlane)->second.targets, other);
}

TEST_F(GeometricFinderSeedsTest, ACompletedSeedCostsOneLookup) {
  SetAllLevels(*m_options, ZEM::GeometricFindLevelAll);
  const ZEMBody block = Body(fx::Block());
  GeometricFinder finder(m_session, true, true);
  const RefDefPair seed{fx::Faces(block.GetTag()).front(), nullptr};
  for (int k = 0; k < ZEM::GeometricFindRelationshipTypeMax; ++k)
    finder.GetFoundData().TestSetRefDefPairCompletedForRelationshipType(seed, static_cast<R>(k));
  EXPECT_TRUE(finder.CompleteSeed(seed, true, nullptr));
  const InfoCollector& info = m_session->GetInfoCollector();
  const auto calls = [&](int stage) {
    double seconds = 0;
    int count = 0;
    info.GetGenericTimer(stage, seconds, count);
    return count;
  };
  EXPECT_EQ(calls(238), 1);
  EXPECT_EQ(calls(239), 0);
  EXPECT_EQ(calls(240), 0);
  FindRelationshipTypes kinds = 1;
  finder.DetermineFindRelationshipTypesFromSeed(seed, kinds);
  EXPECT_EQ(kinds, 0u);
  std::set<R> all;
  for (int k = 0; k < ZEM::GeometricFindRelationshipTypeMax; ++k) all.insert(static_cast<R>(k));
  EXPECT_TRUE(finder.TestIsRefDefPairCompletedForRelationshipTypes(seed, all));
  EXPECT_FALSE(finder.TestIsRefDefPairCompletedForRelationshipTypes(seed, {}));
}

}  // namespace
}  // namespace modeltest
