// Entry points of an edit's life cycle: configure, start, update, end, abort, clear and reset,
// and the calls on a configured operation as a whole (rules, propagation, snap update).
#include <zem/StaticData.h>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/MainFunctionTiming.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

// The test hook runs after the bracket has opened and before anything else, also without a
// session.
void ReportCalled(const char* fullName) { ZEM::StaticData::ReportOperationCalledInTest(fullName); }

// The entry points that only store the engine's code.
template <class Operation>
void StoreCode(ZEM::SessionHandle* handle, ZEM::ResultType* result, const char* fullName,
               Operation operation) {
  // The frame is opened before the hook reports, and the session is tested only after both. Moving
  // the session test up would hide calls made without a session from the hook.
  ImplementationFrame frame(handle, result);
  // A null name skips the report, so an entry point without a hook can share this helper.
  if (fullName != nullptr) ReportCalled(fullName);
  if (frame.NoSession()) return;
  // The operation is a pointer to a member function of Interaction that takes no arguments and
  // returns a code. A session call that also returns a flag or a status does not fit, which is why
  // configure and update below are written out.
  frame.Result() = (frame.GetSession()->*operation)();
}

}  // namespace

void ImplementationSession::OperationAbort(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("OperationAbort", result, 0, [&] {
    // The name is spelled out in full because the hook gets this exact text, so renaming the
    // method does not change what is reported.
    StoreCode(handle, result, "ZEMUNIT015::Implementation::OperationAbort",
              &Interaction::OperationAbort);
    return 0;
  });
}

void ImplementationSession::OperationClear(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("OperationClear", result, 0, [&] {
    StoreCode(handle, result, "ZEMUNIT015::Implementation::OperationClear",
              &Interaction::OperationClear);
    return 0;
  });
}

void ImplementationSession::OperationEnd(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("OperationEnd", result, 0, [&] {
    StoreCode(handle, result, "ZEMUNIT015::Implementation::OperationEnd",
              &Interaction::OperationEnd);
    return 0;
  });
}

void ImplementationSession::OperationResetConfigure(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  Guarded("OperationResetConfigure", result, 0, [&] {
    // Takes the same path as end and abort. What sets a reset apart from a clear lies wholly in
    // the Interaction method passed here.
    StoreCode(handle, result, "ZEMUNIT015::Implementation::OperationResetConfigure",
              &Interaction::OperationResetConfigure);
    return 0;
  });
}

void ImplementationSession::OperationStart(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("OperationStart", result, 0, [&] {
    StoreCode(handle, result, "ZEMUNIT015::Implementation::OperationStart",
              &Interaction::OperationStart);
    return 0;
  });
}

bool ImplementationSession::OperationConfigure(ZEM::SessionHandle* handle,
                                               ZEM::ResultType* result) {
  return Guarded("OperationConfigure", result, false, [&] {
    ImplementationFrame frame(handle, result);
    ReportCalled("ZEMUNIT015::Implementation::OperationConfigure");
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    // The timing starts after the session test, because the collector it reports to belongs to the
    // session.
    MainFunctionTiming timing(session->GetInfoCollector(), InfocollectorOperationConfigure);
    // Two answers come back: the flag as the return value and the code through the reference to
    // the frame's result. A caller should not take false for a particular error.
    const bool configured = session->OperationConfigure(frame.Result());
    // Stopped by hand right after the engine call, so the measured span holds that call and
    // nothing added later before the return.
    timing.Stop();
    return configured;
  });
}

ZEM::UpdateStatus ImplementationSession::OperationUpdate(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result) {
  return Guarded("OperationUpdate", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    ReportCalled("ZEMUNIT015::Implementation::OperationUpdate");
    if (frame.NoSession()) return ZEM::UpdateStatusFailed;
    Interaction* session = frame.GetSession();
    MainFunctionTiming timing(session->GetInfoCollector(), InfocollectorOperationUpdate);
    // The status says how the update ended and the code is written separately through the frame,
    // so both have to be passed on.
    const ZEM::UpdateStatus status = session->OperationUpdate(frame.Result());
    timing.Stop();
    return status;
  });
}

