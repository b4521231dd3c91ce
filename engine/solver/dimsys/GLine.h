// A construction line: a point and a direction.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GLine : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GLine* Create(DimSys* dimSys, const Vec& point, const Dir& direction,
                       const Xform* transform, void* solverNode);
  ~GLine() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GLine"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeLine;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetDirection(Dir& direction, bool placed) override;

 private:
  GLine(DimSys* dimSys, const Vec& point, const Dir& direction, const Xform* transform,
        void* solverNode)
      : GeometryBase(dimSys, transform, solverNode), m_point(point), m_direction(direction) {}

  Vec m_point;
  Dir m_direction;
};

}  // namespace ZEMUNIT015
