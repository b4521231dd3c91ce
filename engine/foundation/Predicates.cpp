/*
 * Answers tolerant questions about points, lines, planes, circles, boxes and simple surfaces, and
 * computes the points and lines behind the answers. Projection is the base: a point lies on a line
 * or plane when it equals its own foot, and many of the coincidence, tangency and distance tests
 * build on that. Directions are taken to have unit length, so dot products serve directly as
 * lengths and cosines. Apart from the last function, which asks the kernel about two faces, the
 * results depend on the arguments alone.
 */
#include "foundation/Predicates.h"

#include <cmath>
#include <numbers>

#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// Kernel class codes answered and read here.
constexpr int32_t ClassNull = 500;
constexpr int32_t ClassPoint = 2501;
constexpr int32_t ClassLine = 3001;
// The surface codes from here to ClassTorus are consecutive; AreSurfacesCoincidentAfterXform
// relies on that in its range check.
constexpr int32_t ClassPlane = 4001;
constexpr int32_t ClassCylinder = 4002;
constexpr int32_t ClassCone = 4003;
constexpr int32_t ClassSphere = 4004;
constexpr int32_t ClassTorus = 4005;

double Coordinate(const Vec& v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Every coordinate difference below LooseTolerance (strict): the box test of centres.
bool CoordinatesWithinLoose(const Vec& a, const Vec& b) {
  // Each axis is tested separately, so two points can pass although their straight distance is
  // somewhat above the tolerance.
  return std::fabs(a.x - b.x) < LooseTolerance && std::fabs(a.y - b.y) < LooseTolerance &&
         std::fabs(a.z - b.z) < LooseTolerance;
}

Vec Projected(const Vec& p, const Vec& linePoint, const Dir& lineDir) {
  Vec out;
  ProjectPointOntoLine(out, p, linePoint, lineDir);
  return out;
}

// The centre of a cone with radius r2 moved along its axis to where its radius is r1.
Vec ConeCentreAtRadius(const Vec& c2, const Dir& a2, double halfAngle, double r1, double r2) {
  // tan(pi/2 - halfAngle) is the axial travel per unit of radius. At a half angle of 45 degrees,
  // going from r2 = 1 to r1 = 3 moves the centre 2 along the axis.
  return c2 + a2 * (std::tan(std::numbers::pi / 2 - halfAngle) * (r1 - r2));
}

}  // namespace

void ProjectPointOntoLine(Vec& out, const Vec& p, const Vec& linePoint, const Dir& lineDir) {
  // The dot product is the signed distance along the line from linePoint. For p = (3, 4, 0) and
  // the x axis through the origin it is 3, so the foot is (3, 0, 0).
  out = linePoint + Vec::Dot(p - linePoint, lineDir) * lineDir;
}

void ProjectPointOntoPlane(Vec& out, const Vec& p, const Vec& planePoint, const Dir& normal) {
  out = p - Vec::Dot(p - planePoint, normal) * normal;
}

double DistancePointToLine(const Vec& p, const Vec& linePoint, const Dir& lineDir) {
  return Vec::Length(p - Projected(p, linePoint, lineDir));
}

double DistancePointToPlane(const Vec& p, const Vec& planePoint, const Dir& normal) {
  // Taking the length drops the sign, so both sides of the plane give a positive distance.
  return Vec::Length(Vec::Dot(p - planePoint, normal) * normal);
}

bool IsPointOnLine(const Vec& p, const Vec& linePoint, const Dir& lineDir) {
  return Vec::IsEqual(Projected(p, linePoint, lineDir), p);
}

bool IsPointOnPlane(const Vec& p, const Vec& planePoint, const Dir& normal) {
  Vec foot;
  ProjectPointOntoPlane(foot, p, planePoint, normal);
  return Vec::IsEqual(foot, p);
}

bool IsPointAtDistanceFromPlane(const Vec& p, double distance, const Vec& planePoint,
                                const Dir& normal) {
  return DoubleEqual(DistancePointToPlane(p, planePoint, normal), distance);
}

