// One small change found between an entity recorded before a face change and an entity compared
// with it afterwards; the same record carries the thresholds of a comparison. Each measure has a
// flag telling whether it was reported.
#pragma once

#include <cstdint>

namespace ZEM {
class SmallChangeData;
}

namespace ZEMUNIT015 {

struct SmallChangeReportDataUnit {
  int32_t recordedEntity = 0;
  int32_t productEntity = 0;
  double distance = 0.0;
  double angle1 = 0.0;
  double angle2 = 0.0;
  double radius1 = 0.0;
  double radius2 = 0.0;
  double halfAngle = 0.0;
  bool distanceReported = false;
  bool angle1Reported = false;
  bool angle2Reported = false;
  bool radius1Reported = false;
  bool radius2Reported = false;
  bool halfAngleReported = false;

  SmallChangeReportDataUnit() = default;
  // Measures that are not positive (an unset -1 among them) become 0.0; no flag is set.
  explicit SmallChangeReportDataUnit(const ZEM::SmallChangeData& data);
  void ToFront(ZEM::SmallChangeData& data) const;
};

}  // namespace ZEMUNIT015
