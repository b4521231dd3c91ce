/*
 * Sorts references by geometry and builds coplanar, concentric and coplaxis classes from them,
 * then turns the classes into relations. Coplanar and concentric references join the first class
 * that admits them or start a new one. Coplaxis classes are built per defining reference, with
 * axes parallel to it held back until the planes are known. Classes are raw pointers owned by the
 * list that holds them; those with fewer than two members are deleted and the rest pass to the
 * caller.
 */
#include "finders/relations/RelationClassFinder.h"

#include <lithocore/lx.h>
#include <zem/StaticData.h>

#include <set>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationClass.h"
#include "finders/relations/RelationClassCoplaxis.h"
#include "finders/relations/RelationFinderInfo.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A torus passes both this test and the axial one, so it can join classes of all three kinds.
bool IsPlanarGeometryClass(int32_t geometryClass) {
  return geometryClass == LX_CLASS_plane || geometryClass == LX_CLASS_torus;
}

bool IsAxialGeometryClass(int32_t geometryClass) {
  return geometryClass == LX_CLASS_circle || geometryClass == LX_CLASS_cyl ||
         geometryClass == LX_CLASS_cone || geometryClass == LX_CLASS_torus;
}

// The flag starts as false, so a callback that leaves it alone lets the work go on.
bool Aborted(ZEM::CodePosition position) {
  bool abort = false;
  ZEM::StaticData::SetAbortableCodePositionReached(position, abort);
  return abort;
}

// A linear search that keeps the order of first appearance.
void AppendOnce(std::vector<RefDefPair>& list, const RefDefPair& pair) {
  for (const RefDefPair& listed : list)
    if (listed == pair) return;
  list.push_back(pair);
}

void DeleteAll(std::vector<RelationClass*>& classes) {
  for (RelationClass* relationClass : classes) delete relationClass;
  classes.clear();
}

}  // namespace

bool RelationClassFinder::IsDetachedReference(Interaction* session, const RefDefPair& reference,
                                              ZEMBody& body) {
  return RelationClass::IsDetached(session, reference, body);
}

int32_t RelationClassFinder::AskReferenceGeometry(const RefDefPair& reference, Vec* position,
                                                  Dir* direction) {
  return RelationClass::AskGeometry(m_interaction, reference, position, direction);
}

// Behaviour is looked up for plain references alone, since CanAddReferenceCommon() does not read
// it for detached ones. If the lookup fails, the default of Admission stays.
RelationClassFinder::Admission RelationClassFinder::AdmissionOf(const RefDefPair& reference) {
  Admission admission;
  ZEMBody body;
  admission.detached = IsDetachedReference(m_interaction, reference, body);
  admission.body = body;
  ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
  if (!admission.detached &&
      Reference::FindBehaviourForEntity(m_interaction, reference.first, behaviour))
    admission.behaviour = behaviour;
  return admission;
}

// Asks without adding; the caller must follow with AddReference().
bool RelationClassFinder::Offer(RelationClass& relationClass, const RefDefPair& reference) {
  const Admission admission = AdmissionOf(reference);
  return relationClass.CanAddReference(reference, admission.detached, admission.body,
                                       admission.behaviour);
}

// Returns true also when a class already holds the reference, so the caller does not start another
// for it. The first class that admits it wins, which makes the outcome depend on list order.
bool RelationClassFinder::AddToExistingClass(const RefDefPair& reference,
                                             std::vector<RelationClass*>& classes) {
  for (RelationClass* relationClass : classes) {
    if (relationClass->ContainsReference(reference)) return true;
    if (Offer(*relationClass, reference)) {
      relationClass->AddReference(reference);
      return true;
    }
  }
  return false;
}

void RelationClassFinder::CollectCoplaxisReferences(GeometricFindOptions& options,
                                                    std::vector<RefDefPair>& out) {
  for (Reference* reference : options.GetCoplaxisReferences()) {
    if (reference == nullptr) continue;
    const RefDefPair pair(reference->GetEntityTag(), reference->GetInstance());
    AppendOnce(out, pair);
    // An instance reference whose entity lies on a valid body also serves as a plain defining
    // reference, because a class cannot mix plain and detached members.
    if (pair.second != nullptr && ZEMBody::FromEntity(pair.first).IsValid())
      AppendOnce(out, RefDefPair(pair.first, nullptr));
  }
}

