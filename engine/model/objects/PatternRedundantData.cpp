// What configure collects from a pattern before it adds rules: the faces whose rules the
// repetition makes redundant, and the rigid procedural features that the same position of the
// other occurrences implies on a shared under.
#include <algorithm>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Pattern.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

// Null-tolerant, so callers may pass an empty slot; the type code is tested before the cast.
Reference* AsReference(Object* object) {
  if (object == nullptr || object->GetObjectType() != ZEM::ObjectTypeReference) return nullptr;
  return dynamic_cast<Reference*>(object);
}

// The entry at a position; null past the end of a shorter occurrence.
Object* EntryAt(const std::vector<Object*>& occurrence, int position) {
  return position >= 0 && position < static_cast<int>(occurrence.size()) ? occurrence[position]
                                                                         : nullptr;
}

// The rigid feature that owns the entry's face and that feature's unders; 0 when none.
int32_t RigidFeatureOf(Interaction* session, Object* entry, std::vector<int32_t>& unders) {
  // Callers reuse one vector across entries, so it is emptied before any early return; otherwise
  // the unders of the previous entry would be taken for this one's.
  unders.clear();
  Reference* reference = AsReference(entry);
  if (session == nullptr || reference == nullptr) return 0;
  const int32_t face = reference->GetEntityTag();
  const int32_t feature = session->TopolGetRigidFeature(face);
  if (feature == 0) return 0;
  FeatureMultipleBodyParameters* params = session->GetFeatureMultipleBodyParameters(face);
  if (params == nullptr || !KWMUtils::FeatAskUnders(feature, *params, unders, nullptr))
    unders.clear();
  // A feature whose unders could not be read is still returned, with an empty list, so a caller
  // that needs unders must test the list as well.
  return feature;
}

}  // namespace

// An entry counts as live when it is a reference and the session confirms that its entity exists.
// A true result therefore means that AsReference on the same entry is not null, which the insert
// steps below rely on.
bool Pattern::IsLiveFace(Object* entry) const {
  Reference* reference = AsReference(entry);
  Interaction* session = GetInteraction();
  return reference != nullptr && session != nullptr &&
         session->GetLXUtils().EntityIs(reference->GetEntityTag());
}

// Runs two separate collections. The redundant faces are gathered first and stay gathered even if
// the second part, the implied features, stops early because there are no occurrences to group.
void Pattern::InsertRedundantData(bool firstIsMaster, std::set<int32_t>& faces,
                                  ImpliedFeatures& implied, PatternFeatures& patternFeatures) {
  InsertRedundantRuleFaces(firstIsMaster, faces);
  std::vector<std::vector<Object*>> filtered;
  std::map<int, std::vector<int>> groups;
  int facesPerOccurrence = 0, maxLive = 0;
  GroupOccurrencesByLiveFaceCount(filtered, groups, facesPerOccurrence, maxLive);
  if (groups.empty()) return;
  std::vector<int> reference;
  SelectReferenceOccurrences(groups, facesPerOccurrence, reference);
  InsertRPFsInOtherOccurrences(reference, facesPerOccurrence, implied, patternFeatures);
}

// Keys are live face counts, values the occurrence indexes in ascending order. Live counts of 4, 3
// and 4 give {3: [1], 4: [0, 2]} and maxLive 4. The groups are appended to, so pass an empty map.
// facesPerOccurrence is the size of the first occurrence that has entries, with dead ones counted.
void Pattern::GroupOccurrencesByLiveFaceCount(std::vector<std::vector<Object*>>& filtered,
                                              std::map<int, std::vector<int>>& groups,
                                              int& facesPerOccurrence, int& maxLive) {
  facesPerOccurrence = 0;
  maxLive = 0;
  GetFilteredOccurrences(filtered);
  for (size_t i = 0; i < filtered.size(); ++i) {
    const int live = static_cast<int>(std::count_if(
        filtered[i].begin(), filtered[i].end(), [this](Object* e) { return IsLiveFace(e); }));
    maxLive = std::max(maxLive, live);
    groups[live].push_back(static_cast<int>(i));
    if (facesPerOccurrence == 0) facesPerOccurrence = static_cast<int>(filtered[i].size());
  }
}

// With face members, firstIsMaster picks the occurrence that keeps its rules. With pattern members
// the flag has no effect.
void Pattern::InsertRedundantRuleFaces(bool firstIsMaster, std::set<int32_t>& faces) {
  const int kind = GetMemberObjectType();
  if ((kind != 0 && kind != 1) || !SupportsRedundantRuleFaces()) return;
  if (kind == 0) {
    if (firstIsMaster)
      InsertRedundantRuleFacesFromFirstOccurrence(faces);
    else
      InsertRedundantRuleFacesFromMostCompleteOccurrence(faces);
    return;
  }
  // Occurrence 0 is the master; every other occurrence's single child repeats it.
  std::vector<std::vector<Object*>> filtered;
  GetFilteredOccurrences(filtered);
  for (size_t i = 1; i < filtered.size(); ++i) {
    // An occurrence that does not hold exactly one child pattern is passed over and adds no faces.
    if (filtered[i].size() != 1 || filtered[i][0] == nullptr) continue;
    auto* child = dynamic_cast<Pattern*>(AsStructureObject(filtered[i][0]));
    if (child == nullptr) continue;
    std::vector<int32_t> tags;
    child->GetFilteredFaces(tags);
    faces.insert(tags.begin(), tags.end());
  }
}

