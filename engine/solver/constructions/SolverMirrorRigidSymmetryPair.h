// Two groups of references, each made a rigid group, held symmetric about the mirror plane:
// each group carries two construction lines through one point (along the plane's normal and its
// reference direction), and each line is bonded symmetric to its image in the other group.
#pragma once

#include "model/objects/MirrorRecords.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Mirror;
class RigidGroup;
class Solver;

class SolverMirrorRigidSymmetryPair {
 public:
  // Null when the solver is null or any step fails; the groups, lines and bonds made before the
  // failure stay with the solver.
  static SolverMirrorRigidSymmetryPair* Create(Solver* solver,
                                               const MirrorRigidSymmetryPairRecord& data);

  // The solver, both bonds, both groups and all four lines are set.
  bool IsValid() const;

  RigidGroup* TestGetGroup(int side) const { return side == 0 ? m_group1 : m_group2; }
  // Line A (0) or B (1) of the group of side 0 or 1.
  GeometryBase* TestGetLine(int line, int side) const;
  Bond* TestGetBond(int line) const { return line == 0 ? m_bondA : m_bondB; }

 private:
  explicit SolverMirrorRigidSymmetryPair(Solver* solver) : m_solver(solver) {}
  bool Make(const MirrorRigidSymmetryPairRecord& data);
  void SetInfoStrings(const MirrorRigidSymmetryPairRecord& data);

  Solver* m_solver;
  RigidGroup* m_group1 = nullptr;
  RigidGroup* m_group2 = nullptr;
  GeometryBase* m_lineA1 = nullptr;
  GeometryBase* m_lineA2 = nullptr;
  GeometryBase* m_lineB1 = nullptr;
  GeometryBase* m_lineB2 = nullptr;
  Bond* m_bondA = nullptr;
  Bond* m_bondB = nullptr;
};

}  // namespace ZEMUNIT015
