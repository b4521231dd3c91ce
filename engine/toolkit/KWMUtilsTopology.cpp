// From topology to features and back: the features owning a topol (corner features filtered,
// siblings made canonical), their types and the variational role of the topol in them.
#include <zem/StaticData.h>

#include <algorithm>

#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

using kwmdetail::Options1;
using kwmdetail::TakeArray;

namespace {

// A plain function rather than a lambda at each use, so TopolsShareRigidFeat can also pass it
// straight to std::all_of.
bool IsTopol(int32_t tag) {
  LXUtils lx;
  return lx.EntityIsTopol(tag);
}

// A corner of 0 stands for no attribute definition and gives false, so passing 0 switches the
// filter off. TopolAskFeatsOfType and TopolHasFeatOfType do this for each type other than complex.
bool CarriesCorner(int32_t feature, int32_t corner) {
  if (corner == 0) return false;
  LXUtils lx;
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(feature, corner, attribs);
  return !attribs.empty();
}

// The features the toolkit says own the topol; false when it cannot say.
bool OwningFeatures(int32_t topol, std::vector<int32_t>& features) {
  // A failed query and a topol without features both leave the list empty; only the return value
  // tells them apart.
  int count = 0;
  int* found = nullptr;
  const int32_t code = KWM_TOPOL_ask_feats(topol, &count, &found);
  features = TakeArray(count, found);
  if (code != 0) features.clear();
  return code == 0;
}

// Fresh params for the topol's own body: one body, no definition, no multi-body, grouping.
FeatureMultipleBodyParameters OwnBodyParams(ZEM::Version version, int32_t topol) {
  return FeatureMultipleBodyParameters(ZEMBody(GetOwningBodyTag(topol)), version, 0, false, true);
}

// The role of the topol in the feature's sibling on the topol's body; 50680 when none.
int32_t RoleInSibling(ZEM::Version version, int32_t topol, int32_t feature,
                      FeatureMultipleBodyParameters& params, bool& hasSibling) {
  // hasSibling separates two cases that share the fixed role: no sibling on the topol's body, and
  // a sibling in which the role is fixed or could not be read.
  int32_t sibling = 0;
  hasSibling =
      KWMUtils::FeatAskSiblingInBody(params, GetOwningBodyTag(topol), feature, sibling, true);
  if (!hasSibling) return KWM_role_fixed_c;
  KWM_options_s options = Options1(version);
  int role = KWM_role_fixed_c;
  // The role is set back on a positive code, so nothing a failed call may have written is used.
  if (KWM_TOPOL_ask_variational(topol, sibling, &options, &role) > 0) role = KWM_role_fixed_c;
  return role;
}

// Tests an entity, then the faces of an edge or vertex, then (once) the shell partners of a face.
bool PartnerWalk(ZEM::Version version, bool (*test)(ZEM::Version, int32_t), int32_t entity,
                 bool expand) {
  // The entity itself comes first, so a hit ends the walk before neighbours are fetched. An edge
  // with two faces, each with one shell partner, takes at most five tests: edge, face, its
  // partner, other face, its partner.
  if (test(version, entity)) return true;
  LXUtils lx;
  const int32_t classCode = lx.EntityAskClass(entity);
  if (classCode == LX_CLASS_vertex || classCode == LX_CLASS_edge) {
    std::vector<int32_t> faces;
    int count = 0;
    int* found = nullptr;
    const LX_ERROR_t code = classCode == LX_CLASS_edge
                                ? LX_EDGE_ask_faces(entity, &count, &found)
                                : LX_VERTEX_ask_faces(entity, &count, &found);
    faces = TakeArray(count, found);
    if (code != 0) faces.clear();
    // expand is handed on, so a face reached from an edge or vertex may still look at its own
    // shell partners.
    for (int32_t face : faces)
      if (PartnerWalk(version, test, face, expand)) return true;
    return false;
  }
  if (classCode == LX_CLASS_face && expand) {
    KWM_options_s options = Options1(version);
    // kind is preset to 50221, and partners are followed only when the call succeeds and has put
    // another value there.
    int kind = 50221;
    int count = 0;
    int* partners = nullptr;
    int further = 0;
    const int32_t code =
        KWM_FACE_find_shell_partners(entity, &options, &kind, &count, &partners, &further);
    std::vector<int32_t> list = TakeArray(count, partners);
    if (code == 0 && kind != 50221)
      for (int32_t partner : list)
        if (PartnerWalk(version, test, partner, false)) return true;
  }
  return false;
}

}  // namespace

