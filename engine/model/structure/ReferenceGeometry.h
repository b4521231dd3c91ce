// Where a reference's entity stands: on which body, and which topology carries its geometry.
#pragma once

#include <cstdint>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Reference;

// Live entity, no instance, and owned by the body (the null body for free geometry).
bool ReferenceIsOnBody(Reference* reference, const ZEMBody& body);
// The face, edge or vertex carrying the reference's geometry entity; 0 when none.
int32_t ReferenceGetTopologyFromGeometry(Reference* reference);

}  // namespace ZEMUNIT015
