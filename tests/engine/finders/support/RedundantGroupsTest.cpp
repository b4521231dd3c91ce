// Redundant groups of a found relationship's members and the between-group condition, from
// conditions on the faces of a real block.
#include <memory>
#include <set>

#include "BlockPairsTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/RedundantGroup.h"
#include "finders/support/RedundantCondition.h"
#include "finders/support/RedundantDataManager.h"

namespace modeltest {
namespace {

using Kind = ZEM::GeometricFindRelationshipType;
using Subsets = RedundantCondition::Subsets;

// The subsets of a condition whatever their order (conditions are taken in pointer order).
std::set<std::vector<RefDefPair>> AsSet(const Subsets& subsets) {
  // Only the order of the subsets is ignored: {{a}, {b}} equals {{b}, {a}}, but the order of the
  // pairs inside one subset still counts, and equal subsets collapse into one.
  return {subsets.begin(), subsets.end()};
}

class RedundantGroupsTest : public BlockPairsTest {
 public:
  // Valid for every relationship type, as the builders make most kinds.
  RedundantCondition* Add(RedundantConditionType kind, const Subsets& subsets,
                          int32_t preferred = -1) {
    // The manager receives the raw pointer and the tests do not delete it. preferred is an index
    // into subsets counted from zero: with {{a, b}, {c, d}}, 1 names {c, d}, while -1 names none.
    auto* condition = new RedundantCondition(kind, subsets, preferred);
    condition->SetValidForAllTypes();
    m_manager->AddRedundantCondition(condition);
    return condition;
  }
  FoundRelationship* Relationship(Kind kind, const std::vector<RefDefPair>& pairs) {
    std::vector<FoundRelationshipMember> members;
    // Members keep the order of pairs, which matters because the tests compare the members of a
    // group in order.
    for (const RefDefPair& pair : pairs) members.emplace_back(pair);
    // The new relationship is created first, then reset deletes the one held before. A pointer
    // returned by an earlier call is therefore dead after the next one.
    m_relationship.reset(FoundRelationship::Create(kind, members, nullptr));
    return m_relationship.get();
  }
  // The members of each group of the relationship, as pairs, in group order.
  std::vector<std::vector<RefDefPair>> Groups() const {
    // Needs a relationship in m_relationship. An empty result means the relationship has no
    // groups, whereas a group without members would show up as an empty inner list.
    std::vector<std::vector<RefDefPair>> out;
    for (RedundantGroup* group : m_relationship->GetRedundantGroups()) {
      out.emplace_back();
      for (const FoundRelationshipMember& member : group->members)
        out.back().emplace_back(member.tag, member.instance);
    }
    return out;
  }
  void SetUp() override {
    BlockPairsTest::SetUp();
    // The base SetUp has to run first, because the manager is built on m_session.
    m_manager = std::make_unique<RedundantDataManager>(m_session, nullptr);
  }
  void TearDown() override {
    // The relationship's members point at groups the manager deletes.
    m_relationship.reset();
    // The manager was built on the session, so it goes before the base class tears down its own
    // part.
    m_manager.reset();
    BlockPairsTest::TearDown();
  }

