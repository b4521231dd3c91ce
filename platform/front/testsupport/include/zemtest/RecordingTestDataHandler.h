// A test-data handler that keeps every report, installed for its lifetime.
#pragma once

#include <zem/TestDataCallbackHandler.h>

#include <string>
#include <utility>
#include <vector>

namespace ZEMTest {

// Each kind of report goes to its own list, so order is kept within a kind but not between kinds:
// whether an operation was called before or after some info cannot be read back.
class RecordingTestDataHandler : public ZEM::TestDataCallbackHandler {
 public:
  struct Info {
    TestInfoType type;
    std::vector<std::string> texts;
  };

  // Installs itself with StaticData and puts the previous handler back when it goes.
  RecordingTestDataHandler();
  ~RecordingTestDataHandler() override;
  // StaticData is given this object's address, which a copy would not share.
  RecordingTestDataHandler(const RecordingTestDataHandler&) = delete;
  RecordingTestDataHandler& operator=(const RecordingTestDataHandler&) = delete;

  void InfoTrue(TestInfoType type, const std::vector<std::string>& texts) override;
  void OperationConfigured(ZEM::OperationType type) override;
  void ConfigureFoundData(int kind, bool created) override;
  void OperationCalled(const char* fullName) override;

  // The lists are returned by reference and keep changing: a later report may move their elements
  // and Clear empties them, so copy what must outlast either.
  const std::vector<Info>& Infos() const { return m_infos; }
  int CountInfo(TestInfoType type) const;
  const std::vector<ZEM::OperationType>& OperationsConfigured() const { return m_configured; }
  const std::vector<std::pair<int, bool>>& FoundData() const { return m_foundData; }
  const std::vector<std::string>& OperationsCalled() const { return m_called; }
  void Clear();

 private:
  // Not owned. It has to outlive this object, since the destructor may install it again.
  ZEM::TestDataCallbackHandler* m_previous;
  std::vector<Info> m_infos;
  std::vector<ZEM::OperationType> m_configured;
  std::vector<std::pair<int, bool>> m_foundData;
  std::vector<std::string> m_called;
};

}  // namespace ZEMTest
