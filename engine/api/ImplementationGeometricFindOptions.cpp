// Entry points that read and set the session's geometric find options. Most changes are
// refused while the update manager's state forbids them, some only under the equivalence-class
// based find.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "foundation/ZEMBody.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The session's find options; null, with 5 stored, when the session has none.
GeometricFindOptions* FindOptions(ImplementationFrame& frame) {
  // The session is dereferenced without a test, so an entry point must have had false from
  // NoSession before it calls this. Callers still have to test the returned pointer, because the
  // stored code only reports the failure and does not end the call.
  GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
  if (options == nullptr) frame.Result() = ZEM::ResultTypeFailure;
  return options;
}

// Keys outside the relation-geometry table are refused before the table is read.
bool OutsideRelationGeometryTable(ImplementationFrame& frame, ZEM::FindRelationType relation,
                                  ZEM::FindGeometryType from, ZEM::FindGeometryType to) {
  // The upper end is included: for each of the three keys 0 and its Max value pass, while -1 and
  // Max + 1 are outside. The keys are enums, and a caller can cast an arbitrary integer to one, so
  // the range has to be tested at run time.
  const auto outside = [](int value, int end) { return value < 0 || value > end; };
  if (!outside(relation, ZEM::FindRelationTypeMax) && !outside(from, ZEM::FindGeometryTypeMax) &&
      !outside(to, ZEM::FindGeometryTypeMax))
    return false;
  frame.Result() = ZEM::ResultTypeObjectNotFound;
  return true;
}

}  // namespace

// The references of the tags, in order; false, with 1 stored, at a tag naming no reference.
bool ImplementationBase::ReferencesOfTags(ImplementationFrame& frame, const ZEM::Array<int>& tags,
                                          std::vector<Reference*>& references) {
  // The list is emptied first, so it holds only what this call finds. Order and duplicates are
  // kept, and an empty array gives true with an empty list, which the setters then pass on as
  // such.
  references.clear();
  references.reserve(static_cast<size_t>(tags.GetSize()));
  for (int i = 0; i < tags.GetSize(); ++i) {
    Reference* reference = frame.LookupAs<Reference>(tags[i]);
    // LookupAs has already stored the code. The list stays partly filled: for tags 5, 9 and 7
    // where 9 is not a reference, it holds the object of 5 alone and 7 is not looked up. Callers
    // must therefore use the list only after true.
    if (reference == nullptr) return false;
    references.push_back(reference);
  }
  return true;
}

// The count of the references, and their tags in the array when one is given.
int ImplementationBase::HandReferences(const std::vector<Reference*>& references,
                                       ZEM::Array<int>* tags) {
  // The count does not depend on the array, so a caller can pass null to learn the size alone. For
  // two references with tags 5 and 9 the return is 2 either way, and a given array ends up as 5,
  // 9.
  const int count = static_cast<int>(references.size());
  if (tags != nullptr) {
    tags->Reserve(count);
    tags->RemoveAll();
    for (const Reference* reference : references) tags->Add(reference->GetTag());
  }
  return count;
}

namespace {}  // namespace

// The algorithm stored here decides how other setters behave, because RefusedUnderClassFind and
// RefusedUnlessClassFind read it back from the same options. The change itself is not tied to the
// update state in this method; what is asked is whether an operation is set on the session.
void ImplementationSession::OptionSetGeometricFindAlgorithm(ZEM::SessionHandle* handle,
                                                            ZEM::GeometricFindAlgorithm algorithm,
                                                            ZEM::ResultType* result) {
  Guarded("OptionSetGeometricFindAlgorithm", result, 0, [&] {
    // The frame is a local of the body, so its destructor ends the call tracking before control is
    // back in Guarded. Early returns need no clean-up of their own.
    ImplementationFrame frame(handle, result);
    // The order matters: the second test answers false without a session, so NoSession must come
    // first to have that case reported and to make the dereference below valid.
    if (frame.NoSession() || frame.RefusedWhileOperationSet()) return 0;
    GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
    if (options == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return 0;
    }
    options->SetGeometricFindAlgorithm(algorithm);
    return 0;
  });
}