void MirrorPointInPlane(const Vec& p, Vec& out, const Vec& planePoint, const Dir& normal) {
  Vec foot;
  ProjectPointOntoPlane(foot, p, planePoint, normal);
  // Going from p to the foot and as far again: a point 3 above the plane lands 3 below it.
  out = 2.0 * foot - p;
}

bool IsMirrorImageInPlane(const Vec& p, const Vec& q, const Vec& planePoint, const Dir& normal) {
  Vec image;
  MirrorPointInPlane(p, image, planePoint, normal);
  return Vec::IsEqual(image, q);
}

bool IsPointOnCircle(const Vec& p, const Vec& centre, const Dir& normal, double radius) {
  return IsPointOnPlane(p, centre, normal) && DoubleEqual(radius, Vec::Length(p - centre));
}

bool IsLineInPlane(const Vec& linePoint, const Dir& lineDir, const Vec& planePoint,
                   const Dir& normal) {
  return Dir::IsPerpendicular(lineDir, normal) && IsPointOnPlane(linePoint, planePoint, normal);
}

bool AreLinesCoincident(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2) {
  return Dir::IsParallel(d1, d2) && IsPointOnLine(p1, p2, d2);
}

bool AreLinesCoplanar(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2) {
  // Parallel lines always share a plane, and their cross product would give no usable normal for
  // the test below.
  if (Dir::IsParallel(d1, d2)) return true;
  return IsPointOnPlane(p1, p2, Dir(Vec::Cross(d1, d2)));
}

bool AreLinesAtDistance(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2,
                        double distance) {
  return Dir::IsParallel(d1, d2) && DoubleIsZero(DistancePointToLine(p1, p2, d2) - distance);
}

bool IsLineOnCylinder(const Vec& linePoint, const Dir& lineDir, const Vec& cylinderPoint,
                      const Dir& cylinderAxis, double radius) {
  // A line lies on the cylinder when it runs parallel to the axis at a distance of one radius.
  return AreLinesAtDistance(linePoint, lineDir, cylinderPoint, cylinderAxis, radius);
}

bool ClosestPointsOfLines(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2, Vec* out1,
                          Vec* out2) {
  if (Dir::IsParallel(d1, d2)) {
    if (out1) *out1 = p1;
    if (out2) *out2 = Projected(p1, p2, d2);
    return false;
  }
  if (!out1 && !out2) return true;
  const Vec n = Vec::Cross(d1, d2);
  // k is the squared sine of the angle between the lines, kept away from zero by the parallel
  // test. For the x axis through the origin and a line along y through (5, 3, 2), n is z and k is
  // 1; the points come out as (5, 0, 0) and (5, 0, 2).
  const double k = Vec::LengthSquared(n);
  const Vec between = p1 - p2;
  if (out1) *out1 = p1 + d1 * (Vec::Dot(Vec::Cross(n, d2), between) / k);
  if (out2) *out2 = p2 + d2 * (Vec::Dot(Vec::Cross(n, d1), between) / k);
  return true;
}

bool DoLinesIntersect(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2) {
  return DoubleIsZero(DistanceBetweenLines(p1, d1, p2, d2));
}

double DistanceBetweenLines(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2) {
  Vec out1;
  Vec out2;
  ClosestPointsOfLines(p1, d1, p2, d2, &out1, &out2);
  return Vec::Length(out1 - out2);
}

bool IntersectLineWithPlane(const Vec& linePoint, const Dir& lineDir, const Vec& planePoint,
                            const Dir& normal, Vec* out) {
  const double q = Vec::Dot(lineDir, normal);
  // q is the cosine between line and normal. Near zero the line runs along the plane, possibly
  // within it, so there is no single crossing and out stays untouched.
  if (std::fabs(q) < TightTolerance) return false;
  if (out) *out = linePoint + lineDir * (Vec::Dot(planePoint - linePoint, normal) / q);
  return true;
}

bool ArePlanesCoincident(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2) {
  return Dir::IsParallel(n1, n2) && IsPointOnPlane(p1, p2, n2);
}

double DistanceBetweenPlanes(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2) {
  // Planes that are not parallel meet somewhere, hence 0.
  return Dir::IsParallel(n1, n2) ? DistancePointToPlane(p1, p2, n2) : 0.0;
}

