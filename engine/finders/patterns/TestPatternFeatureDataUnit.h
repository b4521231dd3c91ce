// Test hooks on pattern feature records: what kind of signature a record carries and its
// fields and grid positions, each answering false, 0, null or empty for a record (which may be
// null) without that signature.
#pragma once

#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class CircularPatternSignatureUnit;
class LinearPatternSignatureUnit;
class PatternFeatureDataUnit;
class RectangularPatternSignatureUnit;

class TestPatternFeatureDataUnit {
 public:
  static bool TestSigIsNotNull(const PatternFeatureDataUnit* record);
  static bool TestSigIsCircle(const PatternFeatureDataUnit* record);
  static bool TestSigIsLinear(const PatternFeatureDataUnit* record);
  static bool TestSigIsRect(const PatternFeatureDataUnit* record);
  static const CircularPatternSignatureUnit* TestGetCirSig(const PatternFeatureDataUnit* record);
  static const LinearPatternSignatureUnit* TestGetLinSig(const PatternFeatureDataUnit* record);
  static const RectangularPatternSignatureUnit* TestGetRectSig(
      const PatternFeatureDataUnit* record);
  static int TestSignatureGetLinearCount(const PatternFeatureDataUnit* record);
  static double TestSignatureGetLinearSpacing(const PatternFeatureDataUnit* record);
  static int TestSignatureGetRectXCount(const PatternFeatureDataUnit* record);
  static int TestSignatureGetRectYCount(const PatternFeatureDataUnit* record);
  static double TestSignatureGetRectXSpacing(const PatternFeatureDataUnit* record);
  static double TestSignatureGetRectYSpacing(const PatternFeatureDataUnit* record);
  static std::vector<Vec> TestSignatureGetLinearGridPositions(const PatternFeatureDataUnit* record);
  static std::vector<Vec> TestSignatureGetRectCornerGridPositions(
      const PatternFeatureDataUnit* record);
  static std::vector<Vec> TestSignatureGetOpenCircularFirstAndLastGridPositions(
      const PatternFeatureDataUnit* record);
  static Vec TestSignatureGetClosedCircularFirstGridPosition(const PatternFeatureDataUnit* record);
};

}  // namespace ZEMUNIT015
