// Symmetric groups on real bodies: the four holes of a 2 by 2 grid about the grid's two mid
// planes. The planes found for member pairs come from the cache, as a first search leaves
// them, so that the grouping, the distance pre-selection, the abort of the pair search and the
// sense groups run on their own.
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Members = std::vector<FoundRelationshipMember>;
using PlaneKey = FoundRelationshipAuxInfo::PlaneKey;

// Holds the grid's holes and top face, and one planar face for each candidate mirror plane. The
// tests choose which of those planes the options offer, then build a finder from the options and
// run a single stage of the grouping on it.
class GeometricFinderSymmetricGroupsTest : public FinderOptionsSessionTest {
 protected:
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (auto kind :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeSymmetric})
      for (auto geometry :
           {ZEM::GeometricFindGeometryTypeCylinder, ZEM::GeometricFindGeometryTypePlane})
        m_options->SetFindLevel(kind, geometry, ZEM::GeometricFindLevelAll);
    // The grid and three small blocks whose faces give the planes x = 10, y = 10 and z = -5,
    // all of one part.
    const int32_t grid = fx::BlockWithHoleGrid(2, 2);
    // The small blocks stand at 40 in x or y, clear of the grid's holes, and serve only to supply
    // a face at the wanted coordinate.
    const int32_t alongX = fx::Block(1, 1, 1, fx::Vec(10, 40, 0));
    const int32_t alongY = fx::Block(1, 1, 1, fx::Vec(40, 10, 0));
    const int32_t below = fx::Block(1, 1, 1, fx::Vec(40, 40, -5));
    m_bodies = {grid, alongX, alongY, below};
    Part::Create(m_session, {ZEMBody(grid), ZEMBody(alongX), ZEMBody(alongY), ZEMBody(below)});
    // The second argument is the axis (0 for x, 1 for y, 2 for z) and the third is the face's
    // coordinate on it.
    m_planeX = {PlanarFaceAt(alongX, 0, 10.0), nullptr};
    m_planeY = {PlanarFaceAt(alongY, 1, 10.0), nullptr};
    m_planeZ = {PlanarFaceAt(below, 2, -5.0), nullptr};
    // Holes in the order (5, 5), (15, 5), (5, 15), (15, 15).
    for (const auto& [x, y] : {std::pair{5.0, 5.0}, {15.0, 5.0}, {5.0, 15.0}, {15.0, 15.0}})
      for (int32_t face : fx::Faces(grid)) {
        if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
        Vec point;
        m_lx.GetAnalyticData(face, nullptr, nullptr, &point, nullptr, nullptr, nullptr, nullptr,
                             nullptr, nullptr);
        if (std::hypot(point.x - x, point.y - y) < 1e-9)
          m_holes.emplace_back(RefDefPair(face, nullptr));
      }
    m_top = FoundRelationshipMember(RefDefPair(PlanarFaceAt(grid, 2, 30.0), nullptr));
  }
  // Offers the given faces as the symmetry planes of the options. The tests call it before they
  // initialise a finder with those options.
  void UsePlanes(std::initializer_list<RefDefPair> planes) {
    std::vector<Reference*> references;
    for (const RefDefPair& plane : planes)
      references.push_back(Reference::TestCreate(m_session, plane.first, nullptr));
    m_options->SetSymmetryPlanes(references);
  }
  // What a first search of the pairs would have left in the cache: the side pairs about the
  // planes between them, the diagonals about none.
  void RecordPairPlanes(GeometricFinder& finder) {
    // The cache belongs to the finder passed in, so every new finder that should skip the pair
    // search needs its own recording.
    GeometricFinderCache& cache = finder.GetFoundData();
    const PlaneKey x(m_planeX, nullptr), y(m_planeY, nullptr);
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[0], m_holes[1], {x});
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[2], m_holes[3], {x});
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[0], m_holes[2], {y});
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[1], m_holes[3], {y});
    // An empty set is still an entry: it says that the pair was examined and no plane was found.
    // With the two diagonals, all six pairs of the four holes are covered. (5, 5) and (15, 15)
    // differ in both x and y, so neither x = 10 nor y = 10 maps one to the other.
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[0], m_holes[3], {});
    cache.AddFoundRelationshipMemberSymmetryInfo(m_holes[1], m_holes[2], {});
  }

  RefDefPair m_planeX{0, nullptr}, m_planeY{0, nullptr}, m_planeZ{0, nullptr};
  // Holes 0 and 1, and 2 and 3, mirror about x = 10; holes 0 and 2, and 1 and 3, mirror about y =
  // 10.
  Members m_holes;
  FoundRelationshipMember m_top;
};

