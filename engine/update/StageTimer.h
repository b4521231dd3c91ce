// One stage timer of a session's collector, counted when opened and timed when closed (at the
// latest when it goes out of scope).
#pragma once

#include "foundation/Timer.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

class StageTimer {
 public:
  StageTimer(InfoCollector& info, int stage) : m_info(info), m_stage(stage) {
    m_info.IncrementNestedCallCount(stage);
    Timer::Start(m_timer);
  }
  ~StageTimer() { Close(); }
  StageTimer(const StageTimer&) = delete;
  StageTimer& operator=(const StageTimer&) = delete;
  void Close() {
    if (m_closed) return;
    m_closed = true;
    m_info.AddOrUpdateGenericTimer(m_stage, Timer::ElapsedSeconds(m_timer), 1);
  }

 private:
  InfoCollector& m_info;
  int m_stage;
  double m_timer = 0.0;
  bool m_closed = false;
};

}  // namespace ZEMUNIT015
