// Relationship finding on the host's request through the front: the codes of each entry point,
// the equivalence-class based find on a real boss row and what it reports as found, the purity
// query's conditions, and the conversions the entry points share.
#include <zem/Slots.h>

#include <cmath>

#include "FrontTestSupport.h"
#include "api/Implementation.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relations/RelationFinderInputData.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/objects/Instance.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "update/UpdateManager.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
namespace slots = ZEM::slots;
using fronttest::Raw;
using Arrays = ZEM::Array<ZEM::Array<int>>;

// Builds the nested tag arrays that the find takes. Each inner list is one item whose last tag is
// the thing meant and whose earlier tag says where it sits: {{m_body, m_tops[0]}} gives one item
// of two tags, and {{m_body}} names the body alone.
Arrays Items(std::initializer_list<std::vector<int>> items) {
  Arrays out;
  for (const std::vector<int>& item : items) {
    ZEM::Array<int> tags;
    for (int tag : item) tags.Add(tag);
    out.Add(tags);
  }
  return out;
}

// Written into the result before a call, so that an entry which sets no code can be told from one
// that reports success.
constexpr ZEM::ResultType kUntouched = ZEM::ResultTypeKernelRollbackOff;

// Fixture with a three-boss block in a part. Tests change the find through m_options, then go
// through Find, Found and Impure, which call the raw slots with m_handle.
class RelationshipFinding : public fronttest::KernelFront {
 protected:
  void SetUp() override {
    KernelFront::SetUp();
    m_engine = Engine(session);
    ASSERT_NE(m_engine, nullptr);
    m_handle = HandleFor(session->GetTag());
    m_options = m_engine->GetGeometricFindOptions();
    ASSERT_NE(m_options, nullptr);
    // With identical planes as the only relationship asked for, the tops of the bosses are what a
    // find from one top can group.
    fronttest::FindIdenticalPlanesOnly(*m_options);
    m_body = fx::BlockWithBossRow(3);
    m_part = Part::Create(m_engine, {ZEMBody(m_body)});
    m_tops = fronttest::BossTops(m_body);
    ASSERT_EQ(m_tops.size(), 3u);
  }
  void TearDown() override {
    LXUtils().EntityDelete(m_body);
    KernelFront::TearDown();
  }
  // Returns the code alone; what was found has to be asked for with Found afterwards. A return of
  // kUntouched means the entry wrote no code.
  ZEM::ResultType Find(const Arrays& seeds, const Arrays& targets) {
    ZEM::ResultType result = kUntouched;
    Raw<slots::FindGeometricRelations>()(&m_handle, seeds, targets, &result);
    return result;
  }
  // Returns the number found. The tags pointer may be null when only that number is wanted, and
  // the result is reset on each call so that no earlier code shows through.
  int Found(ZEM::Array<int>* tags, ZEM::ResultType& result) {
    result = kUntouched;
    return Raw<slots::GetFoundRelations>()(&m_handle, tags, &result);
  }
  // A refusal also returns false, so the result has to be read to learn why.
  bool Impure(int entity, int instance, ZEM::ResultType& result) {
    result = kUntouched;
    return Raw<slots::FindGeometricRelationsFromEntity>()(&m_handle, entity, instance, nullptr,
                                                           &result);
  }

  Interaction* m_engine = nullptr;
  ZEM::SessionHandle m_handle{};
  // Obtained from the engine, not created here: a setting changed through this pointer applies to
  // the finds that follow.
  GeometricFindOptions* m_options = nullptr;
  int32_t m_body = 0;
  Part* m_part = nullptr;
  std::vector<int32_t> m_tops;
};

