// Entry points of kernel bodies asked through the toolkit, of blend-face attributes and of blend
// unders. Toolkit failures arrive as the codes the toolkit wrappers map and are stored unchanged.
// Option objects are found by tag and kind: a tag naming nothing answers the row's code, an
// object of another kind 1, and neither is read as the options.
#include <kwm/kwm.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/BodyExpandConstructionBodiesOptions.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/EntityHandle.h"
#include "edits/FeatureSort.h"
#include "finders/identify/BlendAttributeData.h"
#include "finders/identify/BlendDataUnit.h"
#include "finders/identify/BuildBlendUnders.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/FilterCornerCPFs.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

using ExpandOptions = BodyExpandConstructionBodiesOptions;

// The options object of the tag: null with 5 stored when the tag names nothing, with 1 when it
// names an object of another class.
template <class T>
T* FindOptions(ImplementationFrame& frame, int tag) {
  // The session is dereferenced without a test, so callers must have passed StartBodyCall or
  // NoSession first. A session that has no tag manager ends in the same branch as an unknown tag,
  // with 5 stored.
  TagManager* tags = frame.GetSession()->GetTagManager();
  TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityFromTag(tag) : nullptr;
  if (found == nullptr) {
    frame.Result() = ZEM::ResultTypeFailure;
    return nullptr;
  }
  auto* options = dynamic_cast<T*>(found);
  // Success is not written here: when the cast works, the code that the frame already holds stays
  // as it is.
  if (options == nullptr) frame.Result() = ZEM::ResultTypeObjectNotFound;
  return options;
}

// The frame's body: its tag registered as an input; null without a session (5 stored).
bool StartBodyCall(ImplementationFrame& frame, int body) {
  // This test has to come first, because callers use GetSession() unchecked once this function has
  // returned true.
  if (frame.NoSession()) return false;
  frame.Inputs().ProcessInputLithocoreTags(body);
  return true;
}

}  // namespace

// The caller picks the search by passing a member pointer, FindJointsById or FindPlatesById, so
// both entry points share one path. There is no Guarded here; the callers wrap this call in
// theirs. Without a session it returns 0 before Hand runs, and the host's array is not touched.
int ImplementationBodies::FindItemsById(ZEM::SessionHandle* handle, int body, int identifier,
                                        ItemsById find, ZEM::Array<int>* out,
                                        ZEM::ResultType* result) {
  ImplementationFrame frame(handle, result);
  if (!StartBodyCall(frame, body)) return 0;
  std::vector<int32_t> found;
  (ZEMBody(body).*find)(frame.GetSession()->GetVersion(), identifier, &found, &frame.Result());
  // Hand runs whatever code the search stored, so the count has to be read together with the
  // result.
  return Hand(found, out);
}

ZEM::BlendRadiusChangeBehaviourType
ImplementationBodies::BlendAttributeDataGetRadiusChangeBehaviourType(ZEM::SessionHandle* handle,
                                                                     int face,
                                                                     ZEM::ResultType* result) {
  // This value is the answer for a blend without a behaviour as well as the fallback for a missing
  // session or a guarded failure. Only the result tells these cases apart.
  constexpr ZEM::BlendRadiusChangeBehaviourType kNone = ZEM::BlendRadiusChangeBehaviourTypeNone;
  return Guarded("BlendAttributeDataGetRadiusChangeBehaviourType", result, kNone, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.GetSession() == nullptr) return kNone;
    // The read below returns a bare value and has no way to report a code, so success is stored
    // beforehand.
    frame.Result() = ZEM::ResultTypeSuccess;
    frame.Inputs().ProcessInputLithocoreTags(face);
    return BlendAttributeData(frame.GetSession(), face).GetRadiusChangeBehaviourType();
  });
}

void ImplementationBodies::BlendAttributeDataSetRadiusChangeBehaviourType(
    ZEM::SessionHandle* handle, int face, ZEM::BlendRadiusChangeBehaviourType type,
    ZEM::ResultType* result) {
  Guarded<int>("BlendAttributeDataSetRadiusChangeBehaviourType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    Interaction* session = frame.GetSession();
    if (session == nullptr) return 0;
    frame.Inputs().ProcessInputLithocoreTags(face);
    // This comes before the face is examined and before anything is written, so a refused call
    // leaves the attribute as it was. BodyContractConstructions makes the same test.
    if (frame.RefusedWhileOperationSet()) return 0;
    // Only a cylindrical blend with mutually dependent faces takes a behaviour.
    if (type != ZEM::BlendRadiusChangeBehaviourTypeNone &&
        (!session->EntityIsBlendWithMutuallyDependent(face) ||
         LXUtils().GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                                   nullptr, nullptr, nullptr) != LX_CLASS_cyl)) {
      // Reached only for a type other than None. None skips both tests, so it can be set on a
      // planar face, while any other type on that face ends here with 1. The surface class is
      // asked only after the mutual-dependence test has passed, and the null arguments mean that
      // nothing but the class is wanted.
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    BlendAttributeData data(session, face);
    // The setter answers with a bool only, so every reason for its failure reaches the host as 5.
    frame.Result() = data.SetRadiusChangeBehaviourType(type) ? ZEM::ResultTypeSuccess
                                                             : ZEM::ResultTypeFailure;
    return 0;
  });
}

