// What the facade's relation checks ask of the session's current operation.
#include <lithocore/lx.h>

#include <algorithm>
#include <set>
#include <vector>

#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

bool Interaction::IsOperationEntity(const Object* object) const {
  if (m_operationsManager == nullptr || object == nullptr) return false;
  std::vector<Object*> entities;
  m_operationsManager->GetOperationEntities(entities);
  return std::find(entities.begin(), entities.end(), object) != entities.end();
}

bool Interaction::IsSupportedProfileRelationType(ZEM::RelationType type) {
  switch (type) {
    case ZEM::RelationTypePlanarAngle:
    case ZEM::RelationTypeHalfAngle:
    case ZEM::RelationTypeMinorRadius:
    case ZEM::RelationTypeCoPlaxis:
    case ZEM::RelationTypeFixed:
    case ZEM::RelationTypeRigid:
      return false;
    default:
      return true;
  }
}

void Interaction::OperationGetSelectionEntities(std::vector<int32_t>& starts,
                                                std::vector<int32_t>& avoided,
                                                ZEM::ResultType& result) const {
  starts.clear();
  avoided.clear();
  if (GetOperation() == nullptr) {
    result = ZEM::ResultTypeNoUpdateMade;
    return;
  }
  // A relation may start at a selected vertex or edge, or at a vertex a selected edge carries;
  // its other ends must lie off all of these and off the edges a selected vertex stretches.
  LXUtils lx;
  std::set<int32_t> carried;
  std::set<int32_t> stretched;
  for (const Reference* reference : m_selectionManager.GetSelectedReferences()) {
    const int32_t entity = reference != nullptr ? reference->GetEntityTag() : 0;
    const int32_t cls = entity != 0 ? lx.EntityAskClass(entity) : 0;
    std::vector<int32_t> around;
    if (cls == LX_CLASS_edge) {
      lx.EdgeAskVertices(entity, around);
      carried.insert(around.begin(), around.end());
    } else if (cls == LX_CLASS_vertex) {
      lx.VertexAskEdges(entity, around, nullptr);
      stretched.insert(around.begin(), around.end());
    } else {
      continue;
    }
    carried.insert(entity);
  }
  carried.erase(0);
  stretched.erase(0);
  starts.assign(carried.begin(), carried.end());
  stretched.insert(carried.begin(), carried.end());
  avoided.assign(stretched.begin(), stretched.end());
}

}  // namespace ZEMUNIT015
