// The coordinate systems after a solve: those of a recreated feature follow it, and the moved
// rigid features take their attributes along.
#include <zem/StaticData.h>

#include <vector>

#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "model/structure/CSysAttribData.h"
#include "model/structure/CoordinateSystem.h"
#include "session/Interaction.h"
#include "solver/constructions/RigidFeatureCSys.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Set.h"
#include "toolkit/KWMUtils.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

namespace {

// The one alternate the host gives for the entity; 0 for none or several.
int32_t SingleAlternate(LXUtils& lx, int32_t entity) {
  std::vector<int> alternates;
  ZEM::StaticData::GetAlternateEntities(entity, lx.EntityAskClass(entity), alternates);
  return alternates.size() == 1 ? alternates[0] : 0;
}

// The attribute of one rigid feature's coordinate system after its set moved: refreshed by its
// coordinate system, or transformed in place, or deleted when it no longer fits.
void MoveCoordinateSystemAttribute(Interaction* session, RigidFeatureCSys* frame,
                                   bool alternates) {
  LXUtils& lx = session->GetLXUtils();
  if (frame == nullptr) return;
  const int32_t attribute = frame->GetCSysAttribute();
  Set* set = frame->GetCSysSet();
  if (attribute == 0 || !lx.EntityIs(attribute) || set == nullptr) return;
  bool moved = false;
  double matrix[4][4] = {};
  if (!set->GetQSMChange(moved, matrix, nullptr, nullptr) || !moved) return;
  CoordinateSystem* system = frame->GetCoordinateSystem();
  if (system != nullptr && !alternates) {
    system->RefreshAttrib();
    return;
  }
  int32_t feature = frame->GetFeatureTag();
  int32_t under = frame->GetUnder();
  int32_t owner = attribute;
  if (alternates) {
    feature = SingleAlternate(lx, feature);
    under = SingleAlternate(lx, under);
    owner = feature != 0 ? CoordinateSystem::FindTagFromAttribute(session, feature) : 0;
  }
  if (owner == 0) return;
  CSysAttribData data(owner, session);
  if (data.ReadAttributeData()) {
    const Xform transform = Xform::FromMatrix4x4(&matrix[0][0]);
    Xform::TransformPoint(transform, data.origin);
    if (data.xFlag != 0) data.xDir = Xform::RotateVec(transform, data.xDir);
    if (data.yFlag != 0) data.yDir = Xform::RotateVec(transform, data.yDir);
    if (data.zFlag != 0) data.zDir = Xform::RotateVec(transform, data.zDir);
    if (KWMUtils::ItemIs(session->GetInterfaceVersion(), feature) && data.ValidateData(under) &&
        data.WriteAttributeData(data.version))
      return;
  }
  // Stale frame data are not kept.
  if (lx.EntityIs(owner)) lx.EntityDelete(owner);
}

}  // namespace

void UpdateManager::UpdateCoordinateSystemAttributes() {
  // A copy: attaching may report the session modified.
  const std::vector<CoordinateSystem*> systems = m_session->GetCoordinateSystems();
  for (CoordinateSystem* system : systems) {
    if (system == nullptr) continue;
    const auto recreated = m_recreatedFeatureTags.find(system->GetCoordinateSystemEntity());
    if (recreated == m_recreatedFeatureTags.end()) continue;
    system->SetCoordinateSystemEntity(recreated->second);
    system->CreateEmptyAttrib();
  }
  // Without a solver (the test hook) there are no moved features.
  if (m_solver != nullptr) {
    const bool alternates = ZEM::StaticData::GetGetAlternateEntitiesCallback() != nullptr;
    for (const auto& entry : m_solver->GetRigidFeatureMap())
      if (entry.second != nullptr)
        MoveCoordinateSystemAttribute(m_session, entry.second->GetRigidFeatureFCS(), alternates);
  }
  m_session->DestroyStaleObjects(nullptr);
}


}  // namespace ZEMUNIT015
