// Removing topologies from a toolkit feature, restoring topologies into it and changing its
// unders, each after the checks that keep a rigid or complex feature consistent; and the
// accessors of the three option objects. The edits leave everything as it was, with no code,
// for a missing session or missing options.
#include <kwm/kwm.h>

#include <algorithm>
#include <set>
#include <vector>

#include "api/FrontArrays.h"
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "edits/FeatureRemoveTopolsOptions.h"
#include "edits/FeatureRestoreTopolsOptions.h"
#include "edits/FeatureSetUndersOptions.h"
#include "edits/MakeFeatureOptions.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {
namespace {

bool Contains(const std::vector<int32_t>& values, int32_t value) {
  return std::find(values.begin(), values.end(), value) != values.end();
}

// The feature's parameters; null, with 5 stored, when its body has none.
FeatureMultipleBodyParameters* ParametersOf(Interaction* session, int32_t feature,
                                            ZEM::ResultType& result) {
  // The toolkit calls below take this object by reference, so each entry point returns on null
  // before dereferencing it. The stored code is then the only trace of the refusal.
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(feature);
  if (params == nullptr) result = ZEM::ResultTypeFailure;
  return params;
}

// A rigid feature's topologies, its unders and the given entities lie on one body or one part.
bool RefusedAcrossBodies(Interaction* session, int32_t feature,
                         FeatureMultipleBodyParameters& params,
                         const std::vector<int32_t>& given, ZEM::ResultType& result) {
  // Gathers what the feature already holds and adds the candidates, so the check sees the feature
  // as it would be after the edit. True means refused, the same sense as the validator's own
  // answer, and the validator also stores the code.
  std::vector<int32_t> topols, unders;
  KWMUtils::FeatAskTopolsCallback(session->GetVersion(), feature, params, topols);
  KWMUtils::FeatAskUndersCallback(session->GetVersion(), feature, params, unders);
  // The set folds duplicates: topologies 11 and 12, under 20 and given 12 and 30 give 11, 12, 20,
  // 30. An entity that is already part of the feature may therefore be given again without
  // counting twice.
  std::set<int> all(topols.begin(), topols.end());
  all.insert(unders.begin(), unders.end());
  all.insert(given.begin(), given.end());
  return Implementation::ValidateSharedBodyOrPart(session, all, result);
}

// The unders a rigid feature keeps after the change, the new ones included, are at most one.
bool RefusedRigidUnders(FeatureMultipleBodyParameters& params, int32_t feature,
                        const KWM_FEAT_set_unders_o_s& record) {
  // Works out the set of unders in advance, before the toolkit changes anything. When the unders
  // cannot be read, or the feature has none yet, there is nothing to add the new ones to and the
  // answer is false; the number of new unders on their own has already been limited by
  // ValidateUnderFeaturePart in the caller.
  std::vector<int32_t> current, labels;
  if (!KWMUtils::FeatAskUnders(feature, params, current, &labels) || current.empty())
    return false;
  // Each list in the record is a pointer with a count, copied here as a half-open range; a count
  // of 0 gives an empty vector that matches nothing.
  const std::vector<int32_t> deleteUnders(record.delete_unders,
                                          record.delete_unders + record.n_delete_unders);
  const std::vector<int32_t> deleteLabels(record.delete_labels,
                                          record.delete_labels + record.n_delete_labels);
  // Starting from the new unders and adding the survivors counts an under that is both old and new
  // once. With 20 as the current under, new 30 alone leaves 20 and 30 and is refused; new 30 with
  // 20 deleted leaves 30 and passes; new 20 leaves just 20 and passes.
  std::set<int32_t> remaining(record.new_unders, record.new_unders + record.n_new);
  for (size_t i = 0; i < current.size(); ++i) {
    // The label list may be shorter than the under list, and an under without a label then counts
    // as label 0. With unders 20 and 21 and the single label 7, under 21 gets 0, so a 0 among the
    // labels to delete matches it.
    const int32_t label = i < labels.size() ? labels[i] : 0;
    // An under is dropped when either its tag or its label is listed for deletion; it survives
    // only if neither list names it.
    if (!Contains(deleteUnders, current[i]) && !Contains(deleteLabels, label))
      remaining.insert(current[i]);
  }
  return remaining.size() > 1;
}

}  // namespace

