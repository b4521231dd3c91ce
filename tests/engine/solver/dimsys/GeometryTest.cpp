// Geometry nodes of model entities on real bodies: which queries each kind of entity answers
// and with what, placed and local; the face-centre location; substitutes; the two creators on
// b-surfaces; spline nodes in the solver; the text of a node with many equivalent tags; and
// late geometry binding to its entity.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <cmath>
#include <functional>

#include "DimSysTestSupport.h"
#include "finders/relationships/GeometryData.h"
#include "fixtures/Fixtures.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/LateGeometry.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;

// Makes nodes for faces, edges, vertices and loose spline geometry, and compares their answers
// with the fixture's dimensions or with what the kernel says through LXUtils. Placed answers are
// checked against the unplaced ones moved by a plain shift along z. The nodes belong to the
// dimension system that the base fixture creates and destroys, within a kernel session that starts
// before it and stops after it. Late geometry is followed through its states in order: alone, in
// the solver, bound to an entity, then swapped to another.
class GeometryNodes : public WithKernelSession<DimSysTest> {
 protected:
  // The planar face of the body whose middle lies at the height.
  LX_TAG_t PlaneAtHeight(LX_TAG_t body, double z) {
    // Compares the middle of each planar face with the height. In a 10 x 20 x 30 block the top's
    // middle is at 30, the bottom's at 0 and the sides' at 15, so 30 picks out the top alone,
    // while 15 would give whichever side comes first.
    LXUtils lx;
    for (LX_TAG_t face : fx::Faces(body)) {
      if (lx.TopolAskGeometryClass(face) != LX_CLASS_plane) continue;
      Vec p;
      Dir n;
      lx.FaceEvalMidPointAndNormal(face, p, n);
      if (std::fabs(p.z - z) < 1e-9) return face;
    }
    // Zero means that no face matched; it is no valid entity, so callers can test for it.
    return 0;
  }
  // With the sixth argument false a b-surface is refused, though a b-curve is accepted. The
  // oriented flag decides whether a reversed face answers its own normal or its surface's.
  Geometry* Make(int entity, const Xform* transform = nullptr, bool oriented = true) {
    return Geometry::Create(m_dimSys.get(), entity, nullptr, transform, oriented, false, nullptr);
  }
};

// The matrix is written row by row, with dz at the end of the third row, so Up(100) takes (5, 10,
// 30) to (5, 10, 130) and leaves directions alone.
Xform Up(double dz) {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, dz, 0, 0, 0, 1};
  return Xform::FromMatrix4x4(m);
}

// Checks each coordinate on its own, so a failure shows which one is off. Directions are passed
// here as well as points.
void ExpectNear(const Vec& a, const Vec& b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-9) << what;
  EXPECT_NEAR(a.y, b.y, 1e-9) << what;
  EXPECT_NEAR(a.z, b.z, 1e-9) << what;
}

// Which queries an entity answers: a table over the kinds of real entities.
struct EntityRow {
  const char* name;
  // A function and not a tag, so the lookup runs when the loop reaches the row. The lambdas refer
  // to the test's locals, which outlive the table.
  std::function<int()> entity;
  DimSysGType type;
  // Filled by position in the rows. True means that the matching getter must succeed, false that
  // it must refuse; a new flag has to go into each row at the same place.
  bool location, direction, axis, normal, radius, minor, cone, ellipse, torus;
};

