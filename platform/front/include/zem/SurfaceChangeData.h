// A surface offered to the host's surface-extension callback: eight parameter values (four
// before, four after) and, for each of the four, whether it changed.
#pragma once

#include <zem/Enums.h>

namespace ZEM {

class SurfaceChangeData {
 public:
  SurfaceChangeData() = default;
  SurfaceChangeData(int surface, double v0, double v1, double v2, double v3, double v4, double v5,
                    double v6, double v7, ParameterChangeType c0, ParameterChangeType c1,
                    ParameterChangeType c2, ParameterChangeType c3)
      : m_surface(surface), m_values{v0, v1, v2, v3, v4, v5, v6, v7}, m_changes{c0, c1, c2, c3} {}

  int GetSurface() const { return m_surface; }
  void SetSurface(int surface) { m_surface = surface; }
  // Value k, 0 to 7; 0.0 outside.
  double GetValue(int k) const { return k >= 0 && k < 8 ? m_values[k] : 0.0; }
  void SetValue(int k, double value) {
    if (k >= 0 && k < 8) m_values[k] = value;
  }
  // Change flag k, 0 to 3; unchanged outside.
  ParameterChangeType GetParameterChangeType(int k) const {
    return k >= 0 && k < 4 ? m_changes[k] : ParameterChangeTypeUnchanged;
  }
  void SetParameterChangeType(int k, ParameterChangeType change) {
    if (k >= 0 && k < 4) m_changes[k] = change;
  }

 private:
  int m_surface = 0;
  double m_values[8] = {};
  ParameterChangeType m_changes[4] = {ParameterChangeTypeUnchanged, ParameterChangeTypeUnchanged,
                                      ParameterChangeTypeUnchanged, ParameterChangeTypeUnchanged};
};

}  // namespace ZEM
