// Building the contour-flange object of the behaviour graph from a real flange: the labelled box
// corner whose two uprights are the columns of a one-row flange over one base plate.
#include <gtest/gtest.h>

#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/BehaviourGraphContourFlange.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"

namespace modeltest {
namespace {

class BehaviourGraphContourFlangeBuild : public ManagerTwoTest {
 protected:
  void SetUp() override {
    ManagerTwoTest::SetUp();
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    const kwmtest::BoxCornerFaces& f = m_box.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                     {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_NE(m_flange, nullptr) << result;
    ASSERT_TRUE(m_flange->IsSingleBasePlateContourFlange());
  }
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
  auto* object = static_cast<BehaviourGraphContourFlange*>(
      graph.FindObject(m_flange->GetTag(), BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange));
  ASSERT_NE(object, nullptr);
  EXPECT_EQ(object->GetEditType(), 1);
  EXPECT_EQ(PositionOf(graph, object, f.bInner), std::make_pair(1, 0));
  EXPECT_EQ(graph.FindBehaviourNode(RefDefPair(f.baseTop, nullptr)), nullptr);
  EXPECT_EQ(graph.FindBehaviourNode(RefDefPair(f.aInner, nullptr)), nullptr);
  // The row past the last is the top-row thickness faces; the object keeps its edit type.
  graph.AddContourFlangeRow(m_flange, m_flange->GetNumRows());
  EXPECT_EQ(PositionOf(graph, object, f.aTop), std::make_pair(0, 1));
  EXPECT_EQ(PositionOf(graph, object, f.bTop), std::make_pair(1, 1));
  EXPECT_EQ(object->GetEditType(), 1);
  // The whole flange: both columns and the one base plate at row -1.
  graph.AddContourFlange(m_flange);
  EXPECT_EQ(PositionOf(graph, object, f.aInner), std::make_pair(0, 0));
  EXPECT_EQ(PositionOf(graph, object, f.baseTop), std::make_pair(0, -1));
  std::vector<BehaviourGraphObject*> flanges;
  graph.GetAllObjectsOfType(flanges, BehaviourGraphObject::BehaviourGraphObjectTypeContourFlange);
  EXPECT_EQ(flanges.size(), 1u);
}

}  // namespace
}  // namespace modeltest
