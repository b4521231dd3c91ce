#include "finders/patterns/SlotdogFinder.h"

#include <lithocore/lx.h>

#include <algorithm>

#include "finders/patterns/SlotdogRingSearch.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {
constexpr double kAngularTolerance = 1e-11;
constexpr double kLinearTolerance = 1e-8;

struct Axis {
  Vec point;
  Dir direction;
  double radius = 0;
};

Axis AxisOf(int32_t face) {
  LXUtils lx;
  Axis axis;
  lx.GetAnalyticData(face, nullptr, nullptr, &axis.point, &axis.direction, &axis.radius, nullptr,
                     nullptr, nullptr, nullptr);
  return axis;
}

bool PlaneOf(int32_t face, Vec& point, Dir& normal) {
  LXUtils lx;
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

}  // namespace

int SlotdogFinder::SurfaceClass(int32_t face) {
  const auto found = m_surfaceClasses.find(face);
  if (found != m_surfaceClasses.end()) return found->second;
  LXUtils lx;
  return m_surfaceClasses[face] = lx.TopolAskGeometryClass(face);
}

bool SlotdogFinder::EdgeIsTangentLine(int32_t edge) {
  const auto found = m_tangentLineEdges.find(edge);
  if (found != m_tangentLineEdges.end()) return found->second;
  LXUtils lx;
  const bool answer =
      lx.EdgeIsSmooth(edge, kAngularTolerance) && lx.TopolAskGeometryClass(edge) == LX_CLASS_line;
  return m_tangentLineEdges[edge] = answer;
}

Dir SlotdogFinder::FaceAxis(int32_t face) {
  const auto found = m_faceAxes.find(face);
  if (found != m_faceAxes.end()) return found->second;
  return m_faceAxes[face] = AxisOf(face).direction;
}

uint64_t SlotdogFinder::FindSlotdogs(Interaction& session, int32_t face,
                                     std::vector<Slotdog>& out) {
  out.clear();
  LXUtils lx;
  if (!lx.EntityIsFace(face)) return 0;
  const std::vector<int> indices = FindSlotdogsThroughFace(session, face);
  for (int index : indices) {
    Slotdog& record = m_records[m_indexToPosition[index]];
    std::vector<int32_t> faces;
    record.GetAllFaces(faces);
    const auto groups = m_coplanarConnectors.find(EndPairKey(faces[0], faces[1]));
    if (groups != m_coplanarConnectors.end()) record.AddCoplanarConnectors(groups->second);
  }
  for (int index : indices) out.push_back(m_records[m_indexToPosition[index]]);
  return out.size();
}

bool SlotdogFinder::TestGetCachedResultForFace(int32_t face, std::vector<int>& indices) const {
  const auto found = m_faceResults.find(face);
  if (found == m_faceResults.end()) return false;
  indices = found->second;
  return true;
}

std::vector<int> SlotdogFinder::FindSlotdogsThroughFace(Interaction& session, int32_t seed) {
  const auto cached = m_faceResults.find(seed);
  if (cached != m_faceResults.end()) return cached->second;
  std::vector<int> indices;
  SlotdogRingSearch search;
  search.finder = this;
  const int surface = SurfaceClass(seed);
  if (surface == LX_CLASS_plane || surface == LX_CLASS_cyl || surface == LX_CLASS_cone) {
    if (surface != LX_CLASS_plane) {
      search.curvedClass = surface;
      search.firstCurvedFace = seed;
    }
    search.path.push_back(seed);
    search.pathSet.insert(seed);
    std::vector<SlotdogRingSearch> closed;
    SlotdogRingSearch::CompleteRings(search, closed);
    std::vector<std::vector<int32_t>> rings;
    for (const SlotdogRingSearch& ring : closed) rings.push_back(ring.path);
    RemoveDuplicateRings(rings);
    if (!rings.empty()) indices = MakeSlotdogs(session, rings);
  }
  m_faceResults[seed] = indices;
  return indices;
}

void SlotdogFinder::RemoveDuplicateRings(std::vector<std::vector<int32_t>>& rings) {
  std::vector<std::set<int32_t>> accepted;
  std::vector<std::vector<int32_t>> kept;
  for (std::vector<int32_t>& ring : rings) {
    const bool repeat = std::any_of(accepted.begin(), accepted.end(), [&](const auto& faces) {
      return std::all_of(ring.begin(), ring.end(),
                         [&](int32_t face) { return faces.count(face) != 0; });
    });
    if (repeat) continue;
    accepted.emplace_back(ring.begin(), ring.end());
    kept.push_back(std::move(ring));
  }
  rings = std::move(kept);
}

void SlotdogFinder::RegisterFaces(const std::vector<int32_t>& ring, int position) {
  for (int32_t face : ring) m_facesToRecords[face].insert(position);
}

