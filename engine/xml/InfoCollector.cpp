/*
 * Gathers times and call counts per numbered stage while one main function runs, then turns them
 * into a nested XML document. Start clears the old data, the timers fill the stage records, Stop
 * stores the total time, and only then can the document be built. It is built once and kept until
 * the next reset or assignment. Stage names joined by "::" decide how the elements nest.
 */
#include "xml/InfoCollector.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"
#include "session/Interaction.h"
#include "xml/InfoCollectorStage.h"
#include "xml/MachineInfo.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kDigits = 16;
const char kDiagnosticsElement[] = "APIDebugInfo";

// The text is more than a label: GenerateZEMDiagnosticsXML compares it with "OperationConfigure"
// to decide whether to derive timers.
const char* MainFunctionName(InfocollectorMainFunctions function) {
  switch (function) {
    case InfocollectorOperationConfigure: return "OperationConfigure";
    case InfocollectorOperationUpdate: return "OperationUpdate";
    case InfocollectorFindGeometricChamfers: return "FindGeometricChamfers";
    case InfocollectorOperationPropagate: return "OperationPropagate";
    case InfocollectorFindGeometricCloneFeatures: return "FindGeometricCloneFeatures";
    case InfocollectorFindGeometricFeaturePatterns: return "FindGeometricFeaturePatterns";
    case InfocollectorFindGeometricHoleFeatures: return "FindGeometricHoleFeatures";
    case InfocollectorOperationGetMissedRelationships: return "OperationGetMissedRelationships";
    default: return "";
  }
}

// Splits at each "::", so "A::B::C" gives A, B and C, and a name without a separator gives itself
// as the one part. The parts point into the given text, which must outlive them.
std::vector<std::string_view> NameParts(std::string_view name) {
  std::vector<std::string_view> parts;
  for (size_t at = name.find("::"); at != std::string_view::npos; at = name.find("::")) {
    parts.push_back(name.substr(0, at));
    name.remove_prefix(at + 2);
  }
  parts.push_back(name);
  return parts;
}

}  // namespace

// Reset sizes the stage table, which the named getters index without a check.
InfoCollector::InfoCollector() { Reset(); }

InfoCollector::~InfoCollector() = default;

InfoCollector::InfoCollector(const InfoCollector& other)
    : m_functionName(other.m_functionName),
      m_mainFunction(other.m_mainFunction),
      m_collecting(other.m_collecting),
      m_startTime(other.m_startTime),
      m_totalTime(other.m_totalTime),
      m_stages(other.m_stages) {}

InfoCollector& InfoCollector::operator=(const InfoCollector& other) {
  if (this != &other) {
    m_functionName = other.m_functionName;
    m_mainFunction = other.m_mainFunction;
    m_collecting = other.m_collecting;
    m_startTime = other.m_startTime;
    m_totalTime = other.m_totalTime;
    m_stages = other.m_stages;
    // The old document described the stages just overwritten; dropping it lets a new one be built
    // from the copied values.
    m_document.reset();
  }
  return *this;
}

void InfoCollector::Reset() {
  m_functionName.clear();
  m_collecting = false;
  m_totalTime = 0.0;
  m_stages.assign(kStageCount, StageRecord());
  m_document.reset();
}

bool InfoCollector::StartInfoCollectionForFunction(InfocollectorMainFunctions function) {
  if (m_collecting) return false;
  // Reset comes first because it clears the function name and the collecting flag set below.
  Reset();
  m_mainFunction = function;
  m_collecting = true;
  m_functionName = MainFunctionName(function);
  return true;
}

bool InfoCollector::StopInfoCollectionForFunction(InfocollectorMainFunctions function,
                                                  double totalTime) {
  // A nested main function whose start was refused cannot end the outer collection, because its
  // stop names another function.
  if (!m_collecting || function != m_mainFunction) return false;
  m_totalTime = totalTime;
  m_collecting = false;
  return true;
}

void InfoCollector::IncrementNestedCallCount(int stage) {
  if (stage >= 0 && stage < kStageCount) ++m_stages[static_cast<size_t>(stage)].depth;
}

// Each call ends one level opened by IncrementNestedCallCount, and only the outermost level adds
// time, so recursion is not timed twice. With depth 2, a call with 0.5 s only lowers the depth to
// 1, and the next with 2 s adds 2 s. Calls are added at every level. Without a prior increment the
// depth stays 0 and the time is added at once.
void InfoCollector::AddOrUpdateGenericTimer(int stage, double seconds, int calls) {
  if (stage < 0 || stage >= kStageCount) return;
  StageRecord& record = m_stages[static_cast<size_t>(stage)];
  if (record.depth > 0) --record.depth;
  if (record.depth == 0) record.time += seconds;
  record.calls += calls;
}

