// Walks over nests of equivalence classes built on the faces of a block with two bosses: the
// coplanar boss tops in one same-plane class, the block's top in another, both in a
// same-direction class. Each class is gathered once; the collectors take what their flags say.
#include <lithocore/lx.h>

#include <cmath>
#include <set>

#include "../../model/base/ModelTestSupport.h"
#include "configure/base/ECWalker.h"
#include "configure/base/ECWalkerDataCollector.h"
#include "configure/base/ECWalkerNextStep.h"
#include "configure/base/EquationData.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

using Classes = std::vector<EquivalenceClass*>;

// Runs ECWalker over a small nest of classes and checks what is gathered and in which order. A
// next-step object decides which classes follow from the current one: down to members, up to
// holders, or both ways through kept types. A collector records what each visited class offers,
// and the walker links the two and visits a class once. SetUp builds the nest the tests share,
// with m_up holding m_tops and m_top, and the expected lists rely on the order in which those
// members were passed.
class Walkers : public ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = fx::BlockWithBossRow(2);
    m_part = Part::Create(m_session, {ZEMBody(m_body)});
    // Upward planar faces by height: the block's top at 30, the boss tops at 34.
    for (int32_t face : fx::Faces(m_body)) {
      Vec origin;
      Dir normal;
      if (m_lx.GetAnalyticData(face, nullptr, nullptr, &origin, &normal, nullptr, nullptr, nullptr,
                               nullptr, nullptr) != LX_CLASS_plane ||
          std::fabs(std::fabs(normal.z) - 1) > 1e-9)
        continue;
      // The normal test lets faces pointing down through as well, so it is the height that picks
      // the wanted ones. A Reference is made for each horizontal plane, including those at neither
      // height.
      Reference* reference = Reference::TestCreate(m_session, face, nullptr);
      if (std::fabs(origin.z - 34) < 1e-9) m_bossTops.push_back(reference);
      if (std::fabs(origin.z - 30) < 1e-9) m_blockTop = reference;
    }
    // The tests index both boss tops and use the block top without checking, so a wrong fixture
    // has to stop here.
    ASSERT_EQ(m_bossTops.size(), 2u);
    ASSERT_NE(m_blockTop, nullptr);
    m_tops = Make(ZEM::EquivalenceClassTypeSamePlane, {m_bossTops[0], m_bossTops[1]});
    m_top = Make(ZEM::EquivalenceClassTypeSamePlane, {m_blockTop});
    m_up = Make(ZEM::EquivalenceClassTypeSameDirection, {m_tops, m_top});
  }
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    ReferenceSessionTest::TearDown();
  }
  EquivalenceClass* Make(ZEM::EquivalenceClassType type, std::vector<Object*> members) {
    return EquivalenceClass::Create(m_session, type, members);
  }
  // One walker and one collector serve all the starts, so a class met from the first start is not
  // gathered again from a later one.
  static Classes Walked(ECWalkerNextStep& step, const Classes& starts) {
    ECWalkerECCollector collector;
    ECWalker walker(step, collector);
    for (EquivalenceClass* start : starts) walker.Walk(start);
    return collector.GetUsingECs();
  }

  int32_t m_body = 0;
  Part* m_part = nullptr;
  std::vector<Reference*> m_bossTops;
  Reference* m_blockTop = nullptr;
  EquivalenceClass* m_tops = nullptr;
  EquivalenceClass* m_top = nullptr;
  EquivalenceClass* m_up = nullptr;
};

