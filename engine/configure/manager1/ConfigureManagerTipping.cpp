// Entities reached by relation propagation as tipping candidates: one record each, whether the
// entity may move and may tip, and the movable vertices and virtual vertices handed to the
// tipping-point handler.
#include <lithocore/lx.h>

#include "configure/base/TippingData.h"
#include "configure/manager1/ConfigureManager.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

// The kind picks the path through the functions below: the first step sets it,
// CanTippingEntityMove switches on it, and AddTippingData hands on only the two vertex kinds.
enum TippingKind { kNone = 0, kFace = 1, kVertex = 2, kVirtualVertex = 3, kSurface = 4 };

}  // namespace

// Pushes one record for each listed entity, also for one that matches no kind, so the records
// appended to tipping follow the order of entities.
void ConfigureManager::CreateTippingData(std::vector<int>& entities,
                                         std::vector<TippingData>& tipping) {
  LXUtils& lx = m_interaction->GetLXUtils();
  for (int tag : entities) {
    TippingData record;
    const int32_t kind = lx.EntityAskClass(tag);
    if (kind == LX_CLASS_point) {
      std::vector<Reference*> references;
      m_interaction->FindInReferenceMap(tag, nullptr, references);
      std::vector<VirtualVertex*> vertices;
      // A point tag counts only through a single reference: with none or several, vertices stays
      // empty and the record is given no kind. With several virtual vertices on that reference,
      // the first one is taken.
      if (references.size() == 1) references.front()->GetVirtualVertices(vertices);
      if (!vertices.empty()) {
        record.kind = kVirtualVertex;
        record.tippingVirtualVertex = vertices.front();
        record.entity = tag;
      }
    } else if (kind == LX_CLASS_vertex || kind == LX_CLASS_face ||
               (kind >= LX_CLASS_plane && kind <= LX_CLASS_cone)) {
      record.kind = kind == LX_CLASS_vertex ? kVertex : kind == LX_CLASS_face ? kFace : kSurface;
      record.entity = tag;
    }
    // Has to come after the branches above, because CanTippingEntityMove reads the kind, the
    // entity and the virtual vertex they store in the record.
    record.entityMayMove = CanTippingEntityMove(record);
    const bool fixed = m_fixedReferences.IsFixed(RefDefPair(tag, nullptr));
    if (record.kind == kVirtualVertex) {
      record.tippingAllowed =
          IsVirtualVertexCreated(record.tippingVirtualVertex) &&
          IsPureZEMEntity(tag, true, record.tippingVirtualVertex, true, 0, false, false) &&
          !EntityHasRule(tag) && !fixed;
    } else if (record.kind == kVertex) {
      record.tippingAllowed =
          IsPureZEMEntity(tag, true, nullptr, true, 0, false, false) && !EntityHasRule(tag) && fixed;
    }
    tipping.push_back(record);
  }
}

// An entity may move when it is neither an initial seed nor fixed. The two vertex kinds also need
// every entity around them to be off the initial seeds. A record of another kind answers false.
bool ConfigureManager::CanTippingEntityMove(TippingData& record) {
  if (IsInitialSeedEntity(record.entity)) return false;
  const bool fixed = m_fixedReferences.IsFixed(RefDefPair(record.entity, nullptr));
  std::vector<int32_t> around;
  switch (record.kind) {
    case kFace:
    case kSurface:
      return !fixed;
    case kVertex:
      m_interaction->GetLXUtils().VertexAskFaces(record.entity, around);
      break;
    case kVirtualVertex:
      if (record.tippingVirtualVertex == nullptr) return false;
      for (Reference* defining : record.tippingVirtualVertex->GetDefiningReferenceArray())
        if (defining != nullptr) around.push_back(defining->GetEntityTag());
      break;
    default:
      return false;
  }
  // For a vertex these are its faces, for a virtual vertex the entities that define it. A vertex
  // on faces 7 and 8 may not move when 8 is an initial seed, even if the vertex itself is free.
  for (int32_t entity : around)
    if (IsInitialSeedEntity(entity)) return false;
  return !fixed;
}

// One rule on one of the entity's references is enough; an entity without references has none.
bool ConfigureManager::EntityHasRule(int tag) {
  std::vector<Reference*> references;
  Reference::FindInteractionReferences(m_interaction, tag, references, false);
  for (Reference* reference : references)
    if (reference != nullptr && reference->GetRuleCount() > 0) return true;
  return false;
}

// Records that may not move are passed over, as are virtual vertices in m_processedObjects and
// vertices in m_topologicalEdgesDone, which the topology handler has already dealt with. The
// positions of the data added end up in the record's tippingPointIndices.
void ConfigureManager::AddTippingData(int level, std::vector<TippingData>& tipping) {
  for (TippingData& record : tipping) {
    if (!record.entityMayMove) continue;
    if (record.kind == kVirtualVertex &&
        m_processedObjects.count(record.tippingVirtualVertex) == 0) {
      AddTippingPointData(level, 0, record.tippingVirtualVertex, record.tippingAllowed,
                          &record.tippingPointIndices);
    } else if (record.kind == kVertex && m_topologicalEdgesDone.count(record.entity) == 0) {
      AddTippingPointData(level, record.entity, nullptr, record.tippingAllowed,
                          &record.tippingPointIndices);
    }
  }
}

}  // namespace ZEMUNIT015