// The shortest of the three edits: options, then parameters, then the toolkit call. The feature's
// type is not asked for, and neither the tool-face check nor the shared-body check runs here, so
// the toolkit's own answer in the frame's result decides the outcome.
void ImplementationFeatureTopology::FeatureRemoveTopols(ZEM::SessionHandle* handle, int feature,
                                                        const ZEM::Array<int>& topologies,
                                                        int options, ZEM::ResultType* result) {
  // The 0 returned on each path only satisfies the wrapper. The method is void, and its outcome
  // travels through the frame's result.
  Guarded("FeatureRemoveTopols", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(feature);
    frame.Inputs().ProcessInputLithocoreTags(topologies);
    Interaction* session = frame.GetSession();
    if (session == nullptr) return 0;
    auto* settings = frame.LookupAs<FeatureRemoveTopolsOptions>(options, ZEM::ResultTypeFailure);
    if (settings == nullptr) return 0;
    const KWM_FEAT_remove_topols_o_s record = settings->GetOptions();
    FeatureMultipleBodyParameters* params = ParametersOf(session, feature, frame.Result());
    if (params == nullptr) return 0;
    KWMUtils::FeatRemoveTopols(session->GetVersion(), feature,
                               FrontArrays::ToVector<int32_t>(topologies), &record, *params,
                               &frame.Result());
    return 0;
  });
}

// The two arrays are parallel, with one value for each topology. Everything that can refuse the
// edit is tested before the toolkit call, so a refusal leaves the feature unchanged; the one step
// after the call runs only on success.
void ImplementationFeatureTopology::FeatureRestoreTopols(ZEM::SessionHandle* handle, int feature,
                                                         const ZEM::Array<int>& topologies,
                                                         const ZEM::Array<int>& values,
                                                         int options, ZEM::ResultType* result) {
  Guarded("FeatureRestoreTopols", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(feature);
    frame.Inputs().ProcessInputLithocoreTags(topologies);
    Interaction* session = frame.GetSession();
    if (session == nullptr) return 0;
    // The current result is handed in as the code for a miss, so a failed lookup writes back what
    // was already there. The early return therefore reports no error of its own.
    auto* settings = frame.LookupAs<FeatureRestoreTopolsOptions>(options, frame.Result());
    if (settings == nullptr) return 0;  // nothing stored
    const std::vector<int32_t> topols = FrontArrays::ToVector<int32_t>(topologies);
    const std::vector<int32_t> second = FrontArrays::ToVector<int32_t>(values);
    // The type steers two later branches: a rigid feature gets the shared-body check before the
    // toolkit call, and a complex one loses its topology references after it. Other types that
    // pass the face check go through with neither.
    const int32_t type = KWMUtils::FeatAskType(session->GetVersion(), feature);
    const KWM_FEAT_restore_topols_o_s record = settings->GetOptions();
    // The steps go on only while the result the front preset is still 0.
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    // Topologies and values are paired by position, so three topologies with two values stop here,
    // before any check or toolkit call. Two empty arrays are equal in length and pass this test.
    if (topols.size() != second.size()) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    // No allowed set is given, so none of the restored faces is spared the structure tests. The
    // validator has stored its code by the time it answers true.
    if (Implementation::ValidateToolFeatureFaces(session, type, feature, topols, nullptr,
                                                 frame.Result()))
      return 0;
    FeatureMultipleBodyParameters* params = ParametersOf(session, feature, frame.Result());
    if (params == nullptr) return 0;
    // This check reads the feature's present topologies and unders through the parameters, so it
    // has to follow the null test above.
    if (type == MakeFeatureOptions::kRigidToken &&
        RefusedAcrossBodies(session, feature, *params, topols, frame.Result()))
      return 0;
    KWMUtils::FeatRestoreTopols(session->GetVersion(), feature, topols, second, &record, *params,
                                &frame.Result());
    // Waits for the toolkit's success, because destroying references cannot be undone here: a
    // failed restore must leave the session's references on these faces in place.
    if (frame.Result() == ZEM::ResultTypeSuccess && type == MakeFeatureOptions::kComplexToken)
      Implementation::DestroyTopologyReferences(session, topols);
    return 0;
  });
}

