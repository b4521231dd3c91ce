// Entry points about the session's references.
#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/ConfigureManagerBase.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "foundation/Tolerances.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/objects/Instance.h"
#include "model/structure/Rule.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

void ImplementationSession::InteractionUpdateReferenceAttributes(ZEM::SessionHandle* handle,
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

namespace {

// The reference of a row: 5 when the frame has no session, else the row's code for a tag that
// names no reference.
Reference* FramedReference(ImplementationFrame& frame, int tag,
                           ZEM::ResultType missing = ZEM::ResultTypeFailure) {
  if (frame.NoSession()) return nullptr;
  return frame.Lookup(&TagManager::FindReferenceFromTag, tag, missing);
}

}  // namespace

ZEM::ReferenceBehaviour ImplementationObjectCreation::ReferenceGetBehaviour(
    ZEM::SessionHandle* handle, int reference, ZEM::ResultType* result) {
  return Guarded("ReferenceGetBehaviour", result, ZEM::ReferenceBehaviour(), [&] {
    ImplementationFrame frame(handle, result);
    Reference* found = FramedReference(frame, reference);
    return found != nullptr ? found->GetBehaviour() : ZEM::ReferenceBehaviour();
  });
}

int ImplementationObjectCreation::ReferenceGetEntity(ZEM::SessionHandle* handle, int reference,
                                                     ZEM::ResultType* result) {
  return Guarded("ReferenceGetEntity", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Reference* found = FramedReference(frame, reference);
    return found != nullptr ? static_cast<int>(found->GetEntityTag()) : 0;
  });
}

int ImplementationObjectCreation::ReferenceGetInstance(ZEM::SessionHandle* handle, int reference,
                                                       ZEM::ResultType* result) {
  return Guarded("ReferenceGetInstance", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Reference* found = FramedReference(frame, reference);
    const Instance* instance = found != nullptr ? found->GetInstance() : nullptr;
    return instance != nullptr ? static_cast<int>(instance->GetTag()) : 0;
  });
}

void ImplementationObjectCreation::ReferenceGetRules(ZEM::SessionHandle* handle, int reference,
                                                     ZEM::Array<int>& rules,
                                                     ZEM::ResultType* result) {
  Guarded("ReferenceGetRules", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Reference* found = FramedReference(frame, reference, ZEM::ResultTypeObjectNotFound);
    if (found == nullptr) return 0;
    std::vector<Rule*> bound;
    found->GetRules(bound);
    std::vector<int32_t> tags;
    tags.reserve(bound.size());
    for (const Rule* rule : bound)
      if (rule != nullptr) tags.push_back(rule->GetTag());
    FrontArrays::Refill(tags, rules);
    return 0;
  });
}

bool ImplementationObjectCreation::ReferenceIsSelected(ZEM::SessionHandle* handle, int reference,
                                                       ZEM::ResultType* result) {
  return Guarded("ReferenceIsSelected", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return false;
    Interaction* session = frame.GetSession();
    TagManager* tags = session->GetTagManager();
    Reference* found = tags != nullptr ? tags->FindReferenceFromTag(reference) : nullptr;
    return found != nullptr && session->GetSelectionManager().IsReferenceSelected(found);
  });
}

int ImplementationObjectCreation::ReferenceListFeatures(ZEM::SessionHandle* handle, int reference,
                                                        ZEM::Array<int>& features,
                                                        ZEM::ResultType* result) {
  return Guarded("ReferenceListFeatures", result, 0, [&] {
    features.RemoveAll();
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return 0;
    Reference* found = frame.Lookup(&TagManager::FindReferenceFromTag, reference);
    if (found == nullptr) return 0;
    Interaction* session = frame.GetSession();
    const std::vector<int32_t> identifiers = found->GetUsingFeaturesKWMIdentifiers();
    const ZEMBody body = ZEMBody::FromEntity(found->GetRefDefPair().first);
    FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(body);
    std::vector<int32_t> tags;
    for (int32_t identifier : identifiers) {
      std::vector<int32_t> one;
      if (parameters != nullptr &&
          body.FindFeatures(session->GetVersion(), *parameters, one, identifier) && one.size() == 1)
        tags.push_back(one.front());
      else
        frame.Result() = ZEM::ResultTypeFailure;
    }
    return FrontArrays::Refill(tags, features);
  });
}

int ImplementationObjectCreation::ReferenceListObjects(ZEM::SessionHandle* handle, int tag,
                                                       ZEM::Array<int>* objects,
                                                       ZEM::ResultType* result) {
  return Implementation::ObjectGetUsingObjects(handle, tag, objects, result);
}

