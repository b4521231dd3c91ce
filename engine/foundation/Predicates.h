// Geometric predicates and constructions on points, lines, planes, circles, cylinders, cones,
// analytic surfaces and boxes. A line is a point and a unit direction, a plane a point and a
// unit normal, a circle a centre, unit normal and radius. Each test's tolerance, form and
// bound is part of its definition. None of them fails: degenerate input gives false or the
// fallback the function names.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

// Points, lines and planes.

void ProjectPointOntoLine(Vec& out, const Vec& p, const Vec& linePoint, const Dir& lineDir);
void ProjectPointOntoPlane(Vec& out, const Vec& p, const Vec& planePoint, const Dir& normal);
double DistancePointToLine(const Vec& p, const Vec& linePoint, const Dir& lineDir);
double DistancePointToPlane(const Vec& p, const Vec& planePoint, const Dir& normal);
// Squared distance to the foot <= LooseTolerance^2.
bool IsPointOnLine(const Vec& p, const Vec& linePoint, const Dir& lineDir);
bool IsPointOnPlane(const Vec& p, const Vec& planePoint, const Dir& normal);
bool IsPointAtDistanceFromPlane(const Vec& p, double distance, const Vec& planePoint,
                                const Dir& normal);
void MirrorPointInPlane(const Vec& p, Vec& out, const Vec& planePoint, const Dir& normal);
bool IsMirrorImageInPlane(const Vec& p, const Vec& q, const Vec& planePoint, const Dir& normal);
bool IsPointOnCircle(const Vec& p, const Vec& centre, const Dir& normal, double radius);
bool IsLineInPlane(const Vec& linePoint, const Dir& lineDir, const Vec& planePoint,
                   const Dir& normal);
bool AreLinesCoincident(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2);
// Parallel lines are coplanar at any distance.
bool AreLinesCoplanar(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2);
bool AreLinesAtDistance(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2,
                        double distance);
// Parallel to the cylinder's axis at the cylinder's radius from it.
bool IsLineOnCylinder(const Vec& linePoint, const Dir& lineDir, const Vec& cylinderPoint,
                      const Dir& cylinderAxis, double radius);
// The closest points of two lines, each output optional. Parallel lines give p1 and its foot
// on line 2, and false.
bool ClosestPointsOfLines(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2, Vec* out1,
                          Vec* out2);
// From the closest points, whatever ClosestPointsOfLines answers: coincident parallel lines
// intersect, distinct parallel ones do not.
bool DoLinesIntersect(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2);
double DistanceBetweenLines(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2);
// False when |lineDir . normal| < TightTolerance.
bool IntersectLineWithPlane(const Vec& linePoint, const Dir& lineDir, const Vec& planePoint,
                            const Dir& normal, Vec* out);
// Normals of either sense.
bool ArePlanesCoincident(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2);
// 0 for planes that are not parallel.
double DistanceBetweenPlanes(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2);
// The line common to two planes, outputs optional; false for parallel planes. The point has 0
// in the coordinate where the line's direction is largest (ties go to the later coordinate).
bool IntersectPlanes(const Vec& p1, const Dir& n1, const Vec& p2, const Dir& n2, Vec* outPoint,
                     Dir* outDir);
// The point (2501) or line (3001) common to several planes, outputs optional; 500 when they
// have none, coincide, or the lists differ in length or hold fewer than two planes.
int32_t IntersectMultiplePlanes(const std::vector<Vec>& points, const std::vector<Dir>& normals,
                                Vec* outPoint, Dir* outDir);
// A plane that contains both lines and the direction dir.
bool PlaneContainingLinesAndDir(const Vec& p1, const Dir& d1, const Vec& p2, const Dir& d2,
                                const Dir& dir, Vec& outPoint, Dir& outNormal);

// Circles and analytic surfaces.

// The points where a line meets a circle; out is emptied first.
void IntersectLineWithCircle(const Vec& centre, const Dir& normal, double radius,
                             const Vec& linePoint, const Dir& lineDir, std::vector<Vec>& out);
bool DoesLineMeetCircle(const Vec& linePoint, const Dir& lineDir, const Vec& centre,
                        const Dir& normal, double radius);
bool IsLineTangentToCircle(const Vec& linePoint, const Dir& lineDir, const Vec& centre,
                           const Dir& normal, double radius);
// Coplanar circles count only with normals of the same sense.
bool DoCirclesMeet(const Vec& centre1, const Dir& normal1, double radius1, const Vec& centre2,
                   const Dir& normal2, double radius2);
bool AreCylindersCoincident(const Vec& p1, const Dir& a1, double r1, const Vec& p2, const Dir& a2,
                            double r2);
// Axes of the same sense are required.
bool AreConesCoincident(const Vec& c1, const Dir& a1, double halfAngle1, double r1, const Vec& c2,
                        const Dir& a2, double halfAngle2, double r2);
// A cylinder lying on a plane and the line where it touches; outputs optional.
bool CylinderPlaneContactLine(const Vec& p, const Dir& axis, double radius, const Vec& planePoint,
                              const Dir& normal, Vec* outPoint, Dir* outDir);
// Two parallel cylinders touching outside or inside, and the line where they touch.
bool ParallelCylindersContactLine(const Vec& p1, const Dir& a1, double r1, const Vec& p2,
                                  const Dir& a2, double r2, Vec& outPoint, Dir& outDir);
// Whether surface 1 is surface 2 moved by x, for the analytic classes 4001 to 4005 (position,
// direction, radius or major radius, cone half angle, torus minor radius). False for any other
// class, with out not written; otherwise true with the answer in out.
bool AreSurfacesCoincidentAfterXform(int32_t surfaceClass, const Vec& p1, const Dir& d1, double r1,
                                     double a1, double b1, const Vec& p2, const Dir& d2, double r2,
                                     double a2, double b2, const Xform& x, bool& out);

// Boxes. Interleaved layout: x min, x max, y min, y max, z min, z max. Corner layout: x min,
// y min, z min, x max, y max, z max.

// The interleaved box of the points; false for an empty list.
bool BoxOfPoints(const std::vector<Vec>& points, double box[6]);
// The middle of the stretch of a line inside an interleaved box (or the one point where it
// touches it); false when the line misses the box.
bool IntersectLineWithBox(const double box[6], const Vec& linePoint, const Dir& lineDir,
                            Vec& out);
// Replaces a box by corners with the box of its eight corners moved by x.
void TransformBox(double box[6], const Xform& x);

// Faces.

// For two planar faces: whether face2's plane lies on the side of face1's plane that face1's
// oriented normal points to (or on it).
bool IsFacePlaneOnNormalSide(int32_t face1, int32_t face2);

}  // namespace ZEMUNIT015
