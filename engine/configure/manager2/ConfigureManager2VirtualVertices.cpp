// Algorithm 2's virtual vertices and the plate-width thickness-face record.
#include <vector>

#include "configure/behaviour/BehaviourGraph.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// Passes a virtual vertex to the found data, the solver and the behaviour graph, at most once per
// vertex, and keeps the plate-width answers for faces. The vertex is marked as processed before
// the relaxed test, so a relaxed one is not looked at again.
void ConfigureManager2::ProcessVirtualVertex(VirtualVertex* vertex, bool addToSolver) {
  if (vertex == nullptr || !m_processedObjects.insert(vertex).second) return;
  if (vertex->IsFoundDataRelaxed()) return;

  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int> entities;
  bool otherKind = false;
  const int count = vertex->GetDefiningRefsCount();
  for (int i = 0; i < count; ++i) {
    Reference* reference = vertex->GetDefiningReference(i);
    const int entity = reference != nullptr ? reference->GetEntityTag() : 0;
    // A missing defining reference has tag 0 here. One entity that is no vertex, edge or face
    // turns off the listed-body exclusion below.
    if (!lx.EntityIsVertexEdgeOrFace(entity)) {
      otherKind = true;
      break;
    }
    entities.push_back(entity);
  }
  // The point the virtual vertex stands for.
  entities.push_back(vertex->GetVirtualPointEntityTag());
  if (!otherKind && AreEntitiesOnOneListedBody(entities)) return;

  const bool added = TestAddFoundData(
      ConfigureFoundData(ConfigureFoundDataTypeVirtualVertex, vertex, false, 0, 0));
  if (addToSolver && added && m_solver != nullptr) {
    // The back element is the new data only because added is true.
    ZEM::ResultType code = ZEM::ResultTypeSuccess;
    if (!m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code))
      SetConfigureResult(code);
  }
  // Reached even when the data was not added or there is no solver.
  GetBehaviourGraph()->AddVirtualVertex(vertex);
}

void ConfigureManager2::RecordPlateWidthThicknessFace(int face, bool isPlateWidth) {
  // The first answer for a face stands.
  m_plateWidthThicknessFaces.emplace(face, isPlateWidth);
}

}  // namespace ZEMUNIT015
