// Offsets in a real solver: an offset pair of the block or the bent plate becomes its thickness
// bond with half spaces (and the orientation bond its kind needs), or rigid groups when a side
// cannot be bonded; the pair keeps its thickness on its side while a face is dragged, and an
// offset edit keeps all its faces at one shared distance.
#include <kwm/kwm.h>

#include <algorithm>
#include <cmath>
#include <list>
#include <map>
#include <set>

#include "FaceChangeSupportTest.h"
#include "SolverBlockTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/OffsetData.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/manager1/ConfigureManager.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "solver/constructions/OffsetConstruction.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/SolverTester.h"
#include "solver/dimsys/EqualDistanceConstraint.h"
#include "solver/dimsys/EqualDistanceNode.h"
#include "solver/dimsys/EqualDistanceValue.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"
#include "update/UpdateManager.h"

namespace {

using namespace solvertest;

// The toolkit's alignment codes are held as plain ints because OffsetData and the solver calls
// below take them that way. The code matters as much as the value: in the half space table,
// opposed and aligned planes 40 apart give different flags.
constexpr int kOpposed = KWM_alignment_opposed_c;
constexpr int kAligned = KWM_alignment_aligned_c;

// Every test starts with a block, a solver on it and four of its faces known by their outward
// direction. The helpers read back what the solver put into the dimension system, so the tests
// check bonds and solved moves directly. SolverOffsetRelationTest builds on the same set-up.
class SolverOffsetTest : public SolverBlockTest {
 protected:
  // The block and its solver have to exist before the faces are looked up; FaceFacing picks each
  // face by direction, so the tests do not depend on the order of the block's faces.
  void SetUp() override {
    SolverBlockTest::SetUp();
    StartSolverOnBlock();
    m_top = FaceFacing(m_block, Vec(0, 0, 1));
    m_bottom = FaceFacing(m_block, Vec(0, 0, -1));
    m_right = FaceFacing(m_block, Vec(1, 0, 0));
    m_back = FaceFacing(m_block, Vec(0, 1, 0));
  }
  // The base is torn down first, while the registered interfaces are still there; they are cleared
  // last so that none is carried into the next test.
  void TearDown() override {
    SolverBlockTest::TearDown();
    ZEM::InterfaceManager::ClearInterfaces();
  }
  // Records a body for the fixture and tells the session about it, then answers the same tag so
  // that a creating call can be wrapped in place. A test that deletes such a body itself also
  // takes it out of m_bodies.
  LX_TAG_t Seen(LX_TAG_t body) {
    m_bodies.push_back(body);
    Session()->BodySeen(ZEMBody(body));
    return body;
  }
  // Looks a face's node up without making one. After AddOffset, a node found here is therefore one
  // the solver made for the offset, not one made by the test's question.
  Geometry* NodeOf(int32_t face) { return m_solver->FindGeometry(RefDefPair(face, nullptr), false); }
  // Finds or makes the face's node and has it added to the system. It may be called again for the
  // same face, and AddToQSM is then still expected to answer true. A failure is reported but does
  // not stop the caller, which gets whatever pointer came back.
  Geometry* MadeNode(int32_t face) {
    Geometry* node = m_solver->GetOrMakeGeometry(RefDefPair(face, nullptr), true, false);
    EXPECT_TRUE(node != nullptr && node->AddToQSM());
    return node;
  }
  // The dimension system's bonds between the two, in either order.
  std::vector<Bond*> BondsBetween(GeometryBase* a, GeometryBase* b) {
    std::vector<Node*> nodes;
    // The list holds the system's dimension nodes of whatever kind; the cast keeps the bonds, and
    // the count check makes sure that geometries 0 and 1 both exist before they are compared.
    Sys()->ListDNodes(&nodes);
    std::vector<Bond*> out;
    for (Node* node : nodes) {
      auto* bond = dynamic_cast<Bond*>(node);
      if (bond == nullptr || bond->GetNumGeoms() < 2) continue;
      if ((bond->GetGeom(0) == a && bond->GetGeom(1) == b) ||
          (bond->GetGeom(0) == b && bond->GetGeom(1) == a))
        out.push_back(bond);
    }
    return out;
  }
  // The types are sorted by enum value, so a comparison does not depend on the order in which
  // bonds were made. An expected list has to be written in that order too, as with distance before
  // concentric for a bend.
  static std::vector<DimSysDType> TypesOf(const std::vector<Bond*>& bonds) {
    std::vector<DimSysDType> types;
    for (Bond* bond : bonds) {
      // If GetDType fails, the expectation reports it and this starting value still goes into the
      // list, so the number of types stays the number of bonds.
      DimSysDType type = DimSysDTypeDistance;
      EXPECT_TRUE(bond->GetDType(type));
      types.push_back(type);
    }
    std::sort(types.begin(), types.end());
    return types;
  }
  // Answers the half spaces of geometries 0 and 1 as ints. The two bond classes are asked
  // differently, one by index and the other by the geometry itself; a bond of another class
  // answers none for both. The order is the bond's own, which need not be the order given to
  // BondsBetween.
  static std::pair<int, int> SidesOf(Bond* bond) {
    DimSysHalfSpace first = DimSysHalfSpaceNone;
    DimSysHalfSpace second = DimSysHalfSpaceNone;
    if (auto* typed = dynamic_cast<TypedBond*>(bond)) {
      typed->GetHalfSpaceForGeom(0, first);
      typed->GetHalfSpaceForGeom(1, second);
    } else if (auto* equal = dynamic_cast<EqualDistanceConstraint*>(bond)) {
      equal->GetHalfSpaceForGeom(bond->GetGeom(0), first);
      equal->GetHalfSpaceForGeom(bond->GetGeom(1), second);
    }
    return {static_cast<int>(first), static_cast<int>(second)};
  }
  // The translation a solved node reads back.
  Vec Moved(GNode* node) {
    // The translation is the last column of the matrix. A zero from GetTransform means there is no
    // transform to read, and counts as no movement; rotation is not looked at, and a changed
    // radius comes back through v1 instead.
    double m[4][4] = {};
    double v1 = 0.0;
    double v2 = 0.0;
    if (Sys()->GetTransform(node, m, v1, v2) == 0) return Vec(0, 0, 0);
    return Vec(m[0][3], m[1][3], m[2][3]);
  }
  // Carries solved moves over to the real body. The moves go into one call so that the faces
  // change together: shifting top and bottom by 5 one after the other would pass through a block
  // 45 or 35 high.
  void ApplyTranslations(const std::vector<std::pair<int32_t, Vec>>& moves) {
    kwmtest::ChangeCall call;
    for (const auto& move : moves)
      call.Add(move.first,
               kwmtest::Transform(kwmtest::Translation(move.second.x, move.second.y, move.second.z)));
    ASSERT_EQ(call.Run(), 0);
  }
  // Null means the face is in no rigid group. Otherwise the answer points into the solver's own
  // map, so it must not be used once m_solver has been replaced.
  const std::list<RigidGroup*>* GroupsOf(int32_t face) {
    auto found = m_solver->GetRigidGroups().find(RefDefPair(face, nullptr));
    return found != m_solver->GetRigidGroups().end() ? &found->second : nullptr;
  }

