// Entry points of the one-shot edits the host asks for outside an interactive operation: a new
// blend radius and an offset of faces, each solved and applied in one update through an
// operations manager of their own (the session's operations are never touched); an edit of
// chamfer chains through the face changer, with the accessors of its options; and the removal
// and recreation of the procedural features around a rigid or complex feature.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <map>
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "edits/FeatureBodyId.h"
#include "edits/FeatureCycleSearch.h"
#include "edits/FeatureSort.h"
#include "edits/MappingData.h"
#include "edits/Model.h"
#include "edits/RPFInformation.h"
#include "edits/ShellDrivers.h"
#include "finders/identify/ChamferChainArray.h"
#include "finders/identify/ChamferDataUnit.h"
#include "finders/identify/CheckBlendRadiusFaces.h"
#include "finders/identify/DirectChamferEdit.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "session/RPFReintegrateData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/operations/OperationsManager.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// Carries out whole edits in a single call: each entry point is guarded and opens a frame on the
// handle, and those that take entity tags put them through input processing first. The chamfer
// option accessors work on an object found by its tag. EditFeatureRecreate takes the longest path:
// it looks for dependency cycles, collects dependents, removes them and recreates them, and for a
// rigid feature changes its faces to those of a host tool body in between. Host callbacks run
// along that path, so objects lent to the host are held by tag and looked up again.
constexpr ZEM::ResultType Code(int code) { return static_cast<ZEM::ResultType>(code); }

// The object of the tag when it is still of class T: the host may destroy what it was given
// during its callback.
template <class T>
T* StillThere(Interaction* session, int32_t tag) {
  // Tag 0 means the object was never made, so the scratch destructor can ask for both of its tags
  // without knowing which callback was used.
  if (tag == 0) return nullptr;
  // A dynamic_cast of null gives null, so a tag that finds nothing and a tag that finds an object
  // of another class give the same answer.
  return dynamic_cast<T*>(session->GetTagManager()->FindTaggedEntityFromTag(tag));
}

// What the reintegration made for the host's callback, removed on every way out.
struct ReintegrationScratch {
  explicit ReintegrationScratch(Interaction* session) : session(session) {}
  ~ReintegrationScratch() {
    // Both objects are found again by tag, because the host may have destroyed them already; a
    // stored pointer could dangle here.
    if (auto* mapping = StillThere<MappingData>(session, mappingTag)) mapping->Destroy();
    if (auto* information = StillThere<RPFInformation>(session, informationTag))
      information->Destroy();
    const ZEM::Version version = session->GetVersion();
    // A body is deleted only if it was set and its entity is still live, so an early return with
    // no bodies, or a body already used up by the edit, needs no special case.
    for (ZEMBody* body : {&toolBody, &newBody})
      if (body->IsValid() && IsLiveEntity(*body)) body->Delete(version);
  }
  // Copying is forbidden because two copies would each try to destroy the same objects and bodies.
  ReintegrationScratch(const ReintegrationScratch&) = delete;
  ReintegrationScratch& operator=(const ReintegrationScratch&) = delete;

  Interaction* session;
  // At most one of these two tags is set, since AskHostForToolBody makes the object of the one
  // callback it chooses.
  int32_t mappingTag = 0;
  int32_t informationTag = 0;
  ZEMBody toolBody;
  ZEMBody newBody;
};

