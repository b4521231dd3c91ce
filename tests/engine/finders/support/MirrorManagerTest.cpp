// The mirror manager on mirrors of a holed block: symmetries, implied rigid groups and the
// symmetries between them, structure partners, and the condition data that keeps the finder
// from relating mirror sides, each given once.
#include "../../model/structure/StructureTestSupport.h"
#include "finders/support/MirrorManager.h"

namespace modeltest {
namespace {

using Group = MirrorManager::ReferenceGroup;
using GroupSymmetry = MirrorManager::RigidGroupSymmetry;

// Checks MirrorManager through its public queries, each asked about a reference, a pair or a tag.
// Every test follows one order: build the mirrors, store rigid groups on the top mirror where
// needed, and only then construct the manager. Results come back in containers the caller passes
// in, and these are often filled beforehand, because some queries replace the old content and
// others append to it or leave it alone. Many expectations compare whole vectors, so the order of
// the results is part of what is checked.
class MirrorManagerTest : public StructureTest {
 protected:
  // A rigid group stored on the structure's top mirror.
  void StoreRigidGroup(Mirror* top, Objects group) {
    // The session takes a list of groups, so the one group is wrapped in a list of length one.
    std::vector<std::vector<Object*>> stored = {group};
    m_session->SetRigidObjectGroups(*top, stored);
  }
  static RefDefPair Pair(const Reference* reference) { return reference->GetRefDefPair(); }
};

// The only mirror pairs H(0, 0) with H(0, 1), so H(3, 0) belongs to no structure.
TEST_F(MirrorManagerTest, AReferenceInNoStructureGetsEmptyAnswers) {
  Make(m_py, {H(0, 0)}, {H(0, 1)});
  MirrorManager manager(m_session);
  Reference* lone = H(3, 0);
  EXPECT_FALSE(manager.RefIsInAStructure(lone));
  EXPECT_FALSE(manager.ReferenceIsInRigidGroupImpliedByStructures(lone));

  // The list starts with a symmetry in it, so finding it empty afterwards shows that the query
  // cleared it. It is filled again before the behaviour graph variant for the same reason.
  std::vector<Symmetry> symmetries = {Sym(nullptr, H(0, 0), H(0, 1))};
  manager.FindMirrorSymmetries(lone, symmetries);
  EXPECT_TRUE(symmetries.empty());
  symmetries = {Sym(nullptr, H(0, 0), H(0, 1))};
  manager.FindMirrorSymmetriesForBehaviourGraph(lone, symmetries);
  EXPECT_TRUE(symmetries.empty());

  std::vector<GroupSymmetry> groupSymmetries(1);
  std::vector<Group> groups = {{H(0, 0)}};
  manager.FindRigidGroupsAndSymmetriesForSolver(lone, groupSymmetries, groups);
  EXPECT_TRUE(groupSymmetries.empty());
  EXPECT_TRUE(groups.empty());
  std::vector<Mirror*> mirrors = {nullptr};
  // The solver query has just emptied this list; one default entry goes back in so that the next
  // query also has something to clear.
  groupSymmetries.resize(1);
  manager.FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(lone, groupSymmetries, mirrors);
  EXPECT_TRUE(groupSymmetries.empty());
  EXPECT_TRUE(mirrors.empty());

  // Appending operations keep what the caller's list held.
  std::vector<RefDefPair> pairs = {Pair(H(0, 0))};
  manager.AddMirrorRigidity(lone, pairs);
  EXPECT_EQ(pairs, std::vector<RefDefPair>{Pair(H(0, 0))});
  std::vector<int32_t> tags = {7};
  manager.GetStructurePartnerTags(lone->GetEntityTag(), tags);
  EXPECT_EQ(tags, std::vector<int32_t>{7});

  std::vector<StructureObject::RCDataForStructureObject> data(1);
  MirrorManager::StructureSet delivered;
  manager.GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(Pair(lone), data,
                                                                              delivered);
  EXPECT_TRUE(data.empty());
  EXPECT_TRUE(delivered.empty());
  std::vector<Mirror*> holding = {nullptr};
  manager.GetMirrorsOfReference(lone, holding);
  EXPECT_TRUE(holding.empty());
  // Both groups have one member, so their sizes agree, but the symmetry names no mirror and the
  // answer is false.
  EXPECT_FALSE(
      manager.ConvertRigidGroupSymmetryToMirrorSymmetries({nullptr, {{lone}, {lone}}}, symmetries));
}

// One group stored on the outer mirror C yields two implied groups. Storing only the holes H(0, 0)
// and H(1, 0) gives three members a side, because A relates these two and its plane joins them.
TEST_F(MirrorManagerTest, MirroredGroupsOfANestedStructure) {
  MakeNested();
  // Both sides of A move rigidly: A with its plane, and its image B across C, are implied.
  StoreRigidGroup(m_c, {H(1, 0), H(0, 0)});
  MirrorManager manager(m_session);
  ASSERT_TRUE(manager.RefIsInAStructure(H(0, 0)));

  std::vector<Group> groups;
  // H(2, 1) is in neither group, yet both come back: the query answers for the structure the
  // reference belongs to, not for the reference's own group.
  manager.GetImpliedRigidGroups(H(2, 1), groups);
  const Group side1 = {H(0, 0), H(1, 0), m_px10};
  const Group side2 = {H(0, 1), H(1, 1), m_px10b};
  EXPECT_EQ(groups, (std::vector<Group>{side1, side2})) << "every group, members by entity id";
  EXPECT_TRUE(manager.ReferenceIsInRigidGroupImpliedByStructures(H(1, 1)));
  EXPECT_FALSE(manager.ReferenceIsInRigidGroupImpliedByStructures(H(2, 0)));

  std::vector<RefDefPair> pairs = {Pair(H(3, 1))};
  // The other members of H(1, 0)'s group are appended, without H(1, 0) itself: one pair kept and
  // two added make three.
  manager.AddMirrorRigidity(H(1, 0), pairs);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{Pair(H(3, 1)), Pair(H(0, 0)), Pair(m_px10)}));

