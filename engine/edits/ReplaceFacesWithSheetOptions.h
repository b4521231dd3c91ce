// The options of a replacement of faces by a sheet body: one fixed toolkit record, set at
// construction and changed by nothing, of which only the sheet replace token reaches a call.
// Nothing of its own is saved or compared.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class ReplaceFacesWithSheetOptions : public OptionObject<ReplaceFacesWithSheetOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeReplaceFacesWithSheetOptions;

  struct Record {
    int32_t version = 3;
    int32_t reserved = 0;
    // The session's modelling tolerance at construction.
    double tolerance = 1e-6;
    int32_t sheetReplaceToken = 50081;
    int32_t secondToken = KWM_patch_whole_c;
    int32_t count = 0;
    const int32_t* first = nullptr;
    const int32_t* second = nullptr;
    int32_t word = 0;
    const int32_t* pointer = nullptr;
  };

  explicit ReplaceFacesWithSheetOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;

  const Record& GetOptions() const { return m_record; }

 private:
  friend class OptionObject<ReplaceFacesWithSheetOptions>;
  ReplaceFacesWithSheetOptions(Interaction* session, bool announce);
  void CopyFields(ReplaceFacesWithSheetOptions& other) const { other.m_record = m_record; }

  Record m_record;
};

}  // namespace ZEMUNIT015
