// Redundant groups of identical classes: protection of true members, liveness of what queries
// hand out, the lookup of a pair's true member, and rollback of the groups.
#include "../base/ModelTestSupport.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Builds one block with references to its first three faces and puts the first two into an
// identical class, so that m_refs[2] is left as a reference outside it. The faces from index 3 on
// have no reference and serve as redundant pairs. The tests hang groups of such pairs on the true
// members of the class and read them back through its queries, and also take them through a
// replaced member, a rollback and the conversion of an older form.
class RedundantGroups : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::Block();
    Part::Create(m_session, {ZEMBody(m_body)});
    m_faces = fx::Faces(m_body);
    for (int i = 0; i < 3; ++i) m_refs.push_back(Reference::TestCreate(m_session, m_faces[i], nullptr));
    m_class = EquivalenceClass::Create(m_session, {m_refs[0], m_refs[1]});
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  // Gives an empty list both for a member without an entry and for one whose entry is empty. As
  // only an entry protects a member, the tests use count on the map where that difference matters.
  std::vector<RefDefPair> Group(Object* member) const {
    auto it = m_class->TestGetRedundantGroups().find(member);
    return it == m_class->TestGetRedundantGroups().end() ? std::vector<RefDefPair>{} : it->second;
  }
  static RefDefPair Pair(int32_t tag) { return RefDefPair(tag, nullptr); }

  int32_t m_body = 0;
  std::vector<int32_t> m_faces;
  std::vector<Reference*> m_refs;
  EquivalenceClass* m_class = nullptr;
};

TEST_F(RedundantGroups, TrueMembersAreKeptOutOfGroups) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  // Without an entry, b is not protected yet.
  m_class->AddRedundantGroup(a, {b->GetRefDefPair(), Pair(m_faces[4])});
  EXPECT_EQ(Group(a), (std::vector<RefDefPair>{b->GetRefDefPair(), Pair(m_faces[4])}));
  // Pairs that all stay out make no group for b, though b's own entity leaves a's group.
  m_class->AddRedundantGroup(b, {a->GetRefDefPair(), b->GetRefDefPair()});
  // Count is used here because Group would give the same empty list if an entry without pairs had
  // been made.
  EXPECT_EQ(m_class->TestGetRedundantGroups().count(b), 0u);
  EXPECT_EQ(Group(a), std::vector<RefDefPair>{Pair(m_faces[4])});
  m_class->AddRedundantGroup(a, {b->GetRefDefPair()});
  EXPECT_EQ(Group(a), (std::vector<RefDefPair>{Pair(m_faces[4]), b->GetRefDefPair()}))
      << "still unprotected";
  // Giving b an entry takes its own entity out of every group, and keeps a's entry.
  m_class->AddRedundantGroup(b);
  // Repeating the call changes nothing: b keeps its empty entry, and the group of a is not touched
  // again.
  m_class->AddRedundantGroup(b);
  EXPECT_EQ(Group(a), (std::vector<RefDefPair>{Pair(m_faces[4])}));
  EXPECT_TRUE(Group(b).empty());
  // Now b has an entry, so its pair is kept out, and so is the pair of a itself. Of the three
  // pairs only face 5 is added.
  m_class->AddRedundantGroup(a, {b->GetRefDefPair(), a->GetRefDefPair(), Pair(m_faces[5])});
  EXPECT_EQ(Group(a), (std::vector<RefDefPair>{Pair(m_faces[4]), Pair(m_faces[5])}));
  m_class->AddRedundantGroup(a);
  EXPECT_EQ(Group(a).size(), 2u);

  std::vector<RefDefPair> all;
  // The entry of b is empty and adds nothing, so the two pairs of a are the whole answer.
  EXPECT_EQ(m_class->GetRedundantMembers(all), 2);
  EXPECT_EQ(all, Group(a));
  m_class->ClearRedundantGroups();
  EXPECT_TRUE(m_class->TestGetRedundantGroups().empty());
}

TEST_F(RedundantGroups, DeadEntitiesCountAsRedundantButAreNotHandedOut) {
  const int32_t other = fx::Block();
  // The tag is taken while the second block exists; deleting that block after the group is filled
  // leaves a pair whose entity is gone.
  const int32_t dead = fx::Faces(other)[0];
  Reference* a = m_refs[0];
  m_class->AddRedundantGroup(a, {Pair(m_faces[4]), Pair(dead)});
  m_class->AddRedundantGroup(m_refs[1]);
  m_lx.EntityDelete(other);

  std::vector<RefDefPair> redundant;
  EXPECT_EQ(m_class->GetRedundantMembers(redundant), 2);
  std::vector<RefDefPair> everything;
  // This query leaves the dead pair out, giving 3: a, its face 4, and the second member. The count
  // of redundant members above still includes the dead one and gives 2.
  EXPECT_EQ(m_class->GetMembersIncludingRedundantForIdenticalECOnly(everything), 3);
  EXPECT_EQ(everything, (std::vector<RefDefPair>{a->GetRefDefPair(), Pair(m_faces[4]),
                                                 m_refs[1]->GetRefDefPair()}));
  std::vector<Object*> members;
  std::vector<std::pair<RefDefPair, Reference*>> records;
  m_class->GetMembers(members, &records);
  ASSERT_EQ(records.size(), 3u);
  // Each record names the true member beside the pair, so face 4 is listed with a, behind a's own
  // record.
  EXPECT_EQ(records[1], std::make_pair(Pair(m_faces[4]), a));
  EXPECT_EQ(records[2].second, m_refs[1]);

  // The size of the whole vector comes back, not the number appended.
  std::vector<RefDefPair> out{Pair(1)};
  // One pair was there before and the group has two, the dead one included, which makes 3.
  EXPECT_EQ(m_class->GetRedundantMembersOfReference(a, out), 3);
  // Another type hands out nothing of this kind.
  EquivalenceClass* plane = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<EquivalenceClass*>{m_class});
  EXPECT_EQ(plane->GetMembersIncludingRedundantForIdenticalECOnly(everything), 0);
}

