/*
 * Links two sets of faces of a contour flange so that a walk over connections can pass from one to
 * the other. Masters always lead to the dependents; the way back is open to layer faces, or to
 * every dependent in the last-row case. The constructor sorts out the layer faces, and the queries
 * then combine the sets according to the key's row.
 */
#include "configure/base/ContourFlangeMasterDependency.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

ContourFlangeMasterDependency::ContourFlangeMasterDependency(Interaction* interaction,
                                                             const std::vector<int>& masters,
                                                             const std::vector<int>& dependents,
                                                             const Key& key)
    : MasterDependencyConnection(ConfigureConnectionTypeContourFlangeMasterDependency),
      m_version(interaction != nullptr ? interaction->GetInterfaceVersion() : ZEM::Version()),
      m_masterFaces(masters.begin(), masters.end()),
      m_dependentFaces(dependents.begin(), dependents.end()),
      m_key(key) {
  // In the last-row case every dependent already acts as a master, so m_layerFaces stays empty and
  // is not consulted.
  if (IsLastRowDependency() || interaction == nullptr) return;
  for (int face : m_dependentFaces)
    if (interaction->FaceIsLayerFace(face)) m_layerFaces.insert(face);
}

bool ContourFlangeMasterDependency::IsLastRowDependency() const {
  // With GetNumRows() at 4, a key row of 4 matches and 3 does not. The count is read from the
  // flange on each call, so the flange must outlive this object.
  return m_key.first != nullptr && m_key.second.second == m_key.first->GetNumRows();
}

void ContourFlangeMasterDependency::GetEntities(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_masterFaces.begin(), m_masterFaces.end());
  out.insert(out.end(), m_dependentFaces.begin(), m_dependentFaces.end());
}

void ContourFlangeMasterDependency::GetAllMasterFaces(std::vector<int32_t>& out) const {
  out.insert(out.end(), m_masterFaces.begin(), m_masterFaces.end());
  const std::set<int>& more = IsLastRowDependency() ? m_dependentFaces : m_layerFaces;
  out.insert(out.end(), more.begin(), more.end());
}

bool ContourFlangeMasterDependency::ConfigureConnectionGetNextSteps(int32_t entity,
                                                                    std::vector<int32_t>& next,
                                                                    ConfigureManager2*) const {
  // Masters are tested first, so a face in both sets steps to the dependents.
  if (m_masterFaces.count(entity) != 0) {
    next.insert(next.end(), m_dependentFaces.begin(), m_dependentFaces.end());
  } else if (m_dependentFaces.count(entity) != 0 &&
             (IsLastRowDependency() || m_layerFaces.count(entity) != 0)) {
    next.insert(next.end(), m_masterFaces.begin(), m_masterFaces.end());
  }
  // An entity that has no step from here adds nothing and still gives true.
  return true;
}

void ContourFlangeMasterDependency::CloneInto(ConfigureConnectionArray& target) const {
  // The copy carries the same key and its own face sets, but points to the same flange.
  target.AddContourFlangeMasterDependency(m_key, new ContourFlangeMasterDependency(*this));
}

}  // namespace ZEMUNIT015
