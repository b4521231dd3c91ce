// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include "foundation/Orderings.h"
#include <vector>

#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class Section : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeSection;

  explicit Section(Interaction* session) : SerializableObject(session) {}
  Reference* GetSectionPlane() const;
  bool DoesReferToSections(const RefDefPair& pair) const;
  void GetSectionEntities(int32_t entity, std::vector<int32_t>& out) const;
  void GetSectionEntitiesIncludingVertices(int32_t entity, std::vector<int32_t>& out) const;
  void GetSourceEntities(int32_t entity, std::vector<int32_t>& out) const;
  bool IsASectionEntity(int32_t entity) const;
  bool IsInstanceCut(Instance* instance) const;
};

}  // namespace ZEMUNIT015
