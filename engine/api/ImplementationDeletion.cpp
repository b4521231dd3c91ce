// Entry points that delete on the host's behalf: faces of bodies (healed, driven by a delete-faces
// options object whose fields they also read and write), toolkit entity handles, laminar-edge
// controls, marks, single session objects and unused references, and the split of a bare body
// into its disjoint parts. Option objects are found by tag and kind, so a tag of nothing or of
// another kind answers 1 and is never read as the wrong class.
#include <kwm/kwm.h>

#include <algorithm>
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/WithOptions.h"
#include "edits/DeleteFacesOptions.h"
#include "edits/EntityHandle.h"
#include "edits/FaceEditDrivers.h"
#include "edits/Model.h"
#include "foundation/EnumTexts.h"
#include "finders/identify/BlendDataUnit.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/EquivalenceClassReference.h"
#include "session/Interaction.h"
#include "solver/apply/DeleteProfileEdges.h"
#include "solver/apply/DeleteProfileEdgesOptions.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// The options of the tag, with 1 stored for a tag of nothing or of another kind.
DeleteFacesOptions* DeleteOptions(ImplementationFrame& frame, int options) {
  return frame.LookupAs<DeleteFacesOptions>(options);
}

// A getter's frame: the session found, the options looked up; the fallback answers otherwise.
template <class R, class Read>
R ReadDeleteOptions(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result, R fallback,
                    Read read) {
  // The callback sees the options as const, so a getter cannot change them, and it does not need
  // the frame.
  return WithOptions<DeleteFacesOptions>(
      handle, options, result, fallback,
      [&](ImplementationFrame&, const DeleteFacesOptions& found) { return read(found); });
}

// A setter's frame; the input tags are registered before the options change.
template <class Write>
void WriteDeleteOptions(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result,
                        Write write) {
  // WithOptions wants a value back, so the 0 is only a filler for setters that answer nothing. The
  // write callback gets the frame as well, since some setters process tags or store a code.
  WithOptions<DeleteFacesOptions>(handle, options, result, 0,
                                  [&](ImplementationFrame& frame, DeleteFacesOptions& found) {
                                    write(frame, found);
                                    return 0;
                                  });
}

// The profile-edge options' frame: 0 stored first, 5 for options of nothing, of another kind or
// of another session.
template <class R, class Body>
R WithProfileEdgesOptions(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result,
                          R fallback, Body body) {
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return fallback;
  // Has to come before the lookup, which stores its refusal in the same place; stored afterwards,
  // success would wipe that code out.
  frame.Result() = ZEM::ResultTypeSuccess;
  // The second argument replaces the code LookupAs would otherwise store, which is why these
  // options answer differently from the delete-faces options.
  auto* found = frame.LookupAs<DeleteProfileEdgesOptions>(options, ZEM::ResultTypeFailure);
  return found != nullptr ? body(frame, *found) : fallback;
}

}  // namespace

// Deletes edges under the options of the tag. The driver's answer replaces the success stored by
// the frame helper.
void ImplementationEdits::DeleteProfileEdges(ZEM::SessionHandle* handle,
                                             const ZEM::Array<int>& edges, int options,
                                             ZEM::ResultType* result) {
  Guarded<int>("DeleteProfileEdges", result, 0, [&] {
    return WithProfileEdgesOptions(
        handle, options, result, 0,
        [&](ImplementationFrame& frame, DeleteProfileEdgesOptions& found) {
          // The edges are processed inside the body, so only once the options are found.
          // DeleteFaces does it the other way round and processes its faces first.
          frame.Inputs().ProcessInputLithocoreTags(edges);
          frame.Result() = DoDeleteProfileEdges(frame.GetSession(),
                                                FrontArrays::ToVector<int32_t>(edges), &found);
          return 0;
        });
  });
}

ZEM::DeleteProfileEdgesOptionsHealAction
ImplementationEdits::DeleteProfileEdgesOptionsGetHealAction(ZEM::SessionHandle* handle, int options,
                                                            ZEM::ResultType* result) {
  // The fallback is simply the enum's value 0. It says nothing about the options, so the caller
  // has to check the result before using it.
  const auto none = static_cast<ZEM::DeleteProfileEdgesOptionsHealAction>(0);
  return Guarded("DeleteProfileEdgesOptionsGetHealAction", result, none, [&] {
    return WithProfileEdgesOptions(
        handle, options, result, none,
        [](ImplementationFrame&, const DeleteProfileEdgesOptions& o) { return o.GetHealAction(); });
  });
}

