// The session's selected references, a by-value member copied with the session's journal
// snapshots. Declared ahead of its own Part: initialisation and the list it keeps.
#pragma once

#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class Reference;

class SelectionManager {
 public:
  SelectionManager() = default;

  void Initialise(Interaction* session) { m_interaction = session; }
  int GetSelectedReferenceCount() const { return static_cast<int>(m_selected.size()); }

 private:
  Interaction* m_interaction = nullptr;
  std::vector<Reference*> m_selected;
};

}  // namespace ZEMUNIT015
