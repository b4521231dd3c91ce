// Coplaxis planes of found relationships: the plane through the axes of same-axis groups, found
// through its members' references and reused, merged when the members span several, and bound
// by relations: Perpendicular to each coplaxis reference (a relative-angle rule instead where
// two fixed directions would forbid it during configure) and Coincident with each member.
#include <algorithm>
#include <set>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FrameworkObjectRequest.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/GeometryData.h"
#include "finders/relationships/RelationshipFinder.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "model/structure/Relation.h"
#include "model/structure/RelationDefData.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A null result pointer is allowed: the caller then has just the returned bool to go by.
void SetResult(ZEM::ResultType* result, ZEM::ResultType value) {
  if (result != nullptr) *result = value;
}

using Bound = std::vector<std::pair<Reference*, ZEM::RelationSubtype>>;

// The one reference filed under the pair; null unless there is one.
Reference* FirstReference(Interaction* session, int32_t tag, Instance* instance) {
  std::vector<Reference*> found;
  session->FindInReferenceMap(tag, instance, found);
  return found.empty() ? nullptr : found.front();
}

// A lookup that creates nothing. Pairs without a filed reference are left out, so the result can
// be shorter than the input and its positions must not be matched against those of the pairs.
void DirectionReferences(Interaction* session, const std::vector<RefDefPair>& pairs,
                         std::vector<Reference*>& out) {
  out.clear();
  for (const RefDefPair& pair : pairs)
    if (Reference* reference = FirstReference(session, pair.first, pair.second))
      out.push_back(reference);
}

}  // namespace

// Works in three steps that depend on each other: collect the members' references and the planes
// that already hold them, settle on one plane by creating or merging, then tie it down with
// relations. The relationships learn of the objects at the very end.
bool RelationshipFinder::CreateOrGetCoplaxisPlane(FoundRelationship* relationship,
                                                  std::vector<ConfigureRuleCluster>& clusters,
                                                  ZEM::ResultType* result) {
  SetResult(result, ZEM::ResultTypeSuccess);
  if (relationship == nullptr ||
      relationship->GetType() != ZEM::GeometricFindRelationshipTypeCoplaxis) {
    SetResult(result, ZEM::ResultTypeFailure);
    return false;
  }
  // A relationship that already has its objects, or that has no coplaxis references to build on,
  // counts as done: the result stays Success and nothing is made.
  if (!relationship->GetFrameworkObjects().empty() ||
      relationship->GetAuxiliarRefDefPairArray().empty())
    return true;
  // This relationship's own plane is the measure for the whole request: its point and direction
  // serve the search for existing planes, the creation of a new one and the comparison with
  // relationships that might be absorbed.
  const GeometryData plane = relationship->GetAuxiliaryGeomery();
  if (plane.GetEffectiveGeomType() != ZEM::GeometricFindGeometryTypePlane) {
    SetResult(result, ZEM::ResultTypeFailure);
    return false;
  }
  FrameworkObjectRequest request;
  IncludeFoundRelationship(request, relationship);
  // The same pairs are held twice: the vector gives a fixed order for the relations, the set a
  // quick test of whether another relationship shares one of them.
  std::vector<RefDefPair> auxiliaryPairs = relationship->GetAuxiliarRefDefPairArray();
  std::set<RefDefPair, RefDefPairLessThan> auxiliarySet(auxiliaryPairs.begin(),
                                                        auxiliaryPairs.end());
  std::vector<CoplaxisPlane*> found;
  std::set<CoplaxisPlane*> seen;
  CoplaxisPlane* coplaxis = nullptr;
  // The short circuit keeps the order: the second call needs the planes that the first one
  // collected in found.
  if (!CollectCoplaxisPlaneMemberObjects(request, found, seen, auxiliaryPairs, auxiliarySet, plane,
                                         result) ||
      !CreateOrMergeCoplaxisPlane(request, found, seen, &coplaxis, auxiliaryPairs, auxiliarySet,
                                  plane, result))
    return false;
  // Having no plane is not a failure. It happens for a redundant request that met no existing
  // plane, or when no coplaxis reference is filed yet. The relationship then stays without
  // framework objects.
  if (coplaxis == nullptr) return true;
  if (!ProcessCoplaxisPlaneRelations(request, &coplaxis, auxiliaryPairs, auxiliarySet, clusters,
                                     result))
    return false;
  // Created objects are handed to the manager only after the relations have succeeded, so a failed
  // request registers none of them here.
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  for (Object* object : request.createdObjects) objects.AddCreatedObject(object);
  // Each absorbed relationship gets the same list, the plane first and its relations after it. A
  // later call for any of them then ends at the check for existing objects.
  for (FoundRelationship* absorbed : request.foundRelationships)
    absorbed->SetFrameworkObjects(request.coplaxisObjects);
  return true;
}

