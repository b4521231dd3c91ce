// Procedural features in the solver: each moves as one rigid feature, and the faces it stands
// on (its unders) move with it or are held in place.
#include <kwm/kwm.h>
#include <zem/InterfaceManager.h>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureOptions.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Whether the feature's own coordinate system exists and keeps the feature rigid to the frame
// on its under face.
bool HasRigidToNCSCoordinateSystem(const SolverRigidFeature& feature) {
  const RigidFeatureCSys* system = feature.GetRigidFeatureFCS();
  return system != nullptr &&
         system->GetConstrainingType() == ZEM::CoordinateSystemConstrainingTypeRigidToNCS;
}

}  // namespace

bool Solver::AddProceduralFeature(ConfigureFoundData* data, Interaction* interaction) {
  const int32_t feature = data->GetEntityTag();
  if (feature == 0) return true;
  const ZEM::Version version = interaction != nullptr ? interaction->GetInterfaceVersion()
                                                      : ZEM::InterfaceManager::GetCurrentVersion();
  if (KWMUtils::FeatAskType(version, feature) != KWM_feat_rigid_c) return true;
  if (FindSolverRigidFeature(feature) != nullptr) return true;
  SolverRigidFeature* rigid =
      SolverRigidFeature::CreateSolverRigidFeature(interaction, this, feature, false);
  if (rigid == nullptr) {
    // Only the second configure algorithm counts a feature it cannot hold as a failure.
    const ConfigureOptions* options =
        interaction != nullptr ? interaction->GetConfigureOptions() : nullptr;
    return options == nullptr || options->GetConfigureAlgorithm() != ZEM::ConfigureAlgorithm2;
  }
  m_rigidFeatures[feature] = rigid;
  if (!data->GetFoundSolverFlag() || HasRigidToNCSCoordinateSystem(*rigid))
    rigid->MakeRigidFeatureNCS(interaction, this);
  return true;
}

void Solver::AddRPFUnder(int feature, Interaction* interaction, bool defineRigidity, bool isFixed,
                         bool requireKind2CoordinateSystem) {
  if (isFixed) {
    FeatureMultipleBodyParameters* params =
        interaction != nullptr ? interaction->GetFeatureMultipleBodyParameters(feature) : nullptr;
    std::vector<int32_t> unders;
    if (params != nullptr && KWMUtils::FeatAskUnders(feature, *params, unders, nullptr) &&
        !unders.empty())
      EffectivelyFixEntity(unders.front());
    return;
  }
  if (SolverRigidFeature* existing = FindSolverRigidFeature(feature)) {
    if (!defineRigidity) return;
    // The unders join the feature's rigid group through one of the feature's own faces.
    std::vector<int> unders;
    std::vector<int32_t> topology;
    std::vector<int32_t> values;
    FeatureMultipleBodyParameters* params =
        interaction != nullptr ? interaction->GetFeatureMultipleBodyParameters(feature) : nullptr;
    if (!existing->GetUnders(unders, nullptr) || params == nullptr ||
        !KWMUtils::FeatAskTopols(feature, *params, topology, values) || topology.empty())
      return;
    unders.push_back(topology.front());
    MakeRigidGroup(interaction, unders, nullptr);
    return;
  }
  SolverRigidFeature* rigid =
      SolverRigidFeature::CreateSolverRigidFeature(interaction, this, feature, defineRigidity);
  if (rigid == nullptr) return;
  m_rigidFeatures[feature] = rigid;
  if (!defineRigidity && (!requireKind2CoordinateSystem || HasRigidToNCSCoordinateSystem(*rigid)))
    rigid->MakeRigidFeatureNCS(interaction, this);
}

}  // namespace ZEMUNIT015
