// Entry points that answer the host's questions about one session: its model objects by index
// and count, its marks and partitions, the objects its tag manager holds, the references of
// entities, the callbacks the host stored, and two kernel-level services.
#include <zem/Interface.h>

#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/Section.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/RollbackState.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/CircularPattern.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Instance.h"
#include "model/objects/Mirror.h"
#include "model/objects/RectangularPattern.h"
#include "model/objects/UserDefinedPattern.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/constructions/PivotVertexData.h"
#include "solver/constructions/VirtualVertexFoundation.h"

namespace ZEMUNIT015 {
namespace {

// The tag of the object at the index of a list of the session; the code (5 unless the row says
// otherwise) and 0 for an index outside the list or an empty entry.
template <class T>
int TagAt(const std::vector<T*>& list, int index, ZEM::ResultType& result,
          ZEM::ResultType code = ZEM::ResultTypeFailure) {
  // The tests run left to right, so the entry is read after the index is known to be inside the
  // list. A list of 3 takes 0 to 2; index 3 or -1 stores the code and gives 0, and so does an
  // empty entry.
  if (index < 0 || index >= static_cast<int>(list.size()) || list[index] == nullptr) {
    result = code;
    return 0;
  }
  return static_cast<int>(list[index]->GetTag());
}

// One index row: the frame, then the tag at the index of the list the reader gives.
template <class Reader>
int IndexRow(ZEM::SessionHandle* handle, int index, ZEM::ResultType* result, Reader&& read) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return 0;
  // The reader gets the frame's result by reference, which is how TagAt and PatternAt report a bad
  // index without knowing the frame.
  return read(*frame.GetSession(), index, frame.Result());
}

// One count row.
template <class Reader>
int CountRow(ZEM::SessionHandle* handle, ZEM::ResultType* result, Reader&& read) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return 0;
  // Readers may give an int or a container's size type; the cast brings both to the int of the
  // interface. A 0 can mean an empty list or no session, and the result has to tell them apart.
  return static_cast<int>(read(*frame.GetSession()));
}

// A pattern's tag by its index among the patterns of the class, in list order.
template <class P>
int PatternAt(Interaction& session, P* (Interaction::*get)(int) const, int index,
              ZEM::ResultType& result) {
  // Just the negative index is stopped here. The upper end is left to the session's getter, which
  // has to answer null for an index past its last pattern.
  const P* pattern = index >= 0 ? (session.*get)(index) : nullptr;
  if (pattern == nullptr) {
    result = ZEM::ResultTypeFailure;
    return 0;
  }
  return static_cast<int>(pattern->GetTag());
}

// The session of a table-C call from its interface object; 1 without one.
Interaction* TableCSession(ZEM::Interface* iface, ZEM::ResultType* result) {
  // These calls come with an interface object instead of a session handle and build no frame, so
  // the result pointer is tested here before it is written.
  Interaction* session =
      iface != nullptr ? TagManager::FindInteractionFromTag(iface->GetTag()) : nullptr;
  if (session == nullptr && result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
  return session;
}

// A stored callback read by one getter of the session.
template <class Callback>
Callback CallbackRow(ZEM::SessionHandle* handle, ZEM::ResultType* result,
                     Callback (Interaction::*get)() const) {
  ImplementationFrame frame(handle, result);
  // Null is also what a session without a stored callback may give, so a null answer alone does
  // not show that the session was missing.
  if (frame.NoSession()) return Callback(nullptr);
  return (frame.GetSession()->*get)();
}

}  // namespace

