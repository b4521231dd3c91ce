// The options of a blend reorder: a record {2, 1e-5} that the driver does not pass on (it
// builds its own from the session's modelling tolerance).
#pragma once

#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class ReorderBlendsOptions : public OptionObject<ReorderBlendsOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReorderBlendsOptions;
  static constexpr int kRecordVersion = 2;

  explicit ReorderBlendsOptions(Interaction* session) : ReorderBlendsOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // Nothing of its own.
  int Compare(TaggedEntity* other, CompareMode mode) override;

  int GetRecordVersion() const { return m_version; }
  double GetTolerance() const { return m_tolerance; }

 private:
  friend class OptionObject<ReorderBlendsOptions>;
  ReorderBlendsOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(ReorderBlendsOptions& other) const {
    other.m_version = m_version;
    other.m_tolerance = m_tolerance;
  }

  int m_version = kRecordVersion;
  double m_tolerance = 1e-5;
};

}  // namespace ZEMUNIT015
