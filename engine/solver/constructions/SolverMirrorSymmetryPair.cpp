/*
 * Holds two single references symmetric about a mirror plane with one three-way bond. Create
 * stores the record's pointers and runs Make, which resolves the geometries, builds the bond, adds
 * it to the solver and then fixes the plane. Matches compares against the stored pointers, so a
 * caller can recognise a pair already made for a record.
 */
#include "solver/constructions/SolverMirrorSymmetryPair.h"

#include <string>

#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "solver/constructions/MirrorConstructionSupport.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

using mirrorconstruction::GeometryOf;
using mirrorconstruction::TagAndId;

SolverMirrorSymmetryPair::SolverMirrorSymmetryPair(Solver* solver,
                                                   const MirrorSymmetryPairRecord& data)
    : m_solver(solver),
      m_mirror(data.first),
      m_side1(data.second.first),
      m_side2(data.second.second) {}

// A pair whose Make fails is deleted here, so callers get either a pair with its bond or null.
SolverMirrorSymmetryPair* SolverMirrorSymmetryPair::Create(Solver* solver,
                                                           const MirrorSymmetryPairRecord& data) {
  if (solver == nullptr) return nullptr;
  auto* pair = new SolverMirrorSymmetryPair(solver, data);
  if (pair->Make()) return pair;
  delete pair;
  return nullptr;
}

bool SolverMirrorSymmetryPair::Make() {
  // The geometries of both sides and of the plane.
  Reference* plane = m_mirror != nullptr ? m_mirror->GetMirrorPlaneReference() : nullptr;
  if (plane == nullptr || m_side1 == nullptr || m_side2 == nullptr) return false;
  Geometry* first = GeometryOf(m_solver, m_side1);
  Geometry* second = GeometryOf(m_solver, m_side2);
  Geometry* planeGeometry = GeometryOf(m_solver, plane);
  // All three geometries are needed, as the bond is defined over both sides and the plane
  // together.
  if (first == nullptr || second == nullptr || planeGeometry == nullptr) return false;
  // One symmetric bond over them.
  TypedBond* bond = TypedBond::Create(m_solver->GetDimSys(), DimSysDTypeSymmetric,
                                      {first, second, planeGeometry}, 0.0, nullptr, nullptr);
  if (bond == nullptr) return false;
  // Described for the solver's report, and added.
  bond->SetInfoString("Symmetric relation for Mirror ref " + TagAndId(m_mirror) +
                      ". Side 1 ref: " + TagAndId(m_side1) + ". Side 2 ref: " + TagAndId(m_side2) +
                      ". Symmetry plane ref: " + TagAndId(plane) + ".");
  m_solver->AddBondToQSM(bond);
  // Set only once the bond has been handed to the solver, so a pair that Create returns has a
  // non-null bond.
  m_bond = bond;
  mirrorconstruction::FixMirrorPlane(m_solver, m_mirror);
  return true;
}

// The order of the sides counts: a pair made for (M, a, b) does not match a record (M, b, a),
// although the symmetry is the same.
bool SolverMirrorSymmetryPair::Matches(const MirrorSymmetryPairRecord& data) const {
  return data.first == m_mirror && data.second.first == m_side1 && data.second.second == m_side2;
}

}  // namespace ZEMUNIT015
