// Entry points of the direct body edits outside the solver: paste one instance's body into
// another's, reorder blends, replace faces by surfaces or by a sheet body, rejoin bare bodies, and
// the toolkit's persistent-data repair, restore and removal. Option objects are found by tag and
// kind: a tag of nothing or of another kind answers 1 and is never read as the wrong class (the
// face replacement alone also runs without options, for the tag 0).
#include <kwm/kwm.h>

#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/OffsetFaceDrivers.h"
#include "edits/PasteOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "edits/ReplaceFaceDrivers.h"
#include "edits/ReplaceFacesWithSheetOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

int ImplementationEdits::RejoinBodies(ZEM::SessionHandle* handle, const ZEM::Array<int>& bodies,
                                      ZEM::ResultType* result) {
  return Guarded("RejoinBodies", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(bodies);
    Interaction* session = frame.GetSession();
    const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(bodies);
    // Every body is checked before anything is rejoined.
    const int32_t partition = list.empty() ? 0 : session->GetLXUtils().EntityAskPartition(list[0]);
    for (size_t i = 0; i < list.size(); ++i)
      if (!session->IsBareBody(ZEMBody(list[i])) ||
          (i > 0 && session->GetLXUtils().EntityAskPartition(list[i]) != partition)) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
    const int32_t rejoined = list.empty() ? 0 : KWMUtils::BodyRejoin(list);
    if (rejoined == 0) frame.Result() = ZEM::ResultTypeObjectNotFound;
    return static_cast<int>(rejoined);
  });
}

void ImplementationEdits::RemoveFaceShellPersistentData(ZEM::SessionHandle* handle, int face,
                                                        int options, ZEM::ResultType* result) {
  Guarded<int>("RemoveFaceShellPersistentData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(face);
    const auto* with = frame.LookupAs<RemoveFaceShellPersistentDataOptions>(options);
    if (with == nullptr) return 0;
    const KWM_options_s record = with->GetOptions();
    if (!KWMUtils::FaceRemoveShellRelations(frame.GetSession()->GetVersion(), face, &record))
      frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0;
  });
}

bool ImplementationEdits::RepairPersistentData(ZEM::SessionHandle* handle,
                                               const ZEM::Array<int>& entities, const void*,
                                               ZEM::Array<int>& repaired, ZEM::ResultType* result) {
  return Guarded("RepairPersistentData", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(entities);
    frame.Inputs().ProcessInputLithocoreTags(repaired);
    std::vector<int32_t> flags = FrontArrays::ToVector<int32_t>(repaired);
    KWM_options_s options{};
    const bool answer = KWMUtils::EntityRepairRelations(frame.GetSession()->GetVersion(),
                                                        FrontArrays::ToVector<int32_t>(entities),
                                                        &options, flags, frame.Result());
    FrontArrays::Refill(flags, repaired);
    return answer;
  });
}

void ImplementationEdits::ReplaceFaces(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                                       ZEM::Array<int>& replacements, ZEM::Array<int>& values,
                                       int options, ZEM::ResultType* result) {
  Guarded<int>("ReplaceFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Inputs().ProcessInputLithocoreTags(replacements);
    ReplaceOptions* found = nullptr;
    if (options != 0 && (found = frame.LookupAs<ReplaceOptions>(options)) == nullptr) return 0;
    std::vector<int32_t> faceList = FrontArrays::ToVector<int32_t>(faces);
    std::vector<int32_t> replacementList = FrontArrays::ToVector<int32_t>(replacements);
    std::vector<int32_t> valueList = FrontArrays::ToVector<int32_t>(values);
    // Lists of unequal length would be read past their ends by the replacement.
    if (replacementList.size() != faceList.size() || valueList.size() != faceList.size()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    frame.Result() = static_cast<ZEM::ResultType>(DoReplaceFaces(
        frame.GetSession(), &faceList, &replacementList, &valueList, found, nullptr));
    FrontArrays::Refill(faceList, faces);
    FrontArrays::Refill(replacementList, replacements);
    FrontArrays::Refill(valueList, values);
    return 0;
  });
}

