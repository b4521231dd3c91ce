// Edits of features together with their siblings: deletion, dormancy, identifiers, removal and
// restoration of topology and new unders, each split per body, with emptied siblings cleaned up
// and the group's sibling flags rewritten afterwards.
#include <zem/StaticData.h>

#include <set>

#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/FeatureRemoveTopolsParameters.h"
#include "toolkit/FeatureRestoreTopolsParameters.h"
#include "toolkit/FeatureSetUndersParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMFeatureSiblings.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::CanonicalCountOf;
using kwmdetail::Options1;
using kwmdetail::ScopedCallJournal;
using kwmdetail::Siblings;
using kwmdetail::TakeArray;
using kwmdetail::WriteVersion;

namespace {

// The code of the call is ignored. The class starts as null, so a call that writes no class counts
// as a feature that is gone.
bool StillExists(ZEM::Version version, int32_t feature) {
  KWM_options_s options = Options1(version);
  int itemClass = KWM_CLASS_null;
  KWM_ITEM_ask_class(feature, &options, &itemClass);
  return itemClass != KWM_CLASS_null;
}

void SetResult(ZEM::ResultType* result, int32_t code) {
  if (result) *result = static_cast<ZEM::ResultType>(code);
}

// Each of the three translations knows its own errors and turns the rest into 5. For example 18051
// gives 5 here but 51 in RestoreResult and SetUndersResult, while 18029, 18050 and 18512 share the
// answer 1.
int32_t RemoveResult(int32_t error) {
  switch (error) {
    case 0:
      return 0;
    case 18028:
      return 49;
    case 18029:
    case 18050:
    case 18512:
      return 1;
    default:
      return 5;
  }
}

// 18058 and 18502 have answers of their own here, 54 and 55; in the other two translations they
// fall to 5.
int32_t RestoreResult(int32_t error) {
  switch (error) {
    case 0:
      return 0;
    case 18056:
      return 53;
    case 18028:
      return 49;
    case 18051:
      return 51;
    case 18058:
      return 54;
    case 18502:
      return 55;
    case 18505:
      return 52;
    default:
      return 5;
  }
}

// 18047 is told apart here alone, as 50.
int32_t SetUndersResult(int32_t error) {
  switch (error) {
    case 0:
      return 0;
    case 18051:
      return 51;
    case 18028:
      return 49;
    case 18047:
      return 50;
    case 18056:
      return 53;
    case 18505:
      return 52;
    default:
      return 5;
  }
}

}  // namespace

// Deletes this one feature and leaves its siblings on other bodies in place.
bool KWMUtils::FeatDelete(int32_t feature) { return KWM_FEAT_delete(feature) == 0; }

// Stops at the first sibling that cannot be deleted. Those before it stay deleted, so false can
// mean a partly deleted group.
bool KWMUtils::FeatDeleteWithSiblings(int32_t feature, FeatureMultipleBodyParameters& params) {
  for (int32_t sibling : Siblings(params, feature))
    if (KWM_FEAT_delete(sibling) != 0) return false;
  return true;
}

bool KWMUtils::FeatSetDormant(int32_t feature, bool dormant,
                              FeatureMultipleBodyParameters& params) {
  // As with deletion, a failure ends the loop and the siblings already switched keep their new
  // state.
  for (int32_t sibling : Siblings(params, feature))
    if (KWM_FEAT_set_dormant(sibling, dormant ? 1 : 0) != 0) return false;
  return true;
}

bool KWMUtils::FeatSetIdentifier(ZEM::Version version, int32_t feature, int32_t identifier,
                                 FeatureMultipleBodyParameters& params) {
  // The whole group gets the same identifier, which FeatRestoreTopols and FeatSetUnders also hand
  // to each sibling they create.
  for (int32_t sibling : Siblings(params, feature)) {
    KWM_options_s options{2, ToolkitVersion(version)};
    ScopedCallJournal journal("KWM_FEAT_set_identifier");
    if (KWM_FEAT_set_identifier(sibling, identifier, &options) != 0) return false;
  }
  return true;
}

