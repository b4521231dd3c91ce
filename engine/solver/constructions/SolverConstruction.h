// The base of every solver construction: a user of the geometry nodes it made or ties
// together, asked by the solver library for their supports and direct conditions.
#pragma once

#include "solver/dimsys/DimSysGNodeUser.h"

namespace ZEMUNIT015 {

class GNode;
class Solver;

class SolverConstruction : public DimSysGNodeUser {
 public:
  explicit SolverConstruction(Solver* solver) : m_solver(solver) {}
  SolverConstruction(const SolverConstruction&) = delete;
  SolverConstruction& operator=(const SolverConstruction&) = delete;

  bool AddSupports(GNode* node) override = 0;
  bool AddDirectConditions(GNode* node) override = 0;
  ~SolverConstruction() override = default;

  Solver* GetSolver() const { return m_solver; }

 protected:
  Solver* m_solver;
};

}  // namespace ZEMUNIT015
