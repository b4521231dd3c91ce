// The positioner's lifetime, its planes and replacement type, the determination under a
// partition mark, and the maps carried over to the host's alternate body.
#include "solver/constructions/ContourFlangeBendPositioner.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <vector>

#include "edits/Model.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/Connector.h"

namespace ZEMUNIT015 {

namespace {

// Absolute, in the model's length unit. With radius 3, a plane 3.000000005 away from the axis
// point counts as touching and one 3.0000001 away does not.
constexpr double kTouchTolerance = 1e-8;

// The single alternate the host gives for an entity; 0 unless there is exactly one.
int SingleAlternate(int entity, int kernelClass) {
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, kernelClass, alternates);
  // None and several both give 0, so callers treat an ambiguous answer as a missing one.
  return alternates.size() == 1 ? alternates.front() : 0;
}

bool HostKeepsAlternates() {
  return ZEM::StaticData::GetGetAlternateBodyCallback() != nullptr &&
         ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
}

// Whether a cylinder of the radius about the axis touches the plane.
bool Touches(const Vec& axisPoint, double radius, const Vec& planePoint, const Dir& planeNormal) {
  return std::abs(DistancePointToPlane(axisPoint, planePoint, planeNormal) - radius) <=
         kTouchTolerance;
}

// The bend plane's normal: across the axis and its image in column 1.
Dir BendPlaneNormal(const Dir& axis, const Xform& column1) {
  return Dir::UnitNormal(axis, Xform::RotateDir(column1, axis));
}

}  // namespace

// Settles the planes and the replacement type without building a body. DetermineBendPlanes has to
// run before DetermineEndCapReplacementType, which compares face normals with the bend plane
// directions. A null flange is tolerated: the body, symmetry planes and column transform then keep
// their defaults.
ContourFlangeBendPositioner::ContourFlangeBendPositioner(
    ContourFlange* contourFlange, int column, int row, int bendFeature,
    const MasterColumnBendData& masterColumnBendData, const double* cornerGaps)
    : m_contourFlange(contourFlange),
      m_column(column),
      m_row(row),
      m_bendFeature(bendFeature),
      m_masterColumnBendData(masterColumnBendData) {
  if (m_contourFlange != nullptr) m_body = m_contourFlange->GetBody();
  m_columnTransform = Xform::Identity();
  DetermineBendPlanes();
  if (m_contourFlange != nullptr) {
    const int columns = m_contourFlange->GetNumColumns();
    // Neighbours wrap around the flange. With 4 columns, column 0 gets previous 3 and next 1, and
    // column 3 gets next 0; a single column is its own neighbour on both sides.
    int previous = column - 1;
    if (previous < 0) previous = columns - 1;
    int next = column + 1;
    if (next > columns - 1) next = 0;
    // A column without neighbours keeps the zero planes.
    m_contourFlange->CalculateSymmetryPlane(previous, column, m_symmetryPlanePoints[0],
                                            m_symmetryPlaneNormals[0], nullptr);
    m_contourFlange->CalculateSymmetryPlane(column, next, m_symmetryPlanePoints[1],
                                            m_symmetryPlaneNormals[1], nullptr);
    m_contourFlange->CalculateColumnXform(column, m_columnTransform);
  }
  // Null corner gaps mean zero gaps, which leaves the end planes on the symmetry planes.
  const double gaps[2] = {cornerGaps != nullptr ? cornerGaps[0] : 0.0,
                          cornerGaps != nullptr ? cornerGaps[1] : 0.0};
  // The first plane moves along its normal and the second against its own. If both normals point
  // along +x, planes at 0 and 100 with gaps 2 and 3 end up at 2 and 97.
  m_endPlanePoints[0] = m_symmetryPlanePoints[0] + gaps[0] * m_symmetryPlaneNormals[0];
  m_endPlanePoints[1] = m_symmetryPlanePoints[1] - gaps[1] * m_symmetryPlaneNormals[1];
  DetermineEndCapReplacementType();
}

// The positioner owns the tool bodies, so handles from the plate body getters are of no use after
// it is gone. The session is reached through the flange, which therefore has to outlive the
// positioner.
ContourFlangeBendPositioner::~ContourFlangeBendPositioner() {
  Interaction* session = m_contourFlange != nullptr ? m_contourFlange->GetInteraction() : nullptr;
  if (session == nullptr) return;
  LXUtils& lx = session->GetLXUtils();
  for (int body : m_toolBodies) {
    // A tag may have stopped being an entity since it was recorded; such tags are skipped.
    if (!lx.EntityIs(body)) continue;
    ZEMBody tool(body);
    tool.Delete(session->GetVersion());
  }
}

int ContourFlangeBendPositioner::GetTargetBSurfEndCapIntersectionEdge(int index) const {
  return index == 0 || index == 1 ? m_targetEndCapIntersectionEdges[index] : 0;
}

