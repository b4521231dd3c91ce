// The session's configure options, rollable on their own. Declared ahead of their own subsystem:
// construction (journalled) and the state copy; the option fields come with it.
#pragma once

#include "model/base/RollableEntity.h"

namespace ZEMUNIT015 {

class Interaction;

class ConfigureOptions : public RollableEntity {
 public:
  // Reports its creation to the session's journal.
  explicit ConfigureOptions(Interaction* session);

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

 private:
  Interaction* m_session;
};

}  // namespace ZEMUNIT015
