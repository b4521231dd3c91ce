// Which blends the edit re-blends, and which the blend radius change control keeps impure.
#include "configure/base/ConfigureManagerBase.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

// Answers per-face blend questions from sets and maps held on the manager, turning to the
// interaction for geometry. The impurity test builds on the control lookup, whose outputs stay
// untouched when the face has no entry. Chain marking and the labelled-blend test store their
// answers, so a repeated question costs no new kernel query.
bool ConfigureManagerBase::IsPartOfBlendRadiusChangeControl(
    int face, ZEM::BlendRadiusChangeBehaviourType* behaviour, bool* inMultiFaceChain) const {
  auto control = m_blendRadiusChangeControl.find(face);
  if (control == m_blendRadiusChangeControl.end()) return false;
  if (behaviour != nullptr) *behaviour = control->second.first;
  if (inMultiFaceChain != nullptr) *inMultiFaceChain = control->second.second;
  return true;
}

bool ConfigureManagerBase::IsImpureDueToBlendRadiusChangeControl(int face) {
  ZEM::BlendRadiusChangeBehaviourType behaviour = ZEM::BlendRadiusChangeBehaviourTypeNone;
  bool onChain = false;
  if (IsPartOfBlendRadiusChangeControl(face, &behaviour, &onChain)) {
    // Behaviour 2 follows its unders, which a chain of several blends keeps together.
    const bool impure = behaviour == ZEM::BlendRadiusChangeBehaviourTypeUnders
                            ? !onChain
                            : behaviour != ZEM::BlendRadiusChangeBehaviourTypeNone;
    if (impure) return true;
  }
  // Also reached by a controlled face judged not impure above, so an on-chain unders face can
  // still be impure through this set.
  return m_blendRadiusChangeRuleFaces.count(face) != 0;
}

bool ConfigureManagerBase::IsReblend(int entity, double* radius, std::vector<int>* unders) const {
  if (!m_interaction->GetLXUtils().EntityIsFace(entity) &&
      !m_interaction->IsProfileWireEntity(entity, nullptr))
    return false;
  // Exclusion is tested before membership, so a face in both sets is no re-blend.
  if (m_operationExcludedBlendFaces.count(entity) != 0) return false;
  const bool operationBlend = m_operationBlendFaces.count(entity) != 0;
  if (operationBlend && radius == nullptr && unders == nullptr) return true;
  double own = 0.0;
  bool success = m_interaction->EntityGetBlendRadius(entity, own);
  if (success) {
    if (radius != nullptr) *radius = own;
    if (unders != nullptr) success = m_interaction->EntityGetBlendUnders(entity, *unders);
  }
  // An operation blend counts even if a query above failed, so a true return does not prove that
  // the outputs were filled.
  return operationBlend || success;
}

void ConfigureManagerBase::MarkBlendsOnChains(const std::vector<std::set<int>>& groups,
                                             std::map<int, bool>& marks) {
  std::set<int> faces, ignored;
  if (m_operationsManager != nullptr) m_operationsManager->GetBlendData(faces, ignored);
  for (const std::set<int>& group : groups) faces.insert(group.begin(), group.end());
  for (int face : faces) {
    // One chain query marks all its listed members. With faces 7 and 9 on chain 7, 8, 9, the query
    // for 7 marks both true, 9 is then skipped, and 8 gets no mark because it was not asked about.
    if (marks.count(face) != 0) continue;
    std::vector<int32_t> chain;
    m_interaction->EntityGetBlendIncChainWithMutuallyDependent(face, chain);
    for (int32_t member : chain) {
      if (faces.count(member) != 0) marks[member] = chain.size() > 1;
    }
  }
}

bool ConfigureManagerBase::FaceIsLabelledBlend(int32_t face) {
  auto cached = m_labelledBlendFaces.find(face);
  if (cached != m_labelledBlendFaces.end()) return cached->second;
  const bool labelled = m_interaction->EntityIsBlendLabelledOnly(face);
  // Negative answers are kept too.
  m_labelledBlendFaces.emplace(face, labelled);
  return labelled;
}

// A chamfer is pure as the manager judges the chamfers that depend on a face.
bool ConfigureManagerBase::IsPureChamfer(int32_t tag) { return IsDependentChamferPure(tag); }

}  // namespace ZEMUNIT015
