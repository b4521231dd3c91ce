// Binds two geometries to a pattern: the second is the first moved by a whole number of
// pattern steps.
#pragma once

#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

class PatternNode;

class PatternConstraint : public Bond {
 public:
  // Null unless exactly two geometries are given.
  static PatternConstraint* Create(DimSys* dimSys, PatternNode* pattern, int stepCount,
                                   std::vector<GeometryBase*>& geoms);
  ~PatternConstraint() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeDNode; }
  // The pattern node must be added first.
  bool AddToQSM() override;
  std::string ToString() const override { return "PatternConstraint"; }

  PatternNode* GetPatternNode() const { return m_pattern; }
  // Steps from the first geometry to the second.
  int GetStepCount() const { return m_stepCount; }

 private:
  PatternConstraint(DimSys* dimSys, PatternNode* pattern, int stepCount,
                    const std::vector<GeometryBase*>& geoms)
      : Bond(dimSys, geoms), m_pattern(pattern), m_stepCount(stepCount) {}

  PatternNode* m_pattern;
  int m_stepCount;
};

}  // namespace ZEMUNIT015
