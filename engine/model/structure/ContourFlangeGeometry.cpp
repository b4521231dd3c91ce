// What a contour flange's faces say about its columns: base lines and edges, mitre and end
// planes, column transforms, the layer a corner gap is measured from, and the configure cache.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "configure/base/ContourFlangeDataCache.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Applies to one component at a time in IsZeroVector, so it bounds x, y and z separately and not
// the length of the vector.
constexpr double kZeroComponent = 1e-8;
// Dot products below this in magnitude count as perpendicular, so rounding noise does not pick the
// layer in DeterminePlateLayerForCornerGapMeasurement.
constexpr double kPerpendicular = 1e-11;

// The plane of a face, without face sense.
bool RawPlane(int32_t face, Vec& point, Dir& normal) {
  // Tag 0 stands for a missing face, which lets callers pass on a failed reference lookup without
  // testing it first. A face that is not planar also gives false.
  if (face == 0) return false;
  LXUtils lx;
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

// The plane normal reversed for a face of reversed sense.
bool OrientedNormal(int32_t face, Dir& normal) {
  // Use this one wherever a sign is taken from the normal, as for mitre planes and near or far
  // layers. RawPlane is enough for intersections, since the sense of a plane does not change where
  // it cuts another.
  if (face == 0) return false;
  LXUtils lx;
  return lx.FaceAskPlaneNormal(face, normal, nullptr);
}

// Stands for "no direction known" in ShouldSwapDominanceForEditThickness and in the cached column
// side directions.
Dir ZeroDir() {
  Dir d;
  d.x = d.y = d.z = 0.0;
  return d;
}

// A vector such as (0, 5e-9, 0) counts as zero, while a unit direction cannot, so this tells
// whether a search has filled in a direction.
bool IsZeroVector(const Vec& v) {
  return std::fabs(v.x) < kZeroComponent && std::fabs(v.y) < kZeroComponent &&
         std::fabs(v.z) < kZeroComponent;
}

}  // namespace

// The base line is where the plane of the row 0 face cuts the plane of the base face. It is
// unbounded and its sense is whatever the intersection yields, so code that needs ends or a sense
// from start to end must use CalculateBaseEdge.
bool ContourFlange::CalculateBaseLine(int column, Vec& point, Dir& direction) const {
  if (column < 0 || column >= GetNumColumns()) return false;
  Vec rowPoint;
  Dir rowNormal;
  Vec basePoint;
  Dir baseNormal;
  Reference* row = GetReference(column, 0);
  return RawPlane(row != nullptr ? row->GetEntityTag() : 0, rowPoint, rowNormal) &&
         RawPlane(GetBaseFaceForColumn(column), basePoint, baseNormal) &&
         IntersectPlanes(rowPoint, rowNormal, basePoint, baseNormal, &point, &direction);
}

