#include "solver/core/Solver.h"

#include <zem/StaticData.h>

#include "configure/base/ConfigureOptions.h"
#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/SolverDimSysExtension.h"

namespace ZEMUNIT015 {

Solver::Solver(Interaction* interaction, FILE* journal, bool temporary, int behaviourVersion)
    : m_interaction(interaction) {
  FILE* chosen = journal;
  // The process's solver journal is opened by the update pipeline, once.
  if (chosen == nullptr && !temporary && ZEM::StaticData::GetOrbantJournalling()) ZEM_NOT_BUILT();
  m_dimSys = DimSys::CreateDimSys3D(behaviourVersion, chosen);
  m_dimSysExtension = new SolverDimSysExtension(this);
  if (m_dimSys != nullptr) m_dimSys->SetUserExtension(m_dimSysExtension);
  m_hardOrthoLockingConstruction.SetSolver(this);
  ConfigureOptions* options = interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
  if (options != nullptr &&
      options->GetOrthoLockingMode() == ZEM::OrthoLockingModeLocalXYZRelationshipBased)
    m_hardOrthoLockingConstruction.GenerateFixedXYZ();
}

Solver::~Solver() {
  // The configure emulator, the constructions and their nodes are not made yet, so only the
  // dimension system and its extension are owned here.
  if (m_dimSys != nullptr) {
    m_dimSys->SetUserExtension(nullptr);
    delete m_dimSysExtension;
    m_dimSysExtension = nullptr;
    // Every node dies with the dimension system that owns it.
    delete m_dimSys;
    m_dimSys = nullptr;
  }
  delete m_dimSysExtension;
}

bool Solver::IsEffectivelyInSolver(const RefDefPair&) const { ZEM_NOT_BUILT(); }
void Solver::GetActiveAndInactiveEntities(std::set<RefDefPair, RefDefPairLessThan>&,
                                          std::set<RefDefPair, RefDefPairLessThan>&) const {
  ZEM_NOT_BUILT();
}
ReplacementLookup* Solver::GetReplacementLookup() const { ZEM_NOT_BUILT(); }
int32_t Solver::GetConfigureRuleStatus(const ConfigureRule&) const { ZEM_NOT_BUILT(); }
void Solver::SetConfigureRuleStatus(const ConfigureRule&, int32_t) { ZEM_NOT_BUILT(); }
DimSysRuleStatus Solver::GetRuleImposedStatus(const ConfigureRule&) const { ZEM_NOT_BUILT(); }
Geometry* Solver::FindGeometry(const RefDefPair&, bool) { ZEM_NOT_BUILT(); }
bool Solver::HoldsRefDefPair(const RefDefPair&) const { ZEM_NOT_BUILT(); }
const std::vector<Bond*>* Solver::GetRelationBonds(Relation*) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(int32_t, const std::set<RefDefPair, RefDefPairLessThan>&, bool&) {
  ZEM_NOT_BUILT();
}
bool Solver::IsConfigured(Relation*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(VirtualVertex*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(EquivalenceClass*, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsConfigured(const std::vector<ChamferDataUnit>&, bool&) { ZEM_NOT_BUILT(); }
bool Solver::IsOffsetDataConfigured(const OffsetData&, bool&) { ZEM_NOT_BUILT(); }
void Solver::DebugGenerateHeightLockedProfileEdges(std::map<int32_t, std::pair<int, int>>&,
                                                   std::map<int32_t, double>&) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