void ImplementationEdits::ReplaceFacesWithSheet(ZEM::SessionHandle* handle, ZEM::Array<int>& faces,
                                                int sheetBody, int options,
                                                ZEM::ResultType* result) {
  Guarded<int>("ReplaceFacesWithSheet", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Inputs().ProcessInputLithocoreTags(sheetBody);
    ReplaceFacesWithSheetOptions* found = frame.LookupAs<ReplaceFacesWithSheetOptions>(options);
    if (found == nullptr) return 0;
    Interaction* session = frame.GetSession();
    std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
    frame.Result() =
        static_cast<ZEM::ResultType>(DoReplaceFacesWithSheet(session, list, sheetBody, found));
    FrontArrays::Refill(list, faces);
    if (frame.Result() == ZEM::ResultTypeSuccess &&
        KWMUtils::ItemIs(session->GetVersion(), sheetBody))
      ZEMBody(sheetBody).Delete(session->GetVersion());
    return 0;
  });
}

bool ImplementationEdits::RestoreBodyPersistentData(ZEM::SessionHandle* handle, int body,
                                                    int options, ZEM::ResultType* result) {
  return Guarded("RestoreBodyPersistentData", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(body);
    const auto* with = frame.LookupAs<RestoreBodyPersistentDataOptions>(options);
    if (with == nullptr) return false;
    const KWM_options_s record = with->GetOptions();
    return ZEMBody(body).RestoreRelations(frame.GetSession()->GetVersion(), &record,
                                          &frame.Result()) != 0;
  });
}

// ---- Persistent-data extraction ----
int ImplementationEdits::ExtractBodyPersistentData(ZEM::SessionHandle* handle, int body,
                                                   int options, ZEM::ResultType* result) {
  return Guarded("ExtractBodyPersistentData", result, 1, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 1;
    frame.Inputs().ProcessInputLithocoreTags(body);
    Interaction* session = frame.GetSession();
    const ZEM::Version version = session->GetVersion();
    const ZEMBody found(body);
    if (!found.IsBody()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 1;
    }
    std::vector<int32_t> constructions;
    found.GetConstructions(version, &constructions, true, &frame.Result());
    if (frame.Result() != ZEM::ResultTypeSuccess) return 1;
    if (session->IsOperationSet() && !constructions.empty()) {
      frame.Result() = ZEM::ResultTypeOperationSet;
      return 1;
    }
    std::vector<Reference*> referring;
    Reference::FindInteractionReferencesForConstructionBodiesOnly(session, found, referring);
    if (!referring.empty()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 1;
    }
    auto* with = frame.LookupAs<ExtractBodyPersistentDataOptions>(options);
    if (with == nullptr) return 1;
    // Stored relations keep every kind; kept kinds are a choice short of all five.
    const size_t retained = with->GetRetainedTypes().size();
    const bool store = with->GetStoreRelations();
    if ((store && retained > 0) || (!store && retained >= 5)) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 1;
    }
    KWM_BODY_extract_relations_o_s record = with->GetOptions();
    if (store)
      for (int32_t construction : constructions)
        session->DeleteReferenceGroupsOfBody(ZEMBody(construction));
    return static_cast<int>(found.ExtractRelations(version, &record, &frame.Result()));
  });
}

bool ImplementationEdits::ExtractBodyPersistentDataOptionsGetRetainDataType(
    ZEM::SessionHandle* handle, int options, ZEM::BodyPersistentDataType type,
    ZEM::ResultType* result) {
  return Guarded("ExtractBodyPersistentDataOptionsGetRetainDataType", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const auto* with = frame.LookupAs<ExtractBodyPersistentDataOptions>(options);
    return with != nullptr && with->GetRetainDataType(type);
  });
}

void ImplementationEdits::ExtractBodyPersistentDataOptionsSetRetainDataType(
    ZEM::SessionHandle* handle, int options, ZEM::BodyPersistentDataType type, bool retain,
    ZEM::ResultType* result) {
  Guarded<int>("ExtractBodyPersistentDataOptionsSetRetainDataType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (auto* with = frame.LookupAs<ExtractBodyPersistentDataOptions>(options))
      with->SetRetainDataType(type, retain);
    return 0;
  });
}

