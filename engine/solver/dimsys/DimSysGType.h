// The solver's geometry types, as classes of geometry are mapped onto them.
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
  DimSysGTypeSet = 10,
  DimSysGTypeTorus = 11,
  DimSysGTypeCone = 12,
};

}  // namespace ZEMUNIT015
