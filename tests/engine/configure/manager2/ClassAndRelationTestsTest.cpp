// Tests of algorithm 2 on classes and relations, on real blocks: a tangent between the heads of
// two identical classes, and an edge of a relation that continues smoothly.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>

#include "HeldBodyTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;

// Runs static helpers of ConfigureManager2 on faces, edges, relations and equivalence classes of
// real blocks. Each test first calls Hold with a body and its volume, because the later lookups by
// point search m_body. It then wraps the found entities through Ref, builds relations with Make or
// classes with Class or EquivalenceClass::Create, and hands them to the helper under test. No
// manager object is made: the helpers work from their arguments and the session alone.
class ClassAndRelationTests : public HeldBodyTest {
 protected:
  // Registration follows construction at once, so a test never holds a relation the session does
  // not know. The tests keep only the raw pointer and do not delete it.
  Relation* Make(ZEM::RelationType type, std::vector<Reference*> references) {
    auto* relation = new Relation(m_session, type, references);
    relation->RegisterWithInteraction();
    return relation;
  }
  // The class gets its head here because the tangent test relates heads, not members. A failed
  // creation is recorded as a test failure and returned as null, so callers check the pointer
  // before using it.
  EquivalenceClass* Class(ZEM::EquivalenceClassType type, std::vector<int32_t> faces) {
    std::vector<Object*> members;
    for (int32_t face : faces) members.push_back(Ref(face));
    EquivalenceClass* cls = EquivalenceClass::Create(m_session, type, members);
    EXPECT_NE(cls, nullptr);
    if (cls != nullptr) cls->MakeHeadReference();
    return cls;
  }
};