// Gathers the session's reference for each entity, lets VirtualVertexFoundation work out a vertex
// near the given point and writes its position to out. When that fails after the argument checks,
// out receives the given point and the answer is false.
bool ImplementationSessionQueries::GenerateVirtualVertexPosition(ZEM::SessionHandle* handle,
                                                                 const ZEM::Array<int>& entities,
                                                                 const double* point, double* out,
                                                                 ZEM::ResultType* result) {
  return Guarded("GenerateVirtualVertexPosition", result, false, [&] {
    ImplementationFrame frame(handle, result);
    // The input tags are handed to the frame before the session test, so they are processed for a
    // refused call as well. GeometryTransferToBody and GetReference keep the same order.
    for (int i = 0; i < entities.GetSize(); ++i)
      frame.Inputs().ProcessInputLithocoreTags(entities[i]);
    if (frame.NoSession()) return false;
    // Both pointers are read or written without a further test from here on, the failure paths
    // included, so this check has to stay ahead of them.
    if (frame.MissingPoints({point, out})) return false;
    Interaction* session = frame.GetSession();
    // The virtual-vertex maker works on the session's references of the entities: an entity the
    // session holds no reference of gives no position.
    std::vector<Reference*> references;
    for (int i = 0; i < entities.GetSize(); ++i) {
      // The null second argument asks for the entity itself, not seen through an instance.
      Reference* reference = session->FindInReferenceMap(entities[i], nullptr);
      if (reference == nullptr) {
        frame.Result() = ZEM::ResultTypeFailure;
        // The caller gets its own point back: for (1, 2, 3) out becomes (1, 2, 3), with false and
        // the failure code telling that nothing was computed.
        for (int k = 0; k < 3; ++k) out[k] = point[k];
        return false;
      }
      references.push_back(reference);
    }
    PivotVertexData pivot;
    const Vec at(point[0], point[1], point[2]);
    // An empty entity list is caught first, so the maker is not called without references; it then
    // takes the same failure path as a maker that gives up.
    const bool made = !references.empty() && VirtualVertexFoundation::s_makeVirtualVertexData(
                                                 session, references, at, pivot, false);
    if (!made) {
      frame.Result() = ZEM::ResultTypeFailure;
      for (int k = 0; k < 3; ++k) out[k] = point[k];
      return false;
    }
    const Vec& position = pivot.GetPosition();
    out[0] = position.x;
    out[1] = position.y;
    out[2] = position.z;
    return true;
  });
}

// Moves a geometry from the part that owns it into another body, and answers true when the kernel
// reports the move done.
bool ImplementationSessionQueries::GeometryTransferToBody(ZEM::SessionHandle* handle, int geometry,
                                                          int body, const void* unread,
                                                          ZEM::ResultType* result) {
  (void)unread;
  return Guarded("GeometryTransferToBody", result, false, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(geometry);
    frame.Inputs().ProcessInputLithocoreTags(body);
    if (frame.NoSession()) return false;
    LXUtils& lx = frame.GetSession()->GetLXUtils();
    // Only a live geometry and a live body are moved; anything else is refused untouched.
    const ZEMBody target(body);
    // The present owner is looked up before the move, because the move call takes it by address
    // along with the target.
    int32_t owner = ZEMBody::FromEntity(geometry).GetTag();
    // The chain stops at the first failed test, so the move comes last. Asking for the body of a
    // body must give the same tag back: if face 40 lies in body 12, passing 40 as the body yields
    // 12, which differs, and the call is refused.
    const bool moved = lx.EntityIsGeom(geometry) && body != 0 &&
                       ZEMBody::FromEntity(body).GetTag() == body &&
                       lx.GeomMoveToPart(geometry, target, &owner, true);
    // The result is written on both outcomes, replacing what the frame held before.
    frame.Result() = moved ? ZEM::ResultTypeSuccess : ZEM::ResultTypeFailure;
    return moved;
  });
}

int ImplementationSessionQueries::GetAllTaggedEntities(ZEM::SessionHandle* handle,
                                                       ZEM::Array<int>* tags,
                                                       ZEM::ResultType* result) {
  return Guarded("GetAllTaggedEntities", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* manager = frame.GetSession()->GetTagManager();
    // A session without a tag manager gives an empty list, which goes through Hand just like a
    // filled one. The tags are copied first, so the manager's map is no longer being walked when
    // the caller's array is filled.
    std::vector<int32_t> all;
    if (manager != nullptr)
      for (const auto& entry : manager->GetTags()) all.push_back(entry.first);
    return Hand(all, tags);
  });
}

