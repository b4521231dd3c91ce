/*
 * Holds one chamfer record per face tag in a map that every step reads or changes.
 * StoreChamferLabels fills it from the toolkit's labels and has to run while the old faces still
 * carry them. After the change RelabelChamfers moves the records along the tracking data, picks
 * the faces that need a label and writes those back. The first two of these steps must come in
 * that order, since picking and writing go by the new tags.
 */
#include "finders/identify/ChamferLabelManager.h"

#include <kwm/kwm.h>

#include <algorithm>
#include <array>
#include <vector>

#include "finders/chamfers/ChamferFinder.h"
#include "finders/identify/ChamferDataUnit.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The none code is a vertex chamfer's only between three or more under lists.
ZEM::ChamferType ChamferTypeOfLabel(int32_t code, size_t underLists) {
  switch (code) {
    case KWM_param_face_offset_c:
      return ZEM::ChamferTypeFaceOffset;
    case KWM_param_edge_offset_c:
      return ZEM::ChamferTypeEdgeOffset;
    case KWM_param_edge_angle_c:
      return ZEM::ChamferTypeEdgeAngle;
    case KWM_param_none_c:
      if (underLists >= 3) return ZEM::ChamferTypeVertex;
      return ZEM::ChamferTypeFaceOffset;
    default:
      return ZEM::ChamferTypeFaceOffset;
  }
}

// Any code other than behind and in front becomes a profile edge, so the result has one
// orientation for each code read.
ZEM::ChamferOrientationType OrientationOfLabel(int32_t code) {
  switch (code) {
    case KWM_orientation_behind_c:
      return ZEM::ChamferOrientationTypeSide1;
    case KWM_orientation_in_front_c:
      return ZEM::ChamferOrientationTypeSide0;
    default:
      return ZEM::ChamferOrientationTypeProfileEdge;
  }
}

// The manager's four record lists.
std::array<const std::vector<TrackingData*>*, 4> TrackingLists(TrackingManager& tracking) {
  // These point at the manager's own lists, so it must outlive the array. The order matters to the
  // caller: a tag made by a record in one list can be the old tag of a record in a later one.
  return {&tracking.GetLithocoreLabelData(), &tracking.GetLithocoreMapData(),
          &tracking.GetZEMData(), &tracking.GetZEMUpdateData()};
}

}  // namespace

ChamferLabelManager::ChamferLabelManager(Interaction* session) : m_session(session) {}

// Defined here because the header only declares ChamferDataUnit, and the map's unique_ptr needs
// the whole type to delete it.
ChamferLabelManager::~ChamferLabelManager() = default;

void ChamferLabelManager::StoreChamferLabels(const std::set<int>& faces) {
  if (m_session == nullptr) return;
  const ZEM::Version version = m_session->GetVersion();
  for (int face : faces) {
    // A face already held keeps its first record, so a repeated call does not overwrite what
    // tracking has changed since.
    if (m_labelledChamfers.count(face) != 0) continue;
    std::vector<std::vector<int32_t>> unders;
    std::vector<int32_t> orientationCodes;
    int32_t typeCode = 0;
    std::vector<double> params;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    // Both the return value and the code must report success; a face that fails is passed over and
    // the rest are still read.
    if (!KWMUtils::FaceIdentifyChamfersFull(version, face, unders, orientationCodes, typeCode,
                                            params, &code) ||
        code != ZEM::ResultTypeSuccess)
      continue;
    auto record = std::make_unique<ChamferDataUnit>();
    record->SetParams(params);
    record->SetUnders(unders);
    record->SetChamferEntity(face);
    record->SetChamferType(ChamferTypeOfLabel(typeCode, unders.size()));
    std::vector<ZEM::ChamferOrientationType> orientations;
    orientations.reserve(orientationCodes.size());
    for (int32_t orientation : orientationCodes)
      orientations.push_back(OrientationOfLabel(orientation));
    record->SetOrientations(orientations);
    m_labelledChamfers[face] = std::move(record);
  }
}

void ChamferLabelManager::ProcessTrackingData(TrackingManager& tracking) {
  for (const std::vector<TrackingData*>* list : TrackingLists(tracking)) {
    for (const TrackingData* record : *list) {
      if (record == nullptr || record->GetType() != ZEM::TrackingDataTypeTransferred) continue;
      const std::vector<int32_t>& oldTags = record->GetOldTags();
      const std::vector<int32_t>& newTags = record->GetNewTags();
      // With several tags on both sides there is no telling which old one became which new one, so
      // 2 to 2 is skipped. One old tag with no new ones passes this test, but the loops below then
      // do nothing.
      if (oldTags.size() != 1 && newTags.size() != 1) continue;
      // Several old tags going to one new one are a merge; everything else copies.
      const bool copy = newTags.size() > 1 || (newTags.size() == 1 && oldTags.size() == 1);
      // Old {5} to new {5, 8} copies: 5 to 5 returns at once and 8 gets a copy. Old {5, 6} to new
      // {9}, with 5 and 6 both labelled, moves the record of 5 to 9 and then merges that of 6 into
      // it.
      for (int32_t newTag : newTags)
        for (int32_t oldTag : oldTags) ProcessTrackedEntity(oldTag, newTag, copy);
    }
  }
}

