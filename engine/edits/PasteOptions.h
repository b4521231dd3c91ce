// The options of a body paste: the toolkit's paste record, whose paste type and reblend tokens
// the host sets; the other words are fixed.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class PasteOptions : public OptionObject<PasteOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypePasteOptions;
  static constexpr int kRecordVersion = 6;

  explicit PasteOptions(Interaction* session) : PasteOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // The records, word by word.
  int Compare(TaggedEntity* other, CompareMode mode) override;

  // A token other than add or subtract reads as the default type.
  ZEM::PasteType GetPasteType() const;
  // 0, 1 and 2 set the type; any other value changes nothing. Neither setter is journalled.
  void SetPasteType(int type);
  bool GetPasteReblend() const { return m_record.reblend == kReblend; }
  void SetPasteReblend(bool reblend);
  const KWM_BODY_paste_o_s& GetOptions() const { return m_record; }

 private:
  friend class OptionObject<PasteOptions>;
  static constexpr int kReblend = KWM_paste_reblend_c;
  static constexpr int kNoReblend = KWM_paste_no_reblend_c;

  PasteOptions(Interaction* session, bool announce);
  void CopyFields(PasteOptions& other) const { other.m_record = m_record; }

  KWM_BODY_paste_o_s m_record{};
};

}  // namespace ZEMUNIT015
