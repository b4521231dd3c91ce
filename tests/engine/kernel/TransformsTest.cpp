// Kernel transforms, senses and the invariance of geometry under a transform.
#include <numbers>

#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Transforms = KernelTest;

// The record is declared without values, so XformSetIdentity has to fill it before it is returned.
// Tests can then change single cells from a known start.
LX_TRANSF_sf_t Identity() {
  LX_TRANSF_sf_t m;
  LXUtils::XformSetIdentity(m);
  return m;
}

// The two predicates work to different tolerances. A stray 5e-9 in a cell still counts as identity
// while 2e-8 does not, and the scale check already reacts to 1e-10 in the corner cell.
TEST_F(Transforms, MatrixRecords) {
  LX_TRANSF_sf_t m = Identity();
  EXPECT_TRUE(LXUtils::XformIsIdentity(m));
  EXPECT_FALSE(LXUtils::XformIsScaled(m));
  m.matrix[1][3] = 2e-8;
  EXPECT_FALSE(LXUtils::XformIsIdentity(m));
  m.matrix[1][3] = 5e-9;
  EXPECT_TRUE(LXUtils::XformIsIdentity(m));
  // Cell [3][3] carries the overall scale, so the smallest deviation tried here, 1e-10, already
  // makes the record scaled.
  m.matrix[3][3] = 1.0 + 1e-10;
  EXPECT_TRUE(LXUtils::XformIsScaled(m));
  LX_TRANSF_sf_t copy{};
  LXUtils::XformCopy(copy, m);
  // Exact comparison on purpose: a copy must keep the 5e-9 that the identity check would overlook.
  EXPECT_EQ(copy.matrix[1][3], 5e-9);
  EXPECT_EQ(copy.matrix[3][3], m.matrix[3][3]);
}

TEST_F(Transforms, CreateAskAndClassify) {
  LXUtils lx;
  Xform turn;
  Xform::SetRotationAngle(turn, Vec(0, 0, 1), 0.5);
  // The transform now combines a rotation about z with a shift of 3 along x, so the round trip
  // through the kernel has to keep both parts.
  turn.t[0] = 3.0;
  double cells[16];
  Xform::ToMatrix4x4(turn, cells);
  LX_TRANSF_sf_t m;
  // The sixteen cells are copied in the order ToMatrix4x4 writes them, so that order must match
  // the row-by-row storage of matrix.
  std::copy(cells, cells + 16, &m.matrix[0][0]);
  const int32_t t = lx.TransfCreate(m);
  ASSERT_NE(t, 0);
  EXPECT_FALSE(lx.TransfIsScaled(t));
  EXPECT_TRUE(lx.TransfIsUnscaled(t));
  // False for tag 0 means there is nothing to classify, so this answer alone must not be read as
  // "scaled".
  EXPECT_FALSE(lx.TransfIsUnscaled(0)) << "no transform to classify";
  double scale = 0;
  EXPECT_TRUE(lx.TransfClassify(t, scale));
  EXPECT_DOUBLE_EQ(scale, 1.0);
  EXPECT_TRUE(Xform::IsEqual(Xform::FromTransfTag(t), turn));
  // Tag 0 converts to the identity, whereas classifying it fails. Code that needs to tell a
  // missing transform from an identity has to look at the tag.
  EXPECT_TRUE(Xform::IsIdentity(Xform::FromTransfTag(0)));
  // The variable still holds 1.0 from the classification above, so the 0.0 checked next shows that
  // a failing call also writes its output.
  EXPECT_FALSE(lx.TransfClassify(0, scale));
  EXPECT_EQ(scale, 0.0);

  const int32_t scaling = lx.TransfCreateEqualScaleAt(2.0, Vec(1, 1, 1));
  EXPECT_TRUE(lx.TransfIsScaled(scaling));
  EXPECT_FALSE(lx.TransfIsUnscaled(scaling));
  EXPECT_TRUE(lx.TransfClassify(scaling, scale));
  EXPECT_DOUBLE_EQ(scale, 2.0);
  // A negative factor creates no transform, and 0 is returned as the tag.
  EXPECT_EQ(lx.TransfCreateEqualScaleAt(-1.0, Vec()), 0);

  const int32_t shift = lx.TransfCreateTranslation(Vec(0, 0, 4));
  // The shift runs along the rotation axis, so the rotation leaves it unchanged and both orders of
  // composition give the same translation, (3, 0, 4). This check therefore does not depend on
  // which tag is applied first.
  const int32_t both = lx.TransfTransformTags(t, shift);
  ASSERT_NE(both, 0);
  Xform expected = turn;
  expected.t[2] += 4.0;
  EXPECT_TRUE(Xform::IsEqual(Xform::FromTransfTag(both), expected));
  // With one operand missing the result is 0, not a copy of the other operand.
  EXPECT_EQ(lx.TransfTransformTags(t, 0), 0);
  EXPECT_TRUE(lx.EntityDeleteAll({t, scaling, shift, both}));
}

