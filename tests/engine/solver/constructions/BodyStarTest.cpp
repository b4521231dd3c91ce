// Body stars over a part placed twice: the centre and its elements, references added through
// the star and followed by both instances in a real solve, and positioning that frees the
// elements' sets.
#include <set>

#include "ConstructionsTestSupport.h"
#include "model/base/Reference.h"
#include "solver/constructions/BodyStar.h"
#include "solver/constructions/StarElement.h"
#include "solver/dimsys/GLine.h"
#include "solver/dimsys/RTConstraint.h"
#include "solver/dimsys/RTNode.h"
#include "solver/dimsys/Set.h"
#include "solver/dimsys/TypedBond.h"
#include "solver/dimsys/VNode.h"

namespace constructionstest {
namespace {

using BodyStars = ConstructionsTest;

// Compares the base point and the signed direction, so the same infinite line reported from
// another point, or running the other way, fails. A failed ASSERT leaves only this helper; the
// calling test carries on with its next check.
void ExpectLine(GLine* line, const Vec& at, const Vec& along, const char* what) {
  ASSERT_NE(line, nullptr) << what;
  Vec p;
  Dir d;
  ASSERT_TRUE(line->GetLocation(p, true));
  ASSERT_TRUE(line->GetDirection(d, true));
  EXPECT_LT(Vec::DistanceTo(p, at), 1e-12) << what;
  EXPECT_LT(Vec::DistanceTo(d, along), 1e-12) << what;
}

// The centre stands for the part's own space and each instance adds one element, hence three
// elements for two instances. Each placed element is tied to the centre by two constraints, one
// for its x line and one for its y line.
TEST_F(BodyStars, APartPlacedTwiceHasACentreAndTwoTiedElements) {
  m_solver->CreateBodyStars({m_first, m_second});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  ASSERT_NE(star, nullptr);
  EXPECT_EQ(m_solver->GetBodyStar(m_first->GetZEMPart()), star);
  ASSERT_EQ(star->GetElements().size(), 3u);

  StarElement* centre = star->GetStarCentre();
  ASSERT_NE(centre, nullptr);
  // The centre has no placement to follow, so it carries neither an RT node nor constraints; its
  // fixed set is what the instances' elements are measured against.
  EXPECT_EQ(centre->GetRTNode(), nullptr);
  EXPECT_TRUE(centre->GetRTCons().empty());
  EXPECT_FALSE(centre->GetConstructionMark());
  ExpectLine(centre->GetOrientationLines().first, Vec(0, 0, 0), Vec(1, 0, 0), "centre x");
  ExpectLine(centre->GetOrientationLines().second, Vec(0, 0, 0), Vec(0, 1, 0), "centre y");
  ASSERT_NE(centre->GetMainSet(), nullptr);
  EXPECT_TRUE(centre->GetMainSet()->IsFixed());

  // Each row holds the part's origin and its x and y axes after placement. The first instance is
  // turned a quarter about z and shifted 200 along x, so x becomes y and y becomes -x. The second
  // is turned a quarter about x and shifted 300 along y, so x stays and y becomes z.
  struct Row {
    Instance* instance;
    Vec origin, x, y;
  } rows[] = {{m_first, Vec(200, 0, 0), Vec(0, 1, 0), Vec(-1, 0, 0)},
              {m_second, Vec(0, 300, 0), Vec(1, 0, 0), Vec(0, 0, 1)}};
  std::set<RTNode*> nodes;
  for (const Row& row : rows) {
    StarElement* element = star->GetStarElement(row.instance);
    ASSERT_NE(element, nullptr);
    EXPECT_FALSE(element->GetConstructionMark());
    ASSERT_NE(element->GetRTNode(), nullptr);
    nodes.insert(element->GetRTNode());
    EXPECT_EQ(m_solver->GetRTNode(row.instance), element->GetRTNode());
    ExpectLine(element->GetOrientationLines().first, row.origin, row.x, "placed x");
    ExpectLine(element->GetOrientationLines().second, row.origin, row.y, "placed y");
    EXPECT_TRUE(element->GetMainSet()->IsFixed());
    ASSERT_EQ(element->GetRTCons().size(), 2u);
    // The constraints are read in the order they were made, the x pair before the y pair. Making
    // them in another order fails the checks below even if the ties are equivalent.
    auto con = element->GetRTCons().begin();
    const StarElement::LinePair ours = element->GetOrientationLines();
    const StarElement::LinePair theirs = centre->GetOrientationLines();
    for (auto [c, e] : {std::pair<GLine*, GLine*>{theirs.first, ours.first}, {theirs.second, ours.second}}) {
      auto* rt = static_cast<RTConstraint*>(*con++);
      EXPECT_EQ(rt->GetGeom(0), c) << "centre side first";
      EXPECT_EQ(rt->GetGeom(1), e);
      EXPECT_TRUE(rt->GetFlag());
      EXPECT_EQ(rt->GetRTNode(), element->GetRTNode());
      EXPECT_TRUE(rt->DoesQSMNodeExist());
    }
  }
  // The set drops duplicates, so two instances sharing one node would leave a size of 1.
  EXPECT_EQ(nodes.size(), 2u) << "one RT node per instance";

  // Asked again, the elements and nodes stay; the centre is never replaced.
  EXPECT_EQ(star->GetOrMakeRTNode(m_first, nullptr), star->GetRTNode(m_first));
  // A null instance names the centre, which is why this call hands back the existing centre and
  // the element count stays at three.
  EXPECT_EQ(star->GetOrMakeStarElement(nullptr, nullptr), centre);
  EXPECT_EQ(star->GetStarCentre(), centre);
  EXPECT_EQ(star->GetElements().size(), 3u);

  // An instance of another part gets nothing from this star.
  const LX_TAG_t other = Keep(fx::Block(5, 5, 5, fx::Vec(500, 0, 0)));
  // The foreign block is a real instance of its own part, so the null answers below come from the
  // part not matching this star, not from a broken instance.
  m_session->BodySeen(ZEMBody(other));
  Instance* foreign = Instance::Create(m_session, Part::Create(m_session, {ZEMBody(other)}), nullptr);
  EXPECT_EQ(star->GetOrMakeRTNode(foreign, nullptr), nullptr);
  EXPECT_EQ(star->GetStarElement(foreign), nullptr);
  EXPECT_EQ(m_solver->GetRTNode(foreign), nullptr) << "its body has no star";
}

// Only part-space faces are driven here. The instances' faces have to follow through the
// constraints that the star makes when a reference is added to it.
TEST_F(BodyStars, APartSpaceFaceDrivenUpMovesBothInstanceFacesThroughTheirPlacements) {
  FileAllNodes();
  m_solver->CreateBodyStars({m_first, m_second});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  ASSERT_NE(star, nullptr);
  for (int32_t face : {m_top, m_bottom})
    EXPECT_TRUE(m_solver->AddToBodyStarMap(m_session, RefDefPair(face, nullptr),
                                           ZEM::ReferenceBehaviourModelling, GeometrySubtypeNone));
  // Each instance's face follows the part's through one modelling constraint, flag false.
  for (Instance* instance : {m_first, m_second}) {
    StarElement* element = star->GetStarElement(instance);
    // Two constraints tie the orientation lines, and the top and bottom faces add one each, which
    // gives four.
    ASSERT_EQ(element->GetRTCons().size(), 4u);
    RTConstraint* top = element->GetRTCon(RefDefPair(m_top, instance));
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->GetGeom(0), Node(m_top, nullptr));
    EXPECT_EQ(top->GetGeom(1), Node(m_top, instance));
    EXPECT_FALSE(top->GetFlag());
    EXPECT_TRUE(element->GetMainSet()->IsFixed()) << "modelling geometry leaves the set fixed";
    // Modelling geometry stays outside the element's set, so the face can move relative to the
    // placed part while that set remains fixed.
    EXPECT_EQ(Node(m_top, instance)->GetSet(), nullptr);
  }
  // The side face was never added to the star, so looking it up finds no constraint.
  EXPECT_EQ(star->GetStarElement(m_first)->GetRTCon(RefDefPair(m_side, m_first)), nullptr);
  // Added again the reference changes nothing; a tag 0 is refused.
  const size_t before = star->GetStarElement(m_first)->GetRTCons().size();
  // The repeat asks for positioning but still answers true; the behaviour stored first and the
  // number of constraints both stay as they were.
  EXPECT_TRUE(star->AddReference(RefDefPair(m_top, nullptr), ZEM::ReferenceBehaviourPositioning,
                                 GeometrySubtypeNone));
  EXPECT_EQ(star->GetStarElement(m_first)->GetRTCons().size(), before);
  EXPECT_EQ(star->GetBehaviours().at(m_top), ZEM::ReferenceBehaviourModelling) << "first wins";
  EXPECT_FALSE(star->AddReference(RefDefPair(0, nullptr), ZEM::ReferenceBehaviourModelling,
                                  GeometrySubtypeNone));

