// The options of a face cut: the toolkit's cut record (report methods, heal action, dependent
// blends) and the method mappings, one method per mapping entity, whose count and pointer
// words GetOptions refreshes into the record before each call.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class CutOptions : public OptionObject<CutOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeCutOptions;
  static constexpr int kRecordVersion = 5;

  explicit CutOptions(Interaction* session) : CutOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  // Auto for every heal token but the laminar one.
  ZEM::CutOptionsHealAction GetHealAction() const;
  // Reported in every case; a value outside the enumeration changes nothing.
  void SetHealAction(ZEM::CutOptionsHealAction action);
  bool GetReportMethods() const;
  void SetReportMethods(bool report);
  bool GetIncludeDependentBlends() const { return m_record.dependent_blends != 0; }
  void SetIncludeDependentBlends(bool include);
  void GetMappings(std::vector<int>& mappings, std::vector<int>& methods) const;
  // 1, and no change, when exactly one of the lists is empty.
  int SetMappings(const std::vector<int>& mappings, const std::vector<int>& methods);

  // The record with its list words pointing into this object's lists: valid until they change.
  const KWM_FACE_cut_o_s& GetOptions();

 private:
  friend class OptionObject<CutOptions>;
  CutOptions(Interaction* session, bool announce);
  // The lists and every word of the record but its list pointers, which a state never keeps.
  void CopyFields(CutOptions& other) const;

  KWM_FACE_cut_o_s m_record{};
  std::vector<int> m_mappings;
  std::vector<int> m_methods;
};

}  // namespace ZEMUNIT015
