// The session's diagnostics collector of stage timers and counters: a by-value member, cheap to
// make and copy, owning nothing yet. The stage records and the generic timers work; the main
// function collections and the diagnostics document come with their own part.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class InfoCollector {
 public:
  static constexpr int kStageCount = 339;
  // The stage of the toolkit layer's sibling-feature searches.
  static constexpr int kFindRPFSiblingFeaturesStage = 338;

  struct StageRecord {
    double time = 0.0;
    int32_t calls = 0;
    uint64_t depth = 0;
  };

  InfoCollector() : m_stages(kStageCount) {}

  // The generic timers work whether or not a collection runs; a stage outside 0 to 338 is
  // ignored (getters answer 0).
  void IncrementNestedCallCount(int stage);
  void AddOrUpdateGenericTimer(int stage, double seconds, int calls);
  void SetGenericTimer(int stage, double seconds);
  void GetGenericTimer(int stage, double& seconds, int& calls) const;

 private:
  StageRecord* Stage(int stage);

  std::vector<StageRecord> m_stages;
};

}  // namespace ZEMUNIT015
