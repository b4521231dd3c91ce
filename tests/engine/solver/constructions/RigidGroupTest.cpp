// Rigid groups and the merging of rigid sets: one part's faces in its own space, faces seen
// through two instances, positioned bodies, groups sharing a face, the references that cannot
// form a group, and the solver library's supports request answered by a group.
#include <algorithm>
#include <functional>
#include <list>

#include "ConstructionsTestSupport.h"
#include "../core/PassiveCallbackHandler.h"
#include "configure/base/ConfigureOptions.h"
#include "model/base/Profile.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/DimSysUserExtension.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/GPoint.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace constructionstest {
namespace {

using RigidGroups = ConstructionsTest;
using Records = RigidGroup::Records;

// A null set counts as not holding the node, so a group without the wanted set fails the
// expectation instead of crashing the test.
bool Holds(Set* set, GeometryBase* node) { return set != nullptr && set->GetGeometry().count(node) != 0; }

// Counts how often the user is listed, not just whether it is, so a group registered twice on one
// set shows up as 2. The set must not be null, so the tests check it first.
size_t UsesOf(Set* set, DimSysGNodeUser* user) {
  return std::count(set->GetUsers().begin(), set->GetUsers().end(), user);
}

// Only the top and the side go into the group. The bottom gets a node too but stays outside, so it
// can serve as the fixed base when the dimension is driven in the second half.
TEST_F(RigidGroups, OwnSpaceFacesShareOneBodyLevelSetThatMovesRigidly) {
  Geometry* top = Node(m_top, nullptr);
  Geometry* side = Node(m_side, nullptr);
  Geometry* bottom = Node(m_bottom, nullptr);
  // The nodes are filed before the group is made, so the group finds geometry for its set and
  // needs no construction point of its own. The next test shows the other case.
  for (Geometry* node : {top, side, bottom}) ASSERT_TRUE(node->AddToQSM());
  // 99 is a marker no successful call leaves behind, so reading 0 afterwards proves that the
  // result was written.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
  RigidGroup* group = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top, m_side}, &result);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(result, 0);
  EXPECT_EQ(group->GetGlobalSet(), nullptr);
  Set* drag = group->GetDragSet();
  ASSERT_NE(drag, nullptr);
  // The null instance stands for the part's own space. With no global set, the body-level set is
  // also the one to drag.
  EXPECT_EQ(group->GetBodyLevelSet(nullptr), drag);
  EXPECT_EQ(group->GetBodyLevelSetForEnt(m_side), drag);
  EXPECT_EQ(group->GetBodyLevelSetForEnt(m_bottom), nullptr);
  EXPECT_TRUE(Holds(drag, top) && Holds(drag, side));
  EXPECT_TRUE(group->GetConstructionGeoms().empty()) << "the faces' nodes stand in the set";
  EXPECT_EQ(UsesOf(drag, group), 1u);
  std::list<Set*> sets;
  group->GetSets(sets);
  EXPECT_EQ(sets, std::list<Set*>{drag});
  const auto& pairs = group->GetRefDefPairs();
  EXPECT_EQ(&group->GetRefDefPairs(), &pairs) << "one cached set";
  EXPECT_EQ(pairs.size(), 2u);
  // The solver lists its groups by face reference, and this group must stand there exactly once
  // under the top face.
  const auto& listed = m_solver->GetRigidGroups()[RefDefPair(m_top, nullptr)];
  EXPECT_EQ(std::count(listed.begin(), listed.end(), group), 1);

  // The top driven up by 10 over the fixed bottom carries the side along.
  bottom->Fix(true);
  // The dimension starts at 40, the present distance between top and bottom, so creating it moves
  // nothing yet.
  TypedBond* height =
      TypedBond::Create(Sys(), DimSysDTypeDistance, {top, bottom}, 40, nullptr, nullptr);
  ASSERT_TRUE(height->AddToQSM());
  // A value the edit changes: a driving dimension, its value a variable held at the new value.
  ASSERT_TRUE(height->SetRigid(false));
  ASSERT_TRUE(VNode::Create(Sys(), height)->AddToQSM());
  // 50 - 40 = 10, and since the bottom is fixed the whole change goes into the top, hence the move
  // of (0, 0, 10) expected below. The side has no dimension of its own and can only get there
  // through the shared set.
  ASSERT_TRUE(height->SetValue(50));
  ASSERT_TRUE(m_solver->CallReEvaluate());
  EXPECT_LT(Vec::DistanceTo(Moved(top), Vec(0, 0, 10)), 1e-8);
  EXPECT_LT(Vec::DistanceTo(Moved(side), Vec(0, 0, 10)), 1e-8) << "moves with the top";
  EXPECT_LT(Vec::DistanceTo(Moved(drag), Vec(0, 0, 10)), 1e-8);
  // Its set solved under-defined: the status holds no change to report.
  ZEM::SolveStatus status = static_cast<ZEM::SolveStatus>(7);
  // The status starts at 7, so finding SolveStatusNone shows that the call wrote it and did not
  // merely return true.
  EXPECT_TRUE(group->ComputeSolveStatus(m_session, status));
  EXPECT_EQ(status, ZEM::SolveStatusNone);
}

