// A face of an offset group drawn in the (u, v) plane of the group's reference surface: its
// regions, each an outer UV loop with its holes, cut at the periodic seams so that every
// region lies within one period. Two boundaries answer how far they overlap, in model units
// along the direction that matters for the reference kind. The box of the base holds the
// union of the region boxes (u as x, v as y).
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "finders/support/NormalisedEntityBoundary.h"
#include "finders/support/UVLoop.h"

namespace ZEMUNIT015 {

class Vec;

// How a point maps onto a reference surface.
enum UVPointKind : int32_t {
  Interior = 0,
  Unsupported = 1,
  OnUSeam = 2,
  OnVSeam = 3,
  OnUAndVSeam = 4,
  ConeApex = 5,
  PositivePole = 6,
  NegativePole = 7,
};

class NormalisedFaceBoundary : public NormalisedEntityBoundary {
 public:
  struct BoundaryRegion {
    BoundaryRegion(const UVLoop& outerLoop, const std::vector<UVLoop>* innerLoops);

    UVLoop outer;
    std::vector<UVLoop> inner;
    AlignedBox box;
  };

  NormalisedFaceBoundary() : NormalisedEntityBoundary(FaceClass) {}
  NormalisedFaceBoundary(const UVLoop& outer, const std::vector<UVLoop>* inner);

  // Owned by the caller; null for a reference of another kind than plane, cylinder, cone,
  // torus or sphere, and for faces whose loops give no region.
  static NormalisedFaceBoundary* Create(int32_t face, const GeometryData& reference);

  double ComputeOverlap(const NormalisedEntityBoundary& other,
                        const GeometryData& reference) const override;
  bool IsEmpty() const override { return m_regions.empty(); }

  void AddRegion(const UVLoop& outer, const std::vector<UVLoop>* inner);
  const std::vector<BoundaryRegion>& GetBoundaryRegions() const { return m_regions; }
  int32_t GetRegionCount() const { return static_cast<int32_t>(m_regions.size()); }

  // The u and v extents of the overlaps of region pairs that share more than a twentieth of
  // the larger region box; false when the boundaries' boxes do not overlap.
  bool FindOverlappingRegionIntervals(const NormalisedFaceBoundary& other,
                                      std::vector<DoublePair>& uIntervals,
                                      std::vector<DoublePair>& vIntervals) const;
  // The united u and v lengths scaled onto the reference surface; (0, 0) without v intervals.
  std::pair<double, double> ComputeOverlapLengths(const std::vector<DoublePair>& uIntervals,
                                                  const std::vector<DoublePair>& vIntervals,
                                                  const GeometryData& reference) const;
  // The one of the two lengths the reference kind measures by.
  double ComputeOverlapFromIntervals(const std::vector<DoublePair>& uIntervals,
                                     const std::vector<DoublePair>& vIntervals,
                                     const GeometryData& reference) const;

  static UVPointKind ParameterisePoint(const GeometryData& reference, const Vec& point,
                                       UVPoint& uv);
  // The extras: the cone's apex v, or the two pole v values.
  static void TestParameteriseFaceBoundary(int32_t face, const GeometryData& reference,
                                           std::vector<int32_t>& loopTags,
                                           std::vector<UVLoop>& uvLoops,
                                           std::vector<int32_t>& windingLoops,
                                           int32_t& loopTag,
                                           std::pair<int32_t, int32_t>& poleEntities,
                                           std::vector<double>& extras);
  static bool IsSpindleTorus(const GeometryData& reference);
  static bool IsHornTorus(const GeometryData& reference);

 private:
  using Positions = std::pair<int32_t, int32_t>;

  static void ParameteriseFaceBoundary(int32_t face, const GeometryData& reference,
                                       std::vector<int32_t>& loopTags,
                                       std::vector<UVLoop>& uvLoops,
                                       std::vector<int32_t>& windingLoops);
  static void ParameteriseConeFaceBoundary(int32_t face, const GeometryData& reference,
                                           std::vector<int32_t>& loopTags,
                                           std::vector<UVLoop>& uvLoops,
                                           std::vector<int32_t>& windingLoops, double& apexV);
  static void ParameteriseSphereFaceBoundary(int32_t face, const GeometryData& reference,
                                             std::vector<int32_t>& loopTags,
                                             std::vector<UVLoop>& uvLoops,
                                             std::vector<int32_t>& windingLoops,
                                             int32_t& bothPolesLoop,
                                             std::pair<int32_t, int32_t>& poleEntities,
                                             std::pair<double, double>& poleVs);

  static NormalisedFaceBoundary* CreateForPlane(int32_t face, const GeometryData& reference);
  static NormalisedFaceBoundary* CreateForCylinder(int32_t face, const GeometryData& reference);
  static NormalisedFaceBoundary* CreateForCone(int32_t face, const GeometryData& reference);
  static NormalisedFaceBoundary* CreateForSphere(int32_t face, const GeometryData& reference);
  static NormalisedFaceBoundary* CreateForTorus(int32_t face, const GeometryData& reference);
  static NormalisedFaceBoundary* CreateFromOuterLoop(int32_t kind, int32_t face,
                                                     const std::vector<int32_t>& loopTags,
                                                     const std::vector<UVLoop>& uvLoops,
                                                     int32_t outerLoopTag);
  static NormalisedFaceBoundary* CreateFromFullBand(int32_t kind, bool runsWithSurface,
                                                    const std::vector<UVLoop>& inner,
                                                    std::pair<double, double> vs);
  static NormalisedFaceBoundary* CreateFromWindingLoopsInU(int32_t kind, bool runsWithSurface,
                                                           std::vector<UVLoop>& uvLoops,
                                                           Positions winding);
  static NormalisedFaceBoundary* CreateFromWindingLoopsInV(int32_t kind, bool runsWithSurface,
                                                           std::vector<UVLoop>& uvLoops,
                                                           Positions winding);
  static NormalisedFaceBoundary* CreateFromLoops(int32_t kind, const UVLoop& outer,
                                                 const std::vector<UVLoop>& inner);
  static void JoinWindingLoops(UVLoop& a, UVLoop& b, bool positive, UVLoop& outer);
  static void AlignWindingLoops(UVLoop& a, UVLoop& b);
  void UpdateBoundingBox();

  std::vector<BoundaryRegion> m_regions;
};

}  // namespace ZEMUNIT015
