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
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void Interaction::AddCorrespondingEntityPair(int32_t mine, int32_t theirs) {
  m_correspondingEntities.emplace_back(mine, theirs);
}

bool Interaction::CompareKWMAttributes(const ZEMBody&, const ZEMBody&, std::string&,
                                       Interaction*) {
  ZEM_NOT_BUILT();
}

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
