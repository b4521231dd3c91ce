// The sheet-metal expansion's own queries on real sheet-metal bodies: the joint between two plates
// in either order, the coincident group of a thickness face, and the columns a contour-flange
// position is linked with.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace modeltest {
namespace {

using Links = std::vector<std::pair<int, int>>;

class SheetMetalExpansion : public SessionTest {
 protected:
  void TearDown() override {
    for (const auto& [body, volume] : m_bodies) {
      EXPECT_TRUE(kwmtest::Valid(body));
      EXPECT_NEAR(kwmtest::Volume(body), volume, 1e-6 * volume);
      LXUtils().EntityDelete(body);
    }
    SessionTest::TearDown();
  }
  void Keep(int body, double volume) {
    ASSERT_NE(body, 0);
    m_session->EntitySeen(body);
    m_bodies.emplace_back(body, volume);
  }
  ZEM::Version Version() const { return m_session->GetVersion(); }

  std::vector<std::pair<int, double>> m_bodies;
};

TEST_F(SheetMetalExpansion, JointBetweenPlatesInEitherOrder) {
  const kwmtest::LabelledPlate plate = kwmtest::LabelBentPlate();
  Keep(plate.body, kwmtest::BentPlateVolume());
  ASSERT_NE(plate.joint, 0);
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), plate.upright, plate.flat),
            plate.joint);
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), plate.flat, plate.upright),
            plate.joint);
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), plate.flat, plate.flat), 0)
      << "a plate is not joined to itself";
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), plate.flat, 0), 0);
}

TEST_F(SheetMetalExpansion, JointBetweenPlatesOfABoxCorner) {
  const kwmtest::LabelledBoxCorner corner = kwmtest::LabelBoxCorner();
  Keep(corner.body, kwmtest::BoxCornerVolume());
  ASSERT_NE(corner.jointA, 0);
  ASSERT_NE(corner.jointB, 0);
  // Row 0 of a column is reached from the column's base plate.
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), corner.a, corner.base),
            corner.jointA);
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), corner.b, corner.base),
            corner.jointB);
  EXPECT_EQ(ConfigureManager2::FindJointBetweenPlates(Version(), corner.a, corner.b), 0)
      << "the two flanges meet at the mitre, not through a joint";
}

TEST_F(SheetMetalExpansion, CoincidentGroupOfAThicknessFace) {
  const kwmtest::LabelledBoxCorner corner = kwmtest::LabelBoxCorner();
  Keep(corner.body, kwmtest::BoxCornerVolume());
  const int aTop = corner.f.aTop, bTop = corner.f.bTop;
  // Without a coincidence the toolkit knows of, each face stands alone.
  for (int face : {aTop, corner.f.aMitre, corner.f.bMitre})
    EXPECT_EQ(ConfigureManager2::CoincidentThicknessFaceGroup(Version(), face),
              std::vector<int>{face});

  // The two flanges' top faces share the plane z = 30 across the mitre gap.
  ZEM::ResultType result = ZEM::ResultTypeFailure;
  KWMUtils::FaceSetCoincident(Version(), {aTop, bTop}, &result);
  ASSERT_EQ(result, ZEM::ResultTypeSuccess);
  for (int face : {aTop, bTop}) {
    std::vector<int> group = ConfigureManager2::CoincidentThicknessFaceGroup(Version(), face);
    std::sort(group.begin(), group.end());
    EXPECT_TRUE(std::binary_search(group.begin(), group.end(), aTop));
    EXPECT_TRUE(std::binary_search(group.begin(), group.end(), bTop));
    EXPECT_FALSE(std::binary_search(group.begin(), group.end(), corner.f.aMitre));
  }
}

TEST(ContourFlangeLinks, ColumnsAPositionIsLinkedWith) {
  const struct {
    int column, columns;
    Links links;
  } cases[] = {
      {0, 3, {{0, 1}, {0, 2}}},  // column 0 against each other column in turn
      {2, 3, {{2, 0}}},          // any other column against column 0
      {1, 2, {{1, 0}}},
      {0, 1, {}},  // a one-column flange links nothing
  };
  for (const auto& c : cases)
    EXPECT_EQ(ConfigureManager2::ContourFlangeLinkColumns(c.column, c.columns), c.links)
        << "column " << c.column << " of " << c.columns;
}

}  // namespace
}  // namespace modeltest
