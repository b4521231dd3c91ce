// One profile entity of a scale-value edit tied to the solver's scale variable: every distance
// or radius that places it relative to the scale centre is a bond whose value is its start
// value times the variable, and fixed construction lines through the centre keep its
// directions from turning. Kinds: a straight edge, a circular edge, a vertex, or the tangent
// lines of a height-locked B-curve.
#pragma once

#include <list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Vec.h"
#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Node;
class Profile;

class SolverScaledEntity : public SolverConstruction {
 public:
  enum Kind : int {
    KindStraightEdge = 0,
    KindCircularEdge = 1,
    KindVertex = 2,
    KindHeightLockedBcurve = 3,
  };

  // Null for an entity of another geometry class, and for a straight edge or a height-locked
  // B-curve that no profile holds (their construction lines need the profile's plane).
  static SolverScaledEntity* Create(Solver* solver, int entity, const Vec& scaleCentre);

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode* node) override;
  // The nodes and bonds belong to the dimension system.
  ~SolverScaledEntity() override = default;

  // Appends the bond of every scaling record in order; answers the number of records.
  int GetScalingBonds(std::vector<Bond*>& out) const;

  int GetEntity() const { return m_entity; }
  int TestGetScaledEntity() const { return m_entity; }
  int GetKind() const { return m_kind; }
  const std::list<Bond*>& GetBonds() const { return m_bonds; }
  const std::vector<std::pair<Bond*, double>>& GetScalingRecords() const { return m_scaling; }
  const std::set<Node*, NodePtrLessThan>& GetNodes() const { return m_nodes; }
  // Where a vertex stood when its construction was made; the origin for an edge.
  const Vec& GetRecordedPosition() const { return m_recordedPosition; }

 private:
  SolverScaledEntity(Solver* solver, int entity, int kind, Profile* profile,
                     const Vec& scaleCentre);

  void Build();
  // For the entity itself, or for construction geometry linked to it.
  void ScaleLine(GeometryBase* line, bool itself);
  void ScaleVertex(GeometryBase* vertex, bool itself);
  void TieToScaleVariable(Bond* bond, double factor);
  // A fixed construction line through the point, in the node set when it runs through the centre.
  GeometryBase* MakeLine(const Vec& point, const Vec& direction, bool throughCentre);
  // Added to the solver and to the bond list; null when the dimension system refuses it.
  Bond* MakeBond(int type, GeometryBase* first, GeometryBase* second, double value,
                 const std::string& text);
  void AddNode(Node* node);

  int m_entity;
  std::vector<std::pair<Bond*, double>> m_scaling;
  std::list<Bond*> m_bonds;
  int m_kind;
  Profile* m_profile;
  Vec m_scaleCentre;
  Vec m_recordedPosition;
  std::set<Node*, NodePtrLessThan> m_nodes;
};

}  // namespace ZEMUNIT015