  // A's own symmetry lies inside one group: only the symmetry across C relates groups.
  std::vector<Symmetry> symmetries;
  manager.FindMirrorSymmetries(H(0, 0), symmetries);
  EXPECT_EQ(symmetries,
            (std::vector<Symmetry>{Sym(m_c, H(0, 0), H(0, 1)), Sym(m_a, H(0, 0), H(1, 0))}));
  // The list still holds two symmetries from the query above and ends with two, so it is replaced.
  // A's symmetry keeps the order H(0, 0), H(1, 0) although the query started from H(1, 0).
  manager.FindMirrorSymmetriesForBehaviourGraph(H(1, 0), symmetries);
  EXPECT_EQ(symmetries,
            (std::vector<Symmetry>{Sym(m_a, H(0, 0), H(1, 0)), Sym(m_c, H(1, 0), H(1, 1))}));

  const GroupSymmetry across = {m_c, {side1, side2}};
  std::vector<GroupSymmetry> groupSymmetries;
  std::vector<Group> plain = {{H(2, 0)}};
  // H(1, 1) lies in the second group, but the entry still names side1 first. The old content of
  // the plain list must disappear as well.
  manager.FindRigidGroupsAndSymmetriesForSolver(H(1, 1), groupSymmetries, plain);
  EXPECT_EQ(groupSymmetries, std::vector<GroupSymmetry>{across}) << "two members, one entry";
  EXPECT_TRUE(plain.empty()) << "both groups are symmetric";
  // H(2, 0) is in no implied group, so the entry left over from the previous query has to be
  // cleared.
  manager.FindRigidGroupsAndSymmetriesForSolver(H(2, 0), groupSymmetries, plain);
  EXPECT_TRUE(groupSymmetries.empty());
  EXPECT_TRUE(plain.empty());

  std::vector<Mirror*> mirrors;
  manager.FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(H(0, 0), groupSymmetries,
                                                                   mirrors);
  EXPECT_EQ(groupSymmetries, std::vector<GroupSymmetry>{across});
  EXPECT_TRUE(mirrors.empty()) << "no group is left plain";

  std::vector<Symmetry> members;
  // Each of the three members of side1 gives one symmetry with its image across C, the planes
  // included.
  EXPECT_TRUE(manager.ConvertRigidGroupSymmetryToMirrorSymmetries(across, members));
  EXPECT_EQ(members, (std::vector<Symmetry>{Sym(m_c, H(0, 0), H(0, 1)), Sym(m_c, H(1, 0), H(1, 1)),
                                            Sym(m_c, m_px10, m_px10b)}));
  // Two members with the same image: the first is kept, then the answer is false.
  members.clear();
  // Sizes match at three against three, but the second H(0, 0) repeats an image already used. The
  // list then holds the one symmetry found before the failure, so after a false answer its content
  // is only partial.
  EXPECT_FALSE(manager.ConvertRigidGroupSymmetryToMirrorSymmetries(
      {m_c, {{H(0, 0), H(0, 0), m_px10}, side2}}, members));
  EXPECT_EQ(members, std::vector<Symmetry>{Sym(m_c, H(0, 0), H(0, 1))});
  // Three members against one cannot be paired.
  EXPECT_FALSE(
      manager.ConvertRigidGroupSymmetryToMirrorSymmetries({m_c, {side1, {H(0, 1)}}}, members));
  // Two empty groups have equal sizes and are still refused.
  EXPECT_FALSE(manager.ConvertRigidGroupSymmetryToMirrorSymmetries({m_c, {{}, {}}}, members));

  std::vector<Mirror*> holding;
  manager.GetMirrorsOfReference(H(3, 1), holding);
  EXPECT_EQ(holding, (std::vector<Mirror*>{m_b2, m_c}));
}

