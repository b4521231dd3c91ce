// One slot or dog carried into the constraint model: the faces that meet at each tangent edge
// kept tangent, and a tangent end line at two of those edges, held square to both faces.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Node;
class Slotdog;

class SolverSlotdog : public SolverConstruction {
 public:
  // Makes what the record allows: tangent bonds at edges with two faces, end lines at the
  // first and third tangent edges when they exist.
  static SolverSlotdog* Create(Solver* solver, const Slotdog& slotdog);

  explicit SolverSlotdog(Solver* solver) : SolverConstruction(solver) {}

  bool AddSupports(GNode*) override { return true; }
  bool AddDirectConditions(GNode*) override { return true; }
  // The nodes and bonds belong to the dimension system.
  ~SolverSlotdog() override = default;

  // Appended in the order of their edge tags.
  void GetTangentEndLines(std::vector<GeometryBase*>& out) const;
  int GetSlotdogIndex() const { return m_slotdogIndex; }
  const std::list<Bond*>& TestGetBonds() const { return m_bonds; }

 private:
  void MakeTangentBonds(const std::vector<int32_t>& edges);
  void MakeEndLines(const std::vector<int32_t>& edges, const std::vector<Vec>& points,
                    const std::vector<Dir>& directions);
  // False when the edge has fewer than two faces or the line cannot be made.
  bool MakeEndLine(int32_t edge, const Vec& point, const Dir& direction);
  // Added to the solver and kept; null when it cannot be made.
  Bond* MakeBond(DimSysDType type, GeometryBase* a, GeometryBase* b, const std::string& text);

  std::list<Bond*> m_bonds;
  std::map<int, GeometryBase*> m_tangentEndLines;
  std::set<Node*, NodePtrLessThan> m_nodes;
  int m_slotdogIndex = 0;
};

}  // namespace ZEMUNIT015
