// Entry points about the session's references.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Implementation::InteractionUpdateReferenceAttributes(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  Guarded("InteractionUpdateReferenceAttributes", result, 0, [&]() -> int {
    ImplementationFrame frame(handle);
    if (frame.GetSession() == nullptr) {
      if (result != nullptr) *result = ZEM::ResultTypeFailure;
      return 0;
    }
    frame.GetSession()->AttachInterfaceToReferences();
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    return 0;
  });
}

}  // namespace ZEMUNIT015
