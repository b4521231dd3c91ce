// The finder's driver: features split by signature, each signature group searched pass by pass
// for its best set of candidate patterns, the set accepted (shared features given to one
// pattern, squares that are circles too, features marked as used) and renumbered to the input.
#include "finders/patterns/FeaturePatternFinder.h"

#include <algorithm>

#include "finders/clones/CloneFeatureDataUnit.h"
#include "finders/clones/CloneSignatureUnit.h"
#include "finders/patterns/CircularPatternDataUnit.h"
#include "finders/patterns/CircularPatternIndicator.h"
#include "finders/patterns/FeatureDataUnit.h"
#include "finders/patterns/HoleFeatureDataUnit.h"
#include "finders/patterns/PatternDataUnit.h"
#include "finders/patterns/PatternDataUnitsInfo.h"
#include "finders/patterns/PatternFeatureDataUnit.h"
#include "finders/patterns/PatternIndicator.h"
#include "finders/patterns/PatternSignatureUnit.h"
#include "finders/patterns/RectangularPatternDataUnit.h"
#include "finders/patterns/RectangularPatternIndicator.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A feature keeps this many of its nearest distances for its indicators.
constexpr size_t kMaxDistanceClasses = 8;
// The step of a square read as a circle of four.
constexpr double kQuarterTurn = 1.5707963267948966;

}  // namespace

// The finder owns the patterns it has found, so pointers to them stop being valid when it is
// destroyed.
FeaturePatternFinder::~FeaturePatternFinder() { ClearFoundPatterns(); }

// The order of steps matters. The index must exist before any group is searched, because accepted
// patterns are renumbered through it, and the old patterns are deleted first, so pointers kept
// from an earlier call die here. The features themselves can change too: clones receive neighbour
// faces, and a through hole may be left flipped. The return value is the number of patterns now
// held in m_foundPatterns.
uint64_t FeaturePatternFinder::FindPatterns(Features& features, PatternGroupType groupType,
                                            PatternIndicatorType indicatorType) {
  ClearFoundPatterns();
  MakeFeatureIndex(features);
  SetCloneNeighbourFaces(features);
  Groups signatureGroups;
  DivideFeaturesBySignature(features, signatureGroups);
  for (const Features& group : signatureGroups)
    FindPatternsInGroup(groupType, group, indicatorType);
  // Features are marked as used only for the length of one search; a mark left behind would keep
  // the feature out of the next call.
  m_usedFeatures.clear();
  return m_foundPatterns.size();
}

// Deletes the patterns before dropping the pointers. It runs at the start of each search as well
// as at destruction, so a finder can be used again without piling up results.
void FeaturePatternFinder::ClearFoundPatterns() {
  for (PatternDataUnit* pattern : m_foundPatterns) delete pattern;
  m_foundPatterns.clear();
  m_usedFeatures.clear();
}

// Maps a feature to its position in the caller's list, which ConvertGroupIndicesToFeatureIndices
// reads back at the end. Null entries are counted as well, so the positions after them still agree
// with the input.
void FeaturePatternFinder::MakeFeatureIndex(const Features& features) {
  m_featureIndex.clear();
  // A feature listed twice keeps its first position.
  for (size_t i = 0; i < features.size(); ++i)
    m_featureIndex.emplace(features[i], static_cast<int>(i));
}

void FeaturePatternFinder::SetCloneNeighbourFaces(const Features& features) {
  LXUtils local;
  // Without a session the face query runs on a local LXUtils, so the finder also works when
  // m_session is null.
  LXUtils& lx = m_session != nullptr ? m_session->GetLXUtils() : local;
  for (FeatureDataUnit* feature : features) {
    // Only clone features get neighbour faces. The type test also guards the static_cast below,
    // which does no checking of its own.
    if (feature == nullptr || feature->GetType() != ZEM::FindGeometricFeatureTypeCloneFeature)
      continue;
    std::vector<int32_t> neighbours;
    lx.FaceHandlesAskAdjacentFaceList(feature->GetFaces(), neighbours);
    static_cast<CloneFeatureDataUnit*>(feature)->SetNeighbourFaces(neighbours);
  }
}

// A feature is compared with the first member of each group only, and the first group that accepts
// it wins, so the outcome depends on input order. With A, B and C in that order, B joins A if it
// matches A, and C is then tested against A, never against B. Null features are left out, so group
// members can be used without a null test.
void FeaturePatternFinder::DivideFeaturesBySignature(const Features& features, Groups& groups) {
  groups.clear();
  for (FeatureDataUnit* feature : features) {
    if (feature == nullptr) continue;
    Features* home = nullptr;
    for (Features& group : groups)
      if (JoinsSignatureGroup(feature, group.front())) {
        // The pointer into groups stays good because groups itself does not grow before it is
        // used: either the found group gets the feature or a new group is added, not both.
        home = &group;
        break;
      }
    if (home != nullptr)
      home->push_back(feature);
    else
      groups.push_back({feature});
  }
}

