/*
 * Lists the places where a clone search may start. A Configure call must come first: it sets the
 * mode, which decides whether faces are read from the selected instances' bodies or from the
 * explicit list. Faces then become (face, edge) candidates through AppendEdgeCandidates, either
 * all of them or only those of a wanted surface class. The listing methods append to the caller's
 * vectors without clearing them.
 */
#include "finders/clones/CloneFeatureFindingEnvironment.h"

#include <lithocore/lx.h>

#include "finders/clones/AlignedBox.h"
#include "finders/clones/BodyInstanceManager.h"
#include "finders/clones/CloneFeatureCandidate.h"
#include "foundation/Predicates.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

CloneFeatureFindingEnvironment::CloneFeatureFindingEnvironment(Interaction& interaction)
    : m_interaction(interaction) {}

void CloneFeatureFindingEnvironment::ConfigureEnvironmentUsingBodyTagArray(
    const BodyInstanceManager& instances) {
  std::vector<int> all;
  instances.GetAllInstanceIndices(all);
  ConfigureEnvironmentUsingBodyTagArray(instances, all);
}

void CloneFeatureFindingEnvironment::ConfigureEnvironmentUsingBodyTagArray(
    const BodyInstanceManager& instances, const std::vector<int>& instanceIndices) {
  m_mode = ModeBodyTagArray;
  // Only the address is kept, so the manager must outlive this object's use. The instance indices
  // are copied.
  m_bodyInstances = &instances;
  m_instanceIndices = instanceIndices;
}

void CloneFeatureFindingEnvironment::ConfigureEnvironmentUsingEntityArray(
    const BodyInstanceManager& instances, const std::vector<EntityReference>& entities) {
  m_mode = ModeEntityArray;
  m_bodyInstances = &instances;
  m_entities = entities;
}

void CloneFeatureFindingEnvironment::GetAllCandidates(std::vector<EntityReference>& faces) const {
  // The mode alone selects the source; a list left from an earlier configuration in the other mode
  // is ignored.
  if (m_mode == ModeEntityArray) {
    faces.insert(faces.end(), m_entities.begin(), m_entities.end());
    return;
  }
  if (m_mode != ModeBodyTagArray || m_bodyInstances == nullptr) return;
  for (int instance : m_instanceIndices) {
    const int body = m_bodyInstances->GetBody(instance);
    // An instance without a body adds no faces and does not stop the listing.
    if (body == 0) continue;
    std::vector<int32_t> bodyFaces;
    ZEMBody(body).GetFaces(m_interaction.GetVersion(), &bodyFaces);
    // A body placed twice yields each face twice, told apart by the instance index.
    for (int32_t face : bodyFaces) faces.push_back({face, instance});
  }
}

// A face without edges adds no candidate.
void CloneFeatureFindingEnvironment::AppendEdgeCandidates(
    const EntityReference& face, std::vector<CloneFeatureCandidate>& candidates) {
  std::vector<int32_t> edges;
  LXUtils().FaceAskEdges(face.first, edges);
  for (int32_t edge : edges) {
    CloneFeatureCandidate candidate;
    candidate.face = face;
    candidate.edge = {edge, face.second};
    candidates.push_back(candidate);
  }
}

void CloneFeatureFindingEnvironment::FilterCandidates(
    int rootFaceClass, const std::vector<EntityReference>& faces,
    std::vector<CloneFeatureCandidate>& candidates) const {
  LXUtils lx;
  // For a planar root face, a plain block passes all six faces with four edges each, giving 24
  // candidates: each of its 12 edges appears twice, once per adjoining face.
  for (const EntityReference& face : faces)
    if (lx.EntityAskGeometryClass(face.first) == rootFaceClass)
      AppendEdgeCandidates(face, candidates);
}

void CloneFeatureFindingEnvironment::GetAllCandidatesFromEntities(
    std::vector<CloneFeatureCandidate>& candidates, ZEM::ResultType& result) const {
  // result is written only on this failure, so the caller must set it to success beforehand.
  if (m_mode != ModeEntityArray) {
    result = ZEM::ResultTypeFailure;
    return;
  }
  for (const EntityReference& face : m_entities) AppendEdgeCandidates(face, candidates);
}

// Before any configuration the face list is empty, so this adds nothing and reports no error.
void CloneFeatureFindingEnvironment::GetAllFaceEdgeCandidates(
    std::vector<CloneFeatureCandidate>& candidates) const {
  std::vector<EntityReference> faces;
  GetAllCandidates(faces);
  for (const EntityReference& face : faces) AppendEdgeCandidates(face, candidates);
}

bool CloneFeatureFindingEnvironment::GetEntityGlobalBox(const EntityReference& entity,
                                                        AlignedBox& box) const {
  LX_BOX_t kernelBox{};
  // box is left untouched when this fails.
  if (!LXUtils().TopolFindBox(entity.first, kernelBox)) return false;
  const Xform* transform =
      m_bodyInstances != nullptr ? m_bodyInstances->GetEntityInstanceTransform(entity) : nullptr;
  // Without a transform the box stays in the body's own coordinates. With one it may grow beyond a
  // tight fit: a unit cube's box turned 45 degrees about z becomes about 1.41 wide in x and y.
  if (transform != nullptr) TransformBox(kernelBox.coord, *transform);
  // The kernel box holds the three minima first, then the three maxima.
  box.minX = kernelBox.coord[0];
  box.minY = kernelBox.coord[1];
  box.minZ = kernelBox.coord[2];
  box.maxX = kernelBox.coord[3];
  box.maxY = kernelBox.coord[4];
  box.maxZ = kernelBox.coord[5];
  return true;
}

}  // namespace ZEMUNIT015
