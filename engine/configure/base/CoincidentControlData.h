// A group of faces kept coincident.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class ConfigureRule;

class CoincidentControlData {
 public:
  explicit CoincidentControlData(std::vector<int32_t> faces) : m_faces(std::move(faces)) {}

  const std::vector<int32_t>& GetCoincidentFaces() const { return m_faces; }
  // A rule already made for the set that stands for the rule.
  bool FindExistingRule(ConfigureManagerBase* manager, const ConfigureRule& rule,
                        ConfigureRule& out) const;

 private:
  std::vector<int32_t> m_faces;
};

}  // namespace ZEMUNIT015
