// The record a toolkit connector's attribute holds for the engine.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class Interaction;

class ConnectorProperties {
 public:
  ConnectorProperties(Interaction* session, int32_t connector);

  // False when no neutral factor is set.
  bool GetConnectorNeutralFactor(double& factor) const;
  bool SetConnectorNeutralFactor(double factor);

 private:
  Interaction* m_interaction;
  int32_t m_connector;
};

}  // namespace ZEMUNIT015
