// The record a toolkit connector's attribute holds for the engine: a format version and the
// neutral factor of the bend. Made on the stack for one connector; the constructor reads the
// attribute, the setter writes it, creating it when absent.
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
  // Equal factors (exactly, an unset one read as -1), and versions when asked.
  bool CompareReadWriteData(const ConnectorProperties& other, bool compareVersion) const;

  int GetVersion() const { return m_version; }
  int32_t TestGetAttrib() const { return m_attribute; }
  void TestDelete();
  static const char* GetDoubleFieldName() { return "real"; }
  static int GetNeutralFactorDoubleIndex() { return 0; }

 private:
  Interaction* m_interaction;
  int32_t m_connector;
  int32_t m_attribute = 0;
  int m_version = 1;
  double m_neutralFactor = -1.0;
};

}  // namespace ZEMUNIT015
