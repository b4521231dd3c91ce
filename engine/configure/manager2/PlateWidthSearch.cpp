/*
 * Finds which thickness faces may hold a plate's width, starting from the end caps of bends.
 * FindConfigurationsForEndCap pairs an end cap with neighbouring faces of other bends, and each
 * pair goes through FindConfigurationForAdjacentEndCaps, which searches one candidate per end cap
 * and lets PlateWidthConfiguration complete the record. That constructor calls back into
 * GetBendEndCapsForCPF on this same object. Two caches are shared by the calls, bend faces by
 * feature and configurations by end-cap pair; ClearConfigurations empties only the second.
 */
#include "configure/manager2/PlateWidthSearch.h"

#include <lithocore/lx.h>

#include <algorithm>
#include <utility>

#include "foundation/Assertions.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

PlateWidthSearch::PlateWidthSearch(Interaction* session, const CornerLabels* cornerLabels)
    : m_session(session), m_cornerLabels(cornerLabels) {}

bool PlateWidthSearch::IsCornerFace(int face) const {
  return m_cornerLabels != nullptr && m_cornerLabels->count(face) != 0;
}

// Only successful lookups are stored, so a feature without a connector, parameters or bend faces
// is worked out again at each call.
bool PlateWidthSearch::GetBendEndCapsForCPF(int feature, std::set<int>& endCaps, Dir& axis) {
  auto cached = m_bendEndCaps.find(feature);
  if (cached != m_bendEndCaps.end()) {
    if (cached->second.first.empty()) return false;
    endCaps = cached->second.first;
    axis = cached->second.second;
    return true;
  }
  if (m_session->DetermineConnectorForCPF(feature) == 0) return false;
  FeatureMultipleBodyParameters* params = m_session->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) return false;
  std::vector<int32_t> faces;
  Vec axisPoint;
  Dir direction;
  KWMUtils::FeatFindBendFaces(m_session->GetVersion(), feature, *params, faces, &axisPoint,
                              &direction);
  endCaps.insert(faces.begin(), faces.end());
  if (faces.empty()) return false;
  axis = direction;
  m_bendEndCaps[feature] = {endCaps, direction};
  return true;
}

void PlateWidthSearch::FindConfigurationForAdjacentEndCaps(
    int endCapA, int endCapB, PlateWidthConfiguration& configuration) {
  // Equal end caps leave the caller's configuration as it was.
  if (!Assertions::Check(endCapA != endCapB, "plate width end caps must differ")) return;
  // Ordering the pair gives one cache entry for both call orders: (9, 4) and (4, 9) both use key
  // (4, 9). The end caps in the record follow that order too, not the order of the arguments.
  const std::pair<int, int> key = std::minmax(endCapA, endCapB);
  auto cached = m_configurations.find(key);
  if (cached != m_configurations.end()) {
    configuration = cached->second;
    return;
  }
  int endCaps[2] = {key.first, key.second};
  int candidates[2] = {
      FindThicknessFaceCandidate(key.first, m_session->TopolGetComplexFeature(key.first)),
      FindThicknessFaceCandidate(key.second, m_session->TopolGetComplexFeature(key.second))};
  PlateWidthConfiguration made(*this, endCaps, candidates);
  // A result without any thickness face is cached as well, so a fruitless pair is not searched
  // twice.
  configuration = m_configurations[key] = made;
}

void PlateWidthSearch::FindConfigurationsForEndCap(
    int feature, int endCap, std::vector<PlateWidthConfiguration>& configurations) {
  std::set<int32_t> adjacent;
  LXUtils().FaceAskAdjacentFaceSet(endCap, adjacent);
  for (int32_t face : adjacent) {
    if (face == endCap) continue;
    const int32_t other = m_session->TopolGetComplexFeature(face);
    if (other == 0 || other == feature) continue;
    std::set<int> caps;
    Dir axis;
    // Belonging to another bend feature is not enough: the neighbour must itself be one of that
    // bend's faces.
    if (!GetBendEndCapsForCPF(other, caps, axis) || caps.count(face) == 0) continue;
    PlateWidthConfiguration configuration;
    FindConfigurationForAdjacentEndCaps(endCap, face, configuration);
    if (configuration.HasAThicknessFace()) configurations.push_back(configuration);
  }
}

// Walks outward from the end cap and returns the first planar thickness face whose normal is
// parallel to the bend direction and points to the same side as the end cap's normal. Answers 0
// when the end cap yields no interior point or the walk runs dry.
int PlateWidthSearch::FindThicknessFaceCandidate(int endCap, int feature) {
  LXUtils lx;
  Vec inside;
  if (!lx.FaceFindInteriorVec(endCap, inside)) return 0;
  Dir endCapNormal;
  lx.FaceEvalCurvatureAtPoint(endCapNormal, endCap, inside, Xform::Identity());
  std::set<int> bendEndCaps;
  Dir bendDirection;
  // The answer is not tested. With no bend faces found, only thickness faces can carry the walk
  // on.
  GetBendEndCapsForCPF(feature, bendEndCaps, bendDirection);

  // Level by level from the end cap's neighbours, over the bend's faces and thickness faces; a
  // thickness face reached through another thickness face leads no further.
  std::vector<std::pair<int32_t, bool>> level;
  std::set<int32_t> start;
  lx.FaceAskAdjacentFaceSet(endCap, start);
  for (int32_t face : start) level.emplace_back(face, false);
  std::set<int32_t> visited;
  while (!level.empty()) {
    std::vector<std::pair<int32_t, bool>> next;
    for (const auto& [face, throughThickness] : level) {
      // A face is handled once, with the flag of its first arrival, which also ends the walk on
      // closed rings of faces. Corner faces are neither returned nor crossed.
      if (!visited.insert(face).second || IsCornerFace(face)) continue;
      const bool thickness = m_session->FaceIsThicknessFace(face);
      std::set<int32_t> adjacent;
      if (!thickness) {
        if (bendEndCaps.count(face) == 0) continue;
        lx.FaceAskAdjacentFaceSet(face, adjacent);
        for (int32_t a : adjacent)
          if (bendEndCaps.count(a) != 0 || m_session->FaceIsThicknessFace(a))
            next.emplace_back(a, false);
        continue;
      }
      Vec point;
      Dir normal;
      if (lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                             nullptr, nullptr) == LX_CLASS_plane &&
          lx.FaceAskPlaneNormal(face, normal, nullptr) &&
          Dir::IsParallel(normal, bendDirection) && Vec::Dot(normal, endCapNormal) > 0.0)
        return face;
      // From thickness face A next to the end cap the walk reaches its thickness neighbour B. B is
      // still tested above, but its own neighbours are not queued.
      if (throughThickness) continue;
      lx.FaceAskAdjacentFaceSet(face, adjacent);
      for (int32_t a : adjacent)
        if (m_session->FaceIsThicknessFace(a)) next.emplace_back(a, true);
    }
    // Swapping whole levels makes a match one step away win over a match two steps away.
    level = std::move(next);
  }
  return 0;
}

}  // namespace ZEMUNIT015
