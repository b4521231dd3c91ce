// Entry points that ask the session about its operation between steps: its state, its drag
// geometry and values, its seeds, entities and options, and the entities snapping can use.
// None refuses while an operation is set.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/Object.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// The queries that write three doubles (or two sets of them) and store the engine's code; a null
// output answers 1 and asks nothing.
template <class Query>
void PointQuery(ZEM::SessionHandle* handle, ZEM::ResultType* result,
                std::initializer_list<const double*> outputs, Query query) {
  ImplementationFrame frame(handle, result);
  // The session is tested first, and the outputs only if there is one. Either failure returns
  // before the query runs, so the lambdas below can write through their pointers without a test of
  // their own.
  if (frame.NoSession() || frame.MissingPoints(outputs)) return;
  // The query gets the session by reference, which is sound only after the test above has passed.
  frame.Result() = query(*frame.GetSession());
}

// The state flags: the answer returned, the result untouched.
template <class Query>
bool Flag(ZEM::SessionHandle* handle, ZEM::ResultType* result, Query query) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return false;
  // Only the flag comes back, so a query that also yields a code needs its own entry point, as
  // OperationGetAuxiliaryFlag has.
  return query(*frame.GetSession());
}

}  // namespace

bool ImplementationOperation::OperationGetAuxiliaryFlag(ZEM::SessionHandle* handle, const void*,
                                                        ZEM::ResultType* result) {
  return Guarded("OperationGetAuxiliaryFlag", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    // Starts as false so that an engine that refuses without writing the flag still leaves a
    // defined answer to return.
    bool flag = false;
    frame.Result() = frame.GetSession()->OperationGetDragShellThicknessBothSides(flag);
    return flag;
  });
}

bool ImplementationOperation::OperationGetConfigured(ZEM::SessionHandle* handle,
                                                     ZEM::ResultType* result) {
  return Guarded("OperationGetConfigured", result, false, [&] {
    // The lambda takes the session as a parameter and captures nothing, so it can run only where
    // Flag has already found one.
    return Flag(handle, result, [](Interaction& s) { return s.OperationConfigured(); });
  });
}

bool ImplementationOperation::OperationGetStarted(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  return Guarded("OperationGetStarted", result, false, [&] {
    return Flag(handle, result, [](Interaction& s) { return s.OperationStarted(); });
  });
}

bool ImplementationOperation::OperationGetSolved(ZEM::SessionHandle* handle,
                                                 ZEM::ResultType* result) {
  return Guarded("OperationGetSolved", result, false, [&] {
    return Flag(handle, result, [](Interaction& s) { return s.OperationGetSolved(); });
  });
}

void ImplementationOperation::OperationGetSolveInformation(ZEM::SessionHandle* handle, int entity,
                                                           const void*,
                                                           ZEM::SolveInformation& information,
                                                           ZEM::ResultType* result) {
  Guarded("OperationGetSolveInformation", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    ZEM::SolveStatus status = ZEM::SolveStatusChanged;
    // The record is written after this call whatever code it gives, so the status needs its
    // starting value above.
    frame.Result() = frame.GetSession()->OperationGetSolveInformation(entity, status);
    information.SetSolveStatus(status);
    return 0;
  });
}

void ImplementationOperation::OperationGetConstraintGeometry(ZEM::SessionHandle* handle,
                                                             double* first, double* second,
                                                             ZEM::ResultType* result) {
  Guarded("OperationGetConstraintGeometry", result, 0, [&] {
    // Both pointers are listed for the null test and captured for the query. A pointer added to
    // the query alone would be written without being tested.
    PointQuery(handle, result, {first, second},
               [&](Interaction& s) { return s.OperationGetDragPlanarPositions(first, second); });
    return 0;
  });
}

void ImplementationOperation::OperationGetDirection(ZEM::SessionHandle* handle, double* direction,
                                                    ZEM::ResultType* result) {
  Guarded("OperationGetDirection", result, 0, [&] {
    PointQuery(handle, result, {direction},
               [&](Interaction& s) { return s.OperationGetDirection(direction); });
    return 0;
  });
}

void ImplementationOperation::OperationGetDragPosition(ZEM::SessionHandle* handle, double* position,
                                                       ZEM::ResultType* result) {
  Guarded("OperationGetDragPosition", result, 0, [&] {
    PointQuery(handle, result, {position},
               [&](Interaction& s) { return s.OperationGetDragPosition(position); });
    return 0;
  });
}

void ImplementationOperation::OperationGetPosition(ZEM::SessionHandle* handle, const void*,
                                                   double* position, ZEM::ResultType* result) {
  Guarded("OperationGetPosition", result, 0, [&] {
    PointQuery(handle, result, {position},
               [&](Interaction& s) { return s.OperationGetPosition(position); });
    return 0;
  });
}

void ImplementationOperation::OperationGetStartPosition(ZEM::SessionHandle* handle,
                                                        double* position, ZEM::ResultType* result) {
  Guarded("OperationGetStartPosition", result, 0, [&] {
    PointQuery(handle, result, {position},
               [&](Interaction& s) { return s.OperationGetStartPosition(position); });
    return 0;
  });
}