// Two planes give two sides each, so 2 x 2 = 4 combinations, and each of them holds exactly one
// hole.
TEST_F(GeometricFinderSymmetricGroupsTest, FourHolesAboutTwoPlanesMakeFourGroups) {
  ASSERT_EQ(m_holes.size(), 4u);
  UsePlanes({m_planeX, m_planeY});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  RecordPairPlanes(finder);
  Members members = m_holes;
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeIdentical, -1);
  std::vector<Members> groups;
  std::vector<SymmetricMembersInfo> symmetric;
  ASSERT_TRUE(finder.GroupFoundRelationshipMembersBySymmetry(
      members, ZEM::GeometricFindRelationshipTypeIdentical, &info, groups, symmetric));

  ASSERT_EQ(groups.size(), 4u);
  for (size_t g = 0; g < groups.size(); ++g)
    EXPECT_EQ(groups[g], Members{m_holes[g]}) << "groups in the members' order";
  const PlaneKey x(m_planeX, nullptr), y(m_planeY, nullptr);
  // Each group holds one hole and keeps the members' order, so an index here means the same hole
  // whether read as a group or as a member. The records may come in any order: the sizes are
  // compared first, then each record is looked up.
  const std::vector<SymmetricMembersInfo> expected{{0, 1, x}, {0, 2, y}, {1, 3, y}, {2, 3, x}};
  ASSERT_EQ(symmetric.size(), expected.size());
  for (const SymmetricMembersInfo& record : expected)
    EXPECT_NE(std::find(symmetric.begin(), symmetric.end(), record), symmetric.end())
        << record.firstMember << " " << record.secondMember;
  ASSERT_EQ(info.symmetricMemberPairs.size(), 2u);
  EXPECT_EQ(info.symmetricMemberPairs[x].size(), 2u);
  EXPECT_EQ(info.symmetricMemberPairs[y].size(), 2u);
  // The senses recorded per plane put the mirrored holes on opposite sides.
  EXPECT_EQ(info.memberSenses[x][m_holes[0]], -info.memberSenses[x][m_holes[1]]);
  // Only the relation between two senses is checked, because which side of a plane counts as
  // positive is not what this test settles.
  EXPECT_EQ(info.memberSenses[y][m_holes[0]], -info.memberSenses[y][m_holes[2]]);
  // Holes 0 and 2 both lie at x = 5, so they share a side of x = 10 although y = 10 separates
  // them.
  EXPECT_EQ(info.memberSenses[x][m_holes[0]], info.memberSenses[x][m_holes[2]]);
}