int ImplementationBodies::BodyAskConstructions(ZEM::SessionHandle* handle, int body, const void*,
                                               ZEM::Array<int>* constructions,
                                               ZEM::ResultType* result) {
  return Guarded("BodyAskConstructions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return 0;
    const ZEM::Version version = frame.GetSession()->GetVersion();
    const ZEMBody found(body);
    // A construction body is answered with 0 and success rather than refused. IsConstruction gets
    // no result pointer in this call, which is why the code is stored by hand.
    if (found.IsConstruction(version)) {
      frame.Result() = ZEM::ResultTypeSuccess;
      return 0;
    }
    std::vector<int32_t> made;
    // The third argument is the one that BodyExpandConstructionBodies fills from
    // GetKeepDisconnected; here it is fixed to true.
    found.GetConstructions(version, &made, true, &frame.Result());
    // The tags are appended and the array is not emptied first, unlike in FindItemsById. With 2
    // entries already present and 3 constructions found, the array ends with 5 entries and the
    // call returns 3. A null array is allowed and gives the count alone.
    if (constructions != nullptr)
      for (int32_t construction : made) constructions->Add(construction);
    return static_cast<int>(made.size());
  });
}

void ImplementationBodies::BodyContractConstructions(ZEM::SessionHandle* handle, int body,
                                                     const void*, ZEM::ResultType* result) {
  Guarded<int>("BodyContractConstructions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body) || frame.RefusedWhileOperationSet()) return 0;
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    const ZEMBody parent(body);
    // Two cases share one answer: the body is itself a construction, or the question failed. In
    // the second case the code from IsConstruction is overwritten with 1.
    if (parent.IsConstruction(version, &frame.Result()) ||
        frame.Result() != ZEM::ResultTypeSuccess) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    std::vector<int32_t> constructions;
    parent.GetConstructions(version, &constructions, true, &frame.Result());
    // A body without constructions leaves here with the code that the listing stored. No reference
    // is destroyed and the cache is not refreshed, since nothing has changed.
    if (constructions.empty() || frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // The session's objects on the construction bodies' entities go before the bodies do.
    std::vector<Reference*> referring;
    // The list is used only when the call returns true. The loop walks a local vector of pointers,
    // so it does not iterate over a container of the session while objects are being destroyed.
    if (session->IsParentBodyWithConstructionBodyEntitiesReferenced(parent, referring))
      for (Reference* reference : referring) reference->Destroy();
    // The groups are found through the construction tags collected above, so this must run while
    // those tags still name bodies, which means before ContractConstructions.
    for (int32_t construction : constructions)
      session->DeleteReferenceGroupsOfBody(ZEMBody(construction));
    parent.ContractConstructions(version, &frame.Result());
    // Runs whatever code the contraction stored, so that the session's body-to-parent mapping is
    // brought up to date even after a failure. The result still holds the contraction's code.
    session->UpdateBodyToParentBodyCache();
    return 0;
  });
}

void ImplementationBodies::BodyExpandConstructionBodies(ZEM::SessionHandle* handle, int body,
                                                        int options, ZEM::ResultType* result) {
  Guarded<int>("BodyExpandConstructionBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return 0;
    const ExpandOptions* with = FindOptions<ExpandOptions>(frame, options);
    // The second test also stops the call when the options were found but the frame holds a code
    // other than success.
    if (with == nullptr || frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // The null list means that no construction tags are collected; the host gets only the code.
    // BodyAskConstructions is the call that returns the tags.
    ZEMBody(body).GetConstructions(frame.GetSession()->GetVersion(), nullptr,
                                   with->GetKeepDisconnected(), &frame.Result());
    return 0;
  });
}

bool ImplementationBodies::BodyExpandConstructionBodiesOptionsGetKeepDisconnected(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("BodyExpandConstructionBodiesOptionsGetKeepDisconnected", result, false, [&] {
    ImplementationFrame frame(handle, result);
    // The option calls test the session directly instead of using StartBodyCall, because they have
    // no body tag to register as an input.
    if (frame.NoSession()) return false;
    const ExpandOptions* with = FindOptions<ExpandOptions>(frame, options);
    // False is returned both for a cleared flag and for options that were not found; the code
    // stored by FindOptions separates the two.
    return with != nullptr && with->GetKeepDisconnected();
  });
}