// Runs in passes. A pass turns the waiting members into references and looks up the planes holding
// them; during configure it then follows those planes to further same-axis groups, whose
// relationships supply the members of the next pass.
bool RelationshipFinder::CollectCoplaxisPlaneMemberObjects(
    FrameworkObjectRequest& request, std::vector<CoplaxisPlane*>& found,
    std::set<CoplaxisPlane*>& seen, std::vector<RefDefPair>& auxiliaryPairs,
    std::set<RefDefPair, RefDefPairLessThan>& auxiliarySet, const GeometryData& plane,
    ZEM::ResultType*) {
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  // An object with a record in the manager is taken as one that stood before the find. Null is
  // accepted, which lets the callers below pass a missing head straight in.
  const auto preFind = [&objects](const TaggedEntity* object) {
    return object != nullptr && objects.GetObjectRecord(object) != nullptr;
  };
  const Vec& point = plane.point;
  const Dir& normal = plane.direction;
  std::vector<RefDefPair> pairs;
  std::vector<Reference*> directions;
  while (!request.members.empty()) {
    // Looked up again in each pass, so that references filed since the last one are counted too.
    DirectionReferences(m_interaction, auxiliaryPairs, directions);
    std::vector<FoundRelationshipMember> pass;
    // Taking the batch out leaves the queue empty. Unless something is absorbed further down, the
    // loop ends after this pass.
    pass.swap(request.members);
    std::vector<Reference*> fresh;
    for (const FoundRelationshipMember& member : pass) {
      bool takesPart = member.IsEffective();
      if (!takesPart) {
        // Another member counts when a plane that stood before the find holds its group.
        std::vector<Object*> existing;
        ZEM::ResultType lookup = ZEM::ResultTypeSuccess;
        // A lookup that fails or finds nothing just leaves the member out; it does not fail the
        // request.
        if (FindObjectsOfMember(member, existing, &lookup) && lookup == ZEM::ResultTypeSuccess) {
          std::vector<Reference*> heads;
          for (Object* object : existing) {
            if (object == nullptr) continue;
            if (object->GetObjectType() == ZEM::ObjectTypeEquivalenceClass) {
              // A plane holds a same-axis group through the head reference of its class, so the
              // head is what the plane search has to be given.
              Reference* head = static_cast<EquivalenceClass*>(object)->GetHeadReference();
              if (preFind(head)) heads.push_back(head);
            } else if (object->GetObjectType() == ZEM::ObjectTypeEquivalenceClassReference) {
              // Through an instance a plane holds the head's entity seen in that instance, as
              // the member reference is made.
              auto* seenThrough = static_cast<EquivalenceClassReference*>(object);
              EquivalenceClass* owner = seenThrough->GetEquivalenceClass();
              Reference* head = owner != nullptr ? owner->GetHeadReference() : nullptr;
              if (!preFind(head)) continue;
              if (Reference* reference = m_interaction->FindInReferenceMap(
                      head->GetEntityTag(), seenThrough->GetInstance()))
                heads.push_back(reference);
            }
          }
          std::vector<CoplaxisPlane*> planes;
          if (!heads.empty())
            CoplaxisPlane::FindExistingCoplaxisPlanes(heads, directions, point, normal, planes);
          // The plane must have a record as well. With no heads the list is empty, any_of gives
          // false and the member stays out.
          takesPart = std::any_of(planes.begin(), planes.end(), preFind);
        }
      }
      if (!takesPart) continue;
      std::vector<Object*> made;
      ZEM::ResultType own = ZEM::ResultTypeSuccess;
      // The outcome goes into a local result, so a member that yields no reference is skipped
      // without spoiling the result of the request.
      Reference* reference = GetMemberReference(member, made, &own);
      if (reference == nullptr) continue;
      // Two members can lead to the same reference. It is then listed once, and the plane search
      // below sees only references that are new to the request.
      if (request.memberObjectSet.insert(reference).second) {
        request.memberObjects.push_back(reference);
        fresh.push_back(reference);
      }
      // Remembered so that they can be destroyed again if the request ends up without a plane.
      request.createdReferences.insert(request.createdReferences.end(), made.begin(), made.end());
      member.GetMembers(pairs);
      // Marks the pairs this member stands for, which keeps the completion below from asking for
      // them again.
      request.coveredRefDefPairs.insert(pairs.begin(), pairs.end());
    }
    std::vector<CoplaxisPlane*> planes;
    if (!fresh.empty())
      CoplaxisPlane::FindExistingCoplaxisPlanes(fresh, directions, point, normal, planes);
    // The seen set spans all passes, so a plane is listed once. The order of finding matters,
    // because the first plane is the one the others are merged into.
    for (CoplaxisPlane* candidate : planes)
      if (seen.insert(candidate).second) found.push_back(candidate);
    // Outside configure one pass is enough, as no further groups are completed.
    if (GetConfigureManager() == nullptr) break;

    // During configure the same-axis groups the planes hold are completed too.
    std::vector<RefDefPair> missing, classPairs;
    std::vector<Reference*> held;
    for (CoplaxisPlane* candidate : planes) {
      candidate->GetMemberReferences(held);
      for (Reference* reference : held) {
        if (reference == nullptr) continue;
        Instance* instance = reference->GetInstance();
        Reference* own = reference;
        // A reference seen through an instance is traced back to the one filed under the same tag
        // without an instance, since that is the one asked about being a class head. With none or
        // several of those the head cannot be told, so the reference is skipped.
        if (instance != nullptr) {
          std::vector<Reference*> plain;
          m_interaction->FindInReferenceMap(reference->GetEntityTag(), nullptr, plain);
          if (plain.size() != 1) continue;
          own = plain.front();
        }
        EquivalenceClass* equivalenceClass = nullptr;
        if (!own->IsEquivalenceClassHeadReference(&equivalenceClass) ||
            equivalenceClass == nullptr ||
            equivalenceClass->GetType() != ZEM::EquivalenceClassTypeSameAxis)
          continue;
        equivalenceClass->GetAllReferences(classPairs, false);
        for (RefDefPair pair : classPairs) {
          // The pairs of the class are moved into the instance through which the plane holds it:
          // (7, null) becomes (7, I). The loop variable is a copy, so the class's list stays as it
          // was.
          if (instance != nullptr) pair.second = instance;
          if (request.coveredRefDefPairs.count(pair) == 0) missing.push_back(pair);
        }
      }
    }
    request.members.clear();
    std::vector<FoundRelationship*> cached;
    for (const RefDefPair& pair : missing) {
      // One axis can lie in many planes, so completing a pair may give several coplaxis
      // relationships. The tests below pick the one that belongs to this request.
      CompleteMissingPair(pair, request.type, cached);
      for (FoundRelationship* candidate : cached) {
        if (!GeometryData::AreGeometriesIdentical(candidate->GetAuxiliaryGeomery(), plane)) continue;
        const std::vector<RefDefPair>& theirs = candidate->GetAuxiliarRefDefPairArray();
        // An identical plane is not enough; at least one coplaxis reference must be shared. With
        // ours {3, 5}, a candidate with {5, 9} is absorbed and one with {9} is passed over.
        if (std::none_of(theirs.begin(), theirs.end(),
                         [&](const RefDefPair& p) { return auxiliarySet.count(p) != 0; }))
          continue;
        request.Absorb(candidate, nullptr);
        break;
      }
    }
  }
  return true;
}

