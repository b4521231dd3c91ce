/*
 * Groups parent bodies with the profiles, sketches and instances that belong to them, and
 * maintains those lists through creation, rollback, replacement and destruction. Create reduces
 * the given bodies to their parents, lets the constructor set the back links of profiles and
 * sketches, and then registers the part. AddInstance, SwapToAlternate and Destroy call
 * ObjectModified before they change a list. Rollback copies the lists as pointers, so a state
 * shares its instances, profiles and sketches with the live part.
 */
#include "model/base/Part.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <cassert>
#include <set>

#include "kernel/LXUtils.h"
#include "model/base/BodyListComparison.h"
#include "model/base/ObjectComparison.h"
#include "model/base/Profile.h"
#include "model/base/TagComparison.h"
#include "model/base/ThreeDSketch.h"
#include "model/objects/Instance.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

template <class T>
void SetAt(std::vector<T>& list, size_t index, const T& value) {
  // An index past the end is ignored; the list does not grow.
  if (index < list.size()) list[index] = value;
}

}  // namespace

Part::Part(Interaction* session) : SerializableObject(session) { SetObjectType(kObjectType); }

Part::Part(Interaction* session, const std::vector<ZEMBody>& bodies,
           const std::vector<Profile*>& profiles, const std::vector<ThreeDSketch*>& sketches)
    : SerializableObject(session), m_bodies(bodies), m_profiles(profiles), m_sketches(sketches) {
  SetObjectType(kObjectType);
  // Without a session the lists are stored, but no back link is set and no creation is announced.
  if (session == nullptr) return;
  for (Profile* profile : m_profiles)
    if (profile != nullptr) profile->SetPart(this);
  for (ThreeDSketch* sketch : m_sketches)
    if (sketch != nullptr) sketch->SetPart(this);
  ObjectCreated();
}

Part* Part::Create(Interaction* session, const std::vector<ZEMBody>& bodies) {
  return Create(session, bodies, {}, {});
}

Part* Part::Create(Interaction* session, const std::vector<ZEMBody>& bodies,
                   const std::vector<Profile*>& profiles) {
  return Create(session, bodies, profiles, {});
}

Part* Part::Create(Interaction* session, const std::vector<ZEMBody>& bodies,
                   const std::vector<Profile*>& profiles,
                   const std::vector<ThreeDSketch*>& sketches) {
  if (session == nullptr) return nullptr;
  // The set drops duplicates: of three bodies, two under one parent and one without a valid
  // parent, a single entry remains.
  std::set<ZEMBody> parents;
  for (const ZEMBody& body : bodies) {
    const ZEMBody parent = session->GetParentBody(body, nullptr);
    if (parent.IsValid()) parents.insert(parent);
  }
  if (parents.empty() && profiles.empty() && sketches.empty()) return nullptr;
  auto* part = new Part(session, std::vector<ZEMBody>(parents.begin(), parents.end()), profiles,
                        sketches);
  part->RegisterWithInteraction();
  return part;
}

bool Part::CheckValidity(std::vector<TaggedEntity*>& objects,
                         std::vector<ZEM::InvalidityType>& kinds) {
  TaggedEntity::CheckValidity(objects, kinds);
  auto add = [&](ZEM::InvalidityType kind) {
    objects.push_back(this);
    kinds.push_back(kind);
  };
  if (GetObjectType() != kObjectType) add(static_cast<ZEM::InvalidityType>(2));
  LXUtils lx;
  if (!m_bodies.empty()) {
    for (const ZEMBody& body : m_bodies) {
      // The tag is tested as an entity before its class is asked. One bad body ends the loop, so
      // kind 5 is added once however many are bad.
      if (!lx.EntityIs(body.GetTag()) || lx.EntityAskClass(body.GetTag()) != LX_CLASS_body) {
        add(static_cast<ZEM::InvalidityType>(5));
        break;
      }
    }
  } else if (m_profiles.empty() && m_sketches.empty()) {
    // A part with instances but no bodies, profiles or sketches still gets kind 2.
    add(static_cast<ZEM::InvalidityType>(2));
  }
  // Known first: only then may the entry be asked for its class.
  Interaction* session = GetInteraction();
  auto checkEntries = [&](const auto& list, auto typeCode) {
    for (auto* entry : list) {
      const TaggedEntity* tagged = entry;
      // A null entry, or a missing session, counts as an unknown reference, and each bad entry
      // adds its own pair.
      if (entry == nullptr || session == nullptr ||
          !session->CheckIsKnownObject(static_cast<const void*>(tagged)) ||
          tagged->GetObjectType() != typeCode)
        add(ZEM::InvalidityTypeUnknownReference);
    }
  };
  checkEntries(m_instances, static_cast<uint32_t>(ZEM::ObjectTypeInstance));
  checkEntries(m_profiles, static_cast<uint32_t>(ZEM::ObjectTypeProfile));
  checkEntries(m_sketches, static_cast<uint32_t>(ZEM::ObjectTypeThreeDSketch));
  return objects.empty();
}

RollableEntity* Part::RollbackCreateState() {
  // The state is built without a session and is not registered here; the caller receives the new
  // object.
  auto* state = new Part(nullptr);
  CopyToState(state);
  return state;
}

void Part::RollbackRestoreState(RollableEntity* state) { RestoreState(state); }

void Part::CopyToState(RollableEntity* state) {
  SerializableObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Part*>(state)) {
    copy->m_bodies = m_bodies;
    copy->m_instances = m_instances;
    copy->m_profiles = m_profiles;
    copy->m_sketches = m_sketches;
  }
}

