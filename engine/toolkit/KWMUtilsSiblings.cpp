// Siblings of rigid features across the bodies of a FeatureMultipleBodyParameters record, and
// the queries of one feature or of a sibling group: type, identifier, topols, unders, canonical
// counts and state.
#include <zem/StaticData.h>

#include <algorithm>

#include "foundation/Stopwatch.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMFeatureSiblings.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::CanonicalCountOf;
using kwmdetail::Options1;
using kwmdetail::Siblings;
using kwmdetail::TakeArray;

namespace {

// Times one sibling lookup on the process stopwatch.
class ScopedLookupTimer {
 public:
  ScopedLookupTimer() { ProcessStopwatch.Start(); }
  ~ScopedLookupTimer() { ProcessStopwatch.Stop(); }
  ScopedLookupTimer(const ScopedLookupTimer&) = delete;
  ScopedLookupTimer& operator=(const ScopedLookupTimer&) = delete;
};

int32_t CachedIdentifier(FeatureMultipleBodyParameters& params, int32_t feature) {
  auto found = params.m_featureToIdentifier.find(feature);
  if (found != params.m_featureToIdentifier.end()) return found->second;
  const int32_t identifier = KWMUtils::FeatAskIdentifier(feature);
  params.m_featureToIdentifier[feature] = identifier;
  return identifier;
}

}  // namespace

void FlattenVectorRecords(const std::vector<std::vector<int32_t>>& lists,
                          std::vector<int32_t>& out) {
  for (const std::vector<int32_t>& list : lists) out.insert(out.end(), list.begin(), list.end());
}

// ---- Sibling lookup ----

bool KWMUtils::FindRPFSiblingFeatures(FeatureMultipleBodyParameters& params, int32_t feature,
                                      std::vector<int32_t>& out) {
  ScopedLookupTimer timer;
  bool grouped = params.m_multiBody;
  if (grouped && !FeatSiblingFlag(params, feature) && params.m_bodies.size() < 2) grouped = false;
  if (grouped) {
    auto type = params.m_featureToType.find(feature);
    if (type == params.m_featureToType.end())
      type = params.m_featureToType.emplace(feature, FeatAskType(params.m_version, feature)).first;
    grouped = type->second == KWM_feat_rigid_c;
  }
  if (!grouped) {
    params.m_featureToBody[feature] = ZEMBody::FromEntity(feature).GetTag();
    out.push_back(feature);
    return true;
  }

  const int32_t identifier = CachedIdentifier(params, feature);
  if (identifier == 0) return false;
  auto cached = params.m_siblingLists.find(identifier);
  if (cached != params.m_siblingLists.end()) {
    out = cached->second;
    return true;
  }

  out.clear();
  const bool grouping = params.m_identifierGrouping;
  for (const ZEMBody& body : params.m_bodies) {
    if (!body.IsValid()) continue;
    std::vector<int32_t> found;
    if (!PartAskFeatsOfType(params.m_version, body.GetTag(), grouping ? 0 : identifier,
                            KWM_feat_rigid_c, found))
      return false;
    for (int32_t sibling : found) {
      const int32_t key = grouping ? CachedIdentifier(params, sibling) : identifier;
      std::vector<int32_t>& list = params.m_siblingLists[key];
      // A later grouped pass meets the features of earlier passes again.
      if (grouping && std::find(list.begin(), list.end(), sibling) != list.end()) continue;
      params.m_featureToBody[sibling] = body.GetTag();
      list.push_back(sibling);
    }
  }
  out = params.m_siblingLists[identifier];
  return true;
}

double KWMUtils::GetFindRPFSiblingFeaturesTime() { return ProcessStopwatch.GetTotalSeconds(); }

void KWMUtils::ResetFindRPFSiblingFeaturesTime() { ProcessStopwatch.Reset(); }

void KWMUtils::FeatSiblingBodies(FeatureMultipleBodyParameters& params, std::set<int32_t>& out,
                                 int32_t feature) {
  out.clear();
  for (int32_t sibling : Siblings(params, feature)) out.insert(params.m_featureToBody[sibling]);
}

