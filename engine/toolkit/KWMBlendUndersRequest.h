// The small request of the blend-under questions: the API version, the distance and two flags
// (seed with coincident faces; expand every under by its coincident faces).
#pragma once

#include <zem/Enums.h>

namespace ZEMUNIT015 {

struct KWMBlendUndersRequest {
  ZEM::Version version;
  double distance;
  bool firstFlag;
  bool secondFlag;
};

}  // namespace ZEMUNIT015
