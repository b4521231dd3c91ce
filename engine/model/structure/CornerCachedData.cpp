// What configure gathers of a corner: its face labels, the bend between its base plates, and,
// for a general corner, its rows of plates and bends with their representative layer faces and
// the directions that keep the two sides aligned.
#include <lithocore/lx.h>

#include <map>
#include <set>
#include <vector>

#include "configure/base/CornerDataCache.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Gathers what a corner contributes to the configure cache by walking its labelled thickness faces
// upward from the two base plates. BuildCachedData files the labels first, because the walk in
// BuildGeneralCornerData looks them up again by level. Each level is checked for its contour
// flanges. When the two sides do not share one flange, the level becomes a row whose
// representative faces must agree with the row below. The first level fixes three alignment
// directions that orient the later rows, so levels must be handled in ascending order. A level
// that fails a check ends the walk with this refusal code.
constexpr int32_t kGeneralCornerRefused = ZEM::ResultTypeCornerNotFitting;

using FlangeSet = std::set<ContourFlange*, TaggedEntityPtrLessThan>;

// A zero vector marks a direction that has not been determined. BuildGeneralCornerData starts with
// three of them and tests for them after the walk, so the components must be set explicitly.
Dir ZeroDir() {
  Dir d;
  d.x = d.y = d.z = 0.0;
  return d;
}

// Looks up the plate of the first face alone, so the faces passed in are expected to lie on one
// plate. A plate may hold several positions in the same flange; the set counts that flange once,
// and null flanges are dropped. The result is empty when there are no faces or the plate has no
// entry.
FlangeSet FlangesOfPlate(Interaction* session, const std::vector<int32_t>& faces,
                         const Corner::PlatePositionMap& platePositions) {
  FlangeSet out;
  if (faces.empty()) return out;
  const auto found = platePositions.find(session->FaceGetPlate(faces.front()));
  if (found == platePositions.end()) return out;
  for (const auto& position : found->second)
    if (position.first != nullptr) out.insert(position.first);
  return out;
}

// Null means either no flange or more than one, so a caller that must tell these apart has to test
// the set for emptiness as well.
ContourFlange* OnlyFlange(const FlangeSet& flanges) {
  return flanges.size() == 1 ? *flanges.begin() : nullptr;
}

// The axis of a bend face's cylinder.
bool AxisOf(LXUtils& lx, int32_t face, Vec& point, Dir& axis) {
  // The point and axis are meaningful only when this returns true, that is, when the surface is a
  // cylinder. The sign of the axis says nothing about the corner, so callers orient it themselves.
  return lx.GetAnalyticData(face, nullptr, nullptr, &point, &axis, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_cyl;
}

}  // namespace

void Corner::BuildCachedData(const PlatePositionMap& platePositions, CornerDataCache& cache,
                             ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  auto* self = const_cast<Corner*>(this);
  std::vector<int32_t> faces, labels;
  if (ReadFacesAndLabels(faces, labels))
    for (size_t i = 0; i < faces.size(); ++i) {
      // Both maps are filled here: one leads from a face to its label, the other collects all
      // faces that share a label. A face met again has its first entry overwritten but is appended
      // to the second.
      cache.FaceCornerLabels[faces[i]] = {self, labels[i]};
      cache.CornerFacesByLabel[{self, labels[i]}].push_back(faces[i]);
    }
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  if (m_cornerType == ZEM::CornerTypeDynamicGapSize || m_cornerType == ZEM::CornerTypeFlared) {
    const int32_t b1 = GetBasePlate(1);
    const int32_t b2 = GetBasePlate(2);
    // Stays 0 when a base plate is missing, and the corner is then filed under key 0 rather than
    // left out of the map.
    int32_t bend = 0;
    if (b1 != 0 && b2 != 0)
      bend = KWMUtils::JointFacesFeature(session->GetVersion(), b1, b2,
                                         *session->GetFeatureMultipleBodyParameters(b1), nullptr,
                                         nullptr);
    cache.CornersByBaseBend[bend].push_back(self);
  }
  // Must come after the loop above, since the walk finds its levels in CornerFacesByLabel and the
  // search for top row faces reads FaceCornerLabels.
  BuildGeneralCornerData(platePositions, cache, result);
}