// False is both a stored setting and the answer when the options are refused; only the result
// tells which one it is.
bool ImplementationEdits::DeleteProfileEdgesOptionsGetIncludeDependentBlends(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("DeleteProfileEdgesOptionsGetIncludeDependentBlends", result, false, [&] {
    return WithProfileEdgesOptions(handle, options, result, false,
                                   [](ImplementationFrame&, const DeleteProfileEdgesOptions& o) {
                                     return o.GetIncludeDependentBlends();
                                   });
  });
}

void ImplementationEdits::DeleteProfileEdgesOptionsSetHealAction(
    ZEM::SessionHandle* handle, int options, ZEM::DeleteProfileEdgesOptionsHealAction value,
    ZEM::ResultType* result) {
  Guarded<int>("DeleteProfileEdgesOptionsSetHealAction", result, 0, [&] {
    return WithProfileEdgesOptions(handle, options, result, 0,
                                   [&](ImplementationFrame& frame, DeleteProfileEdgesOptions& o) {
                                     // Only the three heal actions the deletion knows.
                                     if (EnumToText(value)[0] == '\0') {
                                       // A value without a text is refused here, before
                                       // SetHealAction, so the options keep the action they had.
                                       frame.Result() = ZEM::ResultTypeObjectNotFound;
                                       return 0;
                                     }
                                     o.SetHealAction(value);
                                     return 0;
                                   });
  });
}

void ImplementationEdits::DeleteProfileEdgesOptionsSetIncludeDependentBlends(
    ZEM::SessionHandle* handle, int options, bool value, ZEM::ResultType* result) {
  Guarded<int>("DeleteProfileEdgesOptionsSetIncludeDependentBlends", result, 0, [&] {
    return WithProfileEdgesOptions(handle, options, result, 0,
                                   [&](ImplementationFrame&, DeleteProfileEdgesOptions& o) {
                                     // Any bool is valid, so the only refusals of this setter are
                                     // those of the frame helper.
                                     o.SetIncludeDependentBlends(value);
                                     return 0;
                                   });
  });
}

// The work is done by EntityHandle, which gets the session's version and the address of the
// result, so the code it writes there goes straight to the caller.
void ImplementationEdits::DeleteEntityHandle(ZEM::SessionHandle* handle, int handleTag,
                                             ZEM::ResultType* result) {
  Guarded<int>("DeleteEntityHandle", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(handleTag);
    EntityHandle::DoDeleteEntityHandle(frame.GetSession()->GetVersion(), handleTag,
                                       &frame.Result());
    return 0;
  });
}

// Deletes faces under a delete-faces options object. The faces are processed and copied before the
// options are looked up; the model is touched only by the driver at the end.
void ImplementationEdits::DeleteFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                      int options, ZEM::ResultType* result) {
  Guarded<int>("DeleteFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(faces);
    const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(faces);
    DeleteFacesOptions* found = DeleteOptions(frame, options);
    if (found == nullptr) return 0;
    // Inferring consumed unders needs the automatic heal.
    if (found->GetBlendRecognitionMethod() == ZEM::BlendRecognitionMethodInferConsumedUnders &&
        found->GetHealAction() != ZEM::DeleteFacesOptionsHealActionAuto) {
      // Recognition method and heal action have separate setters that store whatever they are
      // given, so the pair can only be judged here, when both are to be used. The refusal comes
      // before the driver, so no face is deleted.
      frame.Result() = ZEM::ResultTypeInconsistentOptions;
      return 0;
    }
    frame.Result() = DoDeleteFaces(frame.GetSession(), list, *found);
    return 0;
  });
}

// False also comes back when the options are refused, so the result must be read with it.
bool ImplementationEdits::DeleteFacesOptionsGetAllowNegated(ZEM::SessionHandle* handle, int options,
                                                            ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetAllowNegated", result, false, [&] {
    return ReadDeleteOptions(handle, options, result, false,
                             [](const DeleteFacesOptions& o) { return o.GetAllowNegated(); });
  });
}

