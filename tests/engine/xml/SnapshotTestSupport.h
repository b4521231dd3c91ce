// Shared helpers of the snapshot reader and writer tests: a kernel session per test with its
// settings put back afterwards, an editing session when asked, a small persistent object that
// reads and writes itself, and temporary files.
#pragma once

#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <zem/InterfaceManager.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>
#include <string>

#include "fixtures/Fixtures.h"
#include "model/base/SerializableObject.h"
#include "session/Interaction.h"
#include "xml/LithocoreSessionInfo.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"
#include "xml/XmlElementNode.h"
#include "xml/XmlWriter.h"

namespace snapshottest {

using namespace ZEMUNIT015;

// A persistent object with one int field that travels as attribute "value".
class ValueObject : public SerializableObject {
 public:
  explicit ValueObject(Interaction* session, int value = 0)
      : SerializableObject(session), m_value(value) {
    SetObjectType(ZEM::ObjectTypeCutOptions);
    if (session != nullptr) ObjectCreated();
  }
  RollableEntity* RollbackCreateState() override {
    auto* state = new ValueObject(nullptr);
    CopyToState(state);
    return state;
  }
  void RollbackRestoreState(RollableEntity* state) override { RestoreState(state); }
  void CopyToState(RollableEntity* state) override {
    SerializableObject::CopyToState(state);
    if (auto* copy = dynamic_cast<ValueObject*>(state)) copy->m_value = m_value;
  }
  void RestoreState(RollableEntity* state) override {
    SerializableObject::RestoreState(state);
    if (auto* copy = dynamic_cast<ValueObject*>(state)) m_value = copy->m_value;
  }
  bool Serialize(SnapshotXMLIO& io) override {
    if (!io.BeginElement("ValueObject", -1)) return false;
    const bool ok = SerializableObject::Serialize(io) && io.DoIO("value", m_value);
    io.EndElement(true, true);
    return ok;
  }
  int m_value;
};

// The kernel session runs for each test; its settings are as before when the test ends.
class KernelSessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    ASSERT_TRUE(m_settings.TakeFromKernel());
  }
  void TearDown() override {
    m_settings.HandToKernel();
    LX_SESSION_stop();
  }
  static LithocoreSessionInfo KernelNow() {
    LithocoreSessionInfo now;
    EXPECT_TRUE(now.TakeFromKernel());
    return now;
  }

  LithocoreSessionInfo m_settings;
};

// With an editing session on the kernel session.
class EditingSessionTest : public KernelSessionTest {
 protected:
  void SetUp() override {
    KernelSessionTest::SetUp();
    m_session = new Interaction(ZEM::InterfaceManager::GetCurrentVersion(), CreateTypeNew);
  }
  void TearDown() override {
    if (m_session != nullptr) m_session->Destroy();
    m_session = nullptr;
    KernelSessionTest::TearDown();
  }
  Interaction* m_session = nullptr;
};

// A folder of its own for each test, removed afterwards.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    m_path = std::filesystem::temp_directory_path() /
             (std::string("zem_xmlio_") + info->test_suite_name() + "_" + info->name() + "_" +
              std::to_string(::getpid()));
    std::filesystem::remove_all(m_path);
    std::filesystem::create_directories(m_path);
  }
  ~TempFolder() { std::filesystem::remove_all(m_path); }
  std::string File(const std::string& name) const { return (m_path / name).string(); }
  static void Write(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }

 private:
  std::filesystem::path m_path;
};

// Sessions read from snapshot files in a folder of the test's own, destroyed afterwards.
class LoadingSessionTest : public EditingSessionTest {
 protected:
  void TearDown() override {
    for (Interaction* session : m_loaded) session->Destroy();
    m_loaded.clear();
    EditingSessionTest::TearDown();
  }
  // The session read from `path`, or null; the load's error codes are kept in m_errors.
  Interaction* Load(const std::string& path) {
    XMLData data;
    Interaction* session = data.CreateInteractionFromFile(m_session->GetVersion(), path.c_str());
    if (session != nullptr) m_loaded.push_back(session);
    m_errors = data.GetErrors();
    return session;
  }

  TempFolder m_folder;
  std::vector<Interaction*> m_loaded;
  std::map<int, int> m_errors;
};

// A reader over `text` whose root is the document's "ZEMXML" element.
inline bool LoadText(SnapshotXMLIO& io, const TempFolder& folder, const std::string& text) {
  const std::string path = folder.File("doc.xml");
  TempFolder::Write(path, text);
  return io.Load(path.c_str(), "ZEMXML");
}

// Parts the kernel holds, and its current partition: what a failed load must leave as it was.
inline int PartCount() {
  int n = 0;
  LX_TAG_t* parts = nullptr;
  LX_SESSION_ask_parts(&n, &parts);
  zem::fixtures::Take(n, parts);
  return n;
}

inline LX_TAG_t CurrentPartition() {
  LX_TAG_t partition = 0;
  LX_SESSION_ask_curr_partition(&partition);
  return partition;
}

inline std::string RootText(const SnapshotXMLIO& io) { return CreateXmlText(io.GetRoot(), false); }

}  // namespace snapshottest