void Corner::BuildGeneralCornerData(const PlatePositionMap& platePositions,
                                    CornerDataCache& cache, ZEM::ResultType& result) const {
  auto refuse = [&result] { result = static_cast<ZEM::ResultType>(kGeneralCornerRefused); };
  Interaction* session = GetInteraction();
  auto* self = const_cast<Corner*>(this);
  const int32_t b1 = GetBasePlate(1);
  const int32_t b2 = GetBasePlate(2);
  // Without base references there is nothing to walk from.
  if (session == nullptr || b1 == 0 || b2 == 0) return refuse();
  const bool dynamicOrFlared =
      m_cornerType == ZEM::CornerTypeDynamicGapSize || m_cornerType == ZEM::CornerTypeFlared;
  if (b1 == b2 && dynamicOrFlared) return refuse();

  // Holds the plates one level below the one being examined. It starts at the base plates and
  // moves up at the end of each pass, so after the loop it holds the top plates.
  int32_t previous[2] = {b1, b2};
  ContourFlange* flange1 = nullptr;
  ContourFlange* flange2 = nullptr;
  Dir directions[3] = {ZeroDir(), ZeroDir(), ZeroDir()};
  int32_t features[2] = {0, 0};
  // Plates, bends and rows are collected locally and copied to the cache only once the walk has
  // succeeded. The representatives and the lists by base plate are different: they are written to
  // the cache during the walk, so a refusal at a higher level leaves those entries in place.
  std::map<int32_t, CornerDataCache::Position> platesNoted, bendsNoted;
  std::map<CornerDataCache::Label, CornerDataCache::IntPair, TaggedFirstLessThan> rowBends,
      rowPlates;
  int lastLevel = 0;
  for (int level = 1;; ++level) {
    // Side 1 carries positive labels and side 2 negative ones, so level 2 is the pair 2 and -2.
    // The walk ends at the first level missing on both sides; a level present on only one side is
    // refused.
    const auto up = cache.CornerFacesByLabel.find({self, level});
    const auto down = cache.CornerFacesByLabel.find({self, -level});
    const bool hasUp = up != cache.CornerFacesByLabel.end();
    const bool hasDown = down != cache.CornerFacesByLabel.end();
    if (!hasUp && !hasDown) break;
    lastLevel = level;
    if (!hasUp || !hasDown || up->second.empty() || down->second.empty()) return refuse();
    if (DetermineLevelContourFlanges(level, up->second, down->second, platePositions, flange1,
                                     flange2) != 0)
      return refuse();
    const int32_t plates[2] = {session->FaceGetPlate(up->second.front()),
                               session->FaceGetPlate(down->second.front())};
    // Rows are recorded when the sides belong to different flanges or at least one has none. When
    // both sides lie in the same flange, the level adds no row and only the previous plates
    // advance.
    if (flange1 == nullptr || flange2 == nullptr || flange1 != flange2) {
      if (m_cornerType == ZEM::CornerTypeFlared) return refuse();
      int32_t inner[2], outer[2];
      if (!CheckBendPair(previous, plates, inner, outer)) return refuse();
      // Rows count from 0 while levels count from 1, so level 1 is row 0. Row 0 establishes the
      // directions that every later row is checked against.
      const int row = level - 1;
      if (level == 1) {
        if (!ComputeInitialAlignmentDirections(plates, inner, directions,
                                               cache.GeneralCornerRowRepresentatives))
          return refuse();
        cache.GeneralCornersByBasePlate[b1].push_back(self);
        if (b2 != b1) cache.GeneralCornersByBasePlate[b2].push_back(self);
      } else if (!ComputeRowRepresentativesForLevel(row, plates, previous, inner, outer,
                                                    directions,
                                                    cache.GeneralCornerRowRepresentatives)) {
        return refuse();
      }
      for (int k = 0; k < 2; ++k) {
        // try_emplace keeps the first position of a plate or bend that turns up again. If both
        // sides of row 0 had the same bend feature, it would be noted once, as side 0, row 0.
        platesNoted.try_emplace(plates[k], CornerDataCache::Position{self, {k, row}});
        features[k] = session->TopolGetFeature(inner[k]);
        bendsNoted.try_emplace(features[k], CornerDataCache::Position{self, {k, row}});
      }
      rowBends[{self, row}] = {features[0], features[1]};
      rowPlates[{self, row}] = {plates[0], plates[1]};
    }
    previous[0] = plates[0];
    previous[1] = plates[1];
  }

  // The directions are still zero when no row was recorded, for example when both sides share one
  // flange or the corner has no labels. The function then returns without changing the result, and
  // none of the general corner data below is stored.
  for (const Dir& direction : directions)
    if (Vec::IsZero(direction)) return;
  for (const auto& [plate, position] : platesNoted)
    cache.GeneralCornerPlatePositions[plate].push_back(position);
  for (const auto& [bend, position] : bendsNoted)
    cache.GeneralCornerBendPositions[bend].push_back(position);
  for (const auto& [row, bends] : rowBends) cache.GeneralCornerRowBends[row] = bends;
  for (const auto& [row, plates] : rowPlates) cache.GeneralCornerRowPlates[row] = plates;
  // Labels 1, -1, 2 and -2 give a last level of 2, which is the number of rows, numbered 0 and 1.
  cache.GeneralCornerRowCounts[self] = lastLevel;
  cache.GeneralCornerTopRowThicknessFaces[self] = {
      {FindTopRowThicknessFaceForGeneralCornerPlate(previous[0], cache.FaceCornerLabels),
       features[0]},
      {FindTopRowThicknessFaceForGeneralCornerPlate(previous[1], cache.FaceCornerLabels),
       features[1]}};
  cache.GeneralCornerInitialAlignmentDirections[self] = {directions[0],
                                                         {directions[1], directions[2]}};
}

