// The contour-flange bend positioner: its planes, column transform and end-cap replacement type
// on the labelled box corner's flange, and the plate tool body built, matched and rolled back on
// a bent plate whose bend is a toolkit feature.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "ContourFlangeBendPositionerTester.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using Positioner = ContourFlangeBendPositioner;
using Tester = ContourFlangeBendPositionerTester;
using Data = Positioner::MasterColumnBendData;

constexpr double kTol = 1e-7;

bool Near(const Vec& a, const Vec& b) { return Vec::DistanceTo(a, b) < kTol; }

class BendPositioner : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    m_corner = kwmtest::LabelBoxCorner();
    ASSERT_NE(m_corner.body, 0);
    m_session->EntitySeen(m_corner.body);
    m_cornerVolume = kwmtest::Volume(m_corner.body);
    const kwmtest::BoxCornerFaces& f = m_corner.f;
    ZEM::ResultType result = ZEM::ResultTypeFailure;
    m_flange = ContourFlange::Create(m_session, {{Ref(f.aInner)}, {Ref(f.bInner)}},
                                     {{Ref(f.aTop)}, {Ref(f.bTop)}}, {Ref(f.baseTop)}, true,
                                     &result);
    ASSERT_EQ(result, ZEM::ResultTypeSuccess);
    ASSERT_NE(m_flange, nullptr);
  }
  void TearDown() override {
    if (m_flange != nullptr) m_flange->Destroy();
    EXPECT_TRUE(kwmtest::Valid(m_corner.body));
    EXPECT_NEAR(kwmtest::Volume(m_corner.body), m_cornerVolume, 1e-9 * m_cornerVolume);
    LXUtils().EntityDelete(m_corner.body);
    SessionTest::TearDown();
  }
  Reference* Ref(int32_t face) {
    EXPECT_NE(face, 0);
    return Reference::TestCreate(m_session, face, nullptr);
  }

  // Bend A of the corner: the axis y = z = 5 along x, radii 3 and 5; the base's top (z = 2) and
  // the flange's inner layer (y = 2) touch the inner cylinder.
  static Data CornerBend() {
    Data d;
    for (int i = 0; i < 2; ++i) {
      d.axisPointsBefore[i] = d.axisPointsAfter[i] = Vec(30, 5, 5);
      d.axisDirectionsBefore[i] = d.axisDirectionsAfter[i] = Dir(1, 0, 0);
    }
    d.radiiBefore[0] = d.radiiAfter[0] = 3;
    d.radiiBefore[1] = d.radiiAfter[1] = 5;
    d.healPlanePointsBefore[0] = d.healPlanePointsAfter[0] = Vec(30, 5, 2);
    d.healPlaneNormalsBefore[0] = d.healPlaneNormalsAfter[0] = Dir(0, -1, 0);
    d.healPlanePointsBefore[1] = d.healPlanePointsAfter[1] = Vec(30, 2, 5);
    d.healPlaneNormalsBefore[1] = d.healPlaneNormalsAfter[1] = Dir(0, 0, -1);
    d.nearSideFacePointsBefore[0] = d.nearSideFacePointsAfter[0] = Vec(30, 20, 2);
    d.nearSideFaceNormalsBefore[0] = d.nearSideFaceNormalsAfter[0] = Dir(0, 0, 1);
    d.nearSideFacePointsBefore[1] = d.nearSideFacePointsAfter[1] = Vec(30, 2, 20);
    d.nearSideFaceNormalsBefore[1] = d.nearSideFaceNormalsAfter[1] = Dir(0, 1, 0);
    return d;
  }

  kwmtest::LabelledBoxCorner m_corner;
  double m_cornerVolume = 0.0;
  ContourFlange* m_flange = nullptr;
  LXUtils m_lx;
};

TEST_F(BendPositioner, PlanesAndColumnTransformOfTheTargetColumn) {
  const double gaps[2] = {0.5, 0.25};
  Xform column1;
  ASSERT_TRUE(m_flange->CalculateColumnXform(1, column1));
  for (int column : {0, 1}) {
    Positioner positioner(m_flange, column, 1, 0, CornerBend(), gaps);
    // Two columns: the neighbour on either side is the other column, column 0's previous one
    // wrapping round to the last.
    const int other = 1 - column;
    Vec point;
    Dir normal;
    ASSERT_TRUE(m_flange->CalculateSymmetryPlane(other, column, point, normal, nullptr));
    EXPECT_TRUE(Near(Tester::SymmetryPoint(positioner, 0), point)) << column;
    EXPECT_TRUE(Vec::IsEqual(Tester::SymmetryNormal(positioner, 0), normal)) << column;
    EXPECT_TRUE(Near(Tester::EndPoint(positioner, 0), point + 0.5 * normal)) << column;
    ASSERT_TRUE(m_flange->CalculateSymmetryPlane(column, other, point, normal, nullptr));
    EXPECT_TRUE(Vec::IsEqual(Tester::SymmetryNormal(positioner, 1), normal)) << column;
    EXPECT_TRUE(Near(Tester::EndPoint(positioner, 1), point - 0.25 * normal)) << column;
    Xform expected;
    ASSERT_TRUE(m_flange->CalculateColumnXform(column, expected));
    EXPECT_TRUE(Xform::IsEqual(Tester::ColumnTransform(positioner), expected)) << column;

    // The bend plane holds the master axis and its image in column 1, whatever the column.
    const Dir direction = Tester::BendPlaneDirection(positioner, true);
    EXPECT_TRUE(Dir::IsParallel(direction, Dir(0, 0, 1))) << column;
    EXPECT_TRUE(Vec::IsEqual(direction, Tester::BendPlaneDirection(positioner, false)));
    EXPECT_TRUE(Near(Tester::BendPlanePoint(positioner, true), Vec(30, 5, 5)));
    positioner.TestReverseBendPlaneDirection();
    EXPECT_TRUE(Vec::IsEqual(Tester::BendPlaneDirection(positioner, true), -direction));
    EXPECT_TRUE(Vec::IsEqual(Tester::BendPlaneDirection(positioner, false), -direction));
    EXPECT_EQ(positioner.GetReplacementType(),
              Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole)
        << "not worked out again";
    EXPECT_EQ(positioner.GetTargetBSurfEndCapIntersectionEdge(0), 0);
    EXPECT_FALSE(positioner.GetLowPlateToolBody().IsValid());
  }
}

