// Contour-flange bends rebuilt after the solve: what the solve did to the master column at a
// bend goes to the bend positioner, and its replacement faces, edges and vertices become
// entries for the face changer.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <set>
#include <vector>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/PlateConstruction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

using BendData = ContourFlangeBendPositioner::MasterColumnBendData;

// Point and direction moved by the transform.
void Move(const Xform& transform, Vec& point, Dir& direction) {
  // The point takes the whole transform, the direction only its rotation.
  Xform::TransformPoint(transform, point);
  direction = Xform::RotateDir(transform, direction);
}

}  // namespace

// Finds the near-side layer face of each master row twice, as it was before the solve and as it is
// after. Both lists get one entry per row, even a 0, so the index in them is the row number.
void UpdateManager::DetermineContourFlangeMasterColumnPlateNearSide(ContourFlange* flange,
                                                                    EntityChanges& changes,
                                                                    const ZEMBody& body,
                                                                    std::vector<int32_t>& before,
                                                                    std::vector<int32_t>& after) {
  before.clear();
  after.clear();
  // An empty set of changes, together with the identity, makes the first measurement see the state
  // before the solve.
  EntityChanges none;
  for (int r = 0; r < flange->GetNumRows(); ++r) {
    const Reference* reference = flange->GetReference(0, r);
    const int32_t rowFace = reference == nullptr ? 0 : reference->GetEntityTag();
    int32_t nearFace = 0, farFace = 0;
    DetermineRowPlateLayersForCornerGapMeasurement(flange, 0, r, Xform::Identity(), none, body,
                                                   nearFace, farFace);
    before.push_back(nearFace);
    ChangedGeomData change;
    const Xform transform = rowFace != 0 && changes.EntityHasAChange(body, rowFace, &change)
                                ? TransformOfChange(change)
                                : Xform::Identity();
    // Cleared so that no face from the first measurement remains if the second finds none.
    nearFace = farFace = 0;
    DetermineRowPlateLayersForCornerGapMeasurement(flange, 0, r, transform, changes, body,
                                                   nearFace, farFace);
    after.push_back(nearFace);
  }
}

