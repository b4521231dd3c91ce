#include "solver/apply/EntityChangeData.h"

#include <cstring>

#include "foundation/Xform.h"

namespace ZEMUNIT015 {

EntityChangeData::EntityChangeData() {
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) transform[row][column] = row == column ? 1.0 : 0.0;
}

void EntityChangeData::SetTransform(const double matrix[4][4]) {
  std::memcpy(transform, matrix, sizeof transform);
  transformed = true;
}

void EntityChangeData::SetMajorRadiusChange(double change) {
  majorRadiusChanged = true;
  majorRadiusChange = change;
}

void EntityChangeData::SetMinorRadiusChange(double change) {
  minorRadiusChanged = true;
  minorRadiusChange = change;
}

void EntityChangeData::SetHalfAngleChange(double change) {
  halfAngleChanged = true;
  halfAngleChange = change;
}

void EntityChangeData::SetReblend(double initialRadius, double change) {
  reblended = true;
  reblendInitialRadius = initialRadius;
  reblendRadiusChange = change;
}

void EntityChangeData::GetTransform(double out[4][4]) const {
  std::memcpy(out, transform, sizeof transform);
}

void EntityChangeData::Accumulate(EntityChangeData& earlier, const EntityChangeData& later) {
  if (later.transformed) {
    if (earlier.transformed) {
      Xform first = Xform::FromMatrix4x4(&later.transform[0][0]);
      Xform second = Xform::FromMatrix4x4(&earlier.transform[0][0]);
      Xform both;
      Xform::Compose(both, second, first);
      Xform::ToMatrix4x4(both, &earlier.transform[0][0]);
    } else {
      std::memcpy(earlier.transform, later.transform, sizeof earlier.transform);
      earlier.transformed = true;
    }
  }
  if (later.majorRadiusChanged) {
    earlier.majorRadiusChange =
        later.majorRadiusChange + (earlier.majorRadiusChanged ? earlier.majorRadiusChange : 0.0);
    earlier.majorRadiusChanged = true;
  }
  if (later.minorRadiusChanged) {
    earlier.minorRadiusChange =
        later.minorRadiusChange + (earlier.minorRadiusChanged ? earlier.minorRadiusChange : 0.0);
    earlier.minorRadiusChanged = true;
  }
  if (later.halfAngleChanged) {
    earlier.halfAngleChange =
        later.halfAngleChange + (earlier.halfAngleChanged ? earlier.halfAngleChange : 0.0);
    earlier.halfAngleChanged = true;
  }
  if (later.reblended) {
    if (earlier.reblended) {
      earlier.reblendRadiusChange += later.reblendRadiusChange;
    } else {
      earlier.reblendRadiusChange = later.reblendRadiusChange;
      earlier.reblendInitialRadius = later.reblendInitialRadius;
      earlier.reblended = true;
    }
  }
  if (later.chamferEdited) earlier.chamferEdited = true;
  if (later.offsetChanged) earlier.offsetChanged = true;
}

}  // namespace ZEMUNIT015
