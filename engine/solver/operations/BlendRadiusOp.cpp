/*
 * Turns the given faces into whole blend chains and carries one radius for them through a solver
 * configure. The chain faces serve as seeds, and AddBlendRadiusData hands them to the solver one
 * by one, sharing a single radius dimension that SetNewValue drives afterwards.
 * CollectBlendRadiusControlUnders has to run before GetRefDefPairsToFix and AddBlendRadiusData,
 * because both decide through ShouldFixUnder, which reads the free unders it gathers.
 * ResetConfigure readies the operation for the next configure.
 */
#include "solver/operations/BlendRadiusOp.h"

#include <lithocore/lx.h>

#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Assertions.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

BlendRadiusOp::BlendRadiusOp(Interaction* session, const std::vector<int32_t>& faces,
                             const double* radius)
    : SolverEvaluate(session) {
  m_blendRadiusChange = true;
  // The blend query refuses a list naming a face twice; each face is asked for once.
  std::vector<int32_t> given;
  std::unordered_set<int32_t> seen;
  for (int32_t face : faces)
    if (seen.insert(face).second) given.push_back(face);
  // Without a session or faces this stays empty, so the operation has no blend faces and
  // ReadCurrentRadius leaves the radius unset.
  std::vector<int32_t> chains;
  if (session != nullptr && !given.empty())
    session->EntityGetBlendExcChainWithMutuallyDependent(given, chains);
  // The set answers membership while the vector keeps the chain order, whose first face supplies
  // the current radius.
  for (int32_t face : chains)
    if (m_blendFaceSet.insert(face).second) m_blendFaces.push_back(face);
  if (radius != nullptr)
    m_radius = std::make_unique<double>(*radius);
  else
    ReadCurrentRadius();
}

void BlendRadiusOp::ReadCurrentRadius() {
  if (m_blendFaces.empty() || m_interaction == nullptr) return;
  const int32_t first = m_blendFaces.front();
  Assertions::Check(m_interaction->EntityIsBlendWithMutuallyDependent(first),
                    "blend radius operation on a face that is no blend");
  if (!m_radius) m_radius = std::make_unique<double>(0.0);
  m_interaction->EntityGetBlendRadiusWithMutuallyDependent(first, *m_radius);
}

bool BlendRadiusOp::ShouldFixUnder(int32_t face) const {
  if (IsBlendFace(face) || m_freeUnders.count(face) != 0) return false;
  // An under that is itself a blend is left free even when it lies outside this operation.
  return !m_interaction->EntityIsBlend(face);
}

void BlendRadiusOp::AddSolverData(Solver* solver, bool) {
  // The base receives false whatever the caller passed.
  SolverEvaluate::AddSolverData(solver, false);
}

void BlendRadiusOp::GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& others) {
  blends.insert(m_blendFaces.begin(), m_blendFaces.end());
  others.clear();
}

bool BlendRadiusOp::IsEntityBeingEditedAsBlend(int32_t face) { return IsBlendFace(face); }

void BlendRadiusOp::GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) {
  for (int32_t blend : m_blendFaces) {
    std::vector<int32_t> unders;
    m_interaction->EntityGetBlendUndersWithMutuallyDependent(blend, unders);
    // An under shared by two blends of the operation is listed once for each.
    for (int32_t under : unders)
      if (ShouldFixUnder(under)) pairs.emplace_back(under, nullptr);
  }
}

