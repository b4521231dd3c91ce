// The plates whose bend radius changes with those the operations name: grown through each
// plate's layer faces to every plate that behaves with them, then handed to the solver.
#include <set>
#include <vector>

#include <zem/StaticData.h>

#include "configure/manager2/ConfigureManager2.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// Grows the operations' plates round by round: the plates found through the layer faces of one
// round are the work of the next, until a round finds none. An abort returns false before the
// solver is given anything, so it receives either the complete set or no set from this call.
bool ConfigureManager2::SetPlatesChangingRadius() {
  std::set<int32_t> plates;
  m_operationsManager->GetPlatesChangingRadius(plates);
  std::vector<int32_t> work(plates.begin(), plates.end());
  std::set<int32_t> visited;
  const ZEM::Version version = m_interaction->GetVersion();
  while (!work.empty()) {
    std::set<int> found;
    for (int32_t plate : work) {
      // Plates can find each other, so without this check two that do would keep the outer loop
      // running for ever.
      if (!visited.insert(plate).second) continue;
      std::vector<int32_t> layers;
      KWMUtils::PlateAskLayerFaces(version, plate, layers, nullptr);
      for (int32_t face : layers) {
        bool abort = false;
        ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionLayerFace, abort);
        if (abort) return false;
        // Three sources feed the same round: the model data, the framework candidates and the
        // geometric candidates. The set removes plates that more than one of them reports.
        AddRadiusChangingPlatesFromModelData(face, found);
        std::vector<int> framework;
        WalkedClasses walked;
        AddFrameworkFoundCandidatesForBehaviourGroup(face, false, true, framework, walked);
        found.insert(framework.begin(), framework.end());
        std::vector<int> geometric;
        std::set<int> none;
        AddGeometricallyFoundCandidatesForBehaviourGroup(face, false, true, false, geometric, none);
        found.insert(geometric.begin(), geometric.end());
      }
    }
    plates.insert(found.begin(), found.end());
    // Plates already visited may be in here again; the next round drops them, finds nothing new
    // and ends the loop.
    work.assign(found.begin(), found.end());
  }
  m_solver->SetPlatesChangingRadius(plates);
  return true;
}

}  // namespace ZEMUNIT015