TEST_F(RelationshipFinding, WithoutASessionEveryEntryAnswersFive) {
  ZEM::SessionHandle none = HandleFor(0);
  ZEM::ResultType result = kUntouched;
  Raw<slots::FindGeometricRelations>()(&none, Arrays(), Arrays(), &result);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  // Reset before each call; otherwise the failure left by the previous entry would satisfy the
  // next expectation.
  result = kUntouched;
  EXPECT_EQ(Raw<slots::GetFoundRelations>()(&none, nullptr, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = kUntouched;
  EXPECT_EQ(Raw<slots::GetFoundRelationLevel>()(&none, 1, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
  result = kUntouched;
  EXPECT_FALSE(Raw<slots::FindGeometricRelationsFromEntity>()(&none, 1, 0, nullptr, &result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure);
}

// The equivalence-class based find from one top: the three tops come back as one class, which
// is what the session reports as found; a filled array is appended to.
TEST_F(RelationshipFinding, EquivalenceClassFindReportsTheClassOfTheTops) {
  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  EXPECT_EQ(Find(Items({{m_body, m_tops[0]}}), Arrays()), ZEM::ResultTypeSuccess);
  ZEM::ResultType result;
  EXPECT_EQ(Found(nullptr, result), 1);
  // A query that succeeds writes no code, so the value set before the call is still there.
  EXPECT_EQ(result, kUntouched);
  ZEM::Array<int> tags;
  // The marker shows the appending: one tag before and one found make two, with the class at index
  // 1.
  tags.Add(-1);
  ASSERT_EQ(Found(&tags, result), 1);
  ASSERT_EQ(tags.GetSize(), 2);
  EXPECT_EQ(tags[0], -1);
  TaggedEntity* found = m_engine->GetTagManager()->FindTaggedEntityFromTag(tags[1]);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->GetObjectType(), ZEM::ObjectTypeEquivalenceClass);

  // The next find forgets what the last one found; without creating relations it makes none.
  m_options->SetCreateRelations(false);
  // Counted after the first find, so that the comparison below sees only what the second find
  // creates.
  const size_t created = m_engine->GetNonPersistentObjectManager().GetCreatedObjects().size();
  EXPECT_EQ(Find(Items({{m_body, m_tops[1]}}), Arrays()), ZEM::ResultTypeSuccess);
  EXPECT_EQ(Found(nullptr, result), 0);
  EXPECT_EQ(m_engine->GetNonPersistentObjectManager().GetCreatedObjects().size(), created);
}

TEST_F(RelationshipFinding, FindRefusesWithoutAProfileSolverAndIgnoresNoAlgorithm) {
  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  m_engine->SetProfileSolverType(ZEM::ProfileSolverType2D);
  EXPECT_EQ(Find(Items({{m_body, m_tops[0]}}), Arrays()), ZEM::ResultTypeNotApplicable);
  // The 3D solver has to be back before the next step, or the refusal just tested would hide what
  // the missing algorithm does.
  m_engine->SetProfileSolverType(ZEM::ProfileSolverType3D);
  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmNone);
  // With no algorithm chosen the entry does nothing and sets no code, neither success nor failure.
  EXPECT_EQ(Find(Items({{m_body, m_tops[0]}}), Arrays()), kUntouched);
  ZEM::ResultType result;
  EXPECT_EQ(Found(nullptr, result), 0);
  EXPECT_TRUE(m_engine->GetNonPersistentObjectManager().GetCreatedObjects().empty());
}

TEST_F(RelationshipFinding, RelationBasedFindAnswersFromTheRelationFinder) {
  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmRelationBased);
  EXPECT_EQ(Find(Items({{m_body, m_tops[0]}}), Items({{m_body}})), ZEM::ResultTypeSuccess);
  ZEM::ResultType result;
  ZEM::Array<int> tags;
  EXPECT_EQ(Found(&tags, result), tags.GetSize());
  // The expected number is not fixed: it is whatever the relation finder holds after the find.
  EXPECT_EQ(tags.GetSize(),
            static_cast<int>(m_engine->GetRelationFinder().GetFoundRelations().size()));
}

TEST_F(RelationshipFinding, FoundLevelOfARelationNotFoundIsFour) {
  ZEM::ResultType result = kUntouched;
  // No find has run in this test, so no tag can be a found relation; the level comes back as 0
  // beside the code.
  EXPECT_EQ(Raw<slots::GetFoundRelationLevel>()(&m_handle, m_body, &result), 0);
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
}

// The purity query belongs inside a configure's construction callback with the equivalence-class
// based find; elsewhere it answers 4, and a bad instance is answered before anything else.
TEST_F(RelationshipFinding, PurityQueryChecksItsConditionsFirst) {
  ZEM::ResultType result;
  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmEquivalenceClassBased);
  // Instance 0 stands for no instance and passes the instance check, so the query gets as far as
  // the missing callback.
  EXPECT_FALSE(Impure(m_tops[0], 0, result));
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable) << "no construction callback runs";
  // The callback is still missing, yet the code differs from the one above, which shows that the
  // instance is looked up first.
  EXPECT_FALSE(Impure(m_tops[0], m_body, result));
  EXPECT_EQ(result, ZEM::ResultTypeFailure) << "the instance tag names no instance";

  const int32_t other = fx::Block(5, 5, 5, fx::Vec(80, 0, 0));
  // A valid instance, but of a part made from the second block, while the top asked about belongs
  // to the first.
  Instance* elsewhere =
      Instance::Create(m_engine, Part::Create(m_engine, {ZEMBody(other)}), nullptr);
  ASSERT_NE(elsewhere, nullptr);
  EXPECT_FALSE(Impure(m_tops[0], elsewhere->GetTag(), result));
  EXPECT_EQ(result, ZEM::ResultTypeObjectNotFound) << "the instance is of another part";

  m_options->SetGeometricFindAlgorithm(ZEM::GeometricFindAlgorithmRelationBased);
  EXPECT_FALSE(Impure(m_tops[0], 0, result));
  EXPECT_EQ(result, ZEM::ResultTypeNotApplicable);
  EXPECT_TRUE(m_engine->GetNonPersistentObjectManager().GetCreatedObjects().empty());
  // TearDown deletes only m_body, so this test removes its own block.
  LXUtils().EntityDelete(other);
}

