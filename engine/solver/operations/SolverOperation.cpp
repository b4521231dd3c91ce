/*
 * Gives operations their default behaviour and the helpers that several kinds share. A solve runs
 * SetupForSolve before SolveSystem, and a reset goes through ResetConfigure, so a derived class
 * changes either by overriding those steps. The bodies and the shared seeds start from the
 * session's selection or the derived class's own seed data, and a null session yields nothing. The
 * rigid groups and adaptive-lift nodes are borrowed from the solver, so ClearRigidGroups must run
 * before anything asks for them after that solver is gone.
 */
#include "solver/operations/SolverOperation.h"

#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidGroup.h"

namespace ZEMUNIT015 {

// The destructor is pure virtual, yet it needs this body because every derived destructor calls
// it.
SolverOperation::~SolverOperation() = default;

void SolverOperation::AddSolverData(Solver*, bool) {}

bool SolverOperation::AddDesiredChanges(Solver*) { return true; }

void SolverOperation::GetRDPsWithOperationRigidity(
    std::set<RefDefPair, RefDefPairLessThan>& pairs) {
  if (m_rigidGroup == nullptr) return;
  const std::set<RefDefPair, RefDefPairLessThan>& group = m_rigidGroup->GetRefDefPairs();
  pairs.insert(group.begin(), group.end());
}

ZEM::ResultType SolverOperation::DoOperation(Solver* solver) {
  SetupForSolve(solver);
  return SolveSystem(solver) ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
}

ZEM::ResultType SolverOperation::SetNewDragPosition(const double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetNewDragPosition(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::SetNewDragTransform(const double (*)[4]) {
  return ZEM::ResultTypeFailure;
}
ZEM::ResultType SolverOperation::GetNewDragTransform(double (*)[4]) {
  return ZEM::ResultTypeFailure;
}
ZEM::ResultType SolverOperation::SetNewValue(double) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetNewValue(double&) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetDirection(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetStartPosition(double*) { return ZEM::ResultTypeFailure; }
ZEM::ResultType SolverOperation::GetPosition(double*) { return ZEM::ResultTypeFailure; }

void SolverOperation::ResetConfigure() {}

bool SolverOperation::Reset() {
  ResetConfigure();
  return true;
}

// Seeds without a valid parent body are skipped, and the set keeps one entry when several seeds
// share a body.
void SolverOperation::GetBodies(std::set<ZEMBody>& bodies) {
  if (m_interaction == nullptr) return;
  std::vector<RefDefPair> seeds;
  GetSeedData(seeds);
  for (const RefDefPair& seed : seeds) {
    const ZEMBody body = m_interaction->EntityGetParentBody(seed.first);
    if (body.IsValid()) bodies.insert(body);
  }
}

// With no group at all the answer is false and the status stays Changed. The further groups are
// asked only while the first leaves the status at Changed, and the walk over them goes on only
// past groups that answer true with None.
bool SolverOperation::ComputeSolveStatus(ZEM::SolveStatus& status) {
  status = ZEM::SolveStatusChanged;
  bool answer = false;
  if (m_rigidGroup != nullptr) {
    answer = m_rigidGroup->ComputeSolveStatus(m_interaction, status);
    if (status != ZEM::SolveStatusChanged) return answer;
  }
  for (RigidGroup* group : m_furtherRigidGroups) {
    answer = group->ComputeSolveStatus(m_interaction, status);
    if (!answer || status != ZEM::SolveStatusNone) break;
  }
  return answer;
}

// With nothing selected, the mode still holds for an operation that answers with relation
// reference groups; only that answer counts here, and the collected groups are dropped.
bool SolverOperation::UseAdaptiveLiftMode() {
  if (m_interaction == nullptr) return false;
  if (m_interaction->IsSelectionEmpty()) {
    std::vector<std::vector<RefDefPair>> groups;
    if (!GetRelationReferenceGroups(groups)) return false;
  }
  return m_adaptiveLiftAllowed && m_interaction->GetAdaptiveLiftMode() &&
         m_interaction->GetStepFaceTypeDragging() == ZEM::StepFaceOff;
}

ZEM::StepFaceType SolverOperation::CommonStepFaceTypeForDragging() const {
  if (m_interaction == nullptr) return ZEM::StepFaceOff;
  const ZEM::StepFaceType type = m_interaction->GetStepFaceTypeDragging();
  return type != ZEM::StepFaceOff && m_interaction->GetExactDragging() ? type : ZEM::StepFaceOff;
}

void SolverOperation::AppendSelectionSeeds(std::vector<RefDefPair>& seeds) {
  if (m_interaction == nullptr) return;
  for (Reference* reference : m_interaction->GetSelectionManager().GetFilteredSelectedReferences())
    seeds.push_back(reference->GetRefDefPair());
  // The selection holds references only: no entity is selected without one.
  if (UseAdaptiveLiftMode())
    seeds.insert(seeds.end(), m_adaptiveLift.neighbours.begin(), m_adaptiveLift.neighbours.end());
}

void SolverOperation::ClearRigidGroups() {
  // The groups and the adaptive-lift nodes belong to the solver.
  m_rigidGroup = nullptr;
  // The neighbours are kept, since they are entity pairs rather than solver nodes and
  // AppendSelectionSeeds still reads them.
  m_furtherRigidGroups.clear();
  m_adaptiveLift.constructionGeometries.clear();
  m_adaptiveLift.constructionBonds.clear();
  m_adaptiveLift.tippingPointGeometries.clear();
  m_adaptiveLift.tippingPointBonds.clear();
  m_adaptiveLift.frozenGeometries.clear();
}

}  // namespace ZEMUNIT015
