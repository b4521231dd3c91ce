#include "finders/relations/RelationClassCoplanar.h"

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool RelationClassCoplanar::CanAddReference(const RefDefPair& reference, bool detached,
                                            const ZEMBody& body, int behaviour) {
  if (!HasMembers()) return true;
  if (!CanAddReferenceCommon(reference, detached, body, behaviour)) return false;
  Vec position;
  Dir direction;
  AskGeometry(m_interaction, reference, &position, &direction);
  return ArePlanesCoincident(m_position, m_direction, position, direction);
}

void RelationClassCoplanar::AddReference(const RefDefPair& reference) {
  if (!HasMembers()) AskGeometry(m_interaction, reference, &m_position, &m_direction);
  AddReferenceCommon(reference);
}

int RelationClassCoplanar::GetFindGeometryType(int entity) {
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t geometryClass = lx.GetAnalyticData(entity, nullptr, nullptr, nullptr, nullptr,
                                                   nullptr, nullptr, nullptr, nullptr, nullptr);
  if (geometryClass == 4001) return ZEM::FindGeometryTypePlane;
  if (geometryClass != 4005) return ZEM::FindGeometryTypeMax;
  const bool periodic = !lx.EntityIsFace(entity) || lx.FaceIsPeriodic(entity).first;
  return periodic ? ZEM::FindGeometryTypeTorusMinorFull : ZEM::FindGeometryTypeTorusMinorPartial;
}

}  // namespace ZEMUNIT015
