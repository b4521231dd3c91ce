// Axes lying in one plane that contains the defining reference's direction: the first member fixes
// the plane through its axis.
#pragma once

#include "finders/relations/RelationClass.h"

namespace ZEMUNIT015 {

class RelationClassCoplaxis : public RelationClass {
 public:
  RelationClassCoplaxis(Interaction* session, int level, const RefDefPair& defining)
      : RelationClass(session, level, ZEM::RelationTypeCoPlaxis, defining) {}

  bool CanAddReference(const RefDefPair& reference, bool detached, const ZEMBody& body,
                       int behaviour) override;
  void AddReference(const RefDefPair& reference) override;
  int GetFindGeometryType(int entity) override;
};

}  // namespace ZEMUNIT015
