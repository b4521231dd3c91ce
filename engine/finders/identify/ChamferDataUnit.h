// One recognised chamfer: its face (or edge), the unders it sits between, their orientations,
// the chamfer type and its parameters, with label data kept for relabelling and the other
// member of an offset-chamfer pair. Converts to and from the front's chamfer record and the
// toolkit's chamfer and blend records; chains of records are merged and pruned here too.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct KWM_blend_data_s;
struct KWM_chamfer_data_s;
struct KWM_FACE_change_blend_o_s;
struct KWM_face_list_s;

namespace ZEM {
class ChamferData;
}

namespace ZEMUNIT015 {

class Interaction;
class TemporaryChamferLabelData;
class UpdateManager;

class ChamferDataUnit {
 public:
  enum ChamferEntityType : int32_t {
    ChamferEntityTypeFace = 0,
    ChamferEntityTypeEdge = 1,
    ChamferEntityTypeFromToolkit = 2
  };
  enum OffsetChamferConfigurationType : int32_t {
    OffsetChamferConfigurationNone = 0,
    OffsetChamferConfigurationFirst = 1,
    OffsetChamferConfigurationSecond = 2
  };

  ChamferDataUnit();
  ChamferDataUnit(const ChamferDataUnit& other);
  explicit ChamferDataUnit(const ChamferDataUnit* other);
  explicit ChamferDataUnit(const ZEM::ChamferData& data);
  ChamferDataUnit(int32_t entity, const KWM_blend_data_s& record);
  ChamferDataUnit(int32_t entity, const KWM_chamfer_data_s& record);
  // With flag set the record is marked as built from toolkit data.
  ChamferDataUnit(int32_t entity, bool flag, const KWM_blend_data_s& record);
  ChamferDataUnit& operator=(const ChamferDataUnit& other);
  ~ChamferDataUnit();

  int32_t GetChamferEntity() const { return m_entity; }
  void SetChamferEntity(int32_t entity) { m_entity = entity; }
  ChamferEntityType GetChamferEntityType() const { return m_entityType; }
  void SetChamferEntityType(ChamferEntityType type) { m_entityType = type; }
  const std::vector<std::vector<int32_t>>& GetUnders() const { return m_unders; }
  void SetUnders(const std::vector<std::vector<int32_t>>& unders) { m_unders = unders; }
  // Two single-entity under lists.
  void SetUnders(int32_t first, int32_t second) { m_unders = {{first}, {second}}; }
  // One single-entity under list per element.
  void SetUnders(const std::vector<int32_t>& unders);
  const std::vector<ZEM::ChamferOrientationType>& GetOrientations() const { return m_orientations; }
  void SetOrientations(const std::vector<ZEM::ChamferOrientationType>& orientations) {
    m_orientations = orientations;
  }
  // Two copies of the value.
  void SetOrientation(ZEM::ChamferOrientationType orientation) {
    m_orientations = {orientation, orientation};
  }
  ZEM::ChamferType GetChamferType() const { return m_type; }
  void SetChamferType(ZEM::ChamferType type) { m_type = type; }
  const std::vector<double>& GetParams() const { return m_params; }
  void SetParams(const std::vector<double>& params) { m_params = params; }
  void SetParams(double first, double second) { m_params = {first, second}; }
  TemporaryChamferLabelData* GetTemporaryChamferLabelData() const { return m_labelData.get(); }
  OffsetChamferConfigurationType GetOffsetChamferConfiguration() const { return m_configuration; }

  // A null partner keeps the partner copy held before.
  void SetOffsetChamferConfiguration(OffsetChamferConfigurationType type, int32_t partnerEntity,
                                     const ChamferDataUnit* partner);
  // The partner pointer is written only when asked for and held.
  void GetOffsetChamferConfigurationData(OffsetChamferConfigurationType& type,
                                         int32_t& partnerEntity,
                                         ChamferDataUnit** partner) const;

