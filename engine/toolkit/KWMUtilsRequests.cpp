// Splitting one request for a sibling group into one request per body, making features body by
// body, and rewriting the sibling flags of a group after a change.
#include <algorithm>

#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/FeatureRemoveTopolsParameters.h"
#include "toolkit/FeatureRestoreTopolsParameters.h"
#include "toolkit/FeatureSetUndersParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"
#include "toolkit/MakeFeatureParameters.h"

namespace ZEMUNIT015 {

namespace {

// The body of a topol in a split: in multi-body mode each topol's own, otherwise the one cached
// body.
class BodyFinder {
 public:
  // In single-body mode a valid cached body answers for every topol, even one that lies elsewhere;
  // in multi-body mode the cache is ignored.
  BodyFinder(ZEM::Version version, bool multiBody, ZEMBody cached)
      : m_version(version), m_multiBody(multiBody), m_cached(cached) {}
  int32_t operator()(int32_t entity) {
    return KWMUtils::EntityOwningBodyCached(m_version, entity, m_multiBody, m_cached);
  }

 private:
  ZEM::Version m_version;
  bool m_multiBody;
  ZEMBody m_cached;
};

// Turns a count and pointer pair into a vector; a null array or a count below 1 gives an empty
// list, so callers can loop without checks.
std::vector<int32_t> ListOf(int count, const int* array) {
  std::vector<int32_t> out;
  if (array && count > 0) out.assign(array, array + count);
  return out;
}

// The removal and restoration splits differ only in the values carried beside the topols.
template <typename Record, typename Options>
bool SplitTopolsRequest(int32_t feature, ZEM::Version version,
                        FeatureMultipleBodyParameters& params, const std::vector<int32_t>& topols,
                        const std::vector<int32_t>* values, const Options* options,
                        std::map<int32_t, Record>& out) {
  // Values are matched to topols by position, so lists of different length cannot be split.
  if (values && values->size() != topols.size()) return false;
  const bool multi =
      params.m_multiBody && KWMUtils::FeatAskType(params.m_version, feature) == KWM_feat_rigid_c;
  // The cache is filled with the feature's own body up front, so without multi-body mode the
  // topols end up in a single record.
  BodyFinder bodyOf(version, multi, multi ? ZEMBody() : ZEMBody::FromEntity(feature));
  for (size_t i = 0; i < topols.size(); ++i) {
    const int32_t body = bodyOf(topols[i]);
    // Gives up on the first topol without a body; out may be partly filled by then and is not to
    // be used after false.
    if (body == 0) return false;
    Record& record = out[body];
    record.m_topols.push_back(topols[i]);
    // Compiled only for record types that have m_values, which lets one template serve both kinds
    // of request.
    if constexpr (requires { record.m_values; })
      if (values) record.m_values.push_back((*values)[i]);
  }
  if (options) {
    for (int32_t topol : ListOf(options->n_edges, options->edges)) {
      const int32_t body = bodyOf(topol);
      if (body == 0) return false;
      // May open a record for a body that has none of the topols, which then carries option topols
      // only.
      out[body].m_optionTopols.push_back(topol);
    }
  }
  // A second pass, because the targets and options are set up once per body and after its lists
  // are complete. A body without a sibling falls back to the feature that was passed in.
  for (auto& [body, record] : out) {
    int32_t sibling = 0;
    record.m_target =
        KWMUtils::FeatAskSiblingInBody(params, body, feature, sibling, true) ? sibling : feature;
    if (options) record.MakeOptions(*options);
  }
  return true;
}

}  // namespace

// With recompute set, the body is looked up anew and the cache is neither read nor written.
// Otherwise the first entity asked about fills an empty cache and decides the answer for the
// entities after it.
int32_t KWMUtils::EntityOwningBodyCached(ZEM::Version, int32_t entity, bool recompute,
                                         ZEMBody& cached) {
  if (!recompute && cached.IsValid()) return cached.GetTag();
  const ZEMBody body = ZEMBody::FromEntity(entity);
  if (!recompute && !cached.IsValid()) cached = body;
  return body.GetTag();
}

// Adds to bodies without clearing it, so that callers can collect from several lists into one set.
void KWMUtils::EntitiesOwningBodies(ZEM::Version, const std::vector<int32_t>& entities,
                                    std::set<int32_t>& bodies) {
  for (int32_t entity : entities) bodies.insert(ZEMBody::FromEntity(entity).GetTag());
}

bool KWMUtils::MakeFeatureBodies(FeatureMultipleBodyParameters& params,
                                 const std::vector<int32_t>& topols,
                                 const KWM_TOPOL_make_feat_o_s* options, bool& multiBody,
                                 ZEMBody& firstBody) {
  std::set<int32_t> a;
  std::set<int32_t> b;
  EntitiesOwningBodies(params.m_version, topols, a);
  if (options)
    EntitiesOwningBodies(params.m_version, ListOf(options->n_unders, options->unders), b);
  std::set<int32_t> all = a;
  all.insert(b.begin(), b.end());
  // Also guards the dereference further down: if a is empty here, b is known to have an entry.
  if (all.empty()) return false;
  // All four conditions have to hold; a request without options, of another type or within one
  // body is handled as single-body.
  multiBody = params.m_multiBody && options && options->type == KWM_feat_rigid_c && all.size() >= 2;
  // The set is ordered, so this is the lowest body tag and not the body of the first topol: topols
  // on bodies 30 and 12 give 12. The bodies of the unders count only when there are no topols.
  firstBody = ZEMBody(a.empty() ? *b.begin() : *a.begin());
  return true;
}

bool KWMUtils::SplitRemoveTopolsRequest(int32_t feature, ZEM::Version version,
                                        FeatureMultipleBodyParameters& params,
                                        const std::vector<int32_t>& topols,
                                        const KWM_FEAT_remove_topols_o_s* options,
                                        std::map<int32_t, FeatureRemoveTopolsParameters>& out) {
  return SplitTopolsRequest(feature, version, params, topols, nullptr, options, out);
}

bool KWMUtils::SplitRestoreTopolsRequest(int32_t feature, ZEM::Version version,
                                         FeatureMultipleBodyParameters& params,
                                         const std::vector<int32_t>& topols,
                                         const std::vector<int32_t>& values,
                                         const KWM_FEAT_restore_topols_o_s* options,
                                         std::map<int32_t, FeatureRestoreTopolsParameters>& out) {
  return SplitTopolsRequest(feature, version, params, topols, &values, options, out);
}

// Spreads the deletions and additions over one record per body, then looks for the sibling that
// each record applies to. Bodies that gain unders but have no sibling go to withoutSibling. After
// false the maps may be partly filled.
bool KWMUtils::SplitSetUndersRequest(
    int32_t feature, ZEM::Version version, FeatureMultipleBodyParameters& params,
    int32_t canonicalCount, const KWM_FEAT_set_unders_o_s* options,
    std::map<int32_t, FeatureSetUndersParameters>& withTarget,
    std::map<int32_t, FeatureSetUndersParameters>& withoutSibling) {
  const std::vector<int32_t> newUnders =
      options ? ListOf(options->n_new, options->new_unders) : std::vector<int32_t>();
  // Bodies of existing siblings and of the new unders are pooled, so a new under on a second body
  // is enough to reach the count of two.
  std::set<int32_t> bodies;
  FeatSiblingBodies(params, bodies, feature);
  EntitiesOwningBodies(version, newUnders, bodies);
  const bool multi = params.m_multiBody &&
                     FeatAskType(params.m_version, feature) == KWM_feat_rigid_c &&
                     bodies.size() >= 2;
  const ZEMBody own = ZEMBody::FromEntity(feature);
  BodyFinder bodyOf(version, multi, multi ? ZEMBody() : own);

  if (options) {
    const std::vector<int32_t> toDelete = ListOf(options->n_delete_labels, options->delete_labels);
    if (!toDelete.empty()) {
      std::vector<int32_t> unders;
      FeatAskUnders(feature, params, unders, nullptr);
      for (int32_t under : toDelete) {
        // One entry that is not among the feature's present unders turns down the whole request.
        if (std::find(unders.begin(), unders.end(), under) == unders.end()) return false;
        // Kept with the body the under lies on.
        const int32_t body = bodyOf(under);
        if (body == 0) return false;
        withTarget[body].m_undersToDelete.push_back(under);
      }
    }
    for (int32_t entry : ListOf(options->n_delete_unders, options->delete_unders)) {
      const int32_t body = bodyOf(entry);
      if (body == 0) return false;
      withTarget[body].m_secondList.push_back(entry);
    }
    for (size_t i = 0; i < newUnders.size(); ++i) {
      const int32_t body = bodyOf(newUnders[i]);
      if (body == 0) return false;
      FeatureSetUndersParameters& record = withTarget[body];
      record.m_newUnders.push_back(newUnders[i]);
      // Without a label array each new under gets 0, so the two lists stay the same length.
      record.m_newLabels.push_back(options->new_labels ? options->new_labels[i] : 0);
    }
  }
  // Indexing creates an empty record for the feature's own body, so a request with no lists at all
  // still yields one record.
  if (withTarget.empty()) withTarget[own.GetTag()];

  std::vector<int32_t> moved;
  for (auto& [body, record] : withTarget) {
    record.m_canonicalCount = canonicalCount;
    if (options) record.MakeOptions(*options);
    int32_t sibling = 0;
    if (FeatAskSiblingInBody(params, body, feature, sibling, !multi)) {
      record.m_target = sibling;
    } else if (!record.m_secondList.empty()) {
      record.m_target =
          !multi && FeatAskSiblingInBody(params, body, feature, sibling, true) ? sibling : feature;
    } else if (!record.m_newUnders.empty()) {
      // Copied before it is removed below, and without the options that were just made for it.
      withoutSibling.emplace(body, record.CopyWithoutOptions());
      moved.push_back(body);
    }
  }
  // Erased only now, since removing an entry inside the loop above would invalidate its iterator.
  for (int32_t body : moved) withTarget.erase(body);
  return true;
}

// Sorts topols, unders and variational labels into one request per body. With topols on bodies 1
// and 2 and an under on body 3, multi-body mode gives withTopols the keys 1 and 2 and undersOnly
// the key 3.
bool KWMUtils::SplitMakeFeatureRequest(
    FeatureMultipleBodyParameters& params, const std::vector<int32_t>& topols,
    const std::vector<int32_t>& labels, const KWM_TOPOL_make_feat_o_s* options, int32_t identifier,
    int32_t canonicalCount, std::map<int32_t, MakeFeatureParameters>& withTopols,
    std::map<int32_t, MakeFeatureParameters>& undersOnly, std::vector<int32_t>& underBodies) {
  if (labels.size() != topols.size()) return false;
  bool multi = false;
  ZEMBody first;
  if (!MakeFeatureBodies(params, topols, options, multi, first)) return false;
  BodyFinder bodyOf(params.m_version, multi, multi ? ZEMBody() : first);
  std::map<int32_t, int32_t> labelBody;
  for (size_t i = 0; i < topols.size(); ++i) {
    const int32_t body = bodyOf(topols[i]);
    if (body == 0) return false;
    MakeFeatureParameters& record = withTopols[body];
    record.m_topols.push_back(topols[i]);
    record.m_labels.push_back(labels[i]);
    // Remembered so that a variational label can follow its topol; if a label occurs twice, the
    // later topol's body wins.
    labelBody[labels[i]] = body;
  }
  if (options) {
    const std::vector<int32_t> unders = ListOf(options->n_unders, options->unders);
    for (size_t i = 0; i < unders.size(); ++i) {
      const int32_t body = bodyOf(unders[i]);
      if (body == 0) return false;
      // In multi-body mode unders get a record of their own even on a body that has topols too; in
      // single-body mode they join the topols' record.
      MakeFeatureParameters& record = multi ? undersOnly[body] : withTopols[body];
      record.m_unders.push_back(unders[i]);
      record.m_underLabels.push_back(options->under_labels ? options->under_labels[i] : 0);
      // Lists each body once, in the order in which the unders first reach it.
      if (std::find(underBodies.begin(), underBodies.end(), body) == underBodies.end())
        underBodies.push_back(body);
    }
    for (int32_t i = 0; options->variational_labels && i < options->n_variational; ++i) {
      const int32_t label = options->variational_labels[i];
      auto owner = labelBody.find(label);
      // A variational label has to be one of the labels passed with the topols, otherwise there is
      // no body to send it to.
      if (owner == labelBody.end() || !withTopols.count(owner->second)) return false;
      MakeFeatureParameters& record = withTopols[owner->second];
      record.m_variationalLabels.push_back(label);
      record.m_partners.push_back(options->partner_types ? options->partner_types[i] : 0);
    }
  }
  for (auto& [body, record] : withTopols) {
    record.m_canonicalCount = canonicalCount;
    record.m_identifier = identifier;
    if (options) record.MakeOptions(*options);
  }
  for (auto& [body, record] : undersOnly) {
    // These records hold no topols, so the caller's count does not apply to them.
    record.m_canonicalCount = 0;
    record.m_identifier = identifier;
    if (options) record.MakeOptions(*options);
  }
  return true;
}

// Makes one feature per body and returns the first one made, or 0 if the split or one of the calls
// fails. Features made before a failing call are not undone here.
int32_t KWMUtils::TopolMakeFeat(FeatureMultipleBodyParameters& params,
                                const std::vector<int32_t>& topols,
                                const std::vector<int32_t>& labels, int32_t canonicalCount,
                                int32_t identifier, const KWM_TOPOL_make_feat_o_s* options) {
  // A count without topols to apply it to is turned down before anything is made.
  if (topols.empty() && canonicalCount != 0) return 0;
  std::map<int32_t, MakeFeatureParameters> withTopols;
  std::map<int32_t, MakeFeatureParameters> undersOnly;
  std::vector<int32_t> underBodies;
  if (!SplitMakeFeatureRequest(params, topols, labels, options, identifier, canonicalCount,
                               withTopols, undersOnly, underBodies))
    return 0;
  int32_t first = 0;
  // Records holding only unders go first, each map in ascending body order. If such records exist,
  // the tag returned is therefore that of an under feature and not of one with topols.
  for (auto* records : {&undersOnly, &withTopols}) {
    for (auto& [body, record] : *records) {
      KWM_TOPOL_make_feat_o_s* own = record.GetOptions();
      kwmdetail::WriteVersion(params.m_version, own);
      int made = 0;
      int32_t code = 0;
      {
        // Sits in a block of its own, so the journal entry ends right after the call.
        kwmdetail::ScopedCallJournal journal("KWM_TOPOL_make_feat");
        code = KWM_TOPOL_make_feat(static_cast<int>(record.m_topols.size()),
                                   record.m_topols.empty() ? nullptr : record.m_topols.data(),
                                   record.m_labels.empty() ? nullptr : record.m_labels.data(),
                                   record.m_canonicalCount, record.m_identifier, own, &made);
      }
      if (code != 0) return 0;
      if (first == 0) first = made;
    }
  }
  // Waits until every body has its feature, because the flags depend on how many siblings there
  // are in the end.
  if (first != 0) RefreshSiblingFlags(params, first);
  return first;
}

// Brings the stored flags in line with the present size of the group: a feature left alone loses
// its flag, and in a group of two or more each member gets it. Nothing is written if no sibling
// list or attribute definition is found.
void KWMUtils::RefreshSiblingFlags(FeatureMultipleBodyParameters& params, int32_t feature) {
  FeatureMultipleBodyParameters fresh = params.Fresh();
  std::vector<int32_t> siblings;
  if (!FindRPFSiblingFeatures(fresh, feature, siblings)) return;
  if (fresh.m_featurePropertiesAttDef == 0) return;
  if (siblings.size() == 1) {
    // Writes only when the flag is set, which spares a lone feature a needless change.
    if (FeatSiblingFlag(fresh, feature))
      WriteSiblingFlag(fresh.m_version, fresh.m_featurePropertiesAttDef, feature, false);
  } else if (siblings.size() >= 2) {
    for (int32_t sibling : siblings)
      WriteSiblingFlag(fresh.m_version, fresh.m_featurePropertiesAttDef, sibling, true);
  }
}

}  // namespace ZEMUNIT015
