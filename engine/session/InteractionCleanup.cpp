// Destroying objects in batches, the objects made inside host callbacks, and the clear paths
// the operation life cycle runs.
#include "foundation/NotBuilt.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The set holds addresses: its form of the batch destruction puts them in tag order first.
void Interaction::DestroyObjects(std::set<TaggedEntity*>& objects) {
  DestroyObjectsAndReleaseTags(this, objects);
}

void Interaction::DestroyObjects(std::vector<TaggedEntity*>& objects) {
  DestroyObjectsAndReleaseTags(this, objects);
}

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
  m_callbackCreatedObjects.clear();
  DestroyObjects(objects);
}

void Interaction::ClearAndDestroyFoundRelationships(bool destroy) {
  m_nonPersistentObjectManager.Clear(destroy);
  m_relationshipFinder.ClearFoundRelationships();
}

void Interaction::ClearSelections(ZEM::ResultType* result) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  m_selectionManager.ClearSelections(&code);
  if (result != nullptr) *result = code;
}

void Interaction::ClearUpdateMethodFaces() {
  m_faceChangedFaces.clear();
  m_cutAndPasteFaces.clear();
  m_facesThatMoved.clear();
  m_cutAndPasteCount = 0;
}

// Corner features and reference groups are made only by the session's corners and references;
// an undo that removes those rolls the bodies' partitions too. So a session holding neither has
// nothing of its own on its bodies.
void Interaction::DeleteSessionCornerFeatures() {
  if (m_seenBodies.empty() || m_corners.empty()) return;
  ZEM_NOT_BUILT();
}

void Interaction::DeleteReferenceGroups() {
  if (m_seenBodies.empty()) return;
  std::vector<int32_t> groups;
  for (const ZEMBody& body : m_seenBodies)
    if (m_lxUtils.EntityIsBody(body.GetTag()))
      Reference::FindInteractionReferencesGroupsForParentBodyOnly(this, body, groups);
  if (!groups.empty()) m_lxUtils.EntityDeleteAll(groups);
}

void Interaction::SetUpdateMethod(int32_t method) {
  if (method == m_updateMethod) return;
  ObjectModified(this);
  m_updateMethod = method;
}

}  // namespace ZEMUNIT015
