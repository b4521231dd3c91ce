// The contour-flange bend positioner: its planes, column transform and end-cap replacement type
// on the labelled box corner's flange, and the plate tool body built, matched and rolled back on
// a bent plate whose bend is a toolkit feature; its caps, when not ruled, split by projection
// and matched with the two half-bends, on the plate and on the host's copy.
#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <vector>

#include "../../model/base/ModelTestSupport.h"
#include "ContourFlangeBendPositionerTester.h"
#include "FaceChangeSupportTest.h"
#include "ToolkitFixtures.h"
#include "fixtures/Fixtures.h"
#include "fixtures/HostAlternates.h"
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


// A bent plate of the corner's thickness (2) whose bend faces and caps are a toolkit feature:
// bend faces of radius 2 and 4 about the x axis between heal planes z = 0 and y = 0.
class PlateToolBody : public BendPositioner {
 protected:
  void SetUp() override {
    BendPositioner::SetUp();
    m_target = fx::BentPlate(2, 2, 20, 10, false, RuledCaps());
    ASSERT_NE(m_target, 0);
    ASSERT_TRUE(kwmtest::Valid(m_target));
    ASSERT_NEAR(kwmtest::Volume(m_target), fx::BentPlateVolume(2, 2, 20, 10), 1e-8 * fx::BentPlateVolume(2, 2, 20, 10));
    std::vector<int> bend;
    for (LX_TAG_t face : fx::Faces(m_target)) {
      const int kind = m_lx.TopolAskGeometryClass(face);
      if (kind == LX_CLASS_cyl || kind == LX_CLASS_bsurf) bend.push_back(face);
    }
    ASSERT_EQ(bend.size(), 4u);
    KWM_TOPOL_make_feat_o_s options{4,       KWM_VERSION, 0, nullptr, nullptr, 0,
                                    KWM_feat_complex_c, 0, nullptr, nullptr};
    ASSERT_EQ(KWM_TOPOL_make_feat(4, bend.data(), nullptr, 0, 0, &options, &m_feature), 0);
  }
  void TearDown() override {
    EXPECT_TRUE(kwmtest::Valid(m_target));
    EXPECT_NEAR(kwmtest::Volume(m_target), fx::BentPlateVolume(2, 2, 20, 10), 1e-8 * fx::BentPlateVolume(2, 2, 20, 10));
    m_lx.EntityDelete(m_target);
    BendPositioner::TearDown();
  }
  static Data PlateBend() {
    Data d;
    for (int i = 0; i < 2; ++i) {
      d.axisPointsBefore[i] = d.axisPointsAfter[i] = Vec(10, 0, 0);
      d.axisDirectionsBefore[i] = d.axisDirectionsAfter[i] = Dir(1, 0, 0);
    }
    d.radiiBefore[0] = d.radiiAfter[0] = 2;
    d.radiiBefore[1] = d.radiiAfter[1] = 4;
    d.healPlaneNormalsBefore[0] = d.healPlaneNormalsAfter[0] = Dir(0, 0, 1);
    d.healPlaneNormalsBefore[1] = d.healPlaneNormalsAfter[1] = Dir(0, 1, 0);
    d.nearSideFacePointsBefore[0] = d.nearSideFacePointsAfter[0] = Vec(10, 2, -5);
    d.nearSideFaceNormalsBefore[0] = d.nearSideFaceNormalsAfter[0] = Dir(0, 1, 0);
    d.nearSideFacePointsBefore[1] = d.nearSideFacePointsAfter[1] = Vec(10, -5, 2);
    d.nearSideFaceNormalsBefore[1] = d.nearSideFaceNormalsAfter[1] = Dir(0, 0, 1);
    return d;
  }
  // The column between two planes through the bend's ends, tilted about y by the angle.
  void Place(Tester& tester, const Data& data, double tilt) {
    const Vec points[2] = {Vec(0, 0, 0), Vec(20, 0, 0)};
    const Dir normal = Dir::FromVec(Vec(std::cos(tilt), 0, std::sin(tilt)));
    const Dir normals[2] = {normal, normal};
    tester.Place(ZEMBody(m_target), m_feature, 1, data, points, normals,
                 Dir::FromVec(Vec(0, -1, -1)));
  }
  std::vector<int32_t> FacesOf(const ZEMBody& body) {
    std::vector<int32_t> faces;
    body.GetFaces(m_session->GetVersion(), &faces);
    return faces;
  }
  int Count(const ZEMBody& body, int kind) {
    int n = 0;
    for (int32_t face : FacesOf(body)) n += m_lx.TopolAskGeometryClass(face) == kind;
    return n;
  }

