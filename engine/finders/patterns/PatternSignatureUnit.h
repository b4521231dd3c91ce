// What a found pattern looks like when it is itself a feature of a second finding pass: its
// type and shape and the exemplar (the feature of its first present occurrence); the kinds add
// their grids. Two tests: whether two patterns may be occurrences of one pattern of patterns,
// and whether a transform carries one pattern's grid onto the other's.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "foundation/Vec.h"

namespace ZEMUNIT015 {

class FeatureDataUnit;
class Xform;

class PatternSignatureUnit {
 public:
  virtual ~PatternSignatureUnit() = default;

  // Same type and shape, and exemplars alike: equal hole signatures, clone signatures of one
  // group; exemplars of different kinds pass.
  virtual bool MatchForPatternRecognition(const PatternSignatureUnit& other) const;
  // Same type and shape; the kinds test their grids.
  virtual bool MatchTransformedPatternGrid(const PatternSignatureUnit& other,
                                           const Xform& transform) const;

  const FeatureDataUnit* GetExemplar() const { return m_exemplar; }
  ZEM::PatternDataType GetPatternDataType() const { return m_patternDataType; }
  ZEM::PatternShape GetPatternShape() const { return m_patternShape; }

  // Every point of a, carried by the transform, within 1e-8 of some point of b (points of b
  // may serve more than once); false for lists of different sizes.
  static bool MatchAllPositions(const std::vector<Vec>& a, const std::vector<Vec>& b,
                                const Xform& transform);

 protected:
  PatternSignatureUnit(ZEM::PatternDataType type, ZEM::PatternShape shape,
                       const FeatureDataUnit* exemplar)
      : m_exemplar(exemplar), m_patternDataType(type), m_patternShape(shape) {}
  // Whether both exemplars are clone features and d, this exemplar's first x direction as the
  // caller carried it, is one of the other's; true unless both are clones, and when neither has
  // x directions.
  bool MatchCloneXDirection(const PatternSignatureUnit& other, const Xform& rotation,
                            const Xform* extra) const;

 private:
  const FeatureDataUnit* m_exemplar;
  ZEM::PatternDataType m_patternDataType;
  ZEM::PatternShape m_patternShape;
};

}  // namespace ZEMUNIT015