// Both the deletions and the new unders come from the options record. A rigid feature passes
// through up to three checks, a complex one only through the first, and any other type is turned
// away before the toolkit is called.
void ImplementationFeatureTopology::FeatureSetUnders(ZEM::SessionHandle* handle, int feature,
                                                     int canonicalCount, int options,
                                                     ZEM::ResultType* result) {
  Guarded("FeatureSetUnders", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    frame.Inputs().ProcessInputLithocoreTags(feature);
    Interaction* session = frame.GetSession();
    if (session == nullptr) return 0;
    auto* settings = frame.LookupAs<FeatureSetUndersOptions>(options, frame.Result());
    if (settings == nullptr) return 0;  // nothing stored
    if (frame.Result() != ZEM::ResultTypeSuccess) return 0;
    const int32_t type = KWMUtils::FeatAskType(session->GetVersion(), feature);
    const KWM_FEAT_set_unders_o_s record = settings->GetOptions();
    // Looks at the new unders alone: for a rigid feature it refuses more than one, or a face
    // outside the feature's part. Whether a new under fits with those already there is settled
    // further down, once the parameters are known.
    if (Implementation::ValidateUnderFeaturePart(session, type, feature, record.n_new,
                                                 record.new_unders, frame.Result()))
      return 0;
    FeatureMultipleBodyParameters* params = ParametersOf(session, feature, frame.Result());
    if (params == nullptr) return 0;
    if (type == MakeFeatureOptions::kRigidToken) {
      // With no new unders the record can only delete, which neither raises the number of unders
      // nor brings in another body, so both rigid checks are skipped.
      if (record.n_new >= 1) {
        // This helper only answers and stores no code, unlike RefusedAcrossBodies below, so the
        // code is set here.
        if (RefusedRigidUnders(*params, feature, record)) {
          frame.Result() = ZEM::ResultTypeObjectNotFound;
          return 0;
        }
        const std::vector<int32_t> added(record.new_unders, record.new_unders + record.n_new);
        if (RefusedAcrossBodies(session, feature, *params, added, frame.Result())) return 0;
      }
    } else if (type != MakeFeatureOptions::kComplexToken) {
      frame.Result() = ZEM::ResultTypeObjectNotFound;
      return 0;
    }
    KWMUtils::FeatSetUnders(session->GetVersion(), feature, canonicalCount, *params, &record,
                            &frame.Result());
    // A coordinate system tied to the feature is brought up to date from it once the unders have
    // been set. The step does not depend on the toolkit's result, and a feature without such a
    // system skips it.
    if (CoordinateSystem* system = session->FindCoordinateSystem(feature, nullptr))
      system->UpdateFromFeature();
    return 0;
  });
}

namespace {

// The edge list of either topology option class: both record their edges alike.
const std::vector<int32_t>* EdgesOf(ImplementationFrame& frame, int options) {
  // The first lookup may leave a code although the second one succeeds, as with a tag of restore
  // options. The earlier result is therefore kept and put back when either class matches; if
  // neither does, failure is stored. The pointer returned refers to the list inside the options
  // object, so callers copy from it at once and do not keep it.
  const ZEM::ResultType before = frame.Result();
  const std::vector<int32_t>* edges = nullptr;
  if (auto* remove = frame.LookupAs<FeatureRemoveTopolsOptions>(options))
    edges = &remove->GetBoundaryEdges();
  else if (auto* restore = frame.LookupAs<FeatureRestoreTopolsOptions>(options))
    edges = &restore->GetNonBoundaryEdges();
  frame.Result() = edges != nullptr ? before : ZEM::ResultTypeFailure;
  return edges;
}

// The accessor frame: no session or options of the class answer 5; the body runs on them.
template <class T, class Body>
void WithOptionsOf(ZEM::SessionHandle* handle, int options, ZEM::ResultType* result,
                   Body&& body) {
  // The frame outlives the body, which may still write its result. T must be named by the caller,
  // while the body's type is deduced. On a miss the body does not run, so a getter leaves its
  // output arrays and a setter its options untouched.
  ImplementationFrame frame(handle, result);
  if (frame.NoSession()) return;
  if (T* settings = frame.LookupAs<T>(options, ZEM::ResultTypeFailure)) body(frame, *settings);
}

}  // namespace

