// The step of a pattern as a value the solver holds, or a pattern edit drives: one r node on
// the pattern node.
#pragma once

#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

class PatternNode;

class PatternSpacing : public Bond {
 public:
  static PatternSpacing* Create(DimSys* dimSys, PatternNode* pattern, double value);
  ~PatternSpacing() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeRNode; }
  // Adds the pattern node first.
  bool AddToQSM() override;
  std::string ToString() const override { return "PatternSpacing"; }
  bool SetValue(double value) override {
    m_value = value;
    return true;
  }
  bool GetValue(double& value) const override {
    value = m_value;
    return true;
  }
  bool SetRigid(bool rigid) override {
    m_rigid = rigid;
    return true;
  }
  bool GetRigid(bool& rigid) const override {
    rigid = m_rigid;
    return true;
  }

  PatternNode* GetPatternNode() const { return m_pattern; }

 private:
  PatternSpacing(DimSys* dimSys, PatternNode* pattern, double value)
      : Bond(dimSys, {}), m_pattern(pattern), m_value(value) {}

  PatternNode* m_pattern;
  double m_value;
  bool m_rigid = true;
};

}  // namespace ZEMUNIT015