  // Whether the bend's caps lie on ruled b-surfaces, which are split along a parameter line.
  virtual bool RuledCaps() const { return true; }

  LX_TAG_t m_target = 0;
  int m_feature = 0;
};

TEST_F(PlateToolBody, TheSolvedBendIsRebuiltBetweenTheColumnsPlanes) {
  for (double tilt : {0.0, 0.3}) {
    Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
    Place(tester, PlateBend(), tilt);
    ASSERT_EQ(tester.Get().GetReplacementType(),
              Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
    ZEMBody tool;
    Dir axis;
    ASSERT_TRUE(tester.PlateTool(false, tool, axis)) << tilt;
    EXPECT_TRUE(Dir::IsParallel(axis, Dir(1, 0, 0)));
    EXPECT_EQ(Tester::ToolBodyCount(tester.Get()), 2u) << "the cylinder and the bend sheet";
    EXPECT_EQ(tester.Get().GetLowPlateToolBody(), tool);
    EXPECT_EQ(tester.Get().GetHighPlateToolBody(), tool);
    EXPECT_TRUE(kwmtest::Valid(tool.GetTag())) << tilt;
    // A quarter annulus between radii 2 and 4 over a length 20 along the axis, the tilted
    // ends taking off as much as they add.
    EXPECT_NEAR(kwmtest::Volume(tool.GetTag()), std::numbers::pi / 4 * (16 - 4) * 20, 1e-6)
        << tilt;
    EXPECT_EQ(Count(tool, LX_CLASS_cyl), 2) << tilt;
    EXPECT_EQ(Count(tool, LX_CLASS_plane), tilt == 0.0 ? 4 : 2) << tilt;
    // Tilted ends cut the bend faces in ellipses and make b-surface caps, as in a flange.
    EXPECT_EQ(Count(tool, LX_CLASS_bsurf), tilt == 0.0 ? 0 : 2) << tilt;
    if (tilt == 0.0) continue;
    for (int32_t face : FacesOf(tool)) {
      if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_cyl) continue;
      std::vector<int32_t> ellipses;
      m_lx.FaceAskEdgesOfClass(face, LX_CLASS_ellipse, ellipses);
      EXPECT_EQ(ellipses.size(), 2u);
    }
  }
}

TEST_F(PlateToolBody, SplitCapsGiveTwoHalvesOfTheBend) {
  // The high near-side face on the outer cylinder after the solve: the tangent plane along the
  // bend plane's normal (45 degrees round) parts the low half from the high one.
  Data data = PlateBend();
  data.nearSideFacePointsAfter[1] = Vec(10, -5, 4);
  Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  Place(tester, data, 0.3);
  ASSERT_EQ(tester.Get().GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit);
  ZEMBody low, high;
  Dir axis;
  ASSERT_TRUE(tester.PlateTool(true, low, axis));
  ASSERT_TRUE(tester.PlateTool(false, high, axis));
  EXPECT_NE(low, high);
  EXPECT_EQ(tester.Get().GetLowPlateToolBody(), low);
  EXPECT_EQ(tester.Get().GetHighPlateToolBody(), high);
  for (const ZEMBody& half : {low, high}) {
    EXPECT_TRUE(kwmtest::Valid(half.GetTag()));
    EXPECT_NEAR(kwmtest::Volume(half.GetTag()), std::numbers::pi / 8 * (16 - 4) * 20, 1e-6);
  }
}