// Works in two phases: the scan marks the features to go, and the deletion starts after the last
// body. Sibling lists and counts are thus asked while the whole group still exists, and a failing
// query returns before anything was deleted.
bool KWMUtils::DeleteFeatures(FeatureMultipleBodyParameters& params) {
  const int32_t corner = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  LXUtils lx;
  std::vector<int32_t> marked;
  for (const ZEMBody& body : params.m_bodies) {
    if (!body.IsValid()) continue;
    std::vector<int32_t> features;
    if (!PartFindFeats(body.GetTag(), 0, features)) return false;
    for (int32_t feature : features) {
      // A definition of 0 means there is no such attribute to look for, and the filter is off.
      // Otherwise a feature that carries the attribute is kept.
      if (corner != 0) {
        std::vector<int32_t> attribs;
        lx.EntityAskAttribs(feature, corner, attribs);
        if (!attribs.empty()) continue;
      }
      // An unflagged feature is kept even when it is empty.
      if (!FeatSiblingFlag(params, feature)) continue;
      int32_t count = 0;
      int32_t second = 0;
      if (FeatAskNCanonical(params.m_version, feature, count, second, nullptr) !=
          ZEM::ResultTypeSuccess)
        return false;
      // Remaining canonical topology keeps the feature.
      if (count != 0) continue;
      // A list of one means that the feature has no other sibling, and then it goes without a look
      // at its unders. With further siblings it goes only if it has no unders either.
      if (Siblings(params, feature).size() == 1) {
        marked.push_back(feature);
        continue;
      }
      int n = 0;
      int* unders = nullptr;
      int* groups = nullptr;
      const int32_t code = KWM_FEAT_ask_unders(feature, &n, &unders, &groups);
      // The lists themselves are not needed, just the count n; they are taken over so that the
      // toolkit's arrays are not left behind.
      TakeArray(n, unders);
      TakeArray(n, groups);
      if (code != 0) return false;
      if (n == 0) marked.push_back(feature);
    }
  }
  // Codes are not collected here, so the answer true says that the scan was completed.
  for (int32_t feature : marked) KWM_FEAT_delete(feature);
  return true;
}

bool KWMUtils::FeatRemoveTopols(ZEM::Version version, int32_t feature,
                                const std::vector<int32_t>& topols,
                                const KWM_FEAT_remove_topols_o_s* options,
                                FeatureMultipleBodyParameters& params, ZEM::ResultType* result) {
  // One request per body, keyed by the body, each naming in m_target the sibling to edit.
  std::map<int32_t, FeatureRemoveTopolsParameters> requests;
  if (!SplitRemoveTopolsRequest(feature, version, params, topols, options, requests)) {
    SetResult(result, 5);
    return false;
  }
  // Listed before the edits, because afterwards the feature may no longer exist to ask for its
  // group.
  const std::vector<int32_t> siblings = Siblings(params, feature);

  bool answer = true;
  for (auto& [body, request] : requests) {
    KWM_FEAT_remove_topols_o_s* own = request.GetOptions();
    WriteVersion(version, own);
    int32_t code = 0;
    {
      ScopedCallJournal journal("KWM_FEAT_remove_topols");
      code =
          KWM_FEAT_remove_topols(request.m_target, static_cast<int>(request.m_topols.size()),
                                 request.m_topols.empty() ? nullptr : request.m_topols.data(), own);
    }
    // Each body overwrites the result of the one before. As the loop ends at the first failure,
    // the failing code is the one that stays.
    SetResult(result, RemoveResult(code));
    if (code != 0) {
      answer = false;
      // Leaves the loop but not the method: bodies handled earlier have changed, so the clean-up
      // and the flags below are still due.
      break;
    }
  }

  // A sibling left alone on its body without canonical topology goes, when it is flagged.
  for (int32_t sibling : siblings) {
    // The edits above may have removed the sibling, and a dead tag must not be asked about its
    // group.
    if (!StillExists(version, sibling)) continue;
    // The group is asked anew for each sibling, since both the edits and the deletions in this
    // loop change who is left.
    FeatureMultipleBodyParameters fresh = params.Fresh();
    if (Siblings(fresh, sibling).size() != 1 || !FeatSiblingFlag(fresh, sibling) ||
        CanonicalCountOf(version, sibling) != 0)
      continue;
    if (KWM_FEAT_delete(sibling) != 0) {
      SetResult(result, 5);
      return false;
    }
  }
  // The clean-up may have deleted the feature itself, and then there is no tag left to reach the
  // group by.
  if (StillExists(version, feature)) RefreshSiblingFlags(params, feature);
  return answer;
}

