// The steps every handler shares (seeds for relation finding, potential fixed entities, end-data
// relations) and the topology handler: faces reached through their edges and vertices and back,
// virtual vertices, and the tipping points of fixed vertices.
#include <algorithm>

#include "configure/base/TippingPointData.h"
#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "model/objects/EquivalenceClass.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

Reference* ConfigureManager::SingleReference(int32_t entity) {
  return SingleReference(RefDefPair(entity, nullptr));
}

// Null stands both for no reference and for more than one, so callers cannot tell an unknown
// entity from an ambiguous one.
Reference* ConfigureManager::SingleReference(const RefDefPair& pair) {
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  return references.size() == 1 ? references.front() : nullptr;
}

// Puts the pair on the seed list and, when the entity's single reference heads an equivalence
// class, has the class add its references to the same list. The list is not checked for repeats.
// The tag also goes into m_relationSeedEntities, which AddTippingPointData consults to decide
// which faces get tipping points.
void ConfigureManager::AddEntityToRelationSeeds(int32_t entity, Instance* instance,
                                                std::vector<RefDefPair>& seeds) {
  seeds.emplace_back(entity, instance);
  EquivalenceClass* equivalenceClass = nullptr;
  Reference* reference = SingleReference(entity);
  if (reference != nullptr && reference->IsEquivalenceClassHeadReference(&equivalenceClass) &&
      equivalenceClass != nullptr)
    equivalenceClass->GetAllReferences(seeds, true);
  m_relationSeedEntities.insert(entity);
}

// A layer face is stored as its plate, so all layer faces of one plate share a single entry. The
// removal and the query below translate a tag in the same way; the three have to stay in step.
// Entities that the configure has already fixed are not candidates.
void ConfigureManager::AddPotentialFixedEntity(int entity, int level) {
  if (m_fixedReferences.IsFixedByConfigure(RefDefPair(entity, nullptr))) return;
  if (!m_interaction->FaceIsLayerFace(entity)) {
    if (entity != 0) m_potentialFixedEntities.insert(entity);
    return;
  }
  const int plate = m_interaction->FaceGetPlate(entity);
  if (m_featureDependencyRecords.count(plate) != 0) return;
  // Reached only for a plate without a dependency record. emplace does not overwrite, so the level
  // and pass of the first visit stay when the plate is met again.
  m_featureDependencyOrigins.emplace(plate, std::make_pair(level, m_propagationPassCount));
  if (plate != 0) m_potentialFixedEntities.insert(plate);
}

void ConfigureManager::RemovePotentialFixedEntity(int tag) {
  // While complex features are being handled, the candidates are kept. The guard sits here and not
  // in RemovePotentialFixedKey, which calls itself.
  if (m_handlingComplexFeatures || m_potentialFixedEntities.empty()) return;
  RemovePotentialFixedKey(tag);
}

void ConfigureManager::RemovePotentialFixedKey(int tag) {
  const int key = m_interaction->FaceIsLayerFace(tag) ? m_interaction->FaceGetPlate(tag) : tag;
  // Erasing before the recursion is what ends it: a class that lists its own head comes back to a
  // key already gone. With head 10 and members 10 and 11, the call for 10 erases it, the nested
  // call for 10 stops here, and the one for 11 goes on.
  if (m_potentialFixedEntities.erase(key) == 0) return;
  if (m_interaction->GetLXUtils().EntityIsVertexEdgeOrFace(tag)) return;
  EquivalenceClass* equivalenceClass = nullptr;
  Reference* reference = SingleReference(tag);
  if (reference == nullptr || !reference->IsEquivalenceClassHeadReference(&equivalenceClass) ||
      equivalenceClass == nullptr)
    return;
  std::vector<RefDefPair> members;
  equivalenceClass->GetAllReferences(members, true);
  for (const RefDefPair& member : members) RemovePotentialFixedKey(member.first);
}

bool ConfigureManager::IsPotentialFixedEntity(int32_t entity) {
  if (m_potentialFixedEntities.count(entity) != 0) return true;
  return m_interaction->FaceIsLayerFace(entity) &&
         m_potentialFixedEntities.count(m_interaction->FaceGetPlate(entity)) != 0;
}

// Looks the references up by the tag alone, so the instance of the pair plays no part.
// m_endDataFlag is raised once a reference has end-data relations, and is not lowered here.
void ConfigureManager::AddEndDataRelations(const RefDefPair& pair, int level,
                                           std::vector<RefDefPair>& workList,
                                           std::vector<RefDefPair>& relationSeeds,
                                           bool purityFlag) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, pair.first, references, false);
  for (Reference* reference : references) {
    std::vector<Relation*> relations;
    reference->GetEndDataRelations(relations);
    if (!relations.empty()) m_endDataFlag = true;
    for (Relation* relation : relations)
      AddRelationData(level, relation, 0, workList, relationSeeds, purityFlag);
  }
}

