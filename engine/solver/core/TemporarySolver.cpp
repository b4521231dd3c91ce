/*
 * Builds a solver the caller owns from a session that must not be null, and silences its debug
 * output if it has a dimension system.
 */
#include "solver/core/TemporarySolver.h"

#include "foundation/ProcessUtilities.h"
#include "session/Interaction.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

std::unique_ptr<TemporarySolver> TemporarySolver::CreateForSession(Interaction* session) {
  auto solver = std::make_unique<TemporarySolver>(
      session, nullptr, true,
      GetSolverLibraryVersion(session->GetVersion(), session->GetInterfaceVersion()));
  if (solver->GetDimSys() != nullptr) solver->GetDimSys()->DebugSetSuppressDebugOutput(true);
  return solver;
}

}  // namespace ZEMUNIT015
