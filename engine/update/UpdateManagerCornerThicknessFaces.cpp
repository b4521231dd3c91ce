// Where the thickness faces of a sheet-metal corner lie after a solve: the corner's gap, the
// target planes of its two face lists, the symmetry plane between two contour-flange columns,
// and the writing of the result into the entity changes.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <vector>

#include "foundation/Predicates.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Turns solved entity changes into new planes for corner thickness faces. For a contour flange,
// two plate layers and a symmetry plane are brought to their solved places, combined into a
// position record, and written as face changes; the record's valid flag carries a failed
// computation to the writing step, which then does nothing. Flared corners skip the record and
// copy a heal face's change. Both paths share the caller's set of handled faces and the entity
// changes, which are read as well as written, so call order matters. Gap measuring only reads, and
// signals failure with a negative distance.
constexpr double kAngleTolerance = 1e-11;

// The plane of a face as its surface gives it: position and surface normal.
bool FacePlane(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  // Face 0 stands for no face and is turned down before the kernel is asked. Callers may use point
  // and normal only after a true result.
  return face != 0 && lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr,
                                         nullptr, nullptr, nullptr) != 0;
}

// The transform of an entity's change that is a transform, not a replacement.
bool TransformChangeOf(const EntityChanges& changes, const ZEMBody& body, int32_t entity,
                       Xform& transform) {
  // On false the transform is left as the caller set it. Callers that start from identity
  // therefore go on with "not moved" and need not test the result, while others use only the
  // result and drop the matrix.
  ChangedGeomData change;
  if (entity == 0 || !changes.EntityHasAChange(body, entity, &change) ||
      (change.GetChange() & ChangedGeomData::kTransform) == 0 ||
      change.UseReplacementForTransform())
    return false;
  double matrix[4][4];
  change.GetTransform(matrix);
  transform = Xform::FromMatrix4x4(&matrix[0][0]);
  return true;
}

int32_t FaceOfReference(const Reference* reference) {
  return reference != nullptr ? reference->GetEntityTag() : 0;
}

}  // namespace

// ---- The gap ----

double UpdateManager::DetermineGapSizeForCorner(Corner* corner, const EntityChanges& changes,
                                                const ZEMBody& body) {
  // Only the dynamic type is measured and halved; other types get the stored size back whole. A
  // dynamic corner with a measured gap of 3 yields 1.5, and if measuring fails its stored size is
  // halved in the same way.
  const double stored = corner->GetGapSize();
  if (corner->GetCornerType() != ZEM::CornerTypeDynamicGapSize) return stored;
  double gap = stored;
  const auto healFaces = m_dynamicOrFlaredCornerBasePlateHealFaces.find(corner);
  // An entry for the corner settles which method is used. If it does not hold exactly two plate
  // and heal face pairs, the stored gap stays and the joint faces are not tried instead.
  if (healFaces != m_dynamicOrFlaredCornerBasePlateHealFaces.end()) {
    const auto& pairs = healFaces->second;
    if (pairs.size() == 2) {
      const double measured = MeasureCornerGapFromHealFaces(
          pairs[0].first, pairs[0].second, pairs[1].first, pairs[1].second, changes, body);
      // Zero is a valid measurement, of plates that touch; only negative values mean failure.
      if (measured >= 0.0) gap = measured;
    }
  } else {
    Reference* side1 = nullptr;
    Reference* side2 = nullptr;
    corner->GetBasePlateLayerReferences(side1, side2);
    const int32_t face1 = FaceOfReference(side1);
    const int32_t face2 = FaceOfReference(side2);
    const int32_t plate1 = face1 != 0 ? m_session->FaceGetPlate(face1) : 0;
    const int32_t plate2 = face2 != 0 ? m_session->FaceGetPlate(face2) : 0;
    int32_t inner = 0;
    int32_t outer = 0;
    std::vector<int32_t> edges;
    if (plate1 != 0 && plate2 != 0)
      KWMUtils::JointFindInnerAndOuterFaces(m_session->GetVersion(), plate1, plate2, inner, outer,
                                            edges);
    // Both joint faces must be found, although only the inner one is measured from.
    if (inner != 0 && outer != 0) {
      const double measured = MeasureCornerGapFromInnerJointFace(plate1, plate2, inner);
      if (measured >= 0.0) gap = measured;
    }
  }
  return gap / 2.0;
}

