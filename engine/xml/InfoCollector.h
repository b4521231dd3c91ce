// The session's diagnostics collector: stage timers and counters of one top-level call, and the
// "ZEMDiagnostics" document made from them. A by-value member of the session, cheap to make;
// copies share nothing (the document is not copied).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;

// The stage numbers 0 to 338.
enum InfoCollectorType : int32_t {
  InfoCollectorTypeConfigure = 0,
  InfoCollectorTypeFindRPFSiblingFeatures = 338,
};

// The main functions a collection can run for (bit values).
enum InfocollectorMainFunctions : int32_t {
  InfocollectorMainFunctionNone = 0,
  InfocollectorOperationConfigure = 1,
  InfocollectorOperationUpdate = 2,
  InfocollectorFindGeometricChamfers = 4,
  InfocollectorOperationPropagate = 8,
  InfocollectorFindGeometricCloneFeatures = 16,
  InfocollectorFindGeometricFeaturePatterns = 32,
  InfocollectorFindGeometricHoleFeatures = 64,
  InfocollectorOperationGetMissedRelationships = 128,
};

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

  InfoCollector();
  ~InfoCollector();
  InfoCollector(const InfoCollector& other);
  InfoCollector& operator=(const InfoCollector& other);

  // ---- Lifetime and collection ----
  // Keeps the main function and the start time.
  void Reset();
  // Only the outermost main function is collected: false while one runs.
  bool StartInfoCollectionForFunction(InfocollectorMainFunctions function);
  bool StopInfoCollectionForFunction(InfocollectorMainFunctions function, double totalTime);
  bool IsCollecting() const { return m_collecting; }
  const std::string& GetFunctionName() const { return m_functionName; }
  InfocollectorMainFunctions GetMainFunction() const { return m_mainFunction; }
  void SetStartTime(double t) { m_startTime = t; }
  double GetElapsedTimeSinceStart(double now) const { return now - m_startTime; }
  double GetTotalTime() const { return m_totalTime; }

  // ---- Generic stage timers: they work whether or not a collection runs; a stage outside
  // 0 to 338 is ignored (getters answer 0) ----
  void IncrementNestedCallCount(int stage);
  void AddOrUpdateGenericTimer(int stage, double seconds, int calls);
  void SetGenericTimer(int stage, double seconds);
  void GetGenericTimer(int stage, double& seconds, int& calls) const;
  // Recomputes the configure timers derived from others, before they are read.
  void UpdateDerivedConfigureTimers();

  // ---- Named stage operations: setters and incrementers answer false and change nothing
  // while no collection runs ----
#define ZEM_INFO_GET(Name, stage) \
  double Get##Name() const { return m_stages[stage].time; }
#define ZEM_INFO_SET(Name, stage) \
  bool Set##Name(double t) { return Store(stage, t, false); }
#define ZEM_INFO_INCREMENT(Name, stage) \
  bool Increment##Name(double t) { return Store(stage, t, true); }
  ZEM_INFO_GET(ConfigurePreKSVTime, 1)
  ZEM_INFO_SET(ConfigurePreKSVTime, 1)
  ZEM_INFO_GET(GenerateRibbonBreakersTime, 3)
  ZEM_INFO_SET(GenerateRibbonBreakersTime, 3)
  ZEM_INFO_GET(PreProcessSelectionGroupTime, 4)
  ZEM_INFO_SET(PreProcessSelectionGroupTime, 4)
  ZEM_INFO_GET(BuildBlendRadiusChangeDataTime, 5)
  ZEM_INFO_SET(BuildBlendRadiusChangeDataTime, 5)
  ZEM_INFO_GET(FindGeometricMirrorsTime, 6)
  ZEM_INFO_SET(FindGeometricMirrorsTime, 6)
  ZEM_INFO_GET(EffectivelySelectedEntitiesTime, 7)
  ZEM_INFO_SET(EffectivelySelectedEntitiesTime, 7)
  ZEM_INFO_GET(ConfigureModelTime, 9)
  ZEM_INFO_SET(ConfigureModelTime, 9)
  ZEM_INFO_GET(AddSupportsTime, 88)
  ZEM_INFO_INCREMENT(AddSupportsTime, 88)
  ZEM_INFO_GET(BehaviourGraphTime, 164)
  ZEM_INFO_INCREMENT(BehaviourGraphTime, 164)
  ZEM_INFO_GET(NextRuleBFSearchTime, 166)
  ZEM_INFO_INCREMENT(NextRuleBFSearchTime, 166)
  ZEM_INFO_GET(RuleOrderingTime, 167)
  ZEM_INFO_INCREMENT(RuleOrderingTime, 167)
  ZEM_INFO_GET(PostConfigureModelTime, 168)
  ZEM_INFO_GET(PostKSVConfigureTime, 169)
  ZEM_INFO_SET(PostKSVConfigureTime, 169)
  ZEM_INFO_GET(CreateRelationTime, 174)
  ZEM_INFO_INCREMENT(CreateRelationTime, 174)
  ZEM_INFO_GET(AddDirectConditionsTime, 181)
  ZEM_INFO_INCREMENT(AddDirectConditionsTime, 181)
  ZEM_INFO_GET(GenerateRibbonsTime, 182)
  ZEM_INFO_INCREMENT(GenerateRibbonsTime, 182)
  ZEM_INFO_GET(SolveTime, 185)
  ZEM_INFO_INCREMENT(SolveTime, 185)
  ZEM_INFO_GET(C2GeometricFindTime, 186)
  ZEM_INFO_INCREMENT(C2GeometricFindTime, 186)
  ZEM_INFO_GET(EvaluateIncompleteRPFsTime, 192)
  ZEM_INFO_SET(EvaluateIncompleteRPFsTime, 192)
  ZEM_INFO_GET(FindGeometricRelationshipsFromEntityTime, 233)
  ZEM_INFO_INCREMENT(FindGeometricRelationshipsFromEntityTime, 233)
