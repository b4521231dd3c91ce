// The operation life cycle of a session: set, configure, start, step, update, end, abort and
// clear. The methods test the state of the operations manager and of the update manager and
// hand the call on; the update manager holds how far the edit has come.
#include <zem/StaticData.h>

#include <algorithm>
#include <set>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleArray.h"
#include "configure/base/RuleData.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/FeatureBodyId.h"
#include "edits/OffsetFaceDrivers.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/TaperOptions.h"
#include "finders/identify/CheckBlendRadiusFaces.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackManager.h"
#include "model/base/SelectionManager.h"
#include "model/base/TagManager.h"
#include "session/IdenticalEntityCache.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/FoundDataMember.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Relation.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/core/Solver.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverCreateOffset.h"
#include "solver/operations/SolverEditPatternSpacing.h"
#include "solver/operations/SolverEvaluate.h"
#include "solver/operations/SolverOperation.h"
#include "solver/operations/SolverReplace.h"
#include "solver/operations/SolverTaper.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
namespace {

// Turns a numeric code into a result. Tests of the form "if (code = check) return code" run
// through the whole file and rely on ResultTypeSuccess being zero: a check that passes converts to
// false and the method goes on.
constexpr ZEM::ResultType Code(int code) { return static_cast<ZEM::ResultType>(code); }

constexpr int kOperationSet = 33;
constexpr int kBusy = 158;
constexpr int kStarted = 30;
constexpr int kNoOperation = 29;
constexpr int kNotConfigured = 32;
constexpr int kNotStarted = 31;
// A value list that does not fit the operation.
constexpr int kValuesDoNotFit = 1;

bool IsOffsetFacesType(ZEM::OperationType type) {
  return type == ZEM::OperationTypeOffsetFaces || type == ZEM::OperationTypeOffsetFacesShellThickness ||
         type == ZEM::OperationTypeOffsetFacesPlateThickness;
}

// Does not tell the circular and the two rectangular spacings apart. Which of them is stepped
// follows from the step method called and the pattern it hands to the operations manager.
bool IsPatternSpacingType(ZEM::OperationType type) {
  return type == ZEM::OperationTypeCircularPatternSpacing ||
         type == ZEM::OperationTypeRectangularPatternXSpacing ||
         type == ZEM::OperationTypeRectangularPatternYSpacing;
}

// Whether the entity of every selected reference is still live: false once the host has deleted
// what the edit moves.
bool SelectedEntitiesLive(const SelectionManager& selection) {
  // Null references are passed over, and an empty selection counts as live, so an operation
  // without selected references is not held up by this test.
  LXUtils lx;
  for (const Reference* reference : selection.GetSelectedReferences())
    if (reference != nullptr && !lx.EntityIs(reference->GetEntityTag())) return false;
  return true;
}

// Whether another live session has a started edit on a partition that the session rolls.
bool AnotherEditHoldsPartition(const Interaction& session) {
  // A session without a rollback manager, or one that rolls no partition yet, shares nothing with
  // the others, and the answer is false before the other sessions are looked up. Otherwise one
  // common partition with one started session is enough.
  std::vector<int32_t> partitions;
  if (const RollbackManager* rollback = session.GetRollbackManager())
    rollback->GetRollingPartitions(partitions);
  if (partitions.empty()) return false;
  std::vector<Interaction*> sessions;
  TagManager::GetThisUnitInteractions(sessions);
  for (const Interaction* other : sessions) {
    if (other == &session || !other->OperationStarted()) continue;
    for (int32_t partition : partitions)
      if (other->IsRollingPartition(partition)) return true;
  }
  return false;
}

}  // namespace

bool Interaction::IsOperationSet() const {
  return m_operationsManager != nullptr && m_operationsManager->Count() > 0;
}

// ---- Setting an operation ----

ZEM::ResultType Interaction::CheckOperationSettable() const {
  // An operation already set is reported before a configured preview, so a caller that meets both
  // conditions gets kOperationSet. The manager's state is only read here; a refused setter leaves
  // the session as it was.
  if (IsOperationSet()) return Code(kOperationSet);
  if (m_updateManager != nullptr && m_updateManager->IsPreviewConfigured()) return Code(kBusy);
  return ZEM::ResultTypeSuccess;
}

// Relation-driven operations join an edit that is set already, as long as it has not started.
ZEM::ResultType Interaction::CheckRelationDrivenSettable() const {
  // Never answers kOperationSet, unlike CheckOperationSettable. That is what lets several
  // relations, or a relation and a drag, be solved together. The limit is the start of the edit,
  // from which point the solver works on a fixed set of operations.
  if (m_updateManager != nullptr && m_updateManager->IsOperationStarted()) return Code(kStarted);
  if (m_updateManager != nullptr && m_updateManager->IsPreviewConfigured()) return Code(kBusy);
  return ZEM::ResultTypeSuccess;
}

// The next configure must include the new operation.
void Interaction::AfterRelationDrivenSet() {
  // Called after the operation has been created, because a configure made before it knows nothing
  // of it. An update manager that is not configured holds no such result and is left alone.
  if (m_updateManager != nullptr && m_updateManager->IsConfigured()) m_updateManager->Clear();
}