// Flips the directions only. The replacement type was chosen in the constructor and is not worked
// out again here.
void ContourFlangeBendPositioner::TestReverseBendPlaneDirection() {
  m_bendPlaneDirectionBefore = -m_bendPlaneDirectionBefore;
  m_bendPlaneDirectionAfter = -m_bendPlaneDirectionAfter;
}

void ContourFlangeBendPositioner::DetermineBendPlanes() {
  Xform column1 = Xform::Identity();
  // The master data is in master column coordinates, so column 1's transform is used here whatever
  // m_column is. Index 1 below picks the outer cylinder's axis.
  if (m_contourFlange != nullptr) m_contourFlange->CalculateColumnXform(1, column1);
  const MasterColumnBendData& data = m_masterColumnBendData;
  m_bendPlanePointBefore = data.axisPointsBefore[1];
  m_bendPlaneDirectionBefore = BendPlaneNormal(data.axisDirectionsBefore[1], column1);
  m_bendPlanePointAfter = data.axisPointsAfter[1];
  m_bendPlaneDirectionAfter = BendPlaneNormal(data.axisDirectionsAfter[1], column1);
}

// A side is whole when both its near-side faces end up on the same cylinder, and split otherwise.
// Touching (inner, inner) before and (inner, outer) after gives WholeToSplit, that is two caps in
// the target against four in the tool bodies.
void ContourFlangeBendPositioner::DetermineEndCapReplacementType() {
  const MasterColumnBendData& data = m_masterColumnBendData;
  GeometryBase* inner = nullptr;
  GeometryBase* outer = nullptr;
  if (data.connector != nullptr) {
    inner = data.connector->GetInnerCylinderGeometry();
    outer = data.connector->GetOuterCylinderGeometry();
  }
  // Which cylinder each near-side face touches; a face parallel to the bend plane takes the
  // other's.
  auto classify = [&](const Vec& axisPoint, double radius, const Vec* points, const Dir* normals,
                      const Dir& bendPlane, GeometryBase** cylinders, bool touches[2]) {
    for (int i = 0; i < 2; ++i) {
      // Only the inner radius is tested; a face that does not touch the inner cylinder is taken to
      // belong to the outer one.
      touches[i] = Touches(axisPoint, radius, points[i], normals[i]);
      cylinders[i] = touches[i] ? inner : outer;
    }
    // If both faces are parallel to the bend plane, this first branch wins and the low face
    // follows the high one.
    if (Dir::IsParallel(normals[0], bendPlane)) {
      cylinders[0] = cylinders[1];
      touches[0] = touches[1];
    } else if (Dir::IsParallel(normals[1], bendPlane)) {
      cylinders[1] = cylinders[0];
      touches[1] = touches[0];
    }
  };
  bool before[2], after[2];
  classify(data.axisPointsBefore[0], data.radiiBefore[0], data.nearSideFacePointsBefore,
           data.nearSideFaceNormalsBefore, m_bendPlaneDirectionBefore, &m_faceCylinders[0],
           before);
  classify(data.axisPointsAfter[0], data.radiiAfter[0], data.nearSideFacePointsAfter,
           data.nearSideFaceNormalsAfter, m_bendPlaneDirectionAfter, &m_faceCylinders[2], after);
  // The flags are compared rather than the cylinder pointers, because without a connector the
  // pointers are all null and would look equal.
  const bool wholeBefore = before[0] == before[1];
  const bool wholeAfter = after[0] == after[1];
  if (wholeBefore)
    m_replacementType = wholeAfter ? ContourFlangeBendEndCapReplacementTypeWholeToWhole
                                   : ContourFlangeBendEndCapReplacementTypeWholeToSplit;
  else
    m_replacementType = wholeAfter ? ContourFlangeBendEndCapReplacementTypeSplitToWhole
                                   : ContourFlangeBendEndCapReplacementTypeSplitToSplit;
}

