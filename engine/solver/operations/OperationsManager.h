// The solver operations of one session's current edit: the registry, the factories the
// session's set calls use, the runs that configure and the update pipeline make over every
// operation, the step functions, the resets and the queries. The operation kinds not written
// yet keep their factories and their own queries unbuilt.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <functional>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/operations/OperationsData.h"

namespace ZEMUNIT015 {

class ChamferDataUnit;
class ConfigureManagerBase;
class Dir;
class Solver;
class SolverEvaluate;
class Object;
class CircularPattern;
class CreateOffsetOptions;
class EquivalenceClass;
class Interaction;
class UpdateManager;
class OffsetFacesOptions;
class Pattern;
class RectangularPattern;
class Reference;
class Relation;
class ReplaceOptions;
class TaperOptions;

class OperationsManager : public OperationsData {
 public:
  OperationsManager() = default;
  ~OperationsManager() override;

  // Some blend-radius operation edits the face as a blend.
  bool IsEntityBeingEditedAsBlend(int32_t face) const;
  // Some operation changes a blend radius.
  bool HasBlendRadiusOperation() const {
    return HasOperationsOfType(ZEM::OperationTypeBlendRadius);
  }

  // ---- Factories: each answers the new operation's index (the last created index) ----
  int CreateSolverDragLinear(Interaction* session, const double* point, const double* direction,
                             const double* dragPoint);
  int CreateSolverDragPlanar(Interaction* session, const double* point, const double* normal,
                             const double* dragPoint);
  int CreateSolverDragRotate(Interaction* session, const double* axisPoint,
                             const double* axisDirection);
  int CreateSolverDragByTransform(Interaction* session, int32_t transformType,
                                  Reference* reference);
  int CreateSolverEvaluate(Interaction* session);
  int CreateSolverRelation(Interaction* session, Relation* relation);
  int CreateSolverDragRelation(Interaction* session, Relation* relation);
  int CreateSolverEquivalenceClass(Interaction* session, EquivalenceClass* equivalenceClass);
  int CreateSolverDragEqualRelationsValue(Interaction* session,
                                          const std::vector<Relation*>& relations);
  int CreateSolverDragScaleValue(Interaction* session, const std::vector<int32_t>& entities,
                                 const Vec& centre);
  int CreateSolverEditChamfers(Interaction* session,
                               const std::vector<std::vector<ChamferDataUnit>>& chamfers);
  int CreateSolverEditCorners(Interaction* session, const std::vector<int32_t>& corners);
  int CreateSolverEditCircularFacePattern(
      Interaction* session, CircularPattern* pattern,
      const std::vector<ZEM::EditFacePatternActionType>& actions, const double* value);
  int CreateSolverEditRectangularFacePattern(
      Interaction* session, RectangularPattern& pattern,
      const std::vector<ZEM::EditFacePatternActionType>& xActions,
      const std::vector<ZEM::EditFacePatternActionType>& yActions, const double* xValue,
      const double* yValue);
  int CreateSolverEditCircularPatternSpacing(Interaction* session, CircularPattern* pattern,
                                             const double* value);
  int CreateSolverEditRectangularPatternXSpacing(Interaction* session,
                                                 RectangularPattern* pattern, const double* value);
  int CreateSolverEditRectangularPatternYSpacing(Interaction* session,
                                                 RectangularPattern* pattern, const double* value);
  int CreateSolverEditFeatures(Interaction* session, const std::vector<int32_t>& features);
  int CreateSolverReplace(Interaction* session, const std::vector<int32_t>& faces,
                          const std::vector<std::pair<int32_t, ZEMBody>>& replacements,
                          const std::vector<int32_t>& furtherFaces, ReplaceOptions* options);
  int CreateSolverTaper(Interaction* session, const std::vector<int32_t>& faces,
                        const std::vector<std::vector<int32_t>>& faceGroups,
                        const std::vector<double>& angles, const double* direction,
                        TaperOptions* options);
  int CreateSolverCreateOffset(Interaction* session,
                               const std::vector<std::vector<int32_t>>& faceGroups,
                               const std::vector<std::vector<int32_t>>& secondFaceGroups,
                               const std::vector<double>& values, CreateOffsetOptions* options);
  int CreateSolverOffsetFacesOperation(Interaction* session, const std::vector<int32_t>& faces,
                                       OffsetFacesOptions* options, int32_t offsetType,
                                       bool adaptive);
  int CreateSolverChangeSheetMetalThickness(Interaction* session,
                                            const std::vector<int32_t>& faces,
                                            const std::vector<double>& thicknesses);
  int CreateSolverBlendRadiusOperation(Interaction* session, const std::vector<int32_t>& blends,
                                       const double* radius);
  int CreateSolverChangeConnectorNeutralFactor(Interaction* session,
                                               const std::vector<int32_t>& connectors,
                                               const std::vector<double>& factors);
  int GetLastCreatedIndex() const { return m_lastCreatedIndex; }
  bool IsFacePatternSpacingBeingEdited(const Pattern* pattern) const;
  // Appends the objects the evaluate operations work on.
  void GetOperationEntities(std::vector<Object*>& objects) const;
  // The connectors and factors of a set change-connector-neutral-factor operation.
  void GetConnectorNeutralFactors(std::vector<std::pair<int32_t, double>>& factors) const;

