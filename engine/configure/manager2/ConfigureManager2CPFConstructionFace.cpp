// One face of a complex procedural feature whose construction callback may run: what moves with
// it is brought into the configure before the callback is asked.
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void ConfigureManager2::SetUpCPFConstructionFace(int face, int feature, bool skip) {
  if (!IsConstructionCallbackAllowed(face, feature, false, true)) return;
  Interaction* session = GetInteraction();
  if (session->FaceIsLayerFace(face)) {
    const int32_t plate = session->FaceGetPlate(face);
    ProcessPlateData(plate);
    AddContourFlangePlateDoNotMove(plate);
  } else {
    AddConnectedRPFDataFromTopology(face, nullptr);
    AddDNMToFeatureUnderSet(session->GetVersion(), feature, face);
  }
  if (!skip) GenerateRigidFeatureUnderRule(feature, face);

  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
  std::vector<int32_t> topologies;
  if (parameters == nullptr ||
      !KWMUtils::FeatAskTopolsCallback(session->GetVersion(), feature, *parameters, topologies))
    return;
  for (int32_t topology : topologies) {
    std::vector<int32_t> dependents;
    session->EntityGetDependentRigidFeatures(topology, dependents);
    for (int32_t dependent : dependents) ProcessComplexProceduralFeature(dependent);
  }
}

}  // namespace ZEMUNIT015
