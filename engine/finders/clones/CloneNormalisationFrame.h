// How a group's clones are normalised against their shared entity, read from the group's
// reference member: along the entity's axis (1), away from its axis or centre (2) or around it
// (3); kind 0 leaves them as matched.
#pragma once

#include "foundation/Dir.h"
#include "foundation/Vec.h"

namespace ZEMUNIT015 {

struct CloneNormalisationFrame {
  enum Kind : int { KindNone = 0, KindAxial = 1, KindRadial = 2, KindTangential = 3 };

  bool originNormalisable = false;
  // Per member under test: report it reversed.
  bool reverse = false;
  int kind = KindNone;
  int geometryClass = 0;
  double distance = 0.0;
  Dir referenceDirection;
  bool positive = false;
  bool directionAgrees = true;
  double radius = 0.0;
  Vec memberPosition;
  Dir memberDirection;
  double memberRadius = 0.0;
};

}  // namespace ZEMUNIT015
