// Boundaries of faces and edges drawn in the parameters of a reference geometry: points mapped
// onto each reference kind, the loops of real faces (a planar face with a hole, a bore, a
// fillet across the seam, a cone with its apex, a whole sphere and torus), interval arithmetic
// on real edges, and the overlaps two boundaries answer. Sphere and torus faces about their
// poles and in bands (a cap, a half sphere, fillets round a boss and on a cylinder's rim, a horn
// torus) are made with Open CASCADE and brought into the kernel.
#include <lithocore/lx.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepPrimAPI_MakeSphere.hxx>
#include <BRepPrimAPI_MakeTorus.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <cmath>
#include <functional>
#include <memory>
#include <numbers>

#include "KeptBodiesTest.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/NormalisedEdgeBoundary.h"
#include "finders/support/NormalisedFaceBoundary.h"
#include "foundation/Tolerances.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Kind = ZEM::GeometricFindGeometryType;

constexpr double Pi = std::numbers::pi;
constexpr double TwoPi = 2.0 * std::numbers::pi;

GeometryData WithX(GeometryData g, const Dir& x) {
  g.referenceDirection = x;
  g.hasReferenceDirection = true;
  return g;
}

// The first entity of the list whose own record passes the test.
int32_t Find(const std::vector<LX_TAG_t>& tags, const std::function<bool(const GeometryData&)>& is) {
  for (int32_t tag : tags)
    if (is(GeometryData(RefDefPair(tag, nullptr)))) return tag;
  return 0;
}

std::function<bool(const GeometryData&)> OfKind(Kind kind) {
  return [kind](const GeometryData& g) { return g.GetEffectiveGeomType() == kind; };
}

LX_TAG_t FromShape(const TopoDS_Shape& shape) {
  LX_TAG_t body = 0;
  return LXT_body_from_shape(shape, 0, &body) == 0 ? body : 0;
}

// The body's circular edges at height z rounded by the radius.
LX_TAG_t RoundedAtHeight(const TopoDS_Shape& body, double z, double radius) {
  BRepFilletAPI_MakeFillet fillet(body);
  TopTools_IndexedMapOfShape edges;
  TopExp::MapShapes(body, TopAbs_EDGE, edges);
  for (int i = 1; i <= edges.Extent(); ++i) {
    const TopoDS_Edge& edge = TopoDS::Edge(edges(i));
    const BRepAdaptor_Curve curve(edge);
    if (curve.GetType() == GeomAbs_Circle &&
        std::fabs(curve.Value(curve.FirstParameter()).Z() - z) < 1e-9)
      fillet.Add(radius, edge);
  }
  fillet.Build();
  return fillet.IsDone() ? FromShape(fillet.Shape()) : 0;
}

// Positive for a counter-clockwise loop in (u, v).
double SignedArea(const UVLoop& loop) {
  double twice = 0.0;
  for (size_t i = 0; i < loop.size(); ++i)
    twice += loop[i].first * loop.next(i).second - loop.next(i).first * loop[i].second;
  return twice / 2.0;
}

using NormalisedBoundaryTest = KeptBodiesTest;

