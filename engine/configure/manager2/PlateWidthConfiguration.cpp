/*
 * Completes a plate-width record from two end caps and two thickness-face candidates, where 0
 * stands for none. Both constructors copy the pairs first and then run the same completion; the
 * manager overload only fetches the manager's search and forwards to it. Completion clears
 * candidates that belong to another bend, finds the edge and base plate the end caps share, and
 * then uses the plates across the bends to clear further candidates. The base plate has to come
 * before the far plates, because a far plate is picked as the joint's plate that is not the base.
 */
#include "configure/manager2/PlateWidthConfiguration.h"

#include <lithocore/lx.h>

#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "configure/manager2/PlateWidthSearch.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The plane of a planar face; false for any other face.
bool FacePlane(LXUtils& lx, int32_t face, Vec& point, Dir& normal) {
  // The outputs count as a plane only when this answers true, so callers test the result before
  // they read them.
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

}  // namespace

PlateWidthConfiguration::PlateWidthConfiguration(ConfigureManager2* manager, int endCaps[2],
                                                 int candidates[2]) {
  SetPairs(endCaps, candidates);
  DetermineEndCapsAndPlates(manager);
}

PlateWidthConfiguration::PlateWidthConfiguration(PlateWidthSearch& search, int endCaps[2],
                                                 int candidates[2]) {
  SetPairs(endCaps, candidates);
  DetermineEndCapsAndPlates(search);
}

void PlateWidthConfiguration::SetPairs(int endCaps[2], int candidates[2]) {
  for (int i = 0; i < 2; ++i) {
    m_endCaps[i] = endCaps[i];
    m_candidates[i] = candidates[i];
  }
}

void PlateWidthConfiguration::GetEndCaps(int endCaps[2]) const {
  endCaps[0] = m_endCaps[0];
  endCaps[1] = m_endCaps[1];
}

void PlateWidthConfiguration::GetThicknessFaceCandidates(int candidates[2]) const {
  candidates[0] = m_candidates[0];
  candidates[1] = m_candidates[1];
}

void PlateWidthConfiguration::DetermineEndCapsAndPlates(ConfigureManager2* manager) {
  DetermineEndCapsAndPlates(manager->GetPlateWidthSearch());
}

void PlateWidthConfiguration::DetermineEndCapsAndPlates(PlateWidthSearch& search) {
  Interaction* session = search.GetInteraction();
  const ZEM::Version version = session->GetVersion();
  LXUtils lx;

  // A candidate next to another bend than its end cap's is no thickness face of this plate.
  for (int i = 0; i < 2; ++i) {
    if (m_candidates[i] == 0) continue;
    std::set<int32_t> adjacent;
    lx.FaceAskAdjacentFaceSet(m_candidates[i], adjacent);
    std::set<int32_t> bends;
    for (int32_t face : adjacent) {
      const int32_t feature = session->TopolGetComplexFeature(face);
      std::set<int> caps;
      Dir axis;
      // Only the yes or no of the bend query matters here. The set holds features, so two
      // neighbouring faces of one bend count once.
      if (feature != 0 && search.GetBendEndCapsForCPF(feature, caps, axis)) bends.insert(feature);
    }
    // With an end cap of feature 7, neighbouring bends {} or {7} keep the candidate, while {9} or
    // {7, 9} clear it.
    if (bends.size() >= 2 ||
        (bends.size() == 1 && *bends.begin() != session->TopolGetComplexFeature(m_endCaps[i])))
      m_candidates[i] = 0;
  }

  m_intersectionEdge = lx.FaceFindFirstCommonEdge(m_endCaps[0], m_endCaps[1]);
  if (m_intersectionEdge != 0) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(m_intersectionEdge, vertices);
    // The first vertex that yields a plate ends the loop. Without a common edge the base plate is
    // not searched for.
    for (size_t k = 0; k < vertices.size() && m_basePlate == 0; ++k)
      m_basePlate = KWMUtils::VertexAskPlate(version, vertices[k]);
  }

  int32_t connectors[2] = {0, 0};
  int32_t farPlates[2] = {0, 0};
  for (int i = 0; i < 2; ++i) {
    const int32_t feature = session->TopolGetComplexFeature(m_endCaps[i]);
    if (feature == 0) continue;
    connectors[i] = session->DetermineConnectorForCPF(feature);
    if (connectors[i] == 0) continue;
    int32_t first = 0, second = 0;
    KWMUtils::JointAskPlates(version, connectors[i], first, &second, nullptr);
    // With base plate 4, joint plates (4, 9) and (9, 4) both give 9.
    farPlates[i] = first == m_basePlate ? second : first;
  }

  // A candidate in the plane of a layer face of the plate across the other end cap's bend.
  for (int i = 0; i < 2; ++i) {
    // The index crosses over: candidate 0 is held against the plate beyond end cap 1's bend, and
    // candidate 1 against the one beyond end cap 0's. A far plate of 0 leaves the candidate alone.
    if (m_candidates[i] == 0 || connectors[i] == 0) continue;
    Vec point;
    Dir normal;
    if (!FacePlane(lx, m_candidates[i], point, normal)) continue;
    const int32_t farPlate = farPlates[1 - i];
    if (farPlate == 0) continue;
    std::vector<int32_t> sides[2];
    KWMUtils::PlateAskLayerFacesBySide(version, farPlate, &sides[0], &sides[1], nullptr);
    for (const std::vector<int32_t>& side : sides) {
      Vec layerPoint;
      Dir layerNormal;
      // The first face stands for its whole side; an empty side or one whose first face is not
      // planar is passed over.
      if (side.empty() || !FacePlane(lx, side.front(), layerPoint, layerNormal)) continue;
      if (ArePlanesCoincident(point, normal, layerPoint, layerNormal)) {
        m_candidates[i] = 0;
        break;
      }
    }
  }
}

}  // namespace ZEMUNIT015