  // ---- Steps: on the first operation, 5 when there is none ----
  ZEM::ResultType StepDragLinear(const double* point);
  ZEM::ResultType StepDragValue(double value);
  ZEM::ResultType StepDragByTransform(const double (*matrix)[4]);
  ZEM::ResultType StepDragScaleValue(double value);
  ZEM::ResultType StepDragOffsetValues(const std::vector<double>& values);
  ZEM::ResultType StepDragRelationValue(Relation* relation, double value);
  ZEM::ResultType StepDragCircularFacePatternSpacing(Pattern* pattern, double value);
  ZEM::ResultType StepDragRectangularFacePatternXSpacing(Pattern* pattern, double value);
  ZEM::ResultType StepDragRectangularFacePatternYSpacing(Pattern* pattern, double value);

  // The spacing edit of the operations through the update manager; 0 when the first operation
  // is no spacing edit.
  ZEM::UpdateStatus UpdatePatternSpacingEdit(UpdateManager* update, ZEM::ResultType& result);

  // ---- Resets ----
  // ResetConfigure of every operation; the relations to update emptied.
  void ResetToStart();
  // Reset of every operation (all called); true when all answered true.
  bool Reset();
  void Clear() override;
  void AddRelationToUpdate(Relation* relation) { m_relationsToUpdate.insert(relation); }
  bool AnyOperationRequiresReconfigure() const;
  bool AnyOperationChangesBlendRadius() const;

  // What the evaluate operations add or work on.
  std::set<Relation*, TaggedEntityPtrLessThan> GetRelationsAdded() const;
  std::set<Object*, TaggedEntityPtrLessThan> GetEvaluatedObjects() const;
  // The seed pairs of the operations, appended.
  void GetSeedData(std::vector<RefDefPair>& out) const;
  // Configure's view of the operations.
  std::set<RefDefPair, RefDefPairLessThan> GetSelection() const;
  bool IsEntityEvaluated(int entity) const;
  void GetEntitiesBeingModified(std::vector<int32_t>& out) const;

  // ---- Queries of the first operation ----
  ZEM::ResultType GetDirection(double* direction) const;
  ZEM::ResultType GetPosition(double* point) const;
  ZEM::ResultType GetNewValue(double& value) const;
  ZEM::ResultType GetStartPosition(double* point) const;
  ZEM::ResultType GetNewDragPosition(double* point) const;

