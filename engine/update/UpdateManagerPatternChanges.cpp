// The occurrences of a sparsely solved pattern after the solve: the solver holds only the star's
// centre and spacings, so each occurrence's change is derived from them, either the centre's
// change repeated in every occurrence or each rigid occurrence placed anew on the solved grid or
// circle.
#include <map>
#include <set>
#include <vector>

#include "model/base/Reference.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/RectangularPattern.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/constructions/EntityPatternStarBase.h"
#include "solver/constructions/StarElement.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/Set.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverEditPattern.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The change kind that TransformChange writes and the only one GetRigidTransformOfStarCentre
// accepts; any other kind there counts as no move.
constexpr int kTransformChange = 1;

Xform TransformOf(const ChangedGeomData& change) {
  double m[4][4];
  change.GetTransform(m);
  return Xform::FromMatrix4x4(&m[0][0]);
}

ChangedGeomData TransformChange(const Xform& transform) {
  ChangedGeomData change;
  change.SetChange(kTransformChange);
  change.SetTransform(transform);
  return change;
}

bool IsIdentityTransform(const Xform& transform) {
  return Xform::IsIdentityRotation(transform, false) && Xform::HasNoTranslation(transform);
}

// a after b after the inverse of a: a change carried from one place to another.
Xform Conjugated(const Xform& a, const Xform& b) {
  // Read right to left: the inverse of a takes the occurrence back to the source place, b acts
  // there, and a brings the result out again. If a turns by 90 degrees about z and b shifts by (1,
  // 0, 0), the result shifts by (0, 1, 0). If both are pure shifts, the result is b itself.
  Xform out;
  Xform::Compose(out, a, b);
  Xform::Compose(out, out, Xform::GeneralInverse(a));
  return out;
}

// The occurrence's single nested pattern, or null.
Pattern* SoleNestedPattern(const Pattern* pattern, int occurrence) {
  std::vector<Object*> members;
  pattern->GetOccurrence(occurrence, members, true);
  if (members.size() != 1 || members.front() == nullptr) return nullptr;
  return dynamic_cast<Pattern*>(StructureObject::AsStructureObject(members.front()));
}

// Takes null and gives an empty list, which lets ApplyOccurrenceTransform pass the result of
// SoleNestedPattern straight in.
std::vector<Reference*> DefiningReferences(Pattern* pattern) {
  std::vector<Reference*> references;
  if (pattern != nullptr) pattern->AppendDefiningReferences(references);
  return references;
}

// The solved move of a reference's geometry; the identity without one.
Xform SolvedMoveOf(UpdateManager& update, Reference* reference) {
  Solver* solver = update.GetSolver();
  Geometry* geometry =
      reference != nullptr ? solver->FindGeometry(reference->GetRefDefPair(), false) : nullptr;
  ChangedGeomData change;
  if (geometry == nullptr || update.GetGeometryTransformFromSolver(geometry, &change) == 0)
    return Xform::Identity();
  return TransformOf(change);
}

// The occurrence's new place: moved from the centre's solved place, undoing where it stood.
Xform PlacedFromCentre(const Xform& move, const Xform& centreMove, const Xform& placement) {
  // Compose applies its last operand first: the occurrence goes back to where the centre stood,
  // takes the centre's solved move, then goes out by the new step. With an old placement of 20, a
  // centre move of 1 and a new step of 24, all along x, the occurrence moves by 24 + 1 - 20 = 5.
  Xform transform;
  Xform::Compose(transform, move, centreMove);
  Xform::Compose(transform, transform, Xform::GeneralInverse(placement));
  return transform;
}

}  // namespace

// Takes one pattern through the same two paths as PatternChangesFromSolver, but with no
// whole-moving bodies and without asking whether the pattern supports sparse solving. Every member
// type other than 0 takes the nested path here.
void UpdateManager::TestPatternOccurrenceChanges(Pattern* pattern,
                                                 std::set<int32_t>& facesToTransform,
                                                 EntityChanges& changes,
                                                 GeometryChanges& bodyGeometry) {
  const BodyTransforms none;
  if (pattern->GetMemberObjectType() == 0)
    FacePatternChangesFromSolver(pattern, none, facesToTransform, changes, bodyGeometry);
  else
    PatternNestedChangesFromSolver(pattern, none, facesToTransform, changes, bodyGeometry);
}

