// The sibling flag of rigid features, the faces that can stand for a rigid feature (planar
// unders, layer-face unders), the blend attribute test and the cache reset.
#include <algorithm>

#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMBlendUndersRequest.h"
#include "toolkit/KWMUtils.h"
#include "toolkit/KWMUtilsInternal.h"

namespace ZEMUNIT015 {

namespace {

constexpr const char* kVersionField = "version";
constexpr const char* kIntegerField = "integer";
constexpr int32_t kIntegerFieldIndex = 1;
constexpr int32_t kVersionFieldIndex = 0;
constexpr int32_t kSiblingFlagLayout = 3;

// The one attribute of the definition on the feature; 0 when there is none or several.
int32_t OnlyAttrib(LXUtils& lx, int32_t feature, int32_t attDef) {
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(feature, attDef, attribs);
  return attribs.size() == 1 ? attribs.front() : 0;
}

int32_t StoredLayout(LXUtils& lx, int32_t attrib) {
  std::vector<int32_t> version;
  lx.AttribAskNamedInts(attrib, kVersionField, version);
  return version.size() == 1 && version.front() > 0 ? version.front() : 0;
}

// The connected features of the feature through shared unders, ascending.
std::vector<int32_t> SharedUnderClosure(ZEM::Version version, int32_t feature,
                                        FeatureMultipleBodyParameters& params) {
  std::vector<int32_t> closure;
  KWMUtils::CollectFeatureClosure(version, feature, params, closure,
                                  &KWMUtils::FeatAskUndersCallback,
                                  &KWMUtils::ExpandSharedUnderClosure);
  return closure;
}

}  // namespace

bool KWMUtils::ReadSiblingFlag(int32_t attDef, int32_t feature) {
  LXUtils lx;
  const int32_t attrib = OnlyAttrib(lx, feature, attDef);
  if (attrib == 0) return false;
  std::vector<int32_t> values;
  lx.AttribAskNamedInts(attrib, kIntegerField, values);
  return values.size() >= 3 && StoredLayout(lx, attrib) >= kSiblingFlagLayout && values[2] == 1;
}

bool KWMUtils::WriteSiblingFlag(ZEM::Version version, int32_t attDef, int32_t feature, bool flag) {
  LXUtils lx;
  int32_t attrib = OnlyAttrib(lx, feature, attDef);
  int32_t layout = 0;
  std::vector<int32_t> values;
  if (attrib == 0) {
    KWM_options_s options = kwmdetail::Options1(version);
    int created = 0;
    if (KWM_ATTRIB_create_empty(feature, attDef, &options, &created) != 0) return false;
    attrib = created;
    layout = kSiblingFlagLayout;
    if (!lx.AttribSetInts(attrib, kVersionFieldIndex, std::vector<int32_t>{layout})) return false;
  } else {
    layout = StoredLayout(lx, attrib);
    lx.AttribAskNamedInts(attrib, kIntegerField, values);
  }
  values.resize(3, 0);
  values[2] = flag ? 1 : 0;
  bool written = lx.AttribSetInts(attrib, kIntegerFieldIndex, values);
  if (layout < kSiblingFlagLayout)
    written = lx.AttribSetInts(attrib, kVersionFieldIndex, std::vector<int32_t>{3});
  return written;
}

bool KWMUtils::FeatSiblingFlag(FeatureMultipleBodyParameters& params, int32_t feature) {
  auto cached = params.m_featureToSiblingFlag.find(feature);
  if (cached != params.m_featureToSiblingFlag.end()) return cached->second != 0;
  if (params.m_featurePropertiesAttDef == 0) return false;
  const bool flag = ReadSiblingFlag(params.m_featurePropertiesAttDef, feature);
  params.m_featureToSiblingFlag[feature] = flag ? 1 : 0;
  return flag;
}

bool KWMUtils::FeatHasSiblings(FeatureMultipleBodyParameters& params, int32_t feature) {
  if (FeatSiblingFlag(params, feature)) return true;
  std::vector<int32_t> siblings;
  FindRPFSiblingFeatures(params, feature, siblings);
  return siblings.size() > 1;
}

bool KWMUtils::FeatUndersOfPlanarFaces(ZEM::Version version, int32_t feature,
                                       FeatureMultipleBodyParameters& params, int32_t& face) {
  if (FeatAskType(version, feature) != KWM_feat_rigid_c) return false;
  LXUtils lx;
  bool found = false;
  std::vector<int32_t> unders;
  FeatAskUnders(feature, params, unders, nullptr);
  if (!unders.empty() && lx.EntityIsPlanarFace(unders.front())) {
    face = unders.front();
    found = true;
  }
  // Every connected feature is searched: the type asked is the starting feature's.
  for (int32_t connected : SharedUnderClosure(version, feature, params)) {
    std::vector<int32_t> connectedUnders;
    FeatAskUnders(connected, params, connectedUnders, nullptr);
    if (!connectedUnders.empty() && lx.EntityIsPlanarFace(connectedUnders.front())) {
      face = connectedUnders.front();
      found = true;
    }
  }
  return found;
}

bool KWMUtils::FeatsOfTypeForFace(ZEM::Version version, int32_t feature,
                                  FeatureMultipleBodyParameters& params, int32_t& face) {
  if (FeatAskType(version, feature) != KWM_feat_rigid_c) return false;
  std::vector<int32_t> layers;
  if (FeatAskLayerFaceUnders(version, feature, params, layers)) {
    face = layers.front();
    return true;
  }
  for (int32_t connected : SharedUnderClosure(version, feature, params)) {
    std::vector<int32_t> connectedLayers;
    if (FeatAskLayerFaceUnders(version, connected, params, connectedLayers)) {
      face = connectedLayers.front();
      return true;
    }
  }
  return false;
}

bool KWMUtils::FeatsOfTypeUnders(ZEM::Version version, int32_t feature, int32_t,
                                 FeatureMultipleBodyParameters& params, int32_t& face) {
  if (FeatAskType(version, feature) != KWM_feat_rigid_c) return false;
  std::vector<int32_t> unders;
  FeatAskUnders(feature, params, unders, nullptr);
  if (unders.empty()) return false;
  std::vector<int32_t> rigid;
  TopolAskFeatsOfType(version, unders.front(), KWM_feat_rigid_c, params, rigid);
  if (rigid.empty()) return false;
  std::vector<int32_t> firstUnders;
  FeatAskUnders(rigid.front(), params, firstUnders, nullptr);
  if (firstUnders.empty()) return false;
  face = firstUnders.front();
  return true;
}

bool KWMUtils::KeepMutuallyDependentBlend(ZEM::Version version, int32_t face, double tolerance,
                                          int32_t attDef, const char* field, int32_t index) {
  FeatureMultipleBodyParameters params(ZEMBody(GetOwningBodyTag(face)), version, 0, false, true);
  if (!TopolHasFeatOfType(version, face, KWM_feat_rigid_c, params)) return false;

  std::vector<std::vector<int32_t>> groups;
  FaceAskBlendUnders(KWMBlendUndersRequest{version, tolerance, false, false}, face, groups);
  std::vector<int32_t> unders;
  FlattenVectorRecords(groups, unders);
  KWM_options_s options = kwmdetail::Options1(version);
  const bool layer = std::any_of(unders.begin(), unders.end(), [&](int32_t under) {
    KWM_logical_t answer = 0;
    return KWM_FACE_is_layer_face(under, &options, &answer) == 0 && answer == 1;
  });
  if (!layer) return false;

  std::vector<int32_t> rigid;
  TopolAskFeatsOfType(version, face, KWM_feat_rigid_c, params, rigid);
  if (rigid.size() != 1) return false;
  LXUtils lx;
  std::vector<int32_t> attribs;
  lx.EntityAskAttribs(rigid.front(), attDef, attribs);
  if (attribs.size() != 1) return false;
  std::vector<int32_t> values;
  if (!lx.AttribAskNamedInts(attribs.front(), field, values)) return false;
  // The caller's index is checked against what was read.
  if (index < 0 || static_cast<size_t>(index) >= values.size()) return false;
  return values[index] == 1;
}

void KWMUtils::FaceAskBlendUnders(const KWMBlendUndersRequest&, int32_t,
                                  std::vector<std::vector<int32_t>>&) {
  ZEM_NOT_BUILT();
}

void KWMUtils::FeatureCacheReset(FeatureMultipleBodyParameters& params, bool multiBody) {
  if (params.m_multiBody == multiBody) return;
  params.m_multiBody = multiBody;
  params.ClearCaches();
}

}  // namespace ZEMUNIT015
