// Framework objects of found relationships: the equivalence class of an equivalence kind, found
// through its members' references and reused, merged when the members span several, with its
// redundant groups behind their representatives. Relations are made by their own creator.
#include <algorithm>
#include <set>

#include "finders/relationships/FoundRelationship.h"
#include "finders/relationships/FrameworkObjectRequest.h"
#include "finders/relationships/GeometricFinder.h"
#include "finders/relationships/RedundantGroup.h"
#include "finders/relationships/RelationshipFinder.h"
#include "finders/support/RedundantDataManager.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Relies on the equivalence kinds being numbered without a gap from Identical to SameShape. Any
// kind given a number within that range would be treated as one of them.
bool IsEquivalenceKind(int kind) {
  return kind >= ZEM::GeometricFindRelationshipTypeIdentical &&
         kind <= ZEM::GeometricFindRelationshipTypeSameShape;
}

// The cast works only while both enumerations give the same number to the same kind, so they have
// to be changed together. Other kinds give the value zero.
ZEM::EquivalenceClassType ClassTypeOf(int kind) {
  return IsEquivalenceKind(kind) ? static_cast<ZEM::EquivalenceClassType>(kind)
                                 : static_cast<ZEM::EquivalenceClassType>(0);
}

void SetResult(ZEM::ResultType* result, ZEM::ResultType value) {
  if (result != nullptr) *result = value;
}

// The type check is what permits the static cast. Null or any other kind of object gives null, so
// callers can pass members without testing them first.
EquivalenceClass* AsClass(Object* object) {
  return object != nullptr && object->GetObjectType() == ZEM::ObjectTypeEquivalenceClass
             ? static_cast<EquivalenceClass*>(object)
             : nullptr;
}

}  // namespace

// Makes the relationship the basis of a request. Its members go into a queue, which the collecting
// passes empty, and into a set, which stays and later serves the rebuilding of redundant groups.
void RelationshipFinder::IncludeFoundRelationship(FrameworkObjectRequest& request,
                                                  FoundRelationship* relationship) {
  request.foundRelationships.push_back(relationship);
  request.type = relationship->GetType();
  request.redundant = relationship->IsRedundant();
  for (const FoundRelationshipMember& member : relationship->GetMembers()) {
    request.members.push_back(member);
    request.memberSet.insert(member);
  }
}

// A redundant relationship gets no objects of its own here and still counts as a success, as does
// one that already has them.
bool RelationshipFinder::CreateOrGetFrameworkObjects(FoundRelationship& relationship,
                                                     ZEM::ResultType& result) {
  if (!relationship.GetFrameworkObjects().empty() || relationship.IsRedundant()) return true;
  if (IsEquivalenceKind(relationship.GetType()))
    return CreateOrGetEquivalenceClass(&relationship, &result);
  return CreateOrGetRelation(relationship, result);
}

// Serves a batch and stops at the first failure. The progress flag is what keeps one relationship
// from being worked on twice.
bool RelationshipFinder::CreateOrGetFrameworkObjects(std::vector<FoundRelationship*>& relationships,
                                                     ZEM::ResultType& result) {
  bool ok = true;
  for (FoundRelationship* relationship : relationships) {
    if (!ok) break;
    if (relationship->IsFrameworkCreationInProgress()) continue;
    // Set before the creation starts, so that a nested call for a batch with the same relationship
    // skips it.
    relationship->SetFrameworkCreationInProgress(true);
    if (!relationship->GetFrameworkObjects().empty()) continue;
    ok = IsEquivalenceKind(relationship->GetType())
             ? CreateOrGetEquivalenceClass(relationship, &result)
             : CreateOrGetRelation(*relationship, result);
  }
  // Those that got objects keep the flag, so that a later call leaves them alone.
  for (FoundRelationship* relationship : relationships) {
    if (!ok) break;
    // A relationship that ended without objects is released, so a later call can try it again.
    if (relationship->GetFrameworkObjects().empty())
      relationship->SetFrameworkCreationInProgress(false);
  }
  return ok;
}

