// A construction point.
#pragma once

#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

class GPoint : public GeometryBase {
 public:
  // Shape data stored as given (directions are not renormalised); null when memory runs out.
  static GPoint* Create(DimSys* dimSys, const Vec& point, const Xform* transform, void* solverNode);
  ~GPoint() override = default;

  void UpdateFromQSM() override;
  std::string ToString() const override { return "GPoint"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypePoint;
    return true;
  }
  void ReplaceGeometryData(const GeometryData& data) override;
  bool GetLocation(Vec& location, bool placed) override;

 private:
  GPoint(DimSys* dimSys, const Vec& point, const Xform* transform, void* solverNode)
      : GeometryBase(dimSys, transform, solverNode), m_point(point) {}

  Vec m_point;
};

}  // namespace ZEMUNIT015