// The host's tool body for the feature, through whichever callback it registered; the current
// partition is the caller's again afterwards.
ZEM::ResultType AskHostForToolBody(Interaction* session, int32_t feature, int32_t partition,
                                   ReintegrationScratch& scratch, RPFReintegrateData& data) {
  LXUtils& lx = session->GetLXUtils();
  const ZEM::ReplaceToolBodyCallback replace = session->GetReplaceToolBodyCallback();
  const ZEM::FeatureProcedureCallback procedure = session->GetFeatureProcedureCallback();
  // The replace callback takes precedence when both are registered. The new object's tag goes
  // straight into scratch, so it is cleaned up whatever the callback answers.
  if (replace != nullptr)
    scratch.informationTag = (new RPFInformation(session, false))->GetTag();
  else if (procedure != nullptr)
    scratch.mappingTag = (new MappingData(session, nullptr))->GetTag();
  // The branches below set status and fall through without returning, so they all reach the line
  // that sets this partition back.
  const int32_t saved = lx.GetCurrentPartition();
  ZEM::ResultType status = ZEM::ResultTypeSuccess;
  // A zero informationTag means the replace callback was not chosen, so the tag also selects the
  // branch.
  if (scratch.informationTag == 0) {
    if (procedure == nullptr) {
      // A second guard: EditFeatureRecreate refuses a rigid feature with neither callback before
      // it removes anything.
      status = Code(38);
    } else {
      int body = 0;
      // The callback is given a local copy of the tag. Even if it writes to that,
      // scratch.mappingTag still names the object made here, and the cleanup finds it.
      int mappingTag = scratch.mappingTag;
      procedure(session->GetTag(), feature, partition, body, mappingTag, status);
      scratch.toolBody = ZEMBody::FromEntity(body);
      // A success counts only when the body lies in the partition the host was given. After a
      // failure reported by the host the else branch runs too, but the caller then returns without
      // reading data.
      if (status == ZEM::ResultTypeSuccess && GetEntityPartition(body) != partition)
        status = ZEM::ResultTypeFailure;
      else
        data.mappingTag = mappingTag;
    }
  } else {
    StillThere<RPFInformation>(session, scratch.informationTag)->SetTargetFeature(feature);
    const ZEM::FeatureProcedureCallbackStatus answer =
        replace(session->GetTag(), feature, ZEMBody::FromEntity(feature).GetTag(),
                KWMUtils::FeatAskIdentifier(feature), partition, scratch.informationTag);
    // Looked up again because the callback may have destroyed the object. A null is answered with
    // 39, just like a refusal or an object left without a tool body.
    const RPFInformation* information =
        StillThere<RPFInformation>(session, scratch.informationTag);
    if (answer != ZEM::FeatureProcedureCallbackStatusSuccess || information == nullptr ||
        !information->GetToolBody().IsValid()) {
      status = Code(39);
    } else {
      scratch.toolBody = information->GetToolBody();
      data.identifierShells.insert(information->GetTargetLabelToolShells().begin(),
                                   information->GetTargetLabelToolShells().end());
      data.identifierTranslation.insert(information->GetTargetToToolLabels().begin(),
                                        information->GetTargetToToolLabels().end());
      // This way uses an RPFInformation and no MappingData, so CreateToolBodyCopy later gets 0 as
      // its mapping tag.
      data.mappingTag = 0;
    }
  }
  lx.PartitionSetCurrent(saved);
  return status;
}

