// Binds a pair of geometries to an equal-distance node: their distance is the node's shared
// one. Lines and circles need a third geometry, or the node's construction lines.
#pragma once

#include <memory>
#include <vector>

#include "solver/dimsys/Bond.h"

namespace ZEMUNIT015 {

class EqualDistanceNode;

class EqualDistanceConstraint : public Bond {
 public:
  // Null unless the pair holds exactly two geometries.
  static EqualDistanceConstraint* Create(DimSys* dimSys, EqualDistanceNode* node,
                                         std::vector<GeometryBase*>& pair, GeometryBase* third);
  static EqualDistanceConstraint* Create(DimSys* dimSys, EqualDistanceNode* node, GeometryBase* a,
                                         GeometryBase* b, GeometryBase* third);
  ~EqualDistanceConstraint() override = default;

  DimSysNodeType GetDimSysNodeType() const override { return DimSysNodeTypeDNode; }
  // The node (or its construction lines) must be added first.
  bool AddToQSM() override;
  std::string ToString() const override;

  bool SetHalfSpaceForGeom(int i, DimSysHalfSpace halfSpace);
  // The pair's entries; the node's first construction line is on the positive side (1), its
  // second on the negative (2); false for any other geometry.
  bool GetHalfSpaceForGeom(GeometryBase* geometry, DimSysHalfSpace& out) const;
  EqualDistanceNode* GetEqualDistanceNode() const { return m_node; }
  GeometryBase* GetThirdGeometry() const { return m_third; }

 private:
  EqualDistanceConstraint(DimSys* dimSys, EqualDistanceNode* node,
                          const std::vector<GeometryBase*>& pair, GeometryBase* third)
      : Bond(dimSys, pair), m_node(node), m_third(third) {}

  EqualDistanceNode* m_node;
  std::unique_ptr<std::vector<DimSysHalfSpace>> m_halfSpaces;
  GeometryBase* m_third;
};

}  // namespace ZEMUNIT015
