// The general-corner step of gathering the solved changes: level by level up each corner, the
// symmetry plane of the level from the solved connector axes and layer faces, and the target
// planes of the level's thickness faces.
#include <zem/StaticData.h>

#include <set>
#include <vector>

#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/Connector.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Stands for a direction that is not known yet. Its dot product with a direction is 0, so the "<
// 0.0" tests further down leave signs alone while there is nothing to compare with.
Dir NoDir() {
  Dir d;
  d.x = d.y = d.z = 0.0;
  return d;
}

// The item's single alternate of its own class, or the item itself.
int32_t AlternateOf(ZEM::Version version, int32_t item) {
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(item, KWMUtils::ItemAskClass(version, item), alternates);
  return alternates.size() == 1 ? alternates.front() : item;
}

// The two thickness-face lists of a corner level and the plates of their first faces; false
// when a side has none.
bool LevelOf(Interaction* session, const CornerDataCache& cache, Corner* corner, int level,
             const std::vector<int32_t>*& plus, const std::vector<int32_t>*& minus,
             int32_t plates[2]) {
  // The sign of the label tells the two sides of a level apart: level 2 is read from the entries
  // {corner, 2} and {corner, -2}. Levels therefore count from 1, since 0 has no opposite. On false
  // the output arguments keep what the caller put in them.
  const auto& labelFaces = cache.CornerFacesByLabel;
  const auto up = labelFaces.find({corner, level});
  const auto down = labelFaces.find({corner, -level});
  if (up == labelFaces.end() || down == labelFaces.end() || up->second.empty() ||
      down->second.empty())
    return false;
  // These point into the cache and are not copies, so they hold as long as the two entries stay in
  // it.
  plus = &up->second;
  minus = &down->second;
  plates[0] = session->FaceGetPlate(plus->front());
  plates[1] = session->FaceGetPlate(minus->front());
  return true;
}

}  // namespace