// Gathers what the solve did to the master column around the bend, in arrays of before and after
// values, and lets the positioner build the replacement. The replaced faces go to changes, while
// edges and vertices go to the m_bend members. Index 0 in the arrays is the side of row - 1 and
// index 1 the side of row.
void UpdateManager::PositionContourFlangeBend(ContourFlange* flange, int column, int row,
                                              EntityChanges& changes,
                                              const std::vector<int32_t>& before,
                                              const std::vector<int32_t>& after,
                                              CornerGapCache& gapCache) {
  // The bends of a row are listed by column, with the master's first. A row without a list, or a
  // list too short for the column, ends the work here.
  const auto rowBends = m_contourFlangeCopies.rowBends.find({flange, row});
  if (rowBends == m_contourFlangeCopies.rowBends.end() || row < 1 ||
      static_cast<size_t>(column) >= rowBends->second.size() || rowBends->second.empty())
    return;
  const int32_t bend = rowBends->second[column];
  const int32_t masterBend = rowBends->second.front();
  LXUtils& lx = m_session->GetLXUtils();

  // A master bend that still stands in an open flange is left to the solve.
  if (ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr) {
    // A bend that no longer exists has nothing to position. When the callback for alternates is
    // set, the same questions are put to the lists of alternates: an empty list means that the
    // bend is gone, and exactly one alternate of the master means that it still stands.
    if (!lx.EntityIs(bend) || (lx.EntityIs(masterBend) && flange->GetIsOpen())) return;
  } else {
    std::vector<int> alternates, masterAlternates;
    ZEM::StaticData::GetAlternateEntities(bend, LX_CLASS_group, alternates);
    ZEM::StaticData::GetAlternateEntities(masterBend, LX_CLASS_group, masterAlternates);
    if (alternates.empty() || (masterAlternates.size() == 1 && flange->GetIsOpen())) return;
  }

  const int32_t plates[2] = {flange->GetPlate(0, row - 1), flange->GetPlate(0, row)};
  const int32_t joint = KWMUtils::PlatesAskJoint(m_session->GetVersion(), plates[0], plates[1]);
  BendData data;
  data.connector = m_solver == nullptr ? nullptr : m_solver->FindConnector(joint);

  Corner* corners[2] = {nullptr, nullptr};
  FindContourFlangeRowBendOrderedCorners(flange, row, column, bend, corners);
  double gaps[2] = {0.0, 0.0};
  // Gaps count only when there is a corner on both sides. A bend at the end of an open flange with
  // one corner keeps 0 for both. The gap cached by the thickness step comes before the corner's
  // stored size, since it was measured with the solved changes.
  if (corners[0] != nullptr && corners[1] != nullptr)
    for (int k = 0; k < 2; ++k) {
      const auto cached = gapCache.find(corners[k]);
      gaps[k] = cached != gapCache.end() ? cached->second : corners[k]->GetGapSize();
    }

  for (int k = 0; k < 2 && m_solver != nullptr; ++k) {
    PlateConstruction* construction = m_session->FindPlateConstruction(plates[k]);
    Reference* healPlane = construction == nullptr ? nullptr : construction->GetHealPlane(joint);
    Geometry* geometry = healPlane == nullptr ? nullptr : m_solver->FindGeometry(healPlane, false);
    // Where the solver has no geometry, the heal plane values of this side stay as BendData set
    // them.
    if (geometry == nullptr) continue;
    geometry->GetLocation(data.healPlanePointsBefore[k], true);
    geometry->GetNormal(data.healPlaneNormalsBefore[k], true);
    // The after values start as copies of the before values, so a plane that did not move
    // describes the same position twice.
    data.healPlanePointsAfter[k] = data.healPlanePointsBefore[k];
    data.healPlaneNormalsAfter[k] = data.healPlaneNormalsBefore[k];
    Xform moved;
    if (SolvedTransformOf(geometry, moved, nullptr))
      Move(moved, data.healPlanePointsAfter[k], data.healPlaneNormalsAfter[k]);
  }
  if (data.connector != nullptr) {
    GeometryBase* cylinders[2] = {data.connector->GetInnerCylinderGeometry(),
                                  data.connector->GetOuterCylinderGeometry()};
    for (int k = 0; k < 2; ++k) {
      if (cylinders[k] == nullptr) continue;
      // Inner cylinder at index 0, outer at 1. The solver reports the change of the radius and not
      // the new radius, so it is added: a radius of 3 with a change of 0.5 becomes 3.5.
      cylinders[k]->GetRadius(data.radiiBefore[k]);
      cylinders[k]->GetLocation(data.axisPointsBefore[k], true);
      cylinders[k]->GetAxis(data.axisDirectionsBefore[k], true);
      data.radiiAfter[k] = data.radiiBefore[k];
      data.axisPointsAfter[k] = data.axisPointsBefore[k];
      data.axisDirectionsAfter[k] = data.axisDirectionsBefore[k];
      Xform moved;
      double radiusChange = 0.0;
      if (SolvedTransformOf(cylinders[k], moved, &radiusChange)) {
        Move(moved, data.axisPointsAfter[k], data.axisDirectionsAfter[k]);
        data.radiiAfter[k] += radiusChange;
      }
    }
  }
  const ZEMBody body = flange->GetBody();
  EntityChanges none;
  for (int k = 0; k < 2; ++k) {
    // The near-side lists are indexed by row: for row 2 the two sides read entries 1 and 2.
    const size_t index = static_cast<size_t>(row - 1 + k);
    if (index < before.size())
      TransformPlanarFace(before[index], none, &body, data.nearSideFacePointsBefore[k],
                          data.nearSideFaceNormalsBefore[k]);
    if (index >= after.size()) continue;
    const int32_t face = after[index];
    // A face with an entry in changes is moved by that entry. One without is moved by what the
    // solver knows about the face or its plate.
    if (changes.EntityHasAChange(body, face, nullptr))
      TransformPlanarFace(face, changes, &body, data.nearSideFacePointsAfter[k],
                          data.nearSideFaceNormalsAfter[k]);
    else
      TransformPlanarFaceBySolverGeometry(face, plates[k], body, data.nearSideFacePointsAfter[k],
                                          data.nearSideFaceNormalsAfter[k]);
  }

  ContourFlangeBendPositioner positioner(flange, column, row, bend, data, gaps);
  // When no replacement can be determined, the bend adds nothing to changes or to the m_bend
  // members.
  if (!positioner.DetermineReplacementTopols()) return;

  std::set<int32_t> detached;
  for (const auto& [face, replacement] : positioner.GetReplacementFaces()) {
    ChangedGeomData change;
    change.SetChange(ChangedGeomData::kTransform);
    change.SetBend(true);
    // A cylinder stays a cylinder, so the new radius is enough and the replacement keeps its own
    // surface. For other classes the replacement's surface is taken over with its sense, and the
    // replacement is noted for detaching.
    if (lx.TopolAskGeometryClass(face) == LX_CLASS_cyl) {
      double radius = 0.0;
      lx.GetAnalyticData(replacement, nullptr, nullptr, nullptr, nullptr, &radius, nullptr,
                         nullptr, nullptr, nullptr);
      change.SetReplacementKind(3);
      change.SetRadius(radius);
    } else {
      bool sense = true;
      change.SetReplacementKind(2);
      change.SetReplacementSurface(lx.TopolAskOrientedGeometry(replacement, sense));
      change.SetReplacementSense(sense);
      detached.insert(replacement);
    }
    changes.AddOrUpdateEntityChange(body, face, change);
  }
  // The surfaces now belong to the changes, not to the positioner's tool bodies.
  for (int32_t replacement : detached) lx.TopolDetachGeom(replacement);
  std::set<int32_t> detachedEdges;
  for (const auto& [edge, replacement] : positioner.GetReplacementEdgesAndReversals()) {
    m_bendEdgeReplacementCurves[edge] = {lx.TopolAskGeometry(replacement.first),
                                         replacement.second};
    detachedEdges.insert(replacement.first);
  }
  // As with the surfaces, the curves are detached after all edges have been read, once for each
  // replacement edge.
  for (int32_t edge : detachedEdges) lx.TopolDetachGeom(edge);
  for (const auto& [vertex, replacement] : positioner.GetReplacementVertices())
    m_bendVertexReplacementPositions[vertex] = lx.VertexAskPosition(replacement);
}