// Hands out the stored caps as front records. The array is cleared only once the options are
// found, so a refused tag leaves the caller's content in place.
void ImplementationEdits::DeleteFacesOptionsGetBlendCaps(ZEM::SessionHandle* handle, int options,
                                                         ZEM::Array<ZEM::BlendCapData>& caps,
                                                         ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsGetBlendCaps", result, 0, [&] {
    return ReadDeleteOptions(handle, options, result, 0, [&](const DeleteFacesOptions& o) {
      std::vector<KWM_blend_delete_caps_s> stored;
      o.GetBlendCaps(stored);
      caps.RemoveAll();
      caps.Reserve(static_cast<int>(stored.size()));
      for (const KWM_blend_delete_caps_s& cap : stored) {
        ZEM::BlendCapData record;
        record.SetBlendTag(cap.blend_face);
        record.SetCappingEntityTag(cap.capping_entity);
        // Only the kernel's keep_yes value maps to Keep; any other value is reported as Delete.
        record.SetDeleteType(cap.delete_type == KWM_blend_delete_keep_yes_c
                                 ? ZEM::BlendCapDeleteTypeKeep
                                 : ZEM::BlendCapDeleteTypeDelete);
        caps.Add(record);
      }
      return 0;
    });
  });
}

// The data pointer may be null, for a caller that wants only the number. The return value is what
// the options answer, not the size of the filled array.
int ImplementationEdits::DeleteFacesOptionsGetBlendData(ZEM::SessionHandle* handle, int options,
                                                        ZEM::Array<ZEM::BlendData>* data,
                                                        ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetBlendData", result, 0, [&] {
    return ReadDeleteOptions(handle, options, result, 0, [&](const DeleteFacesOptions& o) {
      std::vector<BlendDataUnit> units;
      const int count = o.GetBlendData(&units);
      // The units are read either way; the null test only decides whether they are written out as
      // records.
      if (data != nullptr) {
        data->RemoveAll();
        for (const BlendDataUnit& unit : units) {
          ZEM::BlendData record;
          unit.PopulateBlendData(record);
          data->Add(record);
        }
      }
      return count;
    });
  });
}

int ImplementationEdits::DeleteFacesOptionsGetBlendFaces(ZEM::SessionHandle* handle, int options,
                                                         ZEM::Array<int>& faces,
                                                         ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetBlendFaces", result, 0, [&] {
    return ReadDeleteOptions(handle, options, result, 0, [&](const DeleteFacesOptions& o) {
      // The array is replaced by the stored faces, and what Refill answers becomes the return
      // value.
      return FrontArrays::Refill(o.GetBlendFaces(), faces);
    });
  });
}

// The fallback Normal is a real recognition method too, so a refused tag looks like ordinary
// options unless the result is checked.
ZEM::BlendRecognitionMethod ImplementationEdits::DeleteFacesOptionsGetBlendRecognitionMethod(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetBlendRecognitionMethod", result,
                 ZEM::BlendRecognitionMethodNormal, [&] {
                   return ReadDeleteOptions(
                       handle, options, result, ZEM::BlendRecognitionMethodNormal,
                       [](const DeleteFacesOptions& o) { return o.GetBlendRecognitionMethod(); });
                 });
}

// Gives two arrays from one read: the surfaces and, as a list of lists, the capped faces. Both
// keep the order in which the options hand them over, and both stay untouched when the options are
// refused.
int ImplementationEdits::DeleteFacesOptionsGetCappingSurfaces(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>& surfaces,
    ZEM::Array<ZEM::Array<int>>& cappedFaces, ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetCappingSurfaces", result, 0, [&] {
    return ReadDeleteOptions(handle, options, result, 0, [&](const DeleteFacesOptions& o) {
      std::vector<int32_t> stored;
      std::vector<std::vector<int32_t>> capped;
      const int count = o.GetCappingSurfaces(stored, capped);
      FrontArrays::Refill(stored, surfaces);
      cappedFaces.RemoveAll();
      for (const std::vector<int32_t>& faces : capped) {
        // A fresh inner array for each list, so no faces of the previous one stay in it.
        ZEM::Array<int> inner;
        FrontArrays::Refill(faces, inner);
        cappedFaces.Add(inner);
      }
      return count;
    });
  });
}