// Builds the mitre plane between two columns, with its normal pointing from column1 to column2.
// Swapping the columns therefore reverses the normal. The outputs are written only after the last
// test that can fail.
bool ContourFlange::CalculateSymmetryPlane(int column1, int column2, Vec& point, Dir& normal,
                                           bool* flipped) const {
  if (column1 < 0 || column1 >= GetNumColumns() || column2 < 0 || column2 >= GetNumColumns())
    return false;
  // Columns on a single base plate are told apart by their row 0 faces, because base faces lying
  // in one plane would have no line of intersection. Otherwise the base faces themselves form the
  // corner.
  auto referenceFace = [this](int column) {
    if (!m_singleBasePlate) return GetBaseFaceForColumn(column);
    Reference* row = GetReference(column, 0);
    return row != nullptr ? row->GetEntityTag() : 0;
  };
  const int32_t faceA = referenceFace(column1);
  const int32_t faceB = referenceFace(column2);
  Vec pointA;
  Dir normalA;
  Vec pointB;
  Dir normalB;
  Vec meet;
  if (!RawPlane(faceA, pointA, normalA) || !RawPlane(faceB, pointB, normalB) ||
      !IntersectPlanes(pointA, normalA, pointB, normalB, &meet, nullptr))
    return false;
  Dir orientedA;
  Dir orientedB;
  if (!OrientedNormal(faceA, orientedA) || !OrientedNormal(faceB, orientedB)) return false;
  // The difference of two unit normals is normal to a plane that halves the corner. Normals
  // (0,0,1) and (1,0,0) give n = (1,0,-1). With meet at the origin and (-5,0,0) inside the first
  // face, the dot product below is 5, so n is kept and that face lies behind the plane.
  Vec n = orientedB - orientedA;
  LXUtils lx;
  Vec inside;
  // An interior point is needed here: the point RawPlane returns may lie anywhere on the unbounded
  // plane, even beyond the corner, and would then give the wrong sign.
  if (!lx.FaceFindInteriorVec(faceA, inside)) return false;
  // Column 1's face lies behind the plane.
  const bool keep = Vec::Dot(n, meet - inside) > 0.0;
  if (!keep) n = -n;
  if (flipped != nullptr) *flipped = !keep;
  point = meet;
  normal = Dir::FromVec(n);
  return true;
}

// The normal points into the column, from its start towards its end, for mitred and open starts
// alike.
bool ContourFlange::CalculateStartPlane(int column, Vec& point, Dir& normal) const {
  const int count = GetNumColumns();
  if (column < 0 || column >= count) return false;
  if (column == 0 && m_isOpen) return CalculateOpenStartPlane(point, normal);
  // In a closed flange the last column precedes column 0: with 4 columns, column 0 starts at the
  // mitre between 3 and 0.
  const int previous = column == 0 ? count - 1 : column - 1;
  return CalculateSymmetryPlane(previous, column, point, normal, nullptr);
}

// The normal points out of the column at its end, so start and end normals both run along the
// column. In a closed flange the last column ends at its mitre with column 0.
bool ContourFlange::CalculateEndPlane(int column, Vec& point, Dir& normal) const {
  const int count = GetNumColumns();
  if (column < 0 || column >= count) return false;
  if (column == count - 1 && m_isOpen) return CalculateOpenEndPlane(point, normal);
  const int next = column == count - 1 ? 0 : column + 1;
  return CalculateSymmetryPlane(column, next, point, normal, nullptr);
}

