// The report a configure gives a listening test harness: what the configure saw and did. It
// changes nothing in the manager, the model or the solver.
#include <zem/StaticData.h>

#include <string>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureOptions.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "finders/identify/ModelDataCache.h"
#include "foundation/NotBuilt.h"
#include "foundation/ProcessUtilities.h"
#include "model/base/Reference.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/operations/SolverOperation.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

using Handler = ZEM::TestDataCallbackHandler;

// The codes at the call sites are plain ints, cast to the handler's enum with no check, so a
// renumbered enum has to be followed by hand in the calls below.
void Report(int type) { ZEM::StaticData::ReportInfoTrueInTest(static_cast<Handler::TestInfoType>(type)); }

void Report(int type, const std::vector<std::string>& texts) {
  ZEM::StaticData::ReportInfoTrueInTest(static_cast<Handler::TestInfoType>(type), texts);
}

// Writes the counts in index order with no trailing comma: {2, 0, 1} gives "2,0,1", and an empty
// vector gives an empty string.
std::string JoinCounts(const std::vector<int>& counts) {
  std::string out;
  for (size_t i = 0; i < counts.size(); ++i) {
    if (i != 0) out += ",";
    out += FormatInt(counts[i]);
  }
  return out;
}

// Length of both count vectors in the rule type report. A rule whose type value falls outside 0 to
// 16 is left out of the counts, which keeps the indexing in range.
constexpr int kRuleTypeCount = 17;
// The status the solver gives a rule it has added.
constexpr int kRuleAddedToSolver = 4;

}  // namespace

