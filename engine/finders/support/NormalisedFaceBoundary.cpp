/*
 * Flattens a face into regions of the (u, v) plane of a reference surface and estimates how far
 * two such faces lie across from each other. Create picks a route by surface type, which finds or
 * builds one outer loop; CreateFromLoops then cuts it at the seams and shares out the holes.
 * ComputeOverlap compares the regions by their bounding boxes, merges the common u and v ranges
 * and scales them to lengths with the reference's radii. Both faces must have been created from
 * the same reference, or their parameters do not match.
 */
#include "finders/support/NormalisedFaceBoundary.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "finders/relationships/GeometryData.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr double TwoPi = 2.0 * std::numbers::pi;
// A region pair counts only when its overlap covers more than this share of the larger box.
constexpr double RegionOverlapRatio = 0.05;

constexpr int32_t Plane = ZEM::GeometricFindGeometryTypePlane;
constexpr int32_t Cylinder = ZEM::GeometricFindGeometryTypeCylinder;
constexpr int32_t Cone = ZEM::GeometricFindGeometryTypeCone;
constexpr int32_t Torus = ZEM::GeometricFindGeometryTypeTorus;
constexpr int32_t Sphere = ZEM::GeometricFindGeometryTypeSphere;

// Parameter area, u range times v range; it serves for ratios and is not an area in model units.
double Area(const AlignedBox& box) { return box.Width() * box.Height(); }

double TotalLength(const std::vector<DoublePair>& intervals) {
  double total = 0.0;
  for (const DoublePair& interval : intervals) total += interval.second - interval.first;
  return total;
}

bool RunsWithSurface(int32_t face) {
  LXUtils lx;
  return !lx.TopolIsReversed(face);
}

// The two winding loops at the positions, the positive one as a (a later loop of the same
// direction replaces an earlier one); copies of the others as holes. With swap the winding
// loops are first turned, in place, into u-winding form.
bool SortWindingLoops(std::vector<UVLoop>& loops, std::pair<int32_t, int32_t> winding, bool swap,
                      UVLoop*& a, UVLoop*& b, std::vector<UVLoop>& inner) {
  for (size_t i = 0; i < loops.size(); ++i) {
    const int32_t at = static_cast<int32_t>(i);
    if (at != winding.first && at != winding.second) {
      // Copied and not pointed to, so the holes stay as they are when the winding loops are later
      // shifted or swapped.
      inner.push_back(loops[i]);
      continue;
    }
    if (swap) loops[i].SwapUVs();
    bool positive = true;
    loops[i].IsWindingInU(&positive);
    (positive ? a : b) = &loops[i];
  }
  // Two loops that wind the same way leave one pointer null. They bound no band, and the callers
  // then create no boundary.
  return a != nullptr && b != nullptr;
}

}  // namespace

NormalisedFaceBoundary::BoundaryRegion::BoundaryRegion(const UVLoop& outerLoop,
                                                       const std::vector<UVLoop>* innerLoops)
    : outer(outerLoop), box(outerLoop.ComputeBoundingBox()) {
  // A null list means no holes.
  if (innerLoops != nullptr) inner = *innerLoops;
}

NormalisedFaceBoundary::NormalisedFaceBoundary(const UVLoop& outer,
                                               const std::vector<UVLoop>* inner)
    : NormalisedEntityBoundary(FaceClass) {
  m_regions.emplace_back(outer, inner);
  UpdateBoundingBox();
}

void NormalisedFaceBoundary::AddRegion(const UVLoop& outer, const std::vector<UVLoop>* inner) {
  m_regions.emplace_back(outer, inner);
  UpdateBoundingBox();
}

void NormalisedFaceBoundary::UpdateBoundingBox() {
  m_box = AlignedBox();
  for (size_t i = 0; i < m_regions.size(); ++i) {
    const AlignedBox& box = m_regions[i].box;
    // The first region sets the box. Growing the default box instead would mix its own limits into
    // the result.
    if (i == 0) {
      m_box = box;
      m_box.minZ = m_box.maxZ = 0.0;
      continue;
    }
    m_box.minX = std::min(m_box.minX, box.minX);
    m_box.minY = std::min(m_box.minY, box.minY);
    m_box.maxX = std::max(m_box.maxX, box.maxX);
    m_box.maxY = std::max(m_box.maxY, box.maxY);
  }
}