void ConfigureManager::AddReferenceToPropagation(Reference* reference,
                                                 std::vector<RefDefPair>& workList) {
  // A reference outside an instance that has end data and is still a potential fixed entity is
  // held back from the work list; the others are passed on.
  if (reference->GetInstance() == nullptr && IsPotentialFixedEntity(reference->GetEntityTag()) &&
      reference->HasEndData())
    return;
  CollectRefDefPairsForEntity(reference->GetRefDefPair(), workList, true);
}

// Works in two directions. A vertex or edge is tied once to its faces, and a vertex also to its
// wire edges; then an unfixed face or wire edge passes the propagation down to its own edges and
// vertices. The end-data relations come first, so they are added for fixed and already handled
// entities too.
void ConfigureManager::AddTopologicalData(int level, const RefDefPair& pair,
                                          std::vector<RefDefPair>& workList,
                                          std::vector<RefDefPair>& relationSeeds,
                                          bool purityFlag) {
  AddEndDataRelations(pair, level, workList, relationSeeds, purityFlag);
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t entity = pair.first;
  const RefDefPair alone(entity, nullptr);
  const bool isVertex = lx.EntityIsVertex(entity);
  const bool isEdge = !isVertex && lx.EntityIsEdge(entity);
  const bool isWire = isEdge && lx.EdgeIsWire(entity);
  if ((isVertex || isEdge) && m_topologicalEdgesDone.count(entity) == 0) {
    std::vector<int32_t> neighbours;
    if (isEdge) {
      lx.TopolAskFaces(entity, neighbours);
    } else {
      // A fixed vertex gets tipping points in place of a tie to its faces. Its wire edges are
      // still collected below.
      if (m_fixedReferences.IsFixed(alone))
        AddTippingPointData(level, entity, nullptr, false);
      else
        lx.TopolAskFaces(entity, neighbours);
      std::vector<int32_t> wires;
      lx.VertexAskWireEdges(entity, &wires);
      neighbours.insert(neighbours.end(), wires.begin(), wires.end());
    }
    // With no neighbours, or when the entity is pure and not an initial seed, there is nothing to
    // tie; it is only marked as done, so that it is not examined again.
    if (neighbours.empty() || (IsPureZEMEntity(entity, purityFlag, nullptr, true, 0, false,
                                               isWire) &&
                               !IsInitialSeedEntity(entity))) {
      m_topologicalEdgesDone.insert(entity);
    } else {
      // The entity leads the list and the neighbours that are not skipped follow. An edge 5
      // between faces 7 and 8, where 8 is skipped, gives the datum {5, 7}.
      std::vector<int> tied{entity};
      for (int32_t neighbour : neighbours) {
        if (IsPureReblendChecked(neighbour, nullptr, purityFlag)) continue;
        const RefDefPair next(neighbour, nullptr);
        AddEndDataRelations(next, level, workList, relationSeeds, purityFlag);
        // A potential fixed neighbour is not propagated any further, yet it is still tied to the
        // entity and made a relation seed below.
        if (!IsPotentialFixedEntity(neighbour)) CollectRefDefPairsForEntity(next, workList, true);
        tied.push_back(neighbour);
        AddEntityToRelationSeeds(neighbour, nullptr, relationSeeds);
      }
      m_foundData.AddData(
          ConfigureFoundData(ConfigureFoundDataTypeTopological, tied, false, level));
      m_topologicalEdgesDone.insert(entity);
    }
  }
  if (m_fixedReferences.IsFixed(alone)) return;
  std::vector<int32_t> candidates;
  if (lx.EntityIsFace(entity)) {
    lx.FaceAskEdgesAndVertices(entity, candidates);
  } else if (isWire) {
    lx.EdgeAskVertices(entity, candidates);
    // A 0 among the answers names no vertex and must not be looked up as an entity.
    candidates.erase(std::remove(candidates.begin(), candidates.end(), 0), candidates.end());
  }
  for (int32_t candidate : candidates) {
    if (IsPureZEMEntity(candidate, purityFlag, nullptr, true, 0, false, false)) continue;
    const RefDefPair next(candidate, nullptr);
    AddEndDataRelations(next, level, workList, relationSeeds, purityFlag);
    if (!IsPotentialFixedEntity(candidate)) CollectRefDefPairsForEntity(next, workList, true);
  }
}