// The test attribute is written whether or not a handler is set; the reports after it need one.
// Texts that go with a code are told apart by position alone, so the order and length of those
// lists are part of what the listener receives.
void ConfigureManagerBase::ReportConfigureInTest() {
  const ConfigureOptions* options = m_interaction->GetConfigureOptions();
  // Missing options count as algorithm 0, which gives the attribute an empty text, as does a value
  // other than 1 or 2.
  const int algorithm = options != nullptr ? static_cast<int>(options->GetConfigureAlgorithm()) : 0;
  if (Interaction::IsTestAttributeCollectorActive()) {
    const char* text = algorithm == 1 ? "ConfigureAlgorithm1"
                       : algorithm == 2 ? "ConfigureAlgorithm2"
                                        : "";
    Interaction::InsertTestAttribute("ConfigureAlgorithm", text);
  }
  if (ZEM::StaticData::GetTestDataCallbackHandler() == nullptr) return;

  Report(0);
  if (SolverOperation* operation = m_interaction->GetOperation())
    ZEM::StaticData::ReportOperationConfiguredInTest(operation->GetType());

  for (size_t i = 0; i < m_foundData.GetDataVector().size(); ++i) {
    const ConfigureFoundData& datum = m_foundData.GetDataVector()[i];
    // Stays false for found data that is not a relation, and for relations when the interaction
    // has no geometric find options. The datum is reported either way.
    bool created = false;
    if (datum.GetType() == ConfigureFoundDataTypeRelation &&
        m_interaction->GetGeometricFindOptions() != nullptr)
      created = IsRelationCreated(dynamic_cast<Relation*>(datum.GetZEMObject()));
    ZEM::StaticData::ReportConfigureFoundDataInTest(datum.GetType(), created);
  }

  // The cache is asked without being made: the report changes nothing.
  std::vector<std::string> counters(13, "0");
  const ModelDataCache* cache = m_interaction->GetModelDataCache(false);
  // Without a cache, or with one that has counted no call, the 13 zeros stay, so code 16 is sent
  // with 13 texts in either case. A counter added here needs another zero above.
  if (cache != nullptr && cache->GetKWMCalls() >= 1) {
    counters = {FormatInt(cache->GetKWMCalls()),
                FormatDouble(cache->GetTotalKWMTime()),
                FormatInt(cache->GetIdentifyWithinCount()),
                FormatInt(cache->GetIdentifyDependentCount()),
                FormatInt(cache->GetIdentifyChainsCount()),
                FormatInt(static_cast<int32_t>(cache->GetCacheSize())),
                FormatInt(cache->GetCacheIsBlendDataCount()),
                FormatInt(cache->GetCachePrePopulateCount()),
                FormatInt(cache->GetCachePopulateCount()),
                FormatInt(cache->GetCachePostPopulateCount()),
                FormatInt(cache->GetCacheFullyUsedCount()),
                FormatInt(cache->GetCacheSemiUsedCount()),
                FormatInt(cache->GetCacheNotUsedCount())};
  }
  Report(16, counters);

  InfoCollector& collector = m_interaction->GetInfoCollector();
  // Has to come before the loop below, so that the timers it reads include this update.
  collector.UpdateDerivedConfigureTimers();
  std::vector<std::string> timers;
  for (int stage : {0, 10, 167, 186}) {
    // Set anew for each stage, so no value carries over from the stage before. The call count is
    // fetched but not reported.
    double seconds = 0.0;
    int calls = 0;
    collector.GetGenericTimer(stage, seconds, calls);
    timers.push_back(FormatDouble(seconds));
  }
  Report(20, timers);

  // One report per rule, so three user defined rules send code 2 three times. The codes from 5
  // down to 15 below are sent at most once each.
  for (const ConfigureRule& rule : m_rules.GetRuleVector()) Report(rule.IsUserDefined() ? 2 : 3);

  if (GetReblendChainData().GetTotalFaceCount() != 0) Report(5);
  if (GetOffsetDataArray().GetTotalFaceCount() != 0) Report(4);
  if (ConfigureConnectionArray* connections = TestGetConfigureConnectionArray();
      connections != nullptr && connections->GetDependentChamferConnectionCount() != 0)
    Report(6);
  if (GetLaminarEdgeControlArray().GetSize() != 0) Report(8);
  // Collected in a flag first, so that several positioning references still send code 7 once.
  bool positioning = false;
  for (Reference* reference : m_interaction->GetAllReferences())
    if (reference->GetBehaviour() == ZEM::ReferenceBehaviourPositioning) positioning = true;
  if (positioning) Report(7);
  if (!m_interaction->GetProfiles().empty()) Report(23);
  if (!m_interaction->GetSketches().empty()) Report(24);
  if (m_tangentPivotPropagationDone) Report(9);
  if (m_planarTangentPropagationDone) Report(10);
  if (m_axialTangentPropagationDone) Report(11);
  if (GetGeometricFindAlgorithm() == 3) Report(12);
  if (m_endDataFlag) Report(13);
  if (m_interaction->GetAdaptiveLiftMode()) Report(14);
  if (!m_blendRadiusChangeControl.empty() || !m_blendRadiusChangeRuleFaces.empty()) Report(15);

  std::vector<std::string> ruleTypes;
  if (algorithm == 2) {
    std::vector<int> considered(kRuleTypeCount, 0);
    std::vector<int> notAdded(kRuleTypeCount, 0);
    bool any = false;
    for (size_t i = 0; i < m_rules.GetRuleVector().size(); ++i) {
      const ConfigureRule& rule = m_rules.GetRuleVector()[i];
      // Hard rules and rules that are added equivalents are not counted at all, neither as
      // considered nor as not added.
      if (rule.GetIsHardRule() || IsAddedEquivalentRule(rule, nullptr)) continue;
      const int type = static_cast<int>(rule.GetType());
      if (type < 0 || type >= kRuleTypeCount) continue;
      any = true;
      ++considered[type];
      // A rule counted here was also counted as considered, so notAdded never exceeds considered.
      // Three rules of one type, one of them with status 4, give 3 and 2 at that index.
      if (rule.GetConfigureRuleStatus(m_solver) != kRuleAddedToSolver) ++notAdded[type];
    }
    // The listener gets either no texts or exactly two, considered first. Code 22 itself is sent
    // for the other algorithms too, with an empty list.
    if (any) {
      ruleTypes.push_back(JoinCounts(considered));
      ruleTypes.push_back(JoinCounts(notAdded));
    }
  }
  Report(22, ruleTypes);
}

}  // namespace ZEMUNIT015
