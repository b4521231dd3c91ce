// The persistent found data that together over-define one region of the constraint system, and
// the pass of relaxing and configuring again that relaxed them (-1 for a group as the solver
// reports it).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class FoundData;

class OverdefinedGroupData {
 public:
  OverdefinedGroupData() = default;
  explicit OverdefinedGroupData(std::vector<FoundData*> foundData)
      : m_foundData(std::move(foundData)) {}
  OverdefinedGroupData(std::vector<FoundData*> foundData, int iterationNumber)
      : m_foundData(std::move(foundData)), m_iterationNumber(iterationNumber) {}

  const std::vector<FoundData*>& GetFoundData() const { return m_foundData; }
  int GetIterationNumber() const { return m_iterationNumber; }

 private:
  std::vector<FoundData*> m_foundData;
  int32_t m_iterationNumber = -1;
};

}  // namespace ZEMUNIT015
