#include "finders/relations/RelationQuery.h"

#include "foundation/ProcessUtilities.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/TemporarySolver.h"
#include "solver/dimsys/DimSys.h"

namespace ZEMUNIT015 {

RelationQuery::RelationQuery(Interaction* session)
    : m_interaction(session), m_ratioTolerance(LooseTolerance / TightTolerance) {
  m_solver = new TemporarySolver(
      session, nullptr, true,
      GetSolverLibraryVersion(session->GetVersion(), session->GetInterfaceVersion()));
  if (m_solver->GetDimSys() != nullptr) m_solver->GetDimSys()->DebugSetSuppressDebugOutput(true);
}

RelationQuery::~RelationQuery() {
  // Asked only when there is something to delete: the query may die with its session.
  if (!m_instanceTransforms.empty()) {
    LXUtils& lx = m_interaction->GetLXUtils();
    for (const auto& entry : m_instanceTransforms) lx.EntityDelete(entry.second);
  }
  delete m_solver;
}

}  // namespace ZEMUNIT015