ZEM::ResultType BlendRadiusOp::SetNewValue(double value) {
  if (!m_radius) m_radius = std::make_unique<double>(0.0);
  *m_radius = value;
  // Until the dimension exists only the stored radius changes; AddBlendRadiusData passes that on
  // later.
  if (m_radiusDimension != nullptr) m_radiusDimension->SetValue(value);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType BlendRadiusOp::GetNewValue(double& value) {
  value = 0.0;
  if (!m_radius) return ZEM::ResultTypeFailure;
  value = *m_radius;
  return ZEM::ResultTypeSuccess;
}

void BlendRadiusOp::GetSeedData(std::vector<RefDefPair>& seeds) {
  for (int32_t blend : m_blendFaces) seeds.emplace_back(blend, nullptr);
  SolverEvaluate::GetSeedData(seeds);
}

void BlendRadiusOp::ResetConfigure() {
  // Reads the radius from the first blend again, replacing a value set earlier.
  ReadCurrentRadius();
  // The pointer is only dropped, since the dimension system owns the bond; clearing the processed
  // blends lets each one be handed over again.
  m_radiusDimension = nullptr;
  m_processedBlends.clear();
  SolverEvaluate::ResetConfigure();
}

bool BlendRadiusOp::Reset() {
  for (int32_t blend : m_blendFaces) {
    // One face that is no longer a blend is enough to ask for a reconfigure and leave before any
    // state is reset.
    if (m_interaction->EntityIsBlend(blend)) continue;
    SetReconfigureRequired(true);
    return false;
  }
  ResetConfigure();
  return true;
}

bool BlendRadiusOp::GetOperationFaces(std::vector<int32_t>& faces) {
  faces.insert(faces.end(), m_blendFaces.begin(), m_blendFaces.end());
  return true;
}

void BlendRadiusOp::SetNodesForBetweenStatusCheck(Solver* solver) {
  SolverEvaluate::SetNodesForBetweenStatusCheck(solver);
  if (m_radiusDimension != nullptr) solver->SetNodeForBetweenStatusCheck(m_radiusDimension);
}

void BlendRadiusOp::GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) {
  SolverEvaluate::GetBlendsForRadiusChangeBehaviourControl(blends);
  // The base's radius relations come first; a blend listed there is not listed twice.
  const std::set<int32_t> listed(blends.begin(), blends.end());
  LXUtils& lx = m_interaction->GetLXUtils();
  // Adds only cylindrical blends; one with another surface class is left out.
  for (int32_t blend : m_blendFaces)
    if (listed.count(blend) == 0 &&
        lx.GetAnalyticData(blend, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) == LX_CLASS_cyl)
      blends.push_back(blend);
}

void BlendRadiusOp::AddBlendRadiusData(Solver* solver, int32_t face, std::vector<int32_t>& unders,
                                       std::vector<int32_t>& fixedUnders) {
  // A repeated call for a blend returns with both output lists untouched and no bond lists
  // processed.
  if (m_processedBlends.count(face) != 0) return;
  if (!IsBlendFace(face)) {
    solver->ProcessListsForAddBonds();
    return;
  }
  // The blend goes first and its unders follow, so the loop below starts at 1. For blend 7 over 3
  // and 9, where 9 is also a blend, the list is {7, 3, 9}: unders gains 3 and 9, while fixedUnders
  // gets 3 unless it is free.
  std::vector<int32_t> list{face};
  std::vector<int32_t> blendUnders;
  m_interaction->EntityGetBlendUndersWithMutuallyDependent(face, blendUnders);
  list.insert(list.end(), blendUnders.begin(), blendUnders.end());
  // A face that is not analytic adds no radius data, yet its unders are still reported and it
  // counts as processed.
  if (m_interaction->GetLXUtils().FaceIsAnalytic(face))
    solver->AddBlendRadiusOpData(this, m_interaction, list, m_radius ? *m_radius : 0.0,
                                 m_radiusDimension);
  // This list is replaced on each handed-over blend, whereas unders keeps growing across calls.
  fixedUnders.clear();
  for (size_t i = 1; i < list.size(); ++i) {
    unders.push_back(list[i]);
    if (ShouldFixUnder(list[i])) fixedUnders.push_back(list[i]);
  }
  m_processedBlends.insert(face);
  solver->ProcessListsForAddBonds();
}

void BlendRadiusOp::CollectBlendRadiusControlUnders(ConfigureManagerBase* configureManager) {
  if (configureManager == nullptr) return;
  for (int32_t blend : m_blendFaces) {
    ZEM::BlendRadiusChangeBehaviourType type = ZEM::BlendRadiusChangeBehaviourTypeNone;
    const bool controlled = configureManager->IsPartOfBlendRadiusChangeControl(blend, &type, nullptr);
    if (!Assertions::Check(controlled, "blend radius operation face outside the control"))
      continue;
    // Under any other behaviour the blend adds nothing here, so its unders stay held.
    if (type != ZEM::BlendRadiusChangeBehaviourTypeBlend &&
        type != ZEM::BlendRadiusChangeBehaviourTypeUnders)
      continue;
    std::vector<int32_t> unders;
    m_interaction->EntityGetBlendUndersWithMutuallyDependent(blend, unders);
    // One blend that frees an under is enough, even if another blend resting on it would hold it.
    m_freeUnders.insert(unders.begin(), unders.end());
  }
}

}  // namespace ZEMUNIT015