int ImplementationSessionQueries::GetBodyOfEntity(ZEM::SessionHandle* handle, int entity,
                                                  ZEM::ResultType* result) {
  return Guarded("GetBodyOfEntity", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The body comes from the entity tag alone; the session is needed for the frame but is not
    // asked whether it knows the entity.
    const int32_t body = ZEMBody::FromEntity(entity).GetTag();
    // Tag 0 stands for no body, so the caller sees 0 together with the not-found code.
    if (body == 0) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return static_cast<int>(body);
  });
}

int ImplementationSessionQueries::GetCircularPattern(ZEM::SessionHandle* handle, int index,
                                                     ZEM::ResultType* result) {
  return Guarded("GetCircularPattern", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // The index counts circular patterns alone. If the session holds a circular, a rectangular
      // and another circular pattern in that order, index 1 here names the third of them.
      return PatternAt(s, &Interaction::GetCircularPattern, i, r);
    });
  });
}

int ImplementationSessionQueries::GetCircularPatternCount(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded("GetCircularPatternCount", result, 0, [&] {
    // Counts by the same class as GetCircularPattern, so a host can step from 0 up to one less
    // than this number.
    return CountRow(handle, result, [](Interaction& s) { return s.CountCircularPatterns(); });
  });
}

ZEM::ClashCallback ImplementationSessionQueries::GetClashCallback(ZEM::SessionHandle* handle,
                                                                  void** userData,
                                                                  const char** name,
                                                                  ZEM::ResultType* result) {
  return Guarded("GetClashCallback", result, ZEM::ClashCallback(nullptr), [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::ClashCallback(nullptr);
    // Locals take the session's answers because the caller may leave out either pointer. Without a
    // session the caller's variables are not touched.
    void* data = nullptr;
    const char* text = nullptr;
    const ZEM::ClashCallback callback = frame.GetSession()->GetClashCallback(&data, &text);
    if (userData != nullptr) *userData = data;
    if (name != nullptr) *name = text;
    return callback;
  });
}

void ImplementationSessionQueries::GetComplexFeatureCallbacks(
    ZEM::SessionHandle* handle, ZEM::ComplexFeatureProcedureRemoveCallback* remove,
    ZEM::ComplexFeatureProcedureRecreateCallback* recreate,
    ZEM::ComplexFeaturePriorityCallback* priority,
    ZEM::ComplexFeatureConstructionCallback* construction, ZEM::ResultType* result) {
  // The 0 is a placeholder: Guarded works with a return value and this entry point has none to
  // give.
  Guarded<int>("GetComplexFeatureCallbacks", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const Interaction* session = frame.GetSession();
    // Each output is optional and handled by itself, so a caller can ask for one callback and pass
    // null for the others. Without a session none of them is written, so the caller should set
    // them beforehand.
    if (remove != nullptr) *remove = session->GetComplexFeatureProcedureRemoveCallback();
    if (recreate != nullptr) *recreate = session->GetComplexFeatureProcedureRecreateCallback();
    if (priority != nullptr) *priority = session->GetComplexFeaturePriorityCallback();
    if (construction != nullptr) *construction = session->GetComplexFeatureConstructionCallback();
    return 0;
  });
}

ZEM::ConnectorAxisType ImplementationSessionQueries::GetConnectorAxisType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  // Built once so that the guard's fallback and the answer for a missing session cannot drift
  // apart.
  const auto one = static_cast<ZEM::ConnectorAxisType>(1);
  return Guarded("GetConnectorAxisType", result, one, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return one;
    return frame.GetSession()->GetConnectorAxisType();
  });
}

int ImplementationSessionQueries::GetCurrentMark(ZEM::SessionHandle* handle, bool* upToDate,
                                                 ZEM::ResultType* result) {
  return Guarded("GetCurrentMark", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Starts as false and is copied out before the mark is tested, so the caller's flag is set
    // even when there is no current mark.
    bool flag = false;
    const int32_t mark = frame.GetSession()->GetCurrentMark(flag);
    if (upToDate != nullptr) *upToDate = flag;
    // Mark 0 means there is none, and it is reported as not found besides being returned.
    if (mark == 0) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return static_cast<int>(mark);
  });
}

int ImplementationSessionQueries::GetEquivalenceClass(ZEM::SessionHandle* handle, int index,
                                                      ZEM::ResultType* result) {
  return Guarded("GetEquivalenceClass", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // Passes no code, so a bad index stores TagAt's default, the failure code.
      return TagAt(s.GetEquivalenceClasses(), i, r);
    });
  });
}