// GeometricFindAlgorithmNone is the answer when the session or its options are missing, so a
// caller has to look at the result code and not at the value to notice a failure. Unlike the
// change, reading is allowed while an operation is set.
ZEM::GeometricFindAlgorithm ImplementationSession::OptionGetGeometricFindAlgorithm(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded("OptionGetGeometricFindAlgorithm", result, ZEM::GeometricFindAlgorithmNone, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return ZEM::GeometricFindAlgorithmNone;
    GeometricFindOptions* options = frame.GetSession()->GetGeometricFindOptions();
    if (options == nullptr) {
      frame.Result() = ZEM::ResultTypeFailure;
      return ZEM::GeometricFindAlgorithmNone;
    }
    return options->GetGeometricFindAlgorithm();
  });
}

// The data goes through the session and not straight to the options, unlike the single settings.
// The session's method gets the frame's result by reference, so it can store a code of its own.
void ImplementationSession::OptionSetGeometricFindData(ZEM::SessionHandle* handle,
                                                       const ZEM::GeometricFindData& data,
                                                       ZEM::ResultType* result) {
  Guarded("OptionSetGeometricFindData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    Interaction* session = frame.GetSession();
    GeometricFindOptions* options = session->GetGeometricFindOptions();
    // Missing options do not end the call here, as they do in the other setters; the session's
    // method is still called and the outcome is left to it.
    if (options != nullptr && frame.RefusedUnderClassFind()) return 0;
    session->SetGeometricFindData(data, frame.Result());
    return 0;
  });
}

void ImplementationSession::OptionGetGeometricFindData(ZEM::SessionHandle* handle,
                                                       ZEM::GeometricFindData& data,
                                                       ZEM::ResultType* result) {
  Guarded("OptionGetGeometricFindData", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    frame.GetSession()->GetGeometricFindData(data, frame.Result());
    return 0;
  });
}

// One table entry is addressed by the relation and the two geometry types together. No
// update-state test is made here, so the call goes on to the options even when
// RefusedUnderClassFind would turn other settings away.
void ImplementationSession::OptionSetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                                ZEM::FindRelationType relation,
                                                                ZEM::FindGeometryType from,
                                                                ZEM::FindGeometryType to, int level,
                                                                ZEM::ResultType* result) {
  Guarded("OptionSetFindRelationGeometryOption", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    // The keys are tested before the options are fetched, so a bad key gives
    // ResultTypeObjectNotFound even when the session has no options.
    if (OutsideRelationGeometryTable(frame, relation, from, to)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    // An answer of -1 means that the options did not take the setting. It is turned into a code
    // because the method itself returns nothing.
    if (options != nullptr && options->SetRelationGeometryOption(relation, from, to, level) == -1)
      frame.Result() = ZEM::ResultTypeNotApplicable;
    return 0;
  });
}

// The body returns -1 in several cases, and the result code separates them:
// ResultTypeObjectNotFound for a key out of range, ResultTypeNotApplicable when the options
// themselves answer -1, and ResultTypeFailure when the session or its options are missing.
int ImplementationSession::OptionGetFindRelationGeometryOption(ZEM::SessionHandle* handle,
                                                               ZEM::FindRelationType relation,
                                                               ZEM::FindGeometryType from,
                                                               ZEM::FindGeometryType to,
                                                               ZEM::ResultType* result) {
  return Guarded("OptionGetFindRelationGeometryOption", result, -1, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession() || OutsideRelationGeometryTable(frame, relation, from, to)) return -1;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return -1;
    const int level = options->GetRelationGeometryOption(relation, from, to);
    if (level == -1) frame.Result() = ZEM::ResultTypeNotApplicable;
    return level;
  });
}

void ImplementationSession::OptionResetAllRelationGeometryOptions(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  Guarded("OptionResetAllRelationGeometryOptions", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (GeometricFindOptions* options = FindOptions(frame))
      options->ResetAllRelationGeometryOptions();
    return 0;
  });
}

void ImplementationSession::OptionSetFindSymmetryPlanes(ZEM::SessionHandle* handle,
                                                        const ZEM::Array<int>& references,
                                                        ZEM::ResultType* result) {
  Guarded("OptionSetFindSymmetryPlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr || frame.RefusedUnderClassFind()) return 0;
    std::vector<Reference*> planes;
    // The list reaches the options only when every tag named a reference. With one bad tag the
    // setter is not called, and the code from the lookup is the result.
    if (ReferencesOfTags(frame, references, planes)) options->SetSymmetryPlanes(planes);
    return 0;
  });
}

