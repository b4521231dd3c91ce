// Entry points of the shell of a body and the taper of faces, history-free edits outside the
// solver, and of the shell and taper options they read. Option objects are found by tag and
// kind: a tag of nothing or of another kind answers 1 and is never read as the wrong class.
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "api/WithOptions.h"
#include "edits/FaceEditDrivers.h"
#include "edits/ShellDrivers.h"
#include "edits/ShellOptions.h"
#include "edits/TaperOptions.h"
#include "foundation/ZEMBody.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// A list getter: counted and copied only while the result is as the front preset it.
template <class T>
int HandWhileClear(ImplementationFrame& frame, const std::vector<T>& values, ZEM::Array<T>* out) {
  // When an earlier step has changed the result, the caller's array is left as it was and 0 comes
  // back. An empty list also answers 0, so only the result tells the two cases apart.
  if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
  // A null array asks for the count alone: a list of 3 values answers 3 with or without somewhere
  // to copy them.
  if (out != nullptr) FrontArrays::Refill(values, *out);
  return static_cast<int>(values.size());
}

// A list setter: the tags registered as input, then stored.
void SetTaperList(ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& tags,
                  ZEM::ResultType* result, void (TaperOptions::*set)(const std::vector<int32_t>&)) {
  // The setter comes in as a pointer to member, so one helper serves the normal edges, taper
  // edges, reblend faces and rechamfer faces. The 0 returned below only gives the callback a value
  // to hand back; the outcome is in the result.
  WithOptions<TaperOptions>(handle, options, result, 0,
                            [&](ImplementationFrame& frame, TaperOptions& o) {
                              // The tags are registered inside the callback, where the options
                              // object already exists, and before the setter stores them. The
                              // shell setters work the other way round and register before the
                              // lookup.
                              frame.Inputs().ProcessInputLithocoreTags(tags);
                              (o.*set)(FrontArrays::ToVector<int32_t>(tags));
                              return 0;
                            });
}

}  // namespace

// Tapers the faces in one pass: session, registered tags, usable numbers and options are settled
// in that order, and the driver runs only when all of them hold. The driver's own status then
// becomes the result.
void ImplementationEdits::TaperFaces(ZEM::SessionHandle* handle, const ZEM::Array<int>& faces,
                                     const double* direction, double angle,
                                     const ZEM::Array<ZEM::Array<int>>& faceSets, int options,
                                     ZEM::ResultType* result) {
  // The entry point returns nothing, so int and 0 are placeholders for the wrapper and each path
  // of the lambda returns 0. The host learns the outcome from the result alone.
  Guarded<int>("TaperFaces", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // ResultTypeFailure is named as the code for a missing session. This test has to stay ahead of
    // the lookup and the driver, which both work on the session.
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    // Both the flat list and the nested sets hold tags, so both are registered before any value is
    // judged. A call refused below has still registered them.
    frame.Inputs().ProcessInputLithocoreTags(faces);
    frame.Inputs().ProcessInputLithocoreTags(faceSets);
    // The direction is a pointer and the angle a number, so each goes through its own check. On a
    // refusal the entry point just returns and leaves the result as the frame holds it.
    if (frame.UnusableInputs({direction}) || frame.UnusableValues({angle})) return 0;
    // Options are required here: a tag that finds no taper options ends the call instead of
    // falling back on defaults.
    TaperOptions* found = frame.LookupAs<TaperOptions>(options);
    if (found == nullptr) return 0;
    std::vector<std::vector<int32_t>> sets;
    // Each set is copied in its place, empty ones included, so set i of the host stays set i for
    // the driver: {4, 5}, {}, {9} arrives as three lists with the middle one empty.
    for (int i = 0; i < faceSets.GetSize(); ++i)
      sets.push_back(FrontArrays::ToVector<int32_t>(faceSets.GetAt(i)));
    // The driver takes the sets, then the angle, then the direction, which is not the order of
    // this entry point's own parameters. Its status replaces whatever the result held.
    frame.Result() = DoTaperFaces(frame.GetSession(), FrontArrays::ToVector<int32_t>(faces), sets,
                                  angle, direction, found);
    return 0;
  });
}

// StepFaceOff is the fallback of both wrappers and may also be the stored choice, so a host must
// read the result before it trusts that answer.
ZEM::StepFaceType ImplementationEdits::TaperOptionsGetBoundaryStepFaceType(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("TaperOptionsGetBoundaryStepFaceType", result, ZEM::StepFaceOff, [&] {
    return WithOptions<TaperOptions>(
        handle, options, result, ZEM::StepFaceOff, [](ImplementationFrame&, TaperOptions& o) {
          // The options and the host use different enum types for this choice, and the cast
          // carries only the number across. The enumerators of both types must therefore keep
          // matching values, here and in the setter.
          return static_cast<ZEM::StepFaceType>(o.GetBoundaryStepFaceType());
        });
  });
}

