// The session's solver-based relation finder, a by-value member. It lists the relations and
// virtual vertices it found and created without owning them (they are session objects).
// Declared ahead of its own subsystem with its sets, binding and clear.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntity.h"

namespace ZEMUNIT015 {

class Interaction;
class Relation;
class SnapshotXMLIO;
class VirtualVertex;

class RelationFinderInputData;

class RelationFinder {
 public:
  RelationFinder() = default;

  void SetInteraction(Interaction* session) { m_interaction = session; }
  bool Compare(RelationFinder& other, TaggedEntity::CompareMode mode);
  // Runs the solver-based relation finding on the environment and the entities to vary.
  ZEM::ResultType FindRelations(RelationFinderInputData& environment,
                                RelationFinderInputData& vary);
  // Forgets found and created objects; with destroyCreated the created ones are destroyed.
  void Clear(bool destroyCreated);
  // A destroyed object leaves the found and created sets; the session is journalled first.
  void ForgetRelation(Relation* relation);
  void ForgetVirtualVertex(VirtualVertex* vertex);
  void AddCreatedRelation(Relation* relation);
  void AddFoundRelation(Relation* relation, int level);
  const std::map<Relation*, int, TaggedEntityPtrLessThan>& GetFoundRelations() const {
    return m_foundRelations;
  }
  const std::set<Relation*, TaggedEntityPtrLessThan>& TestGetCreatedRelations() const {
    return m_createdRelations;
  }
  // Snapshot form: the element "RelationFinder". Reading first takes the find and configure
  // options' attributes from the same element; without the element a read changes nothing.
  bool Serialize(SnapshotXMLIO* io);
  bool IsEmpty() const {
    return m_createdRelations.empty() && m_createdVirtualVertices.empty() &&
           m_foundRelations.empty() && m_foundVirtualVertices.empty();
  }

 private:
  Interaction* m_interaction = nullptr;
  std::set<Relation*, TaggedEntityPtrLessThan> m_createdRelations;
  std::set<VirtualVertex*, TaggedEntityPtrLessThan> m_createdVirtualVertices;
  std::map<Relation*, int, TaggedEntityPtrLessThan> m_foundRelations;
  std::set<VirtualVertex*, TaggedEntityPtrLessThan> m_foundVirtualVertices;
};

}  // namespace ZEMUNIT015
