/*
 * Admits references whose axis coincides with that of the first member, leaving storage, ownership
 * and the geometry type table to the base class.
 */
#include "finders/relations/RelationClassConcentric.h"

#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

bool RelationClassConcentric::CanAddReference(const RefDefPair& reference, bool detached,
                                              const ZEMBody& body, int behaviour) {
  return AdmitsGeometry(reference, detached, body, behaviour,
                        [this](const Vec& position, const Dir& direction) {
                          // Compares with the first member's axis, not the latest one's, so small
                          // deviations do not add up along the class.
                          return AreLinesCoincident(m_position, m_direction, position, direction);
                        });
}

void RelationClassConcentric::AddReference(const RefDefPair& reference) {
  AddReferenceTakingGeometry(reference);
}

int RelationClassConcentric::GetFindGeometryType(int entity) {
  return AxialFindGeometryType(entity);
}

}  // namespace ZEMUNIT015