void ImplementationOperation::OperationGetDragTransform(ZEM::SessionHandle* handle,
                                                        double (*transform)[4],
                                                        ZEM::ResultType* result) {
  Guarded("OperationGetDragTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Tested by hand, since PointQuery checks lists of pointers to doubles and this one points to
    // rows of four. The code is the one a null point gets.
    if (transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    frame.Result() = frame.GetSession()->OperationGetDragTransform(transform);
    return 0;
  });
}

double ImplementationOperation::OperationGetDragScaleValue(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded("OperationGetDragScaleValue", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    // Success is stored before the session test, so the test below has the last word on the code
    // when there is no session.
    frame.Result() = ZEM::ResultTypeSuccess;
    // Names its own code for a missing session, where the other queries here leave the choice to
    // NoSession.
    if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return 0.0;
    // Written as 0.0 and not 0 throughout: the lambda's return type is deduced, and returns of int
    // and double together would not compile.
    double value = 0.0;
    frame.Result() = frame.GetSession()->OperationGetDragScaleValue(value);
    return value;
  });
}

double ImplementationOperation::OperationGetEntityValue(ZEM::SessionHandle* handle, int entity,
                                                        ZEM::ResultType* result) {
  return Guarded("OperationGetEntityValue", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0.0;
    Interaction* session = frame.GetSession();
    // Tag 0 is kept out of the lookup, so below a null found means one of two things: no entity
    // was named, or the tag is unknown. The tests on entity tell them apart.
    TaggedEntity* found =
        entity != 0 ? session->GetTagManager()->FindTaggedEntityFromTag(entity) : nullptr;
    // A tag naming no engine object is a face of an offset-faces operation.
    if (entity != 0 && found == nullptr)
      return session->OperationGetFaceDragValue(entity, frame.Result());
    // An engine object that is not an operation object has no value of its own.
    Object* object = found != nullptr ? dynamic_cast<Object*>(found) : nullptr;
    // An engine object was found but is not an Object. Without this test its null pointer would go
    // on to OperationGetDragValue and be taken for entity 0.
    if (found != nullptr && object == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0.0;
    }
    // Reached with an operation object, or with null when entity is 0. For entity 0 both tests
    // above are false, so the session is asked with a null object.
    return session->OperationGetDragValue(object, frame.Result());
  });
}

void ImplementationOperation::OperationGetInputSeeds(ZEM::SessionHandle* handle,
                                                     ZEM::Array<int>& seeds,
                                                     ZEM::ResultType* result) {
  Guarded("OperationGetInputSeeds", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.Result() = frame.GetSession()->OperationGetSeedData(seeds);
    return 0;
  });
}

int ImplementationOperation::OperationGetOperationEntities(ZEM::SessionHandle* handle,
                                                           ZEM::Array<int>* entities,
                                                           ZEM::ResultType* result) {
  return Guarded("OperationGetOperationEntities", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // Refused before the session is asked, because the tags have nowhere to go.
    if (entities == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    std::vector<Object*> objects;
    frame.Result() = session->OperationGetOperationObjects(objects);
    // The code is tested before the array is touched, so a failure here leaves the host's entries
    // as they were.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    entities->Reserve(static_cast<int>(objects.size()));
    for (Object* object : objects) entities->Add(object->GetTag());
    std::vector<int32_t> added;
    // A second question to the session, for faces that are named by tag and have no Object. Its
    // code replaces the one from the objects and is the one the host sees.
    frame.Result() = session->OperationGetOperationFaces(added);
    for (int32_t tag : added) entities->Add(tag);
    return static_cast<int>(objects.size());
  });
}

int ImplementationOperation::OperationGetOptions(ZEM::SessionHandle* handle, int operation,
                                                 ZEM::ResultType* result) {
  return Guarded("OperationGetOptions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The cast gives this return the same type as the 0 above, which the deduced return type of
    // the lambda requires. No code is stored here, as the session method is not handed the frame's
    // result.
    return static_cast<int>(frame.GetSession()->OperationGetOptionsTag(operation, nullptr));
  });
}

void ImplementationOperation::OperationGetSnapEntities(ZEM::SessionHandle* handle,
                                                       ZEM::Array<int>& first,
                                                       ZEM::Array<int>& second,
                                                       ZEM::ResultType* result) {
  Guarded("OperationGetSnapEntities", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // Tested before the arrays are cleared, so a refusal in a preview mode leaves the host's old
    // entries in place.
    if (session->GetPreviewMode() != ZEM::PreviewModeOff) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    std::vector<int32_t> notSolved, solved;
    session->OperationGetSelectionSolveEntities(notSolved, solved, frame.Result());
    // Cleared before the code is tested, so when the engine fails the host gets two empty arrays
    // and not the entities of an earlier call.
    first.RemoveAll();
    second.RemoveAll();
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    FrontArrays::Refill(notSolved, first);
    FrontArrays::Refill(solved, second);
    return 0;
  });
}

ZEM::OperationType ImplementationOperation::OperationGetType(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  // Made outside the lambda because it serves three times: as the value given to Guarded, as the
  // answer without a session, and in the test for an unset operation.
  const auto none = static_cast<ZEM::OperationType>(0);
  return Guarded("OperationGetType", result, none, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return none;
    const ZEM::OperationType type = frame.GetSession()->GetOperationType();
    // The code is written only when no operation is set. With one set, the type alone is the
    // answer and this entry point stores nothing in the result.
    if (type == none) frame.Result() = ZEM::ResultTypeNoMatchingOperation;
    return type;
  });
}

}  // namespace ZEMUNIT015