TEST_F(PlateToolBody, TheTargetsBendIsMatchedWithTheToolBody) {
  const int32_t partition = GetEntityPartition(m_target);
  std::vector<int32_t> geometries;
  m_lx.PartitionAskGeoms(partition, geometries);
  const size_t geometryCount = geometries.size();
  {
    Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
    Place(tester, PlateBend(), 0.3);
    Positioner& positioner = tester.Get();
    ASSERT_TRUE(positioner.DetermineReplacementTopols());
    const ZEMBody tool = positioner.GetLowPlateToolBody();
    ASSERT_TRUE(tool.IsValid());
    EXPECT_EQ(positioner.GetHighPlateToolBody(), tool);
    EXPECT_TRUE(kwmtest::Valid(tool.GetTag()));
    EXPECT_NEAR(kwmtest::Volume(tool.GetTag()), std::numbers::pi / 4 * (16 - 4) * 20, 1e-6);

    // The two bend faces and the two caps, each onto a tool face of its own class; the heal
    // planes' axial and cross edges and the four elliptic edges; no vertices for whole caps.
    const std::map<int, int>& faces = positioner.GetReplacementFaces();
    ASSERT_EQ(faces.size(), 4u);
    std::set<int> toolFaces;
    for (const auto& [target, toolFace] : faces) {
      EXPECT_EQ(GetOwningBodyTag(target), m_target);
      EXPECT_EQ(GetOwningBodyTag(toolFace), tool.GetTag());
      EXPECT_EQ(m_lx.TopolAskGeometryClass(target), m_lx.TopolAskGeometryClass(toolFace));
      toolFaces.insert(toolFace);
    }
    EXPECT_EQ(toolFaces.size(), 4u);
    const Positioner::EdgeMap& edges = positioner.GetReplacementEdgesAndReversals();
    EXPECT_EQ(edges.size(), 12u);
    for (const auto& [target, toolEdge] : edges) {
      EXPECT_EQ(GetOwningBodyTag(toolEdge.first), tool.GetTag());
      EXPECT_EQ(m_lx.TopolAskGeometryClass(target), m_lx.TopolAskGeometryClass(toolEdge.first));
    }
    EXPECT_TRUE(positioner.GetReplacementVertices().empty());
    EXPECT_EQ(positioner.GetTargetBSurfEndCapIntersectionEdge(0), 0);
  }
  geometries.clear();
  m_lx.PartitionAskGeoms(partition, geometries);
  EXPECT_EQ(geometries.size(), geometryCount) << "the destructor deletes the tool bodies";
}

// The bent plate with its caps on b-surfaces of degree 2 both ways, not ruled: the positioner
// splits them by projecting the line from the middle of the inner bend face's edge to the middle
// of the outer one's, across the sheet halfway round, which is where the solved bend's halves
// meet; the split caps then match the two half-bends face for face.
class FreeFormCaps : public PlateToolBody {
 protected:
  bool RuledCaps() const override { return false; }
};