// Climbs from the base plates one pair of plates at a time, carrying along the plates, the
// symmetry plane and the change flag of the level below. At the first level that does not fit, or
// whose faces cannot be positioned, it returns false with the reason in result. The remaining
// levels and corners are then not visited, and changes already added are not taken back here.
bool UpdateManager::CornerGetTransforms(const BodyTransforms&, std::set<int32_t>& facesToTransform,
                                        EntityChanges& changes, ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  const ZEM::Version version = m_session->GetVersion();
  OperationsManager* operations = m_session->GetOperationsManager();
  std::set<int32_t> editedTags;
  if (operations != nullptr) operations->GetCornersBeingEdited(editedTags);

  for (Corner* corner : m_session->GetCorners()) {
    if (corner == nullptr) continue;
    const bool edited = editedTags.count(corner->GetTag()) != 0;
    const bool inSolver = m_solver != nullptr && m_solver->HoldsCorner(corner);
    // -1 marks an angle that was not measured. For a corner held by the solver the angle is
    // measured once, between the representatives of row 0, and then goes into the records of all
    // its levels.
    double levelAngle = -1.0;
    if (inSolver) {
      const auto& representatives = m_cornerCopies.GeneralCornerRowRepresentatives[{corner, 0}];
      Corner::IsRightAngleBetweenEntities(m_session, representatives.first,
                                          representatives.second, &levelAngle);
    }
    const ZEMBody body = corner->GetBody();
    // A corner without a row count is left out, which also lets the test for the top level below
    // read count without checking it again.
    const auto count = m_cornerCopies.GeneralCornerRowCounts.find(corner);
    if (count == m_cornerCopies.GeneralCornerRowCounts.end()) continue;

    // The plates one level down. Level 1 stands on the base plates; at the end of a pass the
    // level's own plates take their place, so the connector search looks for joints between
    // neighbouring levels.
    int32_t previous[2] = {corner->GetBasePlate(1), corner->GetBasePlate(2)};
    Reference* baseReferences[2] = {nullptr, nullptr};
    corner->GetBasePlateLayerReferences(baseReferences[0], baseReferences[1]);
    bool baseChanged = false;
    for (const Reference* reference : baseReferences)
      baseChanged = baseChanged || (reference != nullptr &&
                                    changes.EntityHasAChange(body, reference->GetEntityTag(),
                                                             nullptr));
    const auto& topBends = m_cornerCopies.GeneralCornerTopRowThicknessFaces[corner];
    const int32_t topFaces[2] = {topBends.first.first, topBends.second.first};

    const bool onOnePlate = corner->AreBasePlatesTheSame();
    Vec symmetryPoint;
    Dir symmetryNormal = NoDir();
    Dir reference = NoDir();
    bool previousChanged = false;
    // Two different base plates have a symmetry plane of their own, and its normal is the
    // reference for the whole corner. With one shared plate the reference stays zero through level
    // 1 and then takes that level's normal.
    if (!onOnePlate) {
      corner->ComputeBasePlateSymmetryPlane(changes, symmetryPoint, symmetryNormal);
      reference = symmetryNormal;
      previousChanged = baseChanged;
    }

    Dir levelNormal = NoDir();
    Dir alignment[2] = {NoDir(), NoDir()};
    // There is no upper bound here: the first level that lacks faces on one of its sides ends the
    // corner.
    for (int n = 1;; ++n) {
      const std::vector<int32_t>* plus = nullptr;
      const std::vector<int32_t>* minus = nullptr;
      int32_t plates[2] = {0, 0};
      if (!LevelOf(m_session, m_cornerCopies, corner, n, plus, minus, plates)) break;
      Vec apex;
      Vec axisPoints[2];
      Dir axes[2] = {NoDir(), NoDir()};
      Xform connectorTransforms[2];
      FindConnectorAxesForGeneralCornerLevel(corner, plates, previous, apex, axisPoints, axes,
                                             connectorTransforms);
      // The stored directions are brought into line with the solve once, at level 1, after the
      // call above has filled connectorTransforms. Higher levels are oriented by these same
      // directions.
      if (n == 1)
        FindGeneralCornerAlignmentDirections(corner, previous, plates, connectorTransforms,
                                             levelNormal, alignment);
      // An axis can be read either way round along its line. Turning it towards the alignment
      // direction settles the sign, on which the level normal and the choice of faces depend. With
      // alignment (0, 0, 1), an axis (0, 0, -1) gives a dot product of -1 and becomes (0, 0, 1).
      for (int k = 0; k < 2; ++k)
        if (Vec::Dot(axes[k], alignment[k]) < 0.0) axes[k] = -axes[k];
      Dir normal = Dir::UnitNormal(axes[0], axes[1]);
      if (Vec::Dot(normal, levelNormal) < 0.0) normal = -normal;

      std::pair<int32_t, int32_t> nearFar[2];
      bool parallel[2] = {false, false};
      corner->DetermineNearFarSideFacesForGeneralCornerLevel(plates, normal, axes, changes,
                                                            nearFar, parallel);
      // Rows count from 0 where levels count from 1, so level 1 is checked against the
      // representatives of row 0.
      const auto& representatives =
          m_cornerCopies.GeneralCornerRowRepresentatives[{corner, n - 1}];
      const int32_t representativeFaces[2] = {representatives.first, representatives.second};
      if (!corner->AreLayerSidesConsistent(plates, representativeFaces, nearFar)) {
        result = ZEM::ResultTypeCornerNotFitting;
        return false;
      }
      Vec pointA, pointB, pointC;
      Dir normalA, normalB, normalC;
      TransformPlanarFace(nearFar[0].first, changes, &body, pointA, normalA);
      TransformPlanarFace(nearFar[1].first, changes, &body, pointB, normalB);
      TransformPlanarFace(nearFar[0].second, changes, &body, pointC, normalC);
      // The plane is worked out for an unchanged level too, because the level above may have to
      // take it over as the plane from below.
      Vec levelPoint;
      Dir levelPlaneNormal;
      CalculatePlaneToUseForSymmetryBetweenSameLevelGeneralCornerPlates(
          corner, n, plates, previous, nearFar, pointA, normalA, pointB, normalB, pointC,
          normalC, body, reference, apex, axes, changes, levelPoint, levelPlaneNormal);

      // Tag 0 means there is no such face and counts as unchanged.
      auto changed = [&](int32_t face) {
        return face != 0 && changes.EntityHasAChange(body, face, nullptr);
      };
      bool levelChanged = changed(nearFar[0].first) || changed(nearFar[0].second) ||
                          changed(nearFar[1].first) || changed(nearFar[1].second);
      // The top row's faces matter to the last level alone: with a count of 3 they are looked at
      // for n = 3, not for 1 or 2.
      if (n == count->second) levelChanged = levelChanged || changed(topFaces[0]) || changed(topFaces[1]);

      // previousChanged carries the change of the level directly below, not the fact that it was
      // positioned again. If just level 1 changed, levels 1 and 2 are positioned and level 3 is
      // not. A changed base, an edited corner or a corner in the solver brings in all levels.
      if (edited || inSolver || levelChanged || previousChanged || baseChanged) {
        // The first side's plate gives the thickness for both sides. While the body is being
        // offset, the offset value replaces it.
        double thickness = KWMUtils::PlateAskThickness(version, plates[0], nullptr);
        double offset = 0.0;
        if (operations != nullptr && operations->IsBodyBeingOffset(body, offset)) thickness = offset;
        const double gap = DetermineGapSizeForCorner(corner, changes, body);
        CornerThicknessFacePositions record;
        bool made = false;
        if (parallel[0] == parallel[1]) {
          // The overlap ratio counts for the overlapping corner type with neither plate parallel;
          // -1 tells the calculation that there is none.
          const double ratio =
              corner->GetCornerType() == ZEM::CornerTypeFixedGapSizeWithOverlap && !parallel[0]
                  ? corner->GetOverlapRatio()
                  : -1.0;
          made = ComputePositionsForCornerThicknessFaces(record, pointA, normalA, pointC, normalC,
                                                         levelPoint, levelPlaneNormal, thickness,
                                                         gap, ratio, true);
        } else {
          // One plate lies along the level normal: each side keeps to the previous plane.
          levelPoint = symmetryPoint;
          levelPlaneNormal = symmetryNormal;
          Vec pointF;
          Dir normalF;
          TransformPlanarFace(nearFar[1].second, changes, &body, pointF, normalF);
          // The second plate is measured against the same plane with its normal reversed, so what
          // comes out as side 1 there is side 2 of the level. The rest of this second record is
          // dropped.
          CornerThicknessFacePositions second;
          made = ComputePositionsForCornerThicknessFaces(record, pointA, normalA, pointC, normalC,
                                                         levelPoint, levelPlaneNormal, thickness,
                                                         gap, -1.0, true) &&
                 ComputePositionsForCornerThicknessFaces(second, pointB, normalB, pointF, normalF,
                                                         levelPoint, -levelPlaneNormal, thickness,
                                                         gap, -1.0, true);
          record.side2Point = second.side1Point;
          record.side2Normal = second.side1Normal;
        }
        record.levelAngle = levelAngle;
        // Planes that do not meet make no record: the level's faces keep to other rules.
        if (made) {
          // Both sides' face lists go in together with the one record, and a failure here ends the
          // whole walk.
          result = PositionCornerThicknessFaces(body, *plus, *minus, pointA, normalA,
                                                facesToTransform, changes, record);
          if (result != ZEM::ResultTypeSuccess) return false;
        }
      }
      if (n == 1 && onOnePlate) reference = levelPlaneNormal;
      previous[0] = plates[0];
      previous[1] = plates[1];
      // If exactly one plate was parallel, the level's plane was replaced by the one from below,
      // so that same plane is handed up another level.
      symmetryPoint = levelPoint;
      symmetryNormal = levelPlaneNormal;
      previousChanged = levelChanged;
    }
  }
  return true;
}