// Fills the three lists in input order. Without options no reference is filtered out. Axial
// references go to both the concentric and the coplaxis list.
void RelationClassFinder::SortReferencesByGeometry(const std::vector<RefDefPair>& references,
                                                   GeometricFindOptions* options,
                                                   std::vector<RefDefPair>& planar,
                                                   std::vector<RefDefPair>& concentric,
                                                   std::vector<RefDefPair>& coplaxis) {
  LXUtils& lx = m_interaction->GetLXUtils();
  // taken drops repeated inputs, while met also remembers plain twins. For (7, A) and (7, B) the
  // list becomes (7, A), (7, null), (7, B).
  std::set<RefDefPair, RefDefPairLessThan> taken;
  std::set<RefDefPair, RefDefPairLessThan> met;
  for (const RefDefPair& reference : references) {
    if (!taken.insert(reference).second) continue;
    // Recorded before the options are asked, so a plain reference they have rejected is not
    // brought back by a later instance of the same entity.
    met.insert(reference);
    const int32_t geometryClass = lx.EntityAskGeometryClass(reference.first);
    if (options != nullptr &&
        (!options->ShouldFindIncludeVirtualGeom(reference.first, reference.second) ||
         !options->IsGeometryTypeWanted(geometryClass)))
      continue;
    std::vector<RefDefPair> list{reference};
    // A reference seen through an instance brings its plain twin along, once.
    const RefDefPair plain(reference.first, nullptr);
    if (reference.second != nullptr && met.insert(plain).second) list.push_back(plain);
    if (IsPlanarGeometryClass(geometryClass)) planar.insert(planar.end(), list.begin(), list.end());
    if (IsAxialGeometryClass(geometryClass)) {
      concentric.insert(concentric.end(), list.begin(), list.end());
      coplaxis.insert(coplaxis.end(), list.begin(), list.end());
    }
  }
}

// Places one axis in a class whose plane it shares, or starts a class with it. Ownership of the
// new class either passes to classes or ends here.
void RelationClassFinder::AddToCoplaxisClass(int level, const RefDefPair& reference,
                                             const RefDefPair& defining,
                                             const Dir& definingDirection,
                                             std::vector<RelationClass*>& classes,
                                             std::vector<RefDefPair>& parallel) {
  const Admission admission = AdmissionOf(reference);
  Dir direction;
  AskReferenceGeometry(reference, nullptr, &direction);
  // A parallel axis fixes no plane, so it is left for the caller to offer once the classes exist.
  if (Dir::IsParallel(direction, definingDirection)) {
    parallel.push_back(reference);
    return;
  }
  auto* fresh = new RelationClassCoplaxis(m_interaction, level, defining);
  // CanAddReference() would accept anything while the class has no members. The common test still
  // compares the reference with the body and instance of the defining reference.
  if (!fresh->CanAddReferenceCommon(reference, admission.detached, admission.body,
                                    admission.behaviour)) {
    delete fresh;
    return;
  }
  // Adding the axis makes the new class compute its plane, which is then compared with the
  // existing ones.
  fresh->AddReference(reference);
  Vec freshPosition;
  Dir freshDirection;
  fresh->GetPlane(freshPosition, freshDirection);
  bool placed = false;
  for (RelationClass* relationClass : classes) {
    Vec position;
    Dir normal;
    relationClass->GetPlane(position, normal);
    if (!ArePlanesCoincident(position, normal, freshPosition, freshDirection)) continue;
    if (relationClass->ContainsReference(reference)) {
      placed = true;
      break;
    }
    // A coincident plane is not enough: a class tied to another body refuses, and the search goes
    // on.
    if (relationClass->CanAddReference(reference, admission.detached, admission.body,
                                       admission.behaviour)) {
      relationClass->AddReference(reference);
      placed = true;
      break;
    }
  }
  if (placed)
    delete fresh;
  else
    classes.push_back(fresh);
}