  int32_t m_top = 0, m_bottom = 0, m_right = 0, m_back = 0;
};

TEST_F(SolverOffsetTest, AnOffsetPairKeepsItsThicknessOnItsSideWhileOneFaceIsDragged) {
  // The value 40 is the block's height, so the pair already holds when it is added and the
  // movement checked below comes from the drag alone.
  OffsetData wall({m_top}, {m_bottom}, 40, kOpposed);
  m_solver->AddOffset(wall, m_session);
  Geometry* top = NodeOf(m_top);
  Geometry* bottom = NodeOf(m_bottom);
  ASSERT_TRUE(top != nullptr && bottom != nullptr);
  const std::vector<Bond*> bonds = BondsBetween(top, bottom);
  ASSERT_EQ(TypesOf(bonds), std::vector<DimSysDType>{DimSysDTypeDistance}) << "no parallel bond";
  double value = 0.0;
  ASSERT_TRUE(bonds[0]->GetValue(value));
  EXPECT_EQ(value, 40);
  // A distance of 40 by itself is met with the bottom 40 below the top or 40 above it. Both half
  // spaces have to be set for the solver to keep to the first.
  const std::pair<int, int> sides = SidesOf(bonds[0]);
  EXPECT_NE(sides.first, 0);
  EXPECT_NE(sides.second, 0);

  // The bottom follows the dragged top on the same side, 40 below it.
  ASSERT_EQ(m_solver->TestDragByTranslation(top, Vec(0, 0, 5)), 1);
  EXPECT_LT(Vec::DistanceTo(Moved(top), Vec(0, 0, 5)), 1e-9);
  EXPECT_LT(Vec::DistanceTo(Moved(bottom), Vec(0, 0, 5)), 1e-9);
  // With both faces up by 5 the height is still 40, so the volume stays 100 * 60 * 40 = 240000; a
  // bottom left behind would give 270000.
  ApplyTranslations({{m_top, Vec(0, 0, 5)}, {m_bottom, Vec(0, 0, 5)}});
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100 * 60 * 40, 1e-6);
}

TEST_F(SolverOffsetTest, ThePlateLayersAndTheBendCylindersGetTheBondsOfTheirKind) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  OffsetData layers({plate.f.top}, {plate.f.bottom}, 2, kOpposed);
  OffsetData bend({plate.f.bendInner}, {plate.f.bendOuter}, 2, kOpposed);
  m_solver->AddOffset(layers, m_session);
  m_solver->AddOffset(bend, m_session);
  // The distance bond is enough for two planes. The cylinders below need a concentric bond as
  // well, since a distance between them does not by itself keep their axes together.
  EXPECT_EQ(TypesOf(BondsBetween(NodeOf(plate.f.top), NodeOf(plate.f.bottom))),
            std::vector<DimSysDType>{DimSysDTypeDistance});
  Geometry* inner = NodeOf(plate.f.bendInner);
  Geometry* outer = NodeOf(plate.f.bendOuter);
  ASSERT_TRUE(inner != nullptr && outer != nullptr);
  const std::vector<Bond*> bonds = BondsBetween(inner, outer);
  ASSERT_EQ(TypesOf(bonds), (std::vector<DimSysDType>{DimSysDTypeDistance, DimSysDTypeConcentric}));
  Bond* thickness = nullptr;
  // Picks the thickness bond out of the two by its type, because their order in the system is not
  // relied on. The starting type is deliberately not distance, so it cannot match by itself.
  for (Bond* bond : bonds) {
    DimSysDType type = DimSysDTypeConcentric;
    if (bond->GetDType(type) && type == DimSysDTypeDistance) thickness = bond;
  }
  ASSERT_NE(thickness, nullptr);
  EXPECT_EQ(SidesOf(thickness), std::make_pair(1, 2)) << "the outer cylinder lies outside the inner";

  // The wall is held: with the inner bend fixed, a thicker wall grows the outer radius.
  inner->Fix(true);
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  double m[4][4] = {};
  double v1 = 0.0;
  double v2 = 0.0;
  // With the thickness still 2 the solve has nothing to change and the outer cylinder has no
  // transform. This is the baseline that ties the later change to SetValue.
  EXPECT_EQ(Sys()->GetTransform(outer, m, v1, v2), 0) << "the plate as it stands holds";
  ASSERT_TRUE(thickness->SetValue(3));
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  ASSERT_NE(Sys()->GetTransform(outer, m, v1, v2), 0);
  // Here v1 is the change in radius. The inner cylinder is fixed at 3, so a thickness of 3 puts
  // the outer one at 6, which is 1 more than its 5; the axis must not move, hence the zero
  // translation on the next line.
  EXPECT_NEAR(v1, 1, 1e-9) << "radius 5 becomes 6, not the other way through the axis";
  EXPECT_LT(Vec::Length(Moved(outer)), 1e-9);
  m_session->GetLXUtils().EntityDelete(plate.body);
  // The plate was the last body recorded, so taking one entry off the end keeps the fixture from
  // handling a body that is already deleted.
  m_bodies.pop_back();
}

TEST_F(SolverOffsetTest, FurtherFacesOfASideAreHeldCoincidentToItsFirst) {
  // The three faces of side 1 stand at right angles, so coincident bonds between them could not be
  // solved. The test therefore stops at which bonds are made and does not solve.
  OffsetData sides({m_top, m_right, m_back}, {m_bottom}, 40, kOpposed);
  m_solver->AddOffset(sides, m_session);
  Geometry* top = NodeOf(m_top);
  EXPECT_EQ(TypesOf(BondsBetween(top, NodeOf(m_right))),
            std::vector<DimSysDType>{DimSysDTypeCoincident});
  EXPECT_EQ(TypesOf(BondsBetween(top, NodeOf(m_back))),
            std::vector<DimSysDType>{DimSysDTypeCoincident});
  // The first face is the hub of its side: the others are tied to it and not to one another, and
  // the thickness bond joins the first faces of the two sides.
  EXPECT_TRUE(BondsBetween(NodeOf(m_right), NodeOf(m_back)).empty());
  EXPECT_EQ(TypesOf(BondsBetween(top, NodeOf(m_bottom))),
            std::vector<DimSysDType>{DimSysDTypeDistance});
}

