// Entry points that create, clear and destroy sessions, and the module's name.
#include <zem/Interface.h>
#include <zem/StaticData.h>

#include <cstring>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/Model.h"
#include "kernel/LXUtils.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "session/TrackingManager.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace ZEMUNIT015 {
namespace {

// Creates, loads, saves and destroys sessions for the host, which knows a session by its tag
// rather than by pointer. The calls that make sessions first pass the kernel checks, then build or
// read the session and answer with tags. The calls that end sessions look at the tracking
// manager's call depth first, because a session whose own call is still on the stack may only be
// marked to go later. Sessions are found again through the TagManager's process-wide lookup, which
// these calls share.
constexpr char kModuleName[] = "ZEMUNIT015";

// 9 when no kernel session runs, 10 when its rollback is off; a result already not 0 stops.
bool KernelChecksPass(ZEM::ResultType* result) {
  // The result is read as well as written below, so the pointer must not be null; the callers put
  // a local in its place before they come here.
  LXUtils lx;
  if (!lx.SessionAskPrecision()) {
    *result = ZEM::ResultTypeKernelNotRunning;
    return false;
  }
  // Stands between the two kernel checks on purpose: a stopped kernel replaces a code stored
  // earlier, whereas a rollback that is off does not.
  if (*result != ZEM::ResultTypeSuccess) return false;
  if (!lx.SessionIsRollbackOn()) {
    *result = ZEM::ResultTypeKernelRollbackOff;
    return false;
  }
  return *result == ZEM::ResultTypeSuccess;
}

}  // namespace

int ImplementationSession::CreateInteraction(ZEM::Version version, ZEM::ResultType* result) {
  return Guarded("CreateInteraction", result, 0, [&]() -> int {
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    // KernelChecksPass dereferences the pointer, so a caller who wants no result still needs a
    // place to write to.
    if (result == nullptr) result = &ignored;
    if (!KernelChecksPass(result)) return 0;
    auto* session = new Interaction(version, CreateTypeNew);
    return session->GetTag();
  });
}

void ImplementationSession::DestroyInteraction(ZEM::SessionHandle* handle) {
  Guarded("DestroyInteraction", nullptr, 0, [&]() -> int {
    // A null handle and a tag that names no session end the same way, quietly, since this call has
    // no result to report through.
    Interaction* session = handle != nullptr ? TagManager::FindInteractionFromTag(handle->tag)
                                             : nullptr;
    if (session == nullptr) return 0;
    // The depth is read before this call makes its own frame, so it speaks of calls that were
    // already running.
    TrackingManager* tracking = session->GetTrackingManager();
    if (tracking != nullptr && tracking->GetCallDepth() > 0) {
      // A call of this session is still running on the stack: it must not find its session
      // freed under it.
      ZEM::StaticData::SetCodePositionReached(ZEM::CodePositionFrameEntered);
      session->SetDestroyWhenCallsEnd();
      return 0;
    }
    ImplementationFrame frame(handle);
    // The frame's destructor runs after Destroy, at the end of the lambda, so the frame is
    // released while the session still exists.
    frame.Release();
    session->Destroy();
    return 0;
  });
}

void ImplementationSession::ClearInteractions() {
  Guarded("ClearInteractions", nullptr, 0, []() -> int {
    // The sessions go rather than stay unreachable with their kernel partitions and objects,
    // each with a started edit aborted; one with a call of its own on the stack goes when that
    // call ends.
    // Found again by tag, since one session's teardown may take another with it.
    std::vector<Interaction*> sessions;
    TagManager::GetThisUnitInteractions(sessions);
    std::vector<int32_t> tags;
    for (const Interaction* session : sessions) tags.push_back(session->GetTag());
    // With tags 5 and 8, where destroying 5 also takes 8, the lookup of 8 gives null and the loop
    // moves on instead of touching a freed pointer.
    for (int32_t tag : tags) {
      Interaction* session = TagManager::FindInteractionFromTag(tag);
      if (session == nullptr) continue;
      TrackingManager* tracking = session->GetTrackingManager();
      if (tracking != nullptr && tracking->GetCallDepth() > 0)
        session->SetDestroyWhenCallsEnd();
      else
        session->Destroy();
    }
    TagManager::ClearInteractions();
    Model::ClearStaticData();
    return 0;
  });
}

int ImplementationSession::DebugGeneralInformation(ZEM::SessionHandle*, int kind, char* buffer) {
  return Guarded("DebugGeneralInformation", nullptr, -1, [&]() -> int {
    if (kind != 1) return -1;
    if (buffer != nullptr) std::memcpy(buffer, kModuleName, sizeof kModuleName);
    // The size counts the closing zero: ten characters and one zero make 11. A caller can pass a
    // null buffer to learn the size first, and a given buffer must hold that many bytes, as no
    // length is passed in.
    return static_cast<int>(sizeof kModuleName);
  });
}

