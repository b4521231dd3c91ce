// Splitting the end caps of a contour-flange bend across the sheet, so that a bend with one cap
// at each end matches a solved bend made of two half-bends; on the target body and, when the
// host keeps one, on its alternate copy.
#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/constructions/ContourFlangeBendPositioner.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The single alternate the host gives for an entity; 0 unless there is exactly one.
int SingleAlternate(int entity, int kernelClass) {
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, kernelClass, alternates);
  return alternates.size() == 1 ? alternates.front() : 0;
}

// Pairs the two lists entry by entry in the cache; false unless both hold the count.
bool CachePairwise(const std::vector<int32_t>& own, const std::vector<int32_t>& alternate,
                   size_t count, std::map<int, int>& cache) {
  if (own.size() != count || alternate.size() != count) return false;
  for (size_t i = 0; i < count; ++i) cache[own[i]] = alternate[i];
  return true;
}

}  // namespace

bool ContourFlangeBendPositioner::SplitContourFlangeBendEndCapUsingCurveProjectMethod(
    ZEMBody& body, int endCap, int& newEdge) {
  newEdge = 0;
  LXUtils lx;
  // The edges where the cap meets the inner and the outer bend face.
  std::vector<int32_t> elliptic;
  lx.FaceAskEdgesOfClass(endCap, LX_CLASS_ellipse, elliptic);
  if (elliptic.size() != 2) return false;
  Vec m0, m1;
  if (!lx.EdgeEvalAtParameter(elliptic[0], m0) || !lx.EdgeEvalAtParameter(elliptic[1], m1))
    return false;
  const Vec across = m1 - m0;
  if (Vec::IsZero(across)) return false;
  const Dir direction = Dir::FromVec(across);
  const int32_t line = lx.CreateLine(&m0, &direction, &body);
  if (line == 0) return false;
  // The line runs by its length: a sheet thicker than one unit needs more than [0, 1] to be cut
  // across from the inner face to the outer one.
  const double interval[2] = {0.0, std::max(1.0, Vec::Length(across))};
  std::vector<int32_t> edges;
  if (!lx.CurveProject(line, interval, endCap, LX_CURVE_project_imprint_c, &edges) ||
      edges.empty())
    return false;
  newEdge = edges.front();
  return true;
}

bool ContourFlangeBendPositioner::SplitContourFlangeBendRuledEndCapUsingParamMethod(
    int endCap, const double* radii, const Vec& axisPoint, const Dir& axisDirection,
    int& newEdge) {
  newEdge = 0;
  if (radii == nullptr) return false;
  LXUtils lx;
  LX_UVBOX_t box{};
  if (!lx.FaceFindUVBox(endCap, box)) return false;
  const double uMiddle = (box.param[0] + box.param[2]) / 2;
  const double vMiddle = (box.param[1] + box.param[3]) / 2;
  const double uv[2] = {uMiddle, box.param[1]};
  std::vector<Vec> values;
  if (!lx.SurfEvalDerivatives(lx.TopolAskGeometry(endCap), uv, 0, values) || values.empty())
    return false;
  // Squared distance from the point to the bend axis.
  const Vec offset = values.front() - axisPoint;
  const double along = Vec::Dot(offset, axisDirection);
  const double squared = Vec::Dot(offset, offset) - along * along;
  const bool onBendFace = std::fabs(squared - radii[0] * radii[0]) <= 1e-8 ||
                          std::fabs(squared - radii[1] * radii[1]) <= 1e-8;
  // A point on a bend face means the u lines run across the sheet.
  std::vector<int32_t> faces, edges;
  const bool split =
      onBendFace ? lx.FaceSplitAtParam(endCap, uMiddle, LX_PARAM_direction_u_c, &faces, &edges)
                 : lx.FaceSplitAtParam(endCap, vMiddle, LX_PARAM_direction_v_c, &faces, &edges);
  if (!split || faces.size() != 1 || edges.size() != 1) return false;
  newEdge = edges.front();
  return true;
}