// Level 1 stores the flanges it finds through the two reference parameters, and higher levels are
// compared with them. The caller must therefore pass the same two pointers at each level, starting
// from null.
int Corner::DetermineLevelContourFlanges(int level, const std::vector<int32_t>& faces1,
                                         const std::vector<int32_t>& faces2,
                                         const PlatePositionMap& platePositions,
                                         ContourFlange*& flange1, ContourFlange*& flange2) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return kGeneralCornerRefused;
  const FlangeSet s1 = FlangesOfPlate(session, faces1, platePositions);
  const FlangeSet s2 = FlangesOfPlate(session, faces2, platePositions);
  ContourFlange* only1 = OnlyFlange(s1);
  ContourFlange* only2 = OnlyFlange(s2);
  if (s1.empty() || s2.empty()) {
    // One side has no flange here, so the other must have exactly one. If level 1 stored F for
    // side 1 and nothing for side 2, level 2 passes with F on side 1 again, but is refused when F
    // appears on side 2 instead.
    if (only1 != nullptr || only2 != nullptr) {
      if (level == 1) {
        if (only1 != nullptr)
          flange1 = only1;
        else
          flange2 = only2;
        return 0;
      }
      const bool same = (flange1 == nullptr || flange1 == only1) &&
                        (flange2 == nullptr || flange2 == only2);
      return same ? 0 : kGeneralCornerRefused;
    }
    return s1.empty() && s2.empty() ? 0 : kGeneralCornerRefused;
  }
  FlangeSet common;
  for (ContourFlange* flange : s1)
    if (s2.count(flange) != 0) common.insert(flange);
  // A single shared flange decides the case even if a plate also belongs to others: sets {F, G}
  // and {F} give F. With two or more shared flanges neither side has an only flange, so the test
  // further down refuses.
  if (common.size() == 1) {
    ContourFlange* flange = *common.begin();
    if (level == 1) {
      if (m_cornerType == ZEM::CornerTypeFixedGapSizeWithOverlap ||
          (m_cornerType == ZEM::CornerTypeDynamicGapSize &&
           flange->IsSingleBasePlateContourFlange()))
        return kGeneralCornerRefused;
      flange1 = flange2 = flange;
    } else if (flange != flange1 || flange != flange2) {
      return kGeneralCornerRefused;
    }
    // Even when the flanges match, a level inside one flange is refused if a session reference
    // lies on its thickness faces.
    return AreFacesReferenced(session, faces1) || AreFacesReferenced(session, faces2)
               ? kGeneralCornerRefused
               : 0;
  }
  if (only1 == nullptr || only2 == nullptr) return kGeneralCornerRefused;
  if (level == 1) {
    flange1 = only1;
    flange2 = only2;
    return 0;
  }
  return only1 == flange1 && only2 == flange2 ? 0 : kGeneralCornerRefused;
}

