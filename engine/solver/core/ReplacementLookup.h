// Which entities the current edit replaces, and by what. Declared ahead of its own subsystem.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class ZEMBody;

class ReplacementLookup {
 public:
  // The replacing entity and body go out when asked for.
  bool IsBeingReplaced(int32_t entity, int32_t* replacement, ZEMBody* body) const;
};

}  // namespace ZEMUNIT015