bool ContourFlangeBendPositioner::SplitContourFlangeBendEndCaps(ZEMBody& body, int bendFeature,
                                                                int newEdges[2]) {
  Interaction* session = m_contourFlange != nullptr ? m_contourFlange->GetInteraction() : nullptr;
  if (session == nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  FeatureMultipleBodyParameters params(body, version, 0, false, true);
  std::vector<int32_t> topols;
  if (!KWMUtils::FeatAskTopolList(bendFeature, params, topols) || topols.size() != 4)
    return false;
  LXUtils lx;
  std::vector<int32_t> cylinders, caps;
  for (int32_t face : topols) {
    if (lx.EntityAskClass(face) != LX_CLASS_face) return false;
    const int32_t surfaceClass = lx.TopolAskGeometryClass(face);
    if (surfaceClass == LX_CLASS_cyl)
      cylinders.push_back(face);
    else if (surfaceClass == LX_CLASS_bsurf)
      caps.push_back(face);
    else
      return false;
  }
  if (cylinders.size() != 2 || caps.size() != 2) return false;
  Vec axisPoint;
  Dir axisDirection;
  double radii[2] = {0.0, 0.0};
  if (lx.GetAnalyticData(cylinders[0], nullptr, nullptr, &axisPoint, &axisDirection, &radii[0],
                         nullptr, nullptr, nullptr, nullptr) != LX_CLASS_cyl ||
      lx.GetAnalyticData(cylinders[1], nullptr, nullptr, nullptr, nullptr, &radii[1], nullptr,
                         nullptr, nullptr, nullptr) != LX_CLASS_cyl)
    return false;
  std::vector<int> made;
  for (int32_t cap : caps) {
    int32_t form = LX_BSURF_form_unset_c;
    if (!lx.BsurfAskValue(lx.TopolAskGeometry(cap), form)) return false;
    int edge = 0;
    const bool split =
        form == LX_BSURF_form_ruled_c
            ? SplitContourFlangeBendRuledEndCapUsingParamMethod(cap, radii, axisPoint,
                                                                axisDirection, edge)
            : SplitContourFlangeBendEndCapUsingCurveProjectMethod(body, cap, edge);
    if (!split) return false;
    if (edge != 0) made.push_back(edge);
  }
  if (made.size() != 2) return false;
  newEdges[0] = made[0];
  newEdges[1] = made[1];
  return true;
}

bool ContourFlangeBendPositioner::SplitTargetEndCaps() {
  int newEdges[2] = {0, 0};
  if (!SplitContourFlangeBendEndCaps(m_body, m_bendFeature, newEdges)) return false;
  if (ZEM::StaticData::GetGetAlternateBodyCallback() == nullptr ||
      ZEM::StaticData::GetGetAlternateEntitiesCallback() == nullptr)
    return true;
  const int alternateBody = SingleAlternate(m_body.GetTag(), LX_CLASS_body);
  const int alternateFeature = SingleAlternate(m_bendFeature, LX_CLASS_group);
  if (alternateBody == 0 || alternateFeature == 0) return false;
  ZEMBody alternate(alternateBody);
  int alternateEdges[2] = {0, 0};
  const bool split = SplitContourFlangeBendEndCaps(alternate, alternateFeature, alternateEdges);
  m_alternateEntityCache[newEdges[0]] = alternateEdges[0];
  m_alternateEntityCache[newEdges[1]] = alternateEdges[1];
  if (!split) return false;
  LXUtils lx;
  // The faces on either side of each new edge, in the kernel's order on both bodies.
  for (int i = 0; i < 2; ++i) {
    std::vector<int32_t> own, other;
    lx.EdgeAskFaces(newEdges[i], own);
    lx.EdgeAskFaces(alternateEdges[i], other);
    if (!CachePairwise(own, other, 2, m_alternateEntityCache)) return false;
  }
  // The ends of each new edge, and the edges at them other than the new edge itself.
  for (int i = 0; i < 2; ++i) {
    std::vector<int32_t> own, other;
    lx.EdgeAskVertices(newEdges[i], own);
    lx.EdgeAskVertices(alternateEdges[i], other);
    if (!CachePairwise(own, other, 2, m_alternateEntityCache)) return false;
    for (size_t v = 0; v < 2; ++v) {
      std::vector<int32_t> ownEdges, otherEdges;
      lx.VertexAskEdges(own[v], ownEdges, nullptr);
      lx.VertexAskEdges(other[v], otherEdges, nullptr);
      if (ownEdges.size() != 3 || otherEdges.size() != 3) return false;
      for (size_t k = 0; k < 3; ++k) {
        if (ownEdges[k] == newEdges[i] || otherEdges[k] == alternateEdges[i]) continue;
        m_alternateEntityCache[ownEdges[k]] = otherEdges[k];
      }
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