// Decides whether a feature belongs with a group's first member. It can change the feature as a
// side effect, since a hole may be flipped to make it fit; the first member is left as it is, so
// the group's reference stays fixed.
bool FeaturePatternFinder::JoinsSignatureGroup(FeatureDataUnit* feature,
                                               const FeatureDataUnit* first) {
  if (feature->GetType() != first->GetType()) return false;
  switch (feature->GetType()) {
    case ZEM::FindGeometricFeatureTypePattern:
    case ZEM::FindGeometricFeatureTypeCloneFeature:
      return HaveSameSignature(feature, first);
    case ZEM::FindGeometricFeatureTypeHole: {
      if (HaveSameSignature(feature, first)) return true;
      if (static_cast<const HoleFeatureDataUnit*>(first)->GetHoleType() !=
          ZEM::HoleFeatureTypeThrough)
        return false;
      // A through hole may match from its other end; it stays turned when it does.
      auto* hole = static_cast<HoleFeatureDataUnit*>(feature);
      // Flips the hole and compares again. If that fails too, the second flip puts it back, so the
      // hole reaches the next group's test as it came in. Without it, a failed comparison would
      // leave a mark on the hole.
      hole->Flip();
      if (HaveSameSignature(feature, first)) return true;
      hole->Flip();
      return false;
    }
    // Features of other types match nothing, not even each other, so each one ends up in a group
    // of its own.
    default:
      return false;
  }
}

// Compares without changing either feature. A pattern or clone with no signature matches nothing,
// so two features that both lack one are kept apart rather than put together.
bool FeaturePatternFinder::HaveSameSignature(const FeatureDataUnit* feature,
                                             const FeatureDataUnit* first) {
  if (feature->GetType() != first->GetType()) return false;
  switch (feature->GetType()) {
    case ZEM::FindGeometricFeatureTypePattern: {
      const PatternSignatureUnit* own =
          static_cast<const PatternFeatureDataUnit*>(feature)->GetPatternSignature();
      const PatternSignatureUnit* reference =
          static_cast<const PatternFeatureDataUnit*>(first)->GetPatternSignature();
      // The match is asked of the group's first signature with the feature's as argument; keep
      // this direction unless the match is known to be symmetric.
      return own != nullptr && reference != nullptr && reference->MatchForPatternRecognition(*own);
    }
    case ZEM::FindGeometricFeatureTypeHole:
      return static_cast<const HoleFeatureDataUnit*>(first)->GetHoleSignature().IsEqual(
          static_cast<const HoleFeatureDataUnit*>(feature)->GetHoleSignature());
    case ZEM::FindGeometricFeatureTypeCloneFeature: {
      const CloneSignatureUnit* own =
          static_cast<const CloneFeatureDataUnit*>(feature)->GetCloneSignature();
      const CloneSignatureUnit* reference =
          static_cast<const CloneFeatureDataUnit*>(first)->GetCloneSignature();
      // Clones are matched by group identifier alone; the rest of the signature plays no part
      // here.
      return own != nullptr && reference != nullptr &&
             own->GetGroupIdentifier() == reference->GetGroupIdentifier();
    }
    default:
      return false;
  }
}

// Splits one signature group into geometric groups once, then searches them in passes. For
// example, if the first pass accepts a pattern over 8 of 12 features, the second builds its
// candidates from the remaining 4. The used set grows with each further pass and is bounded by the
// group, so the loop ends.
void FeaturePatternFinder::FindPatternsInGroup(PatternGroupType groupType, const Features& group,
                                               PatternIndicatorType indicatorType) {
  // Indicators, patterns and face tags below all speak in positions within this group, so the
  // index must be rebuilt before any of them is made.
  MakeGroupIndex(group);
  Groups planar;
  Groups radial;
  Groups general;
  if ((groupType & PatternGroupTypePlanar) != 0)
    GroupFeatures(group, planar, PatternGroupTypePlanar);
  if ((groupType & PatternGroupTypeRadial) != 0)
    GroupFeatures(group, radial, PatternGroupTypeRadial);
  if ((groupType & PatternGroupTypeGeneral) != 0) {
    GenerateGeneralGroups(group, general);
    // General groups are thinned against the radial and planar ones, so those two must be filled
    // first. A kind that was not asked for is empty here and removes nothing.
    EliminateDuplicateGroups(general, radial, planar);
  }
  // Keeps just the indicator kinds the caller asked for. If none of the given bits were requested
  // the result is 0, and the search called with it finds no indicators and adds nothing.
  const auto withBits = [indicatorType](int bits) {
    return static_cast<PatternIndicatorType>(indicatorType & bits);
  };
  const int kGridAndCircles = PatternIndicatorTypeRectangular | PatternIndicatorTypeCircular |
                              PatternIndicatorTypeThreeOccWithCenter;
  const int kCircles = PatternIndicatorTypeCircular | PatternIndicatorTypeThreeOccWithCenter;
  // Each pass accepts its best set, whose features take no part in the next.
  for (;;) {
    PatternsInfos infos;
    for (const Features& g : planar) {
      FindAndAddPatternsOfTypeInGroup(PatternGroupTypePlanar, g, withBits(kGridAndCircles), infos);
      // Lines are searched in a call of their own, because a call with the linear bit also
      // combines parallel rows. Mixed with the grid search, that step would also see the
      // indicators made by the grid finder.
      FindAndAddPatternsOfTypeInGroup(PatternGroupTypePlanar, g,
                                      withBits(PatternIndicatorTypeLinear), infos);
    }
    for (const Features& g : radial)
      FindAndAddPatternsOfTypeInGroup(PatternGroupTypeRadial, g, withBits(kCircles), infos);
    for (const Features& g : general) {
      FindAndAddPatternsOfTypeInGroup(PatternGroupTypeGeneral, g, withBits(kGridAndCircles),
                                      infos);
      FindAndAddPatternsOfTypeInGroup(PatternGroupTypeGeneral, g,
                                      withBits(PatternIndicatorTypeLinear), infos);
    }
    RemoveDuplicatePatterns(infos);
    PatternDataUnitsInfo best;
    FindBestPatternsInfoArray(infos, best);
    // This has to come before the test for an empty best set, so that the candidates of the last
    // pass are deleted as well. What remains in best is handed to AcceptBestPatterns, which takes
    // over its patterns.
    DeleteRejectedPatterns(infos, best);
    if (best.patterns.empty()) break;
    const size_t usedBefore = m_usedFeatures.size();
    AcceptBestPatterns(group, best);
    // Every accepted pattern uses features of its own; a pass that uses none would repeat.
    if (m_usedFeatures.size() == usedBefore) break;
  }
}

