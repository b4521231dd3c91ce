// The sheet-metal objects of the behaviour graph: what a plate, joint, contour flange, general
// corner and slot reach from a node, and how the graph finds or extends them, over the faces of
// a real body.
#include <gtest/gtest.h>

#include <memory>

#include "BehaviourGraphTestSupport.h"
#include "configure/behaviour/BehaviourGraphConnector.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphGeneralCorner.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourGraphSlotdog.h"
#include "finders/patterns/Slotdog.h"

namespace behaviourtest {
namespace {

using Pairs = std::vector<BehaviourGraphObject::ConnectionPair>;

// Fixture for the tests below. Node n[i] stands for face i, so expected results can be written as
// (index, increment) pairs. The results are compared as vectors, which means a test fixes the
// order in which nodes are reached as well as their increments.
class BehaviourGraphSheetMetal : public BehaviourGraphTest {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the nodes are created in the graph it prepares.
    BehaviourGraphTest::SetUp();
    n = FaceNodes(8);
  }
  static Pairs Expand(BehaviourGraphObject* object, BehaviourNode* from) {
    Pairs out;
    const int count = object->GetConnectedNodes(from, out);
    // The list starts empty, so the returned count must equal its size.
    EXPECT_EQ(count, static_cast<int>(out.size()));
    return out;
  }
  // Turns (index, increment) pairs into node pairs. Indices are not checked and must stay below
  // the eight nodes requested in SetUp.
  Pairs P(const std::vector<std::pair<int, int>>& pairs) const {
    Pairs out;
    for (const auto& [index, increment] : pairs) out.emplace_back(n[index], increment);
    return out;
  }
  // Asks the node for its owners rather than asking the object for its nodes. The two can differ:
  // an object may reach a node that does not list it as an owner.
  static bool Owns(BehaviourNode* node, BehaviourGraphObject* object) {
    std::vector<BehaviourGraphObject*> owners;
    node->GetOwningObjects(owners);
    return std::find(owners.begin(), owners.end(), object) != owners.end();
  }

