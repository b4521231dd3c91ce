// The pattern and section stages of the data expansion, the section clusters they add once per
// configure, and the two sources of plates whose bend radius changes with a blend face.
#include <lithocore/lx.h>

#include <algorithm>

#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/BehaviourGraph.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "edits/Section.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Instance.h"
#include "model/objects/Pattern.h"
#include "session/IdenticalEntityCache.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

// ---- Patterns ----

void ConfigureManager2::AddConnectedPatternData(int entity, bool supportMode,
                                                Collected* collected) {
  if (IsEntityOnListedBody(entity, nullptr)) return;
  Interaction* session = GetInteraction();
  // A profile or sketch vertex has no pattern lookup of its own here; the work is done for the
  // entities identical to it. Without patterns in the session that search is skipped altogether.
  if (session->EntityIsProfileOrSketchVertex(entity)) {
    if (session->GetPatterns().empty()) return;
    // Identical entities include lies-on-edge partners, which may lead back to this vertex.
    if (!m_patternVertexPath.insert(entity).second) return;
    std::vector<int32_t> identical;
    session->GetIdenticalEntityCache().GetIdenticalEntities(entity, identical);
    for (int32_t other : identical) AddConnectedPatternData(other, supportMode, collected);
    // The vertex leaves the path once its partners are done, so the guard stops cycles but does
    // not bar a later separate visit.
    m_patternVertexPath.erase(entity);
    return;
  }
  std::vector<Reference*> references;
  session->FindInReferenceMap(entity, nullptr, references);
  // Exactly one reference is required. An entity with none, or one referred to several times, adds
  // no pattern data.
  if (references.size() != 1) return;
  FacePatternPositionMap positions;
  std::vector<Pattern*> patterns;
  CollectPatternsOfEntity(entity, positions, patterns, true);
  // Positions are handled before whole patterns. Both lists come from the same collection step and
  // share the support mode and the output list.
  AddFacePatternPositions(positions, supportMode, collected);
  AddConnectedPatterns(entity, patterns, supportMode, collected);
}

void ConfigureManager2::AddFacePatternPositions(const FacePatternPositionMap& positions,
                                                bool supportMode, Collected* collected) {
  for (const auto& [pattern, set] : positions) {
    for (const PatternPosition& position : set) {
      // Outside support mode the purity manager's answer alone decides, and nothing is reported
      // back through the list.
      if (!supportMode) {
        if (m_purityManager.ShouldSolveFacePatternPosition(position))
          ProcessFacePatternPosition(position);
        continue;
      }
      // Support mode is narrower. It leaves out axis positions, patterns of faces without rigid
      // occurrences, and nested patterns unless their behaviour is a change of spacing.
      if (position.IsAxisPosition() || pattern == nullptr) continue;
      if (pattern->GetMemberObjectType() != 0) {
        const auto behaviour = pattern->GetStructureObjectBehaviour();
        if (pattern->GetMemberObjectType() != 1 ||
            behaviour.first != ZEM::StructureObjectBehaviourTypeChangeSpacing)
          continue;
        // With a second value of 1, occurrence -1 and above pass, while -2 and below are left out.
        if (behaviour.second == 1 && position.GetOccurrenceIndex() < -1) continue;
      } else if (!pattern->GetRigidOccurrences()) {
        continue;
      }
      if (!m_purityManager.ShouldSolveFacePatternPosition(position)) continue;
      // This must be read before the call below, which records the position itself; afterwards
      // every position would look known. Using find also avoids creating an empty set for the
      // pattern.
      auto processed = m_facePatternPositionsProcessed.find(pattern);
      const bool known = processed != m_facePatternPositionsProcessed.end() &&
                         processed->second.count(position) != 0;
      ProcessFacePatternPosition(position);
      // A position handled earlier has had its entities reported or deliberately left out, so only
      // a new one adds to the list.
      if (known || collected == nullptr) continue;
      std::vector<int> entities;
      position.GetEntities(entities, false);
      for (int tag : entities) collected->emplace_back(tag, nullptr);
    }
  }
}