#undef ZEM_INFO_GET
#undef ZEM_INFO_SET
#undef ZEM_INFO_INCREMENT

  // Pairs: the time goes to the first stage and, inside "AddSupports", to the second too.
#define ZEM_INFO_PAIR(Name, first, second)                     \
  void Get##Name##Time(double& a, double& b) const {           \
    a = m_stages[first].time;                                  \
    b = m_stages[second].time;                                 \
  }                                                            \
  bool Increment##Name##Time(double t, bool inSupports) {      \
    return StorePair(first, second, t, inSupports, false);     \
  }
#include "xml/InfoCollectorStagePairs.inc"
#undef ZEM_INFO_PAIR

  // Operations that also count.
  bool IncrementExpandDataTime(double t, bool inSupports);
  void GetExpandDataTime(double& first, double& second) const;
  void GetExpandDataCalls(int& first, int& second) const;
  // The first build's time is kept apart in stage 80.
  bool IncrementBuildOrthoFaceExcluderTime(double t);
  void GetBuildOrthoFaceExcluderTime(double& total, double& first) const;
  int GetNumOrthoFaceExcluderBuilds() const { return m_stages[79].calls; }
  bool IncrementFoundRelationshipsCallbacksTime(double t);
  int GetFoundRelationshipsCallbacks() const { return m_stages[172].calls; }
  double GetFoundRelationshipsCallbacksTime() const { return m_stages[172].time; }
  // These two count whether or not a collection runs.
  void IncrementNextRules() { ++m_stages[165].calls; }
  void IncrementNextRuleBFSearches() { ++m_stages[166].calls; }
  int GetNextRules() const { return m_stages[165].calls; }
  int GetNextRuleBFSearches() const { return m_stages[166].calls; }
  int GetNumRibbonsGenerated() const { return m_stages[182].calls; }
  void CalculateDerivedTimers();

  // ---- The diagnostics document ----
  // Builds it once per collection, after the collection stopped with a positive total time;
  // `session` may be null (no entity counts).
  bool GenerateZEMDiagnosticsXML(Interaction* session);
  // Empty when there is no document.
  void GetZEMDiagnosticsXML(std::string& out) const;
  // Appends the document to the diagnostics file when "ZEM_DIAGNOSTICS" is exactly "1".
  void ExportZEMDiagnostics();

 private:
  bool Store(int stage, double t, bool add);
  bool StorePair(int first, int second, double t, bool inSupports, bool count);

  std::string m_functionName;
  InfocollectorMainFunctions m_mainFunction = InfocollectorMainFunctionNone;
  bool m_collecting = false;
  double m_startTime = 0.0;
  double m_totalTime = 0.0;
  std::unique_ptr<SnapshotXMLIO> m_document;
  std::vector<StageRecord> m_stages;
};

}  // namespace ZEMUNIT015