// No face node is made before the group here, so there is nothing to put in the set. The group
// makes one GPoint, files it with the solver and keeps it among its construction geometry.
TEST_F(RigidGroups, WithoutNodesTheBodyLevelSetHoldsADummyPoint) {
  RigidGroup* group = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top}, nullptr);
  ASSERT_NE(group, nullptr);
  ASSERT_EQ(group->GetConstructionGeoms().size(), 1u);
  GeometryBase* dummy = group->GetConstructionGeoms()[0];
  EXPECT_EQ(dummy->ToString(), "GPoint");
  EXPECT_EQ(dummy->GetSet(), group->GetDragSet());
  EXPECT_TRUE(dummy->DoesQSMNodeExist());
}

// The order is the reverse of the first test: the group and its set exist first, and each face's
// node has to find its way into that set when it is made.
TEST_F(RigidGroups, NodesMadeLaterJoinTheirGroupsSetFixedWhenAskedTo) {
  RigidGroup* group = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top, m_side}, nullptr);
  ASSERT_NE(group, nullptr);
  Set* set = group->GetBodyLevelSetForEnt(m_side);
  ASSERT_NE(set, nullptr);
  // Only the side is on this list. The calls below pass the same flags for each face, yet the side
  // comes back fixed and the top free.
  m_solver->AddEntitiesBeingModified({m_side});
  Geometry* side = m_solver->GetOrMakeGeometry(RefDefPair(m_side, nullptr), true, false);
  ASSERT_NE(side, nullptr);
  EXPECT_TRUE(side->DoesQSMNodeExist());
  EXPECT_TRUE(side->IsFixed());
  EXPECT_EQ(side->GetSet(), set);
  Geometry* top = m_solver->GetOrMakeGeometry(RefDefPair(m_top, nullptr), true, false);
  ASSERT_NE(top, nullptr);
  EXPECT_FALSE(top->IsFixed());
  EXPECT_EQ(top->GetSet(), set) << "one set for the group's faces";
  // The bottom's node is made in the same way but no group names this face, so it must stay
  // without a set.
  Geometry* bottom = m_solver->GetOrMakeGeometry(RefDefPair(m_bottom, nullptr), true, false);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(bottom->GetSet(), nullptr) << "not in the group";
}

