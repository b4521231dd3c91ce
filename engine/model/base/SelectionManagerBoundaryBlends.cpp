// The boundary-blend filter of the selection: selected blends on the boundary of the selected
// region are left out of the filtered list and reported to the session.
#include <lithocore/lx.h>

#include <algorithm>

#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/SelectionManager.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {
namespace {

template <class Container>
bool AnyIn(const Container& faces, const std::set<int32_t>& set) {
  return std::any_of(faces.begin(), faces.end(), [&](int32_t f) { return set.count(f) != 0; });
}

// Repeats stay in, so {1, 2} and {2} give three entries, and the size test in CheckDependentBlends
// counts all three.
std::vector<int32_t> Flatten(const std::vector<std::vector<int32_t>>& lists) {
  std::vector<int32_t> all;
  for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
  return all;
}

}  // namespace

// Needs the session set by Initialise. The first pass over m_selected groups tags to find the kept
// ones; the second splits the references, so m_filtered follows the order of selection although
// the sets are sorted by tag. Null references end up in neither list.
void SelectionManager::FilterBoundaryBlends() {
  m_filtered.clear();
  // Groups by instance tag, no instance (tag 0) first.
  std::map<int32_t, std::pair<Instance*, FaceSet>> groups;
  for (Reference* reference : m_selected) {
    if (reference == nullptr) continue;
    Instance* instance = reference->GetInstance();
    auto& group = groups[instance != nullptr ? instance->GetTag() : 0];
    group.first = instance;
    group.second.insert(reference->GetEntityTag());
  }
  // The kept sets are joined before the selection is filtered: a face kept through one instance
  // stays for every instance it is selected through.
  FaceSet kept;
  for (const auto& entry : groups) {
    const FaceSet groupKept = KeptFacesOfGroup(entry.second.second);
    kept.insert(groupKept.begin(), groupKept.end());
  }
  std::vector<Reference*> dropped;
  for (Reference* reference : m_selected) {
    if (reference == nullptr) continue;
    if (kept.count(reference->GetEntityTag()) != 0)
      m_filtered.push_back(reference);
    else
      dropped.push_back(reference);
  }
  // Must run before ClearFilterScratch, as it reads the under lists and considered faces gathered
  // for all groups.
  RecordNotchBlendUnders(dropped);
  for (Reference* reference : dropped)
    Interaction::AddBoundaryBlendEntity(m_interaction, reference->GetEntityTag(),
                                        reference->GetInstance());
  if (m_interaction->HasModelDataCache()) {
    m_interaction->DeleteModelDataCache();
    m_interaction->MakeModelDataCache(false, true);
    m_interaction->ModelDataCacheSetAllowAdditionalExpansion(true);
  }
  ClearFilterScratch();
}

// Faces with a rigid feature or without blend unders are kept at once, then the blends that
// SplitSelectedBlends finds independent. The rest must pass one of the two blend checks; a face
// neither accepts is missing from the result and is dropped unless another group keeps it.
SelectionManager::FaceSet SelectionManager::KeptFacesOfGroup(const FaceSet& tags) {
  LXUtils& lx = m_interaction->GetLXUtils();
  FaceSet faces, kept, plain, others;
  for (int32_t tag : tags) {
    if (!lx.EntityIsFace(tag)) {
      others.insert(tag);
      continue;
    }
    faces.insert(tag);
    (m_interaction->TopolHasRigidFeature(tag) ? kept : plain).insert(tag);
  }
  FaceSet blends, dependent;
  SplitPlainFaces(plain, blends, kept);
  SplitSelectedBlends(blends, dependent, kept);
  FaceSet trueBlends, candidates;
  for (int32_t face : dependent)
    (m_interaction->EntityIsBlend(face) ? trueBlends : candidates).insert(face);
  // Both maps are filled before CheckCandidateBlends because IsBlendCandidate answers from
  // m_candidateFaces first and asks the session only for faces without an entry.
  for (int32_t face : trueBlends) {
    m_consideredFaces[face] = true;
    m_candidateFaces[face] = false;
  }
  for (int32_t face : candidates) {
    m_consideredFaces[face] = true;
    m_candidateFaces[face] = true;
  }
  for (int32_t face : kept) {
    m_consideredFaces[face] = false;
    m_candidateFaces[face] = false;
  }
  CheckCandidateBlends(candidates, faces, kept);
  // A blend accepted in one pass can be the under another one was waiting for. Each repeat follows
  // the removal of at least one blend, so the loop ends.
  while (!trueBlends.empty() && CheckDependentBlends(trueBlends, kept)) {
  }
  // Joined last, so that tags that are not faces never reach the blend queries.
  kept.insert(others.begin(), others.end());
  return kept;
}

