// The options of extracting a body's persistent data: the toolkit's extract record (whether the
// toolkit stores the data as relations) and the kinds of data retained, whose tokens the record
// points at once GetOptions has rebuilt them. Held by the session as an option object and filed
// in snapshots by its type code.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class ExtractBodyPersistentDataOptions : public OptionObject<ExtractBodyPersistentDataOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeExtractBodyPersistentDataOptions;
  static constexpr int kRecordVersion = 4;

  explicit ExtractBodyPersistentDataOptions(Interaction* session)
      : ExtractBodyPersistentDataOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;

  // The record with the tokens of the retained kinds in ascending kind order (a kind outside the
  // enumeration gives the blend token); no tokens give a count of 0 and a null pointer.
  KWM_BODY_extract_relations_o_s GetOptions();
  bool GetRetainDataType(ZEM::BodyPersistentDataType type) const;
  // Journalled only when the set changes.
  void SetRetainDataType(ZEM::BodyPersistentDataType type, bool retain);
  const std::set<ZEM::BodyPersistentDataType>& GetRetainedTypes() const { return m_retained; }
  bool GetStoreRelations() const { return m_record.store == 1; }
  // Not journalled.
  void SetStoreRelations(bool store) { m_record.store = store ? 1 : 0; }

 private:
  friend class OptionObject<ExtractBodyPersistentDataOptions>;
  ExtractBodyPersistentDataOptions(Interaction* session, bool announce);
  // The tokens are rebuilt by GetOptions: a copy never points into another object's tokens.
  void CopyFields(ExtractBodyPersistentDataOptions& other) const {
    other.m_record = m_record;
    other.m_record.n_types = 0;
    other.m_record.types = nullptr;
    other.m_retained = m_retained;
  }

  KWM_BODY_extract_relations_o_s m_record{};
  std::vector<int> m_tokens;
  std::set<ZEM::BodyPersistentDataType> m_retained;
};

}  // namespace ZEMUNIT015
