// A face swept from a planar profile whose b-curve edge changed: the new profile curve is made
// (from the solver's b-curve, or by moving the control points at the edge's moved ends, the
// polygon between them stretched along the chord and kept across it), swept along the
// profile's plane normal into the face's replacement surface, and stored for the profile edge.
#include <lithocore/lx.h>

#include <map>

#include "foundation/Assertions.h"
#include "foundation/Orderings.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/core/Solver.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The current partition switched to the entity's for a scope.
class PartitionSwitch {
 public:
  // Both members are read from lx before any switch, so m_previous is the partition to go back to.
  PartitionSwitch(LXUtils& lx, int32_t entity) : m_lx(lx), m_previous(lx.GetCurrentPartition()) {
    const int32_t partition = lx.EntityAskPartition(entity);
    // An entity that reports partition 0, or one already in the current partition, causes no
    // switch, and the destructor then has nothing to restore.
    m_switched = partition != 0 && partition != m_previous;
    if (m_switched) lx.PartitionSetCurrent(partition);
  }
  ~PartitionSwitch() {
    if (m_switched) m_lx.PartitionSetCurrent(m_previous);
  }
  PartitionSwitch(const PartitionSwitch&) = delete;
  PartitionSwitch& operator=(const PartitionSwitch&) = delete;

 private:
  LXUtils& m_lx;
  int32_t m_previous;
  bool m_switched = false;
};

// Only the control points are asked for; the null arguments leave out the rest of the description.
std::vector<Vec> ControlPolygon(LXUtils& lx, int32_t curve) {
  std::vector<Vec> polygon;
  lx.BcurveDescribe(curve, nullptr, nullptr, &polygon, nullptr, nullptr, nullptr, nullptr, nullptr,
                    nullptr);
  return polygon;
}

}  // namespace

// Returns the surface and hands the curve out through newCurve. The early returns all give 0 and
// leave newCurve at 0, with nothing stored for the profile edge.
int32_t FaceChanger::CreateSweptSurfaceForChangedBcurveProfile(int32_t face,
                                                               const ChangedGeomData& change,
                                                               bool& sense, int32_t& newCurve) {
  newCurve = 0;
  int32_t profileEdge = 0;
  if (updateManager == nullptr || !updateManager->EntityIsProfileSweptFace(face, &profileEdge)) {
    Assertions::Check(false, "a changed b-curve profile face is swept from a profile edge");
    return 0;
  }
  LXUtils& lx = interaction->GetLXUtils();
  Profile* profile = nullptr;
  if (!interaction->IsProfileWireEntity(profileEdge, &profile) || profile == nullptr) return 0;
  const Dir sweep = profile->GetPlaneNormal();

  const BcurveChangeData& bcurve = change.GetBcurveChangedData();
  bool fromSolver = false;
  int32_t curve = 0;
  // A valid curve from the solver wins; only without one is the old curve reshaped from the moves
  // of its ends.
  if (bcurve.solvedBcurve.IsValid()) {
    curve = bcurve.solvedBcurve.CreateCurve(lx.EntityAskPartition(profileEdge));
    fromSolver = true;
  } else {
    curve = RegenerateProfileCurve(profileEdge, change, sweep);
  }
  if (curve == 0) return 0;

  // The curve was given its partition explicitly, but SweptCreate takes none, so the profile
  // edge's partition is made current for the rest of this function.
  PartitionSwitch partition(lx, profileEdge);
  const int32_t surface = lx.SweptCreate(curve, sweep);
  // Asked for the face's sense only; the geometry it returns is not used.
  lx.TopolAskOrientedGeometry(face, sense);
  Interaction::SetProfileBcurveChangeData(interaction, profileEdge, BcurveData(curve));
  // Must run while the profile edge still carries its old curve, since the vertex moves are
  // measured from that curve to the new one. In the other branch the end moves were the input.
  if (fromSolver) AddVertexChangesForRegeneratedProfile(profileEdge, curve);
  // The caller hands the curve on as the profile edge's new geometry: it goes with this face
  // changer, not before the toolkit has seen it.
  temporaryCurves.push_back(curve);
  newCurve = curve;
  return surface;
}