TEST_F(SolverOffsetTest, AThinWallKeepsOnlyItsOrientation) {
  // The mark has to be in place before the bond is set up, as it changes which bonds are made.
  // Marking one face of the pair is enough.
  m_solver->TestGetThinWallFaces().insert(m_bottom);
  Geometry* top = MadeNode(m_top);
  Geometry* bottom = MadeNode(m_bottom);
  std::list<Bond*> extra;
  // Two results are told apart here: the returned bond is the thickness, null for a thin wall,
  // while bonds that hold the orientation come back through the list.
  EXPECT_EQ(m_solver->SetupOffsetBond(top, bottom, 40, kOpposed, true, false, &extra, nullptr),
            nullptr);
  ASSERT_EQ(extra.size(), 1u);
  EXPECT_EQ(TypesOf({extra.begin(), extra.end()}), std::vector<DimSysDType>{DimSysDTypeParallel});

  OffsetData wall({m_top}, {m_bottom}, 40, kOpposed);
  m_solver->AddOffset(wall, m_session);
  // Exactly one parallel bond is expected in the system, although SetupOffsetBond was already
  // called directly for the same two nodes.
  EXPECT_EQ(TypesOf(BondsBetween(top, bottom)), std::vector<DimSysDType>{DimSysDTypeParallel});
  // The thickness is free: the bottom stays where it is.
  ASSERT_EQ(m_solver->TestDragByTranslation(top, Vec(0, 0, 5)), 1);
  EXPECT_LT(Vec::Length(Moved(bottom)), 1e-9);
  // Only the top is moved, since the solve left the bottom alone. The wall grows from 40 to 45,
  // which gives 100 * 60 * 45 = 270000.
  ApplyTranslations({{m_top, Vec(0, 0, 5)}});
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100 * 60 * 45, 1e-6);
}

TEST_F(SolverOffsetTest, ASideThatCannotBeBondedHoldsTheOffsetRigid) {
  const LX_TAG_t nurbs = Seen(kwmtest::NurbsBlock());
  ASSERT_NE(nurbs, 0);
  const std::vector<LX_TAG_t> faces = fx::Faces(nurbs);
  ASSERT_GE(faces.size(), 3u);
  // Face 1 is what makes side 2 impossible to bond, so its not being analytic is checked first; on
  // an analytic face the rest would test nothing of the kind.
  ASSERT_FALSE(m_session->GetLXUtils().FaceIsAnalytic(faces[1]));
  for (bool thinWall : {false, true}) {
    SCOPED_TRACE(thinWall ? "thin wall" : "one group");
    // A new solver for each pass, because rigid groups and thin wall marks stay with the solver
    // and the first pass would show up in the second.
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    if (thinWall) m_solver->TestGetThinWallFaces().insert(faces[0]);
    OffsetData offset({faces[0]}, {faces[1], faces[2]}, 40, kOpposed);
    m_solver->AddOffset(offset, m_session);
    const std::list<RigidGroup*>* first = GroupsOf(faces[0]);
    const std::list<RigidGroup*>* second = GroupsOf(faces[1]);
    const std::list<RigidGroup*>* third = GroupsOf(faces[2]);
    ASSERT_TRUE(first != nullptr && second != nullptr && third != nullptr);
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ(*second, *third) << "side 2 is one group";
    // Without the thin wall mark both sides share one group, which also holds the distance between
    // them. With it each side has a group of its own, so the sides are free against each other.
    EXPECT_EQ(first->front() == second->front(), !thinWall);
    EXPECT_TRUE(BondsBetween(NodeOf(faces[0]), NodeOf(faces[1])).empty());
  }
}

TEST_F(SolverOffsetTest, HalfSpacesOfOffsetsFollowRadiiValuesAndFaceSenses) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  const LX_TAG_t sheet = Seen(fx::Sheet(true));
  ASSERT_NE(sheet, 0);
  const int32_t reversed = fx::Faces(sheet).front();
  // Starts as true, so the assertion below holds only if the call really wrote the face's sense.
  bool sense = true;
  ASSERT_NE(m_session->GetLXUtils().TopolAskOrientedGeometry(reversed, sense), 0);
  ASSERT_FALSE(sense) << "the sheet's face runs against its plane";
  Geometry* inner = MadeNode(plate.f.bendInner);
  Geometry* outer = MadeNode(plate.f.bendOuter);
  Geometry* top = MadeNode(m_top);
  Geometry* bottom = MadeNode(m_bottom);
  Geometry* flipped = MadeNode(reversed);
  ASSERT_NE(m_session->GetLXUtils().TopolAskOrientedGeometry(m_bottom, sense), 0);
  ASSERT_FALSE(sense) << "the block's bottom face runs against its plane; its flag turns";
  // Each row gives the flags expected for one order, alignment and value. For planes the rows fit
  // a plain pair, with a flag turned where the face runs against its surface: opposed at 40 is
  // (false, false), and the bottom's reversed sense makes it (false, true). At -40 both flags
  // swap, giving (true, false).
  struct Case {
    const char* name;
    Geometry* first;
    Geometry* second;
    int kernelClass;
    int alignment;
    double value;
    bool flip1, flip2;
  } cases[] = {
      {"outward pipe", inner, outer, 4002, kOpposed, 2, true, false},
      {"outward pipe, no value", inner, outer, 4002, kOpposed, 0, false, true},
      {"inward pipe", outer, inner, 4002, kOpposed, 2, false, true},
      {"opposed planes", top, bottom, 4001, kOpposed, 40, false, true},
      {"opposed planes, negative", top, bottom, 4001, kOpposed, -40, true, false},
      {"directed, second behind the first", top, bottom, 4001, kAligned, 40, true, true},
      {"directed, no value", top, bottom, 4001, kAligned, 0, false, false},
      {"a reversed face", flipped, top, 4001, kOpposed, 10, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags go in as the opposite of what is expected, so a call that answered true without
    // setting them would fail the row.
    bool flip1 = !c.flip1;
    bool flip2 = !c.flip2;
    ASSERT_TRUE(m_solver->ComputeHalfSpacesForOffset(c.first, c.second, c.kernelClass,
                                                     c.alignment, c.value, flip1, flip2));
    EXPECT_EQ(flip1, c.flip1);
    EXPECT_EQ(flip2, c.flip2);
  }
  // A face whose normal is used as it is keeps its flag.
  m_solver->TestGetPlanarFacesUsingFaceNormal().insert(reversed);
  bool flip1 = true;
  bool flip2 = true;
  ASSERT_TRUE(m_solver->ComputeHalfSpacesForOffset(flipped, top, 4001, kOpposed, 10, flip1, flip2));
  EXPECT_FALSE(flip1);
  EXPECT_FALSE(flip2);
  m_session->GetLXUtils().EntityDelete(plate.body);
  m_session->GetLXUtils().EntityDelete(sheet);
  // Both bodies recorded in this test are deleted by now, so the whole list is emptied instead of
  // one entry being taken off.
  m_bodies.clear();
}

