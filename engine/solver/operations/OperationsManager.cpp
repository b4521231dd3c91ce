/*
 * Builds the solver operations of an edit, puts them in the inherited registry, and steps,
 * queries, resets and destroys them through it. Factories that check their input do so before
 * building, so a refusal (-1) adds nothing. Operations without a model object go in under tag 0,
 * those made for a pattern under the pattern's tag, by which later spacing steps find them. The
 * plain drag steps and the value queries go to index 0, so the operation created first decides
 * what they act on. The relation sets, the tipping-face cache and the last created index live
 * beside the registry and are reset with it by Clear.
 */
#include "solver/operations/OperationsManager.h"

#include <cmath>

#include "foundation/NotBuilt.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/BlendRadiusOp.h"
#include "solver/operations/OffsetFacesOp.h"
#include "solver/operations/SolverChangeConnectorNeutralFactor.h"
#include "solver/operations/SolverDragByTransform.h"
#include "solver/operations/SolverDragLinear.h"
#include "solver/operations/SolverDragScaleValue.h"
#include "solver/operations/SolverEditChamfers.h"
#include "solver/operations/SolverEditCorners.h"
#include "solver/operations/SolverEditPattern.h"
#include "solver/operations/SolverEditPatternSpacing.h"
#include "solver/operations/SolverDragPlanar.h"
#include "solver/operations/SolverDragRotate.h"
#include "solver/operations/SolverPreviewConfigure.h"
#include "solver/operations/SolverCreateOffset.h"
#include "solver/operations/SolverReplace.h"
#include "solver/operations/SolverTaper.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The qualified call names this class's Clear, as virtual dispatch inside a destructor goes no
// further down. The base destructor then runs its own Clear on a list that is already empty.
OperationsManager::~OperationsManager() { OperationsManager::Clear(); }

int OperationsManager::Register(SolverOperation* operation, int32_t tag) {
  // Add answers the existing index for an operation already held and -1 for null, and the last
  // created index takes that answer as it comes. A factory that refuses its input returns before
  // this and leaves the last created index as it was.
  m_lastCreatedIndex = Add(operation, tag);
  return m_lastCreatedIndex;
}

int OperationsManager::CreateSolverDragLinear(Interaction* session, const double* point,
                                              const double* direction, const double* dragPoint) {
  // Tag 0 enters no tag, so this drag is reached by index or type and never through
  // GetOperationByZEMTag. StepDragLinear acts on index 0, so it reaches this drag only when it was
  // the first operation registered.
  return Register(new SolverDragLinear(session, point, direction, dragPoint), 0);
}

int OperationsManager::CreateSolverDragPlanar(Interaction* session, const double* point,
                                              const double* normal, const double* dragPoint) {
  return Register(new SolverDragPlanar(session, point, normal, dragPoint), 0);
}

int OperationsManager::CreateSolverDragRotate(Interaction* session, const double* axisPoint,
                                              const double* axisDirection) {
  return Register(new SolverDragRotate(session, axisPoint, axisDirection), 0);
}

int OperationsManager::CreateSolverDragByTransform(Interaction* session, int32_t transformType,
                                                   Reference* reference) {
  return Register(
      new SolverDragByTransform(
          session, static_cast<SolverDragByTransform::TransformType>(transformType), reference),
      0);
}

int OperationsManager::CreateSolverPreviewConfigure(Interaction* session, const RefDefPair& edge) {
  return Register(new SolverPreviewConfigure(session, edge), 0);
}

int OperationsManager::CreateSolverDragScaleValue(Interaction* session,
                                                  const std::vector<int32_t>& entities,
                                                  const Vec& centre) {
  // Faces, or the edges and vertices of wire bodies, each live.
  if (entities.empty()) return -1;
  LXUtils lx;
  // One entity that fails refuses the whole list, and it does so before the new below, so there is
  // no operation to delete on that path.
  for (int32_t entity : entities)
    if (!lx.EntityIsVertexEdgeOrFace(entity)) return -1;
  return Register(new SolverDragScaleValue(session, entities, centre), 0);
}

