// The solve status of a group of bonds and geometries (a relation, a class, a construction):
// the configured ones first, then their statuses folded into one.
#include "configure/base/ConfigureOptions.h"
#include "foundation/Assertions.h"
#include "foundation/Tolerances.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::SolveStatus kNone = ZEM::SolveStatusNone;
constexpr ZEM::SolveStatus kChanged = ZEM::SolveStatusChanged;
constexpr ZEM::SolveStatus kNotChanged = ZEM::SolveStatusNotChanged;

bool IsSatisfied(DimSys* dimSys, Node* node) {
  return dimSys->Satisfied(node, LooseTolerance, LooseTolerance / TightTolerance) == 3;
}

}  // namespace

// Appends to the two output lists without clearing them, and may already set status from bonds
// that are not configured. False means only that there was nothing to filter.
bool Solver::FilterStatusNodes(const std::vector<Bond*>& bonds,
                               const std::vector<GNode*>& geometries,
                               std::vector<Bond*>& configuredBonds,
                               std::vector<GNode*>& configuredGeometries, ZEM::SolveStatus& status,
                               bool checkSatisfied) {
  if (bonds.empty() && geometries.empty()) return false;
  ConfigureOptions* options = m_interaction != nullptr ? m_interaction->GetConfigureOptions() : nullptr;
  // Without options, or with another algorithm, every bond and geometry is passed on as if
  // configured and status stays as it came.
  if (options == nullptr || static_cast<int>(options->GetConfigureAlgorithm()) != 2) {
    configuredBonds.insert(configuredBonds.end(), bonds.begin(), bonds.end());
    configuredGeometries.insert(configuredGeometries.end(), geometries.begin(), geometries.end());
    return true;
  }
  for (Bond* bond : bonds) {
    if (bond->IsConfigured()) {
      configuredBonds.push_back(bond);
      continue;
    }
    const int32_t s = bond->GetQSMStatus();
    const DimSysNodeType kind = bond->GetDimSysNodeType();
    if (kind == DimSysNodeTypeDNode) {
      // A d node at 7 or 8 sets the status only while it is still none. At 8 it is also let off
      // when checkSatisfied is on and the bond holds.
      if (s == 8 && status == kNone && !(checkSatisfied && IsSatisfied(m_dimSys, bond)))
        status = kNotChanged;
      else if (s == 7 && status == kNone)
        status = kNotChanged;
    } else if (kind == DimSysNodeTypeRNode && (s == 7 || s == 8)) {
      // An r node overrides whatever status was there before and is not tested for being
      // satisfied.
      status = kNotChanged;
    }
  }
  for (GNode* geometry : geometries)
    if (geometry->IsConfigured()) configuredGeometries.push_back(geometry);
  return true;
}

// Folds the nodes into status one after another and stops at the first that answers false, which
// leaves status as changed.
bool Solver::FinaliseSolveStatus(const std::vector<Bond*>& bonds,
                                 const std::vector<GNode*>& geometries, ZEM::SolveStatus& status,
                                 bool checkSatisfied) {
  // Nothing to fold: a status that is already set, for instance by FilterStatusNodes, stands.
  // Otherwise the group reads as changed and the answer is false.
  if (bonds.empty() && geometries.empty()) {
    if (status != kNone) return true;
    status = kChanged;
    return false;
  }
  // A working copy, so that one bond's effect can be dropped again. If status is none and a
  // satisfied bond at 8 turns s to not changed, s goes back to none.
  ZEM::SolveStatus s = status;
  bool ok = true;
  for (Bond* bond : bonds) {
    if (!ok) break;
    ok = bond->UpdateInputStatus(s);
    if (bond->GetDimSysNodeType() == DimSysNodeTypeDNode && checkSatisfied && s == kNotChanged &&
        bond->GetQSMStatus() == 8) {
      // A well-defined bond that holds does not spoil the group.
      if (IsSatisfied(m_dimSys, bond)) s = status;
      else status = kNotChanged;
    } else {
      status = s;
    }
  }
  // Geometries write straight to status, as none of their effects is taken back.
  for (GNode* geometry : geometries) {
    if (!ok) break;
    ok = geometry->UpdateInputStatus(status);
  }
  if (!ok) status = kChanged;
  return ok;
}

// The return value tells whether the question could be answered; the answer itself goes into
// configured. A null list returns true and leaves configured alone.
bool Solver::AreBondsConfigured(const std::vector<Bond*>* bonds, bool& configured,
                                bool emptyExpected) {
  if (bonds == nullptr) return true;
  if (bonds->empty()) {
    Assertions::Check(emptyExpected, "an empty bond list asked whether it is configured");
    return false;
  }
  for (Bond* bond : *bonds) {
    // Stops at the first configured bond, or at once if the caller passed configured as true.
    // Bonds after that point are not checked for a node in the dimension system.
    if (configured) break;
    if (!bond->DoesQSMNodeExist()) return false;
    if (bond->IsConfigured()) configured = true;
  }
  return true;
}

}  // namespace ZEMUNIT015