int ImplementationSessionQueries::GetEquivalenceClassCount(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded("GetEquivalenceClassCount", result, 0, [&] {
    // Reads the size of the very list that GetEquivalenceClass indexes, so the two agree as long
    // as the model does not change between the calls.
    return CountRow(handle, result,
                    [](Interaction& s) { return s.GetEquivalenceClasses().size(); });
  });
}

ZEM::FeaturePostApplyCallback ImplementationSessionQueries::GetFeaturePostApplyCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded(
      "GetFeaturePostApplyCallback", result, ZEM::FeaturePostApplyCallback(nullptr),
      [&] { return CallbackRow(handle, result, &Interaction::GetFeaturePostApplyCallback); });
}

ZEM::FeatureProcedureCallback ImplementationSessionQueries::GetFeatureProcedureCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded(
      "GetFeatureProcedureCallback", result, ZEM::FeatureProcedureCallback(nullptr),
      [&] { return CallbackRow(handle, result, &Interaction::GetFeatureProcedureCallback); });
}

ZEM::FeatureTransformCallback ImplementationSessionQueries::GetFeatureTransformCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded(
      "GetFeatureTransformCallback", result, ZEM::FeatureTransformCallback(nullptr),
      [&] { return CallbackRow(handle, result, &Interaction::GetFeatureTransformCallback); });
}

int ImplementationSessionQueries::GetInstance(ZEM::SessionHandle* handle, int index,
                                              ZEM::ResultType* result) {
  return Guarded("GetInstance", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // An empty entry keeps its place in the list. With four entries and the one at 2 empty,
      // GetInstanceCount says 4, while index 2 gives 0 and the failure code.
      return TagAt(s.GetInstances(), i, r);
    });
  });
}

int ImplementationSessionQueries::GetInstanceCount(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  return Guarded("GetInstanceCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.GetInstances().size(); });
  });
}

// Adds the session's kernel partitions to the caller's array and returns how many this call found,
// not how long the array has become.
int ImplementationSessionQueries::GetKernelPartitions(ZEM::SessionHandle* handle,
                                                      ZEM::Array<int>& partitions,
                                                      ZEM::ResultType* result) {
  return Guarded("GetKernelPartitions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    std::vector<int32_t> found;
    frame.GetSession()->GetPartitions(found);
    // Appended after what the array holds.
    partitions.Reserve(partitions.GetSize() + static_cast<int>(found.size()));
    for (int32_t partition : found) partitions.Add(partition);
    // Success is stored outright, also when the session has no partitions and the count is 0.
    frame.Result() = ZEM::ResultTypeSuccess;
    return static_cast<int>(found.size());
  });
}

int ImplementationSessionQueries::GetMark(ZEM::SessionHandle* handle, int index,
                                          ZEM::ResultType* result) {
  return Guarded("GetMark", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Both ends of the range are tested here, against the mark count, before GetMark is asked; a
    // null mark inside the range is refused below in the same way.
    const RollbackState* mark = index >= 0 && index < frame.GetSession()->GetMarkCount()
                                    ? frame.GetSession()->GetMark(index)
                                    : nullptr;
    if (mark == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // The answer is the mark's tag, the kind of value GetCurrentMark gives, not its index in the
    // list.
    return static_cast<int>(mark->GetMarkTag());
  });
}

int ImplementationSessionQueries::GetMarkCount(ZEM::SessionHandle* handle,
                                               ZEM::ResultType* result) {
  return Guarded("GetMarkCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.GetMarkCount(); });
  });
}

int ImplementationSessionQueries::GetNextEntityId(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  return Guarded("GetNextEntityId", result, 0, [&] {
    // This is an id and not a count; CountRow is used for its frame, session test and cast to int.
    return CountRow(handle, result, [](Interaction& s) { return s.GetNextEntityId(); });
  });
}