TEST_F(BendPositioner, ReplacementTypeFromTheCylindersTheNearSideFacesTouch) {
  // A near-side face on the inner cylinder lies 3 from the axis, one on the outer 5. Normals
  // not parallel to the bend plane's (z) keep their own flags.
  const Dir lowNormal(0, 1, 0);
  const Dir highNormal = Dir::FromVec(Vec(0, 0.6, 0.8));
  const Dir sideways = Dir::FromVec(Vec(0, 0.8, -0.6));
  struct Row {
    bool lowInnerBefore, highInnerBefore, lowInnerAfter, highInnerAfter;
    Positioner::ContourFlangeBendEndCapReplacementType type;
  } rows[] = {
      {true, true, true, true, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole},
      {false, false, false, false, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole},
      {true, true, true, false, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit},
      {false, true, true, true, Positioner::ContourFlangeBendEndCapReplacementTypeSplitToWhole},
      {true, false, false, true, Positioner::ContourFlangeBendEndCapReplacementTypeSplitToSplit},
  };
  const Vec axis(30, 5, 5);
  auto place = [&](bool inner, const Dir& normal) { return axis - (inner ? 3.0 : 5.0) * normal; };
  for (const Row& row : rows) {
    Data d = CornerBend();
    d.nearSideFaceNormalsBefore[0] = d.nearSideFaceNormalsAfter[0] = lowNormal;
    d.nearSideFaceNormalsBefore[1] = d.nearSideFaceNormalsAfter[1] = highNormal;
    d.nearSideFacePointsBefore[0] = place(row.lowInnerBefore, lowNormal);
    d.nearSideFacePointsBefore[1] = place(row.highInnerBefore, highNormal);
    d.nearSideFacePointsAfter[0] = place(row.lowInnerAfter, lowNormal);
    d.nearSideFacePointsAfter[1] = place(row.highInnerAfter, highNormal);
    Positioner positioner(m_flange, 1, 1, 0, d, nullptr);
    EXPECT_EQ(positioner.GetReplacementType(), row.type)
        << row.lowInnerBefore << row.highInnerBefore << row.lowInnerAfter << row.highInnerAfter;
  }

  // A low face parallel to the bend plane takes the high face's cylinder, and a high face so
  // parallel the low face's: the corner's own faces give whole caps whatever the low face says.
  Data d = CornerBend();
  d.nearSideFacePointsAfter[0] = axis - 5.0 * Dir(0, 0, 1);
  EXPECT_EQ(Positioner(m_flange, 1, 1, 0, d, nullptr).GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  d = CornerBend();
  d.nearSideFaceNormalsAfter[0] = sideways;
  d.nearSideFacePointsAfter[0] = axis - 5.0 * sideways;
  d.nearSideFaceNormalsAfter[1] = Dir(0, 0, 1);
  d.nearSideFacePointsAfter[1] = axis - 3.0 * Dir(0, 0, 1);
  EXPECT_EQ(Positioner(m_flange, 1, 1, 0, d, nullptr).GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole)
      << "the high face follows the low one onto the outer cylinder";
}

TEST_F(BendPositioner, RowZeroAnswersFalseAtOnceWithoutAMark) {
  const int32_t partition = GetEntityPartition(m_corner.body);
  bool unchanged = false;
  const int32_t before = m_lx.PartitionAskPmark(partition, &unchanged);
  Positioner positioner(m_flange, 1, 0, m_corner.bendB, CornerBend(), nullptr);
  EXPECT_FALSE(positioner.DetermineReplacementTopols());
  EXPECT_EQ(m_lx.PartitionAskPmark(partition, &unchanged), before);
  EXPECT_TRUE(positioner.GetReplacementFaces().empty());
  EXPECT_FALSE(positioner.GetHighPlateToolBody().IsValid());
}

}  // namespace
}  // namespace modeltest
