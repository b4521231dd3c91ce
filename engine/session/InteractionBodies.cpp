// The session's questions over the bodies it has met: which it has seen, which object holds or
// stands on a body, the stripping of every session object from a body, the body that carries
// free geometry made by the session, and the session's kernel partitions.
#include <algorithm>

#include "foundation/ZEMBody.h"
#include "model/base/Part.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/RollbackManager.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// Destroys each object of the list; the list is taken first, so that the session's own lists
// are never walked while they change.
template <class T>
void DestroyEach(std::vector<T*> objects) {
  // The parameter is taken by value, so Destroy may change the session's containers without
  // disturbing this loop.
  for (T* object : objects)
    if (object != nullptr) object->Destroy();
}

}  // namespace

// Replaces out with the seen bodies that pass the three filters. Each flag set to true switches
// its filter off, so with all three true the whole list is copied.
void Interaction::GetSeenBodies(std::vector<ZEMBody>& out, bool keepNonBodies,
                                bool keepConstructionBodies, bool keepPartBodies) {
  out.clear();
  out.reserve(m_seenBodies.size());
  for (const ZEMBody& body : m_seenBodies) {
    if (!keepConstructionBodies && body.IsConstruction(m_interfaceVersion)) continue;
    // The two cheaper tests come before the part lookup below, which builds a ZEMPart for each
    // remaining body.
    if (!keepNonBodies && !body.IsBody()) continue;
    // Only a part of this session can hold the body.
    if (!keepPartBodies && !m_parts.empty() && ZEMPart(this, body, false).GetPart() != nullptr)
      continue;
    out.push_back(body);
  }
}

bool Interaction::IsProfileOrSketchBody(const ZEMBody& body) {
  return GetSketch(body, false) != nullptr || GetProfile(body, false) != nullptr;
}

bool Interaction::IsProfileOrSketchEntity(int32_t entity) {
  // Avoids looking up the parent body when the session has neither profiles nor sketches.
  if (m_profiles.empty() && m_sketches.empty()) return false;
  const ZEMBody body = EntityGetParentBody(entity, nullptr);
  return (!m_profiles.empty() && GetProfile(body, true) != nullptr) ||
         (!m_sketches.empty() && GetSketch(body, true) != nullptr);
}

bool Interaction::IsProfileWireEntity(int32_t entity, Profile** profile) {
  Profile* found = nullptr;
  if (!m_profiles.empty()) found = GetProfile(EntityGetParentBody(entity, nullptr), true);
  // Written on every path, so a caller that passes a pointer gets null, not an old value, when the
  // answer is false.
  if (profile != nullptr) *profile = found;
  return found != nullptr;
}

bool Interaction::IsSketchEntity(int32_t entity, ThreeDSketch** sketch) {
  ThreeDSketch* found = nullptr;
  if (!m_sketches.empty()) found = GetSketch(EntityGetParentBody(entity, nullptr), true);
  if (sketch != nullptr) *sketch = found;
  return found != nullptr;
}

// Collected through a set, so two instances of the same part give each parent body once, and out
// ends up sorted. IsBodyInstanced relies on that order.
void Interaction::GetAllInstancedBodies(std::vector<ZEMBody>& out) const {
  std::set<ZEMBody> bodies;
  for (Instance* instance : m_instances)
    if (instance != nullptr) {
      const std::vector<ZEMBody>& parents = instance->GetZEMPart().GetParentBodies();
      bodies.insert(parents.begin(), parents.end());
    }
  out.assign(bodies.begin(), bodies.end());
}

bool Interaction::IsBodyInstanced(const ZEMBody& body) {
  if (m_instances.empty()) return false;
  std::vector<ZEMBody> instanced;
  GetAllInstancedBodies(instanced);
  // The instanced list holds parent bodies, so the given body is first mapped to its parent;
  // otherwise a construction body would be compared with the wrong kind of entry.
  const ZEMBody parent = GetParentBody(body, nullptr);
  // Valid only because GetAllInstancedBodies fills the list in ZEMBody order.
  return std::binary_search(instanced.begin(), instanced.end(), parent);
}

bool Interaction::IsBodyReferenced(const ZEMBody& body) {
  // A session without references has none on the body.
  if (m_referenceMap.empty()) return false;
  std::vector<Reference*> references;
  Reference::FindInteractionReferencesForBody(this, body, references);
  return !references.empty();
}

// A body is bare when no instance, reference or part of the session uses it. Profiles and sketches
// are not asked about here.
bool Interaction::IsBareBody(const ZEMBody& body) {
  if (IsBodyInstanced(body) || IsBodyReferenced(body)) return false;
  return m_parts.empty() || GetPart(body, false) == nullptr;
}

