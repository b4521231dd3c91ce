// The analytic geometry of one face, edge or vertex as the relationship finder holds it: kind,
// point, direction, radii, angle, parameter interval and an optional reference direction, in
// model space. Declared with its fields ahead of its own subsystem, whose fill and comparison
// functions come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/dimsys/DimSysGType.h"

namespace ZEMUNIT015 {

class Instance;

class GeometryData {
 public:
  GeometryData() = default;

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
  ZEM::GeometricFindGeometryType geometryType = static_cast<ZEM::GeometricFindGeometryType>(10);
  GeometrySubtype subtype = static_cast<GeometrySubtype>(0);
  double parameterStart = 0.0;
  double parameterEnd = 0.0;
  bool hasParameterInterval = false;
  bool hasReferenceDirection = false;
  // Not read while the flag is clear.
  Dir referenceDirection;
};

}  // namespace ZEMUNIT015
