// Redundant conditions as their builders make them, the redundant-data manager's life cycle,
// and the ortho-lock excluder's set-up, on pairs of the faces of a real block.
#include <lithocore/lx.h>

#include "BlockPairsTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/OrtholockFaceExcluder.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"

namespace modeltest {
namespace {

using SupportTest = BlockPairsTest;

// A pair lands in one subset only, at its first occurrence; empty subsets are never kept.
TEST_F(SupportTest, ConditionSubsetsHoldEachPairOnce) {
  // The expected lists only hold if a, b and c are different pairs; two equal ones would be merged
  // by the rule under test and the subsets would shrink.
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2];
  using Subsets = RedundantCondition::Subsets;
  struct Row {
    const char* name;
    // With asPairs set the constructor reads input[0] alone, while the re-adding check further
    // down passes the whole input in either case.
    Subsets input;
    bool asPairs;  // the pair-vector constructor, one subset per pair
    Subsets expected;
  };
  // In the second row {a, b} is kept whole, {b, c} loses b and keeps c, and {b} loses its only
  // pair and vanishes, which leaves {a, b}, {c}.
  const Row rows[] = {
      {"pairs a, b, a", {{a, b, a}}, true, {{a}, {b}}},
      {"subsets {a, b}, {b, c}, {b}", {{a, b}, {b, c}, {b}}, false, {{a, b}, {c}}},
      {"a repeat inside one subset", {{a, a, b}}, false, {{a, b}}},
      {"an empty subset", {{}, {c}}, false, {{c}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The last argument is the index of the preferred subset; -1 means there is none, and it is
    // read back unchanged at the end of the loop.
    RedundantCondition condition =
        row.asPairs ? RedundantCondition(RedundantConditionTypeRigidFeature, row.input[0], -1)
                    : RedundantCondition(RedundantConditionTypeRigidFeature, row.input, -1);
    EXPECT_EQ(condition.GetRefDefPairSubsets(), row.expected);
    // The return value tells whether anything new went in. Each pair is already known from
    // construction, so the subsets come out empty and are dropped.
    EXPECT_FALSE(condition.AddRefDefPairSubsets(row.input)) << "adding again adds nothing";
    // These constructors name no relationship type, so the mask starts at zero and the condition
    // applies to nothing until a type is set.
    EXPECT_EQ(condition.GetValidRelationshipTypes(), 0u);
    EXPECT_EQ(condition.GetPreferredSubsetID(), -1);
  }
  // Adding new pairs appends subsets after the old ones.
  RedundantCondition grown(RedundantConditionTypePatternOccurrences, Subsets{{a}}, 0);
  // Of b, a and c only a is known, so b and c each become a subset of their own. Since they go
  // behind {a}, a preferred index given earlier, here 0, still points at the same subset.
  EXPECT_TRUE(grown.AddRefDefPairs({b, a, c}));
  EXPECT_EQ(grown.GetRefDefPairSubsets(), (Subsets{{a}, {b}, {c}}));
}

TEST_F(SupportTest, ConditionValidForOneTypeAndItsCopy) {
  // This constructor takes a relationship type as its second argument and sets that one bit; the
  // enum value itself is the bit position in the mask.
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
  // The original was given no geometry, so the copy has to carry the null over instead of cloning
  // through it.
  EXPECT_EQ(copy.GetConditionGeometry(), nullptr);
  EXPECT_TRUE(copy.GetExternalRefDefPairs().empty());
  // A copy that took the subsets without the lookup index would see this pair as new and list it a
  // second time.
  EXPECT_FALSE(copy.AddRefDefPairs({m_pairs[2]})) << "the copy's index knows its pairs";
}

TEST_F(SupportTest, ConditionQueriesBySubset) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3];
  // Subset 0 is {c, a} and subset 1, the preferred one, is {b, d}. Placing c before a shows that
  // the order given is kept and not sorted.
  RedundantCondition condition(RedundantConditionTypePatternOccurrences, {{c, a}, {b, d}}, 1);
  std::vector<RefDefPair> all;
  condition.GetAllRefDefPairs(all);
  EXPECT_EQ(all, (std::vector<RefDefPair>{c, a, b, d})) << "subset by subset, each in its order";
  // Starting at 7, a value no subset here has, shows that the output is written on a hit and reset
  // to -1 on a miss.
  int32_t subset = 7;
  EXPECT_TRUE(condition.IsRefDefPairInRedundantCondition(d, subset));
  EXPECT_EQ(subset, 1);
  EXPECT_FALSE(condition.IsRefDefPairInRedundantCondition(m_pairs[4], subset));
  EXPECT_EQ(subset, -1);
  // The stale 5 must disappear, since the result set is replaced and not extended. One known pair
  // is enough for true: d and b both give subset 1, and the unknown pair between them adds
  // nothing.
  std::set<int32_t> subsets{5};
  EXPECT_TRUE(condition.AreRefDefPairsInRedundantCondition({d, m_pairs[4], b}, subsets));
  EXPECT_EQ(subsets, (std::set<int32_t>{1}));
  EXPECT_FALSE(condition.AreRefDefPairsInRedundantCondition({m_pairs[5]}, subsets));
  EXPECT_TRUE(subsets.empty());
  // An empty request has no hit and so answers false; the question is whether some pair belongs,
  // not whether all of them do.
  EXPECT_FALSE(condition.AreRefDefPairsInRedundantCondition({}, subsets));
  EXPECT_TRUE(condition.IsRefDefPairInPreferredSubset(b));
  EXPECT_FALSE(condition.IsRefDefPairInPreferredSubset(a));
  EXPECT_FALSE(condition.IsRefDefPairInPreferredSubset(m_pairs[5]));
  RedundantCondition none(RedundantConditionTypeRigidFeature, {a, b}, -1);
  // The pair constructor put a into subset 0, so reading -1 as the first subset would wrongly give
  // true here.
  EXPECT_FALSE(none.IsRefDefPairInPreferredSubset(a)) << "no preferred subset, not even 0";