// A rigid feature put back into its body after the features around it were removed: the host
// gives a tool body of the feature's new shape, and the feature's faces are changed to those of
// a copy of it.
ZEM::ResultType rigidProceduralFeatureReintegrate(Interaction* session, int32_t feature) {
  // Declared first and so destroyed last: its cleanup runs after the changer and the arrays are
  // gone, on each return below.
  ReintegrationScratch scratch(session);
  RPFReintegrateData data;
  const int32_t partition = session->GetZEMPartition(true);
  ZEM::ResultType status = AskHostForToolBody(session, feature, partition, scratch, data);
  if (status != ZEM::ResultTypeSuccess) return status;

  const ZEM::Version version = session->GetVersion();
  LXUtils& lx = session->GetLXUtils();
  Xform transform;
  const ZEMBody target = ZEMBody::FromEntity(feature);
  const int32_t targetPartition = GetEntityPartition(target.GetTag());
  // The tool body arrives in the partition offered to the host. It is moved to the partition of
  // the feature's own body, as its copy is later, so that all three share one partition when the
  // faces are changed.
  scratch.toolBody.ChangePartition(version, targetPartition);
  const ZEM::StepFaceType dragging = session->GetStepFaceTypeDragging();
  const ZEM::StepFaceType general = session->GetStepFaceType();

  FeatureMultipleBodyParameters* parameters = session->GetFeatureMultipleBodyParameters(feature);
  std::vector<int32_t> topols;
  std::vector<int32_t> identifiers;
  if (parameters == nullptr || !KWMUtils::FeatAskTopols(feature, *parameters, topols, identifiers))
    return ZEM::ResultTypeFailure;
  std::vector<int32_t> faces;
  // The feature's topology can hold more than faces, and the searches below work from faces, so
  // the other entities are dropped.
  for (int32_t topol : topols)
    if (lx.EntityIsFace(topol)) faces.push_back(topol);

  ReblendChainArray reblends;
  ChamferChainArray chamfers;
  OffsetDataArray offsets;
  // The order matters: the blend and chamfer searches start from the feature's own faces, and only
  // their results show which further faces need offset data.
  reblends.FindAndAddReblendChainData(version, faces);
  chamfers.FindAndAddChains(*session, std::set<int32_t>(faces.begin(), faces.end()), status);
  offsets.FindAndAddOffsetData(session, faces);
  std::vector<int32_t> dependents;
  // Blend faces that depend on the chains need not belong to the feature, so their offsets are
  // searched for separately; the chamfer entities get the same treatment below.
  if (reblends.GetAllDependentBlendFaces(&dependents) > 0)
    offsets.FindAndAddOffsetData(session, dependents);
  std::vector<int32_t> chamferEntities;
  if (chamfers.GetAllChamferEntities(&chamferEntities) > 0)
    offsets.FindAndAddOffsetData(session, chamferEntities);
  // This tests the code the chamfer search wrote to status, after the offset searches but before
  // the changer is built.
  if (status != ZEM::ResultTypeSuccess) return status;

  // These two arrays are passed on empty; this edit collects no data for them.
  LaminarEdgeControlDataUnitArray laminarEdges;
  CoincidentControlDataArray coincident;
  FaceChanger changer(session, false, nullptr, reblends, offsets, chamfers, laminarEdges,
                      coincident, dragging, general, false);
  // The copy goes into scratch at once, so each return from here on also cleans it up. The shells
  // the host named still belong to the original tool body, which is why they are translated below.
  scratch.newBody = UpdateManager::CreateToolBodyCopy(session, scratch.toolBody, data.mappingTag);
  if (!scratch.newBody.IsValid()) return ZEM::ResultTypeFailure;
  scratch.newBody.ChangePartition(version, targetPartition);
  // The shells the host named on its tool body stand for the copy's shells of the same
  // identifiers.
  for (auto& entry : data.identifierShells) {
    // The match goes by identifier: if an entry names shell 210 with identifier 7, and the copy's
    // shell with identifier 7 is 350, the entry becomes 350. With identifier 0 or no match, the
    // entry keeps the shell it had.
    const int32_t identifier = lx.EntityAskIdentifier(entry.second);
    if (identifier == 0) continue;
    if (const int32_t shell = FindEntityByIdent(scratch.newBody, LX_CLASS_shell, identifier))
      entry.second = shell;
  }
  std::map<int32_t, int32_t> faceMap;
  // The operations are put into the changer here, so this must succeed before CallFaceChange is
  // made.
  status = session->SetupReintegrateOperations(feature, scratch.newBody, transform, data, changer,
                                               true, faceMap);
  if (status != ZEM::ResultTypeSuccess) return status;
  KWM_ENTITY_track_r_s tracking{};
  const int code = changer.CallFaceChange(nullptr, &tracking, nullptr, nullptr, nullptr);
  // The tracking record is released before the code is tested, so a failed face change does not
  // leave it behind.
  KWM_ENTITY_track_r_f(&tracking);
  if (code != 0) return Code(36);
  // Reached only after a successful face change, and before scratch is destroyed, so the host is
  // called ahead of the cleanup of the copy whose tag it receives.
  session->CallFeaturePostApplyCallback(feature, scratch.newBody.GetTag(), transform, false);
  return ZEM::ResultTypeSuccess;
}