// Auto is returned for refused options as well, and it is the very value DeleteFaces asks for with
// inferred unders, so a test on it should read the result first.
ZEM::DeleteFacesOptionsHealAction ImplementationEdits::DeleteFacesOptionsGetHealAction(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded(
      "DeleteFacesOptionsGetHealAction", result, ZEM::DeleteFacesOptionsHealActionAuto, [&] {
        return ReadDeleteOptions(handle, options, result, ZEM::DeleteFacesOptionsHealActionAuto,
                                 [](const DeleteFacesOptions& o) { return o.GetHealAction(); });
      });
}

// The fallback is true here, unlike the other two bool getters of these options and unlike the
// profile-edge getter of the same setting, which fall back to false.
bool ImplementationEdits::DeleteFacesOptionsGetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                      int options,
                                                                      ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetIncludeDependentBlends", result, true, [&] {
    return ReadDeleteOptions(handle, options, result, true, [](const DeleteFacesOptions& o) {
      return o.GetIncludeDependentBlends();
    });
  });
}

// Mappings and methods come from a single call on the options, so the two arrays describe the same
// state. Each one is refilled whole.
void ImplementationEdits::DeleteFacesOptionsGetMappings(ZEM::SessionHandle* handle, int options,
                                                        ZEM::Array<int>& mappings,
                                                        ZEM::Array<int>& methods,
                                                        ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsGetMappings", result, 0, [&] {
    return ReadDeleteOptions(handle, options, result, 0, [&](const DeleteFacesOptions& o) {
      std::vector<int> storedMappings, storedMethods;
      o.GetMappings(storedMappings, storedMethods);
      FrontArrays::Refill(storedMappings, mappings);
      FrontArrays::Refill(storedMethods, methods);
      return 0;
    });
  });
}

bool ImplementationEdits::DeleteFacesOptionsGetReportMethods(ZEM::SessionHandle* handle,
                                                             int options, ZEM::ResultType* result) {
  return Guarded("DeleteFacesOptionsGetReportMethods", result, false, [&] {
    // A refused tag gives false, the same as options that do not report methods.
    return ReadDeleteOptions(handle, options, result, false,
                             [](const DeleteFacesOptions& o) { return o.GetReportMethods(); });
  });
}

// The pattern of the plain setters: the value is stored unchanged and no code is written by the
// callback, so the result is the one the options helper leaves.
void ImplementationEdits::DeleteFacesOptionsSetAllowNegated(ZEM::SessionHandle* handle, int options,
                                                            bool value, ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetAllowNegated", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      o.SetAllowNegated(value);
    });
    return 0;
  });
}

// Converts the front's cap records to the kernel's structure and hands the options the complete
// list. The options are not changed until the whole list has been built.
void ImplementationEdits::DeleteFacesOptionsSetBlendCaps(ZEM::SessionHandle* handle, int options,
                                                         const ZEM::Array<ZEM::BlendCapData>& caps,
                                                         ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetBlendCaps", result, 0, [&] {
    WriteDeleteOptions(handle, options, result,
                       [&](ImplementationFrame& frame, DeleteFacesOptions& o) {
                         frame.Inputs().ProcessInputLithocoreTags(caps);
                         std::vector<KWM_blend_delete_caps_s> list;
                         list.reserve(static_cast<size_t>(caps.GetSize()));
                         for (int i = 0; i < caps.GetSize(); ++i) {
                           const ZEM::BlendCapData& cap = caps.GetAt(i);
                           // The fields are filled by position: blend face, capping entity, delete
                           // type. The type is split by sign, so 0 or -1 becomes keep_yes and 1 or
                           // 2 becomes keep_no.
                           list.push_back({cap.GetBlendTag(), cap.GetCappingEntityTag(),
                                           cap.GetDeleteType() <= 0 ? KWM_blend_delete_keep_yes_c
                                                                    : KWM_blend_delete_keep_no_c});
                         }
                         o.SetBlendCaps(list);
                         // Success is stored explicitly here, which the setters of blend data and
                         // blend faces leave to the helper.
                         frame.Result() = ZEM::ResultTypeSuccess;
                       });
    return 0;
  });
}

