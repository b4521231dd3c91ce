// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>
#include <set>

#include "foundation/Orderings.h"
#include "model/base/RelationBindableObject.h"

namespace ZEMUNIT015 {

class Reference;
class ReferenceBase;

class Relation : public RelationBindableObject {
 public:
  // Clears `out`, then inserts the objects bound by every record of the relation.
  void GetAllBindingObjects(std::set<RelationBindableObject*>& out) const;
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeRelation;

  explicit Relation(Interaction* session) : RelationBindableObject(session) {}
  ZEM::RelationType GetType() const;
  const std::vector<Reference*>& GetReferences() const;
  int GetNumReferences() const;
  // The reference at the index, null when out of range.
  Reference* GetReference(int index) const;
  ZEM::RelationSubtype GetRelationSubtype(int32_t entity) const;
  bool IsRelaxed() const;
  bool HasEndData(const Reference* reference) const;
  bool IsRigidRelationForGeometricMirror(std::vector<Relation*>* symmetricRelations) const;
  bool IsGeometricallySatisfied() const;
  // Valid, then satisfied by the model; findings are counted and appended when asked for.
  bool IsValidAndSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                           std::vector<ZEM::InvalidityType>* codes);
  // Every bound-object entry holding the object goes; true when any did.
  bool RemoveBindingObject(RelationBindableObject* object);
  // True for a lies-on-edge relation; entry k of one list belongs with entry k of the other.
  static bool IsLiesOnEdgeRelation(const Relation* relation, std::vector<RefDefPair>& first,
                                   std::vector<RefDefPair>& second);
};

}  // namespace ZEMUNIT015
