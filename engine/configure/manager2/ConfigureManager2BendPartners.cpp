// The wrap-cut bend partners handed to configure, gathered per bend.
#include "configure/manager2/ConfigureManager2.h"

namespace ZEMUNIT015 {

void ConfigureManager2::AddWrapCutBendPartnerData(const std::map<int, std::vector<int>>& partners) {
  for (const auto& [key, list] : partners) {
    std::vector<int>& recorded = m_wrapCutBendPartners[key];
    recorded.insert(recorded.end(), list.begin(), list.end());
  }
}

}  // namespace ZEMUNIT015