bool ImplementationSession::OperationPreviewConfigure(
    ZEM::SessionHandle* handle, const ZEM::OperationPreviewConfigureInputData& input, const void*,
    ZEM::ResultType* result) {
  return Guarded("OperationPreviewConfigure", result, false, [&] {
    ImplementationFrame frame(handle, result);
    ReportCalled("ZEMUNIT015::Implementation::OperationPreviewConfigure");
    if (frame.NoSession()) return false;
    // The host's array becomes a plain vector first, as the session method works on vectors of
    // 32-bit tags. An empty seed list is passed on as it is.
    const std::vector<int32_t> seeds = FrontArrays::ToVector<int32_t>(input.GetPreviewSeeds());
    return frame.GetSession()->OperationPreviewConfigure(seeds, frame.Result());
  });
}

bool ImplementationSession::OperationProcessRules(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  return Guarded("OperationProcessRules", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    // This session method takes the address of the code, where its neighbours take a reference.
    return frame.GetSession()->OperationProcessLateRules(&frame.Result());
  });
}

void ImplementationSession::OperationPropagate(ZEM::SessionHandle* handle,
                                               ZEM::Array<int>* references,
                                               ZEM::ResultType* result) {
  Guarded("OperationPropagate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // Propagation does not apply to a 2D profile solver, so the call ends here before a reference
    // is looked up.
    if (session->GetProfileSolverType() == ZEM::ProfileSolverType2D) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    // The engine takes the objects as references without asking: anything else stops here.
    std::vector<Reference*> found;
    // A null array is accepted and leaves the list empty, so the engine is still called, with no
    // references.
    if (references != nullptr) {
      found.reserve(static_cast<size_t>(references->GetSize()));
      for (int i = 0; i < references->GetSize(); ++i) {
        Reference* reference = frame.Lookup(&TagManager::FindReferenceFromTag, references->GetAt(i));
        // One bad tag stops the whole call. With tags 4, 9 and 12 where 9 names no reference, 12
        // is not looked up and nothing is propagated.
        if (reference == nullptr) return 0;
        found.push_back(reference);
      }
    }
    // Created after the lookups, so a call refused above leaves no timing and the time of the
    // lookups is not counted.
    MainFunctionTiming timing(session->GetInfoCollector(), InfocollectorOperationPropagate);
    session->OperationPropagate(found, frame.Result());
    timing.Stop();
    return 0;
  });
}

ZEM::UpdateStatus ImplementationSession::OperationSnapUpdate(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& conditions, const void*,
    ZEM::Array<ZEM::SnappingConditionStatus>* statuses, ZEM::ResultType* result) {
  return Guarded("OperationSnapUpdate", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::UpdateStatusFailed;
    Interaction* session = frame.GetSession();
    ZEM::ResultType& code = frame.Result();
    // Set before anything else because the loop and the steps after it all test this code to
    // decide whether to go on. It is a reference, so each change also reaches the frame.
    code = ZEM::ResultTypeSuccess;
    if (session->GetPreviewMode() != ZEM::PreviewModeOff) code = ZEM::ResultTypeNotApplicable;
    std::vector<Object*> relations;
    // The code is part of the loop condition, so in a preview mode no condition is looked at.
    for (int i = 0; i < conditions.GetSize() && code == ZEM::ResultTypeSuccess; ++i) {
      const ZEM::Array<int>& condition = conditions.GetAt(i);
      // An empty condition has no first tag to name its relation.
      Relation* relation =
          condition.GetSize() > 0
              ? frame.Lookup(&TagManager::FindRelationFromTag, condition.GetAt(0),
                             ZEM::ResultTypeNotApplicable)
              : nullptr;
      // Covers the empty condition as well, for which no lookup has run. With conditions {7, 8}
      // and {}, tag 7 is looked up, the second condition sets the code, and the engine is not
      // called.
      if (relation == nullptr) {
        code = ZEM::ResultTypeNotApplicable;
        break;
      }
      relations.push_back(relation);
    }
    ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
    std::vector<ZEM::SnappingConditionStatus> found;
    // The relations stand in the order of the conditions, one for each, because the loop either
    // adds one or stops.
    if (code == ZEM::ResultTypeSuccess) status = session->OperationSnapUpdate(relations, found, code);
    // The code is tested again because the engine may have changed it. On failure the host's
    // statuses keep their old content, and a null array means they are not wanted.
    if (statuses != nullptr && code == ZEM::ResultTypeSuccess) FrontArrays::Refill(found, *statuses);
    return status;
  });
}

}  // namespace ZEMUNIT015