// Goes through EdgesOf and not WithOptionsOf because a tag of either the remove or the restore
// options is accepted here.
void ImplementationFeatureTopology::FeatureRemoveTopolsOptionsGetBoundaryEdges(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>& edges, ZEM::ResultType* result) {
  Guarded("FeatureRemoveTopolsOptionsGetBoundaryEdges", result, 0, [&] {
    ImplementationFrame frame(handle, result);
    if (frame.NoSession()) return 0;
    if (const std::vector<int32_t>* stored = EdgesOf(frame, options))
      FrontArrays::Refill(*stored, edges);
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureRemoveTopolsOptionsSetBoundaryEdges(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& edges,
    ZEM::ResultType* result) {
  Guarded("FeatureRemoveTopolsOptionsSetBoundaryEdges", result, 0, [&] {
    WithOptionsOf<FeatureRemoveTopolsOptions>(
        handle, options, result, [&](ImplementationFrame& frame, auto& settings) {
          frame.Inputs().ProcessInputLithocoreTags(edges);
          settings.SetBoundaryEdges(FrontArrays::ToVector<int32_t>(edges));
        });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureRestoreTopolsOptionsSetNonBoundaryEdges(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& edges,
    ZEM::ResultType* result) {
  Guarded("FeatureRestoreTopolsOptionsSetNonBoundaryEdges", result, 0, [&] {
    WithOptionsOf<FeatureRestoreTopolsOptions>(
        handle, options, result, [&](ImplementationFrame& frame, auto& settings) {
          frame.Inputs().ProcessInputLithocoreTags(edges);
          // An empty array leaves the stored edges as they are, so it cannot be used to clear
          // them. The setter for boundary edges above differs: it passes an empty list on.
          if (edges.GetSize() > 0) settings.SetNonBoundaryEdges(FrontArrays::ToVector<int32_t>(edges));
        });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsGetDeleteLabels(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>& labels, ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsGetDeleteLabels", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result,
        [&](ImplementationFrame&, auto& settings) { FrontArrays::Refill(settings.GetDeleteLabels(), labels); });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsGetDeleteUnders(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>& unders, ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsGetDeleteUnders", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result,
        [&](ImplementationFrame&, auto& settings) { FrontArrays::Refill(settings.GetDeleteUnders(), unders); });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsGetNewUnders(
    ZEM::SessionHandle* handle, int options, ZEM::Array<int>& unders, ZEM::Array<int>& labels,
    ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsGetNewUnders", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result, [&](ImplementationFrame& frame, auto& settings) {
          // Tested once ahead of both refills, so unders and labels are filled together or both
          // left alone.
          if (frame.Result() != ZEM::ResultTypeSuccess) return;
          FrontArrays::Refill(settings.GetNewUnders(), unders);
          FrontArrays::Refill(settings.GetNewLabels(), labels);
        });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsSetDeleteLabels(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& labels,
    ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsSetDeleteLabels", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result, [&](ImplementationFrame&, auto& settings) {
          // Labels are plain integers and not entity tags, so they skip the tag processing that
          // the under lists go through.
          settings.SetDeleteLabels(FrontArrays::ToVector<int32_t>(labels));
        });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsSetDeleteUnders(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& unders,
    ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsSetDeleteUnders", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result, [&](ImplementationFrame& frame, auto& settings) {
          // Unders named for deletion are only processed as tags; the face test is kept for new
          // unders.
          frame.Inputs().ProcessInputLithocoreTags(unders);
          settings.SetDeleteUnders(FrontArrays::ToVector<int32_t>(unders));
        });
    return 0;
  });
}

void ImplementationFeatureTopology::FeatureSetUndersOptionsSetNewUnders(
    ZEM::SessionHandle* handle, int options, const ZEM::Array<int>& unders,
    const ZEM::Array<int>& labels, ZEM::ResultType* result) {
  Guarded("FeatureSetUndersOptionsSetNewUnders", result, 0, [&] {
    WithOptionsOf<FeatureSetUndersOptions>(
        handle, options, result, [&](ImplementationFrame& frame, auto& settings) {
          frame.Inputs().ProcessInputLithocoreTags(unders);
          // True means refused, with the code already stored. Returning before the setter keeps
          // the new unders and labels that the options held earlier.
          if (Implementation::ValidateUnderFaces(frame.GetSession(), unders, frame.Result()))
            return;
          settings.SetNewUnders(FrontArrays::ToVector<int32_t>(unders),
                                FrontArrays::ToVector<int32_t>(labels));
        });
    return 0;
  });
}

}  // namespace ZEMUNIT015