// Without a corner definition there is nothing to filter by, so the input is copied as it stands.
// A null array, or a count of zero or less, contributes no features.
void KWMUtils::FilterCornerFeatures(int32_t count, const int* features, std::vector<int32_t>& out) {
  const int32_t corner = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  if (corner == 0) {
    out.assign(features, features + (features && count > 0 ? count : 0));
    return;
  }
  for (int32_t i = 0; features && i < count; ++i)
    if (!CarriesCorner(features[i], corner)) out.push_back(features[i]);
}

// Each feature is replaced by its representative, and repeats are dropped in order of first
// appearance: features 5, 7, 9 with representatives 5, 5, 9 become 5, 9. The new list is built
// aside, so when a representative is missing and the answer is false, the caller's list is still
// the one passed in.
bool KWMUtils::CanonicaliseFeatures(FeatureMultipleBodyParameters& params,
                                    std::vector<int32_t>& features) {
  std::vector<int32_t> canonical;
  for (int32_t feature : features) {
    const int32_t representative = FeatAskRepresentative(params, feature);
    if (representative == 0) return false;
    if (std::find(canonical.begin(), canonical.end(), representative) == canonical.end())
      canonical.push_back(representative);
  }
  features = std::move(canonical);
  return true;
}

// A topol without features gives true and an empty list. False with an empty list can mean that
// the tag is no topol or that the query failed; false with entries means that a feature had no
// representative, and out then holds the filtered features before merging.
bool KWMUtils::TopolAskFeats(ZEM::Version, int32_t topol, FeatureMultipleBodyParameters& params,
                             std::vector<int32_t>& out) {
  out.clear();
  if (!IsTopol(topol)) return false;
  std::vector<int32_t> owning;
  if (!OwningFeatures(topol, owning)) return false;
  FilterCornerFeatures(static_cast<int32_t>(owning.size()), owning.data(), out);
  return CanonicaliseFeatures(params, out);
}

bool KWMUtils::TopolAskFeatsOfType(ZEM::Version version, int32_t topol, int32_t type,
                                   FeatureMultipleBodyParameters& params,
                                   std::vector<int32_t>& out) {
  out.clear();
  if (!IsTopol(topol)) return false;
  std::vector<int32_t> owning;
  if (!OwningFeatures(topol, owning)) return false;
  // The corner attribute matters only when complex features are wanted. For other types corner is
  // 0 and CarriesCorner lets each feature through.
  const int32_t corner =
      type == KWM_feat_complex_c ? ZEM::StaticData::GetCornerCPFAttDefForFiltering() : 0;
  // Type and attribute are tested on the features as the toolkit reports them; representatives
  // replace them only afterwards, so siblings that both pass end up as one entry.
  for (int32_t feature : owning)
    if (FeatAskType(version, feature) == type && !CarriesCorner(feature, corner))
      out.push_back(feature);
  return CanonicaliseFeatures(params, out);
}

// Works on the reported features and stops at the first match. Representatives would not change a
// yes or no answer here, so the params are not used.
bool KWMUtils::TopolHasFeatOfType(ZEM::Version version, int32_t topol, int32_t type,
                                  FeatureMultipleBodyParameters&) {
  std::vector<int32_t> owning;
  if (!OwningFeatures(topol, owning)) return false;
  const int32_t corner =
      type == KWM_feat_complex_c ? ZEM::StaticData::GetCornerCPFAttDefForFiltering() : 0;
  for (int32_t feature : owning)
    if (FeatAskType(version, feature) == type && !CarriesCorner(feature, corner)) return true;
  return false;
}

bool KWMUtils::TopolHasComplexFeatureOnOwnBody(ZEM::Version version, int32_t topol) {
  FeatureMultipleBodyParameters params = OwnBodyParams(version, topol);
  return TopolHasFeatOfType(version, topol, KWM_feat_complex_c, params);
}

