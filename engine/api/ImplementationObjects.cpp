// Entry points that reach single engine objects by tag: the entries of a mapping data, the two
// sides of a mirror, and the general properties of any object (its entity id, application value
// and string, found data, structure objects and the objects that use it). A tag naming nothing,
// or an object of another kind, answers 1 and is not read.
#include <string>
#include <vector>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/MappingData.h"
#include "model/base/Object.h"
#include "model/base/Reference.h"
#include "model/base/RelationBindableObject.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/FoundData.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/structure/Relation.h"
#include "model/structure/StructureAnalyser.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

void TagsOf(const std::vector<Object*>& objects, ZEM::Array<int>& out) {
  out.Reserve(out.GetSize() + static_cast<int>(objects.size()));
  for (const Object* object : objects) out.Add(object != nullptr ? object->GetTag() : 0);
}

// A structure object that uses the reference only to place itself (a pattern's direction or
// axis, a mirror's plane) does not count as using it.
bool UsesAsFrame(const Object& user, const Reference* reference) {
  if (const auto* rectangular = dynamic_cast<const RectangularPattern*>(&user))
    return rectangular->GetXDirectionReference() == reference ||
           rectangular->GetYDirectionReference() == reference;
  if (const auto* circular = dynamic_cast<const CircularPattern*>(&user))
    return circular->GetAxisReference() == reference;
  if (const auto* mirror = dynamic_cast<const Mirror*>(&user))
    return mirror->GetMirrorPlaneReference() == reference;
  return false;
}

// The top-level parents the analysis gives for the object of the tag: 0 stored first, 1 without
// a session, and nothing for a tag naming no object.
template <class Analysis>
void TopLevelParents(ZEM::SessionHandle* handle, int tag, ZEM::Array<int>& parents,
                     ZEM::ResultType* result, Analysis&& analyse) {
  if (result != nullptr) *result = ZEM::ResultTypeSuccess;
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return;
  const TagManager* tags = frame.GetSession()->GetTagManager();
  auto* found =
      tags != nullptr ? dynamic_cast<Object*>(tags->FindTaggedEntityFromTag(tag)) : nullptr;
  if (found == nullptr) return;
  const std::vector<StructureObject*> top = analyse(*found);
  parents.RemoveAll();
  ImplementationBase::ConvertObjectsToTags(std::vector<Object*>(top.begin(), top.end()), parents);
}

}  // namespace

void ImplementationSessionQueries::MappingDataAddEntry(ZEM::SessionHandle* handle, int mapping,
                                                       int key, int value,
                                                       ZEM::ResultType* result) {
  Guarded<int>("MappingDataAddEntry", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(key);
    frame.Inputs().ProcessInputLithocoreTags(value);
    if (frame.NoSession()) return 0;
    MappingData* found = frame.Lookup(&TagManager::FindMappingDataFromTag, mapping);
    if (found != nullptr) frame.Result() = found->AddEntry(key, value, true);
    return 0;
  });
}

void ImplementationSessionQueries::MappingDataGetEntry(ZEM::SessionHandle* handle, int mapping,
                                                       int index, int* key, int* value,
                                                       ZEM::ResultType* result) {
  Guarded<int>("MappingDataGetEntry", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const MappingData* found = frame.Lookup(&TagManager::FindMappingDataFromTag, mapping);
    if (found == nullptr) return 0;
    int k = 0;
    int v = 0;
    if (!found->GetEntry(index, &k, &v)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (key != nullptr) *key = k;
    if (value != nullptr) *value = v;
    return 0;
  });
}

int ImplementationSessionQueries::MappingDataGetEntryCount(ZEM::SessionHandle* handle, int mapping,
                                                           ZEM::ResultType* result) {
  return Guarded("MappingDataGetEntryCount", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* tags = frame.GetSession()->GetTagManager();
    const MappingData* found = tags != nullptr ? tags->FindMappingDataFromTag(mapping) : nullptr;
    return found != nullptr ? found->GetCount() : 0;
  });
}

