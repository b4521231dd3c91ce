// The session's side of profiles and sketches: created geometry, holders and coordinate systems.
#include <algorithm>

#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

void Interaction::RemoveCreatedGeometry(int32_t tag) {
  if (m_createdGeometries.count(tag) == 0) return;
  ObjectModified(this);
  m_createdGeometries.erase(tag);
}

CoordinateSystem* Interaction::FindCoordinateSystem(int32_t entity,
                                                    const std::vector<int32_t>* entities) {
  // Without coordinate systems no candidate can match: the toolkit is not asked.
  if (m_coordinateSystems.empty()) return nullptr;
  std::vector<int32_t> candidates;
  if (KWMUtils::ItemIsFeature(m_interfaceVersion, entity)) {
    if (entities != nullptr) {
      candidates = *entities;
    } else if (FeatureMultipleBodyParameters* params = GetFeatureMultipleBodyParameters(entity)) {
      KWMUtils::FindRPFSiblingFeatures(*params, entity, candidates);
    }
  }
  candidates.push_back(entity);
  for (CoordinateSystem* system : m_coordinateSystems) {
    const int32_t own = system->GetCoordinateSystemEntity();
    if (std::find(candidates.begin(), candidates.end(), own) != candidates.end()) return system;
  }
  return nullptr;
}

}  // namespace ZEMUNIT015