int ImplementationSession::OptionGetFindSymmetryPlanes(ZEM::SessionHandle* handle,
                                                       ZEM::Array<int>* references,
                                                       ZEM::ResultType* result) {
  return Guarded("OptionGetFindSymmetryPlanes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    return options != nullptr ? HandReferences(options->GetSymmetryPlanes(), references) : 0;
  });
}

// The answer is false both when the setting is off and when the session or its options are
// missing, so only the result code shows a failure. The getters below follow the same plan, each
// with its own fallback, and Guarded is given that same value.
bool ImplementationSessionSettings::OptionGetConfigureFindGeometricChamfers(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetConfigureFindGeometricChamfers", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return false;
    return options->GetFindGeometricChamfers();
  });
}

void ImplementationSessionSettings::OptionSetConfigureFindGeometricChamfers(
    ZEM::SessionHandle* handle, bool value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureFindGeometricChamfers", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The update state is asked whatever the algorithm, as this is not the class-find form of the
    // test. It comes after the options check, so a session without options reports
    // ResultTypeFailure and not the update manager's code.
    if (frame.RefusedByUpdateState()) return 0;
    options->SetFindGeometricChamfers(value);
    return 0;
  });
}

// A return of 0.0 is no proof of a stored 0.0: it is also what a missing session or missing
// options give, together with ResultTypeFailure.
double ImplementationSessionSettings::OptionGetConfigureFindGeometricChamfersMinUnderRatio(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<double>("OptionGetConfigureFindGeometricChamfersMinUnderRatio", result, 0.0,
                         [&]() -> double {
                           ImplementationFrame frame(handle, result);
                           if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
                           const GeometricFindOptions* options = FindOptions(frame);
                           if (options == nullptr) return 0.0;
                           return options->GetFindGeometricChamfersMinUnderRatio();
                         });
}

void ImplementationSessionSettings::OptionSetConfigureFindGeometricChamfersMinUnderRatio(
    ZEM::SessionHandle* handle, double value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureFindGeometricChamfersMinUnderRatio", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetFindGeometricChamfersMinUnderRatio(value);
    return 0;
  });
}

// The mode held by the options is returned whichever algorithm is chosen, although the setter
// refuses a change under the other ones. A mode other than Off therefore does not by itself show
// that the class-based find is chosen.
ZEM::FindGeometricMirrorsMode
ImplementationSessionSettings::OptionGetConfigureFindGeometricMirrorsMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::FindGeometricMirrorsMode>(
      "OptionGetConfigureFindGeometricMirrorsMode", result, ZEM::FindGeometricMirrorsModeOff,
      [&]() -> ZEM::FindGeometricMirrorsMode {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::FindGeometricMirrorsModeOff;
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::FindGeometricMirrorsModeOff;
        return options->GetFindGeometricMirrorsMode();
      });
}

// Three refusals follow the options check, and their order fixes the code when several apply: a
// mode above the last one, then an algorithm other than the equivalence-class based one, then the
// update state. The first two both store ResultTypeNotApplicable, so the code alone does not tell
// them apart.
void ImplementationSessionSettings::OptionSetConfigureFindGeometricMirrorsMode(
    ZEM::SessionHandle* handle, ZEM::FindGeometricMirrorsMode value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureFindGeometricMirrorsMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The relationship-based mode is the highest value accepted, so a mode added above it in the
    // enum would be refused here until this limit is raised.
    if (value > ZEM::FindGeometricMirrorsModeRelationshipBased) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    if (frame.RefusedUnlessClassFind()) return 0;
    // Past the line above the class-based find is known to be chosen, so this asks the same as
    // RefusedUnderClassFind would.
    if (frame.RefusedByUpdateState()) return 0;
    options->SetFindGeometricMirrorsMode(value);
    return 0;
  });
}

ZEM::FindGeometricSlotdogsType
ImplementationSessionSettings::OptionGetConfigureFindGeometricSlotdogsMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::FindGeometricSlotdogsType>(
      "OptionGetConfigureFindGeometricSlotdogsMode", result, ZEM::FindGeometricSlotdogsTypeOff,
      [&]() -> ZEM::FindGeometricSlotdogsType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::FindGeometricSlotdogsTypeOff;
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::FindGeometricSlotdogsTypeOff;
        // The cast gives the type the lambda declares and does no range check, so a number the
        // enum does not name would pass through to the caller.
        return static_cast<ZEM::FindGeometricSlotdogsType>(options->GetFindGeometricSlotdogsMode());
      });
}

