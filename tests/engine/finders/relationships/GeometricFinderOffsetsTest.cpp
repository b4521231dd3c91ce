// Offset relationships on real bodies: the top and bottom of a thin plate, or the walls of a
// long slot, make one offset relationship between their identical classes with a strong chain,
// a tall block's top and bottom do not, and an entity whose offset group has no pairs is simply
// complete for the kind.
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/support/OffsetEntityGroup.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;

// Runs the finder from one seed face on small solids and checks what it records about offsets to
// other faces. Each test that searches first narrows m_options to identity and offset for one
// geometry type, then hands the options to Initialise and, where a seed is used, to CompleteSeed's
// search. Results are read from the relationships, from the offset chain stored for a pair of
// faces, and from the cache's groups and completion marks. A chain only says that a pair was
// searched and may be weak; in the plate and slot cases an offset relationship appears with a
// strong one.
class GeometricFinderOffsetsTest : public FinderOptionsSessionTest {
 protected:
  // Identity is switched on along with offset because the members of an offset relationship are
  // themselves identical relationships, as the plate test reads them. Clearing every level first
  // keeps other kinds and geometry types out of the search.
  void Enable(ZEM::GeometricFindGeometryType geometry) {
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R kind :
         {ZEM::GeometricFindRelationshipTypeIdentical, ZEM::GeometricFindRelationshipTypeOffset})
      m_options->SetFindLevel(kind, geometry, ZEM::GeometricFindLevelAll);
  }
  // The finder's list also holds the identical classes, so they are filtered out here. The
  // pointers are borrowed: nothing in these tests deletes them.
  static std::vector<FoundRelationship*> Offsets(const GeometricFinder& finder) {
    std::vector<FoundRelationship*> out;
    for (FoundRelationship* relationship : finder.GetFoundRelationships())
      if (relationship->GetType() == ZEM::GeometricFindRelationshipTypeOffset)
        out.push_back(relationship);
    return out;
  }
  static bool OffsetComplete(const GeometricFinder& finder, int32_t face) {
    return finder.TestGetGeometricFinderCache().IsRefDefPairCompletedForRelationshipType(
        {face, nullptr}, ZEM::GeometricFindRelationshipTypeOffset);
  }
};

TEST_F(GeometricFinderOffsetsTest, PlateTopAndBottomAreOffsetOnlyWhenThinEnough) {
  struct Case {
    double height;
    bool strong;
  };
  // Strong needs an overlap of five times the distance: 100 by 100 at 2 is, 10 by 20 at 30
  // is not.
  for (const auto& [height, strong] : {Case{2.0, true}, Case{30.0, false}}) {
    SCOPED_TRACE(height);
    Enable(ZEM::GeometricFindGeometryTypePlane);
    // For the thin plate 5 x 2 = 10 fits well within a side of 100. For the tall block 5 x 30 =
    // 150 exceeds both 10 and 20, so its chain is weak.
    const double side = strong ? 100.0 : 10.0;
    const ZEMBody body = Body(fx::Block(side, strong ? 100.0 : 20.0, height));
    const std::vector<int32_t> tops = UpFacesAt(body, height);
    ASSERT_EQ(tops.size(), 1u);
    // Zero means not found. The absolute value accepts either sense of the z normal, and the
    // height test then tells the two faces apart: the bottom's point is at z = 0, the top's at z =
    // height.
    int32_t bottom = 0;
    for (int32_t face : fx::Faces(body.GetTag())) {
      Vec point;
      Dir normal;
      m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr);
      if (std::fabs(normal.z) > 0.5 && std::fabs(point.z) < 1e-9) bottom = face;
    }
    ASSERT_NE(bottom, 0);
    const int32_t top = tops[0];

    GeometricFinder finder(m_session, true, true);
    finder.Initialise(true, m_options);
    // Only the top is a seed. The bottom has to be reached by the search itself, and completion is
    // checked for the top alone.
    ASSERT_TRUE(finder.CompleteSeed({top, nullptr}, true, nullptr));
    EXPECT_TRUE(OffsetComplete(finder, top));

    // The chain is expected in both cases, even for the tall block: strength decides whether a
    // relationship follows, not whether the search result is kept.
    OffsetChain* chain = finder.GetFoundOffsetChain({top, bottom});
    ASSERT_NE(chain, nullptr) << "the pair was searched";
    EXPECT_EQ(chain, finder.GetFoundOffsetChain({bottom, top})) << "either order";
    EXPECT_EQ(chain->IsStrong(), strong);
    // The sign of the offset is left open, here and for the relationship's value below; only the
    // distance is fixed.
    EXPECT_NEAR(std::fabs(chain->GetOffsetValue()), height, 1e-9);
    std::set<OffsetChain*> chains{chain};
    EXPECT_TRUE(finder.TestGetOffsetFinder().TestCheckFoundOffsetChains(chains));
    // Asked again, the chain is the one found, not a new search.
    OffsetEntityPair pair(top, bottom, height, 0.0);
    EXPECT_EQ(finder.TestGetOffsetFinder().FindOffsetChain(pair), chain);

    const std::vector<FoundRelationship*> offsets = Offsets(finder);
    if (!strong) {
      EXPECT_TRUE(offsets.empty());
      continue;
    }
    ASSERT_EQ(offsets.size(), 1u);
    const FoundRelationship& offset = *offsets.front();
    EXPECT_NEAR(std::fabs(offset.GetValue()), height, 1e-9);
    ASSERT_EQ(offset.GetMemberCount(), 2);
    // The faces sit one level down, inside the identical relationship of each member. Collecting
    // them in a set makes the check independent of which class comes first.
    std::set<int32_t> members;
    for (const FoundRelationshipMember& member : offset.GetMembers()) {
      ASSERT_NE(member.relationship, nullptr) << "identical classes";
      EXPECT_EQ(member.relationship->GetType(), ZEM::GeometricFindRelationshipTypeIdentical);
      EXPECT_EQ(member.relationshipInstance, nullptr);
      std::vector<RefDefPair> pairs;
      member.relationship->GetMembers(pairs);
      for (const RefDefPair& p : pairs) members.insert(p.first);
    }
    EXPECT_EQ(members, (std::set<int32_t>{top, bottom}));

    // A second find starts without chains.
    finder.TestGetOffsetFinder().Clear();
    EXPECT_EQ(finder.GetFoundOffsetChain({top, bottom}), nullptr);
  }
}

