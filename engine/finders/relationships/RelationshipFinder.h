// The session's geometric relationship finder, a by-value member. Declared ahead of its own
// subsystem: it is bound to the session, copied with the session's journal snapshots, and
// cleared; its finder and caches come with it.
#pragma once

#include "foundation/Orderings.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class EquivalenceClass;
class Interaction;

class RelationshipFinder {
 public:
  RelationshipFinder() = default;

  void SetInteraction(Interaction* session) { m_interaction = session; }
  Interaction* GetInteraction() const { return m_interaction; }
  bool Compare(RelationshipFinder& other, TaggedEntity::CompareMode mode);
  // Empties what the last finds left; nothing is held until the finder itself is built.
  void ClearFoundRelationships() {}
  // The equivalence class holding the pair as a redundant member; null when none does.
  EquivalenceClass* RedundantRefDefPairGetOwningEC(const RefDefPair& pair) const;

 private:
  Interaction* m_interaction = nullptr;
};

}  // namespace ZEMUNIT015