// Unlike the mirrors mode, this setting is not tied to the class-based find and has no upper limit
// here; once the options exist, the update state is the one thing that is asked.
void ImplementationSessionSettings::OptionSetConfigureFindGeometricSlotdogsMode(
    ZEM::SessionHandle* handle, ZEM::FindGeometricSlotdogsType value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetConfigureFindGeometricSlotdogsMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetFindGeometricSlotdogsMode(value);
    return 0;
  });
}

ZEM::AcceptRelationCallback ImplementationSessionSettings::OptionGetFindAcceptRelationCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::AcceptRelationCallback>(
      "OptionGetFindAcceptRelationCallback", result, ZEM::AcceptRelationCallback{nullptr},
      [&]() -> ZEM::AcceptRelationCallback {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::AcceptRelationCallback{nullptr};
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::AcceptRelationCallback{nullptr};
        return options->GetFindAcceptRelationCallback();
      });
}

// Neither the update state nor the algorithm is asked, so the callback can be exchanged while
// other settings are locked. A null value is passed on like any other callback, and
// ResultTypeFailure is the only code this body stores.
void ImplementationSessionSettings::OptionSetFindAcceptRelationCallback(
    ZEM::SessionHandle* handle, ZEM::AcceptRelationCallback value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindAcceptRelationCallback", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    options->SetFindAcceptRelationCallback(value);
    return 0;
  });
}

// The fallback here is true, not false: a caller that ignores the result sees the connected search
// as switched on when the session is missing.
bool ImplementationSessionSettings::OptionGetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle,
                                                                         ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindCoplaxisSearchConnected", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return true;
    return options->GetFindConnectedCoplaxis();
  });
}

void ImplementationSessionSettings::OptionSetFindCoplaxisSearchConnected(ZEM::SessionHandle* handle,
                                                                         bool value,
                                                                         ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindCoplaxisSearchConnected", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The update state counts only while the class-based find is chosen; under another algorithm
    // the value is passed on in any state. This is the weaker of the two guards, so putting
    // RefusedByUpdateState in its place would refuse calls that now go through.
    if (frame.RefusedUnderClassFind()) return 0;
    options->SetFindConnectedCoplaxis(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetFindCreateRelations(ZEM::SessionHandle* handle,
                                                                 ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindCreateRelations", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return false;
    return options->GetCreateRelations();
  });
}

// No update-state test stands between the options check and the store, so this flag can change in
// any state, also under the class-based find. The same holds for the prefer-symmetry and
// exact-match flags below.
void ImplementationSessionSettings::OptionSetFindCreateRelations(ZEM::SessionHandle* handle,
                                                                 bool value,
                                                                 ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindCreateRelations", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    options->SetCreateRelations(value);
    return 0;
  });
}

double ImplementationSessionSettings::OptionGetFindMinimumOffsetSizeRatio(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<double>("OptionGetFindMinimumOffsetSizeRatio", result, 0.0, [&]() -> double {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0.0;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0.0;
    return options->GetMinimumOffsetSizeRatio();
  });
}

void ImplementationSessionSettings::OptionSetFindMinimumOffsetSizeRatio(ZEM::SessionHandle* handle,
                                                                        double value,
                                                                        ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindMinimumOffsetSizeRatio", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The full test is used, so the ratio is locked under every algorithm when the update state
    // forbids changes. A refused call does not reach the options.
    if (frame.RefusedByUpdateState()) return 0;
    options->SetMinimumOffsetSizeRatio(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetFindPreferSymmetry(ZEM::SessionHandle* handle,
                                                                ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindPreferSymmetry", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return false;
    return options->GetPreferSymmetry();
  });
}

void ImplementationSessionSettings::OptionSetFindPreferSymmetry(ZEM::SessionHandle* handle,
                                                                bool value,
                                                                ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindPreferSymmetry", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    options->SetPreferSymmetry(value);
    return 0;
  });
}

// The fallback is true, as for the coplaxis search, so a missing session looks like the setting
// being on unless the result is read.
bool ImplementationSessionSettings::OptionGetFindRPFTopols(ZEM::SessionHandle* handle,
                                                           ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindRPFTopols", result, true, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return true;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return true;
    return options->GetFindRPFTopols();
  });
}

