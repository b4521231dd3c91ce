// The cross-section of a found hole from its open end inward: one component per stage (its
// kind, depth from the open end, radius, angle, surface and faces), and the signature of them.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

namespace ZEM {

class HoleSignatureComponent {
 public:
  HoleSignatureComponent() = default;
  HoleSignatureComponent(HoleSignatureComponentType type, double depth, double radius,
                         double angle, int surface, const Array<int>& faces)
      : m_type(type), m_depth(depth), m_radius(radius), m_angle(angle), m_surface(surface),
        m_faces(faces) {}

  HoleSignatureComponentType GetType() const { return m_type; }
  double GetDepth() const { return m_depth; }
  double GetRadius() const { return m_radius; }
  double GetAngle() const { return m_angle; }
  int GetSurface() const { return m_surface; }
  const Array<int>& GetFaces() const { return m_faces; }

 private:
  HoleSignatureComponentType m_type = HoleSignatureComponentType0;
  double m_depth = 0.0;
  double m_radius = 0.0;
  double m_angle = 0.0;
  int m_surface = 0;
  Array<int> m_faces;
};

class HoleSignature {
 public:
  HoleSignature() = default;
  explicit HoleSignature(const Array<HoleSignatureComponent>& components)
      : m_components(components) {}

  const Array<HoleSignatureComponent>& GetHoleSignatureComponentArray() const {
    return m_components;
  }

 private:
  Array<HoleSignatureComponent> m_components;
};

}  // namespace ZEM
