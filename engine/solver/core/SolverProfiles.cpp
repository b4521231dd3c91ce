// Profile entities kept in their planes, and the solver's bookkeeping of modified entities.
#include "kernel/LXUtils.h"
#include "model/base/Profile.h"
#include "session/Interaction.h"
#include "solver/core/Solver.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/TypedBond.h"

namespace ZEMUNIT015 {

// Ties a profile's wire entity to the profile's plane with a zero-valued bond, recorded under both
// the profile and the entity. True also covers entities that need no bond; false means the plane
// or the bond could not be made.
bool Solver::AddProfileEntityConstraints(int32_t entity, Geometry* geometry) {
  if (m_interaction == nullptr) return true;
  LXUtils lx;
  if (lx.EntityIsFace(entity)) return true;
  Profile* profile = nullptr;
  if (!m_interaction->IsProfileWireEntity(entity, &profile) || profile == nullptr) return true;
  Object* owner = profile;
  // The entity is marked before its bond exists, so a later call for the same profile and entity
  // stops here, whatever the first one achieved.
  if (!m_processedProfileEntities[owner].insert(entity).second) return true;
  GeometryBase* plane = FindOrMakeProfilePlane(profile);
  if (plane == nullptr) return false;
  if (!plane->DoesQSMNodeExist()) return true;
  DimSysDType type = DimSysDTypeRadius;
  if (!DetermineProfileEntityConstraintType(entity, type)) return true;
  TypedBond* bond = TypedBond::Create(m_dimSys, type, plane, geometry, 0.0, nullptr);
  if (bond == nullptr) return false;
  bond->AddToQSM();
  AddProfileBond(owner, bond);
  m_profileEntityBonds[entity] = bond;
  return true;
}

void Solver::AddProfileAuxiliaryGeometry(GeometryBase* geometry) {
  m_profileAuxiliaryGeometries.insert(geometry);
}

void Solver::AddEntitiesBeingModified(const std::vector<int32_t>& entities) {
  m_entitiesToFix.insert(entities.begin(), entities.end());
}

}  // namespace ZEMUNIT015
