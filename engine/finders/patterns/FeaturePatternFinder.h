// Finds repeated arrangements of recognised features (rows, grids and circles of holes, clone
// features or earlier patterns) among a list of feature records; each pattern names its
// occurrences by their index in that list. Made for one request; owns the patterns it finds.
// Features are split into signature groups, then into planar, radial and general groups; each
// group is searched again and again for its best set of candidate patterns until none is left.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class CircularPatternDataUnit;
class FeatureDataUnit;
class Interaction;
class PatternDataUnit;
class PatternIndicator;
class RectangularPatternDataUnit;
class RectangularPatternIndicator;
class PatternDataUnitsInfo;

class FeaturePatternFinder {
 public:
  using Features = std::vector<FeatureDataUnit*>;
  using Groups = std::vector<Features>;
  // (count of exemplars that gave it, indicator), owned by the list's maker.
  using Indicators = std::vector<std::pair<int, PatternIndicator*>>;
  // One feature's nearest distances, increasing, each with every feature at that distance.
  using DistanceClasses = std::vector<std::pair<double, Features>>;
  using PatternsInfos = std::vector<PatternDataUnitsInfo>;
  using FaceTags = std::map<int, int>;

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

  // The number of patterns found; the patterns of an earlier call are gone. Clone features get
  // their neighbour faces and a hole may stay flipped, both lasting after the call.
  uint64_t FindPatterns(Features& features, PatternGroupType groupType,
                        PatternIndicatorType indicatorType);
  const std::vector<PatternDataUnit*>& GetFoundPatterns() const { return m_foundPatterns; }
  const std::vector<PatternDataUnit*>& TestGetFoundPatterns() const { return m_foundPatterns; }
  // One feature record per found pattern, appended, so that patterns of patterns can be found;
  // a pattern of a shape that gives no record adds none. Whether the last pattern gave one
  // (true for no pattern).
  static bool PatternDataUnitToFeatureDataUnit(const std::vector<PatternDataUnit*>& patterns,
                                               const Features& features, Features& records);
  // The patterns of the list that give a feature record (skew grids and patterns without a
  // present occurrence give none), in order: record i of these stands for pattern i, as the
  // alignment of patterns of patterns needs.
  static std::vector<PatternDataUnit*> PatternsGivingRecords(
      const std::vector<PatternDataUnit*>& patterns);
  // A pattern of patterns found over the records of those patterns: each present index, a
  // position among them, becomes that pattern's position in the found list.
  static void RenumberPatternOfPatterns(PatternDataUnit* pattern,
                                        const std::vector<PatternDataUnit*>& recorded,
                                        const std::vector<PatternDataUnit*>& found);
  bool GetDivideFoundPatternsOption() const { return m_divideFoundPatterns; }
  void SetDivideFoundPatternsOption(bool divide) { m_divideFoundPatterns = divide; }

  // The faces of every present occurrence in pattern order, repeats kept; none for no pattern.
  static std::vector<int> GetAllPatternFaces(const PatternDataUnit* pattern,
                                             const Features& features);

  // Preference between two candidate patterns over the same group: whether current is to be
  // kept rather than other. The face tags map group positions to their smallest face tag.
  static bool IsCurrentPatternDataUnitPreferable(const FaceTags& faceTags,
                                                 const PatternDataUnit* current,
                                                 const PatternDataUnit* other);
  // The single tests: decided tells whether a difference was found, result (left alone when
  // not) whether current is the preferable one.
  static void IsPreferableNonMissingOccurrenceCount(const PatternDataUnit* current,
                                                    const PatternDataUnit* other, bool& decided,
                                                    bool& result);
  static void IsPreferableOccurrenceCount(const PatternDataUnit* current,
                                          const PatternDataUnit* other, bool& decided,
                                          bool& result);
  static void IsPreferablePatternShape(ZEM::PatternShape current, ZEM::PatternShape other,
                                       bool& decided, bool& result);
  static void IsPreferableRectExtent(const RectangularPatternDataUnit* current,
                                     const RectangularPatternDataUnit* other, bool& decided,
                                     bool& result);
  static void IsPreferableRectSpacingRatio(const RectangularPatternDataUnit* current,
                                           const RectangularPatternDataUnit* other,
                                           bool& decided, bool& result);
  static void IsPreferableLinearExtent(const RectangularPatternDataUnit* current,
                                       const RectangularPatternDataUnit* other, bool& decided,
                                       bool& result);
  static void IsPreferableCircularExtent(const CircularPatternDataUnit* current,
                                         const CircularPatternDataUnit* other, bool& decided,
                                         bool& result);
  static void IsPreferableFaceTag(const FaceTags& faceTags, const PatternDataUnit* current,
                                  const PatternDataUnit* other, bool& decided, bool& result);
  // The chains: each runs its tests only while undecided.
  static void IsPreferableRectangularPattern(const FaceTags& faceTags,
                                             const PatternDataUnit* current,
                                             const PatternDataUnit* other, bool& decided,
                                             bool& result);
  static void IsPreferableLinearPattern(const FaceTags& faceTags, const PatternDataUnit* current,
                                        const PatternDataUnit* other, bool& decided,
                                        bool& result);
  static void IsPreferableCircularPattern(const FaceTags& faceTags,
                                          const PatternDataUnit* current,
                                          const PatternDataUnit* other, bool& decided,
                                          bool& result);
  // The rank of a shape, lower preferred: grid 1, circle 2, radial circle 3, row 4, skew grid 5.
  static int PatternShapeToInt(ZEM::PatternShape shape);

