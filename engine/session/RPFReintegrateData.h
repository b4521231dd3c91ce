// What the caller of a rigid procedural feature's reintegration knows about the feature's
// faces: preset shells of toolkit identifiers, the translation of identifiers before the edit
// into identifiers after it, and the mapping object of the feature's entities.
#pragma once

#include <cstdint>
#include <map>

namespace ZEMUNIT015 {

struct RPFReintegrateData {
  std::map<int32_t, int32_t> identifierShells;
  std::map<int32_t, int32_t> identifierTranslation;
  int32_t mappingTag = 0;
};

}  // namespace ZEMUNIT015
