// The session's yes-or-no tests for the host and the comparison of two sessions.
#include <zem/Interface.h>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/ZEMBody.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool ImplementationInstancesAndChecks::InteractionCompare(int first, int second,
                                                          ZEM::InteractionCompareType type,
                                                          ZEM::ResultType* result) {
  return Guarded("InteractionCompare", result, false, [&] {
    ZEM::ResultType own = ZEM::ResultTypeSuccess;
    ZEM::ResultType& code = result != nullptr ? *result : own;
    Interaction* one = TagManager::FindInteractionFromTag(first);
    Interaction* other = TagManager::FindInteractionFromTag(second);
    if (one == nullptr || other == nullptr) {
      code = ZEM::ResultTypeObjectNotFound;
      return false;
    }
    const bool equal = one->Compare(other, type, &code, 0.0);
    return equal && code == ZEM::ResultTypeSuccess;
  });
}

bool ImplementationInstancesAndChecks::IsRPFRemoveRecreateCallbacksSet(ZEM::Interface* iface,
                                                                       ZEM::ResultType* result) {
  return Guarded("IsRPFRemoveRecreateCallbacksSet", result, false, [&] {
    const Interaction* session = InterfaceSession(iface, result);
    return session != nullptr && session->RPFRemoveRecreateCallbacksAreSet();
  });
}

bool ImplementationInstancesAndChecks::IsSurfaceExtensionCallbackSet(ZEM::Interface* iface,
                                                                     ZEM::ResultType* result) {
  return Guarded("IsSurfaceExtensionCallbackSet", result, false, [&] {
    const Interaction* session = InterfaceSession(iface, result);
    return session != nullptr && session->SurfaceExtensionCallbackIsSet();
  });
}

bool ImplementationInstancesAndChecks::IsSeenBody(ZEM::SessionHandle* handle, int body,
                                                  ZEM::ResultType* result) {
  return Guarded("IsSeenBody", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return true;
    return frame.GetSession()->IsSeenBody(ZEMBody(body));
  });
}

}  // namespace ZEMUNIT015