  std::unique_ptr<RedundantDataManager> m_manager;
  // Declared after m_manager so that it is also destroyed before it, the same order as in
  // TearDown.
  std::unique_ptr<FoundRelationship> m_relationship;
};

TEST_F(RedundantGroupsTest, MembersGroupThroughConditionsHoldingThemApart) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3],
                   e = m_pairs[4];
  struct Row {
    const char* name;
    Kind type;
    std::vector<RefDefPair> members;
    std::vector<std::pair<RedundantConditionType, Subsets>> conditions;
    int32_t preferred;  // of the first condition
    // Both the order of the groups and the order inside a group are compared; an empty list means
    // that no group is made.
    std::vector<std::vector<RefDefPair>> expected;
  };
  // Two members group when a condition holds them in different subsets. In the merging row a is
  // apart from c and b is apart from c, so the shared c joins all three into {a, b, c}. With
  // preferred subset 1, {c, d}, the member c moves ahead of a. The last three rows leave e outside
  // the condition: the pattern then makes nothing for an identical relationship, but still gives
  // {a, c} for a perpendicular one, as does another kind of condition for an identical one.
  const Row rows[] = {
      {"pattern occurrences, preferred subset 0",
       ZEM::GeometricFindRelationshipTypeIdentical,
       {a, c},
       {{RedundantConditionTypePatternOccurrences, {{a, b}, {c, d}}}},
       0,
       {{a, c}}},
      {"the preferred member comes first",
       ZEM::GeometricFindRelationshipTypeIdentical,
       {a, c},
       {{RedundantConditionTypePatternOccurrences, {{a, b}, {c, d}}}},
       1,
       {{c, a}}},
      {"one subset holds both members",
       ZEM::GeometricFindRelationshipTypeSamePlane,
       {a, c},
       {{RedundantConditionTypePatternOccurrences, {{a, c}, {b}}}},
       -1,
       {}},
      {"a condition touching one member only",
       ZEM::GeometricFindRelationshipTypeSamePlane,
       {a, c},
       {{RedundantConditionTypePatternOccurrences, {{a}, {b}}}},
       -1,
       {}},
      {"kind 25 never groups",
       ZEM::GeometricFindRelationshipTypeSamePlane,
       {a, c},
       {{RedundantConditionTypeSymmetricSides, {{a}, {c}}}},
       -1,
       {}},
      {"two groups merged through a third member",
       ZEM::GeometricFindRelationshipTypeSamePlane,
       {a, b, c},
       {{RedundantConditionTypePlateBorderFaces, {{a}, {c}}},
        {RedundantConditionTypeCoincidentControlFaces, {{b}, {c}}}},
       -1,
       {{a, b, c}}},
      {"identical, a pattern grouping two of three members",
       ZEM::GeometricFindRelationshipTypeIdentical,
       {a, c, e},
       {{RedundantConditionTypePatternOccurrences, {{a}, {c}}}},
       -1,
       {}},
      {"perpendicular, a pattern grouping two of three members",
       ZEM::GeometricFindRelationshipTypePerpendicular,
       {a, c, e},
       {{RedundantConditionTypePatternOccurrences, {{a}, {c}}}},
       -1,
       {{a, c}}},
      {"identical, another kind grouping two of three members",
       ZEM::GeometricFindRelationshipTypeIdentical,
       {a, c, e},
       {{RedundantConditionTypePlateBorderFaces, {{a}, {c}}}},
       -1,
       {{a, c}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The old relationship goes before Clear, since its members point at groups held by the
    // manager. Clear then lets each row start without the conditions and groups of the row before.
    m_relationship.reset();
    m_manager->Clear();
    for (size_t i = 0; i < row.conditions.size(); ++i)
      Add(row.conditions[i].first, row.conditions[i].second, i == 0 ? row.preferred : -1);
    FoundRelationship* relationship = Relationship(row.type, row.members);
    // A failure here ends the whole test, not just this row; the trace above tells which row it
    // was.
    ASSERT_NE(relationship, nullptr);
    m_manager->CreateRedundantGroups(relationship);
    EXPECT_EQ(Groups(), row.expected);
    std::vector<RedundantGroup*> owned;
    m_manager->GetAllRedundantGroups(owned);
    // The lists hold pointers, so this checks that they are the very same group objects in the
    // same order, with no extra group left in the manager.
    EXPECT_EQ(owned, relationship->GetRedundantGroups()) << "the manager owns the groups";
  }
}

// A relationship that cannot take groups keeps the ones it has.
TEST_F(RedundantGroupsTest, RejectedOrMissingGroupsLeaveTheRelationshipAsItWas) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3],
                   e = m_pairs[4];
  // The condition holds a and e apart. They are not neighbours in the member list below, so
  // grouping cannot depend on adjacent positions.
  Add(RedundantConditionTypePlateBorderFaces, {{a}, {e}});
  FoundRelationship* relationship =
      Relationship(ZEM::GeometricFindRelationshipTypeIdentical, {a, c, e, b, d});
  m_manager->CreateRedundantGroups(relationship);
  ASSERT_EQ(Groups(), (std::vector<std::vector<RefDefPair>>{{a, e}}));

  // Now c and b are held apart by the pattern, and a and e still by the first condition, but d is
  // in no condition. The identical relationship refuses the new grouping as a whole and keeps {a,
  // e}.
  Add(RedundantConditionTypePatternOccurrences, {{c}, {b}});
  m_manager->CreateRedundantGroups(relationship);
  EXPECT_EQ(Groups(), (std::vector<std::vector<RefDefPair>>{{a, e}}))
      << "a pattern leaving a member ungrouped is refused";
  std::vector<RedundantGroup*> owned;
  m_manager->GetAllRedundantGroups(owned);
  // The refused attempt must not leave groups behind in the manager either.
  EXPECT_EQ(owned, relationship->GetRedundantGroups());

  // This replaces the fixture's relationship, so the pointer named relationship must not be used
  // from here on.
  FoundRelationship* lone = Relationship(ZEM::GeometricFindRelationshipTypeIdentical, {a});
  m_manager->CreateRedundantGroups(lone);
  // The face a does lie in a condition, but a tie needs a second member.
  m_manager->FindBetweenGroupConditions(lone);
  EXPECT_TRUE(lone->GetRedundantGroups().empty());
  EXPECT_EQ(m_manager->GetFirstRedundantConditionOfType(a, RedundantConditionTypeBetweenGroups),
            nullptr)
      << "a lone member makes nothing";
}

