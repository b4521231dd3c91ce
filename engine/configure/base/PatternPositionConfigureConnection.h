// The faces of a dependent pattern position, which follow those of a master position. The only
// master-dependency kind that takes part in the redundancy search.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "configure/base/MasterDependencyConnection.h"
#include "model/objects/PatternPosition.h"

namespace ZEMUNIT015 {

class PatternPositionConfigureConnection : public MasterDependencyConnection {
 public:
  PatternPositionConfigureConnection(ZEM::Version version, const PatternPosition& master,
                                     const PatternPosition& dependent);
  // Null unless both positions denote entities and neither's first entity is missing.
  static PatternPositionConfigureConnection* Create(ZEM::Version version,
                                                    const PatternPosition& master,
                                                    const PatternPosition& dependent);

  const PatternPosition& GetMasterPosition() const { return m_masterPosition; }
  const PatternPosition& GetDependentPosition() const { return m_dependentPosition; }
  void GetAllDependentFaces(std::set<int>& out) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  bool IsSupportedForRedundancySearch() const override { return true; }
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  ZEM::Version m_version;
  PatternPosition m_dependentPosition;
  PatternPosition m_masterPosition;
  std::set<int> m_masterFaces;
  std::set<int> m_dependentFaces;
};

}  // namespace ZEMUNIT015
