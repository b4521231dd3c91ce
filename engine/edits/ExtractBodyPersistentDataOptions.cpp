/*
 * Records which kinds of persistent data a body extraction retains, next to the toolkit record
 * that asks for it. The chosen types live in m_retained and become toolkit tokens only when
 * GetOptions is called. The record is returned by value but points into this object's m_tokens, so
 * it holds only until the next GetOptions call or the end of the object.
 */
#include "edits/ExtractBodyPersistentDataOptions.h"

#include <string>

#include "foundation/EnumTexts.h"

namespace ZEMUNIT015 {

ExtractBodyPersistentDataOptions::ExtractBodyPersistentDataOptions(Interaction* session,
                                                                   bool announce)
    : OptionObject(session, announce) {
  m_record.format = kRecordVersion;
  m_record.version = 0;
  m_record.store = 1;
  m_record.n_types = 0;
  m_record.types = nullptr;
}

SerializableObject* ExtractBodyPersistentDataOptions::CreateFromXML(Interaction* session,
                                                                    SnapshotXMLIO& io) {
  return ReadNew(session, io);
}

KWM_BODY_extract_relations_o_s ExtractBodyPersistentDataOptions::GetOptions() {
  m_tokens.clear();
  for (ZEM::BodyPersistentDataType type : m_retained) {
    const int value = static_cast<int>(type);
    // Types 0 to 4 are offsets from the blend token, which relies on the toolkit numbering these
    // tokens consecutively: type 3 gives KWM_relation_blend_c + 3. A value outside that range
    // becomes the blend token.
    m_tokens.push_back(value >= 0 && value <= 4 ? KWM_relation_blend_c + value
                                                : KWM_relation_blend_c);
  }
  m_record.n_types = static_cast<int>(m_tokens.size());
  // Taken after the loop, because push_back may move the storage.
  m_record.types = m_tokens.empty() ? nullptr : m_tokens.data();
  return m_record;
}

bool ExtractBodyPersistentDataOptions::GetRetainDataType(ZEM::BodyPersistentDataType type) const {
  return m_retained.count(type) != 0;
}

void ExtractBodyPersistentDataOptions::SetRetainDataType(ZEM::BodyPersistentDataType type,
                                                         bool retain) {
  const bool held = m_retained.count(type) != 0;
  // Asking for the state already held returns before ObjectModified, so no change is reported.
  if (retain == held) return;
  ObjectModified();
  if (retain)
    m_retained.insert(type);
  else
    m_retained.erase(type);
}

bool ExtractBodyPersistentDataOptions::Serialize(SnapshotXMLIO& io) {
  if (!io.BeginElement("ExtractBodyPersistentDataOptions", -1)) return false;
  bool ok = SerializableObject::Serialize(io);
  bool store = GetStoreRelations();
  if (ok) ok = io.DoIO("storeRelations", store, true);
  if (io.IsReading()) {
    // After an earlier failure the count is 0 and no child is read.
    const int count = ok ? io.GetChildElementCount("RetainDataType") : 0;
    for (int i = 0; ok && i < count; ++i) {
      if (!io.BeginElement("RetainDataType", -1)) {
        ok = false;
        break;
      }
      std::string text;
      ok = io.DoIO("dataType", text);
      if (ok) m_retained.insert(TextToEnum<ZEM::BodyPersistentDataType>(text));
      io.EndElement(true, true);
    }
    // The flag is taken only from a whole element.
    if (ok) SetStoreRelations(store);
  } else {
    for (ZEM::BodyPersistentDataType type : m_retained) {
      // Testing ok first keeps a new element from being opened after a failure, when nothing would
      // close it.
      if (!ok || !io.BeginElement("RetainDataType", -1)) {
        ok = false;
        break;
      }
      ok = io.DoIO("dataType", EnumToText(type));
      io.EndElement(true, true);
    }
  }
  io.EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
