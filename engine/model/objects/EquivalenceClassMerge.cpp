// Merging, splitting and lookup of equivalence classes while relationships are found and edited.
#include <lithocore/lx.h>

#include <algorithm>
#include <set>

#include "kernel/LXUtils.h"
#include "model/base/ObjectAs.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/FoundDataMember.h"
#include "model/structure/Relation.h"
#include "model/structure/RelationDefData.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

namespace {
// The type under which a completed merge is filed when the session has a tracking manager.
constexpr int kMergeTracking = 2;

// Callers may pass no result, so the null test is made here once instead of at each exit.
void SetResult(ZEM::ResultType* result, int code) {
  if (result != nullptr) *result = static_cast<ZEM::ResultType>(code);
}

// A using object as the parent it stands for and the instance it is seen through.
struct SeenParent {
  Object* user;
  // Null when the user is neither a class nor a class reference, or when a class reference does
  // not have exactly one holder. Code that walks these records has to test it.
  EquivalenceClass* parent;
  // Null for a class that holds the member directly. Two parents match in Merge only when this is
  // equal on both sides.
  Instance* instance;
};

SeenParent AsSeenParent(Object* user) {
  if (auto* cls = ObjectAs<EquivalenceClass>(user)) return {user, cls, nullptr};
  if (auto* reference = ObjectAs<EquivalenceClassReference>(user))
    return {user, reference->GetParentEquivalenceClass(), reference->GetInstance()};
  return {user, nullptr, nullptr};
}

// The list is a snapshot of the users, so Merge can replace members and merge parents while it
// loops over it.
std::vector<SeenParent> SeenParents(const EquivalenceClass* cls) {
  std::vector<Object*> users;
  cls->GetUsingObjects(users);
  std::vector<SeenParent> out;
  for (Object* user : users) out.push_back(AsSeenParent(user));
  return out;
}

// The plane normal of an entity; false for any other geometry.
bool PlaneNormal(LXUtils& lx, int32_t entity, Dir& normal) {
  // The position is only there to fill its argument. Only the normal goes back to the caller, and
  // it has meaning only when the result is true.
  Vec position;
  return lx.GetAnalyticData(entity, nullptr, nullptr, &position, &normal, nullptr, nullptr, nullptr,
                            nullptr, nullptr) == LX_CLASS_plane;
}

}  // namespace