TEST_F(GeometryNodes, QueriesAnsweredByKindOfEntity) {
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t holed = fx::BlockWithHole(10, 20, 30, 2);
  const LX_TAG_t torus = fx::Torus(10, 2);
  const LX_TAG_t sphere = fx::Sphere(3);
  const LX_TAG_t cone = fx::Cone(2, 2);
  const LX_TAG_t hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
  LXUtils lx;
  // Stays 0 if the hole has no circular edge, which the check at the top of the row loop then
  // reports. Either end of the hole will do; the last one found is kept.
  LX_TAG_t ring = 0;
  for (LX_TAG_t edge : fx::FaceEdges(hole))
    if (lx.TopolAskGeometryClass(edge) == LX_CLASS_circle) ring = edge;
  // A torus and a cone refuse GetLocation, since their position comes with GetTorusData and
  // GetConeData. No row expects ellipse data, so that getter is tested here for refusal only.
  const EntityRow rows[] = {
      {"block face", [&] { return PlaneAtHeight(block, 30); }, DimSysGTypePlane, true, false, false,
       true, false, false, false, false, false},
      {"hole", [&] { return hole; }, DimSysGTypeCylinder, true, false, true, false, true, false,
       false, false, false},
      {"hole's ring edge", [&] { return ring; }, DimSysGTypeCircle, true, false, true, false, true,
       false, false, false, false},
      {"block edge", [&] { return fx::Edges(block)[0]; }, DimSysGTypeLine, true, true, false, false,
       false, false, false, false, false},
      {"torus", [&] { return fx::FaceOfClass(torus, LX_CLASS_torus); }, DimSysGTypeTorus, false,
       false, true, false, false, true, false, false, true},
      {"sphere", [&] { return fx::FaceOfClass(sphere, LX_CLASS_sphere); }, DimSysGTypeSphere, true,
       false, false, false, true, false, false, false, false},
      {"cone", [&] { return fx::FaceOfClass(cone, LX_CLASS_cone); }, DimSysGTypeCone, false, false,
       true, false, false, false, true, false, false},
      {"vertex", [&] { return fx::Vertices(block)[0]; }, DimSysGTypePoint, true, false, false,
       false, false, false, false, false, false},
  };
  const Xform up = Up(100);
  for (const EntityRow& row : rows) {
    const int entity = row.entity();
    ASSERT_NE(entity, 0) << row.name;
    Geometry* node = Make(entity, &up);
    ASSERT_NE(node, nullptr) << row.name;
    // Starts at a type that no row expects, so a getter that leaves it untouched fails the
    // comparison.
    DimSysGType type = DimSysGTypeSet;
    EXPECT_TRUE(node->GetGType(type)) << row.name;
    EXPECT_EQ(type, row.type) << row.name;
    Vec p, q, c;
    Dir d, a, major;
    double r = 0, r2 = 0, half = 0;
    EXPECT_EQ(node->GetLocation(p, false), row.location) << row.name;
    if (row.location) {
      // Placed and unplaced answers of the same node must differ by exactly the shift of 100 in z.
      ASSERT_TRUE(node->GetLocation(q, true));
      ExpectNear(q, p + Vec(0, 0, 100), std::string(row.name) + " placed");
    }
    EXPECT_EQ(node->GetDirection(d, true), row.direction) << row.name;
    EXPECT_EQ(node->GetAxis(a, true), row.axis) << row.name;
    EXPECT_EQ(node->GetNormal(d, true), row.normal) << row.name;
    EXPECT_EQ(node->GetRadius(r), row.radius) << row.name;
    EXPECT_EQ(node->GetMinorRadius(r2), row.minor) << row.name;
    EXPECT_EQ(node->GetConeData(c, a, r, half, true), row.cone) << row.name;
    EXPECT_EQ(node->GetEllipseData(c, a, major, r, r2, true), row.ellipse) << row.name;
    EXPECT_EQ(node->GetTorusData(c, a, r, r2, true), row.torus) << row.name;
    // The entity is a face, edge or vertex, while the node answers the tag of the surface, curve
    // or point under it. With no alternative entity set, the solver's tag is the same one.
    EXPECT_EQ(node->GetGeomTag(), lx.TopolAskGeometry(entity)) << row.name;
    EXPECT_EQ(node->GetFrustumGeomTag(), node->GetGeomTag()) << row.name;
  }
}

