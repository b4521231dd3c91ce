// The options of a face copy: the toolkit's copy record alone, whose third word the driver
// fills with the caller's integer at each call. Nothing of its own is saved or compared.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class CopyOptions : public OptionObject<CopyOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCopyOptions;
  static constexpr int kRecordVersion = 2;

  explicit CopyOptions(Interaction* session) : CopyOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;

  const KWM_FACE_copy_o_s& GetOptions() const { return m_record; }

 private:
  friend class OptionObject<CopyOptions>;
  CopyOptions(Interaction* session, bool announce);
  void CopyFields(CopyOptions& other) const { other.m_record = m_record; }

  KWM_FACE_copy_o_s m_record{};
};

}  // namespace ZEMUNIT015
