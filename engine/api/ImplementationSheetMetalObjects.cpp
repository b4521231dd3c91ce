// Entry points that read and change the sheet-metal structure objects: contour flanges,
// coordinate systems, coplaxis planes and corners. Each is a thin accessor over the object;
// what it decides itself is when to refuse.
#include <zem/APISupport.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/CoordinateSystem.h"
#include "model/structure/CoplaxisPlane.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {
namespace {

// Directions of this squared length or less are refused.
constexpr double kShortestSquaredDirection = 1e-16;
constexpr double kSmallestGap = 1e-8;

int TagOf(const TaggedEntity* object) {
  return object != nullptr ? static_cast<int>(object->GetTag()) : 0;
}

// The contour-flange and corner rows store 0 first and answer 1 without a session.
template <class T>
T* ClearedLookup(ImplementationFrame& frame, int tag) {
  frame.Result() = ZEM::ResultTypeSuccess;
  if (frame.NoSession(ZEM::ResultTypeObjectNotFound)) return nullptr;
  return frame.LookupAs<T>(tag);
}

// One inner array per list, 0 in place of an absent reference.
void RefillTagLists(const std::vector<std::vector<Reference*>>& lists,
                    ZEM::Array<ZEM::Array<int>>& out) {
  out.RemoveAll();
  for (const std::vector<Reference*>& list : lists) {
    ZEM::Array<int> tags;
    for (const Reference* reference : list) tags.Add(TagOf(reference));
    out.Add(tags);
  }
}

void RefillTagLists(const std::vector<std::vector<int32_t>>& lists,
                    ZEM::Array<ZEM::Array<int>>& out) {
  out.RemoveAll();
  for (const std::vector<int32_t>& list : lists) {
    ZEM::Array<int> tags;
    FrontArrays::Refill(list, tags);
    out.Add(tags);
  }
}

// A coordinate system and the kind of its entity (CoordinateSystem::kJoint, kRigidFeature or
// kBody); data is false when the entity has no kind.
struct KindedSystem {
  CoordinateSystem* system = nullptr;
  bool data = false;
  int kind = 0;
};

// The coordinate system of the tag; null, with 1 stored, when the tag names none. The rows
// that report nothing for it pass store false.
CoordinateSystem* SystemOfTag(ImplementationFrame& frame, int tag, bool store = true) {
  if (frame.NoSession()) return nullptr;
  const ZEM::ResultType before = frame.Result();
  auto* system = frame.LookupAs<CoordinateSystem>(tag);
  if (!store) frame.Result() = before;
  return system;
}

// The same with the kind of its entity, classified when first asked for.
KindedSystem KindedSystemOfTag(ImplementationFrame& frame, int tag, bool store = true) {
  KindedSystem found;
  found.system = SystemOfTag(frame, tag, store);
  if (found.system != nullptr) found.data = found.system->GetConstrainingData(found.kind);
  return found;
}

// Origins and axes may be set on a rigid feature's system and on a plain body's.
bool TakesFrame(const KindedSystem& found) {
  return found.data &&
         (found.kind == CoordinateSystem::kRigidFeature || found.kind == CoordinateSystem::kBody);
}

// The rows of the auxiliary body and the constraining type: 1 without entity data, 4 for a
// plain body's system; true when the row may go on.
bool AllowsAuxiliaryData(ImplementationFrame& frame, const KindedSystem& found) {
  if (found.system == nullptr) return false;
  if (!found.data) {
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return false;
  }
  if (found.kind == CoordinateSystem::kBody) {
    frame.Result() = ZEM::ResultTypeNotApplicable;
    return false;
  }
  return true;
}

// The instance of a tag, none for 0; false, with 1 stored, for another tag naming no instance.
bool OptionalInstance(ImplementationFrame& frame, int tag, Instance*& instance) {
  instance = nullptr;
  if (tag == 0) return true;
  instance = frame.LookupAs<Instance>(tag);
  return instance != nullptr;
}

}  // namespace

// ---- Contour flanges ----

int ImplementationObjectCreation::ContourFlangeGetBaseFaceReferenceForColumn(
    ZEM::SessionHandle* handle, int tag, int column, ZEM::ResultType* result) {
  return Guarded("ContourFlangeGetBaseFaceReferenceForColumn", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const auto* flange = ClearedLookup<ContourFlange>(frame, tag);
    if (flange == nullptr) return 0;
    const Reference* reference = flange->GetBaseFaceReferenceForColumn(column);
    if (reference == nullptr) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return TagOf(reference);
  });
}

void ImplementationObjectCreation::ContourFlangeGetColumns(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::Array<ZEM::Array<int>>& columns,
                                                           ZEM::ResultType* result) {
  Guarded("ContourFlangeGetColumns", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (const auto* flange = ClearedLookup<ContourFlange>(frame, tag))
      RefillTagLists(flange->GetColumns(), columns);
    return 0;
  });
}