ZEM::ObjectType ImplementationSessionQueries::GetObjectType(ZEM::SessionHandle* handle, int tag,
                                                            ZEM::ResultType* result) {
  return Guarded("GetObjectType", result, ZEM::ObjectTypeUnknown, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::ObjectTypeUnknown;
    Interaction* session = frame.GetSession();
    // The session's own tag is answered from the session itself, before the tag manager is asked
    // about the objects it holds.
    if (tag == session->GetTag()) return static_cast<ZEM::ObjectType>(session->GetObjectType());
    const TagManager* manager = session->GetTagManager();
    const TaggedEntity* entity =
        manager != nullptr ? manager->FindTaggedEntityFromTag(tag) : nullptr;
    // A tag that names nothing gives the unknown type and leaves the result as it was, so the
    // caller must test the type and not the code.
    return entity != nullptr ? static_cast<ZEM::ObjectType>(entity->GetObjectType())
                             : ZEM::ObjectTypeUnknown;
  });
}

int ImplementationSessionQueries::GetObjectsOfType(ZEM::SessionHandle* handle, ZEM::ObjectType type,
                                                   ZEM::Array<int>* tags, ZEM::ResultType* result) {
  return Guarded("GetObjectsOfType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const TagManager* manager = frame.GetSession()->GetTagManager();
    std::vector<int32_t> found;
    // Walks the whole tag map, so the cost grows with the number of objects in the session and not
    // with the number of matches. Tags without an object are passed over.
    if (manager != nullptr)
      for (const auto& [tag, entity] : manager->GetTags())
        if (entity != nullptr && entity->GetObjectType() == static_cast<uint32_t>(type))
          found.push_back(tag);
    return Hand(found, tags);
  });
}

int ImplementationSessionQueries::GetRectangularPattern(ZEM::SessionHandle* handle, int index,
                                                        ZEM::ResultType* result) {
  return Guarded("GetRectangularPattern", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // Index and refusal work as for circular patterns, but counted among the rectangular ones.
      return PatternAt(s, &Interaction::GetRectangularPattern, i, r);
    });
  });
}

int ImplementationSessionQueries::GetRectangularPatternCount(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  return Guarded("GetRectangularPatternCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.CountRectangularPatterns(); });
  });
}

// Finds the one reference the session holds for an entity, seen through an instance when one is
// named. It creates nothing: no reference gives 0.
int ImplementationSessionQueries::GetReference(ZEM::SessionHandle* handle, int entity, int instance,
                                               ZEM::ResultType* result) {
  return Guarded("GetReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    Instance* through = nullptr;
    // Instance 0 means the entity is not seen through an instance. Another tag must name one, or
    // the call ends here instead of answering for the bare entity.
    if (instance != 0) {
      through = frame.Lookup(&TagManager::FindInstanceFromTag, instance);
      if (through == nullptr) return 0;
    }
    std::vector<Reference*> found;
    session->FindInReferenceMap(entity, through, found);
    // Two or more matches are ambiguous, so the call fails rather than pick one. No match is not
    // an error: it gives 0 with the result unchanged, and a single match gives its tag.
    if (found.size() >= 2) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return found.empty() ? 0 : static_cast<int>(found.front()->GetTag());
  });
}

int ImplementationSessionQueries::GetReferences(ZEM::SessionHandle* handle, ZEM::Array<int>* tags,
                                                ZEM::ResultType* result) {
  return Guarded("GetReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The set sorts with TaggedEntityPtrLessThan instead of by raw pointer, so the order of the
    // tags handed out follows that comparison and not where the objects lie in memory.
    std::set<Reference*, TaggedEntityPtrLessThan> all;
    frame.GetSession()->GetAllReferences(all);
    std::vector<int32_t> found;
    found.reserve(all.size());
    for (const Reference* reference : all) found.push_back(reference->GetTag());
    return Hand(found, tags);
  });
}

int ImplementationSessionQueries::GetRelation(ZEM::SessionHandle* handle, int index,
                                              ZEM::ResultType* result) {
  return Guarded("GetRelation", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // The index is a place in the session's present list of relations, so a host that needs to
      // keep hold of a relation should store the tag.
      return TagAt(s.GetRelations(), i, r);
    });
  });
}

int ImplementationSessionQueries::GetRelationCount(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  return Guarded("GetRelationCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.GetRelations().size(); });
  });
}