// The two faces belong to one part but are seen through different instances, so one set cannot
// hold them in a single space. The global set takes the instanced nodes, and each instance gets a
// body-level set for the own-space nodes.
TEST_F(RigidGroups, InstancedFacesGetAGlobalSetTiedToEachBodyLevelSetThroughTheRTNode) {
  FileAllNodes();
  // The stars must exist before the group is made, because an instance without a star element is
  // refused with result 21, as the last row of the refusal table shows.
  m_solver->CreateBodyStars({m_first, m_second});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  const Records records = {{RefDefPair(m_top, m_first), ZEM::ReferenceBehaviourModelling},
                           {RefDefPair(m_side, m_second), ZEM::ReferenceBehaviourModelling}};
  ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
  RigidGroup* group = m_solver->MakeRigidGroupFromRefDefPairs(m_session, records, &result);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(result, 0);
  Set* global = group->GetGlobalSet();
  ASSERT_NE(global, nullptr);
  // Once there is a global set it is the one to drag, unlike in an own-space group, where the
  // body-level set takes that part.
  EXPECT_EQ(group->GetDragSet(), global);
  EXPECT_TRUE(Holds(global, Node(m_top, m_first)) && Holds(global, Node(m_side, m_second)));
  Set* firstSet = group->GetBodyLevelSet(m_first);
  Set* secondSet = group->GetBodyLevelSet(m_second);
  ASSERT_TRUE(firstSet != nullptr && secondSet != nullptr);
  EXPECT_NE(firstSet, secondSet);
  EXPECT_NE(firstSet, global);
  // The same faces appear here with a null instance: the body-level sets hold the nodes in the
  // part's own space, the global set those seen through the instances.
  EXPECT_TRUE(Holds(firstSet, Node(m_top, nullptr)) && Holds(secondSet, Node(m_side, nullptr)));
  std::list<Set*> sets;
  group->GetSets(sets);
  // One global set and two body-level sets make three, with the global one in front.
  EXPECT_EQ(sets.size(), 3u);
  EXPECT_EQ(sets.front(), global);

  size_t ties = 0;
  for (auto [instance, bodySet] : {std::pair{m_first, firstSet}, std::pair{m_second, secondSet}}) {
    StarElement* element = star->GetStarElement(instance);
    // There are two pairs of lines per instance. This pair lies in the body-level set, while the
    // pair read from the element below lies in the global set.
    const auto lines = group->GetOrientationLines().at(instance);
    EXPECT_TRUE(Holds(bodySet, lines.first) && Holds(bodySet, lines.second));
    ASSERT_EQ(element->GetAdditionalOrientationLines().size(), 1u);
    const StarElement::LinePair own = element->GetAdditionalOrientationLines().front();
    EXPECT_TRUE(Holds(global, own.first) && Holds(global, own.second));
    // The two constraints after the element's own tie the body-level pair to the global pair.
    ASSERT_EQ(element->GetRTCons().size(), 4u);
    // Skips the element's own two constraints. The remaining two come in the order of the pair,
    // first line to first line and second to second, running from the body-level line to the
    // global one.
    auto rt = std::next(element->GetRTCons().begin(), 2);
    for (auto [from, to] : {std::pair{lines.first, own.first}, std::pair{lines.second, own.second}}) {
      EXPECT_EQ((*rt)->GetGeom(0), from);
      EXPECT_EQ((*rt)->GetGeom(1), to);
      EXPECT_FALSE(static_cast<RTConstraint*>(*rt)->GetFlag());
      ++rt;
    }
    // Asked again with the same sets, nothing more is made.
    StarElement::LinePair again(nullptr, nullptr);
    // The element has to recognise the set pair it already served. A second pair of lines would
    // add two more constraints and raise the count from 4 to 6.
    element->GetOrMakeOrientationLinesInSets(bodySet, global, nullptr, &again);
    EXPECT_EQ(again, own);
    EXPECT_EQ(element->GetRTCons().size(), 4u);
    ties += 2;
  }
  std::list<Bond*> check;
  group->GetRTConsToCheckForSolveStatusComputation(m_session, check);
  // Two ties for each of the two instances make 4. The elements' own constraints are not among
  // those to check.
  EXPECT_EQ(check.size(), ties);
}

// The records match the previous test except for the behaviour. Positioning moves the instance as
// a whole, so the element's main set becomes the global set and no extra lines or ties are needed.
TEST_F(RigidGroups, APositionedBodyJoinsItsElementsSetsToTheGlobalSet) {
  FileAllNodes();
  m_solver->CreateBodyStars({m_first, m_second});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  const Records records = {{RefDefPair(m_top, m_first), ZEM::ReferenceBehaviourPositioning},
                           {RefDefPair(m_side, m_second), ZEM::ReferenceBehaviourPositioning}};
  RigidGroup* group = m_solver->MakeRigidGroupFromRefDefPairs(m_session, records, nullptr);
  ASSERT_NE(group, nullptr);
  Set* global = group->GetGlobalSet();
  ASSERT_NE(global, nullptr);
  for (Instance* instance : {m_first, m_second}) {
    StarElement* element = star->GetStarElement(instance);
    EXPECT_EQ(element->GetMainSet(), global);
    EXPECT_TRUE(element->GetAdditionalOrientationLines().empty()) << "no lines made";
    // Instead of new lines, the group refers to the pair that the star's centre already has.
    EXPECT_EQ(group->GetOrientationLines().at(instance), star->GetStarCentre()->GetOrientationLines());
    // Just the element's own two constraints, against four in the modelling case.
    EXPECT_EQ(element->GetRTCons().size(), 2u);
  }
  EXPECT_FALSE(global->IsFixed()) << "positioning freed the elements' sets";
  EXPECT_EQ(group->GetBodyLevelSet(m_first), star->GetMainSet(nullptr))
      << "the positioned part's geometry sits in the centre's set";
}

