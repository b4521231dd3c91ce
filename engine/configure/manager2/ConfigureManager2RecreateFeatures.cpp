// The features the update pipeline recreates after the solve, leaving out the contour-flange bends
// that can simply be positioned between their two plates.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Every position of the bend in a flange not being edited, away from the ends of an open one.
bool PositionsAllowPositioning(const std::vector<ContourFlangeDataCache::Position>& positions,
                               const ConfigureManagerBase::EditTypeMap& editTypes) {
  // One unsuitable position is enough to refuse the bend. An edit type of 0 counts as not being
  // edited, the same as having no entry.
  for (const auto& [flange, place] : positions) {
    if (flange == nullptr) return false;
    const auto edit = editTypes.find(flange);
    if (edit != editTypes.end() && edit->second != 0) return false;
    const int column = place.first;
    // Only an open flange has end columns. With 6 columns, 1 to 4 are allowed while 0 and 5 are
    // refused; in a closed flange every column is allowed.
    if (flange->GetIsOpen() && !(column > 0 && column < flange->GetNumColumns() - 1)) return false;
  }
  return true;
}

}  // namespace

// Splits the features into bends that can be positioned, which are left out, and the rest, which
// are recreated. A bend has to pass both the position test and the geometric test to be left out.
void ConfigureManager2::SetRecreateFeatures(const std::set<int>& features) {
  // Positioning needs contour flanges and both session settings. If one is missing, every feature
  // is recreated.
  if (m_interaction->GetContourFlanges().empty() ||
      !m_interaction->GetPositionContourFlangeBends() ||
      !m_interaction->GetAllowCallbackBendConstructions()) {
    m_recreateFeatures.assign(features.begin(), features.end());
    return;
  }
  std::set<int32_t> editedCorners;
  m_operationsManager->GetCornersBeingEdited(editedCorners);
  std::set<int> positionable;
  // The position test needs only the cached columns and edit types, so it runs first and spares
  // the topology walk for bends it already refuses.
  for (const auto& [bend, positions] : GetContourFlangeBendPositionMap())
    if (PositionsAllowPositioning(positions, GetContourFlangeEditTypes()) &&
        IsBendPositionable(bend, editedCorners))
      positionable.insert(bend);
  for (int feature : features)
    if (positionable.count(feature) == 0) m_recreateFeatures.push_back(feature);
}

