// Every block the kernel hands out, so that frees of unknown pointers are caught
// and tests can count what is still outstanding.
#pragma once

#include <cstddef>
#include <unordered_set>

namespace lxk {

class MemoryRegistry {
 public:
  static MemoryRegistry& Get();

  // A block of n bytes (n > 0), zero-filled; throws std::bad_alloc on failure.
  void* Alloc(std::size_t n);
  // False for a pointer the registry did not hand out (nothing is freed then).
  bool Free(void* p);
  std::size_t Outstanding() const { return m_blocks.size(); }

 private:
  std::unordered_set<void*> m_blocks;
};

}  // namespace lxk
