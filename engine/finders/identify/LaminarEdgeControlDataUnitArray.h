// The laminar edge controls of a configure. Declared ahead of its own subsystem: adding a
// control, merged with controls on adjacent faces.
#pragma once

namespace ZEMUNIT015 {

class LaminarEdgeControlDataUnit;

class LaminarEdgeControlDataUnitArray {
 public:
  void Add(const LaminarEdgeControlDataUnit& control);
};

}  // namespace ZEMUNIT015
