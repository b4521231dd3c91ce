// A found pattern as a feature of its own, for the search of patterns of patterns: the faces of
// all its occurrences, a placement at the pattern's centre, and its signature, which it owns.
// Made from a rectangular, linear, closed circular or open circular pattern.
#pragma once

#include <vector>

#include "finders/patterns/FeatureDataUnit.h"

namespace ZEMUNIT015 {

class CircularPatternDataUnit;
class PatternSignatureUnit;
class RectangularPatternDataUnit;

class PatternFeatureDataUnit : public FeatureDataUnit {
 public:
  using Features = std::vector<FeatureDataUnit*>;

  PatternFeatureDataUnit(const std::vector<int>& faces, const Vec& origin, const Dir& zAxis,
                         const Dir& xAxis, PatternSignatureUnit* signature);
  ~PatternFeatureDataUnit() override;
  // The signature is owned: a copy would free it twice.
  PatternFeatureDataUnit(const PatternFeatureDataUnit&) = delete;
  PatternFeatureDataUnit& operator=(const PatternFeatureDataUnit&) = delete;

  // Another pattern record whose grid the transform carries this one's onto; true when either
  // record lacks a signature.
  bool ConfirmOrientation(const Xform& transform, const FeatureDataUnit* other) const override;

  PatternSignatureUnit* GetPatternSignature() const { return m_signature; }
  // Frees nothing.
  void SetPatternSignature(PatternSignatureUnit* signature) { m_signature = signature; }
  int GetUnder() const;
  // The same placement and faces, and the same signature object.
  bool operator==(const PatternFeatureDataUnit& other) const;

  // The records of found patterns over the searched features; null when the pattern has no
  // present occurrence.
  static PatternFeatureDataUnit* MakeRectangularPatternFeatureRecord(
      const RectangularPatternDataUnit& pattern, const Features& features);
  static PatternFeatureDataUnit* MakeLinearPatternFeatureRecord(
      const RectangularPatternDataUnit& pattern, const Features& features);
  static PatternFeatureDataUnit* MakeCircularPatternFeatureRecord(
      const CircularPatternDataUnit& pattern, const Features& features);
  static PatternFeatureDataUnit* MakeOpenCircularPatternFeatureRecord(
      const CircularPatternDataUnit& pattern, const Features& features);

 private:
  static PatternFeatureDataUnit* MakeCircularRecord(const CircularPatternDataUnit& pattern,
                                                    const Features& features, bool isOpen);

  PatternSignatureUnit* m_signature = nullptr;
};

}  // namespace ZEMUNIT015
