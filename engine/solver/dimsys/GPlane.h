// A construction plane: a point and a normal.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GPlane : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GPlane* Create(DimSys* dimSys, const Vec& point, const Dir& normal, const Xform* transform,
                        void* solverNode);
  ~GPlane() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GPlane"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypePlane;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;
  bool GetNormal(Dir& normal, bool placed) override;

 private:
  GPlane(DimSys* dimSys, const Vec& point, const Dir& normal, const Xform* transform,
         void* solverNode)
      : GeometryBase(dimSys, transform, solverNode), m_point(point), m_normal(normal) {}

  Vec m_point;
  Dir m_normal;
};

}  // namespace ZEMUNIT015
