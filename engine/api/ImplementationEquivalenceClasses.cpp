// Entry points of equivalence classes and face patterns. Classes, patterns and instances are
// found by tag and kind: a tag naming nothing or an object of another kind is refused with the
// row's code and never read as the wrong class. Member and using-object pairs are the class or
// entity tag and the instance tag, 0 for none.
#include <vector>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Xform.h"
#include "model/base/Reference.h"
#include "model/base/TagManager.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/structure/NonPersistentObjectManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

int TagOf(const TaggedEntity* object) { return object != nullptr ? object->GetTag() : 0; }

// The object of the tag, null when the tag names nothing or no object.
Object* FindObject(ImplementationFrame& frame, int tag) {
  TagManager* tags = frame.GetSession()->GetTagManager();
  return tags != nullptr ? dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
}

Instance* FindInstance(ImplementationFrame& frame, int tag) {
  TagManager* tags = frame.GetSession()->GetTagManager();
  return tags != nullptr ? tags->FindInstanceFromTag(tag) : nullptr;
}

// The member an add or a split names: the object itself, or with an instance the session's
// equivalence-class reference of that class in that instance, made when there is none. Null
// when the object is no class, the instance is missing, of another session or of another part.
Object* MemberToAdd(ImplementationFrame& frame, int member, int instance) {
  Object* found = FindObject(frame, member);
  if (instance == 0) return found;
  auto* nested = dynamic_cast<EquivalenceClass*>(found);
  Instance* in = FindInstance(frame, instance);
  if (nested == nullptr || in == nullptr) return nullptr;
  return EquivalenceClassReference::Create(frame.GetSession(), nested, in, nullptr);
}

void Append(ZEM::Array<int>* out, int value) {
  if (out != nullptr) out->Add(value);
}

// The pairs of the using objects: a class as (class, 0), an equivalence-class reference as
// (its parent class, its instance); other kinds and pairs without a class are skipped.
int HandUsingObjects(const std::vector<Object*>& users, ZEM::Array<int>* classes,
                     ZEM::Array<int>* instances) {
  int count = 0;
  for (Object* user : users) {
    int owner = 0, instance = 0;
    if (auto* cls = dynamic_cast<EquivalenceClass*>(user)) {
      owner = cls->GetTag();
    } else if (auto* reference = dynamic_cast<EquivalenceClassReference*>(user)) {
      owner = TagOf(reference->GetParentEquivalenceClass());
      instance = TagOf(reference->GetInstance());
    }
    if (owner == 0) continue;
    Append(classes, owner);
    Append(instances, instance);
    ++count;
  }
  return count;
}

// The using objects of a class, or the objects bound to a reference; false, with 1 stored, for
// any other kind.
bool UsingObjectsOf(ImplementationFrame& frame, TaggedEntity* object, std::vector<Object*>& out) {
  if (auto* cls = dynamic_cast<EquivalenceClass*>(object)) {
    cls->GetUsingObjects(out);
    return true;
  }
  if (auto* reference = dynamic_cast<Reference*>(object)) {
    reference->GetObjects(out);
    return true;
  }
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return false;
}

void Empty(ZEM::Array<int>* classes, ZEM::Array<int>* instances) {
  if (classes != nullptr) classes->RemoveAll();
  if (instances != nullptr) instances->RemoveAll();
}

// Both rows of the using objects; the non-persistent one reads the record the session keeps of
// the object, and answers 0 with nothing stored when it keeps none.
int UsingObjects(ImplementationFrame& frame, int object, bool nonPersistent,
                 ZEM::Array<int>* classes, ZEM::Array<int>* instances) {
  if (frame.NoSession()) return 0;
  Empty(classes, instances);
  TagManager* tags = frame.GetSession()->GetTagManager();
  TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityFromTag(object) : nullptr;
  if (found == nullptr) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  }
  if (nonPersistent) {
    found = frame.GetSession()->GetNonPersistentObjectManager().GetObjectRecord(found);
    if (found == nullptr) return 0;
  }
  std::vector<Object*> users;
  if (!UsingObjectsOf(frame, found, users)) return 0;
  return HandUsingObjects(users, classes, instances);
}

// The pattern of the tag and the objects of its occurrence (unfiltered); null, with 1 stored,
// when the pattern is missing or has no such occurrence.
const Pattern* FindOccurrence(ImplementationFrame& frame, int pattern, int occurrence,
                              std::vector<Object*>& entries) {
  const auto* found = frame.LookupAs<Pattern>(pattern);
  if (found == nullptr) return nullptr;
  if (!found->GetOccurrence(occurrence, entries, false)) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return nullptr;
  }
  return found;
}

}  // namespace

