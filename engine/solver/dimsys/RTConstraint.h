// Binds two geometries to a relative transform: the second is the first moved by it.
#pragma once

#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

class RTNode;

class RTConstraint : public Bond {
 public:
  // Null unless exactly two geometries are given.
  static RTConstraint* Create(DimSys* dimSys, RTNode* transform,
                              std::vector<GeometryBase*>& geoms, bool flag);
  ~RTConstraint() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeDNode; }
  // The transform node must be added first.
  bool AddToQSM() override;
  std::string ToString() const override { return "RTConstraint"; }

  RTNode* GetRTNode() const { return m_transform; }
  bool GetFlag() const { return m_flag; }

 private:
  RTConstraint(DimSys* dimSys, RTNode* transform, const std::vector<GeometryBase*>& geoms,
               bool flag)
      : Bond(dimSys, geoms), m_transform(transform), m_flag(flag) {}

  RTNode* m_transform;
  bool m_flag;
};

}  // namespace ZEMUNIT015