TEST_F(RedundantGroups, PairsFindTheirTrueMember) {
  Reference* a = m_refs[0];
  m_class->AddRedundantGroup(a, {Pair(m_faces[4])});
  // A true member's own pair leads to that member, and a redundant pair leads to the member whose
  // group holds it. A face in no group gives null, even though it is on the same body.
  EXPECT_EQ(m_class->GetTrueMemberForRefDefPair(a->GetRefDefPair()), a);
  EXPECT_EQ(m_class->GetTrueMemberForRefDefPair(Pair(m_faces[4])), a);
  EXPECT_EQ(m_class->GetTrueMemberForRefDefPair(Pair(m_faces[5])), nullptr);
  EXPECT_TRUE(EquivalenceClass::IsReferenceInIdenticalClass(a));
  EXPECT_FALSE(EquivalenceClass::IsReferenceInIdenticalClass(m_refs[2]));
}

TEST_F(RedundantGroups, MemberChangesCarryTheGroupsAndRollbackRestoresThem) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  m_class->AddRedundantGroup(a, {Pair(m_faces[4])});
  m_class->AddRedundantGroup(b, {Pair(m_faces[5])});
  // Set after both groups are filled, so that the rollback returns to one pair in each and not to
  // empty groups.
  const int32_t mark = m_session->CreateMark();
  m_class->AddRedundantGroup(a, {Pair(m_faces[3])});
  // Index 1 is b, and the member that was replaced comes back. Its entry goes with it, and the new
  // member starts with an empty entry instead of inheriting face 5.
  EXPECT_EQ(m_class->ReplaceMember(1, m_refs[2]), b);
  EXPECT_EQ(m_class->TestGetRedundantGroups().count(b), 0u);
  EXPECT_TRUE(Group(m_refs[2]).empty());
  EXPECT_EQ(m_class->TestGetRedundantGroups().count(m_refs[2]), 1u);
  m_session->RollToMark(mark);
  // Both changes since the mark are undone: face 3 leaves the group of a, and b has its entry with
  // face 5 again.
  EXPECT_EQ(Group(a), std::vector<RefDefPair>{Pair(m_faces[4])});
  EXPECT_EQ(Group(b), std::vector<RefDefPair>{Pair(m_faces[5])});
  m_session->DeleteMark(mark);
}

TEST_F(RedundantGroups, OlderGroupFormFillsTheEntriesOfLiveMembers) {
  Reference* a = m_refs[0];
  Reference* b = m_refs[1];
  EquivalenceClass::TrueMemberMap map;
  const std::vector<std::vector<RefDefPair>> groups{
      {a->GetRefDefPair(), Pair(m_faces[4]), b->GetRefDefPair()},
      {b->GetRefDefPair(), Pair(m_faces[5])},
      {Pair(m_faces[3]), Pair(m_faces[5])},  // led by no member: skipped
      {}};
  ASSERT_TRUE(m_class->ConvertRedundantGroups(groups, map));
  // Has to hold before the map is read with square brackets, which would add an empty entry for a
  // missing member.
  ASSERT_EQ(map.size(), 2u);
  // The first pair of an old group names the true member and becomes the key. Of the rest, the
  // pair of b is dropped because b leads a group itself, which leaves face 4.
  EXPECT_EQ(map[a], std::vector<RefDefPair>{Pair(m_faces[4])});
  EXPECT_EQ(map[b], std::vector<RefDefPair>{Pair(m_faces[5])});
  EquivalenceClass* plane = EquivalenceClass::Create(
      m_session, ZEM::EquivalenceClassTypeSamePlane, std::vector<EquivalenceClass*>{m_class});
  EquivalenceClass::TrueMemberMap untouched;
  // Groups exist for the identical type only, so a same-plane class refuses and leaves the map as
  // it was.
  EXPECT_FALSE(plane->ConvertRedundantGroups(groups, untouched));
  EXPECT_TRUE(untouched.empty());
}

TEST_F(RedundantGroups, ClassWithoutOwningPartTakesNoPairs) {
  // No members and no head: nothing tells the bodies the class lives on.
  auto* c = new EquivalenceClass(m_session);
  ASSERT_TRUE(c->IsOwningPartNull());
  // Not even an empty entry is made when pairs are given and cannot be placed on a body. The call
  // without pairs below has nothing to place and does make the entry.
  c->AddRedundantGroup(m_refs[2], {Pair(m_faces[4])});
  EXPECT_TRUE(c->TestGetRedundantGroups().empty());
  c->AddRedundantGroup(m_refs[2]);
  EXPECT_EQ(c->TestGetRedundantGroups().count(m_refs[2]), 1u);
  c->Destroy();
}

}  // namespace
}  // namespace modeltest
