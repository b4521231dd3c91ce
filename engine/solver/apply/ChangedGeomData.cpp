/*
 * Holds one entity's solved change and makes its kernel transform on demand. Setting a matrix
 * drops the cached tag, and the next GetLXTransformTag asks the update manager for a new one. The
 * identity flag is worked out in that same step, so the change bits must be set before it.
 */
#include "solver/apply/ChangedGeomData.h"

#include <cstring>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

ChangedGeomData::ChangedGeomData() {
  LXUtils::XformSetIdentity(transform);
  newDir.x = newDir.y = newDir.z = 0.0;
}

void ChangedGeomData::GetTransform(double out[4][4]) const {
  // The size is taken from the member because out is a pointer here.
  std::memcpy(out, transform.matrix, sizeof transform.matrix);
}

void ChangedGeomData::SetTransform(const LX_TRANSF_sf_t& matrix) {
  LXUtils::XformCopy(transform, matrix);
  transformTag = 0;
}

void ChangedGeomData::SetTransform(const Xform& value) {
  Xform::ToMatrix4x4(value, &transform.matrix[0][0]);
  transformTag = 0;
}

int32_t ChangedGeomData::GetLXTransformTag(UpdateManager* updateManager) {
  if (transformTag != 0) return transformTag;
  if (updateManager == nullptr) return 0;
  transformTag = updateManager->GetLXTransformTag(transform);
  transformIsIdentity = false;
  // The flag is computed for a pure transform only; with other bits set, or if the read fails, it
  // stays false.
  if (change == kTransform && transformTag != 0) {
    Interaction* session = updateManager->GetInteraction();
    LXUtils local;
    LXUtils& lx = session != nullptr ? session->GetLXUtils() : local;
    LX_TRANSF_sf_t read;
    if (lx.TransfAsk(transformTag, read)) {
      // Exact: only a matrix the kernel holds as the identity moves nothing at all.
      bool identity = true;
      for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
          if (!(read.matrix[row][column] == (row == column ? 1.0 : 0.0))) identity = false;
      transformIsIdentity = identity;
    }
  }
  return transformTag;
}

bool ChangedGeomData::IsLXTransformIdentity(UpdateManager* updateManager) {
  if (transformTag == 0 && updateManager != nullptr) GetLXTransformTag(updateManager);
  return transformIsIdentity;
}

bool ChangedGeomData::IsTransformOnly() const {
  // Compares the whole value, not one bit: kTransform with kRadius is 3 and fails, as does any
  // non-zero radius.
  return radius == 0.0 && radiusMinor == 0.0 && change == kTransform;
}

}  // namespace ZEMUNIT015