int32_t KWMUtils::FeatAskRepresentative(FeatureMultipleBodyParameters& params, int32_t feature) {
  auto cached = params.m_featureToRepresentative.find(feature);
  if (cached != params.m_featureToRepresentative.end()) return cached->second;
  const std::vector<int32_t> siblings = Siblings(params, feature);
  int32_t representative = 0;
  if (siblings.size() == 1) {
    representative = feature;
  } else if (!siblings.empty()) {
    std::vector<int32_t> candidates;
    for (int32_t sibling : siblings)
      if (FeatSiblingFlag(params, sibling) && CanonicalCountOf(params.m_version, sibling) == 0)
        candidates.push_back(sibling);
    const std::vector<int32_t>& from = candidates.empty() ? siblings : candidates;
    representative = *std::min_element(from.begin(), from.end());
  }
  params.m_featureToRepresentative[feature] = representative;
  return representative;
}

bool KWMUtils::FeatAskSiblingInBody(FeatureMultipleBodyParameters& params, int32_t body,
                                    int32_t feature, int32_t& sibling, bool wantCanonical) {
  std::vector<int32_t> withoutCanonical;
  std::vector<int32_t> withCanonical;
  for (int32_t candidate : Siblings(params, feature)) {
    auto owner = params.m_featureToBody.find(candidate);
    if (owner == params.m_featureToBody.end() || owner->second != body) continue;
    (CanonicalCountOf(params.m_version, candidate) == 0 ? withoutCanonical : withCanonical)
        .push_back(candidate);
  }
  const std::vector<int32_t>& wanted = wantCanonical ? withCanonical : withoutCanonical;
  if (wanted.size() != 1) return false;
  sibling = wanted.front();
  return true;
}

int32_t KWMUtils::FeaturePropertiesAttDefOf(const FeatureMultipleBodyParameters& params) {
  return params.m_featurePropertiesAttDef;
}

// ---- One feature ----

int32_t KWMUtils::FeatAskType(ZEM::Version version, int32_t feature) {
  KWM_options_s options = Options1(version);
  int type = KWM_feat_plain_c;
  if (KWM_FEAT_ask_type(feature, &options, &type) != 0) return KWM_feat_plain_c;
  return type;
}

bool KWMUtils::FeatIsOfType(ZEM::Version version, int32_t feature, int32_t type) {
  return FeatAskType(version, feature) == type;
}

int32_t KWMUtils::FeatAskIdentifier(int32_t feature) {
  int identifier = 0;
  return KWM_FEAT_ask_identifier(feature, &identifier) == 0 ? identifier : 0;
}

ZEM::ResultType KWMUtils::FeatAskNCanonical(ZEM::Version version, int32_t feature, int32_t& count,
                                            int32_t& second, ZEM::ResultType* result) {
  count = 0;
  second = 0;
  KWM_options_s options = Options1(version);
  int n = 0;
  int s = 0;
  const ZEM::ResultType code = KWM_FEAT_ask_n_canonical(feature, &options, &n, &s) == 0
                                   ? ZEM::ResultTypeSuccess
                                   : ZEM::ResultTypeFailure;
  if (code == ZEM::ResultTypeSuccess) {
    count = n;
    second = s;
  }
  if (result) *result = code;
  return code;
}

bool KWMUtils::FeatIsDormant(int32_t feature) {
  KWM_logical_t dormant = 0;
  return KWM_FEAT_is_dormant(feature, &dormant) == 0 && dormant == 1;
}

// ---- Over the siblings ----

bool KWMUtils::FeatAskTopols(int32_t feature, FeatureMultipleBodyParameters& params,
                             std::vector<int32_t>& topols, std::vector<int32_t>& values) {
  topols.clear();
  values.clear();
  for (int32_t sibling : Siblings(params, feature)) {
    int count = 0;
    int* t = nullptr;
    int* v = nullptr;
    const int32_t code = KWM_FEAT_ask_topols(sibling, &count, &t, &v);
    std::vector<int32_t> siblingTopols = TakeArray(count, t);
    std::vector<int32_t> siblingValues = TakeArray(count, v);
    if (code != 0) return false;
    topols.insert(topols.end(), siblingTopols.begin(), siblingTopols.end());
    values.insert(values.end(), siblingValues.begin(), siblingValues.end());
  }
  return true;
}

