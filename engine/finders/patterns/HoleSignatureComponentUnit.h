// One piece of a hole along its axis (a cylinder, a cone, a blend, a step): its kind, how deep
// its far end lies from the hole's entry, its radius or angle, its surface and faces, its own
// extent along the axis, and whether it ends the hole.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace ZEMUNIT015 {

class HoleSignatureComponentUnit {
 public:
  HoleSignatureComponentUnit() = default;
  HoleSignatureComponentUnit(ZEM::HoleSignatureComponentType type, double depth, double radius,
                             double angle, int surface, std::vector<int> faces, double length,
                             bool endingComponent)
      : m_type(type),
        m_depth(depth),
        m_radius(radius),
        m_angle(angle),
        m_surface(surface),
        m_faces(std::move(faces)),
        m_length(length),
        m_endingComponent(endingComponent) {}

  ZEM::HoleSignatureComponentType GetType() const { return m_type; }
  double GetDepth() const { return m_depth; }
  double GetRadius() const { return m_radius; }
  double GetAngle() const { return m_angle; }
  int GetSurface() const { return m_surface; }
  std::vector<int> GetFaces() const { return m_faces; }
  double GetLength() const { return m_length; }
  bool GetIsEndingComponent() const { return m_endingComponent; }
  void SetType(ZEM::HoleSignatureComponentType type) { m_type = type; }
  void SetDepth(double depth) { m_depth = depth; }
  void SetRadius(double radius) { m_radius = radius; }
  void SetAngle(double angle) { m_angle = angle; }
  void SetSurface(int surface) { m_surface = surface; }
  void SetFaces(const std::vector<int>& faces) { m_faces = faces; }
  void SetLength(double length) { m_length = length; }
  void SetIsEndingComponent(bool ending) { m_endingComponent = ending; }

  // The four blend kinds (3 to 6).
  bool IsBlend() const;
  // The kernel's group of the component's faces followed by its surface: the surface and faces
  // taken from it (when it has at least two members), the group deleted; false when the tag is
  // no group or has fewer than two members.
  bool SetSurfaceAndFaces(int group);

 private:
  ZEM::HoleSignatureComponentType m_type = ZEM::HoleSignatureComponentType0;
  double m_depth = 0.0;
  double m_radius = 0.0;
  double m_angle = 0.0;
  int m_surface = 0;
  std::vector<int> m_faces;
  double m_length = 0.0;
  bool m_endingComponent = false;
};

}  // namespace ZEMUNIT015