  // Validity bits and the owned geometry; a copy drops the external pairs only.
  condition.SetValidForAllTypes();
  // Bits 0 to 14 are set, one for each of fifteen relationship types, so a further type would
  // change this mask.
  EXPECT_EQ(condition.GetValidRelationshipTypes(), 0x7FFFu);
  // Clearing and setting again touch a single bit: symmetric goes off while lies-on-edge stays on,
  // and setting symmetric once more restores the full 0x7FFF.
  condition.SetUnvalidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
  EXPECT_FALSE(condition.IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeSymmetric));
  EXPECT_TRUE(condition.IsValidForRelationshipType(ZEM::GeometricFindRelationshipTypeLiesOnEdge));
  condition.SetValidForType(ZEM::GeometricFindRelationshipTypeSymmetric);
  EXPECT_EQ(condition.GetValidRelationshipTypes(), 0x7FFFu);
  GeometryData plane;
  plane.geometryType = ZEM::GeometricFindGeometryTypePlane;
  condition.SetConditionGeometry(plane);
  condition.SetExternalRefDefPairs({a, d});
  // Hands the condition its own set. If the getter returns a reference, a setter that empties its
  // set before reading the argument would lose both pairs.
  condition.SetExternalRefDefPairs(condition.GetExternalRefDefPairs());
  EXPECT_EQ(condition.GetExternalRefDefPairs().size(), 2u) << "its own set changes nothing";
  RedundantCondition copy(condition);
  ASSERT_NE(copy.GetConditionGeometry(), nullptr);
  // The copy needs a geometry object of its own, because two conditions owning one pointer would
  // both release it. The type compared next shows that the content came along.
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
    // With false the identical bit stays clear. That is what turns the plate border row down,
    // although the type it asks about, same direction, is set.
    bool allTypes;  // else same direction and perpendicular only
    T type;
    bool suitable;
  };
  // Three things decide the answer: the kind, the validity bits and the shape of the subsets.
  // Rigid features and offset relations are refused with all bits set. Offset sides pass for same
  // plane but not for identical or symmetric, whereas symmetric sides do pass for symmetric. The
  // flange rows differ in shape alone: {a, b}, {c} is refused and {a}, {b}, {c} accepted.
  const Row rows[] = {
      {"offset faces, same plane",
       RedundantConditionTypeOffsetFaces,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeSamePlane,
       true},
      {"plate border, not valid for identical",
       RedundantConditionTypePlateBorderFaces,
       {{a}, {b}},
       false,
       ZEM::GeometricFindRelationshipTypeSameDirection,
       false},
      {"rigid feature",
       RedundantConditionTypeRigidFeature,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeSamePlane,
       false},
      {"offset relations",
       RedundantConditionTypeOffsetRelations,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeOffset,
       false},
      {"offset sides, same plane",
       RedundantConditionTypeOffsetSides,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeSamePlane,
       true},
      {"offset sides, identical",
       RedundantConditionTypeOffsetSides,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeIdentical,
       false},
      {"offset sides, symmetric",
       RedundantConditionTypeOffsetSides,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeSymmetric,
       false},
      {"symmetric sides, tangent at edge",
       RedundantConditionTypeSymmetricSides,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeTangentAtEdge,
       false},
      {"symmetric sides, symmetric",
       RedundantConditionTypeSymmetricSides,
       {{a}, {b}},
       true,
       ZEM::GeometricFindRelationshipTypeSymmetric,
       true},
      {"flange column then one row face",
       RedundantConditionTypeContourFlange,
       {{a, b}, {c}},
       true,
       ZEM::GeometricFindRelationshipTypeSamePlane,
       false},
      {"flange rows of one face each",
       RedundantConditionTypeContourFlange,
       {{a}, {b}, {c}},
       true,
       ZEM::GeometricFindRelationshipTypeSamePlane,
       true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new condition for each row, since validity bits add up and would carry over from one row
    // to the next.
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
  EXPECT_TRUE(
      RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeOffsetFaces, code));
  EXPECT_EQ(code, 5);
  // Zero is a real code, so a caller has to look at the returned bool, not at the number, to learn
  // whether the kind has one.
  EXPECT_TRUE(
      RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeOffsetSides, code));
  EXPECT_EQ(code, 0);
  // Set back to 9, which neither successful call produced, to show that a kind without a code
  // leaves the output untouched.
  code = 9;
  EXPECT_FALSE(
      RedundantCondition::RedundantConditionTypeCode(RedundantConditionTypeSlotdogs, code));
  EXPECT_EQ(code, 9);
}

