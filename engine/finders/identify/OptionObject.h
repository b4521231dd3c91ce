// The rollback slots and snapshot reading that the persistent option classes share: a state is
// a detached object of the same class (no session, defaults) holding the base part and the
// class's option fields, which the class copies in CopyFields.
#pragma once

#include "model/base/SerializableObject.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

template <class T>
class OptionObject : public SerializableObject {
 public:
  RollableEntity* RollbackCreateState() override {
    T* state = new T(nullptr, false);
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override {
    if (dynamic_cast<T*>(state) != nullptr) RestoreState(state);
  }
  void CopyToState(RollableEntity* state) override {
    SerializableObject::CopyToState(state);
    if (auto* copy = dynamic_cast<T*>(state)) Self().CopyFields(*copy);
  }
  void RestoreState(RollableEntity* state) override {
    SerializableObject::RestoreState(state);
    if (auto* copy = dynamic_cast<T*>(state)) copy->CopyFields(static_cast<T&>(*this));
  }

 protected:
  // A new object is announced to the session's rollback; one read from a snapshot is announced
  // once it has been read.
  OptionObject(Interaction* session, bool announce) : SerializableObject(session) {
    SetObjectType(T::kObjectType);
    if (announce) ObjectCreated();
  }

  // The frame's first comparison steps: the other object as this class, or null with the
  // answer already in r (the base comparison's, or 1 for another class).
  T* CompareFrame(TaggedEntity* other, CompareMode mode, int& r) {
    r = TaggedEntity::Compare(other, mode);
    if (r != 0) return nullptr;
    T* same = other->GetObjectType() == T::kObjectType ? dynamic_cast<T*>(other) : nullptr;
    if (same == nullptr) r = 1;
    return same;
  }

  static SerializableObject* ReadNew(Interaction* session, SnapshotXMLIO& io) {
    if (!io.IsReading() || session == nullptr) return nullptr;
    return ReadNewFromXML(new T(session, false), io);
  }

 private:
  const T& Self() const { return static_cast<const T&>(*this); }
};

}  // namespace ZEMUNIT015
