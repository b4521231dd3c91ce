#include "configure/base/CornerThicknessFaceConnection.h"

#include "configure/base/ConfigureConnectionArray.h"

namespace ZEMUNIT015 {

CornerThicknessFaceConnection::CornerThicknessFaceConnection(const Label& label,
                                                             const std::vector<int>& first,
                                                             const std::vector<int>& second,
                                                             const std::vector<int>* third)
    : MasterDependencyConnection(ConfigureConnectionTypeCornerThicknessFace),
      m_label(label),
      m_first(first),
      m_firstSet(first.begin(), first.end()),
      m_second(second),
      m_secondSet(second.begin(), second.end()) {
  if (third == nullptr) return;
  m_third = *third;
  m_thirdSet.insert(third->begin(), third->end());
}

bool CornerThicknessFaceConnection::GetSecondLabel(Label& out) const {
  if (m_third.empty()) return false;
  out = Label(m_label.first, -m_label.second);
  return true;
}

void CornerThicknessFaceConnection::GetEntities(std::vector<int32_t>& out) const {
  for (const std::vector<int>* list : {&m_first, &m_second, &m_third})
    out.insert(out.end(), list->begin(), list->end());
}

bool CornerThicknessFaceConnection::ConfigureConnectionGetNextSteps(int32_t entity,
                                                                    std::vector<int32_t>& next,
                                                                    ConfigureManager2*) const {
  if (m_firstSet.count(entity) != 0) {
    next.insert(next.end(), m_second.begin(), m_second.end());
  } else if (m_secondSet.count(entity) != 0) {
    next.insert(next.end(), m_first.begin(), m_first.end());
    next.insert(next.end(), m_third.begin(), m_third.end());
  } else if (m_thirdSet.count(entity) != 0) {
    next.insert(next.end(), m_second.begin(), m_second.end());
  }
  return true;
}

void CornerThicknessFaceConnection::CloneInto(ConfigureConnectionArray& target) const {
  target.AddCornerThicknessFaceConnection(new CornerThicknessFaceConnection(*this));
}

}  // namespace ZEMUNIT015