// Conditions are listed per pair under their own kind; an entry, even empty, means examined,
// and the kinds examined on every request answer "not processed" while still yielding the list.
TEST_F(SupportTest, RedundantDataManagerBookkeepingPerPairAndKind) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3];
  // No finder is needed here, because the conditions are filed by hand and nothing is searched
  // for.
  RedundantDataManager manager(m_session, nullptr);
  // This condition lives on the stack. The manager must turn it away for having no pairs; if it
  // took ownership, it would later delete an object that was never allocated with new.
  RedundantCondition empty(RedundantConditionTypeFixed, std::vector<RefDefPair>{}, -1);
  manager.TestAddRedundantCondition(&empty);
  manager.AddRedundantCondition(nullptr);
  EXPECT_TRUE(manager.TestIsCleared()) << "an empty condition stays the caller's";

  // Filing a condition that has pairs hands it to the manager, which is why these come from new
  // and are not deleted here. The pointers must not be followed after Clear.
  auto* pattern = new RedundantCondition(RedundantConditionTypePatternOccurrences,
                                         RedundantCondition::Subsets{{a, b}}, 0);
  auto* fixed = new RedundantCondition(RedundantConditionTypeFixed, std::vector<RefDefPair>{a}, -1);
  auto* mirror = new RedundantCondition(RedundantConditionTypeMirrorSidesAndPatternOccurrences,
                                        std::vector<RefDefPair>{d}, -1);
  // A null among the conditions is skipped without stopping the ones behind it, so fixed is still
  // filed.
  manager.AddRedundantConditions({pattern, nullptr, fixed});
  manager.TestAddRedundantCondition(mirror);
  // Pair c is not in the pattern's own subsets. This files the existing condition under one more
  // pair and makes no second owner.
  manager.AddRedundantConditionForRefDefPair(c, pattern);
  manager.AddRedundantConditionForRefDefPair(c, nullptr);
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  EXPECT_EQ(all, (std::vector<RedundantCondition*>{pattern, fixed, mirror}))
      << "a further pair does not list the condition again";

  std::vector<RedundantCondition*> collected{mirror};
  manager.CollectRedundantConditionsOfRefDefPair(a, collected);
  // The pattern was filed before fixed but comes after it here, so the order follows the kind and
  // not the time of filing. The mirror condition already in the vector ends up last.
  EXPECT_EQ(collected, (std::vector<RedundantCondition*>{fixed, pattern, mirror}))
      << "the higher kind first, the output kept";
  // Found through the extra filing under c, since the lookup goes by the manager's per-pair lists
  // and not by the subsets inside the condition.
  EXPECT_EQ(manager.GetFirstRedundantConditionOfType(c, RedundantConditionTypePatternOccurrences),
            pattern);
  EXPECT_EQ(manager.GetFirstRedundantConditionOfType(c, RedundantConditionTypeFixed), nullptr);
  // A pair that was never filed gives null, just like a known pair without a condition of that
  // kind, so this result cannot tell the two apart.
  EXPECT_EQ(manager.GetFirstRedundantConditionOfType(m_pairs[5], RedundantConditionTypeFixed),
            nullptr);

  // Filing the pattern already made an entry for b. Marking must leave that entry alone, because
  // replacing it with an empty one would lose the pattern for this pair.
  manager.MarkRefDefPairProcessedForRedundantConditionsOfType(
      b, RedundantConditionTypePatternOccurrences);
  std::vector<RedundantCondition*> out;
  EXPECT_TRUE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      b, RedundantConditionTypePatternOccurrences, &out));
  EXPECT_EQ(out, std::vector<RedundantCondition*>{pattern}) << "marking keeps the list";
  EXPECT_EQ(manager.TestIsRefDefPairProcessedForRedundantConditionsOfType(
                b, RedundantConditionTypePatternOccurrences),
            1u);
  // The fixed and mirror kinds are looked at again on every request, yet yield their lists.
  EXPECT_FALSE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      a, RedundantConditionTypeFixed, &out));
  // The vector still held the pattern from the query before, so equality also shows that the
  // output is replaced and not added to.
  EXPECT_EQ(out, std::vector<RedundantCondition*>{fixed});
  EXPECT_FALSE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      d, RedundantConditionTypeMirrorSidesAndPatternOccurrences, &out));
  EXPECT_EQ(out, std::vector<RedundantCondition*>{mirror});
  // The test accessor follows the same rule as the public query: 0 for the fixed kind although a
  // has a list under it, against 1 for the pattern kind above.
  EXPECT_EQ(
      manager.TestIsRefDefPairProcessedForRedundantConditionsOfType(a, RedundantConditionTypeFixed),
      0u);
  // Pair d has an entry for the mirror kind only, so asking for fixed has to empty the vector,
  // which still holds the mirror condition.
  manager.GetRedundantConditionsOfTypeForRefDefPair(d, RedundantConditionTypeFixed, out);
  EXPECT_TRUE(out.empty());

  // Clear drops the examined marks together with the conditions; a mark left behind would make b
  // look processed with nothing to show for it.
  manager.Clear();
  EXPECT_TRUE(manager.TestIsCleared());
  EXPECT_FALSE(manager.IsRefDefPairProcessedForRedundantConditionsOfType(
      b, RedundantConditionTypePatternOccurrences));
  // The vector still holds three pointers to conditions the manager has let go, so the call has to
  // reset it and not append.
  manager.GetAllRedundantConditions(all);
  EXPECT_TRUE(all.empty());
}

