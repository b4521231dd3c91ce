// Entry points about the session's structure objects (mirrors and patterns, whose members may
// be structure objects themselves): members, behaviour, rigid object groups, and standardising
// every structure of the session.
#include <algorithm>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "model/objects/Pattern.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/StructureObject.h"
#include "model/structure/StructureAnalyser.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

int TagOf(const TaggedEntity* object) {
  return object != nullptr ? static_cast<int>(object->GetTag()) : 0;
}

// The rows that answer 1 without a session store 0 first.
Interaction* ClearedSession(ImplementationFrame& frame) {
  frame.Result() = ZEM::ResultTypeSuccess;
  return frame.NoSession(ZEM::ResultTypeObjectNotFound) ? nullptr : frame.GetSession();
}

// A mirror or a reference, the objects whose structure has rigid object groups; 1 otherwise.
Object* GroupedObject(ImplementationFrame& frame, int tag) {
  auto* object = frame.LookupAs<Object>(tag);
  if (object == nullptr) return nullptr;
  const uint32_t kind = object->GetObjectType();
  if (kind == ZEM::ObjectTypeMirror || kind == ZEM::ObjectTypeReference) return object;
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return nullptr;
}

// The session's recorded groups of a mirror's or a reference's structure, the output emptied;
// null, with the code stored, without a session or for another kind of object.
Object* RecordedGroups(ImplementationFrame& frame, int tag,
                       std::vector<std::vector<Object*>>& recorded,
                       ZEM::Array<ZEM::Array<int>>& groups) {
  Interaction* session = ClearedSession(frame);
  Object* object = session != nullptr ? GroupedObject(frame, tag) : nullptr;
  if (object == nullptr) return nullptr;
  session->GetRigidObjectGroups(object, recorded);
  groups.RemoveAll();
  return object;
}

}  // namespace

void ImplementationObjectCreation::StructureAnalyserStandardiseStructures(
    ZEM::SessionHandle* handle, const void*, ZEM::Array<int>& first, ZEM::Array<int>& second,
    ZEM::ResultType* result) {
  Guarded("StructureAnalyserStandardiseStructures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = ClearedSession(frame);
    if (session == nullptr) return 0;
    if (session->ConfigureHasBeenAttempted()) {
      frame.Result() = ZEM::ResultTypeUpdateStateConfigured;
      return 0;
    }
    std::vector<Object*> structures;
    for (Pattern* pattern : session->GetPatterns())
      if (pattern != nullptr) structures.push_back(pattern);
    for (Mirror* mirror : session->GetMirrors())
      if (mirror != nullptr) structures.push_back(mirror);
    std::sort(structures.begin(), structures.end(),
              [](const Object* a, const Object* b) { return a->GetEntityId() < b->GetEntityId(); });
    // The first list gathers what each analyser created, the second what it modified.
    std::vector<StructureObject*> firstList, secondList;
    if (!structures.empty()) {
      std::vector<StructureAnalyser> analysers;
      StructureAnalyser::AnalyseStructuresOfObjects(structures, analysers);
      const int32_t mark = session->CreateMark();
      for (StructureAnalyser& analyser : analysers) {
        std::vector<StructureObject*> changed, made;
        if (!analyser.StandardiseStructure(session, changed, made)) {
          // One structure that cannot be standardised undoes them all.
          session->RollToMark(mark);
          frame.Result() = ZEM::ResultTypeFailure;
          firstList.clear();
          secondList.clear();
          break;
        }
        firstList.insert(firstList.end(), made.begin(), made.end());
        secondList.insert(secondList.end(), changed.begin(), changed.end());
      }
      session->DeleteMark(mark);
    }
    std::vector<int32_t> tags;
    for (const StructureObject* object : firstList) tags.push_back(TagOf(object));
    FrontArrays::Refill(tags, first);
    tags.clear();
    for (const StructureObject* object : secondList) tags.push_back(TagOf(object));
    FrontArrays::Refill(tags, second);
    return 0;
  });
}

void ImplementationObjectCreation::StructureObjectGetImpliedRigidObjectGroups(
    ZEM::SessionHandle* handle, int tag, ZEM::Array<ZEM::Array<int>>& groups,
    ZEM::ResultType* result) {
  Guarded("StructureObjectGetImpliedRigidObjectGroups", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    std::vector<std::vector<Object*>> recorded;
    Object* object = RecordedGroups(frame, tag, recorded, groups);
    if (object == nullptr || recorded.empty()) return 0;
    const StructureAnalyser analyser(object);
    std::vector<std::vector<Object*>> implied;
    if (!analyser.GetImpliedRigidObjectGroups(recorded, implied, false)) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    ConvertObjectVectorsToTagArrays(implied, groups);
    return 0;
  });
}

void ImplementationObjectCreation::StructureObjectGetRigidObjectGroups(
    ZEM::SessionHandle* handle, int tag, ZEM::Array<ZEM::Array<int>>& groups,
    ZEM::ResultType* result) {
  Guarded("StructureObjectGetRigidObjectGroups", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    std::vector<std::vector<Object*>> recorded;
    if (RecordedGroups(frame, tag, recorded, groups) != nullptr)
      ConvertObjectVectorsToTagArrays(recorded, groups);
    return 0;
  });
}