void ImplementationBodies::BodyExpandConstructionBodiesOptionsSetKeepDisconnected(
    ZEM::SessionHandle* handle, int options, bool keep, ZEM::ResultType* result) {
  Guarded<int>("BodyExpandConstructionBodiesOptionsSetKeepDisconnected", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // No else branch is needed: when the lookup gives null, FindOptions has already stored 5 or 1.
    if (ExpandOptions* with = FindOptions<ExpandOptions>(frame, options))
      with->SetKeepDisconnected(keep);
    return 0;
  });
}

int ImplementationBodies::BodyGetParentBody(ZEM::SessionHandle* handle, int body, const void*,
                                            ZEM::ResultType* result) {
  return Guarded("BodyGetParentBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return 0;
    Interaction* session = frame.GetSession();
    const ZEMBody found(body);
    // A body that is not a construction gives 0, with the code that IsConstruction stored. The
    // parent is looked up only for constructions.
    if (!found.IsConstruction(session->GetVersion(), &frame.Result())) return 0;
    return static_cast<int>(session->GetParentBody(found, &frame.Result()).GetTag());
  });
}

bool ImplementationBodies::BodyIsConstruction(ZEM::SessionHandle* handle, int body, const void*,
                                              ZEM::ResultType* result) {
  return Guarded("BodyIsConstruction", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return false;
    // Tag 0 is answered with false before a ZEMBody is made, so IsConstruction stores no code for
    // it.
    return body != 0 &&
           ZEMBody(body).IsConstruction(frame.GetSession()->GetVersion(), &frame.Result());
  });
}

bool ImplementationBodies::BodyIsConstructionParent(ZEM::SessionHandle* handle, int body,
                                                    const void*, ZEM::ResultType* result) {
  return Guarded("BodyIsConstructionParent", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return false;
    const ZEM::Version version = frame.GetSession()->GetVersion();
    const ZEMBody found(body);
    // A construction body does not count as a parent, and a failed question also gives false, with
    // its code kept in the result.
    if (found.IsConstruction(version, &frame.Result()) ||
        frame.Result() != ZEM::ResultTypeSuccess)
      return false;
    std::vector<int32_t> constructions;
    found.GetConstructions(version, &constructions, true, &frame.Result());
    // Both conditions are needed: a listing that failed part way could have left tags in the
    // vector, and these must not turn into a yes.
    return frame.Result() == ZEM::ResultTypeSuccess && !constructions.empty();
  });
}

bool ImplementationBodies::BodyFeatureDependencies(ZEM::SessionHandle* handle, int body,
                                                   ZEM::Array<int>& tags,
                                                   ZEM::Array<ZEM::Array<int>>& groups,
                                                   ZEM::ResultType* result) {
  return Guarded("BodyFeatureDependencies", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return false;
    Interaction* session = frame.GetSession();
    std::vector<int> features;
    FeatureMultipleBodyParameters* parameters =
        session->GetFeatureMultipleBodyParameters(ZEMBody(body));
    // The order matters, since the parameters are dereferenced further down and the feature search
    // is skipped when they are missing. On this exit tags and groups still hold what the host
    // passed in.
    if (parameters == nullptr || !KWMUtils::PartFindFeats(body, 0, features)) {
      frame.Result() = ZEM::ResultTypeFailure;
      return false;
    }
    // Both arrays are input as well as output: their contents are copied into standard vectors,
    // which FindAllFeatureDependencies receives and which are copied back afterwards.
    std::vector<int> tagList = FrontArrays::ToVector<int>(tags);
    std::vector<std::vector<int>> groupList;
    for (int i = 0; i < groups.GetSize(); ++i)
      groupList.push_back(FrontArrays::ToVector<int>(groups.GetAt(i)));
    const bool found = FeatureSort::FindAllFeatureDependencies(features, *parameters, tagList,
                                                               groupList, &frame.Result());
    // The copy back does not depend on found or on the code, so from here on the host's earlier
    // contents are replaced even if the search failed.
    FrontArrays::Refill(tagList, tags);
    groups.RemoveAll();
    for (const std::vector<int>& group : groupList) {
      // A fresh array for each group keeps the members of one group out of the next. Groups {4, 7}
      // and {9} are added as two separate entries.
      ZEM::Array<int> one;
      FrontArrays::Refill(group, one);
      groups.Add(one);
    }
    return found;
  });
}

