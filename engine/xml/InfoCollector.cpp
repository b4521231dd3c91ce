#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

InfoCollector::StageRecord* InfoCollector::Stage(int stage) {
  return stage >= 0 && stage < kStageCount ? &m_stages[static_cast<std::size_t>(stage)] : nullptr;
}

void InfoCollector::IncrementNestedCallCount(int stage) {
  if (StageRecord* record = Stage(stage)) ++record->depth;
}

void InfoCollector::AddOrUpdateGenericTimer(int stage, double seconds, int calls) {
  StageRecord* record = Stage(stage);
  if (record == nullptr) return;
  if (record->depth > 0) --record->depth;
  if (record->depth == 0) record->time += seconds;
  record->calls += calls;
}

void InfoCollector::SetGenericTimer(int stage, double seconds) {
  if (StageRecord* record = Stage(stage)) record->time = seconds;
}

void InfoCollector::GetGenericTimer(int stage, double& seconds, int& calls) const {
  seconds = 0.0;
  calls = 0;
  if (stage < 0 || stage >= kStageCount) return;
  seconds = m_stages[static_cast<std::size_t>(stage)].time;
  calls = m_stages[static_cast<std::size_t>(stage)].calls;
}

}  // namespace ZEMUNIT015
