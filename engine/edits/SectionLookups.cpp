// The section's answers to the solver: which instance it cut, its plane, the sources of a
// section entity in one cut instance.
#include <lithocore/lx.h>

#include <algorithm>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"

namespace ZEMUNIT015 {

Instance* Section::GetCutInstance(Instance* sectionInstance) const {
  for (const auto& [cut, mapping] : m_mappings)
    if (mapping.sectionInstance == sectionInstance) return cut;
  return nullptr;
}

bool Section::IsASectionPlane(const RefDefPair& pair) const {
  return m_plane != nullptr && m_plane->GetEntityTag() == pair.first;
}

void Section::GetSourceEntities(Instance* cutInstance, int32_t entity,
                                std::vector<int32_t>& out) const {
  auto found = m_mappings.find(cutInstance);
  if (found == m_mappings.end()) return;
  const Mapping& mapping = found->second;
  const size_t count = std::min(mapping.sources.size(), mapping.sectionEntities.size());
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
