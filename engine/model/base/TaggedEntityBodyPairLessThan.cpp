#include "model/base/TaggedEntityBodyPairLessThan.h"

namespace ZEMUNIT015 {

bool TaggedEntityBodyPairLessThan::operator()(const std::pair<TaggedEntity*, ZEMBody>& a,
                                              const std::pair<TaggedEntity*, ZEMBody>& b) const {
  if (a.first == nullptr && b.first == nullptr) return a.second < b.second;
  if (a.first == nullptr || b.first == nullptr) return a.first == nullptr;
  if (a.first->GetInteraction() != b.first->GetInteraction())
    return a.first->Compare(b.first, m_mode) < 0;
  if (a.first->GetEntityId() != b.first->GetEntityId())
    return a.first->GetEntityId() < b.first->GetEntityId();
  return a.second < b.second;
}

}  // namespace ZEMUNIT015