TEST_F(GeometryNodes, ValuesOfAHoleAndAnEdge) {
  const LX_TAG_t holed = fx::BlockWithHole(10, 20, 30, 2);
  const Xform up = Up(100);
  Geometry* hole = Make(fx::FaceOfClass(holed, LX_CLASS_cyl), &up);
  Vec p;
  Dir axis;
  double radius = 0;
  ASSERT_TRUE(hole->GetLocation(p, true));
  // The hole runs through the middle of the 10 x 20 base, at (5, 10). Its z isn't checked, since
  // the location may lie anywhere along the axis.
  EXPECT_NEAR(p.x, 5, 1e-9);
  EXPECT_NEAR(p.y, 10, 1e-9);
  ASSERT_TRUE(hole->GetAxis(axis, true));
  EXPECT_NEAR(std::fabs(axis.z), 1, 1e-12);
  ASSERT_TRUE(hole->GetRadius(radius));
  EXPECT_NEAR(radius, 2, 1e-12);

  // A line edge answers the middle of the edge: one coordinate at half its extent.
  const LX_TAG_t block = fx::Block(10, 20, 30);
  for (LX_TAG_t edge : fx::Edges(block)) {
    Geometry* node = Make(edge);
    ASSERT_TRUE(node->GetLocation(p, false));
    // An edge runs along one axis and sits at 0 or at the full extent in the other two. The edge
    // along x at y = 20, z = 0 has its middle at (5, 20, 0), which gives one half; an end point
    // would give none.
    int halves = 0;
    for (auto [v, extent] : {std::pair{p.x, 10.0}, {p.y, 20.0}, {p.z, 30.0}}) {
      const bool half = std::fabs(v - extent / 2) < 1e-9;
      EXPECT_TRUE(half || std::fabs(v) < 1e-9 || std::fabs(v - extent) < 1e-9);
      halves += half ? 1 : 0;
    }
    EXPECT_EQ(halves, 1);
  }
}

TEST_F(GeometryNodes, TorusAnswersItsSizes) {
  Geometry* torus = Make(fx::FaceOfClass(fx::Torus(10, 2), LX_CLASS_torus));
  Vec c;
  Dir a;
  double major = 0, minor = 0;
  ASSERT_TRUE(torus->GetTorusData(c, a, major, minor, false));
  EXPECT_NEAR(major, 10, 1e-12);
  EXPECT_NEAR(minor, 2, 1e-12);
  EXPECT_TRUE(torus->GetMinorRadius(minor));
  // A torus gives its major radius through GetTorusData alone; the plain radius query refuses it,
  // while the minor radius has a getter of its own.
  EXPECT_FALSE(torus->GetRadius(major));
}

TEST_F(GeometryNodes, FaceCentreAndNormals) {
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const LX_TAG_t top = PlaneAtHeight(block, 30);
  const Xform up = Up(100);
  Geometry* node = Make(top, &up);
  Vec p;
  ASSERT_TRUE(node->GetLocation(p, false));
  EXPECT_NEAR(p.z, 30, 1e-9) << "the plane's own position";
  // Until this call the location is a point of the plane, of which only z = 30 is sure. Afterwards
  // it is the middle of the face, 5 and 10 being half of the block's sides, and the transform is
  // still applied on top.
  node->SetFaceCentreAsLocation();
  ASSERT_TRUE(node->GetLocation(p, false));
  ExpectNear(p, Vec(5, 10, 30), "uv-box centre");
  ASSERT_TRUE(node->GetLocation(p, true));
  ExpectNear(p, Vec(5, 10, 130), "placed centre");
  Dir n;
  ASSERT_TRUE(node->GetNormal(n, true));
  ExpectNear(n, Vec(0, 0, 1), "top normal");

  // A reversed sheet: the oriented normal follows the face, the plain one the surface.
  const LX_TAG_t sheet = fx::Faces(fx::Sheet(true))[0];
  Dir oriented, plain;
  // Two nodes on the same face differ only in the oriented flag. The oriented one answers (0, 0,
  // -1), so the plain one, its negative, is the surface's (0, 0, 1).
  ASSERT_TRUE(Make(sheet, nullptr, true)->GetNormal(oriented, false));
  ASSERT_TRUE(Make(sheet, nullptr, false)->GetNormal(plain, false));
  LXUtils lx;
  ExpectNear(plain, lx.PlaneAskNormal(lx.TopolAskGeometry(sheet)), "surface normal");
  ExpectNear(oriented, -plain, "the reversed face's normal");
  ExpectNear(oriented, Vec(0, 0, -1), "the sheet faces down");
}

