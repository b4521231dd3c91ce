// The taper and create-offset operations on a real block: faces given new geometry from the
// sheet bodies the operations build, through an edit, and what they refuse.
#include <cmath>

#include "FaceChangeSupportTest.h"
#include "OperationsTestSupport.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverCreateOffset.h"
#include "solver/operations/SolverTaper.h"

namespace modeltest {
namespace {

// Exercises taper and create-offset at two levels. Through the session, an operation is set and
// run and the block's validity, volume and face tags are measured. Built directly, SolverTaper and
// SolverCreateOffset are asked for their face groups and replacement surfaces. The block measures
// 10 by 20 by 30 with its bottom at z = 0, so the expected figures start from a volume of 6000.
// Body counts taken before and after show whether the sheets an operation builds go away with it.
constexpr double kPi = 3.14159265358979323846;
// Made by a cast from the plain value 1; the refused sets below are all expected to answer it.
constexpr auto kValuesDoNotFit = static_cast<ZEM::ResultType>(1);

class SheetReplacementOperationsTest : public BlockEndsTest {
 protected:
  // The edge of the face on the bottom z = 0.
  int32_t BottomEdgeOf(int32_t face) {
    std::vector<int32_t> edges;
    m_lx.FaceFindEdgesCommon(face, m_bottom, edges);
    // A side of the block meets the bottom in exactly one edge. This is an EXPECT because an
    // ASSERT can only stand in a function returning void; with no edge the helper returns 0.
    EXPECT_EQ(edges.size(), 1u);
    return edges.empty() ? 0 : edges.front();
  }
  // Tests compare this count with an earlier one and not with a fixed number, so other bodies in
  // the session do not disturb them.
  size_t SessionBodies() {
    std::vector<int32_t> parts;
    GetSessionPartsExceptConstructions(m_session->GetVersion(), parts);
    return parts.size();
  }
};

TEST_F(SheetReplacementOperationsTest, TwoSidesTaperedAboutTheirBottomEdges) {
  // 5 degrees is about 0.0873 radians, with a tangent of about 0.0875. The wedge at each side has
  // the area 30 * 30 tan 5 / 2 and the depth 20, about 787, so the two change the volume by about
  // 1575. The check below takes the absolute value and accepts a lean to either side.
  const double angle = 5.0 * kPi / 180.0, direction[3] = {0, 0, 1};
  const size_t before = SessionBodies();
  ASSERT_EQ(m_session->OperationSetTaper({m_left, m_right},
                                         {{BottomEdgeOf(m_left)}, {BottomEdgeOf(m_right)}},
                                         {angle, angle}, direction, nullptr),
            ZEM::ResultTypeSuccess);
  RunSetOperation();
  EXPECT_TRUE(kwmtest::Valid(m_body));
  // Each side leans by 30 tan 5 at the top: the section is a trapezoid.
  EXPECT_NEAR(std::fabs(kwmtest::Volume(m_body) - 6000.0), 20.0 * 30.0 * 30.0 * std::tan(angle),
              1e-6);
  // The faces get new surfaces but keep their tags, so callers holding these four can go on using
  // them.
  for (int32_t face : {m_left, m_right, m_top, m_bottom}) EXPECT_TRUE(m_lx.EntityIsFace(face));
  // The sheet bodies went with the operation.
  EXPECT_EQ(SessionBodies(), before);
}

TEST_F(SheetReplacementOperationsTest, TheTopMadeAnOffsetOfTheBottom) {
  const size_t before = SessionBodies();
  // The distance is measured from the source face: the bottom is at z = 0, so the top moves from
  // 30 to 35 and the volume grows from 6000 to 7000.
  ASSERT_EQ(m_session->OperationSetCreateOffset({{m_top}}, {{m_bottom}}, {35.0}, nullptr),
            ZEM::ResultTypeSuccess);
  RunSetOperation();
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), 10.0 * 20.0 * 35.0, 1e-6);
  // The face now found at z = 35 is the old top under its old tag, not a new face.
  EXPECT_EQ(FaceAt(m_lx, m_body, 2, 35.0), m_top);
  EXPECT_EQ(SessionBodies(), before);
}