// Sets up the group numbering. A feature listed twice keeps its first position in m_groupIndex,
// while m_groupFaceTags has an entry for each position. The tag is the smallest face of the
// feature, so it does not depend on the order of its faces; a feature without faces gets 0.
void FeaturePatternFinder::MakeGroupIndex(const Features& group) {
  m_groupIndex.clear();
  m_groupFaceTags.clear();
  for (size_t k = 0; k < group.size(); ++k) {
    m_groupIndex.emplace(group[k], static_cast<int>(k));
    const std::vector<int>& faces = group[k]->GetFaces();
    m_groupFaceTags[static_cast<int>(k)] =
        faces.empty() ? 0 : *std::min_element(faces.begin(), faces.end());
  }
}

// Turns one group into candidate patterns in three steps: collect indicators, merge parallel rows
// if lines were asked for, and let each indicator that is left build a pattern. The indicators
// live only for this call, whereas the patterns go on into infos.
void FeaturePatternFinder::FindAndAddPatternsOfTypeInGroup(PatternGroupType groupType,
                                                           const Features& group,
                                                           PatternIndicatorType indicatorType,
                                                           PatternsInfos& infos) {
  Indicators indicators;
  // Returning here skips the deletion below, which is fine because a count of 0 means the
  // container is empty.
  if (FindPatternIndicatorsInGroup(groupType, group, indicatorType, indicators) == 0) return;
  if ((indicatorType & PatternIndicatorTypeLinear) != 0) {
    std::vector<std::vector<RectangularPatternIndicator*>> parallel;
    GroupLinearIndicatorsIntoParallelEqualSpacingGroups(indicators, parallel);
    // A lone row has nothing to combine with. The row pointers are borrowed from indicators, so
    // they must not be used after the deletion at the end of this method.
    for (const auto& rows : parallel)
      if (rows.size() > 1) CombineParallelLinearIndicators(rows, indicators);
  }
  for (const auto& [count, indicator] : indicators) {
    // An absorbed indicator builds no pattern of its own, but it stays in the container and is
    // deleted with the others.
    if (indicator->IsAbsorbed()) continue;
    // The used features and the group numbering are passed along, so the indices of the new
    // pattern are positions in the group, not in the caller's list. A null result means the
    // indicator gave no pattern.
    PatternDataUnit* pattern = indicator->CreatePatternDataUnit(groupType, group, m_usedFeatures,
                                                                m_groupIndex, m_groupFaceTags);
    if (pattern != nullptr) AddPatternDataUnit(pattern, infos);
  }
  for (const auto& entry : indicators) delete entry.second;
}

// Takes each unused feature in turn as the starting point and runs the requested finders on its
// nearest distances. The indicators belong to the caller, who must delete them. The return value
// is the size of the whole container, including entries that were there before the call.
uint64_t FeaturePatternFinder::FindPatternIndicatorsInGroup(PatternGroupType groupType,
                                                            const Features& group,
                                                            PatternIndicatorType indicatorType,
                                                            Indicators& indicators) {
  for (FeatureDataUnit* feature : group) {
    if (m_usedFeatures.count(feature) != 0) continue;
    DistanceClasses classes;
    MakeDistanceClasses(feature, group, classes);
    if ((indicatorType & PatternIndicatorTypeCircular) != 0)
      FindCircularPatternIndicators(groupType, feature, classes, indicators);
    if ((indicatorType & PatternIndicatorTypeThreeOccWithCenter) != 0)
      FindCircularThreeOccWithCenterPatternIndicators(groupType, feature, classes, indicators);
    if ((indicatorType & PatternIndicatorTypeRectangular) != 0)
      FindRectangularPatternIndicators(feature, classes, indicators);
    if ((indicatorType & PatternIndicatorTypeLinear) != 0)
      FindLinearPatternIndicators(feature, classes, indicators);
  }
  return indicators.size();
}

