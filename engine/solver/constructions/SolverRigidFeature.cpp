/*
 * Gathers the entities of a rigid procedural feature into one list, has the solver hold them as a
 * rigid group, and attaches up to two frames to the record. The factory builds the group first and
 * the feature's own coordinate system after it, because the frame builder is given the record. The
 * frame on the under face is built later, on request, by MakeRigidFeatureNCS. The lookups at the
 * end serve geometry from these frames, so their answers depend on which frames have been built.
 */
#include "solver/constructions/SolverRigidFeature.h"

#include <kwm/kwm.h>

#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// These values are the axis kinds callers pass to GetNCSAxis and GetRuleGeometry, so they must
// stay in step with the numbers given in the header.
constexpr int kXAxis = 1;
constexpr int kYAxis = 2;
constexpr int kZAxis = 3;
constexpr int kOrigin = 4;

}  // namespace

SolverRigidFeature* SolverRigidFeature::CreateSolverRigidFeature(Interaction* interaction,
                                                                 Solver* solver, int featureTag,
                                                                 bool includeUnders) {
  // Only a rigid procedural feature whose topology and unders can be read.
  if (interaction == nullptr || solver == nullptr) return nullptr;
  FeatureMultipleBodyParameters* params = interaction->GetFeatureMultipleBodyParameters(featureTag);
  if (params == nullptr ||
      KWMUtils::FeatAskType(interaction->GetInterfaceVersion(), featureTag) != KWM_feat_rigid_c)
    return nullptr;
  std::vector<int32_t> topology;
  std::vector<int32_t> values;
  std::vector<int32_t> unders;
  if (!KWMUtils::FeatAskTopols(featureTag, *params, topology, values) ||
      !KWMUtils::FeatAskUnders(featureTag, *params, unders, nullptr))
    return nullptr;
  // The record, with the under the session names for the feature.
  auto* record = new SolverRigidFeature(solver, featureTag, interaction);
  if (!unders.empty()) {
    int32_t under = 0;
    // The local starts at 0, so if the session names no under the record keeps 0 and
    // MakeRigidFeatureNCS does nothing.
    interaction->HasOwningRigidFeature(featureTag, &under, nullptr, nullptr);
    record->m_under = under;
  }
  // The feature's own entities, then those of its coordinate system.
  std::vector<int> entities(topology.begin(), topology.end());
  if (includeUnders) entities.insert(entities.end(), unders.begin(), unders.end());
  // The list is laid out in runs, and the two counts mark their ends. With 6 topology entities, 1
  // under included and 4 references of the system, own is 7 and withSystem is 11; auxiliary body
  // faces are appended from index 11 on. MakeRigidGroup relies on this order.
  const size_t own = entities.size();
  CoordinateSystem* system = interaction->FindCoordinateSystem(featureTag, nullptr);
  if (system != nullptr)
    for (Reference* reference :
         {system->GetOrigin(), system->GetXAxis(), system->GetYAxis(), system->GetZAxis()})
      if (reference != nullptr) entities.push_back(reference->GetEntityTag());
  const size_t withSystem = entities.size();
  // The entities held rigid together, with the coordinate system's auxiliary body.
  if (!entities.empty() && !record->MakeRigidGroup(system, entities, own, withSystem)) {
    // A group that cannot be made voids the whole record. An empty entity list does not: it skips
    // the group and leaves GetRigidGroup null.
    delete record;
    return nullptr;
  }
  // The feature's frame.
  record->m_csys = RigidFeatureCSys::CreateRigidFeatureCSys(interaction, solver, record, system);
  // The record is returned even when its coordinate system could not be built, so users of m_csys
  // must allow for null.
  return record;
}

