// The sheet-metal builders of the pure expansion on the labelled box corner: with a contour
// flange over its two flanges, column 1 depends on column 0; without one, its mitre corner is a
// general corner of one row whose labelled thickness faces are tied to the row's layer faces.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../../update/BoxCornerFlangeTest.h"
#include "../manager2/ManagerTwoTest.h"
#include "ToolkitFixtures.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/behaviour/PurityManager.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

class PureSheetMetalBuilders : public ManagerTwoTest {
 protected:
  void Make(bool flanged) {
    m_box = kwmtest::LabelBoxCorner();
    Hold(m_box.body, kwmtest::BoxCornerVolume());
    if (flanged) {
      m_flange = MakeBoxCornerFlange(m_session, m_box);
      ASSERT_NE(m_flange, nullptr);
    }
    m_corner = MakeMitreCorner(m_session, m_box);
    ASSERT_NE(m_corner, nullptr);
    MakeManager();
  }
  PurityManager& Purity() { return m_manager->TestGetPurityManager(); }
  ConfigureConnectionArray& Array() { return *Purity().TestGetConfigureConnectionArray(); }
  int CornerConnections(int label) {
    ConfigureConnectionArray::ConnectionList listed;
    return Array().GetCornerThicknessFaceConnectionsForLabel({m_corner, label}, listed);
  }
  kwmtest::LabelledBoxCorner m_box;
  ContourFlange* m_flange = nullptr;
  Corner* m_corner = nullptr;
};

TEST_F(PureSheetMetalBuilders, TheSecondColumnDependsOnTheFirstOnce) {
  Make(true);
  const kwmtest::BoxCornerFaces& f = m_box.f;
  const ConfigureConnectionArray::ContourFlangeKey second(m_flange, {1, 0});
  std::vector<int> next;
  Purity().ExpandPureContourFlange(f.aInner, next);
  const ConfigureConnection* dependency = Array().GetContourFlangeMasterDependency(second);
  ASSERT_NE(dependency, nullptr);
  EXPECT_EQ(Array().GetContourFlangeMasterDependency({m_flange, {0, 0}}), nullptr);
  // The layer faces of plate A and every face of plate B, without the face, in ascending order.
  EXPECT_TRUE(std::is_sorted(next.begin(), next.end()));
  EXPECT_EQ(std::count(next.begin(), next.end(), static_cast<int>(f.aInner)), 0);
  for (int32_t face : {f.aOuter, f.bInner, f.bOuter})
    EXPECT_EQ(std::count(next.begin(), next.end(), static_cast<int>(face)), 1) << face;
  EXPECT_EQ(std::count(next.begin(), next.end(), static_cast<int>(f.baseTop)), 0);

  // The other column's face finds the dependency there and builds no second one.
  std::vector<int> again;
  Purity().ExpandPureContourFlange(f.bInner, again);
  Purity().ExpandPureContourFlange(f.aInner, again);
  EXPECT_TRUE(again.empty());
  EXPECT_EQ(Array().GetContourFlangeMasterDependency(second), dependency);
}

// A face of the flange's last row that a corner entry ties to the flange works on the top row:
// the top-row thickness faces of column 1 depend on those of column 0.
TEST_F(PureSheetMetalBuilders, ALastRowFaceAtACornerWorksOnTheTopRow) {
  Make(true);
  const kwmtest::BoxCornerFaces& f = m_box.f;
  ASSERT_EQ(m_flange->GetNumRows(), 1);
  m_manager->GetCornerEntries()[f.aTop] = {{m_flange, 0}};
  std::vector<int> next;
  Purity().ExpandPureContourFlange(f.aTop, next);
  EXPECT_NE(Array().GetContourFlangeMasterDependency({m_flange, {1, 1}}), nullptr);
  EXPECT_EQ(Array().GetContourFlangeMasterDependency({m_flange, {1, 0}}), nullptr);
  EXPECT_EQ(next, std::vector<int>{static_cast<int>(f.bTop)});
}

TEST_F(PureSheetMetalBuilders, AnEditedContourFlangeGetsNoDependency) {
  Make(true);
  m_manager->GetContourFlangeEditTypes()[m_flange] = ZEM::ContourFlangeEditType1;
  std::vector<int> next;
  Purity().ExpandPureContourFlange(m_box.f.aInner, next);
  EXPECT_TRUE(next.empty());
  EXPECT_EQ(Array().GetContourFlangeMasterDependency({m_flange, {1, 0}}), nullptr);
}

TEST_F(PureSheetMetalBuilders, AGeneralCornerOfOneRowTiesItsLabelledFacesToTheRow) {
  const struct {
    const char* what;
    int rows;
    int connections;
  } cases[] = {{"one row", 1, 1}, {"two rows", 2, 0}};
  Make(false);
  const kwmtest::BoxCornerFaces& f = m_box.f;
  for (const auto& c : cases) {
    MakeManager();
    ASSERT_EQ(m_manager->GetGeneralCornerMap().count(m_corner), 1u) << c.what;
    m_manager->GetGeneralCornerMap()[m_corner] = c.rows;
    std::vector<int> next;
    Purity().ExpandPureCorner(f.aMitre, next);
    EXPECT_EQ(CornerConnections(1), c.connections) << c.what;
    // The corner is not doubled: label -1 is left alone.
    EXPECT_EQ(CornerConnections(-1), 0) << c.what;
    const std::vector<int> reached =
        c.connections == 0 ? std::vector<int>{}
                           : std::vector<int>{static_cast<int>(std::min(f.aInner, f.bInner)),
                                              static_cast<int>(std::max(f.aInner, f.bInner))};
    EXPECT_EQ(next, reached) << c.what;
    // The corner is handled once, from whichever of its faces.
    next.clear();
    Purity().ExpandPureCorner(f.bMitre, next);
    Purity().ExpandPureCorner(f.aMitre, next);
    EXPECT_TRUE(next.empty()) << c.what;
    EXPECT_EQ(CornerConnections(1) + CornerConnections(-1), c.connections) << c.what;
  }
  // A layer face the corner's row names reaches it through its plate.
  MakeManager();
  std::vector<int> next;
  Purity().ExpandPureCorner(f.aInner, next);
  EXPECT_EQ(CornerConnections(1), 1);
  std::vector<int> reached{static_cast<int>(f.bInner), static_cast<int>(f.aMitre)};
  std::sort(reached.begin(), reached.end());
  EXPECT_EQ(next, reached);
}

}  // namespace
}  // namespace modeltest