// Handles the defining references in turn, with classes kept from earlier ones still in the list.
void RelationClassFinder::FindCoplaxisClasses(int level,
                                              const std::vector<RefDefPair>& coplaxisReferences,
                                              const std::vector<RefDefPair>& axial,
                                              std::vector<RelationClass*>& classes) {
  for (const RefDefPair& defining : coplaxisReferences) {
    Dir definingDirection;
    AskReferenceGeometry(defining, nullptr, &definingDirection);
    std::vector<RefDefPair> parallel;
    for (const RefDefPair& reference : axial)
      AddToCoplaxisClass(level, reference, defining, definingDirection, classes, parallel);
    // Runs after the other axes, when the planes are fixed, and has no break, so one axis may join
    // several classes. With a defining direction along z and a class in the plane y = 0, an axis
    // along z through (3, 0, 0) fits and one through (3, 1, 0) does not.
    for (const RefDefPair& reference : parallel)
      for (RelationClass* relationClass : classes)
        if (Offer(*relationClass, reference)) relationClass->AddReference(reference);
    // Single-member classes are removed before the next defining reference, so it cannot add to
    // them.
    std::vector<RelationClass*> kept;
    for (RelationClass* relationClass : classes) {
      if (relationClass->GetReferenceCount() < 2)
        delete relationClass;
      else
        kept.push_back(relationClass);
    }
    classes.swap(kept);
  }
}

// Appends classes of at least two members to out, and the caller must delete them. This also holds
// after an abort, when the classes built so far are still handed over.
ZEM::ResultType RelationClassFinder::FindRelationClassesWithin(int level,
                                                               std::vector<RefDefPair>& references,
                                                               std::vector<RelationClass*>& out) {
  GeometricFindOptions* options = m_interaction->GetGeometricFindOptions();
  std::vector<RefDefPair> coplaxisReferences;
  if (options != nullptr) CollectCoplaxisReferences(*options, coplaxisReferences);
  std::vector<RefDefPair> planar;
  std::vector<RefDefPair> concentric;
  std::vector<RefDefPair> axial;
  SortReferencesByGeometry(references, options, planar, concentric, axial);

  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::vector<RelationClass*> coplanarClasses;
  std::vector<RelationClass*> concentricClasses;
  std::vector<RelationClass*> coplaxisClasses;
  // One pass per kind: each reference joins the first class that takes it or starts one.
  const auto build = [&](const std::vector<RefDefPair>& list, ZEM::CodePosition position,
                         ZEM::RelationType type, std::vector<RelationClass*>& classes) {
    for (const RefDefPair& reference : list) {
      if (Aborted(position)) {
        result = ZEM::ResultTypeAborted;
        return;
      }
      if (AddToExistingClass(reference, classes)) continue;
      // Not null, because build() is called with the coplanar and concentric types alone.
      RelationClass* fresh = RelationClass::Create(m_interaction, type, level);
      fresh->AddReference(reference);
      classes.push_back(fresh);
    }
  };
  build(planar, ZEM::CodePositionCoplanarRelationClass, ZEM::RelationTypeCoPlanar, coplanarClasses);
  if (result == ZEM::ResultTypeSuccess)
    build(concentric, ZEM::CodePositionConcentricRelationClass, ZEM::RelationTypeConcentric,
          concentricClasses);
  if (result == ZEM::ResultTypeSuccess)
    FindCoplaxisClasses(level, coplaxisReferences, axial, coplaxisClasses);

  for (std::vector<RelationClass*>* list :
       {&coplanarClasses, &concentricClasses, &coplaxisClasses}) {
    for (RelationClass* relationClass : *list) {
      // One member has nothing to be related to.
      if (relationClass->GetReferenceCount() > 1)
        out.push_back(relationClass);
      else
        delete relationClass;
    }
  }
  return result;
}

// Builds the classes, then generates and releases them one by one.
ZEM::ResultType RelationClassFinder::FindEquivalentRelationsWithin(
    int level, std::vector<RefDefPair>& references, RelationFinderInfo& run,
    FoundRelationDataArray& out) {
  std::vector<RelationClass*> classes;
  ZEM::ResultType result = FindRelationClassesWithin(level, references, classes);
  if (result != ZEM::ResultTypeSuccess) {
    // An aborted search may still have delivered classes, which have to be freed here.
    DeleteAll(classes);
    return result;
  }
  for (RelationClass* relationClass : classes) {
    // After an abort the loop goes on without generating, so that the remaining classes are still
    // deleted.
    if (result == ZEM::ResultTypeSuccess) {
      relationClass->GenerateMinimalRelationSet(run, out);
      run.GetFoundRelations().AppendUnmarkedWanted(out);
      // An abort inside GenerateMinimalRelationSet() ends its loop but is not reported in its
      // count; this poll is what turns a stop into a result.
      if (Aborted(ZEM::CodePositionAfterRelationClass)) result = ZEM::ResultTypeAborted;
    }
    delete relationClass;
  }
  return result;
}

}  // namespace ZEMUNIT015