namespace {

// The vertex of the column whose projection onto the base line lies on the asked side of the
// mitre plane farthest from where the line meets that plane.
bool FarthestEnd(const ContourFlange& flange, int column, const Vec& mitrePoint,
                 const Dir& mitreNormal, bool inFront, Vec& found, Vec& meet) {
  // The unbounded line is used on purpose: CalculateBaseEdge would ask for the open end planes,
  // which are computed through this function, and the calls would never end.
  Vec linePoint;
  Dir lineDirection;
  if (!flange.CalculateBaseLine(column, linePoint, lineDirection)) return false;
  meet = Vec::Zero();
  IntersectLineWithPlane(linePoint, lineDirection, mitrePoint, mitreNormal, &meet);
  std::vector<int32_t> vertices;
  flange.GetColumnLayerFaceVertices(column, vertices);
  LXUtils lx;
  double best = 0.0;
  bool any = false;
  for (int32_t vertex : vertices) {
    Vec position;
    if (lx.GetAnalyticData(vertex, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_point)
      continue;
    Vec x;
    // Distances are measured along the base line only, so how high a vertex sits above the base
    // has no influence.
    ProjectPointOntoLine(x, position, meet, lineDirection);
    const double side = Vec::Dot(x - mitrePoint, mitreNormal);
    // A vertex that projects exactly onto the mitre plane belongs to neither side and is skipped.
    if (inFront ? side <= 0.0 : side >= 0.0) continue;
    const double distance = Vec::DistanceTo(x, meet);
    // With meet at 0 and the normal along the line, projections at 3, 8 and -2 give 8 in front and
    // -2 behind.
    if (distance > best) {
      best = distance;
      found = x;
      any = true;
    }
  }
  return any;
}

}  // namespace

// An open end has no neighbour to mitre with, so the plane is set square to the base line at the
// column's farthest vertex. At least two columns are needed, because the mitre with the one before
// tells which way is outwards.
bool ContourFlange::CalculateOpenEndPlane(Vec& point, Dir& normal) const {
  const int count = GetNumColumns();
  if (!m_isOpen || count < 2) return false;
  Vec mitrePoint;
  Dir mitreNormal;
  if (!CalculateSymmetryPlane(count - 2, count - 1, mitrePoint, mitreNormal, nullptr)) return false;
  Vec end;
  Vec meet;
  if (!FarthestEnd(*this, count - 1, mitrePoint, mitreNormal, true, end, meet)) return false;
  point = end;
  // From the mitre towards the free end, hence out of the column, as CalculateEndPlane has it for
  // mitred ends.
  normal = Dir::FromVec(end - meet);
  return true;
}

// Mirror of CalculateOpenEndPlane: column 0 lies behind its mitre with column 1, so the search
// runs on the negative side.
bool ContourFlange::CalculateOpenStartPlane(Vec& point, Dir& normal) const {
  if (!m_isOpen || GetNumColumns() < 2) return false;
  Vec mitrePoint;
  Dir mitreNormal;
  if (!CalculateSymmetryPlane(0, 1, mitrePoint, mitreNormal, nullptr)) return false;
  Vec start;
  Vec meet;
  if (!FarthestEnd(*this, 0, mitrePoint, mitreNormal, false, start, meet)) return false;
  point = start;
  // From the free end towards the mitre, hence into the column; the operands are the reverse of
  // those for the open end.
  normal = Dir::FromVec(meet - start);
  return true;
}

// Cuts the base line with the column's start and end planes. On failure start may already have
// been written, so the outputs count only when true is returned.
bool ContourFlange::CalculateBaseEdge(int column, Vec& start, Vec& end, Dir& direction) const {
  if (column < 0 || column >= GetNumColumns()) return false;
  Vec linePoint;
  Dir lineDirection;
  if (!CalculateBaseLine(column, linePoint, lineDirection)) return false;
  Vec planePoint;
  Dir planeNormal;
  if (!CalculateStartPlane(column, planePoint, planeNormal) ||
      !IntersectLineWithPlane(linePoint, lineDirection, planePoint, planeNormal, &start))
    return false;
  if (!CalculateEndPlane(column, planePoint, planeNormal) ||
      !IntersectLineWithPlane(linePoint, lineDirection, planePoint, planeNormal, &end))
    return false;
  // Taken from the two points and not from lineDirection, whose sense is arbitrary, so it runs
  // from start to end.
  direction = Dir::FromVec(end - start);
  return true;
}

bool ContourFlange::CalculateBaseEdge(int column, Vec& start, Dir& direction) const {
  Vec end;
  return CalculateBaseEdge(column, start, end, direction);
}

// Chains one rigid step per column, from column 0 up to the one asked for. A base edge that fails
// anywhere on the way fails the whole transform, even if the target column itself is sound.
bool ContourFlange::CalculateColumnXform(int column, Xform& out) const {
  if (column < 0 || column >= GetNumColumns()) return false;
  Xform x;
  Vec basePoint;
  Dir axis;
  // Column 0 takes no steps, so it needs no rotation axis and its base face is not read.
  if (column > 0 && !RawPlane(GetBaseFaceForColumn(column), basePoint, axis)) return false;
  Vec previousStart;
  Vec previousEnd;
  Dir previousDirection;
  // A base edge that cannot be made gives no transform.
  if (!CalculateBaseEdge(0, previousStart, previousEnd, previousDirection)) return false;
  for (int i = 1; i <= column; ++i) {
    Vec start;
    Vec end;
    Dir direction;
    if (!CalculateBaseEdge(i, start, end, direction)) return false;
    Xform step;
    Xform::RotationBetweenDirs(step, previousDirection, direction, &axis);
    const Vec from = (previousStart + previousEnd) * 0.5;
    const Vec to = (start + end) * 0.5;
    // The translation brings the middle of the previous edge onto the middle of this one after the
    // rotation. For edges (0,0,0)-(10,0,0) and (10,0,0)-(10,6,0), a quarter turn about z takes
    // (5,0,0) to (0,5,0), and the target (10,3,0) leaves t = (10,-2,0). Edges of unequal length
    // thus share their middles, not their ends.
    const Vec t = to - Xform::RotateVec(step, from);
    step.t[0] = t.x;
    step.t[1] = t.y;
    step.t[2] = t.z;
    // The new step is applied after the ones gathered so far; the order matters because rotations
    // and translations do not commute.
    Xform::Compose(x, step, x);
    previousStart = start;
    previousEnd = end;
    previousDirection = direction;
  }
  out = x;
  return true;
}

bool ContourFlange::CalculateColumnXform(int fromColumn, int toColumn, Xform& out) const {
  Xform to;
  if (!CalculateColumnXform(toColumn, to)) return false;
  // Column 0 is where the chain starts, so there is nothing to undo and the inverse is spared.
  if (fromColumn == 0) {
    out = to;
    return true;
  }
  Xform from;
  if (!CalculateColumnXform(fromColumn, from)) return false;
  // Goes back from fromColumn to column 0 first, then out to toColumn.
  Xform::Compose(out, to, Xform::GeneralInverse(from));
  return true;
}

bool ContourFlange::CalculateContourFlangePlane(Vec& position, Dir& normal) const {
  const int32_t face = GetBaseFaceForColumn(0);
  Vec point;
  Dir raw;
  Dir oriented;
  if (!RawPlane(face, point, raw) || !OrientedNormal(face, oriented)) return false;
  // With a single base plate the flange plane is the base face's own plane, with its oriented
  // normal.
  if (m_singleBasePlate) {
    position = point;
    normal = oriented;
    return true;
  }
  Vec start;
  Dir direction;
  if (!CalculateBaseEdge(0, start, direction)) return false;
  position = start;
  // With several base plates the plane passes through the start of column 0's base edge, and its
  // normal is square to both the base face normal and that edge.
  normal = Dir::UnitNormal(oriented, direction);
  return true;
}

// Takes the first column that has a top row thickness face and expresses that face's plane in the
// position of column 0, so the result does not depend on which column supplied it.
bool ContourFlange::GetMasterColumnTopRowThicknessPosition(Vec& point, Dir& normal) const {
  if (GetNumColumns() == 0) return false;
  int column = -1;
  for (int c = 0; c < static_cast<int>(m_topRowThicknessFaces.size()) && c < GetNumColumns(); ++c)
    if (!m_topRowThicknessFaces[c].empty()) {
      column = c;
      break;
    }
  if (column < 0) return false;
  const Reference* reference = m_topRowThicknessFaces[column].front();
  const int32_t face = reference != nullptr ? reference->GetEntityTag() : 0;
  Vec facePoint;
  Dir raw;
  Dir oriented;
  if (!RawPlane(face, facePoint, raw) || !OrientedNormal(face, oriented)) return false;
  if (column == 0) {
    point = facePoint;
    normal = oriented;
    return true;
  }
  Xform x;
  if (!CalculateColumnXform(column, x)) return false;
  // The column transform leads from column 0 to this column, so its inverse brings the face back.
  // The point takes the full transform, the normal only the rotation.
  const Xform back = Xform::GeneralInverse(x);
  point = Xform::TransformedPoint(back, facePoint);
  normal = Xform::RotateDir(back, oriented);
  return true;
}

bool ContourFlange::ComputeBasePlateNormalForMultiBaseNearFarSideDetermination(
    const ContourFlange* flange, int column, Dir& direction) {
  Interaction* session = flange != nullptr ? flange->GetInteraction() : nullptr;
  if (session == nullptr || flange->m_singleBasePlate) return false;
  const int32_t basePlate = flange->GetColumnBasePlate(column);
  int32_t inner = 0;
  int32_t outer = 0;
  std::vector<int32_t> edges;
  KWMUtils::JointFindInnerAndOuterFaces(session->GetVersion(), basePlate,
                                        flange->GetPlate(column, 0), inner, outer, edges);
  // Without an inner bend face there is no neighbour from which to find the base plate face.
  if (inner == 0) return false;
  LXUtils lx;
  std::set<int32_t> adjacent;
  lx.FaceAskAdjacentFaceSet(inner, adjacent);
  // The face wanted is the one of the base plate that borders the inner bend face. The set is
  // walked in rising tag order, so the lowest matching tag wins.
  for (int32_t face : adjacent)
    if (session->FaceGetPlate(face) == basePlate) {
      OrientedNormal(face, direction);
      break;
    }
  return true;
}

bool ContourFlange::ComputeColumnBaseModelEdgeAlignedDirForSingleBaseNearFarSideDetermination(
    const ContourFlange* flange, int column, Dir& direction) {
  Interaction* session = flange != nullptr ? flange->GetInteraction() : nullptr;
  if (session == nullptr || !flange->m_singleBasePlate) return false;
  std::vector<int32_t> candidates;
  std::vector<int32_t> edges;
  KWMUtils::JointCandidateFaces(session->GetVersion(), flange->GetColumnBasePlate(column),
                                flange->GetPlate(column, 0), candidates, edges);
  const int32_t baseFace = flange->GetBaseFaceForColumn(column);
  LXUtils lx;
  // Looks for a cylindrical face that shares an edge with the base face and takes the chord of the
  // first shared edge, which runs along the bend. If no candidate qualifies, direction is left as
  // it was.
  for (int32_t face : candidates) {
    if (lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_cyl)
      continue;
    std::vector<int32_t> common;
    lx.FaceFindEdgesCommon(face, baseFace, common);
    if (common.empty()) continue;
    lx.EdgeAskChordDirectionInFace(common.front(), baseFace, direction);
    return true;
  }
  return false;
}

namespace {

// The cell's face with its oriented normal and the first layer face of the plate's other side.
bool CellLayers(const ContourFlange& flange, Interaction* session, int column, int row,
                int32_t& face, int32_t& other, Dir& normal) {
  std::vector<int32_t> side1;
  Reference* reference = flange.GetReference(column, row);
  face = reference != nullptr ? reference->GetEntityTag() : 0;
  std::vector<int32_t> side2;
  KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), flange.GetPlate(column, row), &side1,
                                     &side2, nullptr);
  const bool onSide1 = std::find(side1.begin(), side1.end(), face) != side1.end();
  // A face found on neither side is treated like one on side 2, so side 1 supplies the opposite
  // layer.
  const std::vector<int32_t>& opposite = onSide1 ? side2 : side1;
  if (face == 0 || opposite.empty()) return false;
  other = opposite.front();
  return OrientedNormal(face, normal);
}

}  // namespace

