// A model relation as the solver holds it: the bonds made for it, or the rigid groups that
// stand for it. The solver owns it; the dimension system owns the bonds.
#pragma once

#include <list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Bond;
class Node;
class Relation;
class RigidGroup;
class Solver;

class SolverRelation {
 public:
  using SymmetricPairs = std::vector<std::pair<RefDefPair, RefDefPair>>;

  // Empty lists; the routes that fill them come with adding relations.
  SolverRelation(Solver* solver, Relation* relation, bool addAsRigidGroups);
  SolverRelation(const SolverRelation&) = delete;
  SolverRelation& operator=(const SolverRelation&) = delete;

  Relation* GetRelation() const { return m_relation; }
  const std::list<Bond*>& GetBonds() const { return m_bonds; }
  const std::list<RigidGroup*>& GetRigidGroups() const { return m_rigidGroups; }
  const SymmetricPairs& GetAdditionalSymmetricEntityPairs() const { return m_symmetricPairs; }
  void SetAdditionalSymmetricEntityPairs(const SymmetricPairs& pairs) { m_symmetricPairs = pairs; }
  // "RelationID: <id>" on each bond; a bond labelled already gets ",<id>" appended.
  void AddBondLabels(std::map<Node*, std::string, NodePtrLessThan>& labels) const;
  void AddBond(Bond* bond) { m_bonds.push_back(bond); }
  // Whether the solver's configure took the relation's bonds or rigid groups in.
  bool IsConfigured(bool& configured);
  void TestAddBond(Bond* bond) { m_bonds.push_back(bond); }

 private:
  Solver* m_solver = nullptr;
  Relation* m_relation = nullptr;
  std::list<Bond*> m_bonds;
  bool m_addAsRigidGroups = false;
  std::list<RigidGroup*> m_rigidGroups;
  SymmetricPairs m_symmetricPairs;
};

}  // namespace ZEMUNIT015