void ConfigureManager2::AddConnectedPatterns(int entity, const std::vector<Pattern*>& patterns,
                                             bool supportMode, Collected* collected) {
  for (Pattern* pattern : patterns) {
    if (pattern == nullptr) continue;
    if (pattern->GetMemberObjectType() != 0) {
      // Support mode doubles as the rigidOnly flag of ProcessPattern. For nested patterns this
      // branch is reached only when it is false, so the full walk is made.
      if (!supportMode) ProcessPattern(pattern, entity, -1, supportMode, collected, nullptr);
      continue;
    }
    // Parents that are not patterns are dropped; a face pattern having only such parents is
    // processed as a top-level one.
    std::vector<Pattern*> parents;
    for (StructureObject* parent : pattern->GetStructureObjectParents())
      if (auto* asPattern = dynamic_cast<Pattern*>(parent)) parents.push_back(asPattern);
    if (parents.empty()) {
      ProcessPattern(pattern, entity, -1, supportMode, collected, nullptr);
      continue;
    }
    // One call per parent, because the spacing behaviour and the decision to add graph objects
    // depend on which parent the pattern is seen under.
    for (Pattern* parent : parents)
      ProcessPattern(pattern, entity, -1, supportMode, collected, parent);
  }
}

// ---- Sections ----

bool ConfigureManager2::AddConnectedSectionData(const std::pair<int, Instance*>& entity,
                                                bool supportMode, Collected* collected) {
  // The kernel class decides the role of the entity: edges, vertices and points are looked up as
  // results of a section, faces as its sources and planes as its cutting planes. True also means
  // that there was nothing to add; false is kept for a failure while adding a cluster.
  Interaction* session = GetInteraction();
  LXUtils& lx = session->GetLXUtils();
  const int tag = entity.first;
  const int kernelClass = lx.EntityAskClass(tag);
  if (kernelClass == LX_CLASS_edge || kernelClass == LX_CLASS_vertex ||
      kernelClass == LX_CLASS_point) {
    Section* section = nullptr;
    if (!session->IsAResultEntityForSection(tag, &section)) return true;
    return AddSectionClustersOfCut(entity, section, supportMode, collected);
  }
  std::vector<Section*> sections;
  if (kernelClass == LX_CLASS_face) {
    if (!session->IsASourceEntityForSection(tag, &sections)) return true;
    return AddSectionClustersOfSource(entity, sections, supportMode, collected);
  }
  if (kernelClass == LX_CLASS_plane) {
    if (!session->IsACuttingPlaneForSection(tag, &sections)) return true;
    return AddSectionClustersOfPlane(entity, sections, supportMode, collected);
  }
  return true;
}

bool ConfigureManager2::AddSectionClustersOfPlane(const std::pair<int, Instance*>& entity,
                                                  const std::vector<Section*>& sections,
                                                  bool supportMode, Collected* collected) {
  // A cutting plane may serve several sections, so the clusters are gathered for all of them and
  // then added in one pass.
  std::vector<SectionClusterData> clusters;
  GetCutInstanceSectionClusterData(entity, sections, clusters);
  return AddSectionClusters(clusters, supportMode, collected);
}

bool ConfigureManager2::AddSectionClustersOfCut(const std::pair<int, Instance*>& entity,
                                                Section* section, bool supportMode,
                                                Collected* collected) {
  if (section == nullptr) return true;
  // With an instance, the cut instance is looked up from that instance; otherwise it is looked up
  // from the entity's tag.
  Instance* cutInstance = entity.second != nullptr ? section->GetCutInstance(entity.second)
                                                   : section->GetCutInstance(entity.first);
  std::vector<SectionClusterData> clusters{SectionClusterData(section, cutInstance, entity.first)};
  return AddSectionClusters(clusters, supportMode, collected);
}

bool ConfigureManager2::AddSectionClustersOfSource(const std::pair<int, Instance*>& entity,
                                                   const std::vector<Section*>& sections,
                                                   bool supportMode, Collected* collected) {
  std::vector<SectionClusterData> clusters;
  for (Section* section : sections) {
    if (section == nullptr) continue;
    // These are the section entities this source produced, over all cut instances. The inner loop
    // keeps those that also belong to the instance at hand: with 5 and 9 made here and 9 and 11 in
    // the instance, only 9 becomes a cluster.
    std::vector<int32_t> made;
    section->GetSectionEntities(entity.first, made);
    std::set<Instance*, TaggedEntityPtrLessThan> cutInstances;
    section->GetCutInstances(cutInstances);
    for (Instance* cutInstance : cutInstances) {
      // A source seen through an instance is cut only there.
      if (entity.second != nullptr && cutInstance != entity.second) continue;
      Instance* sectionInstance = nullptr;
      std::vector<int32_t> entities;
      section->GetCutInstanceSectionEntities(cutInstance, sectionInstance, entities);
      for (int32_t sectionEntity : entities)
        if (std::find(made.begin(), made.end(), sectionEntity) != made.end())
          clusters.emplace_back(section, cutInstance, sectionEntity);
    }
  }
  return AddSectionClusters(clusters, supportMode, collected);
}

