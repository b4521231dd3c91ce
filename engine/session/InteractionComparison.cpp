// Support of the comparison of two sessions: the entity pairs that a body comparison found to
// correspond, and the comparison of the toolkit attributes stored with two bodies.
#include <algorithm>

#include "foundation/NotBuilt.h"
#include "foundation/ObjectComparison.h"
#include "model/base/Profile.h"
#include "model/base/Reference.h"
#include "model/base/ThreeDSketch.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/FeatureProperties.h"
#include "toolkit/FeatureMultipleBodyParameters.h"
#include "toolkit/KWMUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Interaction::AddCorrespondingEntityPair(int32_t mine, int32_t theirs) {
  m_correspondingEntities.emplace_back(mine, theirs);
}

namespace {

constexpr int32_t kRigidPatternFeature = 50521;

// The attributes of the definition on the entity; more than one is reported as the caller asks.
std::vector<int32_t> AttributesOf(LXUtils& lx, int32_t entity, int32_t attdef) {
  std::vector<int32_t> attributes;
  lx.EntityAskAttribs(entity, attdef, attributes);
  return attributes;
}

// The joints of a body in kernel-identifier order.
std::vector<int32_t> JointsByIdentifier(ZEM::Version version, LXUtils& lx, const ZEMBody& body) {
  std::vector<int32_t> joints;
  body.FindJointsById(version, 0, &joints);
  std::map<int32_t, int32_t> ordered;
  for (int32_t joint : joints) ordered.emplace(lx.EntityAskIdentifier(joint), joint);
  joints.clear();
  for (const auto& entry : ordered) joints.push_back(entry.second);
  return joints;
}

}  // namespace

bool Interaction::CompareKWMAttributes(const ZEMBody& first, const ZEMBody& second,
                                       std::string& message, Interaction*) {
  auto fail = [&message](const char* text) {
    message = text;
    return false;
  };
  const int32_t propertiesAttDef = GetFeaturePropertiesAttDefTag();
  FeatureMultipleBodyParameters paramsA(first, m_version, propertiesAttDef,
                                        GetRPFFeaturesMultibodySupportFlag(), true);
  FeatureMultipleBodyParameters paramsB(second, m_version, propertiesAttDef,
                                        GetRPFFeaturesMultibodySupportFlag(), true);
  std::vector<int32_t> rpfsA, rpfsB;
  first.FindFeaturesOfType(m_version, 0, kRigidPatternFeature, paramsA, rpfsA);
  second.FindFeaturesOfType(m_version, 0, kRigidPatternFeature, paramsB, rpfsB);
  if (rpfsA.size() != rpfsB.size()) return fail("RPF counts differ");

  auto key = [this](int32_t feature, FeatureMultipleBodyParameters& params) {
    int32_t canonical = 0, value = 0;
    KWMUtils::FeatAskCanonical(m_version, feature, params, canonical, value, nullptr);
    return std::make_pair(KWMUtils::FeatAskIdentifier(feature), canonical);
  };
  std::map<std::pair<int32_t, int32_t>, int32_t> keyedB;
  for (int32_t feature : rpfsB) keyedB[key(feature, paramsB)] = feature;

  const int32_t csysAttDef = GetCoordinateSystemAttDefTag();
  for (int32_t f : rpfsA) {
    auto match = keyedB.find(key(f, paramsA));
    if (match == keyedB.end()) return fail("RPF node ids do not match");
    const int32_t g = match->second;

    const std::vector<int32_t> csysA = AttributesOf(m_lxUtils, f, csysAttDef);
    const std::vector<int32_t> csysB = AttributesOf(m_lxUtils, g, csysAttDef);
    if (csysA.size() > 1 || csysB.size() > 1)
      return fail("RPF has more than one coordinate system attribute");
    if (csysA.size() != csysB.size()) return fail("Missing RPF coordinate system attribute");
    if (csysA.size() == 1 && !CoordinateSystemAttributesEqual(csysA[0], csysB[0]))
      return fail("RPF coordinate systems differ");

    const std::vector<int32_t> propsA = AttributesOf(m_lxUtils, f, propertiesAttDef);
    const std::vector<int32_t> propsB = AttributesOf(m_lxUtils, g, propertiesAttDef);
    if (propsA.size() > 1 || propsB.size() > 1)
      return fail("RPF has more than one feature properties attribute");
    if (propsA.size() != propsB.size()) return fail("Missing RPF feature properties attribute");
    if (propsA.size() == 1 &&
        !FeatureProperties(m_version, propertiesAttDef, propsA[0])
             .HasSameValues(FeatureProperties(m_version, propertiesAttDef, propsB[0]), true))
      return fail("RPF feature properties differ");
  }

  const std::vector<int32_t> jointsA = JointsByIdentifier(m_version, m_lxUtils, first);
  const std::vector<int32_t> jointsB = JointsByIdentifier(m_version, m_lxUtils, second);
  if (jointsA.size() != jointsB.size()) return fail("Connector counts differ");
  for (size_t i = 0; i < jointsA.size(); ++i) {
    if (m_lxUtils.EntityAskIdentifier(jointsA[i]) != m_lxUtils.EntityAskIdentifier(jointsB[i]) &&
        KWMUtils::JointAskIdentifier(m_version, jointsA[i], nullptr) !=
            KWMUtils::JointAskIdentifier(m_version, jointsB[i], nullptr))
      return fail("Connector ID and Identifiers differ");
    if (!ConnectorPropertiesEqual(jointsA[i], jointsB[i])) return fail("Connector property differs");
  }
  return true;
}

