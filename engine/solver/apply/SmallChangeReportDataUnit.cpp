#include "solver/apply/SmallChangeReportDataUnit.h"

#include <zem/SmallChangeData.h>

#include "foundation/Tolerances.h"

namespace ZEMUNIT015 {

SmallChangeReportDataUnit::SmallChangeReportDataUnit(const ZEM::SmallChangeData& data)
    : recordedEntity(data.GetOriginalEntityTag()), productEntity(data.GetProductEntityTag()) {
  // Lengths against the loose tolerance, angles against the tight one.
  const auto length = [](double v) { return DoubleIsPositive(v) ? v : 0.0; };
  const auto angle = [](double v) { return DoubleIsPositiveTight(v) ? v : 0.0; };
  distance = length(data.GetDistance());
  angle1 = angle(data.GetAngle1());
  angle2 = angle(data.GetAngle2());
  radius1 = length(data.GetRadius1());
  radius2 = length(data.GetRadius2());
  halfAngle = angle(data.GetHalfAngle());
}

void SmallChangeReportDataUnit::ToFront(ZEM::SmallChangeData& data) const {
  data.SetOriginalEntityTag(recordedEntity);
  data.SetProductEntityTag(productEntity);
  data.SetDistance(distance);
  data.SetAngle1(angle1);
  data.SetAngle2(angle2);
  data.SetRadius1(radius1);
  data.SetRadius2(radius2);
  data.SetHalfAngle(halfAngle);
}

}  // namespace ZEMUNIT015