bool KWMUtils::TopolHasFeature(int32_t topol, FeatureMultipleBodyParameters& params) {
  if (!IsTopol(topol)) return false;
  std::vector<int32_t> features;
  TopolAskFeats(params.m_version, topol, params, features);
  const int32_t corner = ZEM::StaticData::GetCornerCPFAttDefForFiltering();
  // TopolAskFeats filters first and puts representatives in place afterwards. A representative can
  // be a different feature from the one that was filtered, so the attribute is tested once more on
  // the final list.
  return std::any_of(features.begin(), features.end(),
                     [&](int32_t feature) { return !CarriesCorner(feature, corner); });
}

bool KWMUtils::TopolHasOtherFeature(int32_t topol, int32_t feature,
                                    FeatureMultipleBodyParameters& params) {
  if (!IsTopol(topol)) return false;
  std::vector<int32_t> features;
  TopolAskFeats(params.m_version, topol, params, features);
  // A feature of 0 excludes nothing, and the question becomes whether the topol has a feature at
  // all. Otherwise the tag is compared with the representatives from TopolAskFeats, so a sibling
  // that is not the representative counts as another feature.
  return std::any_of(features.begin(), features.end(),
                     [&](int32_t other) { return feature == 0 || other != feature; });
}

bool KWMUtils::FaceUniqueComplexFeature(FeatureMultipleBodyParameters& params, int32_t topol,
                                        int32_t& feature) {
  std::vector<int32_t> features;
  TopolAskFeats(params.m_version, topol, params, features);
  int32_t complex = 0;
  for (int32_t candidate : features) {
    if (FeatAskType(params.m_version, candidate) != KWM_feat_complex_c) continue;
    // Written at each complex candidate: with two of them it holds the last one while the answer
    // is false, and with none it keeps its old value. Callers can rely on it only after true.
    feature = candidate;
    ++complex;
  }
  return complex == 1;
}

// The role is asked for the feature's sibling on the body that owns the topol, not for the feature
// passed in, which may be a representative from elsewhere. Without such a sibling the answer is
// the fixed role and a failure result.
int32_t KWMUtils::TopolAskVariational(ZEM::Version version, int32_t topol, int32_t feature,
                                      FeatureMultipleBodyParameters& params,
                                      ZEM::ResultType* result) {
  int32_t sibling = 0;
  if (!FeatAskSiblingInBody(params, GetOwningBodyTag(topol), feature, sibling, true)) {
    if (result) *result = ZEM::ResultTypeFailure;
    return KWM_role_fixed_c;
  }
  KWM_options_s options = Options1(version);
  int role = KWM_role_fixed_c;
  const int32_t code = KWM_TOPOL_ask_variational(topol, sibling, &options, &role);
  // Only positive codes count as failure; zero and negative codes are reported as success.
  if (result) *result = code > 0 ? ZEM::ResultTypeFailure : ZEM::ResultTypeSuccess;
  return role;
}

bool KWMUtils::TopolAskNonVariationalFeats(ZEM::Version version, int32_t topol,
                                           FeatureMultipleBodyParameters& params,
                                           std::vector<int32_t>& out) {
  out.clear();
  if (!IsTopol(topol)) return false;
  std::vector<int32_t> features;
  if (!TopolAskFeats(version, topol, params, features)) return false;
  // Each role other than variational is kept. That includes features without a sibling on the
  // topol's body, for which TopolAskVariational answers fixed.
  for (int32_t feature : features)
    if (TopolAskVariational(version, topol, feature, params, nullptr) != KWM_role_variational_c)
      out.push_back(feature);
  return true;
}

// One variational role is enough. A topol without features gives false.
bool KWMUtils::TopolIsRemainVariational(ZEM::Version version, int32_t topol,
                                        FeatureMultipleBodyParameters& params) {
  std::vector<int32_t> features;
  TopolAskFeats(version, topol, params, features);
  for (int32_t feature : features)
    if (TopolAskVariational(version, topol, feature, params, nullptr) == KWM_role_variational_c)
      return true;
  return false;
}

bool KWMUtils::TopolHasNonVariationalComplexFeature(ZEM::Version version, int32_t topol) {
  FeatureMultipleBodyParameters params = OwnBodyParams(version, topol);
  std::vector<int32_t> features;
  TopolAskFeatsOfType(version, topol, KWM_feat_complex_c, params, features);
  for (int32_t feature : features) {
    bool hasSibling = false;
    const int32_t role = RoleInSibling(version, topol, feature, params, hasSibling);
    // A missing sibling counts as non-variational. A role that is neither fixed nor variational
    // does not count here, whereas TopolAskNonVariationalFeats would keep such a feature.
    if (!hasSibling || role == KWM_role_fixed_c) return true;
  }
  return false;
}

