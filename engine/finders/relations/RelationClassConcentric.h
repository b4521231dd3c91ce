// Coaxial references: the first member fixes the axis.
#pragma once

#include "finders/relations/RelationClass.h"

namespace ZEMUNIT015 {

// Supplies the axis test, while membership and relation generation come from the base.
class RelationClassConcentric : public RelationClass {
 public:
  // Tag 0 means no defining reference, so the first member decides between plain and detached.
  RelationClassConcentric(Interaction* session, int level)
      : RelationClass(session, level, ZEM::RelationTypeConcentric, RefDefPair(0, nullptr)) {}

  bool CanAddReference(const RefDefPair& reference, bool detached, const ZEMBody& body,
                       int behaviour) override;
  void AddReference(const RefDefPair& reference) override;
  int GetFindGeometryType(int entity) override;
};

}  // namespace ZEMUNIT015