// Takes the smallest distance between the lines of one plate and those of the other. Each plate
// gives up to two lines, so at most four distances are compared: 4, 3, 5 and 3.5 give 3. If either
// plate gives no line, the loops never run and -1 is returned.
double UpdateManager::MeasureCornerGapFromHealFaces(int32_t plate1, int32_t healFace1,
                                                    int32_t plate2, int32_t healFace2,
                                                    const EntityChanges& changes,
                                                    const ZEMBody& body) {
  LXUtils& lx = m_session->GetLXUtils();
  // The lines where a plate's two layer planes meet its heal plane, all as solved.
  auto linesOf = [&](int32_t plate, int32_t healFace, std::vector<std::pair<Vec, Dir>>& lines) {
    Vec healPoint;
    Dir healNormal;
    if (!FacePlane(lx, healFace, healPoint, healNormal)) return;
    TransformPointAndDirectionByEntityChange(healFace, healPoint, healNormal, changes, body);
    std::vector<int32_t> side1, side2;
    KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), plate, &side1, &side2, nullptr);
    for (const std::vector<int32_t>* side : {&side1, &side2}) {
      Vec point;
      Dir normal;
      // The first face stands for its whole side. A side that is empty, has no readable plane or
      // does not cut the heal plane adds no line, and the other side can still supply one.
      if (side->empty() || !FacePlane(lx, side->front(), point, normal)) continue;
      TransformPointAndDirectionByEntityChange(side->front(), point, normal, changes, body);
      Vec linePoint;
      Dir lineDir;
      if (IntersectPlanes(point, normal, healPoint, healNormal, &linePoint, &lineDir))
        lines.emplace_back(linePoint, lineDir);
    }
  };
  std::vector<std::pair<Vec, Dir>> lines1, lines2;
  linesOf(plate1, healFace1, lines1);
  linesOf(plate2, healFace2, lines2);
  // Negative: nothing could be measured.
  double gap = -1.0;
  for (const auto& a : lines1)
    for (const auto& b : lines2) {
      const double distance = DistanceBetweenLines(a.first, a.second, b.first, b.second);
      // The negative start value doubles as "nothing yet", so the first distance is taken whatever
      // its size.
      if (gap < 0.0 || distance < gap) gap = distance;
    }
  return gap;
}

// Projects the inner face's position onto each plate and measures between the two projections.
// With the position at the origin, plate 1 at x = 1 and x = 3 and plate 2 at y = 2, the points are
// (1,0,0) and (0,2,0), and the gap is about 2.236. Unlike the heal face measurement, this takes no
// entity changes and so works on the faces as they lie in the body now.
double UpdateManager::MeasureCornerGapFromInnerJointFace(int32_t plate1, int32_t plate2,
                                                         int32_t innerFace) {
  LXUtils& lx = m_session->GetLXUtils();
  Vec position;
  if (lx.GetAnalyticData(innerFace, nullptr, nullptr, &position, nullptr, nullptr, nullptr,
                         nullptr, nullptr, nullptr) == 0)
    return -1.0;
  // The projection onto the nearer of the plate's first layer planes, side 1 on a tie.
  auto nearestOn = [&](int32_t plate, Vec& out) {
    std::vector<int32_t> side1, side2;
    KWMUtils::PlateAskLayerFacesBySide(m_session->GetVersion(), plate, &side1, &side2, nullptr);
    bool found = false;
    double best = 0.0;
    for (const std::vector<int32_t>* side : {&side1, &side2}) {
      Vec point;
      Dir normal;
      if (side->empty() || !FacePlane(lx, side->front(), point, normal)) continue;
      Vec projected;
      ProjectPointOntoPlane(projected, position, point, normal);
      const double distance = Vec::Length(projected - position);
      // The strict comparison keeps side 1 when both sides are equally far.
      if (!found || distance < best) {
        out = projected;
        best = distance;
        found = true;
      }
    }
    return found;
  };
  Vec on1, on2;
  if (!nearestOn(plate1, on1) || !nearestOn(plate2, on2)) return -1.0;
  return Vec::Length(on1 - on2);
}