// Takes over the parents, head relations and members of the other class, in that order, and each
// stage runs only if the ones before it succeeded. Null, this class itself or a class of a
// different type is refused with 5 before anything changes. The emptied class is not destroyed
// here.
bool EquivalenceClass::Merge(EquivalenceClass* other, ZEM::ResultType* result) {
  if (other == nullptr || other == this || other->GetType() != m_type) {
    SetResult(result, 5);
    return false;
  }
  // With neither members nor a head there is nothing to take over, so this counts as success, and
  // the parents of the other class are left as they are.
  if (other->m_members.empty() && other->m_headReference == nullptr) {
    SetResult(result, 0);
    return true;
  }
  ObjectModified();
  Interaction* session = GetInteraction();
  std::vector<SeenParent> working = SeenParents(other);
  bool failed = false;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;

  // Parents of the same type seen through the same instance become one.
  for (const SeenParent& mine : SeenParents(this)) {
    // A user with no single parent class offers nothing to pair up.
    if (mine.parent == nullptr) continue;
    // Type and instance must both agree. If this class sits directly in A and the other directly
    // in B, both of one type, then both instances are null and B is merged into A. Had B held the
    // other class through an instance, the two would stay separate.
    auto match = std::find_if(working.begin(), working.end(), [&](const SeenParent& theirs) {
      return theirs.parent != nullptr && theirs.instance == mine.instance &&
             theirs.parent->GetType() == mine.parent->GetType();
    });
    if (match == working.end()) continue;
    // One parent may hold both classes. Merging it with itself would be refused and would write 5
    // into code, so that case is passed over.
    if (match->parent != mine.parent) mine.parent->Merge(match->parent, &code);
    // Whatever is left in the list after this loop has no counterpart above this class and is
    // handled by the next loop.
    working.erase(match);
  }

  // The other parents hold this class in place of the other.
  for (const SeenParent& theirs : working) {
    if (theirs.parent == nullptr) continue;
    // A direct parent gets this class itself. A parent that sees the other class through an
    // instance gets a reference to this class through the same instance, so the placement is kept.
    Object* replacement = this;
    if (ObjectAs<EquivalenceClassReference>(theirs.user) != nullptr)
      replacement = EquivalenceClassReference::Create(session, this, theirs.instance, nullptr);
    const int index = theirs.parent->FindMember(theirs.user);
    // ReplaceMember hands back what it displaced, and anything but the old user counts as failure.
    // Create gives null when the instance does not fit the session or the owning part of this
    // class.
    if (replacement == nullptr || theirs.parent->ReplaceMember(index, replacement) != theirs.user) {
      code = ZEM::ResultTypeFailure;
      failed = true;
    }
  }

  // The session is tested here because MoveHeadRelations uses it without a check of its own.
  if (!failed && other->m_headReference != nullptr && session != nullptr)
    failed = !MoveHeadRelations(other, code);

  if (!failed) {
    // RemoveMember changes the list of the other class, so the loop runs over a copy.
    const std::vector<Object*> members = other->m_members;
    for (Object* member : members) {
      // Each member leaves the other class before it enters this one. The first failure ends the
      // loop, and the members before it stay in this class.
      if (!other->RemoveMember(member) || !AddMember(member)) {
        code = ZEM::ResultTypeFailure;
        failed = true;
        break;
      }
    }
  }

  if (!failed && session != nullptr && session->GetTrackingManager() != nullptr) {
    TrackingData* record = TrackingData::CreateZEMData(
        session->GetTrackingManager(), static_cast<ZEM::TrackingDataType>(kMergeTracking));
    if (record != nullptr) {
      // Both classes count as old and the surviving one as new: merging tag 12 into tag 7 records
      // 12 and 7 as old and 7 as new.
      record->AddOldTag(other->GetTag());
      record->AddOldTag(GetTag());
      record->AddNewTag(GetTag());
    }
  }
  if (result != nullptr) *result = code;
  return !failed;
}

// The relations bound to references of the other class's head geometry go to this class's head.
bool EquivalenceClass::MoveHeadRelations(EquivalenceClass* other, ZEM::ResultType& code) {
  Interaction* session = GetInteraction();
  std::vector<Reference*> visited;
  Reference::FindInteractionReferences(session, other->m_headReference->GetEntityTag(), visited,
                                       false);
  LXUtils& lx = session->GetLXUtils();
  for (Reference* r : visited) {
    std::vector<Relation*> relations;
    r->GetRelations(relations);
    // References without relations are passed over first, so no head is requested for this class
    // unless there is something to move to it.
    if (relations.empty()) continue;
    MakeHeadReference();
    if (m_headReference == nullptr) {
      code = ZEM::ResultTypeFailure;
      return false;
    }
    // A reference seen through an instance needs the head geometry seen through that same
    // instance. Otherwise the relation would jump to another placement.
    Reference* n = m_headReference;
    if (r->GetInstance() != nullptr)
      n = Reference::Create(session, m_headReference->GetEntityTag(), r->GetInstance(), nullptr,
                            nullptr);
    if (n == nullptr) {
      code = ZEM::ResultTypeFailure;
      return false;
    }
    Dir mine;
    Dir theirs;
    // Opposed normals give a negative dot product: (0,0,1) and (0,0,-1) give -1, so flip is true.
    // If either entity is not a plane, flip stays false.
    const bool flip = PlaneNormal(lx, n->GetEntityTag(), mine) &&
                      PlaneNormal(lx, r->GetEntityTag(), theirs) && Vec::Dot(mine, theirs) < 0.0;
    for (Relation* relation : relations) {
      const std::vector<Reference*>& old = relation->GetReferences();
      // Substituting here would list the new reference twice in one relation, so such a relation
      // keeps its old binding.
      if (std::find(old.begin(), old.end(), n) != old.end()) continue;
      // The definition describes the relation as it would be after the swap, so that an equal one
      // can be looked up before anything is changed.
      RelationDefData definition(relation->GetType(), relation->GetValue());
      std::vector<Reference*> references = old;
      std::replace(references.begin(), references.end(), r, n);
      RelationDefData::SubtypeMap subtypes;
      RelationDefData::SenseMap senses;
      // Subtypes and senses are keyed by reference, so the values of the old reference are refiled
      // under the new one and the rest are copied unchanged.
      for (Reference* reference : old) {
        Reference* now = reference == r ? n : reference;
        subtypes[now] = relation->GetRelationSubtype(reference);
        bool sense = relation->GetReferenceSense(reference);
        // Only the substituted reference is turned, and only for an offset in an identical class:
        // with opposed normals a sense of true is filed as false, which keeps the offset on the
        // same side.
        if (reference == r && flip && relation->GetType() == ZEM::RelationTypeOffset &&
            IsIdenticalClass())
          sense = !sense;
        senses[now] = sense;
      }
      definition.SetReferences(&references);
      definition.SetRelationSubtypes(&subtypes);
      definition.SetReferenceSenses(&senses);
      definition.SetAlignment(relation->GetAlignment());
      definition.SetCompareAlignment(true);
      // An equal relation is already there, so the swap would only produce a duplicate.
      if (Relation::FindExisting(session, &definition, nullptr) > 0) continue;
      if (!relation->SwapReference(r, n)) return false;
      // The sense worked out above is set after the swap, because only then is the new reference
      // part of the relation.
      relation->SetReferenceSense(n, senses[n], false);
    }
  }
  return true;
}