  void PopulateChamferDataUnit(const ZEM::ChamferData& data);
  void PopulateChamferData(ZEM::ChamferData& out) const;
  void PopulateChamferDataUnit(int32_t entity, const KWM_blend_data_s& record);
  void PopulateChamferDataUnit(int32_t entity, const KWM_chamfer_data_s& record);
  // Fills a chamfer record with arrays allocated by new[]; ReleaseKWMChamferRecord frees them.
  void PopulateKWMChamferData(KWM_chamfer_data_s& record) const;
  static void ReleaseKWMChamferRecord(KWM_chamfer_data_s& record);
  int32_t GetKWMChamferType() const;
  std::vector<int32_t> GetKWMOrientations() const;
  // The under and orientation arrays and the parameters (new[]) belong to the caller, who
  // frees them with delete[].
  bool GetKWMBlendOptions(KWM_FACE_change_blend_o_s& options) const;

  static void ChamferDataArrayToChamferDataUnitArray(const ZEM::Array<ZEM::ChamferData>& in,
                                                     std::vector<ChamferDataUnit>& out);
  static void ChamferDataArrayArrayToChamferDataUnitArrayArray(
      const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& in,
      std::vector<std::vector<ChamferDataUnit>>& out);
  static void ChamferDataUnitArrayArrayToChamferDataArrayArray(
      const std::vector<std::vector<ChamferDataUnit>>& in,
      ZEM::Array<ZEM::Array<ZEM::ChamferData>>& out);
  static void ChamferDataUnitPtrArrayToChamferDataUnitArray(
      const std::vector<ChamferDataUnit*>& in, std::vector<ChamferDataUnit>& out);
  static void ChamferDataUnitPtrArrayArrayToChamferDataUnitArrayArray(
      const std::vector<std::vector<ChamferDataUnit*>>& in,
      std::vector<std::vector<ChamferDataUnit>>& out);
  static void CollectChamferEntities(const std::vector<std::vector<ChamferDataUnit>>& chains,
                                     std::vector<int32_t>& out);

  int GetFlatUnders(std::vector<int32_t>& out) const;
  double GetParamsSum() const;
  bool IsEqualDistance() const;
  void OrderUndersByArea();
  void OrderUnderEdgesByLength();
  void SwapUnders(size_t i, size_t j, std::vector<double>& values);
  bool MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager* manager);
  void CreateTemporaryChamferLabelData(Interaction& session);
  void CreateTemporaryChamferLabelData(Interaction& session, int32_t entity,
                                       const std::vector<std::vector<int32_t>>& unders,
                                       int32_t typeCode, const std::vector<double>& params,
                                       const std::vector<int32_t>& orientations);

  bool Merge(const ChamferDataUnit& other);
  static void MergeChamferChainArrays(std::vector<std::vector<ChamferDataUnit>>& first,
                                      std::vector<std::vector<ChamferDataUnit>>& second,
                                      std::vector<std::vector<ChamferDataUnit>>* out);
  static bool RemoveChamferFromWithinChainArray(int32_t entity,
                                                std::vector<std::vector<ChamferDataUnit>>& chains);

  std::string ToString() const;

  friend bool operator==(const ChamferDataUnit& a, const ChamferDataUnit& b);

 private:
  void ClearFields();
  // The first 40 bytes of the toolkit's chamfer and blend records, read the same way.
  void PopulateFromToolkit(int32_t entity, int n, const KWM_face_list_s* sets,
                           const int* orientations, int typeCode, int nParams,
                           const double* params);

  int32_t m_entity = 0;
  ChamferEntityType m_entityType = ChamferEntityTypeFace;
  std::vector<std::vector<int32_t>> m_unders;
  std::vector<ZEM::ChamferOrientationType> m_orientations;
  ZEM::ChamferType m_type = ZEM::ChamferTypeFaceOffset;
  std::vector<double> m_params;
  std::unique_ptr<TemporaryChamferLabelData> m_labelData;
  OffsetChamferConfigurationType m_configuration = OffsetChamferConfigurationNone;
  int32_t m_partnerEntity = 0;
  std::unique_ptr<ChamferDataUnit> m_partner;
};

bool operator==(const ChamferDataUnit& a, const ChamferDataUnit& b);
inline bool operator!=(const ChamferDataUnit& a, const ChamferDataUnit& b) { return !(a == b); }

// The toolkit's code of a chamfer type; the vertex type and any other value give 50640.
int32_t ChamferTypeToKWMChamferType(ZEM::ChamferType type);

}  // namespace ZEMUNIT015