// Requires the variational role in each complex feature that does not carry the corner attribute.
// The test for an empty list matters: without it a topol that has no such feature would pass the
// loop and give true.
bool KWMUtils::TopolIsVariationalInCornerFeatures(ZEM::Version version, int32_t topol) {
  FeatureMultipleBodyParameters params = OwnBodyParams(version, topol);
  std::vector<int32_t> features;
  if (!TopolAskFeatsOfType(version, topol, KWM_feat_complex_c, params, features) ||
      features.empty())
    return false;
  for (int32_t feature : features)
    if (TopolAskVariational(version, topol, feature, params, nullptr) != KWM_role_variational_c)
      return false;
  return true;
}

// The walk starts with expand on, so an edge also reaches the shell partners of its faces. The
// test builds params from the owning body of each entity it is given, so a partner on another body
// is judged there.
bool KWMUtils::TopolHasAssociatedNonVariationalComplexFeature(ZEM::Version version, int32_t topol) {
  return PartnerWalk(version, &TopolHasNonVariationalComplexFeature, topol, true);
}

bool KWMUtils::TopolFeatureGraph(ZEM::Version version, int32_t topolA, int32_t topolB,
                                 FeatureMultipleBodyParameters& params, std::vector<int32_t>* out) {
  if (!IsTopol(topolA) || !IsTopol(topolB)) return false;
  std::vector<int32_t> dependent;
  EntityAskDependentFeats(version, topolA, params, dependent);
  if (dependent.empty()) return false;
  std::vector<int32_t> owning;
  TopolAskFeats(version, topolB, params, owning);
  if (owning.empty()) return false;
  if (dependent.size() == 1 && owning.size() == 1) {
    if (out) out->push_back(owning.front());
    return dependent.front() == owning.front();
  }
  std::set<int32_t> seen(owning.begin(), owning.end());
  bool answer = false;
  for (int32_t feature : dependent) {
    if (seen.count(feature) && FeatAskType(version, feature) == KWM_feat_rigid_c) {
      answer = true;
      // Without a list to fill, the first hit settles the answer. With one, the loop goes on to
      // collect further hits, which are appended to whatever out already holds.
      if (!out) break;
      out->push_back(feature);
    }
    seen.insert(feature);
  }
  return answer;
}

// Looks for one rigid feature that owns all the topols. TopolAskFeats returns representatives, so
// siblings compare as the same feature.
bool KWMUtils::TopolsShareRigidFeat(ZEM::Version version, const std::vector<int32_t>& topols,
                                    FeatureMultipleBodyParameters& params) {
  if (topols.empty()) return false;
  if (!std::all_of(topols.begin(), topols.end(), IsTopol)) return false;
  std::vector<std::vector<int32_t>> owners;
  size_t most = 0;
  for (int32_t topol : topols) {
    std::vector<int32_t> features;
    TopolAskFeats(version, topol, params, features);
    // No feature can own all the topols once one of them has none, so the remaining ones need not
    // be asked.
    if (features.empty()) return false;
    most = std::max(most, features.size());
    owners.push_back(std::move(features));
  }
  // Starts at index 1 because each candidate is taken from the first topol's own list.
  auto ownsAll = [&](int32_t feature) {
    for (size_t i = 1; i < owners.size(); ++i)
      if (std::find(owners[i].begin(), owners[i].end(), feature) == owners[i].end()) return false;
    return true;
  };
  // Each list holds exactly one feature here, as empty ones have already returned, so there is a
  // single candidate to check.
  if (most == 1) {
    const int32_t feature = owners.front().front();
    if (FeatAskType(version, feature) != KWM_feat_rigid_c) return false;
    return ownsAll(feature);
  }
  // With owners {3, 4}, {4, 6} and {4}, feature 3 fails at the second list and 4 is found in all
  // of them, so the answer rests on whether 4 is rigid.
  for (int32_t feature : owners.front())
    if (FeatAskType(version, feature) == KWM_feat_rigid_c && ownsAll(feature)) return true;
  return false;
}

}  // namespace ZEMUNIT015
