// The construction that holds a B-curve edge at its height while its end vertices move: a
// control point bound to each end vertex, the chord through both, and, for an edge of a profile,
// a tangent line at each end that stays in the profile's plane.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class ChangedGeomData;
class GeometryBase;
class Node;

class SolverHeightLockedBcurve : public SolverConstruction {
 public:
  // Makes the control point of each end vertex that is not 0, first then second; the last two
  // ints play no part.
  static SolverHeightLockedBcurve* Create(Solver* solver, int edge, int firstVertex,
                                          int secondVertex, int, int);

  SolverHeightLockedBcurve(Solver* solver, int edge) : SolverConstruction(solver), m_edge(edge) {}

  // The solver's supports or direct conditions of the edge for one of this construction's
  // nodes; true for any other node.
  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode* node) override;
  // The nodes and bonds belong to the dimension system.
  ~SolverHeightLockedBcurve() override = default;
  virtual std::string ToString() const { return std::string(); }

  int GetEdge() const { return m_edge; }
  // The control point at an end vertex (or a vertex coincident with one), made when missing;
  // null when the vertex is at neither end.
  GeometryBase* GetOrMakeVertexControlPointGeom(int vertex);
  // The tangent line at an end vertex, made when missing; null at neither end, for an edge
  // outside every profile, or when the line cannot be made.
  GeometryBase* GetOrMakeTangentGeomAtVertexPosition(int vertex);
  // In vertex order.
  void GetTangentLines(std::vector<GeometryBase*>& out) const;
  // The edge's end tangent at the vertex, pointing into the edge at both ends; false at
  // neither end or when the tangent cannot be read. The resolved vertex is the edge's own end
  // vertex (0 at neither end); the end index 0 start, 1 end, -1 neither.
  bool FindTangentAtVertexPosition(int vertex, Vec& tangent, int& resolvedVertex,
                                   int* endIndex) const;
  int TestFindTangentAtVertexPosition(int vertex, Dir& tangent) const;
  // The solved displacement and tangent of each end; true when anything moved.
  bool SetupChangedGeomData(ChangedGeomData& out);
  bool ComputeSolveStatus(ZEM::SolveStatus& status);
  // Whether any control point or tangent line can move, and whether configure took in any
  // node; both answer true.
  bool IsAbleToMove(bool& able);
  bool IsConfigured(bool& configured);

  const std::list<Bond*>& TestGetBonds() const { return m_bonds; }
  GeometryBase* TestGetChord() const { return m_chord; }
  const std::map<int, GeometryBase*>& TestGetControlPoints() const { return m_controlPoints; }

 private:
  // The edge's own end vertex for the vertex; 0 at neither end.
  int ResolveVertex(int vertex, int* endIndex) const;
  void AddNode(Node* node);
  // A coincident bond, added to the solver and kept; null when it cannot be made.
  Bond* MakeCoincidentBond(GeometryBase* a, GeometryBase* b, const std::string& text);
  void MakeChord();

  int m_edge = 0;
  std::list<Bond*> m_bonds;
  std::set<Node*, NodePtrLessThan> m_nodes;
  std::map<int, GeometryBase*> m_controlPoints;
  std::map<int, GeometryBase*> m_tangentLines;
  GeometryBase* m_chord = nullptr;
};

}  // namespace ZEMUNIT015
