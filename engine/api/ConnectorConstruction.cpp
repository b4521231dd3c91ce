/*
 * Answers from the session's contour flanges whether a connector may get a construction: outside
 * configure by the connector's column in each flange, inside configure by the configure manager's
 * word on the connector's feature.
 */
#include "api/ConnectorConstruction.h"

#include "configure/base/ConfigureManagerBase.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

bool connectorConstructionAllowed(Interaction& session, int32_t connector, bool inConfigure) {
  const std::vector<ContourFlange*>& flanges = session.GetContourFlanges();
  if (flanges.empty()) return true;
  if (!inConfigure) {
    bool found = false;
    for (const ContourFlange* flange : flanges) {
      if (flange == nullptr) continue;
      const int column = flange->GetColumnForRowConnector(connector);
      if (column == 0) return true;
      // A first column wins over later ones: columns 2 and 0 in two flanges give true, 2 alone
      // gives false, and negative answers from each flange give true.
      if (column > 0) found = true;
    }
    return !found;
  }
  const int32_t feature = session.DetermineCPFForConnector(connector);
  if (feature == 0) return false;
  if (session.GetUpdateManager() == nullptr) session.CreateUpdateManager();
  UpdateManager* update = session.GetUpdateManager();
  ConfigureManagerBase* configure = update != nullptr ? update->GetConfigureManager() : nullptr;
  // The configure manager lives only while configure runs; without one nothing forbids it.
  if (configure == nullptr) return true;
  const auto& positions = configure->GetContourFlangeBendPositionMap();
  // A feature absent from the map is not restricted.
  if (positions.find(feature) == positions.end()) return true;
  return configure->IsCPFConstructionCallbackAllowed(feature);
}

}  // namespace ZEMUNIT015