TEST_F(Transforms, EqualScaleOfACircleAndTranslations) {
  LXUtils lx;
  const LX_TAG_t circle = MakeCircle(2, fx::Vec(1, 0, 0));
  // The second argument is an amount added to the radius, not a factor: a radius of 2 grown by 1
  // gives (2 + 1) / 2 = 1.5.
  const int32_t scale = lx.TransfCreateEqualScale(circle, 1.0);
  ASSERT_NE(scale, 0);
  double factor = 0;
  EXPECT_TRUE(lx.TransfClassify(scale, factor));
  EXPECT_DOUBLE_EQ(factor, 1.5);
  LX_VECTOR_t centre = fx::Vec(1, 0, 0), moved{};
  // A scale about the origin would carry x = 1 to 1.5. The point stays at 1 because the circle's
  // own centre is the fixed point.
  ASSERT_EQ(LX_VECTOR_transform(&centre, scale, &moved), 0);
  EXPECT_NEAR(moved.coord[0], 1.0, 1e-12);  // about the centre
  // An offset of -2 would shrink the radius of 2 to nothing, (2 - 2) / 2 = 0, and no transform is
  // made.
  EXPECT_EQ(lx.TransfCreateEqualScale(circle, -2.0), 0);
  EXPECT_EQ(lx.TransfCreateEqualScale(MakePlane(), 1.0), 0);  // no radius

  int32_t translation = 0;
  // The scale keeps the circle's centre where it is, and the translation derived from it is the
  // identity.
  EXPECT_TRUE(lx.TransfCreateTranslationFrom(scale, 1.0, circle, translation));
  EXPECT_TRUE(Xform::IsIdentity(Xform::FromTransfTag(translation)));
  EXPECT_FALSE(lx.TransfCreateTranslationFrom(0, 2.0, circle, translation));
}

// The sense comes back through an output argument next to the geometry. The calls run in an order
// that makes each expected value of sense differ from the one before, except where the return
// value alone is of interest.
TEST_F(Transforms, SensesOfTopology) {
  LXUtils lx;
  const LX_TAG_t up = fx::Faces(fx::Sheet(false)).front();
  const LX_TAG_t down = fx::Faces(fx::Sheet(true)).front();
  bool sense = false;
  EXPECT_EQ(lx.TopolAskOrientedGeometry(up, sense), lx.EntityAskGeometry(up));
  EXPECT_TRUE(sense);
  // A reversed face still returns its surface; only the sense tells that the two point opposite
  // ways.
  EXPECT_NE(lx.TopolAskOrientedGeometry(down, sense), 0);
  EXPECT_FALSE(sense);
  EXPECT_FALSE(lx.TopolHasSameSense(down));
  const LX_TAG_t body = fx::Block();
  EXPECT_TRUE(lx.TopolHasSameSense(body));
  // A body has no geometry of its own, so 0 is returned. The sense was false before the call, so
  // the true seen next was written by it.
  EXPECT_EQ(lx.TopolAskOrientedGeometry(body, sense), 0);
  EXPECT_TRUE(sense);
  int32_t category = 0;
  EXPECT_TRUE(lx.TopolCategoriseGeom(body, 0, &category));
  EXPECT_EQ(category, LX_GEOM_category_classic_c);
  // The value 7 is a marker: the failing call for tag 0 must leave the output as it was.
  category = 7;
  EXPECT_FALSE(lx.TopolCategoriseGeom(0, 0, &category));
  EXPECT_EQ(category, 7);
}