// Gathers the member objects and the classes that hold them, settles on one class, rebuilds its
// redundant groups and then gives that class to all absorbed relationships. It also calls itself
// indirectly, through members that are relationships themselves.
bool RelationshipFinder::CreateOrGetEquivalenceClass(FoundRelationship* relationship,
                                                     ZEM::ResultType* result) {
  SetResult(result, ZEM::ResultTypeSuccess);
  if (relationship == nullptr || !IsEquivalenceKind(relationship->GetType())) return false;
  if (!relationship->GetFrameworkObjects().empty()) return true;
  std::set<FoundRelationshipMember> redundantMembers;
  // In a redundant relationship all members start as redundant, so each takes part only if an
  // existing class already holds it.
  if (relationship->IsRedundant())
    redundantMembers.insert(relationship->GetMembers().begin(), relationship->GetMembers().end());
  FrameworkObjectRequest request;
  IncludeFoundRelationship(request, relationship);
  const ZEM::EquivalenceClassType type = ClassTypeOf(relationship->GetType());
  std::vector<EquivalenceClass*> found;
  std::set<EquivalenceClass*> seen;
  CollectEquivalenceClassMemberObjects(request, found, seen, redundantMembers, type, result);
  bool created = false;
  EquivalenceClass* equivalenceClass = nullptr;
  const bool ok =
      CreateOrMergeEquivalenceClass(request, found, type, &created, &equivalenceClass, result);
  // No class with a true result means there was nothing to do, as for a redundant request that met
  // no existing class; false means that creating or merging failed.
  if (equivalenceClass == nullptr) return ok;
  if (!equivalenceClass->IsOwningPartNull()) {
    // Clearing comes first because the rebuild only adds groups; those of an earlier build would
    // otherwise remain beside the new ones.
    equivalenceClass->ClearRedundantGroups();
    RebuildRedundantGroups(request, *equivalenceClass);
  }
  // A reused or merged class is not reported as created.
  if (created) m_interaction->GetNonPersistentObjectManager().AddCreatedObject(equivalenceClass);
  // Relationships absorbed on the way share the class, so a later request for one of them returns
  // at the top.
  for (FoundRelationship* absorbed : request.foundRelationships)
    absorbed->SetFrameworkObjects({equivalenceClass});
  return ok;
}

// Runs in passes like the coplaxis search: members become objects, the objects lead to classes,
// and during configure the classes lead to pairs not yet covered, whose relationships supply the
// next members.
void RelationshipFinder::CollectEquivalenceClassMemberObjects(
    FrameworkObjectRequest& request, std::vector<EquivalenceClass*>& found,
    std::set<EquivalenceClass*>& seen, std::set<FoundRelationshipMember>& redundantMembers,
    ZEM::EquivalenceClassType type, ZEM::ResultType* result) {
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  std::vector<RefDefPair> pairs;
  while (!request.members.empty()) {
    std::vector<FoundRelationshipMember> pass;
    pass.swap(request.members);
    std::vector<Object*> fresh;
    for (const FoundRelationshipMember& member : pass) {
      // The redundant set can grow between passes, when a redundant relationship is absorbed, so
      // it is asked anew for each member.
      bool takesPart = member.IsEffective() && redundantMembers.count(member) == 0;
      if (!takesPart) {
        // A redundant member still counts when a class that stood before the find holds it.
        std::vector<Object*> existing;
        ZEM::ResultType lookup = ZEM::ResultTypeSuccess;
        if (FindObjectsOfMember(member, existing, &lookup) && lookup == ZEM::ResultTypeSuccess) {
          std::vector<EquivalenceClass*> classes;
          EquivalenceClass::FindExistingEquivalenceClasses(existing, type, classes);
          // A class also counts without a record if it has just one member.
          takesPart = std::any_of(classes.begin(), classes.end(), [&](EquivalenceClass* c) {
            return objects.GetObjectRecord(c) != nullptr || c->GetMemberCount() == 1;
          });
        }
      }
      if (!takesPart) continue;
      bool created = false;
      // Unlike the lookup above, this creates what is missing, so it is reached only once the
      // member is known to take part.
      Object* object = CreateOrGetEquivalenceClassMemberObject(member, &created, result);
      if (object == nullptr) continue;
      // An object reached through two members is listed once, and only then can it be noted as
      // created.
      if (request.memberObjectSet.insert(object).second) {
        request.memberObjects.push_back(object);
        fresh.push_back(object);
        if (created) request.createdReferences.push_back(object);
      }
      member.GetMembers(pairs);
      request.coveredRefDefPairs.insert(pairs.begin(), pairs.end());
    }
    std::vector<EquivalenceClass*> classes, passClasses;
    EquivalenceClass::FindExistingEquivalenceClasses(fresh, type, classes);
    for (EquivalenceClass* c : classes) {
      // Only classes not met before are followed further. Once a pass turns up no new class,
      // nothing is missing, no members are queued and the loop ends.
      if (!seen.insert(c).second) continue;
      found.push_back(c);
      passClasses.push_back(c);
    }
    if (GetConfigureManager() == nullptr) break;

    // During configure the class's other members are completed too, so that the group is whole.
    std::vector<RefDefPair> missing;
    for (EquivalenceClass* c : passClasses) {
      c->GetAllReferences(pairs, false);
      // If a class holds pairs 1, 2 and 3 and the members so far cover 1 and 2, only 3 is
      // completed.
      for (const RefDefPair& pair : pairs)
        if (request.coveredRefDefPairs.count(pair) == 0) missing.push_back(pair);
    }
    request.members.clear();
    std::vector<FoundRelationship*> cached;
    std::vector<FoundRelationshipMember> queued;
    for (const RefDefPair& pair : missing) {
      CompleteMissingPair(pair, request.type, cached);
      if (cached.empty()) continue;
      FoundRelationship* absorbed = cached.front();
      queued.clear();
      request.Absorb(absorbed, &queued);
      // The members of a redundant relationship are passed on as redundant, so the next pass takes
      // them only if an existing class holds them.
      if (absorbed->IsRedundant()) redundantMembers.insert(queued.begin(), queued.end());
    }
  }
}

