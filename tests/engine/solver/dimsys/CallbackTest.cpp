// What the solver library is told when it asks about the model: geometry, bonds, swept and
// parametric surfaces, through the tables the dimension system registered.
#include <gtest/gtest.h>

#include <cmath>

#include "DimSysTestSupport.h"
#include "solver/dimsys/AutoConstrainContext.h"
#include "solver/dimsys/DimSys3DFrustumTest.h"
#include "solver/dimsys/PlanarAngleBond.h"

namespace dimsystest {
namespace {

namespace fx = zem::fixtures;
using namespace TESK150101;

// Fetches the library's table of geometry and bond callbacks from the dimension system's manager
// and calls the entries directly on nodes that the tests make. SetUp runs the base fixture first,
// because the manager is reached through the dimension system created there. Some tests fetch a
// further table of their own, or go through the static Test_ functions of DimSys3DFrustumTest.
// Expected values come from the sizes given to the fixtures, from the node's own getters, or from
// asking the kernel the same question through LXUtils.
class Callbacks : public WithKernelSession<BondTest> {
 protected:
  void SetUp() override {
    WithKernelSession<BondTest>::SetUp();
    Sys()->TestGetManager()->enquire_frustum_functions(&m_table);
  }
  // A face that isn't found is reported here, but the helper still goes on to Create, so callers
  // test the returned node for null before using it.
  Geometry* Face(LX_TAG_t body, int surfaceClass, const Xform* transform = nullptr) {
    const LX_TAG_t face = fx::FaceOfClass(body, surfaceClass);
    EXPECT_NE(face, 0);
    return Geometry::Create(m_dimSys.get(), face, nullptr, transform, true, false, nullptr);
  }
  static void* Owner(Node* node) { return node; }
  // Value-initialised, so an entry that the manager doesn't fill stays null.
  TESK_QSM3_frustum_functions m_table{};
};

// The buffer starts at -7 in each place, so a callback that writes nothing shows up as (-7, -7,
// -7) and can't pass for a zero vector.
Vec Read(void (*position)(double[3], void*), Node* node) {
  double out[3] = {-7, -7, -7};
  position(out, node);
  return Vec(out[0], out[1], out[2]);
}

// Bounds the distance between the points, not each coordinate. Two points apart by 1e-9 in both x
// and y are about 1.41e-9 apart and fail.
void ExpectNear(const Vec& a, const Vec& b, const char* what) {
  EXPECT_NEAR(Vec::Length(a - b), 0, 1e-9) << what << ": (" << a.x << ", " << a.y << ", " << a.z
                                           << ")";
}

TEST_F(Callbacks, GeometryIsAnsweredPlacedByKind) {
  Xform moved;
  moved.t[0] = 1;
  moved.t[1] = 2;
  moved.t[2] = 3;
  const LX_TAG_t block = fx::Block(100, 60, 40);
  const std::vector<Geometry*> tops = FacesFacing(m_dimSys.get(), block, Vec(0, 0, 1));
  ASSERT_EQ(tops.size(), 1u);
  Geometry* placedTop = Geometry::Create(m_dimSys.get(), fx::FaceOfClass(block, 4001), nullptr,
                                         &moved, true, false, nullptr);
  ASSERT_NE(placedTop, nullptr);
  Geometry* hole = Face(fx::BlockWithHole(10, 20, 30, 2), 4002);
  Geometry* sphere = Face(fx::Sphere(3), 4004);
  Geometry* torus = Face(fx::Torus(10, 2), 4005);
  Geometry* cone = Face(fx::Cone(2, 2), 4003);
  // The nodes go to the callbacks as bare pointers, so a failed creation has to end the test
  // before the first call.
  ASSERT_TRUE(hole && sphere && torus && cone);

  struct Case {
    Node* node;
    int kind;
  } kinds[] = {{tops[0], TESK_g_plane},   {hole, TESK_g_cylinder}, {sphere, TESK_g_sphere},
               {torus, TESK_g_torus},     {cone, TESK_g_cone},     {Plane(1), TESK_g_plane}};
  // The last row is a plane built from coordinates, with no face behind it; it must answer the
  // same kind as the plane of a block's face.
  for (const Case& c : kinds) EXPECT_EQ(m_table.pos0_g_type(c.node), c.kind);

  ExpectNear(Read(m_table.pos7_plane_normal, tops[0]), Vec(0, 0, 1), "top normal");
  Vec p = Read(m_table.pos8_plane_location, tops[0]);
  // Only the height is fixed by the block's 40; where in the plane the point lies is left open.
  EXPECT_NEAR(p.z, 40, 1e-9) << "on the top face";
  Vec q = Read(m_table.pos8_plane_location, placedTop);
  Vec unplaced;
  // placedTop can be whichever planar face the lookup gave, so the expected point is worked out
  // from the node's own unplaced location and not from the block's size.
  placedTop->GetLocation(unplaced, false);
  ExpectNear(q, Xform::TransformedPoint(moved, unplaced), "the node's transform applied");

  // Either sense of the axis along z is accepted, hence the absolute value.
  EXPECT_NEAR(std::fabs(Read(m_table.pos10_cylinder_axis, hole).z), 1, 1e-9);
  EXPECT_NEAR(m_table.pos11_cylinder_radius(hole), 2, 1e-9);
  EXPECT_NEAR(m_table.pos13_sphere_radius(sphere), 3, 1e-9);
  EXPECT_EQ(m_table.pos6_circle_radius(tops[0]), 0.0) << "a plane has no radius";

  double centre[3], axis[3], major = 0, minor = 0;
  // Starts at -1, so the 0 expected below must have been written by the callback.
  int flag = -1;
  m_table.pos15_torus_data(torus, centre, axis, &major, &minor, &flag);
  EXPECT_NEAR(major, 10, 1e-9);
  EXPECT_NEAR(minor, 2, 1e-9);
  EXPECT_EQ(flag, 0);

  Vec origin;
  Dir coneAxis;
  double radius = 0, halfAngle = 0;
  ASSERT_TRUE(cone->GetConeData(origin, coneAxis, radius, halfAngle, true));
  double sine = 0, cosine = 0;
  // The library gets the half angle as its sine and cosine, while GetConeData gives the angle
  // itself; the node's angle serves as the reference for both.
  m_table.pos14_cone_data(cone, centre, axis, &radius, &sine, &cosine);
  EXPECT_NEAR(sine, std::sin(halfAngle), 1e-12);
  EXPECT_NEAR(cosine, std::cos(halfAngle), 1e-12);
  EXPECT_NEAR(sine * sine + cosine * cosine, 1, 1e-12);
}

TEST_F(Callbacks, BondsAnswerKindValueAndFlags) {
  GPlane* a = Plane(0);
  GPlane* b = Plane(5);
  TypedBond* distance = Bond(DimSysDTypeDistance, {a, b}, 5);
  EXPECT_EQ(m_table.pos18_d_type(distance), TESK_d_distance);
  EXPECT_EQ(m_table.pos19_value(distance), 5);
  // Plain doubles with no node behind them. They hold 5, like the real bond's value, so the answer
  // 0 can't be mistaken for something read from the array.
  double forged[4] = {5, 5, 5, 5};
  EXPECT_EQ(m_table.pos19_value(forged), 0.0) << "an address that is no live node is not followed";
  EXPECT_EQ(m_table.pos36_rigid(forged), 0);
  EXPECT_EQ(m_table.pos36_rigid(distance), 1) << "rigid when made";
  distance->SetRigid(false);
  EXPECT_EQ(m_table.pos36_rigid(distance), 0);
  // The answer for a bond between two planes; the bond on a spline curve at the end of the test
  // gets 2.
  EXPECT_EQ(m_table.pos23_spline_hint(distance), 3);
  double point[3] = {-1, -1, -1};
  EXPECT_EQ(m_table.pos29_help_point(point, distance, a), 3) << "no help point";
  EXPECT_EQ(point[0], -1) << "nothing written";
  double parameter = -1;
  EXPECT_EQ(m_table.pos35_help_parameter_absent(distance, a, &parameter), 1);
  // Some non-null address to start from; the check is on the returned 0 alone.
  TESK_g direction = reinterpret_cast<TESK_g>(&parameter);
  EXPECT_EQ(m_table.pos37_directed_distance(distance, nullptr, &direction), 0);
  EXPECT_EQ(m_table.pos21_planar_angle_reference(distance), nullptr);

  // The setters take the geometry's position in the list given to Bond, the callbacks take the
  // geometry itself. Index 1 is b, so b answers 2 and a keeps 0; in the next step index 0 is a.
  ASSERT_TRUE(distance->SetHalfSpaceForGeom(1, static_cast<DimSysHalfSpace>(2)));
  EXPECT_EQ(m_table.pos24_half_space(distance, a), 0);
  EXPECT_EQ(m_table.pos24_half_space(distance, b), 2);
  ASSERT_TRUE(distance->SetDimToComponentForGeom(0, static_cast<DimSysDimensionTo>(3)));
  EXPECT_EQ(m_table.pos28_dimension_to(distance, a), 3);

  // An angle that is not a planar angle has no reference geometry.
  TypedBond* angle = Bond(DimSysDTypeAngle, {a, Plane(1, Dir(1, 0, 1))}, 0.5);
  EXPECT_EQ(m_table.pos18_d_type(angle), TESK_d_angle);
  EXPECT_EQ(m_table.pos21_planar_angle_reference(angle), nullptr);

  TypedBond* equal = Bond(DimSysDTypeEqualRadius, {a, b});
  EXPECT_EQ(m_table.pos26_equal_radius_component(equal, b), TESK_d_major_radius);
  // The choice is held for each geometry of the bond: marking index 1 turns b to the minor radius
  // and leaves a at the major one it started with.
  ASSERT_TRUE(equal->SetEqualRadiusMinorRadiusForGeom(1));
  EXPECT_EQ(m_table.pos26_equal_radius_component(equal, b), TESK_d_minor_radius);
  EXPECT_EQ(m_table.pos26_equal_radius_component(equal, a), TESK_d_major_radius);

  // A bond on a spline curve hints at it.
  const LX_TAG_t curve = Bcurve();
  Geometry* spline = Geometry::Create(m_dimSys.get(), curve, nullptr, nullptr, false, false, nullptr);
  ASSERT_NE(spline, nullptr);
  EXPECT_EQ(m_table.pos23_spline_hint(Bond(DimSysDTypeDistance, {a, spline}, 1)), 2);
  LX_ENTITY_delete(1, &curve);
}

TEST_F(Callbacks, WithoutAnExtensionTheModelQuestionsGetNeutralAnswers) {
  // The abort and rule questions asked through this table have their own enquire overload, chosen
  // by the table's type; SetUp fetches only the other table.
  TESK_KSV_frustum_functions table{};
  Sys()->TestGetManager()->enquire_frustum_functions(&table);
  EXPECT_EQ(table.pos1_abort_check(Sys(), TESK_ksv_abort_configure), TESK_continue);
  EXPECT_EQ(m_table.pos81_abort_check(Sys(), TESK_abort_other), TESK_continue);
  EXPECT_EQ(table.pos17_next_rule(Sys()), nullptr);
  // Neither call returns anything to compare; they only have to come back when no extension is
  // there to receive them.
  table.pos15_rule_assessment_begin(Sys());
  table.pos16_rule_assessment_end(Sys());
  EXPECT_EQ(m_table.pos76(nullptr), 1.0);
}

TEST_F(Callbacks, AddSupportsMarksTheNodeAndClearsTheCurrentNode) {
  GPlane* plane = Plane(0);
  EXPECT_FALSE(plane->GetSupportsAdded());
  // The call leaves its mark on the plane, whose flag was false before, while the system's current
  // node must be null once the call is over.
  EXPECT_EQ(DimSys3DFrustumTest::Test_add_supports_g(plane), 0);
  EXPECT_TRUE(plane->GetSupportsAdded());
  EXPECT_EQ(m_dimSys->GetCurrentAddSupportsGNode(), nullptr);
  EXPECT_EQ(DimSys3DFrustumTest::Test_bond_cannot_drive_gnode(Bond(DimSysDTypeDistance,
                                                                    {plane, Plane(1)}, 1)),
            nullptr)
      << "a symmetric bond names no geometry";
}

TEST_F(Callbacks, BondCallbackMakesTheLibrarysBondInTheRunningCall) {
  TESK_BRL_frustum_functions brl{};
  Sys()->TestGetAutoConstrainManager()->enquire_frustum_functions(&brl);
  GPlane* a = Plane(0);
  GPlane* b = Plane(4);
  ASSERT_TRUE(a->AddToQSM());
  ASSERT_TRUE(b->AddToQSM());
  TESK_dimension_record record;
  record.kind = TESK_d_distance;
  record.value = 4;
  record.rigid = 0;
  record.n_ends = 2;
  // The ends name their geometry by its Node address, and both planes are already in the solver
  // when the record is handed over.
  record.end[0].geometry.owner = static_cast<Node*>(a);
  record.end[1].geometry.owner = static_cast<Node*>(b);
  record.end[1].half_space = TESK_half_negative;
  std::vector<ZEMUNIT015::Bond*> bonds;
  void* made = nullptr;
  {
    // The callback gets no list as an argument and finds the bonds vector through the current
    // context. The inner braces end the guard early, so that the restored context can be checked
    // at the end of the test.
    AutoConstrainContextGuard guard(m_dimSys.get(), &bonds, "label");
    ASSERT_TRUE(brl.pos1_make_bond(&record, &made) == 0);
    // Three geometries in one dimension: nothing made, the list unchanged.
    TESK_dimension_record symmetric = record;
    symmetric.kind = TESK_d_symmetric;
    void* none = nullptr;
    // The evidence is the pointer left null here and the single bond counted after the block.
    brl.pos1_make_bond(&symmetric, &none);
    EXPECT_EQ(none, nullptr);
  }
  ASSERT_EQ(bonds.size(), 1u);
  // made is an untyped pointer, so it is compared with the bond's address as a Node, the form in
  // which the library holds nodes.
  EXPECT_EQ(made, static_cast<Node*>(bonds[0]));
  auto* typed = dynamic_cast<TypedBond*>(bonds[0]);
  ASSERT_NE(typed, nullptr);
  // Starts as the opposite of the record's rigid = 0, so the getter must really deliver false.
  bool rigid = true;
  ASSERT_TRUE(typed->GetRigid(rigid));
  EXPECT_FALSE(rigid);
  DimSysHalfSpace side = DimSysHalfSpaceNone;
  ASSERT_TRUE(typed->GetHalfSpaceForGeom(1, side));
  EXPECT_EQ(side, 2) << "a non-rigid distance keeps the library's half spaces";
  EXPECT_EQ(AutoConstrainContext::Current().bonds, nullptr) << "the context restored";
}

TEST_F(Callbacks, SweptSurfaceAnswersItsProfile) {
  LXUtils lx;
  const LX_TAG_t curve = Bcurve();
  const Vec sweep(0, 0, 5);
  const int32_t swept = lx.SweptCreate(curve, sweep);
  ASSERT_NE(swept, 0);
  Geometry* surface = Geometry::Create(m_dimSys.get(), swept, nullptr, nullptr, false, true, nullptr);
  ASSERT_NE(surface, nullptr);
  DimSysGType type = DimSysGTypePoint;
  ASSERT_TRUE(surface->GetGType(type));
  EXPECT_EQ(type, DimSysGTypeSweepSurface);

  double direction[3] = {0, 0, 0};
  DimSys3DFrustumTest::Test_sweep_direction(direction, surface);
  // The sweep vector is 5 long but the callback gives a unit direction, so z is 1 and not 5.
  EXPECT_NEAR(direction[2], 1, 1e-12);
  double range[2] = {-1, -1};
  EXPECT_EQ(DimSys3DFrustumTest::Test_sweep_limits(range, surface), 1) << "an open profile";
  double interval[2];
  bool periodic = true;
  int32_t profile = 0;
  Dir d;
  // The profile is read back from the surface, and its interval must match the callback's range
  // exactly, with no tolerance.
  lx.SweptAsk(swept, d, profile);
  ASSERT_TRUE(lx.CurveAskParam(profile, interval, &periodic));
  EXPECT_EQ(range[0], interval[0]);
  EXPECT_EQ(range[1], interval[1]);
  EXPECT_EQ(DimSys3DFrustumTest::Test_sweep_n_discons(surface), 0);

  // For the cubic of Bcurve this is t = 0.5, where the point is (2, 1.5, 0), the first derivative
  // (4.5, 0, 0) and the second (0, -12, 0).
  const double t = 0.5 * (interval[0] + interval[1]);
  std::vector<Vec> values;
  ASSERT_TRUE(lx.CurveEval(profile, t, 2, values));
  double p[3], d1[3], d2[3];
  DimSys3DFrustumTest::Test_sweep_evaluator(p, d1, d2, surface, t);
  ExpectNear(Vec(p[0], p[1], p[2]), values[0], "profile point");
  ExpectNear(Vec(d1[0], d1[1], d1[2]), values[1], "first derivative");
  ExpectNear(Vec(d2[0], d2[1], d2[2]), values[2], "second derivative");

  // A closed profile is periodic.
  const Vec centre(0, 0, 0);
  const Dir axis(0, 0, 1);
  const int32_t circle = lx.CreateCircle(&centre, &axis, 2, nullptr, nullptr);
  ASSERT_NE(circle, 0);
  const int32_t tube = lx.SweptCreate(circle, sweep);
  ASSERT_NE(tube, 0);
  Geometry* round = Geometry::Create(m_dimSys.get(), tube, nullptr, nullptr, false, true, nullptr);
  ASSERT_NE(round, nullptr);
  EXPECT_EQ(DimSys3DFrustumTest::Test_sweep_limits(range, round), 0);
  LX_TAG_t made[] = {swept, curve, tube, circle};
  LX_ENTITY_delete(4, made);
}

TEST_F(Callbacks, ParametricSurfaceDerivativesInTheLibrarysOrder) {
  const LX_TAG_t patch = Patch();
  Geometry* surface = Geometry::Create(m_dimSys.get(), patch, nullptr, nullptr, false, true, nullptr);
  ASSERT_NE(surface, nullptr);
  int uKind = -1, vKind = -1;
  double uLow = -1, uHigh = -1, vLow = -1, vHigh = -1;
  DimSys3DFrustumTest::Test_parametric_surface_limits(surface, &uKind, &uLow, &uHigh, &vKind,
                                                      &vLow, &vHigh);
  EXPECT_EQ(uKind, 1);
  EXPECT_EQ(vKind, 1);
  EXPECT_LT(uLow, uHigh);
  EXPECT_LT(vLow, vHigh);

  // Different fractions in u and v, so that swapped parameters would show: over [0, 1] in both
  // directions this is the point (0.7, 0.4).
  const double uv[2] = {0.3 * uLow + 0.7 * uHigh, 0.6 * vLow + 0.4 * vHigh};
  std::vector<Vec> kernel;  // S, Su, Suu, Sv, Suv, Svv
  ASSERT_TRUE(LXUtils().SurfEvalDerivatives(patch, uv, 2, kernel));
  ASSERT_EQ(kernel.size(), 6u);
  double v[6][3];
  double* out[6] = {v[0], v[1], v[2], v[3], v[4], v[5]};
  DimSys3DFrustumTest::Test_parametric_surface_evaluator(out, surface, uv[0], uv[1]);
  // Gives, for each output of the callback, its index in the kernel's list. Output 2 is Sv, which
  // the kernel puts at 3, after Suu.
  const int evaluator[6] = {0, 1, 3, 2, 4, 5};  // S, Su, Sv, Suu, Suv, Svv
  for (int i = 0; i < 6; ++i)
    ExpectNear(Vec(v[i][0], v[i][1], v[i][2]), kernel[evaluator[i]], "evaluator output");
  // Writes through the same six pointers, so the evaluator's results have to be compared before
  // this call.
  DimSys3DFrustumTest::Test_psurf_discon_data(out, surface, 0, 0, uv[0], uv[1], 1, 1);
  // Output 4 is now Svv, at kernel index 5, and output 5 is Suv, at index 4.
  const int handed[6] = {0, 1, 3, 2, 5, 4};  // the last two the other way round
  for (int i = 0; i < 6; ++i)
    ExpectNear(Vec(v[i][0], v[i][1], v[i][2]), kernel[handed[i]], "handed output");

  int uCount = -1, vCount = -1;
  DimSys3DFrustumTest::Test_psurf_n_discons(surface, &uCount, &vCount);
  // The patch is a single cubic span each way, with knots at its two ends only, so there is no
  // inner knot where a derivative could jump.
  EXPECT_EQ(uCount, 0);
  EXPECT_EQ(vCount, 0);
  LX_ENTITY_delete(1, &patch);
}

}  // namespace
}  // namespace dimsystest