bool ConfigureManager2::AddSectionClusters(std::vector<SectionClusterData>& clusters,
                                           bool supportMode, Collected* collected) {
  bool ok = true;
  // The first failure ends the loop; clusters added before it stay added and stay in the list.
  for (size_t i = 0; i < clusters.size() && ok; ++i) {
    SectionClusterData& cluster = clusters[i];
    std::vector<RefDefPair> reported;
    if (supportMode) {
      const std::vector<RefDefPair>* data =
          m_solver != nullptr ? m_solver->GetSectionClusterData(cluster) : nullptr;
      // In support mode a cluster for which the solver has no data is passed over, not treated as
      // a failure.
      if (data == nullptr) continue;
      // Copied: adding the cluster may change what the solver holds.
      reported = *data;
    }
    bool added = false;
    ok = AddSectionClusterData(&cluster, &added);
    // The flag is also true for a cluster that an earlier call added, so a repeated request still
    // reports its entities to the new caller.
    if (!added || collected == nullptr) continue;
    collected->insert(collected->end(), reported.begin(), reported.end());
    Section* section = cluster.GetSection();
    Instance* sectionInstance =
        section != nullptr ? section->GetSectionInstance(cluster.GetCutInstance()) : nullptr;
    // The cluster's own entity follows the solver's entries, paired with the section instance and
    // not with the cut instance.
    collected->emplace_back(cluster.GetEntity(), sectionInstance);
  }
  return ok;
}

bool ConfigureManager2::AddSectionClusterData(SectionClusterData* cluster, bool* added) {
  *added = false;
  if (cluster == nullptr) return true;
  // The outcome of the first attempt is remembered per cluster. Later calls give back the same
  // added flag and do not touch the solver or the graph.
  auto known = m_sectionClusters.find(*cluster);
  if (known != m_sectionClusters.end()) {
    *added = known->second;
    return true;
  }
  bool result = true;
  const int entity = cluster->GetEntity();
  // Only an entity with impure connections, or one connected to the initial seeds, is worth a
  // cluster. Any other is just recorded as not added.
  if (m_purityManager.EntityHasImpureConnections(entity) ||
      IsInitialSeedConnectedEntity(entity, false, true)) {
    ConfigureFoundData datum(ConfigureFoundDataTypeSectionCluster, *cluster, false, 0);
    // The solver is given the last entry of the found data, which is taken to be the datum
    // accepted just now. Nothing may be appended between the test and this read.
    if (TestAddFoundData(datum)) {
      ZEM::ResultType code = ZEM::ResultTypeSuccess;
      *added = m_solver != nullptr &&
               m_solver->AddFoundData(m_foundData.GetDataVector().back(), &code);
      // The solver may decline without an error: the code then remains a success, the call still
      // returns true and the graph still gets the cluster. Only an error code stops both.
      if (!*added) {
        SetConfigureResult(code);
        if (code != ZEM::ResultTypeSuccess) result = false;
      }
    }
    if (result) GetBehaviourGraph()->AddSectionCluster(*cluster);
  }
  // Recorded whatever the outcome, so that no cluster is attempted twice.
  m_sectionClusters.emplace(*cluster, *added);
  return result;
}

// ---- Plates whose radius changes with a blend face ----

void ConfigureManager2::AddRadiusChangingPlatesFromGeometricFind(int face, std::set<int>& plates) {
  std::vector<int> candidates;
  // The exclusion set is only read when blends are added.
  std::set<int> exclude;
  AddGeometricallyFoundCandidatesForBehaviourGroup(face, false, true, false, candidates, exclude);
  plates.insert(candidates.begin(), candidates.end());
}

// Collects the plates of the faces that control this one. The face itself is skipped, and so is a
// control face whose plate tag is 0, meaning it lies on no plate. The set merges control faces
// that share a plate.
void ConfigureManager2::AddRadiusChangingPlatesFromModelData(int face, std::set<int>& plates) {
  Interaction* session = GetInteraction();
  std::vector<int32_t> controls;
  session->FaceGetCoiControlFaces(face, controls);
  for (int32_t control : controls) {
    if (control == face) continue;
    if (const int32_t plate = session->FaceGetPlate(control); plate != 0) plates.insert(plate);
  }
}

}  // namespace ZEMUNIT015