std::vector<int> SlotdogFinder::MakeSlotdogs(Interaction& session,
                                             std::vector<std::vector<int32_t>>& rings) {
  std::vector<int> reported;
  auto report = [&reported](int index) {
    if (std::find(reported.begin(), reported.end(), index) == reported.end())
      reported.push_back(index);
  };
  for (std::vector<int32_t>& ring : rings) {
    std::vector<int> edges;
    std::vector<Vec> points;
    std::vector<Dir> directions;
    if (!CheckRing(session, ring, edges, points, directions)) continue;
    std::set<int> positions;
    for (int32_t face : ring) {
      const auto found = m_facesToRecords.find(face);
      if (found != m_facesToRecords.end())
        positions.insert(found->second.begin(), found->second.end());
    }
    bool merged = false;
    for (int position : positions) {
      if (!m_records[position].MergeRing(ring[0], ring[2], ring[1], ring[3], edges)) continue;
      RegisterFaces(ring, position);
      report(m_records[position].GetIndex());
      merged = true;
      break;
    }
    if (merged) continue;
    const int index = static_cast<int>(m_records.size());
    m_records.emplace_back(index, ring[0], ring[2], ring[1], ring[3], edges, points, directions);
    m_indexToPosition[index] = index;
    report(index);
    RegisterFaces(ring, index);
  }
  return reported;
}

bool SlotdogFinder::CheckRing(Interaction& session, std::vector<int32_t>& ring,
                              std::vector<int>& edges, std::vector<Vec>& points,
                              std::vector<Dir>& directions) {
  auto ends = [this](int32_t a, int32_t b) { return AreCylinderEnds(a, b) || AreConeEnds(a, b); };
  auto planes = [this](int32_t a, int32_t b) {
    return SurfaceClass(a) == LX_CLASS_plane && SurfaceClass(b) == LX_CLASS_plane;
  };
  if (ends(ring[0], ring[2])) {
    if (!planes(ring[1], ring[3])) return false;
  } else if (ends(ring[1], ring[3])) {
    if (!planes(ring[0], ring[2])) return false;
    ring = {ring[1], ring[2], ring[3], ring[0]};
  } else {
    return false;
  }
  return CheckConnectorsNotCoplanar(ring) &&
         CheckTangentLines(session, ring, edges, points, directions);
}

bool SlotdogFinder::AreCylinderEnds(int32_t a, int32_t b) {
  if (SurfaceClass(a) != LX_CLASS_cyl || SurfaceClass(b) != LX_CLASS_cyl) return false;
  const Axis first = AxisOf(a), second = AxisOf(b);
  return Dir::IsParallel(first.direction, second.direction) &&
         !IsPointOnLine(second.point, first.point, first.direction);
}

bool SlotdogFinder::AreConeEnds(int32_t a, int32_t b) {
  if (SurfaceClass(a) != LX_CLASS_cone || SurfaceClass(b) != LX_CLASS_cone) return false;
  const Axis first = AxisOf(a), second = AxisOf(b);
  return Vec::IsCoincident(first.direction, second.direction, kAngularTolerance) &&
         DoubleEqual(first.radius, second.radius, kLinearTolerance) &&
         !IsPointOnLine(second.point, first.point, first.direction);
}

bool SlotdogFinder::CheckConnectorsNotCoplanar(const std::vector<int32_t>& ring) {
  Vec p1, p3;
  Dir n1, n3;
  PlaneOf(ring[1], p1, n1);
  PlaneOf(ring[3], p3, n3);
  if (!ArePlanesCoincident(p1, n1, p3, n3)) return true;
  CoplanarConnectorGroups& groups = m_coplanarConnectors[EndPairKey(ring[0], ring[2])];
  std::vector<int32_t> edges1, edges3;
  Slotdog::FindCoplanarConnectorEdges(ring[1], ring[3], ring[0], ring[2], edges1, edges3);
  groups.AddPair(ring[1], ring[3], edges1, edges3);
  return false;
}

bool SlotdogFinder::CheckTangentLines(Interaction& session, const std::vector<int32_t>& ring,
                                      std::vector<int>& edges, std::vector<Vec>& points,
                                      std::vector<Dir>& directions) {
  const int32_t e0 = ring[0], c0 = ring[1], e1 = ring[2], c1 = ring[3];
  LXUtils lx;
  if (lx.TopolIsPositive(e0) != lx.TopolIsPositive(e1)) return false;
  if (!Slotdog::CalculateTangentLines(session, c0, c1, e0, e1, edges, points, directions))
    return false;
  return LinesPointApart(points[0], directions[0], points[1], directions[1]) &&
         LinesPointApart(points[2], directions[2], points[3], directions[3]) &&
         FaceLiesBetweenLines(c0, points[0], directions[0], points[1], directions[1]) &&
         FaceLiesBetweenLines(c1, points[2], directions[2], points[3], directions[3]);
}

std::pair<int32_t, int32_t> SlotdogFinder::EndPairKey(int32_t a, int32_t b) {
  LXUtils lx;
  const int32_t first = lx.EntityAskIdentifier(a), second = lx.EntityAskIdentifier(b);
  return first <= second ? std::make_pair(first, second) : std::make_pair(second, first);
}

bool SlotdogFinder::LinesPointApart(const Vec& p0, const Dir& w0, const Vec& p1, const Dir& w1) {
  return Vec::Dot(w0, w1) < 0 && Vec::Dot(p1 - p0, w0) < 0 && Vec::Dot(p0 - p1, w1) < 0;
}

bool SlotdogFinder::FaceLiesBetweenLines(int32_t face, const Vec& p0, const Dir& w0,
                                         const Vec& p1, const Dir& w1) {
  LXUtils lx;
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(face, vertices);
  for (int32_t vertex : vertices) {
    const Vec v = lx.VertexAskPosition(vertex);
    if (Vec::Dot(v - p0, w0) > kLinearTolerance || Vec::Dot(v - p1, w1) > kLinearTolerance)
      return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
