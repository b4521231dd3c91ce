// The kernel session settings of a snapshot: written from the running kernel, read back into
// it, and put back when a load fails.
#include "SnapshotTestSupport.h"
#include "xml/XMLLithocoreSessionInfo.h"

namespace snapshottest {
namespace {

class KernelSessionSettings : public KernelSessionTest {
 protected:
  // The settings element as the running kernel has it.
  std::string Written() {
    SnapshotXMLIO out("ZEMXML", false, false);
    XMLLithocoreSessionInfo info;
    EXPECT_TRUE(info.Serialize(out));
    const std::string path = m_folder.File("settings.xml");
    EXPECT_TRUE(out.SaveToFile(path.c_str(), false));
    return TempFolder::Read(path);
  }
  // Reads `document` into the kernel through a fresh settings object.
  bool Read(const std::string& document, XMLLithocoreSessionInfo& info) {
    EXPECT_TRUE(LoadText(m_io, m_folder, document));
    return info.Serialize(m_io);
  }
  bool Read(const std::string& document) {
    XMLLithocoreSessionInfo info;
    return Read(document, info);
  }
  static std::string Document(const std::string& attributes, const std::string& content) {
    return "<ZEMXML><LithocoreSessionInfo " + attributes + ">" + content +
           "</LithocoreSessionInfo></ZEMXML>";
  }
  static void ChangeKernel() {
    LX_SESSION_smp_t smp;
    smp.thread_format = LX_thread_disabled_c;
    smp.n_threads = 2;
    ASSERT_EQ(LX_SESSION_set_smp(&smp), 0);
    ASSERT_EQ(LX_SESSION_set_precision(3e-7), 0);
    ASSERT_EQ(LX_SESSION_set_angle_precision(2e-9), 0);
    ASSERT_EQ(LX_SESSION_set_general_topology(1), 0);
    ASSERT_EQ(LX_SESSION_set_check_self_int(0), 0);
    ASSERT_EQ(LX_SESSION_set_software_option(LX_SESSION_old_isoclines_c, 3), 0);
    ASSERT_EQ(LX_SESSION_set_software_option(LX_SESSION_pre_v291_switch_0_c, 1), 0);
  }
  static int Option(int code) {
    int value = -1;
    EXPECT_EQ(LX_SESSION_ask_software_option(code, &value), 0);
    return value;
  }

