// Destroying objects in batches, the objects made inside host callbacks, and the clear paths
// the operation life cycle runs.
#include "foundation/Timer.h"
#include "model/base/Object.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/Corner.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The set holds addresses: its form of the batch destruction puts them in tag order first.
void Interaction::DestroyObjects(std::set<TaggedEntity*>& objects) {
  DestroyObjectsAndReleaseTags(this, objects);
}

// Nothing here filters the list for repeated entries. DestroyCallbackCreatedObjects, where an
// object may be listed twice, goes through the set overload instead.
void Interaction::DestroyObjects(std::vector<TaggedEntity*>& objects) {
  DestroyObjectsAndReleaseTags(this, objects);
}

// The list takes the pointer as it comes, null and repeats included; DestroyCallbackCreatedObjects
// sorts both out when the batch is destroyed.
void Interaction::AddCallbackCreatedObject(Object* object) {
  ObjectModified(this);
  m_callbackCreatedObjects.push_back(object);
}

void Interaction::DestroyCallbackCreatedObjects() {
  if (m_callbackCreatedObjects.empty()) return;
  ObjectModified(this);
  // An object listed twice is destroyed once.
  std::set<TaggedEntity*> objects;
  for (Object* object : m_callbackCreatedObjects)
    if (object != nullptr) objects.insert(object);
  // The member list is emptied before the destruction, so it never holds pointers to destroyed
  // objects, and code reached from a destructor finds it empty.
  m_callbackCreatedObjects.clear();
  DestroyObjects(objects);
}

// The flag reaches only the non-persistent object manager; the finder's list is cleared either
// way.
void Interaction::ClearAndDestroyFoundRelationships(bool destroy) {
  m_nonPersistentObjectManager.Clear(destroy);
  m_relationshipFinder.ClearFoundRelationships();
}

void Interaction::ClearSelections(ZEM::ResultType* result) {
  // The manager gets the address of a local, so it has somewhere to write even when the caller
  // passes null. The caller reads success unless the manager stores another code.
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  m_selectionManager.ClearSelections(&code);
  if (result != nullptr) *result = code;
}

// The count is reset together with the three face lists, so that no number from an earlier update
// outlives the faces it was taken with.
void Interaction::ClearUpdateMethodFaces() {
  m_faceChangedFaces.clear();
  m_cutAndPasteFaces.clear();
  m_facesThatMoved.clear();
  m_cutAndPasteCount = 0;
}

void Interaction::DestroyObjects(std::set<Reference*>& references) {
  std::set<TaggedEntity*> objects(references.begin(), references.end());
  // The caller's set is emptied before its references are destroyed, so it comes back empty rather
  // than full of dangling pointers.
  references.clear();
  DestroyObjects(objects);
}

// With a tag list only the objects found for those tags are examined; with null the session's own
// lists are scanned for stale entries. Both ways end in the heal-plane pass over the plates that
// remain.
void Interaction::DestroyStaleObjects(const std::vector<int32_t>* tags) {
  if (tags != nullptr) {
    for (int32_t tag : *tags) {
      if (!m_coordinateSystems.empty()) {
        CoordinateSystem* system = FindCoordinateSystem(tag, nullptr);
        if (system != nullptr && system->IsStale()) {
          system->Unset();
          system->Destroy();
        }
      }
      // A tag that is still a live item keeps its constructions. Only a dead tag is looked up,
      // first as a bend and then as a plate.
      if (KWMUtils::ItemIs(m_version, tag)) continue;
      if (BendConstruction* bend = FindBendConstruction(tag))
        bend->Destroy();
      else if (PlateConstruction* plate = FindPlateConstruction(tag))
        plate->Destroy();
    }
  } else {
    // Stale systems are gathered first and destroyed in a second loop, because a Destroy that
    // changed the member list would invalidate the iteration over it. Bends and plates below
    // follow the same pattern.
    std::vector<CoordinateSystem*> systems;
    for (CoordinateSystem* system : m_coordinateSystems)
      if (system != nullptr && system->IsStale()) systems.push_back(system);
    for (CoordinateSystem* system : systems) {
      system->Unset();
      system->Destroy();
    }
    std::vector<BendConstruction*> bends;
    for (BendConstruction* bend : m_bendConstructions)
      if (bend != nullptr && !KWMUtils::ItemIs(m_version, bend->GetConnector()))
        bends.push_back(bend);
    for (BendConstruction* bend : bends) bend->Destroy();
    std::vector<PlateConstruction*> plates;
    for (PlateConstruction* plate : m_plateConstructions)
      if (plate != nullptr && !KWMUtils::ItemIs(m_version, plate->GetPlate()))
        plates.push_back(plate);
    for (PlateConstruction* plate : plates) plate->Destroy();
  }
  // A heal-plane clean-up may change the list; walk a copy.
  const std::vector<PlateConstruction*> plates = m_plateConstructions;
  for (PlateConstruction* plate : plates)
    if (plate != nullptr) plate->DestroyHealPlanesForStaleConnectors();
}