  // Thinning of the candidate sets before the best is chosen. Within each set, the later of
  // two patterns over the same occurrence list (any order) is deleted:
  static void RemoveDuplicatePatterns(PatternsInfos& infos);
  // Rows all of whose features lie in a perpendicular grid of another set are deleted, and
  // sets left empty removed.
  static void RemoveLinearPatternsContainedWithRectangularPatterns(PatternsInfos& infos);

  // The smallest face tag of the positions (0: none, or no faces); positions without a tag are
  // passed over.
  static int GetSmallestFaceTag(const std::vector<int>& positions, const FaceTags& faceTags);

  // The radial steps of the grouping, in this order; each empties its output first and answers
  // the number of groups made. Groups of at least 3 features whose z-axis lines lie in one
  // plane and cross each other:
  uint64_t GroupByCoplanarAxes(const Groups& groups, Groups& out) const;
  // Then groups of at least 3 whose z-axis lines meet in one point, split by the distance of
  // their origins from it; a through hole that fits a distance only when turned end for end
  // stays turned.
  uint64_t GroupByCommonAxisPoint(const Groups& groups, Groups& out) const;

  // Hooks for tests: each runs the private step of the same name without "Test".
  void TestAddPatternDataUnit(PatternDataUnit* pattern, PatternsInfos& infos);
  PatternDataUnit* TestAttemptMakePatternForRegion(const RectangularPatternDataUnit* pattern,
                                                   int firstRow, int firstColumn, int lastRow,
                                                   int lastColumn);
  bool TestCompareSimilarPatternArrays(const PatternDataUnitsInfo& current,
                                       const PatternDataUnitsInfo& candidate) const;
  void TestDivideFeaturesBySignature(const Features& features, Groups& groups);
  bool TestDivideFoundPattern(PatternDataUnit* pattern, std::vector<PatternDataUnit*>& pieces);
  void TestEliminateDuplicateGroups(Groups& general, const Groups& radial, const Groups& planar);
  uint64_t TestEnumerateAllRegions(int xCount, int yCount, std::vector<int> emptyRows,
                                   std::vector<int> emptyColumns,
                                   std::vector<std::vector<int>>& regions);
  void TestFindAndAddPatternsOfTypeInGroup(PatternGroupType groupType, const Features& group,
                                           PatternIndicatorType indicatorType,
                                           PatternsInfos& infos);
  void TestFindBestPatternsInfoArray(PatternsInfos& infos, PatternDataUnitsInfo& best);
  void TestFindEmptyColumns(const RectangularPatternDataUnit* pattern, std::vector<int>& columns);
  void TestFindEmptyRows(const RectangularPatternDataUnit* pattern, std::vector<int>& rows);
  void TestFindOccupiedBoundaryWithinRegion(const std::vector<int>& cells, int xCount,
                                            int& firstRow, int& firstColumn, int& lastRow,
                                            int& lastColumn);
  void TestGetRegionOccurrenceIndicesForPattern(const RectangularPatternDataUnit* pattern,
                                                int firstRow, int firstColumn, int lastRow,
                                                int lastColumn, std::vector<int>& cells);
  uint64_t TestFindPatternIndicatorsInGroup(PatternGroupType groupType, const Features& group,
                                            PatternIndicatorType indicatorType,
                                            Indicators& indicators);
  uint64_t TestGenerateGeneralGroups(const Features& signatureGroup, Groups& groups);
  uint64_t TestGroupFeatures(const Features& signatureGroup, Groups& groups,
                             PatternGroupType groupType);
  uint64_t TestGroupLinearIndicatorsIntoParallelEqualSpacingGroups(
      const Indicators& indicators, std::vector<std::vector<RectangularPatternIndicator*>>& groups);
  void TestMakeFeatureIndex(const Features& features);
  void TestRemoveDuplicatePatterns(PatternsInfos& infos);
  void TestRemoveLinearPatternsContainedWithRectangularPatterns(PatternsInfos& infos);
  // The group index and face tags of a signature group, as the search makes them; for tests
  // that drive a step on a group of their own.
  void TestMakeGroupIndex(const Features& group) { MakeGroupIndex(group); }
  const FaceTags& TestGetGroupFaceTags() const { return m_groupFaceTags; }

