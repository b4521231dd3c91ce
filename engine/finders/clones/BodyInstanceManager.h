// The bodies of a clone search with their placements: instance i is body i placed by transform
// i, and an entity reference (tag, i) names the entity of that body as placed. Answers positions,
// directions and boxes of such entities in global coordinates.
#pragma once

#include <vector>

#include "finders/clones/EntityReference.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"

namespace ZEMUNIT015 {

class BodyInstanceManager {
 public:
  BodyInstanceManager() = default;
  BodyInstanceManager(const std::vector<int>& bodies, const std::vector<Xform>& transforms);
  // The body as instance 0 with the identity placement.
  explicit BodyInstanceManager(int body);

  int GetCount() const { return static_cast<int>(m_bodies.size()); }
  // 0 for an index out of range.
  int GetBody(int instance) const;
  void GetAllInstanceIndices(std::vector<int>& out) const;
  // Null for an index out of range.
  const Xform* GetInstanceTransform(int instance) const;
  const Xform* GetEntityInstanceTransform(const EntityReference& entity) const;

  // The centre of the entity's box in global coordinates; isCentreOfCircle false and the
  // geometry class of the entity. False when the kernel gives no box.
  bool GetEntityGlobalBoxCentre(const EntityReference& entity, Vec& centre,
                                bool& isCentreOfCircle, int& geometryClass) const;
  // The class code of the entity's geometry with the outputs given in global coordinates; a
  // swept surface answers its sweep direction, a spun surface its axis.
  int GetEntityGlobalGeometry(const EntityReference& entity, int* geometry = nullptr,
                              Vec* position = nullptr, Dir* direction = nullptr,
                              double* radius = nullptr, double* halfAngle = nullptr,
                              double* minorRadius = nullptr,
                              Dir* referenceDirection = nullptr) const;
  // A characteristic point of an edge: a circle's or ellipse's centre (isCentreOfCircle true),
  // the centre of the box of a line or b-curve; false for other curves and for non-edges.
  bool GetEdgeGlobalPosition(const EntityReference& entity, Vec& position,
                             bool& isCentreOfCircle, int& geometryClass) const;

 private:
  std::vector<int> m_bodies;
  std::vector<Xform> m_transforms;
};

}  // namespace ZEMUNIT015