// Occurrences that need not stay rigid repeat the centre's change, member by member. Rigid ones
// are placed anew from the solved spacings, by grid or by circle; a rigid pattern of neither kind
// gets no change.
void UpdateManager::FacePatternChangesFromSolver(Pattern* pattern, const BodyTransforms& bodies,
                                                 std::set<int32_t>& facesToTransform,
                                                 EntityChanges& changes,
                                                 GeometryChanges& bodyGeometry) {
  if (!pattern->GetRigidOccurrences()) {
    DeterminePostSolvePatternChanges(pattern, bodies, facesToTransform, changes);
    return;
  }
  // A parent whose spacing changes at this level places the occurrences itself.
  const std::vector<StructureObject*>& parents = pattern->GetStructureObjectParents();
  // Only the first parent is asked. Placing the occurrences here as well would write the same
  // faces twice, since DetermineTransformsForChangedSpacing on the parent covers the nested
  // patterns.
  if (!parents.empty() && parents.front() != nullptr &&
      parents.front()->GetStructureObjectBehaviour() ==
          std::make_pair(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1))
    return;
  OccurrenceTransforms transforms;
  if (dynamic_cast<RectangularPattern*>(pattern) != nullptr)
    DeterminePostSolvePatternChangesRectangular(pattern, bodies, facesToTransform, changes,
                                                transforms, bodyGeometry);
  else if (dynamic_cast<CircularPattern*>(pattern) != nullptr)
    DeterminePostSolvePatternChangesCircular(pattern, bodies, facesToTransform, changes, transforms,
                                             bodyGeometry);
}

// Picks the method by what the solve may change in a pattern of patterns: the shape of the leaves,
// the spacing inside each nested pattern (level 1), or the spacing between the nested patterns
// (level 2). Other combinations record nothing, and neither does a pattern without a star.
void UpdateManager::PatternNestedChangesFromSolver(Pattern* pattern, const BodyTransforms& bodies,
                                                   std::set<int32_t>& facesToTransform,
                                                   EntityChanges& changes,
                                                   GeometryChanges& bodyGeometry) {
  if (m_solver->GetEntityPatternStar(pattern) == nullptr) return;
  const auto [behaviour, level] = pattern->GetStructureObjectBehaviour();
  if (behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) {
    DetermineTransformsForLeafShapeChange(pattern, bodies, facesToTransform, changes);
  } else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1) {
    DetermineTransformsForChangedSpacing(pattern, bodies, facesToTransform, changes, bodyGeometry);
  } else if (behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 2) {
    OccurrenceTransforms transforms;
    if (dynamic_cast<RectangularPattern*>(pattern) != nullptr)
      DeterminePostSolvePatternChangesRectangular(pattern, bodies, facesToTransform, changes,
                                                  transforms, bodyGeometry);
    else if (dynamic_cast<CircularPattern*>(pattern) != nullptr)
      DeterminePostSolvePatternChangesCircular(pattern, bodies, facesToTransform, changes,
                                               transforms, bodyGeometry);
  }
}

// The key is the index of the centre geometry, which the callers match with the position of a
// member in its occurrence. A proxy without a solved change may still be entered; the callers pass
// over entries whose change kind is 0.
std::map<int, ChangedGeomData> UpdateManager::PatternProxyChangesFromSolver(Pattern* pattern) {
  std::map<int, ChangedGeomData> proxies;
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (star == nullptr) return proxies;
  for (int index : star->GetCentreGeometryIndices()) {
    Geometry* proxy = nullptr;
    if (!star->GetStarCentreGeometry(index, proxy) || proxy == nullptr) continue;
    ChangedGeomData change;
    GetGeometryTransformFromSolver(proxy, &change);
    proxies[index] = change;
  }
  return proxies;
}

// Drops whatever an earlier reader recorded for the entity before adding the new change, so the
// pattern's result replaces it instead of being laid over it. The entity is also marked as
// handled, whether or not it was before.
void UpdateManager::RecordPatternChange(int32_t entity, const ChangedGeomData& change,
                                        std::set<int32_t>& facesToTransform,
                                        EntityChanges& changes) {
  const ZEMBody body = m_session->EntityGetParentBody(entity);
  DeleteEntityChange(entity, &body, changes);
  changes.AddOrUpdateEntityChange(body, entity, change);
  facesToTransform.insert(entity);
}