 private:
  struct FaceAxis {
    Vec position;
    Dir direction;
  };
  // A plane of a general group: a point, a normal, and the angle the members' z axes make
  // with it.
  struct GeneralPlane {
    Vec point;
    Dir normal;
    double angle = 0.0;
  };

  // The driver.
  void ClearFoundPatterns();
  void MakeFeatureIndex(const Features& features);
  void SetCloneNeighbourFaces(const Features& features);
  void DivideFeaturesBySignature(const Features& features, Groups& groups);
  // Whether the feature joins the signature group that first opens; a through hole may be
  // flipped to join, and then stays flipped.
  static bool JoinsSignatureGroup(FeatureDataUnit* feature, const FeatureDataUnit* first);
  // Same kind and same signature, holes taken as they are.
  static bool HaveSameSignature(const FeatureDataUnit* feature, const FeatureDataUnit* first);
  void FindPatternsInGroup(PatternGroupType groupType, const Features& group,
                           PatternIndicatorType indicatorType);
  void MakeGroupIndex(const Features& group);
  // Planar (1) or radial (2) groups of a signature group, of at least 3 features each.
  uint64_t GroupFeatures(const Features& signatureGroup, Groups& groups,
                         PatternGroupType groupType);
  bool IsFeatureInGroup(const FeatureDataUnit* feature, const Features& group,
                        PatternGroupType groupType) const;
  uint64_t GenerateGeneralGroups(const Features& signatureGroup, Groups& groups);
  void AddFeatureToGeneralGroups(FeatureDataUnit* feature, std::vector<GeneralPlane>& planes,
                                 Groups& groups);
  static void EliminateDuplicateGroups(Groups& general, const Groups& radial,
                                       const Groups& planar);
  void FindAndAddPatternsOfTypeInGroup(PatternGroupType groupType, const Features& group,
                                       PatternIndicatorType indicatorType, PatternsInfos& infos);
  uint64_t FindPatternIndicatorsInGroup(PatternGroupType groupType, const Features& group,
                                        PatternIndicatorType indicatorType,
                                        Indicators& indicators);
  void MakeDistanceClasses(const FeatureDataUnit* feature, const Features& group,
                           DistanceClasses& classes) const;
  static uint64_t GroupLinearIndicatorsIntoParallelEqualSpacingGroups(
      const Indicators& indicators, std::vector<std::vector<RectangularPatternIndicator*>>& groups);
  // Rows of one spacing and direction whose positions fall in step.
  static bool AreRowsInStep(const RectangularPatternIndicator& first,
                            const RectangularPatternIndicator& row);
  // The rows of one set all of whose features lie in one grid of the other are deleted.
  static void RemoveLinearPatternsContainedInRectangularInfo(const PatternDataUnitsInfo& grids,
                                                             PatternDataUnitsInfo& rows);
  static void DeleteRejectedPatterns(PatternsInfos& infos, const PatternDataUnitsInfo& best);
  bool AcceptBestPatterns(const Features& group, PatternDataUnitsInfo& best);
  void ConvertGroupIndicesToFeatureIndices(PatternDataUnit* pattern, const Features& group) const;
  // The group member at the pattern's first present position; null when there is none.
  static const FeatureDataUnit* FirstPresentFeature(const PatternDataUnit* pattern,
                                                    const Features& group);
  // A 2 by 2 grid of equal spacings.
  static bool IsSquare(const PatternDataUnit* pattern);
  static Vec SquareCentre(const RectangularPatternDataUnit& grid);
  static bool IsCircularSquareOf(const PatternDataUnit* pattern, const Features& group,
                                 ZEM::FindGeometricFeatureType kind);
  static bool IsCircularSquareOfCloneFeatures(const PatternDataUnit* pattern,
                                              const Features& group);
  static bool IsCircularSquareOfPatternFeatures(const PatternDataUnit* pattern,
                                                const Features& group);
  static CircularPatternDataUnit* CreateCircularPatternFromSquare(const PatternDataUnit* pattern);

