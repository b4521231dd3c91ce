// A plate spanning the full width between two end caps that meet at a bend: its pure thickness
// faces keep their distance to the edge where the end caps meet.
#include <vector>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "configure/manager2/PlateWidthConfiguration.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"

namespace ZEMUNIT015 {

void ConfigureManager2::CreateFullWidthPlateRules(const PlateWidthConfiguration& configuration) {
  Interaction* session = GetInteraction();
  int candidates[2] = {0, 0};
  configuration.GetThicknessFaceCandidates(candidates);
  for (int& face : candidates)
    if (face != 0 && !GetPurityManager()->IsEntityPureForPlate(face, session->FaceGetPlate(face)))
      face = 0;
  if (candidates[0] == 0 && candidates[1] == 0) return;
  for (int face : candidates)
    if (face != 0) RecordPlateWidthThicknessFace(face, true);

  int endCaps[2] = {0, 0};
  configuration.GetEndCaps(endCaps);
  int features[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    features[i] = session->TopolGetComplexFeature(endCaps[i]);
    ProcessComplexProceduralFeature(features[i]);
  }

  std::vector<HealPlane*> healPlanes;
  if (PlateConstruction* construction =
          session->FindPlateConstruction(configuration.GetBasePlate())) {
    for (int feature : features) {
      const int32_t connector = session->DetermineConnectorForCPF(feature);
      if (connector == 0) continue;
      if (Reference* healPlane = construction->GetHealPlane(connector))
        healPlanes.push_back(healPlane);
    }
  }
  // Anything but one heal plane per end cap gives no rule.
  if (healPlanes.size() != 2) return;
  AddFoundDataThenAddToSolver(
      ConfigureFoundData(healPlanes, configuration.GetIntersectionEdge()));
  for (int face : candidates) {
    if (face == 0) continue;
    ConfigureRule rule = ConfigureRule::CreatePlateConstructionKeepDistanceRule(
        face, configuration.GetIntersectionEdge());
    rule.SetIsExternallyVisible(false);
    AddRule(rule);
    DefineRuleCluster(
        new ConfigureRuleCluster(ConfigureRuleCluster::ClusterBehaviourClassKeepFullWidthPlate, rule));
  }
}

}  // namespace ZEMUNIT015