// The setup is that of the four-group test, so the abort alone accounts for the missing groups.
TEST_F(GeometricFinderSymmetricGroupsTest, AnAbortedPairSearchGivesNoGroups) {
  UsePlanes({m_planeX, m_planeY});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  RecordPairPlanes(finder);
  Members members = m_holes;
  FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeIdentical, -1);
  std::vector<Members> groups;
  std::vector<SymmetricMembersInfo> symmetric;
  // This setting is static and not part of the finder, so it would outlast the test if it were
  // left on.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionSymmetricPairSearch1, 1);
  const bool grouped = finder.GroupFoundRelationshipMembersBySymmetry(
      members, ZEM::GeometricFindRelationshipTypeIdentical, &info, groups, symmetric);
  // Reset before the first expectation, which is why the outcome is kept in a variable instead of
  // being checked in the call.
  ZEM::StaticData::SetAbortAtReport(ZEM::CodePositionSymmetricPairSearch1, 0);
  EXPECT_FALSE(grouped);
  // The false return alone does not say why the grouping stopped; the finder's result identifies
  // it as an abort.
  EXPECT_EQ(finder.GetResult(), ZEM::ResultTypeAborted);
  EXPECT_TRUE(groups.empty());
  EXPECT_TRUE(symmetric.empty());
}

// Runs the pre-selection by itself, with no pair planes recorded in the cache. It has to rule out
// a plane from the members' positions alone.
TEST_F(GeometricFinderSymmetricGroupsTest, PlanesWithNoPairAcrossThemAreExcluded) {
  UsePlanes({m_planeX, m_planeY, m_planeZ});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  FoundRelationshipAuxInfo::PlaneKeySet excluded;
  std::vector<GeometricFinder::DistanceBuckets> buckets;
  ASSERT_TRUE(finder.TestGroupFoundRelationshipMembersBySymmetryOptimisation(
      m_holes, ZEM::GeometricFindRelationshipTypeIdentical, nullptr, excluded, buckets));
  // There is one entry per given plane, and the excluded plane keeps its place, so the indices
  // still match the list of plane keys.
  ASSERT_EQ(buckets.size(), 3u);
  EXPECT_EQ(excluded, (FoundRelationshipAuxInfo::PlaneKeySet{{m_planeZ, nullptr}}))
      << "every hole lies above z = -5";
  // Mirror images lie at one distance from any point of their plane: one bucket holds both.
  const std::vector<GeometricFinder::SymmetryFinder::PlaneKey> keys = finder.GivenPlaneKeys();
  // The buckets are indexed by position in the finder's own key list, which need not follow the
  // order passed to UsePlanes. A missing key would give the list's size, which the assertion below
  // catches before the index is used.
  const size_t x = static_cast<size_t>(
      std::find(keys.begin(), keys.end(), PlaneKey(m_planeX, nullptr)) - keys.begin());
  ASSERT_LT(x, keys.size());
  bool together = false;
  for (const auto& [key, entries] : buckets[x]) {
    (void)key;
    // Entries carry a member index and a sense. Only the index matters here, and the set also
    // absorbs a member entered more than once. Holes 0 and 1 lie at x = 5 and x = 15, each 5 from
    // the plane, so some bucket must hold both.
    std::set<int> indices;
    for (const auto& [member, sense] : entries) indices.insert(member);
    together = together || (indices.count(0) != 0 && indices.count(1) != 0);
  }
  EXPECT_TRUE(together);

  // Lies-on kinds and an empty list have no pre-selection.
  EXPECT_FALSE(finder.TestGroupFoundRelationshipMembersBySymmetryOptimisation(
      m_holes, ZEM::GeometricFindRelationshipTypeLiesOnPlane, nullptr, excluded, buckets));
  EXPECT_FALSE(finder.TestGroupFoundRelationshipMembersBySymmetryOptimisation(
      {}, ZEM::GeometricFindRelationshipTypeIdentical, nullptr, excluded, buckets));
}