void KWMUtils::FeatRestoreTopols(ZEM::Version version, int32_t feature,
                                 const std::vector<int32_t>& topols,
                                 const std::vector<int32_t>& values,
                                 const KWM_FEAT_restore_topols_o_s* options,
                                 FeatureMultipleBodyParameters& params, ZEM::ResultType* result) {
  std::vector<int32_t> ownTopols;
  std::vector<int32_t> ownValues;
  FeatAskTopols(feature, params, ownTopols, ownValues);
  int32_t canonical = 0;
  int32_t canonicalUnders = 0;
  FeatAskCanonical(version, feature, params, canonical, canonicalUnders, result);

  // The values in use after the restoration must fit the canonical count; 0 is not counted as a
  // value. With own values 1, 2 and 0 and new values 2 and 3 the distinct ones are 1, 2 and 3: a
  // count of 3 passes, a count of 2 gives 53 before anything is changed.
  std::set<int32_t> distinct(ownValues.begin(), ownValues.end());
  distinct.insert(values.begin(), values.end());
  distinct.erase(0);
  if (static_cast<int32_t>(distinct.size()) > canonical) {
    SetResult(result, 53);
    return;
  }

  std::map<int32_t, FeatureRestoreTopolsParameters> requests;
  if (!SplitRestoreTopolsRequest(feature, version, params, topols, values, options, requests)) {
    SetResult(result, 5);
    return;
  }
  for (auto& [body, request] : requests) {
    const int n = static_cast<int>(request.m_topols.size());
    const int* t = request.m_topols.empty() ? nullptr : request.m_topols.data();
    const int* v = request.m_values.empty() ? nullptr : request.m_values.data();
    int32_t sibling = 0;
    // A body that already has a sibling gets the topology restored on it; for a body without one,
    // a new sibling is made further down.
    if (FeatAskSiblingInBody(params, body, feature, sibling, true)) {
      // The call gets a local copy with the version written into it, so the request's own options
      // stay unchanged, and there are defaults when the request has none.
      KWM_FEAT_restore_topols_o_s copy{1, 0, 0, nullptr};
      if (KWM_FEAT_restore_topols_o_s* own = request.GetOptions()) copy = *own;
      WriteVersion(version, &copy);
      int32_t code = 0;
      {
        ScopedCallJournal journal("KWM_FEAT_restore_topols");
        code = KWM_FEAT_restore_topols(sibling, n, t, v, &copy);
      }
      // A caller that passes result stops at the first failing body; with null the remaining
      // bodies are still tried.
      if (result) {
        SetResult(result, RestoreResult(code));
        if (code != 0) return;
      }
      continue;
    }
    const int32_t identifier = FeatAskIdentifier(feature);
    // The result may still hold a failure of FeatAskCanonical, or the 1 of an earlier body where
    // no feature was made. In both cases no further sibling is created.
    if (result && *result != ZEM::ResultTypeSuccess) return;
    // The new sibling takes over the type, the identifier and both canonical counts of the
    // feature, so that it matches the group.
    KWM_TOPOL_make_feat_o_s make{4,
                                 ToolkitVersion(version),
                                 0,
                                 nullptr,
                                 nullptr,
                                 canonicalUnders,
                                 FeatAskType(version, feature),
                                 0,
                                 nullptr,
                                 nullptr};
    // Stays 0 unless the toolkit hands back a feature, and that is the test for success here, not
    // the code of the call.
    int made = 0;
    {
      ScopedCallJournal journal("KWM_TOPOL_make_feat");
      KWM_TOPOL_make_feat(n, t, v, canonical, identifier, &make, &made);
    }
    if (made == 0) SetResult(result, 1);
  }
  RefreshSiblingFlags(params, feature);
}