// The other operation kinds come with their own classes.
int OperationsManager::CreateSolverEditChamfers(
    Interaction* session, const std::vector<std::vector<ChamferDataUnit>>& chamfers) {
  // Each chamfer is named by a live face or edge of the model.
  bool any = false;
  LXUtils lx;
  for (const std::vector<ChamferDataUnit>& chain : chamfers)
    for (const ChamferDataUnit& chamfer : chain) {
      if (!lx.EntityIsVertexEdgeOrFace(chamfer.GetChamferEntity())) return -1;
      any = true;
    }
  // An empty list and a list of empty chains both arrive here with any still false: {{}, {}}
  // passes the loops without a refusal and is turned away by this test.
  if (!any) return -1;
  return Register(new SolverEditChamfers(session, chamfers), 0);
}
int OperationsManager::CreateSolverEditCorners(Interaction* session,
                                               const std::vector<int32_t>& cornerTags) {
  // The session and its tag manager are both dereferenced in the loop below, so they are tested
  // first.
  if (cornerTags.empty() || session == nullptr || session->GetTagManager() == nullptr) return -1;
  std::vector<Corner*> corners;
  for (int32_t tag : cornerTags) {
    // The cast gives null for a null lookup and also for an object that is no Corner, so one test
    // refuses both. A single bad tag refuses the whole list.
    auto* corner =
        dynamic_cast<Corner*>(session->GetTagManager()->FindTaggedEntityFromTag(tag));
    if (corner == nullptr) return -1;
    corners.push_back(corner);
  }
  return Register(new SolverEditCorners(session, corners), 0);
}
int OperationsManager::CreateSolverEditCircularFacePattern(
    Interaction* session, CircularPattern* pattern,
    const std::vector<ZEM::EditFacePatternActionType>& actions, const double* value) {
  // Tested here because GetTag is called on the pattern below.
  if (pattern == nullptr) return -1;
  // The tag ties the edit to its pattern. Action edits and spacing edits of a pattern use the same
  // tag, and a tag leads to one operation only.
  return RegisterForObject(new SolverEditPattern(session, pattern, actions, value),
                           pattern->GetTag());
}
int OperationsManager::CreateSolverEditRectangularFacePattern(
    Interaction* session, RectangularPattern& pattern,
    const std::vector<ZEM::EditFacePatternActionType>& actionsX,
    const std::vector<ZEM::EditFacePatternActionType>& actionsY, const double* x,
    const double* y) {
  // The pattern comes by reference, so the null test of the circular factory has no counterpart
  // here.
  return RegisterForObject(new SolverEditPattern(session, pattern, actionsX, actionsY, x, y),
                           pattern.GetTag());
}
int OperationsManager::CreateSolverEditCircularPatternSpacing(Interaction* session,
                                                              CircularPattern* pattern,
                                                              const double* value) {
  if (pattern == nullptr) return -1;
  return RegisterForObject(
      SolverEditPatternSpacing::CreateSolverEditCircularPatternSpacing(session, pattern, value),
      pattern->GetTag());
}
int OperationsManager::CreateSolverEditRectangularPatternXSpacing(Interaction* session,
                                                                  RectangularPattern* pattern,
                                                                  const double* value) {
  if (pattern == nullptr) return -1;
  return RegisterForObject(
      SolverEditPatternSpacing::CreateSolverEditRectangularPatternXSpacing(session, pattern, value),
      pattern->GetTag());
}
int OperationsManager::CreateSolverEditRectangularPatternYSpacing(Interaction* session,
                                                                  RectangularPattern* pattern,
                                                                  const double* value) {
  if (pattern == nullptr) return -1;
  // X and Y spacing edits share the grid's tag, so the tag alone cannot tell them apart.
  // StepDragPatternSpacing compares the spacing kind for this reason.
  return RegisterForObject(
      SolverEditPatternSpacing::CreateSolverEditRectangularPatternYSpacing(session, pattern, value),
      pattern->GetTag());
}
int OperationsManager::CreateSolverEditFeatures(Interaction* session,
                                                const std::vector<int32_t>& features) {
  if (features.empty()) return -1;
  // Editing features uses the same operation class as replacing faces; the shorter constructor,
  // which takes just the feature list, selects this use.
  return Register(new SolverReplace(session, features), 0);
}
int OperationsManager::CreateSolverReplace(Interaction* session, const std::vector<int32_t>& faces,
                                           const std::vector<std::pair<int32_t, ZEMBody>>& replacements,
                                           const std::vector<int32_t>& senses,
                                           ReplaceOptions* options) {
  // The face changer reads the lists by index.
  if (!SolverReplace::InputFits(faces, replacements, senses)) return -1;
  return Register(new SolverReplace(session, faces, replacements, senses, options), 0);
}
int OperationsManager::CreateSolverTaper(Interaction* session, const std::vector<int32_t>& faces,
                                         const std::vector<std::vector<int32_t>>& references,
                                         const std::vector<double>& angles,
                                         const double* direction, TaperOptions* options) {
  // The group walk and the face changer read the lists by index.
  if (!SolverTaper::InputFits(faces, references, angles) || direction == nullptr) return -1;
  return Register(new SolverTaper(session, faces, references, angles, direction, options), 0);
}
int OperationsManager::CreateSolverCreateOffset(Interaction* session,
                                                const std::vector<std::vector<int32_t>>& targets,
                                                const std::vector<std::vector<int32_t>>& sources,
                                                const std::vector<double>& distances,
                                                CreateOffsetOptions* options) {
  // "The first face" of every source group is read.
  if (!SolverCreateOffset::InputFits(targets, sources, distances)) return -1;
  return Register(new SolverCreateOffset(session, targets, sources, distances, options), 0);
}
int OperationsManager::CreateSolverOffsetFacesOperation(Interaction* session,
                                                        const std::vector<int32_t>& faces,
                                                        OffsetFacesOptions* options,
                                                        int32_t offsetType, bool adaptive) {
  // The two named types bound the accepted range, both included. The test has to come before the
  // cast to OffsetType below.
  if (offsetType < OffsetFacesOp::OffsetTypeFaces ||
      offsetType > OffsetFacesOp::OffsetTypeSheetMetalThickness)
    return -1;
  auto* offset =
      new OffsetFacesOp(session, faces, options, static_cast<OffsetFacesOp::OffsetType>(offsetType));
  // Adaptive lift needs the caller's wish and a session without profiles: adaptive true on a
  // session with profiles still gives false. The null test stands before HasProfiles, which is
  // called on the session.
  offset->SetAdaptiveLiftAllowed(adaptive && session != nullptr && !session->HasProfiles());
  return Register(offset, 0);
}
int OperationsManager::CreateSolverChangeSheetMetalThickness(
    Interaction* session, const std::vector<int32_t>& bodies,
    const std::vector<double>& thicknesses) {
  // The first thickness becomes the operation's value: an empty list is refused, not read.
  if (thicknesses.empty()) return -1;
  // A thickness change is an offset-faces operation that is handed bodies in place of faces and no
  // options; the offset type tells the two uses apart.
  auto* offset = new OffsetFacesOp(session, bodies, nullptr,
                                   OffsetFacesOp::OffsetTypeSheetMetalThickness);
  // The constructor is given no thickness, so the value is set here, before the operation is
  // registered. With {1.5, 2.0} the value set is 1.5.
  offset->SetNewValue(thicknesses.front());
  offset->SetAdaptiveLiftAllowed(false);
  return Register(offset, 0);
}
int OperationsManager::CreateSolverBlendRadiusOperation(Interaction* session,
                                                        const std::vector<int32_t>& blends,
                                                        const double* radius) {
  return Register(new BlendRadiusOp(session, blends, radius), 0);
}
int OperationsManager::CreateSolverChangeConnectorNeutralFactor(
    Interaction* session, const std::vector<int32_t>& connectors,
    const std::vector<double>& factors) {
  // Every connector takes the factor at its position, and needs a CPF feature to rebuild.
  if (connectors.empty() || factors.size() < connectors.size() || session == nullptr) return -1;
  // Past the test above there is a factor at each connector's position: two connectors with three
  // factors get here, two with one factor do not. The session is known to be non-null, which this
  // loop relies on.
  for (int32_t connector : connectors)
    if (session->DetermineCPFForConnector(connector) == 0) return -1;
  return Register(new SolverChangeConnectorNeutralFactor(session, connectors, factors), 0);
}

