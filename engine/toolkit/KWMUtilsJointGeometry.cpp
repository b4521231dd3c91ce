// Kernel-only geometry of joints and plates: the layer-face pair across a joint, the extent of
// vertices along a line, common tags of two lists and the apex of a cone.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Chooses which face of each plate meets across a joint, and supplies small line and cone helpers.
// PickJointLayerFaces maps edges back to their faces, scores edge pairs by how far they overlap,
// and settles ties by distance between the edges' lines. Where the first faces are not both
// planes, or no pair qualifies, it falls back to the kernel's range query on the two face lists.
// The remaining methods are independent of it and keep no state.
constexpr double kTolerance = 1e-8;

// Edge to face over the list; an edge of two faces keeps the first.
std::map<int32_t, int32_t> EdgeFaces(const std::vector<int32_t>& faces) {
  LXUtils lx;
  std::map<int32_t, int32_t> out;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    // For a key already present emplace does nothing, which is what keeps the first face;
    // assigning through the index would keep the last.
    for (int32_t edge : edges) out.emplace(edge, face);
  }
  return out;
}

// Also holds lines: kind must be checked before position and direction are read as either one.
struct Plane {
  int32_t kind = 0;
  Vec position;
  Dir direction;
};

Plane PlaneOf(int32_t tag) {
  LXUtils lx;
  Plane p;
  p.kind = lx.GetAnalyticData(tag, nullptr, nullptr, &p.position, &p.direction, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
  return p;
}

// The edges' intervals along the line, each with its edge; degenerate ones left out.
std::vector<std::pair<int32_t, std::pair<double, double>>> Intervals(
    const std::map<int32_t, int32_t>& edges, const Vec& point, const Dir& direction) {
  std::vector<std::pair<int32_t, std::pair<double, double>>> out;
  for (const auto& entry : edges) {
    double a = 0.0;
    double b = 0.0;
    // Zero-length intervals must go, since the overlap score divides by the shorter length.
    if (!KWMUtils::LineEdgeEndsAlongDirection(entry.first, point, direction, a, b) || a == b)
      continue;
    out.push_back({entry.first, {std::min(a, b), std::max(a, b)}});
  }
  return out;
}

}  // namespace

bool KWMUtils::PickJointLayerFaces(const std::vector<int32_t>& first,
                                   const std::vector<int32_t>& second, double& distance,
                                   int32_t pair[2]) {
  if (first.empty() || second.empty()) return false;
  const std::map<int32_t, int32_t> map1 = EdgeFaces(first);
  const std::map<int32_t, int32_t> map2 = EdgeFaces(second);
  // Only the first face of each list decides which scoring branch runs.
  const Plane plane1 = PlaneOf(first.front());
  const Plane plane2 = PlaneOf(second.front());
  std::vector<std::pair<int32_t, int32_t>> candidates;
  double best = 0.0;
  auto consider = [&](double score, int32_t e1, int32_t e2) {
    // A clearly better score discards earlier candidates, and a near-equal one joins them. Because
    // best starts at 0, pairs that merely touch qualify until a positive overlap turns up, while
    // negative scores are ignored.
    if (score > best + kTolerance) {
      candidates.assign(1, {e1, e2});
      best = score;
    } else if (std::abs(score - best) < kTolerance) {
      candidates.push_back({e1, e2});
    }
  };
  LXUtils lx;
  if (plane1.kind == LX_CLASS_plane && plane2.kind == LX_CLASS_plane) {
    Vec linePoint;
    Dir lineDirection;
    if (IntersectPlanes(plane1.position, plane1.direction, plane2.position, plane2.direction,
                        &linePoint, &lineDirection)) {
      const auto intervals1 = Intervals(map1, linePoint, lineDirection);
      const auto intervals2 = Intervals(map2, linePoint, lineDirection);
      for (const auto& [e1, i1] : intervals1)
        for (const auto& [e2, i2] : intervals2) {
          const double shorter = std::min(i1.second - i1.first, i2.second - i2.first);
          // Overlap as a share of the shorter interval: [0, 10] and [8, 12] give 2 / 4 = 0.5, [0,
          // 10] and [4, 8] give 1, and the disjoint [0, 2] and [5, 8] give -1.5.
          consider((std::min(i1.second, i2.second) - std::max(i1.first, i2.first)) / shorter, e1,
                   e2);
        }
    } else {
      // With no intersection line to measure along, straight parallel edges are compared directly.
      // The score here is relative to the first list's edge, not to the shorter one.
      for (const auto& entry1 : map1) {
        const Plane line1 = PlaneOf(entry1.first);
        if (line1.kind != LX_CLASS_line) continue;
        std::vector<Vec> ends1;
        lx.EdgeAskVertexPositions(entry1.first, ends1);
        if (ends1.size() != 2) continue;
        const double length = Vec::DistanceTo(ends1[0], ends1[1]);
        // Guards the division by length in the score below.
        if (length <= 0.0) continue;
        for (const auto& entry2 : map2) {
          const Plane line2 = PlaneOf(entry2.first);
          if (line2.kind != LX_CLASS_line || !Dir::IsParallel(line1.direction, line2.direction))
            continue;
          std::vector<Vec> ends2;
          lx.EdgeAskVertexPositions(entry2.first, ends2);
          if (ends2.size() != 2) continue;
          consider(SegmentOverlapLength(ends2[0], ends2[1], ends1[0], ends1[1]) / length,
                   entry1.first, entry2.first);
        }
      }
    }
  }
  if (candidates.empty()) return lx.TopolRangeArray(first, second, distance, pair);
  distance = 0.0;
  bool chosen = false;
  std::pair<int32_t, int32_t> choice;
  for (const auto& candidate : candidates) {
    const Plane line1 = PlaneOf(candidate.first);
    const Plane line2 = PlaneOf(candidate.second);
    // Measured from a point of the first line to the whole second line, not between the edge ends.
    // On an exact tie the earlier candidate stays.
    const double d = DistancePointToLine(line1.position, line2.position, line2.direction);
    if (!chosen || d < distance) {
      chosen = true;
      choice = candidate;
      distance = d;
    }
  }
  // The choice is a pair of edges, but callers get the faces that own them; both keys came from
  // these maps, so the lookups succeed.
  pair[0] = map1.at(choice.first);
  pair[1] = map2.at(choice.second);
  return true;
}