void Interaction::CleanBody(const ZEMBody& body) {
  if (!m_lxUtils.EntityIsBody(body.GetTag())) return;
  std::vector<int32_t> attributes;
  body.GetAttribsOfDefIncludingConstructions(m_version, GetReferenceAttDefTag(), attributes);
  // Each reference attribute sits on the reference's kernel group: the group goes.
  for (int32_t attribute : attributes) m_lxUtils.EntityDelete(m_lxUtils.AttribAskOwner(attribute));
  attributes.clear();
  // Here the attributes themselves are deleted and their owners stay, unlike the reference
  // attributes above, whose owners were deleted.
  body.GetAttribsOfDef(GetProfileEntityAttDefTag(), attributes);
  if (!attributes.empty()) m_lxUtils.EntityDeleteAll(attributes);
}

void Interaction::DeleteSessionCornerFeatures() {
  if (m_seenBodies.empty()) return;
  const int32_t attDef = GetCornerAttDefTag();
  if (attDef == 0) return;
  for (const ZEMBody& body : m_seenBodies) {
    if (!m_lxUtils.EntityIsBody(body.GetTag())) continue;
    std::vector<int32_t> attributes;
    body.GetAttribsOfDef(attDef, attributes);
    // A body can carry corners of several sessions. Only a corner whose attribute records this
    // session's tag is deleted, and what goes is the feature that owns the attribute.
    for (int32_t attribute : attributes)
      if (Corner::GetInteractionTagFromAttribute(attDef, attribute) == GetTag())
        KWMUtils::FeatDelete(m_lxUtils.AttribAskOwner(attribute));
  }
}

void Interaction::DeleteReferenceGroupsOfBody(const ZEMBody& body) {
  if (!m_lxUtils.EntityIsBody(body.GetTag())) return;
  std::vector<int32_t> groups;
  Reference::FindInteractionReferencesGroupsForParentBodyOnly(this, body, groups);
  if (!groups.empty()) m_lxUtils.EntityDeleteAll(groups);
}

// Returns false as soon as one part's features cannot be deleted, leaving the later parts
// untouched. With no parts, or only null ones, the answer is true.
bool Interaction::DeleteOrphanUnderOnlyFeatures() {
  constexpr int kStage = 257;  // "Interaction::MultibodyFeatureCleanup"
  m_infoCollector.IncrementNestedCallCount(kStage);
  double timer = 0.0;
  Timer::Start(timer);
  bool succeeded = true;
  const int32_t attDef = GetFeaturePropertiesAttDefTag();
  for (Part* part : m_parts) {
    if (part == nullptr) continue;
    FeatureMultipleBodyParameters parameters(part->GetParentBodies(), m_version, attDef,
                                             GetRPFFeaturesMultibodySupportFlag(), true);
    if (!KWMUtils::DeleteFeatures(parameters)) {
      succeeded = false;
      break;
    }
  }
  // The loop is left with break rather than return, so the elapsed time is recorded for a failed
  // run as well.
  m_infoCollector.AddOrUpdateGenericTimer(kStage, Timer::ElapsedSeconds(timer), 1);
  return succeeded;
}

void Interaction::DeleteReferenceGroups() {
  if (m_seenBodies.empty()) return;
  // The groups are deleted in one call after the loop, so no group disappears while other bodies
  // are still being searched.
  std::vector<int32_t> groups;
  for (const ZEMBody& body : m_seenBodies)
    if (m_lxUtils.EntityIsBody(body.GetTag()))
      Reference::FindInteractionReferencesGroupsForParentBodyOnly(this, body, groups);
  if (!groups.empty()) m_lxUtils.EntityDeleteAll(groups);
}

void Interaction::SetUpdateMethod(int32_t method) {
  // Setting the value already held returns before ObjectModified, so the session is not reported
  // as modified for nothing.
  if (method == m_updateMethod) return;
  ObjectModified(this);
  m_updateMethod = method;
}

}  // namespace ZEMUNIT015