void ImplementationSessionQueries::MappingDataRemoveEntry(ZEM::SessionHandle* handle, int mapping,
                                                          int index, ZEM::ResultType* result) {
  Guarded<int>("MappingDataRemoveEntry", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    MappingData* found = frame.Lookup(&TagManager::FindMappingDataFromTag, mapping);
    if (found != nullptr && !found->RemoveEntry(index))
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

int ImplementationSessionQueries::MirrorGetData(ZEM::SessionHandle* handle, int mirror, int* plane,
                                                ZEM::Array<int>& first, ZEM::Array<int>& second,
                                                ZEM::ResultType* result) {
  return Guarded("MirrorGetData", result, 0, [&] {
    // The caller passes a result of 0; any other value is answered with 5 and nothing read.
    const bool clean = result == nullptr || *result == ZEM::ResultTypeSuccess;
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (!clean) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Mirror* found = frame.LookupAs<Mirror>(mirror, ZEM::ResultTypeFailure);
    if (found == nullptr) return 0;
    if (plane != nullptr && found->GetMirrorPlaneReference() != nullptr)
      *plane = found->GetMirrorPlaneReference()->GetTag();
    first.RemoveAll();
    second.RemoveAll();
    TagsOf(found->GetSide1Objects(), first);
    TagsOf(found->GetSide2Objects(), second);
    return second.GetSize();
  });
}

int ImplementationSessionQueries::ObjectFindFromId(ZEM::SessionHandle* handle, int id,
                                                   ZEM::ResultType* result) {
  return Guarded("ObjectFindFromId", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* tags = frame.GetSession()->GetTagManager();
    const TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityById(id) : nullptr;
    if (found == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return frame.Result() == ZEM::ResultTypeSuccess ? static_cast<int>(found->GetTag()) : 0;
  });
}

uint64_t ImplementationSessionQueries::ObjectGetApplicationData(ZEM::SessionHandle* handle, int tag,
                                                                ZEM::ResultType* result) {
  return Guarded("ObjectGetApplicationData", result, uint64_t{0}, [&]() -> uint64_t {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Object* found = frame.LookupAs<Object>(tag);
    return found != nullptr ? found->GetApplicationData() : 0;
  });
}

const char* ImplementationSessionQueries::ObjectGetApplicationString(ZEM::SessionHandle* handle,
                                                                     int tag,
                                                                     ZEM::ResultType* result) {
  return Guarded("ObjectGetApplicationString", result, static_cast<const char*>(nullptr),
                 [&]() -> const char* {
                   ImplementationFrame frame(handle, result);
                   if (frame.NoSession()) return nullptr;
                   const Object* found = frame.LookupAs<Object>(tag);
                   return found != nullptr ? found->GetApplicationString() : nullptr;
                 });
}

int ImplementationSessionQueries::ObjectGetFoundData(ZEM::SessionHandle* handle, int tag,
                                                     ZEM::ResultType* result) {
  return Guarded("ObjectGetFoundData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* tags = frame.GetSession()->GetTagManager();
    TaggedEntity* object = tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
    const FoundData* data = nullptr;
    if (const auto* relation = dynamic_cast<const Relation*>(object)) {
      data = relation->GetFoundData();
    } else if (const auto* equivalenceClass = dynamic_cast<const EquivalenceClass*>(object)) {
      data = equivalenceClass->GetFoundData();
    } else {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (data == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return static_cast<int>(data->GetTag());
  });
}

int ImplementationSessionQueries::ObjectGetId(ZEM::SessionHandle* handle, int tag,
                                              ZEM::ResultType* result) {
  return Guarded("ObjectGetId", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Object* found = frame.LookupAs<Object>(tag);
    return found != nullptr ? static_cast<int>(found->GetEntityId()) : 0;
  });
}

void ImplementationSessionQueries::ObjectGetStructureObjects(ZEM::SessionHandle* handle, int tag,
                                                             ZEM::Array<int>& objects,
                                                             ZEM::ResultType* result) {
  Guarded<int>("ObjectGetStructureObjects", result, 0, [&] {
    objects.RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Object* found = frame.LookupAs<Object>(tag);
    if (found == nullptr) return 0;
    switch (found->GetObjectType()) {
      case ZEM::ObjectTypeRectangularPattern:
      case ZEM::ObjectTypeCircularPattern:
      case ZEM::ObjectTypeMirror: {
        const auto* structure = dynamic_cast<const StructureObject*>(found);
        if (structure == nullptr) return 0;
        for (const std::vector<Object*>& slot : structure->GetStructureMembers())
          for (const Object* member : slot)
            if (member != nullptr) objects.Add(static_cast<int>(member->GetTag()));
        return 0;
      }
      case ZEM::ObjectTypeReference: {
        const auto* reference = static_cast<const Reference*>(found);
        std::vector<Object*> users;
        reference->GetObjects(users);
        for (const Object* user : users)
          if (user != nullptr && dynamic_cast<const StructureObject*>(user) != nullptr &&
              !UsesAsFrame(*user, reference))
            objects.Add(static_cast<int>(user->GetTag()));
        return 0;
      }
      default:
        return 0;
    }
  });
}

void ImplementationSessionQueries::ObjectGetTopLevelParents(ZEM::SessionHandle* handle, int tag,
                                                            ZEM::Array<int>& parents,
                                                            ZEM::ResultType* result) {
  Guarded<int>("ObjectGetTopLevelParents", result, 0, [&] {
    TopLevelParents(handle, tag, parents, result, [](Object& object) {
      std::vector<StructureObject*> top;
      StructureAnalyser::GetTopLevelParentsOfObject(object, top);
      return top;
    });
    return 0;
  });
}

void ImplementationSessionQueries::ObjectGetTopLevelParentsOfStructure(ZEM::SessionHandle* handle,
                                                                       int tag,
                                                                       ZEM::Array<int>& parents,
                                                                       ZEM::ResultType* result) {
  Guarded<int>("ObjectGetTopLevelParentsOfStructure", result, 0, [&] {
    TopLevelParents(handle, tag, parents, result, [](Object& object) {
      const StructureAnalyser analyser(&object);
      return analyser.GetTopLevelParentsOfStructure();
    });
    return 0;
  });
}

int ImplementationSessionQueries::ObjectGetUsingObjects(ZEM::SessionHandle* handle, int tag,
                                                        ZEM::Array<int>* objects,
                                                        ZEM::ResultType* result) {
  return Guarded("ObjectGetUsingObjects", result, 0, [&] {
    if (objects != nullptr) objects->RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* tags = frame.GetSession()->GetTagManager();
    TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
    std::vector<Object*> users;
    if (const auto* reference = dynamic_cast<const ReferenceBase*>(found)) {
      reference->GetObjects(users);
    } else if (const auto* bindable = dynamic_cast<const RelationBindableObject*>(found)) {
      const std::vector<Relation*>& bound = bindable->GetBoundRelations();
      users.assign(bound.begin(), bound.end());
    } else {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (objects != nullptr) TagsOf(users, *objects);
    return static_cast<int>(users.size());
  });
}

void ImplementationSessionQueries::ObjectSetApplicationData(ZEM::SessionHandle* handle, int tag,
                                                            uint64_t value,
                                                            ZEM::ResultType* result) {
  Guarded<int>("ObjectSetApplicationData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Object* found = frame.LookupAs<Object>(tag);
    if (found != nullptr) found->SetApplicationData(value);
    return 0;
  });
}

void ImplementationSessionQueries::ObjectSetApplicationString(ZEM::SessionHandle* handle, int tag,
                                                              const char* text,
                                                              ZEM::ResultType* result) {
  Guarded<int>("ObjectSetApplicationString", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Object* found = frame.LookupAs<Object>(tag);
    if (found != nullptr) found->SetApplicationString(text);
    return 0;
  });
}

}  // namespace ZEMUNIT015
