// Entry points that create the session's model objects and hand back their tags.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "foundation/Timer.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {
namespace {

// A reference made from a host callback during configure is timed under configure's stage.
constexpr int kCreateReferenceInConfigureStage = 175;

}  // namespace

int Implementation::CreateReference(ZEM::SessionHandle* handle, int entity, int instance,
                                    ZEM::ResultType* result) {
  return Guarded("CreateReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    // A reference stands on topology or geometry: a live tag of anything else (the partition, an
    // attribute or group, the session's own application item) is refused, not referenced.
    LXUtils& lx = session->GetLXUtils();
    if (lx.EntityIs(entity) && !lx.EntityIsTopol(entity) && !lx.EntityIsGeom(entity)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // An instance tag naming nothing, or another kind of object, is refused rather than cast.
    Instance* through = nullptr;
    if (instance != 0) {
      through = frame.Lookup(&TagManager::FindInstanceFromTag, instance);
      if (through == nullptr) return 0;
    }
    InfoCollector& info = session->GetInfoCollector();
    const bool inConfigure = info.GetFunctionName() == "OperationConfigure";
    double timer = 0.0;
    if (inConfigure) {
      info.IncrementNestedCallCount(kCreateReferenceInConfigureStage);
      Timer::Start(timer);
    }
    Reference* made = Reference::Create(session, entity, through, &frame.Result(), nullptr);
    if (inConfigure)
      info.AddOrUpdateGenericTimer(kCreateReferenceInConfigureStage, Timer::ElapsedSeconds(timer),
                                   1);
    return made != nullptr ? static_cast<int>(made->GetTag()) : 0;
  });
}

}  // namespace ZEMUNIT015
