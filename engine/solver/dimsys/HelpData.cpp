#include "solver/dimsys/HelpData.h"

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

}  // namespace ZEMUNIT015
