// Profile and sketch edges bound by symmetric or offset relations, or by one equivalence
// class, to other profile or sketch edges: when the solver moved one, its partners get the
// same change (mirrored, or as a translation by the operation's value) even where the solver
// did not report them. A breadth-first walk from the operations' seeds writes a derived change
// for every partner into the changes map before the face changer builds its operations.
#include <lithocore/lx.h>

#include <algorithm>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/EdgeChangePropagationContext.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverOperation.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The entity a change of the reference's entity is filed under: a profile edge's own key, a
// sketch edge itself; false for anything else.
bool ChangeKeyOf(EdgeChangePropagationContext& context, int32_t entity, int32_t& key) {
  if (context.updateManager != nullptr &&
      context.updateManager->EntityIsProfileEdge(entity, &key) && key != 0)
    return true;
  if (context.session->EntityIsSketchEdge(entity)) {
    key = entity;
    return true;
  }
  return false;
}

bool IsStraight(Interaction* session, int32_t entity) {
  return session->GetLXUtils().TopolAskGeometryClass(entity) == LX_CLASS_line;
}

Geometry* SolverGeometryOf(EdgeChangePropagationContext& context, const RefDefPair& pair) {
  Solver* solver = context.updateManager != nullptr ? context.updateManager->GetSolver() : nullptr;
  return solver != nullptr ? solver->FindGeometry(pair, false) : nullptr;
}

// Files the partner's change under its change key; the partner joins the next wave.
void StorePartnerChange(EdgeChangePropagationContext& context, const RefDefPair& partner,
                        ChangedGeomData change, std::vector<RefDefPair>& next) {
  // The copied change may still carry the seed's solver geometry; this line sets it to the
  // partner's own, or to null when there is no solver to ask.
  change.SetSolverGeom(SolverGeometryOf(context, partner));
  int32_t key = 0;
  if (!ChangeKeyOf(context, partner.first, key)) {
    // Relations and classes among profile and sketch edges hold nothing else.
    return;
  }
  (*context.changes)[key] = change;
  // The change is filed before the partner is queued, because the next wave reads it back from the
  // map through GetSeedChange.
  next.push_back(partner);
}

}  // namespace

void FaceChanger::PropagateProfileAndSketchEdgeChanges(ChangeMap& changes, UpdateManager*,
                                                       ChangeMap* extraChanges) {
  // Only profiles and 3D sketches carry edge relations to follow.
  if (interaction->GetProfiles().empty() && interaction->GetSketches().empty()) return;
  EdgeChangePropagationContext context;
  context.session = interaction;
  context.updateManager = updateManager;
  context.faceChanger = this;
  // The context points at the caller's maps, so derived changes land straight in changes.
  // extraChanges may be null, in which case symmetric relations are not followed.
  context.changes = &changes;
  context.extraChanges = extraChanges;
  PropagateEdgeChangesBreadthFirst(context);
}

// Each pass handles one wave and collects the next. The whole wave is marked visited before its
// first seed is handled, so two seeds of one wave that are partners do not overwrite each other's
// change.
void FaceChanger::PropagateEdgeChangesBreadthFirst(EdgeChangePropagationContext& context) {
  std::vector<RefDefPair> wave;
  std::set<int32_t> entities;
  std::map<int32_t, std::vector<int>> transformOperations;
  CollectPropagationSeeds(context, wave, entities, transformOperations);
  context.visited.clear();
  context.processedClasses.clear();
  while (!wave.empty()) {
    context.visited.insert(wave.begin(), wave.end());
    std::vector<RefDefPair> next;
    for (const RefDefPair& seed : wave) {
      int32_t key = 0;
      Reference* reference = nullptr;
      ChangedGeomData change;
      if (GetSeedChange(context, seed, transformOperations, key, reference, change))
        PropagateChangeOfReference(context, reference, change, key, next);
    }
    // When the relations give no more partners, the walk restarts from one unvisited entity; the
    // break lets everything bound to it be reached before another is tried. The restart entity
    // becomes visited with the next wave even when it has no change to pass on, so the loop comes
    // to an end.
    if (next.empty()) {
      // Every profile or sketch entity of the changes is reached once.
      for (int32_t entity : entities)
        if (context.visited.count(RefDefPair(entity, nullptr)) == 0) {
          next.emplace_back(entity, nullptr);
          break;
        }
    }
    wave.swap(next);
  }
}

