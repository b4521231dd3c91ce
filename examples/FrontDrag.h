// A linear drag of one face through the front, as a host makes it: one editing session, the
// find algorithm and its levels, the face selected, the drag set, configured and started, then
// stepped and updated to the distance, and ended. A refusal on the way is aborted, so the model
// is as it was before the drag.
#pragma once

#include <lithocore/lx.h>
#include <zem/Enums.h>

#include <string>
#include <vector>

namespace example {

struct DragStep {
  double position = 0;  // along the direction from the start
  ZEM::UpdateStatus status = ZEM::UpdateStatusFailed;
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  double milliseconds = 0;  // the step and its update
};

struct DragOutcome {
  // The first refusal (with the call that gave it) or success.
  ZEM::ResultType result = ZEM::ResultTypeSuccess;
  std::string call;
  double configureMilliseconds = 0;
  std::vector<DragStep> steps;
  bool Refused() const { return result != ZEM::ResultTypeSuccess; }
};

class FrontDrag {
 public:
  // The face moves from point along direction (unit) by distance in steps equal steps.
  FrontDrag(LX_TAG_t face, const LX_VECTOR_t& point, const LX_VECTOR_t& direction, double distance,
            int steps, ZEM::GeometricFindAlgorithm find);

  // Runs the drag in a session of its own; the engine must be loaded and the kernel running.
  DragOutcome Run() const;

 private:
  LX_TAG_t m_face;
  LX_VECTOR_t m_point;
  LX_VECTOR_t m_direction;
  double m_distance;
  int m_steps;
  ZEM::GeometricFindAlgorithm m_find;
};

}  // namespace example
