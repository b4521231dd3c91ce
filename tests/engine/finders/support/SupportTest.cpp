// Redundant conditions as their builders make them, the redundant-data manager's life cycle,
// and the ortho-lock excluder's set-up, on pairs of the faces of a real block.
#include <lithocore/lx.h>

#include "../../model/base/ModelTestSupport.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

class SupportTest : public SessionTest {
 public:
  void SetUp() override {
    SessionTest::SetUp();
    m_block = fx::Block(100, 60, 40);
    for (int32_t face : fx::Faces(m_block)) m_pairs.push_back({face, nullptr});
    ASSERT_EQ(m_pairs.size(), 6u);
  }
  void TearDown() override {
    LX_ENTITY_delete(1, &m_block);
    SessionTest::TearDown();
  }

  int32_t m_block = 0;
  std::vector<RefDefPair> m_pairs;
};

// A pair lands in one subset only, at its first occurrence; empty subsets are never kept.
TEST_F(SupportTest, ConditionSubsetsHoldEachPairOnce) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2];
  using Subsets = RedundantCondition::Subsets;
  struct Row {
    const char* name;
    Subsets input;
    bool asPairs;  // the pair-vector constructor, one subset per pair
    Subsets expected;
  };
  const Row rows[] = {
      {"pairs a, b, a", {{a, b, a}}, true, {{a}, {b}}},
      {"subsets {a, b}, {b, c}, {b}", {{a, b}, {b, c}, {b}}, false, {{a, b}, {c}}},
      {"a repeat inside one subset", {{a, a, b}}, false, {{a, b}}},
      {"an empty subset", {{}, {c}}, false, {{c}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RedundantCondition condition =
        row.asPairs ? RedundantCondition(RedundantConditionTypeRigidFeature, row.input[0], -1)
                    : RedundantCondition(RedundantConditionTypeRigidFeature, row.input, -1);
    EXPECT_EQ(condition.GetRefDefPairSubsets(), row.expected);
    EXPECT_FALSE(condition.AddRefDefPairSubsets(row.input)) << "adding again adds nothing";
    EXPECT_EQ(condition.GetValidRelationshipTypes(), 0u);
    EXPECT_EQ(condition.GetPreferredSubsetID(), -1);
  }
  // Adding new pairs appends subsets after the old ones.
  RedundantCondition grown(RedundantConditionTypePatternOccurrences, Subsets{{a}}, 0);
  EXPECT_TRUE(grown.AddRefDefPairs({b, a, c}));
  EXPECT_EQ(grown.GetRefDefPairSubsets(), (Subsets{{a}, {b}, {c}}));
}

TEST_F(SupportTest, ConditionValidForOneTypeAndItsCopy) {
  RedundantCondition condition(RedundantConditionTypeBetweenGroups,
                               ZEM::GeometricFindRelationshipTypeSamePlane,
                               {{m_pairs[0], m_pairs[1]}, {m_pairs[2]}}, 1);
  EXPECT_EQ(condition.GetValidRelationshipTypes(),
            1u << ZEM::GeometricFindRelationshipTypeSamePlane);
  RedundantCondition copy(condition);
  EXPECT_EQ(copy.GetType(), RedundantConditionTypeBetweenGroups);
  EXPECT_EQ(copy.GetRefDefPairSubsets(), condition.GetRefDefPairSubsets());
  EXPECT_EQ(copy.GetValidRelationshipTypes(), condition.GetValidRelationshipTypes());
  EXPECT_EQ(copy.GetPreferredSubsetID(), 1);
  EXPECT_EQ(copy.GetConditionGeometry(), nullptr);
  EXPECT_TRUE(copy.GetExternalRefDefPairs().empty());
  EXPECT_FALSE(copy.AddRefDefPairs({m_pairs[2]})) << "the copy's index knows its pairs";
}

TEST_F(SupportTest, RedundantDataManagerClearsOnRequest) {
  RedundantDataManager manager;
  EXPECT_EQ(manager.GetInteraction(), nullptr);
  EXPECT_TRUE(manager.TestIsCleared());
  manager.SetInteraction(m_session);
  manager.Initialise(nullptr, false);
  EXPECT_EQ(manager.GetInteraction(), m_session);
  manager.Initialise(nullptr, true);
  EXPECT_TRUE(manager.TestIsCleared());
}

// A rebuild request empties the list and the per-build state; seeds, callback objects, corner
// tables and the mirror manager stay until replaced.
TEST_F(SupportTest, OrtholockExcluderSetUp) {
  OrtholockFaceExcluder excluder(m_session);
  EXPECT_FALSE(excluder.TestIsBuilt());
  EXPECT_EQ(excluder.GetExcludedCount(), 0u);
  excluder.SetInitialSeeds({m_pairs[2], m_pairs[0]});
  excluder.SetInitialSeeds({m_pairs[1], m_pairs[3]});
  EXPECT_EQ(std::vector<RefDefPair>(excluder.TestGetSeeds().begin(), excluder.TestGetSeeds().end()),
            (std::vector<RefDefPair>{m_pairs[1], m_pairs[3]}))
      << "seeds are replaced, in order";
  ZEM::Array<int> tags;
  tags.Add(m_pairs[4].first);
  tags.Add(m_pairs[4].first);
  tags.Add(m_pairs[5].first);
  excluder.AddConstructionCallbackObjects(tags);
  EXPECT_EQ(excluder.TestGetCallbackObjectTags(),
            (std::set<int32_t>{m_pairs[4].first, m_pairs[5].first}));
  GeneralCornerPlateRows rows{{7, {{nullptr, 0, 2}}}};
  GeneralCornerRowPlates plates{{{nullptr, 2}, {7, 8}}};
  excluder.SetGeneralCornerData(rows, plates);
  excluder.SetGeneralCornerData(rows, plates);
  EXPECT_EQ(excluder.TestGetGeneralCornerPlateRows().at(7).size(), 1u) << "replaced, not added";
  EXPECT_EQ(excluder.TestGetGeneralCornerRowPlates(), plates);
  excluder.SetMirrorManager(nullptr);
  excluder.RequestRebuildAndClearExcludedList();
  EXPECT_FALSE(excluder.TestIsBuilt());
  EXPECT_EQ(excluder.GetExcludedCount(), 0u);
  EXPECT_EQ(excluder.TestGetSeeds().size(), 2u);
  EXPECT_EQ(excluder.TestGetCallbackObjectTags().size(), 2u);
}

}  // namespace
}  // namespace modeltest
