#include "solver/dimsys/HelpData.h"

#include <cstddef>
#include <numbers>

#include "foundation/Assertions.h"
#include "foundation/Dir.h"
#include "foundation/Vec.h"
#include "kernel/LXUtils.h"
#include "solver/dimsys/GeometryBase.h"

namespace ZEMUNIT015 {

HelpData::HelpData(double u, double v)
    : m_type(ZEM::ReferenceHelpDataTypeParameter), m_values{u, v} {}

void HelpData::SetTypeAndValues(ZEM::ReferenceHelpDataType type,
                                const std::vector<double>& values) {
  m_type = type;
  m_values = values;
}

void HelpData::GetTypeAndValues(ZEM::ReferenceHelpDataType& type,
                                std::vector<double>& values) const {
  type = m_type;
  values = m_values;
}

void HelpData::GetHelpParams(double& first, double& second) const {
  if (m_values.size() == 1) {
    first = m_values[0];
    second = 0.0;
  } else if (m_values.size() == 2) {
    first = m_values[0];
    second = m_values[1];
  } else {
    Assertions::Check(false, "help parameters neither one nor two");
  }
}

void HelpData::GetHelpPoint(double point[3]) const {
  for (std::size_t i = 0; i < 3; ++i) point[i] = i < m_values.size() ? m_values[i] : 0.0;
}

namespace {
constexpr double TwoPi = 2.0 * std::numbers::pi;
constexpr int EllipseClass = 3003;
}  // namespace

void HelpData::ConvertEllipseParameterToSolver(int entityTag, GeometryBase* geometry) {
  LXUtils lx;
  if (geometry == nullptr || m_values.empty() ||
      lx.EntityAskGeometryClass(entityTag) != EllipseClass)
    return;
  Dir kernelAxis;
  Dir kernelMajor;
  Vec kernelCentre;
  double kernelMinor = 0.0;
  double kernelMajorRadius = 0.0;
  lx.EllipseAsk(lx.EntityAskGeometry(entityTag), kernelAxis, kernelMajor, kernelCentre, kernelMinor,
                kernelMajorRadius);
  Vec centre;
  Dir axis;
  Dir major;
  double majorRadius = 0.0;
  double minorRadius = 0.0;
  if (!geometry->GetEllipseData(centre, axis, major, majorRadius, minorRadius, false)) return;
  const bool flip = !Vec::IsCoincident(kernelAxis, axis, 1e-11);
  m_offset = Vec::IsCoincident(kernelMajor, major, 1e-11) ? 0.0 : std::numbers::pi;
  // Recorded so that the reverse conversion, which reads it, undoes the flip.
  m_reversed = flip;
  double p = m_values[0] + m_offset;
  if (p >= TwoPi) p -= TwoPi;
  if (flip) p = TwoPi - p;
  m_values[0] = p;
}

void HelpData::ConvertEllipseParameterFromSolver(double& parameter) const {
  parameter -= m_offset;
  if (parameter < 0.0) parameter += TwoPi;
  if (m_reversed) parameter = TwoPi - parameter;
}

void HelpData::AdjustForEllipse(int entityTag, GNode* node) {
  ConvertEllipseParameterToSolver(entityTag, dynamic_cast<GeometryBase*>(node));
}

}  // namespace ZEMUNIT015