TEST_F(SolverOffsetTest, AnEqualDistanceOffsetRelationTakesItsSidesFromSensesAndSigns) {
  Reference* top = Reference::Create(m_session, m_top, nullptr, nullptr, nullptr);
  Reference* bottom = Reference::Create(m_session, m_bottom, nullptr, nullptr, nullptr);
  ASSERT_TRUE(top != nullptr && bottom != nullptr);
  auto* relation = new Relation(m_session, ZEM::RelationTypeOffset, {top, bottom});
  relation->RegisterWithInteraction();
  Geometry* topNode = MadeNode(m_top);
  Geometry* bottomNode = MadeNode(m_bottom);
  int code = 0;
  double measured = 0.0;
  ASSERT_TRUE(relation->ComputeKWMAlignmentAndValue(code, measured));
  // The measured value has to be positive for the loop below to compare a positive case with a
  // negative one.
  ASSERT_GT(measured, 0);

  EqualDistanceNode* node = nullptr;
  EqualDistanceValue* shared = nullptr;
  // Fills in both pointers: the node that ties equal distance constraints together, and the one
  // value they share.
  m_solver->SetupEqualDistanceNode(nullptr, node, shared);
  ASSERT_TRUE(node != nullptr && shared != nullptr);
  // Ties the relation to the shared value in the solver's map. The constraints made later are
  // given the relation, and their sides depend on how its value compares with the shared one.
  m_solver->AddEqualDistanceValue(relation, shared);
  EqualDistanceValue* held = nullptr;
  EXPECT_TRUE(SolverTester::GetEDVFromRelation(m_solver.get(), relation, &held));
  EXPECT_EQ(held, shared);
  EXPECT_EQ(SolverTester::GetRelationToEDVMap(m_solver.get()).size(), 1u);

  std::pair<int, int> sides[2];
  for (int i = 0; i < 2; ++i) {
    const double value = i == 0 ? measured : -measured;
    relation->SetValue(value);
    // Relation and shared value are changed together, so the sign is the only difference between
    // the two passes. A mismatch between them is a separate case further down.
    shared->SetValue(value);
    Bond* constraint = SolverTester::CreateEqualDistanceConstraint(
        m_solver.get(), topNode, bottomNode, 4001, kOpposed, node, true, relation);
    ASSERT_NE(dynamic_cast<EqualDistanceConstraint*>(constraint), nullptr);
    sides[i] = SidesOf(constraint);
    EXPECT_NE(sides[i].first, 0);
    EXPECT_NE(sides[i].second, 0);
  }
  // The half spaces are 1 and 2, so 3 - s turns each into the other: sides (1, 2) in the first
  // pass would have to be (2, 1) in the second.
  EXPECT_EQ(sides[1].first, 3 - sides[0].first) << "a negative relation value swaps both";
  EXPECT_EQ(sides[1].second, 3 - sides[0].second);
  // A shared value that differs from the relation's swaps them too.
  relation->SetValue(measured);
  // The relation is positive again, as in the first pass, yet the sides must be those of the
  // negative pass: 1 added to the shared value is enough to count as different.
  shared->SetValue(measured + 1);
  Bond* constraint = m_solver->CreateEqualDistanceConstraint(topNode, bottomNode, 4001, kOpposed,
                                                             node, true, relation);
  EXPECT_EQ(SidesOf(constraint), sides[1]);
  // Without half spaces none is set.
  constraint = m_solver->CreateEqualDistanceConstraint(topNode, bottomNode, 4001, kOpposed, node,
                                                       false, relation);
  EXPECT_EQ(SidesOf(constraint), std::make_pair(0, 0));
}

TEST_F(SolverOffsetTest, TheFacesOfAnOffsetEditMoveByTheirOneSharedDistance) {
  std::vector<int> faces = {m_top, m_right};
  // The constructor registers the construction with the solver for each face in the list, which is
  // why the lookup on the next line already finds it before any node exists.
  auto* construction = new OffsetConstruction(m_solver.get(), faces, nullptr);
  EXPECT_EQ(m_solver->GetOffsetConstruction(m_top), construction);
  EXPECT_EQ(m_solver->GetOffsetConstruction(m_bottom), nullptr);
  // An arbitrary starting value, so that the 0 expected after the call must have been written by
  // it.
  ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
  m_solver->AddOffsetConstruction(m_bottom, &result);
  EXPECT_EQ(result, 0) << "no construction for the face";
  Geometry* bottom = MadeNode(m_bottom);
  // The bottom is not part of the edit, so its node gets no offset constraints. Fixing it gives
  // the solve something that must stay put while the two offset faces move.
  bottom->Fix(true);
  // Making a face's node adds its constraints, once.
  Geometry* top = MadeNode(m_top);
  Geometry* right = MadeNode(m_right);
  EXPECT_EQ(construction->GetAddedFaces(), (std::set<int>{m_top, m_right}));
  EqualDistanceNode* shared = construction->TestGetEqualDistanceNode();
  ASSERT_NE(shared, nullptr);
  // One reference geometry for each of the two faces: it stands for where the face was, and the
  // shared distance is measured from it.
  EXPECT_EQ(construction->TestGetConstructionGeometries().size(), 2u);
  // The number of dimension nodes is taken before the face is asked for again; an equal count
  // afterwards shows that the repeated request added nothing.
  const size_t bonds = [&] {
    std::vector<Node*> nodes;
    Sys()->ListDNodes(&nodes);
    return nodes.size();
  }();
  m_solver->TestAddOffsetConstruction(m_top);
  std::vector<Node*> after;
  Sys()->ListDNodes(&after);
  EXPECT_EQ(after.size(), bonds) << "asked again, nothing more";
  // The face's side for a negative distance is against its normal, its reference's the other.
  for (GeometryBase* reference : construction->TestGetConstructionGeometries()) {
    std::vector<Node*> nodes;
    Sys()->ListDNodes(&nodes);
    for (Node* n : nodes) {
      auto* equal = dynamic_cast<EqualDistanceConstraint*>(n);
      // Geometry 0 of such a constraint is the reference and geometry 1 the face. The expected (1,
      // 2) therefore reads as side 1 for the reference and side 2 for the face.
      if (equal != nullptr && equal->GetGeom(0) == reference) {
        EXPECT_EQ(SidesOf(equal), std::make_pair(1, 2));
      }
    }
  }
  // Asks for the top's side directly and has to agree with the constraints just checked, where the
  // face had side 2.
  EXPECT_TRUE(construction->TestComputeQSMHalfSpaceForNegativeOffsetDistance(
      top, nullptr, static_cast<DimSysHalfSpace>(2)));

  // One call sets the distance for both faces, as their constraints share one value. The 5 is a
  // distance to move by, not a thickness.
  construction->SetValue(5);
  EXPECT_EQ(construction->GetValue(), 5);
  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  // Both faces move out along their normals by the one distance.
  const Vec topMove = Moved(top);
  const Vec rightMove = Moved(right);
  EXPECT_LT(Vec::DistanceTo(topMove, Vec(0, 0, 5)), 1e-9);
  EXPECT_LT(Vec::DistanceTo(rightMove, Vec(5, 0, 0)), 1e-9);
  EXPECT_LT(Vec::Length(Moved(bottom)), 1e-9);
  // Top and right each move out by 5, so 100 by 60 by 40 becomes 105 by 60 by 45, a volume of
  // 283500.
  ApplyTranslations({{m_top, topMove}, {m_right, rightMove}});
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 105 * 60 * 45, 1e-6);

}