void ImplementationSessionSettings::OptionSetFindRPFTopols(ZEM::SessionHandle* handle, bool value,
                                                           ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindRPFTopols", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    if (frame.RefusedUnderClassFind()) return 0;
    options->SetFindRPFTopols(value);
    return 0;
  });
}

ZEM::FindRectangularPatternOccurrencesType
ImplementationSessionSettings::OptionGetFindRectangularPatternOccurrencesType(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::FindRectangularPatternOccurrencesType>(
      "OptionGetFindRectangularPatternOccurrencesType", result,
      ZEM::FindRectangularPatternOccurrencesTypeAll,
      [&]() -> ZEM::FindRectangularPatternOccurrencesType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure))
          return ZEM::FindRectangularPatternOccurrencesTypeAll;
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::FindRectangularPatternOccurrencesTypeAll;
        return options->GetFindRectangularPatternOccurrencesType();
      });
}

void ImplementationSessionSettings::OptionSetFindRectangularPatternOccurrencesType(
    ZEM::SessionHandle* handle, ZEM::FindRectangularPatternOccurrencesType value,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindRectangularPatternOccurrencesType", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The state is asked for any algorithm here, whereas the RPF setting above asks it only under
    // the class-based find. The two guards are not interchangeable, even though the setters
    // otherwise look alike.
    if (frame.RefusedByUpdateState()) return 0;
    options->SetFindRectangularPatternOccurrencesType(value);
    return 0;
  });
}

ZEM::SelfSymmetricBehaviourType ImplementationSessionSettings::OptionGetFindSelfSymmetricBehaviour(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::SelfSymmetricBehaviourType>(
      "OptionGetFindSelfSymmetricBehaviour", result, ZEM::SelfSymmetricBehaviourTypeAutomatic,
      [&]() -> ZEM::SelfSymmetricBehaviourType {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure))
          return ZEM::SelfSymmetricBehaviourTypeAutomatic;
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::SelfSymmetricBehaviourTypeAutomatic;
        // Success is stored outright, so a code left in the caller's variable by an earlier call
        // does not survive a good read. The line stands after both failure exits and so cannot
        // cover their codes. The other getters here do not write success themselves.
        frame.Result() = ZEM::ResultTypeSuccess;
        return options->GetSelfSymmetricBehaviour();
      });
}

void ImplementationSessionSettings::OptionSetFindSelfSymmetricBehaviour(
    ZEM::SessionHandle* handle, ZEM::SelfSymmetricBehaviourType value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindSelfSymmetricBehaviour", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    // Success is stored before the remaining tests, so that a refusal overwrites it with its own
    // code. Stored after a refusal it would hide the reason.
    frame.Result() = ZEM::ResultTypeSuccess;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // With another algorithm chosen the code is ResultTypeNotApplicable, even when the update
    // state would forbid the change too.
    if (frame.RefusedUnlessClassFind()) return 0;
    if (frame.RefusedByUpdateState()) return 0;
    options->SetSelfSymmetricBehaviour(value);
    return 0;
  });
}

ZEM::ShellLikeMode ImplementationSessionSettings::OptionGetFindShellLikeMode(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::ShellLikeMode>("OptionGetFindShellLikeMode", result, ZEM::ShellLikeModeOff,
                                     [&]() -> ZEM::ShellLikeMode {
                                       ImplementationFrame frame(handle, result);
                                       if (frame.NoSession(ZEM::ResultTypeFailure))
                                         return ZEM::ShellLikeModeOff;
                                       const GeometricFindOptions* options = FindOptions(frame);
                                       if (options == nullptr) return ZEM::ShellLikeModeOff;
                                       return options->GetShellLikeMode();
                                     });
}

void ImplementationSessionSettings::OptionSetFindShellLikeMode(ZEM::SessionHandle* handle,
                                                               ZEM::ShellLikeMode value,
                                                               ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindShellLikeMode", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The class-find test reads the algorithm from the session's options, so it has a real answer
    // only once they are known to exist. Without options it would answer false, which is why the
    // options check above has to report that case.
    if (frame.RefusedUnderClassFind()) return 0;
    options->SetShellLikeMode(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetFindSimilarMatchAxes(ZEM::SessionHandle* handle,
                                                                  ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindSimilarMatchAxes", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return false;
    return options->GetSimilarMatchAxes();
  });
}

