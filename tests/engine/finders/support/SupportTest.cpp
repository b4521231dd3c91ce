// Redundant conditions as their builders make them, the redundant-data manager's life cycle,
// and the ortho-lock excluder's set-up, on pairs of the faces of a real block.
#include <lithocore/lx.h>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/GeometryData.h"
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

TEST_F(SupportTest, ConditionQueriesBySubset) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3];
  RedundantCondition condition(RedundantConditionTypePatternOccurrences, {{c, a}, {b, d}}, 1);
  std::vector<RefDefPair> all;
  condition.GetAllRefDefPairs(all);
  EXPECT_EQ(all, (std::vector<RefDefPair>{c, a, b, d})) << "subset by subset, each in its order";
  int32_t subset = 7;
  EXPECT_TRUE(condition.IsRefDefPairInRedundantCondition(d, subset));
  EXPECT_EQ(subset, 1);
  EXPECT_FALSE(condition.IsRefDefPairInRedundantCondition(m_pairs[4], subset));
  EXPECT_EQ(subset, -1);
  std::set<int32_t> subsets{5};
  EXPECT_TRUE(condition.AreRefDefPairsInRedundantCondition({d, m_pairs[4], b}, subsets));
  EXPECT_EQ(subsets, (std::set<int32_t>{1}));
  EXPECT_FALSE(condition.AreRefDefPairsInRedundantCondition({m_pairs[5]}, subsets));
  EXPECT_TRUE(subsets.empty());
  EXPECT_FALSE(condition.AreRefDefPairsInRedundantCondition({}, subsets));
  EXPECT_TRUE(condition.IsRefDefPairInPreferredSubset(b));
  EXPECT_FALSE(condition.IsRefDefPairInPreferredSubset(a));
  EXPECT_FALSE(condition.IsRefDefPairInPreferredSubset(m_pairs[5]));
  RedundantCondition none(RedundantConditionTypeRigidFeature, {a, b}, -1);
  EXPECT_FALSE(none.IsRefDefPairInPreferredSubset(a)) << "no preferred subset, not even 0";

  // Validity bits and the owned geometry; a copy drops the external pairs only.
  condition.SetValidForAllTypes();
  EXPECT_EQ(condition.GetValidRelationshipTypes(), 0x7FFFu);
  condition.SetUnvalidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
  EXPECT_FALSE(condition.IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeSymmetric));
  EXPECT_TRUE(condition.IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeLiesOnEdge));
  condition.SetValidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
  EXPECT_EQ(condition.GetValidRelationshipTypes(), 0x7FFFu);
  GeometryData plane;
  plane.geometryType = ZEM::GeometricFindGeometryTypePlane;
  condition.SetConditionGeometry(plane);
  condition.SetExternalRefDefPairs({a, d});
  condition.SetExternalRefDefPairs(condition.GetExternalRefDefPairs());
  EXPECT_EQ(condition.GetExternalRefDefPairs().size(), 2u) << "its own set changes nothing";
  RedundantCondition copy(condition);
  ASSERT_NE(copy.GetConditionGeometry(), nullptr);
  EXPECT_NE(copy.GetConditionGeometry(), condition.GetConditionGeometry());
  EXPECT_EQ(copy.GetConditionGeometry()->geometryType, ZEM::GeometricFindGeometryTypePlane);
  EXPECT_TRUE(copy.GetExternalRefDefPairs().empty());
}

// Which conditions may relate the groups of one found relationship to each other.
TEST_F(SupportTest, ConditionSuitabilityForBetweenGroups) {
  using T = ZEM::GeometricFindRelationshipType;
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2];
  struct Row {
    const char* name;
    RedundantConditionType kind;
    RedundantCondition::Subsets subsets;
    bool allTypes;  // else same direction and perpendicular only
    T type;
    bool suitable;
  };
  const Row rows[] = {
      {"offset faces, same plane", RedundantConditionTypeOffsetFaces, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeSamePlane, true},
      {"plate border, not valid for identical", RedundantConditionTypePlateBorderFaces,
       {{a}, {b}}, false, ZEM::GeometricFindRelationshipTypeSameDirection, false},
      {"rigid feature", RedundantConditionTypeRigidFeature, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeSamePlane, false},
      {"offset relations", RedundantConditionTypeOffsetRelations, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeOffset, false},
      {"offset sides, same plane", RedundantConditionTypeOffsetSides, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeSamePlane, true},
      {"offset sides, identical", RedundantConditionTypeOffsetSides, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeIdentical, false},
      {"offset sides, symmetric", RedundantConditionTypeOffsetSides, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeSymmetric, false},
      {"symmetric sides, tangent at edge", RedundantConditionTypeSymmetricSides, {{a}, {b}},
       true, ZEM::GeometricFindRelationshipTypeTangentAtEdge, false},
      {"symmetric sides, symmetric", RedundantConditionTypeSymmetricSides, {{a}, {b}}, true,
       ZEM::GeometricFindRelationshipTypeSymmetric, true},
      {"flange column then one row face", RedundantConditionTypeContourFlange, {{a, b}, {c}},
       true, ZEM::GeometricFindRelationshipTypeSamePlane, false},
      {"flange rows of one face each", RedundantConditionTypeContourFlange, {{a}, {b}, {c}},
       true, ZEM::GeometricFindRelationshipTypeSamePlane, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RedundantCondition condition(row.kind, row.subsets, -1);
    if (row.allTypes) {
      condition.SetValidForAllTypes();
    } else {
      condition.SetValidForType(ZEM::GeometricFindRelationshipTypeSameDirection);
      condition.SetValidForType(ZEM::GeometricFindRelationshipTypePerpendicular);
    }
    EXPECT_EQ(condition.IsSuitableForBetweenGroupCondition(row.type), row.suitable);
  }
  int code = 9;
  EXPECT_TRUE(RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeOffsetFaces,
                                                             code));
  EXPECT_EQ(code, 5);
  EXPECT_TRUE(RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeOffsetSides,
                                                             code));
  EXPECT_EQ(code, 0);
  code = 9;
  EXPECT_FALSE(RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeSlotdogs,
                                                              code));
  EXPECT_EQ(code, 9);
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
