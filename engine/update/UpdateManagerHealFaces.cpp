// The heal faces the host leaves where it removed sheet-metal features at Start, filed for the
// post-solve steps: by plate and flange position for contour flanges, by base plate for corners.
#include <zem/StaticData.h>

#include <set>

#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/constructions/PlateConstruction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The plane of a face or plane geometry; false for anything else.
bool PlaneOf(LXUtils& lx, int32_t tag, Vec& point, Dir& normal) {
  return lx.GetAnalyticData(tag, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

// Whether the heal plane, carried by the transform when one is given, coincides with the plane.
bool HealPlaneCoincides(const Reference* healPlane, const Xform* transform, const Vec& point,
                        const Dir& normal) {
  // A missing heal plane simply does not match, which lets callers pass the result of a lookup
  // directly.
  if (healPlane == nullptr) return false;
  LXUtils lx;
  Vec healPoint;
  Dir healNormal;
  if (!PlaneOf(lx, healPlane->GetEntityTag(), healPoint, healNormal)) return false;
  if (transform != nullptr) {
    // The point takes the full transform but the normal just its rotation, because a shift must
    // not alter a direction.
    healPoint = Xform::TransformedPoint(*transform, healPoint);
    healNormal = Xform::RotateDir(*transform, healNormal);
  }
  return ArePlanesCoincident(healPoint, healNormal, point, normal);
}

}  // namespace

// One matching heal plane is enough. A null construction counts as having none, so the result of
// FindPlateConstruction can be passed in unchecked.
bool HasCoincidentHealPlane(PlateConstruction* construction, Vec& point, Dir& normal) {
  if (construction == nullptr) return false;
  std::vector<Reference*> planes;
  construction->GetHealPlanes(planes);
  for (const Reference* plane : planes)
    if (HealPlaneCoincides(plane, nullptr, point, normal)) return true;
  return false;
}

// Files the faces under each feature in two ways: per plate for the contour flanges bending at it,
// and per corner for the corners based on it. A feature found in both caches is filed in both.
void UpdateManager::DetermineContourFlangeAndCornerHealFaces(
    std::map<int, std::vector<int>>& healFaces) {
  LXUtils& lx = m_session->GetLXUtils();
  for (const auto& [feature, faces] : healFaces) {
    // The set drops repeated tags, so count is the number of distinct faces, and the limits of two
    // and three below rest on that.
    const std::set<int32_t> heal(faces.begin(), faces.end());
    const size_t count = heal.size();

    const auto bends = m_contourFlangeCopies.bendPositions.find(feature);
    if (bends != m_contourFlangeCopies.bendPositions.end()) {
      for (const ContourFlangeDataCache::Position& record : bends->second) {
        ContourFlange* flange = record.first;
        const int column = record.second.first;
        for (int32_t face : heal) {
          int32_t plate = 0;
          int row = 0;
          if (!FindContourFlangePlateAndRowForHealFace(face, flange, column, plate, row)) continue;
          const ZEM::ContourFlangeEditType type = m_contourFlangeEditTypes[flange];
          // With at most two heal faces, or one of the two edit types, the face is taken without
          // looking at its plane. From three faces on, it must lie on a heal plane of the flange.
          // The geometric test comes last and is skipped when an earlier condition holds.
          const bool accepted =
              type == ZEM::ContourFlangeEditType1 || type == ZEM::ContourFlangeEditType2 ||
              count <= 2 || IsContourFlangeHealFaceOnHealPlane(flange, face, plate, column, row);
          if (accepted)
            m_contourFlangePlateHealPlanePositions[plate].emplace_back(face, flange, record.second);
        }
      }
    }

    const auto corners = m_cornerCopies.CornersByBaseBend.find(feature);
    if (corners == m_cornerCopies.CornersByBaseBend.end() || corners->second.empty()) continue;
    // The first corner's body stands for all corners filed under this feature.
    const ZEMBody body = corners->second.front()->GetBody();
    int32_t firstPlate = 0;
    for (int32_t face : heal) {
      const int32_t plate = FindOriginalBodyNeighbourPlateForHealFace(face, body);
      // Up to two faces are taken as they are. With three or more, a face counts only if it is
      // planar and coincides with a heal plane of its neighbouring plate.
      if (count >= 3) {
        Vec point;
        Dir normal;
        if (!PlaneOf(lx, face, point, normal) ||
            !HasCoincidentHealPlane(m_session->FindPlateConstruction(plate), point, normal))
          continue;
      }
      // At most one face is kept for each of two different base plates. If faces 11 and 12 lie
      // next to plate 5 and face 13 next to plate 8, the pairs (5, 11) and (8, 13) are filed for
      // every corner of the feature and the loop ends.
      if (firstPlate != 0 && plate == firstPlate) continue;
      for (Corner* corner : corners->second)
        m_dynamicOrFlaredCornerBasePlateHealFaces[corner].emplace_back(plate, face);
      if (firstPlate != 0) break;
      firstPlate = plate;
    }
  }
}

// A row of 0 or more comes from the flange's recorded plate positions, and -1 means the plate is
// the base plate of the given column. On false, plate is 0 and row is unchanged.
bool UpdateManager::FindContourFlangePlateAndRowForHealFace(int32_t healFace,
                                                            ContourFlange* flange, int column,
                                                            int32_t& plate, int& row) {
  plate = FindOriginalBodyNeighbourPlateForHealFace(healFace, flange->GetBody());
  if (plate == 0) return false;
  const auto positions = m_contourFlangeCopies.platePositions.find(plate);
  if (positions != m_contourFlangeCopies.platePositions.end())
    for (const ContourFlangeDataCache::Position& position : positions->second)
      if (position.first == flange) {
        row = position.second.second;
        return true;
      }
  if (m_session->FaceGetPlate(flange->GetBaseFaceForColumn(column)) == plate) {
    row = -1;
    return true;
  }
  plate = 0;
  return false;
}

// Returns the plate of the body that borders the heal face, or 0 if there is none. Without an
// alternate-body callback that is the first adjacent face's plate that exists.
int32_t UpdateManager::FindOriginalBodyNeighbourPlateForHealFace(int32_t healFace, ZEMBody body) {
  std::vector<int32_t> neighbours;
  m_session->GetLXUtils().FaceAskAdjacentFaces(healFace, neighbours);
  const ZEM::AlternateBodyCallback alternateBody = ZEM::StaticData::GetGetAlternateBodyCallback();
  const ZEM::Version version = m_session->GetVersion();
  for (int32_t neighbour : neighbours) {
    const int32_t plate = m_session->FaceGetPlate(neighbour);
    if (plate == 0) continue;
    if (alternateBody == nullptr) return plate;
    int alternate = 0;
    alternateBody(body.GetTag(), alternate);
    // With the callback, the neighbour has to belong to the alternate body. Its plate is then
    // traced back to the given body by identifier, and an identifier that fits no plate or several
    // is passed over for the next neighbour.
    if (alternate == 0 || m_session->EntityGetParentBody(plate, nullptr).GetTag() != alternate)
      continue;
    std::vector<int32_t> plates;
    body.FindPlatesById(version, KWMUtils::PlateAskIdentifier(version, plate, nullptr), &plates);
    if (plates.size() == 1) return plates.front();
  }
  return 0;
}

// Column 0 is the pattern for the others: its heal planes are compared directly, and for other
// columns they are first carried over by the column's transform. A row below 0 asks about the base
// plate instead. A face that is not planar does not match.
bool UpdateManager::IsContourFlangeHealFaceOnHealPlane(ContourFlange* flange, int32_t healFace,
                                                       int32_t plate, int column, int row) {
  Vec point;
  Dir normal;
  if (!PlaneOf(m_session->GetLXUtils(), healFace, point, normal)) return false;
  if (row >= 0 && column == 0)
    return HasCoincidentHealPlane(m_session->FindPlateConstruction(plate), point, normal);

  Xform transform;
  if (row >= 0) {
    PlateConstruction* construction = m_session->FindPlateConstruction(flange->GetPlate(0, row));
    if (construction == nullptr || !flange->CalculateColumnXform(column, transform)) return false;
    std::vector<Reference*> planes;
    construction->GetHealPlanes(planes);
    for (const Reference* healPlane : planes)
      if (HealPlaneCoincides(healPlane, &transform, point, normal)) return true;
    return false;
  }

  // The base: the heal plane of the joint between the first row and the base plate.
  const ZEM::Version version = m_session->GetVersion();
  // A flange on a single base plate uses the plate handed in, otherwise the base plate of column 0
  // is taken, in keeping with the transform that starts from that column.
  const int32_t base =
      flange->IsSingleBasePlateContourFlange() ? plate : flange->GetColumnBasePlate(0);
  std::vector<int32_t> joints;
  KWMUtils::PlateAskJoints(version, flange->GetPlate(0, 0), &joints, nullptr);
  for (int32_t joint : joints) {
    int32_t plate1 = 0;
    int32_t plate2 = 0;
    KWMUtils::JointAskPlates(version, joint, plate1, &plate2, nullptr);
    // The first joint that touches the base plate decides the answer; later joints are not tried,
    // even if its heal plane does not match.
    if (plate1 != base && plate2 != base) continue;
    PlateConstruction* construction = m_session->FindPlateConstruction(base);
    if (construction == nullptr || !flange->CalculateColumnXform(column, transform)) return false;
    return HealPlaneCoincides(construction->GetHealPlane(joint), &transform, point, normal);
  }
  return false;
}

}  // namespace ZEMUNIT015