// Moves a plane, given as point and direction, to its solved place. The point takes the full
// transform and the direction only its rotation. An entity without a transform change leaves both
// as they are, so callers can apply this unconditionally. Unlike TransformChangeOf, it does not
// turn down changes that use a replacement for the transform.
void UpdateManager::TransformPointAndDirectionByEntityChange(int32_t entity, Vec& point,
                                                             Dir& direction,
                                                             const EntityChanges& changes,
                                                             const ZEMBody& body) {
  ChangedGeomData change;
  if (!changes.EntityHasAChange(body, entity, &change) ||
      (change.GetChange() & ChangedGeomData::kTransform) == 0)
    return;
  double matrix[4][4];
  change.GetTransform(matrix);
  const Xform transform = Xform::FromMatrix4x4(&matrix[0][0]);
  Xform::TransformPoint(transform, point);
  direction = Xform::RotateDir(transform, direction);
}

// ---- Target planes and their application ----

bool UpdateManager::ComputePositionsForCornerThicknessFaces(
    CornerThicknessFacePositions& out, const Vec& pointA, const Dir& normalA, const Vec& pointB,
    const Dir& normalB, const Vec& symmetryPoint, const Dir& symmetryNormal, double thickness,
    double gap, double overlapRatio, bool scaleGap) {
  // The reset clears the valid flag first, so a caller that ignores a false return still passes on
  // a record that PositionCornerThicknessFaces skips.
  out = CornerThicknessFacePositions();
  // This is the angle between plane A and the symmetry normal: normals 45 degrees apart give 45
  // degrees, and a plane A at right angles to the symmetry plane gives 0.
  const double alpha = std::numbers::pi / 2 - AngleBetweenDirs(symmetryNormal, normalA);
  const double scaledGap = scaleGap ? std::cos(alpha) * gap : gap;
  Vec point1, point2;
  Dir line1, line2;
  if (!IntersectPlanes(symmetryPoint, symmetryNormal, pointA, normalA, &point1, &line1) ||
      !IntersectPlanes(symmetryPoint, symmetryNormal, pointB, normalB, &point2, &line2))
    return false;
  Vec foot;
  // Both lines lie in the symmetry plane. Dropping point1 onto the second line gives the shortest
  // way across from point1, and its middle becomes the origin for both target planes.
  ProjectPointOntoLine(foot, point1, point2, line2);
  const Vec half = (foot - point1) / 2.0;
  const Vec mid = point1 + half;
  const Dir towards = Dir::FromVec(-half);
  const Dir axis = Dir::UnitNormal(symmetryNormal, towards);
  Xform rotation = Xform::Identity();
  // The axis is perpendicular to the symmetry normal, so turning by alpha tilts the normal by
  // exactly that angle; the axis order and the minus sign together decide which way it leans.
  Xform::SetRotationAngle(rotation, axis, -alpha);
  const Dir u = Xform::RotateDir(rotation, symmetryNormal);
  const double s = std::tan(alpha) * thickness / 2.0;
  // The setback is the gap plus a share for the plate thickness. With alpha 45 degrees, thickness
  // 2 and gap 0.5, s is 1 and d is 0.707 + 1 = 1.707. With scaleGap the cosine cancels out, and d
  // is 0.5 + 1 = 1.5.
  const double d = scaledGap / std::cos(alpha) + s;
  const Dir mirrored = Dir::Mirror(u, symmetryNormal);
  out.side1Point = mid - d * u;
  out.side1Normal = u;
  out.side2Point = mid - d * mirrored;
  out.side2Normal = mirrored;
  out.midPoint = mid;
  out.gap = gap;
  out.halfAngle = alpha;
  out.overlapRatio = overlapRatio;
  // With thickness 2 and s = 1, a ratio of 1 gives a distance of 1 and a ratio of 0.5 gives 0. The
  // distance can be negative for a valid ratio too, so readers must test overlapRatio, not this
  // value, to see whether an overlap is wanted.
  out.overlapDistance = overlapRatio >= 0.0 ? thickness * overlapRatio - s : -1.0;
  out.levelAngle = -1.0;
  out.valid = true;
  return true;
}