TEST_F(FreeFormCaps, TheCapsAreSplitByProjectionAndMatchedWithTheHalfBends) {
  std::vector<int32_t> caps;
  for (int32_t face : FacesOf(ZEMBody(m_target))) {
    if (m_lx.TopolAskGeometryClass(face) != LX_CLASS_bsurf) continue;
    int32_t form = LX_BSURF_form_unset_c;
    ASSERT_TRUE(m_lx.BsurfAskValue(m_lx.TopolAskGeometry(face), form));
    EXPECT_NE(form, LX_BSURF_form_ruled_c);
    caps.push_back(face);
  }
  ASSERT_EQ(caps.size(), 2u);
  const size_t faces = FacesOf(ZEMBody(m_target)).size();
  // The high near-side face on the outer cylinder after the solve, as above.
  Data data = PlateBend();
  data.nearSideFacePointsAfter[1] = Vec(10, -5, 4);
  Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  const double tilt = 0.3;
  Place(tester, data, tilt);
  Positioner& positioner = tester.Get();
  ASSERT_EQ(positioner.GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit);
  ASSERT_TRUE(positioner.DetermineReplacementTopols());
  EXPECT_EQ(FacesOf(ZEMBody(m_target)).size(), faces + 2) << "each cap split in two";

  // Each split runs across the sheet from radius 2 to 4, halfway round, in its cap's plane.
  std::set<int32_t> corners;
  for (int i = 0; i < 2; ++i) {
    SCOPED_TRACE(i);
    const int32_t edge = positioner.GetTargetBSurfEndCapIntersectionEdge(i);
    ASSERT_NE(edge, 0);
    EXPECT_EQ(GetOwningBodyTag(edge), m_target);
    std::vector<int32_t> ends, between;
    m_lx.EdgeAskVertices(edge, ends);
    ASSERT_EQ(ends.size(), 2u);
    m_lx.EdgeAskFaces(edge, between);
    EXPECT_EQ(between.size(), 2u);
    for (int32_t face : between) EXPECT_EQ(m_lx.TopolAskGeometryClass(face), LX_CLASS_bsurf);
    std::set<double> radii;
    for (int32_t vertex : ends) {
      const Vec at = m_lx.VertexAskPosition(vertex);
      EXPECT_NEAR(at.y, at.z, 1e-9) << "halfway round";
      EXPECT_TRUE(std::fabs(at.x) < 1e-9 || std::fabs(at.x - 20) < 1e-9) << at.x;
      radii.insert(std::round(std::hypot(at.y, at.z) * 1e6) / 1e6);
      corners.insert(vertex);
    }
    EXPECT_EQ(radii, (std::set<double>{2.0, 4.0}));
  }
  EXPECT_EQ(corners.size(), 4u);

  // Two half-bends; every target face onto a face of its own class on one of them, the four
  // caps among them; the split's corners onto the halves' corners where they meet.
  const ZEMBody low = positioner.GetLowPlateToolBody(), high = positioner.GetHighPlateToolBody();
  ASSERT_TRUE(low.IsValid());
  ASSERT_TRUE(high.IsValid());
  EXPECT_NE(low, high);
  const std::map<int, int>& mapped = positioner.GetReplacementFaces();
  EXPECT_EQ(mapped.size(), 6u) << "two bend faces and four caps";
  int capsMapped = 0;
  std::set<int> toolFaces;
  for (const auto& [target, toolFace] : mapped) {
    EXPECT_EQ(GetOwningBodyTag(target), m_target);
    const int owner = GetOwningBodyTag(toolFace);
    EXPECT_TRUE(owner == low.GetTag() || owner == high.GetTag());
    EXPECT_EQ(m_lx.TopolAskGeometryClass(target), m_lx.TopolAskGeometryClass(toolFace));
    capsMapped += m_lx.TopolAskGeometryClass(target) == LX_CLASS_bsurf;
    toolFaces.insert(toolFace);
  }
  EXPECT_EQ(capsMapped, 4);
  EXPECT_EQ(toolFaces.size(), mapped.size());
  const std::map<int, int>& vertices = positioner.GetReplacementVertices();
  for (int32_t corner : corners) {
    SCOPED_TRACE(corner);
    const auto found = vertices.find(corner);
    ASSERT_NE(found, vertices.end());
    const Vec was = m_lx.VertexAskPosition(corner), to = m_lx.VertexAskPosition(found->second);
    const int owner = GetOwningBodyTag(found->second);
    EXPECT_TRUE(owner == low.GetTag() || owner == high.GetTag());
    EXPECT_NEAR(to.y, was.y, 1e-7) << "at its radius, halfway round";
    EXPECT_NEAR(to.z, was.z, 1e-7);
    EXPECT_NEAR(to.x, was.x, 1) << "at its end";
  }
  EXPECT_TRUE(kwmtest::Valid(m_target));
}

