/*
 * Reads the tag-to-level map m_levels, and checks an entity's dependent complex features against a
 * caller's set, with the owner's Interaction supplying those features.
 */
#include "configure/manager1/ConfigureManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int ConfigureManager::EntityLevels::GetEntities(std::vector<int>& out) const {
  for (const auto& entry : m_levels) out.push_back(entry.first);
  return static_cast<int>(m_levels.size());
}

int ConfigureManager::EntityLevels::GetLevel(int32_t tag) const {
  // A tag without an entry reads as 0, just like one stored with level 0.
  auto entry = m_levels.find(tag);
  return entry != m_levels.end() ? entry->second : 0;
}

bool ConfigureManager::EntityLevels::AreDependentFeaturesIn(int32_t tag,
                                                            std::set<int>& features) const {
  Interaction* session = m_owner->GetInteraction();
  std::vector<int32_t> dependent;
  session->EntityGetDependentComplexFeatures(tag, dependent);
  if (session->TopolIsRemainVariational(tag)) dependent.push_back(session->TopolGetComplexFeature(tag));
  // One missing feature refuses; an entity with no dependent features passes.
  for (int32_t feature : dependent) {
    if (features.count(feature) == 0) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