void UpdateManager::DeleteEntityChange(int32_t entity, const ZEMBody* body,
                                       EntityChanges& changes) {
  const ZEMBody owner = body != nullptr ? *body : m_session->EntityGetParentBody(entity);
  if (owner.IsValid()) changes.RemoveEntityChange(owner, entity);
}

// Member m of every occurrence follows proxy m of the star's centre, so the occurrences have to
// list their members in one common order. A missing star, or one without proxies, leaves all
// recorded changes as they were.
void UpdateManager::DeterminePostSolvePatternChanges(Pattern* pattern, const BodyTransforms&,
                                                     std::set<int32_t>& facesToTransform,
                                                     EntityChanges& changes) {
  const std::map<int, ChangedGeomData> proxies = PatternProxyChangesFromSolver(pattern);
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (proxies.empty() || star == nullptr) return;
  const int centre = star->GetCentreOccurrenceNum();
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
    std::vector<Object*> members;
    pattern->GetOccurrence(i, members, true);
    Xform placement = Xform::Identity();
    if (members.empty() || !pattern->GetOccurrenceTransform(centre, i, placement)) continue;
    for (int m = 0; m < static_cast<int>(members.size()); ++m) {
      auto* reference = dynamic_cast<Reference*>(members[m]);
      const auto proxy = proxies.find(m);
      if (reference == nullptr || proxy == proxies.end() || proxy->second.GetChange() == 0)
        continue;
      const Xform solved = TransformOf(proxy->second);
      // Copying the proxy's change keeps its kind and any data beside the transform, which is the
      // one part that depends on the occurrence.
      ChangedGeomData change = proxy->second;
      change.SetTransform(i == centre ? solved : Conjugated(placement, solved));
      RecordPatternChange(reference->GetEntityTag(), change, facesToTransform, changes);
    }
  }
}

// Works two levels deep: the star's proxies describe one leaf, and their change is repeated in
// every occurrence j of every nested pattern i. Member m again goes with proxy m.
void UpdateManager::DetermineTransformsForLeafShapeChange(Pattern* pattern, const BodyTransforms&,
                                                          std::set<int32_t>& facesToTransform,
                                                          EntityChanges& changes) {
  const std::map<int, ChangedGeomData> proxies = PatternProxyChangesFromSolver(pattern);
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (proxies.empty() || star == nullptr) return;
  const int centre = star->GetCentreOccurrenceNum();
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
    Pattern* nested = SoleNestedPattern(pattern, i);
    Xform outer = Xform::Identity();
    if (nested == nullptr || !pattern->GetOccurrenceTransform(centre, i, outer)) continue;
    for (int j = 0; j < nested->GetOccurrenceCount(); ++j) {
      std::vector<Object*> members;
      nested->GetOccurrence(j, members, true);
      Xform inner = Xform::Identity();
      if (members.empty() || !nested->GetOccurrenceTransform(0, j, inner)) continue;
      Xform placement;
      Xform::Compose(placement, outer, inner);
      for (int m = 0; m < static_cast<int>(members.size()); ++m) {
        auto* reference = dynamic_cast<Reference*>(members[m]);
        const auto proxy = proxies.find(m);
        if (reference == nullptr || proxy == proxies.end() || proxy->second.GetChange() == 0)
          continue;
        ChangedGeomData change = proxy->second;
        change.SetTransform(Conjugated(placement, TransformOf(proxy->second)));
        RecordPatternChange(reference->GetEntityTag(), change, facesToTransform, changes);
      }
    }
  }
}