// Accepts only a bend with a fully known shape: two plain corners, two cylinders, two or four
// B-spline faces, straight borders to two plates and matching inner edges. The checks run in turn
// and the first mismatch refuses the bend, which then is recreated rather than positioned.
bool ConfigureManager2::IsBendPositionable(int bend, const std::set<int32_t>& editedCorners) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const ZEM::Version version = m_interaction->GetVersion();
  FeatureMultipleBodyParameters* params = m_interaction->GetFeatureMultipleBodyParameters(bend);
  if (params == nullptr) return false;

  // Planar thickness faces between two corners that are neither flared nor edited.
  std::vector<int32_t> unders;
  KWMUtils::FeatAskUnders(bend, *params, unders, nullptr);
  std::set<Corner*> corners;
  auto& labels = GetFaceCornerLabels();
  for (int32_t under : unders) {
    // Other faces under the bend say nothing about its corners, so they are passed over instead of
    // refusing it.
    if (lx.EntityAskGeometryClass(under) != LX_CLASS_plane ||
        !m_interaction->FaceIsThicknessFace(under))
      continue;
    // A thickness face that cannot be traced to a corner leaves the bend's end unknown, so the
    // bend is refused.
    const auto label = labels.find(under);
    if (label == labels.end() || label->second.first == nullptr) return false;
    Corner* corner = label->second.first;
    if (corner->GetCornerType() == ZEM::CornerTypeFlared || editedCorners.count(corner->GetTag()))
      return false;
    corners.insert(corner);
  }
  // Corners are collected in a set, so several thickness faces at one corner count once and it is
  // distinct corners that must number two.
  if (corners.size() != 2) return false;

  // Two cylinders and B-spline faces, each of these with a value of its own.
  std::vector<int32_t> topols;
  std::vector<int32_t> values;
  KWMUtils::FeatAskTopols(bend, *params, topols, values);
  std::vector<int32_t> faces;
  int cylinders = 0;
  int bsplines = 0;
  std::set<int32_t> seenValues;
  for (size_t i = 0; i < topols.size(); ++i) {
    if (!lx.EntityIsFace(topols[i])) continue;
    faces.push_back(topols[i]);
    const int32_t geometryClass = lx.EntityAskGeometryClass(topols[i]);
    if (geometryClass == LX_CLASS_cyl) {
      ++cylinders;
      continue;
    }
    if (geometryClass != LX_CLASS_bsurf) return false;
    ++bsplines;
    // The values run parallel to the topology list; a missing one is read as 0 and refused.
    // B-spline faces with values 7 and 8 pass, two with value 7 do not.
    const int32_t value = i < values.size() ? values[i] : 0;
    if (value == 0 || !seenValues.insert(value).second) return false;
  }
  // Every face that is not a cylinder is a B-spline face by now, so 4 faces mean two of them and 6
  // faces mean four.
  if ((faces.size() != 4 && faces.size() != 6) || cylinders != 2) return false;

  // The edges of the faces: boundary ones touch a face outside the set or only one face.
  const std::set<int32_t> faceSet(faces.begin(), faces.end());
  std::vector<int32_t> boundary;
  std::vector<int32_t> internal;
  std::set<int32_t> seenEdges;
  for (int32_t face : faces) {
    std::vector<int32_t> edges;
    lx.FaceAskEdges(face, edges);
    for (int32_t edge : edges) {
      // Neighbouring faces report the same edge, so each edge is taken the first time only;
      // otherwise the counts below would double.
      if (!seenEdges.insert(edge).second) continue;
      std::vector<int32_t> edgeFaces;
      lx.EdgeAskFaces(edge, edgeFaces);
      const bool outside =
          edgeFaces.size() < 2 || std::any_of(edgeFaces.begin(), edgeFaces.end(),
                                              [&](int32_t f) { return faceSet.count(f) == 0; });
      (outside ? boundary : internal).push_back(edge);
    }
  }
  std::map<int32_t, int> plateCounts;
  for (int32_t edge : boundary) {
    ++plateCounts[KWMUtils::EdgeAskFacePlate(version, edge)];
    if (lx.EntityAskGeometryClass(edge) != LX_CLASS_line) break;
  }
  // The border must touch two plates with four counted edges on each. Counts of 4 and 4 pass, 4
  // and 3 do not, and edges on plate 0 refuse the bend.
  if (plateCounts.size() != 2) return false;
  for (const auto& [plate, count] : plateCounts)
    if (plate == 0 || count != 4) return false;

  int ellipses = 0;
  int others = 0;
  for (int32_t edge : internal) {
    if (lx.EntityAskGeometryClass(edge) == LX_CLASS_ellipse) {
      ++ellipses;
      continue;
    }
    std::vector<int32_t> edgeFaces;
    lx.EdgeAskFaces(edge, edgeFaces);
    // An inner edge that is not an ellipse is accepted only where two B-spline faces meet.
    if (edgeFaces.size() != 2 || lx.EntityAskGeometryClass(edgeFaces[0]) != LX_CLASS_bsurf ||
        lx.EntityAskGeometryClass(edgeFaces[1]) != LX_CLASS_bsurf)
      return false;
    ++others;
  }
  // The inner edges must match the number of B-spline faces: two faces go with 4 ellipses and
  // nothing else, four faces with 8 ellipses and 2 edges between B-spline faces.
  if (bsplines == 2) return ellipses == 4 && others == 0;
  if (bsplines == 4) return ellipses == 8 && others == 2;
  return false;
}

}  // namespace ZEMUNIT015
