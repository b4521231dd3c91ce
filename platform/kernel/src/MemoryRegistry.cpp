/*
 * Keeps the set of outstanding heap blocks: Alloc adds each one, and Free releases only a pointer
 * still in the set.
 */
#include "MemoryRegistry.h"

#include <cstdlib>
#include <new>

namespace lxk {

MemoryRegistry& MemoryRegistry::Get() {
  static MemoryRegistry registry;
  return registry;
}

void* MemoryRegistry::Alloc(std::size_t n) {
  void* p = std::calloc(1, n);
  if (!p) throw std::bad_alloc();
  m_blocks.insert(p);
  return p;
}

bool MemoryRegistry::Free(void* p) {
  auto it = m_blocks.find(p);
  if (it == m_blocks.end()) return false;
  m_blocks.erase(it);
  std::free(p);
  return true;
}

}  // namespace lxk