TEST_F(Walkers, DownwardCollectorsTakeMembersReferencesAndHeads) {
  ECWalkerDownwards down;
  ECWalkerMemberCollector members;
  ECWalker(down, members).Walk(m_up);
  // The starting class is not its own member, so m_up is missing. Its members come first, then
  // those of m_tops, then the one of m_top.
  EXPECT_EQ(members.GetMembers(),
            (std::vector<Object*>{m_tops, m_top, m_bossTops[0], m_bossTops[1], m_blockTop}));

  // Heads are made before the walks, and only for m_tops and m_up. m_top gets none, so the rows
  // with heads show that a class without one adds nothing.
  Reference* topsHead = m_tops->GetOrMakeHeadReference(true);
  Reference* upHead = m_up->GetOrMakeHeadReference(true);
  ASSERT_NE(topsHead, nullptr);
  ASSERT_NE(upHead, nullptr);
  struct Row {
    bool includeHead;
    bool includeMembers;
    // For the first row: m_up has no direct references and gives only its head, m_tops gives both
    // boss tops and then its head, and m_top gives the block top.
    std::vector<Reference*> expected;  // class by class: members first, then the head
  } rows[] = {
      {true, true, {upHead, m_bossTops[0], m_bossTops[1], topsHead, m_blockTop}},
      {false, true, {m_bossTops[0], m_bossTops[1], m_blockTop}},
      {true, false, {upHead, topsHead}},
      {false, false, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.includeHead << row.includeMembers);
    ECWalkerReferencesCollector collector(row.includeHead, row.includeMembers);
    ECWalker(down, collector).Walk(m_up);
    EXPECT_EQ(collector.GetReferences(), row.expected);
    std::vector<RefDefPair> pairs;
    for (Reference* reference : row.expected) pairs.push_back(reference->GetRefDefPair());
    EXPECT_EQ(collector.GetRDPs(), pairs);
    // GetAllReferences has a switch for heads but none for members, so the rows without members
    // have no counterpart to compare.
    if (!row.includeMembers) continue;
    std::vector<RefDefPair> all;
    m_up->GetAllReferences(all, row.includeHead);
    EXPECT_EQ(all, pairs);
    std::vector<Reference*> objects;
    m_up->GetAllReferenceObjects(objects, row.includeHead);
    EXPECT_EQ(objects, row.expected);
  }
}

TEST_F(Walkers, EachClassIsGatheredOnceThroughSharedMembersAndLoops) {
  ECWalkerDownwards down;
  ECWalkerUpwards up;
  EXPECT_EQ(Walked(down, {m_up, m_up}), (Classes{m_up, m_tops, m_top})) << "one walker, twice";
  // m_tops can now be reached straight from shape and also through m_up, in both directions, and
  // must still appear once.
  EquivalenceClass* shape = Make(ZEM::EquivalenceClassTypeSameShape, {m_up, m_tops});
  EXPECT_EQ(Walked(down, {shape}), (Classes{shape, m_up, m_tops, m_top})) << "tops shared";
  EXPECT_EQ(Walked(up, {m_tops}), (Classes{m_tops, m_up, shape}));
  std::vector<EquivalenceClass*> ancestors;
  m_tops->GetAncestors(ancestors);
  // The ancestors begin with the class itself, just as the upward walk does. Callers that want
  // only the holders must skip the first entry.
  EXPECT_EQ(ancestors, (Classes{m_tops, m_up, shape}));

  // Two classes that hold each other, as a broken file can make them: both walks end.
  EquivalenceClass* a = Make(ZEM::EquivalenceClassTypeSameAxis, {m_blockTop});
  EquivalenceClass* b = Make(ZEM::EquivalenceClassTypeSameAxis, {a});
  // This closes the loop: b already holds a, and now a holds b. Without a record of visited
  // classes neither walk would end.
  a->AddMember(b);
  EXPECT_EQ(Walked(down, {a}), (Classes{a, b}));
  EXPECT_EQ(Walked(up, {a}), (Classes{a, b}));
  std::vector<Object*> all;
  b->GetAllMembers(all);
  // From b come its member a, then a's members m_blockTop and b. A class in a loop is thus listed
  // among its own members, though it is not walked a second time.
  EXPECT_EQ(all, (std::vector<Object*>{a, m_blockTop, b}));
  // Opens the loop again, so the two classes no longer hold each other at teardown.
  a->RemoveAllMembers();
}