void SelectionManager::SplitPlainFaces(const FaceSet& plain, FaceSet& blends, FaceSet& kept) {
  for (int32_t face : plain) {
    UnderLists lists;
    if (m_interaction->EntityGetBlendUndersWithMutuallyDependent(face, lists) && !lists.empty()) {
      blends.insert(face);
      m_blendUnders[face] = Flatten(lists);
      m_blendUnderLists[face] = std::move(lists);
    } else {
      kept.insert(face);
    }
  }
}

// A blend is dependent when a kept face or a selected blend of the group leads to it. With kept
// {10} and blends {20, 21}, if 10 leads to 20 and nothing leads to 21, then 20 is dependent and 21
// is kept.
void SelectionManager::SplitSelectedBlends(const FaceSet& blends, FaceSet& dependent,
                                           FaceSet& kept) {
  std::vector<int32_t> found;
  m_interaction->EntityGetDependentBlendsWithMutuallyDependent(
      std::vector<int32_t>(kept.begin(), kept.end()), found);
  FaceSet dependentOfSelection(found.begin(), found.end());
  for (int32_t blend : blends) {
    const std::vector<int32_t>& own = DependentBlendsOf(blend);
    dependentOfSelection.insert(own.begin(), own.end());
  }
  for (int32_t blend : blends) (dependentOfSelection.count(blend) ? dependent : kept).insert(blend);
}

// Enclosure is tested against all selected faces of the group, not against kept, so accepting one
// candidate does not help the next.
void SelectionManager::CheckCandidateBlends(const FaceSet& candidates, const FaceSet& faces,
                                            FaceSet& kept) {
  FaceSet accepted;
  for (int32_t face : candidates) {
    std::vector<int32_t> chain;
    m_interaction->EntityGetBlendIncChainWithMutuallyDependent(face, chain);
    if (chain.size() == 1 || IsBlendEnclosedBySelection(face, faces)) accepted.insert(face);
  }
  kept.insert(accepted.begin(), accepted.end());
}

// One pass, judged against kept as it stood at the start. With kept {1}, blend 20 over {1} and
// blend 21 over {20}, the first pass takes 20 and the second takes 21.
bool SelectionManager::CheckDependentBlends(FaceSet& dependent, FaceSet& kept) {
  LXUtils& lx = m_interaction->GetLXUtils();
  FaceSet accepted;
  for (int32_t blend : dependent) {
    const std::vector<int32_t>& unders = BlendUndersOf(blend);
    const UnderLists& lists = m_blendUnderLists[blend];
    bool accept = false;
    // With two sides and more than two unders, kept must touch both sides or neither: for {1, 2}
    // and {3}, kept {1, 3} accepts and kept {1} does not. Otherwise every under has to be kept.
    if (unders.size() > 2 && lists.size() == 2) {
      accept = AnyIn(lists[0], kept) == AnyIn(lists[1], kept);
    } else {
      accept = std::all_of(unders.begin(), unders.end(),
                           [&](int32_t under) { return kept.count(under) != 0; });
    }
    // A cylindrical blend alone in its chain gets a second chance: it is accepted when its
    // dependent blends are all analytic, which also holds when it has none.
    if (!accept && lx.EntityAskGeometryClass(blend) == LX_CLASS_cyl) {
      std::vector<int32_t> chain;
      m_interaction->EntityGetBlendIncChain(blend, chain);
      if (chain.size() == 1) {
        const std::vector<int32_t>& blends = DependentBlendsOf(blend);
        accept = std::all_of(blends.begin(), blends.end(),
                             [&](int32_t face) { return lx.FaceIsAnalytic(face); });
      }
    }
    if (accept) accepted.insert(blend);
  }
  for (int32_t blend : accepted) dependent.erase(blend);
  kept.insert(accepted.begin(), accepted.end());
  return !accepted.empty();
}

// Only a negative answer is stored. Its entry in m_consideredFaces matters by being there, since
// RecordNotchBlendUnders looks for the key and not the value.
bool SelectionManager::IsBlendCandidate(int32_t face) {
  auto found = m_candidateFaces.find(face);
  if (found != m_candidateFaces.end()) return found->second;
  if (m_interaction->EntityIsBlendWithMutuallyDependent(face)) return true;
  m_consideredFaces[face] = false;
  m_candidateFaces[face] = false;
  return false;
}

