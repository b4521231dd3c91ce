// The measures that rank competing chamfer chains and validate unders: small integer scores of
// regularity (alignment with the principal axes, equal cantedness, right angles) and lengths,
// widths, areas and their ratios.
#include <lithocore/lx.h>

#include <cmath>
#include <numbers>

#include "finders/chamfers/ChamferChainFinder.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

int32_t DirectionOf(LXUtils& lx, int32_t entity, Dir& direction) {
  return lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr);
}

bool IsCylinderOrCone(int32_t c) { return c == LX_CLASS_cyl || c == LX_CLASS_cone; }

}  // namespace

int ChamferChainFinder::CountPrincipallyAlignedUnders(const ChamferChain* chain) {
  int best = -1;
  if (chain == nullptr) return best;
  LXUtils lx;
  for (const ChamferDataUnit* record : *chain) {
    if (record == nullptr) continue;
    bool aligned[3] = {false, false, false};
    std::vector<int32_t> unders;
    record->GetFlatUnders(unders);
    for (int32_t under : unders) {
      if (!lx.EntityIs(under)) continue;
      Dir d;
      if (DirectionOf(lx, under, d) == 0) continue;
      aligned[0] = aligned[0] || Dir::IsParallel(d, Dir::XAxis());
      aligned[1] = aligned[1] || Dir::IsParallel(d, Dir::YAxis());
      aligned[2] = aligned[2] || Dir::IsParallel(d, Dir::ZAxis());
    }
    best = std::max(best, int(aligned[0]) + int(aligned[1]) + int(aligned[2]));
  }
  return best;
}

int ChamferChainFinder::MeasurePrincipallyAlignedProfileEdgeUnders(Interaction& session,
                                                                   std::vector<int32_t> unders) {
  Profile* profile = nullptr;
  if (unders.empty() || !session.IsProfileWireEntity(unders[0], &profile) || profile == nullptr)
    return 0;
  const Dir x = profile->GetPlaneXDirection();
  const Dir n = profile->GetPlaneNormal();
  const Dir y = Dir::FromVec(Vec::Cross(x, n));
  LXUtils lx;
  int total = 0;
  for (int32_t under : unders) {
    Dir d;
    if (!lx.EntityIs(under) || DirectionOf(lx, under, d) == 0) continue;
    total += Dir::IsParallel(d, x) + Dir::IsParallel(d, y) + Dir::IsParallel(d, n);
  }
  return total;
}

int ChamferChainFinder::MeasureOfEqualCantednessChamferFaces(int32_t face) {
  LXUtils lx;
  if (!lx.EntityIs(face)) return 0;
  Dir d;
  double halfAngle = 0.0;
  const int32_t c = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, &d, nullptr, &halfAngle,
                                       nullptr, nullptr, nullptr);
  if (c == LX_CLASS_plane) {
    const double x = std::fabs(d.x), y = std::fabs(d.y), z = std::fabs(d.z);
    if (DoubleEqual(x, y) && DoubleEqual(y, z)) return 2;
    if (DoubleEqual(x, 0.0)) return DoubleEqual(y, 0.0) ? 0 : (DoubleEqual(y, z) ? 1 : 0);
    if (DoubleEqual(x, y)) return 1;
    return DoubleEqual(x, z) ? 1 : 0;
  }
  if (c == LX_CLASS_cone)
    return DoubleEqual(halfAngle, std::numbers::pi / 4) &&
                   (Dir::IsParallel(d, Dir::XAxis()) || Dir::IsParallel(d, Dir::YAxis()) ||
                    Dir::IsParallel(d, Dir::ZAxis()))
               ? 1
               : 0;
  return 0;
}

int ChamferChainFinder::MeasureEqualCantednessProfileEdgeChamfer(Interaction& session,
                                                                 int32_t edge) {
  Profile* profile = nullptr;
  if (!session.IsProfileWireEntity(edge, &profile) || profile == nullptr) return 0;
  LXUtils lx;
  Dir d;
  if (DirectionOf(lx, edge, d) == 0) return 0;
  return DoubleEqual(AcuteAngleBetweenDirs(profile->GetPlaneXDirection(), d), std::numbers::pi / 4)
             ? 1
             : 0;
}

int ChamferChainFinder::IsConeChamfer(int32_t face) {
  LXUtils lx;
  return lx.EntityIs(face) && lx.EntityAskGeometryClass(face) == LX_CLASS_cone ? 1 : 0;
}

int ChamferChainFinder::MeasureUnderEdgesAt90Degrees(std::vector<int32_t> unders) {
  if (unders.size() != 2) return 0;
  LXUtils lx;
  Dir a, b;
  if (DirectionOf(lx, unders[0], a) == 0 || DirectionOf(lx, unders[1], b) == 0) return 0;
  return Dir::IsPerpendicular(a, b) ? 1 : 0;
}