ZEM::ResultType OperationsManager::StepDragLinear(const double* point) {
  SolverOperation* first = GetFirstOperation();
  // An empty registry answers ResultTypeFailure. Otherwise the answer is the operation's own, and
  // the kind of the operation at index 0 is not checked.
  return first != nullptr ? first->SetNewDragPosition(point) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::StepDragValue(double value) {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->SetNewValue(value) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::StepDragByTransform(const double (*matrix)[4]) {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->SetNewDragTransform(matrix) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::StepDragScaleValue(double value) {
  SolverOperation* first = GetFirstOperation();
  // StepDragValue passes its value to a first operation of whatever type; this step insists on a
  // scale drag, so a scale factor cannot end up as, say, an offset distance.
  if (first == nullptr || first->GetType() != ZEM::OperationTypeDragScaleValue)
    return ZEM::ResultTypeFailure;
  return first->SetNewValue(value);
}

ZEM::ResultType OperationsManager::StepDragOffsetValues(const std::vector<double>& values) {
  SolverOperation* first = GetFirstOperation();
  // Type 10 is an offset-faces operation of offset type 0.
  if (first == nullptr || first->GetType() != ZEM::OperationTypeOffsetFaces)
    return ZEM::ResultTypeNoMatchingOperation;
  // One value stands for the whole operation and skips the face count: {2.5} is accepted for an
  // operation on four faces.
  if (values.size() == 1) {
    first->SetNewValue(values.front());
    return ZEM::ResultTypeSuccess;
  }
  std::vector<int32_t> faces;
  first->GetOperationFaces(faces);
  // 1: a value list that does not fit the operation.
  const auto refused = ZEM::ResultTypeObjectNotFound;
  // The empty test must come before the loop's use of front. A longer list needs one value for
  // each face of the operation.
  if (values.empty() || values.size() != faces.size()) return refused;
  // The operation takes a single value, so a list is accepted only when its values agree: for
  // three faces {3, 3, 3} sets 3, while {3, 3, 4} is refused under any tolerance below 1. Each
  // value is compared with the first, not with its neighbour, so small differences cannot add up
  // along the list.
  for (double value : values)
    if (std::fabs(value - values.front()) > LooseTolerance) return refused;
  first->SetNewValue(values.front());
  return ZEM::ResultTypeSuccess;
}

ZEM::ResultType OperationsManager::StepDragPatternSpacing(Pattern* pattern, int kind,
                                                          double value) {
  if (Count() == 0 || pattern == nullptr) return ZEM::ResultTypeFailure;
  // The edit is found by the pattern's tag and not at index 0, so it need not be the first
  // operation. The cast gives null both when the tag leads nowhere and when it leads to another
  // kind of operation.
  auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(GetOperationByZEMTag(pattern->GetTag()));
  if (spacing == nullptr) return ZEM::ResultTypeFailure;
  // With an X spacing edit registered, a Y step finds that same operation through the shared tag
  // and stops here, so the X spacing is not overwritten with a Y value.
  if (spacing->GetPattern() != pattern || spacing->GetSpacingKind() != kind)
    return ZEM::ResultTypeNoMatchingOperation;
  return spacing->SetNewValue(value);
}

ZEM::ResultType OperationsManager::StepDragCircularFacePatternSpacing(Pattern* pattern,
                                                                      double value) {
  return StepDragPatternSpacing(pattern, SolverEditPatternSpacing::SpacingKindCircularOpen, value);
}

ZEM::ResultType OperationsManager::StepDragRectangularFacePatternXSpacing(Pattern* pattern,
                                                                          double value) {
  return StepDragPatternSpacing(pattern, SolverEditPatternSpacing::SpacingKindRectangularX, value);
}

ZEM::ResultType OperationsManager::StepDragRectangularFacePatternYSpacing(Pattern* pattern,
                                                                          double value) {
  return StepDragPatternSpacing(pattern, SolverEditPatternSpacing::SpacingKindRectangularY, value);
}

ZEM::UpdateStatus OperationsManager::UpdatePatternSpacingEdit(UpdateManager* update,
                                                             ZEM::ResultType& result) {
  // Unlike the spacing steps, this goes by index 0, so the spacing edit must be the first
  // operation. On the early return below, result is left unwritten.
  auto* spacing = dynamic_cast<SolverEditPatternSpacing*>(GetFirstOperation());
  Pattern* pattern = spacing != nullptr ? spacing->GetPattern() : nullptr;
  if (pattern == nullptr || update == nullptr) return ZEM::UpdateStatusFailed;
  // The edit runs with the occurrences rigid and the spacing free to change where it must.
  const auto behaviour = pattern->GetStructureObjectBehaviour();
  // The old pair has to be read before this call replaces it; it is put back after the update, so
  // the change lasts for the update alone.
  pattern->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
  // Null for a pattern that is not rectangular. Its spacing behaviour is then neither changed nor
  // restored, and the Fixed default below is applied to nothing.
  auto* grid = dynamic_cast<RectangularPattern*>(pattern);
  const ZEM::FacePatternSpacingBehaviourType spacingBehaviour =
      grid != nullptr ? grid->GetStoredSpacingBehaviour()
                      : ZEM::FacePatternSpacingBehaviourTypeFixed;
  if (grid != nullptr && spacingBehaviour != ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible)
    grid->SetSpacingBehaviour(ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible);
  // Preset so that result reads as a failure if the update returns without writing it.
  result = ZEM::ResultTypeFailure;
  const ZEM::UpdateStatus status = update->Update(this, result);
  // The stored behaviours go back whatever the status is, a failed update included. The grid's
  // setter is called even when its value was not changed above, which just sets the same value
  // again.
  pattern->SetStructureObjectBehaviourType(behaviour.first, behaviour.second);
  if (grid != nullptr) grid->SetSpacingBehaviour(spacingBehaviour);
  return status;
}

bool OperationsManager::IsFacePatternSpacingBeingEdited(const Pattern* pattern) const {
  if (pattern == nullptr) return false;
  // Answers whether the object's own tag leads to a spacing edit. Null is tested here because the
  // entries of an occurrence are pointers too.
  const auto isSpacingEdit = [this](const Object* object) {
    return object != nullptr &&
           dynamic_cast<SolverEditPatternSpacing*>(GetOperationByZEMTag(object->GetTag())) !=
               nullptr;
  };
  // The pattern's own edit is asked whether or not it has places: its spacing operation is
  // registered under its own creation id, so places alone would hide it.
  if (isSpacingEdit(pattern)) return true;
  // Just the first object of an occurrence is asked. An empty occurrence is skipped, since front
  // needs an element.
  for (const std::vector<Object*>& occurrence : pattern->GetOccurrences())
    if (!occurrence.empty() && isSpacingEdit(occurrence.front())) return true;
  return false;
}

bool OperationsManager::IsEntityBeingEditedAsBlend(int32_t face) const {
  // The list is walked because several blend-radius operations can be registered, and GetOperation
  // by type gives null for more than one. The type test comes first, so other kinds are never
  // asked about the face.
  for (SolverOperation* operation : Operations())
    if (operation->GetType() == ZEM::OperationTypeBlendRadius &&
        operation->IsEntityBeingEditedAsBlend(face))
      return true;
  return false;
}

void OperationsManager::AddEquationRelation(Relation* relation) {
  // A relation entered twice is held once. The set does not own it: Clear drops the pointer and
  // deletes nothing.
  if (relation != nullptr) m_equationRelations.insert(relation);
}

void OperationsManager::ResetToStart() {
  // The operations stay registered, so their indices and tags remain valid after this. The
  // equation relations are kept as well.
  for (SolverOperation* operation : Operations()) operation->ResetConfigure();
  m_relationsToUpdate.clear();
  // The union is rebuilt from the reset operations when next asked.
  m_tippingFaces.clear();
  m_tippingFacesBuilt = false;
}

bool OperationsManager::Reset() {
  bool all = true;
  // Reset stands left of && so that it runs on each operation even after one has answered false.
  // With all on the left, the first false would skip the rest: answers of false then true still
  // reset both and return false.
  for (SolverOperation* operation : Operations()) all = operation->Reset() && all;
  m_relationsToUpdate.clear();
  m_tippingFaces.clear();
  m_tippingFacesBuilt = false;
  return all;
}

void OperationsManager::Clear() {
  // FinishOperation runs inside this call while the manager's own sets are still filled. Emptying
  // them afterwards means that nothing entered during it survives the Clear.
  OperationsData::Clear();
  m_relationsToUpdate.clear();
  m_equationRelations.clear();
  m_tippingFaces.clear();
  m_tippingFacesBuilt = false;
  m_scaledSeeds.clear();
  // An old index would otherwise name whichever operation is next registered at that position.
  m_lastCreatedIndex = -1;
}

bool OperationsManager::AnyOperationRequiresReconfigure() const {
  // Stops at the first operation that says yes; an empty registry answers false.
  for (SolverOperation* operation : Operations())
    if (operation->GetReconfigureRequired()) return true;
  return false;
}

bool OperationsManager::AnyOperationChangesBlendRadius() const {
  // Each operation is asked in turn, whatever its type, until one says yes.
  // HasBlendRadiusOperation differs in that it looks only at the registered types.
  for (SolverOperation* operation : Operations())
    if (operation->GetBlendRadiusChange()) return true;
  return false;
}

ZEM::ResultType OperationsManager::GetDirection(double* direction) const {
  SolverOperation* first = GetFirstOperation();
  // With no operation the answer is ResultTypeFailure and direction is not written, so a caller
  // must check the result before reading it. The queries below keep the same rule.
  return first != nullptr ? first->GetDirection(direction) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::GetPosition(double* point) const {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->GetPosition(point) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::GetNewValue(double& value) const {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->GetNewValue(value) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::GetStartPosition(double* point) const {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->GetStartPosition(point) : ZEM::ResultTypeFailure;
}

ZEM::ResultType OperationsManager::GetNewDragPosition(double* point) const {
  SolverOperation* first = GetFirstOperation();
  return first != nullptr ? first->GetNewDragPosition(point) : ZEM::ResultTypeFailure;
}

}  // namespace ZEMUNIT015
