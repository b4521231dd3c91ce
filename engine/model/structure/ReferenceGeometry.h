// Which topology carries a reference's geometry.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Reference;

// The face, edge or vertex carrying the reference's geometry entity; 0 when none.
int32_t ReferenceGetTopologyFromGeometry(Reference* reference);

}  // namespace ZEMUNIT015