// Each record is turned into a unit in the caller's order, and the finished list is handed over in
// one call. An empty array is passed on as an empty list.
void ImplementationEdits::DeleteFacesOptionsSetBlendData(ZEM::SessionHandle* handle, int options,
                                                         const ZEM::Array<ZEM::BlendData>& data,
                                                         ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetBlendData", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      std::vector<BlendDataUnit> units;
      units.reserve(static_cast<size_t>(data.GetSize()));
      for (int i = 0; i < data.GetSize(); ++i) units.emplace_back(data.GetAt(i));
      o.SetBlendData(units);
    });
    return 0;
  });
}

void ImplementationEdits::DeleteFacesOptionsSetBlendFaces(ZEM::SessionHandle* handle, int options,
                                                          const ZEM::Array<int>& faces,
                                                          ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetBlendFaces", result, 0, [&] {
    WriteDeleteOptions(handle, options, result,
                       [&](ImplementationFrame& frame, DeleteFacesOptions& o) {
                         // The tags are processed before the faces are stored, in keeping with the
                         // order WriteDeleteOptions asks for.
                         frame.Inputs().ProcessInputLithocoreTags(faces);
                         o.SetBlendFaces(FrontArrays::ToVector<int32_t>(faces));
                       });
    return 0;
  });
}

// The method is stored without looking at the heal action. InferConsumedUnders can therefore be
// set before or after the automatic heal; the two are compared when DeleteFaces runs.
void ImplementationEdits::DeleteFacesOptionsSetBlendRecognitionMethod(
    ZEM::SessionHandle* handle, int options, ZEM::BlendRecognitionMethod value,
    ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetBlendRecognitionMethod", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      o.SetBlendRecognitionMethod(value);
    });
    return 0;
  });
}

// The counterpart of the capping surfaces getter. Nothing here compares the number of surfaces
// with the number of face lists.
void ImplementationEdits::DeleteFacesOptionsSetCappingSurfaces(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& surfaces,
    const ZEM::Array<ZEM::Array<int>>& cappedFaces, ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetCappingSurfaces", result, 0, [&] {
    WriteDeleteOptions(handle, options, result,
                       [&](ImplementationFrame& frame, DeleteFacesOptions& o) {
                         // Both the flat array and the nested one hold input tags, so each is
                         // processed before either is stored.
                         frame.Inputs().ProcessInputLithocoreTags(surfaces);
                         frame.Inputs().ProcessInputLithocoreTags(cappedFaces);
                         // Empty inner lists are kept, so list i of the vector is still list i of
                         // the caller's array.
                         std::vector<std::vector<int32_t>> capped;
                         for (int i = 0; i < cappedFaces.GetSize(); ++i)
                           capped.push_back(FrontArrays::ToVector<int32_t>(cappedFaces.GetAt(i)));
                         o.SetCappingSurfaces(FrontArrays::ToVector<int32_t>(surfaces), capped);
                       });
    return 0;
  });
}

// Changing the action does not touch the recognition method. Going from Auto to another action
// while InferConsumedUnders is set is accepted here and makes the next DeleteFaces answer with
// inconsistent options.
void ImplementationEdits::DeleteFacesOptionsSetHealAction(ZEM::SessionHandle* handle, int options,
                                                          ZEM::DeleteFacesOptionsHealAction value,
                                                          ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetHealAction", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      o.SetHealAction(value);
    });
    return 0;
  });
}

void ImplementationEdits::DeleteFacesOptionsSetIncludeDependentBlends(ZEM::SessionHandle* handle,
                                                                      int options, bool value,
                                                                      ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetIncludeDependentBlends", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      // This setting belongs to the delete-faces options only; the profile-edge options hold one
      // of the same name that is set through its own entry point.
      o.SetIncludeDependentBlends(value);
    });
    return 0;
  });
}

