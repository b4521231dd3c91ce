/*
 * Checks string comparison, number and list formatting, string and path splitting, environment
 * lookups, the version table and the timers. Most cases are tables of inputs with their exact
 * expected results. Tests that touch process-wide state, such as the environment, the numeric
 * locale or the process stopwatch, put it back or reset it, since other tests share the process.
 * The version override is the exception: it is read once per process, so its cases run in child
 * processes.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <optional>
#include <string>
#include <thread>

#include "foundation/ProcessUtilities.h"
#include "foundation/ScopedTimer.h"
#include "foundation/Stopwatch.h"
#include "foundation/Timer.h"
#include "foundation/Xform.h"

using namespace ZEMUNIT015;

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
 public:
  // Reads the old value before changing anything and copies it, because setenv may invalidate the
  // text that getenv returned. A null value clears the variable.
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_old = old;
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  // An empty m_old means the variable did not exist, so it is removed again rather than left as an
  // empty string. Objects on the same name unwind correctly because they are destroyed in reverse
  // order.
  ~ScopedEnv() { m_old ? setenv(m_name, m_old->c_str(), 1) : unsetenv(m_name); }

 private:
  // Just the pointer is kept, so the name has to outlive the object; the callers pass literals.
  const char* m_name;
  std::optional<std::string> m_old;
};

}  // namespace

TEST(ProcessUtilities, StringComparisons) {
  struct Case {
    const char* what;
    bool result;
    bool expected;
  };
  // A null argument equals nothing, not even another null, and this holds even when n is 0.
  // StepFaceOff and STEPFACETYPE share eight letters, so n = 8 matches and n = 9 compares O with
  // T. A text that ends early matches if the other ends at the same place.
  const Case cases[] = {
      {"equal", StringsEqual("abc", "abc"), true},
      {"case differs", StringsEqual("abc", "aBc"), false},
      {"prefix only", StringsEqual("abc", "ab"), false},
      {"null", StringsEqual(nullptr, "abc"), false},
      {"both null", StringsEqual(nullptr, nullptr), false},
      {"no case", StringsEqualNoCase("AlignmentType", "aLIGNMENTtYPE"), true},
      {"no case, prefix only", StringsEqualNoCase("Align", "AlignmentType"), false},
      {"no case, only ASCII folds", StringsEqualNoCase("\xC4", "\xE4"), false},
      {"no case null", StringsEqualNoCase("a", nullptr), false},
      {"first n", StringsEqualNoCaseN("StepFaceOff", "STEPFACETYPE", 8), true},
      {"first n differ", StringsEqualNoCaseN("StepFaceOff", "STEPFACETYPE", 9), false},
      {"shorter text ends within n", StringsEqualNoCaseN("Step", "StepFace", 8), false},
      {"both end within n", StringsEqualNoCaseN("Step", "sTEP", 8), true},
      {"n of 0", StringsEqualNoCaseN("a", "b", 0), true},
      {"first n null", StringsEqualNoCaseN(nullptr, "b", 0), false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.result, c.expected) << c.what;
}

TEST(ProcessUtilities, Formatting) {
  EXPECT_EQ(FormatString("%s%s_%04d.xml", "/tmp/j", "LX_BODY_copy", 7),
            "/tmp/jLX_BODY_copy_0007.xml");
  // The width of 4 is a minimum, so a longer number is not cut.
  EXPECT_EQ(FormatString("%04d", 123456), "123456");
  EXPECT_EQ(FormatInt(-42), "-42");
  EXPECT_EQ(FormatDouble(0.1), "0.1");
  EXPECT_EQ(FormatDouble(1e-20), "1e-20");
  EXPECT_EQ(FormatBool(true), "true");
  EXPECT_EQ(FormatBool(false), "false");
  // The first character of the second argument opens the list and the second closes it; a space
  // follows the separator. With no characters there are no brackets, and with one there is just
  // the opening.
  EXPECT_EQ(FormatIntList({1, 2, 3}, "()", ','), "(1, 2, 3)");
  EXPECT_EQ(FormatIntList({}, "[]", ','), "[]");
  EXPECT_EQ(FormatIntList({7, -1}, "", ';'), "7; -1");
  EXPECT_EQ(FormatIntList({7}, "{", ','), "{7");

  // The buffer holds 2047 characters: longer text is cut, and a cut path is a failure.
  const std::string fits(2047, 'a');
  const std::string tooLong(2048, 'a');
  EXPECT_EQ(FormatString("%s", fits.c_str()), fits);
  // FormatString cuts silently: of 2048 characters the first 2047 come back. Callers that must
  // notice the loss need TryFormatString.
  EXPECT_EQ(FormatString("%s", tooLong.c_str()), fits);
  std::string out = "unchanged";
  EXPECT_TRUE(TryFormatString(out, "%s", fits.c_str()));
  EXPECT_EQ(out, fits);
  out = "unchanged";
  EXPECT_FALSE(TryFormatString(out, "%s%s", "/tmp/", tooLong.c_str()));
  // On failure the output keeps its old text, so a caller never sees half a path.
  EXPECT_EQ(out, "unchanged");
}

TEST(ProcessUtilities, NumbersIgnoreTheHostLocale) {
  const char* names[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "de_DE"};
  // Copied into a string, since the text setlocale returns can be overwritten by the next call.
  const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
  const char* found = nullptr;
  for (const char* name : names) {
    // setlocale returns null and changes nothing when a locale is not installed; the first name
    // that works stays active for the formatting below.
    if (std::setlocale(LC_NUMERIC, name)) {
      found = name;
      break;
    }
  }
  if (!found) GTEST_SKIP() << "no locale with a decimal comma is installed";
  const std::string text = FormatDouble(0.5);
  std::string position;
  FormatPositionText(position, 0.5, 1, 2, nullptr);
  // Restored before the checks, so neither they nor later tests run with a decimal comma.
  std::setlocale(LC_NUMERIC, saved.c_str());
  EXPECT_EQ(text, "0.5");
  EXPECT_EQ(position, "0.5    1     2");
}

TEST(ProcessUtilities, PositionAndDirectionTexts) {
  std::string text = "pos:";
  // The text is appended to what the string already holds, and the same string is returned.
  EXPECT_EQ(&FormatPositionText(text, 1, 1.0 / 3, -2, nullptr), &text);
  // The gaps are uneven: a position has four spaces after x and five after y, while a direction
  // has four after both.
  EXPECT_EQ(text, "pos:1    0.3333333333333333     -2");
  text.clear();
  FormatDirectionText(text, 0, 0, 1, nullptr);
  EXPECT_EQ(text, "0    0    1");

  // The identity moves nothing, not even by renormalising.
  text.clear();
  FormatDirectionText(text, 0, 0, 2, &Xform::Identity());
  EXPECT_EQ(text, "0    0    2");

  Xform x;
  Xform::SetRotationAngle(x, Vec(0, 0, 1), std::numbers::pi);
  x.t[0] = 10;
  text.clear();
  FormatPositionText(text, 1, 0, 0, &x);
  // Half a turn takes x = 1 to -1, and the shift of 10 gives 9. The tiny y is the sine of pi in
  // doubles, printed as it is rather than rounded to 0.
  EXPECT_EQ(text, "9    1.224646799147353e-16     0");
  text.clear();
  FormatDirectionText(text, 0, 0, 2, &x);
  // A direction ignores the shift, and with a real transform its length of 2 is brought to 1,
  // unlike with the identity above.
  EXPECT_EQ(text, "0    0    1");
}

TEST(ProcessUtilities, SplitString) {
  struct Case {
    std::string text;
    std::string delimiter;
    bool keepEmpty;
    std::vector<std::string> parts;
  };
  // An empty delimiter or an empty text gives no parts, even when empty parts are kept. In aaa
  // split at aa, the match at the start leaves an empty part before it and a after it.
  const Case cases[] = {
      {"a,,b", ",", false, {"a", "b"}},
      {"a,,b", ",", true, {"a", "", "b"}},
      {"a,,b", "", true, {}},
      {"", ",", true, {}},
      {"abc", ",", false, {"abc"}},
      {",a,", ",", true, {"", "a", ""}},
      {"aaa", "aa", true, {"", "a"}},  // occurrences do not overlap
      {"x::y::z", "::", false, {"x", "y", "z"}},
  };
  for (const Case& c : cases) {
    // The list starts with one element to show that parts are appended and that the returned count
    // is the full size of the list.
    std::vector<std::string> parts = {"before"};
    const int32_t count = SplitString(c.text, c.delimiter, parts, c.keepEmpty);
    std::vector<std::string> expected = {"before"};
    expected.insert(expected.end(), c.parts.begin(), c.parts.end());
    EXPECT_EQ(parts, expected) << c.text << " at " << c.delimiter;
    EXPECT_EQ(count, static_cast<int32_t>(expected.size()));  // earlier elements count too
  }
}

TEST(ProcessUtilities, SplitPath) {
  struct Case {
    const char* path;
    const char* folder;
    const char* baseName;
    const char* extension;
  };
  // The last slash or backslash ends the folder, and the last dot after it starts the extension. A
  // dot that begins the name, or one inside a folder, does not count. A path without a separator
  // gives three empty strings.
  const Case cases[] = {
      {"C:\\dir\\file.tar.gz", "C:\\dir\\", "file.tar", ".gz"},
      {"/x/.hidden", "/x/", ".hidden", ""},
      {"name.txt", "", "", ""},
      {"/a.b/c", "/a.b/", "c", ""},
      {"/a\\b/c.q_t", "/a\\b/", "c", ".q_t"},
      {"/dir/", "/dir/", "", ""},
  };
  for (const Case& c : cases) {
    // Filled in advance, so an output that should be empty must really be written.
    std::string folder = "x";
    std::string baseName = "x";
    std::string extension = "x";
    SplitPath(c.path, &folder, &baseName, &extension);
    EXPECT_EQ(folder, c.folder) << c.path;
    EXPECT_EQ(baseName, c.baseName) << c.path;
    EXPECT_EQ(extension, c.extension) << c.path;
  }
  std::string extension;
  SplitPath("/d/f.xml", nullptr, nullptr, &extension);
  EXPECT_EQ(extension, ".xml");
}

TEST(ProcessUtilities, TempFilePathFromTheEnvironment) {
  struct Case {
    const char* zemTemp;
    const char* tmp;
    const char* path;
  };
  // ZEM_TEMP wins over TMP, and an empty value counts as unset for both. With neither, the bare
  // file name comes back.
  const Case cases[] = {
      {"/var/zem", "/tmp", "/var/zem/f.xml"},
      {nullptr, "/tmp", "/tmp/f.xml"},
      {"", "/tmp", "/tmp/f.xml"},  // an empty folder would mean the root
      {nullptr, nullptr, "f.xml"},
      {"", "", "f.xml"},
  };
  for (const Case& c : cases) {
    ScopedEnv zemTemp("ZEM_TEMP", c.zemTemp);
    ScopedEnv tmp("TMP", c.tmp);
    EXPECT_EQ(GetTempFilePath("f.xml"), c.path);
  }
  ScopedEnv set("ZEM_TEST_VALUE", "v");
  EXPECT_STREQ(GetEnvironmentValue("ZEM_TEST_VALUE"), "v");
  // This object remembers v from the one above; on leaving, it restores v first and then the other
  // restores the state before the test.
  ScopedEnv unset("ZEM_TEST_VALUE", nullptr);
  EXPECT_EQ(GetEnvironmentValue("ZEM_TEST_VALUE"), nullptr);
}

TEST(ProcessUtilities, SolverLibraryVersionTable) {
  struct Case {
    int32_t version;
    int32_t expected;
  };
  // A version takes the entry of the highest threshold it reaches: 1500 gives 510301, but 1499
  // still belongs to the band from 1400 and gives 500201. The rows mostly test both ends of a
  // band, so a moved threshold shows up. Zero and negative versions give 0.
  const Case cases[] = {
      {1503, 510301}, {1500, 510301}, {1499, 500201}, {1400, 500201}, {1307, 490401},
      {1204, 490101}, {1110, 470201}, {1009, 460201}, {1000, 460201}, {999, 440604},
      {809, 440604},  {808, 440603},  {807, 440603},  {806, 440602},  {804, 440602},
      {803, 440601},  {800, 440601},  {704, 430401},  {700, 430401},  {609, 430103},
      {608, 430103},  {607, 430102},  {603, 430102},  {602, 430101},  {600, 430101},
      {505, 411002},  {501, 411002},  {500, 411001},  {404, 410103},  {403, 410103},
      {402, 410101},  {400, 410101},  {302, 401002},  {301, 401001},  {300, 400301},
      {299, 380603},  {203, 380603},  {202, 380602},  {201, 38003},   {2, 38003},
      {1, 38001},     {0, 0},         {-5, 0},
  };
  // Never the current version here, so the environment plays no part.
  for (const Case& c : cases) EXPECT_EQ(GetSolverLibraryVersion(c.version, 1600), c.expected);

  int32_t major = 0;
  int32_t minor = 0;
  // Starts at -1 because the expected value is 0, which an unwritten variable could otherwise
  // match.
  int32_t patch = -1;
  GetProgramVersion(major, minor, patch);
  EXPECT_EQ(major, 15);
  EXPECT_EQ(minor, 101);
  EXPECT_EQ(patch, 0);
}

// Each case runs in a fresh process, since the override is read once per process.
TEST(ProcessUtilitiesDeathTest, SolverVersionOverrideIsReadOnce) {
  // In this style the child starts the test program anew and runs up to its own case, so statics
  // from earlier calls in the parent are not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  struct Case {
    const char* value;  // null: unset
    const char* expected;
  };
  // The three numbers are two calls with the current version and one with another version. The
  // override affects the first two. Empty and negative values fall back to the table, text without
  // digits reads as 0, trailing characters are ignored, and too large a number stops at
  // 2147483647.
  const Case cases[] = {
      {nullptr, "510301 510301 510301"},
      {"", "510301 510301 510301"},
      {"77", "77 77 510301"},
      {"-1", "510301 510301 510301"},
      {"abc", "0 0 510301"},
      {" +42x", "42 42 510301"},
      {"99999999999", "2147483647 2147483647 510301"},
  };
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          c.value ? setenv("ZEM_DEBUG_TESK_VERSION", c.value, 1)
                  : unsetenv("ZEM_DEBUG_TESK_VERSION");
          // Another version first: that call must not read the environment.
          const int32_t other = GetSolverLibraryVersion(1500, 1600);
          const int32_t first = GetSolverLibraryVersion(1600, 1600);
          setenv("ZEM_DEBUG_TESK_VERSION", "12345", 1);
          const int32_t second = GetSolverLibraryVersion(1600, 1600);
          std::fprintf(stderr, "versions %d %d %d\n", first, second, other);
          std::exit(0);
        },
        ::testing::ExitedWithCode(0), std::string("versions ") + c.expected + "\n")
        << (c.value ? c.value : "unset");
  }
}

TEST(ProcessUtilities, Timers) {
  EXPECT_EQ(Timer::Frequency(), 1000000000u);
  double timer = -1;
  Timer::Start(timer);
  EXPECT_GE(timer, 0.0);
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  const double elapsed = Timer::ElapsedSeconds(timer);
  // The limit is 1 ms under the sleep to allow for clock granularity, and the upper limit is wide
  // so that a busy machine does not fail the test.
  EXPECT_GE(elapsed, 0.019);
  EXPECT_LT(elapsed, 5.0);
  EXPECT_GE(Timer::Now(), timer);

  // The total is shared by the process and may already hold time, so the change is checked rather
  // than the value.
  const double before = Timer::TotalSeconds();
  Timer::AddElapsedToTotal(timer);
  EXPECT_GE(Timer::TotalSeconds() - before, 0.019);

  const ScopedTimer scoped(3, "KWM_FACE_change(f:2)");
  EXPECT_EQ(scoped.GetId(), 3);
  EXPECT_EQ(scoped.GetName(), "KWM_FACE_change(f:2)");
  // Exact equality holds because nothing is added to the total between the construction and this
  // line.
  EXPECT_EQ(scoped.GetTotalAtStart(), Timer::TotalSeconds());
  EXPECT_GE(scoped.GetStart(), timer);

  Stopwatch watch;
  EXPECT_EQ(watch.GetTotalSeconds(), 0.0);
  watch.Stop();  // never started: nothing to add
  EXPECT_EQ(watch.GetTotalSeconds(), 0.0);
  for (int i = 0; i < 2; ++i) {
    watch.Start();
    EXPECT_TRUE(watch.IsRunning());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    watch.Stop();
  }
  EXPECT_FALSE(watch.IsRunning());
  // Two runs of 10 ms add up; if Start cleared the total, just the last 10 ms would remain and
  // this would fail.
  EXPECT_GE(watch.GetTotalSeconds(), 0.019);
  EXPECT_LT(watch.GetTotalSeconds(), 5.0);
  watch.Reset();
  EXPECT_EQ(watch.GetTotalSeconds(), 0.0);

  // The process-wide one was made at load time and works the same.
  EXPECT_FALSE(ProcessStopwatch.IsRunning());
  ProcessStopwatch.Start();
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ProcessStopwatch.Stop();
  EXPECT_GT(ProcessStopwatch.GetTotalSeconds(), 0.0);
  // Leaves the shared stopwatch at zero for whatever uses it next.
  ProcessStopwatch.Reset();
}
