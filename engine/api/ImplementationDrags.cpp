// Entry points of the short drags: the session's drag call answers; the front's points and
// transform are copied, so the engine never holds the host's pointers.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// Runs the short drags as thin static calls over the session: each is wrapped in Guarded, opens an
// ImplementationFrame on the handle and passes control to an Interaction method. Starts and ends
// go through StoreAnswer, which keeps the code the session returns. Steps go through Step, where
// the session writes the code by reference and returns a status. No state is kept here between
// calls, so a start, its steps and its end are tied together only by the session behind the
// handle.
constexpr ZEM::UpdateStatus kNoStatus = static_cast<ZEM::UpdateStatus>(0);

// Reads three doubles at construction, so the pointer must be known to be non-null by then; both
// users test it with MissingPoints first.
struct Three {
  explicit Three(const double* p) : v{p[0], p[1], p[2]} {}
  double v[3];
};

// A start or an end: the session's answer is stored, 0 included.
template <class Call>
void StoreAnswer(ZEM::SessionHandle* handle, ZEM::ResultType* result, Call call) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return;
  // A call that refuses its input returns frame.Result() itself, so this assignment writes back
  // the code that the failed check stored and does not replace it with 0.
  frame.Result() = call(frame, *frame.GetSession());
}

// A step: the session's drag call writes the result and gives the status.
template <class Call>
ZEM::UpdateStatus Step(ZEM::SessionHandle* handle, ZEM::ResultType* result,
                       std::initializer_list<const double*> inputs, Call call) {
  ImplementationFrame frame(handle, result);
  // The session is tested first and the inputs only when there is one. Either failure returns
  // before the call runs, which is why the step lambdas can read through their pointers without a
  // test of their own.
  if (frame.NoSession() || frame.MissingPoints(inputs)) return kNoStatus;
  return call(*frame.GetSession(), frame.Result());
}

// The linear and planar starts: three inputs of three doubles, none null.
template <class Start>
void StartWithThree(ZEM::SessionHandle* handle, ZEM::ResultType* result, const double* a,
                    const double* b, const double* c, Start start) {
  StoreAnswer(handle, result, [&](ImplementationFrame& frame, Interaction& session) {
    if (frame.MissingPoints({a, b, c})) return frame.Result();
    Three first(a), second(b), third(c);
    // The three copies last only until this call returns. Taking the start as a pointer to member
    // lets the linear and planar drags share the checks above.
    return (session.*start)(first.v, second.v, third.v);
  });
}

}  // namespace

void ImplementationDrags::DragByTransformBegin(ZEM::SessionHandle* handle,
                                               ZEM::ResultType* result) {
  Guarded("DragByTransformBegin", result, 0, [&] {
    StoreAnswer(handle, result, [](ImplementationFrame&, Interaction& session) {
      return session.DragByTransformStart();
    });
    // The 0 only gives the lambda a value for Guarded to return; the entry point returns nothing
    // and its code travels through result.
    return 0;
  });
}

void ImplementationDrags::DragByTransformBeginWithReference(ZEM::SessionHandle* handle,
                                                            int reference,
                                                            ZEM::ResultType* result) {
  Guarded("DragByTransformBeginWithReference", result, 0, [&] {
    StoreAnswer(handle, result, [&](ImplementationFrame& frame, Interaction& session) {
      const TagManager* tags = session.GetTagManager();
      Reference* found = nullptr;
      // Two lookups tell two cases apart. A tag that finds nothing skips this block and leaves
      // found null, which starts the drag without a reference. A tag that finds some object goes
      // on to the typed lookup, and a null there returns the code already in the frame.
      if (tags != nullptr && tags->FindTaggedEntityFromTag(reference) != nullptr) {
        found = frame.Lookup(&TagManager::FindReferenceFromTag, reference);
        if (found == nullptr) return frame.Result();
      }
      return session.DragByTransformAboutReferenceStart(found);
    });
    return 0;
  });
}

