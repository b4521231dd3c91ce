// The registries of the solver's constructions: get-or-make by entity for height-locked curves
// and scaled entities, lookups of plates, rigid features, wrap cuts and connectors, and the
// sheet-metal queries that read them. A construction that could not be made keeps its null
// entry and is never tried again.
#include <lithocore/lx.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/BendConstruction.h"
#include "solver/constructions/Connector.h"
#include "solver/constructions/ContourFlangeStar.h"
#include "solver/constructions/EntityPatternStar.h"
#include "solver/constructions/OffsetConstruction.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/SolverHeightLockedBcurve.h"
#include "solver/constructions/SolverScaledEntity.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/constructions/SolverWrapCut.h"
#include "model/base/Reference.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/LateGeometry.h"
#include "solver/operations/OperationsManager.h"
#include "solver/operations/SolverDragScaleValue.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

// The result can be null, so callers must test it. The map holds one entry per edge, and the four
// zero arguments to Create are the same for every edge.
SolverHeightLockedBcurve* Solver::GetOrMakeSolverHeightLockedBcurve(int edge) {
  auto found = m_solverHeightLockedBcurves.find(edge);
  if (found != m_solverHeightLockedBcurves.end()) return found->second;
  SolverHeightLockedBcurve* made = SolverHeightLockedBcurve::Create(this, edge, 0, 0, 0, 0);
  m_solverHeightLockedBcurves.emplace(edge, made);
  return made;
}

// Null has two meanings here: no entry for the edge, or an entry whose creation failed. Unlike the
// get-or-make call, this leaves the map unchanged.
SolverHeightLockedBcurve* Solver::FindSolverHeightLockedBcurve(int edge) const {
  auto found = m_solverHeightLockedBcurves.find(edge);
  return found != m_solverHeightLockedBcurves.end() ? found->second : nullptr;
}

// Replaces the contents of out. An entry counts only when IsConfigured both returns true and sets
// the flag, so a query that fails is treated as not configured.
void Solver::GetConfiguredSolverHeightLockedBcurves(std::vector<SolverHeightLockedBcurve*>& out) {
  out.clear();
  for (const auto& entry : m_solverHeightLockedBcurves) {
    bool configured = false;
    if (entry.second != nullptr && entry.second->IsConfigured(configured) && configured)
      out.push_back(entry.second);
  }
}

SolverScaledEntity* Solver::GetOrMakeSolverScaledEdgeOrVertex(int entity) {
  // The search comes first but its result is returned only after the centre has been looked for,
  // so even a call for an entity already registered can record the centre. The iterator stays
  // valid because nothing in between changes m_scaledEntities.
  auto found = m_scaledEntities.find(entity);
  // The centre of the first scale-value drag seen stays the centre.
  if (!m_scaleCentreIsSet && m_interaction != nullptr) {
    OperationsManager* operations = m_interaction->GetOperationsManager();
    SolverOperation* first = operations != nullptr ? operations->GetFirstOperation() : nullptr;
    // The type test is what makes the static_cast below valid. A non-null first operation also
    // implies that operations is non-null.
    if (first != nullptr && operations->GetFirstOperationType() == ZEM::OperationTypeDragScaleValue) {
      m_scaleCentre = static_cast<SolverDragScaleValue*>(first)->GetScaleCentre();
      m_scaleCentreIsSet = true;
    }
  }
  if (found != m_scaledEntities.end()) return found->second;
  // An entity made before any such drag was seen gets m_scaleCentre as it stands at that moment.
  // Its entry is then reused, so a centre recorded later does not reach it through this function.
  SolverScaledEntity* made = SolverScaledEntity::Create(this, entity, m_scaleCentre);
  m_scaledEntities.emplace(entity, made);
  return made;
}

// Appends to out without clearing it, and the count returned is the whole size of out. With two
// elements already there and three non-null cuts, the result is 5.
unsigned Solver::GetSolverWrapCuts(std::vector<SolverWrapCut*>& out) const {
  for (const auto& entry : m_solverWrapCuts)
    if (entry.second != nullptr) out.push_back(entry.second);
  return static_cast<unsigned>(out.size());
}

bool Solver::IsConnectorOnThinWall(Connector* connector) const {
  if (connector == nullptr) return false;
  std::vector<int> faces = connector->GetJointFaces();
  // set_intersection needs both ranges in ascending order. The joint faces are sorted here, while
  // m_thinWallFaces is passed as it stands and so must already iterate in that order. Faces 9 and
  // 4 against thin-wall faces 4 and 7 leave 4 in common, which gives true.
  std::sort(faces.begin(), faces.end());
  std::vector<int> common;
  std::set_intersection(faces.begin(), faces.end(), m_thinWallFaces.begin(), m_thinWallFaces.end(),
                        std::back_inserter(common));
  return !common.empty();
}

void Solver::MakeCylinderOffsetForConnector(Connector* connector) {
  if (connector == nullptr || connector->GetTangentLayerFaces().empty()) return;
  // The first tangent layer face alone selects the construction; the emptiness test above keeps
  // front() valid.
  OffsetConstruction* construction = GetOffsetConstruction(connector->GetTangentLayerFaces().front());
  auto* inner = dynamic_cast<Geometry*>(connector->GetInnerCylinderGeometry());
  auto* outer = dynamic_cast<Geometry*>(connector->GetOuterCylinderGeometry());
  if (construction == nullptr || inner == nullptr || outer == nullptr) return;
  // The outer cylinder at the construction's offset from the inner one.
  construction->AddOffsetForGeometry(outer, inner, nullptr);
}

