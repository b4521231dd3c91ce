// Entry points that hand the session the host's callbacks and its connector axis type, give a
// tagged object a chosen entity id, and run the one-shot update; and the marks the host makes
// and rolls the session to. The session journals a callback before it stores it, so that a
// roll restores the earlier one.
#include <zem/Interface.h>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "model/base/TagManager.h"
#include "model/base/TaggedEntity.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The frame of a callback setter: the setter runs only in a found session; the result is
// touched only without one.
template <class Store>
void StoreInSession(ZEM::SessionHandle* handle, ZEM::ResultType* result, Store&& store) {
  ImplementationFrame frame(handle, result);
  if (!frame.NoSession(ZEM::ResultTypeFailure)) store(*frame.GetSession());
}

}  // namespace

void ImplementationOptionObjects::SetClashCallback(ZEM::SessionHandle* handle,
                                                   ZEM::ClashCallback callback, void* userData,
                                                   const char* name, ZEM::ResultType* result) {
  Guarded<int>("SetClashCallback", result, 0, [&] {
    StoreInSession(handle, result, [&](Interaction& session) {
      session.SetClashCallback(callback, userData, name);
    });
    return 0;
  });
}

void ImplementationOptionObjects::SetComplexProceduralFeatureCallbacks(
    ZEM::SessionHandle* handle, ZEM::ComplexFeatureProcedureRemoveCallback remove,
    ZEM::ComplexFeatureProcedureRecreateCallback recreate,
    ZEM::ComplexFeaturePriorityCallback priority,
    ZEM::ComplexFeatureConstructionCallback construction, ZEM::ResultType* result) {
  Guarded<int>("SetComplexProceduralFeatureCallbacks", result, 0, [&] {
    StoreInSession(handle, result, [&](Interaction& session) {
      session.SetComplexProceduralFeatureCallbacks(remove, recreate, priority, construction);
    });
    return 0;
  });
}

void ImplementationOptionObjects::SetConnectorAxisType(ZEM::SessionHandle* handle,
                                                       ZEM::ConnectorAxisType type,
                                                       ZEM::ResultType* result) {
  Guarded<int>("SetConnectorAxisType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Result() = frame.GetSession()->SetConnectorAxisType(type);
    return 0;
  });
}

void ImplementationOptionObjects::SetFeaturePostApplyCallback(
    ZEM::SessionHandle* handle, ZEM::FeaturePostApplyCallback callback, ZEM::ResultType* result) {
  Guarded<int>("SetFeaturePostApplyCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetFeaturePostApplyCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetFeatureProcedureCallback(
    ZEM::SessionHandle* handle, ZEM::FeatureProcedureCallback callback, ZEM::ResultType* result) {
  Guarded<int>("SetFeatureProcedureCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetFeatureProcedureCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetFeatureRemakeCallback(ZEM::SessionHandle* handle,
                                                           ZEM::FeatureRemakeCallback callback,
                                                           ZEM::ResultType* result) {
  Guarded<int>("SetFeatureRemakeCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetFeatureRemakeCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetFeatureTransformCallback(
    ZEM::SessionHandle* handle, ZEM::FeatureTransformCallback callback, ZEM::ResultType* result) {
  Guarded<int>("SetFeatureTransformCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetFeatureTransformCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetReplaceToolBodyCallback(ZEM::SessionHandle* handle,
                                                             ZEM::ReplaceToolBodyCallback callback,
                                                             ZEM::ResultType* result) {
  Guarded<int>("SetReplaceToolBodyCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetReplaceToolBodyCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetRigidProceduralFeatureRemoveRecreateCallbacks(
    ZEM::SessionHandle* handle, ZEM::RigidFeatureProcedureRemoveCallback remove,
    ZEM::RigidFeatureProcedureRecreateCallback recreate, ZEM::ResultType* result) {
  Guarded<int>("SetRigidProceduralFeatureRemoveRecreateCallbacks", result, 0, [&] {
    StoreInSession(handle, result, [&](Interaction& session) {
      session.SetRigidProceduralFeatureRemoveRecreateCallbacks(remove, recreate);
    });
    return 0;
  });
}

void ImplementationOptionObjects::SetSurfaceExtensionCallback(
    ZEM::SessionHandle* handle, ZEM::SurfaceExtensionCallback callback, ZEM::ResultType* result) {
  Guarded<int>("SetSurfaceExtensionCallback", result, 0, [&] {
    StoreInSession(handle, result,
                   [&](Interaction& session) { session.SetSurfaceExtensionCallback(callback); });
    return 0;
  });
}

void ImplementationOptionObjects::SetTaggedEntityId(ZEM::Interface* iface, int tag, int id,
                                                    ZEM::ResultType* result) {
  Guarded<int>("SetTaggedEntityId", result, 0, [&] {
    Interaction* session =
        iface != nullptr ? TagManager::FindInteractionFromTag(iface->GetTag()) : nullptr;
    const TagManager* tags = session != nullptr ? session->GetTagManager() : nullptr;
    TaggedEntity* entity = tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
    if (entity == nullptr) {
      if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // Journalled, so that a roll gives the object its earlier id back.
    entity->ObjectModified();
    entity->SetEntityId(id);
    session->UpdateNextEntityId(id, false);
    return 0;
  });
}

ZEM::UpdateStatus ImplementationOptionObjects::Update(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result) {
  return Guarded("Update", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure) || frame.RefusedWhileOperationSet())
      return ZEM::UpdateStatusFailed;
    const ZEM::UpdateStatus status = frame.GetSession()->Update(nullptr);
    if (status == ZEM::UpdateStatusFailed) frame.Result() = ZEM::ResultTypeFailure;
    return status;
  });
}

int ImplementationOptionObjects::CreateMark(ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("CreateMark", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure) || frame.RefusedWhileOperationSet()) return 0;
    const int32_t mark = frame.GetSession()->CreateMark();
    if (mark == 0) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return static_cast<int>(mark);
  });
}

void ImplementationOptionObjects::RollToMark(ZEM::SessionHandle* handle, int mark,
                                             ZEM::ResultType* result) {
  Guarded<int>("RollToMark", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure) || frame.RefusedWhileOperationSet()) return 0;
    frame.GetSession()->RollToMark(mark);
    return 0;
  });
}

}  // namespace ZEMUNIT015