// Here the stored group holds both sides of the only mirror, so there is one implied group and no
// second group to relate it to.
TEST_F(MirrorManagerTest, ASingleImpliedGroupIsPlainAndItsMirrorRigid) {
  Mirror* mirror = Make(m_px10, {H(0, 0)}, {H(1, 0)});
  StoreRigidGroup(mirror, {H(0, 0), H(1, 0)});
  MirrorManager manager(m_session);
  const Group both = {H(0, 0), H(1, 0), m_px10};

  std::vector<GroupSymmetry> groupSymmetries;
  std::vector<Group> plain;
  manager.FindRigidGroupsAndSymmetriesForSolver(H(1, 0), groupSymmetries, plain);
  EXPECT_TRUE(groupSymmetries.empty());
  EXPECT_EQ(plain, std::vector<Group>{both});

  std::vector<Mirror*> mirrors;
  manager.FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(H(0, 0), groupSymmetries,
                                                                   mirrors);
  EXPECT_TRUE(groupSymmetries.empty()) << "the mirror's pair lies in the one group";
  EXPECT_EQ(mirrors, std::vector<Mirror*>{mirror});
  // The mirror found by the previous query is still in the list, so the empty result shows that it
  // was cleared.
  manager.FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(m_px10, groupSymmetries,
                                                                   mirrors);
  EXPECT_TRUE(mirrors.empty()) << "the plane is no leaf of its mirror";

  // Partners are cached for the whole partner set at once.
  std::vector<int32_t> tags = {7};
  // Partner tags are appended after the 7, whereas the reference query below replaces its list and
  // drops H(3, 1). Asking from H(0, 0) and then from H(1, 0) gives each as the other's partner.
  manager.GetStructurePartnerTags(H(0, 0)->GetEntityTag(), tags);
  EXPECT_EQ(tags, (std::vector<int32_t>{7, H(1, 0)->GetEntityTag()}));
  std::vector<Reference*> partners = {H(3, 1)};
  manager.GetStructurePartnerReferences(H(1, 0), partners);
  EXPECT_EQ(partners, std::vector<Reference*>{H(0, 0)});
}

TEST_F(MirrorManagerTest, ConditionDataIsGivenOncePerStructureAndPerGroup) {
  MakeNested();
  StoreRigidGroup(m_c, {H(0, 0), H(1, 0)});
  MirrorManager manager(m_session);

  std::vector<StructureObject::RCDataForStructureObject> data;
  MirrorManager::StructureSet delivered;
  // H(0, 0) lies in A and in C, so both are recorded in the delivered set. The caller keeps that
  // set and passes it to the next call, which is how H(1, 0), in the same two mirrors, gets
  // nothing new.
  manager.GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(Pair(H(0, 0)), data,
                                                                              delivered);
  EXPECT_FALSE(data.empty());
  EXPECT_EQ(delivered.count(m_c), 1u);
  EXPECT_EQ(delivered.count(m_a), 1u);
  manager.GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(Pair(H(1, 0)), data,
                                                                              delivered);
  EXPECT_TRUE(data.empty()) << "its structure objects were delivered";

  StructureObject::RCDataForStructureObject groupData;
  // The data is one inner list for the whole group, with the asked reference and the plane in it.
  manager.GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(Pair(H(1, 0)), groupData);
  EXPECT_EQ(
      groupData,
      (StructureObject::RCDataForStructureObject{{Pair(H(0, 0)), Pair(H(1, 0)), Pair(m_px10)}}));
  const StructureObject::RCDataForStructureObject kept = {{Pair(H(3, 1))}};
  groupData = kept;
  // No delivered set is passed here: the earlier call for H(1, 0) on the same manager has used up
  // the group. With nothing new to give, the output keeps its old content instead of being
  // cleared.
  manager.GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(Pair(H(0, 0)), groupData);
  EXPECT_EQ(groupData, kept) << "the group gave its data already";
  manager.GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(Pair(H(2, 0)), groupData);
  EXPECT_EQ(groupData, kept) << "in no implied group";
  // The mirrored group has not given its data yet, so this call replaces the kept value.
  manager.GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(Pair(H(0, 1)), groupData);
  EXPECT_EQ(
      groupData,
      (StructureObject::RCDataForStructureObject{{Pair(H(0, 1)), Pair(H(1, 1)), Pair(m_px10b)}}));
}

// With only H(0, 0) stored, the mirror's other side is outside the group, and the plane does not
// join it as it does when both sides are stored.
TEST_F(MirrorManagerTest, AOneMemberGroupGivesNoConditionData) {
  Mirror* mirror = Make(m_px10, {H(0, 0)}, {H(1, 0)});
  StoreRigidGroup(mirror, {H(0, 0)});
  MirrorManager manager(m_session);
  std::vector<Group> groups;
  manager.GetImpliedRigidGroups(H(0, 0), groups);
  ASSERT_FALSE(groups.empty());
  ASSERT_EQ(groups.front(), Group{H(0, 0)});

  const StructureObject::RCDataForStructureObject kept = {{Pair(H(3, 1))}};
  StructureObject::RCDataForStructureObject data = kept;
  // A lone member leaves the output untouched, yet the reference still counts as being in an
  // implied group.
  manager.GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(Pair(H(0, 0)), data);
  EXPECT_EQ(data, kept) << "one member relates nothing";
  EXPECT_TRUE(manager.ReferenceIsInRigidGroupImpliedByStructures(H(0, 0)));
}

}  // namespace
}  // namespace modeltest
