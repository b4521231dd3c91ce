// The operation's solver and its solver journal.
#include <zem/StaticData.h>

#include "foundation/ProcessUtilities.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "update/SolverJournal.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void UpdateManager::CreateSolver() {
  // A second solver of the operation (after the auto-relax) writes on into the open journal.
  if (ZEM::StaticData::GetOrbantJournalling() && m_orbantJournal == nullptr) {
    std::string path;
    if (MakeSolverJournalName(path)) m_orbantJournal = OpenSolverJournalFile(path);
  }
  m_solver = new Solver(
      m_session, m_orbantJournal, false,
      GetSolverLibraryVersion(m_session->GetVersion(), m_session->GetInterfaceVersion()));
  Interaction::InsertTestAttribute(m_session->ShouldUse2DQSM() ? "Uses2DQSM" : "Uses3DQSM",
                                   int32_t{1});
}

void UpdateManager::DestroySolver() {
  delete m_solver;
  m_solver = nullptr;
  m_testSolverPresent = false;
  DeleteMarkOfSession(m_startMark);
  DeleteMarkOfSession(m_initialStartMark);
}

}  // namespace ZEMUNIT015
