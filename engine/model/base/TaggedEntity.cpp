#include "model/base/TaggedEntity.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

TaggedEntity::~TaggedEntity() = default;

int32_t TaggedEntity::GetTag() const { ZEM_NOT_BUILT(); }

Interaction* TaggedEntity::GetInteraction() const { ZEM_NOT_BUILT(); }

int32_t TaggedEntity::Compare(const TaggedEntity*, CompareMode) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