// Kinds without a builder are marked examined with an empty list; only the cached ones then
// answer "processed".
TEST_F(SupportTest, RedundantDataManagerKindsWithoutBuilder) {
  const RefDefPair seed = m_pairs[4];
  struct Row {
    RedundantConditionType kind;
    bool cached;
  };
  const Row rows[] = {{RedundantConditionTypePlateLayerFaces, true},
                      {RedundantConditionTypeBetweenGroups, false},
                      {RedundantConditionTypeMirrorPairs, true},
                      {RedundantConditionTypeMirrorSides, true}};
  // One manager serves all rows. Entries are kept by pair and kind, so the marks of earlier rows
  // do not answer for later ones on the same seed.
  RedundantDataManager manager(m_session, nullptr);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    // Starts with a null entry so that an output left untouched would fail the emptiness check.
    std::vector<RedundantCondition*> out{nullptr};
    // This has to run before the query, since it makes the empty entry; without an entry even a
    // cached kind answers false.
    manager.TestFindRedundantConditionsOfType(seed, row.kind, &out);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(manager.IsRefDefPairProcessedForRedundantConditionsOfType(seed, row.kind, &out),
              row.cached);
    EXPECT_TRUE(out.empty());
  }
  std::vector<RedundantCondition*> all;
  manager.GetAllRedundantConditions(all);
  EXPECT_TRUE(all.empty());
  // The empty entries count as state, so the manager is not cleared even though it lists no
  // condition at all.
  EXPECT_FALSE(manager.TestIsCleared());
}

