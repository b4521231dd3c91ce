// Per-call journal files named from the front's journal settings.
#include <kwm/kwm.h>
#include <zem/StaticData.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "KernelTestSupport.h"
#include "kernel/CallJournal.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fs = std::filesystem;
using ZEM::StaticData;

// Each test starts with an empty folder of its own, named by ZEM_TEMP while it runs, and with
// prefix run1_ and index 7. The journal settings are static and so outlive a test, which is why
// TearDown has to reset them.
class CallJournal : public KernelTest {
 protected:
  void SetUp() override {
    KernelTest::SetUp();
    // The process id keeps parallel runs apart and the test name keeps tests of one run apart.
    m_folder = fs::temp_directory_path() /
               ("zem_call_journal_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A run that died before TearDown can leave files under the same name, and they would break
    // the checks for an empty folder.
    fs::remove_all(m_folder);
    fs::create_directories(m_folder);
    const char* temp = std::getenv("ZEM_TEMP");
    // The text is copied because the setenv below may invalidate the pointer. A string cannot tell
    // unset from empty, so m_hadTemp records that.
    m_savedTemp = temp ? temp : "";
    m_hadTemp = temp != nullptr;
    ::setenv("ZEM_TEMP", m_folder.c_str(), 1);
    StaticData::SetLithocoreJournalPrefix("run1_");
    StaticData::SetLithocoreJournalIndex(7);
  }
  void TearDown() override {
    // The settings go to fixed off values, not to what they were before SetUp, which saves only
    // ZEM_TEMP.
    StaticData::SetLithocoreJournalling(false);
    StaticData::SetJournalling(false);
    StaticData::SetLithocoreJournalForceLXJournal(false);
    StaticData::SetLithocoreJournalIncludeSession(false);
    StaticData::SetLithocoreJournalPrefix("");
    StaticData::SetLithocoreJournalIndex(0);
    if (m_hadTemp)
      ::setenv("ZEM_TEMP", m_savedTemp.c_str(), 1);
    else
      ::unsetenv("ZEM_TEMP");
    fs::remove_all(m_folder);
    KernelTest::TearDown();
  }

  // One kernel call inside the bracket.
  static void Bracket(const char* call, bool kernelReport) {
    StartCallJournal(call, kernelReport);
    // A harmless query, made so that a kernel report has a call name to be searched for.
    LX_TAG_t partition = 0;
    LX_SESSION_ask_curr_partition(&partition);
    StopCallJournal();
  }

  static std::string Read(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream s;
    // A file that cannot be opened gives an empty string, so a search in it fails the test instead
    // of throwing.
    s << in.rdbuf();
    return s.str();
  }

  fs::path m_folder;
  std::string m_savedTemp;
  bool m_hadTemp = false;
};

TEST_F(CallJournal, OffWritesNothing) {
  Bracket("LX_EDGE_delete", true);
  StopCallJournal();
  // With journalling off no number is used up, so the index stays at 7.
  EXPECT_EQ(StaticData::GetLithocoreJournalIndex(), 7);
  EXPECT_TRUE(fs::is_empty(m_folder));
}

TEST_F(CallJournal, KernelReportInTheTemporaryFolder) {
  StaticData::SetLithocoreJournalling(true);
  Bracket("LX_EDGE_delete", true);
  // The name is folder, prefix, call and index, the index padded to four digits: 7 becomes 0007.
  const fs::path file = m_folder / "run1_LX_EDGE_delete_0007.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(Read(file).find("LX_SESSION_ask_curr_partition"), std::string::npos);
  EXPECT_EQ(StaticData::GetLithocoreJournalIndex(), 8);
  // Two brackets, two consecutive numbers.
  Bracket("LX_EDGE_delete", true);
  EXPECT_TRUE(fs::exists(m_folder / "run1_LX_EDGE_delete_0008.xml"));
  // Closing twice after one start closes once; no report is left open.
  StartCallJournal("LX_FACE_make_sect_with_sfs", true);
  StopCallJournal();
  StopCallJournal();
  EXPECT_TRUE(fs::exists(m_folder / "run1_LX_FACE_make_sect_with_sfs_0009.xml"));
}

TEST_F(CallJournal, WithTheFrontsJournalTheNameStandsAsBuilt) {
  StaticData::SetLithocoreJournalling(true);
  StaticData::SetJournalling(true);
  // Here nothing is put before the prefix, so the prefix itself must hold the folder, or the file
  // would land outside what TearDown removes.
  const std::string prefix = (m_folder / "p_").string();
  StaticData::SetLithocoreJournalPrefix(prefix.c_str());
  StaticData::SetLithocoreJournalIndex(12345);
  Bracket("LX_EDGE_remove_to_bodies", true);
  EXPECT_TRUE(fs::exists(prefix + "LX_EDGE_remove_to_bodies_12345.xml"));
  // Four digits are a minimum, so 12345 was written whole. The bracket used it up, and this call
  // takes 12346.
  EXPECT_EQ(MakeJournalFileName("LX_DEBUG_BODY_compare"),
            prefix + "LX_DEBUG_BODY_compare_12346.xml");
  EXPECT_EQ(JournalPrefixText(), prefix);
}

TEST_F(CallJournal, ForcedKernelReportForAToolkitCall) {
  StaticData::SetLithocoreJournalling(true);
  StaticData::SetLithocoreJournalForceLXJournal(true);
  StaticData::SetLithocoreJournalIncludeSession(true);
  Bracket("KWM_FACE_change", false);
  EXPECT_TRUE(fs::exists(m_folder / "run1_KWM_FACE_change_0007.xml"));
}

TEST_F(CallJournal, ToolkitReportForAToolkitCall) {
  StaticData::SetLithocoreJournalling(true);
  StartCallJournal("KWM_FACE_change", false);
  int report = 0;
  // Start and stop are written out here because Bracket makes a kernel query, and this test needs
  // a toolkit call in the report.
  KWM_REPORT_identify(&report);
  StopCallJournal();
  const fs::path file = m_folder / "run1_KWM_FACE_change_0007.xml";
  ASSERT_TRUE(fs::exists(file));
  EXPECT_NE(Read(file).find("KWM_REPORT_identify"), std::string::npos);
}

TEST_F(CallJournal, FileNamesConsumeNumbersWhateverTheSetting) {
  // Journalling is still off, yet building a name moves the index from 7 to 8.
  EXPECT_EQ(MakeJournalFileName("LX_DEBUG_BODY_compare"),
            (m_folder / "run1_LX_DEBUG_BODY_compare_0007.xml").string());
  EXPECT_EQ(StaticData::GetLithocoreJournalIndex(), 8);
  // A name too long to build whole is no name; the number is still used.
  const std::string longName(3000, 'x');
  EXPECT_EQ(MakeJournalFileName(longName), "");
  EXPECT_EQ(StaticData::GetLithocoreJournalIndex(), 9);
  StaticData::SetLithocoreJournalling(true);
  // Journalling is on now, but without a name no file is opened, and the stop inside Bracket and
  // the one after it must both cope with that.
  Bracket(longName.c_str(), true);
  StopCallJournal();
  EXPECT_TRUE(fs::is_empty(m_folder));
}

}  // namespace
}  // namespace kerneltest
