/*
 * Keeps axes that lie in a single plane, stored as a point and a normal. The first axis and the
 * defining direction span that plane, and later axes are tested against it.
 */
#include "finders/relations/RelationClassCoplaxis.h"

#include "foundation/Predicates.h"

namespace ZEMUNIT015 {

bool RelationClassCoplaxis::CanAddReference(const RefDefPair& reference, bool detached,
                                            const ZEMBody& body, int behaviour) {
  return AdmitsGeometry(reference, detached, body, behaviour,
                        [this](const Vec& position, const Dir& direction) {
                          return IsLineInPlane(position, direction, m_position, m_direction);
                        });
}

void RelationClassCoplaxis::AddReference(const RefDefPair& reference) {
  if (!HasMembers()) {
    Vec position;
    Dir axis;
    Dir defining;
    AskGeometry(m_interaction, reference, &position, &axis);
    AskGeometry(m_interaction, m_defining, nullptr, &defining);
    // An axis along the defining direction spans no plane with it.
    if (Dir::IsParallel(axis, defining)) return;
    m_position = position;
    // m_direction is the plane's normal here, not an axis: an axis along x with a defining
    // direction along z gives a normal along y.
    m_direction = Dir::UnitNormal(axis, defining);
  }
  AddReferenceCommon(reference);
}

int RelationClassCoplaxis::GetFindGeometryType(int entity) { return AxialFindGeometryType(entity); }

}  // namespace ZEMUNIT015
