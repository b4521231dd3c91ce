// What the update tests read back from a session.
#pragma once

#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace updatetest {

// How many times the stage timer was closed in the session.
inline int StageCalls(ZEMUNIT015::Interaction* session, int stage) {
  double seconds = 0;
  int calls = 0;
  session->GetInfoCollector().GetGenericTimer(stage, seconds, calls);
  return calls;
}

}  // namespace updatetest
