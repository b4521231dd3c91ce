// The session finder's ignore rules on a real holed block: a seed whose geometry the find does
// not look for is ignored whole, reports nothing and leaves the cache alone; the pure-blend memo
// ignores an entity only while nothing relates it.
#include "FinderOptionsSessionTest.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class RelationshipFinderIgnoreTest : public FinderOptionsSessionTest {
 protected:
  using R = ZEM::GeometricFindRelationshipType;

  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    // Planes only: the hole's cylinder is of no interest to the find.
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R kind : {ZEM::GeometricFindRelationshipTypeIdentical,
                   ZEM::GeometricFindRelationshipTypeSamePlane})
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane,
                              ZEM::GeometricFindLevelAll);
    const ZEMBody body = Body(fx::BlockWithHoleGrid(1, 1));
    for (int32_t face : fx::Faces(body.GetTag()))
      if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) m_hole = face;
    ASSERT_NE(m_hole, 0);
    m_finder = &m_session->GetRelationshipFinder();
    m_finder->Initialise(m_options);
  }

  int32_t m_hole = 0;
  RelationshipFinder* m_finder = nullptr;
};

TEST_F(RelationshipFinderIgnoreTest, AnIgnoredSeedAsksForNothingAndFindsNothing) {
  const RefDefPair seed{m_hole, nullptr};
  EXPECT_TRUE(m_finder->TestIgnoreSeed(seed));
  uint32_t mask = 0;
  m_finder->GetRelationshipTypesToIgnore(mask, seed);
  EXPECT_EQ(mask, kAllRelationshipTypes);
  // The kinds the find is told to leave out are never dropped from the mask.
  m_finder->TestSetFindState({}, {}, 1u << 20);
  m_finder->GetRelationshipTypesToIgnore(mask, seed);
  EXPECT_EQ(mask, kAllRelationshipTypes | (1u << 20));

  std::vector<FoundRelationship*> found;
  auto result = static_cast<ZEM::ResultType>(5);
  EXPECT_TRUE(m_finder->FindRelationshipsForSeed(seed, true, false, nullptr, found, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(found.empty());
  EXPECT_FALSE(m_finder->GetGeometricFinder()->IsRefDefPairCompleted(seed));
  bool completed = false;
  m_finder->GetFoundRelationships(seed, found, &completed);
  EXPECT_TRUE(completed) << "an ignored seed counts as done";
  EXPECT_TRUE(found.empty());
}

TEST_F(RelationshipFinderIgnoreTest, PureBlendMemoIgnoresOnlyUnrelatedEntities) {
  const std::vector<int32_t> faces = fx::Faces(m_session->EntityGetParentBody(m_hole).GetTag());
  const int32_t plane = faces.front() == m_hole ? faces.back() : faces.front();
  struct Case {
    std::set<int32_t> related;
    std::map<int32_t, bool> memo;
    bool ignored;
  } cases[] = {
      {{}, {}, false},
      {{}, {{plane, true}}, true},
      {{plane}, {{plane, true}}, false},
      {{}, {{plane, false}}, false},
  };
  for (const Case& c : cases) {
    m_finder->TestSetFindState(c.related, c.memo, 0);
    EXPECT_EQ(m_finder->IgnoreEntity(plane), c.ignored)
        << c.related.size() << " related, " << c.memo.size() << " memo";
  }
  // No edit replaces anything, so nothing is a dependent offset of a replaced entity.
  EXPECT_FALSE(m_finder->IsDependentOffsetOfEntityBeingReplaced(plane));
  // A plain hole is no blend, so no pure blend either.
  EXPECT_FALSE(m_finder->IsEntityPureBlend(m_hole));
  EXPECT_FALSE(m_finder->IsEntityPureBlend(plane));
}

}  // namespace
}  // namespace modeltest