// Seeds come from the operations, entities from the keys of the changes map. The entities are
// gathered before the walk, since StorePartnerChange adds keys to that map as it goes.
void FaceChanger::CollectPropagationSeeds(EdgeChangePropagationContext& context,
                                          std::vector<RefDefPair>& seeds,
                                          std::set<int32_t>& entities,
                                          std::map<int32_t, std::vector<int>>& transformOperations) {
  seeds.clear();
  entities.clear();
  if (OperationsManager* operations = interaction->GetOperationsManager()) {
    operations->GetSeedData(seeds);
    std::vector<Object*> objects;
    operations->GetOperationEntities(objects);
    // PropagateChangeThroughRelations skips a relation found in this set, so a relation that is
    // itself operated on hands no change to its partners.
    context.excluded.insert(objects.begin(), objects.end());
  }
  // A changed swept face is listed by the profile entity it came from, a sketch edge by itself;
  // other keys of the map add no entity.
  for (const auto& entry : *context.changes) {
    int32_t profileEntity = 0;
    if (updateManager != nullptr &&
        updateManager->EntityIsProfileSweptFace(entry.first, &profileEntity) && profileEntity != 0)
      entities.insert(profileEntity);
    else if (interaction->EntityIsSketchEdge(entry.first))
      entities.insert(entry.first);
  }
  CollectTransformOperationsByEntity(transformOperations);
}

void FaceChanger::CollectTransformOperationsByEntity(
    std::map<int32_t, std::vector<int>>& transformOperations) {
  // The two lists run in step, face i belonging to operation i; the shorter one bounds the loop.
  const size_t count = std::min(deferredOperations.size(), deferredFaces.size());
  for (size_t i = 0; i < count; ++i) {
    const KWMFaceChangeData* operation = deferredOperations[i];
    if (operation == nullptr || operation->GetKind() != KWM_change_transform_c) continue;
    const KWMFaceChangeType type = operation->GetType();
    // A transform operation of another type is not listed, so the seed's change then comes from
    // the changes map.
    if (type != KWMFaceChangeTypeDragScaleValue && type != KWMFaceChangeTypeFromOperationLimit &&
        type != KWMFaceChangeTypeTransform)
      continue;
    transformOperations[deferredFaces[i]].push_back(static_cast<int>(i));
  }
}

// A transform already put in a deferred operation wins over the record in the changes map. False
// means that the seed passes nothing on, for want of a key, a reference, a readable transform or a
// change.
bool FaceChanger::GetSeedChange(EdgeChangePropagationContext& context, const RefDefPair& seed,
                                const std::map<int32_t, std::vector<int>>& transformOperations,
                                int32_t& key, Reference*& reference, ChangedGeomData& change) {
  if (!ChangeKeyOf(context, seed.first, key)) return false;
  reference = interaction->FindInReferenceMap(seed, false);
  if (reference == nullptr) return false;
  const auto listed = transformOperations.find(key);
  if (listed != transformOperations.end() && !listed->second.empty()) {
    // With several operations on one face the first in list order decides: of the indices 2 and 5,
    // the operation at 2 is read.
    const KWMFaceChangeData* operation = deferredOperations[listed->second.front()];
    LX_TRANSF_sf_t matrix{};
    if (!interaction->GetLXUtils().TransfAsk(operation->GetFaceChange().data.transform.transform,
                                             matrix))
      return false;
    // The record is started afresh, so it holds the operation's transform and nothing from the
    // solver's own record.
    change = ChangedGeomData();
    change.SetChange(ChangedGeomData::kTransform);
    change.SetTransform(matrix);
    return true;
  }
  const auto found = context.changes->find(key);
  if (found == context.changes->end()) return false;
  change = found->second;
  return true;
}

