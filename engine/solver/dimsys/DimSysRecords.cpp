/*
 * Copies spline curves between BcurveData and the dimension system's record, stores a drag
 * transform by value, and derives an operation's drag kind from its type number.
 */
#include "solver/dimsys/DimSysRecords.h"

#include <algorithm>

#include "foundation/BcurveData.h"

namespace ZEMUNIT015 {

DimSysBcurveData::DimSysBcurveData(const BcurveData& curve)
    : rigidity(DimSysBsRigidityFreeForm),
      periodic(curve.GetFirstFlag() ? DimSysBsPeriodicityYes : DimSysBsPeriodicityNo),
      rational(curve.rational ? DimSysBsRationalityYes : DimSysBsRationalityNo),
      degree(curve.degree),
      knots(curve.knots),
      controlPoints(curve.vertices),
      weights(curve.weights) {}

void DimSysBcurveData::ToBcurveData(BcurveData& curve) const {
  curve.degree = degree;
  curve.vertices = controlPoints;
  curve.weights = weights;
  curve.knots = knots;
  // Flags are only raised here: a non-periodic or non-rational record leaves the target's flags as
  // the caller passed them.
  if (periodic == DimSysBsPeriodicityYes) {
    curve.periodic = true;
    curve.closed = true;
  }
  if (rational == DimSysBsRationalityYes) curve.rational = true;
  // Without knots the target keeps its interval; knots 0, 0, 1, 1 give 0 to 1.
  if (!knots.empty()) {
    curve.interval[0] = knots.front();
    curve.interval[1] = knots.back();
  }
}

DimSysTransformData::DimSysTransformData(GNode* node, const double transform[16],
                                         DimSysDragTransformation type, DimSysDragOption option)
    : m_node(node), m_type(type), m_option(option) {
  // The caller's array must hold 16 readable values.
  std::copy(transform, transform + 16, m_transform.begin());
}

DimSysDragTransformation DimSysOp::GetTransformationType() const {
  if (m_type == 0 || m_type == 2) return DimSysDragTransformationTranslation;
  if (m_type == 1) return DimSysDragTransformationAxialRotation;
  return DimSysDragTransformationGeneral;
}

}  // namespace ZEMUNIT015