bool IntersectPlanes(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2, Vec* outPoint,
                     Dir* outDir) {
  // n1 x n2, computed with less cancellation.
  const Vec d = Vec::Cross(n1 + n2, n2 - n1) / 2.0;
  // The length of d is the sine of the angle between the planes; comparing squares saves a root.
  if (Vec::LengthSquared(d) < TightToleranceSquared) return false;
  // The planes' offsets along their normals.
  const double h1 = Vec::Dot(n1, p1);
  const double h2 = Vec::Dot(n2, p2);
  // Zero in the coordinate where d is largest; strict > sends ties to the later one.
  if (outPoint) {
    // One coordinate is fixed at zero and the two plane equations are solved for the others,
    // dividing by the largest component of d to keep the quotients well conditioned. For the
    // planes x = 2 and y = 3, d is (0, 0, 1) and the point is (2, 3, 0).
    const double ax = std::fabs(d.x);
    const double ay = std::fabs(d.y);
    const double az = std::fabs(d.z);
    if (ax > ay && ax > az) {
      *outPoint = Vec(0.0, (n2.z * h1 - n1.z * h2) / d.x, (n1.y * h2 - n2.y * h1) / d.x);
    } else if (ay > az) {
      *outPoint = Vec((n1.z * h2 - n2.z * h1) / d.y, 0.0, (n2.x * h1 - n1.x * h2) / d.y);
    } else {
      *outPoint = Vec((n2.y * h1 - n1.y * h2) / d.z, (n1.x * h2 - n2.x * h1) / d.z, 0.0);
    }
  }
  if (outDir) *outDir = Dir(d);
  return true;
}

// Returns 2501 with outPoint set, 3001 with outPoint and outDir set, or 500 when the planes share
// neither a single point nor a single line. Outputs that do not belong to the answer are left as
// they were.
int32_t IntersectMultiplePlanes(const std::vector<Vec>& points, const std::vector<Dir>& normals,
                                Vec* outPoint, Dir* outDir) {
  // Too few points, or points without normals, say nothing.
  if (points.size() != normals.size() || points.size() < 2) return ClassNull;
  // The lines of every pair of planes; distinct parallel planes share nothing.
  std::vector<Vec> linePoints;
  std::vector<Dir> lineDirs;
  for (size_t i = 0; i < points.size(); ++i) {
    for (size_t j = i + 1; j < points.size(); ++j) {
      if (Dir::IsParallel(normals[i], normals[j])) {
        if (!IsPointOnPlane(points[i], points[j], normals[j])) return ClassNull;
        // Coincident planes add no line, but the other pairs still count.
        continue;
      }
      Vec point;
      Dir dir;
      if (IntersectPlanes(points[i], normals[i], points[j], normals[j], &point, &dir)) {
        linePoints.push_back(point);
        lineDirs.push_back(dir);
      }
    }
  }
  // All planes coincide.
  if (linePoints.empty()) return ClassNull;
  // The lines must meet pairwise; crossing lines give their meeting points.
  std::vector<Vec> meetings;
  for (size_t i = 0; i < linePoints.size(); ++i) {
    for (size_t j = i + 1; j < linePoints.size(); ++j) {
      Vec a;
      Vec b;
      const bool crossing =
          ClosestPointsOfLines(linePoints[i], lineDirs[i], linePoints[j], lineDirs[j], &a, &b);
      // For parallel lines a and b are a point and its foot, so a gap between them means two
      // distinct lines and no common set. Parallel lines that pass are the same line and add no
      // meeting point.
      if (!Vec::IsEqual(a, b)) return ClassNull;
      if (crossing) {
        meetings.push_back(a);
        meetings.push_back(b);
      }
    }
  }
  // One common point.
  if (!meetings.empty()) {
    Vec sum;
    for (size_t i = 0; i < meetings.size(); ++i) {
      for (size_t j = i + 1; j < meetings.size(); ++j) {
        // Every pair is compared, because closeness to one neighbour does not imply closeness to
        // all the others.
        if (!Vec::IsEqual(meetings[i], meetings[j])) return ClassNull;
      }
      sum = sum + meetings[i];
    }
    // Averaging evens out rounding. Three planes forming a corner give three lines, three crossing
    // pairs and six points to average.
    if (outPoint) *outPoint = sum / static_cast<double>(meetings.size());
    return ClassPoint;
  }
  // One common line.
  Vec pointSum;
  Vec dirSum;
  Vec alignedSum;
  // All the lines coincide within tolerance here, or there is just one, as with two planes. Their
  // points are averaged, and their directions are summed both as they come and turned to the sense
  // of the first.
  for (size_t i = 0; i < linePoints.size(); ++i) {
    pointSum = pointSum + linePoints[i];
    dirSum = dirSum + lineDirs[i];
    alignedSum =
        alignedSum + (Dir::IsSameSense(lineDirs[0], lineDirs[i]) ? lineDirs[i] : -lineDirs[i]);
  }
  // The planes' lines may come in both senses and cancel in the sum; the sum in one sense
  // then gives the direction.
  if (Vec::Length(dirSum) < TightTolerance) dirSum = alignedSum;
  if (outPoint) *outPoint = pointSum / static_cast<double>(linePoints.size());
  if (outDir) *outDir = Dir(dirSum);
  return ClassLine;
}

