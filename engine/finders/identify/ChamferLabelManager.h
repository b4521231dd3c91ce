// Keeps the toolkit's chamfer labels of faces across a toolkit face change: reads them before,
// follows the session's tracking records from old faces to new ones, and writes back the labels
// of chamfers that lost them.
#pragma once

#include <list>
#include <map>
#include <memory>
#include <set>

namespace ZEMUNIT015 {

class ChamferDataUnit;
class Interaction;
class TrackingManager;

class ChamferLabelManager {
 public:
  using LabelledChamfers = std::map<int, std::unique_ptr<ChamferDataUnit>>;

  explicit ChamferLabelManager(Interaction* session);
  ~ChamferLabelManager();
  ChamferLabelManager(const ChamferLabelManager&) = delete;
  ChamferLabelManager& operator=(const ChamferLabelManager&) = delete;

  // Reads the chamfer label of each face not stored yet; faces without one are left out.
  void StoreChamferLabels(const std::set<int>& faces);
  // Follows the transferring records that start or end at one tag.
  void ProcessTrackingData(TrackingManager& tracking);
  // One tracked change from the old tag to the new; copy keeps the old record in place.
  void ProcessTrackedEntity(int oldTag, int newTag, bool copy);
  // The live stored faces that lost their label and still are valid chamfers; vertex chamfers
  // last, the others in descending face order.
  void GetChamfersToRelabel(std::list<int>& out);
  void RelabelChamfers(TrackingManager& tracking);

  const LabelledChamfers& GetLabelledChamfers() const { return m_labelledChamfers; }

 private:
  Interaction* m_session = nullptr;
  LabelledChamfers m_labelledChamfers;
};

}  // namespace ZEMUNIT015
