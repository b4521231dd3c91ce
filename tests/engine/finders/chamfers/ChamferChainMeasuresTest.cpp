// The measures that rank chamfer chains and the quality thresholds a chamfer must pass, on the
// chamfered blocks, the countersunk plate and profile wires.
#include <numbers>

#include "ChamferTestSupport.h"
#include "finders/chamfers/ChamferChainFinder.h"
#include "finders/chamfers/ChamferChainFinderThresholdOptions.h"

namespace modeltest {
namespace {

// Checks the chain measures and threshold checks of ChamferChainFinder against solids whose sizes
// give the answers by hand, such as a width of sqrt(2) for a 1 by 1 chamfer. The usual path is to
// build a body, pick its canted face, turn that face into a ChamferDataUnit through Recognised,
// and pass the unit to a check, alone or in a chain of pointers. Where no recognised chamfer is
// needed, tests fill a record by hand or pass bare faces, curves and intervals. A thresholds
// object keeps each limit until it is set again, so the order of the setter calls inside a test
// matters.
class ChamferChainMeasuresTest : public ChamferTest {
 protected:
  // The chamfer of a block as its finder records it.
  ChamferDataUnit Recognised(int32_t face) {
    ChamferFinder finder(m_session);
    ZEM::ResultType result = ZEM::ResultTypeSuccess;
    EXPECT_EQ(finder.IdentifyChamfers(*m_session, {face}, ZEM::ChamferTypeEdgeOffset,
                                      ZEM::ChamferIdentifyTypeWithinEntities, {}, false, result),
              1);
    // The finder is local, so the unit is returned as a copy. The count above is only an EXPECT,
    // which lets the code run on after a failure; the empty check then yields a default unit
    // instead of indexing an empty list.
    return finder.GetIdentifiedChamfers().empty() ? ChamferDataUnit()
                                                  : *finder.GetIdentifiedChamfers()[0][0];
  }
};

TEST_F(ChamferChainMeasuresTest, RegularityScoresOfRealChamfers) {
  const int32_t block = Keep(fx::ChamferedBlock(1));
  const int32_t chamfer = CantedPlanes(block, 2).at(0);
  const int32_t corner = Keep(fx::CornerChamferedBlock(1));
  const int32_t plate = Keep(fx::CountersunkPlate(3, 1));
  const int32_t cone = fx::FaceOfClass(plate, LX_CLASS_cone);
  const int32_t top = PlaneAlong(block, Dir(0, 0, 1), 30);
  // Cantedness is a grade and not a flag: the edge chamfer scores 1, the corner face 2 and an axis
  // plane 0. The cone scores in both measures, and a tag with no entity behind it scores 0 in
  // both.
  struct Case {
    const char* what;
    int32_t face;
    int cantedness, cone;
  };
  for (const Case& c : {Case{"45-degree edge chamfer", chamfer, 1, 0},
                        Case{"corner face", CantedPlanes(corner, 3).at(0), 2, 0},
                        Case{"axis plane", top, 0, 0}, Case{"45-degree cone", cone, 1, 1},
                        Case{"dead", 999999, 0, 0}}) {
    EXPECT_EQ(ChamferChainFinder::MeasureOfEqualCantednessChamferFaces(c.face), c.cantedness)
        << c.what;
    EXPECT_EQ(ChamferChainFinder::IsConeChamfer(c.face), c.cone) << c.what;
  }

  ChamferDataUnit unit = Recognised(chamfer);
  std::vector<int32_t> unders;
  unit.GetFlatUnders(unders);
  // A chain holds pointers, so the unit must outlive it.
  const ChamferChainFinder::ChamferChain chain{&unit};
  EXPECT_EQ(ChamferChainFinder::CountPrincipallyAlignedUnders(&chain), 2) << "along y and z";
  const ChamferChainFinder::ChamferChain none;
  // An empty chain gives -1, which keeps it apart from a count of 0.
  EXPECT_EQ(ChamferChainFinder::CountPrincipallyAlignedUnders(&none), -1);
  EXPECT_EQ(ChamferChainFinder::MeasureUndersAt90Degrees(unders), 1);
  std::vector<int32_t> coneUnders{fx::FaceOfClass(plate, LX_CLASS_cyl), PlaneAlong(plate, Dir(0, 0, 1), 10)};
  EXPECT_EQ(ChamferChainFinder::MeasureUndersAt90Degrees(coneUnders), 1) << "plane across the axis";
  // The top is already one of the two unders. The first two entries still meet at 90 degrees, but
  // the measure gives 0 for a list of three.
  std::vector<int32_t> three{unders[0], unders[1], top};
  EXPECT_EQ(ChamferChainFinder::MeasureUndersAt90Degrees(three), 0);
}

TEST_F(ChamferChainMeasuresTest, LengthsWidthsAndRatios) {
  const int32_t block = Keep(fx::ChamferedBlock(1));
  const int32_t chamfer = CantedPlanes(block, 2).at(0);
  ChamferDataUnit first = Recognised(chamfer);
  std::vector<int32_t> unders;
  first.GetFlatUnders(unders);
  double length = 0, width = 0;
  ASSERT_TRUE(ChamferChainFinder::MeasureChamferLength(chamfer, unders, length));
  // The chamfered edge runs along x, the side of 10 in the 10 x 20 x 30 block. The width is the
  // hypotenuse of the two offsets of 1.
  EXPECT_NEAR(length, 10, 1e-8);
  ASSERT_TRUE(ChamferChainFinder::MeasureChamferWidth(chamfer, unders, width));
  EXPECT_NEAR(width, std::sqrt(2.0), 1e-8);
  // A repeated under still counts as a third entry, and the length is refused.
  std::vector<int32_t> three{unders[0], unders[1], unders[0]};
  EXPECT_FALSE(ChamferChainFinder::MeasureChamferLength(chamfer, three, length));

  // The second chamfer: 20 long and sqrt(13) wide.
  const int32_t other = Keep(fx::AsymmetricChamferedBlock(3, 2));
  const int32_t otherChamfer = CantedPlanes(other, 2).at(0);
  ChamferDataUnit second = Recognised(otherChamfer);
  ChamferChainFinder::ChamferChain one{&second};
  ChamferChainFinder::ChamferChain both{&first, &second};
  // The ratio is width over length: sqrt(13) / 20 is about 0.180 and sqrt(2) / 10 about 0.141. The
  // chain of both gives 0.141, the ratio of one chamfer, not an average of the two.
  EXPECT_NEAR(ChamferChainFinder::MeasureChamferAspectRatio(&one), std::sqrt(13.0) / 20, 1e-8);
  EXPECT_NEAR(ChamferChainFinder::MeasureChamferAspectRatio(&both), std::sqrt(2.0) / 10, 1e-8);
  const ChamferChainFinder::ChamferChain none;
  EXPECT_EQ(ChamferChainFinder::MeasureChamferAspectRatio(&none), 0.0);

  // How far each under reaches away from the chamfer: the top to x = -10, the side to z = -10.
  const int32_t top = PlaneAlong(other, Dir(0, 0, 1), 0);
  const int32_t side = PlaneAlong(other, Dir(1, 0, 0), 0);
  double topWidth = 0, sideWidth = 0, ratio = 0, area = 0;
  ASSERT_TRUE(ChamferChainFinder::MeasureFaceWidth(top, otherChamfer, topWidth));
  ASSERT_TRUE(ChamferChainFinder::MeasureFaceWidth(side, otherChamfer, sideWidth));
  // The block is 10 deep both ways, so 10 - 3 = 7 is left of the top and 10 - 2 = 8 of the side.
  // Their sum is the 15 that divides the chamfer width below.
  EXPECT_NEAR(topWidth, 7, 1e-8);
  EXPECT_NEAR(sideWidth, 8, 1e-8);
  std::vector<int32_t> otherUnders{top, side};
  ASSERT_TRUE(ChamferChainFinder::MeasureRatioOfChamferFaceWidthToCombinedFaceWidthForUnders(
      otherChamfer, otherUnders, ratio));
  EXPECT_NEAR(ratio, std::sqrt(13.0) / 15, 1e-8);
  ASSERT_TRUE(ChamferChainFinder::MeasureFaceArea(otherChamfer, area));
  EXPECT_NEAR(area, 20 * std::sqrt(13.0), 1e-6);
}

TEST_F(ChamferChainMeasuresTest, OffsetAndAngleBoundsAreInclusive) {
  ChamferChainFinderThresholdOptions thresholds(*m_session);
  // The starting values differ from what the getter should report: both flags must be turned off,
  // while the 7 must survive, because an unset bound leaves its output alone.
  double min = 7, max = 7;
  bool hasMin = true, hasMax = true;
  thresholds.GetOptionalThresholdOffsetRange(min, max, hasMin, hasMax);
  EXPECT_FALSE(hasMin);
  EXPECT_FALSE(hasMax);
  EXPECT_EQ(min, 7);
  // A negative bound means unset. 0 is a real bound, so a test for a positive value would lose it.
  thresholds.SetOptionalThresholdUnderAngleRange(0.0, -1.0);
  thresholds.GetOptionalThresholdUnderAngleRange(min, max, hasMin, hasMax);
  EXPECT_TRUE(hasMin) << "0 counts as set";
  EXPECT_FALSE(hasMax);

  thresholds.SetOptionalThresholdOffsetRange(1, 2);
  struct Case {
    double distance;
    bool passes;
  };
  // The bounds carry a small tolerance: a distance 1e-9 outside the range of 1 to 2 still passes,
  // while 0.1 outside fails.
  for (const Case& c : {Case{0.999999999, true}, Case{2.000000001, true}, Case{0.9, false},
                        Case{2.1, false}, Case{1.5, true}}) {
    ChamferDataUnit record;
    // The second offset of 1.5 is inside the range in each case, so the first one alone decides
    // the result.
    record.SetParams(c.distance, 1.5);
    EXPECT_EQ(ChamferChainFinder::ThresholdChamferOffsetsAreValid(&record, thresholds), c.passes)
        << c.distance;
    // The offset range is not applied to a vertex chamfer, so even 0.9 and 2.1 pass once the type
    // is changed.
    record.SetChamferType(ZEM::ChamferTypeVertex);
    EXPECT_TRUE(ChamferChainFinder::ThresholdChamferOffsetsAreValid(&record, thresholds));
  }

  // The chamfered block's unders meet at 90 degrees.
  const int32_t block = Keep(fx::ChamferedBlock(1));
  ChamferDataUnit unit = Recognised(CantedPlanes(block, 2).at(0));
  // pi / 2 is about 1.571. It passes as the upper bound and as the lower one, but fails a minimum
  // of 1.6 and a maximum of 1.5. The -1 switches off the other bound, including one left by the
  // previous case.
  for (const auto& [low, high, passes] :
       {std::tuple{0.0, std::numbers::pi / 2, true}, std::tuple{std::numbers::pi / 2, -1.0, true},
        std::tuple{1.6, -1.0, false}, std::tuple{-1.0, 1.5, false}}) {
    thresholds.SetOptionalThresholdUnderAngleRange(low, high);
    EXPECT_EQ(ChamferChainFinder::ThresholdChamferAcceptableAngleBetweenUnders(&unit, thresholds),
              passes)
        << low << " " << high;
  }
}

TEST_F(ChamferChainMeasuresTest, QualityOfTheChamferedBlock) {
  const int32_t block = Keep(fx::ChamferedBlock(1));
  ChamferDataUnit unit = Recognised(CantedPlanes(block, 2).at(0));
  ChamferChainFinder finder(nullptr);
  ChamferChainFinderThresholdOptions thresholds(*m_session);
  // Every vertex of the face lies on an under: no edge-face measurement is needed.
  bool notNeeded = false;
  double l1 = 0, l2 = 0, faceLength = 0;
  std::vector<int32_t> unders;
  unit.GetFlatUnders(unders);
  EXPECT_TRUE(finder.ThresholdChamferGetChamferFaceEdgeUse(unit.GetChamferEntity(), unders[0],
                                                          unders[1], notNeeded, l1, l2, faceLength));
  EXPECT_TRUE(notNeeded);
  EXPECT_TRUE(finder.ApplyQualityThresholdsToCandidateChamfer(nullptr, &unit, thresholds));
  // With no limit set the chamfer passed; its offsets of 1 now lie below the minimum of 2. A null
  // unit is rejected with false as well.
  thresholds.SetOptionalThresholdOffsetRange(2, 3);
  EXPECT_FALSE(finder.ApplyQualityThresholdsToCandidateChamfer(nullptr, &unit, thresholds));
  EXPECT_FALSE(finder.ApplyQualityThresholdsToCandidateChamfer(nullptr, nullptr, thresholds));

  // The front reaches 29 below the chamfer, the top 19 behind it; the width is sqrt(2).
  const size_t geometries = GeometryCount();
  struct Case {
    double ratio;
    bool passes;
  };
  // The longer under decides. A ratio of 20 asks for 20 * sqrt(2), about 28.3, which the front's
  // 29 covers though the top's 19 does not; 21 asks for about 29.7 and fails. A negative ratio is
  // refused here and does not mean unset.
  for (const Case& c : {Case{5, true}, Case{20, true}, Case{21, false}, Case{-1, false}})
    EXPECT_EQ(finder.ValidateChamferMinimumUnderLengths(&unit, c.ratio), c.passes) << c.ratio;
  EXPECT_EQ(GeometryCount(), geometries) << "temporary lines and curves deleted";
}

TEST_F(ChamferChainMeasuresTest, UnderLengthRatioOfAProfileChamfer) {
  // A chamfer edge of length 1 between edges of lengths 2 and 5.
  const LX_VECTOR_t points[4] = {fx::Vec(0, 0, 0), fx::Vec(1, 0, 0), fx::Vec(1, 2, 0),
                                 fx::Vec(6, 2, 0)};
  LX_TAG_t wire = 0;
  ASSERT_EQ(LXT_wire_polyline(4, points, 0, &wire), 0);
  Keep(wire);
  int32_t edges[3] = {0, 0, 0};
  for (int32_t edge : fx::Edges(wire)) {
    double length = 0;
    m_lx.EdgeAskLineLength(edge, length);
    // Edges are sorted by length, so the test does not depend on the order in which the wire lists
    // them: slot 0 gets the edge of 1, slot 1 that of 2 and slot 2 that of 5.
    edges[length < 1.5 ? 0 : length < 3 ? 1 : 2] = edge;
  }
  ChamferDataUnit record;
  record.SetChamferEntity(edges[0]);
  record.SetChamferEntityType(ChamferDataUnit::ChamferEntityTypeEdge);
  record.SetUnders(edges[1], edges[2]);
  ChamferChainFinderThresholdOptions thresholds(*m_session);
  EXPECT_TRUE(ChamferChainFinder::ThresholdChamferUnderLengthRatioIsValid(&record, thresholds))
      << "unset";
  // The longer under counts and the bound is inclusive: 5 / 1 meets a minimum of 5, although the
  // other under reaches only 2 / 1.
  for (const auto& [ratio, passes] : {std::pair{5.0, true}, std::pair{6.0, false}}) {
    thresholds.SetMinUnderRatio(ratio);
    EXPECT_EQ(ChamferChainFinder::ThresholdChamferUnderLengthRatioIsValid(&record, thresholds),
              passes)
        << ratio;
  }
  record.SetUnders(std::vector<int32_t>{edges[1]});
  EXPECT_FALSE(ChamferChainFinder::ThresholdChamferUnderLengthRatioIsValid(&record, thresholds));
}

TEST_F(ChamferChainMeasuresTest, IntervalsJoinAndCrossACircleSeam) {
  using Intervals = std::vector<std::pair<double, double>>;
  // The input is out of order on purpose. 0.5 falls inside 0 to 1, which extends that interval to
  // 2, and 3 to 4 joins 4 to 5 although they share only an end point.
  Intervals merged{{0, 1}, {3, 4}, {0.5, 2}, {4, 5}};
  ChamferChainFinder::ThresholdChamferMergeIntervalRanges(merged);
  EXPECT_EQ(merged, (Intervals{{0, 2}, {3, 5}}));

  const Vec centre(0, 0, 0);
  const Dir axis(0, 0, 1);
  const int32_t circle = m_lx.CreateCircle(&centre, &axis, 1.0, nullptr, nullptr);
  ASSERT_NE(circle, 0);
  double range[2] = {0, 0};
  ASSERT_TRUE(m_lx.CurveAskInterval(circle, range));
  Intervals pieces;
  // The middle value picks the arc between the two ends. From 5.5 through 6.0 to 0.5 the arc
  // crosses the seam and is split in two, the low piece first; with 1.0 in the middle the same
  // ends give the single interval 0.5 to 5.5.
  ChamferChainFinder::AddEdgeParameterInterval(circle, 5.5, 6.0, 0.5, pieces);
  EXPECT_EQ(pieces, (Intervals{{range[0], 0.5}, {5.5, range[1]}})) << "through the seam";
  pieces.clear();
  ChamferChainFinder::AddEdgeParameterInterval(circle, 0.5, 1.0, 5.5, pieces);
  EXPECT_EQ(pieces, (Intervals{{0.5, 5.5}}));
  pieces.clear();
  // Three equal parameters span nothing, and no empty interval is added.
  ChamferChainFinder::AddEdgeParameterInterval(circle, 1.0, 1.0, 1.0, pieces);
  EXPECT_TRUE(pieces.empty());
  // The circle was not passed to Keep, so the test deletes it itself.
  m_lx.EntityDelete(circle);
}

TEST_F(ChamferChainMeasuresTest, BodySizeIsTheLargestExtentAndCached) {
  const int32_t box = fx::Block(10, 20, 5);
  ChamferChainFinderThresholdOptions thresholds(*m_session);
  EXPECT_NEAR(thresholds.GetBodySize(ZEMBody(box)), 20, 1e-6);
  m_lx.EntityDelete(box);
  // The ZEMBody is built anew from the same tag after the body is gone, so the size can come only
  // from what the thresholds object stored under that tag.
  EXPECT_NEAR(thresholds.GetBodySize(ZEMBody(box)), 20, 1e-6) << "from the cache";
}

}  // namespace
}  // namespace modeltest