TEST_F(SolverOffsetTest, OffsetPairsOfAnEditAddTheirConstraintsByType) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  // The last four columns are what the edit must do to each layer: tie it to the shared distance,
  // or fix it. In the one-side row side 1 is offset and side 2 fixed; in the thickness row it is
  // the other way round.
  struct Case {
    const char* name;
    OffsetFacesOp::OffsetType type;
    bool fixDominant;
    bool side1Offset, side2Offset, side1Fixed, side2Fixed;
  } cases[] = {
      {"one side moves", OffsetFacesOp::OffsetTypeShellOneSide, false, true, false, false, true},
      {"both sides move", OffsetFacesOp::OffsetTypeShellBothSides, false, true, true, false, false},
      {"sheet-metal thickness", OffsetFacesOp::OffsetTypeSheetMetalThickness, true, false, true,
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each type gets its own solver; constructions, fixed nodes and offset faces of one row would
    // otherwise count in the next.
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    OffsetDataArray pairs;
    OffsetData layers({plate.f.top}, {plate.f.bottom}, 2, kOpposed);
    // The rows that do not fix the dominant side clear the flag on the data before it is copied
    // into the array's use, so the order of these two lines matters.
    if (!c.fixDominant) layers.ClearFixDominantSide();
    pairs.AddOffsetData(layers, nullptr);
    const std::map<int, int> dominant = {{plate.flat, 1}};
    auto* construction =
        new OffsetConstruction(m_solver.get(), pairs, c.type, m_session, &dominant);
    EXPECT_TRUE(m_solver->IsOffsetFace(plate.f.top) && m_solver->IsOffsetFace(plate.f.bottom));
    // A thickness edit starts from the pair's own value, 2, as its shared distance is the wall
    // itself. The shell edits start from 0, since theirs is how far a face moves.
    EXPECT_EQ(construction->GetValue(),
              c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness ? 2 : 0);
    bool layer1 = false;
    bool code1 = false;
    // The dominant layer given for the flat plate is reported for a thickness edit and not for the
    // shell edits, although the same map is passed to all three.
    EXPECT_EQ(m_solver->plateHasDominantLayer1(plate.flat, layer1, code1),
              c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness);
    EXPECT_TRUE(code1);
    // The pair adds everything through the first of its faces asked.
    Geometry* top = MadeNode(plate.f.top);
    EXPECT_EQ(construction->GetAddedFaces(), (std::set<int>{plate.f.top, plate.f.bottom}));
    // Looked up, not made: the bottom's node has to be there already from asking for the top.
    Geometry* bottom = NodeOf(plate.f.bottom);
    ASSERT_NE(bottom, nullptr);
    std::vector<Node*> nodes;
    Sys()->ListDNodes(&nodes);
    bool offset[2] = {false, false};
    for (Node* n : nodes)
      if (auto* equal = dynamic_cast<EqualDistanceConstraint*>(n)) {
        // The face being offset is geometry 1 of its constraint, so a match there marks that side
        // as offset. A layer that merely serves as the start of the measurement is geometry 0 and
        // is not counted.
        if (equal->GetGeom(1) == top) offset[0] = true;
        if (equal->GetGeom(1) == bottom) offset[1] = true;
        if (c.type == OffsetFacesOp::OffsetTypeSheetMetalThickness) {
          // In a thickness edit no separate reference stands in: the distance runs from the fixed
          // side-1 face to the moving one, which makes the shared value the thickness.
          EXPECT_EQ(equal->GetGeom(0), top) << "measured from the side-1 face";
        }
      }
    EXPECT_EQ(offset[0], c.side1Offset);
    EXPECT_EQ(offset[1], c.side2Offset);
    EXPECT_EQ(top->IsFixed(), c.side1Fixed);
    EXPECT_EQ(bottom->IsFixed(), c.side2Fixed);
  }
  // The solver is the last row's, whose map names the flat plate alone. For the upright plate the
  // answer is false and layer1 keeps its starting true, while code1 is still written.
  bool layer1 = true;
  bool code1 = false;
  EXPECT_FALSE(m_solver->plateHasDominantLayer1(plate.upright, layer1, code1));
  EXPECT_TRUE(layer1) << "left as it was";
  EXPECT_TRUE(code1);
  // The solver goes first, as it still has nodes on the plate's faces; then the body is deleted
  // and dropped from the list.
  m_solver.reset();
  m_session->GetLXUtils().EntityDelete(plate.body);
  m_bodies.clear();
}

}  // namespace

