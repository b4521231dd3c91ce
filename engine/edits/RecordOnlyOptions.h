// The frame of the option objects that hold the toolkit's two-word option record alone
// (version 2; the toolkit version is filled at the call): nothing of their own is saved or
// compared, and the snapshot element is the class's name with the base part only.
#pragma once

#include <kwm/kwm.h>

#include "finders/identify/OptionObject.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

template <class T>
class RecordOnlyOptions : public OptionObject<T> {
 public:
  static constexpr int kRecordVersion = 2;

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
    return OptionObject<T>::ReadNew(session, io);
  }
  bool Serialize(SnapshotXMLIO& io) override {
    if (!io.BeginElement(T::kElement, -1)) return false;
    const bool ok = SerializableObject::Serialize(io);
    io.EndElement(true, true);
    return ok;
  }

  // A copy of the record.
  KWM_options_s GetOptions() const { return m_record; }

 protected:
  RecordOnlyOptions(Interaction* session, bool announce) : OptionObject<T>(session, announce) {
    m_record.format = kRecordVersion;
  }

 private:
  friend class OptionObject<T>;
  void CopyFields(T& other) const { other.m_record = m_record; }

  KWM_options_s m_record{};
};

}  // namespace ZEMUNIT015
