// The session's rollable holder of the last solution's change record: assignment is journalled,
// so undo and redo bring the record back with the model.
#pragma once

#include "model/base/RollableEntity.h"
#include "solver/apply/SolutionChangeData.h"

namespace ZEMUNIT015 {

class Interaction;

class SolutionChangeDataRollable : public RollableEntity {
 public:
  // Reports its creation to the session's journal.
  explicit SolutionChangeDataRollable(Interaction* session);
  // Reports its deletion to the session's journal first.
  ~SolutionChangeDataRollable() override;

  RollableEntity* RollbackCreateState() override;
  void RollbackRestoreState(RollableEntity* state) override;
  void CopyToState(RollableEntity* state) override;
  void RestoreState(RollableEntity* state) override;

  // Reports the holder modified, then copies the record.
  SolutionChangeDataRollable& operator=(const SolutionChangeData& data);
  const SolutionChangeData& GetData() const { return m_data; }

 private:
  Interaction* m_session;
  SolutionChangeData m_data;
};

}  // namespace ZEMUNIT015