bool ContourFlange::DeterminePlateLayerForClosedCornerGapMeasurement(int column, int row,
                                                                     const Dir& direction,
                                                                     const Xform& transform,
                                                                     int& first,
                                                                     int& second) const {
  // Both stay 0 on failure; ShouldSwapDominanceForEditThickness relies on this to see that no
  // layer was found.
  first = second = 0;
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  Dir baseNormal;
  Vec start;
  Dir edge;
  if (!OrientedNormal(GetBaseFaceForColumn(column), baseNormal) ||
      !CalculateBaseEdge(column, start, edge))
    return false;
  // Swapping the operands reverses the result, so side is what the edge would give if it were
  // turned to agree with direction. A dot product of exactly 0 takes the second form.
  const Dir side = Vec::Dot(edge, direction) > 0.0 ? Dir::UnitNormal(edge, baseNormal)
                                                   : Dir::UnitNormal(baseNormal, edge);
  int32_t face = 0;
  int32_t other = 0;
  Dir faceNormal;
  if (!CellLayers(*this, session, column, row, face, other, faceNormal)) return false;
  const bool identity = Xform::IsIdentityRotation(transform, false) &&
                        Xform::HasNoTranslation(transform);
  // Untransformed, with the face normal parallel to the base normal, the dot product with side
  // would be zero apart from rounding, so the cell's own face is put first by rule. Otherwise a
  // normal against side wins: side (0,1,0) and normal (0,-1,0) give -1, so the face comes first.
  bool faceFirst = true;
  if (!identity || !Dir::IsParallel(faceNormal, baseNormal))
    faceFirst = Vec::Dot(Xform::RotateDir(transform, faceNormal), side) < 0.0;
  first = faceFirst ? face : other;
  second = faceFirst ? other : face;
  return true;
}