  TempFolder m_folder;
  SnapshotXMLIO m_io{"ZEMXML", false, false};
};

TEST_F(KernelSessionSettings, WrittenChangedAndReadBack) {
  ChangeKernel();
  const LithocoreSessionInfo written = KernelNow();
  const std::string document = Written();
  EXPECT_NE(document.find("option=\"LX_SESSION_old_isoclines_c\" value=\"3\""), std::string::npos);
  EXPECT_NE(document.find("threadFormat=\"LX_thread_disabled_c\""), std::string::npos);
  // Options at 0 are not written.
  EXPECT_EQ(document.find("LX_SESSION_SURF_coincide_c"), std::string::npos);

  m_settings.HandToKernel();  // the kernel as the test found it
  ASSERT_FALSE(KernelNow().SameSettings(written));
  XMLLithocoreSessionInfo info;
  EXPECT_TRUE(Read(document, info));
  EXPECT_TRUE(info.HasChangedKernel());
  EXPECT_TRUE(KernelNow().SameSettings(written));
  double precision = 0;
  LX_SESSION_ask_precision(&precision);
  EXPECT_EQ(precision, 3e-7);
}

TEST_F(KernelSessionSettings, AFailedLoadPutsTheKernelBack) {
  const LithocoreSessionInfo before = KernelNow();
  ChangeKernel();
  const std::string document = Written();
  m_settings.HandToKernel();
  {
    XMLLithocoreSessionInfo info;
    EXPECT_TRUE(Read(document, info));
    EXPECT_FALSE(KernelNow().SameSettings(before));
    // The rest of the snapshot fails to load: its reader puts the settings back.
    EXPECT_TRUE(info.RestoreKernel());
    EXPECT_FALSE(info.HasChangedKernel());
  }
  EXPECT_TRUE(KernelNow().SameSettings(before));
}

TEST_F(KernelSessionSettings, ASettingTheKernelRefusesLeavesItAsItWas) {
  const LithocoreSessionInfo before = KernelNow();
  // Precision 5 passes the reader's checks but not the kernel's: everything read before and
  // after it has been handed too, and must go back.
  XMLLithocoreSessionInfo info;
  EXPECT_FALSE(Read(Document("generalTopology=\"true\" precision=\"5\"",
                             "<SMP threads=\"3\" threadFormat=\"LX_thread_absolute_c\"/>"
                             "<SoftwareOption option=\"LX_SESSION_old_helix_c\" value=\"1\"/>"),
                    info));
  EXPECT_FALSE(info.HasChangedKernel());
  EXPECT_TRUE(KernelNow().SameSettings(before));
  EXPECT_EQ(Option(LX_SESSION_old_helix_c), 0);
}

TEST_F(KernelSessionSettings, BadNumbersKeepTheCurrentValues) {
  const LithocoreSessionInfo before = KernelNow();
  const char* const values[] = {"-1", "0", "nan", "inf", "abc", "1e999", "-0"};
  for (const char* value : values) {
    const std::string number = std::string("\"") + value + "\"";
    EXPECT_TRUE(Read(Document("precision=" + number + " anglePrecision=" + number, ""))) << value;
    EXPECT_TRUE(KernelNow().SameSettings(before)) << value;
  }
  for (const char* threads : {"-3", "99999999999", "5000", "abc", "2x", "1.5"}) {
    EXPECT_TRUE(Read(Document("", std::string("<SMP threads=\"") + threads +
                                      "\" threadFormat=\"LX_thread_per_processor_c\"/>")));
    EXPECT_EQ(KernelNow().m_smp.n_threads, before.m_smp.n_threads) << threads;
  }
}

TEST_F(KernelSessionSettings, ThreadFormatsByExactName) {
  EXPECT_TRUE(Read(Document("", "<SMP threads=\"4\" threadFormat=\"LX_thread_absolute_c\"/>")));
  EXPECT_EQ(KernelNow().m_smp.thread_format, LX_thread_absolute_c);
  EXPECT_EQ(KernelNow().m_smp.n_threads, 4);

  XMLLithocoreSessionInfo info;
  EXPECT_TRUE(Read(Document("precision=\"2e-6\"",
                            "<SMP threads=\"8\" threadFormat=\"lx_thread_disabled_c\"/>"),
                   info));
  EXPECT_EQ(info.m_smp.thread_format, 0);
  // The kernel keeps its threading; the other settings are still handed.
  EXPECT_EQ(KernelNow().m_smp.thread_format, LX_thread_absolute_c);
  EXPECT_EQ(KernelNow().m_smp.n_threads, 4);
  EXPECT_EQ(KernelNow().m_precision, 2e-6);
}

TEST_F(KernelSessionSettings, OnlyTheSettingsPresentAreChanged) {
  ChangeKernel();
  const LithocoreSessionInfo changed = KernelNow();
  // No "SMP", no bools, an unknown option and one option in other letter case.
  EXPECT_TRUE(Read(Document("precision=\"4e-6\"",
                            "<SoftwareOption option=\"LX_SESSION_old_helix_c\" value=\"2\"/>"
                            "<SoftwareOption option=\"LX_SESSION_OLD_ISOCLINES_C\" value=\"9\"/>"
                            "<SoftwareOption option=\"LX_SESSION_no_such_c\" value=\"9\"/>")));
  const LithocoreSessionInfo now = KernelNow();
  EXPECT_EQ(now.m_precision, 4e-6);
  EXPECT_EQ(now.m_smp.thread_format, changed.m_smp.thread_format);
  EXPECT_EQ(now.m_smp.n_threads, changed.m_smp.n_threads);
  EXPECT_EQ(now.m_generalTopology, changed.m_generalTopology);
  EXPECT_EQ(Option(LX_SESSION_old_helix_c), 2);
  EXPECT_EQ(Option(LX_SESSION_old_isoclines_c), 3);
  EXPECT_EQ(Option(LX_SESSION_pre_v291_switch_0_c), 1);
}

TEST_F(KernelSessionSettings, AMissingElementChangesNothing) {
  const LithocoreSessionInfo before = KernelNow();
  XMLLithocoreSessionInfo info;
  ASSERT_TRUE(LoadText(m_io, m_folder, "<ZEMXML><Other precision=\"1e-5\"/></ZEMXML>"));
  EXPECT_FALSE(info.Serialize(m_io));
  EXPECT_FALSE(info.HasChangedKernel());
  EXPECT_TRUE(info.RestoreKernel());
  EXPECT_TRUE(KernelNow().SameSettings(before));
}

TEST(KernelSessionSettingsWithoutKernel, DefaultsAreWrittenAndNothingIsHanded) {
  XMLLithocoreSessionInfo info;  // no kernel session runs: the kernel answers nothing
  EXPECT_FALSE(info.m_valid);
  SnapshotXMLIO out("ZEMXML", false, false);
  ASSERT_TRUE(info.Serialize(out));
  const XmlNodeRef element = GetChildNode(out.GetRoot(), "LithocoreSessionInfo", nullptr);
  EXPECT_STREQ(GetAttribute(element, "checkArguments"), "true");
  EXPECT_STREQ(GetAttribute(element, "precision"), "0");
  const XmlNodeRef smp = GetChildNode(element, "SMP", nullptr);
  EXPECT_STREQ(GetAttribute(smp, "threadFormat"), "LX_thread_per_processor_c");
  EXPECT_EQ(GetChildCount(element, "SoftwareOption"), 0);

  TempFolder folder;
  SnapshotXMLIO in("ZEMXML", false, false);
  ASSERT_TRUE(LoadText(in, folder, "<ZEMXML><LithocoreSessionInfo precision=\"1e-6\"/></ZEMXML>"));
  EXPECT_TRUE(info.Serialize(in));
  EXPECT_FALSE(info.HasChangedKernel());
}

TEST(KernelSessionSettingsTable, EveryOptionHasItsTokenName) {
  int count = 0;
  const LithocoreSoftwareOption* options = LithocoreSessionInfo::SoftwareOptions(count);
  ASSERT_EQ(count, 248);
  const std::pair<int, const char*> rows[] = {{4201, "LX_SESSION_SURF_coincide_c"},
                                              {4202, "LX_SESSION_old_isoclines_c"},
                                              {4207, "LX_SESSION_check_pre_v140_c"},
                                              {5208, "LX_SESSION_pre_v281_switch_8_c"},
                                              {5300, "LX_SESSION_pre_v291_switch_0_c"}};
  for (const auto& [code, name] : rows) {
    EXPECT_STREQ(LithocoreSessionInfo::SoftwareOptionName(code), name);
    EXPECT_EQ(LithocoreSessionInfo::SoftwareOptionCode(name), code);
  }
  for (int i = 1; i < count; ++i) EXPECT_LT(options[i - 1].code, options[i].code);
  EXPECT_EQ(LithocoreSessionInfo::SoftwareOptionName(4200), nullptr);
}

}  // namespace
}  // namespace snapshottest
