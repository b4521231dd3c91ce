// Chamfer edges of a profile: a short straight edge replacing the corner between two straight
// edges. The stage where the test stops is kept as the finder's edge fail condition.
#include <lithocore/lx.h>

#include <cmath>
#include <numbers>

#include "finders/chamfers/ChamferFinder.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The returned class alone tells whether the edge is a line, so position and direction are
// meaningful only for a straight edge.
bool LineOf(LXUtils& lx, int32_t edge, Vec& position, Dir& direction) {
  return lx.GetAnalyticData(edge, nullptr, nullptr, &position, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) == LX_CLASS_line;
}

// The edge's vertex other than the one given; 0 unless exactly one other remains.
int32_t FarVertex(LXUtils& lx, int32_t edge, int32_t near) {
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(edge, ends);
  int32_t far = 0;
  int count = 0;
  // Zero tags are skipped. A closed edge whose ends are both the near vertex counts none and gives
  // 0, and so does an edge that lists two others.
  for (int32_t v : ends)
    if (v != 0 && v != near) {
      far = v;
      ++count;
    }
  return count == 1 ? far : 0;
}

}  // namespace

// Each stage stores its fail condition before its test, so an early return leaves the reason
// behind; a new test must keep that order. A tag that is no edge returns before the first stage
// and leaves the previous condition in place. The result is written only in that case: an edge
// that is no chamfer returns false with the result untouched. By then the unit already holds the
// entity and type, but it gets its unders and offsets only on success.
bool ChamferFinder::EdgeIsChamfer(ZEM::Version, int32_t edge, ZEM::ChamferType type,
                                  ChamferDataUnit& unit, ZEM::ResultType* result) {
  LXUtils lx;
  if (!lx.EntityIsEdge(edge)) {
    if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  m_type = type;
  unit.SetChamferEntity(edge);
  unit.SetChamferType(type);
  unit.SetChamferEntityType(ChamferDataUnit::ChamferEntityTypeEdge);

  m_edgeFailCondition = EdgeChamferNotStraight;
  if (lx.EntityAskGeometryClass(edge) != LX_CLASS_line) return false;
  m_edgeFailCondition = EdgeChamferNotTwoVertices;
  if (lx.EdgeAskVertexCount(edge) != 2) return false;

  m_edgeFailCondition = EdgeChamferVertexNotTwoEdges;
  std::vector<int32_t> ends;
  lx.EdgeAskVertices(edge, ends);
  // The list's own size is checked as well as the vertex count, because both entries are indexed
  // next.
  if (ends.size() != 2) return false;
  const int32_t v0 = ends[0];
  const int32_t v1 = ends[1];
  std::vector<int32_t> at0, at1;
  lx.VertexAskEdges(v0, at0, nullptr);
  lx.VertexAskEdges(v1, at1, nullptr);
  // With exactly two edges at each end, the one that is not this edge is the neighbour. A vertex
  // where three edges meet, as at a corner of a block, leaves no single neighbour and is refused.
  if (at0.size() != 2 || at1.size() != 2) return false;
  const int32_t a = at0[0] == edge ? at0[1] : at0[0];
  const int32_t b = at1[0] == edge ? at1[1] : at1[0];

  m_edgeFailCondition = EdgeChamferNeighbourNotStraight;
  Vec pa, pb;
  Dir da, db;
  if (!lx.TopolIsStraight(edge) || !LineOf(lx, a, pa, da) || !LineOf(lx, b, pb, db)) return false;

  m_edgeFailCondition = EdgeChamferNotCoplanar;
  if (!AreLinesCoplanar(pa, da, pb, db)) return false;

  m_edgeFailCondition = EdgeChamferNotMeetingBeyond;
  bool meet = false;
  // Edge a goes with v0 and b with v1. Swapping one pair would break the search for the far
  // vertices, which leaves out the near end of each edge.
  if (!AdjacentEdgesMeetBeyondChamferEdge(v0, v1, a, b, meet) || !meet) return false;

  m_edgeFailCondition = EdgeChamferNoMidPoint;
  const Vec p0 = lx.VertexAskPosition(v0);
  const Vec p1 = lx.VertexAskPosition(v1);
  Vec ma, mb;
  if (!lx.EdgeEvalAtParameter(a, ma) || !lx.EdgeEvalAtParameter(b, mb)) return false;
  // The three directions run head to tail along the profile: towards p0, across the chamfer edge,
  // then away from p1. Reversing one of them would change the turn that is measured.
  const Dir dA = Dir::FromVec(p0 - ma);
  const Dir dE = Dir::FromVec(p1 - p0);
  const Dir dB = Dir::FromVec(mb - p1);
  const Dir normal = Dir::FromVec(Vec::Cross(dA, dE));
  const double angle1 = SignedAngleBetweenDirs(dA, dE, normal);
  const double angle2 = SignedAngleBetweenDirs(dE, dB, normal);

  m_edgeFailCondition = EdgeChamferHalfTurn;
  constexpr double kPi = std::numbers::pi;
  if (DoubleEqual(angle1, kPi) || DoubleEqual(angle2, kPi)) return false;

  m_edgeFailCondition = EdgeChamferOppositeTurns;
  // Both turns are measured about the same normal and must fall on the same side of pi. A square
  // corner cut evenly turns by 45 degrees at each end, so both angles land on one side.
  if (!((angle1 > kPi && angle2 > kPi) || (angle1 < kPi && angle2 < kPi))) return false;

  m_edgeFailCondition = EdgeChamferNoOffsets;
  ZEM::ChamferOrientationType orientation = ZEM::ChamferOrientationTypeProfileEdge;
  double d0 = 0.0, d1 = 0.0;
  if (!ChamferEdgeGetOffsets(p0, p1, a, b, type, orientation, d0, d1)) return false;

  unit.SetUnders(a, b);
  unit.SetOrientation(orientation);
  unit.SetParams(d0, d1);
  unit.OrderUnderEdgesByLength();
  m_edgeFailCondition = EdgeChamferSucceeded;
  return true;
}

// False means the question could not be answered, because an edge has no single far vertex. True
// only means that meet holds the answer, so a caller has to check both.
bool ChamferFinder::AdjacentEdgesMeetBeyondChamferEdge(int32_t v0, int32_t v1, int32_t a,
                                                       int32_t b, bool& meet) {
  LXUtils lx;
  const int32_t wa = FarVertex(lx, a, v0);
  const int32_t wb = FarVertex(lx, b, v1);
  if (wa == 0 || wb == 0) return false;
  const Vec p0 = lx.VertexAskPosition(v0);
  const Vec p1 = lx.VertexAskPosition(v1);
  // Each along its edge towards the chamfer edge.
  const Dir dA = Dir::FromVec(p0 - lx.VertexAskPosition(wa));
  const Dir dB = Dir::FromVec(p1 - lx.VertexAskPosition(wb));
  // Parallel neighbours have no common corner to replace, which is an answer of no and not a
  // failure.
  if (Dir::IsParallel(dA, dB)) {
    meet = false;
    return true;
  }
  Vec x, y;
  if (!ClosestPointsOfLines(p0, dA, p1, dB, &x, &y)) {
    meet = false;
    return true;
  }
  // The corner must lie ahead of both neighbours. With the chamfer edge from (1,0) to (0,1) and
  // far ends (5,0) and (0,5), the lines cross at (0,0). Seen from p0 that is direction (-1,0),
  // equal to dA, and from p1 it is (0,-1), equal to dB, so meet is true.
  meet = Vec::IsCoincident(Dir::FromVec(x - p0), dA) && Vec::IsCoincident(Dir::FromVec(y - p1), dB);
  return true;
}

bool ChamferFinder::ChamferEdgeGetOffsets(const Vec& p0, const Vec& p1, int32_t a, int32_t b,
                                          ZEM::ChamferType type,
                                          ZEM::ChamferOrientationType& orientation, double& d0,
                                          double& d1) {
  LXUtils lx;
  Vec pa, pb;
  Dir dA, dB;
  // Both edges must be lines here; EdgeIsChamfer has established that before it calls.
  LineOf(lx, a, pa, dA);
  LineOf(lx, b, pb, dB);
  Vec corner;
  if (type == ZEM::ChamferTypeFaceOffset) {
    // Lines in the profile's plane at right angles to each neighbour.
    const Dir c = Dir::UnitNormal(dA, dB);
    const Dir wA = Dir::UnitNormal(dA, c);
    const Dir wB = Dir::UnitNormal(dB, c);
    if (!ClosestPointsOfLines(p0, wA, p1, wB, &corner, nullptr)) return false;
  } else if (!ClosestPointsOfLines(p0, dA, p1, dB, &corner, nullptr)) {
    return false;
  }
  // Take p0 at (3,0), p1 at (0,4) and neighbours along the axes. Their own lines cross at (0,0),
  // which gives 3 and 4. For the face-offset type the perpendiculars cross at (3,4), which gives 4
  // and 3.
  d0 = Vec::Length(corner - p0);
  d1 = Vec::Length(corner - p1);
  orientation = ZEM::ChamferOrientationTypeProfileEdge;
  return true;
}

}  // namespace ZEMUNIT015
