#include "model/objects/Mirror.h"

#include <algorithm>
#include <set>

#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

Mirror* AsMirror(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeMirror) return nullptr;
  return dynamic_cast<Mirror*>(object);
}

bool IsBoundTo(const Reference* reference, const Object* object) {
  std::vector<Object*> bound;
  reference->GetObjects(bound);
  return std::find(bound.begin(), bound.end(), object) != bound.end();
}

}  // namespace

Mirror::Mirror(Interaction* session) : StructureObject(session) {
  SetObjectType(kObjectType);
  SetMemberObjectType(2);
  MutableStructureMembers().assign(2, {});
  if (session != nullptr) ObjectCreated();
}

Mirror* Mirror::Create(Interaction* session, Reference* plane, std::vector<Object*>& side1,
                       std::vector<Object*>& side2, ZEM::ResultType* result) {
  if (plane == nullptr) return nullptr;
  auto* mirror = new Mirror(session);
  mirror->RegisterWithInteraction();
  mirror->m_plane = plane;
  plane->AddObject(mirror);
  mirror->GetSide1Objects() = side1;
  mirror->GetSide2Objects() = side2;
  for (Object* object : side1) mirror->LinkSideObject(object);
  for (Object* object : side2) mirror->LinkSideObject(object);
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  return mirror;
}

RollableEntity* Mirror::RollbackCreateState() {
  auto* state = new Mirror(nullptr);
  CopyToState(state);
  return state;
}

void Mirror::RollbackRestoreState(RollableEntity* state) {
  if (dynamic_cast<Mirror*>(state) != nullptr) RestoreState(state);
}

void Mirror::CopyToState(RollableEntity* state) {
  StructureObject::CopyToState(state);
  if (auto* copy = dynamic_cast<Mirror*>(state)) copy->m_plane = m_plane;
}

void Mirror::RestoreState(RollableEntity* state) {
  StructureObject::RestoreState(state);
  if (auto* copy = dynamic_cast<Mirror*>(state)) m_plane = copy->m_plane;
}

std::vector<Object*>& Mirror::GetSide1Objects() { return MutableStructureMembers()[0]; }

std::vector<Object*>& Mirror::GetSide2Objects() { return MutableStructureMembers()[1]; }

void Mirror::LinkSideObject(Object* object) {
  if (Reference* reference = AsReference(object)) {
    if (!IsBoundTo(reference, this)) reference->AddObject(this);
  } else if (Mirror* nested = AsMirror(object)) {
    const std::vector<StructureObject*>& parents = nested->GetStructureObjectParents();
    if (std::find(parents.begin(), parents.end(), this) == parents.end())
      nested->AddStructureObjectParent(this);
  }
}

void Mirror::UnlinkSideObject(Object* object) {
  if (Reference* reference = AsReference(object))
    reference->RemoveObject(this);
  else if (Mirror* nested = AsMirror(object))
    nested->RemoveStructureObjectParent(this);
}

void Mirror::Destroy() {
  Interaction* session = GetInteraction();
  // Objects already gone from the session are not followed.
  auto known = [session](const Object* object) {
    return object != nullptr &&
           (session == nullptr || session->CheckIsKnownObject(static_cast<const void*>(object)));
  };
  ObjectModified();
  if (GetStructureMembers().size() == 2) {
    std::set<Object*> unlinked;
    for (const std::vector<Object*>& side :
         std::vector<std::vector<Object*>>(GetStructureMembers()))
      for (Object* object : side)
        if (known(object) && unlinked.insert(object).second) UnlinkSideObject(object);
  }
  if (known(m_plane)) m_plane->RemoveObject(this);
  m_plane = nullptr;
  const std::vector<StructureObject*> parents = GetStructureObjectParents();
  for (StructureObject* parent : parents) {
    Mirror* mirror = known(parent) ? AsMirror(parent) : nullptr;
    if (mirror == nullptr || mirror->GetStructureMembers().size() != 2) continue;
    for (std::vector<Object*>& side : mirror->MutableStructureMembers()) {
      if (std::find(side.begin(), side.end(), static_cast<Object*>(this)) == side.end()) continue;
      mirror->ObjectModified();
      std::replace(side.begin(), side.end(), static_cast<Object*>(this),
                   static_cast<Object*>(nullptr));
    }
  }
  for (StructureObject* parent : parents) RemoveStructureObjectParent(parent);
  TaggedEntity::Destroy();
}

void Mirror::RemoveReference(Reference* reference) {
  if (reference == nullptr) return;
  if (reference == m_plane) {
    reference->RemoveObject(this);
    ObjectModified();
    m_plane = nullptr;
    return;
  }
  if (GetStructureMembers().size() != 2) return;
  for (std::vector<Object*>& side : MutableStructureMembers()) {
    if (std::find(side.begin(), side.end(), static_cast<Object*>(reference)) == side.end())
      continue;
    reference->RemoveObject(this);
    ObjectModified();
    std::replace(side.begin(), side.end(), static_cast<Object*>(reference),
                 static_cast<Object*>(nullptr));
  }
}

}  // namespace ZEMUNIT015