void ImplementationEdits::ExtractBodyPersistentDataOptionsSetStoreRelations(
    ZEM::SessionHandle* handle, int options, bool store, ZEM::ResultType* result) {
  Guarded<int>("ExtractBodyPersistentDataOptionsSetStoreRelations", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (auto* with = frame.LookupAs<ExtractBodyPersistentDataOptions>(options))
      with->SetStoreRelations(store);
    return 0;
  });
}

// ---- Paste and reorder ----
void ImplementationEdits::Paste(ZEM::SessionHandle* handle, int tool, int target, int options,
                                ZEM::ResultType* result) {
  Guarded<int>("Paste", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    PasteOptions* found = frame.LookupAs<PasteOptions>(options);
    Instance* toolInstance = found != nullptr ? frame.LookupAs<Instance>(tool) : nullptr;
    Instance* targetInstance = toolInstance != nullptr ? frame.LookupAs<Instance>(target) : nullptr;
    if (targetInstance == nullptr) return 0;
    Interaction* session = frame.GetSession();
    // The tool seen from the target: the target's inverse after the tool's transform.
    const Xform& toolXform = toolInstance->GetXform();
    const Xform& targetXform = targetInstance->GetXform();
    Xform inverse;
    Xform::InverseRotation(targetXform, inverse);
    const Vec moved =
        Xform::RotateVec(inverse, Vec(targetXform.t[0], targetXform.t[1], targetXform.t[2]));
    inverse.t[0] = -moved.x;
    inverse.t[1] = -moved.y;
    inverse.t[2] = -moved.z;
    Xform relative;
    Xform::Compose(relative, inverse, toolXform);
    int32_t transform = 0;
    if (!(Xform::IsIdentityRotation(relative, false) && Xform::HasNoTranslation(relative))) {
      double m[16];
      Xform::ToMatrix4x4(relative, m);
      LX_TRANSF_sf_t matrix{};
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) matrix.matrix[r][c] = m[4 * r + c];
      transform = session->GetLXUtils().TransfCreate(matrix);
    }
    const std::vector<ZEMBody>& tools = toolInstance->GetZEMPart().GetParentBodies();
    const std::vector<ZEMBody>& targets = targetInstance->GetZEMPart().GetParentBodies();
    if (tools.size() == 1 && targets.size() == 1)
      frame.Result() = static_cast<ZEM::ResultType>(
          DoBodyPaste(session, tools.front(), targets.front(), transform, found));
    else
      frame.Result() = ZEM::ResultTypeNotApplicable;
    if (transform != 0) session->GetLXUtils().EntityDelete(transform);
    return 0;
  });
}

void ImplementationEdits::PasteOptionsSetPasteType(ZEM::SessionHandle* handle, int options,
                                                   ZEM::PasteType value, ZEM::ResultType* result) {
  Guarded<int>("PasteOptionsSetPasteType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (PasteOptions* found = frame.LookupAs<PasteOptions>(options)) found->SetPasteType(value);
    return 0;
  });
}

void ImplementationEdits::PasteOptionsSetReblend(ZEM::SessionHandle* handle, int options,
                                                 bool value, ZEM::ResultType* result) {
  Guarded<int>("PasteOptionsSetReblend", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (PasteOptions* found = frame.LookupAs<PasteOptions>(options)) found->SetPasteReblend(value);
    return 0;
  });
}

void ImplementationEdits::ReorderBlends(ZEM::SessionHandle* handle, ZEM::Array<int>& firstFaces,
                                        ZEM::Array<int>& secondFaces, int options,
                                        ZEM::ResultType* result) {
  Guarded<int>("ReorderBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(firstFaces);
    frame.Inputs().ProcessInputLithocoreTags(secondFaces);
    ReorderBlendsOptions* found = frame.LookupAs<ReorderBlendsOptions>(options);
    if (found == nullptr) return 0;
    std::vector<int32_t> first = FrontArrays::ToVector<int32_t>(firstFaces);
    std::vector<int32_t> second = FrontArrays::ToVector<int32_t>(secondFaces);
    frame.Result() =
        static_cast<ZEM::ResultType>(DoReorderBlends(frame.GetSession(), first, second, found));
    FrontArrays::Refill(first, firstFaces);
    FrontArrays::Refill(second, secondFaces);
    return 0;
  });
}

}  // namespace ZEMUNIT015