ZEM::ReplaceToolBodyCallback ImplementationSessionQueries::GetReplaceToolBodyCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("GetReplaceToolBodyCallback", result, ZEM::ReplaceToolBodyCallback(nullptr), [&] {
    // A null callback comes back both for a missing session and from the guard's fallback value.
    return CallbackRow(handle, result, &Interaction::GetReplaceToolBodyCallback);
  });
}

void ImplementationSessionQueries::GetRigidFeatureProcedureCallbacks(
    ZEM::SessionHandle* handle, ZEM::RigidFeatureProcedureRemoveCallback* remove,
    ZEM::RigidFeatureProcedureRecreateCallback* recreate, ZEM::ResultType* result) {
  Guarded<int>("GetRigidFeatureProcedureCallbacks", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // As with the complex feature callbacks, either pointer may be null, and nothing is written
    // without a session.
    if (remove != nullptr) *remove = frame.GetSession()->GetRigidFeatureProcedureRemoveCallback();
    if (recreate != nullptr)
      *recreate = frame.GetSession()->GetRigidFeatureProcedureRecreateCallback();
    return 0;
  });
}

int ImplementationSessionQueries::GetSection(ZEM::SessionHandle* handle, int index,
                                             ZEM::ResultType* result) {
  return Guarded("GetSection", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // Gives the tag of the section, or 0 with the failure code for an index outside the list.
      return TagAt(s.GetSections(), i, r);
    });
  });
}

int ImplementationSessionQueries::GetSectionCount(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  return Guarded("GetSectionCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.GetSections().size(); });
  });
}

int ImplementationSessionQueries::GetSelectedReference(ZEM::SessionHandle* handle, int index,
                                                       ZEM::ResultType* result) {
  return Guarded("GetSelectedReference", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // Replaces TagAt's default code: with nothing selected, index 0 gives 0 and the not-found
      // code, where the other index queries report a failure.
      return TagAt(s.GetSelectionManager().GetSelectedReferences(), i, r,
                   ZEM::ResultTypeObjectNotFound);
    });
  });
}

int ImplementationSessionQueries::GetSelectedReferenceCount(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result) {
  return Guarded("GetSelectedReferenceCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) {
      // The count comes from the selection manager, the same object that GetSelectedReference
      // reads its list from.
      return s.GetSelectionManager().GetSelectedReferenceCount();
    });
  });
}

ZEM::SurfaceExtensionCallback ImplementationSessionQueries::GetSurfaceExtensionCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded(
      "GetSurfaceExtensionCallback", result, ZEM::SurfaceExtensionCallback(nullptr),
      [&] { return CallbackRow(handle, result, &Interaction::GetSurfaceExtensionCallback); });
}

