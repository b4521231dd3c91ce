// Tests of an entity's centre, axis and spine plane against the section plane.
#include <lithocore/lx.h>

#include "edits/Section.h"
#include "foundation/Dir.h"
#include "foundation/Predicates.h"
#include "kernel/LXUtils.h"
#include "model/base/Reference.h"

namespace ZEMUNIT015 {

namespace {

// Applies to the perpendicular test of the axis alone; the other tests pass no tolerance of their
// own.
constexpr double kPerpendicularTolerance = 1e-11;

}  // namespace

// Gathers what the four tests below compare. It answers false without a plane, for a surface that
// is not planar and for an entity without analytic data, and by then some outputs may be set. The
// tests therefore join it with && and read the values only after a true answer.
bool Section::PlaneAndEntityData(int32_t entity, const Xform& transform, Vec& planePoint,
                                 Dir& planeNormal, Vec& position, Dir& direction) const {
  if (m_plane == nullptr) return false;
  LXUtils lx;
  int32_t plane = m_plane->GetEntityTag();
  // A planar face answers through its surface.
  if (lx.EntityIsFace(plane)) plane = lx.EntityAskGeometry(plane);
  if (plane == 0 || lx.EntityAskClass(plane) != LX_CLASS_plane) return false;
  planePoint = lx.PlaneAskLocation(plane);
  planeNormal = lx.PlaneAskNormal(plane);
  // Placed by the transform, as the plane sees the entity.
  return lx.GetAnalyticData(entity, nullptr, &transform, &position, &direction, nullptr, nullptr,
                            nullptr, nullptr, nullptr) != 0;
}

bool Section::IsCentreOnSectionPlane(int32_t entity, Xform transform) const {
  Vec point, position;
  Dir normal, direction;
  return PlaneAndEntityData(entity, transform, point, normal, position, direction) &&
         IsPointOnPlane(position, point, normal);
}

// A line lies in a plane when it runs square to the normal and one of its points is on the plane.
// With the plane z = 0, a direction (1, 0, 0) through (5, 2, 0) passes, while the same direction
// through (5, 2, 3) fails on the point.
bool Section::IsTheAxisOnSectionPlane(int32_t entity, Xform transform) const {
  Vec point, position;
  Dir normal, direction;
  return PlaneAndEntityData(entity, transform, point, normal, position, direction) &&
         Dir::IsPerpendicular(direction, normal, kPerpendicularTolerance) &&
         IsPointOnPlane(position, point, normal);
}

// The direction is compared with the plane's normal, so an axis along the normal passes wherever
// it stands; its position is not looked at.
bool Section::IsTheAxisParallelToSectionPlane(int32_t entity, Xform transform) const {
  Vec point, position;
  Dir normal, direction;
  return PlaneAndEntityData(entity, transform, point, normal, position, direction) &&
         Dir::IsParallel(direction, normal);
}

// Treats the entity's position and direction as the point and normal of a second plane.
bool Section::IsTorusSpinePlaneCoincidentToSectionPlane(int32_t entity, Xform transform) const {
  Vec point, position;
  Dir normal, direction;
  return PlaneAndEntityData(entity, transform, point, normal, position, direction) &&
         ArePlanesCoincident(position, direction, point, normal);
}

}  // namespace ZEMUNIT015
