// The tri-state every cached answer starts in, and the role of a face in its rigid feature.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

// 2 means the question has not been asked yet.
enum BooleanDataType : int32_t { BooleanDataFalse = 0, BooleanDataTrue = 1, BooleanDataUnset = 2 };

// 0 not yet determined; 1 not in exactly one rigid feature; 2 interior face; 3 boundary face.
enum RPFFaceType : int32_t {
  RPFFaceTypeUnset = 0,
  RPFFaceTypeNone = 1,
  RPFFaceTypeInterior = 2,
  RPFFaceTypeBoundary = 3
};

inline BooleanDataType ToBooleanData(bool value) {
  return value ? BooleanDataTrue : BooleanDataFalse;
}

}  // namespace ZEMUNIT015
