// The chamfer label of a face kept for relabelling it after a change. Declared ahead of its own
// subsystem: the making from a chamfer record or from values, the mapping of profile edges,
// and labelling and unlabelling.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class Interaction;
class UpdateManager;

class TemporaryChamferLabelData {
 public:
  TemporaryChamferLabelData(Interaction& session, ZEM::Version version, int32_t face,
                            const std::vector<std::vector<int32_t>>& unders, int32_t typeCode,
                            const std::vector<double>& params,
                            const std::vector<int32_t>& orientationCodes);
  TemporaryChamferLabelData(const TemporaryChamferLabelData&) = default;
  TemporaryChamferLabelData& operator=(const TemporaryChamferLabelData&) = default;

  static TemporaryChamferLabelData* CreateFromChamferDataUnit(Interaction& session,
                                                              const ChamferDataUnit& unit);
  bool MapToSweptFacesIfEntitiesAreProfileEdges(UpdateManager* manager);
  // Labels the children, then the face; the toolkit's result in the caller's code.
  bool SetChamferLabels(ZEM::ResultType& result);
  // Removes the labels, children before the face; nothing once the code is non-zero.
  bool UnsetChamferLabels(ZEM::ResultType& result);
};

}  // namespace ZEMUNIT015
