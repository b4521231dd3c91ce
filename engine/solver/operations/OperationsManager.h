// The solver operations of one session's current edit: the registry, the factories the
// session's set calls use, the step functions and the resets. What works now is the registry,
// the drags along a line and within a plane, stepping and resetting; the other operation kinds
// and the solver-facing runs come with their own parts.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "solver/operations/OperationsData.h"

namespace ZEMUNIT015 {

class ChamferDataUnit;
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
  // The blends whose radius the operations change, and the faces they keep out.
  void GetBlendData(std::set<int>& blends, std::set<int>& others) const;

  // ---- Queries of the first operation ----
  ZEM::ResultType GetDirection(double* direction) const;
  ZEM::ResultType GetPosition(double* point) const;
  ZEM::ResultType GetStartPosition(double* point) const;
  ZEM::ResultType GetNewDragPosition(double* point) const;

 private:
  int Register(SolverOperation* operation, int32_t tag);

  std::set<Relation*> m_relationsToUpdate;
  int m_lastCreatedIndex = -1;
  std::set<RefDefPair, RefDefPairLessThan> m_tippingFaces;
  bool m_tippingFacesBuilt = false;
  std::set<RefDefPair, RefDefPairLessThan> m_scaledSeeds;
};

}  // namespace ZEMUNIT015
