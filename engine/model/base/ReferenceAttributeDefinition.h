// The kernel attribute definition that anchors references on bodies: one pointer field,
// "ZEMObject", on kernel groups, holding the reference and the front's session interface.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class LXUtils;

inline constexpr const char* kReferenceAttDefName = "OBN/ZEM_REF_DEV";

// The definition's tag, made when the kernel does not know the name yet; 0 on failure.
int32_t FindOrCreateReferenceAttDef(LXUtils& lx);

}  // namespace ZEMUNIT015
