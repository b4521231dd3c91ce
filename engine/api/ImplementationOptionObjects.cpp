// Entry points that make the option objects of the direct edits and finders, and the accessors
// of the cut, create-offset and connector options. An option object lives in the session like
// any tagged object; the front keeps only its tag. An accessor finds its object by tag and kind,
// so a tag of another kind answers 1 and is never read as the wrong class.
#include <optional>
#include <vector>

#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/BodyExpandConstructionBodiesOptions.h"
#include "edits/BodyIsPasteToolOptions.h"
#include "edits/ConnectorOptions.h"
#include "edits/CopyOptions.h"
#include "edits/CreateOffsetOptions.h"
#include "edits/CutOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/ExtractBodyPersistentDataOptions.h"
#include "edits/FeatureRemoveTopolsOptions.h"
#include "edits/FeatureRestoreTopolsOptions.h"
#include "edits/FeatureSetUndersOptions.h"
#include "edits/MakeFeatureOptions.h"
#include "edits/MakeOffsetOptions.h"
#include "edits/OffsetFacesOptions.h"
#include "edits/PasteOptions.h"
#include "edits/PlateOptions.h"
#include "edits/RemoveFaceShellPersistentDataOptions.h"
#include "edits/ReorderBlendsOptions.h"
#include "edits/ReplaceFacesWithSheetOptions.h"
#include "edits/ReplaceOptions.h"
#include "edits/RestoreBodyPersistentDataOptions.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "edits/ShellOptions.h"
#include "edits/TaperOptions.h"
#include "finders/chamfers/FindGeometricChamfersOptions.h"
#include "finders/clones/FindGeometricCloneFeaturesOptions.h"
#include "finders/identify/EditChamfersOptions.h"
#include "finders/identify/IdentifyBlendsOptions.h"
#include "finders/identify/IdentifyChamfersOptions.h"
#include "finders/patterns/FindGeometricFeaturePatternsOptions.h"
#include "finders/patterns/FindGeometricHoleFeaturesOptions.h"
#include "finders/relationships/MissedRelationshipsOptions.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/DeleteProfileEdgesOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// A new option object of the session, its tag the answer; without a session the result is 5.
// The made object's result is left as the front set it unless a row stores its own code.
template <class T, class... Args>
int MakeOptions(ZEM::SessionHandle* handle, ZEM::ResultType* result,
                std::optional<ZEM::ResultType> madeCode, Args... args) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
  T* options = new T(frame.GetSession(), args...);
  if (options->GetTag() == 0) {
    options->Destroy();
    frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  }
  if (madeCode) frame.Result() = *madeCode;
  return options->GetTag();
}

// The list of the array's values.
std::vector<int32_t> ListOf(const ZEM::Array<int>& values) {
  return std::vector<int32_t>(values.GetData(), values.GetData() + values.GetSize());
}

// The count of the values, and the values in the array, emptied first, when one is given.
int HandList(const std::vector<int32_t>& values, ZEM::Array<int>* out) {
  if (out != nullptr) {
    out->RemoveAll();
    for (int32_t value : values) out->Add(value);
  }
  return static_cast<int>(values.size());
}

}  // namespace