// The top is in both groups, and a node can stand in only one set, so the second group has to join
// the first one's set and bring the bottom along.
TEST_F(RigidGroups, TwoGroupsSharingAFaceShareTheirSet) {
  FileAllNodes();
  RigidGroup* first = m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top, m_side}, nullptr);
  RigidGroup* second =
      m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top, m_bottom}, nullptr);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  Set* set = first->GetDragSet();
  EXPECT_EQ(second->GetDragSet(), set);
  EXPECT_TRUE(Holds(set, Node(m_bottom, nullptr)));
  // Both groups are users of the shared set, and each is registered once even though they meet in
  // it.
  EXPECT_EQ(UsesOf(set, first), 1u);
  EXPECT_EQ(UsesOf(set, second), 1u);
  std::set<GeometryBase*, NodePtrLessThan> members;
  second->GetSetMembers(members);
  // Top, side and bottom: the second group reports the whole shared set, including the side that
  // only the first group named, and the shared top counts once.
  EXPECT_EQ(members.size(), 3u);
}

// The two sets are given everything that could clash in a merge: a plane copy of the same profile
// in each, a common user, and a different fixed state.
TEST_F(RigidGroups, MergingSetsKeepsOneOfEachAndTheStricterFixing) {
  const LX_TAG_t wire = Keep(fx::LWire());
  Profile* profile = Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 5), Dir::ZAxis(), Dir::XAxis());
  ASSERT_NE(profile, nullptr);
  GeometryBase* plane = m_solver->FindOrMakeProfilePlane(profile);
  ASSERT_NE(plane, nullptr);
  EXPECT_EQ(m_solver->FindOrMakeProfilePlane(profile), plane);
  EXPECT_TRUE(plane->IsFixed());

  Set* kept = Set::Create(Sys(), true);
  Set* merged = Set::Create(Sys(), true);
  GPoint* a = GPoint::Create(Sys(), Vec(0, 0, 0), nullptr, nullptr);
  GPoint* b = GPoint::Create(Sys(), Vec(1, 0, 0), nullptr, nullptr);
  ASSERT_TRUE(a->AddToQSM() && b->AddToQSM());
  kept->AddGeometry(a);
  merged->AddGeometry(b);
  m_solver->MakeProfilePlaneCopyForSet(kept, profile);
  m_solver->MakeProfilePlaneCopyForSet(merged, profile);
  // Asked again for the same set and profile, this must add nothing, so the profile ends with two
  // bonds and not three.
  m_solver->MakeProfilePlaneCopyForSet(merged, profile);
  // Taken by reference, so the checks after the merge see the solver's table as it then stands.
  auto& copies = m_solver->TestGetSetProfilePlaneCopies();
  GeometryBase* keptCopy = copies[kept][profile];
  GeometryBase* mergedCopy = copies[merged][profile];
  ASSERT_TRUE(keptCopy != nullptr && mergedCopy != nullptr && keptCopy != mergedCopy);
  EXPECT_EQ(m_solver->TestGetProfileBonds()[profile].size(), 2u) << "one copy and bond per set";
  GPoint* c = GPoint::Create(Sys(), Vec(5, 5, 5), nullptr, nullptr);
  ASSERT_TRUE(c->AddToQSM());
  RigidGroup* shared = m_solver->MakeConstructionGeometryRigidGroup(m_session, c);
  ASSERT_NE(shared, nullptr);
  // The same group uses both sets, so a merge that simply appended the users would list it twice
  // on the kept one.
  kept->AddUser(shared);
  merged->AddUser(shared);
  // Only the set to be merged away is fixed, so a fixed kept set afterwards can only have got that
  // from the merge.
  merged->Fix(true);
  ASSERT_FALSE(kept->IsFixed());

  // The kept set holds the point and its plane copy, 2 members. Merging a set into itself must not
  // empty it, as the merge does to its second argument.
  m_solver->UnionSets(kept, kept);
  EXPECT_EQ(kept->GetGeometry().size(), 2u) << "into itself: nothing";
  // The first argument survives. It takes over the other point, the fixing and the users, while
  // the second plane copy is dropped because the kept set already has one for that profile.
  m_solver->UnionSets(kept, merged);
  EXPECT_TRUE(kept->IsFixed());
  EXPECT_TRUE(Holds(kept, a) && Holds(kept, b) && Holds(kept, keptCopy));
  EXPECT_EQ(mergedCopy->GetSet(), nullptr) << "the second copy leaves both sets";
  EXPECT_TRUE(merged->GetGeometry().empty());
  EXPECT_TRUE(merged->GetUsers().empty());
  EXPECT_EQ(UsesOf(kept, shared), 1u);
  EXPECT_EQ(copies.count(merged), 0u);
  EXPECT_EQ(copies[kept].size(), 1u);
}

