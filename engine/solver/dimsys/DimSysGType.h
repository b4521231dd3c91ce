// The dimension system's geometry kinds, as classes of geometry are mapped onto them.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

enum DimSysGType : int32_t {
  DimSysGTypePoint = 0,
  DimSysGTypeLine = 1,
  DimSysGTypeCircle = 2,
  DimSysGTypePlane = 3,
  DimSysGTypeCylinder = 4,
  DimSysGTypeSphere = 5,
  DimSysGTypeSweepSurface = 6,
  DimSysGTypeParametricSurface = 7,
  DimSysGTypeParametricCurve = 8,
  DimSysGTypeSplineCurve = 9,
  DimSysGTypeSet = 10,
  DimSysGTypeTorus = 11,
  DimSysGTypeCone = 12,
  DimSysGTypeEllipse = 13,
  DimSysGTypeSplineSurface = 14,
  DimSysGTypeSpinSurface = 15,
  DimSysGTypeConic = 16,
  DimSysGTypeScalableSet = 17,
  DimSysGTypeUniScalableSet = 18,
};

}  // namespace ZEMUNIT015