  // ---- Running the operations, in list order ----
  int CreateSolverPreviewConfigure(Interaction* session, const RefDefPair& edge);
  // The flag handed to every operation: all of them answered their relation reference groups.
  void AddSolverData(Solver* solver);
  // Stops at the first operation that answers false.
  bool AddDesiredChanges(Solver* solver);
  bool AllOperationsAllowConfigure() const;
  // SetupForSolve on every operation, SolveSystem on the first only.
  ZEM::ResultType DoOperations(Solver* solver);
  bool HasDesiredChangeBonds() const;
  void UpdateRelationValues(Solver* solver);
  void SetNodesForBetweenStatusCheck(Solver* solver);
  void CollectBlendRadiusControlUnders(ConfigureManagerBase& manager);
  void AddBlendRadiusOpData(Solver* solver, int32_t blend, std::vector<int32_t>& unders,
                            std::vector<int32_t>& fixedUnders);
  void CalculateDominantPlateSides(ConfigureManagerBase& manager);
  bool SetExtendedReplacementSurfaceData(int32_t face, int32_t surface);
  void GetReplaceSurfaceParameters(std::set<int32_t>& all, std::set<int32_t>& input);
  // SetNewValue of the operation at the last created index.
  ZEM::ResultType SetCurrentOperationValue(double value);

  // ---- One-shot drags: the update in the same call; the result preset to 5 ----
  ZEM::UpdateStatus DragToPosition(const double* point, UpdateManager* update,
                                   ZEM::ResultType& result);
  ZEM::UpdateStatus DragByTransform(const double (*matrix)[4], UpdateManager* update,
                                    ZEM::ResultType& result);
  ZEM::UpdateStatus DragRelationValue(double value, UpdateManager* update,
                                      ZEM::ResultType& result);

  // ---- More queries of the current operation ----
  ZEM::ResultType GetNewDragTransform(double (*matrix)[4]) const;
  ZEM::ResultType GetDragScaleValue(double& value) const;
  ZEM::ResultType GetPlanarDragPlaneNormals(Dir& first, Dir& second) const;
  ZEM::ResultType IsShellThicknessOffsetTypeTwo(bool& typeTwo) const;
  double GetRelationValue(Relation* relation, ZEM::ResultType& result) const;
  double GetOffsetValueForFace(int32_t face, ZEM::ResultType& result) const;
  void GetOperationFaceList(std::vector<int32_t>& faces) const;

