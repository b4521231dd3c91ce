// Re-solves the model around relations whose values it drives, and the base of the operations
// that change a value rather than drag the selection. Here stands what the blend-radius
// operation builds on: the relations-and-values map and the virtual operations over it; the
// constructors with relations, the value stepping and the second configure algorithm's data
// come with the rest of the class.
#pragma once

#include <map>

#include "foundation/TaggedEntityPtrLessThan.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class EqualDistanceNode;
class EqualDistanceValue;
class EquivalenceClass;
class Relation;

class SolverEvaluate : public SolverOperation {
 public:
  using RelationValues = std::map<Relation*, double, TaggedEntityPtrLessThan>;
  using RelationSigns = std::map<Relation*, int, TaggedEntityPtrLessThan>;

  explicit SolverEvaluate(Interaction* session) : SolverOperation(session) {}

  void AddSolverData(Solver* solver, bool allHaveGroups) override;
  void GetRDPsWithOperationRigidity(std::set<RefDefPair, RefDefPairLessThan>& pairs) override;
  void SetupForSolve(Solver* solver) override;
  bool SolveSystem(Solver* solver) override;
  void GetSeedData(std::vector<RefDefPair>& seeds) override;
  void ResetConfigure() override;
  void FinishOperation() override;
  bool GetOperationFaces(std::vector<int32_t>& faces) override {
    (void)faces;
    return false;
  }
  void SetNodesForBetweenStatusCheck(Solver* solver) override;
  bool GetRelationReferenceGroups(std::vector<std::vector<RefDefPair>>& groups) override;
  ZEM::OperationType GetType() const override { return ZEM::OperationTypeEvaluate; }
  bool CanConfigure() override;
  void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) override;
  void GetPlatesChangingRadius(std::set<int32_t>& plates) override;
  ZEM::StepFaceType GetStepFaceTypeForDragging() override {
    return CommonStepFaceTypeForDragging();
  }

  // The references of the single relation or of the map's relations, then the class's.
  void GetReferenceSeeds(std::vector<RefDefPair>& seeds);

  RelationValues TestGetRelationsAndValues() const { return m_relationsAndValues; }
  RelationSigns TestGetSigns() const { return m_signs; }

 protected:
  // 0 when the solver took every value, else 5; the walk goes on past a refusal.
  ZEM::ResultType SetRelationValuesInSolver(Solver* solver);
  void AddSolverDataForConfigureAlgorithm2(Solver* solver);
  int AddRelationRigidGroupsAndAdaptiveLift(Solver* solver,
                                            const std::vector<std::vector<RefDefPair>>& groups);
  // The relations the operation evaluates: the single one when set, else the map's keys.
  std::vector<Relation*> EvaluatedRelations() const;

  Relation* m_relation = nullptr;
  EquivalenceClass* m_equivalenceClass = nullptr;
  RelationValues m_relationsAndValues;
  // The node and its value bond belong to the solver's dimension system.
  EqualDistanceNode* m_equalDistanceNode = nullptr;
  EqualDistanceValue* m_equalDistanceValue = nullptr;
  RelationSigns m_signs;
};

}  // namespace ZEMUNIT015
