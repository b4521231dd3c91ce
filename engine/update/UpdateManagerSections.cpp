// The sections the update touched, made again for each cut instance whose part changed or
// whose plane moved.
#include "edits/ModelStageTimer.h"
#include "edits/Section.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/Instance.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/operations/OperationsManager.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kRegenerateSectionsStage = 287;

}  // namespace

// Compares the sections first and looks at the instances only when neither section sorts before
// the other, so two pairs are equivalent only if both halves are.
bool SectionInstancePairLessThan::operator()(const std::pair<Section*, Instance*>& a,
                                             const std::pair<Section*, Instance*>& b) const {
  const TaggedEntityPtrLessThan less;
  if (less(a.first, b.first)) return true;
  if (less(b.first, a.first)) return false;
  return less(a.second, b.second);
}

// Takes the part that owns the body and queues a section's cut instance only if it shows that same
// part; other instances cut by the section are left alone.
void UpdateManager::AddSectionsCuttingBody(const ZEMBody& body) {
  const ZEMPart part(m_session, body, false);
  std::set<Instance*, TaggedEntityPtrLessThan> instances;
  for (Section* section : m_session->GetSections()) {
    if (section == nullptr) continue;
    section->GetCutInstances(instances);
    for (Instance* instance : instances)
      if (instance != nullptr && instance->GetZEMPart() == part)
        m_sectionsToRegenerate.insert({section, instance});
  }
}

void UpdateManager::AddSectionsOnPlane(const std::pair<int32_t, Instance*>& plane) {
  // Without a solver nothing can be recognised as a section plane, so no pair is queued. The
  // instance half of the pair matters only to this query.
  if (m_solver == nullptr || !m_solver->IsASectionPlane(m_session, plane)) return;
  std::set<Instance*, TaggedEntityPtrLessThan> instances;
  for (Section* section : m_session->GetSections()) {
    if (section == nullptr) continue;
    const Reference* reference = section->GetSectionPlane();
    if (reference == nullptr || reference->GetEntityTag() != plane.first) continue;
    section->GetCutInstances(instances);
    // A moved plane shifts the whole cut, so the section's cut instances are queued without
    // comparing parts, unlike the body case.
    for (Instance* instance : instances) m_sectionsToRegenerate.insert({section, instance});
  }
}

void UpdateManager::RegenerateSections(
    const EntityChanges& changes, const std::map<int32_t, ChangedGeomData>& freeGeometryChanges,
    const std::map<int32_t, ChangedGeomData>& bodyGeometryChanges, OperationsManager* operations,
    const std::vector<FeatureBodyId>& recreateFeatures) {
  ModelStageTimer stage(m_session, kRegenerateSectionsStage);
  // Pairs left from an earlier update would otherwise be generated again, through pointers that
  // may no longer be valid.
  m_sectionsToRegenerate.clear();
  for (const ZEMBody& body : changes.GetBodies()) AddSectionsCuttingBody(body);
  for (const auto* geometryChanges : {&freeGeometryChanges, &bodyGeometryChanges})
    for (const auto& [tag, change] : *geometryChanges) {
      // A change with no solver geometry, or one of another kind, makes the cast give null, and
      // its tag is then looked up with a null instance.
      const auto* geometry = dynamic_cast<const Geometry*>(change.GetSolverGeom());
      AddSectionsOnPlane({tag, geometry != nullptr ? geometry->GetInstance() : nullptr});
    }
  if (operations != nullptr && operations->Count() > 0) {
    std::set<ZEMBody> bodies;
    operations->GetBodies(bodies);
    for (const ZEMBody& body : bodies) AddSectionsCuttingBody(body);
  }
  for (const FeatureBodyId& feature : recreateFeatures) AddSectionsCuttingBody(feature.body);
  // Generation waits until the changed bodies, moved geometry, operations and recreated features
  // have all added their pairs, so a pair reached through two of them is handled together.
  for (const auto& [section, instance] : m_sectionsToRegenerate)
    section->GenerateSectionGeometry(instance);
}

}  // namespace ZEMUNIT015