bool ContourFlange::DeterminePlateLayerForCornerGapMeasurement(int column, int row,
                                                               const Dir& direction,
                                                               const Xform& directionXform,
                                                               const Xform& faceXform,
                                                               int& first, int& second) const {
  first = second = 0;
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const Vec w = Xform::RotateVec(directionXform, direction);
  int32_t face = 0;
  int32_t other = 0;
  Dir faceNormal;
  if (!CellLayers(*this, session, column, row, face, other, faceNormal)) return false;
  const Vec n = Xform::RotateVec(faceXform, faceNormal);
  const double dot = Vec::Dot(n, w);
  auto identity = [](const Xform& x) {
    return Xform::IsIdentityRotation(x, false) && Xform::HasNoTranslation(x);
  };
  // Here the face whose normal agrees with w comes first. A perpendicular or zero w picks the
  // cell's own face, but only when both transforms are the identity; with any other transform a
  // dot product of 0 puts the opposite layer first.
  const bool faceFirst = identity(directionXform) && identity(faceXform) &&
                                 std::fabs(dot) < kPerpendicular
                             ? true
                             : dot > 0.0;
  first = faceFirst ? face : other;
  second = faceFirst ? other : face;
  return true;
}

bool ContourFlange::ShouldSwapDominanceForEditThickness(
    const std::pair<ContourFlange*, std::pair<int, int>>& position) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const int column = position.second.first;
  const int row = position.second.second;
  int first = 0;
  int far = 0;
  const Xform& identity = Xform::Identity();
  if (!m_singleBasePlate) {
    Dir w = ZeroDir();
    Dir found = ZeroDir();
    // If no base plate normal is found, w stays zero and the call below falls back to the cell's
    // own face as the first layer.
    if (ComputeBasePlateNormalForMultiBaseNearFarSideDetermination(this, column, found)) w = found;
    DeterminePlateLayerForCornerGapMeasurement(column, row, w, identity, identity, first, far);
  } else {
    int32_t inner = 0;
    int32_t outer = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointFindInnerAndOuterFaces(session->GetVersion(), GetColumnBasePlate(column),
                                          GetPlate(column, 0), inner, outer, edges);
    const int32_t baseFace = GetBaseFaceForColumn(column);
    LXUtils lx;
    Dir w = ZeroDir();
    // The inner bend face is tried first; the outer one serves only if the inner is missing or
    // shares no edge with the base face.
    for (int32_t bendFace : {inner, outer}) {
      if (bendFace == 0) continue;
      std::vector<int32_t> common;
      lx.FaceFindEdgesCommon(bendFace, baseFace, common);
      if (common.empty()) continue;
      lx.EdgeAskChordDirectionInFace(common.front(), baseFace, w);
      break;
    }
    // With no bend edge there is no direction to measure along, so far stays 0 and the answer is
    // false.
    if (!IsZeroVector(w))
      DeterminePlateLayerForClosedCornerGapMeasurement(column, row, w, identity, first, far);
  }
  if (far == 0) return false;
  std::vector<int32_t> side1;
  KWMUtils::PlateAskLayerFacesBySide(session->GetVersion(), GetPlate(column, row), &side1, nullptr,
                                     nullptr);
  // The swap is wanted when the second layer, the one farther from the measurement, is on side 1
  // of the plate.
  return std::find(side1.begin(), side1.end(), far) != side1.end();
}

