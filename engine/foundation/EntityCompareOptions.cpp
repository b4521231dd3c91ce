/*
 * Puts kernel entities in order with three-way comparisons: negative when a comes first, positive
 * when b does, 0 when they count as equal. CompareEntities is the entry point; it settles
 * liveness, then goes by identifier alone or by class and geometry, as the options say. Faces are
 * compared through their edges and edges through their vertices, and the lists are sorted by
 * CompareEntities itself, so the functions are mutually recursive. Geometric tests use tolerances,
 * and the strict option adds tie-breaks that separate distinct live entities.
 */
#include "foundation/EntityCompareOptions.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "foundation/BcurveData.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// a - b without signed overflow, kept within 32 bits with its sign.
int32_t Difference(int64_t a, int64_t b) {
  // The 64-bit parameters hold the exact difference of two 32-bit values: 2147483647 - (-1) is
  // 2147483648, which is then cut back to 2147483647 and stays positive.
  const int64_t d = a - b;
  if (d > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
  if (d < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(d);
}

// The caller's whole-vector test decides equality. After that the first component outside its own
// tolerance gives the sign. If the whole test fails although each component passes, the exact
// values decide, so the difference is not lost.
template <typename Equal, typename ComponentEqual>
int32_t CompareComponents(const Vec& a, const Vec& b, Equal equal, ComponentEqual componentEqual) {
  if (equal()) return 0;
  const double ca[3] = {a.x, a.y, a.z};
  const double cb[3] = {b.x, b.y, b.z};
  for (int i = 0; i < 3; ++i)
    if (!componentEqual(ca[i], cb[i])) return ca[i] > cb[i] ? 1 : -1;
  for (int i = 0; i < 3; ++i)
    if (ca[i] != cb[i]) return ca[i] > cb[i] ? 1 : -1;
  return 0;
}

// Sorts with a merge-based sort, which stays defined for a tolerant order.
void SortEntities(const EntityCompareOptions& options, std::vector<int32_t>& tags) {
  // Entities that compare as 0 keep the order in which they were passed in.
  std::stable_sort(tags.begin(), tags.end(),
                   [&options](int32_t a, int32_t b) { return CompareEntities(options, a, b) < 0; });
}

// The analytic values CompareCurves needs. Scalars start at 0 and directions at (0, 0, 1), so a
// value left unwritten for both curves compares as equal.
struct CurveDescription {
  Vec position;
  Dir direction;
  Dir referenceDirection;
  double radius = 0.0;
  double minorRadius = 0.0;
};

CurveDescription DescribeCurve(LXUtils& lx, int32_t edge) {
  CurveDescription d;
  lx.GetAnalyticData(edge, nullptr, nullptr, &d.position, &d.direction, &d.radius, nullptr,
                     &d.minorRadius, &d.referenceDirection, nullptr);
  return d;
}

std::vector<int32_t> LiveVertices(LXUtils& lx, int32_t edge) {
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(edge, vertices);
  // Drops 0 tags, so the count reflects real vertices and no later call is given a null tag.
  vertices.erase(std::remove(vertices.begin(), vertices.end(), 0), vertices.end());
  return vertices;
}

int32_t CompareCurves(const EntityCompareOptions& options, LXUtils& lx, int32_t classCode,
                      int32_t a, int32_t b) {
  // Without strict, opposite directions count as equal, so a line or circle matches its reversed
  // twin.
  const bool parallel = !options.strict;
  const CurveDescription da = DescribeCurve(lx, a);
  const CurveDescription db = DescribeCurve(lx, b);
  int32_t r = 0;
  switch (classCode) {
    case LX_CLASS_line: {
      // Lines are compared by the midpoints of their edges, since one infinite line can be
      // described from different base points.
      Vec ma, mb;
      lx.EdgeEvalMidPoint(a, &ma);
      lx.EdgeEvalMidPoint(b, &mb);
      if ((r = ComparePointsTolerant(ma, mb)) != 0) return r;
      return CompareVectorsTight(da.direction, db.direction, parallel);
    }
    case LX_CLASS_circle:
      if ((r = CompareScalarsTolerant(da.radius, db.radius)) != 0) return r;
      if ((r = ComparePointsTolerant(da.position, db.position)) != 0) return r;
      return CompareVectorsTight(da.direction, db.direction, parallel);
    case LX_CLASS_ellipse:
      if ((r = CompareScalarsTolerant(da.radius, db.radius)) != 0) return r;
      if ((r = CompareScalarsTolerant(da.minorRadius, db.minorRadius)) != 0) return r;
      if ((r = ComparePointsTolerant(da.position, db.position)) != 0) return r;
      if ((r = CompareVectorsTight(da.direction, db.direction, parallel)) != 0) return r;
      return CompareVectorsTight(da.referenceDirection, db.referenceDirection, parallel);
    case LX_CLASS_bcurve: {
      const BcurveData ba(a);
      const BcurveData bb(b);
      // Degree and point count come first, so the loop below can index both lists with the same i.
      if ((r = Difference(ba.degree, bb.degree)) != 0) return r;
      if ((r = Difference(static_cast<int64_t>(ba.vertices.size()),
                          static_cast<int64_t>(bb.vertices.size()))) != 0)
        return r;
      for (size_t i = 0; i < ba.vertices.size(); ++i)
        if ((r = ComparePointsTolerant(ba.vertices[i], bb.vertices[i])) != 0) return r;
      return 0;
    }
    // Curves of other classes are not told apart here; under strict, CompareEntities still
    // separates them by its tie-breaks.
    default:
      return 0;
  }
}

}  // namespace

// Equality here does not carry over: with tolerance t, 0 equals 0.8t and 0.8t equals 1.6t, yet 0
// sorts before 1.6t.
int32_t CompareScalarsTolerant(double a, double b) {
  if (DoubleEqual(a, b)) return 0;
  return a > b ? 1 : -1;
}

int32_t ComparePointsTolerant(const Vec& a, const Vec& b) {
  return CompareComponents(
      a, b, [&] { return Vec::IsEqual(a, b); },
      [](double x, double y) { return DoubleEqual(x, y); });
}

// With parallel set, (1, 0, 0) and (-1, 0, 0) give 0. Without it, x differs and the answer is 1.
// The parallel test normalises both vectors first, so their lengths play no part in it.
int32_t CompareVectorsTight(const Vec& a, const Vec& b, bool parallel) {
  return CompareComponents(
      a, b, [&] { return parallel ? Dir::IsParallel(Dir(a), Dir(b)) : Vec::IsCoincident(a, b); },
      [](double x, double y) { return DoubleEqualTight(x, y); });
}

int32_t CompareEntities(const EntityCompareOptions& options, int32_t a, int32_t b) {
  if (a == b) return 0;
  LXUtils lx;
  const int32_t liveA = lx.EntityIs(a) ? 1 : 0;
  const int32_t liveB = lx.EntityIs(b) ? 1 : 0;
  // Dead entities sort before live ones, and two dead ones are equal even under strict, because
  // nothing further can be asked of them.
  if (liveA != liveB) return liveA - liveB;
  if (!liveA) return 0;

  const int32_t identifierA = lx.EntityAskIdentifier(a);
  const int32_t identifierB = lx.EntityAskIdentifier(b);
  int32_t result = 0;
  if (options.geometric == 0) {
    result = Difference(identifierA, identifierB);
  } else if (!(options.strict == 0 && identifierA == identifierB)) {
    const int32_t classA = lx.EntityAskClass(a);
    const int32_t classB = lx.EntityAskClass(b);
    if (classA != classB) {
      result = Difference(classA, classB);
    } else if (classA == LX_CLASS_face) {
      result = CompareFaces(options, a, b);
    } else if (classA == LX_CLASS_edge) {
      result = CompareEdges(options, a, b);
    } else if (classA == LX_CLASS_vertex) {
      result = CompareVertices(options, a, b);
    } else {
      // Geometry that is not simple sorts before simple geometry, and two that are not simple tie
      // at 0. Only a simple pair reaches CompareGeometries.
      const int32_t simpleA = lx.EntityIsSimpleGeom(a, true) ? 1 : 0;
      const int32_t simpleB = lx.EntityIsSimpleGeom(b, true) ? 1 : 0;
      result = (simpleA && simpleB) ? CompareGeometries(options, a, b) : simpleA - simpleB;
    }
  }
  if (result != 0 || !options.strict) return result;

  // Strict tie-breaks, in order: the identifiers, or the owning bodies' tags if those are equal,
  // and last the entity tags. As a and b differ here, the final step cannot give 0.
  if (identifierA == identifierB)
    result = Difference(ZEMBody::FromEntity(a).GetTag(), ZEMBody::FromEntity(b).GetTag());
  else
    result = Difference(identifierA, identifierB);
  return result != 0 ? result : Difference(a, b);
}

int32_t CompareFaces(const EntityCompareOptions& options, int32_t a, int32_t b) {
  LXUtils lx;
  const int32_t classA = lx.GetAnalyticData(a, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
  const int32_t classB = lx.GetAnalyticData(b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                            nullptr, nullptr, nullptr);
  if (classA != classB) return Difference(classA, classB);
  // Coincident faces are equal at once, so their loops and edges are not compared. The checks
  // after this run from cheap counts to the pairwise edge comparison.
  if (lx.FaceIsCoincident(a, b, LooseTolerance)) return 0;

  int32_t r = Difference(lx.FaceAskLoops(a, nullptr), lx.FaceAskLoops(b, nullptr));
  if (r != 0) return r;
  std::vector<int32_t> edgesA, edgesB;
  lx.FaceAskEdges(a, edgesA);
  lx.FaceAskEdges(b, edgesB);
  r = Difference(static_cast<int64_t>(edgesA.size()), static_cast<int64_t>(edgesB.size()));
  if (r != 0) return r;

  Vec pointA, pointB;
  Dir normalA, normalB;
  lx.FaceEvalMidPointAndNormal(a, pointA, normalA);
  lx.FaceEvalMidPointAndNormal(b, pointB, normalB);
  if ((r = ComparePointsTolerant(pointA, pointB)) != 0) return r;
  // The false makes opposite normals count as different, so two faces in the same place facing
  // opposite ways are ordered rather than equal.
  if ((r = CompareVectorsTight(normalA, normalB, false)) != 0) return r;

  // Both lists are sorted by the same rule so that corresponding edges meet at the same index
  // whatever order the kernel gave them in. The count check above keeps edgesB[i] in range.
  SortEntities(options, edgesA);
  SortEntities(options, edgesB);
  for (size_t i = 0; i < edgesA.size(); ++i)
    if ((r = CompareEdges(options, edgesA[i], edgesB[i])) != 0) return r;
  return 0;
}

int32_t CompareEdges(const EntityCompareOptions& options, int32_t a, int32_t b) {
  LXUtils lx;
  const int32_t classA = lx.EntityAskGeometryClass(a);
  const int32_t classB = lx.EntityAskGeometryClass(b);
  if (classA != classB) return Difference(classA, classB);

  // Curves that do not coincide are ordered by their shape alone. The vertices matter only when
  // two edges lie on the same curve and may cover different stretches of it.
  if (!lx.GeomIsCoincident(lx.EntityAskGeometry(a), lx.EntityAskGeometry(b)))
    return CompareCurves(options, lx, classA, a, b);

  std::vector<int32_t> verticesA = LiveVertices(lx, a);
  std::vector<int32_t> verticesB = LiveVertices(lx, b);
  int32_t r =
      Difference(static_cast<int64_t>(verticesA.size()), static_cast<int64_t>(verticesB.size()));
  if (r != 0) return r;
  // Without strict, edges on one curve that do not have exactly two vertices, such as a closed
  // ring without any, are equal already.
  if (!options.strict && verticesA.size() != 2) return 0;
  // Sorting allows an edge from P to Q to match one from Q to P.
  SortEntities(options, verticesA);
  SortEntities(options, verticesB);
  for (size_t i = 0; i < verticesA.size(); ++i)
    if ((r = CompareVertices(options, verticesA[i], verticesB[i])) != 0) return r;
  return 0;
}

int32_t CompareVertices(const EntityCompareOptions&, int32_t a, int32_t b) {
  LXUtils lx;
  // Coincident points are equal before any coordinates are read; the options play no part in
  // comparing vertices.
  if (lx.GeomIsCoincident(lx.EntityAskGeometry(a), lx.EntityAskGeometry(b))) return 0;
  Vec pointA, pointB;
  lx.GetAnalyticData(a, nullptr, nullptr, &pointA, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  lx.GetAnalyticData(b, nullptr, nullptr, &pointB, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr);
  return ComparePointsTolerant(pointA, pointB);
}

int32_t CompareGeometries(const EntityCompareOptions& options, int32_t a, int32_t b) {
  LXUtils lx;
  const int32_t ownedA = ZEMBody::FromEntity(a).IsValid() ? 1 : 0;
  const int32_t ownedB = ZEMBody::FromEntity(b).IsValid() ? 1 : 0;
  // Geometry that belongs to no body sorts before geometry that does.
  if (ownedA != ownedB) return ownedA - ownedB;

  Vec positionA, positionB;
  Dir directionA, directionB;
  double radiusA = 0.0, radiusB = 0.0, angleA = 0.0, angleB = 0.0, minorA = 0.0, minorB = 0.0;
  const int32_t classA = lx.GetAnalyticData(a, nullptr, nullptr, &positionA, &directionA, &radiusA,
                                            &angleA, &minorA, nullptr, nullptr);
  const int32_t classB = lx.GetAnalyticData(b, nullptr, nullptr, &positionB, &directionB, &radiusB,
                                            &angleB, &minorB, nullptr, nullptr);
  if (classA != classB) return Difference(classA, classB);
  // Strict skips this shortcut, so coincident geometry still goes through the value comparisons
  // below, where opposite directions then differ.
  if (!options.strict && lx.GeomIsCoincident(a, b)) return 0;

  int32_t r = 0;
  // Sizes are compared before direction and position, so a radius 2 cylinder sorts before a radius
  // 3 one wherever they stand.
  if ((r = CompareScalarsTolerant(radiusA, radiusB)) != 0) return r;
  if ((r = CompareScalarsTolerant(angleA, angleB)) != 0) return r;
  if ((r = CompareScalarsTolerant(minorA, minorB)) != 0) return r;
  if ((r = CompareVectorsTight(directionA, directionB, !options.strict)) != 0) return r;
  return ComparePointsTolerant(positionA, positionB);
}

}  // namespace ZEMUNIT015
