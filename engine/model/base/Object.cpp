/*
 * Keeps the host's value and string on an object, carries them in and out of rollback states, and
 * tests references. The setters call ObjectModified before they store, so the change is announced
 * while the old value is still in place.
 */
#include "model/base/Object.h"

#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Object::CopyToState(RollableEntity* state) {
  TaggedEntity::CopyToState(state);
  // A state of another class gets the base part only.
  if (auto* copy = dynamic_cast<Object*>(state)) {
    copy->m_applicationData = m_applicationData;
    copy->m_applicationString = m_applicationString;
  }
}

void Object::RestoreState(RollableEntity* state) {
  TaggedEntity::RestoreState(state);
  if (auto* copy = dynamic_cast<Object*>(state)) {
    m_applicationData = copy->m_applicationData;
    m_applicationString = copy->m_applicationString;
  }
}

void Object::RemoveReference(Reference*) {}

const char* Object::GetApplicationString() const {
  return m_applicationString.empty() ? nullptr : m_applicationString.c_str();
}

void Object::SetApplicationString(const char* text) {
  const char* wanted = text != nullptr ? text : "";
  if (m_applicationString == wanted) return;
  ObjectModified();
  m_applicationString = wanted;
}

void Object::SetApplicationData(uint64_t value) {
  // Unlike the string setter, this one has no equality test, so storing the same value is
  // announced too.
  ObjectModified();
  m_applicationData = value;
}

bool Object::CheckValidityOfObject(Reference* reference, std::vector<TaggedEntity*>& objects,
                                   std::vector<ZEM::InvalidityType>& kinds) {
  if (reference != nullptr) {
    // Membership first: the pointer is only looked at once the session is known to hold it.
    Interaction* session = GetInteraction();
    TaggedEntity* object = reference;
    if (session == nullptr || !session->CheckIsKnownObject(static_cast<const void*>(object)) ||
        object->GetObjectType() != ZEM::ObjectTypeReference) {
      objects.push_back(this);
      kinds.push_back(ZEM::InvalidityTypeUnknownReference);
    }
  }
  // Entries already in the vector on entry also make the answer false.
  return objects.empty();
}

}  // namespace ZEMUNIT015