namespace {

// Adds helpers for offsets that come from relations, and for a plate whose bend is labelled as a
// plate too. The fixture's block, solver and node helpers are used unchanged.
class SolverOffsetRelationTest : public SolverOffsetTest {
 protected:
  // The bend as a plate of its own, its layers the two cylinders, bordered by the L's side at
  // y 0; answers that side.
  static int LabelBendAsPlate(const kwmtest::LabelledPlate& plate) {
    int side = 0;
    // The L's side is recognised by the y of its centre, within 1e-6 of 0. If no face fits, side
    // stays 0 and the expectation after the loop reports it.
    for (LX_TAG_t face : fx::Faces(plate.body))
      if (std::fabs(kwmtest::Centre(face).coord[1]) < 1e-6) side = face;
    EXPECT_NE(side, 0);
    int bend = 0;
    // The cylinders become the two layers of the new plate first; the side can be added as a
    // border only once the plate has a tag.
    EXPECT_EQ(KWM_FACE_make_plate(1, &plate.f.bendInner, 1, &plate.f.bendOuter, 0, nullptr, &bend),
              0);
    EXPECT_EQ(KWM_PLATE_add_border_faces(bend, 1, &side, nullptr), 0);
    return side;
  }
  // An offset relation between the faces, of the value the toolkit measures.
  Relation* OffsetBetween(int32_t first, int32_t second) {
    std::vector<Reference*> references;
    for (int32_t face : {first, second}) {
      // Passed to Create so that a failed reference prints its result code with the expectation.
      ZEM::ResultType result = ZEM::ResultTypeSuccess;
      references.push_back(Reference::Create(m_session, face, nullptr, &result, nullptr));
      EXPECT_NE(references.back(), nullptr) << result;
    }
    auto* relation = new Relation(m_session, ZEM::RelationTypeOffset, references);
    relation->RegisterWithInteraction();
    int code = 0;
    double measured = 0.0;
    EXPECT_TRUE(relation->ComputeKWMAlignmentAndValue(code, measured));
    // The relation takes the toolkit's value with its sign, so it already holds as the model
    // stands, and a solve or measurement should find nothing to move.
    relation->SetValue(measured);
    return relation;
  }
};

TEST_F(SolverOffsetRelationTest, AnOffsetRelationDrivenToANewValueMovesItsFaceOnItsSide) {
  Reference* top = Reference::Create(m_session, m_top, nullptr, nullptr, nullptr);
  Reference* bottom = Reference::Create(m_session, m_bottom, nullptr, nullptr, nullptr);
  // The bottom is held by a relation of its own, so that the new thickness can be reached only by
  // moving the top.
  auto* fixed = new Relation(m_session, ZEM::RelationTypeFixed, {bottom});
  fixed->RegisterWithInteraction();
  auto* wall = new Relation(m_session, ZEM::RelationTypeOffset, {top, bottom});
  wall->RegisterWithInteraction();
  int code = 0;
  double measured = 0.0;
  ASSERT_TRUE(wall->ComputeKWMAlignmentAndValue(code, measured));
  // The target keeps the sign of the measured value. The sign decides the sides, so 50 against a
  // measured -40 would ask for the opposite side, not for a thicker wall.
  const double value = measured > 0 ? 50 : -50;
  wall->SetValue(value);
  // Marks the value as pending in the solver before the relation is added; the sides of the bond
  // made by AddRelation depend on it.
  m_solver->SetRelationEvaluated(wall, &value);
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  ASSERT_TRUE(m_solver->AddRelation(fixed, false, nullptr, &result));
  ASSERT_TRUE(m_solver->AddRelation(wall, false, nullptr, &result));
  EXPECT_EQ(result, ZEM::ResultTypeSuccess);
  Geometry* topNode = NodeOf(m_top);
  const std::vector<Bond*> bonds = BondsBetween(topNode, NodeOf(m_bottom));
  ASSERT_EQ(TypesOf(bonds), std::vector<DimSysDType>{DimSysDTypeDistance});
  const std::pair<int, int> sides = SidesOf(bonds[0]);
  EXPECT_TRUE(sides.first != 0 && sides.second != 0) << "a pending value sets the sides";

  ASSERT_EQ(m_solver->SolveSystem(nullptr), 1);
  // The wall goes from 40 to 50 with the bottom fixed, so the top rises by 10.
  EXPECT_LT(Vec::DistanceTo(Moved(topNode), Vec(0, 0, 10)), 1e-9) << "up, not through the bottom";
  ApplyTranslations({{m_top, Vec(0, 0, 10)}});
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100 * 60 * 50, 1e-6);
}

TEST_F(SolverOffsetRelationTest, TheFlatBordersOfABentPlateUseTheirFaceNormals) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  const int side = LabelBendAsPlate(plate);
  ASSERT_NE(side, 0);
  // An entry put in beforehand, unrelated to the plate: finding it again next to the side shows
  // that building adds to the set and does not replace it.
  m_solver->TestGetPlanarFacesUsingFaceNormal().insert(7);
  m_solver->BuildPlanarFacesUsingFaceNormal(m_session);
  EXPECT_EQ(m_solver->TestGetPlanarFacesUsingFaceNormal(), (std::set<int32_t>{7, side}))
      << "added to; the flat plates' borders left out";
  m_session->GetLXUtils().EntityDelete(plate.body);
  m_bodies.pop_back();
}

}  // namespace

namespace {

TEST_F(SolverOffsetRelationTest, AProfileLineOffsetsAcrossItselfInItsPlane) {
  const int32_t wire = Seen(fx::LWire());
  ASSERT_NE(wire, 0);
  Profile* profile =
      Profile::Create(m_session, {ZEMBody(wire)}, Vec(0, 0, 0), Dir::ZAxis(), Dir::XAxis());
  ASSERT_NE(profile, nullptr);
  const int32_t edge = fx::Edges(wire).front();
  ASSERT_TRUE(m_session->EntityIsProfileEdge(edge));
  GeometryBase* plane = m_solver->FindOrMakeProfilePlane(profile);
  Geometry* line = Geometry::Create(Sys(), edge, nullptr, nullptr, true, false, nullptr);
  ASSERT_TRUE(plane != nullptr && line != nullptr);
  Dir along;
  ASSERT_TRUE(line->GetDirection(along, true));
  // The cross product with the plane's normal lies in the plane and at right angles to the line. A
  // line along x, for example, gives (1, 0, 0) x (0, 0, 1) = (0, -1, 0).
  const Dir across = Dir::FromVec(Vec::Cross(along, Dir::ZAxis()));
  // Runs once with the offset direction along that vector and once against it; the half space must
  // turn with it, 2 for the first and 1 for the second.
  for (double sense : {1.0, -1.0}) {
    SCOPED_TRACE(sense);
    OffsetConstruction::OffsetDirections directions;
    directions[edge] = {Vec(0, 0, 0), Dir::FromVec(Vec(across.x * sense, across.y * sense, 0))};
    std::vector<int> edges = {edge};
    // A solver of its own for each direction, so the two constructions for the same edge are never
    // registered side by side.
    Solver solver(m_session, nullptr, false, 510301);
    auto* construction = new OffsetConstruction(&solver, edges, &directions);
    EXPECT_TRUE(construction->TestComputeQSMHalfSpaceForNegativeOffsetDistance(
        line, plane, static_cast<DimSysHalfSpace>(sense > 0 ? 2 : 1)));
    EXPECT_TRUE(construction->TestComputeQSMHalfSpaceForNegativeOffsetDistance(
        line, nullptr, DimSysHalfSpaceNone))
        << "no plane to turn in";
  }
}

}  // namespace