TEST_F(RedundantGroupsTest, BetweenGroupConditionTiesTheMembersConditions) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3];
  struct Row {
    const char* name;
    std::vector<std::pair<RedundantConditionType, Subsets>> conditions;
    Subsets expected;  // empty: no condition made
  };
  // In the first row a comes from one condition and b from the other; c and d are not members, so
  // the result is {{a}, {b}}. A condition is made only if both members have one that counts. In
  // the last row neither condition of a counts, which leaves b alone and makes nothing.
  const Row rows[] = {
      {"members of two conditions, the others left out",
       {{RedundantConditionTypePlateBorderFaces, {{a}, {c}}},
        {RedundantConditionTypeCoincidentControlFaces, {{b, d}}}},
       {{a}, {b}}},
      {"a pattern brings its other occurrences",
       {{RedundantConditionTypePatternOccurrences, {{a, c}, {b, d}}}},
       {}},  // pattern occurrences never relate groups
      {"one entity only",
       {{RedundantConditionTypePlateBorderFaces, {{a}, {c}}}},
       {}},
      {"offset faces count while no operation moves them",
       {{RedundantConditionTypeOffsetFaces, {{a}, {d}}},
        {RedundantConditionTypeCoincidentControlFaces, {{b}, {c}}}},
       {{a}, {b}}},
      {"offset sides covered by an offset relation are left out",
       {{RedundantConditionTypeOffsetRelations, {{a}, {d}}},
        {RedundantConditionTypeOffsetSides, {{a}, {d}}},
        {RedundantConditionTypeCoincidentControlFaces, {{b}, {c}}}},
       {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    m_relationship.reset();
    m_manager->Clear();
    for (const auto& [kind, subsets] : row.conditions) Add(kind, subsets);
    FoundRelationship* relationship =
        Relationship(ZEM::GeometricFindRelationshipTypeSamePlane, {a, b});
    m_manager->FindBetweenGroupConditions(relationship);
    // Looked up through b, the second member, so the condition has to be registered for more than
    // the first one.
    RedundantCondition* made =
        m_manager->GetFirstRedundantConditionOfType(b, RedundantConditionTypeBetweenGroups);
    if (row.expected.empty()) {
      EXPECT_EQ(made, nullptr);
      // Without this the ASSERT_NE below would fail for rows that expect no condition.
      continue;
    }
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(AsSet(made->GetRefDefPairSubsets()), AsSet(row.expected));
    // The mask has one bit per relationship type, at the position of the type's value: a value of
    // 3 would give 8. Equality shows that the validity for all types of the source conditions is
    // not passed on.
    EXPECT_EQ(made->GetValidRelationshipTypes(), 1u << ZEM::GeometricFindRelationshipTypeSamePlane)
        << "valid only for the relationship's own type";
    EXPECT_EQ(made->GetPreferredSubsetID(), -1);
  }
}

// Members already tied by between-group conditions make no further one.
TEST_F(RedundantGroupsTest, TiedMembersMakeNoFurtherCondition) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2];
  // Both conditions contain c, but c is not a member of the relationship, so it does not tie a to
  // b.
  Add(RedundantConditionTypePlateBorderFaces, {{a}, {c}});
  Add(RedundantConditionTypeCoincidentControlFaces, {{b}, {c}});
  FoundRelationship* relationship =
      Relationship(ZEM::GeometricFindRelationshipTypeIdentical, {a, b});
  m_manager->FindBetweenGroupConditions(relationship);
  std::vector<RedundantCondition*> all;
  m_manager->GetAllRedundantConditions(all);
  // Two conditions were added and one was made. The check must stop the test on failure because
  // back() is used next.
  ASSERT_EQ(all.size(), 3u);
  // Relies on the manager listing the newest condition last.
  EXPECT_EQ(AsSet(all.back()->GetRefDefPairSubsets()), AsSet({{a}, {b}}));
  m_manager->FindBetweenGroupConditions(relationship);
  // The vector still holds three entries, so the getter has to refill it: appending would give 6.
  m_manager->GetAllRedundantConditions(all);
  EXPECT_EQ(all.size(), 3u) << "both members are tied already";
}

// The hooks group temporary identical relationships; the groups outlive them in the manager.
TEST_F(RedundantGroupsTest, GroupsOfTemporaryRelationships) {
  const RefDefPair a = m_pairs[0], b = m_pairs[1], c = m_pairs[2], d = m_pairs[3];
  // Subset 1, {c, d}, is the preferred one, which makes c and not a the representative of the
  // group checked below.
  Add(RedundantConditionTypePatternOccurrences, {{a, b}, {c, d}}, 1);
  std::vector<RedundantGroup*> groups;
  EXPECT_EQ(m_manager->TestCreateRedundantGroups(
                {FoundRelationshipMember(a), FoundRelationshipMember(c)}, groups, nullptr),
            1);
  // Guards the call of front() below.
  ASSERT_EQ(groups.size(), 1u);
  EXPECT_TRUE(groups.front()->TestGroupRepresentative(FoundRelationshipMember(c)));
  // In the first list b and d lie in different subsets, {a, b} and {c, d}, so they can group; in
  // the second list both members lie in {a, b}.
  EXPECT_EQ(m_manager->TestCreateRedundantGroupsForOffsets(
                {{FoundRelationshipMember(b), FoundRelationshipMember(d)},
                 {FoundRelationshipMember(a), FoundRelationshipMember(b)}}),
            2)
      << "a and b share a subset: no group";
}

}  // namespace
}  // namespace modeltest