void ImplementationSession::ClearInteraction(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  Guarded("ClearInteraction", result, 0, [&]() -> int {
    ImplementationFrame frame(handle);
    // No Destroy is called here, unlike in DestroyInteraction: the session is taken out of the
    // set. A handle without a session and a session that was not in the set both store the failure
    // code.
    if (frame.GetSession() == nullptr || !TagManager::RemoveInteraction(frame.GetSession())) {
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return 0;
    }
    Model::ClearStaticData();
    return 0;
  });
}

int ImplementationSession::DebugLoadInteractionFromFile(ZEM::Version version, const char* fileName,
                                                        ZEM::ResultType* result) {
  return Guarded("DebugLoadInteractionFromFile", result, 0, [&]() -> int {
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    if (result == nullptr) result = &ignored;
    if (!KernelChecksPass(result)) return 0;
    Interaction* session = Interaction::CreateFromFile(version, fileName, *result);
    // Both conditions count: a session that came with an error code is still answered with 0.
    return session != nullptr && *result == ZEM::ResultTypeSuccess ? session->GetTag() : 0;
  });
}

int ImplementationSession::DebugLoadInteractionsFromFile(ZEM::Version version, const char* fileName,
                                                         ZEM::Array<int>& tags,
                                                         ZEM::ResultType* result) {
  return Guarded("DebugLoadInteractionsFromFile", result, 0, [&]() -> int {
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    if (result == nullptr) result = &ignored;
    if (!KernelChecksPass(result)) return 0;
    std::vector<Interaction*> sessions;
    Interaction::CreateMultipleFromFile(version, fileName, sessions, *result);
    if (*result != ZEM::ResultTypeSuccess) return 0;
    // The tags are added behind what the array already holds. The return value is 0 on success
    // too, so the caller learns the number from the array.
    for (Interaction* session : sessions) tags.Add(session->GetTag());
    return 0;
  });
}

void ImplementationSession::DebugSaveInteractionToFile(ZEM::SessionHandle* handle,
                                                       const char* fileName,
                                                       ZEM::ResultType* result) {
  Guarded("DebugSaveInteractionToFile", result, 0, [&]() -> int {
    ImplementationFrame frame(handle);
    if (frame.GetSession() == nullptr) {
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return 0;
    }
    // SaveToFile stands left of the && so that the file is written even when the caller gave no
    // result pointer; the null test protects just the store.
    if (!frame.GetSession()->SaveToFile(fileName) && result != nullptr) {
      *result = ZEM::ResultTypeObjectNotFound;
    }
    return 0;
  });
}

bool ImplementationSession::GetSnapshotRepresentation(ZEM::Interface* iface,
                                                      ZEM::SnapshotRepresentation& representation,
                                                      ZEM::ResultType* result) {
  return Guarded("GetSnapshotRepresentation", result, false, [&]() -> bool {
    Interaction* session =
        iface != nullptr ? TagManager::FindInteractionFromTag(iface->GetTag()) : nullptr;
    if (session == nullptr) {
      if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
      return false;
    }
    // The session's own answer is passed on, and a false from it leaves the result code as it was.
    return session->GetSnapshotRepresentation(representation);
  });
}

int ImplementationSession::CreateInteractionFromXML(ZEM::Version version,
                                                    ZEM::SnapshotRepresentation& text,
                                                    ZEM::ResultType* result) {
  return Guarded("CreateInteractionFromXML", result, 0, [&]() -> int {
    ZEM::ResultType ignored = ZEM::ResultTypeSuccess;
    if (result == nullptr) result = &ignored;
    if (!KernelChecksPass(result)) return 0;
    SnapshotXMLIO io("Interaction", text.GetIsJournalling(), false);
    Interaction* session = nullptr;
    // A text that does not load leaves the session null, and the call then runs on to hand over
    // the body records and answer 0.
    if (io.LoadNodeFromString(text.GetCharRep(), "Interaction")) {
      XMLData data;
      session = data.CreateInteractionFromXML(version, io, true,
                                              &text.GetReplayPartitionPairArray(), nullptr);
    }
    // The body records the reader collected are handed on whether or not a session came.
    auto* table = static_cast<SnapshotXMLIO::BodyTable*>(io.GetBodyTable());
    for (const SnapshotXMLIO::BodyRecord& record : *table) {
      text.GetSnapshotEntityDataArray().Add(ZEM::SnapshotEntityData(
          record.tag, record.firstNumber, record.secondNumber, record.isVirtualGeomPart));
    }
    return session != nullptr && *result == ZEM::ResultTypeSuccess ? session->GetTag() : 0;
  });
}

}  // namespace ZEMUNIT015