// Works as the boundary getter does, on the choice kept separately for internal step faces, with
// the same StepFaceOff fallback.
ZEM::StepFaceType ImplementationEdits::TaperOptionsGetInternalStepFaceType(
    ZEM::SessionHandle* handle, int options, ZEM::ResultType* result) {
  return Guarded("TaperOptionsGetInternalStepFaceType", result, ZEM::StepFaceOff, [&] {
    return WithOptions<TaperOptions>(
        handle, options, result, ZEM::StepFaceOff, [](ImplementationFrame&, TaperOptions& o) {
          return static_cast<ZEM::StepFaceType>(o.GetInternalStepFaceType());
        });
  });
}

// Body and edges are written only once the options are found. After a failed lookup both still
// hold what the caller put there, so the result has to be read first.
void ImplementationEdits::TaperOptionsGetPartingBodyAndEdges(ZEM::SessionHandle* handle,
                                                             int options, int& body,
                                                             ZEM::Array<int>& edges,
                                                             ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsGetPartingBodyAndEdges", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame&, TaperOptions& o) {
                                       body = o.GetPartingBody();
                                       FrontArrays::Refill(o.GetPartingEdges(), edges);
                                       return 0;
                                     });
  });
}

// Answers the number of faces and fills the array when one is given; a null array is allowed and
// gives the count alone.
int ImplementationEdits::TaperOptionsGetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                       ZEM::Array<int>* faces,
                                                       ZEM::ResultType* result) {
  return Guarded("TaperOptionsGetRechamferFaces", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame& frame, TaperOptions& o) {
                                       // The frame is passed along because the helper reads its
                                       // result to decide whether the list may be handed out at
                                       // all.
                                       return HandWhileClear(frame, o.GetRechamferFaces(), faces);
                                     });
  });
}

// Shares the list helper with the rechamfer faces, this time with doubles. The count is that of
// the stored angles, not of any faces they belong to.
int ImplementationEdits::TaperOptionsGetTaperAngles(ZEM::SessionHandle* handle, int options,
                                                    ZEM::Array<double>* angles,
                                                    ZEM::ResultType* result) {
  return Guarded("TaperOptionsGetTaperAngles", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame& frame, TaperOptions& o) {
                                       return HandWhileClear(frame, o.GetTaperFaceAngles(), angles);
                                     });
  });
}

// Stores the host's choice for boundary step faces; the matching getter reads the same option
// back.
void ImplementationEdits::TaperOptionsSetBoundaryStepFaceType(ZEM::SessionHandle* handle,
                                                              int options, ZEM::StepFaceType value,
                                                              ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetBoundaryStepFaceType", result, 0, [&] {
    return WithOptions<TaperOptions>(
        handle, options, result, 0, [&](ImplementationFrame&, TaperOptions& o) {
          // The options want a TaperStepFaceType, so the number of the host's value is carried
          // over by a cast. The getter casts back, and a value survives the round trip only while
          // both enums agree.
          o.SetBoundaryStepFaceType(static_cast<ZEM::TaperStepFaceType>(value));
          return 0;
        });
  });
}

// The internal choice is stored apart from the boundary one, so setting either leaves the other as
// it was.
void ImplementationEdits::TaperOptionsSetInternalStepFaceType(ZEM::SessionHandle* handle,
                                                              int options, ZEM::StepFaceType value,
                                                              ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetInternalStepFaceType", result, 0, [&] {
    return WithOptions<TaperOptions>(
        handle, options, result, 0, [&](ImplementationFrame&, TaperOptions& o) {
          o.SetInternalStepFaceType(static_cast<ZEM::TaperStepFaceType>(value));
          return 0;
        });
  });
}

// A plain flag holds no tag, so nothing is registered as input and the frame goes unused in the
// callback.
void ImplementationEdits::TaperOptionsSetMaintainShell(ZEM::SessionHandle* handle, int options,
                                                       bool value, ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetMaintainShell", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame&, TaperOptions& o) {
                                       o.SetMaintainShell(value);
                                       return 0;
                                     });
  });
}