ZEM::UpdateStatus ImplementationDrags::DragByTransformStep(ZEM::SessionHandle* handle,
                                                           const double (*transform)[4],
                                                           ZEM::ResultType* result) {
  return Guarded("DragByTransformStep", result, kNoStatus, [&] {
    // The first row stands for the whole matrix in the null test. It is taken only once the
    // pointer itself is known to be set, so a null transform reaches Step as a null row.
    const double* rows = transform != nullptr ? transform[0] : nullptr;
    return Step(handle, result, {rows}, [&](Interaction& session, ZEM::ResultType& code) {
      // Sixteen doubles are read, so the caller must supply four full rows; the parameter type
      // fixes the row length but not the number of rows.
      double copied[4][4];
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) copied[r][c] = transform[r][c];
      return session.DragByTransform(copied, code);
    });
  });
}

void ImplementationDrags::DragByTransformEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("DragByTransformEnd", result, 0, [&] {
    StoreAnswer(handle, result, [](ImplementationFrame&, Interaction& session) {
      return session.DragByTransformEnd();
    });
    return 0;
  });
}

void ImplementationDrags::DragLinearStart(ZEM::SessionHandle* handle, const double* point,
                                          const double* direction, const double* dragPoint,
                                          ZEM::ResultType* result) {
  Guarded("DragLinearStart", result, 0, [&] {
    // The three pointers have the same type, so the compiler would not notice a swap; their order
    // must match that of the session's start.
    StartWithThree(handle, result, point, direction, dragPoint, &Interaction::DragLinearStart);
    return 0;
  });
}

ZEM::UpdateStatus ImplementationDrags::DragLinearStep(ZEM::SessionHandle* handle,
                                                      const double* position,
                                                      ZEM::ResultType* result) {
  return Guarded("DragLinearStep", result, kNoStatus, [&] {
    // DragToPosition is told nothing about the kind of drag, so whether the position moves a
    // linear or a planar drag depends on the start the session saw before.
    return Step(handle, result, {position}, [&](Interaction& session, ZEM::ResultType& code) {
      Three copied(position);
      return session.DragToPosition(copied.v, code);
    });
  });
}

void ImplementationDrags::DragLinearEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("DragLinearEnd", result, 0, [&] {
    StoreAnswer(handle, result,
                [](ImplementationFrame&, Interaction& session) { return session.DragLinearEnd(); });
    return 0;
  });
}

void ImplementationDrags::DragPlanarStart(ZEM::SessionHandle* handle, const double* point,
                                          const double* normal, const double* dragPoint,
                                          ZEM::ResultType* result) {
  Guarded("DragPlanarStart", result, 0, [&] {
    // The second vector is a normal here, where the linear start has a direction; the null tests
    // and the copying are the same.
    StartWithThree(handle, result, point, normal, dragPoint, &Interaction::DragPlanarStart);
    return 0;
  });
}

void ImplementationDrags::DragPlanarEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("DragPlanarEnd", result, 0, [&] {
    StoreAnswer(handle, result,
                [](ImplementationFrame&, Interaction& session) { return session.DragPlanarEnd(); });
    return 0;
  });
}

void ImplementationDrags::DragRelationValueStart(ZEM::SessionHandle* handle, int relation,
                                                 ZEM::ResultType* result) {
  Guarded("DragRelationValueStart", result, 0, [&] {
    StoreAnswer(handle, result, [&](ImplementationFrame& frame, Interaction& session) {
      Relation* found = frame.Lookup(&TagManager::FindRelationFromTag, relation);
      // When the lookup finds no relation, its code is in the frame already and goes back through
      // StoreAnswer unchanged, without a call to the session.
      return found != nullptr ? session.DragRelationValueStart(found) : frame.Result();
    });
    return 0;
  });
}

ZEM::UpdateStatus ImplementationDrags::DragRelationValue(ZEM::SessionHandle* handle, double value,
                                                         ZEM::ResultType* result) {
  return Guarded("DragRelationValue", result, kNoStatus, [&] {
    // The input list is empty because a number has no pointer to test, so only a missing session
    // stops this step before the session is called.
    return Step(handle, result, {}, [&](Interaction& session, ZEM::ResultType& code) {
      return session.DragRelationValue(value, code);
    });
  });
}

void ImplementationDrags::DragRelationValueEnd(ZEM::SessionHandle* handle,
                                               ZEM::ResultType* result) {
  Guarded("DragRelationValueEnd", result, 0, [&] {
    StoreAnswer(handle, result, [](ImplementationFrame&, Interaction& session) {
      return session.DragRelationValueEnd();
    });
    return 0;
  });
}

}  // namespace ZEMUNIT015
