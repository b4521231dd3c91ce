// The session's selected references, a by-value member copied with the session's journal
// snapshots: the selection in the order of selection, a guard against changes while an
// operation is being set up, and the filtered selection the finders read, from which selected
// blends on the boundary of the selected region are left out when the options ask for it.
#pragma once

#include <zem/Enums.h>

#include <map>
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
  bool PreviewKeepsFiltered() const;
  void FilterSelectedReferences();
  void FilterBoundaryBlends();

  Interaction* m_interaction = nullptr;
  std::vector<Reference*> m_filtered;
  std::vector<Reference*> m_selected;
  std::vector<std::pair<int32_t, Instance*>> m_notchBlendUnders;
};

}  // namespace ZEMUNIT015