// The reference's own relations and those found through its equivalence class are walked as one
// list, and the class members follow. For a partner reached both ways, the change from the class
// is therefore the one left in the map.
bool FaceChanger::PropagateChangeOfReference(EdgeChangePropagationContext& context,
                                             Reference* reference, const ChangedGeomData& change,
                                             int32_t key, std::vector<RefDefPair>& next) {
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  EquivalenceClass* equivalenceClass = reference->GetEquivalenceClass(0);
  if (equivalenceClass != nullptr) {
    std::vector<Relation*> ofClass;
    equivalenceClass->FindRelations(ofClass);
    relations.insert(relations.end(), ofClass.begin(), ofClass.end());
  }
  PropagateChangeThroughRelations(context, reference, change, key, relations, next);
  PropagateChangeToEquivalentReferences(context, reference, change, key, equivalenceClass, next);
  return true;
}

// An offset partner gets the operation's translation when the edge is straight and the change
// unscaled, and a plain copy when the change is scaled. A symmetric partner gets the transform
// mirrored in the relation's plane.
bool FaceChanger::PropagateChangeThroughRelations(EdgeChangePropagationContext& context,
                                                  Reference* reference,
                                                  const ChangedGeomData& change, int32_t key,
                                                  const std::vector<Relation*>& relations,
                                                  std::vector<RefDefPair>& next) {
  // A reshaped b-curve profile has no rigid motion to hand on.
  if ((change.GetChange() & ChangedGeomData::kBcurve) != 0) return true;
  LXUtils& lx = interaction->GetLXUtils();
  const RefDefPair pair = reference->GetRefDefPair();
  const bool unscaled = !LXUtils::XformIsScaled(change.GetTransform());
  const bool straight = IsStraight(interaction, pair.first);
  Solver* solver = updateManager != nullptr ? updateManager->GetSolver() : nullptr;
  for (Relation* relation : relations) {
    if (relation == nullptr || context.excluded.count(relation) != 0) continue;
    // The connections are asked only about a relation the solver does not hold: an offset
    // represented by a configure connection is left out unless it was solved.
    const bool solved = solver != nullptr && solver->GetSolverRelation(relation) != nullptr;
    if (!solved && connections->GetConfigureConnectionRepresentingOffsetRelation(relation) != nullptr)
      continue;
    if (FoundDataMember::IsMembershipRelaxed(reference, relation)) continue;

    const ZEM::RelationType type = relation->GetType();
    Vec planePoint;
    Dir planeNormal;
    if (type == ZEM::RelationTypeOffset) {
      // An unscaled motion of a curved edge is not passed to its offset partner; a scaled change
      // is, whether the edge is straight or not.
      if (unscaled && !straight) continue;
    } else if (type == ZEM::RelationTypeSymmetric) {
      // The plane is the relation's third reference. The mirroring uses the plane's geometry as it
      // stands, so the relation is followed only if extraChanges has no entry for the plane or one
      // whose transform is the identity. A plane that belongs to an instance is passed over.
      Reference* plane = relation->GetReference(2);
      if (plane == nullptr || plane->GetInstance() != nullptr || context.extraChanges == nullptr)
        continue;
      const auto moved = context.extraChanges->find(plane->GetEntityTag());
      if (moved != context.extraChanges->end()) {
        const Xform planeChange = Xform::FromMatrix4x4(&moved->second.GetTransform().matrix[0][0]);
        if (!Xform::IsIdentityRotation(planeChange, false) || !Xform::HasNoTranslation(planeChange))
          continue;
      }
      lx.GetAnalyticData(plane->GetEntityTag(), nullptr, nullptr, &planePoint, &planeNormal,
                         nullptr, nullptr, nullptr, nullptr, nullptr);
    } else {
      continue;
    }

    int count = 0;
    std::vector<RefDefPair> firsts;
    std::vector<RefDefPair> seconds;
    relation->GetPairsThatSatisfyRelation(count, firsts, seconds);
    const size_t pairs = std::min(firsts.size(), seconds.size());
    for (size_t i = 0; i < pairs; ++i) {
      RefDefPair partner;
      // The reference may stand on either side of a pair and is matched by entity alone; the
      // partner is the opposite entry. With firsts {a, c}, seconds {b, a} and the reference on a,
      // the partners are b and c.
      if (pair.first == seconds[i].first)
        partner = firsts[i];
      else if (pair.first == firsts[i].first)
        partner = seconds[i];
      else
        continue;
      // The visited set holds this wave and the earlier ones, not the partners just queued, so
      // within one wave a later relation can overwrite the change an earlier one filed.
      if (partner.first == 0 || context.visited.count(partner) != 0) continue;
      Reference* partnerReference = interaction->FindInReferenceMap(partner, false);
      if (partnerReference == nullptr ||
          FoundDataMember::IsMembershipRelaxed(partnerReference, relation))
        continue;
      // If no translation or mirrored transform can be had, the partner keeps this plain copy of
      // the seed's change.
      ChangedGeomData derived = change;
      if (type == ZEM::RelationTypeOffset && unscaled && straight) {
        LX_TRANSF_sf_t translation{};
        if (GetTranslationByOperationValue(derived.GetLXTransformTag(updateManager), key,
                                           translation))
          derived.SetTransform(translation);
      } else if (type == ZEM::RelationTypeSymmetric) {
        LX_TRANSF_sf_t mirrored{};
        if (lx.TransfCompose(change.GetTransform(), planePoint, planeNormal, mirrored))
          derived.SetTransform(mirrored);
      }
      StorePartnerChange(context, partner, derived, next);
    }
  }
  return true;
}

