// The chamfer label a face carries for the length of one face change: the face, the toolkit's
// chamfer record for it and the labels of related chamfers (the partner of an offset chamfer,
// the chamfers around a vertex chamfer) that are set with it and removed with it.
#pragma once

#include <kwm/kwm.h>
#include <zem/Enums.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class Interaction;
class UpdateManager;

class TemporaryChamferLabelData {
 public:
  // A vertex chamfer (type code 50640) with three face sets also takes the labels of the
  // chamfers found in its face sets as children.
  TemporaryChamferLabelData(Interaction& session, ZEM::Version version, int32_t face,
                            const std::vector<std::vector<int32_t>>& unders, int32_t typeCode,
                            const std::vector<double>& params,
                            const std::vector<int32_t>& orientationCodes);
  TemporaryChamferLabelData(const TemporaryChamferLabelData& other);
  explicit TemporaryChamferLabelData(const TemporaryChamferLabelData* other);
  TemporaryChamferLabelData& operator=(const TemporaryChamferLabelData& other);
  ~TemporaryChamferLabelData();

  static TemporaryChamferLabelData* CreateFromChamferDataUnit(Interaction& session,
                                                              const ChamferDataUnit& unit);
  // Profile edges among the face and its face sets become their swept faces; true when any did.
  bool MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager* manager);
  // Labels the children, then the face; the toolkit's result in the caller's code, a label that
  // is already there counting as success.
  bool SetChamferLabels(ZEM::ResultType& result);
  // Removes the labels, children before the face; nothing once the code is non-zero.
  bool UnsetChamferLabels(ZEM::ResultType& result);

  ZEM::Version GetVersion() const { return m_version; }
  int32_t GetChamferFace() const { return m_chamferFace; }
  const KWM_chamfer_data_s& GetChamferRecord() const { return m_record; }
  const std::vector<std::unique_ptr<TemporaryChamferLabelData>>& GetChildren() const {
    return m_children;
  }

 private:
  void CopyFrom(const TemporaryChamferLabelData& other);
  void Release();
  void Fill(ZEM::Version version, int32_t face, const std::vector<std::vector<int32_t>>& unders,
            int32_t typeCode, const std::vector<double>& params,
            const std::vector<int32_t>& orientationCodes);

  ZEM::Version m_version{};
  int32_t m_chamferFace = 0;
  KWM_chamfer_data_s m_record{};
  std::vector<std::unique_ptr<TemporaryChamferLabelData>> m_children;
};

}  // namespace ZEMUNIT015
