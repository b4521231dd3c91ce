// The candidate test of the notch-blend finder: whether a face has the shape of a notch blend,
// and its notch record when it has.
#include <lithocore/lx.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "edits/ModelStageTimer.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/patterns/NotchBlendFinder.h"
#include "finders/relations/RelationQuery.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {
// Absolute slack in length, used both for a face's reach from its plane and for the tangency of a
// sphere to a plane.
constexpr double kLinearTolerance = 1e-8;
// A quarter turn, widened by the angular tolerance times 10^6.
constexpr double kQuarterTurn = M_PI / 2;
// An extent above this limit counts as too wide. From kQuarterTurn up to it the angle settles
// nothing, and SurfaceRangeCheck measures a distance instead, so a quarter turn with a little
// rounding noise is not refused.
constexpr double kRangeLimit = M_PI / 2 + 1e-5;

constexpr int kInitialChecksStage = 204;
constexpr int kComplexFeatureStage = 205;
constexpr int kOffsetStage = 206;
constexpr int kTorusOrCylinderStage = 207;
constexpr int kValidUndersStage = 208;
constexpr int kTangencyStage = 209;
constexpr int kSurfaceRangeStage = 210;
constexpr int kSphereStage = 211;

// Strict at both ends: a zero extent or an exact quarter turn gives false here and is left to the
// distance test.
bool Within(double extent) { return extent > 0 && extent < kQuarterTurn; }

}  // namespace

// Answers from m_candidates when the face has an entry, otherwise runs the tests. CheckSphere
// calls back into this method for the sphere's neighbours, so it has to stay re-entrant: the
// record is local, and m_testing stops two spheres from asking each other without end.
BlendDataUnit* NotchBlendFinder::GetNotchCandidate(int face) {
  const auto known = m_candidates.find(face);
  if (known != m_candidates.end()) return known->second.get();
  // A face whose test is under way is no candidate to the neighbours it asks.
  if (!m_testing.insert(face).second) return nullptr;
  BlendDataUnit record;
  int surface = LX_CLASS_plane;
  bool passed = InitialChecks(face, surface);
  if (passed)
    passed =
        surface == LX_CLASS_sphere ? CheckSphere(face, record) : CheckTorusOrCylinder(face, record);
  // The mark goes on success and failure alike. Left behind, it would make a later call for a face
  // without an entry answer null.
  m_testing.erase(face);
  if (passed) {
    // The map owns the record, and callers get a bare pointer that lasts until the entry is
    // replaced or erased; further insertions do not move it.
    BlendDataUnit* stored = (m_candidates[face] = std::make_unique<BlendDataUnit>(record)).get();
    return stored;
  }
  RecordNotNotch(face);
  return nullptr;
}

// The caller picks the sphere test or the other one by surfaceClass, which is meaningful only when
// the answer is true.
bool NotchBlendFinder::InitialChecks(int face, int& surfaceClass) {
  ModelStageTimer timer(&m_interaction, kInitialChecksStage);
  LXUtils& lx = m_interaction.GetLXUtils();
  if (!lx.EntityIsFace(face)) return false;
  surfaceClass = lx.EntityAskGeometryClass(face);
  if (surfaceClass != LX_CLASS_cyl && surfaceClass != LX_CLASS_sphere &&
      surfaceClass != LX_CLASS_torus)
    return false;
  if (lx.TopolIdentifyRedundant(face)) return false;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  for (int32_t edge : edges)
    if (lx.EdgeIsWire(edge)) return false;
  {
    // The block destroys this stage's timer before the offset stage's timer is made, so the two do
    // not overlap.
    ModelStageTimer stage(&m_interaction, kComplexFeatureStage);
    if (m_interaction.EntityHasDependentComplexFeature(face)) return false;
  }
  ModelStageTimer stage(&m_interaction, kOffsetStage);
  return !m_interaction.FaceIsInOffset(face);
}

bool NotchBlendFinder::CheckTorusOrCylinder(int face, BlendDataUnit& record) {
  ModelStageTimer timer(&m_interaction, kTorusOrCylinderStage);
  record.SetBlendFace(face);
  record.SetIsNotchBlend(true);
  LXUtils& lx = m_interaction.GetLXUtils();
  Dir axis;
  double radius = 0, minor = 0;
  const int32_t surface = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &axis, &radius,
                                             nullptr, &minor, nullptr, nullptr);
  if (surface != LX_CLASS_cyl && surface != LX_CLASS_torus) return false;
  // The blend radius is that of the round cross-section: a torus with major radius 10 and minor
  // radius 2 gives 2.
  const double r = surface == LX_CLASS_cyl ? radius : minor;
  std::vector<int32_t> edges;
  lx.FaceAskEdges(face, edges);
  const size_t n = edges.size();
  // A torus may also have exactly two edges, as a band running all the way round does; with three
  // it is refused, as is a cylinder with fewer than four.
  if (surface == LX_CLASS_cyl ? n < 4 : n < 4 && n != 2) return false;
  const std::vector<int> unders = FindValidUnders(face, surface, axis);
  if (unders.empty()) return false;
  {
    ModelStageTimer stage(&m_interaction, kSurfaceRangeStage);
    if (!SurfaceRangeCheck(face, unders)) return false;
  }
  record.SetNotchBlendLiveUnders({unders});
  record.SetBlendParameterType(ZEM::BlendParameterTypeFaceOffset);
  record.SetBlendParameters(r);
  SetConvexityAndOrientation(face, record);
  return true;
}