// A lone member of a relationship other than identical is only marked processed.
TEST_F(SupportTest, RedundantDataUpdateMarksLoneMembers) {
  GeometricFinder finder(m_session, true, false);
  // Declared after the finder, whose address it is given and works through during the update, so
  // that it is destroyed first.
  RedundantDataManager manager(m_session, &finder);
  FoundRelationship* lone = FoundRelationship::Create(
      ZEM::GeometricFindRelationshipTypeSamePlane, {FoundRelationshipMember(m_pairs[1])}, nullptr);
  ASSERT_NE(lone, nullptr);
  // The pointer is read again after the update, which therefore may mark the relationship but must
  // not delete it.
  finder.GetFoundData().TestAddFoundRelationship(lone);
  manager.UpdateRedundantData();
  EXPECT_TRUE(lone->IsProcessedForRedundantData());
  EXPECT_TRUE(manager.TestIsCleared()) << "no conditions, groups or marks";
  std::vector<FoundRelationship*> left;
  finder.GetFoundData().GetFoundRelationshipsForRedundantData(left);
  EXPECT_TRUE(left.empty()) << "the update took every list the cache handed over";
}

TEST_F(SupportTest, RedundantDataManagerClearsOnRequest) {
  RedundantDataManager manager;
  EXPECT_EQ(manager.GetInteraction(), nullptr);
  EXPECT_TRUE(manager.TestIsCleared());
  manager.SetInteraction(m_session);
  // Initialise takes the finder, null here, and leaves the interaction set just before in place.
  manager.Initialise(nullptr, false);
  EXPECT_EQ(manager.GetInteraction(), m_session);
  // Clearing a manager that holds nothing is allowed and leaves it cleared.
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
  // Copied into a vector so that the order is compared too; the second call must leave none of the
  // first seeds, m_pairs[2] and m_pairs[0], behind.
  EXPECT_EQ(std::vector<RefDefPair>(excluder.TestGetSeeds().begin(), excluder.TestGetSeeds().end()),
            (std::vector<RefDefPair>{m_pairs[1], m_pairs[3]}))
      << "seeds are replaced, in order";
  ZEM::Array<int> tags;
  // The same tag goes in twice and is kept once: three entries in the array give two in the set,
  // which the size check at the end relies on.
  tags.Add(m_pairs[4].first);
  tags.Add(m_pairs[4].first);
  tags.Add(m_pairs[5].first);
  excluder.AddConstructionCallbackObjects(tags);
  EXPECT_EQ(excluder.TestGetCallbackObjectTags(),
            (std::set<int32_t>{m_pairs[4].first, m_pairs[5].first}));
  // The two tables refer to each other: rows leads from 7 to an entry with nullptr and 2, and
  // plates leads from the key of nullptr and 2 back to 7 and 8.
  GeneralCornerPlateRows rows{{7, {{nullptr, 0, 2}}}};
  GeneralCornerRowPlates plates{{{nullptr, 2}, {7, 8}}};
  excluder.SetGeneralCornerData(rows, plates);
  excluder.SetGeneralCornerData(rows, plates);
  EXPECT_EQ(excluder.TestGetGeneralCornerPlateRows().at(7).size(), 1u) << "replaced, not added";
  EXPECT_EQ(excluder.TestGetGeneralCornerRowPlates(), plates);
  excluder.SetMirrorManager(nullptr);
  // The request only resets the state and does not rebuild at once, so the excluder still reports
  // itself as not built.
  excluder.RequestRebuildAndClearExcludedList();
  EXPECT_FALSE(excluder.TestIsBuilt());
  EXPECT_EQ(excluder.GetExcludedCount(), 0u);
  // Seeds and callback tags are inputs from the caller; dropping them here would leave the next
  // build without its starting data.
  EXPECT_EQ(excluder.TestGetSeeds().size(), 2u);
  EXPECT_EQ(excluder.TestGetCallbackObjectTags().size(), 2u);
}

}  // namespace
}  // namespace modeltest