TEST_F(Transforms, ReflectionsAndMirroredTransforms) {
  Xform reflection;
  // The plane passes through z = 1 with its normal along z, so a point at z = 3 lands at 2 * 1 - 3
  // = -1 while x and y stay.
  ASSERT_TRUE(Xform::MakeReflection(reflection, Vec(0, 0, 1), Vec(0, 0, 1)));
  ExpectVecNear(Xform::TransformedPoint(reflection, Vec(1, 2, 3)), Vec(1, 2, -1));

  Xform shift;
  shift.t[2] = 5.0;
  Xform mirrored;
  // The transform itself is mirrored, not the moved point: reflect, shift, reflect back. For z = 3
  // that is 3 to -1, then 4, then -2, which equals a plain shift of -5.
  Xform::ReflectInPlane(shift, mirrored, Vec(0, 0, 1), Vec(0, 0, 1));
  ExpectVecNear(Xform::TransformedPoint(mirrored, Vec(1, 2, 3)), Vec(1, 2, -2));

  LXUtils lx;
  const int32_t kernelShift = lx.TransfCreateTranslation(Vec(0, 0, 5));
  int32_t result = 0;
  EXPECT_TRUE(lx.TransfTransform(kernelShift, Vec(0, 0, 1), Vec(0, 0, 1), result));
  ASSERT_NE(result, 0);
  EXPECT_TRUE(Xform::IsEqual(Xform::FromTransfTag(result), mirrored));
  int32_t untouched = 42;
  // Tag 0 counts as success with nothing to do, and the output keeps its 42. A caller must not
  // take a true result as proof that a transform was created.
  EXPECT_TRUE(lx.TransfTransform(0, Vec(), Vec(0, 0, 1), untouched));
  EXPECT_EQ(untouched, 42);

  double cells[16];
  Xform::ToMatrix4x4(shift, cells);
  LX_TRANSF_sf_t m, out{};
  std::copy(cells, cells + 16, &m.matrix[0][0]);
  // The same mirroring, done on matrix records without creating a kernel transform; the result has
  // to agree with the one from ReflectInPlane.
  EXPECT_TRUE(lx.TransfCompose(m, Vec(0, 0, 1), Vec(0, 0, 1), out));
  EXPECT_TRUE(Xform::IsEqual(Xform::FromMatrix4x4(&out.matrix[0][0]), mirrored));
  EXPECT_TRUE(lx.EntityDeleteAll({kernelShift, result}));
}