ZEM::ResultType UpdateManager::PositionCornerThicknessFaces(
    const ZEMBody& body, const std::vector<int32_t>& firstFaces,
    const std::vector<int32_t>& secondFaces, const Vec& referencePoint,
    const Dir& referenceNormal, std::set<int32_t>& facesToTransform, EntityChanges& changes,
    const CornerThicknessFacePositions& record) {
  // A record that could not be computed is no error: nothing is written and the faces are not
  // marked as handled.
  if (!record.valid) return ZEM::ResultTypeSuccess;
  Vec targetPoints[2] = {record.side1Point, record.side2Point};
  const Dir targetNormals[2] = {record.side1Normal, record.side2Normal};
  bool contradiction = false;
  // A negative ratio means no overlap, and at a half angle of practically zero the overlap is
  // ignored as well; the gap-based points of the record then stand.
  if (record.overlapRatio >= 0.0 && std::fabs(record.halfAngle) > kAngleTolerance) {
    targetPoints[0] = record.midPoint + record.overlapDistance * targetNormals[0];
    const double acuteBound = std::numbers::pi / 4 - kAngleTolerance;
    const bool acute = record.halfAngle < acuteBound;
    Vec linePoint;
    // For a half angle below 45 degrees, side 2 is placed from the line where the side 1 target
    // cuts the reference plane, set back by the gap. Side 1 must therefore have its final point
    // before this runs. Otherwise side 2 keeps its recorded point.
    if (acute && IntersectPlanes(referencePoint, referenceNormal, targetPoints[0],
                                 targetNormals[0], &linePoint, nullptr))
      targetPoints[1] = linePoint - record.gap * targetNormals[1];
    // A contradiction is possible only if a level angle was given and lies on the other side of
    // the 45 degree bound: a half angle of 40 with a level angle of 50 is one, 40 with 30 is not.
    if (record.levelAngle >= 0.0) contradiction = acute != (record.levelAngle < acuteBound);
  }
  LXUtils lx;
  const std::vector<int32_t>* lists[2] = {&firstFaces, &secondFaces};
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  for (int side = 0; side < 2 && result == ZEM::ResultTypeSuccess; ++side) {
    const std::vector<int32_t>& faces = *lists[side];
    if (faces.empty()) continue;
    Vec current;
    Dir currentNormal;
    FacePlane(lx, faces.front(), current, currentNormal);
    // The first face's plane represents the whole list. If it already lies on the target, no
    // change is needed, but the faces are still marked as handled so that later steps sharing the
    // set see them.
    if (ArePlanesCoincident(current, currentNormal, targetPoints[side], targetNormals[side])) {
      facesToTransform.insert(faces.begin(), faces.end());
      continue;
    }
    ChangedGeomData replacement;
    replacement.SetChange(ChangedGeomData::kTransform);
    replacement.SetReplacementKind(1);
    replacement.SetNewPos(targetPoints[side]);
    replacement.SetNewDir(targetNormals[side]);
    for (int32_t face : faces) {
      // A failed insert means that an earlier step has already dealt with this face. Its earlier
      // transform is then compared with the new target, and a mismatch is an error only together
      // with the contradiction found above; otherwise the new target simply wins.
      if (!facesToTransform.insert(face).second) {
        Xform earlier;
        if (TransformChangeOf(changes, body, face, earlier)) {
          Vec moved = Xform::TransformedPoint(earlier, current);
          const Dir movedNormal = Xform::RotateDir(earlier, currentNormal);
          if (!ArePlanesCoincident(moved, movedNormal, targetPoints[side], targetNormals[side]) &&
              contradiction)
            result = ZEM::ResultTypeCornerThicknessFaceContradiction;
        }
      }
      // The change is written before the result is tested, so the face that raises the
      // contradiction still gets its new plane, while the faces after it and the second list do
      // not.
      changes.AddOrUpdateEntityChange(body, face, replacement);
      if (result != ZEM::ResultTypeSuccess) break;
    }
  }
  return result;
}