// Works out the placing once, for the nested pattern in the star's centre occurrence, and then
// carries each of its occurrence moves j over to occurrence j of the nested patterns. These
// therefore have to number their occurrences alike.
void UpdateManager::DetermineTransformsForChangedSpacing(Pattern* pattern,
                                                         const BodyTransforms& bodies,
                                                         std::set<int32_t>& facesToTransform,
                                                         EntityChanges& changes,
                                                         GeometryChanges& bodyGeometry) {
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (star == nullptr) return;
  Pattern* centreChild = SoleNestedPattern(pattern, star->GetCentreOccurrenceNum());
  if (centreChild == nullptr) return;
  OccurrenceTransforms transforms;
  bool placed = false;
  if (dynamic_cast<RectangularPattern*>(centreChild) != nullptr)
    placed = DeterminePostSolvePatternChangesRectangular(centreChild, bodies, facesToTransform,
                                                         changes, transforms, bodyGeometry);
  else if (dynamic_cast<CircularPattern*>(centreChild) != nullptr)
    placed = DeterminePostSolvePatternChangesCircular(centreChild, bodies, facesToTransform,
                                                      changes, transforms, bodyGeometry);
  // False means that the child has no star of its own, is staggered, or is neither a grid nor a
  // circle; the other nested patterns then stay untouched too, because there is no move to copy.
  if (!placed) return;
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
    Pattern* nested = SoleNestedPattern(pattern, i);
    Xform outer = Xform::Identity();
    if (nested == nullptr || !pattern->GetOccurrenceTransform(0, i, outer)) continue;
    DeterminePatternDefiningReferenceChanges(bodyGeometry, centreChild, nested, outer);
    for (int j = 0; j < nested->GetOccurrenceCount(); ++j) {
      const auto found = transforms.find(j);
      std::vector<Object*> members;
      nested->GetOccurrence(j, members, true);
      if (found == transforms.end() || members.empty() || IsIdentityTransform(found->second))
        continue;
      const ChangedGeomData change = TransformChange(Conjugated(outer, found->second));
      for (Object* member : members)
        if (auto* reference = dynamic_cast<Reference*>(member))
          RecordPatternChange(reference->GetEntityTag(), change, facesToTransform, changes);
    }
  }
}

// The geometry that defines a nested pattern has to move with it. Reference k of the child takes
// the solved move of reference k of the centre child, carried over by the transform. The centre
// child is skipped because it is the source, and lists of different length are not matched at all.
void UpdateManager::DeterminePatternDefiningReferenceChanges(GeometryChanges& bodyGeometry,
                                                             Pattern* centreChild, Pattern* child,
                                                             const Xform& transform) {
  if (child == centreChild) return;
  const std::vector<Reference*> centreReferences = DefiningReferences(centreChild);
  const std::vector<Reference*> references = DefiningReferences(child);
  if (centreReferences.size() != references.size()) return;
  for (size_t k = 0; k < references.size(); ++k) {
    if (centreReferences[k] == nullptr || references[k] == nullptr) continue;
    Geometry* geometry = m_solver->FindGeometry(centreReferences[k]->GetRefDefPair(), false);
    ChangedGeomData change;
    if (geometry == nullptr || GetGeometryTransformFromSolver(geometry, &change) == 0) continue;
    change.SetTransform(Conjugated(transform, TransformOf(change)));
    bodyGeometry[references[k]->GetEntityTag()] = change;
  }
}

// Finds the edit operation that carries the pattern's own tag. Without one both action lists come
// back empty, and the grid positions are then asked for without edits.
UpdateManager::PatternActions UpdateManager::GetPatternEditActions(Pattern* pattern) const {
  OperationsManager* operations = m_session->GetOperationsManager();
  if (operations == nullptr) return {};
  auto* edit =
      dynamic_cast<SolverEditPattern*>(operations->GetOperationByZEMTag(pattern->GetTag()));
  if (edit == nullptr || edit->GetType() != ZEM::OperationTypeEditPattern) return {};
  return {edit->GetPatternActions(), edit->GetSecondPatternActions()};
}

// Only a change of kind 1 is taken as the centre's rigid move; a missing star, centre or set, or
// any other kind, leaves the centre in place.
Xform UpdateManager::GetRigidTransformOfStarCentre(EntityPatternStarBase* star) {
  StarElement* centre = star != nullptr ? star->GetStarCentre() : nullptr;
  Set* set = centre != nullptr ? centre->GetMainSet() : nullptr;
  ChangedGeomData change;
  if (set == nullptr || GetGeometryTransformFromSolver(set, &change) != kTransformChange)
    return Xform::Identity();
  return TransformOf(change);
}