void ImplementationSessionSettings::OptionSetFindSimilarMatchAxes(ZEM::SessionHandle* handle,
                                                                  bool value,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindSimilarMatchAxes", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The value is held back only when two conditions meet: the class-based find is chosen and the
    // update state forbids changes. One of them alone does not stop it.
    if (frame.RefusedUnderClassFind()) return 0;
    options->SetSimilarMatchAxes(value);
    return 0;
  });
}

bool ImplementationSessionSettings::OptionGetFindSymmetryMatchExact(ZEM::SessionHandle* handle,
                                                                    ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindSymmetryMatchExact", result, false, [&]() -> bool {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return false;
    const GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return false;
    return options->GetSymmetryMatchExact();
  });
}

// This flag has no state test, while the similar-axes flag above has one, so the two cannot be
// assumed to change together: in a locked state under the class-based find this one is passed on
// and the other is refused.
void ImplementationSessionSettings::OptionSetFindSymmetryMatchExact(ZEM::SessionHandle* handle,
                                                                    bool value,
                                                                    ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindSymmetryMatchExact", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    options->SetSymmetryMatchExact(value);
    return 0;
  });
}

ZEM::FoundRelationshipCallback ImplementationSessionSettings::OptionGetFoundRelationshipCallback(
    ZEM::SessionHandle* handle, ZEM::ResultType* result) {
  return Guarded<ZEM::FoundRelationshipCallback>(
      "OptionGetFoundRelationshipCallback", result, ZEM::FoundRelationshipCallback{nullptr},
      [&]() -> ZEM::FoundRelationshipCallback {
        ImplementationFrame frame(handle, result);
        if (frame.NoSession(ZEM::ResultTypeFailure)) return ZEM::FoundRelationshipCallback{nullptr};
        const GeometricFindOptions* options = FindOptions(frame);
        if (options == nullptr) return ZEM::FoundRelationshipCallback{nullptr};
        return options->GetFoundRelationshipCallback();
      });
}

void ImplementationSessionSettings::OptionSetFoundRelationshipCallback(
    ZEM::SessionHandle* handle, ZEM::FoundRelationshipCallback value, ZEM::ResultType* result) {
  Guarded<int>("OptionSetFoundRelationshipCallback", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession(ZEM::ResultTypeFailure)) return 0;
    // Binding the reference is valid only because NoSession has just answered false; before that
    // test the pointer may be null.
    Interaction& session = *frame.GetSession();
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    // The callback is refused under the 2D profile solver. This test comes before the update
    // state, so under that solver the code is ResultTypeNotApplicable whatever the state is, and a
    // null callback is refused like any other.
    if (session.GetProfileSolverType() == ZEM::ProfileSolverType2D) {
      frame.Result() = ZEM::ResultTypeNotApplicable;
      return 0;
    }
    if (frame.RefusedUnderClassFind()) return 0;
    options->SetFoundRelationshipCallback(value);
    return 0;
  });
}

void ImplementationOptionObjects::OptionSetFindCoplaxisReferences(ZEM::SessionHandle* handle,
                                                                  const ZEM::Array<int>& references,
                                                                  ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindCoplaxisReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    // The state is asked before the tags are looked up, so a refused call reports the update
    // manager's code even when the array also holds a bad tag.
    if (options == nullptr || frame.RefusedUnderClassFind()) return 0;
    std::vector<Reference*> coplaxis;
    if (ReferencesOfTags(frame, references, coplaxis)) options->SetCoplaxisReferences(coplaxis);
    return 0;
  });
}

int ImplementationOptionObjects::OptionGetFindCoplaxisReferences(ZEM::SessionHandle* handle,
                                                                 ZEM::Array<int>* references,
                                                                 ZEM::ResultType* result) {
  return Guarded<int>("OptionGetFindCoplaxisReferences", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    return options != nullptr ? HandReferences(options->GetCoplaxisReferences(), references) : 0;
  });
}