ZEM::UpdateStatus UpdateBlendRadius(Interaction* session, const std::vector<int32_t>& blends,
                                    double radius, ZEM::ResultType& result) {
  if (blends.empty()) {
    result = ZEM::ResultTypeObjectNotFound;
    return ZEM::UpdateStatusFailed;
  }
  // A nonzero code is a refusal and is handed on unchanged, before any operation is made.
  if (ZEM::ResultType code = CheckBlendRadiusFaces(*session, blends)) {
    result = code;
    return ZEM::UpdateStatusFailed;
  }
  OperationsManager operations;
  // One radius serves the whole list. Its address is that of this function's parameter, which
  // stays valid through the Update call below.
  operations.CreateSolverBlendRadiusOperation(session, blends, &radius);
  const ZEM::UpdateStatus status = session->Update(&operations);
  // Only a changed model counts as success. Another status stores a failure code but is still
  // returned as it is, so the caller can tell the statuses apart.
  if (status != ZEM::UpdateStatusModelChanged) result = ZEM::ResultTypeFailure;
  return status;
}

// The chamfer options of the tag, with 1 stored for a tag of nothing or of another kind.
EditChamfersOptions* ChamferOptions(ImplementationFrame& frame, int options) {
  return frame.LookupAs<EditChamfersOptions>(options);
}

// The features recreated after their removal: each after the features it depends on.
ZEM::ResultType RemoveAndRecreate(Interaction* session, std::vector<FeatureBodyId>& records,
                                  bool rigid, int32_t feature, int sessionTag) {
  // Sorting comes first because the same vector is passed to the removal and then to the
  // recreation.
  FeatureSort::SortFeaturesInRecreateOrder(session, records);
  // Fetched before the removal and called after it with true, whether or not the removal
  // succeeded. This closes the call with false that EditFeatureRecreate makes for a complex
  // feature; a rigid one gets neither call.
  const ZEM::JournalFeatureRemoveCallback2 journal =
      rigid ? nullptr : ZEM::StaticData::GetJournalFeatureRemoveCallback2();
  ZEM::ResultType result = Model::RemoveComplexProceduralFeatures(session, {}, records, true);
  if (journal != nullptr) journal(sessionTag, true);
  // The rigid feature is not among the records, so it gets its new faces while the complex
  // features that depend on it are out of the model. They are recreated afterwards, and only if
  // this step succeeds.
  if (result == ZEM::ResultTypeSuccess && rigid)
    result = rigidProceduralFeatureReintegrate(session, feature);
  if (result == ZEM::ResultTypeSuccess)
    result = Model::RecreateComplexProceduralFeatures(session, records, nullptr);
  return result;
}

}  // namespace

ZEM::UpdateStatus ImplementationEdits::EditBlendRadius(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& blends, double radius,
                                                       ZEM::ResultType* result) {
  return Guarded("EditBlendRadius", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateStatusFailed;
    frame.Inputs().ProcessInputLithocoreTags(blends);
    // The radius is tested before the list is converted, so a refused value ends the call with no
    // operation made and the code left in the frame.
    if (frame.UnusableValues({radius})) return ZEM::UpdateStatusFailed;
    return UpdateBlendRadius(frame.GetSession(), FrontArrays::ToVector<int32_t>(blends), radius,
                             frame.Result());
  });
}