// ---- Creation ----

NormalisedFaceBoundary* NormalisedFaceBoundary::Create(int32_t face,
                                                       const GeometryData& reference) {
  switch (reference.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypePlane:
      return CreateForPlane(face, reference);
    case ZEM::GeometricFindGeometryTypeCylinder:
      return CreateForCylinder(face, reference);
    case ZEM::GeometricFindGeometryTypeCone:
      return CreateForCone(face, reference);
    case ZEM::GeometricFindGeometryTypeSphere:
      return CreateForSphere(face, reference);
    case ZEM::GeometricFindGeometryTypeTorus: {
      const GeometryData own(RefDefPair(face, nullptr));
      const double major = own.radius;
      const double minor = own.minorRadius;
      // The face's own radii decide here, not the reference's. A tube that reaches the axis
      // pinches the surface into poles, so it goes the way of a sphere: radii 2 and 3 do, as do -2
      // and 3, while 5 and 1 stay a torus.
      const bool reachesAxis = (major < 0.0 && minor > -major) || (major > 0.0 && minor > major) ||
                               DoubleEqual(minor, major);
      return reachesAxis ? CreateForSphere(face, reference) : CreateForTorus(face, reference);
    }
    default:
      return nullptr;
  }
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateForPlane(int32_t face,
                                                               const GeometryData& reference) {
  std::vector<int32_t> tags;
  std::vector<UVLoop> loops;
  std::vector<int32_t> winding;
  ParameteriseFaceBoundary(face, reference, tags, loops, winding);
  return CreateFromOuterLoop(Plane, face, tags, loops, 0);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateForCylinder(int32_t face,
                                                                  const GeometryData& reference) {
  std::vector<int32_t> tags;
  std::vector<UVLoop> loops;
  std::vector<int32_t> winding;
  ParameteriseFaceBoundary(face, reference, tags, loops, winding);
  // No winding loop means that the face is a patch with an ordinary outer loop. Two winding loops
  // bound a band right round the axis. With another count the band has no clear pair of borders,
  // and no boundary is made.
  if (winding.empty()) return CreateFromOuterLoop(Cylinder, face, tags, loops, 0);
  if (winding.size() != 2) return nullptr;
  return CreateFromWindingLoopsInU(Cylinder, RunsWithSurface(face), loops,
                                   {winding[0], winding[1]});
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateForCone(int32_t face,
                                                              const GeometryData& reference) {
  std::vector<int32_t> tags;
  std::vector<UVLoop> loops;
  std::vector<int32_t> winding;
  double apexV = 0.0;
  ParameteriseConeFaceBoundary(face, reference, tags, loops, winding, apexV);
  if (winding.empty()) return CreateFromOuterLoop(Cone, face, tags, loops, 0);
  if (winding.size() != 2) return nullptr;
  return CreateFromWindingLoopsInU(Cone, RunsWithSurface(face), loops, {winding[0], winding[1]});
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateForSphere(int32_t face,
                                                                const GeometryData& reference) {
  std::vector<int32_t> tags;
  std::vector<UVLoop> loops;
  std::vector<int32_t> winding;
  int32_t outerTag = 0;
  std::pair<int32_t, int32_t> poles{0, 0};
  std::pair<double, double> poleVs{0.0, 0.0};
  ParameteriseSphereFaceBoundary(face, reference, tags, loops, winding, outerTag, poles, poleVs);
  // The kind comes from the reference, so a torus sent this way is still split and scaled as a
  // torus.
  const int32_t kind = reference.GetEffectiveGeomType();
  if (winding.empty()) {
    if (poles.first != 0 && poles.second != 0) {
      // Both poles lie on the face and no loop is the outer one, so the region is the whole band
      // between the poles and the loops are all holes in it.
      if (outerTag == 0) return CreateFromFullBand(kind, RunsWithSurface(face), loops, poleVs);
      return CreateFromOuterLoop(kind, face, tags, loops, outerTag);
    }
    return CreateFromOuterLoop(kind, face, tags, loops, 0);
  }
  if (winding.size() != 2) return nullptr;
  return CreateFromWindingLoopsInU(kind, RunsWithSurface(face), loops, {winding[0], winding[1]});
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateForTorus(int32_t face,
                                                               const GeometryData& reference) {
  std::vector<int32_t> tags;
  std::vector<UVLoop> loops;
  std::vector<int32_t> winding;
  ParameteriseFaceBoundary(face, reference, tags, loops, winding);
  LXUtils lx;
  // This chooses the direction in which a pair of winding loops is joined: around u if the face
  // closes in u, otherwise around v.
  const bool periodicInU = lx.FaceIsPeriodic(face).first;
  const bool withSurface = !lx.TopolIsReversed(face);
  if (winding.size() == 2) {
    const Positions positions{winding[0], winding[1]};
    return periodicInU ? CreateFromWindingLoopsInU(Torus, withSurface, loops, positions)
                       : CreateFromWindingLoopsInV(Torus, withSurface, loops, positions);
  }
  if (!winding.empty()) return nullptr;
  // No loop winds round, yet the face closes in u: the outer loop becomes the full square of 2 pi
  // by 2 pi, with the loops as holes.
  if (periodicInU) return CreateFromFullBand(Torus, withSurface, loops, {0.0, TwoPi});
  return CreateFromOuterLoop(Torus, face, tags, loops, 0);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateFromOuterLoop(
    int32_t kind, int32_t face, const std::vector<int32_t>& loopTags,
    const std::vector<UVLoop>& uvLoops, int32_t outerLoopTag) {
  // Tags and loops run in parallel, so a tag's position is also its loop's. The search below stays
  // within the shorter list to keep that position valid in both.
  const size_t count = std::min(loopTags.size(), uvLoops.size());
  int32_t outer = outerLoopTag;
  // Zero stands for an outer loop that is not yet known. The sources are tried in order: a single
  // loop, the kernel's answer, then the bounding boxes.
  if (outer == 0) {
    LXUtils lx;
    int32_t kernelOuter = 0;
    if (loopTags.size() == 1 && loopTags[0] != 0) {
      outer = loopTags[0];
    } else if (lx.FaceFindOuterLoop(face, kernelOuter) && kernelOuter != 0) {
      outer = kernelOuter;
    } else if (count > 0) {
      // The loop whose box holds the boxes of those before it.
      outer = loopTags[0];
      AlignedBox box = uvLoops[0].ComputeBoundingBox();
      for (size_t i = 1; i < count; ++i) {
        const AlignedBox candidate = uvLoops[i].ComputeBoundingBox();
        if (!AlignedBox::Contains(candidate, box)) continue;
        outer = loopTags[i];
        box = candidate;
      }
    }
  }
  if (outer == 0) return nullptr;
  const auto at = std::find(loopTags.begin(), loopTags.begin() + static_cast<long>(count), outer);
  if (at == loopTags.begin() + static_cast<long>(count)) return nullptr;
  const size_t position = static_cast<size_t>(at - loopTags.begin());
  std::vector<UVLoop> inner;
  for (size_t i = 0; i < uvLoops.size(); ++i)
    if (i != position) inner.push_back(uvLoops[i]);
  return CreateFromLoops(kind, uvLoops[position], inner);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateFromFullBand(int32_t kind,
                                                                   bool runsWithSurface,
                                                                   const std::vector<UVLoop>& inner,
                                                                   std::pair<double, double> vs) {
  const auto [va, vb] = vs;
  // The corner order gives the rectangle its sense of travel. For va below vb, the first form runs
  // clockwise in the (u, v) plane and the second anticlockwise.
  const UVLoop rectangle = runsWithSurface
                               ? UVLoop({{TwoPi, va}, {0.0, va}, {0.0, vb}, {TwoPi, vb}})
                               : UVLoop({{0.0, va}, {TwoPi, va}, {TwoPi, vb}, {0.0, vb}});
  return CreateFromLoops(kind, rectangle, inner);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateFromWindingLoopsInU(
    int32_t kind, bool runsWithSurface, std::vector<UVLoop>& uvLoops, Positions winding) {
  UVLoop* a = nullptr;
  UVLoop* b = nullptr;
  std::vector<UVLoop> inner;
  if (!SortWindingLoops(uvLoops, winding, false, a, b, inner)) return nullptr;
  UVLoop outer;
  // A torus also closes in v, so two winding loops leave two possible bands between them and the
  // face's sense has to be passed on. On the other surfaces the loops can simply be chained: back
  // along b with falling u, then along a with rising u.
  if (kind == Torus) {
    JoinWindingLoops(*a, *b, !runsWithSurface, outer);
  } else {
    AlignWindingLoops(*a, *b);
    for (const UVPoint& p : b->GetPoints()) outer.Append(p);
    for (const UVPoint& p : a->GetPoints()) outer.Append(p);
  }
  return CreateFromLoops(kind, outer, inner);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateFromWindingLoopsInV(
    int32_t kind, bool runsWithSurface, std::vector<UVLoop>& uvLoops, Positions winding) {
  UVLoop* a = nullptr;
  UVLoop* b = nullptr;
  std::vector<UVLoop> inner;
  if (!SortWindingLoops(uvLoops, winding, true, a, b, inner)) return nullptr;
  UVLoop outer;
  // The loops have had u and v swapped, which mirrors the plane and reverses the sense of travel,
  // so the flag goes in without the negation used for u.
  JoinWindingLoops(*a, *b, runsWithSurface, outer);
  // Both loops belong to the caller's list and are turned back along with the result; the holes
  // were never turned.
  a->SwapUVs();
  b->SwapUVs();
  outer.SwapUVs();
  return CreateFromLoops(kind, outer, inner);
}

void NormalisedFaceBoundary::AlignWindingLoops(UVLoop& a, UVLoop& b) {
  std::vector<UVSeamCrossing> crossingsA;
  std::vector<UVSeamCrossing> crossingsB;
  // Seam points go in before any index is taken, since the crossings are used as positions in the
  // loops that include them.
  a.InsertSeamValuesInU(&crossingsA);
  b.InsertSeamValuesInU(&crossingsB);
  std::vector<int32_t> candidatesA;
  std::vector<int32_t> candidatesB;
  for (const UVSeamCrossing& c : crossingsA)
    if (c.second) candidatesA.push_back(c.first);
  for (const UVSeamCrossing& c : crossingsB)
    if (!c.second) candidatesB.push_back(c.first);
  // Without a usable crossing on both loops there is no common place to start, and neither is
  // shifted.
  if (candidatesA.empty() || candidatesB.empty()) return;
  int32_t bestA = candidatesA[0];
  int32_t bestB = candidatesB[0];
  // The pair of crossings nearest in v wins, so that the joint along the seam is short. With a
  // crossing at 1 and 4 and b at 3.5, the pair 4 and 3.5 is taken. On a tie the earlier pair
  // stays.
  double best = std::fabs(a[bestA].second - b[bestB].second);
  for (int32_t ia : candidatesA) {
    for (int32_t ib : candidatesB) {
      const double difference = std::fabs(a[ia].second - b[ib].second);
      if (difference < best) {
        best = difference;
        bestA = ia;
        bestB = ib;
      }
    }
  }
  // Each loop is to start just after its crossing. The remainder covers a crossing at the last
  // point: position 4 of 5 gives 0.
  a.Shift((static_cast<size_t>(bestA) + 1) % a.size());
  b.Shift((static_cast<size_t>(bestB) + 1) % b.size());
}

void NormalisedFaceBoundary::JoinWindingLoops(UVLoop& a, UVLoop& b, bool positive,
                                              UVLoop& outer) {
  AlignWindingLoops(a, b);
  outer = UVLoop();
  // An empty loop would make the size minus one below wrap round to a huge index.
  if (a.size() == 0 || b.size() == 0) return;
  // After alignment a runs from u = 0 to 2 pi and b runs back, so the start of a faces the end of
  // b at u = 0, and the end of a faces the start of b at 2 pi. Each middle value adds a corner on
  // the seam between them.
  const double m0 = UVLoop::FindMidParam(a[0].second, b[b.size() - 1].second, positive);
  const double m1 = UVLoop::FindMidParam(a[a.size() - 1].second, b[0].second, positive);
  outer.Append({0.0, m0});
  for (const UVPoint& p : a.GetPoints()) outer.Append(p);
  outer.Append({TwoPi, m1});
  for (const UVPoint& p : b.GetPoints()) outer.Append(p);
}

NormalisedFaceBoundary* NormalisedFaceBoundary::CreateFromLoops(int32_t kind, const UVLoop& outer,
                                                                const std::vector<UVLoop>& inner) {
  std::vector<UVLoop> outerPieces;
  std::vector<UVLoop> innerPieces;
  if (kind == Cylinder || kind == Cone || kind == Sphere || kind == Torus) {
    // A torus has a seam in both directions; the other curved surfaces are cut only where u wraps.
    // A plane has no seam and keeps its loops whole.
    const auto split = kind == Torus ? &UVLoop::SplitUVLoopAtUSeamAndVSeam
                                     : &UVLoop::SplitUVLoopAtUSeam;
    split(outer, outerPieces);
    for (const UVLoop& hole : inner)
      if (hole.size() >= 3) split(hole, innerPieces);
  } else {
    outerPieces.push_back(outer);
    innerPieces = inner;
  }
  // A single piece takes the holes without a containment test.
  if (outerPieces.size() == 1) return new NormalisedFaceBoundary(outerPieces[0], &innerPieces);
  NormalisedFaceBoundary* boundary = nullptr;
  // A hole goes to the first piece whose box contains it and is then marked, so that two pieces
  // with overlapping boxes do not both receive it.
  std::vector<bool> handedOut(innerPieces.size(), false);
  for (const UVLoop& piece : outerPieces) {
    if (piece.size() < 3) continue;
    const AlignedBox box = piece.ComputeBoundingBox();
    std::vector<UVLoop> holes;
    for (size_t i = 0; i < innerPieces.size(); ++i) {
      if (handedOut[i] || !AlignedBox::Contains(box, innerPieces[i].ComputeBoundingBox()))
        continue;
      handedOut[i] = true;
      holes.push_back(innerPieces[i]);
    }
    if (boundary == nullptr)
      boundary = new NormalisedFaceBoundary(piece, &holes);
    else
      boundary->AddRegion(piece, &holes);
  }
  // Still null when no piece has three points. Otherwise the caller owns the boundary.
  return boundary;
}

// ---- Overlaps ----

double NormalisedFaceBoundary::ComputeOverlap(const NormalisedEntityBoundary& other,
                                              const GeometryData& reference) const {
  if (other.GetEntityClass() != FaceClass) return 0.0;
  std::vector<DoublePair> u;
  std::vector<DoublePair> v;
  // The search can answer true and still leave the lists empty, when the overall boxes meet but no
  // pair of regions counts, so both are tested.
  if (!FindOverlappingRegionIntervals(static_cast<const NormalisedFaceBoundary&>(other), u, v) ||
      u.empty() || v.empty())
    return 0.0;
  return ComputeOverlapFromIntervals(u, v, reference);
}

bool NormalisedFaceBoundary::FindOverlappingRegionIntervals(
    const NormalisedFaceBoundary& other, std::vector<DoublePair>& uIntervals,
    std::vector<DoublePair>& vIntervals) const {
  AlignedBox overlap;
  if (!AlignedBox::Intersect(m_box, other.m_box, overlap)) return false;
  const auto insideAHole = [](const BoundaryRegion& holder, const AlignedBox& box) {
    return std::any_of(holder.inner.begin(), holder.inner.end(), [&](const UVLoop& hole) {
      return AlignedBox::Contains(hole.ComputeBoundingBox(), box);
    });
  };
  for (const BoundaryRegion& r1 : m_regions) {
    for (const BoundaryRegion& r2 : other.m_regions) {
      AlignedBox common;
      if (!AlignedBox::Intersect(r1.box, r2.box, common)) continue;
      // A region that fits into a hole of the other faces no material there, even though the boxes
      // overlap.
      if (insideAHole(r1, r2.box) || insideAHole(r2, r1.box)) continue;
      const double ratio = Area(common) / std::max(Area(r1.box), Area(r2.box));
      // A common area of 1 between boxes of 10 and 30 gives 0.033 and is dropped; 2 gives 0.067
      // and counts. Written as a negation, the test also drops the undefined ratio of two boxes
      // without area.
      if (!(ratio > RegionOverlapRatio)) continue;
      uIntervals.emplace_back(common.minX, common.maxX);
      vIntervals.emplace_back(common.minY, common.maxY);
    }
  }
  return true;
}

std::pair<double, double> NormalisedFaceBoundary::ComputeOverlapLengths(
    const std::vector<DoublePair>& uIntervals, const std::vector<DoublePair>& vIntervals,
    const GeometryData& reference) const {
  std::vector<DoublePair> united;
  // Regions can share a range, so the intervals are merged before they are added up: (0, 1) and
  // (0.5, 2) count as 2, not 2.5.
  UnionDoublePairs(uIntervals, united);
  double lenU = TotalLength(united);
  std::vector<DoublePair> vs;
  UnionDoublePairs(vIntervals, vs);
  if (vs.empty()) return {0.0, 0.0};
  double lenV = TotalLength(vs);
  double vmin = vs.front().first;
  double vmax = vs.front().second;
  for (const DoublePair& interval : vs) {
    vmin = std::min(vmin, interval.first);
    vmax = std::max(vmax, interval.second);
  }
  // One v stands for the whole overlap when angles are turned into lengths. It is the middle of
  // the full span, gaps included.
  double vmid = (vmin + vmax) / 2.0;
  const double major = reference.radius;
  switch (reference.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypeTorus: {
      // For (0, 1) and (5, 2 pi) the plain middle would be pi, on the inner side of the tube. Here
      // a is 1 and b is 5, which gives 6.14, inside the band across the seam.
      if (vs.size() > 1 && DoubleEqualTight(vmax - vmin, TwoPi)) {
        // The v intervals wrap over the seam: the middle of the band that holds it.
        double a = 0.0;
        double b = 0.0;
        for (const DoublePair& interval : vs) {
          if (DoubleIsZeroTight(interval.first)) a = interval.second;
          if (DoubleEqualTight(interval.second, TwoPi)) b = interval.first;
        }
        vmid = (a + TwoPi + b) / 2.0;
        if (vmid > TwoPi) vmid -= TwoPi;
      }
      // The distance from the axis changes with v: radii 10 and 2 give 12 per radian of u at v = 0
      // and 8 at v = pi.
      lenU *= major + reference.minorRadius * std::cos(vmid);
      lenV *= reference.minorRadius;
      break;
    }
    case ZEM::GeometricFindGeometryTypeCylinder:
      lenU *= major;
      break;
    case ZEM::GeometricFindGeometryTypeCone: {
      const double alpha = reference.halfAngle;
      lenU *= std::sin(alpha) * std::cos(alpha) * (vmid - (1.0 - major) / std::tan(alpha));
      lenV *= std::cos(alpha);
      break;
    }
    case ZEM::GeometricFindGeometryTypeSphere:
      // Circles of latitude shrink towards the poles: with radius 10, a radian of u is 10 long at
      // v = 0 and 5 at v = pi / 3. Along v the full radius applies.
      lenU *= major * std::cos(vmid);
      lenV *= major;
      break;
    default:
      break;
  }
  return {lenU, lenV};
}

double NormalisedFaceBoundary::ComputeOverlapFromIntervals(
    const std::vector<DoublePair>& uIntervals, const std::vector<DoublePair>& vIntervals,
    const GeometryData& reference) const {
  const auto [lenU, lenV] = ComputeOverlapLengths(uIntervals, vIntervals, reference);
  switch (reference.GetEffectiveGeomType()) {
    case ZEM::GeometricFindGeometryTypeCylinder:
    case ZEM::GeometricFindGeometryTypeCone:
      return lenU;
    case ZEM::GeometricFindGeometryTypeTorus:
      // A ring with the larger major radius is measured around its tube: radii 10 and 2 answer
      // with the v length. Otherwise the longer of the two lengths is the answer.
      if (reference.radius > reference.minorRadius) return lenV;
      return std::max(lenU, lenV);
    default:
      return std::max(lenU, lenV);
  }
}

}  // namespace ZEMUNIT015
