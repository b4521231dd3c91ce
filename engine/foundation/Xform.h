// Xform: the rigid-transform value type, a 3x3 rotation R stored by rows and a translation t.
// A point p maps to R p + t, a vector to R v; Compose (out, a, b) is a after b.
// The kernel's 4x4 matrices are row-major: R in cells 0-2, 4-6, 8-10, t in cells 3, 7, 11.
// M(u, s, c) below is the rotation c I + (1 - c) u u^T - s [u]x, which turns by the angle
// about -u; the public angle setters pass the negated axis so they turn about the axis itself.
#pragma once

#include <cstdint>
#include <string>

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class Xform {
 public:
  double r[9];  // r00 r01 r02 r10 r11 r12 r20 r21 r22
  double t[3];

  // The identity with zero translation.
  Xform();

  static const Xform& Identity();

  // Rotation part only; the translation is left alone.
  static Xform& InitRotation(Xform& x);
  static void SetIdentityRotation(Xform& x);
  // (s, c) is scaled to unit length first; then R = M(u, s, c).
  static void SetRotationAxisSinCos(Xform& x, const Vec& u, double s, double c);
  // The right-hand rotation about axis by the angle of (s, c).
  static void SetRotationSinCos(Xform& x, const Vec& axis, double s, double c);
  static void SetRotationAngle(Xform& x, const Vec& axis, double angle);
  // A rotation taking direction a to b; opposite directions turn half about axis when one is
  // given, else about AnyPerpendicular (a).
  static void RotationBetweenDirs(Xform& x, const Dir& a, const Dir& b, const Dir* axis = nullptr);
  // The inverse of M: for R = M(u, s, c) with s > 0 it gives u, s, c back.
  static void RotationToAxisAngle(const Xform& rotation, Dir& axis, double& sine, double& cosine);
  static void MultiplyRotation(Xform& out, const Xform& a, const Xform& b);
  // Adjugate over determinant: a general inverse, not the transpose. The determinant is not
  // tested; only rotations come here.
  static void InverseRotation(const Xform& rotation, Xform& out);
  // The whole inverse of that form: R^-1 and -(R^-1 t).
  static Xform GeneralInverse(const Xform& x);
  static void CopyRotationToMatrix4x4(const Xform& x, double m[16]);
  static void CopyRotationFromMatrix4x4(Xform& x, const double m[16]);

  static Vec RotateVec(const Xform& x, const Vec& v);
  // The unit vector of R d.
  static Dir RotateDir(const Xform& x, const Vec& d);
  static Vec TransformedPoint(const Xform& x, const Vec& p);
  static void TransformPoint(const Xform& x, Vec& p);
  // out = a after b: R = Ra Rb, t = Ra tb + ta. out may be a or b.
  static void Compose(Xform& out, const Xform& a, const Xform& b);

  // Row 3 is (0, 0, 0, 1).
  static void ToMatrix4x4(const Xform& x, double m[16]);
  // Cells 12 to 15 are ignored.
  static void SetFromMatrix4x4(Xform& x, const double m[16]);
  static Xform FromMatrix4x4(const double m[16]);
  // From the frame's coordinates to global ones: R has the columns xDir, yDir, zDir.
  static Xform FromFrame(const Vec& origin, const Dir& xDir, const Dir& yDir, const Dir& zDir);
  // The 4x4 matrix column by column, each value "%g " and one more blank after each column.
  static std::string ToString(const Xform& x);

  // Both sums of squared off-diagonal terms <= tol^2 (tol = RotationLimit when strict, else
  // TightTolerance), and a non-negative diagonal, so a half turn is no identity.
  static bool IsIdentityRotation(const Xform& x, bool strict);
  // |t|^2 < LooseTolerance^2 (strict).
  static bool HasNoTranslation(const Xform& x);
  // IsIdentityRotation (not strict) and HasNoTranslation.
  static bool IsIdentity(const Xform& x);
  // b after the general inverse of a is the identity (not strict) with a translation of
  // squared length < LooseTolerance^2.
  static bool IsEqual(const Xform& a, const Xform& b);
  static bool IsRotationEqualWithin(const Xform& a, const Xform& b, double sineTolerance);
  // Rotations within the sine tolerance and, through the rigid inverse of a, translations
  // within the distance tolerance (strict).
  static bool IsEqualWithin(const Xform& a, const Xform& b, double distanceTolerance,
                            double sineTolerance);
  // A point on the rotation axis, with 0 in the axis's largest coordinate; false without a
  // rotation.
  static bool AxisPoint(const Xform& x, Vec& out);
  // x as a rotation about the line (axisPoint, axisDir) by angle, then a slide along it. On
  // failure slide is the whole translation.
  static bool ToScrew(const Xform& x, Vec& axisPoint, Dir& axisDir, double& angle, Vec& slide);
  // The same decomposition under the name the symmetry analysis asks for: false without a
  // rotation or without a solvable axis point.
  static bool GetRotationAxis(const Xform& x, Vec& axisPoint, Dir& axisDir, double& angle,
                              Vec& slide) {
    return ToScrew(x, axisPoint, axisDir, angle, slide);
  }

  // Through the kernel. The transform of a kernel transform entity; the identity when it cannot
  // be read.
  static Xform FromTransfTag(int32_t tag);
  // The reflection in the plane as the kernel makes it; false when it makes none.
  static bool MakeReflection(Xform& out, const Vec& planePoint, const Vec& normal);
  // out = F x F^-1 for the reflection F in the plane (the identity when the kernel makes none).
  static void ReflectInPlane(const Xform& x, Xform& out, const Vec& planePoint, const Vec& normal);
};

}  // namespace ZEMUNIT015