TEST_F(SheetReplacementOperationsTest, ListsThatDoNotFitAreRefused) {
  const double direction[3] = {0, 0, 1};
  const int32_t edge = BottomEdgeOf(m_left);
  // Each set call is wrapped so that it runs inside the loop, under its own trace and just before
  // its checks. The lambdas capture direction and edge by reference, and both outlive the table.
  struct Case {
    const char* what;
    std::function<ZEM::ResultType()> set;
  };
  const Case cases[] = {
      {"taper without faces", [&] { return m_session->OperationSetTaper({}, {}, {}, direction, nullptr); }},
      {"taper with an angle short",
       [&] { return m_session->OperationSetTaper({m_left, m_right}, {{edge}, {edge}}, {0.1}, direction, nullptr); }},
      {"taper with a reference set short",
       [&] { return m_session->OperationSetTaper({m_left}, {}, {0.1}, direction, nullptr); }},
      {"offset with a distance short",
       [&] { return m_session->OperationSetCreateOffset({{m_top}, {m_left}}, {{m_bottom}, {m_right}}, {1.0}, nullptr); }},
      {"offset with an empty source group",
       [&] { return m_session->OperationSetCreateOffset({{m_top}}, {{}}, {1.0}, nullptr); }},
      {"offset without groups",
       [&] { return m_session->OperationSetCreateOffset({}, {}, {}, nullptr); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.set(), kValuesDoNotFit);
    // A refused set must register nothing, which also means that each row starts from an empty
    // manager.
    EXPECT_EQ(m_session->GetOperationsManager()->Count(), 0);
  }
  EXPECT_NEAR(kwmtest::Volume(m_body), 6000.0, 1e-9);
}

TEST_F(SheetReplacementOperationsTest, FacesNamingEachOtherTaperAsOneGroup) {
  const double direction[3] = {0, 0, 1};
  const int32_t front = FaceAt(m_lx, m_body, 1, 0.0);
  // The right end names the top, which is not tapered: the walk skips it.
  SolverTaper taper(m_session, {m_left, front, m_right},
                    {{front}, {m_left}, {BottomEdgeOf(m_right), m_top}}, {0.1, 0.2, 0.3},
                    direction, nullptr);
  EXPECT_EQ(taper.GetType(), ZEM::OperationTypeTaper);
  double got[3] = {9, 9, 9};
  EXPECT_EQ(taper.GetDirection(got), ZEM::ResultTypeSuccess);
  EXPECT_EQ(got[2], 1.0);
  // The group starts at the face of the given index and follows its references to other tapered
  // faces, with the angles in the same order. The left end and the front name each other, so index
  // 0 gives left, front with 0.1, 0.2 and index 1 gives front, left with 0.2, 0.1. Neither is
  // listed twice although the references form a loop.
  struct Case {
    std::size_t index;
    std::vector<int32_t> group;
    std::vector<double> angles;
  };
  for (const Case& c : {Case{0, {m_left, front}, {0.1, 0.2}}, Case{1, {front, m_left}, {0.2, 0.1}},
                        Case{2, {m_right}, {0.3}}}) {
    std::vector<int32_t> faces;
    std::vector<std::vector<int32_t>> references;
    std::vector<double> angles;
    taper.TestFindFacesToTaper(c.index, faces, references, angles);
    EXPECT_EQ(faces, c.group);
    EXPECT_EQ(angles, c.angles);
    EXPECT_EQ(references.size(), faces.size());
  }
  EXPECT_FALSE(taper.Reset());
  // A reset does not lift the need to configure again.
  EXPECT_TRUE(taper.GetReconfigureRequired());
  // A face that is not tapered builds nothing.
  EXPECT_EQ(taper.GenerateReplacementSurfaceForFace(m_top), 0);
}

TEST_F(SheetReplacementOperationsTest, EachTargetFaceGetsItsOwnOffsetSheetOnce) {
  const size_t before = SessionBodies();
  {
    // The inner scope ends the operation's life before the last count, which must be back at the
    // start value. Both targets share one group, and with it the source m_bottom and the distance
    // 5.
    SolverCreateOffset offset(m_session, {{m_top, m_left}}, {{m_bottom}}, {5.0}, nullptr);
    EXPECT_EQ(offset.GetType(), ZEM::OperationTypeCreateOffset);
    EXPECT_EQ(offset.GetAlignments(), (std::vector<int32_t>{51120}));
    // Not a target, so no surface; the count of one new body further down shows that no sheet was
    // built for it either.
    EXPECT_EQ(offset.GenerateReplacementSurfaceForFace(m_right), 0);
    const int32_t first = offset.GenerateReplacementSurfaceForFace(m_top);
    ASSERT_NE(first, 0);
    // Asking again answers the surface already made and adds no body.
    EXPECT_EQ(offset.GenerateReplacementSurfaceForFace(m_top), first);
    EXPECT_EQ(SessionBodies(), before + 1);
    // The second target gets a sheet of its own, even though it belongs to the same group and its
    // plane lies at the same distance.
    const int32_t second = offset.GenerateReplacementSurfaceForFace(m_left);
    EXPECT_NE(second, 0);
    EXPECT_NE(second, first);
    EXPECT_EQ(SessionBodies(), before + 2);
    // Both are planes 5 from the bottom.
    for (int32_t surface : {first, second}) {
      Vec point;
      Dir normal;
      ASSERT_EQ(m_lx.GetAnalyticData(surface, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                     nullptr, nullptr, nullptr),
                4001);
      // With the bottom at z = 0, the height of the plane's point is its distance from the source;
      // the absolute value leaves open on which side it lies.
      EXPECT_NEAR(std::fabs(point.z), 5.0, 1e-9);
    }
    std::vector<RefDefPair> fixed;
    offset.GetRefDefPairsToFix(fixed);
    // The source face has to stay put while the targets change, so it alone is listed.
    EXPECT_EQ(fixed, (std::vector<RefDefPair>{{m_bottom, nullptr}}));
    EXPECT_FALSE(offset.Reset());
  }
  EXPECT_EQ(SessionBodies(), before);
}

}  // namespace
}  // namespace modeltest