void ImplementationEquivalenceClasses::EquivalenceClassAddMember(ZEM::SessionHandle* handle,
                                                                 int equivalenceClass, int member,
                                                                 int instance,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("EquivalenceClassAddMember", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    Object* added = MemberToAdd(frame, member, instance);
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    if (added == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    cls->AddMember(added);
    return 0;
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetHeadReference(ZEM::SessionHandle* handle,
                                                                       int equivalenceClass,
                                                                       ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetHeadReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    if (cls->GetMemberCount() == 0) {
      frame.Result() = ZEM::ResultTypeEquivalenceClassEmpty;
      return 0;
    }
    const int head = TagOf(cls->GetOrMakeHeadReference(true));
    if (head == 0) frame.Result() = ZEM::ResultTypeFailure;
    return head;
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetHeadReferenceIfExists(
    ZEM::SessionHandle* handle, int equivalenceClass, ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetHeadReferenceIfExists", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    return cls != nullptr ? TagOf(cls->GetOrMakeHeadReference(false)) : 0;
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetMembers(ZEM::SessionHandle* handle,
                                                                 int equivalenceClass,
                                                                 ZEM::Array<int>* members,
                                                                 ZEM::Array<int>* instances,
                                                                 ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetMembers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    if (members != nullptr) {
      Empty(members, instances);
      for (Object* member : cls->GetMembers()) {
        if (auto* nested = dynamic_cast<EquivalenceClassReference*>(member)) {
          members->Add(TagOf(nested->GetEquivalenceClass()));
          Append(instances, TagOf(nested->GetInstance()));
        } else {
          members->Add(TagOf(member));
          Append(instances, 0);
        }
      }
    }
    return cls->GetMemberCount();
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetRedundantMembers(
    ZEM::SessionHandle* handle, int equivalenceClass, ZEM::Array<int>* entities,
    const void* reserved, ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetRedundantMembers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (reserved != nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    std::vector<RefDefPair> pairs;
    cls->GetRedundantMembers(pairs);
    for (const RefDefPair& pair : pairs) Append(entities, pair.first);
    return static_cast<int>(pairs.size());
  });
}

ZEM::EquivalenceClassType ImplementationEquivalenceClasses::EquivalenceClassGetType(
    ZEM::SessionHandle* handle, int equivalenceClass, ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetType", result, ZEM::EquivalenceClassTypeIdentical, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::EquivalenceClassTypeIdentical;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    return cls != nullptr ? cls->GetType() : ZEM::EquivalenceClassTypeIdentical;
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetUsingObjects(ZEM::SessionHandle* handle,
                                                                      int object,
                                                                      ZEM::Array<int>* classes,
                                                                      ZEM::Array<int>* instances,
                                                                      ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetUsingObjects", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    return UsingObjects(frame, object, false, classes, instances);
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassGetUsingObjectsNonPersistent(
    ZEM::SessionHandle* handle, int object, ZEM::Array<int>* classes, ZEM::Array<int>* instances,
    ZEM::ResultType* result) {
  return Guarded("EquivalenceClassGetUsingObjectsNonPersistent", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    return UsingObjects(frame, object, true, classes, instances);
  });
}

void ImplementationEquivalenceClasses::EquivalenceClassMerge(ZEM::SessionHandle* handle,
                                                             int equivalenceClass, int other,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EquivalenceClassMerge", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    auto* with = cls != nullptr ? frame.LookupAs<EquivalenceClass>(other) : nullptr;
    if (with == nullptr) return 0;
    // A merge that fails half way is undone to the state before the call.
    Interaction* session = frame.GetSession();
    const int32_t mark = session->CreateMark();
    if (!cls->Merge(with, &frame.Result()) && mark != 0) session->RollToMark(mark);
    if (mark != 0) session->DeleteMark(mark);
    return 0;
  });
}

void ImplementationEquivalenceClasses::EquivalenceClassRemoveMember(ZEM::SessionHandle* handle,
                                                                    int equivalenceClass,
                                                                    int member, int instance,
                                                                    ZEM::ResultType* result) {
  Guarded<int>("EquivalenceClassRemoveMember", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    Object* removed = FindObject(frame, member);
    if (instance != 0) {
      auto* nested = dynamic_cast<EquivalenceClass*>(removed);
      Instance* in = FindInstance(frame, instance);
      std::vector<EquivalenceClassReference*> references;
      if (nested != nullptr && in != nullptr)
        frame.GetSession()->FindInEquivalenceClassReferenceMap(nested, in, references);
      removed = references.empty() ? nullptr : references.front();
    }
    if (removed == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    cls->RemoveMember(removed, &frame.Result());
    return 0;
  });
}

int ImplementationEquivalenceClasses::EquivalenceClassSplit(ZEM::SessionHandle* handle,
                                                            int equivalenceClass,
                                                            const ZEM::Array<int>& members,
                                                            const ZEM::Array<int>& instances,
                                                            ZEM::ResultType* result) {
  return Guarded("EquivalenceClassSplit", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    auto* cls = frame.LookupAs<EquivalenceClass>(equivalenceClass);
    if (cls == nullptr) return 0;
    // The instance of each member is read at the member's index: arrays of other lengths are
    // refused before any is read.
    if (members.GetSize() != instances.GetSize()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<Object*> list;
    for (int i = 0; i < members.GetSize(); ++i) {
      Object* member = MemberToAdd(frame, members.GetAt(i), instances.GetAt(i));
      if (member == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        return 0;
      }
      list.push_back(member);
    }
    EquivalenceClass* made = cls->Split(list, &frame.Result());
    return made != nullptr && frame.Result() == ZEM::ResultTypeSuccess ? made->GetTag() : 0;
  });
}

void ImplementationEquivalenceClasses::FacePatternGetClassifiedOccurrence(
    ZEM::SessionHandle* handle, int pattern, int occurrence, ZEM::Array<int>& objects,
    ZEM::Array<int>& ignored, ZEM::ResultType* result) {
  Guarded<int>("FacePatternGetClassifiedOccurrence", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Object*> entries;
    const Pattern* found = FindOccurrence(frame, pattern, occurrence, entries);
    if (found == nullptr) return 0;
    objects.RemoveAll();
    ignored.RemoveAll();
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
      objects.Add(TagOf(entries[i]));
      if (found->GetPatternFaceType(i) == 1) ignored.Add(TagOf(entries[i]));
    }
    return 0;
  });
}

void ImplementationEquivalenceClasses::FacePatternGetOccurrence(ZEM::SessionHandle* handle,
                                                                int pattern, int occurrence,
                                                                ZEM::Array<int>& objects,
                                                                ZEM::ResultType* result) {
  Guarded<int>("FacePatternGetOccurrence", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    std::vector<Object*> entries;
    const Pattern* found = FindOccurrence(frame, pattern, occurrence, entries);
    if (found == nullptr) return 0;
    objects.Reserve(objects.GetSize() + static_cast<int>(entries.size()));
    for (Object* entry : entries) objects.Add(TagOf(entry));
    return 0;
  });
}

int ImplementationEquivalenceClasses::FacePatternGetOccurrenceCount(ZEM::SessionHandle* handle,
                                                                    int pattern,
                                                                    ZEM::ResultType* result) {
  return Guarded("FacePatternGetOccurrenceCount", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const auto* found = frame.LookupAs<Pattern>(pattern, ZEM::ResultTypeFailure);
    return found != nullptr ? found->GetOccurrenceCount() : 0;
  });
}