void FeaturePatternFinder::MakeDistanceClasses(const FeatureDataUnit* feature,
                                               const Features& group,
                                               DistanceClasses& classes) const {
  // A sorted list, not a map with a tolerant key: a new distance joins the first class within
  // the tolerance, so a chain of close distances cannot be misfiled.
  classes.clear();
  for (FeatureDataUnit* other : group) {
    if (other == feature || m_usedFeatures.count(other) != 0) continue;
    const double d = Vec::DistanceTo(other->GetOrigin(), feature->GetOrigin());
    // A feature at the same origin gives no spacing or direction to build a pattern from, so it is
    // skipped.
    if (DoubleIsZero(d)) continue;
    auto same = std::find_if(classes.begin(), classes.end(),
                             [d](const auto& c) { return DoubleEqual(c.first, d); });
    if (same != classes.end()) {
      same->second.push_back(other);
      continue;
    }
    if (classes.size() >= kMaxDistanceClasses) {
      // When the list is full, a new distance must beat the farthest class by more than the
      // tolerance. If the eight classes end at 80, a distance of 75 pushes out the 80 class with
      // all its features, while 85 is ignored.
      if (!(d < classes.back().first - LooseTolerance)) continue;
      classes.pop_back();
    }
    // Inserting before the first larger distance keeps the list sorted, and the test against
    // classes.back() above relies on that order. If none is larger, the new class goes to the end.
    auto place = std::find_if(classes.begin(), classes.end(),
                              [d](const auto& c) { return d < c.first; });
    classes.insert(place, {d, Features{other}});
  }
}

uint64_t FeaturePatternFinder::GroupLinearIndicatorsIntoParallelEqualSpacingGroups(
    const Indicators& indicators,
    std::vector<std::vector<RectangularPatternIndicator*>>& groups) {
  groups.clear();
  for (const auto& entry : indicators) {
    auto* row = dynamic_cast<RectangularPatternIndicator*>(entry.second);
    // A Y spacing of exactly 0 marks a single row; grids and circles are passed over. The groups
    // hold borrowed pointers, and a row that matches no other still gets a group, which the caller
    // skips.
    if (row == nullptr || row->GetYSpacing() != 0.0) continue;
    std::vector<RectangularPatternIndicator*>* home = nullptr;
    for (auto& group : groups)
      if (AreRowsInStep(*group.front(), *row)) {
        home = &group;
        break;
      }
    if (home != nullptr)
      home->push_back(row);
    else
      groups.push_back({row});
  }
  return groups.size();
}

// Tells whether two rows can be lines of one grid: equal spacing, parallel directions and
// positions that line up across the rows. GroupLinearIndicatorsIntoParallelEqualSpacingGroups
// tests a row against the first of each group, so that first row sets the spacing for the rest.
bool FeaturePatternFinder::AreRowsInStep(const RectangularPatternIndicator& first,
                                         const RectangularPatternIndicator& row) {
  if (first.GetYSpacing() != 0.0 || !DoubleEqual(first.GetXSpacing(), row.GetXSpacing()) ||
      !Dir::IsParallel(first.GetXDirection(), row.GetXDirection()))
    return false;
  // The first row's origin, dropped onto this row's line, falls on one of its positions; how
  // far apart the lines are plays no part.
  Vec foot;
  // Say the first row starts at (0, 0) and this one at (20, 5), running along X with spacing 10.
  // The foot is (0, 5), 20 away from this row's origin and so two steps: in step. A start at (25,
  // 5) would give 25, which is no multiple of 10.
  ProjectPointOntoLine(foot, first.GetOrigin(), row.GetOrigin(), row.GetXDirection());
  return IsMultipleOf(Vec::DistanceTo(foot, row.GetOrigin()), row.GetXSpacing());
}

// Deletes the patterns of each candidate set except the one whose list equals the best. Sets are
// compared by their pointers, so best must still hold the same list in the same order; changing it
// before this call would get the chosen patterns deleted.
void FeaturePatternFinder::DeleteRejectedPatterns(PatternsInfos& infos,
                                                  const PatternDataUnitsInfo& best) {
  for (PatternDataUnitsInfo& info : infos) {
    if (info.patterns == best.patterns) continue;
    for (PatternDataUnit* pattern : info.patterns) delete pattern;
    info.patterns.clear();
  }
}

