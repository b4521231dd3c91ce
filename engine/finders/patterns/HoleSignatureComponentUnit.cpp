/*
 * Classifies blend components and unpacks a kernel group into a component's surface and faces.
 */
#include "finders/patterns/HoleSignatureComponentUnit.h"

#include <lithocore/lx.h>

#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

bool HoleSignatureComponentUnit::IsBlend() const {
  return m_type == ZEM::HoleSignatureComponentType3 || m_type == ZEM::HoleSignatureComponentType4 ||
         m_type == ZEM::HoleSignatureComponentType5 || m_type == ZEM::HoleSignatureComponentType6;
}

bool HoleSignatureComponentUnit::SetSurfaceAndFaces(int group) {
  LXUtils lx;
  if (!lx.EntityIs(group) || lx.EntityAskClass(group) != LX_CLASS_group) return false;
  std::vector<int32_t> members;
  lx.GroupAskEntities(group, members);
  const bool set = members.size() >= 2;
  if (set) {
    m_surface = members.back();
    // The last member is the surface, so members {4, 5, 9} give surface 9 and faces 4 and 5, added
    // to the faces already held.
    m_faces.insert(m_faces.end(), members.begin(), members.end() - 1);
  }
  lx.EntityDelete(group);
  return set;
}

}  // namespace ZEMUNIT015
