// The slotdog, topology, virtual-vertex and profile-edge height stages of the data expansion.
#include <lithocore/lx.h>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/ConfigureRule.h"
#include "configure/base/ConfigureRuleClusterProfileVertexRigidity.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// ---- Slotdogs ----

void ConfigureManager2::AddConnectedSlotdogData(const std::pair<int, Instance*>& entity,
                                                Collected* collected) {
  std::vector<Slotdog> slotdogs;
  if (GetInteraction()->FaceFindSlotdogs(entity.first, slotdogs) == 0) return;
  for (const Slotdog& slotdog : slotdogs) {
    // A slotdog is reached from each of its faces, and the index set keeps it from being added
    // twice.
    if (m_processedSlotdogs.count(slotdog.GetIndex()) != 0) continue;
    std::vector<int32_t> faces;
    slotdog.GetAllFaces(faces);
    // Faces already rigid together: examined again from its other faces.
    if (!faces.empty() &&
        (m_rigidCollections.AreEntitiesInSameRigidCollection(faces, nullptr) ||
         (entity.second != nullptr &&
          m_rigidCollections.AreEntitiesInSameRigidCollection(faces, entity.second))))
      continue;
    if (collected != nullptr)
      for (int32_t face : faces) collected->emplace_back(face, entity.second);
    AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeSlotdog, slotdog));
    // The graph and the rules get the address of the stored element, because the loop variable
    // ends with this function. Whoever keeps that address relies on m_slotdogs not moving its
    // elements.
    m_slotdogs.push_back(slotdog);
    GetBehaviourGraph()->AddSlotdog(&m_slotdogs.back());
    AddSlotdogRules(&m_slotdogs.back());
    m_processedSlotdogs.insert(slotdog.GetIndex());
  }
}

// ---- Topology ----

void ConfigureManager2::AddConnectedTopologicalData(int entity) {
  // Entities on mesh bodies take no part in the topology stage.
  const ZEMBody body = ZEMBody::FromEntity(entity);
  if (body.IsValid() && body.GetGeomCategory() == LX_GEOM_category_mesh_c) return;
  LXUtils& lx = GetInteraction()->GetLXUtils();
  std::vector<int32_t> topols;
  switch (lx.EntityAskClass(entity)) {
    case LX_CLASS_face:
      // The face is marked here because it is not itself passed on, only its edges and vertices
      // are. The mark stops a second visit from walking them again.
      if (!m_topologicalDataEntities.insert(entity).second) return;
      lx.FaceAskEdgesAndVertices(entity, topols);
      for (int32_t topol : topols) AddTopologicalEntityData(topol);
      return;
    case LX_CLASS_edge:
      // A profile edge hands on its end vertices and not itself, so it too is marked here.
      if (GetInteraction()->IsProfileOrSketchEntity(entity)) {
        if (!m_topologicalDataEntities.insert(entity).second) return;
        lx.EdgeAskVertices(entity, topols);
        for (int32_t vertex : topols)
          if (vertex != 0) AddTopologicalEntityData(vertex);
        return;
      }
      // Not marked beforehand: AddTopologicalEntityData does its own insert and would return at
      // once if the edge were already in the set.
      AddTopologicalEntityData(entity);
      // Vertices follow only for a wire edge; any other edge stops here.
      if (!lx.EdgeIsWire(entity)) return;
      lx.EdgeAskVertices(entity, topols);
      for (int32_t vertex : topols)
        if (vertex != 0) AddTopologicalEntityData(vertex);
      return;
    case LX_CLASS_vertex:
      AddTopologicalEntityData(entity);
      return;
    default:
      return;
  }
}

