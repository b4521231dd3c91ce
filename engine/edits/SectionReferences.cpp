// References to a section's edges and vertices after its geometry was made again: an old edge's
// references go to the new edge made from the same source face, a vertex's to where the new
// edges of its faces meet; a reference with no such entity is destroyed, never left on deleted
// topology.
#include <algorithm>
#include <map>
#include <set>

#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"
#include "session/TrackingData.h"
#include "session/TrackingManager.h"

namespace ZEMUNIT015 {

namespace {

void DestroyAll(const std::vector<Reference*>& references) {
  for (Reference* reference : references)
    if (reference != nullptr) reference->Destroy();
}

// The merge and split records of the running call whose old tags hold the entity, in order.
std::vector<const TrackingData*> CallRecordsListing(Interaction* session, int32_t entity) {
  std::vector<const TrackingData*> listing;
  // Without a session or a tracking manager the listing is empty, and a replacement can then come
  // only from an unchanged source face.
  TrackingManager* manager = session != nullptr ? session->GetTrackingManager() : nullptr;
  if (manager == nullptr) return listing;
  for (const TrackingData* record : manager->GetLithocoreMapData()) {
    if (record == nullptr) continue;
    const std::vector<int32_t>& old = record->GetOldTags();
    if (std::find(old.begin(), old.end(), entity) != old.end()) listing.push_back(record);
  }
  return listing;
}

void RetargetAll(const std::vector<Reference*>& references, int32_t entity) {
  for (Reference* reference : references)
    if (reference != nullptr) reference->ReplaceEntityTag(entity);
}

}  // namespace

// The references are looked up under the section instance and again under no instance, so that
// those made without one are moved or destroyed along with the rest.
void Section::CollectReferences(int32_t entity, Instance* sectionInstance,
                                std::vector<Reference*>& out) const {
  Interaction* session = GetInteraction();
  if (session == nullptr) return;
  session->FindInReferenceMap(entity, sectionInstance, out);
  session->FindInReferenceMap(entity, nullptr, out);
}

// Pairs old edges with new ones in list order, then treats the vertices. With old sources {7, 7}
// for edges {21, 22} and new sources {7, 7} for {31, 32}, the references of 21 go to 31 and those
// of 22 to 32. A null section instance answers false with nothing changed.
bool Section::FixUpSectionReferences(Instance* cutInstance, Instance* sectionInstance,
                                     const std::vector<int32_t>& oldSources,
                                     const std::vector<int32_t>& oldSectionEntities,
                                     const std::vector<int32_t>& newSources,
                                     const std::vector<int32_t>& newSectionEntities,
                                     const ZEMBody&) {
  if (sectionInstance == nullptr) return false;
  // Shared by all old edges of the call, so that two edges of one source face do not both take its
  // first new edge.
  std::set<int32_t> used;
  for (size_t i = 0; i < PairCount(oldSources, oldSectionEntities); ++i) {
    std::vector<Reference*> references;
    CollectReferences(oldSectionEntities[i], sectionInstance, references);
    // Passed over before the search, so an old edge nobody refers to does not use up a new one.
    if (references.empty()) continue;
    // Receives the further matches, which matter only to the vertex step.
    std::set<int32_t> scratch;
    const int32_t replacement =
        FindReplacementSectionEntity(oldSources[i], newSectionEntities, newSources, used, scratch);
    if (replacement == 0)
      DestroyAll(references);
    else
      RetargetAll(references, replacement);
  }
  FixUpSectionVertexReferences(cutInstance, sectionInstance, oldSources, oldSectionEntities,
                               newSources, newSectionEntities);
  return true;
}

// The first unused new edge of the same source is the answer and is entered in used; the other
// unused ones go to alternatives and stay free for a later call. 0 means that neither the source
// itself nor a tracking record led to a new edge.
int32_t Section::FindReplacementSectionEntity(int32_t oldSource,
                                              const std::vector<int32_t>& newSectionEntities,
                                              const std::vector<int32_t>& newSources,
                                              std::set<int32_t>& used,
                                              std::set<int32_t>& alternatives) const {
  const size_t count = PairCount(newSources, newSectionEntities);
  int32_t result = 0;
  for (size_t j = 0; j < count; ++j) {
    if (newSources[j] != oldSource || used.count(newSectionEntities[j]) != 0) continue;
    if (result == 0)
      result = newSectionEntities[j];
    else
      alternatives.insert(newSectionEntities[j]);
  }
  // Else the face may have been merged or split in this call: the records about it offer
  // their new faces, a later record's answer replacing an earlier one.
  if (result == 0) {
    // Suppose a record says that faces 7 and 8 merged into 9, and the new section made edge 31
    // from 9. Looking for 7 finds no direct match, 9 is offered, and 31 is the answer. Looking for
    // 8 gives 31 too, because used is not consulted on this path.
    for (const TrackingData* record : CallRecordsListing(GetInteraction(), oldSource)) {
      const std::vector<int32_t>& products = record->GetNewTags();
      int32_t offered = 0;
      if (record->GetType() == ZEM::TrackingDataTypeMapped) {
        offered = products.empty() ? 0 : products.front();
      } else if (record->GetType() == ZEM::TrackingDataTypeMerged) {
        // A merge record can name several products; the first one that the new section really cut
        // is offered.
        for (int32_t product : products) {
          if (std::find(newSources.begin(), newSources.begin() + count, product) ==
              newSources.begin() + count)
            continue;
          offered = product;
          break;
        }
      }
      // The search stops at count, so an index found here is valid in both lists. An offer that is
      // not among the new sources leaves the answer of an earlier record standing.
      auto found = std::find(newSources.begin(), newSources.begin() + count, offered);
      if (offered != 0 && found != newSources.begin() + count)
        result = newSectionEntities[found - newSources.begin()];
    }
  }
  if (result != 0) used.insert(result);
  return result;
}

// A vertex has no source of its own, so it is recognised by the faces whose section edges met
// there. The new edges of those faces are collected, and the first vertex shared by two of them
// takes over the references. The old edges are asked for their ends, so the kernel must still know
// them here.
void Section::FixUpSectionVertexReferences(Instance*, Instance* sectionInstance,
                                           const std::vector<int32_t>& oldSources,
                                           const std::vector<int32_t>& oldSectionEntities,
                                           const std::vector<int32_t>& newSources,
                                           const std::vector<int32_t>& newSectionEntities) {
  if (oldSources.empty() || oldSectionEntities.empty()) return;
  LXUtils lx;
  std::set<int32_t> vertices;
  for (int32_t edge : oldSectionEntities) {
    std::vector<int32_t> ends;
    lx.EdgeAskVertices(edge, ends);
    vertices.insert(ends.begin(), ends.end());
  }
  // 0 stands for no vertex, and an end without one must not be looked up as an entity.
  vertices.erase(0);
  const size_t oldCount = PairCount(oldSources, oldSectionEntities);
  for (int32_t vertex : vertices) {
    std::vector<Reference*> references;
    CollectReferences(vertex, sectionInstance, references);
    if (references.empty()) continue;

    // The sources of the old edges at the vertex, each kept only when it occurs once.
    std::vector<int32_t> edges, sources;
    lx.VertexAskEdges(vertex, edges, nullptr);
    for (int32_t edge : edges) {
      auto first =
          std::find(oldSectionEntities.begin(), oldSectionEntities.begin() + oldCount, edge);
      // An edge may stand for several pairs in a row, one for each source, and all of them count.
      // An edge at the vertex that is not in the old section starts at oldCount and adds nothing.
      for (size_t i = first - oldSectionEntities.begin();
           i < oldCount && oldSectionEntities[i] == edge; ++i)
        sources.push_back(oldSources[i]);
    }
    // Sources {7, 8, 8} leave only 7.
    std::vector<int32_t> once;
    for (int32_t source : sources)
      if (std::count(sources.begin(), sources.end(), source) == 1) once.push_back(source);

    // Their new edges, and where two of them meet.
    std::set<int32_t> used;
    std::vector<int32_t> candidates;
    for (int32_t source : once) {
      std::set<int32_t> alternatives;
      const int32_t found =
          FindReplacementSectionEntity(source, newSectionEntities, newSources, used, alternatives);
      if (found == 0) continue;
      candidates.push_back(found);
      // A face may now give several edges of which only one reaches the neighbour. If 7 made 31
      // and 32, 8 made 33, and only 32 and 33 touch, the vertex is found because 32 came in as an
      // alternative.
      candidates.insert(candidates.end(), alternatives.begin(), alternatives.end());
    }
    int32_t meeting = 0;
    // Both loops stop at the first shared vertex, so the order of the candidates decides when more
    // than one pair meets.
    for (size_t a = 0; meeting == 0 && a < candidates.size(); ++a)
      for (size_t b = 0; meeting == 0 && b < candidates.size(); ++b)
        if (candidates[a] != candidates[b])
          meeting = lx.EdgesAskSharedVertex(candidates[a], candidates[b]);
    if (meeting == 0)
      DestroyAll(references);
    else
      RetargetAll(references, meeting);
  }
}

}  // namespace ZEMUNIT015