// Each row breaks one condition for forming a group. A refusal must also leave the node count and
// the group list as they were.
TEST_F(RigidGroups, ReferencesThatCannotFormOneGroupAreRefusedWithNothingMade) {
  FileAllNodes();
  // Only the first instance gets an element, which leaves the second one free for the row about an
  // instance without an element.
  m_solver->CreateBodyStars({m_first});
  const LX_TAG_t gone = fx::Block(5, 5, 5, fx::Vec(400, 0, 0));
  // The face tag is read while the block still exists, then the block is deleted, which leaves a
  // tag that names no entity.
  const int32_t deadFace = fx::Faces(gone)[0];
  LX_ENTITY_delete(1, const_cast<LX_TAG_t*>(&gone));
  const LX_TAG_t other = Keep(fx::Block(5, 5, 5, fx::Vec(500, 0, 0)));
  // The other block is made known to the session and given a part, so its face is a live reference
  // and its row turns on there being two parts.
  m_session->BodySeen(ZEMBody(other));
  ASSERT_NE(Part::Create(m_session, {ZEMBody(other)}), nullptr);
  const int32_t otherFace = fx::Faces(other)[0];
  const auto modelling = ZEM::ReferenceBehaviourModelling;
  const auto positioning = ZEM::ReferenceBehaviourPositioning;
  struct Row {
    const char* name;
    Interaction* session;
    Records records;
    int result;
  } rows[] = {
      {"no session", nullptr, {{RefDefPair(m_top, nullptr), modelling}}, 1},
      {"no references", m_session, {}, 21},
      {"a dead tag", m_session, {{RefDefPair(m_top, nullptr), modelling}, {RefDefPair(deadFace, nullptr), modelling}}, 21},
      {"one body, two behaviours", m_session, {{RefDefPair(m_top, nullptr), modelling}, {RefDefPair(m_side, nullptr), positioning}}, 21},
      {"two parts in their own spaces", m_session, {{RefDefPair(m_top, nullptr), modelling}, {RefDefPair(otherFace, nullptr), modelling}}, 21},
      {"instanced then own-space", m_session, {{RefDefPair(m_top, m_first), modelling}, {RefDefPair(m_side, nullptr), modelling}}, 21},
      {"an instance without an element", m_session, {{RefDefPair(m_top, m_second), modelling}}, 21},
  };
  for (const Row& row : rows) {
    // Both counts are taken anew for each row, so one row's leftovers cannot be charged to the
    // next.
    const int64_t nodes = DimSys::TestGetLiveNodeCount();
    const size_t listed = m_solver->GetRigidGroups().size();
    ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
    EXPECT_EQ(m_solver->MakeRigidGroupFromRefDefPairs(row.session, row.records, &result), nullptr)
        << row.name;
    EXPECT_EQ(result, row.result) << row.name;
    EXPECT_EQ(DimSys::TestGetLiveNodeCount(), nodes) << row.name << ": nothing made";
    EXPECT_EQ(m_solver->GetRigidGroups().size(), listed) << row.name;
  }
  // Tags that are no entity of a body stop the conversion: no group and the result untouched.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(99);
  // The dead tag stands between two good ones, so a valid start of the list is not enough to get a
  // group from it.
  EXPECT_EQ(m_solver->MakeRigidGroup(m_session, std::vector<int>{m_top, deadFace, m_side}, &result),
            nullptr);
  EXPECT_EQ(result, 99);
  EXPECT_EQ(m_solver->MakeRigidGroup(std::vector<Reference*>{}, &result), nullptr);
  EXPECT_EQ(result, 99);
  // Unlike the empty list of references above, an empty list of tags does write a result, the same
  // 21 as the row without records.
  EXPECT_EQ(m_solver->MakeRigidGroup(m_session, std::vector<int>{}, &result), nullptr);
  EXPECT_EQ(result, 21) << "no tags reach the group with no records";
}

