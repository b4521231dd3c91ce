// The diagnostics entry point: the session's collector as the front's debug record.
#include "api/Implementation.h"
#include "api/ImplementationFrame.h"
#include "session/Interaction.h"
#include "xml/InfoCollector.h"

namespace ZEMUNIT015 {

namespace {

// Copies a session's collected diagnostics into the record the caller passes in. The collector
// first generates the XML and then gives it back as text, which is stored with the function name
// and the total time. The stage list then expands into setter calls, which read the collector's
// timers through the two small helpers here.
double StageTime(const InfoCollector& collector, int stage) {
  double seconds = 0.0;
  int calls = 0;
  collector.GetGenericTimer(stage, seconds, calls);
  return seconds;
}

int StageCount(const InfoCollector& collector, int stage) {
  double seconds = 0.0;
  int calls = 0;
  collector.GetGenericTimer(stage, seconds, calls);
  return calls;
}

}  // namespace

void ImplementationSession::DebugGenerateZEMDiagnosticsXML(ZEM::SessionHandle* handle,
                                                           ZEM::ApiDebugInformation* information) {
  Guarded("DebugGenerateZEMDiagnosticsXML", nullptr, 0, [&]() -> int {
    ImplementationFrame frame(handle);
    Interaction* session = frame.GetSession();
    // Without a session or a record nothing is generated, and no code is stored because this call
    // has no result parameter.
    if (session == nullptr || information == nullptr) return 0;
    InfoCollector& collector = session->GetInfoCollector();
    collector.GenerateZEMDiagnosticsXML(session);
    std::string text;
    collector.GetZEMDiagnosticsXML(text);
    information->SetAPIFunctionName(collector.GetFunctionName().c_str());
    information->SetDiagnosticsXML(text.c_str());
    information->SetTotalTime(collector.GetTotalTime());
// Kind is pasted onto Stage, so Time calls StageTime and Count calls StageCount; both macros must
// exist before the include that expands them.
#define ZEM_DEBUG_STAGE(Name, stage, Kind) information->Set##Name(Stage##Kind(collector, stage));
#define ZEM_DEBUG_STAGES(Name, first, second, Kind) \
  information->Set##Name(Stage##Kind(collector, first), Stage##Kind(collector, second));
#include "api/DiagnosticsStages.inc"
#undef ZEM_DEBUG_STAGE
#undef ZEM_DEBUG_STAGES
    return 0;
  });
}

}  // namespace ZEMUNIT015