// The list helper looks up the options, registers the edges and stores them. It returns nothing,
// hence the separate 0 for the wrapper.
void ImplementationEdits::TaperOptionsSetNormalEdges(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<int>& edges,
                                                     ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetNormalEdges", result, 0, [&] {
    SetTaperList(handle, options, edges, result, &TaperOptions::SetNormalEdges);
    return 0;
  });
}

// Body and edges are set in one call so that they change together and an options object does not
// pair a new body with the edges of an old one.
void ImplementationEdits::TaperOptionsSetPartingBodyAndEdges(ZEM::SessionHandle* handle,
                                                             int options, int body,
                                                             const ZEM::Array<int>& edges,
                                                             ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetPartingBodyAndEdges", result, 0, [&] {
    return WithOptions<TaperOptions>(
        handle, options, result, 0, [&](ImplementationFrame& frame, TaperOptions& o) {
          // The single body tag and the edge list are each registered, and both before the options
          // take them over.
          frame.Inputs().ProcessInputLithocoreTags(body);
          frame.Inputs().ProcessInputLithocoreTags(edges);
          // The edges are copied into a vector of their own for the call, so the host's array is
          // only read.
          o.SetPartingBody(body, FrontArrays::ToVector<int32_t>(edges));
          return 0;
        });
  });
}

// Goes through the list helper with the reblend setter; reblend and rechamfer faces are separate
// lists in the options.
void ImplementationEdits::TaperOptionsSetReblendFaces(ZEM::SessionHandle* handle, int options,
                                                      const ZEM::Array<int>& faces,
                                                      ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetReblendFaces", result, 0, [&] {
    SetTaperList(handle, options, faces, result, &TaperOptions::SetReblendFaces);
    return 0;
  });
}

// Stores the list that the rechamfer getter above hands back, after registering its faces as
// input.
void ImplementationEdits::TaperOptionsSetRechamferFaces(ZEM::SessionHandle* handle, int options,
                                                        const ZEM::Array<int>& faces,
                                                        ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetRechamferFaces", result, 0, [&] {
    SetTaperList(handle, options, faces, result, &TaperOptions::SetRechamferFaces);
    return 0;
  });
}

// Angles are numbers and not tags, so there is nothing to register. That is why this setter does
// not use the list helper, which registers whatever it is given.
void ImplementationEdits::TaperOptionsSetTaperAngles(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<double>& angles,
                                                     ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetTaperAngles", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame&, TaperOptions& o) {
                                       o.SetTaperFaceAngles(FrontArrays::ToVector<double>(angles));
                                       return 0;
                                     });
  });
}

// The taper edges differ from the normal edges only in the member setter passed to the helper.
void ImplementationEdits::TaperOptionsSetTaperEdges(ZEM::SessionHandle* handle, int options,
                                                    const ZEM::Array<int>& edges,
                                                    ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetTaperEdges", result, 0, [&] {
    SetTaperList(handle, options, edges, result, &TaperOptions::SetTaperEdges);
    return 0;
  });
}

// The options take the host's enum type as it is, so unlike the step face setters no cast and no
// matching of numbers is involved.
void ImplementationEdits::TaperOptionsSetTaperLaminarEdgeType(ZEM::SessionHandle* handle,
                                                              int options,
                                                              ZEM::TaperLaminarEdgeType value,
                                                              ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetTaperLaminarEdgeType", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame&, TaperOptions& o) {
                                       o.SetTaperLaminarEdgeType(value);
                                       return 0;
                                     });
  });
}

// The method type is likewise stored in the host's own enum type, without a conversion.
void ImplementationEdits::TaperOptionsSetTaperMethodType(ZEM::SessionHandle* handle, int options,
                                                         ZEM::TaperMethodType value,
                                                         ZEM::ResultType* result) {
  Guarded<int>("TaperOptionsSetTaperMethodType", result, 0, [&] {
    return WithOptions<TaperOptions>(handle, options, result, 0,
                                     [&](ImplementationFrame&, TaperOptions& o) {
                                       o.SetTaperMethodType(value);
                                       return 0;
                                     });
  });
}

// ---- Shell ----
namespace {

// The frame of a shell options setter: the session found, the faces registered as input, the
// options of the tag looked up (1 stored when none), then the body.
template <class Body>
void WithShellOptions(ZEM::SessionHandle* handle, int options, const ZEM::Array<int>* faces,
                      ZEM::ResultType* result, Body body) {
  // One frame covers the whole setter, so the session test, the registration and the lookup all
  // report into the same result.
  ImplementationFrame frame(handle, result);
  if (frame.NoSession(ZEM::ResultTypeFailure)) return;
  // Null means the setter has no faces, as with the shell type. Registration comes before the
  // lookup, so faces are registered even when the options tag then turns out to be wrong.
  if (faces != nullptr) frame.Inputs().ProcessInputLithocoreTags(*faces);
  // The body receives a reference and runs only for a found object, so the setters need no null
  // test of their own. Without one, no option changes.
  if (ShellOptions* found = frame.LookupAs<ShellOptions>(options)) body(*found);
}

}  // namespace

