/*
 * Carries the state of one relation search between its steps: the entity arrays, the found
 * relations, the cluster data and a snapshot of the find options taken at construction. Questions
 * about fixed entities and chamfers go to the configure manager when the run has one, and
 * otherwise to the run's own pairs or the session, so the search code can ask without knowing
 * which kind of run it serves.
 */
#include "finders/relations/RelationFinderInfo.h"

#include "configure/manager1/ConfigureManager.h"
#include "finders/relationships/GeometricFindOptions.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

RelationFinderInfo::RelationFinderInfo(Interaction* session, ConfigureManager* configureManager)
    : m_interaction(session),
      m_configureManager(configureManager),
      m_varyData(session),
      m_environmentData(session),
      m_processedData(session),
      m_nextVaryData(session),
      m_foundRelations(session),
      m_clusterData(session) {
  // The session always holds its find options.
  InitialiseFromOptions(*session->GetGeometricFindOptions());
}

// The cluster data cannot be copied, as it owns its clusters through raw pointers, so the new run
// starts with an empty one. It does not know which cluster relations the other run accepted and
// can accept the same one again.
RelationFinderInfo::RelationFinderInfo(RelationFinderInfo& other, bool copyVary)
    : m_interaction(other.m_interaction),
      m_configureManager(other.m_configureManager),
      m_level(other.m_level),
      m_environmentData(other.m_environmentData),
      m_processedData(other.m_processedData),
      m_nextVaryData(other.m_nextVaryData),
      m_foundRelations(other.m_foundRelations),
      m_findOptions(other.m_findOptions),
      m_fixedPairs(other.m_fixedPairs),
      m_entitiesToFix(other.m_entitiesToFix),
      m_clusterData(other.m_interaction),
      m_acceptedEntities(other.m_acceptedEntities) {
  // The vary array is not in the initialiser list, so it needs the session set here even when
  // nothing is copied.
  m_varyData.SetInteraction(other.m_interaction);
  if (copyVary) m_varyData = other.m_varyData;
}

// Appends to the lists, so it is meant for a single call from the constructor; a second would
// enter each reference twice.
void RelationFinderInfo::InitialiseFromOptions(GeometricFindOptions& options) {
  std::vector<Reference*>& planes = options.GetSymmetryPlanes();
  std::vector<Reference*>& coplaxis = options.GetCoplaxisReferences();
  m_findOptions.symmetryPlanes.reserve(planes.size());
  m_findOptions.coplaxisReferences.reserve(coplaxis.size());
  LXUtils& lx = m_interaction->GetLXUtils();
  // The solver compares symmetry planes by their surface, coplaxis references by their entity.
  for (Reference* reference : planes)
    m_findOptions.symmetryPlanes.emplace_back(lx.EntityAskGeometry(reference->GetEntityTag()),
                                              reference->GetInstance());
  for (Reference* reference : coplaxis)
    m_findOptions.coplaxisReferences.emplace_back(reference->GetEntityTag(),
                                                  reference->GetInstance());
  m_findOptions.similarMatchAxes = options.GetSimilarMatchAxes();
  m_findOptions.symmetryMatchExact = options.GetSymmetryMatchExact();
}

ZEM::ResultType RelationFinderInfo::CreateRelations(std::vector<Relation*>* made) {
  return m_foundRelations.CreateRelations(m_clusterData, made);
}

// With a configure manager its cache alone decides, and m_fixedPairs is not consulted.
bool RelationFinderInfo::IsFixed(int32_t tag, Instance* instance) const {
  if (m_configureManager != nullptr)
    return m_configureManager->TestGetFixedReferenceCache().IsFixed(tag, instance);
  return m_fixedPairs.count(RefDefPair(tag, instance)) != 0;
}

bool RelationFinderInfo::IsAxisFixed(int32_t tag, Instance* instance) const {
  if (m_configureManager != nullptr)
    return m_configureManager->TestGetFixedAxisReferenceCache().IsFixed(tag, instance);
  // A stand-alone run keeps no fixed axes.
  return false;
}

void RelationFinderInfo::GetFixedRefDefPairs(RefDefPairSet& out) const {
  if (m_configureManager != nullptr) {
    m_configureManager->TestGetFixedReferenceCache().GetFixedRefDefPairs(out);
    return;
  }
  // Replaces the contents of out instead of adding to them.
  out = m_fixedPairs;
}

bool RelationFinderInfo::IsChamfer(int32_t tag) const {
  if (m_configureManager != nullptr) return m_configureManager->IsChamfer(tag, nullptr);
  return m_interaction != nullptr && m_interaction->FaceIsChamfer(tag, nullptr);
}

// Asks about the cluster, not the face: a face without one gives false even if it is a chamfer
// itself. The question may build the cluster.
bool RelationFinderInfo::HasChamferInCluster(int32_t tag) {
  std::vector<int> faces;
  if (!m_clusterData.GetClusterFaces(tag, faces)) return false;
  for (int face : faces)
    if (IsChamfer(face)) return true;
  return false;
}

bool RelationFinderInfo::IsRelaxedByConfigure(FoundRelationData& record) {
  if (m_configureManager == nullptr) return false;
  std::vector<Relation*> relations;
  record.FindExistingRelations(&m_clusterData, relations);
  // One relaxed relation among those found is enough; null entries are passed over.
  for (Relation* relation : relations)
    if (relation != nullptr && m_configureManager->IsRelationRelaxed(relation)) return true;
  return false;
}

void RelationFinderInfo::RecordAcceptedEntities(FoundRelationData& record) {
  if (!record.IsWanted()) return;
  // Tag 0 stands for no entity here: a wanted record with 12, 15 and 0 adds 12 and 15.
  for (int32_t entity : {record.GetFromEntity(), record.GetToEntity(), record.GetOtherEntity()})
    if (entity != 0) m_acceptedEntities.insert(entity);
}

}  // namespace ZEMUNIT015