void ImplementationObjectCreation::StructureObjectGetStructureLeafReferences(
    ZEM::SessionHandle* handle, int tag, ZEM::Array<int>& references, ZEM::ResultType* result) {
  Guarded("StructureObjectGetStructureLeafReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (ClearedSession(frame) == nullptr) return 0;
    references.RemoveAll();
    auto* structure = frame.LookupAs<StructureObject>(tag);
    if (structure == nullptr) return 0;
    std::vector<Reference*> leaves;
    structure->GetAllLeafReferences(leaves, false);
    std::vector<int32_t> tags;
    tags.reserve(leaves.size());
    for (const Reference* leaf : leaves) tags.push_back(TagOf(leaf));
    FrontArrays::Refill(tags, references);
    return 0;
  });
}

void ImplementationObjectCreation::StructureObjectGetStructureMembers(ZEM::SessionHandle* handle,
                                                                      int tag,
                                                                      ZEM::Array<int>& members,
                                                                      ZEM::ResultType* result) {
  Guarded("StructureObjectGetStructureMembers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    members.RemoveAll();
    auto* structure = frame.LookupAs<StructureObject>(tag);
    if (structure == nullptr) return 0;
    // An empty row stands for a row of zeros as long as the longest row.
    const std::vector<std::vector<Object*>>& rows = structure->GetStructureMembers();
    size_t longest = 0;
    for (const std::vector<Object*>& row : rows) longest = std::max(longest, row.size());
    std::vector<int32_t> tags;
    for (const std::vector<Object*>& row : rows) {
      if (row.empty()) tags.insert(tags.end(), longest, 0);
      for (const Object* member : row) tags.push_back(TagOf(member));
    }
    FrontArrays::Refill(tags, members);
    return 0;
  });
}

ZEM::StructureObjectBehaviourType
ImplementationObjectCreation::StructureObjectGetStructureObjectBehaviour(ZEM::SessionHandle* handle,
                                                                         int tag, int& leading,
                                                                         ZEM::ResultType* result) {
  using Behaviour = ZEM::StructureObjectBehaviourType;
  return Guarded("StructureObjectGetStructureObjectBehaviour", result, Behaviour(), [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return Behaviour();
    leading = 0;
    auto* structure = frame.LookupAs<StructureObject>(tag);
    if (structure == nullptr) return Behaviour();
    const auto [type, level] = structure->GetStructureObjectBehaviour();
    switch (structure->GetMemberObjectType()) {
      case 0:
        leading = tag;
        return type;
      case 1:
        if (type != ZEM::StructureObjectBehaviourTypeChangeSpacing) return type;
        if (level == 2) {
          leading = tag;
        } else {
          for (const std::vector<Object*>& row : structure->GetStructureMembers())
            if (!row.empty() && row.front() != nullptr) {
              leading = TagOf(row.front());
              break;
            }
        }
        return ZEM::StructureObjectBehaviourTypeChangeSpacing;
      case 2:
        frame.Result() = ZEM::ResultTypeNotApplicable;
        return Behaviour();
      default:
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return Behaviour();
    }
  });
}

void ImplementationObjectCreation::StructureObjectSetStructureObjectBehaviourType(
    ZEM::SessionHandle* handle, int tag, int leading, ZEM::StructureObjectBehaviourType type,
    ZEM::ResultType* result) {
  Guarded("StructureObjectSetStructureObjectBehaviourType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr || frame.Result() != ZEM::ResultTypeSuccess) return 0;
    auto* structure = frame.LookupAs<StructureObject>(tag);
    if (structure == nullptr) return 0;
    const bool itself = leading == 0 || leading == tag;
    if (!itself && frame.LookupAs<Object>(leading) == nullptr) return 0;
    const bool changeSpacing = type == ZEM::StructureObjectBehaviourTypeChangeSpacing;
    structure->SetStructureObjectBehaviourType(type, changeSpacing ? (itself ? 2 : 1) : -1);
    auto* grid = dynamic_cast<RectangularPattern*>(structure);
    if (grid != nullptr && grid->GetStructureObjectParents().empty() &&
        grid->GetMemberObjectType() == 0)
      grid->SetSpacingBehaviour(changeSpacing ? ZEM::FacePatternSpacingBehaviourTypeChange
                                              : ZEM::FacePatternSpacingBehaviourTypeFixed);
    return 0;
  });
}

void ImplementationObjectCreation::StructureObjectSetTopLevelRigidObjectGroups(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& groups,
    ZEM::ResultType* result) {
  Guarded("StructureObjectSetTopLevelRigidObjectGroups", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0;
    Interaction* session = frame.GetSession();
    std::vector<std::vector<Object*>> objects;
    ConvertTagArraysToObjectVectors(session, groups, objects);
    if (objects.empty() || objects.front().empty() || objects.front().front() == nullptr) return 0;
    const StructureAnalyser analyser(objects.front().front());
    if (StructureObject* top = analyser.GetTopLevelParentOfStructureWithLowestID())
      session->SetRigidObjectGroups(*top, objects);
    return 0;
  });
}

}  // namespace ZEMUNIT015