// Follows the order of the taper entry point: session, registered body, usable thickness, options,
// driver. Each failed step returns before the driver can touch the body.
void ImplementationEdits::ShellBody(ZEM::SessionHandle* handle, double thickness, int body,
                                    int options, ZEM::ResultType* result) {
  Guarded<int>("ShellBody", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    frame.Inputs().ProcessInputLithocoreTags(body);
    // The thickness is checked before the options are looked up, so a call with both a bad
    // thickness and a bad options tag stops at the thickness.
    if (frame.UnusableValues({thickness})) return 0;
    ShellOptions* found = frame.LookupAs<ShellOptions>(options);
    if (found == nullptr) return 0;
    // The shell driver does not return the host's result type, so its code is cast over by number.
    // The body tag is wrapped as a ZEMBody for the call.
    frame.Result() = static_cast<ZEM::ResultType>(
        DoBodyHollow(frame.GetSession(), ZEMBody(body), thickness, found));
    return 0;
  });
}

// One local face type applies to the whole list of the call; it is not a type per face.
void ImplementationEdits::ShellOptionsSetLocalFaces(ZEM::SessionHandle* handle, int options,
                                                    const ZEM::Array<int>& faces, int localFaceType,
                                                    ZEM::ResultType* result) {
  Guarded<int>("ShellOptionsSetLocalFaces", result, 0, [&] {
    WithShellOptions(handle, options, &faces, result, [&](ShellOptions& o) {
      o.SetLocalFaces(FrontArrays::ToVector<int32_t>(faces), localFaceType);
    });
    return 0;
  });
}

// Only the faces are tags and get registered. The values travel beside them as plain doubles, and
// both lists reach the options in one call.
void ImplementationEdits::ShellOptionsSetOffsetInFaces(ZEM::SessionHandle* handle, int options,
                                                       const ZEM::Array<int>& faces,
                                                       const ZEM::Array<double>& values,
                                                       ZEM::ResultType* result) {
  Guarded<int>("ShellOptionsSetOffsetInFaces", result, 0, [&] {
    WithShellOptions(handle, options, &faces, result, [&](ShellOptions& o) {
      o.SetOffsetInFaces(FrontArrays::ToVector<int32_t>(faces),
                         FrontArrays::ToVector<double>(values));
    });
    return 0;
  });
}

// Handled like the inward offsets but kept under its own setter, so the two directions hold
// separate faces and values.
void ImplementationEdits::ShellOptionsSetOffsetOutFaces(ZEM::SessionHandle* handle, int options,
                                                        const ZEM::Array<int>& faces,
                                                        const ZEM::Array<double>& values,
                                                        ZEM::ResultType* result) {
  Guarded<int>("ShellOptionsSetOffsetOutFaces", result, 0, [&] {
    WithShellOptions(handle, options, &faces, result, [&](ShellOptions& o) {
      o.SetOffsetOutFaces(FrontArrays::ToVector<int32_t>(faces),
                          FrontArrays::ToVector<double>(values));
    });
    return 0;
  });
}

// Pierce faces carry no values, so the registered list alone is stored.
void ImplementationEdits::ShellOptionsSetPierceFaces(ZEM::SessionHandle* handle, int options,
                                                     const ZEM::Array<int>& faces,
                                                     ZEM::ResultType* result) {
  Guarded<int>("ShellOptionsSetPierceFaces", result, 0, [&] {
    WithShellOptions(handle, options, &faces, result, [&](ShellOptions& o) {
      o.SetPierceFaces(FrontArrays::ToVector<int32_t>(faces));
    });
    return 0;
  });
}

// No faces belong to this option, so null is passed for them and the helper skips the
// registration.
void ImplementationEdits::ShellOptionsSetShellType(ZEM::SessionHandle* handle, int options,
                                                   ZEM::ShellType value, ZEM::ResultType* result) {
  Guarded<int>("ShellOptionsSetShellType", result, 0, [&] {
    WithShellOptions(handle, options, nullptr, result,
                     [&](ShellOptions& o) { o.SetShellType(value); });
    return 0;
  });
}

}  // namespace ZEMUNIT015