void ImplementationEdits::EditChamfers(ZEM::SessionHandle* handle,
                                       const ZEM::Array<ZEM::Array<ZEM::ChamferData>>& chains,
                                       int options, ZEM::ResultType* result) {
  Guarded<int>("EditChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(chains);
    // Stops on a code left by the tag processing, so no options are looked up and no chains
    // converted for input that was refused.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    EditChamfersOptions* found = ChamferOptions(frame, options);
    if (found == nullptr) return 0;
    std::vector<std::vector<ChamferDataUnit>> units;
    ChamferDataUnit::ChamferDataArrayArrayToChamferDataUnitArrayArray(chains, units);
    frame.Result() = DoEditChamfers(frame.GetSession(), units, *found);
    return 0;
  });
}

int ImplementationEdits::EditChamfersOptionsGetChamferFaces(ZEM::SessionHandle* handle, int options,
                                                            ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result) {
  return Guarded("EditChamfersOptionsGetChamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    // When the lookup fails, the caller's array is left alone and 0 is returned; the stored code
    // sets this apart from an ordinary answer.
    return found != nullptr ? FrontArrays::Refill(found->GetRechamferFaces(), faces) : 0;
  });
}

bool ImplementationEdits::EditChamfersOptionsGetMaintainShell(ZEM::SessionHandle* handle,
                                                              int options,
                                                              ZEM::ResultType* result) {
  // The fallback is true in each failing case: the guard, a missing session and a failed lookup. A
  // caller must therefore read result before relying on the flag.
  return Guarded("EditChamfersOptionsGetMaintainShell", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    return found != nullptr ? found->GetMaintainShell() : true;
  });
}

int ImplementationEdits::EditChamfersOptionsGetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                            ZEM::Array<int>& faces,
                                                            ZEM::ResultType* result) {
  return Guarded("EditChamfersOptionsGetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const EditChamfersOptions* found = ChamferOptions(frame, options);
    // Behaves like the chamfer face getter: the array is refilled only when the options object was
    // found.
    return found != nullptr ? FrontArrays::Refill(found->GetReblendFaces(), faces) : 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetChamferFaces(ZEM::SessionHandle* handle,
                                                             int options,
                                                             const ZEM::Array<int>& faces,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetChamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    // Clears any code the tag processing stored, so the outcome rests on the options lookup and on
    // the chamfer test of each face below.
    frame.Result() = ZEM::ResultTypeSuccess;
    EditChamfersOptions* found = ChamferOptions(frame, options);
    if (found == nullptr) return 0;
    const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
    for (int32_t face : list) {
      ZEM::ResultType asked = ZEM::ResultTypeSuccess;
      // A face is refused when it is no chamfer and also when the question itself fails. The list
      // is stored only after the whole loop, so one bad face among five leaves the options as they
      // were. An empty list has nothing to test and is stored.
      if (!frame.GetSession()->EntityIsChamfer(face, &asked) || asked != ZEM::ResultTypeSuccess) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
    }
    found->SetRechamferFaces(list);
    return 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetMaintainShell(ZEM::SessionHandle* handle,
                                                              int options, bool value,
                                                              ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetMaintainShell", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (EditChamfersOptions* found = ChamferOptions(frame, options)) found->SetMaintainShell(value);
    return 0;
  });
}

void ImplementationEdits::EditChamfersOptionsSetReblendFaces(ZEM::SessionHandle* handle,
                                                             int options,
                                                             const ZEM::Array<int>& faces,
                                                             ZEM::ResultType* result) {
  Guarded<int>("EditChamfersOptionsSetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    // The code from the tag processing is not reset here, and the faces are stored without a
    // question about their kind, unlike the chamfer faces.
    if (EditChamfersOptions* found = ChamferOptions(frame, options))
      found->SetReblendFaces(FrontArrays::ToVector<int32_t>(faces));
    return 0;
  });
}