// Stands in for the configure callbacks: it records which instances the solver asks about and
// gives a reply the test can switch. The other callbacks agree or do nothing, and no rule is
// handed out.
class Handler : public PassiveCallbackHandler {
 public:
  bool AddSupportsFromRefDefPair(const RefDefPair&) override { return true; }
  bool AddSupportsFromInstance(Instance* instance) override {
    asked.push_back(instance);
    return answer;
  }
  bool AddDirectConditionsFromRefDefPair(const RefDefPair&) override { return true; }
  void RuleAssessmentBegin() override {}
  void RuleAssessmentEnd() override {}
  RuleNode* NextRule() override { return nullptr; }
  std::vector<Instance*> asked;
  bool answer = true;
};

// Requests enter through the solver library's extension. One for an RTNode ends at the star
// element's instance, and one for a geometry node ends at the group whose set holds it.
TEST_F(RigidGroups, SupportRequestsReachTheStarElementsAndEachGroupOnce) {
  Handler handler;
  m_solver->TestSetConfigureCallbackHandler(&handler);
  m_solver->CreateBodyStars({m_first});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  DimSysUserExtension* extension = Sys()->GetUserExtension();
  RTNode* rtNode = star->GetRTNode(m_first);
  EXPECT_TRUE(extension->AddSupports(rtNode));
  EXPECT_EQ(handler.asked, std::vector<Instance*>{m_first});
  // With the handler now refusing, the same request must return false, which shows that its reply
  // is passed on and not replaced by a fixed value.
  handler.answer = false;
  EXPECT_FALSE(extension->AddSupports(rtNode)) << "the element's answer is the node's";

  // A construction node in a group's set: the group answers once.
  GPoint* point = GPoint::Create(Sys(), Vec(0, 0, 0), nullptr, nullptr);
  ASSERT_TRUE(point->AddToQSM());
  RigidGroup* group = m_solver->MakeConstructionGeometryRigidGroup(m_session, point);
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->GetDragSet(), point->GetSet());
  // The first group put the point in its set, and a point that already has a set cannot start
  // another group.
  EXPECT_EQ(m_solver->MakeConstructionGeometryRigidGroup(m_session, point), nullptr)
      << "already in a set";
  FileAllNodes();
  EXPECT_EQ(m_solver->MakeConstructionGeometryRigidGroup(m_session, Node(m_top, nullptr)), nullptr)
      << "model geometry";
  // Under the second configure algorithm a set the solver never configured has no status.
  m_session->GetConfigureOptions()->SetConfigureAlgorithm(ZEM::ConfigureAlgorithm2);
  // The starting value differs from the expected SolveStatusChanged, so the check shows that the
  // status is written even though the call returns false.
  ZEM::SolveStatus status = ZEM::SolveStatusNone;
  EXPECT_FALSE(group->ComputeSolveStatus(m_session, status));
  EXPECT_EQ(status, ZEM::SolveStatusChanged);
  EXPECT_FALSE(group->HasCalledAddSupports());
  // The cast picks the request for geometry nodes. The handler still refuses instances, yet this
  // returns true, so the group's answer does not hang on that refusal.
  EXPECT_TRUE(extension->AddSupports(static_cast<GeometryBase*>(point)));
  EXPECT_TRUE(group->HasCalledAddSupports());
  group->TestClearHasCalledAddSupports();
  EXPECT_FALSE(group->HasCalledAddSupports());
  // The handler is a local of this test, so the solver must let go of its pointer before the
  // handler goes out of scope.
  m_solver->TestSetConfigureCallbackHandler(nullptr);
}

}  // namespace
}  // namespace constructionstest