// Collects the adjacent planes the face is tangent to, provided they all lie in one common plane.
// SurfaceRangeCheck relies on that when it measures from the first of them alone.
std::vector<int> NotchBlendFinder::FindValidUnders(int face, int surfaceClass, const Dir& axis) {
  ModelStageTimer timer(&m_interaction, kValidUndersStage);
  LXUtils& lx = m_interaction.GetLXUtils();
  std::vector<int32_t> adjacent;
  lx.FaceAskAdjacentFacesSorted(face, adjacent);
  std::vector<int> unders;
  bool haveReference = false;
  Vec referencePoint;
  Dir referenceNormal;
  for (int32_t plane : adjacent) {
    if (lx.TopolAskGeometryClass(plane) != LX_CLASS_plane) continue;
    Dir normal;
    Vec location;
    lx.PlaneAskBasisOfFace(plane, &normal, nullptr, &location);
    // A plane touching a cylinder along a line has its normal across the axis; one touching a
    // torus along a circle has it along the axis. For a cylinder along z, a wall with normal x
    // goes on to the tangency test and an end cap with normal z is skipped.
    const bool facing = surfaceClass == LX_CLASS_torus ? Dir::IsParallel(normal, axis)
                                                       : Dir::IsPerpendicular(normal, axis);
    if (!facing) continue;
    bool tangent = false;
    {
      ModelStageTimer stage(&m_interaction, kTangencyStage);
      tangent = TangencyCheck(face, plane);
    }
    if (!tangent) continue;
    if (!haveReference) {
      haveReference = true;
      referencePoint = location;
      referenceNormal = normal;
    } else if (!ArePlanesCoincident(location, normal, referencePoint, referenceNormal)) {
      // A second tangent plane elsewhere refuses the whole face, not just that plane. An ordinary
      // fillet tangent to both x = 0 and y = 0 ends here, since the caller reads an empty list as
      // no notch.
      return {};
    }
    unders.push_back(plane);
  }
  return unders;
}

bool NotchBlendFinder::TangencyCheck(int face, int other) {
  LXUtils& lx = m_interaction.GetLXUtils();
  for (int tag : {face, other}) {
    const int surface = lx.TopolAskGeometryClass(tag);
    // One free-form or blend surface among the two is enough to count as tangent, without asking
    // the query.
    if (surface == LX_CLASS_bsurf || surface == LX_CLASS_blendsf) return true;
  }
  RelationQuery* query = GetTemporaryGeometricFinder()->GetOrCreateRelationQuery();
  if (query == nullptr) return false;
  const std::pair<int, Instance*> a(face, nullptr), b(other, nullptr);
  bool satisfied = false;
  return query->DoTangentAtEdgeIsSatisfiedQuery(a, b, satisfied, nullptr) && satisfied;
}