EquivalenceClass* EquivalenceClass::Split(const std::vector<Object*>& objects,
                                          ZEM::ResultType* result) {
  // Every object is checked first, so a refused split leaves the class as it was.
  std::set<Object*> distinct;
  // Null, a non-member or a repeat is refused. For {a, a} the second insert reports false, so the
  // split ends with 5 and a null return.
  for (Object* object : objects)
    if (object == nullptr || !HasMember(object) || !distinct.insert(object).second) {
      SetResult(result, 5);
      return nullptr;
    }
  Interaction* session = GetInteraction();
  if (session == nullptr || objects.empty()) {
    SetResult(result, 5);
    return nullptr;
  }
  // The objects leave this class before the new one is built from them, so they are not members of
  // both at once.
  for (Object* object : objects) RemoveMember(object);
  auto* split = new EquivalenceClass(session, m_type, objects);
  split->RegisterWithInteraction();
  std::vector<Object*> users;
  // Classes that hold this one directly also receive the split-off class, so its objects stay
  // beneath the same parents. Users that see this class through an instance are not extended.
  GetUsingObjects(users);
  for (Object* user : users)
    if (auto* parent = ObjectAs<EquivalenceClass>(user)) parent->AddMember(split);
  SetResult(result, 0);
  return split;
}

// If the new reference already belongs to a class, that class is merged into this one instead of
// the reference being moved alone: swapping a for c in {a, b}, with c in {c, d}, leads to {b, c,
// d}. Otherwise the new reference takes the old one's slot.
bool EquivalenceClass::SwapReference(Reference* oldReference, Reference* newReference) {
  if (newReference == nullptr) return false;
  std::vector<EquivalenceClass*> classes;
  newReference->GetEquivalenceClasses(classes);
  const bool member = oldReference != nullptr && HasMember(oldReference);
  if (!classes.empty()) {
    // Tested before the removal, so a call for a reference that is not a member changes nothing.
    if (!member) return false;
    RemoveMember(oldReference);
    return Merge(classes.front(), nullptr);
  }
  if (!member) return false;
  return ReplaceMember(FindMember(oldReference), newReference) == oldReference;
}