bool FaceChanger::PropagateChangeToEquivalentReferences(EdgeChangePropagationContext& context,
                                                        Reference* reference,
                                                        const ChangedGeomData& change,
                                                        int32_t key,
                                                        EquivalenceClass* equivalenceClass,
                                                        std::vector<RefDefPair>& next) {
  const RefDefPair pair = reference->GetRefDefPair();
  // This test stands before the class is marked as processed, so another of its references can
  // still pass a change on later in the walk.
  if (UpdateManager::IsTransformWithinSymmetry(pair.first, change)) return true;
  // The insert comes last in the condition, so a relaxed membership does not mark the class. The
  // first reference to get this far handles the class, once for the whole walk.
  if (equivalenceClass == nullptr ||
      FoundDataMember::IsMembershipRelaxed(reference, equivalenceClass) ||
      !context.processedClasses.insert(equivalenceClass).second)
    return true;
  bool translate = false;
  LX_TRANSF_sf_t translation{};
  ChangedGeomData base = change;
  // One translation is worked out from the seed and shared by the members; it is not derived again
  // for each member's own geometry.
  if (!LXUtils::XformIsScaled(change.GetTransform()) && IsStraight(interaction, pair.first))
    translate = GetTranslationByOperationValue(base.GetLXTransformTag(updateManager), key,
                                               translation);
  for (Object* member : equivalenceClass->GetMembers()) {
    auto* memberReference = dynamic_cast<Reference*>(member);
    if (memberReference == nullptr) continue;
    const RefDefPair memberPair = memberReference->GetRefDefPair();
    if (context.visited.count(memberPair) != 0 ||
        FoundDataMember::IsMembershipRelaxed(memberReference, equivalenceClass))
      continue;
    ChangedGeomData derived = change;
    if (translate) derived.SetTransform(translation);
    StorePartnerChange(context, memberPair, derived, next);
  }
  return true;
}

// The translation is made from the given transform, the new value of operation 0 and the key.
// Without that operation or a readable value the result is false, and the callers keep the
// transform they have.
bool FaceChanger::GetTranslationByOperationValue(int32_t transform, int32_t key,
                                                 LX_TRANSF_sf_t& matrix) {
  OperationsManager* operations = interaction->GetOperationsManager();
  SolverOperation* first = operations != nullptr ? operations->GetOperation(0) : nullptr;
  if (first == nullptr) return false;
  double value = 0.0;
  if (first->GetNewValue(value) != ZEM::ResultTypeSuccess) return false;
  LXUtils& lx = interaction->GetLXUtils();
  int32_t translation = 0;
  if (!lx.TransfCreateTranslationFrom(transform, value, key, translation)) return false;
  // The matrix is read out before the temporary translation is deleted, and the deletion happens
  // even when the read fails.
  const bool read = lx.TransfAsk(translation, matrix);
  lx.EntityDelete(translation);
  return read;
}

}  // namespace ZEMUNIT015
