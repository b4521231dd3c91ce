// The snapshot form of the relation finder.
#include "configure/base/ConfigureOptions.h"
#include "finders/relations/RelationFinder.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "model/base/VirtualVertex.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

// Writes the ids of `objects`; reading replaces them, each id naming an object of class T.
template <typename T, typename Set>
bool DoIOObjectSet(Interaction* session, SnapshotXMLIO& io, const char* itemName,
                   const char* attributeName, Set& objects) {
  std::vector<int> ids;
  if (!io.IsReading()) {
    for (const T* object : objects) ids.push_back(object->GetEntityId());
    return io.DoIOObjectReferences(itemName, attributeName, ids);
  }
  if (!io.DoIOObjectReferences(itemName, attributeName, ids)) return false;
  // Emptied only after the ids have been read, so a failed read leaves the old set alone. A bad id
  // further down does not: the set then keeps just the objects inserted before it.
  objects.clear();
  for (int id : ids) {
    // An id of 0 names no object and is passed over, while a non-zero id that finds nothing, or
    // finds an object of another class, is recorded as bad and ends the read.
    if (id == 0) continue;
    T* object = dynamic_cast<T*>(SnapshotXMLIO::FindEntityById(session, id));
    if (object == nullptr) {
      io.SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    objects.insert(object);
  }
  return true;
}

}  // namespace

// The session is told of the modification before the set changes; a finder without a session just
// records the relation.
void RelationFinder::AddCreatedRelation(Relation* relation) {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_createdRelations.insert(relation);
}

// A relation has one level, and the last call wins: added at level 1 and again at level 3, it is
// kept once with 3.
void RelationFinder::AddFoundRelation(Relation* relation, int level) {
  if (m_interaction != nullptr) m_interaction->ObjectModified(m_interaction);
  m_foundRelations[relation] = level;
}

bool RelationFinder::Serialize(SnapshotXMLIO* io) {
  if (io == nullptr) return false;
  // An element that cannot be opened is a success when reading, with the finder left as it was,
  // but a failure when writing.
  if (!io->BeginElement("RelationFinder", -1)) return io->IsReading();
  Interaction* session = m_interaction;
  bool ok = true;
  // Options are handled only when reading, and ahead of the relations; an options object the
  // session lacks is skipped. If one of them fails, the relations and the three sets are not read.
  if (io->IsReading() && session != nullptr) {
    GeometricFindOptions* find = session->GetGeometricFindOptions();
    ConfigureOptions* configure = session->GetConfigureOptions();
    ok = (find == nullptr || find->SerializeOptions(*io)) &&
         (configure == nullptr ||
          (configure->SerializeLockFlags(*io) && configure->SerializeOrthoLocking(*io)));
  }
  if (ok) {
    if (!io->IsReading()) {
      for (const auto& [relation, level] : m_foundRelations) {
        if (!io->BeginElement("FoundRelationRef", -1)) {
          ok = false;
          break;
        }
        int id = relation->GetEntityId();
        int stored = level;
        ok = io->DoIOIDReference("relationRef", id) && io->DoIO("level", stored);
        io->EndElement(true, true);
      }
    } else {
      const int count = io->GetChildElementCount("FoundRelationRef");
      m_foundRelations.clear();
      for (int i = 0; i < count && io->BeginElement("FoundRelationRef", -1); ++i) {
        int id = 0;
        int level = 0;
        ok = io->DoIOIDReference("relationRef", id) && io->DoIO("level", level);
        // Closed before the reference is judged, so that the break below never leaves a child
        // element open.
        io->EndElement(true, true);
        auto* relation = dynamic_cast<Relation*>(SnapshotXMLIO::FindEntityById(session, id));
        if (relation == nullptr) {
          io->SetIdMapEntry(id, SnapshotXMLErrorBadId);
          ok = false;
        }
        if (!ok) break;
        m_foundRelations[relation] = level;
      }
    }
  }
  // The chain stops at the first failure, so the sets after it keep their former contents.
  ok = ok &&
       DoIOObjectSet<Relation>(session, *io, "CreatedRelationRef", "relationRef",
                               m_createdRelations) &&
       DoIOObjectSet<VirtualVertex>(session, *io, "CreatedVirtualVertexRef", "virtualVertexRef",
                                    m_createdVirtualVertices) &&
       DoIOObjectSet<VirtualVertex>(session, *io, "FoundVirtualVertexRef", "virtualVertexRef",
                                    m_foundVirtualVertices);
  // Reached on failure as well, to pair with the BeginElement at the top.
  io->EndElement(true, true);
  return ok;
}

}  // namespace ZEMUNIT015