// ---- Contour-flange corners ----

int UpdateManager::ContourFlangeEditTypeOf(ContourFlange* flange) {
  // The subscript adds a default entry for a flange not yet in the map, so this lookup can modify
  // the manager and cannot be const.
  return static_cast<int>(m_contourFlangeEditTypes[flange]);
}

bool UpdateManager::FindContourFlangeColumnBaseModelEdgeAlignedDir(ContourFlange* flange,
                                                                   int column,
                                                                   Dir& direction) const {
  const auto& directions = m_contourFlangeCopies.columnSideDirections;
  const auto found = directions.find({flange, column});
  if (found == directions.end()) return false;
  direction = found->second;
  return true;
}

// The near and far faces are assigned only if a direction is stored for this column; otherwise the
// caller's values remain, so they must be initialised before the call.
void UpdateManager::DetermineRowPlateLayersForCornerGapMeasurement(
    ContourFlange* flange, int column, int row, const Xform& rowTransform,
    const EntityChanges& changes, const ZEMBody& body, int32_t& nearFace, int32_t& farFace) {
  Dir direction;
  if (!FindContourFlangeColumnBaseModelEdgeAlignedDir(flange, column, direction)) return;
  if (flange->IsSingleBasePlateContourFlange()) {
    flange->DeterminePlateLayerForClosedCornerGapMeasurement(column, row, direction, rowTransform,
                                                             nearFace, farFace);
    return;
  }
  const int editType = ContourFlangeEditTypeOf(flange);
  Xform base = Xform::Identity();
  // Only for these two edit types is the base face's own movement handed to the flange; for the
  // others, and for a base face without a transform, it is identity.
  if (editType == ZEM::ContourFlangeEditTypeNone || editType == ZEM::ContourFlangeEditType1)
    TransformChangeOf(changes, body, flange->GetBaseFaceForColumn(column), base);
  flange->DeterminePlateLayerForCornerGapMeasurement(column, row, direction, base, rowTransform,
                                                     nearFace, farFace);
}