// Fills the solved spacing and direction of both axes. An axis without a reference stays at zero
// in both, so it adds nothing to the shift of an occurrence; this is how a pattern with one
// direction passes through the same formula.
void UpdateManager::PatternGetRectangularAxes(RectangularPattern* pattern,
                                              EntityPatternStarBase* star, double spacing[2],
                                              Vec direction[2]) {
  Reference* references[2] = {pattern->GetXDirectionReference(), pattern->GetYDirectionReference()};
  for (int k = 0; k < 2; ++k) {
    spacing[k] = 0;
    direction[k] = Vec(0, 0, 0);
    if (references[k] == nullptr) continue;
    if (k == 0)
      star->GetXSpacing(spacing[k]);
    else
      star->GetYSpacing(spacing[k]);
    Dir stored;
    if (!(k == 0 ? pattern->GetXDir(stored) : pattern->GetYDir(stored))) continue;
    // The stored direction is from before the solve, so it is turned by the solved move of its
    // reference. A shift of the reference has no effect on a direction.
    const Xform turn = SolvedMoveOf(*this, references[k]);
    const Dir turned = Xform::RotateDir(turn, Vec(stored.x, stored.y, stored.z));
    direction[k] = Vec(turned.x, turned.y, turned.z);
  }
}

// Collects occurrences whose grid cell shifts by the same amount. If the star puts one at (3, 0)
// where the pattern has (2, 0), and another at (5, 0) instead of (4, 0), both fall under shift (1,
// 0) and share one transform. Without an edit, or with a new spacing, every occurrence forms its
// own group.
std::vector<std::vector<int>> UpdateManager::PatternGroupOccurrencesByGridShift(
    RectangularPattern* pattern, EntityPatternStarBase* star, const double spacing[2],
    const PatternActions& actions) {
  std::vector<std::vector<int>> groups;
  const int count = pattern->GetOccurrenceCount();
  OperationsManager* operations = m_session->GetOperationsManager();
  const bool editing =
      operations != nullptr && operations->HasOperationsOfType(ZEM::OperationTypeEditPattern);
  if (!editing || spacing[0] != pattern->GetXSpacing() || spacing[1] != pattern->GetYSpacing()) {
    for (int o = 0; o < count; ++o) groups.push_back({o});
    return groups;
  }
  const EntityPatternStarBase::ActionList lists[2] = {actions.first, actions.second};
  std::map<std::pair<int, int>, std::vector<int>> byShift;
  for (int o = 0; o < count; ++o) {
    int gx = 0, gy = 0, x = 0, y = 0;
    bool flagged = false;
    star->GetOccurrenceGridPosition(o, gx, gy, flagged, lists);
    pattern->GetXYFromOccurrenceNum(o, x, y);
    // A group exists only once an occurrence is pushed into it, so none is empty, and the caller
    // can take the first one without a test.
    byShift[{gx - x, gy - y}].push_back(o);
  }
  for (auto& entry : byShift) groups.push_back(std::move(entry.second));
  return groups;
}

// Returns false for a pattern that is not a grid, is staggered or has no star. True means that the
// placing ran, not that each occurrence got a transform.
bool UpdateManager::DeterminePostSolvePatternChangesRectangular(
    Pattern* pattern, const BodyTransforms&, std::set<int32_t>& facesToTransform,
    EntityChanges& changes, OccurrenceTransforms& transforms, GeometryChanges& bodyGeometry) {
  const PatternActions actions = GetPatternEditActions(pattern);
  auto* grid = dynamic_cast<RectangularPattern*>(pattern);
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (grid == nullptr || grid->GetYStaggerType() != ZEM::StaggerTypeNone || star == nullptr)
    return false;
  double spacing[2];
  Vec direction[2];
  PatternGetRectangularAxes(grid, star, spacing, direction);
  const Xform centreMove = GetRigidTransformOfStarCentre(star);
  const int centre = star->GetCentreOccurrenceNum();
  const EntityPatternStarBase::ActionList lists[2] = {actions.first, actions.second};
  for (const std::vector<int>& group :
       PatternGroupOccurrencesByGridShift(grid, star, spacing, actions)) {
    const int first = group.front();
    int gx = 0, gy = 0;
    bool flagged = false;
    star->GetOccurrenceGridPosition(first, gx, gy, flagged, lists);
    Xform placement = Xform::Identity();
    if (flagged || !pattern->GetOccurrenceTransform(centre, first, placement)) continue;
    Xform move = Xform::Identity();
    // Steps are counted from the centre. With gx = 2, gy = 0 and a solved spacing of 12 the shift
    // is 24 along the first direction, whatever the spacing was before; the old one enters through
    // the placement.
    const Vec shift = direction[0] * (gx * spacing[0]) + direction[1] * (gy * spacing[1]);
    move.t[0] = shift.x;
    move.t[1] = shift.y;
    move.t[2] = shift.z;
    const Xform transform = PlacedFromCentre(move, centreMove, placement);
    for (int occurrence : group)
      ApplyOccurrenceTransform(pattern, occurrence, transform, facesToTransform, transforms,
                               changes, bodyGeometry);
  }
  return true;
}