// Only the first cylindrical face is seeded, yet every one in the block must end up complete. The
// single group with a pair count of zero shows that the search did run and that an empty group is
// kept.
TEST_F(GeometricFinderOffsetsTest, AnOffsetGroupWithoutPairsCompletesTheSeed) {
  Enable(ZEM::GeometricFindGeometryTypeCylinder);
  const ZEMBody body = Body(fx::BlockWithHole());
  std::vector<int32_t> holes;
  for (int32_t face : fx::Faces(body.GetTag()))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) holes.push_back(face);
  ASSERT_FALSE(holes.empty());
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  ASSERT_TRUE(finder.CompleteSeed({holes[0], nullptr}, true, nullptr));
  EXPECT_TRUE(Offsets(finder).empty());
  for (int32_t hole : holes) EXPECT_TRUE(OffsetComplete(finder, hole));
  const std::vector<OffsetEntityGroup*>& groups =
      finder.TestGetGeometricFinderCache().TestGetOffsetEntityGroups();
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_EQ(groups.front()->GetOffsetPairCount(), 0);
}

TEST_F(GeometricFinderOffsetsTest, SlotWallsAreOffsetAcrossTheSlot) {
  Enable(ZEM::GeometricFindGeometryTypePlane);
  const ZEMBody body = Body(fx::BlockWithSlotRow(1, 80));
  std::vector<int32_t> walls;
  for (int32_t face : fx::Faces(body.GetTag())) {
    if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
    Vec point;
    Dir normal;
    m_lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
    // A normal along y also matches the block's outer sides, so the limits 1 and 39 leave only
    // faces well inside it. The count of two below guards this choice.
    if (std::fabs(normal.y) > 0.5 && point.y > 1 && point.y < 39) walls.push_back(face);
  }
  ASSERT_EQ(walls.size(), 2u);
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  ASSERT_TRUE(finder.CompleteSeed({walls[0], nullptr}, true, nullptr));
  const std::vector<FoundRelationship*> offsets = Offsets(finder);
  ASSERT_EQ(offsets.size(), 1u);
  // The walls are 10 apart, so by the factor of five a strong chain needs an overlap of 50.
  EXPECT_NEAR(std::fabs(offsets.front()->GetValue()), 10.0, 1e-9);
  const OffsetChain* chain = finder.GetFoundOffsetChain({walls[0], walls[1]});
  ASSERT_NE(chain, nullptr);
  EXPECT_TRUE(chain->IsStrong());
  EXPECT_TRUE(OffsetComplete(finder, walls[0]))
      << "the seed's side; the partner completes as a seed";
}

TEST_F(GeometricFinderOffsetsTest, NoOwnerOrDeadEntityGivesNothing) {
  GeometricFinder::OffsetFinder ownerless;
  OffsetEntityPair pair(1, 2, 1.0, 0.0);
  EXPECT_EQ(ownerless.FindOffsetChain(pair), nullptr);

  Enable(ZEM::GeometricFindGeometryTypePlane);
  const ZEMBody body = Body(fx::Block());
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  // The tag is only assumed to be unused. The assertion below stops the test if it ever names a
  // live entity, instead of letting the null check run on a real face.
  const int32_t dead = body.GetTag() + 100000;
  ASSERT_FALSE(m_lx.EntityIs(dead));
  EXPECT_EQ(finder.GetOffsetEntityGroup({dead, nullptr}, nullptr), nullptr);
  // Unlike the hole, whose group without pairs stays in the cache, a dead entity must not leave a
  // group behind.
  EXPECT_TRUE(finder.TestGetGeometricFinderCache().TestGetOffsetEntityGroups().empty());
}

}  // namespace
}  // namespace modeltest
