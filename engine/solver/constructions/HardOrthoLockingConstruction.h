// Three fixed direction lines along the model's axes, for relationship-based ortho locking: a
// hard rule that keeps a face along an axis (or square to it) becomes a bond to the line.
#pragma once

#include <vector>

#include "configure/base/RuleData.h"

namespace ZEMUNIT015 {

class Bond;
class GLine;
class GeometryBase;
class Solver;

class HardOrthoLockingConstruction {
 public:
  HardOrthoLockingConstruction() = default;

  void SetSolver(Solver* solver) { m_solver = solver; }
  // Once, from the solver's constructor: adds the three lines, then fixes them.
  void GenerateFixedXYZ();
  // Null when the rule's direction is along no axis, its type is neither do-not-rotate nor
  // relative-angle, or the lines were never made.
  Bond* CreateBondToFixedDirection(const RuleData& rule, const std::vector<GeometryBase*>& geoms,
                                   void* unused);

  GLine* TestGetLine(int axis) const { return axis == 0 ? m_x : axis == 1 ? m_y : m_z; }

 private:
  Solver* m_solver = nullptr;
  GLine* m_x = nullptr;
  GLine* m_y = nullptr;
  GLine* m_z = nullptr;
};

}  // namespace ZEMUNIT015
