// Finds repeated arrangements of recognised features (rows, grids and circles of holes, clone
// features or earlier patterns) among a list of feature records; each pattern names its
// occurrences by their index in that list. Made for one request; owns the patterns it finds.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class FeatureDataUnit;
class Interaction;
class PatternDataUnit;

class FeaturePatternFinder {
 public:
  using Features = std::vector<FeatureDataUnit*>;
  using Groups = std::vector<Features>;

  // Which groups are built: 1 planar, 2 radial, 4 general.
  enum PatternGroupType : int32_t {
    PatternGroupTypePlanar = 1,
    PatternGroupTypeRadial = 2,
    PatternGroupTypeGeneral = 4,
  };
  // Which indicators are looked for: 1 linear, 2 rectangular, 4 circular, 8 three occurrences
  // about a centre.
  enum PatternIndicatorType : int32_t {
    PatternIndicatorTypeLinear = 1,
    PatternIndicatorTypeRectangular = 2,
    PatternIndicatorTypeCircular = 4,
    PatternIndicatorTypeThreeOccWithCenter = 8,
  };

  explicit FeaturePatternFinder(Interaction* session) : m_session(session) {}
  ~FeaturePatternFinder();
  FeaturePatternFinder(const FeaturePatternFinder&) = delete;
  FeaturePatternFinder& operator=(const FeaturePatternFinder&) = delete;

  // The number of patterns found.
  uint64_t FindPatterns(Features& features, PatternGroupType groupType,
                        PatternIndicatorType indicatorType);
  const std::vector<PatternDataUnit*>& GetFoundPatterns() const { return m_foundPatterns; }
  const std::vector<PatternDataUnit*>& TestGetFoundPatterns() const { return m_foundPatterns; }
  // One feature record per found pattern, appended, so that patterns of patterns can be found;
  // a pattern of a shape that gives no record adds none. Whether the last pattern gave one
  // (true for no pattern).
  static bool PatternDataUnitToFeatureDataUnit(const std::vector<PatternDataUnit*>& patterns,
                                               const Features& features, Features& records);
  bool GetDivideFoundPatternsOption() const { return m_divideFoundPatterns; }
  void SetDivideFoundPatternsOption(bool divide) { m_divideFoundPatterns = divide; }

  // The faces of every present occurrence in pattern order, repeats kept; none for no pattern.
  static std::vector<int> GetAllPatternFaces(const PatternDataUnit* pattern,
                                             const Features& features);

  // The radial steps of the grouping, in this order; each empties its output first and answers
  // the number of groups made. Groups of at least 3 features whose z-axis lines lie in one
  // plane and cross each other:
  uint64_t GroupByCoplanarAxes(const Groups& groups, Groups& out) const;
  // Then groups of at least 3 whose z-axis lines meet in one point, split by the distance of
  // their origins from it; a through hole that fits a distance only when turned end for end
  // stays turned.
  uint64_t GroupByCommonAxisPoint(const Groups& groups, Groups& out) const;

 private:
  struct FaceAxis {
    Vec position;
    Dir direction;
  };

  bool m_divideFoundPatterns = false;
  // Read by the search.
  [[maybe_unused]] Interaction* m_session;
  std::vector<PatternDataUnit*> m_foundPatterns;
  std::map<FeatureDataUnit*, int> m_featureIndex;
  std::map<FeatureDataUnit*, int> m_groupIndex;
  std::map<int, int> m_groupFaceTags;
  std::vector<FaceAxis> m_bodyFaceAxes;
  std::set<FeatureDataUnit*> m_usedFeatures;
};

}  // namespace ZEMUNIT015
