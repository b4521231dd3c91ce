#include "solver/core/Solver.h"

#include <zem/StaticData.h>

#include "configure/base/ConfigureCallbackHandler.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/NotBuilt.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/constructions/GeometrySubtypeConstruction.h"
#include "solver/constructions/OffsetConstruction.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/core/EquationCoefficientBase.h"
#include "solver/core/ReplacementLookup.h"
#include "solver/core/SolverDimSysExtension.h"
#include "solver/core/SolverEquivalenceClass.h"
#include "solver/core/SolverRelation.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "update/SolverJournal.h"

namespace ZEMUNIT015 {

Solver::Solver(Interaction* interaction, FILE* journal, bool temporary, int behaviourVersion)
    : m_interaction(interaction) {
  Timer::Start(m_tkTimer);
  FILE* chosen = journal;
  if (chosen == nullptr && !temporary && ZEM::StaticData::GetOrbantJournalling()) {
    OpenStaticSolverJournal(&StaticSolverJournal());
    chosen = StaticSolverJournal();
    // Only the solver that writes to the process-wide journal closes it (a temporary solver
    // destroyed under a journalling one must not).
    m_usesStaticJournal = chosen != nullptr;
  }
  m_dimSys = DimSys::CreateDimSys3D(behaviourVersion, chosen);
  m_dimSysExtension = new SolverDimSysExtension(this);
  m_dimSys->SetUserExtension(m_dimSysExtension);
  m_hardOrthoLocking.SetSolver(this);
  ConfigureOptions* options = interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
  if (options != nullptr &&
      options->GetOrthoLockingMode() == ZEM::OrthoLockingModeLocalXYZRelationshipBased)
    m_hardOrthoLocking.GenerateFixedXYZ();
}

Solver::~Solver() {
  // The constructions the solver owns go first, each once, before the nodes they use.
  DeleteSolverRules();
  for (auto& entry : m_solverRelations) delete entry.second;
  m_solverRelations.clear();
  for (auto& entry : m_solverEquivalenceClasses) delete entry.second;
  m_solverEquivalenceClasses.clear();
  DeleteBodyStars();
  DeleteEntityPatternStars();
  DeleteMirrorConstructions();
  DeleteRigidGroups();
  delete m_replacementLookup;
  m_replacementLookup = nullptr;
  DeleteRegisteredConstructions();
  for (GeometrySubtypeConstruction* construction : m_geometrySubtypeConstructions)
    delete construction;
  m_geometrySubtypeConstructions.clear();
  for (auto& entry : m_solverHeightLockedBcurves) delete entry.second;
  m_solverHeightLockedBcurves.clear();
  for (OffsetConstruction* construction : m_ownedOffsetConstructions) delete construction;
  m_ownedOffsetConstructions.clear();
  m_offsetConstructions.clear();
  if (m_usesStaticJournal && StaticSolverJournal() != nullptr)
    CloseStaticSolverJournal(&StaticSolverJournal(), this);
  if (m_dimSys != nullptr) {
    m_dimSys->SetUserExtension(nullptr);
    delete m_dimSysExtension;
    m_dimSysExtension = nullptr;
    delete m_dimSys;
    m_dimSys = nullptr;
  }
  // The equations that used them went with the dimension system.
  for (EquationCoefficientBase* coefficient : m_equationCoefficients) delete coefficient;
  m_equationCoefficients.clear();
}

bool Solver::AddBondToQSM(Bond* bond) { return bond != nullptr && bond->AddToQSM(); }

bool Solver::AddToKSVEmulator(GNode*) {
  if (m_ksvEmulator == nullptr) return false;
  ZEM_NOT_BUILT();
}

ReplacementLookup* Solver::GetReplacementLookup() const { return m_replacementLookup; }
DimSys* Solver::GetDimSys() const { return m_dimSys; }
bool Solver::HoldsRefDefPair(const RefDefPair&) const { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