// Finds, for each side, the line along which a plate joins the previous one. The solver's
// connector comes first, then the inner face of the joint, then a calculation from the two plates.
// A side without a joint keeps the axis the caller passed in and gets the identity transform. The
// symmetry calculation also calls this with the level above in the place of the previous plates.
void UpdateManager::FindConnectorAxesForGeneralCornerLevel(Corner*, const int32_t plates[2],
                                                           const int32_t previousPlates[2],
                                                           Vec& apex, Vec axisPoints[2],
                                                           Dir axisDirections[2],
                                                           Xform connectorTransforms[2]) {
  const ZEM::Version version = m_session->GetVersion();
  LXUtils& lx = m_session->GetLXUtils();
  const bool alternates = ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
  for (int k = 0; k < 2; ++k) {
    connectorTransforms[k] = Xform::Identity();
    std::vector<int32_t> joints;
    KWMUtils::PlateAskJoints(version, plates[k], &joints, nullptr);
    int32_t joint = 0;
    for (int32_t candidate : joints) {
      int32_t plate1 = 0, plate2 = 0;
      KWMUtils::JointAskPlates(version, candidate, plate1, &plate2, nullptr);
      // A joint may list its two plates in either order, so both are compared. The first joint
      // that touches the previous plate is taken.
      if (plate1 == previousPlates[k] || plate2 == previousPlates[k]) {
        joint = candidate;
        break;
      }
    }
    if (joint == 0) continue;

    // Once the solver has a connector for the joint, the model is not consulted for this side,
    // even if the connector has no axis.
    if (Connector* connector = m_solver == nullptr ? nullptr : m_solver->FindConnector(joint)) {
      GeometryBase* axis = connector->GetAxis();
      if (axis == nullptr) continue;
      axis->GetLocation(axisPoints[k], true);
      axis->GetDirection(axisDirections[k], true);
      Xform moved;
      // The axis is moved to its solved place, and the same transform goes back to the caller so
      // that the alignment directions can turn with it. Without a solved transform the axis stays
      // where it was read and the transform stays identity.
      if (SolvedTransformOf(axis, moved, nullptr)) {
        connectorTransforms[k] = moved;
        Xform::TransformPoint(moved, axisPoints[k]);
        axisDirections[k] = Xform::RotateDir(moved, axisDirections[k]);
      }
      continue;
    }

    // With an alternate-entities callback registered, the plates and the joint are swapped for
    // their alternates before the geometry is read. The joint is needed after this just for its
    // radius.
    int32_t plate = plates[k], previousPlate = previousPlates[k], modelJoint = joint;
    if (alternates) {
      plate = AlternateOf(version, plate);
      previousPlate = AlternateOf(version, previousPlate);
      modelJoint = AlternateOf(version, modelJoint);
    }
    int32_t inner = 0, outer = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointFindInnerAndOuterFaces(version, plate, previousPlate, inner, outer, edges);
    if (inner != 0) {
      lx.GetAnalyticData(inner, nullptr, nullptr, &axisPoints[k], &axisDirections[k], nullptr,
                         nullptr, nullptr, nullptr, nullptr);
      continue;
    }
    // With no inner face to read, the axis is computed from the two planar plates and the joint's
    // radius.
    FeatureMultipleBodyParameters* parameters = m_session->GetFeatureMultipleBodyParameters(plate);
    if (parameters == nullptr) continue;
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    KWMUtils::JointGeometryFromPlanarPlates(*parameters, plate, previousPlate,
                                            m_session->GetConnectorAxisType(),
                                            KWMUtils::JointAskRadius(version, modelJoint, nullptr),
                                            axisPoints[k], axisDirections[k], &code, true, nullptr);
  }
  // The apex is set only where the two axes really meet. The x axis and a line along y through (2,
  // 0, 0) give (2, 0, 0); lift the second line to z = 1 and the nearest point of the first is no
  // longer on it, so apex keeps the caller's value.
  Vec closest0, closest1;
  if (ClosestPointsOfLines(axisPoints[0], axisDirections[0], axisPoints[1], axisDirections[1],
                           &closest0, &closest1) &&
      IsPointOnLine(closest0, axisPoints[1], axisDirections[1]))
    apex = closest0;
}

