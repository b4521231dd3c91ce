// The finder's geometry records made from real faces, edges and vertices of stand-in bodies:
// what each kind holds, seen directly and through a placed instance; the comparisons with their
// partial results; mirror and transform round trips; curve intervals of elliptical arcs.
#include <lithocore/lx_testing_holes.h>

#include <cmath>
#include <numbers>

#include "../../model/base/ModelTestSupport.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "model/objects/Instance.h"

namespace modeltest {
namespace {

namespace fx = zem::fixtures;
using Kind = ZEM::GeometricFindGeometryType;

// A quarter turn about z, then a move: exact, so parallel tests see exact directions.
const double kPlaced[4][4] = {{0, -1, 0, 5}, {1, 0, 0, 0}, {0, 0, 1, -2}, {0, 0, 0, 1}};

// Turns kernel faces, edges and vertices into geometry records and checks them against tables of
// expected values. A tag and an optional instance go through Of into a record, which a test may
// then mirror, transform or edit by hand. Compared runs CompareGeometryData and gathers the
// verdict and its five partial results in one Partial, so a row is checked and printed as a whole.
// Wire edges supply the ellipses and B-curves, and the placement kPlaced is shared by the instance
// checks and the round trips.
struct Partial {
  bool identical, sameAxis, samePlane, sameCentre, parallel, sameShape;
  bool operator==(const Partial&) const = default;
};

// The value-initialised Partial has all flags false, so a flag that the comparison leaves
// unwritten reads as false and not as a random value.
Partial Compared(const GeometryData& a, const GeometryData& b) {
  Partial p{};
  p.identical = CompareGeometryData(a, b, &p.sameAxis, &p.samePlane, &p.sameCentre, &p.parallel,
                                    &p.sameShape);
  return p;
}

// Stands in the namespace of Partial, where GoogleTest finds it by argument-dependent lookup;
// otherwise a failing row would print as raw bytes.
std::ostream& operator<<(std::ostream& out, const Partial& p) {
  return out << "identical " << p.identical << " axis " << p.sameAxis << " plane " << p.samePlane
             << " centre " << p.sameCentre << " parallel " << p.parallel << " shape "
             << p.sameShape;
}

// Helpers that make kernel geometry report failure with EXPECT and not ASSERT, because they return
// a value and a fatal assertion needs a void function. A caller may therefore still receive a zero
// tag.
class GeometryDataTest : public SessionTest {
 protected:
  GeometryData Of(int32_t tag, Instance* instance = nullptr) {
    return GeometryData(RefDefPair(tag, instance));
  }
  // The n-th edge of the face whose curve is of the class.
  int32_t EdgeOfClass(int32_t face, int curveClass, int n = 0) {
    // The counter drops only on an edge of the wanted class, because the left side is tested
    // first. With n = 1 the first match lowers it to 0 and the second is returned; too few matches
    // give 0.
    for (LX_TAG_t edge : fx::FaceEdges(face))
      if (m_lx.TopolAskGeometryClass(edge) == curveClass && n-- == 0) return edge;
    return 0;
  }
  LX_TAG_t Countersunk() {
    LXT_hole_t hole{LXT_hole_countersunk, 2, 0, 4, 0, 0, 0};
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_block_with_hole(10, 20, 30, &hole, &body), 0);
    return body;
  }
  // A wire body of one edge on a copy of the curve over the interval; the edge.
  int32_t WireEdge(int32_t curve, double low, double high) {
    // The interval is in the curve's own parameter and may run past one period, as the arc across
    // the origin does.
    LX_INTERVAL_t interval{{low, high}};
    LX_TAG_t body = 0;
    int n = 0;
    LX_TAG_t* edges = nullptr;
    LX_CURVE_make_wire_body_o_t options;
    // Asks for the edge tags, which the kernel returns in an array of its own that has to be freed
    // here.
    options.want_edges = 1;
    EXPECT_EQ(LX_CURVE_make_wire_body_2(1, &curve, &interval, &options, &body, &n, &edges, nullptr),
              0);
    // The tag is copied out before the array is freed. Any count other than one gives 0.
    const int32_t edge = n == 1 ? edges[0] : 0;
    if (edges != nullptr) LX_MEMORY_free(edges);
    return edge;
  }
  static LX_TAG_t Ellipse(double major, double minor) {
    // Centre (1, 2, 3), normal z and major axis x: the point at parameter t is (1 + major cos t, 2
    // + minor sin t, 3). The arc test computes its expected points from these numbers, so a change
    // here must be made there too.
    LX_ELLIPSE_sf_t sf{fx::Axes(fx::Vec(1, 2, 3), fx::Vec(0, 0, 1), fx::Vec(1, 0, 0)), major,
                       minor};
    LX_TAG_t ellipse = 0;
    EXPECT_EQ(LX_ELLIPSE_create(&sf, &ellipse), 0);
    return ellipse;
  }
  static LX_TAG_t Bcurve() {
    double vertex[] = {0, 0, 0, 1, 0, 0, 2, 1, 0, 3, 1, 0};
    int mult[] = {4, 4};
    double knots[] = {0, 1};
    // A cubic with four poles of three coordinates. It needs 4 + 3 + 1 = 8 knots, which the two
    // knots of multiplicity 4 supply, so the curve runs over the parameters 0 to 1.
    LX_BCURVE_sf_t sf{3, 4, 3, 0, vertex, 0, 2, mult, knots, 0, 0};
    LX_TAG_t curve = 0;
    EXPECT_EQ(LX_BCURVE_create(&sf, &curve), 0);
    return curve;
  }
  // kPlaced takes (x, y, z) to (5 - y, x, z - 2). Since z always drops by 2, no point stays where
  // it was, which the checks on moved points rely on.
  Instance* Placed(LX_TAG_t body) {
    Instance* instance = Instance::Create(m_session, ZEMBody(body), kPlaced);
    EXPECT_NE(instance, nullptr);
    return instance;
  }