void ImplementationBodies::BodyFindFeatures(ZEM::SessionHandle* handle, int body, int identifier,
                                            ZEM::Array<int>& features, ZEM::ResultType* result) {
  Guarded<int>("BodyFindFeatures", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return 0;
    Interaction* session = frame.GetSession();
    // Nothing calls this object; it matters through its lifetime, which covers the search below.
    // It must stay a named local declared before the search, because an unnamed temporary would be
    // gone by the end of its own statement.
    const FilterCornerCPFs filter(session, true);
    FeatureMultipleBodyParameters* parameters =
        session->GetFeatureMultipleBodyParameters(ZEMBody(body));
    std::vector<int32_t> found;
    // Finding no feature counts as a failure here, with 5 stored, just like missing parameters or
    // a failed search.
    if (parameters == nullptr ||
        !KWMUtils::PartFindCanonicalFeats(body, identifier, found, *parameters) || found.empty())
      frame.Result() = ZEM::ResultTypeFailure;
    // Also runs after a failure: with missing parameters, found is still empty and that empty list
    // is what the host's array is refilled from. BodyFeatureDependencies differs, as it leaves its
    // arrays alone when its parameters are missing.
    FrontArrays::Refill(found, features);
    return 0;
  });
}

int ImplementationBodies::BodyFindJointsById(ZEM::SessionHandle* handle, int body, int identifier,
                                             ZEM::Array<int>* joints, ZEM::ResultType* result) {
  return Guarded("BodyFindJointsById", result, 0, [&] {
    // No frame is made here, because FindItemsById builds its own from the same handle and result.
    return FindItemsById(handle, body, identifier, &ZEMBody::FindJointsById, joints, result);
  });
}

int ImplementationBodies::BodyGetEntityHandles(ZEM::SessionHandle* handle, int body, int type,
                                               int identifier, ZEM::Array<int>* handles,
                                               ZEM::ResultType* result) {
  return Guarded("BodyGetEntityHandles", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return 0;
    std::vector<int32_t> found;
    EntityHandle::DoBodyGetEntityHandles(frame.GetSession()->GetVersion(), body, type, identifier,
                                         &found, &frame.Result());
    // As in FindItemsById, the handles are passed on and counted whatever code the search stored.
    return Hand(found, handles);
  });
}

int ImplementationBodies::BodyGetPlatesById(ZEM::SessionHandle* handle, int body, int identifier,
                                            ZEM::Array<int>* plates, ZEM::ResultType* result) {
  return Guarded("BodyGetPlatesById", result, 0, [&] {
    return FindItemsById(handle, body, identifier, &ZEMBody::FindPlatesById, plates, result);
  });
}

bool ImplementationBodies::BodyIsPasteTool(ZEM::SessionHandle* handle, int body, int options,
                                           ZEM::ResultType* result) {
  return Guarded("BodyIsPasteTool", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (!StartBodyCall(frame, body)) return false;
    // FindOptions is not used because a tag that names nothing is no error in this call: the
    // default record below is used instead. Only an object of another class is refused, with 1.
    TagManager* tags = frame.GetSession()->GetTagManager();
    TaggedEntity* found = tags != nullptr ? tags->FindTaggedEntityFromTag(options) : nullptr;
    KWM_options_s record{2, 0};
    if (found != nullptr) {
      const auto* with = dynamic_cast<const BodyIsPasteToolOptions*>(found);
      if (with == nullptr) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return false;
      }
      // The whole record is replaced, so neither default value survives once an options object is
      // found.
      record = with->GetOptions();
    }
    // IsPasteTool gets no result pointer, so this step stores no code of its own. The record is a
    // local and its address holds only for the duration of the call.
    return ZEMBody(body).IsPasteTool(frame.GetSession()->GetVersion(), &record);
  });
}

void ImplementationBodies::BuildBlendUnders(ZEM::SessionHandle* handle,
                                            const ZEM::Array<ZEM::BlendData>& blends, const void*,
                                            ZEM::Array<ZEM::BlendData>& built,
                                            ZEM::ResultType* result) {
  Guarded<int>("BuildBlendUnders", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.Inputs().ProcessInputLithocoreTags(blends);
    // Emptied before the build, so a failed call leaves the host with an empty array rather than
    // old records. For the same reason built must not be the same array as blends, whose records
    // are read only afterwards.
    built.RemoveAll();
    std::vector<BlendDataUnit> units;
    units.reserve(static_cast<size_t>(blends.GetSize()));
    for (int i = 0; i < blends.GetSize(); ++i) units.emplace_back(blends.GetAt(i));
    // The units are worked on in place: they go in holding the host's blends, and the same vector
    // is read back below.
    frame.Result() = DoBuildBlendUnders(*frame.GetSession(), units);
    // Nothing is delivered from a failed build, not even units that were already completed.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // One record is handed back for each unit, in the order of the vector after the build.
    for (const BlendDataUnit& unit : units) {
      ZEM::BlendData data;
      unit.PopulateBlendData(data);
      built.Add(data);
    }
    return 0;
  });
}

}  // namespace ZEMUNIT015