TEST_F(PlateToolBody, AFailedDeterminationIsRolledBack) {
  const int32_t partition = GetEntityPartition(m_target);
  std::vector<int32_t> geometries;
  m_lx.PartitionAskGeoms(partition, geometries);
  const size_t geometryCount = geometries.size();
  // Forced after a full determination, and refused: square ends give planar caps, not the two
  // b-surface caps a flange's bend has.
  struct Row {
    bool force;
    double tilt;
  } rows[] = {{true, 0.3}, {false, 0.0}};
  for (const Row& row : rows) {
    Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
    Place(tester, PlateBend(), row.tilt);
    if (row.force) tester.Get().TestForceFailure();
    EXPECT_FALSE(tester.Get().DetermineReplacementTopols()) << row.tilt;
    EXPECT_TRUE(tester.Get().GetReplacementFaces().empty());
    EXPECT_TRUE(tester.Get().GetReplacementEdgesAndReversals().empty());
    EXPECT_TRUE(tester.Get().GetReplacementVertices().empty());
    EXPECT_FALSE(tester.Get().GetLowPlateToolBody().IsValid());
    EXPECT_FALSE(tester.Get().GetHighPlateToolBody().IsValid());
    EXPECT_EQ(Tester::ToolBodyCount(tester.Get()), 0u);
    geometries.clear();
    m_lx.PartitionAskGeoms(partition, geometries);
    EXPECT_EQ(geometries.size(), geometryCount) << "the tool bodies are rolled away";
  }
}

// The host's copy of the bent plate, in a partition of its own: each entity of the target
// answers the copy's entity made in the same place of the same fixture.
std::map<int, int>& g_alternates = fx::HostAlternates();

class HostCopy : public PlateToolBody {
 protected:
  void SetUp() override {
    PlateToolBody::SetUp();
    const int32_t current = m_lx.GetCurrentPartition();
    m_partition = m_lx.PartitionCreateEmpty();
    ASSERT_NE(m_partition, 0);
    m_lx.PartitionSetCurrent(m_partition);
    m_copy = fx::BentPlate(2, 2, 20, 10, false, RuledCaps());
    m_lx.PartitionSetCurrent(current);
    ASSERT_NE(m_copy, 0);
    ASSERT_EQ(GetEntityPartition(m_copy), m_partition);
    g_alternates = {{m_target, m_copy}};
    auto pair = [](const std::vector<LX_TAG_t>& own, const std::vector<LX_TAG_t>& copy) {
      ASSERT_EQ(own.size(), copy.size());
      for (size_t i = 0; i < own.size(); ++i) g_alternates[own[i]] = copy[i];
    };
    pair(fx::Faces(m_target), fx::Faces(m_copy));
    pair(fx::Edges(m_target), fx::Edges(m_copy));
    pair(fx::Vertices(m_target), fx::Vertices(m_copy));
    std::vector<int> bend;
    for (LX_TAG_t face : fx::Faces(m_copy)) {
      const int kind = m_lx.TopolAskGeometryClass(face);
      if (kind == LX_CLASS_cyl || kind == LX_CLASS_bsurf) bend.push_back(face);
    }
    KWM_TOPOL_make_feat_o_s options{4,       KWM_VERSION, 0, nullptr, nullptr, 0,
                                    KWM_feat_complex_c, 0, nullptr, nullptr};
    int feature = 0;
    ASSERT_EQ(KWM_TOPOL_make_feat(4, bend.data(), nullptr, 0, 0, &options, &feature), 0);
    g_alternates[m_feature] = feature;
    ZEM::StaticData::SetGetAlternateBodyCallback(&fx::AnswerHostAlternateBody);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(&fx::AnswerHostAlternates);
  }
  void TearDown() override {
    ZEM::StaticData::SetGetAlternateBodyCallback(nullptr);
    ZEM::StaticData::SetGetAlternateEntitiesCallback(nullptr);
    g_alternates.clear();
    EXPECT_TRUE(kwmtest::Valid(m_copy));
    EXPECT_NEAR(kwmtest::Volume(m_copy), fx::BentPlateVolume(2, 2, 20, 10),
                1e-8 * fx::BentPlateVolume(2, 2, 20, 10));
    m_lx.EntityDelete(m_copy);
    m_lx.PartitionDelete(m_partition);
    PlateToolBody::TearDown();
  }

  int32_t m_partition = 0;
  LX_TAG_t m_copy = 0;
};