// The outputs may be written even when the result is false, so a caller must check the result
// before using them.
bool PlaneContainingLinesAndDir(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2,
                                const Dir& dir, Vec& outPoint, Dir& outNormal) {
  // Line 1 and dir span the plane.
  if (!DoubleIsZeroTight(Dir::UnitCrossAndSine(d1, dir, outNormal))) {
    outPoint = p1;
    return Dir::IsPerpendicular(d2, outNormal) && IsPointOnPlane(p2, outPoint, outNormal);
  }
  // Line 2 and dir span it.
  if (!DoubleIsZeroTight(Dir::UnitCrossAndSine(d2, dir, outNormal))) {
    outPoint = p2;
    return IsLineInPlane(p1, d1, outPoint, outNormal);
  }
  // Both lines run along dir.
  if (IsPointOnLine(p1, p2, d2)) {
    // The lines coincide, so any plane through them holds both, and a perpendicular of dir is
    // enough as its normal.
    outNormal = Dir::PerpendicularAxis(dir);
  } else {
    // The lines are distinct and parallel, so the step between their points and d1 span the plane.
    outNormal = Dir::UnitNormal(Dir(p2 - p1), d1);
  }
  outPoint = p1;
  return true;
}

void IntersectLineWithCircle(const Vec& centre, const Dir& normal, double radius,
                             const Vec& linePoint, const Dir& lineDir, std::vector<Vec>& out) {
  // Earlier content is dropped, so an empty list afterwards means that the line misses the circle.
  out.clear();
  if (Dir::IsPerpendicular(lineDir, normal) && IsPointOnPlane(linePoint, centre, normal)) {
    // The line lies in the circle's plane.
    const Vec foot = Projected(centre, linePoint, lineDir);
    const double e = DistancePointToLine(centre, linePoint, lineDir);
    // Tangency is tested first, so a line within tolerance of touching gives one point instead of
    // two nearly equal ones.
    if (DoubleEqual(e, radius)) {
      out.push_back(foot);
    } else if (radius > e) {
      // Half the chord, by Pythagoras: radius 5 and distance 3 give h = 4, so the two points lie 8
      // apart. The branch condition keeps the root's argument positive.
      const double h = std::sqrt(radius * radius - e * e);
      out.push_back(foot + h * lineDir);
      out.push_back(foot - h * lineDir);
    }
    return;
  }
  // The line crosses the plane once.
  const double q = Vec::Dot(lineDir, normal);
  // The line runs parallel to the circle's plane without lying in it.
  if (std::fabs(q) < TightTolerance) return;
  const Vec crossing = linePoint + lineDir * (Vec::Dot(centre - linePoint, normal) / q);
  // The circle is a curve, not a disc: a crossing inside it does not count.
  if (DoubleEqual(radius, Vec::Length(crossing - centre))) out.push_back(crossing);
}