bool UpdateManager::DeterminePostSolvePatternChangesCircular(
    Pattern* pattern, const BodyTransforms&, std::set<int32_t>& facesToTransform,
    EntityChanges& changes, OccurrenceTransforms& transforms, GeometryChanges& bodyGeometry) {
  const PatternActions actions = GetPatternEditActions(pattern);
  auto* circle = dynamic_cast<CircularPattern*>(pattern);
  EntityPatternStarBase* star = m_solver->GetEntityPatternStar(pattern);
  if (circle == nullptr || star == nullptr) return false;
  // The solved axis.
  Vec point;
  Dir stored;
  circle->GetAxis(point, stored);
  const Xform axisMove = SolvedMoveOf(*this, circle->GetAxisReference());
  // The axis direction is only rotated, while the axis point takes the full move, so a shifted
  // axis reference moves the centre of the circle.
  const Dir turned = Xform::RotateDir(axisMove, Vec(stored.x, stored.y, stored.z));
  const Vec axis(turned.x, turned.y, turned.z);
  const Vec through = Xform::TransformedPoint(axisMove, point);
  double angle = 0;
  star->GetAxisSpacing(angle);
  const Xform centreMove = GetRigidTransformOfStarCentre(star);
  const int centre = star->GetCentreOccurrenceNum();
  const EntityPatternStarBase::ActionList lists[2] = {actions.first, actions.second};
  for (int i = 0; i < pattern->GetOccurrenceCount(); ++i) {
    int k = 0, unused = 0;
    bool flagged = false;
    star->GetOccurrenceGridPosition(i, k, unused, flagged, lists);
    Xform placement = Xform::Identity();
    if (flagged || !pattern->GetOccurrenceTransform(centre, i, placement)) continue;
    // The turn by k spacings about the line through the solved axis point.
    Xform turn = Xform::Identity();
    Xform::SetRotationAngle(turn, axis, k * angle);
    // A bare rotation turns about the origin. Adding p - Rp holds the axis point still: for p =
    // (1, 0, 0) and half a turn about z, Rp is (-1, 0, 0), the offset is (2, 0, 0), and p lands on
    // itself. The rotation has to be set before this line.
    const Vec offset = through - Xform::RotateVec(turn, through);
    turn.t[0] = offset.x;
    turn.t[1] = offset.y;
    turn.t[2] = offset.z;
    ApplyOccurrenceTransform(pattern, i, PlacedFromCentre(turn, centreMove, placement),
                             facesToTransform, transforms, changes, bodyGeometry);
  }
  return true;
}

// Makes the given transform the sole change of the occurrence's faces and notes it in transforms
// for the caller. Each face is marked as handled even where it stays put.
void UpdateManager::ApplyOccurrenceTransform(
    Pattern* pattern, int occurrence, const Xform& transform, std::set<int32_t>& facesToTransform,
    OccurrenceTransforms& transforms, EntityChanges& changes, GeometryChanges& bodyGeometry) {
  transforms[occurrence] = transform;
  const bool identity = IsIdentityTransform(transform);
  const ChangedGeomData change = TransformChange(transform);
  std::vector<Reference*> faces;
  pattern->GetFilteredFacesFromOccurrence(occurrence, faces);
  for (Reference* face : faces) {
    if (face == nullptr) continue;
    const int32_t tag = face->GetEntityTag();
    const ZEMBody body = m_session->EntityGetParentBody(tag);
    DeleteEntityChange(tag, &body, changes);
    // An identity records nothing, but the earlier change has already been removed, so the face
    // ends up without one.
    if (!identity) changes.AddOrUpdateEntityChange(body, tag, change);
    facesToTransform.insert(tag);
  }
  // For member type 1 the occurrence is itself a pattern, and the geometry that defines it has to
  // move along. Here an identity is entered too, which makes bodyGeometry non-empty and so keeps
  // ApplySolvedChanges from reporting a pass that moved nothing.
  if (pattern->GetMemberObjectType() != 1) return;
  for (Reference* reference : DefiningReferences(SoleNestedPattern(pattern, occurrence)))
    if (reference != nullptr) bodyGeometry[reference->GetEntityTag()] = change;
}

}  // namespace ZEMUNIT015