bool SolverRigidFeature::MakeRigidGroup(CoordinateSystem* system, std::vector<int>& entities,
                                        size_t own, size_t withSystem) {
  Instance* auxiliaryInstance = nullptr;
  Instance* systemInstance = nullptr;
  // Both instances start null, and both must be filled for the instance-aware path below; one
  // alone leads to the plain group.
  if (system != nullptr) system->GetAuxiliaryBodyInstance(auxiliaryInstance, systemInstance);
  if (system == nullptr || auxiliaryInstance == nullptr || systemInstance == nullptr) {
    // Without instances an auxiliary body moves by the feature's transform after the solve.
    if (system != nullptr && system->GetAuxiliaryBody().IsValid()) {
      std::vector<int32_t> faces;
      system->AppendAuxiliaryBodyFaces(faces);
      entities.insert(entities.end(), faces.begin(), faces.end());
      m_auxiliaryBodyToTransform = system->GetAuxiliaryBody();
    }
    // On this path m_csysBodyInstance stays null, and GetFeatureSet asks the group for its set
    // with that null instance.
    m_rigidGroup = m_solver->MakeRigidGroup(m_interaction, entities, nullptr);
    return m_rigidGroup != nullptr;
  }
  std::vector<int32_t> faces;
  system->AppendAuxiliaryBodyFaces(faces);
  entities.insert(entities.end(), faces.begin(), faces.end());
  // Positioning spreads from the feature's entities to its coordinate system's until an entity
  // of the feature is modelled.
  std::vector<std::pair<RefDefPair, ZEM::ReferenceBehaviour>> records;
  // A feature without entities of its own has nothing to spread, so the system's entities then
  // keep their own behaviour.
  bool positioning = own != 0;
  for (size_t i = 0; i < entities.size(); ++i) {
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    // An entity whose behaviour cannot be found counts as modelled, which also stops the spreading
    // if it belongs to the feature.
    if (!Reference::FindBehaviourForEntity(m_interaction, entities[i], behaviour))
      behaviour = ZEM::ReferenceBehaviourModelling;
    // The flag drops at the first modelled entity and does not come back, so order matters. With
    // own entities positioning, positioning, modelling, the first two are recorded as positioning,
    // and the third and the system's entities get their own behaviour. If all three are
    // positioning, the system's entities become positioning too.
    if (i < own && behaviour == ZEM::ReferenceBehaviourModelling) positioning = false;
    // Feature and system entities are placed in the system's instance, the faces appended after
    // withSystem in the auxiliary body's. Those faces are not affected by the spreading.
    if (i < withSystem)
      records.emplace_back(RefDefPair(entities[i], systemInstance),
                           positioning ? ZEM::ReferenceBehaviourPositioning : behaviour);
    else
      records.emplace_back(RefDefPair(entities[i], auxiliaryInstance), behaviour);
  }
  m_rigidGroup = m_solver->MakeRigidGroupFromRefDefPairs(m_interaction, records, nullptr);
  if (m_rigidGroup == nullptr) return false;
  // Kept for GetFeatureSet, which must ask with the same instance the feature's entities were
  // grouped under.
  m_csysBodyInstance = systemInstance;
  return true;
}

// The group takes precedence: when it exists its answer is returned even if null, and the frame is
// not tried.
Set* SolverRigidFeature::GetFeatureSet() const {
  if (m_rigidGroup != nullptr) return m_rigidGroup->GetBodyLevelSet(m_csysBodyInstance);
  return m_ncs != nullptr ? m_ncs->GetCSysSet() : nullptr;
}

SolverRigidFeature::~SolverRigidFeature() {
  delete m_csys;
  delete m_ncs;
}

bool SolverRigidFeature::GetUnders(std::vector<int>& unders, std::vector<int>* second) const {
  // Cleared before the checks, so an early failure does not leave old unders in the caller's list.
  // The second list is not cleared here.
  unders.clear();
  if (m_interaction == nullptr) return false;
  FeatureMultipleBodyParameters* params =
      m_interaction->GetFeatureMultipleBodyParameters(m_featureTag);
  if (params == nullptr) return false;
  std::vector<int32_t> local;
  return KWMUtils::FeatAskUnders(m_featureTag, *params, unders,
                                 second != nullptr ? second : &local);
}

// A failed build leaves m_ncs null, so a later call tries again; once built, the frame is kept and
// further calls return at once.
void SolverRigidFeature::MakeRigidFeatureNCS(Interaction* interaction, Solver* solver) {
  if (m_ncs != nullptr || m_under == 0) return;
  m_ncs = RigidFeatureCSys::CreateRigidFeatureNCS(interaction, solver, this);
}

GeometryBase* SolverRigidFeature::GetNCSAxis(int tag, int axisKind) const {
  if (tag != m_featureTag || m_ncs == nullptr) return nullptr;
  if (axisKind == kZAxis) return m_ncs->GetZAxis();
  if (axisKind == kXAxis) return m_ncs->GetXAxis();
  return nullptr;
}

GeometryBase* SolverRigidFeature::GetRuleGeometry(int tag, int axisKind, Vec& direction,
                                                  ZEM::RuleType ruleType) const {
  if (tag != m_featureTag) return nullptr;
  // Decided before the switch, so a keep-rigid rule never reaches the feature's own coordinate
  // system, and kinds 2 and 4 give it null.
  if (ruleType == ZEM::RuleTypeKeepRigid) return GetNCSAxis(tag, axisKind);
  switch (axisKind) {
    case kXAxis:
      return m_csys != nullptr ? m_csys->GetXAxis() : nullptr;
    case kYAxis:
      return m_csys != nullptr ? m_csys->GetYAxis() : nullptr;
    case kZAxis:
      return m_csys != nullptr ? m_csys->GetZAxis() : nullptr;
    // Unlike kinds 1 to 3, the origin comes from the frame on the under face. This is the one case
    // that writes direction, and only if the Z axis can report one; otherwise the caller's value
    // stays. Without an origin the Z axis itself is returned.
    case kOrigin: {
      if (m_ncs == nullptr) return nullptr;
      GeometryBase* zAxis = m_ncs->GetZAxis();
      Dir along;
      if (zAxis != nullptr && zAxis->GetDirection(along, true)) direction = along;
      return m_ncs->GetOrigin() != nullptr ? m_ncs->GetOrigin() : zAxis;
    }
    default:
      return nullptr;
  }
}

}  // namespace ZEMUNIT015