// Tries the edge's own curve first and turns to a rebuilt copy only when an end vertex does not
// lie on a control point. Returns a new curve, or 0; the edge's curve itself is not edited.
int32_t FaceChanger::RegenerateProfileCurve(int32_t profileEdge, const ChangedGeomData& change,
                                            const Dir& sweep) {
  const BcurveChangeData& bcurve = change.GetBcurveChangedData();
  if (bcurve.endTransforms.size() != 2) {
    Assertions::Check(false, "a b-curve profile change moves the edge's two ends");
    return 0;
  }
  LXUtils& lx = interaction->GetLXUtils();
  const int32_t curve = lx.TopolAskGeometry(profileEdge);
  std::vector<Vec> polygon = ControlPolygon(lx, curve);
  // Both maps are keyed by control point index, so their order is the order along the polygon.
  std::map<int, Vec> positions;
  std::map<int, Dir> directions;
  // Flagged: the vertex at that parameter is no control point.
  std::map<double, bool, DoubleLessThan> parameters;
  for (const auto& entry : bcurve.endTransforms) {
    const int32_t vertex = entry.first;
    const bool mapped = MapVertexToControlPoint(vertex, polygon, change, positions, directions);
    double parameter = 0.0;
    lx.CurveParameteriseVector(curve, lx.VertexAskPosition(vertex), &parameter, nullptr);
    parameters.emplace(parameter, !mapped);
  }
  bool flagged = false;
  int looked = 0;
  for (const auto& entry : parameters) {
    if (looked++ == 2) break;
    flagged = flagged || entry.second;
  }
  if (!flagged) return GenerateBcurveForChangedControlPoint(curve, sweep, positions, directions);

  // An end off the control points: rebuild the curve so that its ends are control points.
  const int32_t rebuilt = lx.BcurveRebuild(curve, nullptr, nullptr);
  if (rebuilt == 0) return 0;
  positions.clear();
  // The indices must come from the rebuilt curve's own polygon, which need not match the old one.
  // If an end still meets no control point, fewer than two positions are found and the next call
  // returns 0.
  polygon = ControlPolygon(lx, rebuilt);
  for (const auto& entry : bcurve.endTransforms)
    MapVertexToControlPoint(entry.first, polygon, change, positions, directions);
  const int32_t made = GenerateBcurveForChangedControlPoint(rebuilt, sweep, positions, directions);
  // The rebuilt curve is only a stepping stone. The result is created from a description of it, so
  // it is deleted whether or not that succeeded.
  lx.EntityDelete(rebuilt);
  return made;
}

// Compares the vertex's position before the move with the polygon and records the moved position,
// plus a tangent if one is given. The first matching index wins where control points coincide.
// True means a control point was found, even if the vertex has no move.
bool FaceChanger::MapVertexToControlPoint(int32_t vertex, const std::vector<Vec>& polygon,
                                          const ChangedGeomData& change,
                                          std::map<int, Vec>& positions,
                                          std::map<int, Dir>& directions) {
  const Vec position = interaction->GetLXUtils().VertexAskPosition(vertex);
  for (size_t k = 0; k < polygon.size(); ++k) {
    if (!Vec::IsEqual(polygon[k], position)) continue;
    const BcurveChangeData& bcurve = change.GetBcurveChangedData();
    const auto moved = bcurve.endTransforms.find(vertex);
    if (moved != bcurve.endTransforms.end())
      positions[static_cast<int>(k)] = position + moved->second;
    const auto tangent = bcurve.endTangentDirs.find(vertex);
    if (tangent != bcurve.endTangentDirs.end()) directions[static_cast<int>(k)] = tangent->second;
    return true;
  }
  return false;
}

int32_t FaceChanger::GenerateBcurveForChangedControlPoint(int32_t curve, const Dir& sweep,
                                                          const std::map<int, Vec>& positions,
                                                          const std::map<int, Dir>& directions) {
  // Two ends that landed on the same control point share one key, so they are turned away here as
  // well.
  if (positions.size() != 2) {
    Assertions::Check(false, "a changed control polygon moves two points");
    return 0;
  }
  BcurveData description(curve);
  std::vector<Vec> polygon = description.vertices;
  // The map is sorted, so i is always below j; the neighbours i + 1 and j - 1 used later then lie
  // between the moved points.
  const int i = positions.begin()->first;
  const int j = positions.rbegin()->first;
  const auto di = directions.find(i);
  const auto dj = directions.find(j);
  // A null direction means that no tangent is prescribed at that end.
  if (!MoveControlPoints(polygon, sweep, i, j, positions.begin()->second,
                         positions.rbegin()->second, di != directions.end() ? &di->second : nullptr,
                         dj != directions.end() ? &dj->second : nullptr))
    return 0;
  if (!description.SetVertices(polygon)) return 0;
  LXUtils lx;
  return description.CreateCurve(lx.EntityAskPartition(curve));
}

