// The stage timer of a creation that a host callback makes during configure: it times the
// creation as a nested generic timer of the session's collector only while the collector times
// the configure, and does nothing otherwise.
#pragma once

#include "foundation/Timer.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

class ConfigureStageTimer {
 public:
  ConfigureStageTimer(Interaction& session, int stage)
      : m_info(session.GetInfoCollector()),
        m_stage(stage),
        m_inConfigure(m_info.GetFunctionName() == "OperationConfigure") {
    if (!m_inConfigure) return;
    m_info.IncrementNestedCallCount(m_stage);
    Timer::Start(m_timer);
  }
  ~ConfigureStageTimer() {
    if (m_inConfigure) m_info.AddOrUpdateGenericTimer(m_stage, Timer::ElapsedSeconds(m_timer), 1);
  }
  ConfigureStageTimer(const ConfigureStageTimer&) = delete;
  ConfigureStageTimer& operator=(const ConfigureStageTimer&) = delete;

 private:
  InfoCollector& m_info;
  int m_stage;
  bool m_inConfigure;
  double m_timer = 0.0;
};

}  // namespace ZEMUNIT015