TEST_F(HostCopy, TheMapsNameTheCopysEntities) {
  Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  Place(tester, PlateBend(), 0.3);
  Positioner& positioner = tester.Get();
  ASSERT_TRUE(positioner.DetermineReplacementTopols());
  const int tool = positioner.GetLowPlateToolBody().GetTag();
  ASSERT_EQ(positioner.GetReplacementFaces().size(), 4u);
  for (const auto& [face, toolFace] : positioner.GetReplacementFaces()) {
    EXPECT_EQ(GetOwningBodyTag(face), m_copy);
    EXPECT_EQ(GetOwningBodyTag(toolFace), tool) << "the tool side stays as it is";
  }
  ASSERT_EQ(positioner.GetReplacementEdgesAndReversals().size(), 12u);
  for (const auto& [edge, toolEdge] : positioner.GetReplacementEdgesAndReversals())
    EXPECT_EQ(GetOwningBodyTag(edge), m_copy);
}

TEST_F(HostCopy, AFailedSplitOfTheCapsIsRolledBackOnTheCopyToo) {
  // The high near-side face on the outer cylinder after the solve: whole caps become split
  // ones, so the caps of the target and of the copy are split before the matching.
  Data data = PlateBend();
  data.nearSideFacePointsAfter[1] = Vec(10, -5, 4);
  const size_t targetFaces = fx::Faces(m_target).size();
  const size_t copyFaces = fx::Faces(m_copy).size();
  Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  Place(tester, data, 0.3);
  ASSERT_EQ(tester.Get().GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit);
  tester.Get().TestForceFailure();
  EXPECT_FALSE(tester.Get().DetermineReplacementTopols());
  EXPECT_EQ(fx::Faces(m_target).size(), targetFaces);
  EXPECT_EQ(fx::Faces(m_copy).size(), copyFaces) << "the copy's caps are whole again";
  EXPECT_TRUE(tester.Get().GetReplacementFaces().empty());
}

// The copy's caps, like the target's, not ruled: both are split by projection, and every key of
// the three maps is the copy's, the entities the splits made among them, from the positioner's
// cache of the copy's counterparts.
class FreeFormCapsHostCopy : public HostCopy {
 protected:
  bool RuledCaps() const override { return false; }
};

TEST_F(FreeFormCapsHostCopy, TheSplitCapsMapsNameTheCopysEntities) {
  Data data = PlateBend();
  data.nearSideFacePointsAfter[1] = Vec(10, -5, 4);
  const size_t copyFaces = fx::Faces(m_copy).size();
  std::set<int> known;
  for (const auto& [own, copy] : g_alternates) known.insert(copy);
  Tester tester(m_flange, Positioner::ContourFlangeBendEndCapReplacementTypeWholeToWhole);
  Place(tester, data, 0.3);
  Positioner& positioner = tester.Get();
  ASSERT_EQ(positioner.GetReplacementType(),
            Positioner::ContourFlangeBendEndCapReplacementTypeWholeToSplit);
  ASSERT_TRUE(positioner.DetermineReplacementTopols());
  EXPECT_EQ(fx::Faces(m_copy).size(), copyFaces + 2) << "the copy's caps split too";
  int unknown = 0;
  auto isTheCopys = [&](int entity) {
    EXPECT_EQ(GetOwningBodyTag(entity), m_copy) << entity;
    unknown += known.count(entity) == 0;
  };
  ASSERT_EQ(positioner.GetReplacementFaces().size(), 6u);
  for (const auto& [face, toolFace] : positioner.GetReplacementFaces()) isTheCopys(face);
  for (const auto& [edge, toolEdge] : positioner.GetReplacementEdgesAndReversals())
    isTheCopys(edge);
  ASSERT_EQ(positioner.GetReplacementVertices().size(), 4u);
  for (const auto& [vertex, toolVertex] : positioner.GetReplacementVertices()) {
    isTheCopys(vertex);
    EXPECT_EQ(known.count(vertex), 0u) << "a corner of the copy's split";
  }
  // What the splits made: a new half of each cap, the two edges across the sheet and the new
  // pieces of the four elliptic edges they cut, and the four corners.
  EXPECT_EQ(unknown, 2 + (2 + 4) + 4);
}

}  // namespace
}  // namespace modeltest