  // Drive the part's height from 40 to 50 over its fixed bottom.
  Node(m_bottom, nullptr)->Fix(true);
  // The bond starts at the block's present height of 40, so it already holds when it is added.
  // With the bottom fixed, the later change to 50 can only show as a rise of 10 at the top.
  TypedBond* height = TypedBond::Create(Sys(), DimSysDTypeDistance,
                                        {Node(m_top, nullptr), Node(m_bottom, nullptr)}, 40,
                                        nullptr, nullptr);
  ASSERT_TRUE(height->AddToQSM());
  // A value the edit changes: a driving dimension, its value a variable held at the new value.
  ASSERT_TRUE(height->SetRigid(false));
  ASSERT_TRUE(VNode::Create(Sys(), height)->AddToQSM());
  ASSERT_TRUE(height->SetValue(50));
  ASSERT_TRUE(m_solver->CallReEvaluate());
  // The part's rise is (0,0,10). The first placement turns about z and leaves it alone; the second
  // sends y to z and z to -y, so there the same rise becomes (0,-10,0).
  EXPECT_LT(Vec::DistanceTo(Moved(Node(m_top, nullptr)), Vec(0, 0, 10)), 1e-8);
  EXPECT_LT(Vec::DistanceTo(Moved(Node(m_top, m_first)), Vec(0, 0, 10)), 1e-8)
      << "a quarter turn about z keeps the rise";
  EXPECT_LT(Vec::DistanceTo(Moved(Node(m_top, m_second)), Vec(0, -10, 0)), 1e-8)
      << "a quarter turn about x turns the rise";
  EXPECT_LT(Vec::Length(Moved(Node(m_bottom, m_second))), 1e-8);
}

// Positioning geometry joins its element's set, and that set must then be free to move. Elements
// on the same RT node move together, so all of their sets have to be freed.
TEST_F(BodyStars, PositioningGeometryFreesTheSetsOfEveryElementOnItsNode) {
  FileAllNodes();
  m_solver->CreateBodyStars({m_first, m_second});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  StarElement* first = star->GetStarElement(m_first);
  // A second element on the first one's RT node, as a section instance would be.
  Instance* third = Instance::Create(m_session, m_part, nullptr);
  // Passing the first element's node makes the new element share it; the assertion on the two
  // nodes below confirms that the set-up really has this sharing.
  star->GetOrMakeStarElement(third, first->GetRTNode());
  StarElement* shared = star->GetStarElement(third);
  ASSERT_NE(shared, nullptr);
  ASSERT_EQ(shared->GetRTNode(), first->GetRTNode());
  // The third instance was created after FileAllNodes ran, so its side face is asked for here,
  // before the reference is added. The returned node itself is not needed.
  Node(m_side, third);

  ASSERT_TRUE(star->AddReference(RefDefPair(m_side, nullptr), ZEM::ReferenceBehaviourPositioning,
                                 GeometrySubtypeNone));
  EXPECT_FALSE(first->GetMainSet()->IsFixed());
  EXPECT_FALSE(shared->GetMainSet()->IsFixed()) << "shares the RT node";
  EXPECT_FALSE(star->GetStarElement(m_second)->GetMainSet()->IsFixed());
  EXPECT_TRUE(star->GetStarCentre()->GetMainSet()->IsFixed()) << "the centre is not positioned";
  // The null entry stands for the centre: its face joins the centre's set but has no constraint to
  // check. The cast gives the braced list a single element type, without which the loop would not
  // compile.
  for (Instance* instance : {static_cast<Instance*>(nullptr), m_first, m_second}) {
    EXPECT_EQ(Node(m_side, instance)->GetSet(), star->GetMainSet(instance));
    if (instance == nullptr) continue;
    RTConstraint* rt = star->GetStarElement(instance)->GetRTCon(RefDefPair(m_side, instance));
    ASSERT_NE(rt, nullptr);
    EXPECT_TRUE(rt->GetFlag()) << "positioning constraints carry the flag";
  }
}

// A single instance is enough here, and it keeps the constraint counts easy to follow: 2 from the
// start, 3 after the face pair, 5 after the nested star.
TEST_F(BodyStars, ElementsTieSetsOnceAndNeverConstrainTheCentre) {
  m_solver->CreateBodyStars({m_first});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  StarElement* centre = star->GetStarCentre();
  StarElement* element = star->GetStarElement(m_first);
  // Counted once the star is complete, so an unchanged count after the next call shows that
  // existing lines were reused and nothing was created.
  const int64_t nodes = DimSys::TestGetLiveNodeCount();

  // Only the centre's side when the element's set is missing or the same.
  StarElement::LinePair lines(nullptr, nullptr);
  element->GetOrMakeOrientationLinesInSets(centre->GetMainSet(), nullptr, &lines, nullptr);
  EXPECT_EQ(lines, centre->GetOrientationLines()) << "the centre's own lines are in that set";
  EXPECT_EQ(DimSys::TestGetLiveNodeCount(), nodes);
  Set* set = Set::Create(Sys(), true);
  // The same set on both sides leaves nothing to tie. The centre gains one extra pair of lines in
  // that set, while the element gets no lines and keeps its two constraints.
  element->GetOrMakeOrientationLinesInSets(set, set, &lines, nullptr);
  ASSERT_EQ(centre->GetAdditionalOrientationLines().size(), 1u);
  EXPECT_EQ(lines, centre->GetAdditionalOrientationLines().front());
  EXPECT_EQ(lines.first->GetSet(), set);
  EXPECT_TRUE(element->GetAdditionalOrientationLines().empty());
  EXPECT_EQ(element->GetRTCons().size(), 2u);

  // Nothing ties the centre to itself.
  EXPECT_FALSE(centre->AddNonCentreRTConstraint(Node(m_top, nullptr), Node(m_top, nullptr)));
  EXPECT_TRUE(centre->GetRTCons().empty());
  EXPECT_TRUE(element->AddNonCentreRTConstraint(Node(m_top, nullptr), Node(m_top, m_first)));
  EXPECT_EQ(element->GetRTCons().size(), 3u);

  // A nested star's centre is tied to a rigid set of this element through its placement.
  BodyStar nested(m_solver.get(), ZEMPart(m_part));
  // This set belongs to the outer element, so the nested centre's lines must be copied into it
  // through the first placement: x at the origin becomes a line at (200,0,0) along y.
  Set* rigid = Set::Create(Sys(), true);
  StarElement::DefineRTConstraintsFromCentreChildPatternStarToRigidSetOnParentPatternStar(
      nested.GetStarCentre(), element, rigid);
  ASSERT_EQ(element->GetAdditionalOrientationLines().size(), 1u);
  const StarElement::LinePair made = element->GetAdditionalOrientationLines().front();
  EXPECT_EQ(made.first->GetSet(), rigid);
  ExpectLine(made.first, Vec(200, 0, 0), Vec(0, 1, 0), "placed copy of the nested x");
  ASSERT_EQ(element->GetRTCons().size(), 5u);
  // The y pair is made last, so the final constraint joins the second lines, with the nested
  // centre's side first as in the other ties.
  EXPECT_EQ(element->GetRTCons().back()->GetGeom(0), nested.GetStarCentre()->GetOrientationLines().second);
  EXPECT_EQ(element->GetRTCons().back()->GetGeom(1), made.second);
}

// Fixing a reference also adds it to its body's star. Only the part-space node is fixed; fixing
// the instance's node as well is not needed, since it is tied to the part's.
TEST_F(BodyStars, AFixedReferenceJoinsItsStarAndFixesItsNode) {
  FileAllNodes();
  m_solver->CreateBodyStars({m_first});
  BodyStar* star = m_solver->GetBodyStar(ZEMBody(m_block));
  Reference* top = Reference::TestCreate(m_session, m_top, nullptr);
  ASSERT_NE(top, nullptr);
  m_solver->FixReferences({top}, nullptr);
  EXPECT_EQ(star->GetBehaviours().count(m_top), 1u);
  EXPECT_TRUE(Node(m_top, nullptr)->IsFixed());
  EXPECT_FALSE(Node(m_top, m_first)->IsFixed()) << "the instance's node follows through its RT node";

  // A body without a star: the geometry goes in on its own and the answer is false.
  const LX_TAG_t loose = Keep(fx::Block(5, 5, 5, fx::Vec(500, 0, 0)));
  const int32_t face = fx::Faces(loose)[0];
  // The node is created and entered in the map by hand, so that the call below finds geometry for
  // a face whose body has no star.
  Geometry* node = Geometry::Create(Sys(), face, nullptr, nullptr, true, false, nullptr);
  m_solver->TestGetRefDefPairToGeometryMap()[RefDefPair(face, nullptr)] = node;
  // False here means only that no star took the face, not that nothing happened: the node has
  // still been added to the system, as the next check shows.
  EXPECT_FALSE(m_solver->AddToBodyStarMap(m_session, face));
  EXPECT_TRUE(node->DoesQSMNodeExist());
}

}  // namespace
}  // namespace constructionstest
