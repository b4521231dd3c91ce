// One found pattern of features: its occurrence positions in pattern order, each the index of
// its feature in the list the pattern finder searched or -1 for a missing position, the
// orientation index of each occurrence (patterns of clone features), and its shape. The kinds
// (rectangular and circular) give the frame and its alignment; what they share is here, with
// the alignment of every found pattern and pattern of patterns once finding is complete.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "foundation/Dir.h"

namespace ZEMUNIT015 {

class FeatureDataUnit;
class Xform;

class PatternDataUnit {
 public:
  using Features = std::vector<FeatureDataUnit*>;

  virtual ~PatternDataUnit() = default;

  // Reorders the occurrences and turns the directions to follow e1 to e3; a closed circular
  // pattern also starts at startPosition (-1: chosen from e2).
  virtual void AlignPatternWithDirections(const Dir& e1, const Dir& e2, const Dir& e3,
                                          const Features& features, int startPosition) = 0;
  // The pattern's own frame; false when its shape gives none.
  virtual bool GetPatternDirections(Dir& e1, Dir& e2, Dir& e3, const Features& features) const = 0;
  // For a pattern of patterns: the reference occurrence pattern's frame carried from one of
  // this pattern's positions to another, and the target aligned with it.
  virtual void AlignOccurrencePattern(int fromPosition, int toPosition, PatternDataUnit* reference,
                                      PatternDataUnit* target, const Features& features) = 0;
  virtual void AlignWithPattern(PatternDataUnit* other, const Features& ownFeatures,
                                const Features& otherFeatures) = 0;
  // One line for diagnostics, into out.
  virtual std::string& Describe(std::string& out) const = 0;
  // The orientation of each clone-feature occurrence against the reference direction (null:
  // the first occurrence's own); nothing for other features.
  virtual void CalculateAndSetOrientationIndexArray(const Features& features,
                                                    const Dir* referenceDirection) = 0;
  virtual void GetRotFromFirstNonMissingOccToFirstOcc(const Features& features,
                                                      Xform& rotation) const = 0;
  virtual void GetOccurrenceStepRotation(Xform& rotation) const = 0;
  virtual bool IsSimilarTo(const PatternDataUnit& other) const = 0;
  virtual double GetCharacteristicSpacing() const = 0;

  ZEM::PatternDataType GetType() const { return m_type; }
  ZEM::PatternShape GetPatternShape() const { return m_shape; }
  const std::vector<int>& GetIndices() const { return m_indices; }
  void GetIndices(std::vector<int>& out) const { out = m_indices; }
  void SetIndices(const std::vector<int>& indices) { m_indices = indices; }
  const std::vector<int>& GetOrientationIndices() const { return m_orientationIndices; }
  void SetOrientationIndices(const std::vector<int>& indices) { m_orientationIndices = indices; }

  uint64_t GetNumberOfMissingOccurrences() const;
  uint64_t GetNumberOfNonMissingOccurrences() const;
  // The feature index of the first present position, which goes to position when given.
  int GetFirstNonMissingOccurrence(int* position) const;
  // The face every occurrence sits on (a clone's neighbour faces, another feature's unders):
  // the first occurrence's first such face, true when each occurrence has that one alone.
  bool GetCommonUnderFace(const Features& features, int& face) const;
  // A fresh pattern's directions from the face its occurrences sit on; false when its shape
  // does not fit that face.
  bool DetermineAndSetPatternDirections(const Features& features);

  // Once finding is complete: every pattern and pattern of patterns gets consistent directions,
  // a consistent first occurrence and its orientation indices. The patterns of patterns index
  // patterns, and equally patternFeatures, the records made from patterns in order.
  static void AlignPatterns(std::vector<PatternDataUnit*>& patternsOfPatterns,
                            std::vector<PatternDataUnit*>& patterns,
                            const Features& patternFeatures, const Features& features);
  static void AlignPatternOfPatternDirectionsAndOccurrenceOrders(
      std::vector<PatternDataUnit*>& patternsOfPatterns, std::vector<PatternDataUnit*>& patterns,
      std::set<int>& handled, const Features& features, const Features& patternFeatures);
  static void AlignPatternOfPatternCloneOrientations(
      std::vector<PatternDataUnit*>& patternsOfPatterns, std::vector<PatternDataUnit*>& patterns,
      const Features& features, const Features& patternFeatures);

 protected:
  PatternDataUnit() = default;
  PatternDataUnit(ZEM::PatternShape shape, const std::vector<int>& indices)
      : m_indices(indices), m_shape(shape) {}
  void SetType(ZEM::PatternDataType type) { m_type = type; }
  // The orientation indices of clone-feature occurrences against d, turned by the step rotation
  // from one position to the next when turn is set (the circular kind).
  void FillOrientationIndices(const Features& features, const Dir* referenceDirection, bool turn);
  // The pattern's own frame, to be filled: zero vectors until set.
  static void ClearFrame(Dir& e1, Dir& e2, Dir& e3);

 private:
  ZEM::PatternDataType m_type = ZEM::PatternDataTypeRectangular;
  std::vector<int> m_indices;
  std::vector<int> m_orientationIndices;
  ZEM::PatternShape m_shape = ZEM::PatternShapeRectangular;
};

}  // namespace ZEMUNIT015
