// The entry point that makes an instance: a body that forms a one-body part, or a part, seen
// through a transform.
#include <zem/Double4x4.h>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/TagManager.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

int ImplementationEdits::CreateInstance(ZEM::SessionHandle* handle, int tag,
                                        const ZEM::Double4x4& transform, ZEM::ResultType* result) {
  return Guarded("CreateInstance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction* session = frame.GetSession();
    // Tested before the tag is looked at, so with solver type 0 the answer is the same for a good
    // and a bad tag.
    if (session->GetProfileSolverType() == 0) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    Instance* instance = nullptr;
    if (session->GetLXUtils().EntityIsBody(tag)) {
      // Only a body's tag is registered as an input; the part branch below does not do this.
      frame.Inputs().ProcessInputLithocoreTags(tag);
      const ZEMBody body(tag);
      if (body.IsConstruction(session->GetVersion())) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      const Part* holder = session->GetPart(body, false);
      // A body without a part is accepted. With one, the part must consist of this body alone: for
      // a part of bodies A and B, asking for A is refused. The size test comes first so that
      // front() is not called on an empty list.
      if (holder != nullptr &&
          (holder->GetParentBodies().size() != 1 || holder->GetParentBodies().front() != body)) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      instance = Instance::Create(session, body, transform.GetMatrix());
    } else {
      // Any other tag must name a part of the session.
      Part* part = frame.LookupAs<Part>(tag);
      // The lookup answers for a wrong tag itself, so nothing is stored here.
      if (part == nullptr) return 0;
      instance = Instance::Create(session, part, transform.GetMatrix());
    }
    // Both branches meet here, so a null from either Create call becomes the same failure.
    if (instance == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return static_cast<int>(instance->GetTag());
  });
}

}  // namespace ZEMUNIT015