bool KWMUtils::FeatAskTopolList(int32_t feature, FeatureMultipleBodyParameters& params,
                                std::vector<int32_t>& topols) {
  std::vector<int32_t> values;
  return FeatAskTopols(feature, params, topols, values);
}

bool KWMUtils::FeatAskTopolsCallback(ZEM::Version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& topols) {
  return FeatAskTopolList(feature, params, topols);
}

int32_t KWMUtils::FeatAskAllTopols(ZEM::Version version, int32_t feature,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>* topols, std::vector<int32_t>* values,
                                   std::vector<int32_t>* roles) {
  if (topols) topols->clear();
  if (values) values->clear();
  if (roles) roles->clear();
  KWM_FEAT_ask_topols_2_o_s options{1, ToolkitVersion(version), topols != nullptr,
                                    values != nullptr, roles != nullptr};
  int32_t total = 0;
  for (int32_t sibling : Siblings(params, feature)) {
    int count = 0;
    int* t = nullptr;
    int* v = nullptr;
    int* r = nullptr;
    const int32_t code = KWM_FEAT_ask_topols_2(sibling, &options, &count, &t, &v, &r);
    std::vector<int32_t> st = TakeArray(count, t);
    std::vector<int32_t> sv = TakeArray(count, v);
    std::vector<int32_t> sr = TakeArray(count, r);
    if (code != 0) continue;
    if (topols) topols->insert(topols->end(), st.begin(), st.end());
    if (values) values->insert(values->end(), sv.begin(), sv.end());
    if (roles) roles->insert(roles->end(), sr.begin(), sr.end());
    total += count;
  }
  return total;
}

bool KWMUtils::FeatAskTopolsOfRole(ZEM::Version version, int32_t feature, int32_t role,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& topols) {
  topols.clear();
  std::vector<int32_t> all;
  std::vector<int32_t> roles;
  FeatAskAllTopols(version, feature, params, &all, nullptr, &roles);
  for (size_t i = 0; i < all.size() && i < roles.size(); ++i)
    if (roles[i] == role) topols.push_back(all[i]);
  return true;
}

bool KWMUtils::FeatAskTopolsOfRole50680(ZEM::Version version, int32_t feature,
                                        FeatureMultipleBodyParameters& params,
                                        std::vector<int32_t>& topols) {
  return FeatAskTopolsOfRole(version, feature, KWM_role_fixed_c, params, topols);
}

bool KWMUtils::FeatAskTopolsOfRole50681(ZEM::Version version, int32_t feature,
                                        FeatureMultipleBodyParameters& params,
                                        std::vector<int32_t>& topols) {
  return FeatAskTopolsOfRole(version, feature, KWM_role_variational_c, params, topols);
}

bool KWMUtils::FeatTopolsAreAllFaces(int32_t feature, FeatureMultipleBodyParameters& params) {
  std::vector<int32_t> topols;
  FeatAskTopolList(feature, params, topols);
  LXUtils lx;
  return std::all_of(topols.begin(), topols.end(),
                     [&](int32_t topol) { return lx.EntityIsFace(topol); });
}

bool KWMUtils::FeatAskUnders(int32_t feature, FeatureMultipleBodyParameters& params,
                             std::vector<int32_t>& unders, std::vector<int32_t>* groups) {
  unders.clear();
  if (groups) groups->clear();
  for (int32_t sibling : Siblings(params, feature)) {
    int count = 0;
    int* u = nullptr;
    int* g = nullptr;
    const int32_t code = KWM_FEAT_ask_unders(sibling, &count, &u, &g);
    std::vector<int32_t> su = TakeArray(count, u);
    std::vector<int32_t> sg = TakeArray(count, g);
    if (code != 0) return false;
    unders.insert(unders.end(), su.begin(), su.end());
    if (groups) groups->insert(groups->end(), sg.begin(), sg.end());
  }
  return true;
}

bool KWMUtils::FeatAskUndersCallback(ZEM::Version, int32_t feature,
                                     FeatureMultipleBodyParameters& params,
                                     std::vector<int32_t>& unders) {
  return FeatAskUnders(feature, params, unders, nullptr);
}