bool DoesLineMeetCircle(const Vec& linePoint, const Dir& lineDir, const Vec& centre,
                        const Dir& normal, double radius) {
  std::vector<Vec> points;
  IntersectLineWithCircle(centre, normal, radius, linePoint, lineDir, points);
  return !points.empty();
}

bool IsLineTangentToCircle(const Vec& linePoint, const Dir& lineDir, const Vec& centre,
                           const Dir& normal, double radius) {
  // A line that touches the circle from outside its plane is not tangent here, though
  // DoesLineMeetCircle accepts it.
  return Dir::IsPerpendicular(lineDir, normal) && IsPointOnPlane(linePoint, centre, normal) &&
         DoubleEqual(DistancePointToLine(centre, linePoint, lineDir), radius);
}

bool DoCirclesMeet(const Vec& centre1, const Dir& normal1, double radius1, const Vec& centre2,
                   const Dir& normal2, double radius2) {
  // The same circle.
  if (CoordinatesWithinLoose(centre1, centre2) && DoubleEqual(radius1, radius2)) return true;
  // Too far apart.
  const double e = Vec::Length(centre1 - centre2);
  // The tolerant equality keeps circles that just touch from the outside.
  if (!(radius1 + radius2 > e) && !DoubleEqual(radius1 + radius2, e)) return false;
  // Coplanar with normals of the same sense: one circle must not lie inside the other.
  if (Vec::IsCoincident(normal1, normal2) &&
      DoubleIsZero(DistancePointToPlane(centre1, centre2, normal2))) {
    // Radii 5 and 2 with centres 1 apart fail, since 1 is less than 3: the small circle lies
    // wholly inside the large one.
    return e >= std::fabs(radius1 - radius2);
  }
  // Cut both circles with the line common to their planes.
  Vec linePoint;
  Dir lineDir;
  if (!IntersectPlanes(centre1, normal1, centre2, normal2, &linePoint, &lineDir)) return false;
  std::vector<Vec> points1;
  std::vector<Vec> points2;
  // A point common to both circles lies in both planes, hence on this line. Each circle gives at
  // most two points, so at most four pairs are compared.
  IntersectLineWithCircle(centre1, normal1, radius1, linePoint, lineDir, points1);
  IntersectLineWithCircle(centre2, normal2, radius2, linePoint, lineDir, points2);
  for (const Vec& a : points1) {
    for (const Vec& b : points2) {
      if (CoordinatesWithinLoose(a, b)) return true;
    }
  }
  return false;
}

bool AreCylindersCoincident(const Vec& p1, const Dir& a1, double r1, const Vec& p2, const Dir& a2,
                            double r2) {
  return DoubleEqual(r1, r2) && Dir::IsParallel(a1, a2) && IsPointOnLine(p2, p1, a1);
}

bool AreConesCoincident(const Vec& c1, const Dir& a1, double halfAngle1, double r1, const Vec& c2,
                        const Dir& a2, double halfAngle2, double r2) {
  // The same half angle and axes of the same sense.
  if (!(DoubleEqualTight(halfAngle1, halfAngle2) && Vec::IsCoincident(a1, a2))) return false;
  // Centres at different radii: move one along the axis.
  if (!DoubleEqual(r1, r2)) return Vec::IsEqual(c1, ConeCentreAtRadius(c2, a2, halfAngle1, r1, r2));
  // At equal radii no shift along the axis is needed, so the centres themselves must agree.
  return CoordinatesWithinLoose(c1, c2);
}

bool CylinderPlaneContactLine(const Vec& p, const Dir& axis, double radius, const Vec& planePoint,
                              const Dir& normal, Vec* outPoint, Dir* outDir) {
  Vec foot;
  ProjectPointOntoPlane(foot, p, planePoint, normal);
  // The cylinder touches the plane when its axis runs parallel to the plane at a distance of one
  // radius; the contact line then passes through the foot of p along the axis.
  if (!DoubleEqual(Vec::Length(foot - p), radius) || !Dir::IsPerpendicular(axis, normal)) {
    return false;
  }
  if (outPoint) *outPoint = foot;
  if (outDir) *outDir = axis;
  return true;
}