TEST_F(Walkers, FilteredNeighboursGoBothWaysThroughKeptTypesOnly) {
  struct Row {
    const char* name;
    std::vector<ZEM::EquivalenceClassType> kept;
    EquivalenceClass* start;
    Classes expected;
  } rows[] = {
      {"nothing kept", {}, m_tops, {m_tops}},
      {"planes only: the direction class is not entered",
       {ZEM::EquivalenceClassTypeSamePlane},
       m_tops,
       {m_tops}},
      {"planes and directions: up, then down to the other plane",
       {ZEM::EquivalenceClassTypeSamePlane, ZEM::EquivalenceClassTypeSameDirection},
       m_tops,
       {m_tops, m_up, m_top}},
      {"directions only", {ZEM::EquivalenceClassTypeSameDirection}, m_top, {m_top, m_up}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row needs a fresh step, because KeepECType adds to the types already kept.
    ECWalkerFilteredNeighbours step;
    for (ZEM::EquivalenceClassType type : row.kept) step.KeepECType(type);
    EXPECT_EQ(Walked(step, {row.start}), row.expected);
  }
}

TEST_F(Walkers, ClassesSeenThroughInstancesGivePairsButNoReferences) {
  Instance* left = Instance::Create(m_session, m_part, nullptr);
  Instance* right = Instance::Create(m_session, m_part, nullptr);
  // A class reference stands for m_tops seen through one instance, so assembly holds the same
  // class twice, through left and through right.
  EquivalenceClassReference* seenLeft =
      EquivalenceClassReference::Create(m_session, m_tops, left, nullptr);
  EquivalenceClassReference* seenRight =
      EquivalenceClassReference::Create(m_session, m_tops, right, nullptr);
  EquivalenceClass* assembly = Make(ZEM::EquivalenceClassTypeSamePlane, {seenLeft, seenRight});
  Reference* head = m_tops->GetOrMakeHeadReference(true);
  ASSERT_NE(head, nullptr);

  ECWalkerUpwards up;
  // The upward step passes from a class through its class references to whatever holds them. Both
  // lead to assembly, which is gathered once.
  EXPECT_EQ(Walked(up, {m_tops}), (Classes{m_tops, m_up, assembly})) << "both references, once";
  ECWalkerDownwards down;
  EXPECT_EQ(Walked(down, {assembly}), Classes{assembly}) << "a class reference is no member class";

  const int32_t a = m_bossTops[0]->GetEntityTag();
  const int32_t b = m_bossTops[1]->GetEntityTag();
  const int32_t h = head->GetEntityTag();
  ECWalkerReferencesCollector withHeads(true, true);
  ECWalker(down, withHeads).Walk(assembly);
  // The collector finds no Reference objects for faces seen through the instances, so it can only
  // give pairs of tag and instance.
  EXPECT_TRUE(withHeads.GetReferences().empty());
  // The part's head h is repeated per instance, after the members of that side: a, b, h through
  // left and then a, b, h through right.
  EXPECT_EQ(withHeads.GetRDPs(),
            (std::vector<RefDefPair>{
                {a, left}, {b, left}, {h, left}, {a, right}, {b, right}, {h, right}}));
  std::vector<RefDefPair> pairs;
  // Without heads the six pairs shrink to four, as h drops out on each side.
  assembly->GetAllReferences(pairs, false);
  EXPECT_EQ(pairs, (std::vector<RefDefPair>{{a, left}, {b, left}, {a, right}, {b, right}}));
  std::vector<Reference*> objects;
  assembly->GetAllReferenceObjects(objects, true);
  EXPECT_TRUE(objects.empty()) << "the part's references are not the assembly's";
}

TEST_F(Walkers, EquationTermsWithoutARelationGoToTheConstant) {
  std::vector<Reference*> fixed{m_blockTop};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  Relation* relation = Relation::Create(m_session, ZEM::RelationTypeFixed, fixed, &result);
  ASSERT_NE(relation, nullptr);
  // The constant starts at 1.0. A term without a relation has nothing to multiply, so its 2.5 is
  // added to give 3.5 and no term is stored.
  EquationDataForRelation equation({}, 1.0);
  equation.AddTerm(nullptr, 2.5);
  EXPECT_DOUBLE_EQ(equation.GetConstant(), 3.5);
  EXPECT_TRUE(equation.GetTerms().empty());
  // With a relation the factor -2.0 is kept as a term and the constant stays at 3.5.
  equation.AddTerm(relation, -2.0);
  EXPECT_EQ(equation.GetTerms(), (std::vector<EquationDataForRelation::Term>{{relation, -2.0}}));
  EXPECT_DOUBLE_EQ(equation.GetConstant(), 3.5);
  EXPECT_EQ(equation.GetType(), EquationData::EquationDataTypeRelation);
  EXPECT_TRUE(equation.IsRigid());
  // Relation equations report themselves rigid without being told, while a bond equation is built
  // with a flag, here false.
  const EquationDataForBond bonds({}, 0.0, false);
  EXPECT_EQ(bonds.GetType(), EquationData::EquationDataTypeBond);
  EXPECT_FALSE(bonds.IsRigid());
}

}  // namespace
}  // namespace modeltest
