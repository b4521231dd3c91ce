// The section's answers to the solver and configure: which instance it cut, its plane, the
// sources of a section entity in one cut instance, the section entities of a source with their
// vertices.
#include <lithocore/lx.h>

#include <algorithm>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/base/VirtualVertex.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

// The map is keyed by cut instance, so going back from a section instance means a scan of the
// values; the first mapping that holds it answers, and null means none does.
Instance* Section::GetCutInstance(Instance* sectionInstance) const {
  for (const auto& [cut, mapping] : m_mappings)
    if (mapping.sectionInstance == sectionInstance) return cut;
  return nullptr;
}

// StandInEdge first turns the entity into the edge to look for, and 0 ends the search before any
// mapping is read. The whole list of section entities is searched, without regard to whether an
// edge has a source beside it.
Instance* Section::GetCutInstance(int32_t entity) const {
  const int32_t edge = StandInEdge(entity);
  if (edge == 0) return nullptr;
  for (const auto& [cut, mapping] : m_mappings) {
    const std::vector<int32_t>& made = mapping.sectionEntities;
    if (std::find(made.begin(), made.end(), edge) != made.end()) return cut;
  }
  return nullptr;
}

void Section::GetSectionInstances(std::vector<Instance*>& out) const {
  // This lookup replaces what the caller passed in, while the entity lookups below append to it.
  out.clear();
  for (const auto& entry : m_mappings) out.push_back(entry.second.sectionInstance);
}

void Section::GetSrcSectionEntityMap(
    Instance* cutInstance, std::pair<std::vector<int32_t>, std::vector<int32_t>>& out) const {
  auto found = m_mappings.find(cutInstance);
  // An instance without a mapping leaves both lists as the caller had them, so a caller that
  // reuses the pair must empty it first.
  if (found == m_mappings.end()) return;
  out.first = found->second.sources;
  out.second = found->second.sectionEntities;
}

// Answers the number of faces. On 0 for a null or unknown instance the list is untouched; on 0 for
// an instance entered with no faces it is emptied.
int Section::GetFaceSetFromInstanceToFacesTagMap(Instance* instance,
                                                 std::vector<int32_t>& out) const {
  if (instance == nullptr) return 0;
  auto found = m_facesToCut.find(instance);
  if (found == m_facesToCut.end()) return 0;
  out = found->second;
  return static_cast<int>(out.size());
}

// Adds the kernel vertices at the ends of an edge, then the tags of the virtual vertices of the
// entity's reference. The second step runs for entities that are not edges too. Nothing is removed
// as a duplicate, so two edges that share a vertex give it twice.
void Section::AppendVerticesOfEntity(std::vector<int32_t>& out, int32_t entity) const {
  LXUtils lx;
  if (lx.EntityIsEdge(entity)) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(entity, vertices);
    for (int32_t vertex : vertices)
      if (vertex != 0) out.push_back(vertex);
  }
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  std::vector<Reference*> references;
  session->FindInReferenceMap(entity, nullptr, references);
  // Virtual vertices are taken only when exactly one reference stands for the entity; with none or
  // several there is no single one to ask.
  if (references.size() != 1) return;
  std::vector<VirtualVertex*> virtuals;
  references.front()->GetVirtualVertices(virtuals);
  for (VirtualVertex* vertex : virtuals)
    if (vertex != nullptr) out.push_back(vertex->GetVirtualPointEntityTag());
}

// A source may have been cut into several edges, in one mapping or in more. With sources {7, 7, 9}
// and section entities {21, 22, 23}, entity 7 appends 21 and its vertices, then 22 and its
// vertices.
void Section::GetSectionEntitiesIncludingVertices(int32_t entity, std::vector<int32_t>& out) const {
  for (const auto& [cut, mapping] : m_mappings) {
    for (size_t i = 0; i < mapping.PairCount(); ++i) {
      if (mapping.sources[i] != entity) continue;
      out.push_back(mapping.sectionEntities[i]);
      AppendVerticesOfEntity(out, mapping.sectionEntities[i]);
    }
  }
}

// The instance in the pair decides where to look: if it has a mapping, that one alone is searched;
// otherwise the first mapping with a match answers. Without a match the three outputs keep their
// values, so the caller must set the instances beforehand.
void Section::GetSectionEntitiesForSourceEntity(const RefDefPair& pair, Instance*& cutInstance,
                                                Instance*& sectionInstance,
                                                std::vector<int32_t>& out) const {
  auto search = [&](Instance* cut, const Mapping& mapping) {
    bool matched = false;
    for (size_t i = 0; i < mapping.PairCount(); ++i) {
      if (mapping.sources[i] != pair.first) continue;
      matched = true;
      cutInstance = cut;
      sectionInstance = mapping.sectionInstance;
      out.push_back(mapping.sectionEntities[i]);
      AppendVerticesOfEntity(out, mapping.sectionEntities[i]);
    }
    return matched;
  };
  auto own = m_mappings.find(pair.second);
  if (own != m_mappings.end()) {
    search(own->first, own->second);
    // Returns even when nothing matched, so a source is not reported from another instance's cut.
    return;
  }
  for (const auto& [cut, mapping] : m_mappings)
    if (search(cut, mapping)) return;
}

void Section::GetCutInstanceSectionEntities(Instance* cutInstance, Instance*& sectionInstance,
                                            std::vector<int32_t>& out) const {
  auto found = m_mappings.find(cutInstance);
  if (found == m_mappings.end()) return;
  sectionInstance = found->second.sectionInstance;
  for (int32_t entity : found->second.sectionEntities) {
    out.push_back(entity);
    AppendVerticesOfEntity(out, entity);
  }
}

// Only the entity of the pair is compared; its instance plays no part.
bool Section::IsASectionPlane(const RefDefPair& pair) const {
  return m_plane != nullptr && m_plane->GetEntityTag() == pair.first;
}

// Relies on equal edges standing next to each other in the mapping. With section entities {21, 21,
// 22} and sources {7, 8, 9}, edge 21 gives 7 and 8, and a vertex between 21 and 22 gives 7, 8 and
// 9. Entities of other classes give nothing.
void Section::GetSourceEntities(Instance* cutInstance, int32_t entity,
                                std::vector<int32_t>& out) const {
  auto found = m_mappings.find(cutInstance);
  if (found == m_mappings.end()) return;
  const Mapping& mapping = found->second;
  const size_t count = mapping.PairCount();
  // Answers count when the edge is not in the mapping, which the edge branch tests for and which
  // keeps the vertex loop from starting.
  auto firstPosition = [&](int32_t edge) {
    for (size_t i = 0; i < count; ++i)
      if (mapping.sectionEntities[i] == edge) return i;
    return count;
  };
  LXUtils lx;
  const int32_t entityClass = lx.EntityAskClass(entity);
  if (entityClass == LX_CLASS_edge) {
    const size_t i = firstPosition(entity);
    if (i == count) return;
    out.push_back(mapping.sources[i]);
    // An edge reports two sources at most, its first pair and the one right after it; the bound is
    // tested first so that the last pair does not read past the end.
    if (i + 1 < count && mapping.sectionEntities[i + 1] == entity)
      out.push_back(mapping.sources[i + 1]);
  } else if (entityClass == LX_CLASS_vertex) {
    std::vector<int32_t> edges;
    lx.VertexAskEdges(entity, edges, nullptr);
    for (int32_t edge : edges)
      for (size_t i = firstPosition(edge); i < count && mapping.sectionEntities[i] == edge; ++i)
        out.push_back(mapping.sources[i]);
  }
}

}  // namespace ZEMUNIT015
