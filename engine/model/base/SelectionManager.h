// The session's selected references, a by-value member copied with the session's journal
// snapshots. Declared ahead of its own Part: initialisation, the lists it keeps, the selection
// guard against the update manager's state and the clear paths.
#pragma once

#include <zem/Enums.h>

#include <utility>
#include <vector>

#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Reference;

class SelectionManager {
 public:
  SelectionManager() = default;

  void Initialise(Interaction* session) {
    m_interaction = session;
    m_selected.clear();
    m_filtered.clear();
  }
  int GetSelectedReferenceCount() const { return static_cast<int>(m_selected.size()); }
  bool IsSelectionEmpty() const { return m_selected.empty(); }
  // 1 when the two selections match as object lists.
  int IsSameSelection(SelectionManager& other, TaggedEntity::CompareMode mode);

  // Whether the update manager's state allows changing the selection (158 stored otherwise).
  // Without a reference: every state but 4 and 5.
  bool CheckSelectionChange(Reference* reference, ZEM::ResultType* result) const;
  void ClearSelections(ZEM::ResultType* result);
  void ClearFilteredSelectedReferences();
  bool TestIsFilterSelectedReferencesEmpty() const { return m_filtered.empty(); }
  void TestAddFilteredSelectedReference(Reference* reference) { m_filtered.push_back(reference); }

 private:
  bool PreviewKeepsFiltered() const;

  Interaction* m_interaction = nullptr;
  std::vector<Reference*> m_filtered;
  std::vector<Reference*> m_selected;
  std::vector<std::pair<int, Instance*>> m_notchBlendUnders;
};

}  // namespace ZEMUNIT015