// Reuses a plane where one was found, otherwise creates one. A null plane together with true means
// that there is nothing to bind.
bool RelationshipFinder::CreateOrMergeCoplaxisPlane(
    FrameworkObjectRequest& request, std::vector<CoplaxisPlane*>& found, std::set<CoplaxisPlane*>&,
    CoplaxisPlane** out, std::vector<RefDefPair>& auxiliaryPairs,
    std::set<RefDefPair, RefDefPairLessThan>&, const GeometryData& plane,
    ZEM::ResultType* result) {
  *out = nullptr;
  if (found.empty()) {
    // A redundant request may join an existing plane but never gets a new one.
    if (!request.redundant) {
      std::vector<Reference*> directions;
      DirectionReferences(m_interaction, auxiliaryPairs, directions);
      ZEM::ResultType made = ZEM::ResultTypeSuccess;
      if (!directions.empty())
        *out = CoplaxisPlane::Create(m_interaction, directions, plane.point, plane.direction, &made);
      if (*out != nullptr) request.createdObjects.push_back(*out);
    }
    if (*out == nullptr) {
      // Nothing holds what this request made for its members.
      for (Object* object : request.createdReferences) {
        // The list is mixed, so the type is checked and just the two kinds of reference are
        // destroyed. Clearing the list afterwards keeps the destroyed objects from being reached
        // through it.
        if (object == nullptr) continue;
        const uint32_t type = object->GetObjectType();
        if (type == ZEM::ObjectTypeReference || type == ZEM::ObjectTypeEquivalenceClassReference)
          object->Destroy();
      }
      request.createdReferences.clear();
    }
    return true;
  }
  CoplaxisPlane* first = found.front();
  // With planes A, B and C found, A takes in B and then C. The first merge that fails ends the
  // request with MergeFailed.
  for (size_t i = 1; i < found.size(); ++i) {
    if (!first->Merge(found[i])) {
      SetResult(result, ZEM::ResultTypeMergeFailed);
      return false;
    }
  }
  *out = first;
  return true;
}