void InfoCollector::SetGenericTimer(int stage, double seconds) {
  if (stage >= 0 && stage < kStageCount) m_stages[static_cast<size_t>(stage)].time = seconds;
}

void InfoCollector::GetGenericTimer(int stage, double& seconds, int& calls) const {
  seconds = 0.0;
  calls = 0;
  if (stage < 0 || stage >= kStageCount) return;
  seconds = m_stages[static_cast<size_t>(stage)].time;
  calls = m_stages[static_cast<size_t>(stage)].calls;
}

// Stage 10 is what remains of stage 9 after stages 88, 164 and 181: 10 s less 2, 3 and 1 gives 4
// s. The results are assigned, not added, so repeating the call changes nothing.
void InfoCollector::UpdateDerivedConfigureTimers() {
  m_stages[88].calls = m_stages[89].calls;
  m_stages[10].time =
      m_stages[9].time - m_stages[88].time - m_stages[164].time - m_stages[181].time;
  m_stages[8].time = m_stages[11].time - m_stages[89].time;
}

// The stage is not range checked here, unlike in the generic timers, so callers must pass a number
// from 0 to 338.
bool InfoCollector::Store(int stage, double t, bool add) {
  if (!m_collecting) return false;
  double& time = m_stages[static_cast<size_t>(stage)].time;
  time = add ? time + t : t;
  return true;
}

// The first stage takes the whole time and the second only the share spent inside supports, so
// their difference is the time outside. For stages 11 and 89, 3 s outside and 2 s inside give 5
// and 2, from which stage 8 is derived as 3.
bool InfoCollector::StorePair(int first, int second, double t, bool inSupports, bool count) {
  if (!m_collecting) return false;
  m_stages[static_cast<size_t>(first)].time += t;
  if (count) ++m_stages[static_cast<size_t>(first)].calls;
  if (inSupports) {
    m_stages[static_cast<size_t>(second)].time += t;
    if (count) ++m_stages[static_cast<size_t>(second)].calls;
  }
  return true;
}

bool InfoCollector::IncrementExpandDataTime(double t, bool inSupports) {
  return StorePair(11, 89, t, inSupports, true);
}

void InfoCollector::GetExpandDataTime(double& first, double& second) const {
  first = m_stages[11].time;
  second = m_stages[89].time;
}

void InfoCollector::GetExpandDataCalls(int& first, int& second) const {
  first = m_stages[11].calls;
  second = m_stages[89].calls;
}

bool InfoCollector::IncrementBuildOrthoFaceExcluderTime(double t) {
  if (!m_collecting) return false;
  m_stages[79].time += t;
  // Must run before the count goes up, since a count of 0 marks the first build. Builds of 1.5 s
  // and 0.5 s leave 2 s in stage 79 and 1.5 s in stage 80.
  if (m_stages[79].calls == 0) m_stages[80].time += t;
  ++m_stages[79].calls;
  return true;
}

void InfoCollector::GetBuildOrthoFaceExcluderTime(double& total, double& first) const {
  total = m_stages[79].time;
  first = m_stages[80].time;
}

bool InfoCollector::IncrementFoundRelationshipsCallbacksTime(double t) {
  if (!m_collecting) return false;
  m_stages[172].time += t;
  ++m_stages[172].calls;
  return true;
}

// Makes the same assignments as UpdateDerivedConfigureTimers, so the two must be changed together.
void InfoCollector::CalculateDerivedTimers() {
  m_stages[88].calls = m_stages[89].calls;
  m_stages[10].time =
      m_stages[9].time - m_stages[88].time - m_stages[164].time - m_stages[181].time;
  m_stages[8].time = m_stages[11].time - m_stages[89].time;
}