// Needs the transforms that the connector search has filled in. A corner with no stored directions
// leaves the outputs as they came, and the caller's zero directions then cause no sign flips.
void UpdateManager::FindGeneralCornerAlignmentDirections(Corner* corner,
                                                         const int32_t previousPlates[2],
                                                         const int32_t plates[2],
                                                         const Xform connectorTransforms[2],
                                                         Dir& levelNormal,
                                                         Dir alignmentDirections[2]) {
  const auto entry = m_cornerCopies.GeneralCornerInitialAlignmentDirections.find(corner);
  if (entry == m_cornerCopies.GeneralCornerInitialAlignmentDirections.end()) return;
  levelNormal = entry->second.first;
  alignmentDirections[0] = entry->second.second.first;
  alignmentDirections[1] = entry->second.second.second;
  // The level normal belongs to both connectors together, so it turns with the solved plane found
  // for the pair of joints and not with either connector's own transform.
  if (m_solver != nullptr) {
    const ZEM::Version version = m_session->GetVersion();
    const std::pair<int, int> joints{
        KWMUtils::PlatesAskJoint(version, plates[0], previousPlates[0]),
        KWMUtils::PlatesAskJoint(version, plates[1], previousPlates[1])};
    Xform moved;
    if (SolvedTransformOf(m_solver->FindPlaneForGeneralCornerRowConnectors(joints), moved,
                          nullptr))
      levelNormal = Xform::RotateDir(moved, levelNormal);
  }
  // This runs without a solver as well; the transforms are identity then and the stored directions
  // come through unturned.
  for (int k = 0; k < 2; ++k)
    alignmentDirections[k] = Xform::RotateDir(connectorTransforms[k], alignmentDirections[k]);
}