  LXUtils m_lx;
};

// One row per kind, each entity also seen through a placed instance of its body: the record
// through the instance is the direct record moved by the instance's transform.
TEST_F(GeometryDataTest, FillsEveryKindDirectlyAndThroughAnInstance) {
  const LX_TAG_t block = fx::BlockWithHole(10, 20, 30, 2);
  const LX_TAG_t cone = Countersunk();
  const LX_TAG_t torus = fx::Torus(10, 2);
  const LX_TAG_t sphere = fx::Sphere(3);
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  const int32_t circle = EdgeOfClass(hole, LX_CLASS_circle);
  const int32_t bcurveEdge = WireEdge(Bcurve(), 0.0, 1.0);
  const int32_t ellipseEdge = WireEdge(Ellipse(3, 1), 0.5, 2.0);
  // A negative radius means that the radius is not checked, and body 0 means that there is no body
  // to place, so the instance half of the loop is skipped.
  struct Row {
    const char* name;
    int32_t entity;
    LX_TAG_t body;
    Kind kind;
    DimSysGType solverKind;
    double radius, minor, halfAngle;
  };
  const Row rows[] = {
      {"plane face", fx::FaceOfClass(block, LX_CLASS_plane), block,
       ZEM::GeometricFindGeometryTypePlane, DimSysGTypePlane, 0, 0, 0},
      {"hole", hole, block, ZEM::GeometricFindGeometryTypeCylinder, DimSysGTypeCylinder, 2, 0, 0},
      {"countersink", fx::FaceOfClass(cone, LX_CLASS_cone), cone,
       ZEM::GeometricFindGeometryTypeCone, DimSysGTypeCone, -1, 0, std::numbers::pi / 4},
      {"torus", fx::FaceOfClass(torus, LX_CLASS_torus), torus, ZEM::GeometricFindGeometryTypeTorus,
       DimSysGTypeTorus, 10, 2, 0},
      {"sphere", fx::FaceOfClass(sphere, LX_CLASS_sphere), sphere,
       ZEM::GeometricFindGeometryTypeSphere, DimSysGTypeSphere, 3, 0, 0},
      {"straight edge", EdgeOfClass(fx::FaceOfClass(block, LX_CLASS_plane), LX_CLASS_line), block,
       ZEM::GeometricFindGeometryTypeLine, DimSysGTypeLine, 0, 0, 0},
      {"circular edge", circle, block, ZEM::GeometricFindGeometryTypeCircle, DimSysGTypeCircle, 2,
       0, 0},
      {"vertex", fx::Vertices(block)[0], block, ZEM::GeometricFindGeometryTypePoint,
       DimSysGTypePoint, 0, 0, 0},
      {"b-curve edge", bcurveEdge, 0, ZEM::GeometricFindGeometryTypeBCurve, DimSysGTypeSplineCurve,
       0, 0, 0},
      {"elliptical edge", ellipseEdge, 0, ZEM::GeometricFindGeometryTypeEllipse, DimSysGTypeEllipse,
       3, 1, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    ASSERT_NE(row.entity, 0);
    const GeometryData direct = Of(row.entity);
    EXPECT_EQ(direct.tag, row.entity);
    EXPECT_EQ(direct.geometryType, row.kind);
    EXPECT_EQ(direct.dimSysType, row.solverKind);
    // The radius of a cone depends on where along the axis the record takes its point, so the
    // countersink row leaves it open with -1.
    if (row.radius >= 0) {
      EXPECT_NEAR(direct.radius, row.radius, 1e-12);
    }
    EXPECT_NEAR(direct.minorRadius, row.minor, 1e-12);
    EXPECT_NEAR(direct.halfAngle, row.halfAngle, 1e-12);
    // Only planes carry a face sense; the curved faces in the table have 0 just like the edges and
    // the vertex.
    EXPECT_EQ(direct.faceSense != 0, row.kind == ZEM::GeometricFindGeometryTypePlane);
    EXPECT_EQ(direct.hasParameterInterval, row.kind == ZEM::GeometricFindGeometryTypeBCurve ||
                                               row.kind == ZEM::GeometricFindGeometryTypeEllipse);
    // The two comparisons part ways here: AreGeometriesIdentical refuses a B-curve even against
    // itself, while CompareGeometryData accepts it. The continue is needed because the general
    // check below expects a record to be identical to itself.
    if (row.kind == ZEM::GeometricFindGeometryTypeBCurve) {
      EXPECT_EQ(direct.parameterStart, 0.0);
      EXPECT_EQ(direct.parameterEnd, 1.0);
      EXPECT_FALSE(GeometryData::AreGeometriesIdentical(direct, direct)) << "never identical";
      EXPECT_TRUE(CompareGeometryData(direct, direct, nullptr, nullptr, nullptr, nullptr, nullptr));
      continue;
    }
    EXPECT_TRUE(GeometryData::AreGeometriesIdentical(direct, direct));
    if (row.body == 0) continue;
    Instance* instance = Placed(row.body);
    const GeometryData seen = Of(row.entity, instance);
    EXPECT_EQ(seen.instance, instance);
    // Moves the direct record by the instance's own transform, an independent way to the geometry
    // that the constructor reads through the instance.
    const GeometryData moved = direct.Transform(instance->GetXform());
    EXPECT_TRUE(CompareGeometryData(seen, moved, nullptr, nullptr, nullptr, nullptr, nullptr))
        << Compared(seen, moved);
    // Without this check an instance that was ignored on both ways would go unnoticed.
    EXPECT_FALSE(Vec::IsEqual(seen.point, direct.point)) << "the instance moves the point";
  }
}

// A face's oriented direction is its outward normal, whatever the sense of its surface.
TEST_F(GeometryDataTest, PlanarFacesPointOutwards) {
  const LX_TAG_t block = fx::Block(10, 20, 30);
  // The middle of a block that spans 0 to 10, 0 to 20 and 0 to 30.
  const Vec centre(5, 10, 15);
  for (LX_TAG_t face : fx::Faces(block)) {
    const GeometryData record = Of(face);
    // The block is convex, so an outward normal points away from the centre. For the top face the
    // product is (0, 0, 1) times an offset with z = 15, which gives 15 wherever on the plane the
    // record's point lies.
    EXPECT_GT(Vec::Dot(record.orientedDirection, record.point - centre), 0.0);
    // Sense 1 keeps the surface direction exactly, so plain equality is right here; the reversed
    // direction is compared with a tolerance.
    EXPECT_EQ(record.orientedDirection == record.direction, record.faceSense == 1);
    if (record.faceSense == -1) {
      EXPECT_TRUE(Vec::IsEqual(record.orientedDirection, -record.direction));
    }
  }
  for (bool flip : {false, true}) {
    // The flipped sheet keeps its surface direction and turns only its sense, so the oriented
    // direction becomes the opposite of the surface's.
    const GeometryData sheet = Of(fx::Faces(fx::Sheet(flip))[0]);
    EXPECT_EQ(sheet.faceSense, flip ? -1 : 1);
    EXPECT_TRUE(Vec::IsEqual(sheet.orientedDirection, flip ? -sheet.direction : sheet.direction));
  }
  // A bare surface has no sense to take.
  LX_PLANE_sf_t sf{fx::Axes()};
  LX_TAG_t plane = 0;
  ASSERT_EQ(LX_PLANE_create(&sf, &plane), 0);
  EXPECT_EQ(Of(plane).faceSense, 0);
}

TEST_F(GeometryDataTest, FailedFillsAndSubtypes) {
  const LX_TAG_t block = fx::BlockWithHole(10, 20, 30, 2);
  // A body is neither face, edge nor vertex, so the fill fails. The record is left with the kind
  // past the last, the point type for the solver and no tag, and it does not even equal itself.
  const GeometryData none = Of(block);
  EXPECT_EQ(none.geometryType, ZEM::GeometricFindGeometryTypeMax);
  EXPECT_EQ(none.dimSysType, DimSysGTypePoint);
  EXPECT_EQ(none.tag, 0);
  EXPECT_FALSE(GeometryData::AreGeometriesIdentical(none, none));
  EXPECT_EQ(GeometryData().dimSysType, DimSysGTypeCylinder) << "the default differs from a failure";

  const LX_TAG_t sphere = fx::Sphere(3);
  GeometryData record;
  // A false result does not mean an empty record. The sphere is filled in first, then the axis is
  // refused because a sphere has none, and the subtype stays at the boundary.
  EXPECT_FALSE(
      record.SetGeometryData(RefDefPair(fx::Faces(sphere)[0], nullptr), GeometrySubtypeAxis));
  EXPECT_EQ(record.geometryType, ZEM::GeometricFindGeometryTypeSphere) << "geometry stays";
  EXPECT_EQ(record.GetSubType(), GeometrySubtypeBoundary);
  EXPECT_TRUE(record.HasCentre());
  EXPECT_FALSE(record.HasAxis());

  const LX_TAG_t torus = fx::Torus(10, 2);
  ASSERT_TRUE(
      record.SetGeometryData(RefDefPair(fx::Faces(torus)[0], nullptr), GeometrySubtypeAxis));
  // With the axis subtype the torus acts as a line, while geometryType still names the surface it
  // came from. HasAxis and HasCentre follow the effective kind.
  EXPECT_EQ(record.GetEffectiveGeomType(), ZEM::GeometricFindGeometryTypeLine);
  EXPECT_EQ(record.geometryType, ZEM::GeometricFindGeometryTypeTorus);
  EXPECT_TRUE(record.HasAxis());
  EXPECT_FALSE(record.HasCentre()) << "a line has no centre";
  // The effective kind decides what further subtypes are allowed.
  EXPECT_FALSE(record.SetSubType(GeometrySubtypeCentre));
  // A refused subtype leaves the one set before in place.
  EXPECT_EQ(record.GetSubType(), GeometrySubtypeAxis);

  GeometryData hole = Of(fx::FaceOfClass(block, LX_CLASS_cyl));
  // A cylinder has neither one centre nor one plane, so of the three subtypes tried only the axis
  // is taken.
  EXPECT_FALSE(hole.SetSubType(GeometrySubtypeCentre));
  EXPECT_FALSE(hole.SetSubType(GeometrySubtypePlane));
  EXPECT_TRUE(hole.SetSubType(GeometrySubtypeAxis));
}

// The comparisons on records of real entities, and on records made from them where no body
// gives the case.
TEST_F(GeometryDataTest, ComparisonsAndTheirPartialResults) {
  const LX_TAG_t bosses = fx::BlockWithBossRow(2);
  const LX_TAG_t grid = fx::BlockWithHoleGrid(2, 1);
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t cone = Countersunk();
  const LX_TAG_t torus = fx::Torus(10, 2);
  const LX_TAG_t sphere = fx::Sphere(3);
  // The boss tops: the planar faces at the row's full height.
  std::vector<int32_t> tops;
  for (LX_TAG_t face : fx::Faces(bosses)) {
    const GeometryData r = Of(face);
    // The direction is taken without its sign, since a surface may point either way whatever its
    // face's outward side.
    if (r.geometryType == ZEM::GeometricFindGeometryTypePlane && DoubleEqual(r.point.z, 34) &&
        DoubleEqual(std::abs(r.direction.z), 1))
      tops.push_back(face);
  }
  ASSERT_EQ(tops.size(), 2u);
  const int32_t holeA = fx::FaceOfClass(grid, LX_CLASS_cyl, 0);
  const int32_t holeB = fx::FaceOfClass(grid, LX_CLASS_cyl, 1);
  // Finds the face by its outward normal and its offset along that normal. The top gives 30 times
  // 1 = 30 and the bottom 0 times -1 = 0, so the sign of the offset follows the normal.
  auto face = [&](const Dir& normal, double offset) {
    for (LX_TAG_t f : fx::Faces(block)) {
      const GeometryData r = Of(f);
      if (Vec::IsEqual(r.orientedDirection, normal) &&
          DoubleEqual(Vec::Dot(r.point, r.orientedDirection), offset))
        return f;
    }
    // Written as LX_TAG_t so that both returns deduce the same type.
    return LX_TAG_t(0);
  };
  const int32_t top = face(Dir(0, 0, 1), 30), bottom = face(Dir(0, 0, -1), 0);
  const int32_t side = face(Dir(1, 0, 0), 10);
  // Which end of the hole comes first is up to the order of the face's edges. The row that
  // compares the first edge's plane with the top face holds only if that edge is at z = 30.
  const int32_t circleTop = EdgeOfClass(holeA, LX_CLASS_circle, 0);
  const int32_t circleBottom = EdgeOfClass(holeA, LX_CLASS_circle, 1);
  ASSERT_TRUE(top && bottom && side && holeA && holeB && circleTop && circleBottom);

  // Only for subtypes that the kind allows, since a refused one fails the expectation here.
  auto withSubtype = [&](int32_t tag, GeometrySubtype subtype) {
    GeometryData r;
    EXPECT_TRUE(r.SetGeometryData(RefDefPair(tag, nullptr), subtype));
    return r;
  };
  // Takes the record by value, so the original keeps its point and can serve as the other side of
  // the same row.
  auto shifted = [](GeometryData r, const Vec& by) {
    r.point = r.point + by;
    return r;
  };
  const GeometryData countersink = Of(fx::FaceOfClass(cone, LX_CLASS_cone));
  // The same cone's axis and half angle, its radius taken 1 further along the axis: another
  // apex. And the same apex with the axis reversed.
  GeometryData otherApex = shifted(countersink, countersink.direction);
  Vec apex;
  ASSERT_TRUE(countersink.GetConeApex(apex));
  GeometryData reversedCone = countersink;
  reversedCone.direction = -countersink.direction;
  // The section of radius r lies r / tan(half angle) from the apex. At this cone's half angle of
  // pi / 4 the tangent is 1, so the new point stands one radius away from the apex.
  reversedCone.point =
      apex - (countersink.radius / std::tan(countersink.halfAngle)) * reversedCone.direction;
  const GeometryData ring = Of(fx::FaceOfClass(torus, LX_CLASS_torus));
  const GeometryData ball = Of(fx::Faces(sphere)[0]);
  GeometryData ellipse = Of(WireEdge(Ellipse(3, 1), 0.5, 2.0));
  ASSERT_TRUE(ellipse.hasReferenceDirection);
  // The same ellipse without its major axis. The row with two such records expects a common centre
  // and nothing more, not even a common plane.
  GeometryData bareEllipse = ellipse;
  bareEllipse.hasReferenceDirection = false;

  struct Row {
    const char* name;
    GeometryData a, b;
    Partial expected;
  };
  // Expected flags stand in the order of Partial: identical, axis, plane, centre, parallel, shape.
  // For the boss tops, true at the first, third and fifth place means identical, coplanar and
  // parallel planes; empty braces mean that no flag is set. The spheres 5e-9 and 2e-8 apart stand
  // on either side of the distance tolerance: the nearer pair is identical, the farther pair has
  // nothing in common. The tori 2e-8 apart lose even the parallel flag, though their directions
  // agree.
  const Row rows[] = {
      {"coplanar boss tops", Of(tops[0]), Of(tops[1]), {true, false, true, false, true, false}},
      {"opposite faces", Of(top), Of(bottom), {false, false, false, false, true, false}},
      {"perpendicular faces", Of(top), Of(side), {}},
      {"a hole and itself", Of(holeA), Of(holeA), {true, true, false, false, true, true}},
      {"holes of a grid", Of(holeA), Of(holeB), {false, false, false, false, true, false}},
      {"a hole and its edge differ in kind", Of(holeA), Of(circleTop), {}},
      {"the hole's axis and its edge's axis",
       withSubtype(holeA, GeometrySubtypeAxis),
       withSubtype(circleTop, GeometrySubtypeAxis),
       {true, true, false, false, true, false}},
      {"the edge's plane and a face at its height",
       withSubtype(circleTop, GeometrySubtypePlane),
       Of(top),
       {true, false, true, false, true, false}},
      {"the hole's two edges", Of(circleTop), Of(circleBottom), {}},
      {"the two edges' centres on the axis",
       withSubtype(circleTop, GeometrySubtypeCentre),
       withSubtype(circleBottom, GeometrySubtypeCentre),
       {}},
      {"a cone and itself", countersink, countersink, {true, true, false, false, true, true}},
      {"coaxial cones with other apexes",
       countersink,
       otherApex,
       {false, true, false, false, true, true}},
      {"one apex, axes reversed",
       countersink,
       reversedCone,
       {false, true, false, false, true, true}},
      {"a torus and itself", ring, ring, {true, true, true, true, true, true}},
      {"tori 2e-8 apart on the axis",
       ring,
       shifted(ring, 2e-8 * ring.direction),
       {false, false, false, false, false, false}},
      {"spheres 5e-9 apart",
       ball,
       shifted(ball, Vec(5e-9, 0, 0)),
       {true, false, false, true, false, true}},
      {"spheres 2e-8 apart", ball, shifted(ball, Vec(2e-8, 0, 0)), {}},
      {"an ellipse and itself", ellipse, ellipse, {true, true, true, true, true, true}},
      {"ellipses without major axes",
       bareEllipse,
       bareEllipse,
       {false, false, false, true, false, false}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Compared(row.a, row.b), row.expected);
  }
  // AreGeometriesIdentical is looser than CompareGeometryData on cones: it accepts both pairs that
  // the table above marks as not identical.
  EXPECT_TRUE(GeometryData::AreGeometriesIdentical(countersink, otherApex));
  EXPECT_TRUE(GeometryData::AreGeometriesIdentical(countersink, reversedCone));
  EXPECT_FALSE(GeometryData::AreGeometriesIdentical(bareEllipse, bareEllipse));
  // The distance to the apex is radius / tan(half angle), which has no value at a half angle of 0,
  // so the call reports failure.
  EXPECT_FALSE(GeometryData::CreateCone(Vec(), Dir(0, 0, 1), 1, 0).GetConeApex(apex))
      << "no apex without a half angle";

  bool parallel = false;
  EXPECT_TRUE(GeometryDataTagAxesCoincident(holeA, circleTop, &parallel));
  EXPECT_TRUE(parallel);
  // The holes' axes are parallel but apart, so the result is false while the flag is true; a
  // caller can tell the two cases apart.
  EXPECT_FALSE(GeometryDataTagAxesCoincident(holeA, holeB, &parallel));
  EXPECT_TRUE(parallel);
  EXPECT_TRUE(GeometryDataTagDirectionsPerpendicular(top, side));
  EXPECT_FALSE(GeometryDataTagDirectionsPerpendicular(top, bottom));
}

// Which centre lies on which axis or plane, in the order of the senses.
TEST_F(GeometryDataTest, LiesOnSenses) {
  const LX_TAG_t block = fx::BlockWithHole(10, 20, 30, 2);
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  const GeometryData cylinder = Of(hole);
  const GeometryData circle = Of(EdgeOfClass(hole, LX_CLASS_circle));
  GeometryData capPlane;
  for (LX_TAG_t face : fx::Faces(block)) {
    const GeometryData r = Of(face);
    // The centre of the hole's edge lies inside the outline of the block, so of the planar faces
    // only the one that the edge bounds contains it.
    if (r.geometryType == ZEM::GeometricFindGeometryTypePlane &&
        IsPointOnPlane(circle.point, r.point, r.direction))
      capPlane = r;
  }
  ASSERT_EQ(capPlane.geometryType, ZEM::GeometricFindGeometryTypePlane);
  // The plane through the hole's axis, across the block.
  const GeometryData across = GeometryData::CreatePlane(cylinder.point, Dir(1, 0, 0));
  // The lists hold the expected senses, and an empty list means that the call returns false. On an
  // axis, 1 stands for the first record's centre on the second's axis and 0 for the reverse. On a
  // plane, 2 is the first record's centre and 3 its axis in the second's plane, while 0 is the
  // second's centre in the first's plane.
  struct Row {
    const char* name;
    GeometryData a, b;
    std::vector<int> onAxis, onPlane;
  };
  const Row rows[] = {
      {"edge and hole", circle, cylinder, {1}, {}},
      {"hole and edge", cylinder, circle, {0}, {}},
      {"edge and the face it bounds", circle, capPlane, {}, {2}},
      {"face and edge", capPlane, circle, {}, {0}},
      {"hole and a plane through its axis", cylinder, across, {}, {3}},
      {"edge and that plane: its centre and axis", circle, across, {}, {2, 3}},
      {"hole and the face", cylinder, capPlane, {}, {}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The stray 7 shows that the list is emptied before it is filled. The plane call then receives
    // the axis result and has to drop that in the same way.
    std::vector<int> senses{7};
    EXPECT_EQ(GeometryDataLiesOnAxisSenses(row.a, row.b, senses), !row.onAxis.empty());
    EXPECT_EQ(senses, row.onAxis);
    EXPECT_EQ(GeometryDataLiesOnPlaneSenses(row.a, row.b, senses), !row.onPlane.empty());
    EXPECT_EQ(senses, row.onPlane);
  }
}

// Same shape and possible offsets, on faces of real bodies and on records made where no body
// gives the case.
TEST_F(GeometryDataTest, SameShapesAndOffsets) {
  const LX_TAG_t grid = fx::BlockWithHoleGrid(2, 1);
  const int32_t holeA = fx::FaceOfClass(grid, LX_CLASS_cyl, 0);
  const int32_t holeB = fx::FaceOfClass(grid, LX_CLASS_cyl, 1);
  std::vector<int32_t> zFaces, yFaces;
  for (LX_TAG_t face : fx::Faces(grid)) {
    const GeometryData r = Of(face);
    // Needed because the holes run along z as well: without it their cylinders would land in
    // zFaces and the count of two would fail.
    if (r.geometryType != ZEM::GeometricFindGeometryTypePlane) continue;
    // Unit directions of a block's faces have components of 0 or 1 in size, so 0.5 separates them,
    // and the absolute value accepts either sense.
    if (std::abs(r.direction.z) > 0.5) zFaces.push_back(face);
    if (std::abs(r.direction.y) > 0.5) yFaces.push_back(face);
  }
  ASSERT_EQ(zFaces.size(), 2u);
  ASSERT_FALSE(yFaces.empty());
  const GeometryData cone = Of(fx::FaceOfClass(fx::Cone(2, 2), LX_CLASS_cone));
  const Vec origin(0, 0, 0);
  const Dir z(0, 0, 1), x(1, 0, 0);
  // The two shape columns differ only in whether the directions must be parallel too. Crossed
  // cylinders of radius 2 therefore give false and then true.
  struct Row {
    const char* name;
    GeometryData a, b;
    bool sameShape, sameShapeAnyDirection, offset;
  };
  // An offset needs surfaces that differ only by a constant distance. Cylinders of radius 2 and 3
  // on one axis qualify although their points lie 5 apart along it; tori may differ in the minor
  // radius, 2 against 3, but not in the major, 10 against 11. Cones count as one shape by their
  // half angle alone, whatever the radius at their points, yet opposed axes rule out the offset.
  // Spheres ignore direction altogether.
  const Row rows[] = {
      {"parallel holes of one radius", Of(holeA), Of(holeB), true, true, false},
      {"top and bottom", Of(zFaces[0]), Of(zFaces[1]), false, false, true},
      {"top and side", Of(zFaces[0]), Of(yFaces[0]), false, false, false},
      {"hole and top", Of(holeA), Of(zFaces[0]), false, false, false},
      {"hole and cone", Of(holeA), cone, false, false, false},
      {"coaxial cylinders of two radii", GeometryData::CreateCylinder(origin, z, 2),
       GeometryData::CreateCylinder(Vec(0, 0, 5), z, 3), false, false, true},
      {"crossed cylinders of one radius", GeometryData::CreateCylinder(origin, z, 2),
       GeometryData::CreateCylinder(origin, x, 2), false, true, false},
      {"spheres of one radius, turned", GeometryData::CreateSphere(origin, z, 3),
       GeometryData::CreateSphere(Vec(9, 0, 0), x, 3), true, true, false},
      {"concentric spheres", GeometryData::CreateSphere(origin, z, 3),
       GeometryData::CreateSphere(origin, z, 4), false, false, true},
      {"tori of two minor radii", GeometryData::CreateTorus(origin, z, 10, 2),
       GeometryData::CreateTorus(origin, z, 10, 3), false, false, true},
      {"tori of two major radii", GeometryData::CreateTorus(origin, z, 10, 2),
       GeometryData::CreateTorus(origin, z, 11, 2), false, false, false},
      {"cones of one angle on one axis", GeometryData::CreateCone(origin, z, 2, 0.5),
       GeometryData::CreateCone(Vec(0, 0, 3), z, 1, 0.5), true, true, true},
      {"cones of one angle, axes opposed", GeometryData::CreateCone(origin, z, 2, 0.5),
       GeometryData::CreateCone(Vec(0, 0, 3), Dir(0, 0, -1), 1, 0.5), true, true, false},
      {"points", GeometryData::CreatePoint(origin), GeometryData::CreatePoint(origin), false,
       false, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(GeometryDataSameShape(row.a, row.b, true), row.sameShape);
    EXPECT_EQ(GeometryDataSameShape(row.a, row.b, false), row.sameShapeAnyDirection);
    EXPECT_EQ(GeometricFinder::OffsetFinder::CheckGeometricOffset(row.a, row.b), row.offset);
  }
  EXPECT_TRUE(EntityDirectionsParallel(holeA, holeB));
  // Unlike kinds are compared by direction alone: the hole's axis and the normal of the top or
  // bottom face both run along z.
  EXPECT_TRUE(EntityDirectionsParallel(holeA, zFaces[0]));
  EXPECT_FALSE(EntityDirectionsParallel(holeA, yFaces[0]));

  // An axis lies in a plane only along it and through it; a point has no axis.
  const GeometryData floor = GeometryData::CreatePlane(origin, z);
  // The axis along x through the origin lies in z = 0. Raised to z = 1 it is still parallel but
  // outside the plane, and turned to z it stands across it, so both conditions are needed.
  EXPECT_TRUE(GeometryDataAxisInPlane(GeometryData::CreateCircle(origin, x, 1), floor));
  EXPECT_FALSE(GeometryDataAxisInPlane(GeometryData::CreateCircle(Vec(0, 0, 1), x, 1), floor));
  EXPECT_FALSE(GeometryDataAxisInPlane(GeometryData::CreateCircle(origin, z, 1), floor));
  EXPECT_FALSE(GeometryDataAxisInPlane(GeometryData::CreatePoint(origin), floor));
}

// The lies-on predicates accept only the kinds that bear an axis, a plane or a centre: a table
// over every pair of kinds (and a kind past the last), placed so that the geometry always holds.
TEST_F(GeometryDataTest, LiesOnPredicatesAcceptOnlyTheirKinds) {
  // Bit n for kind n, as the three kind sets are defined.
  constexpr unsigned axisKinds = 0x26E, planeKinds = 0x249, centreKinds = 0x2D8;
  // Sets only what the predicates are to see, and leaves the other fields at their defaults. The
  // cast lets the loops pass 10, one past the last kind.
  const auto record = [](int kind, const Dir& direction) {
    GeometryData g;
    g.geometryType = static_cast<Kind>(kind);
    g.point = Vec(0, 0, 0);
    g.direction = direction;
    return g;
  };
  // Shifts the kind's bit to the lowest place. For the axis set, 0x26E shifted by 3 is 0x4D, which
  // is odd, so kind 3 has an axis; shifted by 4 it is 0x26, which is even, so kind 4 has none.
  // Kind 10 is turned away before the shift.
  const auto in = [](unsigned set, int kind) { return kind < 10 && ((set >> kind) & 1u) != 0; };
  for (int a = 0; a <= 10; ++a) {
    for (int b = 0; b <= 10; ++b) {
      SCOPED_TRACE(testing::Message() << "kinds " << a << " and " << b);
      // a's axis along x through the origin, b's axis along z: a lies in b's plane and its
      // centre on b's axis whenever the kinds allow.
      const GeometryData ga = record(a, Dir(1, 0, 0));
      const GeometryData gb = record(b, Dir(0, 0, 1));
      // The direction x is perpendicular to the normal z and both points are the origin, so the
      // geometry is satisfied and the kinds alone decide.
      EXPECT_EQ(GeometryDataAxisInPlane(ga, gb), in(axisKinds, a) && in(planeKinds, b));
      EXPECT_EQ(GeometryDataCentreOnAxis(ga, gb), in(centreKinds, a) && in(axisKinds, b));
      EXPECT_EQ(GeometryDataCentreInPlane(ga, gb), in(centreKinds, a) && in(planeKinds, b));
      // Coincident planes ask no kind at all.
      EXPECT_TRUE(GeometryDataPlanesCoincident(gb, record(a, Dir(0, 0, -1)), nullptr));
    }
  }
  // Where the geometry misses, no kind helps; the parallel flag is written on its own.
  const GeometryData floor = GeometryData::CreatePlane(Vec(0, 0, 0), Dir(0, 0, 1));
  const GeometryData lifted = GeometryData::CreatePlane(Vec(0, 0, 1), Dir(0, 0, 1));
  // The sphere of radius 2 reaches through the floor, but its centre is 1 above it, and only the
  // centre counts.
  EXPECT_FALSE(GeometryDataCentreInPlane(GeometryData::CreateSphere(Vec(0, 0, 1), Dir(0, 0, 1), 2),
                                         floor));
  EXPECT_FALSE(GeometryDataCentreOnAxis(GeometryData::CreatePoint(Vec(1, 0, 0)),
                                        GeometryData::CreateLine(Vec(0, 0, 0), Dir(0, 0, 1))));
  bool parallel = false;
  // Planes one unit apart are not coincident, yet the flag reports them parallel, so it must not
  // be read as the verdict.
  EXPECT_FALSE(GeometryDataPlanesCoincident(lifted, floor, &parallel));
  EXPECT_TRUE(parallel);
}

// Mirroring twice in one plane and moving there and back give the record again; a mirror
// describes no entity but keeps a reflected reference direction.
TEST_F(GeometryDataTest, MirrorAndTransformRoundTrips) {
  const LX_TAG_t block = fx::BlockWithHole(10, 20, 30, 2);
  const int32_t hole = fx::FaceOfClass(block, LX_CLASS_cyl);
  GeometryData face = Of(fx::FaceOfClass(block, LX_CLASS_plane));
  // The plane's reference direction is computed up front, so the loop also covers a face that has
  // one to reflect.
  ASSERT_TRUE(face.CalculateReferenceDirection(true));
  // The order matters: the checks after the loop take the hole as record 1 and the torus as record
  // 3.
  const std::vector<GeometryData> records{
      face,
      Of(hole),
      Of(fx::FaceOfClass(Countersunk(), LX_CLASS_cone)),
      Of(fx::FaceOfClass(fx::Torus(10, 2), LX_CLASS_torus)),
      Of(fx::Faces(fx::Sphere(3))[0]),
      Of(EdgeOfClass(hole, LX_CLASS_circle)),
      Of(fx::Vertices(block)[0]),
      Of(WireEdge(Ellipse(3, 1), 0.5, 2.0)),
  };
  // Slanted to all three axes, so a reflection mixes the coordinates and a swapped or forgotten
  // component cannot go unnoticed. The records' points must lie off this plane, or the check that
  // the image has moved would fail.
  const GeometryData mirror = GeometryData::CreatePlane(Vec(-7, 2, 3), Dir(1, 2, 2));
  Xform placed;
  Xform::SetFromMatrix4x4(placed, &kPlaced[0][0]);
  // The inverse of kPlaced, row by row: (x, y, z) goes to (y, 5 - x, z + 2). The point (1, 2, 3)
  // is placed at (3, 1, 1) and comes back as (1, 2, 3). A change of kPlaced needs a new inverse
  // here.
  const double back[16] = {0, 1, 0, 0, -1, 0, 0, 5, 0, 0, 1, 2, 0, 0, 0, 1};
  for (const GeometryData& record : records) {
    SCOPED_TRACE(record.geometryType);
    const GeometryData image = record.Mirror(mirror);
    EXPECT_EQ(image.tag, 0);
    EXPECT_EQ(image.instance, nullptr);
    EXPECT_EQ(image.hasReferenceDirection, record.hasReferenceDirection);
    EXPECT_FALSE(Vec::IsEqual(image.point, record.point));
    const GeometryData twice = image.Mirror(mirror);
    EXPECT_TRUE(CompareGeometryData(twice, record, nullptr, nullptr, nullptr, nullptr, nullptr))
        << Compared(twice, record);
    const GeometryData there = record.Transform(placed);
    // The way back uses the other function with both radius changes at 0, so the two transform
    // functions are checked against each other.
    const GeometryData again = there.TransformAndResize(1, back, 0, 0);
    EXPECT_TRUE(CompareGeometryData(again, record, nullptr, nullptr, nullptr, nullptr, nullptr))
        << Compared(again, record);
  }
  // Without a matrix the point stays, and the two amounts are added to the radii: 10 + 0.5 = 10.5
  // and 2 - 0.25 = 1.75. These values are exact in binary, so plain equality holds.
  const GeometryData grown = records[3].TransformAndResize(6, nullptr, 0.5, -0.25);
  EXPECT_EQ(grown.radius, 10.5);
  EXPECT_EQ(grown.minorRadius, 1.75);
  EXPECT_TRUE(Vec::IsEqual(grown.point, records[3].point));

  // The reference direction of a face seen through an instance is turned with it.
  Instance* instance = Placed(block);
  GeometryData seen = Of(face.tag, instance);
  ASSERT_TRUE(seen.CalculateReferenceDirection(true));
  // Only the rotation applies to a direction; the move by (5, 0, -2) must not show in it.
  EXPECT_TRUE(
      Vec::IsEqual(seen.referenceDirection, Xform::RotateDir(placed, face.referenceDirection)));
  EXPECT_FALSE(seen.CalculateReferenceDirection(true)) << "a stored one is kept";
  // The argument tells whether a stored direction is kept: true leaves it and returns false, as
  // just seen, while false computes it again and returns true.
  EXPECT_TRUE(seen.CalculateReferenceDirection(false));
  EXPECT_FALSE(records[1].Transform(placed).CalculateReferenceDirection(false)) << "no plane";
}

// An elliptical arc keeps the part of the curve it covers, also across the parameter origin; a
// ring edge covers the whole curve. Parameters outside the interval are taken only within the
// linear tolerance.
TEST_F(GeometryDataTest, EllipticalArcIntervals) {
  const LX_TAG_t ellipse = Ellipse(3, 1);
  struct Row {
    const char* name;
    double low, high;
  };
  // The second arc runs from 5.5 to about 6.98 and so passes 2 pi, about 6.28, on the way.
  const Row rows[] = {{"inside one period", 0.5, 2.0},
                      {"across the origin", 5.5, 0.7 + 2 * std::numbers::pi}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const int32_t edge = WireEdge(ellipse, row.low, row.high);
    const GeometryData record = Of(edge);
    ASSERT_TRUE(record.hasParameterInterval);
    EXPECT_LT(record.parameterStart, record.parameterEnd);
    // Start stays below end across the origin as well, and the length is kept: 1.5 for the first
    // arc and about 1.48 for the second.
    EXPECT_NEAR(record.parameterEnd - record.parameterStart, row.high - row.low, 1e-9);
    std::vector<int32_t> vertices;
    ASSERT_EQ(m_lx.EdgeAskVertices(edge, vertices), 2);
    Vec first, last, start, end;
    // Starts at a value that neither arc contains, so the comparison below shows that the call has
    // written it.
    double parameter = -1;
    ASSERT_TRUE(record.GetCurveDataAtFirstParameter(&first, nullptr, nullptr, &parameter));
    EXPECT_EQ(parameter, record.parameterStart);
    ASSERT_TRUE(record.GetCurveDataAtLastParameter(&last, nullptr, nullptr, nullptr));
    ASSERT_NE(m_lx.GetAnalyticData(vertices[0], nullptr, nullptr, &start, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
              0);
    ASSERT_NE(m_lx.GetAnalyticData(vertices[1], nullptr, nullptr, &end, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr),
              0);
    // Either order is accepted, since the first vertex of the edge need not be the end with the
    // lower parameter.
    EXPECT_TRUE((Vec::IsEqual(first, start) && Vec::IsEqual(last, end)) ||
                (Vec::IsEqual(first, end) && Vec::IsEqual(last, start)));
    // The middle of the record's interval lies on the arc, not on the rest of the curve.
    Vec middle, expected;
    ASSERT_TRUE(record.GetCurveDataAtParameter((record.parameterStart + record.parameterEnd) / 2,
                                               &middle, nullptr, nullptr));
    const double t = (row.low + row.high) / 2;
    // For the second arc t is about 6.24, which gives roughly (4.0, 1.96, 3). The middle of the
    // remaining part of the ellipse would be near x = -2, so a record that kept the wrong part
    // fails clearly.
    expected = Vec(1 + 3 * std::cos(t), 2 + std::sin(t), 3);
    EXPECT_TRUE(Vec::IsEqual(middle, expected)) << middle.x << " " << middle.y;

    // A parameter 5e-9 before the start is still accepted and one 2e-8 before it is refused, so
    // the limit lies between them; the end refuses 2e-8 too.
    EXPECT_TRUE(
        record.GetCurveDataAtParameter(record.parameterStart - 5e-9, &middle, nullptr, nullptr));
    EXPECT_FALSE(
        record.GetCurveDataAtParameter(record.parameterStart - 2e-8, &middle, nullptr, nullptr));
    EXPECT_FALSE(
        record.GetCurveDataAtParameter(record.parameterEnd + 2e-8, &middle, nullptr, nullptr));
  }
  // The closed curve has no end vertices to limit it, and the record then covers the full period
  // from 0 to 2 pi.
  const GeometryData whole = Of(WireEdge(ellipse, 0, 2 * std::numbers::pi));
  ASSERT_TRUE(whole.hasParameterInterval);
  EXPECT_EQ(whole.parameterStart, 0.0);
  EXPECT_NEAR(whole.parameterEnd, 2 * std::numbers::pi, 1e-12);
  EXPECT_FALSE(Of(ellipse).hasParameterInterval) << "a bare curve has no interval";
}

}  // namespace
}  // namespace modeltest
