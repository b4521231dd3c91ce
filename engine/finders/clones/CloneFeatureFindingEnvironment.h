// Where a clone search looks: a selection of body instances in search order, or an explicit list
// of faces; enumerates the candidate (face, edge) pairs from it. Refers to the body-instance
// manager without owning it.
#pragma once

#include <zem/Enums.h>

#include <vector>

#include "finders/clones/EntityReference.h"

namespace ZEMUNIT015 {

struct AlignedBox;
class BodyInstanceManager;
class CloneFeatureFinderDebugData;
class CloneSampleFeature;
class Interaction;
struct CloneFeatureCandidate;

class CloneFeatureFindingEnvironment {
 public:
  enum Mode { ModeNotConfigured = 0, ModeBodyTagArray = 1, ModeEntityArray = 2 };

  explicit CloneFeatureFindingEnvironment(Interaction& interaction);

  // Every instance, in index order.
  void ConfigureEnvironmentUsingBodyTagArray(const BodyInstanceManager& instances);
  // The given instances in the given order.
  void ConfigureEnvironmentUsingBodyTagArray(const BodyInstanceManager& instances,
                                             const std::vector<int>& instanceIndices);
  void ConfigureEnvironmentUsingEntityArray(const BodyInstanceManager& instances,
                                            const std::vector<EntityReference>& entities);

  // The candidates of a clone search (result 5 when not configured with instances).
  void FindCandidates(CloneFeatureFinderDebugData* debugData, CloneSampleFeature& sample,
                      std::vector<CloneFeatureCandidate>& candidates, ZEM::ResultType& result);
  // Mode 1: every face of each instance's body in kernel order, as (face, instance); mode 2: a
  // copy of the entity list.
  void GetAllCandidates(std::vector<EntityReference>& faces) const;
  // For each face whose surface is of the root face's class, one candidate per edge of the face
  // in kernel order, both carrying the face's instance.
  void FilterCandidates(int rootFaceClass, const std::vector<EntityReference>& faces,
                        std::vector<CloneFeatureCandidate>& candidates) const;
  // Mode 2 only (else result 5): one candidate per edge of each listed face.
  void GetAllCandidatesFromEntities(std::vector<CloneFeatureCandidate>& candidates,
                                    ZEM::ResultType& result) const;
  // GetAllCandidates, then one candidate per edge of each face, unfiltered.
  void GetAllFaceEdgeCandidates(std::vector<CloneFeatureCandidate>& candidates) const;
  // The axis-aligned box of the entity's box corners moved by its instance's placement; false
  // when the kernel gives no box.
  bool GetEntityGlobalBox(const EntityReference& entity, AlignedBox& box) const;

  Interaction& GetInteraction() const { return m_interaction; }
  Mode GetMode() const { return m_mode; }
  const BodyInstanceManager* GetBodyInstances() const { return m_bodyInstances; }
  const std::vector<int>& GetInstanceIndices() const { return m_instanceIndices; }
  const std::vector<EntityReference>& GetEntities() const { return m_entities; }

 private:
  // One candidate per edge of the face, in kernel order.
  static void AppendEdgeCandidates(const EntityReference& face,
                                   std::vector<CloneFeatureCandidate>& candidates);

  Interaction& m_interaction;
  Mode m_mode = ModeNotConfigured;
  const BodyInstanceManager* m_bodyInstances = nullptr;
  std::vector<int> m_instanceIndices;
  std::vector<EntityReference> m_entities;
};

}  // namespace ZEMUNIT015