// Reshapes the polygon in place; on false it may be partly changed, so the caller must drop it.
// Example without tangents: points (0,0), (1,1), (3,1), (4,0) with the last moved to (8,0) have
// chord lengths 4 and 8, so scale is 2. The inner points go from 1 and 3 along the chord to 2 and
// 6, keeping their height: (2,1) and (6,1).
bool FaceChanger::MoveControlPoints(std::vector<Vec>& polygon, const Dir& sweep, int i, int j,
                                    const Vec& pi, const Vec& pj, const Dir* di, const Dir* dj) {
  const int n = static_cast<int>(polygon.size());
  if (i < 0 || i >= n || j < 0 || j >= n || i == j) {
    Assertions::Check(false, "two distinct control points of the polygon move");
    return false;
  }
  // The legs next to the moved points: one past i, one before j.
  const int afterI = i + 1 < n ? i + 1 : i;
  const int beforeJ = j > 0 ? j - 1 : j;
  // Both leg lengths are taken from the old polygon, before the loop below overwrites it.
  const double li = Vec::Length(polygon[i] - polygon[afterI]);
  const double lj = Vec::Length(polygon[j] - polygon[beforeJ]);
  const Vec d = polygon[j] - polygon[i];
  const double length = Vec::Length(d);
  // The length is a divisor below and the chord gives the frame its direction, so coincident ends
  // cannot be handled.
  if (length == 0.0) return false;

  // Chord and offset coordinates in the old frame.
  const Dir u = Dir::FromVec(d);
  const Dir v = Dir::UnitNormal(sweep, u);
  std::vector<double> along(n);
  std::vector<double> across(n);
  // All coordinates are taken before any point moves. They are measured from point i, so along[i]
  // is 0 and along[j] is the old chord length.
  for (int k = 0; k < n; ++k) {
    along[k] = Vec::Dot(u, polygon[k] - polygon[i]);
    across[k] = Vec::Dot(v, polygon[k] - polygon[i]);
  }
  const Vec dNew = pj - pi;
  const double lengthNew = Vec::Length(dNew);
  const double scale = lengthNew / length;
  const Dir uNew = Dir::FromVec(dNew);
  // Built from the sweep and the chord in the same order as v, so an offset stays on its side of
  // the chord when the chord turns.
  const Dir vNew = Dir::UnitNormal(sweep, uNew);

  for (int k = 0; k < n; ++k) {
    if (k == i) {
      polygon[k] = pi;
    } else if (k == j) {
      polygon[k] = pj;
    } else if (di != nullptr && dj != nullptr && k == i + 1 && i + 1 == j - 1) {
      // One point between two given tangents: where the tangent lines meet.
      Vec onI;
      Vec onJ;
      // Parallel lines may have no meeting point and skew ones pass each other; a gap above the
      // tolerance fails the whole change.
      if (!ClosestPointsOfLines(pi, *di, pj, *dj, &onI, &onJ) ||
          Vec::Length(onI - onJ) > LooseTolerance)
        return false;
      polygon[k] = onI;
    } else if (di != nullptr && k == i + 1) {
      // The tangent sets only the direction and the old leg length is kept: with pi at (0,0), li =
      // 2 and direction (0,1) the point goes to (0,2).
      polygon[k] = pi + li * *di;
    } else if (dj != nullptr && k == j - 1) {
      // Here the direction is added to pj, so it has to point from the end back towards the
      // preceding control point.
      polygon[k] = pj + lj * *dj;
    } else {
      const double a = along[k];
      const double b = across[k];
      // Only the stretch between the ends is scaled; beyond them points keep their distance from
      // the nearer end. With the chord going from 4 to 8, -1 stays -1, 3 becomes 6 and 5 becomes
      // 9. The cases agree at the ends: 4 gives 8 either way.
      double aNew = a;
      if (a < along[i])
        aNew = a;
      else if (a <= along[j])
        aNew = scale * a;
      else
        aNew = a - length + lengthNew;
      const Vec base = polygon[i];  // the old point before i is reached, Pi after
      polygon[k] = base + aNew * uNew + b * vNew;
    }
  }
  return true;
}

// Passes the movement of the profile's end vertices on to the edges swept from them, as
// translations in the options.
void FaceChanger::AddVertexChangesForRegeneratedProfile(int32_t profileEdge, int32_t curve) {
  LXUtils& lx = interaction->GetLXUtils();
  Solver* solver = updateManager != nullptr ? updateManager->GetSolver() : nullptr;
  const int32_t oldCurve = lx.TopolAskGeometry(profileEdge);
  std::vector<int32_t> vertices;
  lx.EdgeAskVertices(profileEdge, vertices);
  for (int32_t vertex : vertices) {
    if (vertex == 0) continue;
    std::vector<int32_t> edges;
    lx.VertexAskEdges(vertex, edges, nullptr);
    // Only a vertex joining exactly two edges is handled.
    if (edges.size() != 2) continue;
    // A vertex the solver already has geometry for gets no change from here.
    if (solver != nullptr && solver->FindGeometry(RefDefPair(vertex, nullptr), false) != nullptr)
      continue;
    const Vec p = lx.VertexAskPosition(vertex);
    double parameter = 0.0;
    Vec q;
    // The new point is the new curve evaluated at the vertex's parameter on the old curve, so the
    // two are compared by parameter and not by closest point. A vertex for which either step fails
    // is skipped.
    if (!lx.CurveParameteriseVector(oldCurve, p, &parameter, nullptr) ||
        !lx.CurveEvalCurvature(curve, parameter, &q, nullptr, nullptr))
      continue;
    // The mapping rewrites its argument, so a copy is passed; without an update manager the vertex
    // itself stays the key.
    int32_t swept = vertex;
    if (updateManager != nullptr) updateManager->MapToSweptEdgeIfEntityIsProfileVertex(swept);
    Xform translation;
    const Vec moved = q - p;
    translation.t[0] = moved.x;
    translation.t[1] = moved.y;
    translation.t[2] = moved.z;
    ChangedGeomData edgeChange;
    edgeChange.SetChange(ChangedGeomData::kTransform);
    edgeChange.SetTransform(translation);
    options.AddEdgeChange(swept, edgeChange, interaction->GetModellingTolerance());
  }
}

}  // namespace ZEMUNIT015
