// Session settings, software options, reports of records and their releases.
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

// Drives session-wide settings, software options and the call report through the C interface,
// reading back each value it sets. The fixture starts a session with default options before a test
// body and stops it afterwards, comparing the count of outstanding kernel memory in between. Tests
// declared with TEST instead of TEST_F manage the session themselves, one because it needs none
// and one because it stops and restarts it. A value set in one test is not meant to reach the
// next, which the restart test checks for a switch and an option.
class StateSession : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(LX_SESSION_start(nullptr), 0);
        // Taken after the start, so what the session itself allocates is part of the baseline and
        // a difference at the end comes from the test body.
        m_memory = LXT_memory_outstanding();
    }
    void TearDown() override
    {
        EXPECT_EQ(LXT_memory_outstanding(), m_memory);
        LX_SESSION_stop();
    }
    long m_memory = 0;
};

// A software option code of the table, in table order.
const int kTelling[] = {LX_SESSION_SURF_coincide_c, LX_SESSION_old_isoclines_c, LX_SESSION_check_pre_v140_c,
                        LX_SESSION_pre_v281_switch_8_c, LX_SESSION_pre_v291_switch_0_c};

} // namespace

// Holds only if whatever ran earlier in the same process has stopped its session, so a test that
// starts one by hand must also stop it.
TEST(StateSessionNone, EveryCallFailsBeforeStart)
{
    double d = 0;
    LX_LOGICAL_t l = 0;
    int v = 0;
    LX_TAG_t t = 0;
    LX_SESSION_smp_t smp;
    EXPECT_EQ(LX_SESSION_ask_angle_precision(&d), LX_ERROR_no_session);
    EXPECT_EQ(LX_SESSION_ask_smp(&smp), LX_ERROR_no_session);
    EXPECT_EQ(LX_SESSION_ask_general_topology(&l), LX_ERROR_no_session);
    EXPECT_EQ(LX_SESSION_ask_software_option(4201, &v), LX_ERROR_no_session);
    EXPECT_EQ(LX_SESSION_is_rollback_on(&l), LX_ERROR_no_session);
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&t), LX_ERROR_no_session);
    EXPECT_EQ(LX_PARTITION_create_empty(&t), LX_ERROR_no_session);
    EXPECT_EQ(LX_APPITEM_create(nullptr, &t), LX_ERROR_no_session);
    EXPECT_EQ(LX_ATTDEF_find("x", &t), LX_ERROR_no_session);
    // Releases work without a session.
    EXPECT_EQ(LX_TOPOL_track_r_f(nullptr), 0);
}