void ImplementationOptionObjects::OptionSetFindEntitiesToExclude(
    ZEM::SessionHandle* handle, const ZEM::Array<ZEM::Array<int>>& entities,
    ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindEntitiesToExclude", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    // The tags are processed before any refusal, so a call that is then turned away has already
    // been through this step. Without a session, or with keep set, Inputs builds its support
    // object on a null session instead.
    frame.Inputs().ProcessInputLithocoreTags(entities);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr || frame.RefusedUnderClassFind()) return 0;
    // One inner list is made for each entry, empty ones too, so positions are kept: the groups (4,
    // 8), () and (6) give three lists of sizes 2, 0 and 1. The tags are copied as numbers and not
    // looked up here, so an unknown tag is not refused at this point.
    std::vector<std::vector<int>> lists(static_cast<size_t>(entities.GetSize()));
    for (int i = 0; i < entities.GetSize(); ++i)
      for (int j = 0; j < entities[i].GetSize(); ++j) lists[i].push_back(entities[i][j]);
    options->SetTagsOfEntitiesToExcludeFromFind(lists);
    return 0;
  });
}

void ImplementationOptionObjects::OptionGetFindEntitiesToExclude(
    ZEM::SessionHandle* handle, ZEM::Array<ZEM::Array<int>>& entities, ZEM::ResultType* result) {
  Guarded<int>("OptionGetFindEntitiesToExclude", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return 0;
    std::vector<std::vector<int>> lists;
    options->GetTagsOfEntitiesToExcludeFromFind(lists);
    // The caller's array is emptied only after the options have been read, so without a session or
    // options it keeps its old contents.
    entities.RemoveAll();
    for (const std::vector<int>& list : lists) {
      // The inner array is built anew for each list, so the tags of one group cannot run into the
      // next. An empty list still adds an entry, which keeps the positions equal to those of the
      // options' lists.
      ZEM::Array<int> inner;
      for (int tag : list) inner.Add(tag);
      entities.Add(inner);
    }
    return 0;
  });
}

// One call covers two settings: the use-all flag and, when an array is given, the lists of
// references. A null array and an empty one differ: null changes the flag alone and leaves both
// lists, while an empty array hands the options two empty lists.
void ImplementationOptionObjects::OptionSetFindVirtualGeoms(ZEM::SessionHandle* handle, bool useAll,
                                                            const ZEM::Array<int>* references,
                                                            ZEM::ResultType* result) {
  Guarded<int>("OptionSetFindVirtualGeoms", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr || frame.RefusedUnderClassFind()) return 0;
    std::vector<Reference*> given;
    // Tags are checked before anything is stored, so a bad one leaves the options as they were.
    if (references != nullptr && !ReferencesOfTags(frame, *references, given)) return 0;
    options->SetUseAllVirtualGeoms(useAll);
    if (references == nullptr) return 0;
    // References on a body are local to it; the others hold for every body.
    std::vector<Reference*> local, global;
    for (Reference* reference : given) {
      // Whether a reference is local is worked out from the parent body of its entity, not taken
      // from the caller. Given tags 5, 9 and 7 where only the entity of 9 has a valid body, local
      // gets 9 and global gets 5 and 7, in that order.
      const ZEMBody body = frame.GetSession()->EntityGetParentBody(reference->GetEntityTag());
      (body.IsValid() ? local : global).push_back(reference);
    }
    // Both lists are handed over, even when one is empty, so that a reference stored as local by
    // an earlier call does not stay behind when this call has no local ones.
    options->SetLocalVirtualGeoms(local);
    options->SetGlobalVirtualGeoms(global);
    return 0;
  });
}

// The return is the use-all flag, not a sign that references were found, and it is true when the
// session or its options are missing. The array is optional and is filled only when the options
// exist.
bool ImplementationOptionObjects::OptionGetFindVirtualGeoms(ZEM::SessionHandle* handle,
                                                            ZEM::Array<int>* references,
                                                            ZEM::ResultType* result) {
  return Guarded<bool>("OptionGetFindVirtualGeoms", result, true, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return true;
    GeometricFindOptions* options = FindOptions(frame);
    if (options == nullptr) return true;
    if (references != nullptr) {
      const std::vector<Reference*>& local = options->GetLocalVirtualGeoms();
      const std::vector<Reference*>& global = options->GetGlobalVirtualGeoms();
      references->RemoveAll();
      references->Reserve(static_cast<int>(local.size() + global.size()));
      // Local references come first, so the order can differ from the one given to the setter: 5,
      // 9, 7 with only 9 on a body reads back as 9, 5, 7. The array does not show which of the two
      // lists a tag came from.
      for (const Reference* reference : local) references->Add(reference->GetTag());
      for (const Reference* reference : global) references->Add(reference->GetTag());
    }
    return options->GetUseAllVirtualGeoms();
  });
}

}  // namespace ZEMUNIT015