// Passes the entity made for a bend on to the matching cylinder of its connector. The inner
// geometry is compared first, so it wins if both references carry the same tag. An entity that
// matches neither is ignored.
void Solver::NotifyCallbackBendConstructionEntityCreated(int32_t entity, BendConstruction* bend) {
  if (bend == nullptr) return;
  auto found = m_connectors.find(bend->GetConnector());
  if (found == m_connectors.end() || found->second == nullptr) return;
  Connector* connector = found->second;
  auto names = [entity](Reference* reference) {
    return reference != nullptr && reference->GetEntityTag() == entity;
  };
  GeometryBase* geometry = nullptr;
  if (names(bend->GetInnerGeometry()))
    geometry = connector->GetInnerCylinderGeometry();
  else if (names(bend->GetOuterGeometry()))
    geometry = connector->GetOuterCylinderGeometry();
  else
    return;
  // Only a late cylinder not yet bound to a kernel surface takes the new entity.
  auto* late = dynamic_cast<LateGeometry*>(geometry);
  if (late == nullptr || late->GetFrustumGeomTag() != 0) return;
  if (!late->SetEntityTag(entity)) return;
  // Registered only after the cylinder has accepted the tag, so that a lookup by this entity finds
  // the existing geometry. The assignment replaces an earlier entry for the same pair.
  m_refDefPairToGeometry[RefDefPair(entity, nullptr)] = late;
}

// Null when there is no star for the pattern, and also when the star is of another class.
EntityPatternStar* Solver::TestGetEntityPatternStarDerived(Pattern* pattern) const {
  return dynamic_cast<EntityPatternStar*>(GetEntityPatternStar(pattern));
}

// Uses find because operator[] would insert a null entry for an unknown plate.
Plate* Solver::FindPlate(int plate) {
  auto found = m_plates.find(plate);
  return found != m_plates.end() ? found->second : nullptr;
}

Connector* Solver::FindConnector(int joint) {
  auto found = m_connectors.find(joint);
  return found != m_connectors.end() ? found->second : nullptr;
}

SolverRigidFeature* Solver::FindSolverRigidFeature(int feature) {
  auto found = m_rigidFeatures.find(feature);
  return found != m_rigidFeatures.end() ? found->second : nullptr;
}

bool Solver::IsPlateLayerFaceChangingRadius(int face, int& plate) {
  plate = 0;
  Interaction* session = GetInteraction();
  // Only layer faces of a plate.
  if (session == nullptr || !session->FaceIsLayerFace(face)) return false;
  // The plate is written before the radius tests, so a caller can receive false together with a
  // non-zero plate.
  plate = session->FaceGetPlate(face);
  if (plate == 0) return false;
  if (IsPlateChangingRadius(plate)) return true;
  // A cylindrical layer face off the dominant side of a plate in a thickness edit.
  if (LXUtils().TopolAskGeometryClass(face) != LX_CLASS_cyl) return false;
  bool layer1 = true;
  bool code1 = true;
  if (!plateHasDominantLayer1(plate, layer1, code1)) return false;
  std::vector<int32_t> side1;
  std::vector<int32_t> side2;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  KWMUtils::PlateAskLayerFacesBySide(GetInteractionVersionOrCurrent(), plate, &side1, &side2,
                                     &result);
  if (result != ZEM::ResultTypeSuccess) return false;
  // The face must lie on the side opposite the one layer1 selects: with layer1 true, side2 is
  // searched, otherwise side1.
  const std::vector<int32_t>& other = layer1 ? side2 : side1;
  return std::find(other.begin(), other.end(), face) != other.end();
}

// Each container is cleared straight after its elements are deleted, so no dangling pointer stays
// in it and a second call finds nothing to delete. Null entries are harmless to delete. A retired
// connector or wrap cut must no longer be in the live map, or it would be deleted twice.
void Solver::DeleteRegisteredConstructions() {
  for (auto& entry : m_rigidFeatures) delete entry.second;
  m_rigidFeatures.clear();
  for (auto& entry : m_contourFlangeStars) delete entry.second;
  m_contourFlangeStars.clear();
  for (auto& entry : m_plates) delete entry.second;
  m_plates.clear();
  for (auto& entry : m_connectors) delete entry.second;
  m_connectors.clear();
  for (Connector* retired : m_retiredConnectors) delete retired;
  m_retiredConnectors.clear();
  for (auto& entry : m_solverWrapCuts) delete entry.second;
  m_solverWrapCuts.clear();
  for (SolverWrapCut* retired : m_retiredSolverWrapCuts) delete retired;
  m_retiredSolverWrapCuts.clear();
}

// The teardown above leaves slotdogs alone, so they go only through this call.
void Solver::DeleteSolverSlotdogs() {
  for (auto& entry : m_solverSlotdogs) delete entry.second;
  m_solverSlotdogs.clear();
}

}  // namespace ZEMUNIT015