ZEM::ResultType Interaction::OperationSetChangeConnectorNeutralFactor(
    const std::vector<int32_t>& entities, const std::vector<double>& values) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  // The operations manager answers a negative number when it does not take the arguments, and that
  // becomes kValuesDoNotFit. The other setters that compare a create call with zero follow the
  // same convention.
  if (m_operationsManager->CreateSolverChangeConnectorNeutralFactor(this, entities, values) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetChangeSheetMetalThicknessValues(
    const std::vector<int32_t>& faces, const std::vector<double>& values) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  m_operationsManager->CreateSolverChangeSheetMetalThickness(this, faces, values);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetCreateOffset(
    const std::vector<std::vector<int32_t>>& faceGroups,
    const std::vector<std::vector<int32_t>>& secondGroups, const std::vector<double>& values,
    CreateOffsetOptions* options) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (m_operationsManager->CreateSolverCreateOffset(this, faceGroups, secondGroups, values,
                                                    options) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragBlendRadius(const std::vector<int32_t>& faces) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  // Asked before the test for an empty list, so a code of its own takes precedence over
  // kValuesDoNotFit.
  if (ZEM::ResultType code = CheckBlendRadiusFaces(*this, faces)) return code;
  // Without a face there is no blend to take a radius from.
  if (faces.empty()) return Code(kValuesDoNotFit);
  m_operationsManager->CreateSolverBlendRadiusOperation(this, faces, nullptr);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragByTransform() {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  m_operationsManager->CreateSolverDragByTransform(this, 0, nullptr);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragCircularFacePatternSpacing(CircularPattern* pattern) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (pattern == nullptr || pattern->GetAxisReference() == nullptr) return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverEditCircularPatternSpacing(this, pattern, nullptr);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragEqualRelationsValue(
    const std::vector<Relation*>& relations) {
  if (ZEM::ResultType code = CheckRelationDrivenSettable()) return code;
  if (relations.empty()) return ZEM::ResultTypeObjectNotFound;
  m_operationsManager->CreateSolverDragEqualRelationsValue(this, relations);
  AfterRelationDrivenSet();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragLinear(double* const point, double* const direction,
                                                    double* const dragPoint) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  m_operationsManager->CreateSolverDragLinear(this, point, direction, dragPoint);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragOffsetValues(const std::vector<int32_t>& faces,
                                                          OffsetFacesOptions* options) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (ZEM::ResultType code = CheckOffsetFaces(faces)) return code;
  // The plain offset is the variant that carries the caller's options. The shell variant below
  // goes through the same create call with null options and an offset type worked out from the
  // faces; OperationGetOptionsTag relies on that difference.
  m_operationsManager->CreateSolverOffsetFacesOperation(this, faces, options,
                                                        OffsetFacesOp::OffsetTypeFaces, true);
  return ZEM::ResultTypeSuccess;
}

// 49 for a face listed twice, 16 for a face in a fixed relation, 17 for one in a radius or
// minor-radius relation; a tag that is no live face does not fit the operation.
ZEM::ResultType Interaction::CheckOffsetFaces(const std::vector<int32_t>& faces) {
  if (faces.empty()) return Code(kValuesDoNotFit);
  std::set<int32_t> seen;
  // The faces are tested in list order and the first failure decides the code. For {7, 9, 7} with
  // 9 in a radius relation the answer is 17: face 9 is reached before the second 7 could give 49.
  for (int32_t face : faces) {
    if (!m_lxUtils.EntityIsFace(face)) return Code(kValuesDoNotFit);
    if (!seen.insert(face).second) return Code(49);
    // Looks under the null instance. A face without a reference there has no relations to go
    // through and passes.
    const Reference* reference = FindInReferenceMap(face, nullptr);
    if (reference == nullptr) continue;
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    // The first relation of a refused kind decides, in the order the reference lists them: a
    // radius relation ahead of a fixed one gives 17, the other way round gives 16. Other relation
    // types do not stand in the way of an offset.
    for (const Relation* relation : relations) {
      if (relation == nullptr) continue;
      if (relation->GetType() == ZEM::RelationTypeFixed) return Code(16);
      if (relation->GetType() == ZEM::RelationTypeRadius ||
          relation->GetType() == ZEM::RelationTypeMinorRadius)
        return Code(17);
    }
  }
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragPlanar(double* const point, double* const normal,
                                                    double* const dragPoint) {
  // The planar drag tests only for an operation already set, not for a busy update manager.
  if (IsOperationSet()) return Code(kOperationSet);
  m_operationsManager->CreateSolverDragPlanar(this, point, normal, dragPoint);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragRectangularFacePatternXSpacing(
    RectangularPattern* pattern) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (pattern == nullptr || pattern->GetXDirectionReference() == nullptr)
    return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverEditRectangularPatternXSpacing(this, pattern, nullptr);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragRectangularFacePatternYSpacing(
    RectangularPattern* pattern) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (pattern == nullptr || pattern->GetYDirectionReference() == nullptr)
    return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverEditRectangularPatternYSpacing(this, pattern, nullptr);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragRelationValue(Relation* relation) {
  if (ZEM::ResultType code = CheckRelationDrivenSettable()) return code;
  // The relation is tested before anything is created, so an edit that is already set, and perhaps
  // configured, is not disturbed by a relation that cannot drive it.
  if (relation == nullptr || relation->GetIsDangling() || !relation->IsReferenceCombinationValid())
    return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverDragRelation(this, relation);
  AfterRelationDrivenSet();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragRotate(double* const axisPoint,
                                                    double* const axisDirection) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  m_operationsManager->CreateSolverDragRotate(this, axisPoint, axisDirection);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragScaleValue(const std::vector<int32_t>& entities,
                                                        const Vec& centre) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (m_operationsManager->CreateSolverDragScaleValue(this, entities, centre) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetDragShellThickness(const std::vector<int32_t>& faces,
                                                            bool bothSides) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (ZEM::ResultType code = CheckOffsetFaces(faces)) return code;
  // The offset type comes back as the return value and a refusal through error, so error has to be
  // looked at before the type is used. A non-zero error is handed to the caller as the result
  // code, and no operation is created.
  int error = 0;
  const int32_t offsetType =
      GetOffsetTypeForShellFaces(this, faces, bothSides, 0.0, nullptr, &error);
  if (error != 0) return Code(error);
  m_operationsManager->CreateSolverOffsetFacesOperation(this, faces, nullptr, offsetType, false);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetEditChamfers(
    const std::vector<std::vector<ChamferDataUnit>>& chamfers) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (m_operationsManager->CreateSolverEditChamfers(this, chamfers) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetEditCircularFacePattern(
    CircularPattern* pattern, const std::vector<ZEM::EditFacePatternActionType>& actions,
    const double* value) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (pattern == nullptr || pattern->GetAxisReference() == nullptr) return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverEditCircularFacePattern(this, pattern, actions, value);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetEditCorners(const std::vector<int32_t>& corners) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (m_operationsManager->CreateSolverEditCorners(this, corners) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetEditFeatures(const std::vector<int32_t>& features) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  m_operationsManager->CreateSolverEditFeatures(this, features);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetEditRectangularFacePattern(
    RectangularPattern& pattern, const std::vector<ZEM::EditFacePatternActionType>& xActions,
    const std::vector<ZEM::EditFacePatternActionType>& yActions, const double* xValue,
    const double* yValue) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  // A direction asked for (actions or a spacing) needs its reference.
  if ((!xActions.empty() || xValue != nullptr) && pattern.GetXDirectionReference() == nullptr)
    return ZEM::ResultTypeFailure;
  // A spacing alone counts as asking for the direction: empty yActions with a yValue still need
  // the y reference. A pattern with only an x reference passes when both y arguments are absent.
  if ((!yActions.empty() || yValue != nullptr) && pattern.GetYDirectionReference() == nullptr)
    return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverEditRectangularFacePattern(this, pattern, xActions, yActions,
                                                              xValue, yValue);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetNewEquivalenceClass(EquivalenceClass* equivalenceClass) {
  if (ZEM::ResultType code = CheckRelationDrivenSettable()) return code;
  m_operationsManager->CreateSolverEquivalenceClass(this, equivalenceClass);
  AfterRelationDrivenSet();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetNewRelation(Relation* relation) {
  if (ZEM::ResultType code = CheckRelationDrivenSettable()) return code;
  // A missing relation is refused like a dangling one.
  if (relation == nullptr || relation->GetIsDangling() || !relation->IsReferenceCombinationValid())
    return ZEM::ResultTypeFailure;
  m_operationsManager->CreateSolverRelation(this, relation);
  AfterRelationDrivenSet();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetReplace(const std::vector<int32_t>& faces,
                                                 const std::vector<int32_t>& replacements,
                                                 const std::vector<int32_t>& furtherFaces,
                                                 ReplaceOptions* options) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  // Each pair holds one replacement in one of two forms: a body as (0, body), anything else as
  // (tag, empty body). With 12 a body and 31 a face, {12, 31} becomes {(0, body 12), (31, empty)}.
  // There is one pair per replacement, in the order given, so the positions of the caller's list
  // are kept.
  std::vector<std::pair<int32_t, ZEMBody>> pairs;
  pairs.reserve(replacements.size());
  for (int32_t tag : replacements) {
    if (m_lxUtils.EntityIsBody(tag))
      pairs.emplace_back(0, ZEMBody(tag));
    else
      pairs.emplace_back(tag, ZEMBody());
  }
  if (m_operationsManager->CreateSolverReplace(this, faces, pairs, furtherFaces, options) < 0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationSetTaper(const std::vector<int32_t>& faces,
                                               const std::vector<std::vector<int32_t>>& faceGroups,
                                               const std::vector<double>& angles,
                                               const double* direction, TaperOptions* options) {
  if (ZEM::ResultType code = CheckOperationSettable()) return code;
  if (m_operationsManager->CreateSolverTaper(this, faces, faceGroups, angles, direction, options) <
      0)
    return Code(kValuesDoNotFit);
  return ZEM::ResultTypeSuccess;
}

// ---- Configure and start ----

bool Interaction::OperationConfigure(ZEM::ResultType& result) {
  if (!IsOperationSet()) {
    result = Code(kNoOperation);
    return false;
  }
  if (m_updateManager != nullptr && m_updateManager->IsOperationStarted()) {
    result = Code(kStarted);
    return false;
  }
  if (m_operationsManager->AnyOperationRequiresReconfigure()) {
    EnsureClearedUpdateManager();
    return false;
  }
  // Operations that went through an earlier configure or propagation are put back to their start
  // before they are configured again. The test reads the update manager's state, so it has to come
  // before the manager is cleared below.
  if (m_updateManager != nullptr &&
      (m_updateManager->IsConfigured() || m_updateManager->IsPropagated()))
    m_operationsManager->ResetToStart();
  // From here on m_updateManager is used without a null test, so this call must leave a manager in
  // place and not just clear an existing one. OperationPropagate depends on it in the same way.
  EnsureClearedUpdateManager();
  // Objects created by callbacks and the late rules belong to the previous configure. They go
  // before Initialise, so that the new configure does not start from the leftovers of the old one.
  DestroyCallbackCreatedObjects();
  DestroyObjectsAndReleaseTags(this, m_lateRules);
  const bool configured = m_updateManager->Initialise(m_operationsManager, result);
  // A failed configure must not leave operations half way, so they return to their start and the
  // caller can try again. Whether an operation is set is asked anew, not taken over from the test
  // at the top, because Initialise has worked on the operations manager in between.
  if (!configured && IsOperationSet()) m_operationsManager->ResetToStart();
  return configured;
}

bool Interaction::OperationConfigured() const {
  return m_updateManager != nullptr && m_updateManager->IsConfigured();
}

// Refuses every call with ResultTypeNotApplicable; the list is not read and the session is not
// touched.
bool Interaction::OperationPreviewConfigure(const std::vector<int32_t>&, ZEM::ResultType& result) {
  result = ZEM::ResultTypeNotApplicable;
  return false;
}

// Undoes a configure and keeps the operations set, so the edit can be configured again, perhaps
// with other settings. There are two ways in: a set operation that has not started, or no
// operation but a propagation or preview to take back.
ZEM::ResultType Interaction::OperationResetConfigure() {
  if (IsOperationSet()) {
    if (m_updateManager == nullptr) return Code(kNotConfigured);
    if (m_updateManager->IsOperationStarted()) return Code(kStarted);
  } else if (m_updateManager == nullptr ||
             !(m_updateManager->IsPropagated() || m_updateManager->IsPreviewConfigured())) {
    return Code(kNoOperation);
  }
  // The update manager goes first because it can refuse. On a refusal the operations, the callback
  // objects and the finders' results are still as they were; once it has succeeded they describe a
  // configure that is gone and are dropped together.
  if (ZEM::ResultType code = m_updateManager->ResetConfigure()) return code;
  m_operationsManager->ResetToStart();
  DestroyCallbackCreatedObjects();
  m_relationFinder.Clear(true);
  m_nonPersistentObjectManager.Clear(true);
  m_relationshipFinder.ClearFoundRelationships();
  return ZEM::ResultTypeSuccess;
}

// The tests name the step of the life cycle that is missing: 29 when nothing is set, 32 when it is
// not configured, 30 when it is running already. The last code also answers for an edit of another
// session on a shared partition, so kStarted does not prove that this session has started.
ZEM::ResultType Interaction::OperationStart() {
  if (!IsOperationSet()) return Code(kNoOperation);
  if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) return Code(kNotConfigured);
  if (m_updateManager->IsOperationStarted()) return Code(kStarted);
  // The roll back of either edit would undo the other's changes of the shared bodies: an edit on
  // them is started already, and this one is refused.
  if (AnotherEditHoldsPartition(*this)) return Code(kStarted);
  return m_updateManager->Start();
}

bool Interaction::OperationStarted() const {
  return m_updateManager != nullptr && m_updateManager->IsOperationStarted();
}

bool Interaction::OperationGetSolved() const {
  if (!IsOperationSet() || m_updateManager == nullptr || !m_updateManager->HasSolver())
    return false;
  // Two inclusive ranges over the state enumeration: the configure outcomes and the updated
  // states. A state that lies between them answers false. The test depends on the order of the
  // enumerators, so a state inserted inside either range would count as solved.
  const UpdateManagerState state = m_updateManager->GetState();
  return (state >= UpdateManagerStateConfigureFailed && state <= UpdateManagerStateConfigured) ||
         (state >= UpdateManagerStateUpdated && state <= UpdateManagerStateSnapUpdatedWithChange);
}

// ---- Steps ----

ZEM::ResultType Interaction::CheckStarted(bool classMatches) const {
  // The common gate of the step methods. The caller works out whether the first operation is of
  // the kind it steps, and a mismatch is answered like no operation at all: stepping a rotation
  // while a linear drag is set gives 29.
  if (!IsOperationSet() || !classMatches) return Code(kNoOperation);
  if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) return Code(kNotConfigured);
  // A start mark of 0 means that the edit has not started. The mark is what an update rolls back
  // to, so without it a step would have no base position to be applied to.
  if (m_updateManager->GetStartMark() == 0) return Code(kNotStarted);
  // Comes last because it asks the kernel about each selected entity, while the tests before it
  // only read the session's own state.
  if (!SelectedEntitiesLive(m_selectionManager)) return ZEM::ResultTypeEntityNotLive;
  return ZEM::ResultTypeSuccess;
}

// The value is only stored; the model changes at the next update.
ZEM::ResultType Interaction::AfterStep(ZEM::ResultType code) {
  // Only an accepted step is noted with the update manager. A refused one leaves the manager's
  // state alone, and its code goes back to the caller unchanged.
  if (code == ZEM::ResultTypeSuccess && m_updateManager != nullptr)
    m_updateManager->SetOperationStepped();
  return code;
}

ZEM::ResultType Interaction::OperationStepDragBlendRadius(double radius) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeBlendRadius;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  // StepDragValue takes a bare number and serves the blend radius, the rotation and the shell
  // thickness alike. The type test above is what keeps an angle from being taken for a radius.
  return AfterStep(m_operationsManager->StepDragValue(radius));
}

ZEM::ResultType Interaction::OperationStepDragByTransform(double (*matrix)[4]) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeDragByTransform;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  return AfterStep(m_operationsManager->StepDragByTransform(matrix));
}

ZEM::ResultType Interaction::OperationStepDragCircularFacePatternSpacing(CircularPattern& pattern,
                                                                         double value) {
  // Only the first operation of the set is judged here. Relation-driven operations that joined the
  // edit later do not change the answer.
  if (ZEM::ResultType code =
          CheckStarted(IsPatternSpacingType(m_operationsManager->GetFirstOperationType())))
    return code;
  return AfterStep(m_operationsManager->StepDragCircularFacePatternSpacing(&pattern, value));
}

ZEM::ResultType Interaction::OperationStepDragLinear(double* const point) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeDragLinear;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  return AfterStep(m_operationsManager->StepDragLinear(point));
}

ZEM::ResultType Interaction::OperationStepDragOffsetValues(const std::vector<double>& values) {
  if (ZEM::ResultType code =
          CheckStarted(IsOffsetFacesType(m_operationsManager->GetFirstOperationType())))
    return code;
  return AfterStep(m_operationsManager->StepDragOffsetValues(values));
}

ZEM::ResultType Interaction::OperationStepDragPlanar(double* const point) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeDragPlanar;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  // The planar drag steps through the same call as the linear one: both hand over a point, and the
  // operation that is set decides how it is applied. The two methods differ in the type they
  // insist on.
  return AfterStep(m_operationsManager->StepDragLinear(point));
}

ZEM::ResultType Interaction::OperationStepDragRectangularFacePatternXSpacing(
    RectangularPattern& pattern, double value) {
  if (ZEM::ResultType code =
          CheckStarted(IsPatternSpacingType(m_operationsManager->GetFirstOperationType())))
    return code;
  return AfterStep(m_operationsManager->StepDragRectangularFacePatternXSpacing(&pattern, value));
}

ZEM::ResultType Interaction::OperationStepDragRectangularFacePatternYSpacing(
    RectangularPattern& pattern, double value) {
  if (ZEM::ResultType code =
          CheckStarted(IsPatternSpacingType(m_operationsManager->GetFirstOperationType())))
    return code;
  return AfterStep(m_operationsManager->StepDragRectangularFacePatternYSpacing(&pattern, value));
}

ZEM::ResultType Interaction::OperationStepDragRelationValue(Relation* relation, double value) {
  // Passes true because a relation may have joined an edit whose first operation is of another
  // kind, so the first type says nothing about it. Finding the relation among the operations is
  // left to the operations manager.
  if (ZEM::ResultType code = CheckStarted(true)) return code;
  return AfterStep(m_operationsManager->StepDragRelationValue(relation, value));
}

ZEM::ResultType Interaction::OperationStepDragRotate(double angle) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeDragRotate;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  return AfterStep(m_operationsManager->StepDragValue(angle));
}

ZEM::ResultType Interaction::OperationStepDragScaleValue(double value) {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeDragScaleValue;
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  return AfterStep(m_operationsManager->StepDragScaleValue(value));
}

ZEM::ResultType Interaction::OperationStepDragShellThickness(double thickness) {
  if (ZEM::ResultType code =
          CheckStarted(IsOffsetFacesType(m_operationsManager->GetFirstOperationType())))
    return code;
  // One thickness for the whole operation, where OperationStepDragOffsetValues hands over a list.
  // Both accept any of the three offset types.
  return AfterStep(m_operationsManager->StepDragValue(thickness));
}

// ---- Updates ----

void Interaction::SetSiblingSearchTimer() {
  m_infoCollector.SetGenericTimer(InfoCollector::kFindRPFSiblingFeaturesStage,
                                  KWMUtils::GetFindRPFSiblingFeaturesTime());
}

// Two answers go back. The status stays UpdateStatusFailed unless the update manager was really
// run, and result then tells which condition was missing. The conditions are those of CheckStarted
// in the same order, without the test for an operation type, since an update applies to whatever
// is set.
ZEM::UpdateStatus Interaction::OperationUpdate(ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
  if (!IsOperationSet()) {
    result = Code(kNoOperation);
  } else if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) {
    result = Code(kNotConfigured);
  } else if (m_updateManager->GetStartMark() == 0) {
    result = Code(kNotStarted);
  } else if (!SelectedEntitiesLive(m_selectionManager)) {
    // Rolling back to the start would bring back what the host deleted.
    result = ZEM::ResultTypeEntityNotLive;
  } else {
    status = m_updateManager->DoSolverOperationAndUpdateModel(m_operationsManager, true, nullptr,
                                                               nullptr, result);
    // It is not taken for granted that the update manager outlives the update, so the member is
    // read again and a missing manager is created. The lines below still test the pointer, and a
    // null solver is passed on when there is no manager.
    if (m_updateManager == nullptr) CreateUpdateManager();
    // The roll back to the start mark took the driven relation values with it.
    m_operationsManager->UpdateRelationValues(
        m_updateManager != nullptr ? m_updateManager->GetSolver() : nullptr);
    // Writing the solved values back follows the update itself.
    if (status == ZEM::UpdateStatusModelChanged && m_updateManager != nullptr)
      m_updateManager->ReportSmallChanges();
  }
  SetSiblingSearchTimer();
  return status;
}

ZEM::UpdateStatus Interaction::OperationSnapUpdate(
    const std::vector<Object*>& objects, std::vector<ZEM::SnappingConditionStatus>& statuses,
    ZEM::ResultType& result) {
  result = ZEM::ResultTypeSuccess;
  ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
  // A snap refines a model that an update has just changed. Before that, or after an update
  // without change, there is nothing to snap; the code is 147 and the status stays
  // UpdateStatusFailed.
  if (m_updateManager == nullptr || !m_updateManager->IsUpdatedWithChange())
    result = Code(147);
  else
    status = m_updateManager->Snapdate(m_operationsManager, objects, statuses, result);
  SetSiblingSearchTimer();
  return status;
}

void Interaction::OperationPropagate(const std::vector<Reference*>& references,
                                     ZEM::ResultType& result) {
  // Propagation starts either from the set operation or from the references given, never from
  // both. Nothing set and an empty list gives kNoOperation; an operation together with references
  // gives ResultTypeInconsistentOptions; the other two combinations go on.
  if (!IsOperationSet() && references.empty()) {
    result = Code(kNoOperation);
    return;
  }
  if (IsOperationSet() && !references.empty()) {
    result = ZEM::ResultTypeInconsistentOptions;
    return;
  }
  const ConfigureOptions* options = GetConfigureOptions();
  // Missing options are treated like a different configure algorithm: propagation exists for
  // ConfigureAlgorithm2 alone.
  if (options == nullptr || options->GetConfigureAlgorithm() != ZEM::ConfigureAlgorithm2) {
    result = ZEM::ResultTypeNotApplicable;
    return;
  }
  if (m_updateManager != nullptr) {
    if (m_updateManager->IsOperationStarted()) {
      result = Code(kStarted);
      return;
    }
    // Propagation has to come before a configure. A session that has been through either one must
    // first be taken back, for instance with OperationResetConfigure, which accepts a propagated
    // state even when no operation is set.
    if (m_updateManager->ConfigureHasBeenAttempted()) {
      result = ZEM::ResultTypeUpdateStateConfigured;
      return;
    }
    if (m_updateManager->GetState() == UpdateManagerStatePropagated) {
      result = ZEM::ResultTypeUpdateStateSettingUp;
      return;
    }
  }
  // Propagation starts from a model without rules or found data of its own.
  if (!m_rules.empty() || !m_lateRules.empty() || !m_foundData.empty() ||
      !m_foundDataMembers.empty()) {
    result = ZEM::ResultTypeNotApplicable;
    return;
  }
  EnsureClearedUpdateManager();
  std::vector<RefDefPair> pairs;
  // Null references are left out, so there may be fewer pairs than references. When the
  // propagation starts from the operation the list stays empty, and the operations manager
  // supplies the starting point.
  pairs.reserve(references.size());
  for (Reference* reference : references)
    if (reference != nullptr) pairs.push_back(reference->GetRefDefPair());
  m_updateManager->ConfigureForPropagate(m_operationsManager, pairs, result);
  InsertTestAttribute("PropagateCalled", true);
}

// Adds the late rules to the solver in the window between configure and start. Before the
// configure there is no system to add them to, and once the edit has started the system is no
// longer open to new rules.
bool Interaction::OperationProcessLateRules(ZEM::ResultType* result) {
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (!IsOperationSet())
    code = Code(kNoOperation);
  else if (m_updateManager == nullptr || !m_updateManager->IsConfigured())
    code = Code(kNotConfigured);
  else if (m_updateManager->IsOperationStarted())
    code = Code(kStarted);
  if (code != ZEM::ResultTypeSuccess) {
    if (result != nullptr) *result = code;
    return false;
  }
  Solver* solver = m_updateManager->GetSolver();
  if (solver == nullptr) return false;
  ConfigureRuleArray late;
  for (Rule* rule : m_lateRules) {
    // Rules that are not in the apply state or not valid are skipped without an error, so one
    // unusable rule does not keep the others from being added.
    if (rule == nullptr || rule->GetState() != ZEM::RuleStateApply || !rule->IsValid(nullptr))
      continue;
    // The solver gets a ConfigureRule built from the rule's data, not the session's Rule object.
    // The position AddRule reports is not needed here.
    ConfigureRule built{RuleData(*rule)};
    int position = -1;
    late.AddRule(built, position);
  }
  return solver->AddRules(late, Solver::RuleUpdateBehaviourNone);
}

// ---- Ending ----

ZEM::ResultType Interaction::OperationEnd() {
  // Ending is never refused: with nothing set and no update manager the method still succeeds.
  // OperationClear, by contrast, turns down an edit that has started.
  if (m_updateManager != nullptr) m_updateManager->Clear();
  if (IsOperationSet()) m_operationsManager->Reset();
  // Runs last, and also when no operation was set, so the swap does not happen while the edit
  // still has state of its own.
  SwapToAlternate();
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationAbort() {
  if (!IsOperationSet()) return Code(kNoOperation);
  if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) return Code(kNotConfigured);
  // The roll back comes first and may fail; the operations then stay where they are, in step with
  // the model. After a successful abort they return to their start but remain set, whereas
  // OperationEnd resets them.
  if (ZEM::ResultType code = m_updateManager->Abort()) return code;
  m_operationsManager->ResetToStart();
  DestroyCallbackCreatedObjects();
  return ZEM::ResultTypeSuccess;
}

// The four collections are copied into one list before anything is destroyed, so no collection is
// being walked while its objects go away. They are handed over in a single call rather than one
// collection at a time.
void Interaction::DestroyRulesAndFoundData() {
  std::vector<TaggedEntity*> objects;
  objects.insert(objects.end(), m_rules.begin(), m_rules.end());
  objects.insert(objects.end(), m_lateRules.begin(), m_lateRules.end());
  objects.insert(objects.end(), m_foundData.begin(), m_foundData.end());
  objects.insert(objects.end(), m_foundDataMembers.begin(), m_foundDataMembers.end());
  DestroyObjects(objects);
}

ZEM::ResultType Interaction::OperationClear() {
  // A started edit has changes in the model and must be ended or aborted first. A session with
  // nothing set is accepted, so the call also serves to drop rules, found data and finder results
  // on their own.
  if (m_updateManager != nullptr && m_updateManager->IsOperationStarted()) return Code(kStarted);
  m_operationsManager->Clear();
  DeleteModelDataCache();
  if (m_updateManager != nullptr) {
    m_updateManager->Clear();
    // Removed in addition to the clear. OperationEnd clears the update manager without this call,
    // and OperationGetOriginalFoundRelationships still answers for a session that has nothing but
    // this mark left.
    m_updateManager->DeleteConfigureMark();
  }
  DestroyCallbackCreatedObjects();
  DestroyRulesAndFoundData();
  m_relationFinder.Clear(true);
  m_nonPersistentObjectManager.Clear(true);
  m_relationshipFinder.ClearFoundRelationships();
  m_selectionManager.ClearFilteredSelectedReferences();
  return ZEM::ResultTypeSuccess;
}

bool Interaction::PreventSettingChange(ZEM::ResultType* result) const {
  // Turns the question round: true means that the change is refused. Without an update manager
  // there is no edit to protect. The reason is written only on a refusal, and the caller may pass
  // null when it does not want it.
  if (m_updateManager == nullptr) return false;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  if (m_updateManager->CanChangeSettings(code)) return false;
  if (result != nullptr) *result = code;
  return true;
}

// ---- Queries of the set operation ----

ZEM::ResultType Interaction::OperationGetDirection(double* direction) const {
  return IsOperationSet() ? m_operationsManager->GetDirection(direction) : Code(kNoOperation);
}

ZEM::ResultType Interaction::OperationGetPosition(double* point) const {
  return IsOperationSet() ? m_operationsManager->GetPosition(point) : Code(kNoOperation);
}

ZEM::ResultType Interaction::OperationGetStartPosition(double* point) const {
  return IsOperationSet() ? m_operationsManager->GetStartPosition(point) : Code(kNoOperation);
}

ZEM::ResultType Interaction::OperationGetDragPosition(double* point) const {
  return IsOperationSet() ? m_operationsManager->GetNewDragPosition(point) : Code(kNoOperation);
}

}  // namespace ZEMUNIT015

namespace ZEMUNIT015 {

ZEM::ResultType Interaction::OperationGetDragShellThicknessBothSides(bool& bothSides) const {
  // Set before the test, so the caller reads false and not an old value when nothing is set.
  bothSides = false;
  if (!IsOperationSet()) return Code(kNoOperation);
  return m_operationsManager->IsShellThicknessOffsetTypeTwo(bothSides);
}

ZEM::ResultType Interaction::OperationGetDragPlanarPositions(double* first,
                                                             double* second) const {
  if (!IsOperationSet()) return Code(kNoOperation);
  // The target geometry: the planes of the two bonds the drag drives.
  Dir a, b;
  if (ZEM::ResultType code = m_operationsManager->GetPlanarDragPlaneNormals(a, b)) return code;
  const Dir* planes[2] = {&a, &b};
  // Either pointer may be null when the caller wants one normal only. One that is given needs room
  // for three doubles, filled in the order x, y, z.
  double* out[2] = {first, second};
  for (int i = 0; i < 2; ++i)
    if (out[i] != nullptr) {
      out[i][0] = planes[i]->x;
      out[i][1] = planes[i]->y;
      out[i][2] = planes[i]->z;
    }
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationGetDragBlendRadius(double& radius) const {
  const bool is = m_operationsManager->GetFirstOperationType() == ZEM::OperationTypeBlendRadius;
  // Unlike the queries around it, this one needs a started edit and a live selection, because it
  // reads the model and not a value held by the operation.
  if (ZEM::ResultType code = CheckStarted(is)) return code;
  std::vector<RefDefPair> seeds;
  // The radius is taken from the first seed entity alone; with several blends selected the others
  // are not compared with it.
  m_operationsManager->GetOperation(0)->GetSeedData(seeds);
  if (seeds.empty()) return ZEM::ResultTypeFailure;
  // The model's radius as it stands; the blend query may fill the session's cache.
  const_cast<Interaction*>(this)->EntityGetBlendRadius(seeds.front().first, radius);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationGetDragScaleValue(double& value) const {
  value = 0.0;
  if (!IsOperationSet()) return Code(kNoOperation);
  // Another kind of first operation gives ResultTypeFailure here, while the matching step method
  // answers kNoOperation for the same mismatch.
  if (m_operationsManager->GetFirstOperationType() != ZEM::OperationTypeDragScaleValue)
    return ZEM::ResultTypeFailure;
  return m_operationsManager->GetFirstOperation()->GetNewValue(value);
}

ZEM::ResultType Interaction::OperationGetDragTransform(double (*matrix)[4]) const {
  if (!IsOperationSet()) return Code(kNoOperation);
  // A drag by transform is looked for anywhere in the set, since it need not be the first
  // operation. Without one the first operation is asked, and its own code tells whether it has a
  // transform to give. It exists, as at least one operation is set.
  SolverOperation* drag = m_operationsManager->GetOperation(ZEM::OperationTypeDragByTransform);
  if (drag == nullptr) drag = m_operationsManager->GetFirstOperation();
  return drag->GetNewDragTransform(matrix);
}

// Where the value comes from depends on the object. Null means the first operation's value; a
// relation is looked for in every operation; a pattern is compared with the first operation only.
// With an offset first and an evaluation holding relation R second, null gives the value of the
// offset and R its own. An object that none of them holds gives 0.0 and ResultTypeObjectNotFound.
double Interaction::OperationGetDragValue(Object* object, ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  if (!IsOperationSet()) {
    result = Code(kNoOperation);
    return 0.0;
  }
  double value = 0.0;
  if (object == nullptr) {
    result = m_operationsManager->GetFirstOperation()->GetNewValue(value);
    return value;
  }
  // A relation's value as a relation-value operation holds it.
  if (auto* relation = dynamic_cast<Relation*>(object))
    for (int i = 0; i < m_operationsManager->Count(); ++i) {
      auto* evaluate = dynamic_cast<SolverEvaluate*>(m_operationsManager->GetOperation(i));
      // The class alone does not settle it, so the type is tested as well. GetHeldRelationValue
      // says whether this operation holds the relation, and the search goes on to the next
      // operation when it does not.
      if (evaluate != nullptr && evaluate->GetType() == ZEM::OperationTypeEvaluate &&
          evaluate->GetHeldRelationValue(relation, value))
        return value;
    }
  // A pattern's spacing as its spacing operation holds it.
  if (auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(m_operationsManager->GetFirstOperation()))
    if (IsPatternSpacingType(spacing->GetType()) && spacing->GetPattern() == object) {
      result = spacing->GetNewValue(value);
      return value;
    }
  result = ZEM::ResultTypeObjectNotFound;
  return 0.0;
}

ZEM::ResultType Interaction::OperationGetSeedData(ZEM::Array<int>& entities) const {
  if (!IsOperationSet()) return Code(kNoOperation);
  std::vector<RefDefPair> seeds;
  m_operationsManager->GetSeedData(seeds);
  // Only the entity half of each pair is passed on; the instance is dropped. The entities are
  // added behind whatever the array already holds.
  for (const RefDefPair& seed : seeds) entities.Add(seed.first);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationGetOperationFaces(std::vector<int32_t>& faces) const {
  faces.clear();
  if (!IsOperationSet()) return Code(kNoOperation);
  m_operationsManager->GetOperationFaceList(faces);
  // Then the features removed and recreated around the edit.
  if (m_updateManager != nullptr)
    for (const FeatureBodyId& feature : m_updateManager->GetRecreateFeatures())
      faces.push_back(feature.feature);
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType Interaction::OperationGetOperationObjects(std::vector<Object*>& objects) const {
  objects.clear();
  if (!IsOperationSet()) return Code(kNoOperation);
  m_operationsManager->GetOperationEntities(objects);
  return ZEM::ResultTypeSuccess;
}

double Interaction::OperationGetFaceDragValue(int32_t face, ZEM::ResultType& result) const {
  result = ZEM::ResultTypeSuccess;
  if (!IsOperationSet()) {
    result = Code(kNoOperation);
    return 0.0;
  }
  return m_operationsManager->GetOffsetValueForFace(face, result);
}

int32_t Interaction::OperationGetOptionsTag(int index, ZEM::ResultType* result) const {
  auto store = [result](int code) {
    if (result != nullptr) *result = Code(code);
  };
  if (!IsOperationSet()) {
    store(kNoOperation);
    return 0;
  }
  // Valid indices run from 0 to Count() - 1: with two operations, index 2 gives 0 and
  // ResultTypeObjectNotFound.
  if (index < 0 || index >= m_operationsManager->Count()) {
    store(ZEM::ResultTypeObjectNotFound);
    return 0;
  }
  SolverOperation* operation = m_operationsManager->GetOperation(index);
  if (operation == nullptr) {
    store(ZEM::ResultTypeFailure);
    return 0;
  }
  TaggedEntity* options = nullptr;
  // Each operation class keeps its options behind a getter of its own, hence the chain of casts.
  // An operation of another class leaves options null and the answer is 0. A further operation
  // with options needs a branch here.
  if (auto* offset = dynamic_cast<OffsetFacesOp*>(operation)) {
    if (offset->GetOffsetType() == OffsetFacesOp::OffsetTypeFaces) options = offset->GetOptions();
  } else if (auto* replace = dynamic_cast<SolverReplace*>(operation)) {
    options = replace->GetReplaceOptions();
  } else if (auto* create = dynamic_cast<SolverCreateOffset*>(operation)) {
    options = create->GetOptions();
  } else if (auto* taper = dynamic_cast<SolverTaper*>(operation)) {
    options = taper->GetOptions();
  }
  // Only an object the session still files answers its tag.
  if (options == nullptr || m_tagManager == nullptr ||
      m_tagManager->FindTaggedEntityFromTag(options->GetTag()) != options)
    return 0;
  return options->GetTag();
}

ZEM::ResultType Interaction::OperationGetOriginalFoundRelationships(
    std::vector<GeometricRelationshipDataUnit>& relationships) const {
  if (m_updateManager == nullptr) return Code(122);
  // Before a configure there are no found relationships. That is not an error: the call succeeds
  // and the caller's list is left untouched.
  if (!m_updateManager->ConfigureHasBeenAttempted() && !m_updateManager->HasConfigureMarkOnly())
    return ZEM::ResultTypeSuccess;
  if (m_updateManager->IsOperationStarted()) return Code(kStarted);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  m_relationshipFinder.GetOriginalFoundRelationships(relationships, result);
  return result;
}

ZEM::ResultType Interaction::OperationGetMissedRelationships(
    TaggedEntity* options, std::vector<MissedRelationshipRecord>& missed) {
  if (m_updateManager == nullptr || !m_updateManager->ConfigureHasBeenAttempted())
    return Code(122);
  if (m_updateManager->GetState() == UpdateManagerStateStarted) return Code(kStarted);
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  // Options that are null or of another class reach the finder as null, because the cast yields
  // null for both.
  m_relationshipFinder.FindMissedRelationships(dynamic_cast<MissedRelationshipsOptions*>(options),
                                               missed, result);
  return result;
}

void Interaction::OperationGetSelectionSolveEntities(std::vector<int32_t>& notListed,
                                                     std::vector<int32_t>& known,
                                                     ZEM::ResultType& result) const {
  // Sorts entities by what the last update's solver knew of them. known receives the configured
  // entities followed by those the solver lists, so a tag may occur twice. notListed receives what
  // the selection brings along and the solver holds in effect without listing it. Both depend on a
  // solved system, hence the demand for an update that changed the model.
  if (m_updateManager == nullptr || !m_updateManager->IsUpdatedWithChange()) {
    result = Code(147);
    return;
  }
  const Solver* solver = m_updateManager->GetSolver();
  if (solver == nullptr) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  // The selected entities with what each one brings along: the identical entities of a profile
  // or sketch vertex (of both ends of such an edge), the faces of another vertex.
  auto* self = const_cast<Interaction*>(this);  // the identical-entity cache fills on demand
  LXUtils& lx = self->GetLXUtils();
  IdenticalEntityCache& identical = self->GetIdenticalEntityCache();
  std::vector<int32_t> collected;
  for (Reference* reference : m_selectionManager.GetSelectedReferences()) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    const int32_t kind = lx.EntityAskClass(entity);
    // Only vertices and edges take part; a selected face or body adds nothing. The selected entity
    // itself is collected ahead of what it brings.
    if (kind != LX_CLASS_vertex && kind != LX_CLASS_edge) continue;
    collected.push_back(entity);
    const bool profile = self->IsProfileOrSketchEntity(entity);
    std::vector<int32_t> brought;
    auto identicalTo = [&](int32_t vertex) {
      std::vector<int32_t> found;
      identical.GetIdenticalEntities(vertex, found);
      brought.insert(brought.end(), found.begin(), found.end());
    };
    if (kind == LX_CLASS_vertex) {
      if (profile)
        identicalTo(entity);
      else
        lx.VertexAskFaces(entity, brought);
    } else if (profile) {
      std::vector<int32_t> ends;
      lx.EdgeAskVertices(entity, ends);
      // A closed edge has no two distinct ends and brings nothing besides itself. An edge that
      // belongs to no profile or sketch does not get this far and likewise stands alone.
      if (ends.size() == 2 && ends[0] != ends[1])
        for (int32_t end : ends) identicalTo(end);
    }
    collected.insert(collected.end(), brought.begin(), brought.end());
  }
  std::vector<int32_t> listed;
  solver->GetListedEntities(listed);
  const std::set<int32_t>& configured = m_updateManager->GetConfiguredEntities();
  // Overwrites what the caller had in known, whereas notListed is only appended to.
  known.assign(configured.begin(), configured.end());
  known.insert(known.end(), listed.begin(), listed.end());
  const std::set<int32_t> listedSet(listed.begin(), listed.end());
  // Keeps repeats out while notListed stays in the order of the selection. With 3 and 4 listed and
  // 4, 8, 8, 9 collected, where the solver holds 8 in effect but not 9, the loop adds a single 8.
  std::set<int32_t> added;
  for (int32_t tag : collected)
    if (listedSet.count(tag) == 0 && solver->IsEffectivelyInSolver(RefDefPair(tag, nullptr)) &&
        added.insert(tag).second)
      notListed.push_back(tag);
}

bool Interaction::OperationSolveInformationAvailable() const {
  // OperationGetSolveInformation calls this first and afterwards uses the update manager and its
  // solver without null tests, so both conditions have to stay part of it.
  return IsOperationSet() && m_updateManager != nullptr && m_updateManager->HasSolver() &&
         m_updateManager->HasSolveInformation();
}

ZEM::ResultType Interaction::OperationGetSolveInformation(int32_t tag,
                                                          ZEM::SolveStatus& status) const {
  constexpr int kNoInformation = 88;
  // Set ahead of the tests; a refused call therefore leaves SolveStatusChanged behind, and the
  // caller has to look at the result before the status.
  status = ZEM::SolveStatusChanged;
  if (!OperationSolveInformationAvailable()) return Code(kNoInformation);
  // The objects asked about: relations, rules, patterns (not sections) and classes; tag 0 the
  // selection.
  TaggedEntity* object = nullptr;
  if (tag != 0) {
    object = m_tagManager != nullptr ? m_tagManager->FindTaggedEntityFromTag(tag) : nullptr;
    // A tag that finds no object gets type 0, matches none of the types below and is refused. It
    // must not get past this point, because a null object stands for the selection further down.
    const uint32_t type = object != nullptr ? object->GetObjectType() : 0;
    if (type != ZEM::ObjectTypeRelation && type != ZEM::ObjectTypeRule &&
        type != ZEM::ObjectTypeUserDefinedPattern && type != ZEM::ObjectTypeRectangularPattern &&
        type != ZEM::ObjectTypeCircularPattern && type != ZEM::ObjectTypeEquivalenceClass)
      return Code(kNoInformation);
  }
  Solver* solver = m_updateManager->GetSolver();
  const UpdateManagerState state = m_updateManager->GetState();
  // Configured but not yet solved: solved now.
  if (state == UpdateManagerStateConfigureFailed || state == UpdateManagerStateConfigured) {
    // The solver is run on demand, and only in the two states that follow a configure; after an
    // update its results are used as they are. It re-evaluates incrementally when it can and
    // otherwise solves the whole system. If that fails there is no status to report.
    const bool solved = solver->IsNextReEvaluateIncremental() ? solver->CallReEvaluate()
                                                              : solver->SolveSystem(nullptr) != 0;
    if (!solved) return Code(kNoInformation);
  }
  bool abort = false;
  // A point at which the host can stop the call. It lies behind the solve, the costly part, and an
  // abort returns before a status is computed.
  ZEM::StaticData::SetAbortableCodePositionReached(ZEM::CodePositionOperationStateMachine, abort);
  if (abort) return ZEM::ResultTypeAborted;
  ConfigureConnectionArray& connections = m_updateManager->GetConfigureConnections();
  // A pure connection that stands for the object and reaches a configured entity holds it.
  auto heldByConnection = [](const ConfigureConnection* connection) {
    return connection != nullptr &&
           connection->GetPurity() == ConfigureConnectionPurityStatusPure &&
           connection->IsConnectedToAConfiguredEntity();
  };
  bool answered = false;
  if (object == nullptr) {
    answered = m_operationsManager->ComputeSelectionSolveStatus(status);
  } else if (auto* relation = dynamic_cast<Relation*>(object)) {
    // The connection is asked before the solver and settles the answer by itself: a relation held
    // this way has the status SolveStatusNone. The equivalence classes below are treated alike.
    if (heldByConnection(connections.GetConfigureConnectionRepresentingOffsetRelation(relation))) {
      status = ZEM::SolveStatusNone;
      return ZEM::ResultTypeSuccess;
    }
    answered = solver->ComputeSolveStatus(relation, status);
  } else if (auto* rule = dynamic_cast<Rule*>(object)) {
    answered = solver->ComputeSolveStatus(rule, status);
  } else if (auto* pattern = dynamic_cast<Pattern*>(object)) {
    // Patterns are judged through their star in the solver. A pattern without one took no part in
    // the solve and ends as no information.
    EntityPatternStarBase* star = solver->GetEntityPatternStar(pattern);
    answered = star != nullptr && star->ComputeSolveStatus(status);
  } else if (auto* equivalenceClass = dynamic_cast<EquivalenceClass*>(object)) {
    if (heldByConnection(
            connections.GetConfigureConnectionRepresentingIdenticalEquivalentClass(equivalenceClass))) {
      status = ZEM::SolveStatusNone;
      return ZEM::ResultTypeSuccess;
    }
    answered = solver->ComputeSolveStatus(equivalenceClass, status);
  }
  // A status counts only when one of the branches really answered; otherwise the caller gets
  // kNoInformation, whatever status holds by then.
  return answered ? ZEM::ResultTypeSuccess : Code(kNoInformation);
}

bool Interaction::HasEntityReplacement(int32_t entity) const {
  // Replacements are known to the solver of a configured edit, so before that the answer is false
  // without looking at the entity.
  if (m_updateManager == nullptr || !m_updateManager->IsConfigured()) return false;
  return UpdateManager::IsBeingReplaced(m_updateManager->GetSolver(), entity);
}

}  // namespace ZEMUNIT015