TEST_F(GeometryNodes, SubstituteCylinderAnswersInPlaceOfThePlane) {
  const LX_TAG_t top = PlaneAtHeight(fx::Block(10, 20, 30), 30);
  auto* props = new SubstituteGeomProperties;
  props->SetCylinder(Dir(0, 0, 1), Vec(1, 2, 3), 4.5);
  // The node carries the tag of the top face at height 30, but type, radius and location must all
  // come from the substitute, hence (1, 2, 3) and not a point of the plane.
  Geometry* node = Geometry::Create(m_dimSys.get(), top, Xform(), false, props);
  ASSERT_NE(node, nullptr);
  DimSysGType type = DimSysGTypeSet;
  EXPECT_TRUE(node->GetGType(type));
  EXPECT_EQ(type, DimSysGTypeCylinder);
  double r = 0;
  EXPECT_TRUE(node->GetRadius(r));
  // An exact comparison, because the radius is handed back as it was set and not computed.
  EXPECT_EQ(r, 4.5);
  EXPECT_FALSE(node->GetMinorRadius(r));
  Vec p;
  EXPECT_TRUE(node->GetLocation(p, true));
  ExpectNear(p, Vec(1, 2, 3), "substitute location");
  Dir n;
  // Refused even though the face under the node is a plane that has one.
  EXPECT_FALSE(node->GetNormal(n, false)) << "a cylinder has no normal";
}

TEST_F(GeometryNodes, CreatorsAndClassTests) {
  const LX_TAG_t patch = Patch();
  const LX_TAG_t curve = Bcurve();
  const LX_TAG_t top = PlaneAtHeight(fx::Block(), 30);
  LXUtils lx;
  const int plane = lx.TopolAskGeometry(top);
  // Both creators answer null for a b-surface unless it is asked for, as the call that makes
  // surface does with its sixth argument.
  EXPECT_EQ(Geometry::Create(m_dimSys.get(), patch, Xform(), false, nullptr), nullptr);
  EXPECT_EQ(Make(patch), nullptr);
  Geometry* surface =
      Geometry::Create(m_dimSys.get(), patch, nullptr, nullptr, false, true, nullptr);
  ASSERT_NE(surface, nullptr);
  DimSysGType type = DimSysGTypeSet;
  EXPECT_TRUE(surface->GetGType(type));
  EXPECT_EQ(type, DimSysGTypeSplineSurface);
  // A tag with no entity behind it also gives null, so callers needn't check the tag first.
  EXPECT_EQ(Make(9999999), nullptr);

  EXPECT_TRUE(Geometry::IsGeneralGeomClassEntity(patch));
  EXPECT_TRUE(Geometry::IsGeneralGeomClassEntity(curve));
  EXPECT_FALSE(Geometry::IsGeneralGeomClassEntity(top));
  EXPECT_TRUE(Geometry::IsGeneralCurveClassEntity(curve));
  EXPECT_TRUE(Geometry::IsSimpleSurfaceEntity(plane));
  EXPECT_FALSE(Geometry::IsSimpleSurfaceEntity(top)) << "a face is no surface";
  EXPECT_FALSE(Geometry::IsSimpleSurfaceEntity(patch));
  int cls = -1, tag = -1;
  // Failure still writes both outputs, replacing the -1 they start with by 0.
  EXPECT_FALSE(Geometry::FindConstrainableGeomClassFromEntity(patch, &cls, &tag));
  EXPECT_EQ(cls, 0);
  EXPECT_EQ(tag, 0);
  // The wider lookup accepts the same patch, and the tag it gives back is the patch itself, as
  // there is no topology to step down from.
  EXPECT_TRUE(Geometry::GetValidFrustrumGeomClassFromEntity(patch, &cls, &tag));
  EXPECT_EQ(cls, LX_CLASS_bsurf);
  EXPECT_EQ(tag, patch);

  const struct {
    int classCode;
    DimSysGType type;
    bool known;
  } classes[] = {{2501, DimSysGTypePoint, true},
                 {3003, DimSysGTypeEllipse, true},
                 {3005, DimSysGTypeSplineCurve, true},
                 {4003, DimSysGTypeCone, true},
                 {4008, DimSysGTypeParametricSurface, true},
                 {4009, DimSysGTypeSweepSurface, true},
                 {3004, DimSysGTypePoint, false}};
  for (const auto& row : classes) {
    DimSysGType mapped = DimSysGTypeSet;
    // The unknown code 3004 returns false yet still writes the point type, which 2501 gets with
    // true. The mapped type therefore means something only when the return value is true.
    EXPECT_EQ(Geometry::MapClassToGType(row.classCode, mapped), row.known) << row.classCode;
    EXPECT_EQ(mapped, row.type) << row.classCode;
  }
  LX_ENTITY_delete(1, &patch);
  LX_ENTITY_delete(1, &curve);
}

