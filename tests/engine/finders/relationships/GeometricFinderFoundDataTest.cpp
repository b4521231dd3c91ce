// Found-data processing on real bodies: the coplanar tops of a boss row become one same-plane
// class of identical classes, every pair worked on is complete for its kind, and a seed
// completed again makes nothing new.
#include <algorithm>
#include <cmath>

#include "FinderOptionsSessionTest.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "finders/relationships/GeometricFinder.h"
#include "kernel/LXUtils.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using R = ZEM::GeometricFindRelationshipType;

// Runs the finder over the upward faces of a block with bosses, then checks three layers in turn:
// the found relationships, the cache that says which face is complete for which kind, and the
// model objects made from those relationships. Each test narrows the shared options first, then
// initialises a finder of its own with them and completes a seed. Later checks compare pointers,
// so finding or making the same thing twice shows up as a failure even when its contents would be
// equal.
class GeometricFinderFoundDataTest : public FinderOptionsSessionTest {
 protected:
  // The reset must come before the loop: called after it, it would wipe the levels just set.
  // Without it, kinds left enabled could add relationships and upset the exact counts the tests
  // expect.
  void EnablePlanes(std::initializer_list<R> kinds) {
    SetAllLevels(*m_options, ZEM::GeometricFindLevelNone);
    for (R kind : kinds)
      m_options->SetFindLevel(kind, ZEM::GeometricFindGeometryTypePlane,
                              ZEM::GeometricFindLevelAll);
  }
  // The two boss tops of a row of two, with identical and same plane looked for on planes.
  std::vector<int32_t> BossTops() {
    // This changes the shared options as well as finding faces, so the tests call it before they
    // initialise a finder.
    EnablePlanes({ZEM::GeometricFindRelationshipTypeIdentical,
                  ZEM::GeometricFindRelationshipTypeSamePlane});
    // The height picks out the boss tops alone: they lie at 34, while the block's own top lies at
    // 30 and would otherwise join the list as a third face.
    return UpFacesAt(Body(fx::BlockWithBossRow(2)), 34.0);
  }
  // The session finder set up, the seed completed apart from it (its ignore rules ask the last
  // configure).
  RelationshipFinder& CompleteApart(GeometricFinder& geometric, int32_t seed) {
    // The returned finder belongs to the session, whereas the found relationships stay in the
    // caller's own geometric finder. Both are initialised with the same options.
    RelationshipFinder& finder = m_session->GetRelationshipFinder();
    finder.Initialise(m_options);
    geometric.Initialise(true, m_options);
    // A fatal assertion needs a function returning void, so a failed completion is only recorded
    // here and the caller still gets its finder. The callers' own size checks then stop the test.
    EXPECT_TRUE(geometric.CompleteSeed({seed, nullptr}, true, nullptr));
    return finder;
  }
  // Keeps the finder's order and hands out its own pointers, not copies, which lets the tests
  // check identity by comparing lists.
  static std::vector<FoundRelationship*> OfKind(const GeometricFinder& finder, R kind) {
    std::vector<FoundRelationship*> out;
    for (FoundRelationship* relationship : finder.GetFoundRelationships())
      if (relationship->GetType() == kind) out.push_back(relationship);
    return out;
  }
};

TEST_F(GeometricFinderFoundDataTest, CoplanarBossTopsMakeOneSamePlaneClass) {
  const std::vector<int32_t> tops = BossTops();
  ASSERT_EQ(tops.size(), 2u);
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  const RefDefPair seed{tops[0], nullptr}, other{tops[1], nullptr};
  // No target list is given, so the finder has to reach the second top by itself from the first.
  ASSERT_TRUE(finder.CompleteSeed(seed, true, nullptr));

  const std::vector<FoundRelationship*> planes =
      OfKind(finder, ZEM::GeometricFindRelationshipTypeSamePlane);
  ASSERT_EQ(planes.size(), 1u);
  std::vector<RefDefPair> pairs;
  planes.front()->GetMembers(pairs);
  // The comparison is ordered: the seed comes first, then the partner found from it.
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{seed, other}));
  // Both tops lie on one surface: the class holds their one identical class, in its own space.
  ASSERT_EQ(planes.front()->GetMemberCount(), 1);
  const FoundRelationshipMember& member = planes.front()->GetMembers().front();
  ASSERT_NE(member.relationship, nullptr);
  EXPECT_EQ(member.relationshipInstance, nullptr);
  EXPECT_EQ(member.relationship->GetType(), ZEM::GeometricFindRelationshipTypeIdentical);
  // Comparing with a one-element list proves two things: there is a single identical class, and
  // the nested member is that same object rather than a duplicate made for the same-plane class.
  EXPECT_EQ(OfKind(finder, ZEM::GeometricFindRelationshipTypeIdentical),
            std::vector<FoundRelationship*>{member.relationship});
  const GeometricFinderCache& cache = finder.TestGetGeometricFinderCache();
  // The second top was never passed as a seed, yet it must be as complete as the first and lead to
  // the same class.
  for (const RefDefPair& top : {seed, other}) {
    EXPECT_TRUE(cache.IsRefDefPairCompletedForRelationshipType(
        top, ZEM::GeometricFindRelationshipTypeSamePlane));
    EXPECT_TRUE(cache.IsRefDefPairCompletedForRelationshipType(
        top, ZEM::GeometricFindRelationshipTypeIdentical));
    EXPECT_EQ(cache.TestGetFoundEquivalenceClass(top, ZEM::GeometricFindRelationshipTypeSamePlane),
              planes.front());
  }

  // Completing either top again, or asking for the class on demand, makes nothing new.
  const size_t count = finder.GetFoundRelationships().size();
  // The partner goes first because it has not been a seed yet. If its completion had not been
  // recorded, this call could start a second class over the same two faces.
  ASSERT_TRUE(finder.CompleteSeed(other, true, nullptr));
  ASSERT_TRUE(finder.CompleteSeed(seed, true, nullptr));
  std::vector<FoundRelationship*> onDemand;
  ASSERT_TRUE(finder.TestCompleteSeedForRelationshipType(
      other, nullptr, ZEM::GeometricFindRelationshipTypeSamePlane, &onDemand));
  // The on-demand path has to hand back the existing class, not merely an equal one.
  EXPECT_EQ(onDemand, planes);
  EXPECT_EQ(finder.GetFoundRelationships().size(), count);
}