// The options judge the two lists themselves, and their number is cast to the result. Three
// mappings with no methods are refused as one empty list; two empty lists do not fall under that
// rule.
void ImplementationEdits::DeleteFacesOptionsSetMappings(ZEM::SessionHandle* handle, int options,
                                                        const ZEM::Array<int>& mappings,
                                                        const ZEM::Array<int>& methods,
                                                        ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetMappings", result, 0, [&] {
    WriteDeleteOptions(
        handle, options, result, [&](ImplementationFrame& frame, DeleteFacesOptions& o) {
          // Exactly one empty list answers 1 and changes nothing.
          frame.Result() = static_cast<ZEM::ResultType>(o.SetMappings(
              FrontArrays::ToVector<int>(mappings), FrontArrays::ToVector<int>(methods)));
        });
    return 0;
  });
}

void ImplementationEdits::DeleteFacesOptionsSetReportMethods(ZEM::SessionHandle* handle,
                                                             int options, bool value,
                                                             ZEM::ResultType* result) {
  Guarded<int>("DeleteFacesOptionsSetReportMethods", result, 0, [&] {
    WriteDeleteOptions(handle, options, result, [&](ImplementationFrame&, DeleteFacesOptions& o) {
      // Stores the flag that DeleteFacesOptionsGetReportMethods reads back.
      o.SetReportMethods(value);
    });
    return 0;
  });
}

// Removes the edge-offset relation from every entity or, on a failure, rolls back to the marks
// made beforehand. It runs in three steps that share the result: finding bodies and marking
// partitions, removing relations, then rolling back if needed and dropping the marks.
void ImplementationEdits::DeleteLaminarEdgeControls(ZEM::SessionHandle* handle,
                                                    const ZEM::Array<int>& entities, const void*,
                                                    ZEM::ResultType* result) {
  Guarded<int>("DeleteLaminarEdgeControls", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(entities);
    // An empty list counts as a failure, not as nothing to do.
    if (entities.GetSize() == 0) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    Interaction* session = frame.GetSession();
    const std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(entities);
    // Every entity's body is found, and a mark made in each partition met, before any relation
    // goes, so a refusal part way can be rolled back.
    std::set<int32_t> partitions;
    // Holds one mark for each partition, not for each entity: five entities spread over two
    // partitions lead to at most two marks.
    std::vector<int> marks;
    for (int32_t entity : list) {
      const ZEMBody body = session->EntityGetParentBody(entity);
      if (body.GetTag() == 0) {
        // Leaves the loop but not the function, because marks made for earlier entities still have
        // to be removed at the end.
        frame.Result() = ZEM::ResultTypeFailure;
        break;
      }
      const int32_t partition = GetEntityPartition(body.GetTag());
      // The insert answers true only for a partition not seen before, which keeps a second mark
      // from being made in it.
      if (partitions.insert(partition).second) {
        const int32_t mark = session->GetLXUtils().PartitionMakePmark(partition, nullptr, nullptr,
                                                                      nullptr, false, false, false);
        if (mark != 0) marks.push_back(mark);
      }
    }
    // The result is tested before every removal. A body missing in the first step thus skips the
    // loop entirely, and a failed removal stops it before the next entity.
    for (size_t i = 0; i < list.size() && frame.Result() == ZEM::ResultTypeSuccess; ++i) {
      // The empty braces set every field to zero, so only the format has to be filled in.
      KWM_ENTITY_remove_relation_o_s options{};
      options.format = 1;
      if (KWMUtils::EntityRemoveRelation(session->GetVersion(), list[i], KWM_relation_edge_offset_c,
                                         &options) != 0)
        frame.Result() = ZEM::ResultTypeFailure;
    }
    if (!marks.empty()) {
      // The roll has to come first, as the marks it goes back to are removed by the next call. If
      // the third of three removals fails, the first two are undone here.
      if (frame.Result() != ZEM::ResultTypeSuccess) Model::RollPartitions(marks);
      // Done after success as well, so the marks made above do not stay behind in the partitions.
      Model::RemovePMarks(marks);
    }
    return 0;
  });
}

// Deletes a mark of the session. Nothing is read back from the session's call, so no code about
// the mark itself is stored here.
void ImplementationEdits::DeleteMark(ZEM::SessionHandle* handle, int mark,
                                     ZEM::ResultType* result) {
  Guarded<int>("DeleteMark", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // The order of the two tests matters: the second is asked only once a session is known to
    // exist.
    if (frame.NoSession(ZEM::ResultTypeFailure) || frame.RefusedWhileOperationSet()) return 0;
    frame.GetSession()->DeleteMark(mark);
    return 0;
  });
}