void ImplementationEquivalenceClasses::FacePatternGetOccurrenceTransform(
    ZEM::SessionHandle* handle, int pattern, int from, int to, double (*transform)[4],
    ZEM::ResultType* result) {
  Guarded<int>("FacePatternGetOccurrenceTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    auto* found = frame.LookupAs<Pattern>(pattern, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    const int count = found->GetOccurrenceCount();
    if (from < 0 || from >= count || to < 0 || to >= count || transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Xform xform;
    if (!found->GetOccurrenceTransform(from, to, xform)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Xform::ToMatrix4x4(xform, &transform[0][0]);
    return 0;
  });
}

bool ImplementationEquivalenceClasses::FacePatternGetRigidOccurrences(ZEM::SessionHandle* handle,
                                                                      int pattern,
                                                                      ZEM::ResultType* result) {
  return Guarded("FacePatternGetRigidOccurrences", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    const auto* found = frame.LookupAs<Pattern>(pattern, ZEM::ResultTypeFailure);
    return found != nullptr && found->GetRigidOccurrences();
  });
}

void ImplementationEquivalenceClasses::FacePatternSetChangeSpacing(ZEM::SessionHandle* handle,
                                                                   int pattern, bool allowChange,
                                                                   ZEM::ResultType* result) {
  Guarded<int>("FacePatternSetChangeSpacing", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    auto* found = frame.LookupAs<Pattern>(pattern, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    if (auto* grid = dynamic_cast<RectangularPattern*>(found))
      grid->SetSpacingBehaviour(allowChange ? ZEM::FacePatternSpacingBehaviourTypeFixedIfPossible
                                            : ZEM::FacePatternSpacingBehaviourTypeFixed);
    if (!allowChange)
      found->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeLeafShape, -1);
    else if (found->GetStructureObjectBehaviour().first ==
             ZEM::StructureObjectBehaviourTypeChangeLeafShape)
      found->SetStructureObjectBehaviourType(ZEM::StructureObjectBehaviourTypeChangeSpacing, 1);
    return 0;
  });
}

}  // namespace ZEMUNIT015