bool Corner::ComputeInitialAlignmentDirections(const int32_t plates[2],
                                               const int32_t innerBendFaces[2],
                                               Dir directions[3],
                                               RepresentativeMap& representatives) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  const int32_t b1 = GetBasePlate(1);
  const int32_t b2 = GetBasePlate(2);
  int32_t r[2], s[2];
  // After this call r holds the layer faces on the level's own plates and s those on the plates
  // the bends start from, here the base plates.
  if (!FindAdjacentLayerFaces(plates, innerBendFaces, r, s)) return false;
  auto side = [version](int32_t face, int32_t plate) {
    return KWMUtils::PlateAskLayerFaceSide(version, face, plate);
  };
  Dir primary;
  bool ok = false;
  if (b1 != b2) {
    int32_t baseInner = 0, baseOuter = 0;
    std::vector<int32_t> edges;
    KWMUtils::JointFindInnerAndOuterFaces(version, b1, b2, baseInner, baseOuter, edges);
    if (baseInner == 0) return false;
    std::set<int32_t> adjacent;
    lx.FaceAskAdjacentFaceSet(baseInner, adjacent);
    int found = 0;
    bool a = false, b = false;
    bool hasA = false, hasB = false;
    for (int32_t face : adjacent) {
      if (!KWMUtils::FaceIsLayerFace(version, face, nullptr)) continue;
      const int32_t plate = session->FaceGetPlate(face);
      if (!hasA && plate == b1) {
        // Records whether the corner's bend on this side meets the same side of the base plate as
        // the inner face of the base bend. Both base plates must give the same answer: true and
        // true or false and false pass, a mixed pair is refused.
        a = side(s[0], b1) == side(face, b1);
        hasA = true;
        ++found;
      }
      if (!hasB && plate == b2) {
        b = side(s[1], b2) == side(face, b2);
        hasB = true;
        ++found;
      }
      if (found == 2) break;
    }
    if (!hasA || !hasB || a != b) return false;
    Vec p0, p1, x, c;
    Dir a0, a1;
    if (!AxisOf(lx, innerBendFaces[0], p0, a0) || !AxisOf(lx, innerBendFaces[1], p1, a1) ||
        !ClosestPointsOfLines(p0, a0, p1, a1, &x, nullptr) || !lx.FaceFindInteriorVec(s[0], c))
      return false;
    primary = Dir::UnitNormal(a0, a1);
    // The normal of two axes can point either way. It is turned so that it runs from the interior
    // of side 1's base layer face towards the point found between the axes.
    if (Vec::Dot(x - c, primary) < 0) primary = -primary;
    ok = true;
  } else {
    ok = side(s[0], b1) == side(s[1], b2);
    primary = lx.PlaneAskOrientedNormal(s[0]);
  }
  Dir axes[2] = {ZeroDir(), ZeroDir()};
  for (int k = 0; k < 2 && ok; ++k) {
    const int32_t edge = lx.FaceFindFirstCommonEdge(innerBendFaces[k], s[k]);
    if (edge == 0) return false;
    Dir chord;
    if (lx.EdgeAskChordDirectionInFace(edge, s[k], chord) != 0) {
      Vec point;
      Dir axis;
      if (!AxisOf(lx, innerBendFaces[k], point, axis)) return false;
      // The axis takes the sense of the edge shared by the bend and the base layer face, as that
      // face sees it. An axis of (0, 0, 1) with a chord of (0, 0, -1) becomes (0, 0, -1).
      axes[k] = Vec::Dot(axis, chord) > 0 ? axis : -axis;
    }
  }
  if (ok) {
    directions[0] = primary;
    directions[1] = axes[0];
    directions[2] = axes[1];
  }
  const int32_t nearFaces[2] = {r[0], r[1]};
  ok = AreNearSidesConsistent(plates, nearFaces, primary, axes);
  if (ok) {
    auto* self = const_cast<Corner*>(this);
    // Row 0 is the starting point for ComputeRowRepresentativesForLevel, which looks up the row
    // below its own. Row -1 holds the base layer faces and exists only when there are two base
    // plates.
    representatives[{self, 0}] = {r[0], r[1]};
    if (b1 != b2) representatives[{self, -1}] = {s[0], s[1]};
  }
  return ok;
}