// Finds the corner towards the previous column for corners[0] and towards the next for corners[1].
// An entry whose corner is not found is not written, so the caller has to set both to null first.
void UpdateManager::FindContourFlangeRowBendOrderedCorners(ContourFlange* flange, int row,
                                                           int column, int32_t bend,
                                                           Corner* corners[2]) {
  const int columns = flange->GetNumColumns();
  const int32_t previousPlate =
      row == 0 ? flange->GetColumnBasePlate(column) : flange->GetPlate(column, row - 1);
  const int32_t plate = flange->GetPlate(column, row);
  const bool closed = !flange->GetIsOpen();
  // The neighbours wrap around in a closed flange: with four columns, column 0 lies between 3 and
  // 1. In an open flange the ends give -1 or the column count, which lie outside the valid
  // columns.
  const int previousColumn = column == 0 && closed ? columns - 1 : column - 1;
  const int nextColumn = column == columns - 1 && closed ? 0 : column + 1;

  FeatureMultipleBodyParameters* parameters = m_session->GetFeatureMultipleBodyParameters(bend);
  std::vector<int32_t> unders;
  if (parameters == nullptr || !KWMUtils::FeatAskUnders(bend, *parameters, unders, nullptr))
    return;
  const auto& labels = m_cornerCopies.FaceCornerLabels;
  const auto& labelFaces = m_cornerCopies.CornerFacesByLabel;
  CornerSet handled;
  for (int32_t face : unders) {
    const auto label = labels.find(face);
    if (label == labels.end()) continue;
    const int32_t facePlate = m_session->FaceGetPlate(face);
    // Of the faces under the bend, only those on the two plates that it joins are looked at.
    if (facePlate != previousPlate && facePlate != plate) continue;
    Corner* corner = label->second.first;
    if (handled.count(corner) != 0) continue;
    const auto opposite = labelFaces.find({corner, -label->second.second});
    if (opposite == labelFaces.end() || opposite->second.empty()) continue;
    // The plate across the corner tells the neighbouring column. It may have positions in other
    // flanges too, so the flange is compared first.
    const auto positions =
        m_contourFlangeCopies.platePositions.find(m_session->FaceGetPlate(opposite->second.front()));
    if (positions != m_contourFlangeCopies.platePositions.end())
      for (const ContourFlangeDataCache::Position& position : positions->second) {
        if (position.first != flange) continue;
        if (position.second.first == previousColumn) corners[0] = corner;
        if (position.second.first == nextColumn) corners[1] = corner;
      }
    // A corner counts as handled once its opposite side was found. Until then, another face of the
    // same corner may still lead to it.
    handled.insert(corner);
  }
}

// First reads the plane without any changes, then applies the solver's movement if there is one.
// Without a solver or a movement, the position before the solve stands.
void UpdateManager::TransformPlanarFaceBySolverGeometry(int32_t face, int32_t plate,
                                                        const ZEMBody& body, Vec& point,
                                                        Dir& normal) {
  EntityChanges none;
  if (!TransformPlanarFace(face, none, &body, point, normal) || m_solver == nullptr) return;
  GNode* node = m_solver->FindGeometry(RefDefPair{face, nullptr}, false);
  // A face without a geometry of its own moves with the set of its plate. If the plate is unknown
  // too, node stays null and SolvedTransformOf answers false.
  if (node == nullptr)
    if (Plate* solverPlate = m_solver->FindPlate(plate)) node = solverPlate->GetSet();
  Xform moved;
  if (SolvedTransformOf(node, moved, nullptr)) Move(moved, point, normal);
}

}  // namespace ZEMUNIT015
