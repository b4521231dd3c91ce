// Three doubles, the common body of the front's point and vector records.
#pragma once

namespace ZEM::detail {

class Vector3 {
 public:
  Vector3() = default;
  Vector3(double x, double y, double z) : m_xyz{x, y, z} {}
  explicit Vector3(const double xyz[3]) : m_xyz{xyz[0], xyz[1], xyz[2]} {}

  double GetX() const { return m_xyz[0]; }
  double GetY() const { return m_xyz[1]; }
  double GetZ() const { return m_xyz[2]; }
  void SetX(double v) { m_xyz[0] = v; }
  void SetY(double v) { m_xyz[1] = v; }
  void SetZ(double v) { m_xyz[2] = v; }
  void Set(double x, double y, double z) {
    m_xyz[0] = x;
    m_xyz[1] = y;
    m_xyz[2] = z;
  }
  // Component 0, 1 or 2.
  double operator[](int i) const { return m_xyz[i]; }
  const double* GetData() const { return m_xyz; }
  void Get(double xyz[3]) const {
    xyz[0] = m_xyz[0];
    xyz[1] = m_xyz[1];
    xyz[2] = m_xyz[2];
  }

  bool operator==(const Vector3& o) const {
    return m_xyz[0] == o.m_xyz[0] && m_xyz[1] == o.m_xyz[1] && m_xyz[2] == o.m_xyz[2];
  }

 private:
  double m_xyz[3] = {0.0, 0.0, 0.0};
};

}  // namespace ZEM::detail