// Handles the coplaxis references first and the members second. Relations that already exist are
// listed with the plane just like new ones, but only new ones count as created.
bool RelationshipFinder::ProcessCoplaxisPlaneRelations(
    FrameworkObjectRequest& request, CoplaxisPlane** planePointer,
    std::vector<RefDefPair>& auxiliaryPairs, std::set<RefDefPair, RefDefPairLessThan>&,
    std::vector<ConfigureRuleCluster>& clusters, ZEM::ResultType* result) {
  CoplaxisPlane* coplaxis = planePointer != nullptr ? *planePointer : nullptr;
  // The plane's own reference is one side of each relation made here, so without it the request
  // fails.
  Reference* planeReference = coplaxis != nullptr ? coplaxis->GetPlaneReference() : nullptr;
  if (planeReference == nullptr) {
    SetResult(result, ZEM::ResultTypeFailure);
    return false;
  }
  request.coplaxisObjects.push_back(coplaxis);

  // Two fixed directions that are not parallel leave the plane no freedom to turn: during
  // configure such directions get a rule in place of a relation.
  const size_t count = auxiliaryPairs.size();
  // The geometries and the flags share their index with auxiliaryPairs; entry i in each describes
  // the same direction.
  std::vector<GeometryData> geometries;
  geometries.reserve(count);
  for (const RefDefPair& pair : auxiliaryPairs) geometries.emplace_back(pair);
  std::vector<char> marked(count, 0);
  if (GetConfigureManager() != nullptr) {
    std::vector<char> fixed(count, 0);
    // Worked out once per direction, because the test may search for a relation and the loops
    // below compare directions in pairs.
    for (size_t i = 0; i < count; ++i) fixed[i] = IsRefDefPairFixed(auxiliaryPairs[i]) ? 1 : 0;
    for (size_t i = 0; i < count; ++i) {
      if (marked[i] || !fixed[i]) continue;
      for (size_t j = i + 1; j < count; ++j) {
        if (marked[j] || !fixed[j]) continue;
        // Fixed directions X, Y and Z all get marked in the round for X: first X with Y, then Z.
        // Two parallel fixed directions alone mark nothing, as one plane can be perpendicular to
        // both.
        if (Dir::IsParallel(geometries[i].direction, geometries[j].direction)) continue;
        marked[i] = 1;
        marked[j] = 1;
      }
    }
  }

  std::vector<Relation*> relations;
  bool created = false;
  for (size_t i = 0; i < count; ++i) {
    const RefDefPair& pair = auxiliaryPairs[i];
    Reference* reference = Reference::Create(m_interaction, pair.first, pair.second, nullptr, nullptr);
    if (reference == nullptr) continue;
    const std::vector<Reference*>& directions = coplaxis->GetDirectionReferences();
    // A reused or merged plane may lack this direction. The list is fetched anew in each round
    // because adding a reference can change it.
    if (std::find(directions.begin(), directions.end(), reference) == directions.end())
      coplaxis->AddDirectionReference(m_interaction, reference);
    Bound bound{{planeReference, ZEM::RelationSubtypeBoundary},
                {reference, ZEM::RelationSubtypeBoundary}};
    if (marked[i]) {
      RelationDefData definition(ZEM::RelationTypePerpendicular, 0.0);
      definition.SetReferencesAndSubtypes(bound);
      // The lookup appends.
      relations.clear();
      // A relation that already exists is kept even for a marked direction: control falls through
      // and the call below finds it. The rule is added only where there is none.
      if (Relation::FindExisting(m_interaction, &definition, &relations) == 0) {
        const Dir& direction = geometries[i].direction;
        // The rule carries the direction as plain vector components next to the plane's pair. No
        // relation is listed for this direction, because the loop moves on to the next one.
        ConfigureRule rule(planeReference->GetRefDefPair(), ZEM::RuleTypeRelativeAngle,
                           Vec(direction.x, direction.y, direction.z), -1,
                           RuleData::CSysRuleTypeNone, RuleData::PatternRuleTypeNone);
        rule.SetIsRelationshipFinderRule(true);
        clusters.emplace_back(ConfigureRuleCluster::RuleBehaviourClassCoplaxisPlane, rule);
        continue;
      }
    }
    // Exactly one relation is expected per direction, while the member loop below accepts several.
    if (!Relation::FindOrCreate(m_interaction, bound, ZEM::RelationTypePerpendicular, 0.0,
                                relations, created) ||
        relations.size() != 1) {
      SetResult(result, ZEM::ResultTypeFailure);
      return false;
    }
    if (created) request.createdObjects.push_back(relations.front());
    request.coplaxisObjects.push_back(relations.front());
  }

  // Adds the members the plane already holds, for instance those that came with a merged plane, so
  // that they are bound in the same way as the request's own.
  std::vector<Reference*> held;
  coplaxis->GetMemberReferences(held);
  for (Reference* reference : held)
    if (reference != nullptr && request.memberObjectSet.insert(reference).second)
      request.memberObjects.push_back(reference);
  for (Object* object : request.memberObjects) {
    // The list holds general objects, and only references can take part in a relation.
    auto* member = dynamic_cast<Reference*>(object);
    if (member == nullptr) continue;
    Bound bound{{planeReference, ZEM::RelationSubtypeBoundary},
                {member, ZEM::RelationSubtypeBoundary}};
    if (!Relation::FindOrCreate(m_interaction, bound, ZEM::RelationTypeCoincident, 0.0, relations,
                                created) ||
        relations.empty()) {
      SetResult(result, ZEM::ResultTypeFailure);
      return false;
    }
    if (created) request.createdObjects.push_back(relations.front());
    // Several Coincident relations may already join the plane and this member, and all of them are
    // listed.
    request.coplaxisObjects.insert(request.coplaxisObjects.end(), relations.begin(),
                                   relations.end());
  }
  return true;
}

// A pair counts as fixed when the configure manager says so or when a Fixed relation exists on its
// reference. Outside configure only the relation decides.
bool RelationshipFinder::IsRefDefPairFixed(const RefDefPair& pair) {
  ConfigureManagerBase* configure = GetConfigureManager();
  if (configure != nullptr && configure->IsFixedReference(pair)) return true;
  Reference* reference = m_interaction->FindInReferenceMap(pair, false);
  // A pair with no filed reference cannot have a relation on it, so it is not fixed.
  if (reference == nullptr) return false;
  RelationDefData definition(ZEM::RelationTypeFixed, 0.0);
  definition.SetReferencesAndSubtypes({{reference, ZEM::RelationSubtypeBoundary}});
  std::vector<Relation*> relations;
  return Relation::FindExisting(m_interaction, &definition, &relations) > 0;
}

}  // namespace ZEMUNIT015
