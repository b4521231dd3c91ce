// A rigid set of geometry: its members move together. Declared ahead of its own subsystem with
// the membership operations that geometry nodes call.
#pragma once

#include <vector>

#include "solver/dimsys/GNode.h"

namespace ZEMUNIT015 {

class GeometryBase;

class Set : public GNode {
 public:
  // An empty set; added at once when asked.
  static Set* Create(DimSys* dimSys, bool addNow);
  ~Set() override = default;

  bool AddToQSM() override;
  std::string ToString() const override { return "Set"; }
  bool GetGType(DimSysGType& type) const override {
    type = DimSysGTypeSet;
    return true;
  }
  bool AddSupports() override { return true; }
  bool AddDirectConditions() override { return true; }

  void AddGeometry(GeometryBase* geometry);
  void RemoveGeometry(GeometryBase* geometry);

 private:
  explicit Set(DimSys* dimSys) : GNode(dimSys) {}
};

}  // namespace ZEMUNIT015
