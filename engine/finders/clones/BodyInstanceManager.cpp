/*
 * Looks up the placement of an entity's body instance and uses it to turn kernel answers, given in
 * the body's own coordinates, into global ones. Every geometric query starts from the index in the
 * entity reference, reads box or geometry by tag, and applies the transform last.
 * GetEdgeGlobalPosition chooses between the box centre and the geometry query by the class of the
 * edge's curve.
 */
#include "finders/clones/BodyInstanceManager.h"

#include <lithocore/lx.h>

#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

// The two lists are matched by index and their lengths are not compared here. GetCount follows the
// bodies alone.
BodyInstanceManager::BodyInstanceManager(const std::vector<int>& bodies,
                                         const std::vector<Xform>& transforms)
    : m_bodies(bodies), m_transforms(transforms) {}

BodyInstanceManager::BodyInstanceManager(int body) : m_bodies{body}, m_transforms{Xform()} {}

int BodyInstanceManager::GetBody(int instance) const {
  if (instance < 0 || instance >= GetCount()) return 0;
  return m_bodies[instance];
}

void BodyInstanceManager::GetAllInstanceIndices(std::vector<int>& out) const {
  out.clear();
  for (int i = 0; i < GetCount(); ++i) out.push_back(i);
}

// Checks the index against both lists, so a body that has no matching transform yields null. The
// pointer refers into the manager's own vector and is valid only while the manager lives
// unchanged.
const Xform* BodyInstanceManager::GetInstanceTransform(int instance) const {
  if (instance < 0 || instance >= GetCount() || instance >= static_cast<int>(m_transforms.size()))
    return nullptr;
  return &m_transforms[instance];
}

const Xform* BodyInstanceManager::GetEntityInstanceTransform(const EntityReference& entity) const {
  return GetInstanceTransform(entity.second);
}

bool BodyInstanceManager::GetEntityGlobalBoxCentre(const EntityReference& entity, Vec& centre,
                                                   bool& isCentreOfCircle,
                                                   int& geometryClass) const {
  const Xform* transform = GetEntityInstanceTransform(entity);
  LXUtils lx;
  LX_BOX_t box{};
  if (transform == nullptr || !lx.TopolFindBox(entity.first, box)) return false;
  const Vec middle((box.coord[0] + box.coord[3]) / 2, (box.coord[1] + box.coord[4]) / 2,
                   (box.coord[2] + box.coord[5]) / 2);
  // The centre is found first and then moved: a box from (0, 0, 0) to (2, 4, 0) shifted by 10 in x
  // gives (11, 2, 0). Under a rotation this need not be the centre of an axis-aligned box drawn
  // round the placed entity.
  centre = Xform::TransformedPoint(*transform, middle);
  isCentreOfCircle = false;
  geometryClass = lx.EntityAskGeometryClass(entity.first);
  return true;
}

// Returns 0 with no output written when the instance has no transform. Radii and the half angle
// are passed on as the kernel gives them, without applying the transform.
int BodyInstanceManager::GetEntityGlobalGeometry(const EntityReference& entity, int* geometry,
                                                 Vec* position, Dir* direction, double* radius,
                                                 double* halfAngle, double* minorRadius,
                                                 Dir* referenceDirection) const {
  const Xform* transform = GetEntityInstanceTransform(entity);
  if (transform == nullptr) return 0;
  LXUtils lx;
  int32_t geometryTag = 0;
  int code = lx.GetAnalyticData(entity.first, &geometryTag, nullptr, position, direction, radius,
                                halfAngle, minorRadius, referenceDirection, nullptr);
  if (geometry != nullptr) *geometry = geometryTag;
  if (code == 0) {
    // Swept and spun surfaces have no analytic description, only a direction or an axis.
    code = lx.TopolAskGeometryClass(entity.first);
    if (code == LX_CLASS_swept) {
      Dir sweep;
      int32_t profile = 0;
      lx.SweptAsk(geometryTag, sweep, profile);
      if (direction != nullptr) *direction = sweep;
    } else if (code == LX_CLASS_spun) {
      Vec axisPosition;
      Dir axis;
      lx.SpunAsk(lx.TopolAskGeometry(entity.first), axisPosition, axis);
      if (position != nullptr) *position = axisPosition;
      if (direction != nullptr) *direction = axis;
    } else if (code == LX_CLASS_null) {
      code = 0;
    }
  }
  // Placing happens after all branches, so analytic, swept and spun results go through the same
  // step exactly once.
  if (position != nullptr) *position = Xform::TransformedPoint(*transform, *position);
  if (direction != nullptr) *direction = Xform::RotateDir(*transform, *direction);
  if (referenceDirection != nullptr)
    *referenceDirection = Xform::RotateDir(*transform, *referenceDirection);
  return code;
}

// Intersection curves are handled like lines and b-curves, through the box centre. For circles and
// ellipses the centre comes from the geometry itself, since the box of an arc is generally not
// centred on it.
bool BodyInstanceManager::GetEdgeGlobalPosition(const EntityReference& entity, Vec& position,
                                                bool& isCentreOfCircle,
                                                int& geometryClass) const {
  LXUtils lx;
  if (!lx.EntityIsEdge(entity.first)) return false;
  switch (lx.TopolAskGeometryClass(entity.first)) {
    case LX_CLASS_line:
    case LX_CLASS_icurve:
    case LX_CLASS_bcurve:
      return GetEntityGlobalBoxCentre(entity, position, isCentreOfCircle, geometryClass);
    case LX_CLASS_circle:
    case LX_CLASS_ellipse:
      geometryClass = GetEntityGlobalGeometry(entity, nullptr, &position);
      isCentreOfCircle = true;
      return true;
    default:
      return false;
  }
}

}  // namespace ZEMUNIT015
