// The geometry record of one entity seen through an instance: kind, point, directions, radii.
// Declared ahead of its own work: the finders hold records by value and hand them on. The
// record's fields and operations come with it.
#pragma once

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

enum GeometrySubtype {
  GeometrySubtypeBoundary = 0,
  GeometrySubtypeCentre = 1,
  GeometrySubtypeAxis = 2,
  GeometrySubtypePlane = 3,
};

class GeometryData {
 public:
  GeometryData() = default;
  // The defaults, then filled from the pair's entity with subtype boundary.
  explicit GeometryData(const RefDefPair& pair);
  // Fills the record from the entity of `pair`; false when it has no supported geometry.
  bool SetGeometryData(const RefDefPair& pair, GeometrySubtype subtype);
  bool CalculateReferenceDirection(bool useStored);
};

}  // namespace ZEMUNIT015
