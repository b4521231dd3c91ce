// What the caller of a rigid procedural feature's reintegration knows of the feature's faces:
// preset shells of toolkit identifiers, the translation of identifiers before the edit into
// identifiers after it, and the mapping object of the feature's entities.
#pragma once

#include <cstdint>
#include <map>

namespace ZEMUNIT015 {

struct RPFReintegrateData {
  // Toolkit identifier to the shell of the receiving body its face goes on.
  std::map<int32_t, int32_t> identifierShells;
  // Toolkit identifier before the edit to identifier after it.
  std::map<int32_t, int32_t> identifierTranslation;
  // The feature's MappingData, 0 for none.
  int32_t mappingTag = 0;
};

}  // namespace ZEMUNIT015