bool Corner::ComputeRowRepresentativesForLevel(int rowIndex, const int32_t plates[2],
                                               const int32_t previousPlates[2],
                                               const int32_t inner[2], const int32_t outer[2],
                                               const Dir directions[3],
                                               RepresentativeMap& representatives) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  LXUtils& lx = session->GetLXUtils();
  const ZEM::Version version = session->GetVersion();
  auto* self = const_cast<Corner*>(this);
  const auto before = representatives.find({self, rowIndex - 1});
  const int32_t r[2] = {before != representatives.end() ? before->second.first : 0,
                        before != representatives.end() ? before->second.second : 0};
  if (r[0] == 0 || r[1] == 0) return false;
  int32_t t[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {
    // The side of the sheet is carried up from the row below. Of the inner and outer bend faces,
    // the one touching the previous plate on this side is followed across to the new plate, so the
    // representatives stay on one continuous skin.
    const bool wanted = KWMUtils::PlateAskLayerFaceSide(version, r[k], previousPlates[k]);
    for (int32_t bend : {inner[k], outer[k]}) {
      std::set<int32_t> adjacent;
      lx.FaceAskAdjacentFaceSet(bend, adjacent);
      bool reaches = false;
      for (int32_t face : adjacent)
        if (session->FaceGetPlate(face) == previousPlates[k] &&
            KWMUtils::FaceIsLayerFace(version, face, nullptr) &&
            KWMUtils::PlateAskLayerFaceSide(version, face, previousPlates[k]) == wanted) {
          reaches = true;
          break;
        }
      if (!reaches) continue;
      for (int32_t face : adjacent)
        if (session->FaceGetPlate(face) == plates[k]) {
          t[k] = face;
          break;
        }
      break;
    }
    if (t[k] == 0) return false;
  }
  Dir axes[2];
  for (int k = 0; k < 2; ++k) {
    Vec point;
    if (!AxisOf(lx, inner[k], point, axes[k])) return false;
    // Each axis is turned to agree with the direction fixed at level 1, and the normal below
    // likewise. Without this, arbitrary cylinder axis signs could swap near and far between rows.
    if (Vec::Dot(axes[k], directions[1 + k]) < 0) axes[k] = -axes[k];
  }
  Dir primary = Dir::UnitNormal(axes[0], axes[1]);
  if (Vec::Dot(primary, directions[0]) < 0) primary = -primary;
  if (!AreNearSidesConsistent(plates, t, primary, axes)) return false;
  representatives[{self, rowIndex}] = {t[0], t[1]};
  return true;
}