TEST_F(GeometryNodes, SplineGeometryReachesTheSolverAsSplineNodes) {
  const LX_TAG_t patch = Patch();
  const LX_TAG_t curve = Bcurve();
  Geometry* surface =
      Geometry::Create(m_dimSys.get(), patch, nullptr, nullptr, false, true, nullptr);
  Geometry* spline = Make(curve);
  ASSERT_NE(spline, nullptr);
  DimSysBcurveData data;
  ASSERT_TRUE(spline->GetBcurveData(data, false));
  EXPECT_EQ(data.degree, 3);
  EXPECT_EQ(data.controlPoints.size(), 4u);
  // Two distinct knots of multiplicity 4 become 8 written out, which fits 4 control points +
  // degree 3 + 1.
  EXPECT_EQ(data.knots.size(), 8u) << "multiplicities written out";
  EXPECT_TRUE(surface->AddToQSM());
  EXPECT_TRUE(spline->AddToQSM());
  const std::string dump = Dump();
  EXPECT_NE(dump.find("spline-surface"), std::string::npos) << dump;
  EXPECT_NE(dump.find("spline-curve"), std::string::npos) << dump;
  // The library can turn a node down without AddToQSM showing it, so its list of refusals is
  // checked as well.
  EXPECT_EQ(Refusals(), "");
  DimSysBcurveData solved;
  // A leftover weight that EnquireSpline has to clear, so that the caller's record can be used
  // again.
  solved.weights = {9};
  EXPECT_EQ(m_dimSys->EnquireSpline(spline, solved), DimSysBsStatusOk);
  EXPECT_EQ(solved.degree, 3);
  EXPECT_EQ(solved.knots, data.knots);
  ASSERT_EQ(solved.controlPoints.size(), 4u);
  // Control point 1 of the curve is (1, 2, 0), so the solver's copy must keep both the order and
  // the coordinates.
  EXPECT_EQ(solved.controlPoints[1].y, 2.0);
  EXPECT_TRUE(solved.weights.empty()) << "a non-rational curve has no weights";
  // The query is for curves: a spline surface in the solver gets the failed status.
  EXPECT_EQ(m_dimSys->EnquireSpline(surface, solved), DimSysBsStatusFailed);
  LX_ENTITY_delete(1, &patch);
  LX_ENTITY_delete(1, &curve);
}

TEST_F(GeometryNodes, TagsTextAndRetargeting) {
  const LX_TAG_t block = fx::Block(10, 20, 30);
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  Geometry* node = Make(faces[0], nullptr);
  EXPECT_TRUE(node->ToString().rfind("Geometry ", 0) == 0);
  EXPECT_EQ(node->ToString().find('\n'), std::string::npos);
  // A block has 12 edges; with the face's own tag the node then holds the 13 counted below, enough
  // to run past the text limit.
  for (LX_TAG_t edge : fx::Edges(block)) node->AddEntityTag(edge);
  const std::string text = node->ToString();
  const size_t dots = text.find("\n" + std::string(48, ' ') + "......");
  ASSERT_NE(dots, std::string::npos) << text;
  EXPECT_GT(dots, 512u);
  // The cut is made between lines, so the text may go past 512 by the line in progress: 48 of
  // indent and up to 40 of content, which puts the dots below 600.
  EXPECT_LT(dots, 512u + 48 + 40) << "the list ends at the first line past 512 characters";
  std::vector<int> tags;
  node->GetEntityTags(tags);
  EXPECT_EQ(tags.size(), 13u);
  EXPECT_TRUE(std::is_sorted(tags.begin(), tags.end()));
  EXPECT_TRUE(node->RemoveEntityTag(fx::Edges(block)[0]));
  // The tag has just been removed, so a second removal finds nothing and says so.
  EXPECT_FALSE(node->RemoveEntityTag(fx::Edges(block)[0]));
  // Replacing swaps the main tag within the list: the old face is gone from it and the new one is
  // there once.
  node->ReplaceEntityTag(faces[1]);
  EXPECT_EQ(node->GetEntityTag(), faces[1]);
  node->GetEntityTags(tags);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), faces[0]), 0);
  EXPECT_EQ(std::count(tags.begin(), tags.end(), faces[1]), 1);

  // The alternative entity's geometry goes to the solver in place of the node's own, and the text
  // then shows an arrow.
  node->SetAltFEVTag(fx::Edges(block)[1]);
  EXPECT_NE(node->GetAltGeomTag(), 0);
  EXPECT_EQ(node->GetFrustumGeomTag(), node->GetAltGeomTag());
  EXPECT_NE(node->ToString().find(" -> "), std::string::npos);
  // A surface tag is not only refused but also clears the edge set before, so the node is back to
  // having no alternative.
  node->SetAltFEVTag(LXUtils().TopolAskGeometry(faces[2]));
  EXPECT_EQ(node->GetAltGeomTag(), 0) << "only topology stands in";

  // Retargeting from a record without an instance drops the transform.
  const Xform up = Up(5);
  Geometry* placed = Geometry::Create(m_dimSys.get(), faces[0], up, false, nullptr);
  ASSERT_NE(placed->GetXform(), nullptr);
  GeometryData data;
  data.tag = faces[3];
  // The record holds a tag and no instance, so the node must lose the transform it was created
  // with, or the new face would stay shifted by 5.
  placed->ReplaceGeometryData(data);
  EXPECT_EQ(placed->GetEntityTag(), faces[3]);
  EXPECT_EQ(placed->GetXform(), nullptr);
}

