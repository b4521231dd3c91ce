#include "kernel/CallJournal.h"

#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// The open report, process-wide.
bool g_reportOpen = false;
bool g_kernelReport = false;

// Builds the name and consumes the running number; false when the name would be cut.
bool BuildJournalFileName(const std::string& callName, std::string& name) {
  const int index = ZEM::StaticData::GetLithocoreJournalIndex();
  const std::string prefix = JournalPrefixText();
  const bool built =
      TryFormatString(name, "%s%s_%04d.xml", prefix.c_str(), callName.c_str(), index);
  ZEM::StaticData::SetLithocoreJournalIndex(ZEM::StaticData::GetLithocoreJournalIndex() + 1);
  if (!built) {
    name.clear();
    return false;
  }
  if (!ZEM::StaticData::IsJournalling()) name = GetTempFilePath(name);
  return true;
}

// The toolkit's debug report, started and stopped with its own calls; a report that does not
// start or stop changes nothing for the call it brackets.
void StartToolkitReport(const std::string& name) {
  KWM_DEBUG_report_start_o_s options{};
  options.format = 3;
  options.report_calls = 1;
  options.session_token = 50841;
  options.form_token = 51150;
  KWM_DEBUG_report_start(name.c_str(), &options);
}
void StopToolkitReport() {
  KWM_DEBUG_report_stop_o_s options{};
  options.format = 1;
  KWM_DEBUG_report_stop(&options);
}

}  // namespace

std::string JournalPrefixText() {
  const char* prefix = ZEM::StaticData::GetLithocoreJournalPrefix();
  return prefix ? std::string(prefix) : std::string();
}

std::string MakeJournalFileName(const std::string& callName) {
  std::string name;
  BuildJournalFileName(callName, name);
  return name;
}

void StartCallJournal(const std::string& callName, bool kernelReport) {
  if (!ZEM::StaticData::GetLithocoreJournalling()) return;
  std::string fileName;
  const bool named = BuildJournalFileName(callName, fileName);
  if (!kernelReport && !ZEM::StaticData::GetLithocoreJournalForceLXJournal()) {
    g_kernelReport = false;
    if (named) StartToolkitReport(fileName);
  } else {
    g_kernelReport = true;
    // A name cut short would name another file: no report then.
    if (named) {
      LXUtils lx;
      lx.DebugReportStart(fileName, ZEM::StaticData::GetLithocoreJournalIncludeSession());
    }
  }
  g_reportOpen = true;
}

void StopCallJournal() {
  if (!g_reportOpen) return;
  if (!g_kernelReport) {
    StopToolkitReport();
  } else {
    LXUtils lx;
    lx.DebugReportStop();
  }
  g_reportOpen = false;
}

}  // namespace ZEMUNIT015