void Corner::DetermineNearFarSideFacesForGeneralCornerLevel(const int32_t plates[2],
                                                            const Dir& primary, const Dir axes[2],
                                                            EntityChanges& changes,
                                                            std::pair<int32_t, int32_t> faces[2],
                                                            bool parallel[2]) const {
  Interaction* session = GetInteraction();
  const ZEM::Version version = session != nullptr ? session->GetVersion() : ZEM::Version{};
  const ZEMBody body = GetBody();
  int32_t x[2] = {0, 0}, y[2] = {0, 0};
  Dir nx[2], ny[2];
  for (int k = 0; k < 2; ++k) {
    std::vector<int32_t> sideA, sideB;
    KWMUtils::PlateAskLayerFacesBySide(version, plates[k], &sideA, &sideB, nullptr);
    // One face stands for each side of the plate; only its normal matters for the ordering.
    x[k] = sideA.empty() ? 0 : sideA.front();
    y[k] = sideB.empty() ? 0 : sideB.front();
    Vec point;
    UpdateManager::TransformPlanarFace(x[k], changes, &body, point, nx[k]);
    UpdateManager::TransformPlanarFace(y[k], changes, &body, point, ny[k]);
    parallel[k] = Dir::IsParallel(nx[k], primary);
  }
  bool left[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    Dir u;
    if (parallel[0] && parallel[1]) {
      // When both plates are parallel to the alignment plane, its normal orders their faces.
      // Otherwise a plate that is not parallel uses the normal of its own bend axis and the
      // primary direction, and a parallel one waits until the other has been ordered.
      u = primary;
    } else if (!parallel[k]) {
      u = Dir::UnitNormal(axes[k], primary);
    } else {
      left[k] = true;
      continue;
    }
    // The near face, stored first, is the one whose normal points against u. If nx has a positive
    // component along u, face x is the far one and the pair is (y, x).
    faces[k] = Vec::Dot(u, nx[k]) > 0 ? std::make_pair(y[k], x[k]) : std::make_pair(x[k], y[k]);
  }
  // At most one plate can be left over, because two parallel plates were handled together. Its
  // near face is the one facing the same way as the other plate's near face: with v = (0, 0, 1)
  // and nx = (0, 0, -1) the product is -1, so y comes first.
  if (left[0] != left[1]) {
    const int j = left[0] ? 0 : 1;
    const int k = 1 - j;
    const Dir& v = faces[k].first == x[k] ? nx[k] : ny[k];
    faces[j] = Vec::Dot(v, nx[j]) < 0 ? std::make_pair(y[j], x[j]) : std::make_pair(x[j], y[j]);
  }
}

bool Corner::AreNearSidesConsistent(const int32_t plates[2], const int32_t faces[2],
                                    const Dir& primary, const Dir axes[2]) const {
  // An empty set of changes makes the ordering use the geometry as it stands.
  EntityChanges none;
  std::pair<int32_t, int32_t> ordered[2];
  bool parallel[2];
  DetermineNearFarSideFacesForGeneralCornerLevel(plates, primary, axes, none, ordered, parallel);
  return AreLayerSidesConsistent(plates, faces, ordered);
}

bool Corner::AreLayerSidesConsistent(const int32_t plates[2], const int32_t faces[2],
                                     const std::pair<int32_t, int32_t> ordered[2]) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return false;
  const ZEM::Version version = session->GetVersion();
  bool same[2];
  for (int k = 0; k < 2; ++k)
    same[k] = KWMUtils::PlateAskLayerFaceSide(version, faces[k], plates[k]) ==
              KWMUtils::PlateAskLayerFaceSide(version, ordered[k].first, plates[k]);
  // The two faces need not be near ones; they only have to agree. Near with near and far with far
  // both pass, while near with far fails.
  return same[0] == same[1];
}

}  // namespace ZEMUNIT015