void Part::RestoreState(RollableEntity* state) {
  SerializableObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Part*>(state)) {
    m_bodies = copy->m_bodies;
    m_instances = copy->m_instances;
    m_profiles = copy->m_profiles;
    m_sketches = copy->m_sketches;
  }
}

void Part::Destroy() {
  std::vector<Instance*> instances;
  if (!m_instances.empty()) {
    ObjectModified();
    // Emptying the list first means that a RemoveInstance call made while an instance is destroyed
    // cannot disturb the loop below.
    instances.swap(m_instances);
  }
  for (Instance* instance : instances)
    if (instance != nullptr) instance->Destroy();
  if (Interaction* session = GetInteraction()) {
    // The loop runs over a copy of the list, and systems whose body belongs to this part lose
    // their auxiliary body.
    const std::vector<CoordinateSystem*> systems = session->GetCoordinateSystems();
    for (CoordinateSystem* system : systems) {
      if (system == nullptr) continue;
      if (std::find(m_bodies.begin(), m_bodies.end(), system->GetBody()) != m_bodies.end())
        system->SetAuxiliaryBody(0);
    }
  }
  // Profiles and sketches are not destroyed with the part; they only lose their link to it.
  for (Profile* profile : m_profiles)
    if (profile != nullptr) profile->SetPart(nullptr);
  for (ThreeDSketch* sketch : m_sketches)
    if (sketch != nullptr) sketch->SetPart(nullptr);
  // The base goes last because the steps above still need the session and the lists.
  TaggedEntity::Destroy();
}

int Part::Compare(TaggedEntity* other, CompareMode mode) {
  const int base = TaggedEntity::Compare(other, mode);
  if (base != 0) return base;
  auto* part = dynamic_cast<Part*>(other);
  if (part == nullptr || other->GetObjectType() != kObjectType) return 1;
  // Counts are compared first, in this order: 2 instances against 5 gives -3 at once. Instances
  // are compared by number only.
  for (const auto& [mine, theirs] :
       {std::pair{m_instances.size(), part->m_instances.size()},
        std::pair{m_bodies.size(), part->m_bodies.size()},
        std::pair{m_profiles.size(), part->m_profiles.size()},
        std::pair{m_sketches.size(), part->m_sketches.size()}})
    if (mine != theirs) return static_cast<int>(mine) - static_cast<int>(theirs);
  std::vector<ZEMBody> bodies = m_bodies;
  std::vector<ZEMBody> otherBodies = part->m_bodies;
  bool same = CompareBodyLists(GetInteraction(), bodies, part->GetInteraction(), otherBodies,
                               true, mode) == 0;
  if (same) {
    std::vector<TaggedEntity*> mineList(m_profiles.begin(), m_profiles.end());
    std::vector<TaggedEntity*> theirList(part->m_profiles.begin(), part->m_profiles.end());
    same = CompareObjectLists(mineList, theirList, mode);
  }
  if (same) {
    std::vector<TaggedEntity*> mineList(m_sketches.begin(), m_sketches.end());
    std::vector<TaggedEntity*> theirList(part->m_sketches.begin(), part->m_sketches.end());
    same = CompareObjectLists(mineList, theirList, mode);
  }
  return same ? 0 : GetTag() - part->GetTag();
}

void Part::SwapToAlternate(const std::map<ZEMBody, ZEMBody>& alternates) {
  if (m_bodies.empty()) return;
  Interaction* session = GetInteraction();
  std::set<ZEMBody> bodies;
  bool changed = false;
  for (const ZEMBody& body : m_bodies) {
    auto alternate = alternates.find(body);
    if (alternate == alternates.end()) {
      bodies.insert(body);
      continue;
    }
    const ZEMBody parent =
        session != nullptr ? session->GetParentBody(alternate->second, nullptr) : ZEMBody();
    // A body whose alternate has no valid parent is left out. From A, B and C, with A's alternate
    // under P and B's without a parent, the new list holds C and P.
    if (!parent.IsValid()) continue;
    bodies.insert(parent);
    changed = true;
  }
  // If no alternate led to a valid parent, the part keeps its list and nothing is announced.
  if (!changed) return;
  ObjectModified();
  // The old list is kept so that the session is told only of bodies the part did not hold before.
  const std::vector<ZEMBody> old = m_bodies;
  m_bodies.assign(bodies.begin(), bodies.end());
  if (session == nullptr) return;
  for (const ZEMBody& body : m_bodies)
    if (std::find(old.begin(), old.end(), body) == old.end()) session->BodySeen(body);
}

void Part::AddInstance(Instance* instance) {
  ObjectModified();
  m_instances.push_back(instance);
}

void Part::RemoveInstance(Instance* instance) { EraseFirstReported(m_instances, instance); }

void Part::RemoveProfile(Profile* profile) {
  // The result is read only by the assert, which vanishes under NDEBUG, hence the attribute.
  [[maybe_unused]] const bool found = EraseFirstReported(m_profiles, profile);
  assert(found && "the profile is not listed by its part");
}

void Part::RemoveSketch(ThreeDSketch* sketch) {
  [[maybe_unused]] const bool found = EraseFirstReported(m_sketches, sketch);
  assert(found && "the sketch is not listed by its part");
}

// The Test setters write straight into the lists, with no ObjectModified call and no back link.
void Part::TestSetBody(size_t index, const ZEMBody& body) { SetAt(m_bodies, index, body); }
void Part::TestSetInstance(size_t index, Instance* instance) {
  SetAt(m_instances, index, instance);
}
void Part::TestSetProfile(size_t index, Profile* profile) { SetAt(m_profiles, index, profile); }
void Part::TestSetSketch(size_t index, ThreeDSketch* sketch) { SetAt(m_sketches, index, sketch); }

}  // namespace ZEMUNIT015
