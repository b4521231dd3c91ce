// Fixed X, Y and Z lines through the origin that hard ortho-locking rules bond to. Every solver
// holds one; the lines exist only after GenerateFixedXYZ.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Bond;
class GLine;
class GeometryBase;
class Solver;
class RuleData;

class HardOrthoLockingConstruction {
 public:
  void SetSolver(Solver* solver) { m_solver = solver; }
  Solver* GetSolver() const { return m_solver; }
  // Three fixed lines through the origin along the axes, owned by the dimension system.
  void GenerateFixedXYZ();
  GLine* TestGetLine(int axis) const { return axis == 0 ? m_xLine : axis == 1 ? m_yLine : m_zLine; }
  Bond* CreateBondToFixedDirection(const RuleData& rule,
                                   const std::vector<GeometryBase*>& geometries, void* unused);

 private:
  Solver* m_solver = nullptr;
  GLine* m_xLine = nullptr;
  GLine* m_yLine = nullptr;
  GLine* m_zLine = nullptr;
};

}  // namespace ZEMUNIT015
