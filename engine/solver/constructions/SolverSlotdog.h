// One slot or dog carried into the constraint model: the faces that meet at each tangent edge
// kept tangent, and a tangent end line at two of those edges, held square to both faces.
#pragma once

#include <list>
#include <map>
#include <set>
#include <vector>

#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Node;
class Slotdog;

class SolverSlotdog : public SolverConstruction {
 public:
  static SolverSlotdog* Create(Solver* solver, const Slotdog& slotdog);

  explicit SolverSlotdog(Solver* solver) : SolverConstruction(solver) {}

  bool AddSupports(GNode*) override { return true; }
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes and bonds belong to the dimension system.
  ~SolverSlotdog() override = default;

  // Appended in the order of their edge tags.
  void GetTangentEndLines(std::vector<GeometryBase*>& out) const;

 private:
  std::list<Bond*> m_bonds;
  std::map<int, GeometryBase*> m_tangentEndLines;
  std::set<Node*, NodePtrLessThan> m_nodes;
  int m_slotdogIndex = 0;
};

}  // namespace ZEMUNIT015