void ConfigureManager::AddVirtualVertexData(int level, const RefDefPair& pair,
                                            std::vector<RefDefPair>& workList,
                                            std::vector<RefDefPair>& relationSeeds,
                                            bool purityFlag) {
  if (m_fixedReferences.IsFixed(pair)) return;
  std::vector<Reference*> references;
  m_interaction->FindInReferenceMap(pair.first, pair.second, references);
  // The virtual vertices are read from one reference, so a pair with none or several is left
  // alone.
  if (references.size() != 1) return;
  std::vector<VirtualVertex*> vertices;
  references.front()->GetVirtualVertices(vertices);
  for (VirtualVertex* vertex : vertices) {
    if (m_processedObjects.count(vertex) != 0) continue;
    if (m_propagationEnabled && IsVirtualVertexCreated(vertex)) continue;
    Reference* point = vertex->GetPointReference();
    AddEndDataRelations(point->GetRefDefPair(), level, workList, relationSeeds, purityFlag);
    // The vertex is not put into m_processedObjects on this path, so a later visit can add tipping
    // points for faces that have become relation seeds since. Pairs of point and face already done
    // are held back by m_tippingPairsDone.
    if (m_fixedReferences.IsFixed(point->GetRefDefPair())) {
      AddTippingPointData(level, 0, vertex, false);
      CollectRefDefPairsForEntity(point->GetRefDefPair(), workList, true);
      continue;
    }
    m_foundData.AddData(
        ConfigureFoundData(ConfigureFoundDataTypeVirtualVertex, vertex, false, level, 0));
    m_processedObjects.insert(vertex);
    for (Reference* defining : vertex->GetDefiningReferenceArray()) {
      AddEndDataRelations(defining->GetRefDefPair(), level, workList, relationSeeds, purityFlag);
      AddReferenceToPropagation(defining, workList);
      AddEntityToRelationSeeds(defining->GetEntityTag(), defining->GetInstance(), relationSeeds);
    }
    CollectRefDefPairsForEntity(point->GetRefDefPair(), workList, true);
    AddEntityToRelationSeeds(point->GetEntityTag(), point->GetInstance(), relationSeeds);
  }
}

// Starts from a face that is not fixed itself and gives tipping points to those of its vertices
// that are.
void ConfigureManager::AddFixedVertexTippingPoints(int level, const RefDefPair& pair,
                                                   bool /*purityFlag*/) {
  LXUtils& lx = m_interaction->GetLXUtils();
  if (m_fixedReferences.IsFixed(RefDefPair(pair.first, nullptr)) || !lx.EntityIsFace(pair.first))
    return;
  std::vector<int32_t> vertices;
  lx.FaceAskVertices(pair.first, vertices);
  for (int32_t vertex : vertices)
    if (m_fixedReferences.IsFixed(RefDefPair(vertex, nullptr)))
      AddTippingPointData(level, vertex, nullptr, false);
}

// Expects either a vertex tag in point, with a null virtual vertex, or point 0 with a virtual
// vertex. Other combinations leave adjacent empty, and nothing is added.
void ConfigureManager::AddTippingPointData(int level, int32_t point, VirtualVertex* vertex,
                                           bool flag, std::vector<int>* indices) {
  LXUtils& lx = m_interaction->GetLXUtils();
  std::vector<int32_t> adjacent;
  if (point != 0 && vertex == nullptr) {
    lx.VertexAskFaces(point, adjacent);
  } else if (point == 0 && vertex != nullptr) {
    // From here on the virtual vertex goes by the tag of its point, so both kinds share the same
    // keys in m_tippingPairsDone.
    point = vertex->GetPointReference()->GetEntityTag();
    for (Reference* defining : vertex->GetDefiningReferenceArray())
      adjacent.push_back(defining->GetEntityTag());
  }
  // Only faces that are relation seeds and not yet paired with the point remain. For a point 4
  // with faces 7, 8 and 9, where 7 and 8 are seeds and {4, 7} is done, only 8 is left.
  std::vector<int32_t> faces;
  for (int32_t face : adjacent)
    if (m_relationSeedEntities.count(face) != 0 && m_tippingPairsDone.count({point, face}) == 0)
      faces.push_back(face);
  for (int32_t face : faces) {
    if (vertex == nullptr) {
      std::vector<int32_t> wires;
      if (lx.VertexAskWireEdgesOfFace(point, face, wires) > 0) {
        // The vertex is tied to its wire edges on the face, then each wire to the face unless the
        // wire was handled before. Vertex 4 with new wires 21 and 22 on face 8 gives {4, 21, 22},
        // {21, 8} and {22, 8}.
        std::vector<int> tied{point};
        tied.insert(tied.end(), wires.begin(), wires.end());
        m_foundData.AddData(
            ConfigureFoundData(ConfigureFoundDataTypeTopological, tied, false, level));
        for (int32_t wire : wires)
          if (m_topologicalEdgesDone.insert(wire).second)
            m_foundData.AddData(ConfigureFoundData(ConfigureFoundDataTypeTopological,
                                                   std::vector<int>{wire, face}, false, level));
      }
    }
    const int index = m_foundData.AddData(ConfigureFoundData(
        ConfigureFoundDataTypeTippingPoint, TippingPointData(point, face, flag, false, true),
        false, level));
    // One index per face added, appended after what the list already holds; callers that pass no
    // list lose nothing but the positions.
    if (indices != nullptr) indices->push_back(index);
    m_tippingPairsDone.insert({point, face});
    m_relationSeedEntities.insert(point);
  }
}

}  // namespace ZEMUNIT015