void ImplementationObjectCreation::ReferenceSetBehaviour(ZEM::SessionHandle* handle, int reference,
                                                         ZEM::ReferenceBehaviour behaviour,
                                                         ZEM::ResultType* result) {
  Guarded("ReferenceSetBehaviour", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Reference* found = FramedReference(frame, reference);
    if (found == nullptr) return 0;
    // Only the two behaviours a reference can have are stored.
    if (behaviour != ZEM::ReferenceBehaviourModelling &&
        behaviour != ZEM::ReferenceBehaviourPositioning) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    found->SetBehaviour(behaviour);
    return 0;
  });
}

void ImplementationObjectCreation::ReferenceSetFeatures(ZEM::SessionHandle* handle, int reference,
                                                        const ZEM::Array<int>& tags,
                                                        ZEM::ResultType* result) {
  Guarded("ReferenceSetFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(reference);
    frame.Inputs().ProcessInputLithocoreTags(tags);
    Reference* found = FramedReference(frame, reference, ZEM::ResultTypeObjectNotFound);
    if (frame.GetSession() == nullptr) frame.Result() = ZEM::ResultTypeObjectNotFound;
    if (found == nullptr) return 0;
    const ZEM::Version version = frame.GetSession()->GetVersion();
    std::vector<int32_t> identifiers;
    for (int i = 0; i < tags.GetSize(); ++i)
      if (KWMUtils::ItemIsFeature(version, tags[i]))
        identifiers.push_back(KWMUtils::FeatAskIdentifier(tags[i]));
    found->SetUsingFeaturesKWMIdentifiers(identifiers);
    return 0;
  });
}

namespace {

// Whether the new entity has the analytic geometry of the old one: the same class, and the same
// line, plane or cylinder; directions compare as vectors, so a reversed one does not pass.
bool SameAnalyticGeometry(LXUtils& lx, int32_t before, int32_t after) {
  Vec p1, p2;
  Dir d1, d2;
  double r1 = 0.0, r2 = 0.0;
  const int32_t c1 = lx.GetAnalyticData(before, nullptr, nullptr, &p1, &d1, &r1, nullptr, nullptr,
                                        nullptr, nullptr);
  const int32_t c2 = lx.GetAnalyticData(after, nullptr, nullptr, &p2, &d2, &r2, nullptr, nullptr,
                                        nullptr, nullptr);
  if (c1 != c2) return false;
  switch (c1) {
    case LX_CLASS_line:
      return DoLinesIntersect(p1, d1, p2, d2) && Vec::IsCoincident(d1, d2);
    case LX_CLASS_plane:
      return IsPointOnPlane(p2, p1, d1) && Vec::IsCoincident(d1, d2);
    case LX_CLASS_cyl:
      return DoLinesIntersect(p1, d1, p2, d2) && Vec::IsCoincident(d1, d2) && DoubleIsZero(r1 - r2);
    default:
      return true;
  }
}

}  // namespace

void ImplementationObjectCreation::ReferenceSwapEntity(ZEM::SessionHandle* handle, int reference,
                                                       int entity, bool deleteOld,
                                                       bool checkGeometry,
                                                       ZEM::ResultType* result) {
  Guarded("ReferenceSwapEntity", result, 0, [&] {
    if (result != nullptr) *result = ZEM::ResultTypeSuccess;
    if (reference == 0) {
      if (result != nullptr) *result = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(reference);
    frame.Inputs().ProcessInputLithocoreTags(entity);
    Reference* found = FramedReference(frame, reference, ZEM::ResultTypeObjectNotFound);
    if (found == nullptr) return 0;
    Interaction* session = frame.GetSession();
    const int32_t old = found->GetEntityTag();
    if (old == entity) return 0;
    LXUtils& lx = session->GetLXUtils();
    // A reference names topology or geometry: anything else is no entity to swap to.
    if (!lx.EntityIsTopol(entity) && !lx.EntityIsGeom(entity)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    if (checkGeometry && !SameAnalyticGeometry(lx, old, entity)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    found->ReplaceEntityTag(entity);
    if (session->GetUpdateManager() == nullptr) session->CreateUpdateManager();
    if (UpdateManager* update = session->GetUpdateManager())
      if (ConfigureManagerBase* configure = update->GetConfigureManager())
        configure->NotifyReferenceEntitySwapped(old, found);
    if (deleteOld) lx.EntityDelete(old);
    return 0;
  });
}

}  // namespace ZEMUNIT015