// Works as a transaction: marks the partitions, splits and builds, then rolls back to the marks on
// failure. Row 0 is refused because the low plate is row - 1.
bool ContourFlangeBendPositioner::DetermineReplacementTopols() {
  if (m_row == 0 || m_contourFlange == nullptr) return false;
  const MasterColumnBendData& data = m_masterColumnBendData;
  // Carries the heal planes from the master column to this one, points by the full transform and
  // normals by rotation alone. The matching reads these members, so they must be set before the
  // switch below.
  for (int i = 0; i < 2; ++i) {
    m_healPlanePointsBefore[i] =
        Xform::TransformedPoint(m_columnTransform, data.healPlanePointsBefore[i]);
    m_healPlaneNormalsBefore[i] = Xform::RotateDir(m_columnTransform, data.healPlaneNormalsBefore[i]);
    m_healPlanePointsAfter[i] =
        Xform::TransformedPoint(m_columnTransform, data.healPlanePointsAfter[i]);
    m_healPlaneNormalsAfter[i] = Xform::RotateDir(m_columnTransform, data.healPlaneNormalsAfter[i]);
  }
  LXUtils& lx = Lx();
  const int32_t partition = GetEntityPartition(m_body.GetTag());
  const int32_t previous = lx.GetCurrentPartition();
  // The current partition is changed only when the body's partition is known and differs, and it
  // is put back at the end on success and failure alike.
  const bool switched = partition != 0 && partition != previous;
  if (switched) lx.PartitionSetCurrent(partition);

  std::vector<int> marks;
  const int32_t mark =
      lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false);
  if (mark != 0) marks.push_back(mark);
  // The host's copy is split along with the target, so it rolls back with it.
  if (HostKeepsAlternates()) {
    const int alternate = SingleAlternate(m_body.GetTag(), LX_CLASS_body);
    const int32_t alternatePartition = alternate != 0 ? GetEntityPartition(alternate) : 0;
    // An alternate in the target's own partition is already covered by the first mark.
    if (alternatePartition != 0 && alternatePartition != partition) {
      const int32_t alternateMark = lx.PartitionMakePmark(alternatePartition, nullptr, nullptr,
                                                          nullptr, false, false, false);
      if (alternateMark != 0) marks.push_back(alternateMark);
    }
  }

  // Without a mark nothing made could be undone.
  bool succeeded = mark != 0;
  if (succeeded) {
    // The whole routine serves both types with a whole tool side. WholeToSplit first cuts the
    // target's caps, after which it can be matched just like SplitToSplit.
    switch (m_replacementType) {
      case ContourFlangeBendEndCapReplacementTypeWholeToWhole:
      case ContourFlangeBendEndCapReplacementTypeSplitToWhole:
        succeeded = DetermineReplacementTopolsWithWholeEndCaps();
        break;
      case ContourFlangeBendEndCapReplacementTypeWholeToSplit:
        succeeded = SplitTargetEndCaps() && DetermineReplacementTopolsWithSplitEndCaps();
        break;
      case ContourFlangeBendEndCapReplacementTypeSplitToSplit:
        succeeded = DetermineReplacementTopolsWithSplitEndCaps();
        break;
      default:
        succeeded = false;
    }
    // Has to come last, since the matching works on the target's own tags and this step swaps the
    // map keys for alternate tags.
    succeeded = succeeded && ConvertReplacementsToAlternateEntities();
  }
  // Applied after the work is done, so a forced failure runs the full roll-back.
  succeeded = succeeded && !m_forceFailure;
  if (!succeeded) {
    // The roll-back removes the bodies; they are not deleted one by one.
    m_toolBodies.clear();
    // These handles and the maps and cache below hold tags that the roll-back makes stale.
    m_lowPlateToolBody = ZEMBody();
    m_highPlateToolBody = ZEMBody();
    m_replacementFaces.clear();
    m_replacementEdges.clear();
    m_replacementVertices.clear();
    m_alternateEntityCache.clear();
    Model::RollPartitions(marks);
  }
  // The marks must still exist for the roll-back above, so they are removed only now.
  const bool removed = Model::RemovePMarks(marks);
  if (switched) lx.PartitionSetCurrent(previous);
  return succeeded && removed;
}

// Rekeys the three maps from target tags to alternate tags and leaves the tool tags alone: face 12
// -> 40 with alternate 112 becomes 112 -> 40. Without both host callbacks the maps stay keyed by
// target tags.
bool ContourFlangeBendPositioner::ConvertReplacementsToAlternateEntities() {
  if (!HostKeepsAlternates()) return true;
  std::vector<int> bodies;
  ZEM::StaticData::GetAlternateEntities(m_body.GetTag(), LX_CLASS_body, bodies);
  if (bodies.size() != 1) return false;
  std::map<int, int> faces;
  for (const auto& [face, tool] : m_replacementFaces) {
    const int alternate = GetAlternateEntity(face, LX_CLASS_face);
    // One entity without a single alternate fails the conversion. The members are replaced only
    // after all three loops pass, so no map is left half converted.
    if (alternate == 0) return false;
    faces[alternate] = tool;
  }
  EdgeMap edges;
  for (const auto& [edge, tool] : m_replacementEdges) {
    const int alternate = GetAlternateEntity(edge, LX_CLASS_edge);
    if (alternate == 0) return false;
    edges[alternate] = tool;
  }
  std::map<int, int> vertices;
  for (const auto& [vertex, tool] : m_replacementVertices) {
    const int alternate = GetAlternateEntity(vertex, LX_CLASS_vertex);
    if (alternate == 0) return false;
    vertices[alternate] = tool;
  }
  m_replacementFaces = std::move(faces);
  m_replacementEdges = std::move(edges);
  m_replacementVertices = std::move(vertices);
  return true;
}

int ContourFlangeBendPositioner::GetAlternateEntity(int entity, int kernelClass) {
  const auto cached = m_alternateEntityCache.find(entity);
  // SplitTargetEndCaps fills the cache for the entities around its new edges, and those pairs take
  // precedence over the host's answer. A cached 0 counts as no entry.
  if (cached != m_alternateEntityCache.end() && cached->second != 0) return cached->second;
  return SingleAlternate(entity, kernelClass);
}

}  // namespace ZEMUNIT015
