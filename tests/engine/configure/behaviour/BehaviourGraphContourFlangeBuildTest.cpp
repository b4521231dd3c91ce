// Building the contour-flange object of the behaviour graph from a real flange: the labelled box
// corner whose two uprights are the columns of a one-row flange over one base plate.
#include <gtest/gtest.h>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphConnector.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "configure/behaviour/BehaviourGraphPlate.h"
#include "configure/behaviour/BehaviourGraphTester.h"
#include "toolkit/KWMUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"

namespace modeltest {
namespace {

// Both tests share this fixture, which labels a fresh body and builds one flange over it each
// time. The assertions in SetUp are fatal, so a flange that is null or not of the
// single-base-plate kind ends the test before its body runs.
class BehaviourGraphContourFlangeBuild : public ManagerTwoTest {
 protected:
  // The base SetUp has to run first, because creating the flange uses the session. The result
  // starts as a failure so that the message on a null flange does not print an uninitialised
  // value.
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    const kwmtest::BoxCornerFaces& f = m_box.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    // The faces go in as one list per column: the a faces make column 0 and the b faces column 1.
    // The positions expected in the tests rest on this order; swapping the lists would move bInner
    // from (1, 0) to (0, 0).
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                     {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_NE(m_flange, nullptr) << result;
    ASSERT_TRUE(m_flange->IsSingleBasePlateContourFlange());
  }
  // Looks a face's node up in the object's position map and answers (column, row). The pair (-9,
  // -9) stands for a node without a position; it cannot be mistaken for a real one here, since row
  // -1 is in use for the base plate.
  std::pair<int, int> PositionOf(BehaviourGraph& graph, BehaviourGraphContourFlange* object,
                                 int32_t face) {
    BehaviourNode* node = graph.FindBehaviourNode(RefDefPair(face, nullptr));
    EXPECT_NE(node, nullptr) << face;
    const auto found = object->GetPositions().find(node);
    return found == object->GetPositions().end() ? std::make_pair(-9, -9) : found->second;
  }

  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
};

TEST_F(BehaviourGraphContourFlangeBuild, ColumnThenTopRowExtendTheFirstObject) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  BehaviourGraph graph(m_manager.get());
  // A column of a single-base-plate flange takes no base-plate faces.
  graph.AddContourFlangeColumn(m_flange, 1);
  // The cast relies on the type passed to FindObject. The pointer is kept through the later Add
  // calls, so the checks below also show that those calls extend this same object.
  auto* object = static_cast<BehaviourGraphContourFlange*>(
      graph.FindObject(m_flange->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetEditType(), 1);
  EXPECT_EQ(PositionOf(graph, object, f.bInner), std::make_pair(1, 0));
  // A null answer shows that the column build made no node for this face, not merely that the node
  // has no position in the flange.
  EXPECT_EQ(graph.FindBehaviourNode(RefDefPair(f.baseTop, nullptr)), nullptr);
  EXPECT_EQ(graph.FindBehaviourNode(RefDefPair(f.aInner, nullptr)), nullptr);
  // The row past the last is the top-row thickness faces; the object keeps its edit type.
  graph.AddContourFlangeRow(m_flange, m_flange->GetNumRows());
  // The flange has one row, so GetNumRows() is 1 and the thickness faces land in row 1 of their
  // own columns.
  EXPECT_EQ(PositionOf(graph, object, f.aTop), std::make_pair(0, 1));
  EXPECT_EQ(PositionOf(graph, object, f.bTop), std::make_pair(1, 1));
  EXPECT_EQ(object->GetEditType(), 1);
  // The whole flange: both columns and the one base plate at row -1.
  graph.AddContourFlange(m_flange);
  EXPECT_EQ(PositionOf(graph, object, f.aInner), std::make_pair(0, 0));
  EXPECT_EQ(PositionOf(graph, object, f.baseTop), std::make_pair(0, -1));
  std::vector<BehaviourGraphObject*> flanges;
  graph.GetAllObjectsOfType(flanges, BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange);
  // Three Add calls for one flange still leave a single object.
  EXPECT_EQ(flanges.size(), 1u);
}

TEST_F(BehaviourGraphContourFlangeBuild, PlatesAndTheirJointFromTheToolkit) {
  const kwmtest::BoxCornerFaces& f = m_box.f;
  BehaviourGraph graph(m_manager.get());
  const int32_t upright = m_flange->GetPlate(0, 0);
  const int32_t base = m_flange->GetColumnBasePlate(0);
  ASSERT_NE(upright, 0);
  ASSERT_NE(base, 0);
  graph.AddPlate(upright);
  auto* plate = static_cast<BehaviourGraphPlate*>(
      graph.FindObject(upright, BehaviourGraphObject::BehaviourGraphObjectTypePlate));
  ASSERT_NE(plate, nullptr);
  BehaviourNode* inner = graph.FindBehaviourNode(RefDefPair(f.aInner, nullptr));
  ASSERT_NE(inner, nullptr);
  // The layer faces of a plate are its two large sides, one of them being aInner.
  EXPECT_EQ(plate->GetLayerFaces().size(), 2u);
  EXPECT_FALSE(plate->GetNonRigidThicknessFaces().empty());
  // The top face is a border face; made rigid it moves with the layer faces.
  BehaviourNode* top = graph.FindBehaviourNode(RefDefPair(f.aTop, nullptr));
  ASSERT_NE(top, nullptr);
  graph.AddThicknessFace(upright, f.aTop, BehaviourGraphPlate::BehaviourGraphThicknessFaceRigid);
  std::vector<BehaviourGraphObject::ConnectionPair> out;
  plate->GetConnectedNodes(inner, out);
  // The second member of the pair is the increment: 0 means that the top face is reached at the
  // same depth as the layer face.
  EXPECT_NE(std::find(out.begin(), out.end(), BehaviourGraphObject::ConnectionPair(top, 0)), out.end());

  const int32_t joint = KWMUtils::PlatesAskJoint(graph.GetVersion(), upright, base);
  ASSERT_NE(joint, 0);
  // The joint is added twice on purpose: the second call must find the existing connector and not
  // make another.
  graph.AddConnector(joint, false, nullptr, true);
  graph.AddConnector(joint, false, nullptr, true);
  std::vector<BehaviourGraphObject*> joints;
  graph.GetAllObjectsOfType(joints, BehaviourGraphObject::BehaviourGraphObjectTypeConnector);
  ASSERT_EQ(joints.size(), 1u);
  auto* connector = static_cast<BehaviourGraphConnector*>(joints[0]);
  EXPECT_EQ(BehaviourGraphTester::TestFindConnector(&graph, joint), connector);
  EXPECT_EQ(BehaviourGraphTester::TestFindPlate(&graph, upright), plate);
  // Both layer faces of both plates.
  EXPECT_EQ(connector->GetPlateFaces().size(), 4u);
  // Nodes are compared by pointer, so the plate and the connector must share one node for the
  // face.
  EXPECT_NE(std::find(connector->GetPlateFaces().begin(), connector->GetPlateFaces().end(), inner),
            connector->GetPlateFaces().end());
}

}  // namespace
}  // namespace modeltest
