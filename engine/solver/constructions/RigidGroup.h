// A rigid group: references that move as one piece. Each instance's part-space geometry sits
// in that instance's body-level set; when the group spans instances or free entities, a global
// set holds the world-space geometry, tied to each body-level set through the instance's star
// element. The group is a user of its sets and answers their supports for all its references.
#pragma once

#include <zem/Enums.h>

#include <list>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/constructions/SolverConstruction.h"
#include "solver/dimsys/NodeOrderings.h"

namespace ZEMUNIT015 {

class Bond;
class GLine;
class GeometryBase;
class Instance;
class Interaction;
class Set;
class ZEMPart;

class RigidGroup : public SolverConstruction {
 public:
  using Records = std::vector<RefDefBehaviourPair>;

  // Result 0, 1 without an interaction, 21 when the references cannot form one group.
  static RigidGroup* CreateRigidGroup(Interaction* interaction, Solver* solver,
                                      const Records& records, ZEM::ResultType* result);
  static RigidGroup* CreateRigidGroup(Interaction* interaction, Solver* solver,
                                      const std::vector<Reference*>& references,
                                      ZEM::ResultType* result);
  // A group of one construction node in a set of its own; null for model geometry or a node
  // already in a set.
  static RigidGroup* CreateConstructionGeometryRigidGroup(Interaction* interaction,
                                                          Solver* solver, GeometryBase* geometry);
  static RigidGroup* TestCreateRigidGroup(Solver* solver, const Records& records);
  ~RigidGroup() override = default;

  bool AddSupports(GNode* node) override;
  bool AddDirectConditions(GNode*) override { return true; }

  Set* GetGlobalSet() const;
  Set* GetDragSet() const;
  Set* GetBodyLevelSet(Instance* instance) const;
  Set* GetBodyLevelSetForEnt(int32_t tag) const;
  const std::set<RefDefPair, RefDefPairLessThan>& GetRefDefPairs();
  int GetRefDefPairArray(std::vector<RefDefPair>& pairs) const;
  void GetSets(std::list<Set*>& sets) const;
  void GetSetMembers(std::set<GeometryBase*, NodePtrLessThan>& members) const;
  bool IsAbleToMove(bool& able, bool* second) const;
  bool IsConfigured(bool& configured) const;
  bool ComputeSolveStatus(Interaction* interaction, ZEM::SolveStatus& status);
  void GetRTConsToCheckForSolveStatusComputation(Interaction* interaction,
                                                 std::list<Bond*>& bonds) const;
  bool HasCalledAddSupports() const { return m_hasCalledAddSupports; }
  void TestClearHasCalledAddSupports() { m_hasCalledAddSupports = false; }
  const std::vector<GeometryBase*>& GetConstructionGeoms() const { return m_constructionGeometries; }
  const Records& GetReferences() const { return m_references; }
  const std::map<Instance*, std::pair<GLine*, GLine*>, TaggedEntityPtrLessThan>&
  GetOrientationLines() const {
    return m_orientationLines;
  }

 private:
  using BodyBehaviours = std::map<ZEMBody, ZEM::ReferenceBehaviour>;

  RigidGroup(Solver* solver, const Records& records) : SolverConstruction(solver), m_references(records) {}

  static bool CheckReferences(Interaction* interaction, Solver* solver, const Records& records,
                              ZEMPart& part, BodyBehaviours& behaviours);
  Set* GetOrMakeBodyLevelSet(Interaction* interaction, Instance* instance);
  Set* MakeGlobalSet(Interaction* interaction);
  // The behaviour recorded for the part's first parent body; 0 when none.
  ZEM::ReferenceBehaviour BehaviourOfPart(const ZEMPart& part) const;
  // Makes the group a user of the set unless it is one.
  void UseSet(Set* set);
  // The first collected set in node order, with the others united into it; null for none.
  Set* MergeCollected(const std::set<Set*, NodePtrLessThan>& collected);
  // A point at the origin added to the set and kept among the construction geometries.
  void AddDummyPoint(Set* set);

  GeometryBase* m_globalRepresentative = nullptr;
  Records m_references;
  std::map<Instance*, GeometryBase*, TaggedEntityPtrLessThan> m_bodyLevelRepresentatives;
  std::map<Instance*, std::pair<GLine*, GLine*>, TaggedEntityPtrLessThan> m_orientationLines;
  BodyBehaviours m_bodyBehaviours;
  std::vector<GeometryBase*> m_constructionGeometries;
  bool m_hasCalledAddSupports = false;
  std::unique_ptr<std::set<RefDefPair, RefDefPairLessThan>> m_refDefPairCache;
};

}  // namespace ZEMUNIT015
