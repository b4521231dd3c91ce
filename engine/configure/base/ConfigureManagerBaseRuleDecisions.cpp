// Whether an entity gets a size-locking or a canted rule: the base decisions both algorithms
// start from.
#include <lithocore/lx_tokens.h>

#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

// Asks the manager's offset records first and turns to the session only when they have nothing for
// the face. Both lists the session returns are searched.
bool ConfigureManagerBase::HasChamferOffsetFace(int entity) {
  if (!m_interaction->GetLXUtils().EntityIsFace(entity)) return false;
  std::vector<int32_t> offsets;
  if (!GetOffsetDataArray().GetOffsetsFaces(entity, offsets)) {
    std::vector<int32_t> second;
    m_interaction->FaceGetOffsetFaces(entity, offsets, second);
    offsets.insert(offsets.end(), second.begin(), second.end());
  }
  for (int32_t face : offsets) {
    if (m_interaction->EntityIsChamfer(face, nullptr)) return true;
  }
  return false;
}

// Each test can only refuse; an entity that passes them all gets the rule. The method records
// nothing itself: GenerateInternalFreedomRules enters the entity in m_internalFreedomEntities, and
// that entry makes a second call for it return false.
bool ConfigureManagerBase::ShouldGenerateInternalFreedomRule(RefDefPair& pair) {
  const int32_t entity = pair.first;
  if (pair.second != nullptr || m_internalFreedomEntities.count(entity) != 0) return false;
  LXUtils& lx = m_interaction->GetLXUtils();
  // Faces of any geometry go on from here, while other entities must be circles or ellipses, the
  // two edge classes that have a lock in GenerateInternalFreedomRules.
  if (!lx.EntityIsFace(entity)) {
    const int32_t geometryClass = lx.EntityAskGeometryClass(entity);
    if (geometryClass != LX_CLASS_circle && geometryClass != LX_CLASS_ellipse) return false;
  }
  if (IsEntityOnListedBody(entity, nullptr)) return false;
  // A seed, or a face recorded as an offset of one, is refused unless the operations manager has
  // evaluated it.
  if (IsInitialSeedConnectedEntity(entity, true, false) &&
      (m_operationsManager == nullptr || !m_operationsManager->IsEntityEvaluated(entity)))
    return false;
  if (m_interaction->HasRelations(entity, ZEM::RelationTypeFixed, nullptr) ||
      m_interaction->HasRelations(entity, ZEM::RelationTypeRigid, nullptr))
    return false;
  // A reblended face is let through only when axis locking is on and CheckReblend accepts it.
  // Missing options count as axis locking off.
  if (GetReblendChainData().ContainsTagAsBlend(entity, nullptr)) {
    const ConfigureOptions* options = m_interaction->GetConfigureOptions();
    const bool axisLocking =
        options != nullptr && options->GetAxisLockingMode() != ZEM::AxisLockingModeOff;
    if (!axisLocking || !CheckReblend(entity)) return false;
  }
  if (IsChamfer(entity, nullptr) || HasChamferOffsetFace(entity)) return false;
  // With a single pair the two-entity test in AreReferencesRigid cannot apply, so this asks about
  // a rigid feature, the selection and rigid relations.
  std::vector<RefDefPair> alone{pair};
  if (AreReferencesRigid(alone, true)) return false;
  if (m_redundantRuleFaces.count(entity) != 0) return false;
  if (IsBodyOfEntityInBodyMap(entity, nullptr)) return false;
  return true;
}

// First decides by body and instance whether the pair may turn at all, then by geometry, then by
// its ties to seeds, chamfers and contour flanges. Pairs already in m_cantedReferences are
// refused; adding them is left to the caller.
bool ConfigureManagerBase::ShouldGenerateCantedRule(RefDefPair& pair) {
  const int32_t entity = pair.first;
  const bool modelEntity = pair.second == nullptr;
  const bool auxiliary = IsBodyOfEntityInBodyMap(entity, nullptr);
  bool positioning = false;
  if (auxiliary) {
    ZEM::ReferenceBehaviour behaviour = ZEM::ReferenceBehaviourModelling;
    positioning = Reference::FindBehaviourForEntity(m_interaction, entity, behaviour) &&
                  behaviour == ZEM::ReferenceBehaviourPositioning;
  }
  // A model entity of a positioning auxiliary body stays put; only its instances may turn.
  bool answer = modelEntity ? !(auxiliary && positioning) : (auxiliary && positioning);
  // A pair without an instance passes unless its body is a positioning auxiliary one. A pair with
  // an instance passes only if its body is exactly that.
  if (!answer) return false;
  if (modelEntity && IsEntityOnListedBody(entity, nullptr)) return false;

  LXUtils& lx = m_interaction->GetLXUtils();
  const bool face = lx.EntityIsFace(entity);
  if (!face && !m_interaction->EntityIsProfileOrSketchEdge(entity)) return false;
  const int32_t geometryClass = lx.EntityAskGeometryClass(entity);
  // Planes, cylinders, cones and lines go on; a sphere or torus face ends here.
  if (geometryClass != LX_CLASS_plane && geometryClass != LX_CLASS_cyl && geometryClass != LX_CLASS_cone &&
      geometryClass != LX_CLASS_line)
    return false;
  if (m_cantedReferences.count(pair) != 0) return false;
  if (IsInitialSeedConnectedEntity(entity, true, false) || IsChamfer(entity, nullptr) ||
      HasChamferOffsetFace(entity))
    return false;

  // Only faces on a plate with known flange positions are tested further. Other faces, and edges,
  // keep the answer true.
  if (face && !m_interaction->GetContourFlanges().empty()) {
    const int32_t plate = m_interaction->FaceGetPlate(entity);
    ContourFlangePositions* positions = nullptr;
    if (plate != 0 && GetContourFlangePlatePosition(plate, &positions) && positions != nullptr) {
      // Only a thickness face at an end column of an open, unedited flange keeps its rule, and
      // only while it has no thickness-face position of its own.
      ContourFlangePositions* ownPositions = nullptr;
      const bool hasOwnPosition =
          GetContourFlangeThicknessFacePosition(entity, &ownPositions) && ownPositions != nullptr;
      // All positions of the plate must agree, and the first that fails ends the loop. For a
      // flange with 5 columns, columns 0 and 4 pass the column test and column 2 fails. An empty
      // list leaves the answer true.
      for (size_t i = 0; i < positions->size() && answer; ++i) {
        ContourFlange* flange = (*positions)[i].first;
        const int column = (*positions)[i].second.first;
        answer = flange != nullptr && GetContourFlangeEditType(flange) == 0 &&
                 flange->GetIsOpen() && (column < 1 || column >= flange->GetNumColumns() - 1) &&
                 m_interaction->FaceIsThicknessFace(entity) && !hasOwnPosition;
      }
    }
  }
  return answer;
}

}  // namespace ZEMUNIT015