void UpdateManager::CalculatePlaneToUseForSymmetryBetweenSameLevelGeneralCornerPlates(
    Corner* corner, int level, const int32_t plates[2], const int32_t[2],
    const std::pair<int32_t, int32_t>[2], const Vec& pointA, const Dir& normalA,
    const Vec& pointB, const Dir& normalB, const Vec&, const Dir& normalC, const ZEMBody& body,
    const Dir& referenceDirection, const Vec& apex, const Dir axisDirections[2],
    EntityChanges& changes, Vec& point, Dir& normal) {
  // Planes that meet: the line is on the plane, the normal halves their normals' difference.
  // Parallel planes, coincident or not, take the further point.
  Vec linePoint;
  if (!ArePlanesCoincident(pointA, normalA, pointB, normalB) &&
      IntersectPlanes(pointA, normalA, pointB, normalB, &linePoint, nullptr)) {
    // Take the planes x = 0 and y = 0 with normals (1, 0, 0) and (0, 1, 0). They meet in the z
    // axis, and the difference (1, -1, 0) is the normal of the plane x = y, whose points lie
    // equally far from both.
    point = linePoint;
    normal = Dir::FromVec(normalA - normalB);
    return;
  }

  const std::vector<int32_t>* plus = nullptr;
  const std::vector<int32_t>* minus = nullptr;
  int32_t next[2] = {0, 0};
  Vec further;
  bool found = false;
  // Parallel planes give no line, so a second point is needed to lead away from the apex. The
  // first choice is the point where the axes between this level and the next one meet.
  if (LevelOf(m_session, m_cornerCopies, corner, level + 1, plus, minus, next)) {
    Vec nextApex;
    Vec axisPoints[2];
    Dir axes[2] = {NoDir(), NoDir()};
    Xform transforms[2];
    FindConnectorAxesForGeneralCornerLevel(corner, plates, next, nextApex, axisPoints, axes,
                                           transforms);
    further = nextApex;
    found = true;
  }
  if (!found) {
    // On the last level the planes of the two top faces supply the point, provided both faces
    // exist and their planes intersect.
    const auto& topBends = m_cornerCopies.GeneralCornerTopRowThicknessFaces[corner];
    const int32_t top[2] = {topBends.first.first, topBends.second.first};
    Vec topPoints[2];
    Dir topNormals[2];
    found = top[0] != 0 && top[1] != 0 &&
            TransformPlanarFace(top[0], changes, &body, topPoints[0], topNormals[0]) &&
            TransformPlanarFace(top[1], changes, &body, topPoints[1], topNormals[1]) &&
            IntersectPlanes(topPoints[0], topNormals[0], topPoints[1], topNormals[1], &further,
                            nullptr);
  }
  if (!found) {
    // As a last resort the axes themselves lead the way: the first is turned along the reference
    // and the second against it, so that their sideways parts work against each other in the mean.
    // With reference (1, 0, 0), axes (0.6, 0.8, 0) and (0.6, -0.8, 0) become (0.6, 0.8, 0) and
    // (-0.6, 0.8, 0), and the step is (0, 0.8, 0).
    const Vec d0 =
        Vec::Dot(axisDirections[0], referenceDirection) <= 0.0 ? -axisDirections[0]
                                                               : Vec(axisDirections[0]);
    const Vec d1 =
        Vec::Dot(axisDirections[1], referenceDirection) >= 0.0 ? -axisDirections[1]
                                                               : Vec(axisDirections[1]);
    further = apex + (d0 + d1) / 2.0;
  }
  const Dir towards = Dir::FromVec(further - apex);
  // The plane stands upright on the face and contains the direction from the apex. If its normal
  // points against the reference, it is built again from the other face of the first plate; a
  // normal opposite to normalA turns the result round.
  normal = Dir::UnitNormal(normalA, towards);
  if (Vec::Dot(normal, referenceDirection) < 0.0) normal = Dir::UnitNormal(normalC, towards);
  point = apex;
}

// Passes its arguments straight to the corner, so the choice of faces can be run without the rest
// of the level walk.
void UpdateManager::TestDetermineNearFarSideFacesForGeneralCornerLevel(
    Corner* corner, const int32_t plates[2], const Dir& levelNormal, const Dir axisDirections[2],
    EntityChanges& changes, std::pair<int32_t, int32_t> nearFar[2], bool parallel[2]) {
  corner->DetermineNearFarSideFacesForGeneralCornerLevel(plates, levelNormal, axisDirections,
                                                         changes, nearFar, parallel);
}

}  // namespace ZEMUNIT015
