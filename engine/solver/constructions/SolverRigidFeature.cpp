#include "solver/constructions/SolverRigidFeature.h"

#include "foundation/NotBuilt.h"
#include "solver/constructions/RigidFeatureCSys.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kXAxis = 1;
constexpr int kZAxis = 3;

}  // namespace

SolverRigidFeature* SolverRigidFeature::CreateSolverRigidFeature(Interaction*, Solver*, int, bool) {
  ZEM_NOT_BUILT();
}

SolverRigidFeature::~SolverRigidFeature() {
  delete m_csys;
  delete m_ncs;
}

GeometryBase* SolverRigidFeature::GetNCSAxis(int tag, int axisKind) const {
  if (tag != m_featureTag || m_ncs == nullptr) return nullptr;
  if (axisKind == kZAxis) return m_ncs->GetZAxis();
  if (axisKind == kXAxis) return m_ncs->GetXAxis();
  return nullptr;
}

}  // namespace ZEMUNIT015
