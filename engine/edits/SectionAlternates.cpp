// Moving a section onto the host's alternate bodies: each cut instance with alternates takes
// them, its section is made again, and references follow old section edge -> source face ->
// the face's alternate -> the new section edge made from it (vertices: where two such edges
// meet).
#include <lithocore/lx.h>
#include <zem/Array.h>
#include <zem/StaticData.h>

#include <algorithm>
#include <map>
#include <set>

#include "edits/Section.h"
#include "edits/SectionGenerateGeometryOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Part.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

using TagMap = std::map<int32_t, int32_t>;

// The first alternate face of a source; 0 when the host gives none.
int32_t FirstAlternateFace(int32_t source) {
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(source, LX_CLASS_face, alternates);
  return alternates.empty() ? 0 : alternates.front();
}

void AppendUnique(std::vector<Reference*>& list, const std::vector<Reference*>& found) {
  for (Reference* reference : found)
    if (reference != nullptr && std::find(list.begin(), list.end(), reference) == list.end())
      list.push_back(reference);
}

}  // namespace

void Section::SwapToAlternate() {
  const ZEM::AlternateBodyCallback bodyCallback = ZEM::StaticData::GetGetAlternateBodyCallback();
  if (bodyCallback == nullptr) return;
  const ZEM::AlternateEntitiesCallback entitiesCallback =
      ZEM::StaticData::GetGetAlternateEntitiesCallback();
  Interaction* session = GetInteraction();
  LXUtils lx;

  const auto copied = m_mappings;
  std::set<Instance*> handled;
  for (const auto& [cut, copiedMapping] : copied) {
    if (cut == nullptr || !handled.insert(cut).second) continue;

    // The parent bodies that have alternates.
    std::map<ZEMBody, ZEMBody> bodyMap;
    for (const ZEMBody& body : cut->GetZEMPart().GetParentBodies()) {
      int alternate = 0;
      bodyCallback(body.GetTag(), alternate);
      if (alternate != 0) bodyMap[body] = ZEMBody(alternate);
    }
    if (bodyMap.empty()) continue;

    // What the old section made from the swapped bodies, and who refers to it.
    std::vector<int32_t> oldSources, oldEntities;
    TagMap oldSourceToEntity, oldEntityToSource;
    std::vector<Reference*> references;
    std::set<int32_t> vertices;
    if (auto live = m_mappings.find(cut); live != m_mappings.end()) {
      oldSources = live->second.sources;
      oldEntities = live->second.sectionEntities;
    }
    for (size_t i = 0; i < PairCount(oldSources, oldEntities); ++i) {
      const ZEMBody parent = session != nullptr ? session->EntityGetParentBody(oldSources[i])
                                                : ZEMBody::FromEntity(oldSources[i]);
      if (bodyMap.count(parent) == 0) continue;
      oldSourceToEntity[oldSources[i]] = oldEntities[i];
      oldEntityToSource[oldEntities[i]] = oldSources[i];
      std::vector<Reference*> found;
      CollectReferences(oldEntities[i], copiedMapping.sectionInstance, found);
      // An edge listed twice must not have its references handled twice.
      AppendUnique(references, found);
      std::vector<int32_t> ends;
      lx.EdgeAskVertices(oldEntities[i], ends);
      vertices.insert(ends.begin(), ends.end());
    }
    vertices.erase(0);

    // The bodies, then the faces and bodies to cut, move onto the alternates.
    if (Part* part = cut->GetZEMPart().GetPart())
      part->SwapToAlternate(bodyMap);
    else
      cut->ReplaceBody(bodyMap.begin()->second);
    if (auto faces = m_facesToCut.find(cut);
        entitiesCallback != nullptr && faces != m_facesToCut.end())
      faces->second =
          SectionGenerateGeometryOptions::AlternateFaces(entitiesCallback, faces->second);
    if (auto bodies = m_bodiesToCut.find(cut); bodies != m_bodiesToCut.end())
      for (ZEMBody& body : bodies->second)
        if (auto alternate = bodyMap.find(body); alternate != bodyMap.end())
          body = alternate->second;

    GenerateSectionGeometry(cut);

    TagMap newSourceToEntity;
    if (auto live = m_mappings.find(cut); live != m_mappings.end())
      for (size_t i = 0; i < live->second.PairCount(); ++i)
        newSourceToEntity[live->second.sources[i]] = live->second.sectionEntities[i];
    auto newEntityOf = [&](int32_t oldEntity) -> int32_t {
      auto source = oldEntityToSource.find(oldEntity);
      if (source == oldEntityToSource.end()) return 0;
      auto made = newSourceToEntity.find(FirstAlternateFace(source->second));
      return made != newSourceToEntity.end() ? made->second : 0;
    };

    // Edge references: old edge -> source -> its first alternate -> the new edge.
    for (Reference* reference : references) {
      auto source = oldEntityToSource.find(reference->GetEntityTag());
      if (source == oldEntityToSource.end()) continue;
      std::vector<int> alternates;
      ZEM::StaticData::GetAlternateEntities(source->second, LX_CLASS_face, alternates);
      if (alternates.empty()) continue;
      auto made = newSourceToEntity.find(alternates.front());
      if (made != newSourceToEntity.end())
        reference->ReplaceEntityTag(made->second);
      else
        reference->Destroy();
    }

    // Vertex references: where the new edges of the vertex's two swapped sources meet.
    references.clear();
    for (int32_t vertex : vertices) {
      std::vector<Reference*> found;
      CollectReferences(vertex, copiedMapping.sectionInstance, found);
      AppendUnique(references, found);
    }
    for (Reference* reference : references) {
      std::vector<int32_t> edges, hits;
      lx.VertexAskEdges(reference->GetEntityTag(), edges, nullptr);
      for (int32_t edge : edges)
        if (const int32_t made = newEntityOf(edge); made != 0) hits.push_back(made);
      if (hits.size() != 2) continue;
      const int32_t meeting = lx.EdgesAskSharedVertex(hits[0], hits[1]);
      if (meeting != 0)
        reference->ReplaceEntityTag(meeting);
      else
        reference->Destroy();
    }

    // The old section edges go; each once.
    if (!oldEntities.empty()) {
      std::vector<int32_t> unique = oldEntities;
      std::sort(unique.begin(), unique.end());
      unique.erase(std::unique(unique.begin(), unique.end()), unique.end());
      lx.EdgeDelete(unique);
    }
  }
}

}  // namespace ZEMUNIT015