// Works in group positions until the last loop. Sharing is settled first, then squares are
// examined and features marked as used, and only then are the indices turned into input positions.
// Each pattern in best is either moved to m_foundPatterns or deleted.
bool FeaturePatternFinder::AcceptBestPatterns(const Features& group, PatternDataUnitsInfo& best) {
  best.EliminateFeatureSharing(m_groupFaceTags);
  std::vector<PatternDataUnit*> accepted;
  const auto use = [&](const PatternDataUnit* pattern) {
    for (int index : pattern->GetIndices())
      if (index >= 0 && static_cast<size_t>(index) < group.size())
        m_usedFeatures.insert(group[static_cast<size_t>(index)]);
  };
  for (PatternDataUnit* pattern : best.patterns) {
    const FeatureDataUnit* first = FirstPresentFeature(pattern, group);
    // A square of holes is taken as a circle without further tests. Clones and patterns must also
    // turn into one another about the centre, which IsCircularSquareOf checks.
    const bool holeSquare = first != nullptr &&
                            first->GetType() == ZEM::FindGeometricFeatureTypeHole &&
                            IsSquare(pattern);
    if (holeSquare || IsCircularSquareOfCloneFeatures(pattern, group)) {
      // A square of holes or clones is a circle of four as well.
      accepted.push_back(pattern);
      use(pattern);
      // The circle covers the same features as the square, which are already marked, so there is
      // no second call to use. Both patterns are kept, which means one accepted square can add two
      // results.
      if (CircularPatternDataUnit* circle = CreateCircularPatternFromSquare(pattern))
        accepted.push_back(circle);
    } else if (IsCircularSquareOfPatternFeatures(pattern, group) &&
               first->GetPatternDataType() == ZEM::PatternDataTypeCircular) {
      // A square of circles is taken as the circle of four it also is.
      CircularPatternDataUnit* circle = CreateCircularPatternFromSquare(pattern);
      // The circle has copied what it needs by now, so the square can go. Here it is replaced,
      // unlike the square of holes or clones, which stays beside its circle.
      delete pattern;
      if (circle != nullptr) {
        accepted.push_back(circle);
        use(circle);
      }
    } else {
      accepted.push_back(pattern);
      use(pattern);
    }
  }
  // Ownership moves to m_foundPatterns below; clearing the list keeps best from holding pointers
  // to squares that were just deleted.
  best.patterns.clear();
  for (PatternDataUnit* pattern : accepted) {
    // Must run once for each pattern and after all calls to use, which read the indices as group
    // positions. A circle made from a square has its own copy of the indices, so it needs its own
    // conversion.
    ConvertGroupIndicesToFeatureIndices(pattern, group);
    m_foundPatterns.push_back(pattern);
  }
  return true;
}

// Goes from group position to feature to input position. If the input is A, B, C, D and the group
// is B, D, the indices 0, -1, 1 become 1, -1, 3. A missing occurrence stays -1, and so does an
// index that leads to no known feature, which keeps the number and order of the positions.
void FeaturePatternFinder::ConvertGroupIndicesToFeatureIndices(PatternDataUnit* pattern,
                                                               const Features& group) const {
  std::vector<int> indices = pattern->GetIndices();
  for (int& index : indices) {
    if (index == -1) continue;
    const auto found = index >= 0 && static_cast<size_t>(index) < group.size()
                           ? m_featureIndex.find(group[static_cast<size_t>(index)])
                           : m_featureIndex.end();
    index = found != m_featureIndex.end() ? found->second : -1;
  }
  pattern->SetIndices(indices);
}

// Finds a feature to stand for the whole pattern, skipping missing occurrences. The first index
// that is not negative decides: if it lies outside the group the result is null and no later index
// is tried.
const FeatureDataUnit* FeaturePatternFinder::FirstPresentFeature(const PatternDataUnit* pattern,
                                                                 const Features& group) {
  if (pattern == nullptr) return nullptr;
  for (int index : pattern->GetIndices())
    if (index >= 0) {
      return static_cast<size_t>(index) < group.size() ? group[static_cast<size_t>(index)]
                                                       : nullptr;
    }
  return nullptr;
}

bool FeaturePatternFinder::IsSquare(const PatternDataUnit* pattern) {
  const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(pattern);
  // The spacings are compared with a tolerance, and the counts must both be 2, so a 3 by 3 grid
  // with equal spacing does not count.
  return grid != nullptr && pattern->GetType() == ZEM::PatternDataTypeRectangular &&
         grid->GetXCount() == 2 && grid->GetYCount() == 2 &&
         DoubleEqual(grid->GetXSpacing(), grid->GetYSpacing());
}