bool ParallelCylindersContactLine(const Vec& p1, const Dir& a1, double r1, const Vec& p2,
                                  const Dir& a2, double r2, Vec& outPoint, Dir& outDir) {
  // Axis 1 on axis 2: no single contact line.
  const Vec foot = Projected(p1, p2, a2);
  // Coaxial cylinders would also leave no direction to normalise below.
  if (Vec::IsEqual(p1, foot)) return false;
  // From axis 1 towards axis 2.
  Dir u;
  const double e = Vec::Normalise(foot - p1, u);
  // 3-4.
  if (!Dir::IsParallel(a1, a2)) return false;
  // Outside contact puts the axes r1 + r2 apart, inside contact puts them at the difference of the
  // radii; any other distance means no contact line.
  const bool outside = DoubleEqual(e, r1 + r2);
  if (!outside && !DoubleEqual(e, std::fabs(r2 - r1))) return false;
  // Outside, or cylinder 2 inside cylinder 1, they touch on the side facing axis 2. When
  // cylinder 1 lies inside cylinder 2 they touch on the far side, at p1 - u r1.
  const bool insideTwo = !outside && r2 > r1;
  // With r1 = 2, r2 = 5 and axes 3 apart, p1 - u * 2 lies 3 + 2 = 5 from axis 2, which is on both
  // cylinders.
  outPoint = insideTwo ? p1 - u * r1 : p1 + u * r1;
  outDir = a1;
  return true;
}

bool AreSurfacesCoincidentAfterXform(int32_t surfaceClass, const Vec& p1, const Dir& d1, double r1,
                                     double a1, double b1, const Vec& p2, const Dir& d2, double r2,
                                     double a2, double b2, const Xform& x, bool& out) {
  // The return value only says whether the class is handled; the verdict is in out, which stays
  // unset for other classes. The a values are read for cones and the b values for tori, while
  // spheres ignore the directions.
  if (surfaceClass < ClassPlane || surfaceClass > ClassTorus) return false;
  // Surface 2 moved first.
  const Vec moved = Xform::TransformedPoint(x, p2);
  const Dir movedDir = Xform::RotateDir(x, d2);
  switch (surfaceClass) {
    case ClassPlane: {
      Vec foot;
      ProjectPointOntoPlane(foot, p1, moved, movedDir);
      out = Dir::IsParallel(d1, movedDir) && Vec::IsEqual(foot, p1);
      break;
    }
    case ClassCylinder:
      out = DoubleEqual(r1, r2) && Dir::IsParallel(d1, movedDir) &&
            Vec::IsEqual(Projected(moved, p1, d1), moved);
      break;
    case ClassCone:
      // A cone widens along its axis in one sense only, so the axes must agree in sense, whereas
      // the cylinder and torus cases settle for parallel ones.
      out = DoubleEqualTight(a1, a2) && Vec::IsCoincident(d1, movedDir);
      if (out) {
        // With different radii the moved centre is slid along its axis to radius r1 before
        // comparing, as in AreConesCoincident.
        out = DoubleEqual(r1, r2)
                  ? CoordinatesWithinLoose(p1, moved)
                  : Vec::IsEqual(p1, ConeCentreAtRadius(moved, movedDir, a1, r1, r2));
      }
      break;
    case ClassSphere:
      out = DoubleEqual(r1, r2) && CoordinatesWithinLoose(p1, moved);
      break;
    default:  // torus
      out = DoubleEqualTight(r1, r2) && DoubleEqualTight(b1, b2) && Dir::IsParallel(d1, movedDir) &&
            CoordinatesWithinLoose(p1, moved);
      break;
  }
  return true;
}

// The box holds a minimum and a maximum per axis in turn: x low, x high, y low, y high, z low, z
// high. Without points it is left untouched.
bool BoxOfPoints(const std::vector<Vec>& points, double box[6]) {
  if (points.empty()) return false;
  for (int i = 0; i < 3; ++i) {
    // The start values are inverted so that the first point replaces both, provided its
    // coordinates lie within 1e30 of zero.
    box[2 * i] = 1e30;
    box[2 * i + 1] = -1e30;
  }
  for (const Vec& p : points) {
    for (int i = 0; i < 3; ++i) {
      const double v = Coordinate(p, i);
      if (v < box[2 * i]) box[2 * i] = v;
      // Not an else branch: the first point has to set both bounds.
      if (v > box[2 * i + 1]) box[2 * i + 1] = v;
    }
  }
  return true;
}

