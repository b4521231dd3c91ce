#include "solver/constructions/SolverRigidFeature.h"

#include "foundation/NotBuilt.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/dimsys/GeometryBase.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kXAxis = 1;
constexpr int kYAxis = 2;
constexpr int kZAxis = 3;
constexpr int kOrigin = 4;

}  // namespace

SolverRigidFeature* SolverRigidFeature::CreateSolverRigidFeature(Interaction*, Solver*, int, bool) {
  ZEM_NOT_BUILT();
}

SolverRigidFeature::~SolverRigidFeature() {
  delete m_csys;
  delete m_ncs;
}

bool SolverRigidFeature::GetUnders(std::vector<int>& unders, std::vector<int>* second) const {
  unders.clear();
  if (m_interaction == nullptr) return false;
  FeatureMultipleBodyParameters* params =
      m_interaction->GetFeatureMultipleBodyParameters(m_featureTag);
  if (params == nullptr) return false;
  std::vector<int32_t> local;
  return KWMUtils::FeatAskUnders(m_featureTag, *params, unders,
                                 second != nullptr ? second : &local);
}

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
  if (ruleType == ZEM::RuleTypeKeepRigid) return GetNCSAxis(tag, axisKind);
  switch (axisKind) {
    case kXAxis:
      return m_csys != nullptr ? m_csys->GetXAxis() : nullptr;
    case kYAxis:
      return m_csys != nullptr ? m_csys->GetYAxis() : nullptr;
    case kZAxis:
      return m_csys != nullptr ? m_csys->GetZAxis() : nullptr;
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
