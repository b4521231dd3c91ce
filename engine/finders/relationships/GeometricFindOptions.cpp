#include "finders/relationships/GeometricFindOptions.h"

#include "session/Interaction.h"

namespace ZEMUNIT015 {

GeometricFindOptions::GeometricFindOptions(Interaction* session) : m_session(session) {
  if (m_session != nullptr) m_session->ObjectCreated(this);
  AddRef();
}

RollableEntity* GeometricFindOptions::RollbackCreateState() {
  auto* state = new GeometricFindOptions(nullptr);
  CopyToState(state);
  return state;
}

void GeometricFindOptions::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void GeometricFindOptions::CopyToState(RollableEntity*) {}

void GeometricFindOptions::RestoreState(RollableEntity*) {}

}  // namespace ZEMUNIT015