// Tests whether a square of the given feature kind is also a closed circle of four, by checking
// that one corner's feature turns into those of its two neighbours. At least three corners must be
// present; with two missing, no corner has both neighbours and the answer is false.
bool FeaturePatternFinder::IsCircularSquareOf(const PatternDataUnit* pattern,
                                              const Features& group,
                                              ZEM::FindGeometricFeatureType kind) {
  if (!IsSquare(pattern) || pattern->GetIndices().size() < 3) return false;
  const FeatureDataUnit* first = FirstPresentFeature(pattern, group);
  if (first == nullptr || first->GetType() != kind) return false;
  // IsSquare has already proved the type with a dynamic_cast, so the static_cast is enough here.
  const auto* grid = static_cast<const RectangularPatternDataUnit*>(pattern);
  // Corners by index (row * 2 + column): a corner with both its neighbours present.
  static constexpr int kCorners[4][3] = {{0, 1, 2}, {3, 1, 2}, {2, 0, 3}, {1, 0, 3}};
  const std::vector<int>& indices = pattern->GetIndices();
  auto feature = [&](int corner) -> FeatureDataUnit* {
    if (static_cast<size_t>(corner) >= indices.size()) return nullptr;
    const int index = indices[static_cast<size_t>(corner)];
    return index >= 0 && static_cast<size_t>(index) < group.size()
               ? group[static_cast<size_t>(index)]
               : nullptr;
  };
  // The first corner that is present with both neighbours settles the answer, and later ones are
  // not tried. With indices -1, 4, 7, 9 the corner 0 is missing, so the second entry is used:
  // corner 3 (feature 9) against corners 1 and 2 (features 4 and 7).
  for (const auto& corners : kCorners) {
    FeatureDataUnit* a = feature(corners[0]);
    FeatureDataUnit* b = feature(corners[1]);
    FeatureDataUnit* c = feature(corners[2]);
    if (a == nullptr || b == nullptr || c == nullptr) continue;
    const Vec centre = SquareCentre(*grid);
    // The circle runs through the tested corner about the middle of the square, with its axis
    // normal to the grid. A quarter turn either way should reach the two neighbours.
    const CircularPatternIndicator turn(a->GetOrigin(), centre,
                                        Dir::UnitNormal(grid->GetXDirection(),
                                                        grid->GetYDirection()),
                                        kQuarterTurn, 4, ZEM::CircularPatternSpacingTypeClosed);
    return turn.IsFeatureCompatible(a, b) && turn.IsFeatureCompatible(a, c);
  }
  return false;
}

bool FeaturePatternFinder::IsCircularSquareOfCloneFeatures(const PatternDataUnit* pattern,
                                                           const Features& group) {
  return IsCircularSquareOf(pattern, group, ZEM::FindGeometricFeatureTypeCloneFeature);
}

bool FeaturePatternFinder::IsCircularSquareOfPatternFeatures(const PatternDataUnit* pattern,
                                                             const Features& group) {
  return IsCircularSquareOf(pattern, group, ZEM::FindGeometricFeatureTypePattern);
}

// The grid's origin is a corner, so half a step along each direction leads to the middle: origin
// (0, 0) with spacing 10 gives (5, 5).
Vec FeaturePatternFinder::SquareCentre(const RectangularPatternDataUnit& grid) {
  return grid.GetOrigin() + grid.GetXDirection() * (grid.GetXSpacing() / 2.0) +
         grid.GetYDirection() * (grid.GetYSpacing() / 2.0);
}

// Describes a square as a closed circle of four, and gives null for anything that is not a
// rectangular pattern. The X spacing is used for both directions, so the caller must have checked
// with IsSquare first. The new pattern belongs to the caller, and the square is left unchanged.
CircularPatternDataUnit* FeaturePatternFinder::CreateCircularPatternFromSquare(
    const PatternDataUnit* pattern) {
  const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(pattern);
  if (grid == nullptr) return nullptr;
  const double s = grid->GetXSpacing();
  const Vec centre = grid->GetOrigin() + grid->GetXDirection() * (s / 2.0) +
                     grid->GetYDirection() * (s / 2.0);
  // The radius is half the diagonal of the square; for a spacing of 10 it is about 7.07.
  const double radius = Vec::DistanceTo(grid->GetOrigin(), centre);
  const Dir axis = Dir::UnitNormal(grid->GetXDirection(), grid->GetYDirection());
  // The corners in turning order.
  std::vector<int> indices;
  const std::vector<int>& corners = pattern->GetIndices();
  // Row order would jump across the diagonal from corner 1 to corner 2. Swapping the last two
  // makes each step a quarter turn: indices 5, 6, 7, 8 become 5, 6, 8, 7. A missing corner keeps
  // its -1 and its place on the circle.
  if (corners.size() == 4) indices = {corners[0], corners[1], corners[3], corners[2]};
  return new CircularPatternDataUnit(ZEM::PatternShapeCircular, indices, 4, axis, kQuarterTurn,
                                     centre, radius, ZEM::CircularPatternSpacingTypeClosed);
}

