// A feature found by the finders: its kind, faces, unders and placement.
// The full records of holes and clone features build on this one.
#pragma once

#include <zem/Array.h>
#include <zem/Direction.h>
#include <zem/Enums.h>
#include <zem/Position.h>
#include <zem/detail/Field.h>

namespace ZEM {

class FeatureData {
 public:
  FeatureData() = default;
  virtual ~FeatureData() = default;
  FeatureData(const FeatureData&) = default;
  FeatureData& operator=(const FeatureData&) = default;

  // Placement as three doubles into or from the caller's buffer.
  void GetOrigin(double xyz[3]) const { m_Origin.Get(xyz); }
  void SetOrigin(const double xyz[3]) { m_Origin = Position(xyz); }
  void GetXAxis(double xyz[3]) const { m_XAxis.Get(xyz); }
  void SetXAxis(const double xyz[3]) { m_XAxis = Direction(xyz); }
  void GetZAxis(double xyz[3]) const { m_ZAxis.Get(xyz); }
  void SetZAxis(const double xyz[3]) { m_ZAxis = Direction(xyz); }

  ZEM_FIELD(FindGeometricFeatureType, Type);
  ZEM_FIELD(Array<int>, Faces);
  ZEM_FIELD(Array<int>, Unders);
  ZEM_FIELD(Position, Origin);
  ZEM_FIELD(Direction, XAxis);
  ZEM_FIELD(Direction, ZAxis);
};

}  // namespace ZEM
