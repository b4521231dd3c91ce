// The section handler: which section clusters a reached face, section entity or section plane
// brings into the solve, each made into found data once per configure, and the entities that a
// cluster ties together handed on to propagation.
#include <lithocore/lx.h>

#include <set>

#include "configure/base/ConfigureFoundData.h"
#include "configure/base/SectionClusterData.h"
#include "configure/manager1/ConfigureManager.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/dimsys/Geometry.h"

namespace ZEMUNIT015 {

// A pure entity is normally left out; it is bound only if it is an initial seed or connected to
// one. The purity test runs first, and the seed tests are reached only for pure entities.
bool ConfigureManager::IsSectionEntityToBind(int32_t entity, bool purityFlag) {
  return !IsPureZEMEntity(entity, purityFlag, nullptr, true, 0, false, false) ||
         IsInitialSeedEntity(entity) || IsInitialSeedConnectedEntity(entity, false, true);
}

void ConfigureManager::AddSectionCluster(int level, Section* section, Instance* cutInstance,
                                         Reference* reference) {
  const SectionClusterData cluster(section, cutInstance, reference);
  // The set insert decides whether the cluster is new, so the same section, cut instance and
  // reference give found data once, whichever path reaches them.
  if (m_processedSectionClusters.insert(cluster).second)
    m_foundData.AddData(
        ConfigureFoundData(ConfigureFoundDataTypeSectionCluster, cluster, false, level));
}

void ConfigureManager::AddSectionPlaneToPropagation(Section* section,
                                                    std::vector<RefDefPair>& workList,
                                                    std::vector<RefDefPair>& relationSeeds) {
  Reference* plane = section->GetSectionPlane();
  if (plane == nullptr) return;
  const RefDefPair pair = plane->GetRefDefPair();
  CollectRefDefPairsForEntity(pair, workList, true);
  AddEntityToRelationSeeds(pair.first, pair.second, relationSeeds);
}

// Answers true only when this call bound the entity, not when it had been examined before. The
// callers use that to decide whether the section plane has to follow.
bool ConfigureManager::BindSectionEntity(int level, Section* section, Instance* cutInstance,
                                         Instance* sectionInstance, int32_t entity,
                                         const RefDefPair* reached,
                                         std::vector<RefDefPair>& workList,
                                         std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  const RefDefPair own(entity, sectionInstance);
  bool made = false;
  // The pair is marked before the reference and purity tests, so an entity that fails them is not
  // tried again in this run. AddSectionData uses the same set: an entity bound here and later
  // reached through the work list returns there at once.
  if (m_processedSectionPairs.insert(own).second) {
    Reference* reference = SingleReference(own);
    if (reference != nullptr && IsSectionEntityToBind(entity, purityFlag)) {
      made = true;
      AddSectionCluster(level, section, cutInstance, reference);
      AddEntityToRelationSeeds(entity, sectionInstance, relationSeeds);
      std::vector<int32_t> sources;
      section->GetSourceEntities(cutInstance, entity, sources);
      for (int32_t source : sources) {
        const RefDefPair pair(source, cutInstance);
        // The face that led here is already being handled, so it is not pushed onto the work list
        // again, but it still becomes a relation seed. The plane path passes null and so pushes
        // every source.
        if (reached == nullptr || pair != *reached)
          CollectRefDefPairsForEntity(pair, workList, true);
        AddEntityToRelationSeeds(source, cutInstance, relationSeeds);
      }
    }
  }
  // The section pair is handed on even when it was examined before.
  CollectRefDefPairsForEntity(own, workList, true);
  return made;
}

// Fixed pairs are left before they are marked. Any other pair is examined once, then sorted by the
// class of its entity: face, then edge, vertex or point, then plane. Other classes bring nothing.
void ConfigureManager::AddSectionData(int level, const RefDefPair& pair,
                                      std::vector<RefDefPair>& workList,
                                      std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  if (m_fixedReferences.IsFixed(pair)) return;
  if (!m_processedSectionPairs.insert(pair).second) return;
  LXUtils& lx = m_interaction->GetLXUtils();
  const int32_t entity = pair.first;
  // A face: the section entities cut from it, section by section.
  if (lx.EntityIsFace(entity)) {
    // A face may be cut by several sections, and each brings its own cut and section instances, so
    // they are looked up anew for each section.
    for (Section* section : m_interaction->GetSections()) {
      if (section == nullptr) continue;
      Instance* cutInstance = nullptr;
      Instance* sectionInstance = nullptr;
      std::vector<int32_t> made;
      section->GetSectionEntitiesForSourceEntity(pair, cutInstance, sectionInstance, made);
      if (!made.empty())
        AddSectionDataForSourceFace(level, pair, section, cutInstance, sectionInstance, made,
                                    workList, relationSeeds, purityFlag);
    }
    return;
  }
  // Faces have returned above without this test; for them BindSectionEntity applies it to each
  // section entity instead.
  Reference* reference = SingleReference(pair);
  if (reference == nullptr || !IsSectionEntityToBind(entity, purityFlag)) return;
  // A section edge, vertex or point.
  if (lx.EntityIsEdge(entity) || lx.EntityIsVertex(entity) ||
      lx.EntityAskClass(entity) == LX_CLASS_point) {
    // An edge or point that no section refers to ends here without found data.
    if (Section* section = reference->DoesReferToSections())
      AddSectionDataForSectionEntity(level, reference, section, workList, relationSeeds);
    return;
  }
  // A section plane.
  if (lx.EntityAskClass(entity) == LX_CLASS_plane) {
    std::vector<Section*> sections;
    reference->GetSections(sections);
    if (!sections.empty())
      AddSectionDataForPlane(level, reference, sections, workList, relationSeeds, purityFlag);
  }
}

void ConfigureManager::AddSectionDataForSourceFace(
    int level, const RefDefPair& face, Section* section, Instance* cutInstance,
    Instance* sectionInstance, const std::vector<int32_t>& sectionEntities,
    std::vector<RefDefPair>& workList, std::vector<RefDefPair>& relationSeeds, bool purityFlag) {
  bool made = false;
  // The compound assignment does not short-circuit, so every entity is bound even after the first
  // one has set the flag. Writing it as a logical or with the flag first would skip the rest.
  for (int32_t entity : sectionEntities)
    made |= BindSectionEntity(level, section, cutInstance, sectionInstance, entity, &face, workList,
                              relationSeeds, purityFlag);
  // If nothing new was bound, the plane and the blend's under faces are not handed on either.
  if (!made) return;
  AddSectionPlaneToPropagation(section, workList, relationSeeds);
  // A face of general geometry brings the faces under it when it is a blend.
  if (!Geometry::IsGeneralGeomClassEntity(face.first)) return;
  std::vector<std::vector<int32_t>> unders;
  m_interaction->EntityGetBlendUnders(face.first, unders);
  if (unders.empty()) return;
  CollectRefDefPairsForEntity(face, workList, true);
  AddEntityToRelationSeeds(face.first, face.second, relationSeeds);
  // The lists are flattened: unders of {11, 12} and {15} hand on three faces, each with the
  // instance of the blend face.
  for (const std::vector<int32_t>& list : unders)
    for (int32_t under : list) {
      CollectRefDefPairsForEntity(RefDefPair(under, face.second), workList, true);
      AddEntityToRelationSeeds(under, face.second, relationSeeds);
    }
}

void ConfigureManager::AddSectionDataForPlane(int level, Reference* plane,
                                              const std::vector<Section*>& sections,
                                              std::vector<RefDefPair>& workList,
                                              std::vector<RefDefPair>& relationSeeds,
                                              bool purityFlag) {
  bool made = false;
  std::set<Instance*, TaggedEntityPtrLessThan> cutInstances;
  // A plane can serve several sections, and each section can cut several instances. The flag
  // gathers over all of them, so one newly bound entity is enough to seed the plane.
  for (Section* section : sections) {
    section->GetCutInstances(cutInstances);
    for (Instance* cutInstance : cutInstances) {
      Instance* sectionInstance = nullptr;
      std::vector<int32_t> entities;
      section->GetCutInstanceSectionEntities(cutInstance, sectionInstance, entities);
      for (int32_t entity : entities)
        made |= BindSectionEntity(level, section, cutInstance, sectionInstance, entity, nullptr,
                                  workList, relationSeeds, purityFlag);
    }
  }
  // The plane itself is seeded, not pushed.
  if (made) AddEntityToRelationSeeds(plane->GetEntityTag(), plane->GetInstance(), relationSeeds);
}

void ConfigureManager::AddSectionDataForSectionEntity(int level, Reference* reference,
                                                      Section* section,
                                                      std::vector<RefDefPair>& workList,
                                                      std::vector<RefDefPair>& relationSeeds) {
  const int32_t entity = reference->GetEntityTag();
  Instance* instance = reference->GetInstance();
  // With an instance, the cut instance is found through it; a bare entity is looked up by its own
  // tag.
  Instance* cutInstance =
      instance != nullptr ? section->GetCutInstance(instance) : section->GetCutInstance(entity);
  LXUtils& lx = m_interaction->GetLXUtils();
  // An edge's vertices come first, with no instance.
  if (lx.EntityIsEdge(entity)) {
    std::vector<int32_t> vertices;
    lx.EdgeAskVertices(entity, vertices);
    // Zero entries are skipped, as an edge need not have a vertex at each end; a closed ring edge
    // has none.
    for (int32_t vertex : vertices)
      if (vertex != 0) CollectRefDefPairsForEntity(RefDefPair(vertex, nullptr), workList, true);
  }
  // The section-entity test was made by the caller.
  AddSectionCluster(level, section, cutInstance, reference);
  std::vector<int32_t> sources;
  section->GetSourceEntities(cutInstance, entity, sources);
  // The same steps as for a source face, taken from the other side: the sources follow from the
  // section entity, and a source that is a blend also brings its under faces, in the cut instance.
  for (int32_t source : sources) {
    CollectRefDefPairsForEntity(RefDefPair(source, cutInstance), workList, true);
    AddEntityToRelationSeeds(source, cutInstance, relationSeeds);
    if (!Geometry::IsGeneralGeomClassEntity(source)) continue;
    std::vector<std::vector<int32_t>> unders;
    m_interaction->EntityGetBlendUnders(source, unders);
    for (const std::vector<int32_t>& list : unders)
      for (int32_t under : list) {
        CollectRefDefPairsForEntity(RefDefPair(under, cutInstance), workList, true);
        AddEntityToRelationSeeds(under, cutInstance, relationSeeds);
      }
  }
  // The plane follows unconditionally here, since the cluster was asked for above; the other two
  // paths wait for a newly bound entity.
  AddSectionPlaneToPropagation(section, workList, relationSeeds);
  // The section entity becomes a relation seed only. It is the pair being handled, so it is not
  // pushed onto the work list.
  AddEntityToRelationSeeds(entity, instance, relationSeeds);
}

}  // namespace ZEMUNIT015