int ChamferChainFinder::MeasureUndersAt90Degrees(std::vector<int32_t>& unders) {
  LXUtils lx;
  int planes = 0, round = 0;
  for (int32_t under : unders) {
    const int32_t c = lx.EntityAskGeometryClass(under);
    planes += c == LX_CLASS_plane;
    round += IsCylinderOrCone(c);
  }
  if (unders.size() != 2) return 0;
  Dir a, b;
  if (DirectionOf(lx, unders[0], a) == 0 || DirectionOf(lx, unders[1], b) == 0) return 0;
  if (planes == 2) return Dir::IsPerpendicular(a, b) ? 1 : 0;
  if (planes == 1 && round == 1) return Dir::IsParallel(a, b) ? 1 : 0;
  return 0;
}

bool ChamferChainFinder::MeasureChamferLength(int32_t face, std::vector<int32_t>& unders,
                                              double& length) {
  if (unders.size() != 2) return false;
  LXUtils lx;
  std::vector<int32_t> edges;
  lx.FaceFindEdgesCommon(face, unders[0], edges);
  lx.FaceFindEdgesCommon(face, unders[1], edges);
  double longest = 0.0;
  for (int32_t edge : edges) {
    double l = 0.0;
    if (lx.EdgeFindLength(edge, l) && l > longest) longest = l;
  }
  if (!(longest > 0.0)) return false;
  length = longest;
  return true;
}

bool ChamferChainFinder::MeasureChamferWidth(int32_t face, std::vector<int32_t>& unders,
                                             double& width) {
  LXUtils lx;
  if (unders.size() != 2 || !lx.EntityIs(face)) return false;
  const int32_t e0 = lx.FaceFindFirstCommonEdge(face, unders[0]);
  const int32_t e1 = lx.FaceFindFirstCommonEdge(face, unders[1]);
  if (e0 == 0 || e1 == 0) return false;
  const double d = lx.SurfRangeInUVBox(lx.EdgeAskGeometry(e0), lx.EdgeAskGeometry(e1), true);
  if (!(d > 0.0)) return false;
  width = d;
  return true;
}

double ChamferChainFinder::MeasureChamferAspectRatio(const ChamferChain* chain) {
  if (chain == nullptr) return 0.0;
  bool any = false;
  double smallest = 0.0;
  for (const ChamferDataUnit* record : *chain) {
    if (record == nullptr) continue;
    std::vector<int32_t> unders;
    record->GetFlatUnders(unders);
    double length = 0.0, width = 0.0;
    if (!MeasureChamferLength(record->GetChamferEntity(), unders, length) ||
        !MeasureChamferWidth(record->GetChamferEntity(), unders, width))
      continue;
    const double ratio = width / length;
    if (!any || ratio < smallest) smallest = ratio;
    any = true;
  }
  return any ? smallest : 0.0;
}

bool ChamferChainFinder::MeasureFaceArea(int32_t face, double& area) {
  LXUtils lx;
  return lx.FaceEvalMassProps(face, area, 1.0);
}

bool ChamferChainFinder::MeasureFaceWidth(int32_t face, int32_t chamferFace, double& width) {
  LXUtils lx;
  Vec p;
  Dir t;
  int32_t edge = lx.FaceFindFirstCommonEdge(face, chamferFace);
  const bool shared = edge != 0;
  if (shared) {
    if (!lx.EdgeEvalWithTangent(edge, t, &p)) return false;
  } else {
    std::vector<int32_t> circles;
    lx.FaceAskEdgesOfClass(chamferFace, LX_CLASS_circle, circles);
    const int32_t vertex = lx.FacesShareVertex(face, chamferFace);
    if (circles.size() != 1 || vertex == 0) return false;
    edge = circles[0];
    if (!lx.EdgeEvalWithTangent(edge, t, nullptr)) return false;
    p = lx.VertexAskPosition(vertex);
  }
  bool sense = true;
  if (lx.TopolAskOrientedGeometry(edge, sense) == 0) return false;
  Dir n;
  if (lx.FaceEvalNormalAtPoint(face, p, &n, nullptr, nullptr, nullptr, nullptr) == 0) return false;
  // Across the edge in the face's tangent plane, into the face.
  Dir d = Dir::FromVec(Vec::Cross(n, t));
  if (shared) {
    if (!lx.FinIsPositiveInFace(face, edge)) d = -d;
  } else {
    Vec position;
    lx.GetAnalyticData(face, nullptr, nullptr, &position, nullptr, nullptr, nullptr, nullptr,
                       nullptr, nullptr);
    if (Vec::Dot(d, position - p) > 0.0) d = -d;
  }
  Dir d2, d3;
  Dir::AnyPerpendicularPair(d, d2, d3);
  Vec extreme;
  if (!lx.FaceFindExtreme(face, d, d2, d3, extreme)) return false;
  width = std::fabs(Vec::Dot(extreme - p, d));
  return true;
}

bool ChamferChainFinder::MeasureRatioOfChamferFaceWidthToCombinedFaceWidthForUnders(
    int32_t face, std::vector<int32_t>& unders, double& ratio) {
  double sum = 0.0;
  for (int32_t under : unders) {
    double width = 0.0;
    if (!MeasureFaceWidth(under, face, width)) return false;
    sum += width;
  }
  if (DoubleEqual(sum, 0.0)) return false;
  double chamferWidth = 0.0;
  if (!MeasureChamferWidth(face, unders, chamferWidth)) return false;
  ratio = chamferWidth / sum;
  return true;
}

}  // namespace ZEMUNIT015
