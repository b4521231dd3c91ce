// The faces of one column of a contour flange at one row, which follow the faces of the first
// column at that row. The row one past the flange's last stands for the top-row thickness
// faces, which are linked both ways.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/MasterDependencyConnection.h"

namespace ZEMUNIT015 {

class ContourFlange;

class ContourFlangeMasterDependency : public MasterDependencyConnection {
 public:
  // The flange, and the column (1 or more) and row of the dependent faces.
  using Key = std::pair<ContourFlange*, std::pair<int, int>>;

  ContourFlangeMasterDependency(Interaction* interaction, const std::vector<int>& masters,
                                const std::vector<int>& dependents, const Key& key);

  bool IsLastRowDependency() const;
  const Key& GetKey() const { return m_key; }
  ZEM::Version GetVersion() const { return m_version; }
  const std::set<int>& GetLayerFaces() const { return m_layerFaces; }

  void GetEntities(std::vector<int32_t>& out) const override;
  // The masters, then every dependent face of the top row or only the layer faces.
  void GetAllMasterFaces(std::vector<int32_t>& out) const override;
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  ZEM::Version m_version;
  std::set<int> m_masterFaces;
  std::set<int> m_dependentFaces;
  std::set<int> m_layerFaces;
  Key m_key;
};

}  // namespace ZEMUNIT015
