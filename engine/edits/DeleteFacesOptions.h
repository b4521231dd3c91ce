// The options of a face delete: how the wound heals, which blends go with the faces and how
// they are recognised, blend caps and capping surfaces. The toolkit record is not kept: the
// driver builds it with GetOptions and frees it with DestroyKWMOptionsData.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/OptionObject.h"

namespace ZEMUNIT015 {

class DeleteFacesOptions : public OptionObject<DeleteFacesOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeDeleteFacesOptions;
  static constexpr int kRecordVersion = 7;

  explicit DeleteFacesOptions(Interaction* session) : DeleteFacesOptions(session, true) {}

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  int Compare(TaggedEntity* other, CompareMode mode) override;

  bool GetAllowNegated() const { return m_allowNegated; }
  void SetAllowNegated(bool allow);
  bool GetReportMethods() const { return m_reportMethods; }
  void SetReportMethods(bool report);
  ZEM::DeleteFacesOptionsHealAction GetHealAction() const { return m_healAction; }
  void SetHealAction(ZEM::DeleteFacesOptionsHealAction action);
  ZEM::BlendRecognitionMethod GetBlendRecognitionMethod() const { return m_recognitionMethod; }
  void SetBlendRecognitionMethod(ZEM::BlendRecognitionMethod method);
  bool GetIncludeDependentBlends() const { return m_includeDependentBlends; }
  void SetIncludeDependentBlends(bool include);
  // Copies; the count.
  int GetBlendFaces(std::vector<int32_t>& faces) const;
  const std::vector<int32_t>& GetBlendFaces() const { return m_blendFaces; }
  // The faces are reported to the session as seen.
  void SetBlendFaces(const std::vector<int32_t>& faces);
  void GetMappings(std::vector<int>& mappings, std::vector<int>& methods) const;
  // 1, and no change, when exactly one of the lists is empty.
  int SetMappings(const std::vector<int>& mappings, const std::vector<int>& methods);
  void GetBlendCaps(std::vector<KWM_blend_delete_caps_s>& caps) const { caps = m_blendCaps; }
  // The blend face of every cap is reported to the session as seen.
  void SetBlendCaps(const std::vector<KWM_blend_delete_caps_s>& caps);
  // Copies both; the number of surfaces.
  int GetCappingSurfaces(std::vector<int32_t>& surfaces,
                         std::vector<std::vector<int32_t>>& cappedFaces) const;
  void SetCappingSurfaces(const std::vector<int32_t>& surfaces,
                          const std::vector<std::vector<int32_t>>& cappedFaces);
  // Copies when a list is given; the count.
  int GetBlendData(std::vector<BlendDataUnit>* data) const;
  void SetBlendData(const std::vector<BlendDataUnit>& data);

  // Fills the caller's record; its blend records and capped-face entries are allocated here
  // and freed by DestroyKWMOptionsData. List words point into this object's lists.
  KWM_FACE_delete_o_s& GetOptions(KWM_FACE_delete_o_s& record);
  static void DestroyKWMOptionsData(KWM_FACE_delete_o_s& record);

 private:
  friend class OptionObject<DeleteFacesOptions>;
  DeleteFacesOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(DeleteFacesOptions& other) const;
  bool SerializeBlendCaps(SnapshotXMLIO& io);
  bool SerializeBlendData(SnapshotXMLIO& io);

  bool m_allowNegated = false;
  bool m_reportMethods = false;
  ZEM::DeleteFacesOptionsHealAction m_healAction = ZEM::DeleteFacesOptionsHealActionAuto;
  ZEM::BlendRecognitionMethod m_recognitionMethod = ZEM::BlendRecognitionMethodNormal;
  bool m_includeDependentBlends = true;
  std::vector<int32_t> m_blendFaces;
  std::vector<int> m_mappings;
  std::vector<int> m_methods;
  std::vector<KWM_blend_delete_caps_s> m_blendCaps;
  std::vector<int32_t> m_cappingSurfaces;
  std::vector<std::vector<int32_t>> m_cappedFaces;
  std::vector<BlendDataUnit> m_blendData;
};

}  // namespace ZEMUNIT015
