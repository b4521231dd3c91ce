// An object the rollback journal can snapshot and restore. The reference count stands for the
// object being alive plus one per journal action or snapshot holding it; Release at 0 deletes.
#pragma once

#include <cstdint>

#include "model/base/Entity.h"

namespace ZEMUNIT015 {

class RollableEntity : public Entity {
 public:
  RollableEntity() = default;
  RollableEntity(const RollableEntity&) = delete;
  RollableEntity& operator=(const RollableEntity&) = delete;

  bool CheckValidity(std::vector<TaggedEntity*>& objects,
                     std::vector<ZEM::InvalidityType>& kinds) override;

  // A new object of the same class, without a session, holding this object's state.
  virtual RollableEntity* RollbackCreateState() = 0;
  virtual void RollbackRestoreState(RollableEntity* state) = 0;
  virtual void CopyToState(RollableEntity* state) = 0;
  virtual void RestoreState(RollableEntity* state) = 0;

  uint32_t AddRef();
  uint32_t Release();
  uint32_t GetRefCount() const { return m_refCount; }

 private:
  uint32_t m_refCount = 0;
};

}  // namespace ZEMUNIT015
