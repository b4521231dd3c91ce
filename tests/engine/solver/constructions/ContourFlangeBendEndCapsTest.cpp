// Splitting a bend's end caps across the sheet on a real bent plate (caps on b-surfaces, elliptic
// edges to the bend faces): by a parameter line of the ruled cap and by projecting a line.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <vector>

#include "FaceChangeSupportTest.h"
#include "fixtures/Fixtures.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"

namespace constructionstest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;
using Positioner = ContourFlangeBendPositioner;

class BendEndCaps : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    m_memory = LXT_memory_outstanding();
    m_body = fx::BentPlate();
    ASSERT_NE(m_body, 0);
    for (LX_TAG_t face : fx::Faces(m_body))
      if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_bsurf) m_caps.push_back(face);
    ASSERT_EQ(m_caps.size(), 2u);
    m_faces = fx::Faces(m_body).size();
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_body));
    // A split cap changes the faces the volume is integrated over, not the solid.
    EXPECT_NEAR(kwmtest::Volume(m_body), fx::BentPlateVolume(), 1e-8 * fx::BentPlateVolume());
    LX_ENTITY_delete(1, &m_body);
    EXPECT_EQ(LXT_memory_outstanding(), m_memory);
    LX_SESSION_stop();
  }
  // The new edge runs across the sheet: one end on each bend face (radii 2 and 3 about x).
  void ExpectAcrossTheSheet(int edge, size_t splits = 1) {
    ASSERT_NE(edge, 0);
    EXPECT_EQ(m_lx.EntityAskClass(edge), LX_CLASS_edge);
    std::vector<int32_t> ends;
    m_lx.EdgeAskVertices(edge, ends);
    ASSERT_EQ(ends.size(), 2u);
    std::vector<double> radii;
    for (int32_t vertex : ends) {
      const Vec at = m_lx.VertexAskPosition(vertex);
      radii.push_back(std::hypot(at.y, at.z));
    }
    EXPECT_NEAR(std::fmin(radii[0], radii[1]), 2.0, 1e-6);
    EXPECT_NEAR(std::fmax(radii[0], radii[1]), 3.0, 1e-6);
    std::vector<int32_t> faces;
    m_lx.EdgeAskFaces(edge, faces);
    EXPECT_EQ(faces.size(), 2u) << "the cap is split in two";
    EXPECT_EQ(fx::Faces(m_body).size(), m_faces + splits);
  }

  LXUtils m_lx;
  LX_TAG_t m_body = 0;
  std::vector<LX_TAG_t> m_caps;
  size_t m_faces = 0;
  long m_memory = 0;
};

TEST_F(BendEndCaps, TheCapsAreRuledBsurfacesWithTwoEllipticEdges) {
  for (LX_TAG_t cap : m_caps) {
    int32_t form = LX_BSURF_form_unset_c;
    ASSERT_TRUE(m_lx.BsurfAskValue(m_lx.TopolAskGeometry(cap), form));
    EXPECT_EQ(form, LX_BSURF_form_ruled_c);
    std::vector<int32_t> elliptic;
    m_lx.FaceAskEdgesOfClass(cap, LX_CLASS_ellipse, elliptic);
    EXPECT_EQ(elliptic.size(), 2u);
  }
}

// The point the parameter method tests: the middle of the u range on the v low boundary.
double DistanceOfTestedPointFromAxis(LXUtils& lx, LX_TAG_t cap) {
  LX_UVBOX_t box{};
  EXPECT_TRUE(lx.FaceFindUVBox(cap, box));
  const double uv[2] = {(box.param[0] + box.param[2]) / 2, box.param[1]};
  std::vector<Vec> values;
  EXPECT_TRUE(lx.SurfEvalDerivatives(lx.TopolAskGeometry(cap), uv, 0, values));
  return values.empty() ? 0.0 : std::hypot(values.front().y, values.front().z);
}

TEST_F(BendEndCaps, ARuledCapIsSplitAtTheMiddleOfTheRangeTheTestedPointChooses) {
  // The quarter annulus's box corner lies on neither bend face, so the v range is halved; with
  // a radius through that point the u range is. Both lines cross the sheet, in different places.
  const double distance = DistanceOfTestedPointFromAxis(m_lx, m_caps[0]);
  ASSERT_GT(std::fabs(distance - 2.0), 1e-3);
  ASSERT_GT(std::fabs(distance - 3.0), 1e-3);
  ASSERT_NEAR(DistanceOfTestedPointFromAxis(m_lx, m_caps[1]), distance, 1e-9);
  Vec middles[2];
  const double radiiOf[2][2] = {{2.0, 3.0}, {distance, 3.0}};
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    int edge = -1;
    ASSERT_TRUE(Positioner::SplitContourFlangeBendRuledEndCapUsingParamMethod(
        m_caps[i], radiiOf[i], Vec(0, 0, 0), Dir(1, 0, 0), edge));
    ExpectAcrossTheSheet(edge, static_cast<size_t>(i + 1));
    ASSERT_TRUE(m_lx.EdgeEvalAtParameter(edge, middles[i]));
  }
  // The caps lie at either end of the bend; compare the lines across the axis.
  EXPECT_GT(std::hypot(middles[0].y - middles[1].y, middles[0].z - middles[1].z), 1e-3);
}

TEST_F(BendEndCaps, ALineFromEllipseToEllipseIsImprintedOnTheCap) {
  ZEMBody body(m_body);
  int edge = -1;
  ASSERT_TRUE(Positioner::SplitContourFlangeBendEndCapUsingCurveProjectMethod(body, m_caps[1],
                                                                              edge));
  ExpectAcrossTheSheet(edge);
}

TEST_F(BendEndCaps, AFaceWithoutTwoEllipticEdgesIsNotSplit) {
  // A bend face has its two elliptic edges but is no cap; a plate face has none.
  LX_TAG_t plateFace = 0;
  for (LX_TAG_t face : fx::Faces(m_body))
    if (m_lx.TopolAskGeometryClass(face) == LX_CLASS_plane) plateFace = face;
  ASSERT_NE(plateFace, 0);
  ZEMBody body(m_body);
  int edge = -1;
  EXPECT_FALSE(
      Positioner::SplitContourFlangeBendEndCapUsingCurveProjectMethod(body, plateFace, edge));
  EXPECT_EQ(edge, 0);
  edge = -1;
  EXPECT_FALSE(Positioner::SplitContourFlangeBendRuledEndCapUsingParamMethod(
      m_caps[0], nullptr, Vec(0, 0, 0), Dir(1, 0, 0), edge));
  EXPECT_EQ(edge, 0);
  EXPECT_EQ(fx::Faces(m_body).size(), m_faces) << "nothing imprinted";
}

}  // namespace
}  // namespace constructionstest