  // ---- Queries over all operations ----
  bool ComputeSelectionSolveStatus(ZEM::SolveStatus& status) const;
  void GetBodies(std::set<ZEMBody>& bodies) const;
  void GetSeedCPFs(std::vector<int32_t>& cpfs) const;
  void GetBlendData(std::set<int32_t>& blends, std::set<int32_t>& unders) const;
  void GetBlendsForRadiusChangeBehaviourControl(std::vector<int32_t>& blends) const;
  void GetPlatesChangingRadius(std::set<int32_t>& plates) const;
  void GetNonBlendFaces(std::vector<int32_t>& faces) const;
  void GetRefDefPairsToFix(std::vector<RefDefPair>& pairs) const;
  // The tags of the pairs to fix that have no instance.
  void GetEntitiesToFix(std::vector<int32_t>& entities) const;
  std::set<RefDefPair, RefDefPairLessThan> GetRDPsWithOperationRigidity() const;
  bool GetReplacementData(std::vector<int32_t>& features, std::vector<int32_t>& faces,
                          std::vector<std::pair<int32_t, ZEMBody>>& replacements) const;
  // True when some operation has target geometry.
  bool HasOperationWithTargetGeometry() const;
  int32_t GenerateReplacementSurfaceForFace(int32_t face) const;
  ZEM::StepFaceType GetStepFaceTypeForDragging() const;
  // Built at the first request after the operations last changed.
  const std::set<RefDefPair, RefDefPairLessThan>& GetAdaptiveLiftPotentialTippingFaces();
  int GetRigidGroupRDPArray(std::vector<RefDefPair>& pairs) const;
  std::set<RefDefPair, RefDefPairLessThan> GetRigidGroupRefDefPairs() const;
  int GetSolverEvaluateMultipleRigidGroupRDPArray(std::vector<std::vector<RefDefPair>>& groups) const;
  bool AreEntitiesInSameOperationBodyLevelSet(int32_t first, int32_t second) const;
  bool IsEntityInOperationRigidGroup(int32_t entity) const;
  bool AreEntitiesInSameOperationRigidGroup(int32_t a, int32_t b) const;
  // Each blend-radius operation editing the blend adds its radius data to the solver once and
  // gives the blend's unders but the first, and those it fixes.
  void AddBlendRadiusOpDataForBlend(Solver* solver, int32_t blend, std::vector<int32_t>& unders,
                                    std::vector<int32_t>& fixed);
  std::size_t GetDragScaleValueSeedData(std::set<RefDefPair, RefDefPairLessThan>& seeds);
  bool IsEntityBeingScaled(int32_t entity);
  int GetOffsetValueSeedData(std::vector<RefDefPair>& seeds) const;
  int GetShellThicknessSeedData(std::vector<RefDefPair>& seeds) const;
  bool IsEntityASeedOfTypeTen(int32_t entity) const;
  bool IsEntityASeedOfTypeEleven(int32_t entity) const;
  bool IsEntityBeingEditedAsChamfer(int32_t entity) const;
  void GetEvaluateReferenceSeeds(std::vector<RefDefPair>& seeds) const;
  bool IsEntityBeingEditedInRelation(int32_t entity) const;
  bool IsEntityInOffsetRelationBeingChanged(int32_t entity) const;
  bool IsRelationBeingEdited(Relation* relation) const;
  // Relations that procedural features' equations use.
  void AddEquationRelation(Relation* relation);
  const std::set<Relation*, TaggedEntityPtrLessThan>& GetEquationRelations() const {
    return m_equationRelations;
  }
  bool IsObjectBeingEvaluated(Object* object) const;
  std::set<Relation*, TaggedEntityPtrLessThan> GetRelationsToChange() const;
  void GetCornersBeingEdited(std::set<int32_t>& corners) const;
  // The last sheet-metal-thickness operation on the body gives the value.
  bool IsBodyBeingOffset(const ZEMBody& body, double& value) const;

 private:
  int Register(SolverOperation* operation, int32_t tag);
  // The step of the spacing edit registered for the pattern: 5 without one, 29 when it edits
  // another pattern or another spacing.
  ZEM::ResultType StepDragPatternSpacing(Pattern* pattern, int kind, double value);
  // An operation for a model object: the one already registered under its creation id, else
  // the new one, which the manager then owns.
  int RegisterForObject(SolverOperation* operation, int32_t tag);
  // The operations of type 5, in creation order.
  std::vector<SolverEvaluate*> EvaluateOperations() const;
  // Emptied first; the seeds of every operation of the type.
  int GetSeedDataOfType(ZEM::OperationType type, std::vector<RefDefPair>& seeds) const;
  // Only with exactly one operation; the update runs when the step answered 0.
  ZEM::UpdateStatus StepSoleOperationAndUpdate(
      const std::function<ZEM::ResultType(SolverOperation&)>& step, UpdateManager* update,
      ZEM::ResultType& result);

  std::set<Relation*> m_relationsToUpdate;
  std::set<Relation*, TaggedEntityPtrLessThan> m_equationRelations;
  int m_lastCreatedIndex = -1;
  std::set<RefDefPair, RefDefPairLessThan> m_tippingFaces;
  bool m_tippingFacesBuilt = false;
  std::set<RefDefPair, RefDefPairLessThan> m_scaledSeeds;
};

}  // namespace ZEMUNIT015