TEST_F(Transforms, Invariance) {
  LXUtils lx;
  const LX_TAG_t cylinderFace = fx::FaceOfClass(fx::SolidCylinder(2, 5), 4002);
  ASSERT_NE(cylinderFace, 0);
  Xform spin;
  // Turning about z, the axis of the cylinder, slides its surface along itself, so any angle would
  // do. The shift along x further down moves the axis and breaks the invariance.
  Xform::SetRotationAngle(spin, Vec(0, 0, 1), 1.0);
  double cells[16];
  Xform::ToMatrix4x4(spin, cells);
  LX_TRANSF_sf_t m;
  std::copy(cells, cells + 16, &m.matrix[0][0]);
  EXPECT_TRUE(lx.EntityIsInvariantUnderMatrix(m, cylinderFace));
  const int32_t spinTag = lx.TransfCreate(m);
  EXPECT_TRUE(lx.EntityIsInvariantUnderTransf(spinTag, cylinderFace));
  const int32_t shift = lx.TransfCreateTranslation(Vec(1, 0, 0));
  EXPECT_FALSE(lx.EntityIsInvariantUnderTransf(shift, cylinderFace));
  // Given a transform and one face, this call agrees with the invariance query in both cases.
  EXPECT_TRUE(lx.TransfBetweenGeometries(spinTag, cylinderFace));
  EXPECT_FALSE(lx.TransfBetweenGeometries(shift, cylinderFace));

  // Scaled transforms go through a moved copy, which is deleted again.
  const LX_TAG_t plane = MakePlane();
  const int32_t scaling = lx.TransfCreateEqualScaleAt(2.0, Vec(0, 0, 0));
  EXPECT_TRUE(lx.EntityIsInvariantUnderTransf(scaling, plane));
  EXPECT_TRUE(lx.GeomIsInvariantUnderTransf(scaling, plane));
  const LX_TAG_t line = MakeLine(fx::Vec(0, 1, 0), fx::Vec(1, 0, 0));
  // Doubling about the origin carries the line at y = 1 to y = 2, whereas a plane through the
  // origin maps onto itself.
  EXPECT_FALSE(lx.GeomIsInvariantUnderTransf(scaling, line));
  LX_TRANSF_sf_t scaled;
  ASSERT_TRUE(lx.TransfAsk(scaling, scaled));
  EXPECT_TRUE(lx.EntityIsInvariantUnderMatrix(scaled, plane));
  std::vector<int32_t> free;
  // The count is taken before spinTag, shift and scaling are deleted, so these three are not among
  // the geometries listed.
  lx.PartitionAskGeoms(lx.GetCurrentPartition(), free);
  EXPECT_EQ(free.size(), 2u);  // the plane and the line: no copies or transforms left behind
  EXPECT_TRUE(lx.EntityDeleteAll({spinTag, shift, scaling}));
}

TEST_F(Transforms, GeometryTransforms) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  Xform up;
  up.t[2] = 1.0;
  int32_t copy = 0;
  ASSERT_TRUE(lx.GeomTransform(line, up, copy));
  // The line compared with starts at another point and runs the opposite way, so coincidence means
  // the same point set, not equal parameters.
  EXPECT_TRUE(lx.GeomIsCoincident(copy, MakeLine(fx::Vec(3, 0, 1), fx::Vec(-1, 0, 0))));
  const int32_t shift = lx.TransfCreateTranslation(Vec(0, 0, 1));
  // The 9 is there to be replaced: two inputs must give exactly two entries, not three.
  std::vector<int32_t> copies{9};
  ASSERT_TRUE(lx.GeomTransformAll({line, copy}, shift, copies));
  ASSERT_EQ(copies.size(), 2u);
  // This call moves the line itself instead of making a copy. From z = 0 it goes to z = 1, where
  // the earlier copy lies.
  EXPECT_TRUE(lx.GeomTransformOne(line, shift));
  EXPECT_TRUE(lx.GeomIsCoincident(line, copy));
  // A single 0 in the list makes the whole call fail.
  EXPECT_FALSE(lx.GeomTransformForModel({line, 0}, shift));
  // On a missing transform the output list stays as the caller passed it, unlike the successful
  // call above, which replaced it.
  copies = {9};
  EXPECT_FALSE(lx.GeomTransformAll({line}, 0, copies));
  EXPECT_EQ(copies, std::vector<int32_t>{9});
  EXPECT_TRUE(lx.EntityDelete(shift));

  // The grid points are appended to what the vector holds, so the four corners sit at indexes 1 to
  // 4 behind the initial entry.
  std::vector<Vec> corners{Vec(7, 7, 7)};
  ASSERT_EQ(lx.SurfEvalUVBoxGrid(MakePlane(), corners), 1);
  ASSERT_EQ(corners.size(), 5u);
  // The corners come with y varying fastest: both low, then y high, then x high, then both high.
  ExpectVecNear(corners[1], Vec(-2000, -2000, 0));
  ExpectVecNear(corners[2], Vec(-2000, 2000, 0));
  ExpectVecNear(corners[3], Vec(2000, -2000, 0));
  ExpectVecNear(corners[4], Vec(2000, 2000, 0));
  // A line is not a surface, so the call returns 0 and adds no points.
  EXPECT_EQ(lx.SurfEvalUVBoxGrid(line, corners), 0);
  EXPECT_EQ(corners.size(), 5u);
}

}  // namespace
}  // namespace kerneltest
