// The options of a taper besides its faces, edges and angle: how the tapered surfaces are made,
// the edges that stay fixed or normal, blends and chamfers rebuilt afterwards, step faces, shell
// thickness, per-face angles and an optional parting body with its edges. Read by the solver's
// taper, the replacement generator and the direct taper driver.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "finders/identify/OptionObject.h"
#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class TaperOptions : public OptionObject<TaperOptions> {
 public:
  static constexpr uint32_t kObjectType = ZEM::ObjectTypeTaperOptions;
  static constexpr int kRecordVersion = 3;

  // Registered with the session as an object that holds kernel entities.
  explicit TaperOptions(Interaction* session);

  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);
  bool Serialize(SnapshotXMLIO& io) override;
  // Scalars, then only the sizes of the lists; list contents and the parting body are not
  // compared.
  int Compare(TaggedEntity* other, CompareMode mode) override;
  // Once the parting body is gone, the parting body and edges are dropped.
  void RemoveInvalidEntities() override;

  ZEM::TaperMethodType GetTaperMethodType() const { return m_method; }
  void SetTaperMethodType(ZEM::TaperMethodType method);
  ZEM::TaperLaminarEdgeType GetTaperLaminarEdgeType() const { return m_laminar; }
  void SetTaperLaminarEdgeType(ZEM::TaperLaminarEdgeType type);
  bool GetMaintainShell() const { return m_maintainShell; }
  void SetMaintainShell(bool maintain);
  // The entity lists' setters report every entity as seen.
  const std::vector<int32_t>& GetTaperEdges() const { return m_taperedEdges; }
  void SetTaperEdges(const std::vector<int32_t>& edges);
  const std::vector<int32_t>& GetNormalEdges() const { return m_normalEdges; }
  void SetNormalEdges(const std::vector<int32_t>& edges);
  const std::vector<int32_t>& GetReblendFaces() const { return m_reblendFaces; }
  void SetReblendFaces(const std::vector<int32_t>& faces);
  const std::vector<int32_t>& GetRechamferFaces() const { return m_rechamferFaces; }
  void SetRechamferFaces(const std::vector<int32_t>& faces);
  const std::vector<double>& GetTaperFaceAngles() const { return m_faceAngles; }
  void SetTaperFaceAngles(const std::vector<double>& angles);
  int32_t GetPartingBody() const { return m_partingBody.GetTag(); }
  const std::vector<int32_t>& GetPartingEdges() const { return m_partingEdges; }
  void SetPartingBody(int32_t body, const std::vector<int32_t>& edges);
  // No change report when the value is unchanged.
  ZEM::TaperStepFaceType GetBoundaryStepFaceType() const { return m_boundaryStep; }
  void SetBoundaryStepFaceType(ZEM::TaperStepFaceType type);
  ZEM::TaperStepFaceType GetInternalStepFaceType() const { return m_internalStep; }
  void SetInternalStepFaceType(ZEM::TaperStepFaceType type);

  // Fills the toolkit's taper record; its list words point into this object's lists.
  void GetKWMTaperData(KWM_FACE_change_taper_o_s& record) const;

 private:
  friend class OptionObject<TaperOptions>;
  TaperOptions(Interaction* session, bool announce) : OptionObject(session, announce) {}
  void CopyFields(TaperOptions& other) const;
  bool SerializePartingBody(SnapshotXMLIO& io);
  void SetSeenList(std::vector<int32_t>& field, const std::vector<int32_t>& value);

  std::vector<int32_t> m_taperedEdges;
  std::vector<int32_t> m_normalEdges;
  ZEM::TaperMethodType m_method = ZEM::TaperMethodTypeCurve;
  ZEM::TaperLaminarEdgeType m_laminar = ZEM::TaperLaminarEdgeTypeNormal;
  std::vector<int32_t> m_reblendFaces;
  bool m_maintainShell = true;
  std::vector<double> m_faceAngles;
  std::vector<int32_t> m_rechamferFaces;
  ZEM::TaperStepFaceType m_boundaryStep = ZEM::TaperStepFaceTypeSmoothOnly;
  ZEM::TaperStepFaceType m_internalStep = ZEM::TaperStepFaceTypeSmoothOnly;
  ZEMBody m_partingBody;
  std::vector<int32_t> m_partingEdges;
};

}  // namespace ZEMUNIT015