// Destroys one object of the session by tag, if its kind allows it and the session agrees.
void ImplementationEdits::DestroyObject(ZEM::SessionHandle* handle, int object,
                                        ZEM::ResultType* result) {
  Guarded<int>("DestroyObject", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    // Asking for the base class lets any kind of tagged object through; the kind is sorted out
    // below.
    TaggedEntity* found = frame.LookupAs<TaggedEntity>(object);
    if (found == nullptr) return 0;
    const uint32_t kind = found->GetObjectType();
    // These two kinds are refused even though the tag was found, and the code is the one for an
    // object not found. References without use go through DestroyUnusedReferences.
    if (kind == ZEM::ObjectTypeReference || kind == ZEM::ObjectTypeFoundRelationshipInformation) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // The session has the last word on whether the object may go. After Destroy the pointer must
    // not be used again, so nothing below reads it.
    if (frame.GetSession()->EntityCanBeDeleted(found))
      found->Destroy();
    else
      frame.Result() = ZEM::ResultTypeFailure;
    return 0;
  });
}

// Clears away references that hold no objects, in two passes with different rules: ordinary
// references first, then those of equivalence classes.
void ImplementationEdits::DestroyUnusedReferences(ZEM::SessionHandle* handle,
                                                  ZEM::ResultType* result) {
  Guarded<int>("DestroyUnusedReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    Interaction* session = frame.GetSession();
    // The set is local, so destroying a reference during the loop does not change the container
    // being walked. The comparator, not the pointer's address, decides the order.
    std::set<Reference*, TaggedEntityPtrLessThan> references;
    session->GetAllReferences(references);
    SelectionManager& selection = session->GetSelectionManager();
    // Having no objects is not enough: a reference that is selected, or whose behaviour is
    // positioning, is kept even when empty.
    for (Reference* reference : references)
      if (reference->GetObjectCount() == 0 && !selection.IsReferenceSelected(reference) &&
          reference->GetBehaviour() != ZEM::ReferenceBehaviourPositioning)
        reference->Destroy();
    std::vector<EquivalenceClassReference*> classReferences;
    // Collected only after the first pass, so the list reflects what that pass has left.
    session->GetAllEquivalenceClassReferences(classReferences);
    for (EquivalenceClassReference* reference : classReferences) {
      if (reference->GetObjectCount() != 0) continue;
      // The trailing underscore is there because using is a C++ keyword.
      std::vector<Object*> using_;
      // A reference without a class leaves the list empty, so the search below finds nothing and
      // the reference is destroyed.
      if (EquivalenceClass* owner = reference->GetEquivalenceClass())
        owner->GetUsingReferences(using_);
      // An empty class reference survives only if its own class still lists it among the
      // references in use.
      if (std::find(using_.begin(), using_.end(), reference) == using_.end()) reference->Destroy();
    }
    return 0;
  });
}

// Splits a bare body into its disjoint parts. The options pointer is untyped on the way in and is
// cast to KWM_options_s, so it must point to that structure; the compiler cannot check it.
bool ImplementationEdits::DisjoinBody(ZEM::SessionHandle* handle, int body,
                                      const void* disjoinOptions, ZEM::Array<int>& bodies,
                                      ZEM::ResultType* result) {
  return Guarded("DisjoinBody", result, false, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    frame.Inputs().ProcessInputLithocoreTags(body);
    const ZEMBody target(body);
    // Any other body gives false with no code stored at this point and with the array unchanged,
    // so false does not always come with an error.
    if (!frame.GetSession()->IsBareBody(target)) return false;
    // The array is input as well as output: what the caller put in it is handed to BodyDisjoin as
    // the starting list.
    std::vector<int32_t> list = FrontArrays::ToVector<int32_t>(bodies);
    const bool done =
        KWMUtils::BodyDisjoin(target, static_cast<const KWM_options_s*>(disjoinOptions), list);
    // Written back whatever the call answered, so after false the array holds whatever the list
    // contains by then.
    FrontArrays::Refill(list, bodies);
    return done;
  });
}

}  // namespace ZEMUNIT015