void ContourFlange::GetColumnLayerFaceVertices(int column, std::vector<int32_t>& vertices) const {
  Interaction* session = GetInteraction();
  if (session == nullptr || column < 0 || column >= GetNumColumns()) return;
  LXUtils lx;
  for (int r = 0; r < static_cast<int>(m_columns[column].size()); ++r) {
    std::vector<int32_t> faces;
    KWMUtils::PlateAskLayerFaces(session->GetVersion(), GetPlate(column, r), faces, nullptr);
    for (int32_t face : faces) {
      std::vector<int32_t> own;
      lx.FaceAskVertices(face, own);
      // Appends without clearing, and a vertex shared by several faces appears several times.
      // FarthestEnd is unaffected, as an equal distance does not replace its best.
      vertices.insert(vertices.end(), own.begin(), own.end());
    }
  }
}

// Adds this flange's entries to a cache that other flanges may share: keys are tags or flange and
// index pairs, and nothing already there is cleared.
void ContourFlange::BuildCachedData(ContourFlangeDataCache& cache) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  auto* self = const_cast<ContourFlange*>(this);
  const int rows = GetNumRows();
  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(GetBody());
  for (int c = 0; c < GetNumColumns(); ++c) {
    std::vector<int> faces;
    GetTopRowThicknessFaceTagsForColumn(c, faces);
    // Top row thickness faces get the row index one past the last row, which keeps them apart from
    // real cells: with 3 rows, cells use 0 to 2 and these faces use 3.
    for (int face : faces) cache.thicknessFacePositions[face].push_back({self, {c, rows}});
    for (int r = 0; r < static_cast<int>(m_columns[c].size()); ++r)
      cache.platePositions[GetPlate(c, r)].push_back({self, {c, r}});

    const std::vector<int32_t> chain = ColumnChain(c);
    // A bend joins two neighbours of the chain, so 3 chain entries give 2 bends, and bends[k] lies
    // between entries k and k + 1. Bends stay 0 where a chain entry is 0 or the body has no
    // parameters.
    std::vector<int32_t> bends(chain.size() > 0 ? chain.size() - 1 : 0, 0);
    for (size_t i = 1; i < chain.size(); ++i)
      if (parameters != nullptr && chain[i - 1] != 0 && chain[i] != 0)
        bends[i - 1] = KWMUtils::JointFacesFeature(session->GetVersion(), chain[i - 1], chain[i],
                                                   *parameters, nullptr, nullptr);
    for (size_t k = 0; k < bends.size(); ++k)
      if (bends[k] != 0)
        cache.bendPositions[bends[k]].push_back({self, {c, static_cast<int>(k)}});
    // A 0 is stored for a missing bend too, so that the entries of a row stay in step with the
    // column numbers.
    for (int k = 0; k < rows; ++k)
      cache.rowBends[{self, k}].push_back(static_cast<size_t>(k) < bends.size() ? bends[k] : 0);
    cache.basePlatesForColumns[chain.front()].push_back({self, c});

    Dir side;
    const bool found =
        m_singleBasePlate
            ? ComputeColumnBaseModelEdgeAlignedDirForSingleBaseNearFarSideDetermination(this, c,
                                                                                      side)
            : ComputeBasePlateNormalForMultiBaseNearFarSideDetermination(this, c, side);
    // A failed search still stores an entry, with the zero direction, so each column has its key.
    cache.columnSideDirections[{self, c}] = found ? side : ZeroDir();
  }
}

}  // namespace ZEMUNIT015
