// One reference on each side of a mirror, held symmetric about the mirror plane by one bond.
#pragma once

#include "model/objects/MirrorRecords.h"

namespace ZEMUNIT015 {

class Bond;
class Mirror;
class Reference;
class Solver;

class SolverMirrorSymmetryPair {
 public:
  // Null when the solver is null, or the mirror, its plane or a side lacks a reference or a
  // geometry node, or the bond is not made.
  static SolverMirrorSymmetryPair* Create(Solver* solver, const MirrorSymmetryPairRecord& data);

  Bond* GetBond() const { return m_bond; }
  // The same mirror and the same two references, as pointers.
  bool Matches(const MirrorSymmetryPairRecord& data) const;

 private:
  SolverMirrorSymmetryPair(Solver* solver, const MirrorSymmetryPairRecord& data);
  bool Make();

  Solver* m_solver;
  Bond* m_bond = nullptr;
  Mirror* m_mirror;
  Reference* m_side1;
  Reference* m_side2;
};

}  // namespace ZEMUNIT015