// A member is either a pair, which gives a reference, or another relationship, which gives that
// relationship's class or, through an instance, a reference to the class.
Object* RelationshipFinder::CreateOrGetEquivalenceClassMemberObject(
    const FoundRelationshipMember& member, bool* created, ZEM::ResultType* result) {
  SetResult(result, ZEM::ResultTypeSuccess);
  if (created != nullptr) *created = false;
  // Starts as true, so the object counts as new only when the creating call says that it did not
  // exist.
  bool existed = true;
  if (member.IsRefDefPairMember()) {
    Reference* reference =
        Reference::Create(m_interaction, member.tag, member.instance, result, &existed);
    if (reference != nullptr && !existed && created != nullptr) *created = true;
    return reference;
  }
  if (member.relationship == nullptr) {
    SetResult(result, ZEM::ResultTypeFailure);
    return nullptr;
  }
  // The inner relationship must have its class before it can be a member. The created flag stays
  // false even if that class is new, because the nested call reports it to the manager itself.
  if (!CreateOrGetEquivalenceClass(member.relationship, result)) return nullptr;
  const std::vector<Object*>& own = member.relationship->GetFrameworkObjects();
  // The inner relationship must have exactly one object and it must be a class; otherwise the
  // member gives nothing.
  EquivalenceClass* nested = own.size() == 1 ? AsClass(own.front()) : nullptr;
  if (nested == nullptr) return nullptr;
  if (member.relationshipInstance == nullptr) return nested;
  ZEM::ResultType made = ZEM::ResultTypeSuccess;
  EquivalenceClassReference* reference = EquivalenceClassReference::Create(
      m_interaction, nested, member.relationshipInstance, &made, &existed);
  SetResult(result, made);
  if (made != ZEM::ResultTypeSuccess || reference == nullptr) return nullptr;
  if (!existed && created != nullptr) *created = true;
  return reference;
}

// The order matters: complete the pair, bring the redundant data up to date, then read the
// relationships. Read any earlier, the cache would lack what the completion adds.
void RelationshipFinder::CompleteMissingPair(const RefDefPair& pair, int kind,
                                             std::vector<FoundRelationship*>& cached) {
  m_geometricFinder->CompleteSeed(pair, false, nullptr);
  m_redundantDataManager->UpdateRedundantData();
  m_geometricFinder->GetFoundData().GetFoundRelationships(
      pair, static_cast<ZEM::GeometricFindRelationshipType>(kind), cached);
}

// The counterpart of the creating method above that only looks things up. False with a Success
// result means that nothing was found; a Failure result means the member has neither a pair nor a
// relationship.
bool RelationshipFinder::FindObjectsOfMember(const FoundRelationshipMember& member,
                                             std::vector<Object*>& out, ZEM::ResultType* result) {
  SetResult(result, ZEM::ResultTypeSuccess);
  out.clear();
  if (member.IsRefDefPairMember()) {
    if (Reference* reference =
            m_interaction->FindInReferenceMap(RefDefPair(member.tag, member.instance), false))
      out.push_back(reference);
    return !out.empty();
  }
  if (member.relationship == nullptr) {
    SetResult(result, ZEM::ResultTypeFailure);
    return false;
  }
  std::vector<Object*> inner, sub;
  for (const FoundRelationshipMember& nested : member.relationship->GetMembers()) {
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    // The nested call empties sub before filling it, so one vector serves all rounds. Inner
    // members that fail just contribute nothing.
    FindObjectsOfMember(nested, sub, &ignored);
    inner.insert(inner.end(), sub.begin(), sub.end());
  }
  if (inner.empty()) return false;
  std::vector<EquivalenceClass*> classes;
  // The class is found through its members and not through the relationship's own objects, so this
  // also works for a relationship that has not been given any yet.
  EquivalenceClass::FindExistingEquivalenceClasses(inner, ClassTypeOf(member.relationship->GetType()),
                                                   classes);
  NonPersistentObjectManager& objects = m_interaction->GetNonPersistentObjectManager();
  for (EquivalenceClass* c : classes) {
    if (member.relationshipInstance == nullptr) {
      out.push_back(c);
      continue;
    }
    EquivalenceClassReference* reference =
        m_interaction->FindInEquivalenceClassReferenceMap(c, member.relationshipInstance);
    // A class reference needs a record to count. A class without an instance is passed on above
    // without that test.
    if (reference != nullptr && objects.GetObjectRecord(reference) != nullptr)
      out.push_back(reference);
  }
  return !out.empty();
}

