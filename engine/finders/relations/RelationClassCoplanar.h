// Coplanar references: the first member fixes the plane.
#pragma once

#include "finders/relations/RelationClass.h"

namespace ZEMUNIT015 {

// Supplies the plane test and its own geometry type table; membership comes from the base.
class RelationClassCoplanar : public RelationClass {
 public:
  // Tag 0 means no defining reference, so the first member decides between plain and detached.
  RelationClassCoplanar(Interaction* session, int level)
      : RelationClass(session, level, ZEM::RelationTypeCoPlanar, RefDefPair(0, nullptr)) {}

  bool CanAddReference(const RefDefPair& reference, bool detached, const ZEMBody& body,
                       int behaviour) override;
  void AddReference(const RefDefPair& reference) override;
  int GetFindGeometryType(int entity) override;
};

}  // namespace ZEMUNIT015
