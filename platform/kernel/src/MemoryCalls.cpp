// LX_MEMORY_alloc and LX_MEMORY_free: every block goes through the registry.
#include "Boundary.h"
#include "MemoryRegistry.h"

using namespace lxk;

extern "C" {

LX_ERROR_t LX_MEMORY_alloc(int n_bytes, void** pointer) {
  return CallAlways([&]() -> LX_ERROR_t {
    // Zero bytes is a success that sets the pointer to null and never reaches the registry, whose
    // Alloc needs n above 0.
    Require(pointer != nullptr && n_bytes >= 0, LX_ERROR_bad_argument);
    *pointer =
        n_bytes == 0 ? nullptr : MemoryRegistry::Get().Alloc(static_cast<std::size_t>(n_bytes));
    return LX_ERROR_none;
  });
}

LX_ERROR_t LX_MEMORY_free(void* pointer) {
  return CallAlways([&]() -> LX_ERROR_t {
    // Null is accepted, so the result of a zero-byte alloc can be passed back.
    if (!pointer) return LX_ERROR_none;
    return MemoryRegistry::Get().Free(pointer) ? LX_ERROR_none : LX_ERROR_bad_argument;
  });
}

}  // extern "C"
