// The host's own finds on a real boss row: requests built from tag arrays, seeds and targets
// made of them, the find that also finds from identical partners, the purity check, and the
// seeds of a missed-relationships find.
#include <algorithm>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/GeometricRelationshipDataUnit.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Request = RelationshipFinder::InputFromFindGeometricRelations;
using Pairs = std::vector<RefDefPair>;

ZEM::Array<ZEM::Array<int>> Items(std::initializer_list<std::vector<int>> items) {
  ZEM::Array<ZEM::Array<int>> out;
  for (const std::vector<int>& item : items) {
    ZEM::Array<int> tags;
    for (int tag : item) tags.Add(tag);
    out.Add(tags);
  }
  return out;
}

std::vector<FoundRelationship*> NotRedundant(const std::vector<FoundRelationship*>& found) {
  std::vector<FoundRelationship*> out;
  for (FoundRelationship* relationship : found)
    if (!relationship->IsRedundant()) out.push_back(relationship);
  return out;
}

class RelationshipFinderRequestsTest : public FinderOptionsSessionTest {
 protected:
  // A row of three bosses whose tops are identical planes; only identical is looked for.
  void SetUp() override {
    FinderOptionsSessionTest::SetUp();
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    m_options->SetFindLevel(ZEM::GeometricFindRelationshipTypeIdentical,
                            ZEM::GeometricFindGeometryTypePlane, ZEM::GeometricFindLevelAll);
    m_body = Body(fx::BlockWithBossRow(3));
    m_part = m_session->GetParts().back();
    m_tops = UpFacesAt(m_body, 34.0);
    ASSERT_EQ(m_tops.size(), 3u);
    Finder().Initialise(m_options);
  }
  RelationshipFinder& Finder() { return m_session->GetRelationshipFinder(); }
  // The block's own top, alone in its plane.
  int32_t BlockTop() {
    const std::vector<int32_t> faces = UpFacesAt(m_body, 30.0);
    return faces.size() == 1 ? faces.front() : 0;
  }

  ZEMBody m_body;
  Part* m_part = nullptr;
  std::vector<int32_t> m_tops;
};

TEST_F(RelationshipFinderRequestsTest, RequestsTakeInstancesBodiesPartsAndListedEntities) {
  Instance* instance = Instance::Create(m_session, m_part, nullptr);
  ASSERT_NE(instance, nullptr);
  const int body = m_body.GetTag();
  const int part = m_part->GetTag();
  const int face = m_tops[0];

  const Request one(m_session, Items({{instance->GetTag()}, {body}, {part}}));
  EXPECT_EQ(one.GetInstanceSet().size(), 1u);
  EXPECT_EQ(one.GetInstanceSet().count(instance), 1u);
  EXPECT_EQ(one.GetZEMBodySet(), std::set<ZEMBody>{m_body}) << "the body and the part's body";
  EXPECT_TRUE(one.GetRefDefPairSet().empty());

  // With entities listed only they count, each through the head's instance when it is one.
  const Request listed(m_session, Items({{instance->GetTag(), face}, {body, face, face}, {}}));
  EXPECT_TRUE(listed.GetInstanceSet().empty());
  EXPECT_TRUE(listed.GetZEMBodySet().empty());
  EXPECT_EQ(listed.GetRefDefPairSet(),
            (std::set<RefDefPair, RefDefPairLessThan>{{face, instance}, {face, nullptr}}));

  EXPECT_TRUE(Request(nullptr, Items({{body}})).IsEmpty());
  EXPECT_TRUE(Request(m_session, Items({})).IsEmpty());
}

