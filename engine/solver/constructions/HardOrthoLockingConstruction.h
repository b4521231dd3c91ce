// Fixed X, Y and Z lines through the origin that hard ortho-locking rules bond to. Every solver
// holds one; the lines exist only after GenerateFixedXYZ.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Solver;
class RuleData;

class HardOrthoLockingConstruction {
 public:
  void SetSolver(Solver* solver) { m_solver = solver; }
  Solver* GetSolver() const { return m_solver; }
  void GenerateFixedXYZ();
  Bond* CreateBondToFixedDirection(const RuleData& rule,
                                   const std::vector<GeometryBase*>& geometries, void* unused);

 private:
  // The three lines join with GenerateFixedXYZ.
  Solver* m_solver = nullptr;
};

}  // namespace ZEMUNIT015
