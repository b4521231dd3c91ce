/*
 * Builds a solver around a new dimension system and takes it apart again in dependency order. The
 * constructor settles the journal first, because the dimension system receives it on creation,
 * then attaches the extension and the ortho locking. The destructor works backwards:
 * constructions, static journal, extension, dimension system, and last the equation coefficients.
 */
#include "solver/core/Solver.h"

#include <zem/StaticData.h>

#include "configure/base/ConfigureCallbackHandler.h"
#include "configure/base/ConfigureOptions.h"
#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "solver/core/EquationCoefficientBase.h"
#include "solver/core/KSVEmulator.h"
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
    // Read again after the open call, so a journal that did not open leaves this null and
    // m_usesStaticJournal false.
    chosen = StaticSolverJournal();
    // Only the solver that writes to the process-wide journal closes it (a temporary solver
    // destroyed under a journalling one must not).
    m_usesStaticJournal = chosen != nullptr;
  }
  m_dimSys = DimSys::CreateDimSys3D(behaviourVersion, chosen);
  m_dimSysExtension = new SolverDimSysExtension(this);
  m_dimSys->SetUserExtension(m_dimSysExtension);
  m_hardOrthoLocking.SetSolver(this);
  // Both the interaction and its options may be null; no fixed XYZ is generated then.
  ConfigureOptions* options = interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
  if (options != nullptr &&
      options->GetOrthoLockingMode() == ZEM::OrthoLockingModeLocalXYZRelationshipBased)
    m_hardOrthoLocking.GenerateFixedXYZ();
}

Solver::~Solver() {
  // The constructions the solver owns go first, each once, before the nodes they use.
  DeleteSolverRules();
  DeleteSolverRelations();
  for (auto& entry : m_solverEquivalenceClasses) delete entry.second;
  // Emptied at once, so no later teardown step can find a deleted entry.
  m_solverEquivalenceClasses.clear();
  DeleteMirrorConstructions();
  DeleteBodyStars();
  DeleteEntityPatternStars();
  DeleteRigidGroups();
  DeleteRegisteredConstructions();
  DeleteConstructions();
  DeleteSolverSlotdogs();
  delete m_ksvEmulator;
  m_ksvEmulator = nullptr;
  // The call receives this solver, so it comes while m_dimSys still exists; further down it would
  // be handed one whose m_dimSys is null.
  if (m_usesStaticJournal && StaticSolverJournal() != nullptr)
    CloseStaticSolverJournal(&StaticSolverJournal(), this);
  if (m_dimSys != nullptr) {
    // Detached before the extension is deleted, so the dimension system is not left with a
    // dangling pointer during its own destruction.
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

// A null bond and a refused one both answer false, so callers cannot tell them apart.
bool Solver::AddBondToQSM(Bond* bond) { return bond != nullptr && bond->AddToQSM(); }

ReplacementLookup* Solver::GetReplacementLookup() const { return m_replacementLookup; }
DimSys* Solver::GetDimSys() const { return m_dimSys; }

}  // namespace ZEMUNIT015
