#include "configure/base/ConfigureOptions.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

ConfigureOptions::ConfigureOptions(Interaction* session) : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
}

RollableEntity* ConfigureOptions::RollbackCreateState() {
  auto* state = new ConfigureOptions(nullptr);
  CopyToState(state);
  return state;
}

void ConfigureOptions::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void ConfigureOptions::CopyToState(RollableEntity*) {}

void ConfigureOptions::RestoreState(RollableEntity*) {}

}  // namespace ZEMUNIT015