void Pattern::InsertRedundantRuleFacesFromMostCompleteOccurrence(std::set<int32_t>& faces) {
  std::vector<std::vector<Object*>> filtered;
  std::map<int, std::vector<int>> groups;
  int facesPerOccurrence = 0, maxLive = 0;
  GroupOccurrencesByLiveFaceCount(filtered, groups, facesPerOccurrence, maxLive);
  // The test of maxLive also covers a pattern without occurrences: groups[0] would then be created
  // empty, and front() on it is undefined.
  if (maxLive == 0 || !SupportsRedundantRuleFaces()) return;
  // The indexes in a group ascend, so a tie goes to the lowest occurrence.
  const int master = groups[maxLive].front();
  for (size_t i = 0; i < filtered.size(); ++i) {
    if (static_cast<int>(i) == master) continue;
    for (size_t j = 0; j < filtered[i].size(); ++j) {
      Object* entry = filtered[i][j];
      // A face is redundant only if the master has a live face at the same position. With the
      // master live at 0, 1 and 2 and another occurrence at 0, 2 and 3, positions 0 and 2 are
      // inserted and the face at 3 keeps its rules.
      if (IsLiveFace(entry) && IsLiveFace(EntryAt(filtered[master], static_cast<int>(j))))
        faces.insert(AsReference(entry)->GetEntityTag());
    }
  }
}

void Pattern::InsertRedundantRuleFacesFromFirstOccurrence(std::set<int32_t>& faces) {
  std::vector<std::vector<Object*>> filtered;
  GetFilteredOccurrences(filtered);
  if (filtered.empty()) return;
  // Only positions live in occurrence 0 can make a face redundant; where occurrence 0 has a dead
  // entry, the faces of the others are not inserted.
  std::vector<int> masterPositions;
  for (size_t j = 0; j < filtered[0].size(); ++j)
    if (IsLiveFace(filtered[0][j])) masterPositions.push_back(static_cast<int>(j));
  for (size_t i = 1; i < filtered.size(); ++i)
    for (int j : masterPositions)
      if (Object* entry = EntryAt(filtered[i], j); IsLiveFace(entry))
        faces.insert(AsReference(entry)->GetEntityTag());
}

// Appends one value per face position: an under shared by all the given occurrences there, or 0.
// Start with an empty vector so that index and position agree. The result is true if at least one
// position has a shared under.
bool Pattern::FindCommonRPFUnders(const std::vector<int>& occurrences, int facesPerOccurrence,
                                  std::vector<int32_t>& unders) {
  std::vector<std::vector<Object*>> filtered;
  GetFilteredOccurrences(filtered);
  Interaction* session = GetInteraction();
  bool any = false;
  std::vector<int32_t> featureUnders;
  for (int j = 0; j < facesPerOccurrence; ++j) {
    unders.push_back(0);
    // The reference stays valid because the vector grows only at the start of the next pass.
    int32_t& common = unders.back();
    for (size_t k = 0; k < occurrences.size(); ++k) {
      const int occurrence = occurrences[k];
      Object* entry = occurrence >= 0 && occurrence < static_cast<int>(filtered.size())
                          ? EntryAt(filtered[occurrence], j)
                          : nullptr;
      if (entry == nullptr || RigidFeatureOf(session, entry, featureUnders) == 0 ||
          featureUnders.empty()) {
        common = 0;
        break;
      }
      // The first occurrence supplies the candidate, its first under, and each later one must
      // contain it. Unders {20, 30} followed by {30, 20} keep 20; followed by {40} they give 0 and
      // end the search at this position.
      if (k == 0) {
        common = featureUnders.front();
      } else if (std::find(featureUnders.begin(), featureUnders.end(), common) ==
                 featureUnders.end()) {
        common = 0;
        break;
      }
    }
    if (common > 0) any = true;
  }
  return any;
}

// The reference occurrences establish the shared unders, so they are skipped, and only the others
// receive implied features.
void Pattern::InsertRPFsInOtherOccurrences(const std::vector<int>& referenceOccurrences,
                                           int facesPerOccurrence, ImpliedFeatures& implied,
                                           PatternFeatures& patternFeatures) {
  if (referenceOccurrences.empty()) return;
  std::vector<int32_t> common;
  if (!FindCommonRPFUnders(referenceOccurrences, facesPerOccurrence, common)) return;
  const std::vector<std::vector<Object*>>& occurrences = GetOccurrences();
  for (int i = 0; i < static_cast<int>(occurrences.size()); ++i) {
    if (std::find(referenceOccurrences.begin(), referenceOccurrences.end(), i) !=
        referenceOccurrences.end())
      continue;
    const std::vector<Object*> entries = occurrences[i];
    InsertRPFsInOccurrence(i, entries, common, implied, patternFeatures);
  }
}

void Pattern::InsertRPFsInOccurrence(int occurrence, const std::vector<Object*>& entries,
                                     const std::vector<int32_t>& commonUnders,
                                     ImpliedFeatures& implied, PatternFeatures& patternFeatures) {
  Interaction* session = GetInteraction();
  std::vector<int32_t> unders;
  // An occurrence may be shorter or longer than the list of common unders; only positions present
  // in both are compared.
  const size_t shared = std::min(entries.size(), commonUnders.size());
  for (size_t j = 0; j < shared; ++j) {
    // A common value of 0 marks a position without a shared under: with {20, 0, 30}, position 1 is
    // skipped.
    if (commonUnders[j] <= 0 || entries[j] == nullptr) continue;
    const int32_t feature = RigidFeatureOf(session, entries[j], unders);
    if (feature == 0) continue;
    for (int32_t under : unders) {
      if (under != commonUnders[j]) continue;
      // The feature is recorded with its occurrence for this pattern even when another pattern has
      // already implied it.
      patternFeatures[this].insert({feature, occurrence});
      implied.emplace(feature, this);  // the first pattern to imply it stays
    }
  }
}

}  // namespace ZEMUNIT015
