#include "finders/relations/RelationClassConcentric.h"

#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

bool RelationClassConcentric::CanAddReference(const RefDefPair& reference, bool detached,
                                              const ZEMBody& body, int behaviour) {
  if (!HasMembers()) return true;
  if (!CanAddReferenceCommon(reference, detached, body, behaviour)) return false;
  Vec position;
  Dir direction;
  AskGeometry(m_interaction, reference, &position, &direction);
  return AreLinesCoincident(m_position, m_direction, position, direction);
}

void RelationClassConcentric::AddReference(const RefDefPair& reference) {
  if (!HasMembers()) AskGeometry(m_interaction, reference, &m_position, &m_direction);
  AddReferenceCommon(reference);
}

int RelationClassConcentric::GetFindGeometryType(int entity) {
  return AxialFindGeometryType(entity);
}

}  // namespace ZEMUNIT015