// The top face has sense 0 for both planes. Under automatic behaviour that is a fifth combination
// beside the four of the holes. When merging into the positive side, 0 counts as +1, so the face
// joins the hole that is positive for both planes and four groups remain.
TEST_F(GeometricFinderSymmetricGroupsTest, AMemberOnBothPlanesMergesIntoThePositiveSide) {
  UsePlanes({m_planeX, m_planeY});
  const FoundRelationshipAuxInfo::PlaneKeySet planes{{m_planeX, nullptr}, {m_planeY, nullptr}};
  Members members = m_holes;
  members.push_back(m_top);  // its box centre lies on both planes
  for (const auto behaviour : {ZEM::SelfSymmetricBehaviourTypeAutomatic,
                               ZEM::SelfSymmetricBehaviourTypeMergeIntoPositiveSide}) {
    SCOPED_TRACE(behaviour);
    // Set before the finder is built, and each pass builds a new one, so no grouping carries over
    // from the other behaviour.
    m_options->SetSelfSymmetricBehaviour(behaviour);
    GeometricFinder finder(m_session, true, true);
    finder.Initialise(true, m_options);
    finder.TestSetupFindOptions(true, m_options);
    FoundRelationshipAuxInfo info(ZEM::GeometricFindRelationshipTypeIdentical, -1);
    std::vector<Members> groups;
    std::vector<int> groupOf;
    finder.GroupMembersBySenses(members, ZEM::GeometricFindRelationshipTypeIdentical, &info, planes,
                                groups, groupOf);
    // One entry per member, giving the index of its group; the top face was added last and is
    // entry 4.
    ASSERT_EQ(groupOf.size(), 5u);
    if (behaviour == ZEM::SelfSymmetricBehaviourTypeAutomatic) {
      EXPECT_EQ(groups.size(), 5u) << "on the planes is a side of its own";
      continue;
    }
    ASSERT_EQ(groups.size(), 4u);
    int positive = -1;
    // Finds the hole with sense +1 for both planes by searching, because the planes decide which
    // side is positive. The set holds exactly two keys, so its first and last are both planes.
    for (int i = 0; i < 4; ++i)
      if (info.memberSenses[*planes.begin()][m_holes[i]] == 1 &&
          info.memberSenses[*planes.rbegin()][m_holes[i]] == 1)
        positive = i;
    ASSERT_GE(positive, 0);
    EXPECT_EQ(groupOf[4], groupOf[static_cast<size_t>(positive)]);
  }
}

TEST_F(GeometricFinderSymmetricGroupsTest, ChainsOnlyInObjectBasedMirrorsMode) {
  UsePlanes({m_planeX});
  for (const auto mode :
       {ZEM::FindGeometricMirrorsModeOff, ZEM::FindGeometricMirrorsModeRelationshipBased,
        ZEM::FindGeometricMirrorsModeObjectBased}) {
    SCOPED_TRACE(mode);
    m_options->SetFindGeometricMirrorsMode(mode);
    GeometricFinder finder(m_session, true, true);
    finder.Initialise(true, m_options);
    finder.TestSetupFindOptions(true, m_options);
    // Confirms that the mode reached the finder. The chain is null in all three modes, so the
    // check below could not show a mode that was ignored.
    ASSERT_EQ(finder.GetFindGeometricMirrorsMode(), mode);
    // The top face has no mirror image about x = 10 but itself.
    EXPECT_EQ(finder.FindSymmetryChain({m_top.tag, nullptr}), nullptr);
  }
}

TEST_F(GeometricFinderSymmetricGroupsTest, AGroupHoldingAllItsCandidatesHasNoMirrors) {
  UsePlanes({m_planeX, m_planeY});
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  std::vector<RefDefPair> group;
  for (const FoundRelationshipMember& hole : m_holes) group.emplace_back(hole.tag, nullptr);
  // Starts with a dummy entry, so the list ends up empty only if the call clears what it was
  // given.
  std::vector<RefDefPair> candidates{{1, nullptr}};
  finder.CollectSymmetryCandidates(group, candidates);
  EXPECT_TRUE(candidates.empty()) << "the grid's only cylinders are the group";
  std::vector<FoundRelationship*> relationships;
  // Finding no mirrors is a normal outcome: the call returns true and adds no relationship.
  EXPECT_TRUE(finder.TestFindConnectedSymmetricGroups(group, {}, {}, relationships));
  EXPECT_TRUE(relationships.empty());
}

}  // namespace
}  // namespace modeltest
