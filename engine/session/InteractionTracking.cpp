// The tags of the session's tracking records, list by list.
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {
namespace {

int TagsOf(const std::vector<TrackingData*>& records, std::vector<int32_t>& tags) {
  tags.clear();
  tags.reserve(records.size());
  for (TrackingData* record : records) tags.push_back(record->GetTag());
  return static_cast<int>(tags.size());
}

}  // namespace

int Interaction::TrackingGetLithocoreLabelData(std::vector<int32_t>& tags) const {
  tags.clear();
  return m_trackingManager != nullptr ? TagsOf(m_trackingManager->GetLithocoreLabelData(), tags) : 0;
}

int Interaction::TrackingGetLithocoreMapData(std::vector<int32_t>& tags) const {
  tags.clear();
  return m_trackingManager != nullptr ? TagsOf(m_trackingManager->GetLithocoreMapData(), tags) : 0;
}

int Interaction::TrackingGetZEMData(std::vector<int32_t>& tags) const {
  tags.clear();
  return m_trackingManager != nullptr ? TagsOf(m_trackingManager->GetZEMData(), tags) : 0;
}

int Interaction::TrackingGetZEMUpdateData(std::vector<int32_t>& tags) const {
  tags.clear();
  return m_trackingManager != nullptr ? TagsOf(m_trackingManager->GetZEMUpdateData(), tags) : 0;
}

}  // namespace ZEMUNIT015