// Uses the flange's own plane as long as nothing relevant has moved, and otherwise rebuilds it
// from two solved faces. The plane goes through their line of intersection, with the difference of
// their normals as its normal: (1,0,0) and (0,1,0) give the direction (1,-1,0), which bisects the
// corner. False means that a direction, a face plane or the intersection was not available.
bool UpdateManager::CalculateSymmetryPlane(ContourFlange* flange, int columnA, int columnB,
                                           const EntityChanges& changes, const ZEMBody& body,
                                           Vec& point, Dir& normal) {
  const int editType = ContourFlangeEditTypeOf(flange);
  if (editType == ZEM::ContourFlangeEditTypeNone || editType == ZEM::ContourFlangeEditType3) {
    flange->CalculateSymmetryPlane(columnA, columnB, point, normal, nullptr);
    return true;
  }
  Vec pointA, pointB;
  Dir normalA, normalB;
  Vec meeting;
  if (flange->IsSingleBasePlateContourFlange()) {
    Xform unused;
    if (!TransformChangeOf(changes, body, FaceOfReference(flange->GetReference(columnA, 0)),
                           unused) &&
        !TransformChangeOf(changes, body, FaceOfReference(flange->GetReference(columnB, 0)),
                           unused)) {
      flange->CalculateSymmetryPlane(columnA, columnB, point, normal, nullptr);
      return true;
    }
    Dir directionA, directionB;
    if (!FindContourFlangeColumnBaseModelEdgeAlignedDir(flange, columnA, directionA) ||
        !FindContourFlangeColumnBaseModelEdgeAlignedDir(flange, columnB, directionB))
      return false;
    int32_t nearA = 0, farA = 0, nearB = 0, farB = 0;
    flange->DeterminePlateLayerForClosedCornerGapMeasurement(columnA, 0, directionA,
                                                             Xform::Identity(), nearA, farA);
    flange->DeterminePlateLayerForClosedCornerGapMeasurement(columnB, 0, directionB,
                                                             Xform::Identity(), nearB, farB);
    if (!TransformPlanarFace(nearA, changes, &body, pointA, normalA) ||
        !TransformPlanarFace(nearB, changes, &body, pointB, normalB) ||
        !IntersectPlanes(pointA, normalA, pointB, normalB, &meeting, nullptr))
      return false;
    point = meeting;
    normal = Dir::FromVec(normalA - normalB);
    return true;
  }
  bool flipped = false;
  Vec ownPoint;
  Dir ownNormal;
  // Called even when the result will be replaced, because it also reports the orientation flag
  // needed for the rebuilt normal at the end.
  flange->CalculateSymmetryPlane(columnA, columnB, ownPoint, ownNormal, &flipped);
  const int32_t baseA = flange->GetBaseFaceForColumn(columnA);
  const int32_t baseB = flange->GetBaseFaceForColumn(columnB);
  Xform unused;
  if (!TransformChangeOf(changes, body, baseA, unused) &&
      !TransformChangeOf(changes, body, baseB, unused)) {
    point = ownPoint;
    normal = ownNormal;
    return true;
  }
  if (!TransformPlanarFace(baseA, changes, &body, pointA, normalA) ||
      !TransformPlanarFace(baseB, changes, &body, pointB, normalB) ||
      !IntersectPlanes(pointA, normalA, pointB, normalB, &meeting, nullptr))
    return false;
  point = meeting;
  // The difference is taken in the opposite order to the single base plate case, and is reversed
  // when the flange reported its own plane as flipped. Swapping the operands would exchange the
  // two sides of the corner.
  normal = Dir::FromVec(normalB - normalA);
  if (flipped) normal = -normal;
  return true;
}