namespace {

TEST_F(SolverOffsetRelationTest, CoaxialToriAreHeldApartOnTheirSpines) {
  const LX_TAG_t inner = Seen(fx::Torus(10, 2));
  const LX_TAG_t outer = Seen(fx::Torus(10, 3));
  ASSERT_TRUE(inner != 0 && outer != 0);
  Geometry* a = MadeNode(fx::Faces(inner).front());
  Geometry* b = MadeNode(fx::Faces(outer).front());
  std::list<Bond*> extra;
  // The tubes are 2 and 3 in radius on the same spine, so the offset between the surfaces is 3 - 2
  // = 1, and the smaller one is given first.
  Bond* thickness = m_solver->SetupOffsetBond(a, b, 1, kOpposed, true, false, &extra, nullptr);
  ASSERT_NE(thickness, nullptr);
  EXPECT_EQ(TypesOf({thickness}), std::vector<DimSysDType>{DimSysDTypeDistance});
  EXPECT_EQ(SidesOf(thickness), std::make_pair(1, 2)) << "the larger tube outside the smaller";
  // The further bond is coincident where a pair of cylinders gets a concentric one. It joins a
  // component of each torus, and both ends must name the same one.
  ASSERT_EQ(extra.size(), 1u);
  auto* spine = dynamic_cast<TypedBond*>(extra.front());
  ASSERT_NE(spine, nullptr);
  EXPECT_EQ(TypesOf({spine}), std::vector<DimSysDType>{DimSysDTypeCoincident});
  for (int i = 0; i < 2; ++i) {
    DimSysDimensionTo to = DimSysDimensionToDefault;
    EXPECT_TRUE(spine->GetDimToComponentForGeom(i, to));
    EXPECT_EQ(to, 5);
  }
  m_session->GetLXUtils().EntityDelete(inner);
  m_session->GetLXUtils().EntityDelete(outer);
  m_bodies.clear();
}

TEST_F(SolverOffsetRelationTest, AnOffsetEditReportsEntitiesItCannotOffset) {
  // The solver makes a point of a vertex; no reference stands for a point.
  const int32_t vertex = fx::Vertices(m_block).front();
  // A dead face has no node: reported only while unsupported geometry is checked.
  LX_TAG_t doomed = fx::Block();
  // The face's tag is read while the block still exists; after the delete it is a tag with no
  // entity behind it.
  const int32_t dead = fx::Faces(doomed).front();
  LX_ENTITY_delete(1, &doomed);
  std::vector<int> faces = {vertex, dead};
  auto* construction = new OffsetConstruction(m_solver.get(), faces, nullptr);
  for (bool checking : {false, true}) {
    SCOPED_TRACE(checking);
    m_session->GetConfigureOptions()->SetUnsupportedGeometryChecking(checking);
    // Starts at 7 in both passes: unchecked, the call must leave it alone, and checked, it must
    // replace it with 94.
    ZEM::ResultType result = static_cast<ZEM::ResultType>(7);
    construction->AddOffsetConstructionForFace(dead, result);
    EXPECT_EQ(result, checking ? 94 : 7);
  }
  // A face of a kind no reference is made for sets the solver's result and adds no constraint.
  m_solver->TestResetSolverResult();
  ZEM::ResultType result = static_cast<ZEM::ResultType>(0);
  m_solver->AddOffsetConstruction(vertex, &result);
  // The failure is not passed back through the argument, which stays 0; it is found in the
  // solver's own result. A caller that looks at the argument alone would miss it.
  EXPECT_EQ(result, 0);
  EXPECT_EQ(m_solver->TestGetSolverResult(), 94);
  std::vector<Node*> nodes;
  Sys()->ListDNodes(&nodes);
  for (Node* node : nodes) EXPECT_EQ(dynamic_cast<EqualDistanceConstraint*>(node), nullptr);
  EXPECT_TRUE(construction->TestGetConstructionGeometries().empty());
  // The vertex counts as added although nothing was built for it, so being in this set does not
  // mean that a face has constraints.
  EXPECT_TRUE(construction->GetAddedFaces().count(vertex));
}

}  // namespace

