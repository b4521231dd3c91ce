// One stage timer of the session's info collector around a scope: opened on construction,
// closed with the elapsed seconds and one call.
#pragma once

#include <chrono>

#include "session/Interaction.h"

namespace ZEMUNIT015 {

class ModelStageTimer {
 public:
  ModelStageTimer(Interaction* session, int stage) : m_session(session), m_stage(stage) {
    if (m_session != nullptr) m_session->GetInfoCollector().IncrementNestedCallCount(m_stage);
  }
  ~ModelStageTimer() { Close(); }
  ModelStageTimer(const ModelStageTimer&) = delete;
  ModelStageTimer& operator=(const ModelStageTimer&) = delete;

  void Close() {
    if (m_session == nullptr) return;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - m_start;
    m_session->GetInfoCollector().AddOrUpdateGenericTimer(m_stage, elapsed.count(), 1);
    m_session = nullptr;
  }

 private:
  Interaction* m_session;
  int m_stage;
  std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
};

}  // namespace ZEMUNIT015
