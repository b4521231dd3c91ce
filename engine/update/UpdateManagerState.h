// How far the edit of a session has come, as its update manager keeps it.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

enum UpdateManagerState : int32_t {
  UpdateManagerStateCleared = 0,
  UpdateManagerStatePropagating = 1,
  UpdateManagerStateConfiguring = 2,
  UpdateManagerStatePropagated = 3,
  UpdateManagerStatePreviewAborted = 4,
  UpdateManagerStatePreviewFailed = 5,
  UpdateManagerStatePreviewConfigured = 6,
  UpdateManagerStateConfigureAborted = 7,
  UpdateManagerStateConfigureFailed = 8,
  UpdateManagerStateConfigured = 9,
  UpdateManagerStateStarted = 10,
  UpdateManagerStateUpdated = 11,
  UpdateManagerStateUpdatedWithChange = 12,
  UpdateManagerStateSnapUpdatedWithChange = 13,
  UpdateManagerStateUpdateFailedOrStepped = 14
};

}  // namespace ZEMUNIT015
