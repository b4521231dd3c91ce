// The transform the last update gave an occurrence of a pattern.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Xform.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
void Implementation::OperationGetPatternOccurrenceTransform(ZEM::SessionHandle* handle,
                                                            const void*, int pattern,
                                                            int occurrence,
                                                            double (*transform)[4],
                                                            ZEM::ResultType* result) {
  Guarded("OperationGetPatternOccurrenceTransform", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || frame.Result() != ZEM::ResultTypeSuccess) return 0;
    const UpdateManager* update = frame.GetSession()->GetUpdateManager();
    if (update == nullptr) {
      frame.Result() = ZEM::ResultTypeNoTransform;
      return 0;
    }
    auto* found = frame.LookupAs<Pattern>(pattern);
    if (found == nullptr) return 0;
    // A null output is refused rather than written through.
    if (occurrence < 0 || occurrence >= found->GetOccurrenceCount() || transform == nullptr) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    Xform xform;
    if (!update->GetOccurrenceTransform(found, occurrence, xform)) {
      frame.Result() = ZEM::ResultTypeNoTransform;
      return 0;
    }
    Xform::ToMatrix4x4(xform, &transform[0][0]);
    return 0;
  });
}

}  // namespace ZEMUNIT015