// Decides by angle where it can, and otherwise by how far the face reaches from a reference plane.
// For a cylinder or torus the unders are its coplanar planes; for a sphere they are the two
// neighbouring notch blends.
bool NotchBlendFinder::SurfaceRangeCheck(int face, const std::vector<int>& unders) {
  LXUtils lx;
  if (!lx.EntityIs(face)) return false;
  Vec centre;
  double radius = 0, minor = 0;
  const int surface = lx.GetAnalyticData(face, nullptr, nullptr, &centre, nullptr, &radius,
                                         nullptr, &minor, nullptr, nullptr);
  double u = 0, v = 0;
  lx.FaceAskUVBoxSize(face, u, v);
  if (surface == LX_CLASS_cyl || surface == LX_CLASS_torus) {
    // The angle round the cross-section is u on a cylinder but v on a torus.
    const double extent = surface == LX_CLASS_cyl ? u : v;
    if (Within(extent)) return true;
    if (extent > kRangeLimit) return false;
  } else if (surface == LX_CLASS_sphere) {
    if (Within(u) && Within(v)) return true;
    // A sphere is refused by angle only when both extents are too wide; with u = 2.0 and v = 1.2
    // it goes on to the distance test.
    if (u > kRangeLimit && v > kRangeLimit) return false;
  }
  const double compared = surface == LX_CLASS_torus ? minor : radius;
  Vec point;
  Dir normal, second, third;
  if (!unders.empty() && lx.TopolAskGeometryClass(unders.front()) == LX_CLASS_plane) {
    Dir reference;
    lx.PlaneAskBasisOfFace(unders.front(), &normal, &reference, &point);
    second = reference;
    third = Dir::UnitNormal(normal, reference);
  } else if (unders.size() == 2 && lx.TopolAskGeometryClass(unders[0]) == LX_CLASS_cyl &&
             lx.TopolAskGeometryClass(unders[1]) == LX_CLASS_cyl) {
    lx.GetAnalyticData(unders[0], nullptr, nullptr, nullptr, &second, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    lx.GetAnalyticData(unders[1], nullptr, nullptr, nullptr, &third, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    std::vector<int32_t> common;
    // The two cylinders must meet in a single vertex, which becomes the reference point; the
    // normal then runs from it to the sphere's centre.
    if (lx.FacesAskCommonVertices(unders[0], unders[1], common) != 1 || common.size() != 1)
      return false;
    point = lx.VertexAskPosition(common.front());
    normal = Dir::FromVec(centre - point);
  } else {
    // No plane to measure from: no extreme point along no direction.
    return false;
  }
  Vec extreme;
  if (!lx.FaceFindExtreme(face, normal, second, third, extreme)) return false;
  const double h = DistancePointToPlane(extreme, point, normal);
  // A face of radius 5 that leaves its plane tangentially and makes a quarter turn ends 5 from the
  // plane and passes; one reaching 5.1 fails.
  return h <= compared + kLinearTolerance;
}

// Accepts a sphere that joins two notch blends resting on the same plane. Exactly one tangent
// plane may qualify, and the pair of neighbours found with it becomes the record's unders.
bool NotchBlendFinder::CheckSphere(int face, BlendDataUnit& record) {
  ModelStageTimer timer(&m_interaction, kSphereStage);
  record.SetBlendFace(face);
  record.SetIsNotchBlend(true);
  LXUtils& lx = m_interaction.GetLXUtils();
  Vec centre;
  double radius = 0;
  if (lx.GetAnalyticData(face, nullptr, nullptr, &centre, nullptr, &radius, nullptr, nullptr,
                         nullptr, nullptr) != LX_CLASS_sphere)
    return false;
  int accepted = 0;
  std::vector<int> pair;
  for (int plane : FindTangentPlanes(face, centre, radius)) {
    std::set<int32_t> both;
    lx.FaceHandlesAskAdjacentFaces({face, plane}, both);
    if (both.size() != 2) continue;
    bool ok = true;
    for (int neighbour : both) {
      if (!ok) break;
      BlendDataUnit* candidate = nullptr;
      // Tangency is asked first, so a neighbour that is not tangent starts no candidate test of
      // its own. A neighbour already under test answers null and rules this plane out.
      ok = TangencyCheck(face, neighbour) && (candidate = GetNotchCandidate(neighbour)) != nullptr;
      if (ok) {
        std::vector<int32_t> live;
        candidate->GetNotchBlendLiveUnderFaces(live);
        ok = std::find(live.begin(), live.end(), plane) != live.end();
      }
    }
    if (!ok) continue;
    ++accepted;
    pair.assign(both.begin(), both.end());
  }
  // The count is checked first: with one accepted plane, pair is known to hold the two faces
  // indexed below.
  if (accepted != 1 || !SurfaceRangeCheck(face, pair)) return false;
  // The set orders the faces by tag; ordering them by identifier instead fixes which neighbour
  // forms the first group of unders.
  if (lx.EntityAskIdentifier(pair[1]) < lx.EntityAskIdentifier(pair[0])) std::swap(pair[0], pair[1]);
  record.SetNotchBlendLiveUnders({{pair[0]}, {pair[1]}});
  record.SetBlendParameterType(ZEM::BlendParameterTypeNone);
  SetConvexityAndOrientation(face, record);
  return true;
}

std::vector<int> NotchBlendFinder::FindTangentPlanes(int face, const Vec& centre, double radius) {
  LXUtils& lx = m_interaction.GetLXUtils();
  std::vector<int32_t> touching;
  lx.FaceAskFacesAdjacent(face, touching, false);
  std::vector<int> planes;
  for (int32_t other : touching) {
    Vec location;
    Dir normal;
    if (lx.GetAnalyticData(other, nullptr, nullptr, &location, &normal, nullptr, nullptr, nullptr,
                           nullptr, nullptr) != LX_CLASS_plane)
      continue;
    // A sphere touches a plane when its centre is one radius away, on either side: radius 3 needs
    // a distance of 3 within the tolerance.
    if (std::abs(DistancePointToPlane(centre, location, normal) - radius) <= kLinearTolerance)
      planes.push_back(other);
  }
  return planes;
}

// A sphere gets a convex or concave type and no orientation; a cylinder or torus keeps the type
// Any and gets the same side twice instead.
void NotchBlendFinder::SetConvexityAndOrientation(int face, BlendDataUnit& record) {
  record.SetBlendConvexityType(ZEM::BlendConvexityTypeAny);
  LXUtils& lx = m_interaction.GetLXUtils();
  bool positive = true;
  lx.TopolAskOrientedGeometry(face, positive);
  if (lx.TopolAskGeometryClass(face) == LX_CLASS_sphere) {
    record.SetBlendConvexityType(positive ? ZEM::BlendConvexityTypeConvex
                                          : ZEM::BlendConvexityTypeConcave);
    return;
  }
  const ZEM::BlendOrientationType side =
      positive ? ZEM::BlendOrientationTypeBehind : ZEM::BlendOrientationTypeInFront;
  record.SetBlendOrientationTypes({side, side});
}

}  // namespace ZEMUNIT015