ZEM::ContourFlangeEditType ImplementationObjectCreation::ContourFlangeGetEditType(
    ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result) {
  return Guarded("ContourFlangeGetEditType", result, ZEM::ContourFlangeEditTypeNone, [&] {
    ImplementationFrame frame(handle, result);
    auto* flange = ClearedLookup<ContourFlange>(frame, tag);
    if (flange == nullptr) return ZEM::ContourFlangeEditTypeNone;
    Interaction* session = frame.GetSession();
    // Asked from inside the host's construction callback, configure knows the answer.
    if (ZEM::APISupport::GetApiLevel() > 1)
      if (ConfigureManagerBase* configure = ConfigureInConstructionCallback(*session))
        return configure->GetContourFlangeEditType(flange);
    if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
    const UpdateManager* update = session->GetUpdateManager();
    if (update == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return ZEM::ContourFlangeEditTypeNone;
    }
    return static_cast<ZEM::ContourFlangeEditType>(
        update->GetContourFlangeEditType(flange, frame.Result()));
  });
}

bool ImplementationObjectCreation::ContourFlangeGetIsOpen(ZEM::SessionHandle* handle, int tag,
                                                          ZEM::ResultType* result) {
  return Guarded("ContourFlangeGetIsOpen", result, false, [&] {
    ImplementationFrame frame(handle, result);
    const auto* flange = ClearedLookup<ContourFlange>(frame, tag);
    return flange != nullptr && flange->GetIsOpen();
  });
}

void ImplementationObjectCreation::ContourFlangeGetTopRowThicknessFaces(
    ZEM::SessionHandle* handle, int tag, ZEM::Array<ZEM::Array<int>>& faces,
    ZEM::ResultType* result) {
  Guarded("ContourFlangeGetTopRowThicknessFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (const auto* flange = ClearedLookup<ContourFlange>(frame, tag))
      RefillTagLists(flange->GetTopRowThicknessFaces(), faces);
    return 0;
  });
}

// ---- Coordinate systems: reading ----

int ImplementationObjectCreation::CoordinateSystemGetAuxiliaryBody(ZEM::SessionHandle* handle,
                                                                   int tag,
                                                                   ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetAuxiliaryBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (!AllowsAuxiliaryData(frame, found)) return 0;
    const ZEMBody body = found.system->GetAuxiliaryBody();
    return body.IsValid() ? static_cast<int>(body.GetTag()) : 0;
  });
}

void ImplementationObjectCreation::CoordinateSystemGetAuxiliaryBodyInstance(
    ZEM::SessionHandle* handle, int tag, int& first, int& second, ZEM::ResultType* result) {
  Guarded("CoordinateSystemGetAuxiliaryBodyInstance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // Without the system or its entity data the result and the outputs stay as they are.
    const KindedSystem found = KindedSystemOfTag(frame, tag, false);
    if (found.system == nullptr || !found.data) return 0;
    if (found.kind == CoordinateSystem::kBody) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    Instance* one = nullptr;
    Instance* two = nullptr;
    found.system->GetAuxiliaryBodyInstance(one, two);
    if (one != nullptr) first = TagOf(one);
    if (two != nullptr) second = TagOf(two);
    return 0;
  });
}

ZEM::CoordinateSystemConstrainingType
ImplementationObjectCreation::CoordinateSystemGetConstrainingType(ZEM::SessionHandle* handle,
                                                                  int tag,
                                                                  ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetConstrainingType", result,
                 ZEM::CoordinateSystemConstrainingTypeFree, [&] {
                   ImplementationFrame frame(handle, result);
                   const KindedSystem found = KindedSystemOfTag(frame, tag);
                   return AllowsAuxiliaryData(frame, found)
                              ? found.system->GetConstrainingType()
                              : ZEM::CoordinateSystemConstrainingTypeFree;
                 });
}

int ImplementationObjectCreation::CoordinateSystemGetCoordinateSystemEntity(
    ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetCoordinateSystemEntity", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const CoordinateSystem* system = SystemOfTag(frame, tag);
    return system != nullptr ? system->GetCoordinateSystemEntity() : 0;
  });
}

int ImplementationObjectCreation::CoordinateSystemGetType(ZEM::SessionHandle* handle, int tag,
                                                          ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (found.system == nullptr) return 0;
    if (!found.data) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    return found.kind;
  });
}

namespace {

// The tag of one of the frame's references, 0 when it is absent; 1 stored for no system.
template <Reference* (CoordinateSystem::*Slot)() const>
int FrameReference(ZEM::SessionHandle* handle, int tag, ZEM::ResultType* result) {
  ImplementationFrame frame(handle, result);
  const CoordinateSystem* system = SystemOfTag(frame, tag);
  return system != nullptr ? TagOf((system->*Slot)()) : 0;
}

}  // namespace

