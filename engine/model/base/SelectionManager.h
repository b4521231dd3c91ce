// The session's selected references, a by-value member copied with the session's journal
// snapshots: the selection in the order of selection, a guard against changes while an
// operation is being set up, and the filtered selection the finders read, from which selected
// blends on the boundary of the selected region are left out when the options ask for it.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Reference;
class SnapshotXMLIO;

class SelectionManager {
 public:
  SelectionManager() = default;

  void Initialise(Interaction* session) {
    m_interaction = session;
    m_selected.clear();
    m_filtered.clear();
  }
  int GetSelectedReferenceCount() const { return static_cast<int>(m_selected.size()); }
  const std::vector<Reference*>& GetSelectedReferences() const { return m_selected; }
  bool IsSelectionEmpty() const { return m_selected.empty(); }
  // Null for an index outside the selection.
  Reference* GetSelectedReference(int index) const {
    return index >= 0 && index < GetSelectedReferenceCount() ? m_selected[index] : nullptr;
  }

  // Whether the update manager's state allows changing the selection (158 stored otherwise).
  // Without a reference: every state but 4 and 5.
  bool CheckSelectionChange(Reference* reference, ZEM::ResultType* result) const;
  // 158 from the guard, 14 when the reference may not join the selection; true for a
  // reference already selected.
  bool AddSelectedReference(Reference* reference, ZEM::ResultType* result = nullptr);
  // The filtered list is kept: it is recomputed only after additions and clears.
  void RemoveSelectedReference(Reference* reference, ZEM::ResultType* result = nullptr);
  void ClearSelections(ZEM::ResultType* result);
  void ClearFilteredSelectedReferences();

  bool IsEntitySelected(int32_t entity) const;
  bool IsReferenceSelected(Reference* reference) const;
  bool IsEntityInFilteredSelection(int32_t entity);
  // Filtered first when the selection is not empty and the filtered list is.
  const std::vector<Reference*>& GetFilteredSelectedReferences();
  void GetFilteredSelectedReferences(std::vector<Reference*>& out);
  bool TestIsFilterScratchEmpty() const {
    return m_consideredFaces.empty() && m_candidateFaces.empty() && m_blendUnderLists.empty() &&
           m_blendUnders.empty() && m_dependentBlends.empty();
  }
  const std::vector<std::pair<int32_t, Instance*>>& GetNotchBlendUndersToBeIncludedInSelection()
      const {
    return m_notchBlendUnders;
  }
  // 1 when both selections hold the same objects, 0 otherwise.
  int IsSameSelection(const SelectionManager* other, TaggedEntity::CompareMode mode) const;
  bool Serialize(SnapshotXMLIO& io);

  bool TestIsFilterSelectedReferencesEmpty() const { return m_filtered.empty(); }
  void TestAddFilteredSelectedReference(Reference* reference) { m_filtered.push_back(reference); }
  void TestFilterSelectedReferences() { FilterSelectedReferences(); }

 private:
  using FaceSet = std::set<int32_t>;
  using UnderLists = std::vector<std::vector<int32_t>>;

  bool PreviewKeepsFiltered() const;
  void FilterSelectedReferences();
  // The boundary-blend filter: the faces each instance group keeps, joined, filter the selection.
  void FilterBoundaryBlends();
  FaceSet KeptFacesOfGroup(const FaceSet& tags);
  void SplitPlainFaces(const FaceSet& plain, FaceSet& blends, FaceSet& kept);
  void SplitSelectedBlends(const FaceSet& blends, FaceSet& dependent, FaceSet& kept);
  void CheckCandidateBlends(const FaceSet& candidates, const FaceSet& faces, FaceSet& kept);
  bool CheckDependentBlends(FaceSet& dependent, FaceSet& kept);
  bool IsBlendCandidate(int32_t face);
  bool IsBlendEnclosedBySelection(int32_t blend, const FaceSet& faces);
  const UnderLists& GetBlendUnders(int32_t blend);
  // All the blend's unders in one list, asked with mutually dependent blends.
  const std::vector<int32_t>& BlendUndersOf(int32_t blend);
  const std::vector<int32_t>& DependentBlendsOf(int32_t blend);
  void RecordNotchBlendUnders(const std::vector<Reference*>& dropped);
  void ClearFilterScratch();

  Interaction* m_interaction = nullptr;
  std::vector<Reference*> m_filtered;
  std::vector<Reference*> m_selected;
  std::vector<std::pair<int32_t, Instance*>> m_notchBlendUnders;
  // Scratch of one filtering run, empty outside it.
  std::map<int32_t, bool> m_consideredFaces;
  std::map<int32_t, bool> m_candidateFaces;
  std::map<int32_t, UnderLists> m_blendUnderLists;
  std::map<int32_t, std::vector<int32_t>> m_blendUnders;
  std::map<int32_t, std::vector<int32_t>> m_dependentBlends;
};

}  // namespace ZEMUNIT015