// The coordinate-system and connector attribute records come with their own classes.
bool Interaction::CoordinateSystemAttributesEqual(int32_t, int32_t) { ZEM_NOT_BUILT(); }

bool Interaction::ConnectorPropertiesEqual(int32_t, int32_t) { ZEM_NOT_BUILT(); }

namespace {

// The order both sessions' pairs are sorted by before they are paired.
struct OwnerBodyPairOrder {
  TaggedEntity::CompareMode mode;
  bool operator()(const Interaction::OwnerBodyPair& a,
                  const Interaction::OwnerBodyPair& b) const {
    if (a.first == nullptr) return b.first != nullptr || a.second < b.second;
    if (b.first == nullptr) return false;
    if (a.first->GetInteraction() == b.first->GetInteraction()) {
      if (a.first->GetEntityId() != b.first->GetEntityId())
        return a.first->GetEntityId() < b.first->GetEntityId();
      return a.second < b.second;
    }
    return a.first->Compare(b.first, mode) < 0;
  }
};

// The unheld bodies of a profile or sketch list, each body once.
template <class Holder>
void AppendUnheldBodies(const std::vector<Holder*>& holders,
                        std::vector<Interaction::OwnerBodyPair>& pairs,
                        std::map<ZEMBody, bool>& taken) {
  for (Holder* holder : holders) {
    if (holder == nullptr || holder->GetPart() != nullptr) continue;
    for (const ZEMBody& body : holder->GetWireBodies()) {
      if (taken.count(body) != 0) continue;
      pairs.emplace_back(holder, body);
      taken[body] = true;
    }
  }
}

}  // namespace

void Interaction::FindBodyOwnersToCompare(std::vector<OwnerBodyPair>& pairs,
                                          std::map<ZEMBody, bool>& taken) {
  for (Instance* instance : m_instances) {
    if (instance == nullptr) continue;
    const ZEMPart& part = instance->GetZEMPart();
    if (part.GetPart() != nullptr || part.GetParentBodies().size() != 1) continue;
    const ZEMBody body = part.GetParentBodies().front();
    pairs.emplace_back(instance, body);
    taken[body] = true;
  }
  AppendUnheldBodies(m_profiles, pairs, taken);
  AppendUnheldBodies(m_sketches, pairs, taken);
}

void Interaction::FindReferencesToCompare(std::vector<Reference*>& freeReferences,
                                          std::vector<OwnerBodyPair>& pairs,
                                          const std::map<ZEMBody, bool>& taken) {
  const std::set<Reference*> all = GetAllReferences();
  std::vector<Reference*> references(all.begin(), all.end());
  std::sort(references.begin(), references.end(), TaggedEntityPtrLessThan());
  for (Reference* reference : references) {
    if (reference == nullptr) continue;
    const int32_t entity = reference->GetEntityTag();
    if (!m_lxUtils.EntityIs(entity)) continue;
    const ZEMBody body = EntityGetParentBody(entity, nullptr);
    if (!body.IsValid()) {
      freeReferences.push_back(reference);
    } else if (taken.count(body) == 0 &&
               (m_parts.empty() || ZEMPart(this, body, false).GetPart() == nullptr)) {
      pairs.emplace_back(reference, body);
    }
  }
}

bool Interaction::FindBodyMap(Interaction* other, std::vector<OwnerBodyPair>& mine,
                              std::vector<OwnerBodyPair>& theirs,
                              std::map<ZEMBody, ZEMBody>& map, bool sortMode,
                              bool singleBodyRule, bool equalCountsRequired) {
  std::vector<ZEMBody> s1, s2, live;
  GetSeenBodies(s1, false, false, !equalCountsRequired);
  other->GetSeenBodies(s2, false, false, !equalCountsRequired);
  GetSeenBodies(live, false, false, true);
  if (singleBodyRule) {
    if (live.empty()) {
      DescribeObjectDifference(nullptr, nullptr, "No bodies to compare");
      return false;
    }
    if (s1.size() == 1 && s2.size() == 1) {
      map[s1.front()] = s2.front();
      return true;
    }
  }
  if (s1.size() != s2.size()) {
    DescribeObjectDifference(nullptr, nullptr, "Different number of bodies in interactions.");
    return false;
  }
  if (mine.size() == theirs.size()) {
    const OwnerBodyPairOrder order{sortMode ? TaggedEntity::CompareModeByContent
                                            : TaggedEntity::CompareModeById};
    std::sort(mine.begin(), mine.end(), order);
    std::sort(theirs.begin(), theirs.end(), order);
    std::set<ZEMBody> tested;
    for (size_t i = 0; i < mine.size(); ++i) {
      const ZEMBody& a = mine[i].second;
      const ZEMBody& b = theirs[i].second;
      if (!tested.insert(a).second || !tested.insert(b).second) continue;
      if (!map.emplace(a, b).second) continue;
      s1.erase(std::remove(s1.begin(), s1.end(), a), s1.end());
      s2.erase(std::remove(s2.begin(), s2.end(), b), s2.end());
    }
  }
  for (size_t i = 0; i < std::min(s1.size(), s2.size()); ++i) map.emplace(s1[i], s2[i]);
  return true;
}

}  // namespace ZEMUNIT015