int ImplementationOptionObjects::CreateBodyExpandConstructionBodiesOptions(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("CreateBodyExpandConstructionBodiesOptions", result, 0, [&] {
    return MakeOptions<BodyExpandConstructionBodiesOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateBodyIsPasteToolOptions(ZEM::SessionHandle* handle,
                                                              ZEM::ResultType* result) {
  return Guarded("CreateBodyIsPasteToolOptions", result, 0,
                 [&] { return MakeOptions<BodyIsPasteToolOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateConnectorOptions(ZEM::SessionHandle* handle,
                                                        ZEM::ResultType* result) {
  return Guarded("CreateConnectorOptions", result, 0,
                 [&] { return MakeOptions<ConnectorOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateCopyOptions(ZEM::SessionHandle* handle,
                                                   ZEM::ResultType* result) {
  return Guarded("CreateCopyOptions", result, 0,
                 [&] { return MakeOptions<CopyOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateCreateOffsetOptions(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded("CreateCreateOffsetOptions", result, 0,
                 [&] { return MakeOptions<CreateOffsetOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateCutOptions(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  return Guarded("CreateCutOptions", result, 0,
                 [&] { return MakeOptions<CutOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateDeleteFacesOptions(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded("CreateDeleteFacesOptions", result, 0,
                 [&] { return MakeOptions<DeleteFacesOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateDeleteProfileEdgesOptions(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result) {
  return Guarded("CreateDeleteProfileEdgesOptions", result, 0, [&] {
    return MakeOptions<DeleteProfileEdgesOptions>(handle, result, ZEM::ResultTypeSuccess);
  });
}

int ImplementationOptionObjects::CreateEditChamfersOptions(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded("CreateEditChamfersOptions", result, 0,
                 [&] { return MakeOptions<EditChamfersOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateExtractBodyPersistentDataOptions(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
  return Guarded("CreateExtractBodyPersistentDataOptions", result, 0, [&] {
    return MakeOptions<ExtractBodyPersistentDataOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFeatureRemoveTopolsOptions(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  return Guarded("CreateFeatureRemoveTopolsOptions", result, 0, [&] {
    return MakeOptions<FeatureRemoveTopolsOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFeatureRestoreTopolsOptions(ZEM::SessionHandle* handle,
                                                                   ZEM::ResultType* result) {
  return Guarded("CreateFeatureRestoreTopolsOptions", result, 0, [&] {
    return MakeOptions<FeatureRestoreTopolsOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFeatureSetUndersOptions(ZEM::SessionHandle* handle,
                                                               ZEM::ResultType* result) {
  return Guarded("CreateFeatureSetUndersOptions", result, 0, [&] {
    return MakeOptions<FeatureSetUndersOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFindGeometricChamfersOptions(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded("CreateFindGeometricChamfersOptions", result, 0, [&] {
    return MakeOptions<FindGeometricChamfersOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFindGeometricCloneFeaturesOptions(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result) {
  return Guarded("CreateFindGeometricCloneFeaturesOptions", result, 0, [&] {
    return MakeOptions<FindGeometricCloneFeaturesOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFindGeometricFeaturePatternsOptions(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("CreateFindGeometricFeaturePatternsOptions", result, 0, [&] {
    return MakeOptions<FindGeometricFeaturePatternsOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateFindGeometricHoleFeaturesOptions(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
  return Guarded("CreateFindGeometricHoleFeaturesOptions", result, 0, [&] {
    return MakeOptions<FindGeometricHoleFeaturesOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateIdentifyBlendsOptions(ZEM::SessionHandle* handle,
                                                             ZEM::ResultType* result) {
  return Guarded("CreateIdentifyBlendsOptions", result, 0,
                 [&] { return MakeOptions<IdentifyBlendsOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateIdentifyChamfersOptions(ZEM::SessionHandle* handle,
                                                               ZEM::ResultType* result) {
  return Guarded("CreateIdentifyChamfersOptions", result, 0, [&] {
    return MakeOptions<IdentifyChamfersOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateMakeFeatureOptions(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded("CreateMakeFeatureOptions", result, 0,
                 [&] { return MakeOptions<MakeFeatureOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateMakeOffsetOptions(ZEM::SessionHandle* handle,
                                                         ZEM::ResultType* result) {
  return Guarded("CreateMakeOffsetOptions", result, 0,
                 [&] { return MakeOptions<MakeOffsetOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateOffsetFacesOptions(ZEM::SessionHandle* handle,
                                                          ZEM::ResultType* result) {
  return Guarded("CreateOffsetFacesOptions", result, 0,
                 [&] { return MakeOptions<OffsetFacesOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateOperationGetMissedRelationshipsOptions(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("CreateOperationGetMissedRelationshipsOptions", result, 0, [&] {
    return MakeOptions<MissedRelationshipsOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreatePasteOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded("CreatePasteOptions", result, 0,
                 [&] { return MakeOptions<PasteOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreatePlateOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded("CreatePlateOptions", result, 0,
                 [&] { return MakeOptions<PlateOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateRemoveFaceShellPersistentDataOptions(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("CreateRemoveFaceShellPersistentDataOptions", result, 0, [&] {
    return MakeOptions<RemoveFaceShellPersistentDataOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateReorderBlendsOptions(ZEM::SessionHandle* handle,
                                                            ZEM::ResultType* result) {
  return Guarded("CreateReorderBlendsOptions", result, 0,
                 [&] { return MakeOptions<ReorderBlendsOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateReplaceFacesWithSheetOptions(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded("CreateReplaceFacesWithSheetOptions", result, 0, [&] {
    return MakeOptions<ReplaceFacesWithSheetOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateReplaceOptions(ZEM::SessionHandle* handle,
                                                      ZEM::ResultType* result) {
  return Guarded("CreateReplaceOptions", result, 0,
                 [&] { return MakeOptions<ReplaceOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateRestoreBodyPersistentDataOptions(ZEM::SessionHandle* handle,
                                                                        ZEM::ResultType* result) {
  return Guarded("CreateRestoreBodyPersistentDataOptions", result, 0, [&] {
    return MakeOptions<RestoreBodyPersistentDataOptions>(handle, result, std::nullopt);
  });
}

int ImplementationOptionObjects::CreateSectionAddGeometryOptions(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result) {
  return Guarded("CreateSectionAddGeometryOptions", result, 0, [&] {
    return MakeOptions<SectionGenerateGeometryOptions>(handle, result, std::nullopt, true);
  });
}

int ImplementationOptionObjects::CreateSectionGenerateGeometryOptions(ZEM::SessionHandle* handle,
                                                                      ZEM::ResultType* result) {
  return Guarded("CreateSectionGenerateGeometryOptions", result, 0, [&] {
    return MakeOptions<SectionGenerateGeometryOptions>(handle, result, std::nullopt, false);
  });
}

int ImplementationOptionObjects::CreateShellOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded("CreateShellOptions", result, 0,
                 [&] { return MakeOptions<ShellOptions>(handle, result, std::nullopt); });
}

int ImplementationOptionObjects::CreateTaperOptions(ZEM::SessionHandle* handle,
                                                    ZEM::ResultType* result) {
  return Guarded("CreateTaperOptions", result, 0,
                 [&] { return MakeOptions<TaperOptions>(handle, result, std::nullopt); });
}

double ImplementationOptionObjects::RelationGetValue(ZEM::SessionHandle* handle, int object,
                                                     ZEM::ResultType* result) {
  return Guarded("RelationGetValue", result, 0.0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
    // One entry point serves a relation's value and a connector's axis offset: the object's
    // class decides which is read.
    TaggedEntity* entity = frame.LookupAs<TaggedEntity>(object);
    if (const auto* relation = dynamic_cast<const Relation*>(entity)) return relation->GetValue();
    if (const auto* connector = dynamic_cast<const ConnectorOptions*>(entity))
      return connector->GetAxisOffset();
    frame.Result() = ZEM::ResultTypeObjectNotFound;
    return 0.0;
  });
}

int ImplementationOptionObjects::ConnectorOptionsGetAxisType(ZEM::SessionHandle* handle,
                                                             int options, ZEM::ResultType* result) {
  return Guarded("ConnectorOptionsGetAxisType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const ConnectorOptions* connector = frame.LookupAs<ConnectorOptions>(options);
    return connector != nullptr ? connector->GetAxisType() : 0;
  });
}

void ImplementationOptionObjects::ConnectorOptionsSetAxisOffset(ZEM::SessionHandle* handle,
                                                                int options, double offset,
                                                                ZEM::ResultType* result) {
  Guarded("ConnectorOptionsSetAxisOffset", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (ConnectorOptions* connector = frame.LookupAs<ConnectorOptions>(options))
      connector->SetAxisOffset(offset);
    return 0;
  });
}

void ImplementationOptionObjects::ConnectorOptionsSetAxisType(ZEM::SessionHandle* handle,
                                                              int options, int type,
                                                              ZEM::ResultType* result) {
  Guarded("ConnectorOptionsSetAxisType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (ConnectorOptions* connector = frame.LookupAs<ConnectorOptions>(options))
      frame.Result() = static_cast<ZEM::ResultType>(connector->SetAxisType(type));
    return 0;
  });
}

int ImplementationOptionObjects::CreateOffsetOptionsGetAlignments(
    ZEM::SessionHandle* handle, int options, ZEM::Array<ZEM::AlignmentType>* alignments,
    ZEM::ResultType* result) {
  return Guarded("CreateOffsetOptionsGetAlignments", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    const CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options);
    if (offsets == nullptr) return 0;
    std::vector<int32_t> codes;
    const int count = offsets->GetAlignments(&codes);
    if (alignments == nullptr) return count;
    // Appended in stored order until a code does not convert.
    for (int32_t code : codes) {
      ZEM::AlignmentType alignment = ZEM::AlignmentTypeOpposed;
      if (!KWMUtils::OffsetTypeFromKWMChecked(code, alignment)) {
        frame.Result() = ZEM::ResultTypeFailure;
        break;
      }
      alignments->Add(alignment);
    }
    return count;
  });
}

int ImplementationOptionObjects::CreateOffsetOptionsGetReblendFaces(ZEM::SessionHandle* handle,
                                                                    int options,
                                                                    ZEM::Array<int>* faces,
                                                                    ZEM::ResultType* result) {
  return Guarded("CreateOffsetOptionsGetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options);
    if (offsets == nullptr) return 0;
    std::vector<int32_t> list;
    offsets->GetReblendFaces(&list);
    return HandList(list, faces);
  });
}

int ImplementationOptionObjects::CreateOffsetOptionsGetRechamferFaces(ZEM::SessionHandle* handle,
                                                                      int options,
                                                                      ZEM::Array<int>* faces,
                                                                      ZEM::ResultType* result) {
  return Guarded("CreateOffsetOptionsGetRechamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options);
    if (offsets == nullptr) return 0;
    std::vector<int32_t> list;
    offsets->GetRechamferFaces(&list);
    return HandList(list, faces);
  });
}

void ImplementationOptionObjects::CreateOffsetOptionsSetAlignments(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<ZEM::AlignmentType>& alignments,
    ZEM::ResultType* result) {
  Guarded("CreateOffsetOptionsSetAlignments", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Result() = ZEM::ResultTypeSuccess;
    CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options);
    if (offsets == nullptr) return 0;
    // Every value converts, or nothing is stored.
    std::vector<int32_t> codes;
    for (int i = 0; i < alignments.GetSize(); ++i) {
      int32_t code = 0;
      if (!KWMUtils::OffsetTypeToKWMChecked(alignments[i], code)) {
        frame.Result() = ZEM::ResultTypeObjectNotFound;
        return 0;
      }
      codes.push_back(code);
    }
    offsets->SetAlignments(codes);
    return 0;
  });
}

void ImplementationOptionObjects::CreateOffsetOptionsSetReblendFaces(ZEM::SessionHandle* handle,
                                                                     int options,
                                                                     const ZEM::Array<int>& faces,
                                                                     ZEM::ResultType* result) {
  Guarded("CreateOffsetOptionsSetReblendFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options))
      offsets->SetReblendFaces(ListOf(faces));
    return 0;
  });
}

void ImplementationOptionObjects::CreateOffsetOptionsSetRechamferFaces(ZEM::SessionHandle* handle,
                                                                       int options,
                                                                       const ZEM::Array<int>& faces,
                                                                       ZEM::ResultType* result) {
  Guarded("CreateOffsetOptionsSetRechamferFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    if (CreateOffsetOptions* offsets = frame.LookupAs<CreateOffsetOptions>(options))
      offsets->SetRechamferFaces(ListOf(faces));
    return 0;
  });
}

int ImplementationOptionObjects::CutOptionsGetHealAction(ZEM::SessionHandle* handle, int options,
                                                         ZEM::ResultType* result) {
  return Guarded("CutOptionsGetHealAction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const CutOptions* cut = frame.LookupAs<CutOptions>(options);
    return cut != nullptr ? static_cast<int>(cut->GetHealAction()) : 0;
  });
}

bool ImplementationOptionObjects::CutOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                      int options,
                                                                      ZEM::ResultType* result) {
  return Guarded("CutOptionsGetIncludeDependentBlends", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const CutOptions* cut = frame.LookupAs<CutOptions>(options);
    return cut != nullptr && cut->GetIncludeDependentBlends();
  });
}

void ImplementationOptionObjects::CutOptionsGetMappingsAndMethods(ZEM::SessionHandle* handle,
                                                                  int options,
                                                                  ZEM::Array<int>& mappings,
                                                                  ZEM::Array<int>& methods,
                                                                  ZEM::ResultType* result) {
  Guarded("CutOptionsGetMappingsAndMethods", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    const CutOptions* cut = frame.LookupAs<CutOptions>(options);
    if (cut == nullptr) return 0;
    std::vector<int> storedMappings, storedMethods;
    cut->GetMappings(storedMappings, storedMethods);
    HandList(storedMappings, &mappings);
    HandList(storedMethods, &methods);
    return 0;
  });
}

bool ImplementationOptionObjects::CutOptionsGetReportMethods(ZEM::SessionHandle* handle,
                                                             int options, ZEM::ResultType* result) {
  return Guarded("CutOptionsGetReportMethods", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const CutOptions* cut = frame.LookupAs<CutOptions>(options);
    return cut != nullptr && cut->GetReportMethods();
  });
}

void ImplementationOptionObjects::CutOptionsSetHealAction(ZEM::SessionHandle* handle, int options,
                                                          int action, ZEM::ResultType* result) {
  Guarded("CutOptionsSetHealAction", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (CutOptions* cut = frame.LookupAs<CutOptions>(options))
      cut->SetHealAction(static_cast<ZEM::CutOptionsHealAction>(action));
    return 0;
  });
}

void ImplementationOptionObjects::CutOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                      int options, bool include,
                                                                      ZEM::ResultType* result) {
  Guarded("CutOptionsSetIncludeDependentBlends", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (CutOptions* cut = frame.LookupAs<CutOptions>(options))
      cut->SetIncludeDependentBlends(include);
    return 0;
  });
}

void ImplementationOptionObjects::CutOptionsSetMappingsAndMethods(ZEM::SessionHandle* handle,
                                                                  int options,
                                                                  const ZEM::Array<int>& mappings,
                                                                  const ZEM::Array<int>& methods,
                                                                  ZEM::ResultType* result) {
  Guarded("CutOptionsSetMappingsAndMethods", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (CutOptions* cut = frame.LookupAs<CutOptions>(options))
      frame.Result() =
          static_cast<ZEM::ResultType>(cut->SetMappings(ListOf(mappings), ListOf(methods)));
    return 0;
  });
}

void ImplementationOptionObjects::CutOptionsSetReportMethods(ZEM::SessionHandle* handle,
                                                             int options, bool report,
                                                             ZEM::ResultType* result) {
  Guarded("CutOptionsSetReportMethods", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    if (CutOptions* cut = frame.LookupAs<CutOptions>(options)) cut->SetReportMethods(report);
    return 0;
  });
}

}  // namespace ZEMUNIT015