// Makes feature records of patterns, so that patterns can themselves be searched for patterns. The
// indices of the patterns must refer to the given features. A pattern that yields no record is
// skipped, so records may be shorter than patterns and their positions can differ. The return
// value speaks for the last pattern alone and is true for an empty list.
bool FeaturePatternFinder::PatternDataUnitToFeatureDataUnit(
    const std::vector<PatternDataUnit*>& patterns, const Features& features, Features& records) {
  bool last = true;
  for (const PatternDataUnit* pattern : patterns) {
    PatternFeatureDataUnit* record = nullptr;
    // The cast and the type must agree before a record is made. A null pattern fails both casts
    // and so ends up without a record.
    if (const auto* grid = dynamic_cast<const RectangularPatternDataUnit*>(pattern);
        grid != nullptr && pattern->GetType() == ZEM::PatternDataTypeRectangular) {
      if (pattern->GetPatternShape() == ZEM::PatternShapeRectangular)
        record = PatternFeatureDataUnit::MakeRectangularPatternFeatureRecord(*grid, features);
      else if (pattern->GetPatternShape() == ZEM::PatternShapeLinear)
        record = PatternFeatureDataUnit::MakeLinearPatternFeatureRecord(*grid, features);
    } else if (const auto* circle = dynamic_cast<const CircularPatternDataUnit*>(pattern);
               circle != nullptr && pattern->GetType() == ZEM::PatternDataTypeCircular) {
      // Only a closed circle takes the first form. Circles with another spacing type, and those of
      // radial shape whatever their spacing, get the open form.
      if (pattern->GetPatternShape() == ZEM::PatternShapeCircular &&
          circle->GetCircularPatternSpacingType() == ZEM::CircularPatternSpacingTypeClosed)
        record = PatternFeatureDataUnit::MakeCircularPatternFeatureRecord(*circle, features);
      else if (pattern->GetPatternShape() == ZEM::PatternShapeCircular ||
               pattern->GetPatternShape() == ZEM::PatternShapeCircularRadial)
        record = PatternFeatureDataUnit::MakeOpenCircularPatternFeatureRecord(*circle, features);
    }
    last = record != nullptr;
    if (record == nullptr) continue;
    record->SetPatternDataType(pattern->GetType());
    // The first occurrence that is present shows what the pattern is made of. The range test below
    // covers a pattern with no occurrence present as well as an index beyond the features.
    const int firstIndex = pattern->GetFirstNonMissingOccurrence(nullptr);
    int under = 0;
    if (firstIndex >= 0 && static_cast<size_t>(firstIndex) < features.size() &&
        features[static_cast<size_t>(firstIndex)]->GetType() ==
            ZEM::FindGeometricFeatureTypeCloneFeature &&
        pattern->GetCommonUnderFace(features, under))
      record->SetUnders({under});
    records.push_back(record);
  }
  return last;
}

// Picks the patterns whose type and shape PatternDataUnitToFeatureDataUnit can turn into records,
// keeping their order. It also drops null patterns and those with all occurrences missing. The
// list borrows the pointers.
std::vector<PatternDataUnit*> FeaturePatternFinder::PatternsGivingRecords(
    const std::vector<PatternDataUnit*>& patterns) {
  std::vector<PatternDataUnit*> out;
  for (PatternDataUnit* pattern : patterns) {
    if (pattern == nullptr || pattern->GetNumberOfNonMissingOccurrences() == 0) continue;
    const ZEM::PatternShape shape = pattern->GetPatternShape();
    const bool grid = pattern->GetType() == ZEM::PatternDataTypeRectangular &&
                      dynamic_cast<const RectangularPatternDataUnit*>(pattern) != nullptr &&
                      (shape == ZEM::PatternShapeRectangular || shape == ZEM::PatternShapeLinear);
    const bool circle =
        pattern->GetType() == ZEM::PatternDataTypeCircular &&
        dynamic_cast<const CircularPatternDataUnit*>(pattern) != nullptr &&
        (shape == ZEM::PatternShapeCircular || shape == ZEM::PatternShapeCircularRadial);
    const bool gives = grid || circle;
    if (gives) out.push_back(pattern);
  }
  return out;
}

// A pattern of patterns is found among records, so its indices count recorded patterns; this makes
// them count found patterns. If found is P0, P1, P2 and recorded is P0, P2, index 1 becomes 2.
// Patterns are matched by pointer, and an index that cannot be traced becomes -1.
void FeaturePatternFinder::RenumberPatternOfPatterns(PatternDataUnit* pattern,
                                                     const std::vector<PatternDataUnit*>& recorded,
                                                     const std::vector<PatternDataUnit*>& found) {
  std::vector<int> indices = pattern->GetIndices();
  for (int& index : indices) {
    if (index < 0) continue;
    const auto at = static_cast<size_t>(index) < recorded.size()
                        ? std::find(found.begin(), found.end(), recorded[static_cast<size_t>(index)])
                        : found.end();
    index = at != found.end() ? static_cast<int>(at - found.begin()) : -1;
  }
  pattern->SetIndices(indices);
}

// Gathers the faces of the occurrences that are present, in pattern order and without removing
// repeats. A null pattern gives an empty list, while an index beyond the features makes at()
// throw, so pass the same list the indices were made for.
std::vector<int> FeaturePatternFinder::GetAllPatternFaces(const PatternDataUnit* pattern,
                                                          const Features& features) {
  std::vector<int> faces;
  if (pattern == nullptr) return faces;
  for (int index : pattern->GetIndices()) {
    if (index < 0) continue;
    const std::vector<int>& own = features.at(static_cast<size_t>(index))->GetFaces();
    faces.insert(faces.end(), own.begin(), own.end());
  }
  return faces;
}

// The Test methods from here on run single steps of the search by themselves, without the set-up
// and clean-up that FindPatterns does around them.
void FeaturePatternFinder::TestAddPatternDataUnit(PatternDataUnit* pattern, PatternsInfos& infos) {
  AddPatternDataUnit(pattern, infos);
}