bool KWMUtils::FeatAskLayerFaceUnders(ZEM::Version version, int32_t feature,
                                      FeatureMultipleBodyParameters& params,
                                      std::vector<int32_t>& faces) {
  std::vector<int32_t> unders;
  FeatAskUnders(feature, params, unders, nullptr);
  KWM_options_s options = Options1(version);
  for (int32_t under : unders) {
    KWM_logical_t layer = 0;
    if (KWM_FACE_is_layer_face(under, &options, &layer) == 0 && layer) faces.push_back(under);
  }
  return !faces.empty();
}

bool KWMUtils::FeatFindCoincidentUnders(int32_t feature, int32_t entity,
                                        FeatureMultipleBodyParameters& params,
                                        std::vector<int32_t>& out) {
  std::vector<int32_t> unders;
  std::vector<int32_t> groups;
  if (!FeatAskUnders(feature, params, unders, &groups)) return false;
  out.clear();
  if (unders.size() == 1) return unders.front() == entity;
  int32_t group = 0;
  bool found = false;
  for (size_t i = 0; i < unders.size() && i < groups.size(); ++i) {
    if (unders[i] == entity) {
      group = groups[i];
      found = true;
      break;
    }
  }
  LXUtils lx;
  const int32_t geometry = lx.TopolAskGeometry(entity);
  for (size_t i = 0; i < unders.size() && i < groups.size(); ++i) {
    if (unders[i] == entity || groups[i] != group) continue;
    if (lx.GeomIsCoincident(lx.TopolAskGeometry(unders[i]), geometry)) out.push_back(unders[i]);
  }
  return found;
}

ZEM::ResultType KWMUtils::FeatAskCanonical(ZEM::Version version, int32_t feature,
                                           FeatureMultipleBodyParameters& params, int32_t& count,
                                           int32_t& second, ZEM::ResultType* result) {
  count = 0;
  second = 0;
  ZEM::ResultType code = ZEM::ResultTypeSuccess;
  for (int32_t sibling : Siblings(params, feature)) {
    int32_t c = 0;
    int32_t s = 0;
    if (FeatAskNCanonical(version, sibling, c, s, nullptr) != ZEM::ResultTypeSuccess) {
      code = ZEM::ResultTypeFailure;
      break;
    }
    if (c != 0) {
      count = c;
      second = s;
      break;
    }
  }
  if (result) *result = code;
  return code;
}

bool KWMUtils::FeatIsComplete(int32_t feature, FeatureMultipleBodyParameters& params) {
  const std::vector<int32_t> siblings = Siblings(params, feature);
  if (siblings.empty()) return false;
  if (siblings.size() == 1) {
    KWM_logical_t complete = 0;
    return KWM_FEAT_is_complete(feature, &complete) == 0 && complete == 1;
  }
  int32_t canonical = 0;
  for (int32_t sibling : siblings) {
    int32_t c = 0;
    int32_t s = 0;
    if (FeatAskNCanonical(params.m_version, sibling, c, s, nullptr) != ZEM::ResultTypeSuccess)
      return false;
    if (c != 0) {
      canonical = c;
      break;
    }
  }
  KWM_FEAT_ask_topols_2_o_s options{1, ToolkitVersion(params.m_version), 0, 1, 0};
  std::set<int32_t> distinct;
  for (int32_t sibling : siblings) {
    int count = 0;
    int* values = nullptr;
    const int32_t code =
        KWM_FEAT_ask_topols_2(sibling, &options, &count, nullptr, &values, nullptr);
    std::vector<int32_t> v = TakeArray(count, values);
    if (code == 0) distinct.insert(v.begin(), v.end());
  }
  distinct.erase(0);
  return static_cast<int32_t>(distinct.size()) == canonical;
}

bool KWMUtils::FeatIsPristine(int32_t feature, FeatureMultipleBodyParameters& params,
                              std::vector<int32_t>* entities, int32_t* code) {
  bool pristine = true;
  for (int32_t sibling : Siblings(params, feature)) {
    KWM_logical_t answer = 0;
    int count = 0;
    int* found = nullptr;
    const int32_t rc = KWM_FEAT_is_pristine(sibling, &answer, &count, &found);
    std::vector<int32_t> broken = TakeArray(count, found);
    if (code) *code = rc;
    if (rc != 0) return false;
    if (entities) entities->insert(entities->end(), broken.begin(), broken.end());
    if (answer != 1) pristine = false;
  }
  return pristine;
}

}  // namespace ZEMUNIT015
