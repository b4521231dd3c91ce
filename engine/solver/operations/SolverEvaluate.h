// Re-solves the model around a new relation or equivalence class, or around relations whose
// values it drives, and the base of the operations that change a value rather than drag the
// selection. Under the first configure algorithm the relations go in as bonds whose values are
// set before every solve; under the second they are registered with their targets, tied to one
// shared equal-distance value, and their sheet-metal bends change radius with them.
#pragma once

#include <zem/Enums.h>

#include <map>

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/operations/BendRadiusChangeDataLessThan.h"
#include "solver/operations/SolverOperation.h"

namespace ZEMUNIT015 {

class EqualDistanceNode;
struct BendRadiusChangeData;
class EqualDistanceValue;
class EquivalenceClass;
class Reference;
class Relation;

class SolverEvaluate : public SolverOperation {
 public:
  using RelationValues = std::map<Relation*, double, TaggedEntityPtrLessThan>;
  using RelationSigns = std::map<Relation*, int, TaggedEntityPtrLessThan>;

  explicit SolverEvaluate(Interaction* session) : SolverOperation(session) {}
  SolverEvaluate(Interaction* session, EquivalenceClass* equivalenceClass);
  SolverEvaluate(Interaction* session, Relation* relation);
  // A drag of one relation's value, starting from the given value, sign +1.
  SolverEvaluate(Interaction* session, Relation* relation, double value);
  // Relations dragged together: each starts at its current value, with sign +1 when that equals
  // the first relation's value and -1 otherwise.
  SolverEvaluate(Interaction* session, const std::vector<Relation*>& relations);
  ~SolverEvaluate() override;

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
  // Drives the relation to the value and every other relation of the map to the value times
  // their relative sign; false, with nothing changed, when the maps differ in size or the
  // relation has no sign.
  bool SetRelationValue(Relation* relation, double value);
  // Writes the map's values onto their relations.
  void ApplyRelationValues();
  // The single relation's type, else the map's first; false with neither.
  bool GetRelationType(ZEM::RelationType& type) const;
  // A key of the map; the single relation is not consulted.
  bool IsEditingRelation(Relation* relation) const;
  Relation* GetRelation() const { return m_relation; }
  EquivalenceClass* GetEquivalenceClass() const { return m_equivalenceClass; }
  const RelationValues& GetRelationsAndValues() const { return m_relationsAndValues; }
  // The value the map holds for the relation; false when it holds none.
  bool GetHeldRelationValue(Relation* relation, double& value) const;
  // The bend of a radius relation's first reference, when exactly one bend construction owns it.
  static void AddBendRadiusChangeData(
      Relation* relation, std::set<BendRadiusChangeData, BendRadiusChangeDataLessThan>& records,
      bool primary);

  void TestAddSolverData(Solver* solver, bool allHaveGroups) { AddSolverData(solver, allHaveGroups); }
  void TestResetConfigure() { ResetConfigure(); }
  void TestSetRelationValue(Relation* relation, double value) {
    (void)SetRelationValue(relation, value);
  }
  EqualDistanceNode* TestGetEqualDistanceNode() const { return m_equalDistanceNode; }
  EqualDistanceValue* TestGetEqualDistanceValue() const { return m_equalDistanceValue; }

  RelationValues TestGetRelationsAndValues() const { return m_relationsAndValues; }
  RelationSigns TestGetSigns() const { return m_signs; }

 protected:
  // 0 when the solver took every value, else 5; the walk goes on past a refusal.
  ZEM::ResultType SetRelationValuesInSolver(Solver* solver);
  void AddSolverDataForConfigureAlgorithm2(Solver* solver);
  int AddRelationRigidGroupsAndAdaptiveLift(Solver* solver,
                                            const std::vector<std::vector<Reference*>>& groups);
  // Per reference of the evaluated relations, its moving supporting elements; only under the
  // second configure algorithm.
  bool CollectMovingReferenceGroups(std::vector<std::vector<Reference*>>& groups) const;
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