bool InfoCollector::GenerateZEMDiagnosticsXML(Interaction* session) {
  // An existing document is kept and answers true. The positive total is also needed as the
  // divisor of the percentages below, and this form of the test rejects NaN as well.
  if (m_collecting || !(m_totalTime > 0.0) || m_document) return m_document != nullptr;
  m_document = std::make_unique<SnapshotXMLIO>("ZEMDiagnostics", false, false);
  SnapshotXMLIO& io = *m_document;
  io.Clear();
  io.DoIO("function", m_functionName.c_str());
  double total = m_totalTime;
  io.DoIO("totalTime", total, kDigits);
  io.DoIO("buildType", GetBuildTypeText().c_str());
  io.DoIO("dateTime", GetDateTimeText().c_str());
  // Has to precede the loop, which reads the derived stages.
  if (m_functionName == "OperationConfigure") CalculateDerivedTimers();

  std::vector<int> reported;
  for (int s = 0; s < kStageCount; ++s) {
    // The stage's bit mask tells which main functions report it. Find must give an entry for every
    // stage number, as the result is used directly.
    if (InfoCollectorStage::Find(s)->mainFunctions & m_mainFunction) reported.push_back(s);
  }
  int open = 0;
  for (size_t i = 0; i < reported.size(); ++i) {
    const InfoCollectorStage& stage = *InfoCollectorStage::Find(reported[i]);
    const InfoCollectorStage* next =
        i + 1 < reported.size() ? InfoCollectorStage::Find(reported[i + 1]) : nullptr;
    const std::string_view name = stage.name;
    // Stages are visited in number order, so a parent must come directly before its first child
    // among the reported ones; its element then stays open to hold the children.
    const bool parent = next != nullptr && std::string_view(next->name).starts_with(name);
    if (parent && io.BeginElement(kDiagnosticsElement, -1)) ++open;
    const StageRecord& record = m_stages[static_cast<size_t>(reported[i])];
    // A derived time can come out negative, as it is a difference of separately measured times; it
    // is shown as 0.
    double time = std::max(record.time, 0.0);
    double percentage = name == "KWMUtils-FindRPFSiblingFeatures*" ? -1.0 : time / total * 100.0;
    const bool opened = parent || io.BeginElement(kDiagnosticsElement, -1);
    if (!opened) continue;
    const std::vector<std::string_view> parts = NameParts(name);
    // Only the last part of the name is written, since the enclosing elements carry the earlier
    // ones.
    io.DoIO("function", std::string(parts.back()).c_str());
    io.DoIO("time", time, kDigits);
    io.DoIO("percentage", percentage, kDigits);
    if (stage.countReported) {
      int calls = record.calls;
      io.DoIO("count", calls);
    }
    if (parent) continue;
    io.EndElement(true, true);
    if (open == 0) continue;
    const std::vector<std::string_view> nextParts =
        next != nullptr ? NameParts(next->name) : std::vector<std::string_view>();
    size_t shared = 0;
    while (shared < parts.size() && shared < nextParts.size() &&
           parts[shared] == nextParts[shared]) {
      ++shared;
    }
    // Closes the parents that the next stage does not share. After "A::B::C" with A and A::B open,
    // a next stage "A::D" shares one part, so 3 - 1 - 1 closes one element and leaves A open. The
    // subtracted 1 is the leaf, already closed above. The limit by the open count covers name
    // levels that never got an element.
    const int closes =
        std::min(open, std::max(0, static_cast<int>(parts.size() - shared) - 1));
    for (int c = 0; c < closes; ++c) io.EndElement(true, false);
    open -= closes;
  }
  // A document that ends inside a parent still closes every element it opened.
  for (; open > 0; --open) io.EndElement(true, false);

  if (session != nullptr) {
    std::set<RefDefPair, RefDefPairLessThan> engineOnly, active, inactive;
    session->GetConfiguredEntities(engineOnly, active, inactive);
    if (io.BeginElement("ConfiguredEntCounts", -1)) {
      int counts[3] = {static_cast<int>(engineOnly.size()), static_cast<int>(active.size()),
                       static_cast<int>(inactive.size())};
      io.DoIO("numZEMOnly", counts[0]);
      io.DoIO("numActive", counts[1]);
      io.DoIO("numInactive", counts[2]);
      io.EndElement(true, false);
    }
  }
  io.AddNewline();
  return true;
}

void InfoCollector::GetZEMDiagnosticsXML(std::string& out) const {
  // Cleared first, so that old text does not remain when there is no document.
  out.clear();
  if (m_document) m_document->GetXMLString(out);
}

void InfoCollector::ExportZEMDiagnostics() {
  const char* on = std::getenv("ZEM_DIAGNOSTICS");
  if (on == nullptr || std::strcmp(on, "1") != 0) return;
  // Without a session, a document built here has no entity counts, and a later call with a session
  // will not add them. To have the counts exported, generate the document with the session before
  // this call.
  if (!GenerateZEMDiagnosticsXML(nullptr)) return;
  const char* file = std::getenv("ZEM_DIAGNOSTICS_FILE");
  m_document->SaveToFile(file != nullptr ? file : "ZEM_Diagnostics.xml", true);
}

}  // namespace ZEMUNIT015
