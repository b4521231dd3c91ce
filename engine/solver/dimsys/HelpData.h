// The help data of one geometry: where on it a relation or bond is meant to act (a point, or a
// curve or surface parameter), with the parameter origin and direction the solver sees.
#pragma once

#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

class GNode;
class GeometryBase;

class HelpData {
 public:
  HelpData() = default;
  // A parameter pair (u, v).
  HelpData(double u, double v);

  void SetTypeAndValues(ZEM::ReferenceHelpDataType type, const std::vector<double>& values);
  void GetTypeAndValues(ZEM::ReferenceHelpDataType& type, std::vector<double>& values) const;
  ZEM::ReferenceHelpDataType GetType() const { return m_type; }
  // One value: (it, 0); two: both; any other number leaves the outputs alone.
  void GetHelpParams(double& first, double& second) const;
  // The three values of a position.
  void GetHelpPoint(double point[3]) const;
  // For a kernel ellipse: the first parameter moved to the solver's origin and sense, which
  // differ when the solver geometry's major direction or axis is opposite the kernel's. The
  // datum records both, so the reverse conversion undoes them.
  void ConvertEllipseParameterToSolver(int entityTag, GeometryBase* geometry);
  void ConvertEllipseParameterFromSolver(double& parameter) const;
  // The same move for a node that may not be a geometry (then nothing changes).
  void AdjustForEllipse(int entityTag, GNode* node);
  const std::vector<double>& GetValues() const { return m_values; }
  bool GetReversed() const { return m_reversed; }
  double GetOffset() const { return m_offset; }

 private:
  ZEM::ReferenceHelpDataType m_type = ZEM::ReferenceHelpDataTypeNone;
  std::vector<double> m_values;
  bool m_reversed = false;
  double m_offset = 0.0;
};

}  // namespace ZEMUNIT015