int EquivalenceClass::FindExistingEquivalenceClasses(const std::vector<Object*>& objects,
                                                     ZEM::EquivalenceClassType type,
                                                     std::vector<EquivalenceClass*>& out) {
  out.clear();
  // Keeps the output free of repeats while its order stays that in which the classes were first
  // met.
  std::set<EquivalenceClass*, TaggedEntityPtrLessThan> taken;
  const auto take = [&](EquivalenceClass* cls) {
    if (cls != nullptr && taken.insert(cls).second) out.push_back(cls);
  };
  for (Object* object : objects) {
    if (auto* reference = ObjectAs<Reference>(object)) {
      if (type != ZEM::EquivalenceClassTypeIdentical) return 0;
      take(reference->GetEquivalenceClass(0));
    } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(object)) {
      std::vector<EquivalenceClass*> holders;
      classReference->GetEquivalenceClasses(holders);
      for (EquivalenceClass* holder : holders) take(holder);
    } else if (auto* cls = ObjectAs<EquivalenceClass>(object)) {
      // Only a direct parent of the wanted type counts, and the first one found ends the search
      // for this object.
      for (const SeenParent& seen : SeenParents(cls))
        if (seen.parent != nullptr && seen.parent->GetType() == type &&
            seen.instance == nullptr) {
          take(seen.parent);
          break;
        }
    } else {
      // An object of any other kind voids the whole query, including classes already found for
      // earlier objects.
      out.clear();
      return 0;
    }
  }
  return static_cast<int>(out.size());
}

int EquivalenceClass::FindExistingEquivalenceClassesForRefDefPairs(
    Interaction* session, const std::vector<RefDefPair>& pairs,
    std::vector<EquivalenceClass*>& out) {
  out.clear();
  if (session == nullptr) return 0;
  for (const RefDefPair& pair : pairs) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(pair.first, pair.second, references);
    // A pair with no reference is skipped and does not end the search. For the others, the first
    // reference found decides the class.
    if (references.empty()) continue;
    EquivalenceClass* cls = references.front()->GetEquivalenceClass(0);
    if (cls != nullptr && std::find(out.begin(), out.end(), cls) == out.end()) out.push_back(cls);
  }
  return static_cast<int>(out.size());
}

EquivalenceClass* EquivalenceClass::RefDefPairGetUsingIdenticalClass(
    Interaction* session, const RefDefPair& pair, bool* isHead, std::vector<RefDefPair>* members) {
  if (session == nullptr) return nullptr;
  // Redundant pairs are asked for first, since they are filed under a member and need not have a
  // reference of their own. The reference map serves the remaining pairs.
  EquivalenceClass* cls = session->GetRelationshipFinder().RedundantRefDefPairGetOwningEC(pair);
  Object* trueMember = nullptr;
  if (cls != nullptr) {
    trueMember = cls->GetTrueMemberForRefDefPair(pair);
  } else {
    Reference* reference = session->FindInReferenceMap(pair, false);
    if (reference == nullptr) return nullptr;
    trueMember = reference;
    cls = reference->GetEquivalenceClass(0);
    if (cls == nullptr || !cls->IsIdenticalClass()) return nullptr;
  }
  const bool head = trueMember != nullptr && trueMember == cls->m_headReference;
  // A relaxed membership counts as no membership, except that the head is accepted without this
  // test.
  if (!head && FoundDataMember::IsMembershipRelaxed(trueMember, cls)) return nullptr;
  // Written only once the class is accepted, so a null return leaves the caller's value untouched.
  if (isHead != nullptr) *isHead = head;
  if (members == nullptr) return cls;
  for (Object* member : cls->m_members) {
    if (FoundDataMember::IsMembershipRelaxed(member, cls)) continue;
    if (auto* reference = ObjectAs<Reference>(member)) {
      cls->GetRedundantMembersOfReference(reference, *members);
    } else if (auto* classReference = ObjectAs<EquivalenceClassReference>(member)) {
      EquivalenceClass* referred = classReference->GetEquivalenceClass();
      if (referred == nullptr) continue;
      // The inner references are reported with the instance of the class reference in place of
      // their own, because that is where this class sees them. The pairs are appended; the list is
      // not cleared first.
      for (Object* inner : referred->m_members)
        if (auto* innerReference = ObjectAs<Reference>(inner);
            innerReference != nullptr && !FoundDataMember::IsMembershipRelaxed(inner, referred))
          members->push_back(
              RefDefPair(innerReference->GetEntityTag(), classReference->GetInstance()));
    }
  }
  return cls;
}

}  // namespace ZEMUNIT015