TEST_F(GeometricFinderFoundDataTest, BossTopsGiveOneClassObjectOnce) {
  const std::vector<int32_t> tops = BossTops();
  ASSERT_EQ(tops.size(), 2u);
  GeometricFinder geometric(m_session, true, true);
  RelationshipFinder& finder = CompleteApart(geometric, tops[0]);
  const std::vector<FoundRelationship*> planes =
      OfKind(geometric, ZEM::GeometricFindRelationshipTypeSamePlane);
  const std::vector<FoundRelationship*> identicals =
      OfKind(geometric, ZEM::GeometricFindRelationshipTypeIdentical);
  ASSERT_EQ(planes.size(), 1u);
  ASSERT_EQ(identicals.size(), 1u);

  // The same-plane class of one identical class says nothing more and makes no object.
  std::vector<Object*> created, objects;
  std::vector<ConfigureRuleCluster> clusters;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  EXPECT_TRUE(planes.front()->IsRedundant());
  // Success and an empty result go together here: a redundant relationship is not a failure, so
  // callers cannot take true to mean that an object exists.
  ASSERT_TRUE(finder.TestCreateOrGetFrameworkObjects(*planes.front(), created, objects, clusters,
                                                     result));
  EXPECT_TRUE(objects.empty());
  EXPECT_TRUE(created.empty());

  // The identical class of both tops becomes one class of their two references.
  ASSERT_TRUE(finder.TestCreateOrGetFrameworkObjects(*identicals.front(), created, objects,
                                                     clusters, result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_EQ(objects.size(), 1u);
  // This has to be fatal, since the static cast below is valid only for an object of this type.
  ASSERT_EQ(objects.front()->GetObjectType(), ZEM::ObjectTypeEquivalenceClass);
  auto* identical = static_cast<EquivalenceClass*>(objects.front());
  EXPECT_EQ(identical->GetType(), ZEM::EquivalenceClassTypeIdentical);
  std::vector<RefDefPair> pairs;
  identical->GetAllReferences(pairs, false);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{tops[0], nullptr}, {tops[1], nullptr}}));
  // A search rather than an exact comparison, so the list may also hold other objects made along
  // with the class.
  EXPECT_NE(std::find(created.begin(), created.end(), identical), created.end());
  // Asked through the second top, not the seed, to show that ownership covers the whole class.
  EXPECT_EQ(finder.RedundantRefDefPairGetOwningEC({tops[1], nullptr}), identical);
  EXPECT_TRUE(clusters.empty());

  // Asked again, the relationship keeps its class and nothing is made.
  ASSERT_TRUE(finder.TestCreateOrGetFrameworkObjects(*identicals.front(), created, objects,
                                                     clusters, result));
  EXPECT_EQ(objects, std::vector<Object*>{identical});
  // The list still held the class from the call before and the test did not clear it, so the call
  // itself must empty it.
  EXPECT_TRUE(created.empty());
}

