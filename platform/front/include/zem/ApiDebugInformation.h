// What the engine reports about the stages of its last timed call: the main function's name,
// the diagnostics document, the total time and the times and counts of the configure stages.
#pragma once

#include <string>

namespace ZEM {

class ApiDebugInformation {
 public:
  const std::string& GetAPIFunctionName() const { return m_functionName; }
  void SetAPIFunctionName(const char* name) { m_functionName = name != nullptr ? name : ""; }
  const std::string& GetDiagnosticsXML() const { return m_diagnosticsXML; }
  void SetDiagnosticsXML(const char* text) { m_diagnosticsXML = text != nullptr ? text : ""; }
  double GetTotalTime() const { return m_totalTime; }
  void SetTotalTime(double seconds) { m_totalTime = seconds; }

#define ZEM_DEBUG_VALUE(Name, Type)                 \
  Type Get##Name() const { return m_##Name; }       \
  void Set##Name(Type value) { m_##Name = value; }
#define ZEM_DEBUG_PAIR(Name, Type)                  \
  void Get##Name(Type& a, Type& b) const {          \
    a = m_##Name[0];                                \
    b = m_##Name[1];                                \
  }                                                 \
  void Set##Name(Type a, Type b) {                  \
    m_##Name[0] = a;                                \
    m_##Name[1] = b;                                \
  }
#include <zem/ApiDebugInformationList.inc>

 private:
  std::string m_functionName;
  std::string m_diagnosticsXML;
  double m_totalTime = 0.0;
#define ZEM_DEBUG_VALUE(Name, Type) Type m_##Name = 0;
#define ZEM_DEBUG_PAIR(Name, Type) Type m_##Name[2] = {0, 0};
#include <zem/ApiDebugInformationList.inc>
};

}  // namespace ZEM
