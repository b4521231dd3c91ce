// Makes the configure manager of the configure algorithm asked for.
#pragma once

#include <zem/Enums.h>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class ConfigureManagerBase;
class Interaction;
class OperationsManager;
class UpdateManager;

class ConfigureManagerFactory {
 public:
  // The caller owns the manager; null for an algorithm other than 1 and 2.
  static ConfigureManagerBase* CreateConfigureManager(Interaction* interaction,
                                                      UpdateManager* updateManager,
                                                      OperationsManager* operationsManager,
                                                      ZEM::ConfigureAlgorithm algorithm,
                                                      ConfigureConnectionArray* connections);
};

}  // namespace ZEMUNIT015
