#include "configure/base/ECWalkerDataCollectorForBehaviourGroupEntities.h"

#include <vector>

#include "kernel/LXUtils.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

void ECWalkerDataCollectorForBehaviourGroupEntities::GatherData(
    const EquivalenceClass* equivalenceClass) {
  if (equivalenceClass == nullptr) return;
  if (equivalenceClass->GetType() != ZEM::EquivalenceClassTypeIdentical &&
      equivalenceClass->GetType() != ZEM::EquivalenceClassTypeSameShape)
    return;
  std::vector<RefDefPair> references;
  equivalenceClass->GetAllReferences(references, true);
  const int32_t facePlate = m_addPlates ? m_session->FaceGetPlate(m_face) : 0;
  for (const RefDefPair& pair : references) {
    const int32_t tag = pair.first;
    if (m_addBlends && m_session->GetLXUtils().EntityIsFace(tag) && m_session->EntityIsBlend(tag))
      m_collected.insert(tag);
    if (m_addPlates && tag != m_face) {
      const int32_t plate = m_session->FaceGetPlate(tag);
      if (plate != 0 && plate != facePlate) m_collected.insert(plate);
    }
  }
}

}  // namespace ZEMUNIT015
