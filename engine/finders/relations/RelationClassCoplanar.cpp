/*
 * Admits references whose plane coincides with that of the first member and maps planes and tori
 * to geometry types; the base class does the storing.
 */
#include "finders/relations/RelationClassCoplanar.h"

#include <lithocore/lx.h>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool RelationClassCoplanar::CanAddReference(const RefDefPair& reference, bool detached,
                                            const ZEMBody& body, int behaviour) {
  return AdmitsGeometry(reference, detached, body, behaviour,
                        [this](const Vec& position, const Dir& direction) {
                          return ArePlanesCoincident(m_position, m_direction, position, direction);
                        });
}

void RelationClassCoplanar::AddReference(const RefDefPair& reference) {
  AddReferenceTakingGeometry(reference);
}

int RelationClassCoplanar::GetFindGeometryType(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  if (geometryClass == LX_CLASS_plane) return ZEM::FindGeometryTypePlane;
  // Other geometry gets the value that GenerateMinimalRelationSet() treats as unsupported, so no
  // relation is made for it.
  if (geometryClass != LX_CLASS_torus) return ZEM::FindGeometryTypeMax;
  const bool periodic = !lx.EntityIsFace(entity) || lx.FaceIsPeriodic(entity).first;
  // A torus counts by its minor types here, but by its major types in the axial table. An entity
  // that is not a face counts as full.
  return periodic ? ZEM::FindGeometryTypeTorusMinorFull : ZEM::FindGeometryTypeTorusMinorPartial;
}

}  // namespace ZEMUNIT015