void UpdateManager::ComputePositionsForCFCornerThicknessFaces(
    ContourFlange* flange, int column, int row, const std::vector<int32_t>& firstFaces,
    const std::vector<int32_t>& secondFaces, double gap, std::set<int32_t>& facesToTransform,
    EntityChanges& changes, const ZEMBody& body, bool cornerBeingEdited) {
  const int editType = ContourFlangeEditTypeOf(flange);
  const int columns = flange->GetNumColumns();
  // The last column is paired with the first: with four columns, column 3 is followed by column 0.
  const int next = column + 1 < columns ? column + 1 : 0;
  Xform rowTransform = Xform::Identity();
  const bool changed =
      TransformChangeOf(changes, body, FaceOfReference(flange->GetReference(column, row)),
                        rowTransform);
  // Without a move of this column or an edit of the corner, edit type None has nothing to do, and
  // type 1 goes on only if the neighbouring column has moved. The remaining edit types always
  // continue.
  if (!changed && !cornerBeingEdited) {
    if (editType == ZEM::ContourFlangeEditTypeNone) return;
    Xform unused;
    if (editType == ZEM::ContourFlangeEditType1 &&
        !TransformChangeOf(changes, body, FaceOfReference(flange->GetReference(next, row)),
                           unused))
      return;
  }
  int32_t nearFace = 0;
  int32_t farFace = 0;
  DetermineRowPlateLayersForCornerGapMeasurement(flange, column, row, rowTransform, changes, body,
                                                 nearFace, farFace);
  Vec pointA, pointB, symmetryPoint;
  Dir normalA, normalB, symmetryNormal;
  if (!TransformPlanarFace(nearFace, changes, &body, pointA, normalA) ||
      !TransformPlanarFace(farFace, changes, &body, pointB, normalB) ||
      !CalculateSymmetryPlane(flange, column, next, changes, body, symmetryPoint, symmetryNormal))
    return;
  const ZEM::Version version = m_session->GetVersion();
  double thickness = KWMUtils::PlateAskThickness(version, flange->GetPlate(column, row), nullptr);
  double offset = 0.0;
  OperationsManager* operations = m_session->GetOperationsManager();
  // While the body is being offset under this edit type, the offset value replaces the thickness
  // asked from the plate.
  if (editType == ZEM::ContourFlangeEditType3 && operations != nullptr &&
      operations->IsBodyBeingOffset(body, offset))
    thickness = offset;
  CornerThicknessFacePositions record;
  ComputePositionsForCornerThicknessFaces(record, pointA, normalA, pointB, normalB, symmetryPoint,
                                          symmetryNormal, thickness, gap, -1.0, false);
  // Both results can be ignored. A failed computation leaves the record invalid, and the ratio of
  // -1 passed above rules out the overlap branch, the only place where a contradiction can arise.
  PositionCornerThicknessFaces(body, firstFaces, secondFaces, pointA, normalA, facesToTransform,
                               changes, record);
}

// ---- Flared corners ----

void UpdateManager::ComputePositionsForFlaredCornerThicknessFaces(
    Corner* corner, const ZEMBody& body, const std::vector<int32_t>& firstFaces,
    const std::vector<int32_t>& secondFaces, std::set<int32_t>& facesToTransform,
    EntityChanges& changes) {
  const auto entry = m_dynamicOrFlaredCornerBasePlateHealFaces.find(corner);
  if (entry != m_dynamicOrFlaredCornerBasePlateHealFaces.end() && !entry->second.empty()) {
    const auto& pairs = entry->second;
    LXUtils& lx = m_session->GetLXUtils();
    const std::vector<int32_t>* lists[2] = {&firstFaces, &secondFaces};
    for (int side = 1; side <= 2; ++side) {
      int32_t healFace = pairs[0].second;
      // If the first pair is not for this side's base plate, the second pair is used without
      // comparing its plate. With only one pair, that side has no heal face and is skipped.
      if (pairs[0].first != corner->GetBasePlate(side))
        healFace = pairs.size() > 1 ? pairs[1].second : 0;
      ChangedGeomData change;
      Vec current;
      Dir currentNormal;
      if (healFace == 0 || !changes.EntityHasAChange(body, healFace, &change) ||
          !FacePlane(lx, healFace, current, currentNormal))
        continue;
      Vec moved = current;
      Dir movedNormal = currentNormal;
      TransformPointAndDirectionByEntityChange(healFace, moved, movedNormal, changes, body);
      // A heal face that only slid within its own plane, or turned about its normal, leaves the
      // plane where it was, so the thickness faces need not follow.
      if (ArePlanesCoincident(moved, movedNormal, current, currentNormal)) continue;
      ChangedGeomData follow;
      follow.SetChange(change.GetChange());
      follow.SetTransform(change.GetTransform());
      for (int32_t face : *lists[side - 1])
        if (facesToTransform.count(face) == 0) changes.AddOrUpdateEntityChange(body, face, follow);
    }
  }
  // Marking waits until both sides are done, so the test above sees only faces handled before this
  // call. It also happens when no heal face is known, which makes later steps treat these faces as
  // settled.
  facesToTransform.insert(firstFaces.begin(), firstFaces.end());
  facesToTransform.insert(secondFaces.begin(), secondFaces.end());
}

}  // namespace ZEMUNIT015
