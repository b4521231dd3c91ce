// Whether a relation's end at a reference is held by supporting references.
#include <algorithm>
#include <vector>

#include "configure/base/ConfigureManagerBase.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

bool ConfigureManagerBase::IsSupportedRelationEnd(Relation* relation, Reference* reference) {
  if (relation->HasEndDataReference(reference))
    return DetermineSupportingReferenceBehaviour(reference, nullptr) != 0;
  const Relation::EndData* data = relation->GetEndData(reference);
  if (data == nullptr || data->supportingBehaviours.empty()) return false;
  std::vector<int32_t> faces;
  m_interaction->GetLXUtils().TopolAskFaces(reference->GetEntityTag(), faces);
  if (data->supportingBehaviours.size() != faces.size()) return false;
  for (const auto& [entry, behaviour] : data->supportingBehaviours) {
    if (entry == nullptr) return false;
    const int32_t face = entry->GetEntityTag();
    if (std::find(faces.begin(), faces.end(), face) == faces.end()) return false;
    if (behaviour == 0 && !m_interaction->FaceIsLayerFace(face)) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