// Creates a class when none was found, otherwise merges those found into the first and adds what
// it lacks.
bool RelationshipFinder::CreateOrMergeEquivalenceClass(FrameworkObjectRequest& request,
                                                       std::vector<EquivalenceClass*>& found,
                                                       ZEM::EquivalenceClassType type,
                                                       bool* created, EquivalenceClass** out,
                                                       ZEM::ResultType* result) {
  if (created != nullptr) *created = false;
  *out = nullptr;
  if (found.empty()) {
    // A redundant request only joins existing classes, and a class needs at least one member. In
    // both cases a null class is returned with true.
    if (request.redundant || request.memberObjects.empty()) return true;
    *out = EquivalenceClass::Create(m_interaction, type, request.memberObjects, result);
    if (*out == nullptr) return false;
    if (created != nullptr) *created = true;
    return true;
  }
  EquivalenceClass* first = found.front();
  for (size_t i = 1; i < found.size(); ++i) {
    if (!first->Merge(found[i], result)) {
      SetResult(result, ZEM::ResultTypeMergeFailed);
      return false;
    }
  }
  for (Object* object : request.memberObjects) {
    const std::vector<Object*>& held = first->GetMembers();
    // Merging brings along what the other classes held, so only the rest is added: with r1 and r2
    // held and r2 and r3 requested, r3 is added. The list is read again in each round because
    // adding changes it.
    if (std::find(held.begin(), held.end(), object) == held.end()) first->AddMember(object);
  }
  *out = first;
  return true;
}

// Looks for the group member that a nested class of this class already stands for. The pointers
// handed back point into the group's own list, so that list must not change while they are in use.
bool RelationshipFinder::FindGroupRepresentative(RedundantGroup* group,
                                                 EquivalenceClass* equivalenceClass,
                                                 FoundRelationshipMember** representative,
                                                 EquivalenceClass** memberClass,
                                                 std::set<FoundRelationshipMember*>& others) {
  others.clear();
  std::vector<RefDefPair> pairs;
  for (FoundRelationshipMember& candidate : group->members) {
    candidate.GetMembers(pairs);
    for (Object* object : equivalenceClass->GetMembers()) {
      EquivalenceClass* nested = AsClass(object);
      if (nested == nullptr) continue;
      RefDefPair head{0, nullptr};
      ZEM::ReferenceBehaviour behaviour{};
      GeometrySubtype subtype = GeometrySubtypeNone;
      if (!nested->GetRepresentativeRefDef(head, behaviour, subtype, false)) continue;
      // If the nested class is headed by pair 8, the candidate whose pairs are 5 and 8 becomes the
      // representative, and the rest of its group become the others.
      if (std::find(pairs.begin(), pairs.end(), head) == pairs.end()) continue;
      *representative = &candidate;
      *memberClass = nested;
      for (FoundRelationshipMember& other : group->members)
        if (&other != &candidate) others.insert(&other);
      return true;
    }
  }
  return false;
}

