// The direct model edits. Declared ahead of their own subsystem: the clearing of the data the
// model operations keep between calls, which clearing the sessions runs.
#pragma once

namespace ZEMUNIT015 {

class Model {
 public:
  // Empties the containers the model operations share between calls and resets their counters.
  static void ClearStaticData();
  // "OBN/ZEM_REFERENCE_TRACKING", found or made, with its kernel callbacks registered.
  static int CreateReferenceTrackingAttdef();
};

}  // namespace ZEMUNIT015