// Treats the old tag as a labelled chamfer first, and only if it is none looks for it among the
// unders of the stored chamfers.
void ChamferLabelManager::ProcessTrackedEntity(int oldTag, int newTag, bool copy) {
  if (oldTag == newTag) return;
  auto old = m_labelledChamfers.find(oldTag);
  if (old != m_labelledChamfers.end()) {
    auto existing = m_labelledChamfers.find(newTag);
    // The new tag has a record already, so the two are merged; the old entry stays in the map
    // whatever copy says.
    if (existing != m_labelledChamfers.end()) {
      const ChamferDataUnit copied(*old->second);
      existing->second->Merge(copied);
    } else if (!copy) {
      // The record is taken out before the erase, which would otherwise destroy it and leaves the
      // iterator unusable.
      std::unique_ptr<ChamferDataUnit> moved = std::move(old->second);
      m_labelledChamfers.erase(old);
      // The entity must follow the map key, because RelabelChamfers sets the label on the record's
      // entity and not on the key.
      moved->SetChamferEntity(newTag);
      m_labelledChamfers[newTag] = std::move(moved);
    } else {
      auto copied = std::make_unique<ChamferDataUnit>(*old->second);
      copied->SetChamferEntity(newTag);
      m_labelledChamfers[newTag] = std::move(copied);
    }
    return;
  }
  for (auto& [face, record] : m_labelledChamfers) {
    // Works on a copy, as the record gives its unders out as const, and stores it only after a
    // change. For 3 to 7, unders {{3}, {4}} become {{3, 7}, {4}} with copy and {{7}, {4}} without.
    std::vector<std::vector<int32_t>> unders = record->GetUnders();
    for (std::vector<int32_t>& list : unders) {
      const bool holdsOld = std::find(list.begin(), list.end(), oldTag) != list.end();
      const bool holdsNew = std::find(list.begin(), list.end(), newTag) != list.end();
      // A list that already holds the new tag is left alone, so the tag is not entered twice.
      if (!holdsOld || holdsNew) continue;
      if (copy)
        list.push_back(newTag);
      else
        std::replace(list.begin(), list.end(), oldTag, newTag);
      record->SetUnders(unders);
      break;
    }
  }
}

void ChamferLabelManager::GetChamfersToRelabel(std::list<int>& out) {
  if (m_session == nullptr) return;
  ChamferFinder finder(m_session);
  LXUtils lx;
  const ZEM::Version version = m_session->GetVersion();
  for (auto& [face, record] : m_labelledChamfers) {
    // Stored tags may have died in the face change, so this test comes before the toolkit is asked
    // about the face.
    if (!lx.EntityIs(face)) continue;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    if (KWMUtils::FaceIdentifyChamfers(version, face, &code) || code != ZEM::ResultTypeSuccess)
      continue;
    if (!finder.ChamferIsValid(m_session->GetInterfaceVersion(), *record)) continue;
    // The map runs in ascending order and push_front reverses it: faces 3, 5 and 8 with 5 a vertex
    // chamfer give 8, 3, 5.
    if (record->GetChamferType() == ZEM::ChamferTypeVertex)
      out.push_back(face);
    else
      out.push_front(face);
  }
}

void ChamferLabelManager::RelabelChamfers(TrackingManager& tracking) {
  if (m_session == nullptr) return;
  const auto lists = TrackingLists(tracking);
  const bool hasRecords =
      std::any_of(lists.begin(), lists.end(),
                  [](const std::vector<TrackingData*>* list) { return !list->empty(); });
  if (!m_labelledChamfers.empty() && hasRecords) ProcessTrackingData(tracking);
  std::list<int> faces;
  GetChamfersToRelabel(faces);
  const ZEM::Version version = m_session->GetVersion();
  for (int face : faces) {
    // The lookup cannot fail, since the faces were taken from this map and nothing changes it in
    // between.
    const ChamferDataUnit& record = *m_labelledChamfers.at(face);
    KWM_chamfer_data_s label{0, nullptr, nullptr, KWM_param_none_c, 0, nullptr,
                             KWM_chamfer_word_c, 0, 0};
    record.PopulateKWMChamferData(label);
    // A label that cannot be set is left unset; the face change has already been made.
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    KWMUtils::FaceSetChamfer(version, record.GetChamferEntity(), label, &code);
    // Reached whether or not the label was set, so the arrays allocated for the record are freed
    // on each pass.
    ChamferDataUnit::ReleaseKWMChamferRecord(label);
  }
}

}  // namespace ZEMUNIT015