TEST(RelationshipFindingConversions, UndersMatchInAnyOrderWithTheirOrientations) {
  using Groups = std::vector<std::vector<int>>;
  using Orientations = std::vector<int>;
  struct Case {
    Groups a;
    Orientations oa;
    Groups b;
    Orientations ob;
    bool same;
  };
  // Groups and their members may come in any order, but each orientation stays with its member.
  // With {1, 2} and {7, 8}, member 1 has 7 and member 2 has 8; {2, 1} with {8, 7} says the same,
  // while {2, 1} with {7, 8} gives member 2 the 7 and differs. Two empty orientation lists leave
  // only the groups to compare.
  const Case cases[] = {
      {{{1, 2}, {3}}, {}, {{3}, {2, 1}}, {}, true},
      {{{1, 2}}, {7, 8}, {{2, 1}}, {8, 7}, true},
      {{{1, 2}}, {7, 8}, {{2, 1}}, {7, 8}, false},
      {{{1, 2}}, {7}, {{2, 1}}, {7, 8}, false},
      {{{1}}, {7}, {{1}}, {7, 8}, false},
      {{}, {}, {}, {}, true},
      {{{1, 2}}, {}, {{1, 3}}, {}, false},
      {{{1}}, {}, {{1}, {2}}, {}, false},
      // Orientations shorter than the groups: nothing to agree with.
      {{{1, 2}}, {7}, {{2, 1}}, {7}, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Implementation::CompareUndersAndOrientations(c.a, c.oa, c.b, c.ob), c.same)
        << c.a.size() << " groups against " << c.b.size();
}

TEST_F(RelationshipFinding, ScopesAndObjectGroupsConvert) {
  Instance* instance = Instance::Create(m_engine, m_part, nullptr);
  ASSERT_NE(instance, nullptr);
  RelationFinderInputData scopes(m_engine);
  // The first tag of each item decides the instance: an instance tag scopes the top to that
  // instance, a body tag scopes it to none.
  Implementation::ConvertFinderScopes(
      m_engine, Items({{instance->GetTag(), m_tops[0]}, {m_body, m_tops[1]}}), scopes);
  EXPECT_TRUE(scopes.Contains(m_tops[0], instance));
  // The scope is the pair of entity and instance, so the same top without its instance is not in
  // it.
  EXPECT_FALSE(scopes.Contains(m_tops[0], nullptr));
  EXPECT_TRUE(scopes.Contains(m_tops[1], nullptr));

  ZEM::Array<ZEM::Array<int>> tags;
  // The array starts with one entry and must end with two, not three: the conversion replaces the
  // contents, unlike the found relations, which are appended.
  tags.Add(ZEM::Array<int>());
  Implementation::ConvertObjectVectorsToTagArrays({{m_part, instance}, {}}, tags);
  ASSERT_EQ(tags.GetSize(), 2);
  ASSERT_EQ(tags[0].GetSize(), 2);
  EXPECT_EQ(tags[0][0], m_part->GetTag());
  EXPECT_EQ(tags[0][1], instance->GetTag());
  // An empty vector keeps its place as an empty array, so the indices of both sides still
  // correspond.
  EXPECT_EQ(tags[1].GetSize(), 0);

  // A tag naming no object is skipped.
  tags[1].Add(m_body);
  // The second array now holds the body's tag and the instance's; the body is no object of the
  // engine, so only the instance is left after conversion.
  tags[1].Add(instance->GetTag());
  // Filled beforehand to show that this direction also replaces what the output held.
  std::vector<std::vector<Object*>> objects{{m_part}};
  Implementation::ConvertTagArraysToObjectVectors(m_engine, tags, objects);
  EXPECT_EQ(objects, (std::vector<std::vector<Object*>>{{m_part, instance}, {instance}}));
}

}  // namespace