void ImplementationEdits::EditFeatureRecreate(ZEM::SessionHandle* handle, int feature,
                                              ZEM::ResultType* result) {
  Guarded<int>("EditFeatureRecreate", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    const int32_t type = KWMUtils::FeatAskType(version, feature);
    if (type != KWM_feat_rigid_c && type != KWM_feat_complex_c) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // The test above lets only two types through, so from here on a feature that is not rigid is
    // complex.
    const bool rigid = type == KWM_feat_rigid_c;
    // Tested before anything is removed: reintegration needs a tool body from the host, and
    // AskHostForToolBody would notice the lack of a callback only after the dependents were gone.
    if (rigid && session->GetReplaceToolBodyCallback() == nullptr &&
        session->GetFeatureProcedureCallback() == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    // The same parameters serve the cycle search and the question for dependents.
    FeatureMultipleBodyParameters parameters(ZEMBody::FromEntity(feature), version, 0, false, true);
    std::vector<int32_t> inCycle;
    std::vector<std::vector<int32_t>> cycles;
    ZEM::ResultType asked = ZEM::ResultTypeSuccess;
    // The return value says whether there is a cycle, and asked says whether the search worked.
    // That is why asked is examined first.
    const bool cycle = FindFeatureCycleForFeature(version, feature, 0, parameters, inCycle,
                                                  cycles, asked);
    if (asked != ZEM::ResultTypeSuccess) {
      frame.Result() = asked;
      return 0;
    }
    // A cycle leaves no order in which each feature can follow those it depends on, so neither
    // kind goes further. Only the complex feature reports it; for a rigid one the result stays as
    // it was and nothing is removed.
    if (cycle) {
      if (!rigid) frame.Result() = ZEM::ResultTypeFeatureDependencyCycle;
      return 0;
    }
    std::vector<int32_t> dependents;
    if (!KWMUtils::FeatAskDependentFeats(version, feature, parameters, dependents)) {
      // The same split as for a cycle: the complex feature reports the failure, while the rigid
      // one ends the call with its result unchanged.
      if (!rigid) frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    std::vector<FeatureBodyId> records;
    if (rigid) {
      // Only complex dependents are removed and recreated around a rigid feature: dependents of
      // types complex, rigid, complex give two records. With no complex dependent the records are
      // empty, and the reintegration still follows a successful removal.
      for (int32_t dependent : dependents)
        if (KWMUtils::FeatAskType(version, dependent) == KWM_feat_complex_c)
          records.emplace_back(dependent);
    } else {
      // The journal is told with false before the removal begins; RemoveAndRecreate makes the
      // matching call with true.
      if (const ZEM::JournalFeatureRemoveCallback2 journal =
              ZEM::StaticData::GetJournalFeatureRemoveCallback2())
        journal(handle->tag, false);
      // A complex feature is recreated together with its dependents, so it joins the list: feature
      // 9 with dependents 12 and 15 gives records for 12, 15 and 9. Being last here does not
      // matter, because RemoveAndRecreate sorts them.
      dependents.push_back(feature);
      for (int32_t dependent : dependents) records.emplace_back(dependent);
    }
    frame.Result() = RemoveAndRecreate(session, records, rigid, feature, handle->tag);
    return 0;
  });
}

ZEM::UpdateStatus ImplementationEdits::EditOffsetFaces(ZEM::SessionHandle* handle,
                                                       const ZEM::Array<int>& faces,
                                                       double distance, bool flag,
                                                       ZEM::ResultType* result) {
  return Guarded("EditOffsetFaces", result, ZEM::UpdateStatusFailed, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::UpdateStatusFailed;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (frame.UnusableValues({distance})) return ZEM::UpdateStatusFailed;
    // DoChangeShellThickness gives back two plain integers, a code by reference and a status as
    // its return value, so both are cast to the front's types.
    int code = ZEM::ResultTypeSuccess;
    const int status = DoChangeShellThickness(
        frame.GetSession(), FrontArrays::ToVector<int32_t>(faces), distance, flag, code);
    // The code is stored whatever the status is, so the caller gets both answers from the same
    // update.
    frame.Result() = static_cast<ZEM::ResultType>(code);
    return static_cast<ZEM::UpdateStatus>(status);
  });
}

}  // namespace ZEMUNIT015