TEST_F(GeometricFinderFoundDataTest, APlaneWithoutPartnersIsStillComplete) {
  // The block's top shares its plane with nothing: a same-plane class of its own identical
  // class alone, complete for both kinds.
  EnablePlanes({ZEM::GeometricFindRelationshipTypeIdentical,
                ZEM::GeometricFindRelationshipTypeSamePlane});
  const ZEMBody body = Body(fx::BlockWithBossRow(2));
  const std::vector<int32_t> blockTop = UpFacesAt(body, 30.0);
  ASSERT_EQ(blockTop.size(), 1u) << "the block top around the bosses";
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  const RefDefPair seed{blockTop.front(), nullptr};
  ASSERT_TRUE(finder.CompleteSeed(seed, true, nullptr));
  const std::vector<FoundRelationship*> planes =
      OfKind(finder, ZEM::GeometricFindRelationshipTypeSamePlane);
  ASSERT_EQ(planes.size(), 1u);
  std::vector<RefDefPair> pairs;
  planes.front()->GetMembers(pairs);
  EXPECT_EQ(pairs, std::vector<RefDefPair>{seed});
  const GeometricFinderCache& cache = finder.TestGetGeometricFinderCache();
  // Complete means that the search is finished, not that a partner was found.
  for (R kind : {ZEM::GeometricFindRelationshipTypeIdentical,
                 ZEM::GeometricFindRelationshipTypeSamePlane})
    EXPECT_TRUE(cache.IsRefDefPairCompletedForRelationshipType(seed, kind)) << kind;
}

TEST_F(GeometricFinderFoundDataTest, PerpendicularIsNotCompletedOnDemand) {
  EnablePlanes({ZEM::GeometricFindRelationshipTypeIdentical});
  const ZEMBody body = Body(fx::Block());
  GeometricFinder finder(m_session, true, true);
  finder.Initialise(true, m_options);
  const RefDefPair seed{fx::Faces(body.GetTag()).front(), nullptr};
  std::vector<FoundRelationship*> out;
  // Perpendicular was not enabled, and the call still returns true with nothing found. The last
  // check also shows that no identical class is made as a side effect.
  EXPECT_TRUE(finder.TestCompleteSeedForRelationshipType(
      seed, nullptr, ZEM::GeometricFindRelationshipTypePerpendicular, &out));
  EXPECT_TRUE(out.empty());
  EXPECT_TRUE(finder.GetFoundRelationships().empty());
}

// A nested identical class stands by its head reference, made once; through an instance by the
// head's entity seen in that instance. A plain face is no nested member.
TEST_F(GeometricFinderFoundDataTest, NestedClassMembersStandByTheHeadReference) {
  EnablePlanes({ZEM::GeometricFindRelationshipTypeIdentical,
                ZEM::GeometricFindRelationshipTypeSamePlane});
  const ZEMBody body = Body(fx::BlockWithBossRow(2));
  const std::vector<int32_t> tops = UpFacesAt(body, 34.0);
  ASSERT_EQ(tops.size(), 2u);
  GeometricFinder geometric(m_session, true, true);
  RelationshipFinder& finder = CompleteApart(geometric, tops[0]);
  const std::vector<FoundRelationship*> identicals =
      OfKind(geometric, ZEM::GeometricFindRelationshipTypeIdentical);
  ASSERT_EQ(identicals.size(), 1u);

  std::vector<Object*> created;
  // Starts at a value other than success, so the check below proves that the call wrote its
  // result.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(-1);
  Reference* head =
      finder.GetMemberReference(FoundRelationshipMember(identicals[0], nullptr), created, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(head, nullptr);
  ASSERT_EQ(identicals[0]->GetFrameworkObjects().size(), 1u);
  auto* identical = static_cast<EquivalenceClass*>(identicals[0]->GetFrameworkObjects()[0]);
  EXPECT_EQ(identical->GetHeadReference(), head);
  // The relationship now has its class object too, but the list names the head reference alone.
  EXPECT_EQ(created, std::vector<Object*>{head});

  // Cleared so that the check below speaks only for the second call, which must find the same head
  // again.
  created.clear();
  EXPECT_EQ(finder.GetMemberReference(FoundRelationshipMember(identicals[0], nullptr), created,
                                      &result),
            head);
  EXPECT_TRUE(created.empty());

  Instance* instance = Instance::Create(m_session, body, nullptr);
  ASSERT_NE(instance, nullptr);
  Reference* seen =
      finder.GetMemberReference(FoundRelationshipMember(identicals[0], instance), created, &result);
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  ASSERT_NE(seen, nullptr);
  // The same face seen through an instance needs a reference of its own: the entity tag matches
  // the head's, and only the instance tells them apart.
  EXPECT_NE(seen, head);
  EXPECT_EQ(seen->GetEntityTag(), head->GetEntityTag());
  EXPECT_EQ(seen->GetInstance(), instance);
  EXPECT_EQ(created, std::vector<Object*>{seen});
  created.clear();
  // The result pointer is optional, and a repeated request through the instance reuses its
  // reference.
  EXPECT_EQ(finder.GetMemberReference(FoundRelationshipMember(identicals[0], instance), created,
                                      nullptr),
            seen);
  EXPECT_TRUE(created.empty());

  // This member is built from a face pair and carries no relationship, so there is no head to
  // stand for it: the answer is null, the result changes from success, and nothing is made.
  EXPECT_EQ(finder.GetMemberReference(FoundRelationshipMember(RefDefPair(tops[0], nullptr)),
                                      created, &result),
            nullptr);
  EXPECT_EQ(result, static_cast<ZEM::ResultType>(5));
  EXPECT_TRUE(created.empty());
}

}  // namespace
}  // namespace modeltest