namespace {

TEST_F(SolverOffsetRelationTest, OffsetsOfDeadOrMissingFacesAddNothing) {
  LX_TAG_t doomed = fx::Block();
  const int32_t dead = fx::Faces(doomed).front();
  LX_ENTITY_delete(1, &doomed);
  struct Case {
    const char* name;
    std::vector<int> side1, side2;
  } cases[] = {
      {"a dead face on side 2", {m_top}, {dead}},
      {"a dead face on side 1", {dead}, {m_bottom}},
      {"an empty side 2", {m_top}, {}},
      {"no faces", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starting each row with an empty solver is what lets the checks below ask for no nodes and no
    // groups at all.
    m_solver = std::make_unique<Solver>(m_session, nullptr, false, 510301);
    OffsetData offset(c.side1, c.side2, 40, kOpposed);
    m_solver->AddOffset(offset, m_session);
    std::vector<Node*> bonds;
    Sys()->ListDNodes(&bonds);
    EXPECT_TRUE(bonds.empty());
    // A dead or missing side is not treated like one that cannot be bonded: there is no fallback
    // to rigid groups here, unlike for the NURBS faces.
    EXPECT_TRUE(m_solver->GetRigidGroups().empty());
  }
  std::list<Bond*> extra;
  EXPECT_EQ(m_solver->SetupOffsetBond(nullptr, MadeNode(m_top), 40, kOpposed, true, false, &extra,
                                      nullptr),
            nullptr);
  auto* relation = new Relation(m_session, ZEM::RelationTypeOffset,
                                {Reference::Create(m_session, m_top, nullptr, nullptr, nullptr)});
  relation->RegisterWithInteraction();
  // One geometry makes no pair, so there is no bond to return. The list is shared with the null
  // case above, so the check that it is empty covers both calls.
  std::vector<GeometryBase*> one = {MadeNode(m_top)};
  EXPECT_EQ(m_solver->CreateOffsetBonds(DimSysDTypeDistance, one, 40, relation, extra), nullptr);
  EXPECT_TRUE(extra.empty());
  EXPECT_TRUE(kwmtest::Valid(m_block));
}

}  // namespace

namespace {

TEST_F(SolverOffsetRelationTest, AnOffsetRelationMeasuresItsOffsetThroughItsOffsetBonds) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  // The labelled bend is a toolkit feature, which takes no references: its cylinders are those of
  // a plate left bare.
  const LX_TAG_t bare = Seen(kwmtest::BentPlate());
  const kwmtest::BentPlateFaces bend = kwmtest::FacesOfBentPlate(bare);
  // Kept for the end, where both plates must still have it: measuring goes through a solver but
  // must not change a body.
  const double plateVolume = kwmtest::Volume(plate.body);
  const struct {
    const char* name;
    int32_t first, second;
    double offset;
    std::vector<DimSysDType> bonds;
  } rows[] = {
      {"the block's top and bottom", m_top, m_bottom, 40, {DimSysDTypeDistance}},
      {"the flat plate's layers", plate.f.top, plate.f.bottom, 2, {DimSysDTypeDistance}},
      {"a bend's cylinders",
       bend.bendInner,
       bend.bendOuter,
       2,
       {DimSysDTypeDistance, DimSysDTypeConcentric}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    Relation* relation = OffsetBetween(row.first, row.second);
    // In the relation's own short-lived solver no value is pending, so the sides stay open.
    double value = 0.0;
    bool valid = false;
    ASSERT_TRUE(relation->MeasureRelationValueAndValidate(value, valid));
    EXPECT_TRUE(valid);
    // The sign is left open because it follows from the alignment the toolkit finds; the size has
    // to be the offset.
    EXPECT_NEAR(std::fabs(value), row.offset, 1e-9) << value;

    // With the value pending the thickness bond takes its sides, and still reads the offset.
    const double pending = relation->GetValue();
    m_solver->SetRelationEvaluated(relation, &pending);
    // Both are reset so that the second measurement cannot pass on what the first one left behind.
    value = 0.0;
    valid = false;
    ASSERT_TRUE(m_solver->MeasureRelationValueAndValidate(relation, value, valid));
    EXPECT_TRUE(valid);
    EXPECT_NEAR(std::fabs(value), row.offset, 1e-9) << value;
    Geometry* first = NodeOf(row.first);
    Geometry* second = NodeOf(row.second);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    const std::vector<Bond*> bonds = BondsBetween(first, second);
    EXPECT_EQ(TypesOf(bonds), row.bonds) << "the offset's further bonds are in the system";
    for (Bond* bond : bonds) {
      DimSysDType type = DimSysDTypeConcentric;
      // Sides are asked of the thickness bond alone; the bend's concentric bond is skipped.
      if (!bond->GetDType(type) || type != DimSysDTypeDistance) continue;
      const std::pair<int, int> sides = SidesOf(bond);
      EXPECT_TRUE(sides.first != 0 && sides.second != 0) << sides.first << " " << sides.second;
    }
    // Zero means no transform, so measuring through the bonds has moved neither face.
    EXPECT_EQ(m_solver->GetDimSysTransform(first, nullptr), 0);
    EXPECT_EQ(m_solver->GetDimSysTransform(second, nullptr), 0);
  }
  EXPECT_TRUE(kwmtest::Valid(m_block));
  EXPECT_NEAR(kwmtest::Volume(m_block), 100 * 60 * 40, 1e-6);
  EXPECT_TRUE(kwmtest::Valid(plate.body));
  EXPECT_NEAR(kwmtest::Volume(plate.body), plateVolume, 1e-6);
  EXPECT_TRUE(kwmtest::Valid(bare));
  EXPECT_NEAR(kwmtest::Volume(bare), plateVolume, 1e-6);
}

TEST_F(SolverOffsetRelationTest, AMeasurementTakesTheRunningConfiguresFaceSetOrFillsItsOwn) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  ASSERT_NE(Seen(plate.body), 0);
  const int side = LabelBendAsPlate(plate);
  ASSERT_NE(side, 0);
  Relation* layers = OffsetBetween(plate.f.top, plate.f.bottom);
  // Measures the 2 thick flat plate with whichever solver is given. The value is the same in all
  // the situations below; what differs, and is checked after each call, is the solver's set of
  // faces.
  const auto measure = [&](Solver& solver) {
    double value = 0.0;
    bool valid = false;
    EXPECT_TRUE(solver.MeasureRelationValueAndValidate(layers, value, valid));
    EXPECT_TRUE(valid);
    EXPECT_NEAR(std::fabs(value), 2, 1e-9);
  };
  {
    SCOPED_TRACE("no configure running");
    Solver measuring(m_session, nullptr, true, 510301);
    measure(measuring);
    EXPECT_EQ(measuring.TestGetPlanarFacesUsingFaceNormal(), std::set<int32_t>{side})
        << "the bend's planar border, from the seen bodies";
  }
  UpdateManager* update = m_session->GetUpdateManager();
  ASSERT_NE(update, nullptr) << "made by the measurement";
  update->CreateSolver();
  // The extra 7 makes a copy recognisable: a set filled from the seen bodies would be {side},
  // while one copied from the running configure is {7, side}.
  const std::set<int32_t> running{7, side};
  update->GetSolver()->TestGetPlanarFacesUsingFaceNormal() = running;
  for (ZEM::ConfigureAlgorithm algorithm : {ZEM::ConfigureAlgorithm2, ZEM::ConfigureAlgorithm1}) {
    SCOPED_TRACE(algorithm);
    m_session->GetConfigureOptions()->SetConfigureAlgorithm(algorithm);
    // Constructing the manager makes it the update manager's current one, as the next line checks,
    // and that is what counts as a running configure. It lives for one pass, and the measuring
    // solver declared after it is destroyed before it.
    ConfigureManager manager(m_session, update, m_session->GetOperationsManager(), nullptr);
    ASSERT_EQ(update->GetConfigureManager(), &manager);
    Solver measuring(m_session, nullptr, true, 510301);
    measure(measuring);
    EXPECT_EQ(measuring.TestGetPlanarFacesUsingFaceNormal(),
              algorithm == ZEM::ConfigureAlgorithm2 ? running : std::set<int32_t>{})
        << "copied under the second algorithm; neither copied nor filled otherwise";
    if (algorithm == ZEM::ConfigureAlgorithm2) {
      // Here the measuring solver and the configure's solver are the same object, so its set must
      // come through the measurement unchanged, with the 7 still in it.
      measure(*update->GetSolver());
      EXPECT_EQ(update->GetSolver()->TestGetPlanarFacesUsingFaceNormal(), running)
          << "the configure's own solver keeps its set";
    }
  }
  EXPECT_TRUE(kwmtest::Valid(plate.body));
}

}  // namespace