void ConfigureManager2::AddTopologicalEntityData(int entity) {
  // The mark comes before the tests below, so an entity they reject is not considered again.
  if (!m_topologicalDataEntities.insert(entity).second) return;
  if (!m_purityManager.IsTopologyImpure(entity)) return;
  Interaction* session = GetInteraction();
  // An entity on a listed body that is no initial seed goes on only if it has exactly one
  // reference and the relations of that reference are not on one listed body.
  if (!IsInitialSeedEntity(entity) && IsEntityOnListedBody(entity, nullptr)) {
    std::vector<Reference*> references;
    session->FindInReferenceMap(entity, nullptr, references);
    if (references.size() != 1 || AreReferenceRelationsOnOneListedBody(references.front()))
      return;
  }
  LXUtils& lx = session->GetLXUtils();
  // A reblend whose connections are all pure follows its unders anyway.
  auto pureReblend = [&](int tag) {
    return IsReblend(tag, nullptr, nullptr) && !m_purityManager.EntityHasImpureConnections(tag);
  };
  // The entity comes first and its neighbours are appended, so a size of 1 at the end means
  // nothing was found to connect it to.
  std::vector<int> list{entity};
  if (!session->EntityIsProfileOrSketchVertex(entity)) {
    std::vector<int32_t> faces;
    lx.TopolAskFaces(entity, faces);
    for (int32_t face : faces)
      if (!pureReblend(face)) list.push_back(face);
    if (lx.EntityIsVertex(entity)) {
      std::vector<int32_t> wires;
      lx.VertexAskWireEdges(entity, &wires);
      list.insert(list.end(), wires.begin(), wires.end());
    }
  } else {
    int count = -1;
    std::vector<int> ends;
    const bool flag = m_purityManager.ShouldAddVertexPattern(entity, nullptr, &count, &ends);
    // When the vertex belongs to a vertex pattern, the vertex of occurrence 0 goes on and the
    // others stop here: index 0 continues, index 2 returns.
    if (flag && count != 0) return;
    std::vector<int32_t> edges;
    lx.VertexAskEdges(entity, edges, nullptr);
    const bool scaled = IsEntityEffectivelyScaled(RefDefPair(entity, nullptr));
    for (int32_t edge : edges) {
      // Edges already rigid with the vertex, or selected while the vertex is scaled, are left out
      // of the connection.
      if (m_rigidCollections.AreEntitiesInSameRigidCollection(entity, edge, nullptr)) continue;
      if (scaled && IsEntitySelectedEffectively(RefDefPair(edge, nullptr))) continue;
      if (pureReblend(edge)) continue;
      list.push_back(edge);
    }
    // Uses the first edge of the unfiltered list, so the rigidity rule can arise even if that edge
    // was skipped above.
    if (!edges.empty() && ShouldKeepProfileVertexRigidToEdge(entity, edges.front(), true)) {
      ConfigureRule rule = ConfigureRule::CreateKeepProfileVertexRigidToEdgeRule(entity, edges.front());
      AddRule(rule);
      DefineRuleCluster(new ConfigureRuleClusterProfileVertexRigidity(rule));
    }
  }
  if (list.size() < 2) return;
  // Solver data and behaviour graph receive the same list and must stay in step.
  AddFoundDataAndToSolver(ConfigureFoundData(ConfigureFoundDataTypeTopological, list, false, 0));
  GetBehaviourGraph()->AddTopological(entity, list);
}

// ---- Virtual vertices ----

void ConfigureManager2::AddConnectedVirtualVertexData(const std::pair<int, Instance*>& entity) {
  std::vector<Reference*> references;
  GetInteraction()->FindInReferenceMap(entity.first, entity.second, references);
  // With no reference, or several, it is not clear whose virtual vertices to take, so nothing is
  // done.
  if (references.size() != 1) return;
  std::vector<VirtualVertex*> vertices;
  references.front()->GetVirtualVertices(vertices);
  // Repeated visits are harmless, as ProcessVirtualVertex turns away a vertex it has already seen.
  for (VirtualVertex* vertex : vertices) ProcessVirtualVertex(vertex, true);
}

// ---- Profile-edge height ----

void ConfigureManager2::AddConnectedProfileEdgeHeightConstruction(int entity) {
  Interaction* session = GetInteraction();
  // Either a profile or a sketch is enough to go on.
  if (session->GetProfiles().empty() && session->GetSketches().empty()) return;
  LXUtils& lx = session->GetLXUtils();
  if (lx.EntityIsEdge(entity)) {
    AddProfileEdgeHeightConstruction(entity);
    return;
  }
  if (lx.EntityIsVertex(entity)) {
    // A vertex is expanded through its identical entities, each offered to the construction.
    std::vector<int32_t> identical;
    session->GetIdenticalEntityCache().GetIdenticalEntities(entity, identical);
    for (int32_t other : identical) AddProfileEdgeHeightConstruction(other);
    return;
  }
  // What is neither edge nor vertex may still be the point of a virtual vertex; the construction
  // then runs on the entities that define it.
  std::vector<VirtualVertex*> vertices;
  if (!VirtualVertex::IsPointReferenceEntity(session, entity, &vertices)) return;
  for (VirtualVertex* vertex : vertices) {
    if (vertex == nullptr) continue;
    for (Reference* reference : vertex->GetDefiningReferenceArray())
      if (reference != nullptr) AddProfileEdgeHeightConstruction(reference->GetEntityTag());
  }
}

}  // namespace ZEMUNIT015
