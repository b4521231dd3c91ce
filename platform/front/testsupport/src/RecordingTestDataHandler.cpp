/*
 * Takes StaticData's handler place and appends each callback to the list of its kind, without
 * passing it on to the previous handler.
 */
#include <zem/StaticData.h>
#include <zemtest/RecordingTestDataHandler.h>

namespace ZEMTest {

RecordingTestDataHandler::RecordingTestDataHandler()
    : m_previous(ZEM::StaticData::GetTestDataCallbackHandler()) {
  ZEM::StaticData::SetTestDataCallbackHandler(this);
}

RecordingTestDataHandler::~RecordingTestDataHandler() {
  // Restores only while this handler is still the installed one; a handler set later by someone
  // else stays in place.
  if (ZEM::StaticData::GetTestDataCallbackHandler() == this)
    ZEM::StaticData::SetTestDataCallbackHandler(m_previous);
}

void RecordingTestDataHandler::InfoTrue(TestInfoType type, const std::vector<std::string>& texts) {
  m_infos.push_back({type, texts});
}
void RecordingTestDataHandler::OperationConfigured(ZEM::OperationType type) {
  m_configured.push_back(type);
}
void RecordingTestDataHandler::ConfigureFoundData(int kind, bool created) {
  m_foundData.emplace_back(kind, created);
}
void RecordingTestDataHandler::OperationCalled(const char* fullName) {
  // The text is copied into a string, so the caller's buffer may go afterwards; the name must not
  // be null.
  m_called.emplace_back(fullName);
}

int RecordingTestDataHandler::CountInfo(TestInfoType type) const {
  int n = 0;
  for (const Info& info : m_infos) n += info.type == type ? 1 : 0;
  return n;
}

// Leaves the handler installed, so later counts start from zero.
void RecordingTestDataHandler::Clear() {
  m_infos.clear();
  m_configured.clear();
  m_foundData.clear();
  m_called.clear();
}

}  // namespace ZEMTest