TEST_F(StateSession, SettingsReadBackAsSet)
{
    double d = 0;
    // 9 is neither logical value, so a call that returned 0 without writing its answer would fail
    // the comparison.
    LX_LOGICAL_t l = 9;
    ASSERT_EQ(LX_SESSION_ask_angle_precision(&d), 0);
    EXPECT_EQ(d, 1e-11);
    // Defaults of the four switches: false, true, false, true.
    LX_ERROR_t (*ask[])(LX_LOGICAL_t *) = {LX_SESSION_ask_general_topology, LX_SESSION_ask_check_arguments,
                                         LX_SESSION_ask_swept_spun_surfs, LX_SESSION_ask_check_self_int};
    LX_ERROR_t (*set[])(LX_LOGICAL_t) = {LX_SESSION_set_general_topology, LX_SESSION_set_check_arguments,
                                       LX_SESSION_set_swept_spun_surfs, LX_SESSION_set_check_self_int};
    // The three arrays run in parallel: index i must mean the same switch in ask, set and
    // defaults. For i = 1 the default is 1, so the loop sets 0 and expects to read 0.
    const LX_LOGICAL_t defaults[] = {0, 1, 0, 1};
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(ask[i](&l), 0);
        EXPECT_EQ(l, defaults[i]) << i;
        ASSERT_EQ(set[i](LX_LOGICAL_t(1 - defaults[i])), 0);
        ASSERT_EQ(ask[i](&l), 0);
        EXPECT_EQ(l, 1 - defaults[i]) << i;
        EXPECT_EQ(set[i](2), LX_ERROR_bad_argument);
    }
    ASSERT_EQ(LX_SESSION_set_precision(1e-6), 0);
    ASSERT_EQ(LX_SESSION_ask_precision(&d), 0);
    EXPECT_EQ(d, 1e-6);
    EXPECT_NE(LX_SESSION_set_precision(0.0), 0);
    ASSERT_EQ(LX_SESSION_set_angle_precision(1e-9), 0);
    ASSERT_EQ(LX_SESSION_ask_angle_precision(&d), 0);
    EXPECT_EQ(d, 1e-9);

    LX_SESSION_smp_t smp;
    ASSERT_EQ(LX_SESSION_ask_smp(&smp), 0);
    EXPECT_EQ(smp.thread_format, LX_thread_per_processor_c);
    EXPECT_EQ(smp.n_threads, 1);
    smp.thread_format = LX_thread_absolute_c;
    smp.n_threads = 4;
    smp.single_processor = 1;
    ASSERT_EQ(LX_SESSION_set_smp(&smp), 0);
    // A second record, so the values compared below cannot be the ones still sitting in smp.
    LX_SESSION_smp_t back;
    ASSERT_EQ(LX_SESSION_ask_smp(&back), 0);
    EXPECT_EQ(back.thread_format, LX_thread_absolute_c);
    EXPECT_EQ(back.n_threads, 4);
    EXPECT_EQ(back.single_processor, 1);
    smp.thread_format = 0; // a name the snapshot reader did not recognise
    EXPECT_EQ(LX_SESSION_set_smp(&smp), LX_ERROR_bad_option);

    ASSERT_EQ(LX_SESSION_is_rollback_on(&l), 0);
    EXPECT_EQ(l, 1);
    int major = -1, minor = -1, build = -1;
    ASSERT_EQ(LX_SESSION_ask_kernel_version(&major, &minor, &build), 0);
    EXPECT_EQ(major, 1);
}

TEST_F(StateSession, EverySoftwareOptionAnswersZeroThenItsValue)
{
    int n = 0;
    // Codes the kernel refuses are skipped and the rest counted, so the comparison with the
    // table's size after the loop fails if an option is missing or lies outside this range.
    for (int code = 4000; code <= 5400; ++code) {
        int v = -1;
        if (LX_SESSION_ask_software_option(code, &v) != 0)
            continue;
        ++n;
        EXPECT_EQ(v, 0) << code;
        // The value runs from 1 to 7 and is never the initial 0; code 4000 gets 4 and code 4001
        // would get 5. As codes are walked upwards, a set that also wrote to a later option would
        // show there as a nonzero start.
        ASSERT_EQ(LX_SESSION_set_software_option(code, code % 7 + 1), 0);
        ASSERT_EQ(LX_SESSION_ask_software_option(code, &v), 0);
        EXPECT_EQ(v, code % 7 + 1);
    }
    EXPECT_EQ(n, LX_SESSION_software_option_count_c);
    for (int code : kTelling) {
        int v = 0;
        EXPECT_EQ(LX_SESSION_ask_software_option(code, &v), 0) << code;
    }
    int v = 0;
    // Both codes lie inside the range walked above, so they also show that the range has gaps.
    EXPECT_NE(LX_SESSION_ask_software_option(4200, &v), 0);
    EXPECT_NE(LX_SESSION_set_software_option(5301, 1), 0);
}