// Turns an object's id into its tag. The two are separate numbers: the id is what the manager
// searches by, and the tag is what the other queries accept.
int ImplementationSessionQueries::GetTaggedEntityFromId(ZEM::Interface* iface, int id,
                                                        ZEM::ResultType* result) {
  return Guarded("GetTaggedEntityFromId", result, 0, [&] {
    Interaction* session = TableCSession(iface, result);
    if (session == nullptr) return 0;
    const TagManager* manager = session->GetTagManager();
    const TaggedEntity* entity = manager != nullptr ? manager->FindTaggedEntityById(id) : nullptr;
    if (entity == nullptr) {
      // There is no frame here to stand in for a missing result, so the pointer is tested before
      // each store.
      if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    return static_cast<int>(entity->GetTag());
  });
}

int ImplementationSessionQueries::GetUserDefinedPattern(ZEM::SessionHandle* handle, int index,
                                                        ZEM::ResultType* result) {
  return Guarded("GetUserDefinedPattern", result, 0, [&] {
    return IndexRow(handle, index, result, [](Interaction& s, int i, ZEM::ResultType& r) {
      // Counted among the user-defined patterns alone, like the other two pattern queries.
      return PatternAt(s, &Interaction::GetUserDefinedPattern, i, r);
    });
  });
}

int ImplementationSessionQueries::GetUserDefinedPatternCount(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  return Guarded("GetUserDefinedPatternCount", result, 0, [&] {
    return CountRow(handle, result, [](Interaction& s) { return s.CountUserDefinedPatterns(); });
  });
}

int ImplementationSessionQueries::GetZEMPartition(ZEM::Interface* iface, ZEM::ResultType* result) {
  return Guarded("GetZEMPartition", result, 0, [&] {
    Interaction* session = TableCSession(iface, result);
    if (session == nullptr) return 0;
    const int32_t partition = session->GetZEMPartition(true);
    // The result is written on success too, so a code left from an earlier call does not survive.
    // Partition 0 stands for none and has its own code.
    if (result != nullptr)
      *result = partition != 0 ? ZEM::ResultTypeSuccess : ZEM::ResultTypeNoPartition;
    return static_cast<int>(partition);
  });
}

// Takes the relation by pointer, without a handle, frame or result code, so the bool and the lists
// carry the whole answer.
bool ImplementationSessionQueries::GetPairsThatSatisfyRelation(
    Relation* relation, int& count, ZEM::Array<ZEM::Array<int>>& firsts,
    ZEM::Array<ZEM::Array<int>>& seconds) {
  // The outputs are emptied before the first test, so an early refusal leaves no pairs from a
  // previous call behind.
  firsts.RemoveAll();
  seconds.RemoveAll();
  count = 0;
  if (relation == nullptr) return false;
  const ZEM::RelationType type = relation->GetType();
  // Tangent, symmetric and offset relations go on; other types are refused before the relation is
  // asked for pairs.
  if (type != ZEM::RelationTypeTangent && type != ZEM::RelationTypeSymmetric &&
      type != ZEM::RelationTypeOffset)
    return false;
  std::vector<RefDefPair> a;
  std::vector<RefDefPair> b;
  if (!relation->GetPairsThatSatisfyRelation(count, a, b)) return false;
  // A relation that answers with no pairs is a success with empty lists, which differs from the
  // false given for an unsuitable relation.
  if (count < 1) return true;
  // Entry i of one list belongs to entry i of the other, so lists of different length cannot be
  // matched up and are refused.
  if (a.size() != b.size()) return false;
  // The count never reads past the lists the relation gave.
  const int n = std::min(count, static_cast<int>(a.size()));
  // Each pair becomes an array of two numbers, the first value and the tag of the second object,
  // or 0 without one: 31 with a null second gives {31, 0}.
  const auto pair = [](const RefDefPair& p) {
    ZEM::Array<int> out;
    out.Add(static_cast<int>(p.first));
    out.Add(p.second != nullptr ? static_cast<int>(p.second->GetTag()) : 0);
    return out;
  };
  // With a count of 5 and two lists of 3 entries, n is 3, and the loop adds three entries to each
  // output at matching places.
  for (int i = 0; i < n; ++i) {
    firsts.Add(pair(a[i]));
    seconds.Add(pair(b[i]));
  }
  return true;
}

// Looks for one pair of matching references in two mirrors. It returns 1 with the two put into
// out, first mirror's reference first, or 0 with out empty.
int ImplementationSessionQueries::GetPartnerMirrorReferences(Mirror* first, Mirror* second,
                                                             std::vector<Object*>& out) {
  out.clear();
  if (first == nullptr || second == nullptr) return 0;
  std::vector<Reference*> a;
  std::vector<Reference*> b;
  // The depth is kept for the first mirror alone; the second call is made for its list.
  const int depth = first->GetNestedLeafReferences(a);
  second->GetNestedLeafReferences(b);
  // A nesting depth of 10 or more is refused, while 9 still passes. The lists must also be equally
  // long, since the references are matched by position.
  if (depth >= 10 || a.empty() || a.size() != b.size()) return 0;
  // Stops at the first place where both sides hold a reference. For {null, r2} and {r5, r6}, place
  // 0 is skipped and out becomes {r2, r6}; later places are not looked at.
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i] != nullptr && b[i] != nullptr) {
      out.push_back(a[i]);
      out.push_back(b[i]);
      return 1;
    }
  // Reached when no place has a reference on both sides, so out is still empty from the clear at
  // the top.
  return 0;
}

}  // namespace ZEMUNIT015
