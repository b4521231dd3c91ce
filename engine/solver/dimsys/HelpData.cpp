#include "solver/dimsys/HelpData.h"

#include <cstddef>

#include "foundation/Assertions.h"

namespace ZEMUNIT015 {

HelpData::HelpData(double u, double v)
    : m_type(ZEM::ReferenceHelpDataTypeParameter), m_values{u, v} {}

void HelpData::SetTypeAndValues(ZEM::ReferenceHelpDataType type,
                                const std::vector<double>& values) {
  m_type = type;
  m_values = values;
}

void HelpData::GetTypeAndValues(ZEM::ReferenceHelpDataType& type,
                                std::vector<double>& values) const {
  type = m_type;
  values = m_values;
}

void HelpData::GetHelpParams(double& first, double& second) const {
  if (m_values.size() == 1) {
    first = m_values[0];
    second = 0.0;
  } else if (m_values.size() == 2) {
    first = m_values[0];
    second = m_values[1];
  } else {
    Assertions::Check(false, "help parameters neither one nor two");
  }
}

void HelpData::GetHelpPoint(double point[3]) const {
  for (std::size_t i = 0; i < 3; ++i) point[i] = i < m_values.size() ? m_values[i] : 0.0;
}

}  // namespace ZEMUNIT015