void KWMUtils::FeatSetUnders(ZEM::Version version, int32_t feature, int32_t canonicalCount,
                             FeatureMultipleBodyParameters& params,
                             const KWM_FEAT_set_unders_o_s* options, ZEM::ResultType* result) {
  std::map<int32_t, FeatureSetUndersParameters> withTarget;
  std::map<int32_t, FeatureSetUndersParameters> withoutSibling;
  if (!SplitSetUndersRequest(feature, version, params, canonicalCount, options, withTarget,
                             withoutSibling))
    return;
  // Identifier and type are read before anything is edited, because the last loop may delete the
  // feature.
  const int32_t identifier = FeatAskIdentifier(feature);
  const int32_t type = FeatAskType(version, feature);

  // Bodies that need a new sibling come first, so a failure here returns before an existing
  // sibling was touched.
  for (auto& [body, request] : withoutSibling) {
    // The make options point into the vectors of the request, which must stay alive and unchanged
    // until TopolMakeFeat returns.
    KWM_TOPOL_make_feat_o_s make{4,
                                 0,
                                 static_cast<int>(request.m_newUnders.size()),
                                 request.m_newUnders.empty() ? nullptr : request.m_newUnders.data(),
                                 request.m_newLabels.empty() ? nullptr : request.m_newLabels.data(),
                                 canonicalCount,
                                 type,
                                 0,
                                 nullptr,
                                 nullptr};
    // The new sibling starts without topology and with a canonical count of 0; it consists of its
    // unders alone.
    if (TopolMakeFeat(params, {}, {}, 0, identifier, &make) == 0) {
      SetResult(result, 5);
      return;
    }
  }

  for (auto& [body, request] : withTarget) {
    const int32_t sibling = request.m_target;
    // A body without a sibling of the feature has nothing to change.
    if (sibling == 0) continue;
    if (request.m_newUnders.empty() && FeatSiblingFlag(params, sibling)) {
      int n = 0;
      int* unders = nullptr;
      int* groups = nullptr;
      const int32_t code = KWM_FEAT_ask_unders(sibling, &n, &unders, &groups);
      const std::vector<int32_t> current = TakeArray(n, unders);
      TakeArray(n, groups);
      if (code == 0) {
        // The sibling's last under goes: the sibling goes with it.
        if (current.size() == 1 && request.m_secondList.size() == 1 &&
            request.m_secondList.front() == current.front() && KWM_FEAT_delete(sibling) == 0)
          continue;
        SetResult(result, 5);
        return;
      }
    }
    KWM_FEAT_set_unders_o_s* own = request.GetOptions();
    WriteVersion(version, own);
    int32_t code = 0;
    {
      ScopedCallJournal journal("KWM_FEAT_set_unders");
      code = KWM_FEAT_set_unders(sibling, request.m_canonicalCount, own);
    }
    SetResult(result, SetUndersResult(code));
    // Stops at the first body that fails, with its translated code in result; bodies handled
    // before it keep their new unders.
    if (code != 0) return;
  }
  // If the feature was itself the sibling deleted above, there is nothing to refresh from.
  if (StillExists(version, feature)) RefreshSiblingFlags(params, feature);
}

}  // namespace ZEMUNIT015