TEST_F(RelationshipFinderRequestsTest, TargetsAreTheSeedsThenTheTargetsEachOnce) {
  Pairs seeds, targets;
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  const int body = m_body.GetTag();
  Finder().TestPrepareSeedsAndTargets(Request(m_session, Items({{body, m_tops[1], m_tops[0]}})),
                                      Request(m_session, Items({{body, m_tops[2], m_tops[0]}})),
                                      seeds, targets, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  // Set order is tag order.
  const RefDefPair a(std::min(m_tops[0], m_tops[1]), nullptr);
  const RefDefPair b(std::max(m_tops[0], m_tops[1]), nullptr);
  EXPECT_EQ(seeds, (Pairs{a, b}));
  EXPECT_EQ(targets, (Pairs{a, b, RefDefPair(m_tops[2], nullptr)}));

  // A whole body offers its candidates; no target request leaves every entity a target.
  Finder().TestPrepareSeedsAndTargets(Request(m_session, Items({{body}})),
                                      Request(m_session, Items({})), seeds, targets, result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_FALSE(seeds.empty());
  for (int32_t top : m_tops)
    EXPECT_NE(std::find(seeds.begin(), seeds.end(), RefDefPair(top, nullptr)), seeds.end());
  EXPECT_TRUE(targets.empty());

  // No seed request: the filtered selection.
  Reference* selected = Reference::TestCreate(m_session, m_tops[2], nullptr);
  ASSERT_TRUE(m_session->GetSelectionManager().AddSelectedReference(selected));
  Finder().TestPrepareSeedsAndTargets(Request(m_session, Items({})),
                                      Request(m_session, Items({})), seeds, targets, result);
  EXPECT_EQ(seeds, (Pairs{RefDefPair(m_tops[2], nullptr)}));

  RelationshipFinder detached;
  detached.TestPrepareSeedsAndTargets(Request(m_session, Items({{body}})),
                                      Request(m_session, Items({})), seeds, targets, result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  EXPECT_TRUE(seeds.empty());
}

// From one top the find reaches the other tops through the identical relationship, makes its
// class once and registers it as found; the cache goes with clearAfter and the related entities
// are restored.
TEST_F(RelationshipFinderRequestsTest, FindExpandsIdenticalPartnersAndCreatesTheClassOnce) {
  const std::set<int32_t> related = Finder().TestGetRelatedEntities();
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  const Request seeds(m_session, Items({{m_body.GetTag(), m_tops[0]}}));
  ASSERT_TRUE(Finder().FindGeometricRelationships(seeds, Request(m_session, Items({})), true,
                                                  false, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  const std::vector<FoundRelationship*>& found =
      Finder().GetGeometricFinder()->GetFoundRelationships();
  // The identical class, with the same plane and direction it implies kept as redundant.
  ASSERT_EQ(NotRedundant(found).size(), 1u);
  EXPECT_EQ(NotRedundant(found)[0]->GetType(), ZEM::GeometricFindRelationshipTypeIdentical);
  EXPECT_TRUE(NotRedundant(found)[0]->IsIdenticalMembersExpanded());
  for (int32_t top : m_tops)
    EXPECT_TRUE(Finder().GetGeometricFinder()->IsRefDefPairCompleted(RefDefPair(top, nullptr)))
        << "every top was a seed";

  NonPersistentObjectManager& objects = m_session->GetNonPersistentObjectManager();
  ASSERT_EQ(objects.GetFoundObjects().size(), 1u);
  const auto& [object, level] = *objects.GetFoundObjects().begin();
  EXPECT_EQ(object->GetObjectType(), ZEM::ObjectTypeEquivalenceClass);
  EXPECT_EQ(level, 0);
  std::vector<RefDefPair> members;
  static_cast<EquivalenceClass*>(object)->GetAllReferences(members, false);
  EXPECT_EQ(members.size(), 3u);
  EXPECT_EQ(Finder().TestGetRelatedEntities(), related);

  // Again, clearing after: the class is not made twice and the cache is empty.
  const size_t created = objects.GetCreatedObjects().size();
  ASSERT_TRUE(Finder().FindGeometricRelationships(seeds, Request(m_session, Items({})), true,
                                                  true, result));
  EXPECT_EQ(objects.GetCreatedObjects().size(), created);
  EXPECT_TRUE(Finder().GetGeometricFinder()->GetFoundRelationships().empty());
}

TEST_F(RelationshipFinderRequestsTest, FindWithoutRelationsCreatesNothing) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(Finder().FindGeometricRelationships(
      Request(m_session, Items({{m_body.GetTag(), m_tops[0]}})), Request(m_session, Items({})),
      false, false, result));
  EXPECT_EQ(NotRedundant(Finder().GetGeometricFinder()->GetFoundRelationships()).size(), 1u);
  EXPECT_TRUE(m_session->GetNonPersistentObjectManager().GetFoundObjects().empty());
  EXPECT_TRUE(m_session->GetNonPersistentObjectManager().GetCreatedObjects().empty());
}

TEST_F(RelationshipFinderRequestsTest, PurityIsHavingNoIdenticalPartner) {
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_FALSE(Finder().CheckGeometricPurity(0, RefDefPair(m_tops[1], nullptr), true, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  EXPECT_TRUE(Finder().CheckGeometricPurity(0, RefDefPair(BlockTop(), nullptr), true, result));
  // Once the partners' relationship is redundant the top is pure.
  for (FoundRelationship* relationship : Finder().GetGeometricFinder()->GetFoundRelationships())
    relationship->SetAsRedundant();
  EXPECT_TRUE(Finder().CheckGeometricPurity(0, RefDefPair(m_tops[1], nullptr), true, result));
}

// What was rejected for the visited seeds, each relationship once however many seeds share it.
TEST_F(RelationshipFinderRequestsTest, OriginalFoundRelationshipsAreTheRejectedOnesOnce) {
  const RefDefPair a(m_tops[0], nullptr), b(m_tops[1], nullptr), c(m_tops[2], nullptr);
  GeometricFinderCache& cache = Finder().GetGeometricFinder()->GetFoundData();
  cache.TestAddRejectedRelationship(FoundRelationship::TestCreate({a, b}));
  cache.TestAddRejectedRelationship(FoundRelationship::TestCreate({b, c}));
  Finder().TestVisitSeed(b);
  Finder().TestVisitSeed(a);
  std::vector<GeometricRelationshipDataUnit> out(1);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  EXPECT_TRUE(Finder().GetOriginalFoundRelationships(out, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].GetMemberRefDefPairs(), (Pairs{a, b}));
  EXPECT_EQ(out[1].GetMemberRefDefPairs(), (Pairs{b, c}));
}

// The session hands the same list on once a configure was attempted and until the operation
// starts.
TEST_F(RelationshipFinderRequestsTest, TheOperationHandsOnTheOriginalFoundRelationships) {
  const RefDefPair a(m_tops[0], nullptr), b(m_tops[1], nullptr);
  Finder().GetGeometricFinder()->GetFoundData().TestAddRejectedRelationship(
      FoundRelationship::TestCreate({a, b}));
  Finder().TestVisitSeed(a);
  std::vector<GeometricRelationshipDataUnit> out;
  Interaction* fresh = NewSession();
  ASSERT_EQ(fresh->GetUpdateManager(), nullptr);
  EXPECT_EQ(fresh->OperationGetOriginalFoundRelationships(out), 122);
  ASSERT_TRUE(m_session->GetUpdateManager() != nullptr || m_session->CreateUpdateManager());
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_EQ(update->GetState(), UpdateManagerStateCleared);
  EXPECT_EQ(m_session->OperationGetOriginalFoundRelationships(out), 0);
  EXPECT_TRUE(out.empty()) << "no configure attempted";
  update->CreateSolver();
  update->TestSetState(UpdateManagerStateStarted);
  EXPECT_EQ(m_session->OperationGetOriginalFoundRelationships(out), 30);
  EXPECT_TRUE(out.empty());
  update->TestSetState(UpdateManagerStateConfigureFailed);
  EXPECT_EQ(m_session->OperationGetOriginalFoundRelationships(out), 0);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0].GetMemberRefDefPairs(), (Pairs{a, b}));
}

TEST_F(RelationshipFinderRequestsTest, MissedRelationshipSeedsGoThroughEveryInstanceOfTheBody) {
  Instance* first = Instance::Create(m_session, m_part, nullptr);
  Instance* second = Instance::Create(m_session, m_part, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_TRUE(m_session->GetUpdateManager() != nullptr || m_session->CreateUpdateManager());
  const std::set<RefDefPair, RefDefPairLessThan> processed{{m_tops[0], nullptr},
                                                           {m_tops[0], second}};
  m_session->GetUpdateManager()->TestSetNotFixedReferencesProcessedByConfigureManager(processed);
  Pairs seeds;
  Finder().TestCollectSeedsForMissedRelationshipsFinding(seeds);
  const Pairs inSetOrder(processed.begin(), processed.end());
  Pairs expected = inSetOrder;
  const RefDefPair throughFirst(m_tops[0], first);
  if (std::find(expected.begin(), expected.end(), throughFirst) == expected.end())
    expected.push_back(throughFirst);
  EXPECT_EQ(seeds, expected) << "the second instance's pair is there already";
}

}  // namespace
}  // namespace modeltest
