// Three lists of thickness faces at a sheet-metal corner, linked in a chain: first to second,
// second to first and third. The third may be empty; only then is there no second label.
#pragma once

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/MasterDependencyConnection.h"

namespace ZEMUNIT015 {

class Corner;

class CornerThicknessFaceConnection : public MasterDependencyConnection {
 public:
  using Label = std::pair<Corner*, int>;

  // A null third list leaves the third empty.
  CornerThicknessFaceConnection(const Label& label, const std::vector<int>& first,
                                const std::vector<int>& second, const std::vector<int>* third);

  const Label& GetLabel() const { return m_label; }
  // (corner, minus the index); false when the third list is empty.
  bool GetSecondLabel(Label& out) const;

  void GetEntities(std::vector<int32_t>& out) const override;
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
  bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                       ConfigureManager2* manager) const override;
  void CloneInto(ConfigureConnectionArray& target) const override;

 private:
  Label m_label;
  std::vector<int> m_first;
  std::set<int> m_firstSet;
  std::vector<int> m_second;
  std::set<int> m_secondSet;
  std::vector<int> m_third;
  std::set<int> m_thirdSet;
};

}  // namespace ZEMUNIT015
