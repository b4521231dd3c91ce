// Geometry creators, the dispatcher, the partition guard, throw-away geometry and construction
// geometry of parts.
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "kernel/ScopedLXEntity.h"
#include "kernel/ScopedPartition.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using GeometryCreation = KernelTest;

// Each row hands the dispatcher just the optional arguments its class is given; a null pointer
// means the argument was not supplied. Rows that leave out something the class needs expect 0, so
// one table covers both creation and refusal.
TEST_F(GeometryCreation, DispatcherByClass) {
  LXUtils lx;
  const Vec p(1, 2, 3);
  const Dir d(0, 0, 1);
  const Dir x(1, 0, 0);
  const double r = 2;
  const double minor = 1;
  const double angle = 0.3;
  struct Case {
    const char* name;
    int32_t classCode;
    const Dir* direction;
    const double* radius;
    const double* halfAngle;
    const double* minorRadius;
    const Dir* reference;
    int32_t expected;  // 0: nothing made
  } cases[] = {
      {"point", LX_CLASS_point, nullptr, nullptr, nullptr, nullptr, nullptr, LX_CLASS_point},
      {"line", LX_CLASS_line, &d, nullptr, nullptr, nullptr, nullptr, LX_CLASS_line},
      {"line without direction", LX_CLASS_line, nullptr, nullptr, nullptr, nullptr, nullptr, 0},
      {"circle", LX_CLASS_circle, &d, &r, nullptr, nullptr, nullptr, LX_CLASS_circle},
      {"circle without radius", LX_CLASS_circle, &d, nullptr, nullptr, nullptr, nullptr, 0},
      {"ellipse", LX_CLASS_ellipse, &d, &r, nullptr, &minor, &x, LX_CLASS_ellipse},
      {"plane", LX_CLASS_plane, &d, nullptr, nullptr, nullptr, nullptr, LX_CLASS_plane},
      {"cylinder", LX_CLASS_cyl, &d, &r, nullptr, nullptr, nullptr, LX_CLASS_cyl},
      {"cone", LX_CLASS_cone, &d, &r, &angle, nullptr, nullptr, LX_CLASS_cone},
      {"cone without half-angle", LX_CLASS_cone, &d, &r, nullptr, nullptr, nullptr, 0},
      {"sphere", LX_CLASS_sphere, nullptr, &r, nullptr, nullptr, &x, LX_CLASS_sphere},
      {"torus", LX_CLASS_torus, &d, &r, nullptr, &minor, nullptr, LX_CLASS_torus},
      {"b-curve", LX_CLASS_bcurve, &d, &r, nullptr, nullptr, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The second argument is the partition, as PartitionsComeBack shows; 0 names none. The
    // position p goes into all the rows, even those expected to fail, so a refusal there comes
    // from the class or from another missing argument.
    const int32_t tag = lx.CreateGeometry(c.classCode, 0, nullptr, &p, c.direction, c.radius,
                                          c.halfAngle, c.minorRadius, c.reference);
    if (c.expected == 0) {
      EXPECT_EQ(tag, 0);
      continue;
    }
    // The queries below need a live tag, so a failure here ends the whole test instead of moving
    // on to the next row.
    ASSERT_NE(tag, 0);
    EXPECT_EQ(lx.EntityAskClass(tag), c.expected);
    Vec position;
    // Just the position is asked for; the other outputs are null. Whether p served as a point, a
    // line's origin or a centre, (1, 2, 3) has to come back.
    lx.GetAnalyticData(tag, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    ExpectVecNear(position, p);
    EXPECT_TRUE(lx.EntityDelete(tag));
  }
  // A point needs nothing but its position, so leaving that out is the one way to make this class
  // fail for a missing argument.
  EXPECT_EQ(lx.CreateGeometry(LX_CLASS_point, 0, nullptr, nullptr, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
            0);
}

TEST_F(GeometryCreation, PartitionsComeBack) {
  LXUtils lx;
  const int32_t initial = lx.GetCurrentPartition();
  const int32_t other = lx.PartitionCreateEmpty();
  const Vec p;
  // Creation has to switch to the given partition and back again: the point lands in the other
  // one, yet the current partition is still the initial one afterwards.
  const int32_t point = lx.CreateGeometry(LX_CLASS_point, other, nullptr, &p, nullptr, nullptr,
                                          nullptr, nullptr, nullptr);
  EXPECT_EQ(lx.EntityAskPartition(point), other);
  EXPECT_EQ(lx.GetCurrentPartition(), initial);
  {
    const ScopedPartition guard(other);
    EXPECT_EQ(lx.GetCurrentPartition(), other);
    // Guards are destroyed in reverse order: none, same, then guard. A guard for the partition
    // that is already current and one for 0 must therefore both leave a state from which the
    // outermost guard still gets back to the initial partition.
    const ScopedPartition same(other);
    const ScopedPartition none(0);
  }
  EXPECT_EQ(lx.GetCurrentPartition(), initial);
  // A failed creation restores it as well.
  EXPECT_EQ(lx.CreateGeometry(LX_CLASS_line, other, nullptr, &p, nullptr, nullptr, nullptr,
                              nullptr, nullptr),
            0);
  EXPECT_EQ(lx.GetCurrentPartition(), initial);
}

TEST_F(GeometryCreation, ThrowAwayGeometry) {
  LXUtils lx;
  const Vec p(0, 0, 5);
  const Dir n(0, 0, 1);
  int32_t tag = 0;
  {
    const ScopedLXEntity plane(LX_CLASS_plane, &p, &n);
    // The tag is copied out because the check after the block needs it once the guard, and the
    // plane with it, is gone.
    tag = plane.GetTag();
    EXPECT_EQ(lx.EntityAskClass(tag), LX_CLASS_plane);
  }
  EXPECT_FALSE(lx.EntityIs(tag));
  {
    // Deleted meanwhile: nothing is asked of the kernel at the end.
    const ScopedLXEntity plane(LX_CLASS_plane, &p, &n);
    EXPECT_TRUE(lx.EntityDelete(plane.GetTag()));
  }
  // The dispatcher does not make this class, so the guard holds 0, and its destructor has to cope
  // with having nothing to delete.
  const ScopedLXEntity failed(LX_CLASS_bcurve, &p, &n);
  EXPECT_EQ(failed.GetTag(), 0);
}

TEST_F(GeometryCreation, EllipsesConesAndToriLikeOthers) {
  LXUtils lx;
  const Vec centre(1, 1, 0);
  const Dir axis(0, 0, 1);
  const Dir reference(1, 0, 0);
  const int32_t ellipse = lx.CreateEllipse(&centre, &axis, &reference, 3, 1, nullptr);
  ASSERT_NE(ellipse, 0);
  LX_ELLIPSE_sf_t sf{};
  ASSERT_EQ(LX_ELLIPSE_ask(ellipse, &sf), 0);
  // The radii are compared exactly: they are handed through as given, without arithmetic that
  // could round them.
  EXPECT_EQ(sf.R1, 3);
  EXPECT_EQ(sf.R2, 1);

  // A half-angle beyond a quarter turn: its supplement, the axis reversed, the flag inverted.
  const LX_TAG_t coneFace = fx::FaceOfClass(fx::Cone(2, 2), LX_CLASS_cone);
  LX_TAG_t coneSurface = 0;
  LX_LOGICAL_t sense = 1;
  // Reads the surface under the face together with the face's sense, the reference for the flag
  // that CreateCone returns below.
  LX_FACE_ask_oriented_surf(coneFace, &coneSurface, &sense);
  LX_CONE_sf_t given{};
  LX_CONE_ask(coneSurface, &given);
  bool orientation = false;
  // The angle 2.0 lies above pi/2, about 1.571, so the cone is made with pi - 2.0, about 1.142.
  // The flag then comes back as the opposite of the face's sense: sense 1 gives false.
  const int32_t cone = lx.CreateCone(coneFace, 2.0, 0, orientation, nullptr);
  ASSERT_NE(cone, 0);
  EXPECT_EQ(orientation, sense != 1);
  LX_CONE_sf_t made{};
  ASSERT_EQ(LX_CONE_ask(cone, &made), 0);
  EXPECT_NEAR(made.semi_angle, std::numbers::pi - 2.0, 1e-12);
  EXPECT_NEAR(made.basis_set.axis.coord[2], -given.basis_set.axis.coord[2], 1e-12);
  bool unchanged = true;
  // Given the bare surface and an angle below a quarter turn, nothing is reversed: the flag stays
  // true and the axis keeps its direction.
  const int32_t plain = lx.CreateCone(coneSurface, 0.2, 0, unchanged, nullptr);
  EXPECT_TRUE(unchanged);
  ASSERT_EQ(LX_CONE_ask(plain, &made), 0);
  EXPECT_NEAR(made.basis_set.axis.coord[2], given.basis_set.axis.coord[2], 1e-12);
  // A block's face lies on a plane, so there is no cone to take the position and axis from.
  EXPECT_EQ(lx.CreateCone(fx::Faces(fx::Block())[0], 0.2, 0, unchanged, nullptr), 0);

  // A transform that cannot be applied: nothing is answered and nothing left behind.
  LX_TAG_t partition = 0;
  LX_SESSION_ask_curr_partition(&partition);
  std::vector<int32_t> before;
  lx.PartitionAskGeoms(partition, before);
  // A cone made before the transform fails has to be deleted again, or the second count would be
  // one higher. DeadTag makes and deletes its own line, so it does not disturb the counts.
  EXPECT_EQ(lx.CreateCone(coneFace, 0.2, DeadTag(), unchanged, nullptr), 0);
  std::vector<int32_t> after;
  lx.PartitionAskGeoms(partition, after);
  EXPECT_EQ(after.size(), before.size());

  // Moved by a transform.
  const int32_t shift = lx.TransfCreateTranslation(Vec(0, 0, 7));
  const LX_TAG_t torusFace = fx::FaceOfClass(fx::Torus(10, 2), LX_CLASS_torus);
  // The radii 8 and 1 replace the 10 and 2 of the given torus, while its position is kept and then
  // moved by the shift, which puts the centre at z = 7.
  const int32_t torus = lx.CreateTorus(torusFace, 8, 1, shift, orientation, nullptr);
  LX_TORUS_sf_t ring{};
  ASSERT_EQ(LX_TORUS_ask(torus, &ring), 0);
  EXPECT_EQ(ring.major_radius, 8);
  EXPECT_EQ(ring.minor_radius, 1);
  EXPECT_NEAR(ring.basis_set.location.coord[2], 7, 1e-12);
}

TEST_F(GeometryCreation, ConstructionGeometryOfParts) {
  LXUtils lx;
  const LX_TAG_t body = fx::MinimumBody();
  // The leftover 1 shows that the list is replaced: appending would give three entries instead of
  // two.
  std::vector<int32_t> geometries{1};
  ASSERT_TRUE(lx.PartAskGeoms(body, geometries));
  ASSERT_EQ(geometries.size(), 2u);
  // One of two geometries goes, so the body survives. Removing the last one of such a carrier
  // deletes the body, as the next test shows.
  EXPECT_TRUE(lx.PartRemoveGeom(body, geometries[0]));
  EXPECT_FALSE(lx.PartRemoveGeom(body, geometries[0]));  // no longer the part's
  EXPECT_TRUE(lx.EntityIs(body));
  lx.PartAskGeoms(body, geometries);
  EXPECT_EQ(geometries.size(), 1u);
  // On failure the list is emptied, so the entry left from the previous call cannot be mistaken
  // for an answer.
  EXPECT_FALSE(lx.PartAskGeoms(DeadTag(), geometries));
  EXPECT_TRUE(geometries.empty());
}

TEST_F(GeometryCreation, EllipsesTheKernelCannotHoldAndGeometryOfBodies) {
  LXUtils lx;
  const Vec centre(1, 2, 0);
  const Dir axis(0, 0, 1);
  const Dir reference(1, 0, 0);
  // Equal radii: a labelled circle on a new minimum body at the centre.
  const int32_t circle = lx.CreateEllipse(&centre, &axis, &reference, 2, 2, nullptr);
  ASSERT_NE(circle, 0);
  LX_TAG_t part = 0;
  ASSERT_EQ(LX_CURVE_ask_part(circle, &part), 0);
  int type = 0;
  LX_BODY_ask_type(part, &type);
  EXPECT_EQ(type, LX_BODY_type_minimum_c);
  // The wrapper reports an ellipse because of the label, while the kernel itself still answers for
  // a circle below.
  EXPECT_EQ(lx.EntityAskClass(circle), LX_CLASS_ellipse);
  LX_CIRCLE_sf_t sf{};
  EXPECT_EQ(LX_CIRCLE_ask(circle, &sf), 0);
  // The minor radius above the major: the radii exchanged, the reference turned to axis x ref.
  const int32_t swapped = lx.CreateEllipse(&centre, &axis, &reference, 1, 2, nullptr);
  LX_ELLIPSE_sf_t ellipse{};
  ASSERT_EQ(LX_ELLIPSE_ask(swapped, &ellipse), 0);
  EXPECT_EQ(ellipse.R1, 2);
  EXPECT_EQ(ellipse.R2, 1);
  // The axis (0, 0, 1) crossed with the reference (1, 0, 0) gives (0, 1, 0), the direction in
  // which the larger radius 2 was asked for.
  ExpectVecNear(Vec(ellipse.basis_set.ref_direction.coord[0], ellipse.basis_set.ref_direction.coord[1],
                    ellipse.basis_set.ref_direction.coord[2]),
                Vec(0, 1, 0), 1e-12);
  // Removing the only geometry of its carrier deletes the carrier too.
  EXPECT_TRUE(lx.PartRemoveGeom(part, circle));
  EXPECT_FALSE(lx.EntityIs(part));

  // Made for a body: construction geometry of its part, removed again all at once.
  const ZEMBody body(fx::Block());
  const int32_t line = lx.CreateLine(&centre, &axis, &body);
  ASSERT_NE(line, 0);
  std::vector<int32_t> geometries;
  ASSERT_TRUE(lx.PartAskGeoms(body.GetTag(), geometries));
  EXPECT_EQ(geometries, (std::vector<int32_t>{line}));
  EXPECT_TRUE(lx.PartRemoveGeoms(ZEM::Version_15_03, body.GetTag()));
  lx.PartAskGeoms(body.GetTag(), geometries);
  EXPECT_TRUE(geometries.empty());
  // Removing from a part that has no construction geometry left counts as success, so callers need
  // not check first.
  EXPECT_TRUE(lx.PartRemoveGeoms(ZEM::Version_15_03, body.GetTag()));
}

}  // namespace
}  // namespace kerneltest