// Reads the layout that BoxOfPoints writes. out is the middle of the stretch inside the box: for a
// unit box at the origin and a line along z through (0.5, 0.5, 5), the hits at z = 0 and z = 1
// give (0.5, 0.5, 0.5).
bool IntersectLineWithBox(const double box[6], const Vec& linePoint, const Dir& lineDir,
                            Vec& out) {
  const Vec corners[2] = {Vec(box[0], box[2], box[4]), Vec(box[1], box[3], box[5])};
  const Dir* axes[3] = {&Dir::XAxis(), &Dir::YAxis(), &Dir::ZAxis()};
  Vec hits[2];
  int count = 0;
  // The planes through the minimum corner, then those through the maximum corner.
  for (int c = 0; c < 2 && count < 2; ++c) {
    for (int k = 0; k < 3 && count < 2; ++k) {
      // Where the line meets each face plane of the box.
      const Dir& e = *axes[k];
      const double q = Vec::Dot(lineDir, e);
      // The line runs along this face plane, so it has no single crossing with it.
      if (std::fabs(q) < TightTolerance) continue;
      const Vec p = linePoint + lineDir * (Vec::Dot(corners[c] - linePoint, e) / q);
      // Inside the face, widened by LooseTolerance (strict).
      bool inside = true;
      for (int i = 0; i < 3; ++i) {
        // p lies on plane k already, so only the other two coordinates are bounded.
        if (i == k) continue;
        const double v = Coordinate(p, i);
        if (!(box[2 * i] - LooseTolerance < v && v < box[2 * i + 1] + LooseTolerance)) {
          inside = false;
        }
      }
      if (!inside) continue;
      // A second hit must lie apart from the first.
      if (count == 1 && Vec::IsNearZero(p - hits[0])) continue;
      // A line through an edge or corner meets several face planes at one point, which is counted
      // once. The search ends at two distinct hits.
      hits[count++] = p;
    }
  }
  if (count == 0) return false;
  out = count == 1 ? hits[0] : (hits[0] + hits[1]) / 2.0;
  return true;
}

// Here the box holds three minima followed by three maxima, not the pairs that BoxOfPoints writes.
// The result is the axis-aligned box around the eight moved corners, so a rotation can enlarge it:
// a unit square turned by 45 degrees needs a box about 1.414 wide.
void TransformBox(double box[6], const Xform& x) {
  double moved[6];
  for (int corner = 0; corner < 8; ++corner) {
    // The bits of corner choose the maximum for x, y and z. Corner 5 has the bits for x and z and
    // takes box[3], box[1] and box[5].
    const Vec p = Xform::TransformedPoint(
        x, Vec(box[(corner & 1) ? 3 : 0], box[(corner & 2) ? 4 : 1], box[(corner & 4) ? 5 : 2]));
    for (int i = 0; i < 3; ++i) {
      const double v = Coordinate(p, i);
      // Corner 0 sets every bound, so moved is never compared before it holds a value.
      if (corner == 0 || v < moved[i]) moved[i] = v;
      if (corner == 0 || v > moved[3 + i]) moved[3 + i] = v;
    }
  }
  // Written back last, because every corner is read from the original box.
  for (int i = 0; i < 6; ++i) box[i] = moved[i];
}

bool IsFacePlaneOnNormalSide(int32_t face1, int32_t face2) {
  LXUtils lx;
  // The offset runs from the first face's plane to the second's; level planes give 0 and count as
  // on the normal side.
  const Vec offset = lx.PlaneAskLocationOfFace(face2) - lx.PlaneAskLocationOfFace(face1);
  return Vec::Dot(offset, lx.PlaneAskOrientedNormal(face1)) >= 0.0;
}

}  // namespace ZEMUNIT015
