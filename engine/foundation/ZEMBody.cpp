#include "foundation/ZEMBody.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

ZEMBody ZEMBody::FromEntity(int32_t) { ZEM_NOT_BUILT(); }

int32_t ZEMBody::GetType() const { ZEM_NOT_BUILT(); }

bool ZEMBody::IsOfType5602() const { ZEM_NOT_BUILT(); }

bool AddGeomsToPart(const ZEMBody&, int32_t) { ZEM_NOT_BUILT(); }

ZEMBody MakeMinimumBodyFromPoint(int32_t) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