int ImplementationObjectCreation::CoordinateSystemGetOrigin(ZEM::SessionHandle* handle, int tag,
                                                            ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetOrigin", result, 0,
                 [&] { return FrameReference<&CoordinateSystem::GetOrigin>(handle, tag, result); });
}

int ImplementationObjectCreation::CoordinateSystemGetXAxis(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetXAxis", result, 0,
                 [&] { return FrameReference<&CoordinateSystem::GetXAxis>(handle, tag, result); });
}

int ImplementationObjectCreation::CoordinateSystemGetYAxis(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetYAxis", result, 0,
                 [&] { return FrameReference<&CoordinateSystem::GetYAxis>(handle, tag, result); });
}

int ImplementationObjectCreation::CoordinateSystemGetZAxis(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::ResultType* result) {
  return Guarded("CoordinateSystemGetZAxis", result, 0,
                 [&] { return FrameReference<&CoordinateSystem::GetZAxis>(handle, tag, result); });
}

// ---- Coordinate systems: changing ----

void ImplementationObjectCreation::CoordinateSystemSetAuxiliaryBody(ZEM::SessionHandle* handle,
                                                                    int tag, int body,
                                                                    ZEM::ResultType* result) {
  Guarded("CoordinateSystemSetAuxiliaryBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(body);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (AllowsAuxiliaryData(frame, found) && !found.system->SetAuxiliaryBody(body))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationObjectCreation::CoordinateSystemSetAuxiliaryBodyInstance(
    ZEM::SessionHandle* handle, int tag, int first, int second, ZEM::ResultType* result) {
  Guarded("CoordinateSystemSetAuxiliaryBodyInstance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (!AllowsAuxiliaryData(frame, found)) return 0;
    if (found.kind != CoordinateSystem::kRigidFeature) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // Two tags naming nothing would otherwise clear both instances.
    Instance* one = nullptr;
    Instance* two = nullptr;
    if (!OptionalInstance(frame, first, one) || !OptionalInstance(frame, second, two)) return 0;
    if (!found.system->SetAuxiliaryBodyInstance(one, two)) frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationObjectCreation::CoordinateSystemSetAxes(ZEM::SessionHandle* handle, int tag,
                                                           const ZEM::Direction* x,
                                                           const ZEM::Direction* y,
                                                           const ZEM::Direction* z,
                                                           ZEM::ResultType* result) {
  Guarded("CoordinateSystemSetAxes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (found.system == nullptr) return 0;
    const ZEMBody body = found.system->GetBody();
    if (body.GetTag() != 0 && LXUtils().EntityAskGeomCategory(body.GetTag())) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    if (!TakesFrame(found)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    const ZEM::Direction* given[3] = {x, y, z};
    Dir directions[3];
    Dir* passed[3] = {nullptr, nullptr, nullptr};
    for (int i = 0; i < 3; ++i) {
      if (given[i] == nullptr) continue;
      const Vec v(given[i]->GetX(), given[i]->GetY(), given[i]->GetZ());
      if (frame.UnusableInputs({}, {given[i]->GetData()})) return 0;
      if (!(v.x * v.x + v.y * v.y + v.z * v.z > kShortestSquaredDirection)) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      directions[i] = Dir::FromVec(v);
      passed[i] = &directions[i];
    }
    if (!found.system->SetDirections(passed[0], passed[1], passed[2]))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

void ImplementationObjectCreation::CoordinateSystemSetConstrainingType(
    ZEM::SessionHandle* handle, int tag, ZEM::CoordinateSystemConstrainingType type,
    ZEM::ResultType* result) {
  Guarded("CoordinateSystemSetConstrainingType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (AllowsAuxiliaryData(frame, found) && !found.system->SetConstrainingType(type))
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

int ImplementationObjectCreation::CoordinateSystemSetOrigin(ZEM::SessionHandle* handle, int tag,
                                                            const ZEM::Position& position,
                                                            ZEM::ResultType* result) {
  return Guarded("CoordinateSystemSetOrigin", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const KindedSystem found = KindedSystemOfTag(frame, tag);
    if (found.system == nullptr || frame.UnusableInputs({position.GetData()})) return 0;
    if (!TakesFrame(found)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Vec point(position.GetX(), position.GetY(), position.GetZ());
    if (!found.system->ValidateAndSetOrigin(point, found.kind != CoordinateSystem::kBody))
      frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(found.system->GetOrigin());
  });
}

void ImplementationObjectCreation::CoordinateSystemUnset(ZEM::SessionHandle* handle, int tag,
                                                         ZEM::ResultType* result) {
  Guarded("CoordinateSystemUnset", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // A tag naming no system changes nothing and reports nothing.
    if (CoordinateSystem* system = SystemOfTag(frame, tag, false)) system->Unset();
    return 0;
  });
}

// ---- Coplaxis planes ----

int ImplementationObjectCreation::CoplaxisPlaneGetDirectionReferences(ZEM::SessionHandle* handle,
                                                                      int tag,
                                                                      ZEM::Array<int>& references,
                                                                      ZEM::ResultType* result) {
  return Guarded("CoplaxisPlaneGetDirectionReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const auto* plane = frame.LookupAs<CoplaxisPlane>(tag);
    return plane != nullptr ? HandReferences(plane->GetDirectionReferences(), &references) : 0;
  });
}

int ImplementationObjectCreation::CoplaxisPlaneGetPlaneReference(ZEM::SessionHandle* handle,
                                                                 int tag, ZEM::ResultType* result) {
  return Guarded("CoplaxisPlaneGetPlaneReference", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    const auto* plane = frame.LookupAs<CoplaxisPlane>(tag);
    if (plane == nullptr) return 0;
    if (plane->GetPlaneReference() == nullptr) frame.Result() = ZEM::ResultTypeFailure;
    return TagOf(plane->GetPlaneReference());
  });
}

// ---- Corners ----

void ImplementationObjectCreation::CornerGetBasePlateLayerReferences(ZEM::SessionHandle* handle,
                                                                     int tag, int& first,
                                                                     int& second,
                                                                     ZEM::ResultType* result) {
  Guarded("CornerGetBasePlateLayerReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    first = 0;
    second = 0;
    const auto* corner = ClearedLookup<Corner>(frame, tag);
    if (corner == nullptr) return 0;
    Reference* one = nullptr;
    Reference* two = nullptr;
    corner->GetBasePlateLayerReferences(one, two);
    first = TagOf(one);
    second = TagOf(two);
    return 0;
  });
}

double ImplementationObjectCreation::CornerGetGapSize(ZEM::SessionHandle* handle, int tag,
                                                      ZEM::ResultType* result) {
  return Guarded("CornerGetGapSize", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    const auto* corner = ClearedLookup<Corner>(frame, tag);
    return corner != nullptr ? corner->GetGapSize() : 0.0;
  });
}

double ImplementationObjectCreation::CornerGetOverlapRatio(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::ResultType* result) {
  return Guarded("CornerGetOverlapRatio", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    const auto* corner = ClearedLookup<Corner>(frame, tag);
    return corner != nullptr ? corner->GetOverlapRatio() : 0.0;
  });
}

void ImplementationObjectCreation::CornerGetThicknessFaces(ZEM::SessionHandle* handle, int tag,
                                                           ZEM::Array<ZEM::Array<int>>& first,
                                                           ZEM::Array<ZEM::Array<int>>& second,
                                                           ZEM::ResultType* result) {
  Guarded("CornerGetThicknessFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    const auto* corner = ClearedLookup<Corner>(frame, tag);
    if (corner == nullptr) return 0;
    std::vector<std::vector<int32_t>> one, two;
    corner->GetThicknessFaces(one, two);
    RefillTagLists(one, first);
    RefillTagLists(two, second);
    return 0;
  });
}

ZEM::CornerType ImplementationObjectCreation::CornerGetType(ZEM::SessionHandle* handle, int tag,
                                                            ZEM::ResultType* result) {
  return Guarded("CornerGetType", result, ZEM::CornerTypeFixedGapSize, [&] {
    ImplementationFrame frame(handle, result);
    const auto* corner = ClearedLookup<Corner>(frame, tag);
    return corner != nullptr ? corner->GetCornerType() : ZEM::CornerTypeFixedGapSize;
  });
}

void ImplementationObjectCreation::CornerSetGapSize(ZEM::SessionHandle* handle, int tag, double gap,
                                                    ZEM::ResultType* result) {
  Guarded("CornerSetGapSize", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    auto* corner = ClearedLookup<Corner>(frame, tag);
    if (corner == nullptr || frame.UnusableValues({gap})) return 0;
    if (gap > kSmallestGap)
      corner->SetGapSize(gap);
    else
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationObjectCreation::CornerSetOverlapRatio(ZEM::SessionHandle* handle, int tag,
                                                         double ratio, ZEM::ResultType* result) {
  Guarded("CornerSetOverlapRatio", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    auto* corner = ClearedLookup<Corner>(frame, tag);
    if (corner == nullptr) return 0;
    if (ratio >= 0.0 && ratio <= 1.0)
      corner->SetOverlapRatio(ratio);
    else
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

void ImplementationObjectCreation::CornerSetType(ZEM::SessionHandle* handle, int tag,
                                                 ZEM::CornerType type, ZEM::ResultType* result) {
  Guarded("CornerSetType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (auto* corner = ClearedLookup<Corner>(frame, tag)) corner->SetCornerType(type);
    return 0;
  });
}

}  // namespace ZEMUNIT015