  std::vector<BehaviourNode*> n;
};

TEST_F(BehaviourGraphSheetMetal, PlateCoreMovesTogetherAndLooseFacesFollow) {
  // Layer faces 0, 1; thickness faces 2 (made rigid) and 3; heal plane 4.
  BehaviourGraphPlate* plate = m_graph->CreateBehaviourGraphPlate(11, {n[0], n[1]}, {n[2], n[3]}, {n[4]});
  // Thickness faces start as non-rigid; a face joins the rigid core only through the update that
  // follows.
  EXPECT_EQ(plate->GetNonRigidThicknessFaces().size(), 2u);
  plate->UpdateThicknessFaceRigidity(n[2], BehaviourGraphPlate::BehaviourGraphThicknessFaceRigid);
  // From a core face the rest of the core comes at 0, then the loose thickness face and the heal
  // plane at 1.
  EXPECT_EQ(Expand(plate, n[0]), P({{1, 0}, {2, 0}, {3, 1}, {4, 1}}));
  EXPECT_EQ(Expand(plate, n[2]), P({{0, 0}, {1, 0}, {3, 1}, {4, 1}}));
  // A loose face reaches the layer faces only, neither the rigid thickness face 2 nor the heal
  // plane.
  EXPECT_EQ(Expand(plate, n[3]), P({{0, 1}, {1, 1}}));
  EXPECT_EQ(Expand(plate, n[4]), P({{0, 1}, {1, 1}}));
  EXPECT_EQ(Expand(plate, n[5]), Pairs());
  EXPECT_EQ(plate->CountAllConnectedNodes(), 5u);
  // An unknown rigidity leaves the face in no set.
  plate->UpdateThicknessFaceRigidity(n[3], 7);
  EXPECT_EQ(plate->CountAllConnectedNodes(), 4u);
  EXPECT_EQ(Expand(plate, n[3]), Pairs());
  // A heal plane is kept once.
  plate->AddHealPlaneNode(n[4]);
  EXPECT_EQ(plate->GetHealPlaneGeoms().size(), 1u);
}

TEST_F(BehaviourGraphSheetMetal, PlateDepthComesFromItsRigidCoreOnly) {
  BehaviourGraphPlate* plate = m_graph->CreateBehaviourGraphPlate(11, {n[0], n[1]}, {n[2]}, {n[3]});
  plate->BFSReset();
  n[3]->SetMinDepthFromSeed(1);
  n[2]->SetMinDepthFromSeed(0);
  plate->RecordNodeAsProcessed(n[3]);
  plate->RecordNodeAsProcessed(n[2]);
  // Both recorded nodes have a depth, 1 and 0, but one is a heal plane and the other a non-rigid
  // thickness face, so the plate still has none.
  EXPECT_EQ(plate->GetMinDepthFromSeed(), -1);
  plate->BFSReset();
  n[1]->SetMinDepthFromSeed(4);
  plate->RecordNodeAsProcessed(n[3]);
  plate->RecordNodeAsProcessed(n[1]);
  // The layer face supplies the depth, 4, although the heal plane was recorded before it.
  EXPECT_EQ(plate->GetMinDepthFromSeed(), 4);
}

TEST_F(BehaviourGraphSheetMetal, HealPlanesReachEveryPlateOfTheTagThicknessFacesOnlyTheFirst) {
  // Both plates carry tag 11 and share thickness face 1, so the tag alone does not tell them
  // apart.
  BehaviourGraphPlate* first = m_graph->CreateBehaviourGraphPlate(11, {n[0]}, {n[1]}, {});
  BehaviourGraphPlate* second = m_graph->CreateBehaviourGraphPlate(11, {n[2]}, {n[1]}, {});
  m_graph->AddHealPlaneToPlate(11, Ref(m_faces[5]));
  EXPECT_EQ(first->GetHealPlaneGeoms(), std::vector<BehaviourNode*>{n[5]});
  EXPECT_EQ(second->GetHealPlaneGeoms(), std::vector<BehaviourNode*>{n[5]});
  m_graph->AddThicknessFace(11, m_faces[1], BehaviourGraphPlate::BehaviourGraphThicknessFaceRigid);
  EXPECT_EQ(first->GetRigidThicknessFaces().count(n[1]), 1u);
  EXPECT_EQ(second->GetRigidThicknessFaces().count(n[1]), 0u);
  // An entity without a node gets none and changes nothing.
  const int32_t bare = m_vertices.at(0);
  m_graph->AddThicknessFace(11, bare, BehaviourGraphPlate::BehaviourGraphThicknessFaceUnknown);
  EXPECT_EQ(m_graph->FindBehaviourNode(RefDefPair(bare, nullptr)), nullptr);
  // Layer face 0, thickness face 1 and heal plane 5 make three.
  EXPECT_EQ(first->CountAllConnectedNodes(), 3u);
}

TEST_F(BehaviourGraphSheetMetal, ConnectorIncrementsFollowTheBendAndAxisOffsetLink) {
  // Plate faces 0, 1, 2; coordinate-system nodes 3; heal planes 4.
  auto* joint = m_graph->CreateBehaviourGraphConnector(21, {n[0], n[1], n[2]}, {n[3]}, {}, {n[4]},
                                                       false, nullptr, false);
  // Coordinate-system nodes are listed first at 1; the other plate faces follow at 2.
  EXPECT_EQ(Expand(joint, n[0]), P({{3, 1}, {1, 2}, {2, 2}}));
  EXPECT_EQ(Expand(joint, n[3]), P({{0, 1}, {1, 1}, {2, 1}}));
  // Without the link a heal plane reaches nothing, yet it is still counted and still lists the
  // joint as an owner.
  EXPECT_EQ(Expand(joint, n[4]), P({}));
  EXPECT_EQ(joint->CountAllConnectedNodes(), 5u);
  for (int i : {0, 3, 4}) EXPECT_TRUE(Owns(n[i], joint));
  // Refreshing with the link set brings the heal planes in; the same object is kept.
  auto* again = m_graph->CreateBehaviourGraphConnector(21, {n[0], n[1], n[2]}, {n[3]}, {}, {n[4]},
                                                       true, nullptr, true);
  EXPECT_EQ(again, joint);
  EXPECT_EQ(Expand(joint, n[0]), P({{3, 1}, {1, 2}, {2, 2}, {4, 2}}));
  EXPECT_EQ(Expand(joint, n[3]), P({{0, 1}, {1, 1}, {2, 1}, {4, 1}}));
  EXPECT_EQ(Expand(joint, n[4]), P({{3, 1}, {0, 2}, {1, 2}, {2, 2}}));
  // A bend construction: plate faces reach the bend at 1, the bend reaches everything at 1.
  joint->UpdateConnector({n[0], n[1]}, {n[3]}, {n[5], n[6]}, {n[4]}, false, nullptr);
  // The update replaces the plate faces, so face 2 is gone. Heal plane 4 is reached at 2 here even
  // though the link is off.
  EXPECT_EQ(Expand(joint, n[0]), P({{3, 1}, {1, 2}, {5, 1}, {6, 1}, {4, 2}}));
  // The list from a bend face holds the plate faces, the other bend face and the heal plane, but
  // not coordinate-system node 3.
  EXPECT_EQ(Expand(joint, n[5]), P({{0, 1}, {1, 1}, {6, 1}, {4, 1}}));
  EXPECT_FALSE(Owns(n[5], joint));  // an update registers nothing
  // Without update a second object is made, but the tag stays with the first.
  auto* second = m_graph->CreateBehaviourGraphConnector(21, {n[0]}, {}, {}, {}, false, nullptr, false);
  EXPECT_NE(second, joint);
  EXPECT_EQ(m_graph->FindObject(21, BehaviourGraphObject::BehaviourGraphObjectTypeConnector), joint);
}

TEST_F(BehaviourGraphSheetMetal, ContourFlangeLinksByItsFirstEditType) {
  // (column, row): 0 (0,0), 1 (0,1), 2 (1,0), 3 (1,1), 4 (0,-1).
  BehaviourGraph::ContourFlangeFaceMap faces = {
      {n[0], {0, 0}}, {n[1], {0, 1}}, {n[2], {1, 0}}, {n[3], {1, 1}}, {n[4], {0, -1}}};
  // One case: the edit type, the index of the node to start from and the pairs it should reach.
  struct Row {
    int editType;
    int from;
    std::vector<std::pair<int, int>> expected;
  };
  // Type 0 links faces of the same row, type 1 those of the same column and type 2 all of them.
  // From face 0 at (0,0), type 0 gives only face 2 at (1,0). Node 5 has no position and reaches
  // nothing.
  for (const Row& row : std::vector<Row>{{0, 0, {{2, 0}}},
                                         {1, 1, {{0, 0}, {4, 0}}},
                                         {2, 3, {{0, 0}, {1, 0}, {2, 0}, {4, 0}}},
                                         {0, 5, {}}}) {
    SCOPED_TRACE(row.editType);
    BehaviourGraphContourFlange object(m_graph, nullptr, faces, row.editType);
    EXPECT_EQ(Expand(&object, n[row.from]), P(row.expected));
    EXPECT_EQ(object.CountAllConnectedNodes(), 5u);
  }
  // Extending keeps an old position and the first edit type.
  auto* flange = m_graph->FindOrCreateContourFlangeObject(nullptr, {{n[0], {0, 0}}, {n[1], {1, 0}}}, 0);
  EXPECT_EQ(m_graph->FindOrCreateContourFlangeObject(nullptr, {{n[0], {5, 5}}, {n[2], {2, 0}}}, 1),
            flange);
  EXPECT_EQ(flange->GetEditType(), 0);
  EXPECT_EQ(flange->GetPositions().at(n[0]), std::make_pair(0, 0));
  // Faces 0, 1 and 2 all lie in row 0. Had face 0 taken the new position (5,5), it would share a
  // row with neither of the others.
  EXPECT_EQ(Expand(flange, n[0]), P({{1, 0}, {2, 0}}));
  EXPECT_TRUE(Owns(n[2], flange));
}

TEST_F(BehaviourGraphSheetMetal, GeneralCornerRowsJoinTheirPlates) {
  // The two keys differ only in the row number, and both calls must return the same corner object.
  const std::pair<Corner*, int> row0(nullptr, 0), row1(nullptr, 1);
  auto* corner = m_graph->FindOrCreateGeneralCornerObject(row0, {n[0], n[1]}, {n[2]});
  EXPECT_EQ(m_graph->FindOrCreateGeneralCornerObject(row1, {n[3]}, {n[4]}), corner);
  // Faces on the same plate are linked at 0 and those on the other plate at 1, within one row
  // only: face 0 does not reach faces 3 and 4 of row 1.
  EXPECT_EQ(Expand(corner, n[0]), P({{1, 0}, {2, 1}}));
  EXPECT_EQ(Expand(corner, n[2]), P({{0, 1}, {1, 1}}));
  EXPECT_EQ(Expand(corner, n[3]), P({{4, 1}}));
  EXPECT_EQ(Expand(corner, n[5]), P({}));
  EXPECT_EQ(corner->CountAllConnectedNodes(), 5u);
  EXPECT_EQ(corner->GetFaceType(n[4]), BehaviourGraphGeneralCorner::FaceTypeSecondPlate);
}

TEST_F(BehaviourGraphSheetMetal, SlotReachesItsOtherEndAtTwoAndItsSidesAtOne) {
  std::vector<int> edges;
  std::vector<Vec> points;
  std::vector<Dir> directions;
  // The first two faces form one opposite pair and the next two the other. The edge, point and
  // direction lists can stay empty for this test.
  Slotdog record(3, m_faces[0], m_faces[1], m_faces[2], m_faces[3], edges, points, directions);
  m_graph->AddSlotdog(&record);
  BehaviourGraphObject* slot = m_graph->FindSlotdogObject(3);
  ASSERT_NE(slot, nullptr);
  ASSERT_EQ(slot->GetObjectType(), BehaviourGraphObject::BehaviourGraphObjectTypeSlotdog);
  EXPECT_EQ(Expand(slot, n[0]), P({{1, 2}, {2, 1}, {3, 1}}));
  // The rule is symmetric: a side reaches the opposite side at 2 and both ends at 1.
  EXPECT_EQ(Expand(slot, n[2]), P({{3, 2}, {0, 1}, {1, 1}}));
  EXPECT_EQ(Expand(slot, n[5]), P({}));
  EXPECT_EQ(slot->CountAllConnectedNodes(), 4u);
}

}  // namespace
}  // namespace behaviourtest
