// The holders of bodies: the parent body of a construction body or an entity, and the part,
// profile or 3D sketch a body belongs to.
#include <algorithm>

#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

bool Holds(const std::vector<ZEMBody>& bodies, const ZEMBody& body) {
  return std::find(bodies.begin(), bodies.end(), body) != bodies.end();
}

// The last holder in list order whose bodies include the body.
template <class T, class Bodies>
T* LastHolder(const std::vector<T*>& holders, const ZEMBody& body, Bodies bodiesOf) {
  // No early exit, because a later holder must replace an earlier one: if the second and fourth
  // both hold the body, the fourth is returned. Null holders are skipped.
  T* found = nullptr;
  for (T* holder : holders)
    if (holder != nullptr && Holds(bodiesOf(holder), body)) found = holder;
  return found;
}

template <class T>
T* FromMap(const std::map<ZEMBody, T*>& map, const ZEMBody& body) {
  // Uses find because the map is const and a missing body must give null, not a new entry.
  auto found = map.find(body);
  return found != map.end() ? found->second : nullptr;
}

}  // namespace

// Resolved parents are shared through m_bodyToParentBodyCache, the same cache that the entity
// lookup below uses.
ZEMBody Interaction::GetParentBody(const ZEMBody& body, ZEM::ResultType* result) {
  return ResolveConstructionBody(body, m_interfaceVersion, &m_bodyToParentBodyCache, result);
}

ZEMBody Interaction::EntityGetParentBody(int32_t entity, ZEM::ResultType* result) {
  return ZEMBody::FromEntityResolvingConstructions(m_interfaceVersion, entity,
                                                   &m_bodyToParentBodyCache, result);
}

// Holders list parent bodies, so a construction body has to be resolved first. Passing isParent as
// true skips that step and is right only for a body that is already a parent.
Part* Interaction::GetPart(const ZEMBody& body, bool isParent) {
  const ZEMBody parent = isParent ? body : GetParentBody(body, nullptr);
  return LastHolder(m_parts, parent, [](Part* part) { return ZEMPart(part).GetParentBodies(); });
}

Profile* Interaction::GetProfile(const ZEMBody& body, bool isParent) {
  if (m_profiles.empty()) return nullptr;
  const ZEMBody parent = isParent ? body : GetParentBody(body, nullptr);
  // A filled map has the final word: a body missing from it gives null, without falling back to
  // the list. The scan serves only when there is no update manager or its map is empty.
  if (m_updateManager != nullptr && !m_updateManager->GetBodyToProfileMap().empty())
    return FromMap(m_updateManager->GetBodyToProfileMap(), parent);
  return LastHolder(m_profiles, parent,
                    [](Profile* profile) { return profile->GetWireBodies(); });
}

ThreeDSketch* Interaction::GetSketch(const ZEMBody& body, bool isParent) {
  if (m_sketches.empty()) return nullptr;
  const ZEMBody parent = isParent ? body : GetParentBody(body, nullptr);
  // Same precedence as in GetProfile, with the sketch map.
  if (m_updateManager != nullptr && !m_updateManager->GetBodyToSketchMap().empty())
    return FromMap(m_updateManager->GetBodyToSketchMap(), parent);
  return LastHolder(m_sketches, parent,
                    [](ThreeDSketch* sketch) { return sketch->GetWireBodies(); });
}

}  // namespace ZEMUNIT015