  // Indicator search (one feature and its distance classes); open to tests as they are.
 public:
  void FindLinearPatternIndicators(FeatureDataUnit* feature, const DistanceClasses& classes,
                                   Indicators& indicators);
  void FindRectangularPatternIndicators(FeatureDataUnit* feature, const DistanceClasses& classes,
                                        Indicators& indicators);
  void FindCircularPatternIndicators(PatternGroupType groupType, FeatureDataUnit* feature,
                                     const DistanceClasses& classes, Indicators& indicators);
  void FindCircularThreeOccWithCenterPatternIndicators(PatternGroupType groupType,
                                                       FeatureDataUnit* feature,
                                                       const DistanceClasses& classes,
                                                       Indicators& indicators);
  RectangularPatternIndicator* MakeRectangularPatternIndicator(
      FeatureDataUnit* feature, const std::pair<double, Features>& first,
      const std::pair<double, Features>& second);
  static bool AreFeaturesCollinear(const FeatureDataUnit* feature, const FeatureDataUnit* a,
                                   const FeatureDataUnit* b);
  bool AddRectangularPatternIndicator(PatternIndicator*& indicator, FeatureDataUnit* feature,
                                      Indicators& indicators);
  bool AddCircularPatternIndicator(PatternIndicator*& indicator, FeatureDataUnit* feature,
                                   Indicators& indicators);
  void UpdateIndicatorFeaturePositions(PatternIndicator* indicator);
  static bool AreSpacingsCompatible(double a, double b);
  void CombineParallelLinearIndicators(const std::vector<RectangularPatternIndicator*>& group,
                                       Indicators& indicators);
  void CollectBodyFaceAxes();

 private:

  // Division of found patterns into compact pieces.
  bool DivideFoundPattern(PatternDataUnit* pattern, std::vector<PatternDataUnit*>& pieces);
  static void FindEmptyRows(const RectangularPatternDataUnit* pattern, std::vector<int>& rows);
  static void FindEmptyColumns(const RectangularPatternDataUnit* pattern,
                               std::vector<int>& columns);
  static uint64_t EnumerateAllRegions(int xCount, int yCount, std::vector<int> emptyRows,
                                      std::vector<int> emptyColumns,
                                      std::vector<std::vector<int>>& regions);
  static void FindOccupiedBoundaryWithinRegion(const std::vector<int>& cells, int xCount,
                                               int& firstRow, int& firstColumn, int& lastRow,
                                               int& lastColumn);
  static PatternDataUnit* AttemptMakePatternForRegion(const RectangularPatternDataUnit* pattern,
                                                      int firstRow, int firstColumn, int lastRow,
                                                      int lastColumn);
  static void GetRegionOccurrenceIndicesForPattern(const RectangularPatternDataUnit* pattern,
                                                   int firstRow, int firstColumn, int lastRow,
                                                   int lastColumn, std::vector<int>& cells);

  // Candidate sets.
  void AddPatternDataUnit(PatternDataUnit* pattern, PatternsInfos& infos);
  void FindBestPatternsInfoArray(PatternsInfos& infos, PatternDataUnitsInfo& best) const;
  bool CompareSimilarPatternArrays(const PatternDataUnitsInfo& current,
                                   const PatternDataUnitsInfo& candidate) const;

  bool m_divideFoundPatterns = false;
  Interaction* m_session;
  std::vector<PatternDataUnit*> m_foundPatterns;
  std::map<FeatureDataUnit*, int> m_featureIndex;
  std::map<FeatureDataUnit*, int> m_groupIndex;
  FaceTags m_groupFaceTags;
  std::vector<FaceAxis> m_bodyFaceAxes;
  std::set<FeatureDataUnit*> m_usedFeatures;
};

}  // namespace ZEMUNIT015