PatternDataUnit* FeaturePatternFinder::TestAttemptMakePatternForRegion(
    const RectangularPatternDataUnit* pattern, int firstRow, int firstColumn, int lastRow,
    int lastColumn) {
  return AttemptMakePatternForRegion(pattern, firstRow, firstColumn, lastRow, lastColumn);
}

bool FeaturePatternFinder::TestCompareSimilarPatternArrays(
    const PatternDataUnitsInfo& current, const PatternDataUnitsInfo& candidate) const {
  return CompareSimilarPatternArrays(current, candidate);
}

// As in a full search, a through hole may come back flipped, so the features passed in can differ
// afterwards.
void FeaturePatternFinder::TestDivideFeaturesBySignature(const Features& features,
                                                         Groups& groups) {
  DivideFeaturesBySignature(features, groups);
}

bool FeaturePatternFinder::TestDivideFoundPattern(PatternDataUnit* pattern,
                                                  std::vector<PatternDataUnit*>& pieces) {
  return DivideFoundPattern(pattern, pieces);
}

void FeaturePatternFinder::TestEliminateDuplicateGroups(Groups& general, const Groups& radial,
                                                        const Groups& planar) {
  EliminateDuplicateGroups(general, radial, planar);
}

uint64_t FeaturePatternFinder::TestEnumerateAllRegions(int xCount, int yCount,
                                                       std::vector<int> emptyRows,
                                                       std::vector<int> emptyColumns,
                                                       std::vector<std::vector<int>>& regions) {
  return EnumerateAllRegions(xCount, yCount, emptyRows, emptyColumns, regions);
}

// Relies on the group index, face tags and used features as they stand in the object, because it
// does not call MakeGroupIndex itself.
void FeaturePatternFinder::TestFindAndAddPatternsOfTypeInGroup(PatternGroupType groupType,
                                                               const Features& group,
                                                               PatternIndicatorType indicatorType,
                                                               PatternsInfos& infos) {
  FindAndAddPatternsOfTypeInGroup(groupType, group, indicatorType, infos);
}

// Deletes the rejected candidates as the pass loop does. The patterns in best survive and are not
// added to m_foundPatterns, so the finder will not delete them.
void FeaturePatternFinder::TestFindBestPatternsInfoArray(PatternsInfos& infos,
                                                         PatternDataUnitsInfo& best) {
  FindBestPatternsInfoArray(infos, best);
  DeleteRejectedPatterns(infos, best);
}

void FeaturePatternFinder::TestFindEmptyColumns(const RectangularPatternDataUnit* pattern,
                                                std::vector<int>& columns) {
  FindEmptyColumns(pattern, columns);
}

void FeaturePatternFinder::TestFindEmptyRows(const RectangularPatternDataUnit* pattern,
                                             std::vector<int>& rows) {
  FindEmptyRows(pattern, rows);
}

void FeaturePatternFinder::TestFindOccupiedBoundaryWithinRegion(const std::vector<int>& cells,
                                                                int xCount, int& firstRow,
                                                                int& firstColumn, int& lastRow,
                                                                int& lastColumn) {
  FindOccupiedBoundaryWithinRegion(cells, xCount, firstRow, firstColumn, lastRow, lastColumn);
}

void FeaturePatternFinder::TestGetRegionOccurrenceIndicesForPattern(
    const RectangularPatternDataUnit* pattern, int firstRow, int firstColumn, int lastRow,
    int lastColumn, std::vector<int>& cells) {
  GetRegionOccurrenceIndicesForPattern(pattern, firstRow, firstColumn, lastRow, lastColumn, cells);
}

// The indicators pass to the caller, who has to delete them; in a normal search
// FindAndAddPatternsOfTypeInGroup does that.
uint64_t FeaturePatternFinder::TestFindPatternIndicatorsInGroup(PatternGroupType groupType,
                                                                const Features& group,
                                                                PatternIndicatorType indicatorType,
                                                                Indicators& indicators) {
  return FindPatternIndicatorsInGroup(groupType, group, indicatorType, indicators);
}

uint64_t FeaturePatternFinder::TestGenerateGeneralGroups(const Features& signatureGroup,
                                                         Groups& groups) {
  return GenerateGeneralGroups(signatureGroup, groups);
}

uint64_t FeaturePatternFinder::TestGroupFeatures(const Features& signatureGroup, Groups& groups,
                                                 PatternGroupType groupType) {
  return GroupFeatures(signatureGroup, groups, groupType);
}

// The groups point at the indicators passed in, so those must outlive the result.
uint64_t FeaturePatternFinder::TestGroupLinearIndicatorsIntoParallelEqualSpacingGroups(
    const Indicators& indicators,
    std::vector<std::vector<RectangularPatternIndicator*>>& groups) {
  return GroupLinearIndicatorsIntoParallelEqualSpacingGroups(indicators, groups);
}

void FeaturePatternFinder::TestMakeFeatureIndex(const Features& features) {
  MakeFeatureIndex(features);
}
}  // namespace ZEMUNIT015
