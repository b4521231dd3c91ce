// The manager's small services that the drag's path through the data expansion calls.
#include "configure/base/ConfigureRuleClusterBlendBehaviour.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/relationships/RelationshipFinder.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Pattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// The entity's face-pattern positions grouped by pattern; the patterns that other stages handle
// (not solved sparsely, or under an all-rigid parent) go to the list.
void ConfigureManager2::CollectPatternsOfEntity(int entity, FacePatternPositionMap& positions,
                                                std::vector<Pattern*>& patterns, bool find) {
  PatternPositionSet found;
  GetPatternPositionsOfEntity(entity, found, patterns, find);
  for (const PatternPosition& position : found) positions[position.GetPattern()].insert(position);
}

// The finder keeps only the visited pairs the run configured (the stage utility's work).
void ConfigureManager2::ReportConfiguredRdpsToRelationshipFinder() { RetainConfiguredVisitedRDPs(); }

// The manager keeps no rule records of found relations of its own: the finder's found relations
// become relations, equivalence classes and rules of the base's arrays, whose states the hand-over
// that follows (CreateOrUpdateFoundDataAndRules) brings up to date. Nothing is left to pass over.
void ConfigureManager2::UpdateFoundRelationRuleStates() {}

// The step's full form is the per-face store of what the solve decided.
void ConfigureManager2::RecordThicknessFaceRigidity() { StoreThicknessFaceRigidityResults(); }

// A relation supports the expansion when it holds on the model as it stands; a rigid relation
// always does, and so does an offset whose ends the analytic test cannot measure.
bool ConfigureManager2::IsRelationSupportable(Relation* relation) {
  if (relation == nullptr) return false;
  if (relation->GetType() == ZEM::RelationTypeRigid) return true;
  if (relation->GetType() == ZEM::RelationTypeOffset && relation->ContainsNonAnalyticReferences())
    return true;
  return relation->IsGeometricallySatisfied();
}

// A class the edit does not evaluate is locked when Fixed relations hold its member references
// (the head and relaxed members aside): by their boundary as soon as one fixes a boundary, else
// by an axis, else by a centre.
bool ConfigureManager2::IsLockedByFixedRelations(EquivalenceClass* cls,
                                                 ZEM::RelationSubtype& subtype,
                                                 std::vector<Relation*>* fixing) {
  if (cls == nullptr) return false;
  OperationsManager* operations = GetOperationsManager();
  if (operations != nullptr && operations->IsObjectBeingEvaluated(cls)) return false;
  bool fixed = false, boundary = false, axis = false;
  Reference* head = cls->GetHeadReference();
  for (Object* member : cls->GetMembers()) {
    auto* reference = dynamic_cast<Reference*>(member);
    if (reference == nullptr || reference == head || IsEquivalenceClassMemberRelaxed(member))
      continue;
    std::vector<Relation*> relations;
    reference->GetRelations(relations);
    for (Relation* relation : relations) {
      if (relation == nullptr || relation->GetType() != ZEM::RelationTypeFixed ||
          relation->IsRelaxed())
        continue;
      fixed = true;
      const ZEM::RelationSubtype by = relation->GetRelationSubtype(reference);
      boundary = boundary || by == ZEM::RelationSubtypeBoundary;
      axis = axis || by == ZEM::RelationSubtypeAxis;
      if (fixing != nullptr) fixing->push_back(relation);
    }
  }
  if (!fixed) return false;
  subtype = boundary ? ZEM::RelationSubtypeBoundary
            : axis   ? ZEM::RelationSubtypeAxis
                     : ZEM::RelationSubtypeCentre;
  return true;
}

// True when the reference has relations and every one of them joins entities that all lie on one
// and the same listed body.
bool ConfigureManager2::AreReferenceRelationsOnOneListedBody(Reference* reference) {
  if (reference == nullptr) return false;
  std::vector<Relation*> relations;
  reference->GetRelations(relations);
  if (relations.empty()) return false;
  for (Relation* relation : relations) {
    if (relation == nullptr) return false;
    ZEMBody body;
    bool first = true;
    for (Reference* end : relation->GetReferences()) {
      if (end == nullptr) return false;
      const int32_t entity = end->GetEntityTag();
      if (!IsEntityOnListedBody(entity, nullptr)) return false;
      const ZEMBody owner = ZEMBody::FromEntity(entity);
      if (first) body = owner;
      else if (!(owner == body)) return false;
      first = false;
    }
  }
  return true;
}

}  // namespace ZEMUNIT015
