#include "model/base/RollableEntity.h"

#include <cassert>

namespace ZEMUNIT015 {

bool RollableEntity::CheckValidity(std::vector<TaggedEntity*>& objects,
                                   std::vector<ZEM::InvalidityType>&) {
  return objects.empty();
}

uint32_t RollableEntity::AddRef() { return ++m_refCount; }

uint32_t RollableEntity::Release() {
  assert(m_refCount > 0);
  if (m_refCount == 0) return 0;  // never wrap round into a count that keeps a dead object
  const uint32_t count = --m_refCount;
  if (count == 0) delete this;
  return count;
}

}  // namespace ZEMUNIT015
