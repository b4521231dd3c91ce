#include "solver/apply/SolutionChangeDataRollable.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

SolutionChangeDataRollable::SolutionChangeDataRollable(Interaction* session)
    : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
}

SolutionChangeDataRollable::~SolutionChangeDataRollable() {
  if (m_session != nullptr) m_session->ObjectDeleted(this);
}

RollableEntity* SolutionChangeDataRollable::RollbackCreateState() {
  auto* state = new SolutionChangeDataRollable(nullptr);
  CopyToState(state);
  return state;
}

void SolutionChangeDataRollable::RollbackRestoreState(RollableEntity* state) {
  RestoreState(state);
}

void SolutionChangeDataRollable::CopyToState(RollableEntity* state) {
  if (auto* copy = dynamic_cast<SolutionChangeDataRollable*>(state)) copy->m_data = m_data;
}

void SolutionChangeDataRollable::RestoreState(RollableEntity* state) {
  if (auto* copy = dynamic_cast<SolutionChangeDataRollable*>(state)) m_data = copy->m_data;
}

SolutionChangeDataRollable& SolutionChangeDataRollable::operator=(const SolutionChangeData& data) {
  if (m_session != nullptr) m_session->ObjectModified(this);
  m_data = data;
  return *this;
}

}  // namespace ZEMUNIT015
