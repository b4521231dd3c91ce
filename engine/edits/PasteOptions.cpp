#include "edits/PasteOptions.h"

#include <kwm/kwm.h>

#include "finders/identify/RepeatedElementsXML.h"

namespace ZEMUNIT015 {

namespace {

int Sign(int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

PasteOptions::PasteOptions(Interaction* session, bool announce) : OptionObject(session, announce) {
  m_record.format = kRecordVersion;
  m_record.version = 0;
  m_record.paste_type = KWM_paste_default_c;
  m_record.flag = 0;
  m_record.word_1 = 50260;
  m_record.reblend = kReblend;
  m_record.word_2 = 50350;
}

SerializableObject* PasteOptions::CreateFromXML(Interaction* session, SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

ZEM::PasteType PasteOptions::GetPasteType() const {
  if (m_record.paste_type == KWM_paste_add_c) return ZEM::PasteTypeAdd;
  if (m_record.paste_type == KWM_paste_subtract_c) return ZEM::PasteTypeSubtract;
  return ZEM::PasteTypeDefault;
}

void PasteOptions::SetPasteType(int type) {
  if (type >= 0 && type <= 2) m_record.paste_type = KWM_paste_default_c + type;
}

void PasteOptions::SetPasteReblend(bool reblend) {
  m_record.reblend = reblend ? kReblend : kNoReblend;
}

bool PasteOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("PasteOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  ZEM::PasteType type = GetPasteType();
  if (ok) ok = DoIOEnumAttribute(io, "pasteType", type);
  if (ok && io.IsReading()) SetPasteType(static_cast<int>(type));
  bool reblend = GetPasteReblend();
  if (ok) ok = io.DoIO("pasteReblend", reblend, true);
  if (ok && io.IsReading()) SetPasteReblend(reblend);
  io.EndElement(true, true);
  return ok;
}

int PasteOptions::Compare(TaggedEntity* other, CompareMode mode) {
  int r = 0;
  PasteOptions* o = CompareFrame(other, mode, r);
  if (o == nullptr) return r;
  const KWM_BODY_paste_o_s& a = m_record;
  const KWM_BODY_paste_o_s& b = o->m_record;
  for (auto [x, y] : {std::pair{a.format, b.format}, std::pair{a.version, b.version},
                      std::pair{a.paste_type, b.paste_type}, std::pair{int(a.flag), int(b.flag)},
                      std::pair{a.word_1, b.word_1}, std::pair{a.reblend, b.reblend},
                      std::pair{a.word_2, b.word_2}})
    if ((r = Sign(x, y)) != 0) return r;
  return 0;
}

}  // namespace ZEMUNIT015
