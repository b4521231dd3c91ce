// A kernel session per test whose kernel memory must come back, the toolkit's own call log to
// see which toolkit calls a wrapper made, and a counter of per-call journal brackets.
#pragma once

#include <gtest/gtest.h>
#include <kwm/kwm.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>
#include <unistd.h>
#include <zem/StaticData.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../kernel/KernelTestSupport.h"
#include "fixtures/Fixtures.h"

namespace toolkittest {

constexpr ZEM::Version kVersion = static_cast<ZEM::Version>(1503);

// A kernel session per test whose kernel memory must come back.
using ToolkitTest = kerneltest::KernelTest;

inline std::filesystem::path TestFolder(const std::string& what) {
  namespace fs = std::filesystem;
  const fs::path folder =
      fs::temp_directory_path() / ("zem_toolkit_" + what + "_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::remove_all(folder);
  fs::create_directories(folder);
  return folder;
}

// The toolkit's report of every call ("name -> code" lines) while it lives.
class ToolkitCallLog {
 public:
  ToolkitCallLog() : m_folder(TestFolder("log")), m_file(m_folder / "calls.txt") {
    KWM_DEBUG_report_start_o_s options{3, 1, 50841, 51150};
    EXPECT_EQ(KWM_DEBUG_report_start(m_file.c_str(), &options), 0);
  }
  ~ToolkitCallLog() {
    Stop();
    std::filesystem::remove_all(m_folder);
  }
  void Stop() {
    if (m_open) KWM_DEBUG_report_stop(nullptr);
    m_open = false;
  }
  // The names of the calls made so far.
  std::vector<std::string> Calls() {
    std::vector<std::string> out;
    std::ifstream in(m_file);
    std::string line;
    while (std::getline(in, line)) {
      const std::string name = line.substr(0, line.find(' '));
      if (name != "KWM_DEBUG_report_start") out.push_back(name);
    }
    return out;
  }
  int Count(const std::string& name) {
    int n = 0;
    for (const std::string& call : Calls()) n += call == name;
    return n;
  }

 private:
  std::filesystem::path m_folder;
  std::filesystem::path m_file;
  bool m_open = true;
};

// Turns per-call journals on as kernel reports in a folder of its own; each bracket consumes
// one running number, so the index counts brackets.
class JournalBrackets {
 public:
  JournalBrackets() : m_folder(TestFolder("journal")) {
    m_prefix = (m_folder / "j_").string();
    ZEM::StaticData::SetJournalling(true);
    ZEM::StaticData::SetLithocoreJournalPrefix(m_prefix.c_str());
    ZEM::StaticData::SetLithocoreJournalIndex(0);
    ZEM::StaticData::SetLithocoreJournalForceLXJournal(true);
    ZEM::StaticData::SetLithocoreJournalling(true);
  }
  ~JournalBrackets() {
    ZEM::StaticData::SetLithocoreJournalling(false);
    ZEM::StaticData::SetLithocoreJournalForceLXJournal(false);
    ZEM::StaticData::SetJournalling(false);
    ZEM::StaticData::SetLithocoreJournalPrefix("");
    ZEM::StaticData::SetLithocoreJournalIndex(0);
    ZEM::StaticData::SetVerbodyKWMJournalling(false);
    std::filesystem::remove_all(m_folder);
  }
  int Count() const { return ZEM::StaticData::GetLithocoreJournalIndex(); }
  bool FileExists(const std::string& call, int index) const {
    char number[16];
    std::snprintf(number, sizeof number, "_%04d.xml", index);
    return std::filesystem::exists(m_prefix + call + number);
  }

 private:
  std::filesystem::path m_folder;
  std::string m_prefix;
};

}  // namespace toolkittest