// Gives the members of the class their redundant groups. An Identical class is matched by the
// pairs of its references; any other class is matched by the heads of its nested classes.
void RelationshipFinder::RebuildRedundantGroups(FrameworkObjectRequest& request,
                                                EquivalenceClass& equivalenceClass) {
  std::vector<RefDefPair> pairs, groupPairs;
  // A copy, so the walk does not depend on the class's list while groups are being added to it.
  const std::vector<Object*> members = equivalenceClass.GetMembers();
  if (equivalenceClass.GetType() == ZEM::EquivalenceClassTypeIdentical) {
    for (Object* object : members) {
      if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) continue;
      const RefDefPair own = static_cast<Reference*>(object)->GetRefDefPair();
      const RedundantGroup* group = nullptr;
      for (const FoundRelationshipMember& member : request.memberSet) {
        if (member.GetRedundantGroup() == nullptr) continue;
        member.GetMembers(pairs);
        // The first member that has a group and contains this reference's pair decides which group
        // is used.
        if (std::find(pairs.begin(), pairs.end(), own) == pairs.end()) continue;
        group = member.GetRedundantGroup();
        break;
      }
      if (group == nullptr) {
        // A reference without a group is still entered, with no pairs behind it.
        equivalenceClass.AddRedundantGroup(object);
        continue;
      }
      FoundRelationshipMember::GetAllMembers(group->members, groupPairs);
      equivalenceClass.AddRedundantGroup(object, groupPairs);
    }
    equivalenceClass.GetMembersIncludingRedundantForIdenticalECOnly(pairs);
    // Records this class as the owner of each of its pairs, redundant ones included. An earlier
    // owner of the same pair is replaced.
    for (const RefDefPair& pair : pairs) m_redundantPairOwners[pair] = &equivalenceClass;
    return;
  }

  std::set<FoundRelationshipMember> handled;
  std::set<EquivalenceClass*> grouped;
  for (const FoundRelationshipMember& member : request.memberSet) {
    RedundantGroup* group = member.GetRedundantGroup();
    // Several members can point to the same group. Marking all of them as handled when the first
    // is reached keeps the group from being added more than once.
    if (handled.count(member) != 0 || group == nullptr || group->members.empty()) continue;
    FoundRelationshipMember* representative = nullptr;
    EquivalenceClass* memberClass = nullptr;
    std::set<FoundRelationshipMember*> others;
    if (!FindGroupRepresentative(group, &equivalenceClass, &representative, &memberClass, others))
      continue;
    handled.insert(*representative);
    groupPairs.clear();
    for (FoundRelationshipMember* other : others) {
      handled.insert(*other);
      other->GetMembers(pairs);
      groupPairs.insert(groupPairs.end(), pairs.begin(), pairs.end());
    }
    // What is redundant inside the representative's class goes along too: with pairs 4 and 5 from
    // the others and 6 from the class, the group becomes 4, 5 and 6.
    memberClass->GetRedundantMembers(pairs);
    groupPairs.insert(groupPairs.end(), pairs.begin(), pairs.end());
    equivalenceClass.AddRedundantGroup(memberClass, groupPairs);
    grouped.insert(memberClass);
  }
  // Enters the members that the groups above did not reach: a plain object by itself, a nested
  // class with its own redundant pairs.
  for (Object* object : members) {
    EquivalenceClass* nested = AsClass(object);
    if (nested == nullptr) {
      equivalenceClass.AddRedundantGroup(object);
    } else if (grouped.count(nested) == 0) {
      nested->GetRedundantMembers(pairs);
      equivalenceClass.AddRedundantGroup(nested, pairs);
    }
  }
}

// Runs the creation and reports what it added by comparing the manager's created objects before
// and after. On failure all three lists are left empty.
bool RelationshipFinder::TestCreateOrGetFrameworkObjects(FoundRelationship& relationship,
                                                         std::vector<Object*>& created,
                                                         std::vector<Object*>& objects,
                                                         std::vector<ConfigureRuleCluster>& clusters,
                                                         ZEM::ResultType& result) {
  created.clear();
  objects.clear();
  clusters.clear();
  // Has to be a copy. A reference to the manager's set would grow along with it, and nothing would
  // appear as new.
  const std::set<TaggedEntity*, TaggedEntityPtrLessThan> before =
      m_interaction->GetNonPersistentObjectManager().GetCreatedObjects();
  // A redundant relationship, or one that already has objects, skips the creation; its objects and
  // clusters are still reported, and the result is not written.
  if (relationship.GetFrameworkObjects().empty() && !relationship.IsRedundant() &&
      !CreateOrGetFrameworkObjects(relationship, result))
    return false;
  objects = relationship.GetFrameworkObjects();
  // With a and b present before and a, b and c after, only c is reported as created.
  for (TaggedEntity* object : m_interaction->GetNonPersistentObjectManager().GetCreatedObjects())
    if (before.count(object) == 0) created.push_back(static_cast<Object*>(object));
  for (const ConfigureRuleCluster& cluster : relationship.GetConfigureRuleClusters())
    clusters.push_back(cluster);
  return true;
}

}  // namespace ZEMUNIT015