bool Interaction::IsParentBodyWithConstructionBodyEntitiesReferenced(
    const ZEMBody& body, std::vector<Reference*>& references) {
  Reference::FindInteractionReferencesForConstructionBodiesOnly(this, body, references);
  return !references.empty();
}

// Works in stages: coordinate systems, references, then whatever holds the body through a ZEMPart.
// Each list is gathered after the previous stage has finished, so it reflects what that stage's
// destruction left in the session.
void Interaction::MakeBodyBare(const ZEMBody& body) {
  std::vector<CoordinateSystem*> systems;
  for (CoordinateSystem* system : m_coordinateSystems)
    if (system != nullptr && system->GetBody() == body) systems.push_back(system);
  DestroyEach(systems);

  std::vector<Reference*> references;
  // The first half of the map key is an entity, and the reference is taken when that entity
  // belongs to this body. The pointers are collected first because destroying during the walk
  // could invalidate the map's iterators.
  for (const auto& [pair, reference] : m_referenceMap)
    if (ZEMBody::FromEntity(pair.first) == body) references.push_back(reference);
  DestroyEach(references);

  // Instances, profiles, sketches and parts all hold bodies through a ZEMPart.
  if (m_instances.empty() && m_profiles.empty() && m_sketches.empty() && m_parts.empty()) return;
  const ZEMPart part(this, body, false);
  std::vector<Instance*> instances;
  for (Instance* instance : m_instances)
    if (instance != nullptr && instance->GetZEMPart() == part) instances.push_back(instance);
  DestroyEach(instances);
  // Each holder is asked for again just before it is destroyed, so the answer takes account of the
  // steps before it.
  if (part.GetProfile() != nullptr) part.GetProfile()->Destroy();
  if (part.GetSketch() != nullptr) part.GetSketch()->Destroy();
  if (part.GetPart() != nullptr) part.GetPart()->Destroy();
}

// With create false this only reports the current holder, which may be invalid. With create true
// an existing valid holder is reused, so the creation steps run until one succeeds and not after
// that.
void Interaction::GetOwningBodyForCreateGeometries(ZEMBody& out, bool create) {
  if (create && !m_geometryHolderBody.IsValid()) {
    // Announced before m_geometryHolderBody changes, so that the session's earlier state can still
    // be recorded.
    ObjectModified(this);
    const int32_t current = m_lxUtils.GetCurrentPartition();
    // The current partition is registered before the point is made in the kernel, so that the
    // rollback manager already knows it when the change happens.
    if (m_rollbackManager != nullptr) m_rollbackManager->AddRollingPartition(current);
    const Vec origin = Vec::Zero();
    const int32_t point = m_lxUtils.CreatePoint(&origin, nullptr);
    const ZEMBody holder = MakeMinimumBodyFromPoint(point);
    // A point the kernel would not make a body on is not left behind as free geometry.
    if (!holder.IsValid() && point != 0) m_lxUtils.EntityDelete(point);
    if (holder.IsValid()) {
      m_geometryHolderBody = holder;
      // The holder's own partition is asked for and registered as well, since it need not be
      // assumed equal to the current one.
      if (m_rollbackManager != nullptr)
        m_rollbackManager->AddRollingPartition(m_lxUtils.EntityAskPartition(holder.GetTag()));
      AddSeenBody(holder);
    }
  }
  // Invalid when nothing could be created, so callers must test the body before using it.
  out = m_geometryHolderBody;
}

int32_t Interaction::GetZEMPartition(bool create) {
  // 0 means not made yet. With create false the caller can therefore get 0; with create true the
  // partition is made once and then kept.
  if (m_sessionPartition == 0 && create) {
    m_sessionPartition = m_lxUtils.PartitionCreateEmpty();
  }
  return m_sessionPartition;
}

void Interaction::GetPartitions(std::vector<int32_t>& partitions) {
  if (m_rollbackManager != nullptr) m_rollbackManager->GetRollingPartitions(partitions);
  // The session's own partition is created if needed and comes last, even when there is no
  // rollback manager.
  partitions.push_back(GetZEMPartition(true));
}

// Asks the kernel once for each partition mark recorded under markTag. The lists are handed on in
// reverse order, listC first and listA last, so callers must keep to this method's own order.
void Interaction::GetPartitionMarkEntities(int32_t markTag, std::vector<int32_t>* listA,
                                           std::vector<int32_t>* listB,
                                           std::vector<int32_t>* listC) {
  if (m_rollbackManager == nullptr) return;
  for (const auto& [partition, pmark] : m_rollbackManager->GetMarkPartitionMarks(markTag))
    m_lxUtils.PmarkAskEntities(pmark, listC, listB, listA);
}

}  // namespace ZEMUNIT015
