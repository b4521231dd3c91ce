#include "configure/base/ConfigureManagerFactory.h"

#include "configure/manager1/ConfigureManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

ConfigureManagerBase* ConfigureManagerFactory::CreateConfigureManager(
    Interaction* interaction, UpdateManager* updateManager, OperationsManager* operationsManager,
    ZEM::ConfigureAlgorithm algorithm, ConfigureConnectionArray* connections) {
  switch (algorithm) {
    case ZEM::ConfigureAlgorithm1:
      return new ConfigureManager(interaction, updateManager, operationsManager, connections);
    case ZEM::ConfigureAlgorithm2:
      return new ConfigureManager2(interaction, updateManager, operationsManager, connections);
    default:
      Assertions::Check(false, "unknown configure algorithm");
      return nullptr;
  }
}

}  // namespace ZEMUNIT015