TEST_F(GeometryNodes, LateCylinderBindsToItsEntityOnce) {
  const LX_TAG_t holed = fx::BlockWithHole(10, 20, 30, 2);
  const LX_TAG_t hole = fx::FaceOfClass(holed, LX_CLASS_cyl);
  const LX_TAG_t plane = fx::FaceOfClass(holed, LX_CLASS_plane);
  const LX_TAG_t other = fx::FaceOfClass(fx::SolidCylinder(3, 5), LX_CLASS_cyl);
  LateGeometry* late =
      LateGeometry::CreateLateCylinder(m_dimSys.get(), Vec(5, 10, 0), Dir(0, 0, 1), 1.5);
  ASSERT_NE(late, nullptr);
  DimSysGType type = DimSysGTypeSet;
  EXPECT_TRUE(late->GetGType(type));
  EXPECT_EQ(type, DimSysGTypeCylinder);
  double r = 0;
  EXPECT_TRUE(late->GetRadius(r));
  EXPECT_EQ(r, 1.5);
  EXPECT_EQ(late->GetGeomTag(), 0);
  EXPECT_EQ(late->ToString(), "Late: GCylinder");
  // Binding needs a node that is already in the solver, so the same call succeeds only after
  // AddToQSM.
  EXPECT_FALSE(late->SetEntityTag(hole)) << "not in the solver yet";
  ASSERT_TRUE(late->AddToQSM());
  EXPECT_EQ(DumpLines("g"), 1) << "only the late node, not its proxy";
  void* handle = late->GetQSMNode();
  // A plane doesn't fit a late cylinder. The refusal changes nothing: the node is still late and
  // can be bound afterwards.
  EXPECT_FALSE(late->SetEntityTag(plane));
  EXPECT_TRUE(late->IsLate());
  EXPECT_FALSE(late->SwapEntityTag(hole)) << "a late node cannot swap";
  EXPECT_TRUE(late->SetEntityTag(hole));
  EXPECT_FALSE(late->IsLate());
  // The handle was taken before binding; anything in the solver that refers to the node stays
  // valid because it doesn't change.
  EXPECT_EQ(late->GetQSMNode(), handle) << "binding keeps the solver node";
  EXPECT_TRUE(late->GetRadius(r));
  EXPECT_NEAR(r, 2, 1e-12);
  // The prefix stays after binding, although IsLate is now false; only the part behind it changes.
  EXPECT_EQ(late->ToString().rfind("Late: Geometry ", 0), 0u) << late->ToString();
  // Binding happens once. From here on the entity changes only through SwapEntityTag, which
  // refuses a plane and the entity already held, and accepts another cylinder.
  EXPECT_FALSE(late->SetEntityTag(hole));
  EXPECT_FALSE(late->SwapEntityTag(plane));
  EXPECT_FALSE(late->SwapEntityTag(hole)) << "the same entity";
  EXPECT_TRUE(late->SwapEntityTag(other));
  EXPECT_EQ(late->GetEntityTag(), other);
  EXPECT_TRUE(late->GetRadius(r));
  EXPECT_NEAR(r, 3, 1e-12);
}

}  // namespace
}  // namespace dimsystest
