// The analytic geometry of one face, edge or vertex as the relationship finder holds it: kind,
// point, direction, radii, angle, parameter interval and an optional reference direction, in
// model space. Every pairwise test of the finder compares these records, never the kernel's
// geometry. A subtype makes a record stand for the centre, axis or plane of its geometry.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/dimsys/DimSysGType.h"
#include "solver/dimsys/DimSysTypes.h"

namespace ZEMUNIT015 {

class Instance;
class Xform;

class GeometryData {
 public:
  GeometryData() = default;
  // The defaults, then filled from the pair's entity as its boundary geometry.
  explicit GeometryData(const RefDefPair& pair);
  GeometryData(const GeometryData& other) = default;
  // The reference direction is taken only from a source that has one.
  GeometryData& operator=(const GeometryData& other);

  // Fills the record from the entity of `pair`; false when it has no supported geometry, or
  // when the subtype is refused (the geometry then stays filled).
  bool SetGeometryData(const RefDefPair& pair, GeometrySubtype subtype);
  GeometrySubtype GetSubType() const { return subtype; }
  // Refused, changing nothing, when the effective kind has no such derived geometry.
  bool SetSubType(GeometrySubtype value);
  ZEM::GeometricFindGeometryType GetEffectiveGeomType() const;
  bool HasAxis() const;
  bool HasCentre() const;
  // Whether the record can stand for its centre point, or for its axis line.
  bool HasPointSubType() const { return HasCentre(); }
  bool HasAxisSubType() const { return HasAxis(); }

  static GeometryData CreatePlane(const Vec& point, const Dir& normal);
  static GeometryData CreatePlane(const Dir& normal, double distance);
  static GeometryData CreateCylinder(const Vec& point, const Dir& axis, double radius);
  static GeometryData CreateCone(const Vec& point, const Dir& axis, double radius,
                                 double halfAngle);
  static GeometryData CreateTorus(const Vec& centre, const Dir& axis, double major, double minor);
  static GeometryData CreateSphere(const Vec& centre, const Dir& direction, double radius);
  static GeometryData CreateLine(const Vec& point, const Dir& direction);
  static GeometryData CreateCircle(const Vec& centre, const Dir& normal, double radius);
  static GeometryData CreatePoint(const Vec& point);

  // False for anything but a cone with a half angle.
  bool GetConeApex(Vec& apex) const;
  // Planes of subtype 0 only; with useStored, a stored direction is kept and the answer false.
  bool CalculateReferenceDirection(bool useStored);
  // B-curve and ellipse edges with an interval; a parameter outside it only within the linear
  // tolerance of its end. Each output is optional.
  bool GetCurveDataAtParameter(double t, Vec* position, Vec* derivative, double* curvature) const;
  bool GetCurveDataAtFirstParameter(Vec* position, Vec* derivative, double* curvature,
                                    double* parameter) const;
  bool GetCurveDataAtLastParameter(Vec* position, Vec* derivative, double* curvature,
                                   double* parameter) const;
  GeometryData Transform(const Xform& transform) const;
  // Flag 1: the kernel's 4x4 matrix as Transform; flag 2: radius change; flag 4: minor radius.
  GeometryData TransformAndResize(unsigned flags, const double matrix[16], double radiusChange,
                                  double minorRadiusChange) const;
  // Reflected in the plane of `plane`; the copy describes no entity.
  GeometryData Mirror(const GeometryData& plane) const;

  // Identity alone: cones need not share their apex, and b-curves are never identical.
  static bool AreGeometriesIdentical(const GeometryData& a, const GeometryData& b);

  int32_t tag = 0;
  Instance* instance = nullptr;
  Vec point;
  Dir direction = Dir(1.0, 0.0, 0.0);
  int32_t faceSense = 0;
  Dir orientedDirection = Dir(1.0, 0.0, 0.0);
  double radius = 0.1;
  double minorRadius = 0.0;
  double halfAngle = 0.0;
  DimSysGType dimSysType = DimSysGTypeCylinder;
  // The component of the geometry that solver bonds measure to.
  DimSysDimensionTo dimensionTo = DimSysDimensionToDefault;
  ZEM::GeometricFindGeometryType geometryType = ZEM::GeometricFindGeometryTypeMax;
  GeometrySubtype subtype = GeometrySubtypeBoundary;
  double parameterStart = 0.0;
  double parameterEnd = 0.0;
  bool hasParameterInterval = false;
  bool hasReferenceDirection = false;
  // Not read while the flag is clear.
  Dir referenceDirection;

 private:
  void SetEllipseParameterInterval();
};

// Identity of the two records with the partial results; each output is optional and written
// on every call.
bool CompareGeometryData(const GeometryData& a, const GeometryData& b, bool* sameAxis,
                         bool* samePlane, bool* sameCentre, bool* parallel, bool* sameShape);
bool GeometryDataAxesCoincident(const GeometryData& a, const GeometryData& b, bool* parallel);
bool GeometryDataDirectionsParallel(const GeometryData& a, const GeometryData& b);
bool GeometryDataDirectionsPerpendicular(const GeometryData& a, const GeometryData& b);
bool GeometryDataCentresCoincident(const GeometryData& a, const GeometryData& b);
bool GeometryDataTagDirectionsPerpendicular(int32_t tagA, int32_t tagB);
bool GeometryDataTagAxesCoincident(int32_t tagA, int32_t tagB, bool* parallel);
// Whether a's centre lies on b's axis, its axis in b's plane, its centre in b's plane; false
// unless both kinds bear what is tested.
bool GeometryDataCentreOnAxis(const GeometryData& a, const GeometryData& b);
bool GeometryDataCentreInPlane(const GeometryData& a, const GeometryData& b);
bool GeometryDataAxisInPlane(const GeometryData& a, const GeometryData& b);
// Parallel normals and a's point in b's plane, whatever the kinds; the flag gets the parallel
// test alone.
bool GeometryDataPlanesCoincident(const GeometryData& a, const GeometryData& b, bool* parallel);
// Same kind and size; with checkDirection, parallel directions too, except for spheres.
bool GeometryDataSameShape(const GeometryData& a, const GeometryData& b, bool checkDirection);
// The two entities' own records, without instances.
bool EntityDirectionsParallel(int32_t tagA, int32_t tagB);
// 1: a's centre on b's axis, then 0: b's centre on a's axis; true when any holds.
bool GeometryDataLiesOnAxisSenses(const GeometryData& a, const GeometryData& b,
                                  std::vector<int>& senses);
// 2: a's centre in b's plane, 3: a's axis in b's plane, 0 and 1 the same the other way round.
bool GeometryDataLiesOnPlaneSenses(const GeometryData& a, const GeometryData& b,
                                   std::vector<int>& senses);

}  // namespace ZEMUNIT015
