// The shared distance of an equal-distance node as a value an offset edit can drive: an r node
// on the node, or, when the node fell back, a distance between its two construction lines.
#pragma once

#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

class EqualDistanceNode;

class EqualDistanceValue : public Bond {
 public:
  static EqualDistanceValue* Create(DimSys* dimSys, EqualDistanceNode* node);
  ~EqualDistanceValue() override = default;

  // Adds the node first: r node when the solver took it, else d node (the fall-back).
  DimSysNodeType GetDimSysNodeType() const override;
  bool AddToQSM() override;
  bool IsConfigured() override;
  std::string ToString() const override;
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

  EqualDistanceNode* GetEqualDistanceNode() const { return m_node; }

 private:
  EqualDistanceValue(DimSys* dimSys, EqualDistanceNode* node, double value)
      : Bond(dimSys, {}), m_node(node), m_value(value) {}

  EqualDistanceNode* m_node;
  double m_value;
  bool m_rigid = false;
};

}  // namespace ZEMUNIT015