Vec KWMUtils::ConeApex(int32_t cone) {
  LX_CONE_sf_t sf{};
  LX_VECTOR_t point{{0.0, 0.0, 0.0}};
  // An unreadable cone answers the origin rather than evaluating at 0/tan(0).
  if (LX_CONE_ask(cone, &sf) != 0) return Vec(0.0, 0.0, 0.0);
  // Steps back along v until the radius has shrunk to nothing: radius 5 with a semi-angle of pi/4
  // gives v = -5.
  LX_UV_t uv{{0.0, -(sf.radius / std::tan(sf.semi_angle))}};
  LX_SURF_eval(cone, uv, 0, 0, 0, &point);
  return Vec(point.coord[0], point.coord[1], point.coord[2]);
}

bool KWMUtils::ProjectVerticesOnLine(int32_t count, std::vector<int32_t> vertices,
                                     const Vec& linePoint, const Dir& lineDirection, Vec& low,
                                     Vec& high) {
  // At least one vertex is projected after this check, so the division for the centroid has a
  // nonzero divisor.
  if (count <= 0 || vertices.empty()) return false;
  LXUtils lx;
  std::vector<Vec> projected;
  Vec centroid;
  for (int32_t i = 0; i < count && i < static_cast<int32_t>(vertices.size()); ++i) {
    Vec position;
    lx.VertexAskPositionChecked(vertices[i], position);
    Vec p;
    ProjectPointOntoLine(p, position, linePoint, lineDirection);
    projected.push_back(p);
    centroid = centroid + p;
  }
  centroid = centroid / static_cast<double>(projected.size());
  // If all projections coincide, no offset differs from 0 and both ends stay at the centroid.
  low = high = centroid;
  double largest = 0.0;
  double smallest = 0.0;
  for (const Vec& p : projected) {
    // Offsets are signed along the direction from the centroid: points at 0, 2 and 10 have
    // centroid 4 and offsets -4, -2 and 6, so low is the point at 0 and high the one at 10.
    const double s = Vec::Dot(p - centroid, lineDirection);
    if (s > largest) {
      largest = s;
      high = p;
    }
    if (s < smallest) {
      smallest = s;
      low = p;
    }
  }
  return true;
}

void KWMUtils::SortedIntersection(std::vector<int32_t>& first, std::vector<int32_t>& second,
                                  std::vector<int32_t>& out) {
  // Sorts the callers' own lists in place, as set_intersection needs sorted input; their original
  // order is lost.
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  std::vector<int32_t> common;
  std::set_intersection(first.begin(), first.end(), second.begin(), second.end(),
                        std::back_inserter(common));
  // Tag 0 is dropped, but repeats found in both lists remain: {5, 0, 3, 3} and {3, 0, 3, 9} append
  // 3, 3 to out.
  common.erase(std::remove(common.begin(), common.end(), 0), common.end());
  out.insert(out.end(), common.begin(), common.end());
}

}  // namespace ZEMUNIT015
