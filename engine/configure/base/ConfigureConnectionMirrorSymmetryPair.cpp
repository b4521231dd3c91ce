#include "configure/base/ConfigureConnectionMirrorSymmetryPair.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Assertions.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"
#include "model/objects/Mirror.h"
#include "solver/core/Solver.h"

namespace ZEMUNIT015 {

ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionMirrorSymmetryPair(const Key& key)
    : NewConfigureConnection(ConfigureConnectionTypeMirrorSymmetryPair),
      m_mirror(key.first),
      m_first(key.second.first),
      m_second(key.second.second) {}

void ConfigureConnectionMirrorSymmetryPair::GetEntityPair(int32_t& first, int32_t& second) const {
  first = m_first != nullptr ? m_first->GetEntityTag() : 0;
  second = m_second != nullptr ? m_second->GetEntityTag() : 0;
}

bool ConfigureConnectionMirrorSymmetryPair::GetMirrorPlane(Vec& location, Dir& normal) const {
  const Reference* plane = m_mirror != nullptr ? m_mirror->GetMirrorPlaneReference() : nullptr;
  if (plane == nullptr) return false;
  LXUtils lx;
  int32_t entity = plane->GetEntityTag();
  // A planar face answers through its surface.
  if (lx.EntityIsFace(entity)) entity = lx.EntityAskGeometry(entity);
  if (entity == 0 || lx.EntityAskClass(entity) != LX_CLASS_plane) return false;
  location = lx.PlaneAskLocation(entity);
  normal = lx.PlaneAskNormal(entity);
  return true;
}

void ConfigureConnectionMirrorSymmetryPair::GetEntities(std::vector<int32_t>& out) const {
  int32_t first = 0;
  int32_t second = 0;
  GetEntityPair(first, second);
  out.push_back(first);
  out.push_back(second);
}

void ConfigureConnectionMirrorSymmetryPair::
    ConfigureConnectionKWMPropagationWithoutDependentOperations(FaceChanger&, int32_t,
                                                                KWMFaceChangeData*,
                                                                std::vector<int32_t>&,
                                                                std::vector<KWMFaceChangeData*>&,
                                                                ConfigureConnectionArray&,
                                                                FaceSetMap&, FaceSetMap&) const {
  ZEM_NOT_BUILT();
}

void ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionKWMPropagationWithoutChainOperations(
    FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
    std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
    FaceSetMap& groups, FaceSetMap& partners) const {
  ConfigureConnectionKWMPropagationWithoutDependentOperations(
      changer, face, request, faces, requests, connections, groups, partners);
}

bool ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionGetNextSteps(
    int32_t entity, std::vector<int32_t>& next, ConfigureManager2*) const {
  int32_t first = 0;
  int32_t second = 0;
  GetEntityPair(first, second);
  if (entity == first)
    next.push_back(second);
  else if (entity == second)
    next.push_back(first);
  return true;
}

bool ConfigureConnectionMirrorSymmetryPair::ConfigureConnectionIsConfigured(Solver* solver) const {
  bool configured = true;
  if (solver != nullptr && !solver->IsConfigured(m_mirror, {m_first, m_second}, configured))
    AssertConfiguredUnknown();
  return configured;
}

void ConfigureConnectionMirrorSymmetryPair::CloneInto(ConfigureConnectionArray& target) const {
  target.AddConfigureConnectionMirrorSymmetryPair(new ConfigureConnectionMirrorSymmetryPair(*this),
                                                  {m_mirror, {m_first, m_second}});
}

}  // namespace ZEMUNIT015