TEST(StateSessionRestart, SettingsStartAgainFromDefaults)
{
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    // 3 here and 1 on the next line both differ from the defaults, so a value surviving the
    // restart would be seen.
    ASSERT_EQ(LX_SESSION_set_software_option(LX_SESSION_pre_v281_switch_8_c, 3), 0);
    ASSERT_EQ(LX_SESSION_set_general_topology(1), 0);
    ASSERT_EQ(LX_SESSION_stop(), 0);
    LX_SESSION_start_o_t o;
    o.rollback_on = 0;
    ASSERT_EQ(LX_SESSION_start(&o), 0);
    int v = -1;
    LX_LOGICAL_t l = 9;
    ASSERT_EQ(LX_SESSION_ask_software_option(LX_SESSION_pre_v281_switch_8_c, &v), 0);
    EXPECT_EQ(v, 0);
    ASSERT_EQ(LX_SESSION_ask_general_topology(&l), 0);
    EXPECT_EQ(l, 0);
    ASSERT_EQ(LX_SESSION_is_rollback_on(&l), 0);
    EXPECT_EQ(l, 0);
    LX_SESSION_stop();
}

TEST_F(StateSession, DebugReportListsTheCallsMadeWhileOpen)
{
    // The process id keeps test processes running side by side from sharing a report file.
    std::string name = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/lxstate_report_" +
                       std::to_string(::getpid()) + ".xml";
    LX_DEBUG_report_start_o_t o;
    ASSERT_EQ(LX_DEBUG_report_start(name.c_str(), &o), 0);
    EXPECT_NE(LX_DEBUG_report_start(name.c_str(), &o), 0); // one at a time
    LX_TAG_t item = 0;
    ASSERT_EQ(LX_APPITEM_create(nullptr, &item), 0);
    int v = 0;
    // Refused on purpose: the report must list failing calls too, with their error code.
    EXPECT_NE(LX_SESSION_ask_software_option(1, &v), 0);
    ASSERT_EQ(LX_DEBUG_report_stop(), 0);
    LX_TAG_t later = 0;
    ASSERT_EQ(LX_APPITEM_create(nullptr, &later), 0); // after the stop: not reported
    EXPECT_NE(LX_DEBUG_report_stop(), 0);
    std::ifstream in(name);
    std::stringstream text;
    text << in.rdbuf();
    std::string s = text.str();
    EXPECT_NE(s.find("<call name=\"LX_APPITEM_create\" code=\"0\"/>"), std::string::npos) << s;
    EXPECT_NE(s.find("<call name=\"LX_SESSION_ask_software_option\" code=\"6\"/>"), std::string::npos);
    // The second search begins one character past the first hit, so finding nothing means the name
    // occurs once and the call made after the stop is absent. Were the name missing altogether,
    // npos + 1 would wrap to 0 and this check would pass, which is why the first search is checked
    // on its own above.
    EXPECT_EQ(s.find("LX_APPITEM_create", s.find("LX_APPITEM_create") + 1), std::string::npos);
    std::remove(name.c_str());
    // No report is open by now and the file is gone, so the refusal comes from the option alone.
    o.session_content = 12345;
    EXPECT_EQ(LX_DEBUG_report_start(name.c_str(), &o), LX_ERROR_bad_option);
}

TEST_F(StateSession, DebugReportNeverWritesThroughALinkAtItsName)
{
    const std::string base = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                             "/lxstate_link_" + std::to_string(::getpid());
    const std::string target = base + "_target.txt";
    const std::string link = base + ".xml";
    // Leftovers must go first: symlink fails if the link's name exists, and an old target would
    // look as if the report had created it.
    std::remove(target.c_str());
    std::remove(link.c_str());
    // The link dangles, so opening it for writing in the ordinary way would create the target; the
    // target's absence afterwards is the evidence.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    LX_DEBUG_report_start_o_t o;
    EXPECT_NE(LX_DEBUG_report_start(link.c_str(), &o), 0);
    EXPECT_FALSE(std::ifstream(target).good()) << "the report followed the link";
    EXPECT_NE(LX_DEBUG_report_stop(), 0) << "no report is open";
    std::remove(link.c_str());
}
