// A model relation as the solver holds it: the bonds made for it, or the rigid groups that
// stand for it. The solver owns it; the dimension system owns the bonds.
#pragma once

#include <zem/Enums.h>

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/objects/GeometrySubtype.h"
#include "solver/dimsys/DimSysTypes.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GeometryBase;
class Node;
class Reference;
class Relation;
class RigidGroup;
class Solver;
class Vec;

class SolverRelation {
 public:
  using SymmetricPairs = std::vector<std::pair<RefDefPair, RefDefPair>>;
  // The relation's references in order, each with the subtype the relation takes of it.
  using ReferenceList = std::vector<std::pair<Reference*, GeometrySubtype>>;
  using RefDefMap = std::map<RefDefPair, RefDefPair>;

  // Empty lists; nothing is made.
  SolverRelation(Solver* solver, Relation* relation, bool addAsRigidGroups);
  SolverRelation(const SolverRelation&) = delete;
  SolverRelation& operator=(const SolverRelation&) = delete;
  ~SolverRelation() = default;

  // Made and added to the solver; null, and the solver's result 4 unless a cause was recorded,
  // when the relation cannot be represented.
  static SolverRelation* Create(Solver* solver, Relation* relation, bool addAsRigidGroups,
                                const SymmetricPairs* symmetricPairs);

  Relation* GetRelation() const { return m_relation; }
  const std::list<Bond*>& GetBonds() const { return m_bonds; }
  // The value the first bond holds in the dimension system; 0 when it gives none.
  double GetCurrentValue() const;
  const std::list<RigidGroup*>& GetRigidGroups() const { return m_rigidGroups; }
  const SymmetricPairs& GetAdditionalSymmetricEntityPairs() const { return m_symmetricPairs; }
  void SetAdditionalSymmetricEntityPairs(const SymmetricPairs& pairs) { m_symmetricPairs = pairs; }
  bool IsAddedAsRigidGroups() const { return m_addAsRigidGroups; }
  // "RelationID: <id>" on each bond; a bond labelled already gets ",<id>" appended.
  void AddBondLabels(std::map<Node*, std::string, NodePtrLessThan>& labels) const;
  void AddBond(Bond* bond) { m_bonds.push_back(bond); }

  bool AddToSolver();
  bool AddBonds();
  bool AddBondForReferences(const ReferenceList& references);
  bool MakeAndAddBond(std::vector<GeometryBase*>& geometries, DimSysDType type, double value);
  static bool GetGeometriesForReferences(Solver* solver, Relation* relation,
                                         const ReferenceList& references,
                                         std::vector<GeometryBase*>& geometries);
  static GeometryBase* GetGeometryForReference(Solver* solver,
                                               const std::pair<Reference*, GeometrySubtype>& entry);
  bool AddRigidGroups();
  bool AddMemberBonds(const ReferenceList& references);

  // Relations that are no single typed bond: auto-constrain relationships or fixed-shape bonds.
  bool AddRelationshipBonds();
  bool AddCoPlanarBonds();
  bool AddCoPlaxisBonds();
  bool AddSimilarBonds();
  // False: not a tangent-at-edge relation.
  bool AddTangentAtEdgeBonds();
  bool AddTangentAtEdgePairBonds(const ReferenceList& references,
                                 const std::vector<RefDefPair>* pairs, const RefDefMap* map);
  static GeometryBase* GetOrMakeTangentGeometry(Solver* solver, int32_t edge, int32_t other,
                                                Vec& helpPoint, bool& endVertex);
  static bool MakeTangentAtEdgeBond(Solver* solver, std::vector<GeometryBase*>& geometries,
                                    std::list<Bond*>& bonds, Relation* relation,
                                    const Vec* helpPoint, std::vector<bool>* endVertices,
                                    const RefDefMap* map);

  bool SetValue(double value);
  bool SetNonRigid();
  double GetValue() const;

  // After a solve: how well the relation was solved.
  bool ComputeSolveStatus(ZEM::SolveStatus& status);
  // Whether the solver's configure took the relation's bonds or rigid groups in.
  bool IsConfigured(bool& configured);
  void TestAddBond(Bond* bond) { m_bonds.push_back(bond); }

 private:
  enum class ShapeRoute { Failed, Queued, Profile };

  ReferenceList BuildReferenceList() const;
  // The geometries of the references; queued for the auto-constrain module unless a profile
  // entity takes part.
  ShapeRoute StartShapeRoute(BRLRelationshipType type, const ReferenceList& references,
                             std::vector<GeometryBase*>& geometries);

  Solver* m_solver = nullptr;
  Relation* m_relation = nullptr;
  std::list<Bond*> m_bonds;
  bool m_addAsRigidGroups = false;
  std::list<RigidGroup*> m_rigidGroups;
  SymmetricPairs m_symmetricPairs;
};

}  // namespace ZEMUNIT015