// Four bosses of radius 10 and height 10 on a 100 x 60 x 40 block, their tops at z = 50: the
// first two tops and the last two each make a class; a relation between a top of each.
TEST_F(ClassAndRelationTests, ATangentBetweenTheHeadsOfTwoIdenticalClasses) {
  // The four bosses add 4 * pi * 10^2 * 10, about 12566, to the block's 240000.
  Hold(fx::BlockWithBossGrid(100, 60, 40, 2, 2, 10, 10), 100.0 * 60 * 40 + 4 * M_PI * 100 * 10);
  int32_t tops[4];
  const double at[4][2] = {{25, 15}, {75, 15}, {25, 45}, {75, 45}};
  for (int i = 0; i < 4; ++i) {
    tops[i] = kwmtest::FaceNear(m_body, at[i][0], at[i][1], 50, LX_CLASS_plane);
    ASSERT_NE(tops[i], 0) << i;
  }
  // Class a is identical in each row, so only the type of the second class, the presence of the
  // tangent and the order of its two heads vary.
  struct Row {
    const char* what;
    ZEM::EquivalenceClassType second;
    bool tangent, reversed, expected;
  } rows[] = {
      {"tangent between the heads", ZEM::EquivalenceClassTypeIdentical, true, false, true},
      {"in the other order", ZEM::EquivalenceClassTypeIdentical, true, true, true},
      {"no tangent", ZEM::EquivalenceClassTypeIdentical, false, false, false},
      {"a same-plane class", ZEM::EquivalenceClassTypeSamePlane, true, false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    // Both classes are made anew for each row, over the same four tops; the Destroy calls at the
    // end of the loop body make that possible.
    EquivalenceClass* a = Class(ZEM::EquivalenceClassTypeIdentical, {tops[0], tops[1]});
    EquivalenceClass* b = Class(row.second, {tops[2], tops[3]});
    ASSERT_TRUE(a != nullptr && b != nullptr);
    ASSERT_TRUE(a->GetHeadReference() != nullptr && b->GetHeadReference() != nullptr);
    if (row.tangent) {
      Reference* first = row.reversed ? b->GetHeadReference() : a->GetHeadReference();
      Reference* second = row.reversed ? a->GetHeadReference() : b->GetHeadReference();
      Make(ZEM::RelationTypeTangent, {first, second});
    }
    // The relation under test joins a member of each class and not the heads. A true answer
    // therefore has to be reached through the classes these members belong to. The casts hold
    // because Class fills its classes with references only.
    std::vector<Object*> memberA, memberB;
    a->GetMembers(memberA);
    b->GetMembers(memberB);
    Relation* relation = Make(ZEM::RelationTypeCoPlanar, {static_cast<Reference*>(memberA[0]),
                                                          static_cast<Reference*>(memberB[0])});
    EXPECT_EQ(ConfigureManager2::TangentBetweenIdenticalClassHeads(relation), row.expected);
    a->Destroy();
    b->Destroy();
  }
  EXPECT_FALSE(ConfigureManager2::TangentBetweenIdenticalClassHeads(nullptr));
  // By now the classes of the last row are destroyed, so the same tops lead to no class and no
  // heads.
  Relation* loose = Make(ZEM::RelationTypeCoPlanar, {Ref(tops[0]), Ref(tops[2])});
  EXPECT_FALSE(ConfigureManager2::TangentBetweenIdenticalClassHeads(loose)) << "in no class";
}

// A class emptied since the find began is replaced by the class of its type that now holds the
// first member it had then.
TEST_F(ClassAndRelationTests, AnEmptiedClassIsReplacedByTheClassNowHoldingItsFirstMember) {
  Hold(fx::BlockWithBossGrid(100, 60, 40, 2, 2, 10, 10), 100.0 * 60 * 40 + 4 * M_PI * 100 * 10);
  std::vector<Reference*> tops;
  const double at[4][2] = {{25, 15}, {75, 15}, {25, 45}, {75, 45}};
  // The order matters below: tops[0] is the first member of the class that gets emptied, and the
  // later classes are told apart by type while both hold it.
  for (const auto& xy : at) {
    tops.push_back(Ref(kwmtest::FaceNear(m_body, xy[0], xy[1], 50, LX_CLASS_plane)));
    ASSERT_NE(tops.back()->GetEntityTag(), 0);
  }
  const auto samePlane = ZEM::EquivalenceClassTypeSamePlane;
  EquivalenceClass* emptied =
      EquivalenceClass::Create(m_session, samePlane, std::vector<Object*>{tops[0], tops[1]});
  ASSERT_NE(emptied, nullptr);
  EXPECT_EQ(ConfigureManager2::EmptyClassReplacement(m_session, emptied), nullptr)
      << "a class with members";
  // The state has to be saved while the class still has its members. After the two removals the
  // class itself no longer tells that tops[0] came first.
  m_session->GetNonPersistentObjectManager().SavePreFindState();
  ASSERT_TRUE(emptied->RemoveMember(tops[0]));
  ASSERT_TRUE(emptied->RemoveMember(tops[1]));
  ASSERT_TRUE(emptied->GetMembers().empty());
  EXPECT_EQ(ConfigureManager2::EmptyClassReplacement(m_session, emptied), nullptr)
      << "no class holds the first member now";
  // This class holds tops[0] too, so only its type can keep it from being the answer.
  EquivalenceClass* other = EquivalenceClass::Create(m_session, ZEM::EquivalenceClassTypeIdentical,
                                                     std::vector<Object*>{tops[0], tops[3]});
  ASSERT_NE(other, nullptr);
  EXPECT_EQ(ConfigureManager2::EmptyClassReplacement(m_session, emptied), nullptr)
      << "a class of another type";
  // Two classes hold tops[0] from here on, and the type picks the same-plane one.
  EquivalenceClass* now =
      EquivalenceClass::Create(m_session, samePlane, std::vector<Object*>{tops[0], tops[2]});
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(ConfigureManager2::EmptyClassReplacement(m_session, emptied), now);
  EXPECT_EQ(ConfigureManager2::EmptyClassReplacement(m_session, nullptr), nullptr);
  m_session->GetNonPersistentObjectManager().ClearPreFindObjects();
}

// On the block with its vertical edges rounded, a straight top edge runs on into the fillet's
// arc; on the plain block no edge continues smoothly.
TEST_F(ClassAndRelationTests, AnEdgeOfTheRelationThatRunsOnSmoothly) {
  // Each rounded edge of radius 5 loses (25 - 25 * pi / 4) * 40, about 214.6, so the four take
  // about 858.4 from 240000.
  Hold(kwmtest::FilletedBlock(), 100.0 * 60 * 40 - 4 * (25 - M_PI * 25 / 4) * 40);
  const int32_t top = kwmtest::FaceNear(m_body, 50, 30, 40, LX_CLASS_plane);
  ASSERT_NE(top, 0);
  int32_t line = 0;
  // There is no break, so the last straight edge of the face is kept. Any of them serves, since
  // each runs into a fillet arc.
  for (int32_t edge : fx::FaceEdges(top))
    if (m_lx.EntityAskGeometryClass(edge) == LX_CLASS_line) line = edge;
  ASSERT_NE(line, 0);
  const int32_t smooth = ConfigureManager2::SmoothContinuationOfRelation(
      m_session, Make(ZEM::RelationTypeFixed, {Ref(line)}));
  EXPECT_NE(smooth, 0);
  // The toolkit's own answer for the edge is the reference, so the test does not depend on which
  // straight edge was taken.
  EXPECT_EQ(smooth, m_lx.EdgeAskSmoothContinuation(line));
  EXPECT_EQ(ConfigureManager2::SmoothContinuationOfRelation(
                m_session, Make(ZEM::RelationTypeFixed, {Ref(top)})),
            0)
      << "a face continues nothing";
  EXPECT_EQ(ConfigureManager2::SmoothContinuationOfRelation(m_session, nullptr), 0);
}

// Two neighbouring faces of a block share the edge on their planes' line and its two vertices,
// each kept only when its connections are impure; parallel faces share nothing.
TEST_F(ClassAndRelationTests, TheImpureEdgeAndVerticesOnTwoPlanesLine) {
  // The block spans 10 x 20 x 30. The top at z = 30 and the front at y = 0 meet in the edge from
  // (0, 0, 30) to (10, 0, 30).
  Hold(fx::Block(), 10.0 * 20 * 30);
  const int32_t top = kwmtest::FaceNear(m_body, 5, 10, 30, LX_CLASS_plane);
  const int32_t front = kwmtest::FaceNear(m_body, 5, 0, 15, LX_CLASS_plane);
  const int32_t bottom = kwmtest::FaceNear(m_body, 5, 10, 0, LX_CLASS_plane);
  ASSERT_TRUE(top != 0 && front != 0 && bottom != 0);
  std::vector<int32_t> shared;
  m_lx.FaceFindEdgesCommon(top, front, shared);
  ASSERT_EQ(shared.size(), 1u);
  std::vector<int32_t> ends;
  m_lx.EdgeAskVertices(shared[0], ends);
  ASSERT_EQ(ends.size(), 2u);

  using Map = std::map<RefDefPair, RefDefPair, RefDefPairLessThan>;
  // Each run fills a fresh map, so the counts below belong to one call. The predicate stands in
  // for the check of an entity's connections.
  auto run = [](int a, int b, const std::function<bool(int32_t)>& impure) {
    Map out;
    ConfigureManager2::EdgesOnPlaneIntersection(a, b, impure, out);
    return out;
  };
  auto all = [](int32_t) { return true; };
  Map out = run(top, front, all);
  ASSERT_EQ(out.size(), 3u);
  for (int32_t entity : {shared[0], ends[0], ends[1]}) {
    auto found = out.find(RefDefPair(entity, nullptr));
    ASSERT_NE(found, out.end()) << entity;
    EXPECT_EQ(found->second, RefDefPair(entity, nullptr)) << "mapped to itself";
  }
  // Only one end is called pure here, which leaves the edge and the other end: two entries of the
  // three.
  out = run(top, front, [&](int32_t entity) { return entity != ends[1]; });
  EXPECT_EQ(out.size(), 2u);
  EXPECT_EQ(out.count(RefDefPair(ends[1], nullptr)), 0u) << "a pure vertex";
  EXPECT_TRUE(run(top, front, [&](int32_t entity) { return entity != shared[0]; }).empty())
      << "a pure edge takes its vertices with it";
  EXPECT_TRUE(run(top, bottom, all).empty()) << "parallel planes";
}

// One relation carries two edges here, so a zero means that neither of them continues smoothly.
// The size check guards the two indexed edges.
TEST_F(ClassAndRelationTests, NoEdgeOfAPlainBlockRunsOnSmoothly) {
  Hold(fx::Block(), 10.0 * 20 * 30);
  std::vector<Reference*> edges;
  for (int32_t edge : fx::Edges(m_body)) edges.push_back(Ref(edge));
  ASSERT_GE(edges.size(), 12u);
  EXPECT_EQ(ConfigureManager2::SmoothContinuationOfRelation(
                m_session, Make(ZEM::RelationTypeParallel, {edges[0], edges[1]})),
            0);
}

}  // namespace
}  // namespace modeltest
