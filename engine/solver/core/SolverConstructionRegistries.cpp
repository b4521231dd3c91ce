// The registries of plates, rigid features, wrap cuts and slot-dogs, and the plate query that reads them.
#include <lithocore/lx.h>

#include <algorithm>
#include <vector>

#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/constructions/Plate.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/constructions/SolverWrapCut.h"
#include "solver/core/Solver.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

Plate* Solver::FindPlate(int plate) {
  auto found = m_plates.find(plate);
  return found != m_plates.end() ? found->second : nullptr;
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
  KWMUtils::PlateAskLayerFacesBySide(GetInteractionVersionOrCurrent(), plate, &side1, &side2,
                                     nullptr);
  const std::vector<int32_t>& other = layer1 ? side2 : side1;
  return std::find(other.begin(), other.end(), face) != other.end();
}

void Solver::DeleteRegisteredConstructions() {
  for (auto& entry : m_plates) delete entry.second;
  m_plates.clear();
  for (auto& entry : m_rigidFeatures) delete entry.second;
  m_rigidFeatures.clear();
  for (auto& entry : m_solverWrapCuts) delete entry.second;
  m_solverWrapCuts.clear();
  for (SolverWrapCut* retired : m_retiredSolverWrapCuts) delete retired;
  m_retiredSolverWrapCuts.clear();
  for (auto& entry : m_solverSlotdogs) delete entry.second;
  m_solverSlotdogs.clear();
}

}  // namespace ZEMUNIT015