bool SelectionManager::IsBlendEnclosedBySelection(int32_t blend, const FaceSet& faces) {
  // This reference and the pointers taken from it survive the BlendUndersOf calls below, which may
  // add to the same map, because inserting into a std::map moves no existing entry.
  const UnderLists& lists = GetBlendUnders(blend);
  int touching = 0;
  const std::vector<int32_t>* touched = nullptr;
  const std::vector<int32_t>* other = nullptr;
  for (const auto& list : lists) {
    if (AnyIn(list, faces)) {
      ++touching;
      touched = &list;
    } else {
      other = &list;
    }
  }
  if (touching == 2) return true;
  if (touching != 1) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // The untouched side still closes the blend in if it consists of candidates whose surfaces
  // coincide.
  if (other != nullptr && !other->empty() &&
      std::all_of(other->begin(), other->end(), [&](int32_t f) { return IsBlendCandidate(f); })) {
    std::vector<int32_t> surfaces;
    for (int32_t face : *other) {
      int32_t geometry = 0;
      lx.GetAnalyticData(face, &geometry, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                         nullptr, nullptr);
      surfaces.push_back(geometry);
    }
    if (lx.GeomsAreCoincident(surfaces)) return true;
  }
  // Last chance: a candidate on the touched side whose own unders are each this blend, a selected
  // face or another candidate.
  for (int32_t under : *touched) {
    if (!IsBlendCandidate(under)) continue;
    const std::vector<int32_t> itsUnders = BlendUndersOf(under);
    if (std::all_of(itsUnders.begin(), itsUnders.end(), [&](int32_t f) {
          return f == blend || faces.count(f) != 0 || IsBlendCandidate(f);
        }))
      return true;
  }
  return false;
}

const SelectionManager::UnderLists& SelectionManager::GetBlendUnders(int32_t blend) {
  auto found = m_blendUnderLists.find(blend);
  if (found != m_blendUnderLists.end()) return found->second;
  UnderLists lists;
  m_interaction->EntityGetBlendUnders(blend, lists);
  return m_blendUnderLists[blend] = std::move(lists);
}

// One query fills both maps, but under lists already stored are left alone, so a reference held by
// a caller keeps its contents.
const std::vector<int32_t>& SelectionManager::BlendUndersOf(int32_t blend) {
  auto found = m_blendUnders.find(blend);
  if (found != m_blendUnders.end()) return found->second;
  UnderLists lists;
  m_interaction->EntityGetBlendUndersWithMutuallyDependent(blend, lists);
  if (m_blendUnderLists.count(blend) == 0) m_blendUnderLists[blend] = lists;
  return m_blendUnders[blend] = Flatten(lists);
}

const std::vector<int32_t>& SelectionManager::DependentBlendsOf(int32_t blend) {
  auto found = m_dependentBlends.find(blend);
  if (found != m_dependentBlends.end()) return found->second;
  std::vector<int32_t> blends;
  m_interaction->EntityGetDependentBlendsWithMutuallyDependent(blend, blends);
  return m_dependentBlends[blend] = std::move(blends);
}

// A side of a dropped blend is recorded whole when one of its faces lies in another body and none
// was considered. For a blend in body 5 with side {1, 2}, where only 2 is in body 6, both 1 and 2
// are appended.
void SelectionManager::RecordNotchBlendUnders(const std::vector<Reference*>& dropped) {
  for (Reference* reference : dropped) {
    const int32_t face = reference->GetEntityTag();
    auto lists = m_blendUnderLists.find(face);
    if (lists == m_blendUnderLists.end()) continue;
    const int32_t body = GetOwningBodyTag(face);
    for (const auto& list : lists->second) {
      const bool otherBody = std::any_of(list.begin(), list.end(),
                                         [&](int32_t f) { return GetOwningBodyTag(f) != body; });
      const bool considered = std::any_of(list.begin(), list.end(), [&](int32_t f) {
        return m_consideredFaces.count(f) != 0;
      });
      if (!otherBody || considered) continue;
      for (int32_t under : list) m_notchBlendUnders.emplace_back(under, reference->GetInstance());
    }
  }
}

// The lookups return a stored entry without asking again, so leftovers would answer the next run
// even after the model had changed.
void SelectionManager::ClearFilterScratch() {
  m_consideredFaces.clear();
  m_candidateFaces.clear();
  m_blendUnderLists.clear();
  m_blendUnders.clear();
  m_dependentBlends.clear();
}

}  // namespace ZEMUNIT015