TEST_F(NormalisedBoundaryTest, PointsMapOntoEachReferenceKind) {
  const Vec o(0, 0, 0);
  const Dir x(1, 0, 0), z(0, 0, 1);
  const GeometryData cylinder = WithX(GeometryData::CreateCylinder(o, z, 2), x);
  const GeometryData sphere = WithX(GeometryData::CreateSphere(o, z, 3), x);
  const GeometryData torus = WithX(GeometryData::CreateTorus(o, z, 5, 1), x);
  const GeometryData plane = WithX(GeometryData::CreatePlane(Vec(0, 0, 1), z), x);
  // Apex at the origin, radius 1 at height 1.
  const GeometryData cone = WithX(GeometryData::CreateCone(Vec(0, 0, 1), z, 1, Pi / 4), x);
  struct Row {
    const char* name;
    const GeometryData& reference;
    Vec point;
    UVPointKind kind;
    UVPoint uv;
  };
  const Row rows[] = {
      {"cylinder on the seam", cylinder, Vec(2, 0, 5), OnUSeam, {0, 5}},
      {"cylinder a quarter on", cylinder, Vec(0, 2, 5), Interior, {Pi / 2, 5}},
      {"cylinder three quarters on", cylinder, Vec(0, -2, 5), Interior, {3 * Pi / 2, 5}},
      {"sphere pole", sphere, Vec(0, 0, 3), PositivePole, {0, Pi / 2}},
      {"sphere lower pole", sphere, Vec(0, 0, -3), NegativePole, {0, -Pi / 2}},
      {"sphere equator on the seam", sphere, Vec(3, 0, 0), OnUSeam, {0, 0}},
      {"torus outer equator", torus, Vec(6, 0, 0), OnUAndVSeam, {0, 0}},
      {"torus below the tube centre", torus, Vec(5, 0, -1), OnUSeam, {0, Pi / 2}},
      {"torus inner equator", torus, Vec(4, 0, 0), OnUSeam, {0, Pi}},
      {"torus off the seams", torus, Vec(0, 5, 1), Interior, {Pi / 2, 3 * Pi / 2}},
      {"plane", plane, Vec(3, 4, 7), Interior, {3, 4}},
      {"cone apex", cone, Vec(0, 0, 0), ConeApex, {0, 0}},
      // Slant distance sqrt 2 over cos 45 degrees.
      {"cone at radius 1", cone, Vec(0, 1, 1), Interior, {Pi / 2, 2}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    UVPoint uv{-1, -1};
    EXPECT_EQ(NormalisedFaceBoundary::ParameterisePoint(row.reference, row.point, uv), row.kind);
    EXPECT_NEAR(uv.first, row.uv.first, 1e-9);
    EXPECT_NEAR(uv.second, row.uv.second, 1e-9);
  }
  UVPoint untouched{-1, -1};
  EXPECT_EQ(NormalisedFaceBoundary::ParameterisePoint(GeometryData::CreateLine(o, z), o, untouched),
            Unsupported);
  EXPECT_EQ(untouched, (UVPoint{-1, -1}));
  EXPECT_EQ(NormalisedFaceBoundary::ParameterisePoint(GeometryData::CreateCone(o, z, 1, 0), o,
                                                      untouched),
            Unsupported)
      << "a cone without apex";

  EXPECT_TRUE(NormalisedFaceBoundary::IsSpindleTorus(GeometryData::CreateTorus(o, z, 2, 3)));
  EXPECT_FALSE(NormalisedFaceBoundary::IsSpindleTorus(torus));
  EXPECT_TRUE(NormalisedFaceBoundary::IsHornTorus(GeometryData::CreateTorus(o, z, 2, 2 + 5e-9)));
  EXPECT_FALSE(NormalisedFaceBoundary::IsHornTorus(sphere));
}

TEST_F(NormalisedBoundaryTest, LoopsOfRealFacesBecomeRegions) {
  const LX_TAG_t holed = Keep(fx::BlockWithHole(10, 20, 30, 2));
  const LX_TAG_t filleted = Keep(fx::FilletedBlock(2));
  const LX_TAG_t torusBody = Keep(fx::Torus(10, 2));
  const Dir x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
  const int32_t top = Find(fx::Faces(holed), [](const GeometryData& g) {
    return g.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypePlane && g.point.z == 30;
  });
  const int32_t bore = Find(fx::Faces(holed), OfKind(ZEM::GeometricFindGeometryTypeCylinder));
  const int32_t fillet = Find(fx::Faces(filleted), OfKind(ZEM::GeometricFindGeometryTypeCylinder));
  const int32_t torus = fx::Faces(torusBody).at(0);
  ASSERT_TRUE(top && bore && fillet);

  struct Row {
    const char* name;
    int32_t face;
    GeometryData reference;
    int regions;
    size_t holesOfFirst;
    AlignedBox box;  // of the whole boundary, to 1e-6
  };
  const Row rows[] = {
      {"a planar face with a hole", top,
       WithX(GeometryData::CreatePlane(Vec(0, 0, 30), z), x), 1, 1, {0, 0, 0, 10, 20, 0}},
      {"a bore: a band around the axis", bore,
       WithX(GeometryData::CreateCylinder(Vec(5, 10, -1), z, 2), x), 1, 0, {0, 1, 0, TwoPi, 31, 0}},
      // The seam runs through the middle of the fillet's quarter turn.
      {"a fillet across the seam", fillet,
       WithX(GeometryData::CreateCylinder(Vec(0, 2, 28), x, 2), Dir(0, -1, 1)), 2, 0,
       {0, 0, 0, TwoPi, 10, 0}},
      {"a whole torus", torus, WithX(GeometryData::CreateTorus(Vec(), z, 10, 2), x), 1, 0,
       {0, 0, 0, TwoPi, TwoPi, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::unique_ptr<NormalisedFaceBoundary> boundary(
        NormalisedFaceBoundary::Create(row.face, row.reference));
    ASSERT_NE(boundary, nullptr);
    EXPECT_EQ(boundary->GetEntityClass(), 5004);
    EXPECT_EQ(boundary->GetRegionCount(), row.regions);
    EXPECT_EQ(boundary->GetBoundaryRegions()[0].inner.size(), row.holesOfFirst);
    const AlignedBox& box = boundary->GetBoundingBox();
    EXPECT_NEAR(box.minX, row.box.minX, 1e-6);
    EXPECT_NEAR(box.minY, row.box.minY, 1e-6);
    EXPECT_NEAR(box.maxX, row.box.maxX, 1e-6);
    EXPECT_NEAR(box.maxY, row.box.maxY, 1e-6);
    if (row.regions == 2) {
      // One region at each end of the u range, the lower sheet first.
      EXPECT_NEAR(boundary->GetBoundaryRegions()[0].box.minX, 7 * Pi / 4, 1e-6);
      EXPECT_NEAR(boundary->GetBoundaryRegions()[1].box.maxX, Pi / 4, 1e-6);
    }
  }
  // A block face on a line reference has no face boundary.
  EXPECT_EQ(NormalisedFaceBoundary::Create(top, GeometryData::CreateLine(Vec(), x)), nullptr);
  (void)y;
}

TEST_F(NormalisedBoundaryTest, ConeApexAndSpherePolesBecomeLines) {
  const LX_TAG_t coneBody = Keep(fx::Cone(2, 2));
  const LX_TAG_t sphereBody = Keep(fx::Sphere(3));
  const Dir x(1, 0, 0), z(0, 0, 1);
  const int32_t side = Find(fx::Faces(coneBody), OfKind(ZEM::GeometricFindGeometryTypeCone));
  ASSERT_NE(side, 0);
  // As the offset groups build it: radius 1 on the axis, the apex where the face has it.
  const GeometryData own(RefDefPair(side, nullptr));
  Vec apex;
  ASSERT_TRUE(own.GetConeApex(apex));
  const GeometryData cone = WithX(
      GeometryData::CreateCone(apex + (own.point - apex) / own.radius, own.direction, 1.0,
                               own.halfAngle),
      x);
  std::vector<int32_t> tags, winding;
  std::vector<UVLoop> loops;
  int32_t bothPoles = 0;
  std::pair<int32_t, int32_t> poles{0, 0};
  std::vector<double> extras;
  NormalisedFaceBoundary::TestParameteriseFaceBoundary(side, cone, tags, loops, winding,
                                                       bothPoles, poles, extras);
  EXPECT_EQ(tags.size(), 2u);
  EXPECT_EQ(winding.size(), 2u) << "the circle and the apex line";
  ASSERT_EQ(extras.size(), 1u);
  EXPECT_NEAR(extras[0], 0.0, 1e-9) << "the apex v";
  std::unique_ptr<NormalisedFaceBoundary> coneBoundary(NormalisedFaceBoundary::Create(side, cone));
  ASSERT_NE(coneBoundary, nullptr);
  EXPECT_EQ(coneBoundary->GetRegionCount(), 1);
  // The base circle lies at slant 2 sqrt 2, which is v = 4 at 45 degrees.
  EXPECT_NEAR(coneBoundary->GetBoundingBox().maxY, 4.0, 1e-6);
  EXPECT_NEAR(coneBoundary->GetBoundingBox().maxX, TwoPi, 1e-9);

  // A whole sphere holds both poles on its face and has no loop: a full band between them.
  const int32_t ball = fx::Faces(sphereBody).at(0);
  const GeometryData sphere = WithX(GeometryData::CreateSphere(Vec(), z, 3), x);
  tags.clear(), loops.clear(), winding.clear(), extras.clear();
  NormalisedFaceBoundary::TestParameteriseFaceBoundary(ball, sphere, tags, loops, winding,
                                                       bothPoles, poles, extras);
  EXPECT_EQ(poles, std::make_pair(ball, ball));
  EXPECT_EQ(extras, (std::vector<double>{Pi / 2, -Pi / 2}));
  EXPECT_TRUE(winding.empty());
  std::unique_ptr<NormalisedFaceBoundary> band(NormalisedFaceBoundary::Create(ball, sphere));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->GetBoundingBox(), (AlignedBox{0, -Pi / 2, 0, TwoPi, Pi / 2, 0}));
  // Against itself on the unit sphere: the longer of the equator and the meridian.
  const GeometryData unit = WithX(GeometryData::CreateSphere(Vec(), z, 1), x);
  EXPECT_NEAR(band->ComputeOverlap(*band, unit), TwoPi, 1e-9);
}

// Faces about the poles of a sphere and in bands of a torus: which loops wind, which poles the
// face holds, and the region they give.
TEST_F(NormalisedBoundaryTest, SphereAndTorusFacesAboutTheirPoles) {
  const Dir x(1, 0, 0), z(0, 0, 1);
  const LX_TAG_t dome = Keep(fx::Dome(3));
  const LX_TAG_t halfBall = Keep(FromShape(BRepPrimAPI_MakeSphere(3, -Pi / 2, Pi / 2, Pi).Shape()));
  // A boss on a block with a rounded foot (concave, v from the block's top to the inner
  // equator), and a cylinder with a rounded rim (convex, up to the outer equator on the seam).
  const TopoDS_Shape boss =
      BRepAlgoAPI_Fuse(BRepPrimAPI_MakeBox(20, 20, 10).Shape(),
                       BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(10, 10, 10), gp::DZ()), 3, 5).Shape())
          .Shape();
  const LX_TAG_t foot = Keep(RoundedAtHeight(boss, 10, 1));
  const LX_TAG_t rim = Keep(RoundedAtHeight(BRepPrimAPI_MakeCylinder(5, 10).Shape(), 10, 1));
  const int32_t cap = Find(fx::Faces(dome), OfKind(ZEM::GeometricFindGeometryTypeSphere));
  const int32_t half = Find(fx::Faces(halfBall), OfKind(ZEM::GeometricFindGeometryTypeSphere));
  const int32_t concave = Find(fx::Faces(foot), OfKind(ZEM::GeometricFindGeometryTypeTorus));
  const int32_t convex = Find(fx::Faces(rim), OfKind(ZEM::GeometricFindGeometryTypeTorus));
  ASSERT_TRUE(cap && half && concave && convex);

  struct Row {
    const char* name;
    int32_t face;
    GeometryData reference;
    size_t windingLoops;
    bool positivePole, negativePole, bothPolesLoop;
    AlignedBox box;  // of the single region
    double selfOverlap;
  };
  const Row rows[] = {
      // The circle and the pole line at v = pi / 2 wind; the band reaches up to the pole.
      {"a cap about the upper pole", cap, WithX(GeometryData::CreateSphere(Vec(), z, 3), x), 2,
       true, false, false, {0, 0, 0, TwoPi, Pi / 2, 0}, 3 * TwoPi * std::cos(Pi / 4)},
      // The loop runs through both poles; the face lies on y >= 0, which is u in [pi/2, 3pi/2]
      // about x = -y.
      {"a half sphere", half, WithX(GeometryData::CreateSphere(Vec(), z, 3), Dir(0, -1, 0)), 0,
       true, true, true, {Pi / 2, -Pi / 2, 0, 3 * Pi / 2, Pi / 2, 0}, 3 * Pi},
      // Around the tube: r times the v extent, the major radius being the larger.
      {"a concave fillet round a boss", concave,
       WithX(GeometryData::CreateTorus(Vec(10, 10, 11), z, 4, 1), x), 2, false, false, false,
       {0, Pi / 2, 0, TwoPi, Pi, 0}, Pi / 2},
      {"a convex fillet on a rim", convex, WithX(GeometryData::CreateTorus(Vec(0, 0, 9), z, 4, 1), x),
       2, false, false, false, {0, 3 * Pi / 2, 0, TwoPi, TwoPi, 0}, Pi / 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<int32_t> tags, winding;
    std::vector<UVLoop> loops;
    int32_t bothPoles = 0;
    std::pair<int32_t, int32_t> poles{0, 0};
    std::vector<double> extras;
    NormalisedFaceBoundary::TestParameteriseFaceBoundary(row.face, row.reference, tags, loops,
                                                         winding, bothPoles, poles, extras);
    EXPECT_EQ(winding.size(), row.windingLoops);
    EXPECT_EQ(poles.first != 0, row.positivePole);
    EXPECT_EQ(poles.second != 0, row.negativePole);
    EXPECT_EQ(bothPoles != 0, row.bothPolesLoop);
    if (row.bothPolesLoop) { EXPECT_EQ(bothPoles, tags.at(0)); }
    std::unique_ptr<NormalisedFaceBoundary> boundary(
        NormalisedFaceBoundary::Create(row.face, row.reference));
    ASSERT_NE(boundary, nullptr);
    ASSERT_EQ(boundary->GetRegionCount(), 1);
    const AlignedBox& box = boundary->GetBoundaryRegions()[0].box;
    EXPECT_NEAR(box.minX, row.box.minX, 1e-9);
    EXPECT_NEAR(box.minY, row.box.minY, 1e-9);
    EXPECT_NEAR(box.maxX, row.box.maxX, 1e-9);
    EXPECT_NEAR(box.maxY, row.box.maxY, 1e-9);
    EXPECT_NEAR(boundary->ComputeOverlap(*boundary, row.reference), row.selfOverlap, 1e-9);
  }

  // The cap's second winding loop is the pole line, run against the circle.
  std::vector<int32_t> tags, winding;
  std::vector<UVLoop> loops;
  int32_t bothPoles = 0;
  std::pair<int32_t, int32_t> poles{0, 0};
  std::vector<double> extras;
  NormalisedFaceBoundary::TestParameteriseFaceBoundary(
      cap, WithX(GeometryData::CreateSphere(Vec(), z, 3), x), tags, loops, winding, bothPoles,
      poles, extras);
  ASSERT_EQ(winding.size(), 2u);
  const UVLoop& circle = loops.at(winding[0]);
  const UVLoop& poleLine = loops.at(winding[1]);
  bool circlePositive = false, linePositive = false;
  ASSERT_TRUE(circle.IsWindingInU(&circlePositive));
  ASSERT_TRUE(poleLine.IsWindingInU(&linePositive));
  EXPECT_NE(circlePositive, linePositive);
  EXPECT_EQ(poleLine.size(), 2u);
  EXPECT_EQ(poleLine[0].second, Pi / 2);

  // Each pole of the half sphere is drawn as three points along its v line, the middle one
  // halfway round the face (u = pi), not the long way through the seam.
  tags.clear(), loops.clear(), winding.clear(), extras.clear();
  poles = {0, 0};
  NormalisedFaceBoundary::TestParameteriseFaceBoundary(
      half, WithX(GeometryData::CreateSphere(Vec(), z, 3), Dir(0, -1, 0)), tags, loops, winding,
      bothPoles, poles, extras);
  ASSERT_EQ(loops.size(), 1u);
  for (double pole : {Pi / 2, -Pi / 2}) {
    std::vector<double> us;
    for (const UVPoint& p : loops[0].GetPoints())
      if (DoubleEqual(p.second, pole)) us.push_back(p.first);
    ASSERT_EQ(us.size(), 3u) << pole;
    EXPECT_NEAR(us[1], Pi, 1e-9) << pole;
  }
  EXPECT_EQ(LX_CLASS_vertex, [&] {
    int cls = 0;
    LX_ENTITY_ask_class(poles.first, &cls);
    return cls;
  }()) << "the poles are the meridians' end vertices";

  // A whole sphere is a full band between its poles, drawn counter-clockwise for a ball, which
  // runs with its surface, and clockwise for a spherical cavity, which runs against it.
  const LX_TAG_t ball = Keep(fx::Sphere(3));
  const LX_TAG_t hollow = Keep(FromShape(
      BRepAlgoAPI_Cut(BRepPrimAPI_MakeBox(gp_Pnt(-5, -5, -5), gp_Pnt(5, 5, 5)).Shape(),
                      BRepPrimAPI_MakeSphere(3).Shape())
          .Shape()));
  const GeometryData sphere = WithX(GeometryData::CreateSphere(Vec(), z, 3), x);
  for (const auto& [body, counterClockwise] : {std::pair(ball, true), std::pair(hollow, false)}) {
    SCOPED_TRACE(counterClockwise ? "a ball" : "a cavity");
    std::unique_ptr<NormalisedFaceBoundary> band(NormalisedFaceBoundary::Create(
        Find(fx::Faces(body), OfKind(ZEM::GeometricFindGeometryTypeSphere)), sphere));
    ASSERT_NE(band, nullptr);
    ASSERT_EQ(band->GetRegionCount(), 1);
    EXPECT_EQ(band->GetBoundingBox(), (AlignedBox{0, -Pi / 2, 0, TwoPi, Pi / 2, 0}));
    EXPECT_EQ(SignedArea(band->GetBoundaryRegions()[0].outer) > 0, counterClockwise);
  }
}

// Tori whose tube reaches the axis take the sphere's road: a horn torus made in the kernel, and
// records of spindle and inverted tori asked about an ordinary torus face.
TEST_F(NormalisedBoundaryTest, ToriReachingTheirAxis) {
  const Dir x(1, 0, 0), z(0, 0, 1);
  const LX_TAG_t hornBody = Keep(FromShape(BRepPrimAPI_MakeTorus(2, 2).Shape()));
  const int32_t horn = Find(fx::Faces(hornBody), OfKind(ZEM::GeometricFindGeometryTypeTorus));
  ASSERT_NE(horn, 0);
  // Both pole points are the centre, which the face holds once: only the negative pole stays.
  std::vector<int32_t> tags, winding;
  std::vector<UVLoop> loops;
  int32_t bothPoles = 0;
  std::pair<int32_t, int32_t> poles{0, 0};
  std::vector<double> extras;
  const GeometryData hornReference = WithX(GeometryData::CreateTorus(Vec(), z, 2, 2), x);
  NormalisedFaceBoundary::TestParameteriseFaceBoundary(horn, hornReference, tags, loops, winding,
                                                       bothPoles, poles, extras);
  EXPECT_EQ(poles, std::make_pair(0, horn));
  EXPECT_EQ(extras, (std::vector<double>{Pi, Pi}));
  EXPECT_TRUE(loops.empty());
  EXPECT_EQ(NormalisedFaceBoundary::Create(horn, hornReference), nullptr)
      << "no loop and one pole give no outer loop";

  // The hook chooses by the reference's radii: the pole values of the face's own tube, which
  // does not reach its axis, so both pole points are the centre and off the face.
  const int32_t ring = fx::Faces(Keep(fx::Torus(10, 2))).at(0);
  struct Row {
    const char* name;
    GeometryData reference;
    std::vector<double> extras;
  };
  const Row rows[] = {
      {"an ordinary torus", GeometryData::CreateTorus(Vec(), z, 10, 2), {}},
      {"a spindle torus", GeometryData::CreateTorus(Vec(), z, 2, 3), {Pi, Pi}},
      {"an inverted torus", GeometryData::CreateTorus(Vec(), z, -2, 3), {Pi, Pi}},
      {"a horn torus", GeometryData::CreateTorus(Vec(), z, 2, 2 + 5e-9), {Pi, Pi}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    tags.clear(), loops.clear(), winding.clear(), extras.clear();
    poles = {0, 0};
    NormalisedFaceBoundary::TestParameteriseFaceBoundary(ring, WithX(row.reference, x), tags, loops,
                                                         winding, bothPoles, poles, extras);
    EXPECT_EQ(extras, row.extras);
    EXPECT_EQ(poles, std::make_pair(0, 0));
  }
}

// Dead tags and entities of another kind give no boundary, and boundaries of the two kinds do
// not measure each other.
TEST_F(NormalisedBoundaryTest, DeadTagsAndOtherEntitiesGiveNoBoundary) {
  const LX_TAG_t holed = Keep(fx::BlockWithHole(10, 20, 30, 2));
  const int32_t bore = Find(fx::Faces(holed), OfKind(ZEM::GeometricFindGeometryTypeCylinder));
  const int32_t ring = Find(fx::Edges(holed), OfKind(ZEM::GeometricFindGeometryTypeCircle));
  LX_TAG_t gone = fx::Block();
  const int32_t deadFace = fx::Faces(gone).at(0);
  const int32_t deadEdge = fx::Edges(gone).at(0);
  ASSERT_EQ(LX_ENTITY_delete(1, &gone), 0);
  const Dir x(1, 0, 0), z(0, 0, 1);
  const GeometryData circle = WithX(GeometryData::CreateCircle(Vec(5, 10, 30), z, 2), x);
  const GeometryData line = GeometryData::CreateLine(Vec(), x);
  for (int32_t edge : {deadEdge, bore, static_cast<int32_t>(holed), 0}) {
    SCOPED_TRACE(edge);
    EXPECT_EQ(NormalisedEdgeBoundary::Create(edge, circle), nullptr);
    EXPECT_EQ(NormalisedEdgeBoundary::Create(edge, line), nullptr);
  }
  const GeometryData references[] = {
      WithX(GeometryData::CreatePlane(Vec(), z), x),
      WithX(GeometryData::CreateCylinder(Vec(5, 10, 0), z, 2), x),
      WithX(GeometryData::CreateCone(Vec(0, 0, 1), z, 1, Pi / 4), x),
      WithX(GeometryData::CreateSphere(Vec(), z, 3), x),
      WithX(GeometryData::CreateTorus(Vec(), z, 10, 2), x),
  };
  for (const GeometryData& reference : references) {
    SCOPED_TRACE(reference.GetEffectiveGeomType());
    for (int32_t face : {deadFace, ring, static_cast<int32_t>(holed), 0})
      EXPECT_EQ(NormalisedFaceBoundary::Create(face, reference), nullptr) << face;
  }
  std::unique_ptr<NormalisedFaceBoundary> band(NormalisedFaceBoundary::Create(bore, references[1]));
  std::unique_ptr<NormalisedEdgeBoundary> full(NormalisedEdgeBoundary::Create(ring, circle));
  ASSERT_TRUE(band && full);
  EXPECT_EQ(band->ComputeOverlap(*full, references[1]), 0.0);
  EXPECT_EQ(full->ComputeOverlap(*band, circle), 0.0);
}

TEST_F(NormalisedBoundaryTest, IntervalsOverlapAndUniteWithinTheTolerance) {
  using B = NormalisedEntityBoundary;
  struct Row {
    DoublePair a, b;
    bool overlaps;
    DoublePair overlap;
  };
  const Row rows[] = {
      {{0, 1}, {1, 2}, false, {}},
      {{0, 1}, {1 - 5e-9, 2}, false, {}},
      {{0, 1}, {1 - 2e-8, 2}, true, {1 - 2e-8, 1}},
      {{0, 1}, {0.5, 2}, true, {0.5, 1}},
      {{0.5, 2}, {0, 1}, true, {0.5, 1}},
  };
  for (const Row& row : rows) {
    DoublePair out{-7, -7};
    EXPECT_EQ(B::FindOverlapBetweenDoublePairs(row.a, row.b, &out), row.overlaps);
    EXPECT_EQ(out, row.overlaps ? row.overlap : DoublePair(-7, -7));
  }
  std::vector<DoublePair> united{{9, 9}};
  B::UnionDoublePairs({{3, 4}, {0, 1}, {0.5, 2}}, united);
  EXPECT_EQ(united, (std::vector<DoublePair>{{0, 2}, {3, 4}}));
  B::UnionDoublePairs({{0, 1}, {1 + 5e-9, 2}}, united);
  EXPECT_EQ(united, (std::vector<DoublePair>{{0, 2}}));
  B::UnionDoublePairs({{0, 1}, {1 + 2e-8, 2}}, united);
  EXPECT_EQ(united, (std::vector<DoublePair>{{0, 1}, {1 + 2e-8, 2}}));
  B::UnionDoublePairs({{1, 2}, {1 + 5e-9, 3}}, united);
  EXPECT_EQ(united, (std::vector<DoublePair>{{1, 3}})) << "one start, the larger end";
  B::UnionDoublePairs({}, united);
  EXPECT_TRUE(united.empty());
}

TEST_F(NormalisedBoundaryTest, EdgesOnLinesAndCircles) {
  const LX_TAG_t holed = Keep(fx::BlockWithHole(10, 20, 30, 2));
  const LX_TAG_t filleted = Keep(fx::FilletedBlock(2));
  const Dir x(1, 0, 0), z(0, 0, 1);
  // Along x at y = 0, z = 0, from 0 to 10, measured wherever the reference line lies.
  const int32_t straight = Find(fx::Edges(holed), [](const GeometryData& g) {
    return g.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeLine &&
           std::fabs(g.direction.x) == 1 && g.point.y == 0 && g.point.z == 0;
  });
  const int32_t ring = Find(fx::Edges(holed), OfKind(ZEM::GeometricFindGeometryTypeCircle));
  const int32_t arc = Find(fx::Edges(filleted), [](const GeometryData& g) {
    return g.GetEffectiveGeomType() == ZEM::GeometricFindGeometryTypeCircle && g.point.x == 0;
  });
  ASSERT_TRUE(straight && ring && arc);

  std::unique_ptr<NormalisedEdgeBoundary> line(
      NormalisedEdgeBoundary::Create(straight, GeometryData::CreateLine(Vec(3, 7, 9), -x)));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->GetDoublePairs(), (std::vector<DoublePair>{{-10, 0}}));

  const GeometryData hole = WithX(GeometryData::CreateCircle(Vec(5, 10, 30), z, 2), x);
  std::unique_ptr<NormalisedEdgeBoundary> full(NormalisedEdgeBoundary::Create(ring, hole));
  ASSERT_NE(full, nullptr);
  EXPECT_EQ(full->GetDoublePairs(), (std::vector<DoublePair>{{0, TwoPi}})) << "no vertex";

  // The fillet's quarter arc with the zero angle in its middle wraps.
  const GeometryData end = WithX(GeometryData::CreateCircle(Vec(0, 2, 28), x, 2), Dir(0, -1, 1));
  std::unique_ptr<NormalisedEdgeBoundary> wrapped(NormalisedEdgeBoundary::Create(arc, end));
  ASSERT_NE(wrapped, nullptr);
  ASSERT_EQ(wrapped->GetDoublePairs().size(), 2u);
  EXPECT_EQ(wrapped->GetDoublePairs()[0].first, 0.0);
  EXPECT_NEAR(wrapped->GetDoublePairs()[0].second, Pi / 4, 1e-9);
  EXPECT_NEAR(wrapped->GetDoublePairs()[1].first, 7 * Pi / 4, 1e-9);
  EXPECT_EQ(wrapped->GetDoublePairs()[1].second, TwoPi);
  // Against a full turn on a circle of radius 2: the arc's own length.
  const NormalisedEdgeBoundary turn(DoublePair(0, TwoPi));
  EXPECT_NEAR(wrapped->ComputeOverlap(turn, end), Pi, 1e-9);
  // The same edge with the zero angle outside it does not wrap.
  const GeometryData plain = WithX(end, Dir(0, 1, 0));
  std::unique_ptr<NormalisedEdgeBoundary> once(NormalisedEdgeBoundary::Create(arc, plain));
  ASSERT_NE(once, nullptr);
  EXPECT_EQ(once->GetDoublePairs().size(), 1u);

  EXPECT_EQ(NormalisedEdgeBoundary::Create(straight, GeometryData::CreatePlane(Vec(), z)), nullptr);

  // Pairwise overlaps, first-major and not united; a miss empties the output.
  NormalisedEdgeBoundary out(DoublePair(5, 6));
  const NormalisedEdgeBoundary two(std::vector<DoublePair>{{0, 1}, {2, 3}});
  const NormalisedEdgeBoundary wide(std::vector<DoublePair>{{0.5, 2.5}, {0, 4}});
  EXPECT_TRUE(NormalisedEdgeBoundary::FindOverlapBetweenEntityBoundaries(two, wide, out));
  EXPECT_EQ(out.GetDoublePairs(),
            (std::vector<DoublePair>{{0.5, 1}, {0, 1}, {2, 2.5}, {2, 3}}));
  EXPECT_FALSE(NormalisedEdgeBoundary::FindOverlapBetweenEntityBoundaries(
      two, NormalisedEdgeBoundary(DoublePair(7, 8)), out));
  EXPECT_TRUE(out.IsEmpty());
  // Overlap with itself: own lengths plus the overlaps between its own intervals.
  EXPECT_DOUBLE_EQ(wide.ComputeOverlap(wide, GeometryData::CreateLine(Vec(), x)), 2 + 4 + 2 + 2);
}

// A rectangle in (u, v).
UVLoop Box(double u0, double v0, double u1, double v1) {
  return UVLoop({{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}});
}

TEST_F(NormalisedBoundaryTest, FaceOverlapsMeasuredOnTheReference) {
  const Vec o;
  const Dir x(1, 0, 0), z(0, 0, 1);
  const GeometryData cylinder = WithX(GeometryData::CreateCylinder(o, z, 2), x);
  const GeometryData plane = WithX(GeometryData::CreatePlane(o, z), x);
  const GeometryData torus = WithX(GeometryData::CreateTorus(o, z, 5, 1), x);

  // Overlap u 0..1, v 0..5 inside boxes of 1 x 10 and 2 x 5: the u length times the radius.
  const NormalisedFaceBoundary a(Box(0, 0, 1, 10), nullptr);
  const NormalisedFaceBoundary b(Box(-1, 0, 1, 5), nullptr);
  EXPECT_DOUBLE_EQ(a.ComputeOverlap(b, cylinder), 2.0);

  // Exactly a twentieth of the larger box is not enough; a little more is.
  const NormalisedFaceBoundary big(Box(0, 0, 10, 10), nullptr);
  EXPECT_EQ(big.ComputeOverlap(NormalisedFaceBoundary(Box(9, 5, 10, 10), nullptr), plane), 0.0);
  EXPECT_GT(big.ComputeOverlap(NormalisedFaceBoundary(Box(8.9, 5, 10, 10), nullptr), plane), 0.0);

  // A region inside a hole of the other does not count.
  const std::vector<UVLoop> hole{Box(2, 2, 8, 8)};
  const NormalisedFaceBoundary holed(Box(0, 0, 10, 10), &hole);
  EXPECT_EQ(holed.GetBoundingBox(), (AlignedBox{0, 0, 0, 10, 10, 0})) << "the outer loop's box";
  EXPECT_EQ(holed.ComputeOverlap(NormalisedFaceBoundary(Box(3, 3, 7, 7), nullptr), plane), 0.0);

  // On a plane the longer extent; boxes that only touch have none.
  const NormalisedFaceBoundary strip(Box(0, 0, 4, 1), nullptr);
  EXPECT_DOUBLE_EQ(strip.ComputeOverlap(strip, plane), 4.0);
  EXPECT_EQ(strip.ComputeOverlap(NormalisedFaceBoundary(Box(4, 0, 5, 1), nullptr), plane), 0.0);

  // On a torus the v intervals that wrap over the seam take the middle of their band.
  const auto lengths = strip.ComputeOverlapLengths({{0, 1}}, {{0, 0.5}, {6.0, TwoPi}}, torus);
  const double vmid = (0.5 + TwoPi + 6.0) / 2 - TwoPi;
  EXPECT_NEAR(lengths.first, 5 + std::cos(vmid), 1e-12);
  EXPECT_NEAR(lengths.second, 0.5 + TwoPi - 6.0, 1e-12);
  EXPECT_NEAR(strip.ComputeOverlapFromIntervals({{0, 1}}, {{0, 0.5}, {6.0, TwoPi}}, torus),
              lengths.second, 1e-12)
      << "around the tube";
  EXPECT_EQ(strip.ComputeOverlapLengths({{0, 1}}, {}, torus), std::make_pair(0.0, 0.0));

  // Several regions: the box unites them.
  NormalisedFaceBoundary two(Box(0, 0, 1, 1), nullptr);
  two.AddRegion(Box(5, -2, 6, 0.5), nullptr);
  EXPECT_EQ(two.GetBoundingBox(), (AlignedBox{0, -2, 0, 6, 1, 0}));
  EXPECT_EQ(two.GetRegionCount(), 2);
}

}  // namespace
}  // namespace modeltest
