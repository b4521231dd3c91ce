/*
 * Answers questions about the running machine and process from uname, the user database and /proc,
 * as texts ready to be stored. The queries are independent of one another, except that the user
 * and computer names share one switch, tested before the system is asked, so the switch must be
 * set before those two are called. The processor query scans "key : value" lines and takes its
 * details from the first processor only.
 */
#include "xml/MachineInfo.h"

#include <pwd.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <vector>

namespace ZEMUNIT015 {

namespace {

const char kUnknown[] = "Unknown";

// Shared by the whole process and not locked, so set it before other threads ask for names.
bool g_writeUserAndComputerNames = true;

std::string Trimmed(const std::string& s) {
  const size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const size_t last = s.find_last_not_of(" \t\r\n");
  return s.substr(first, last - first + 1);
}

// The integer part of a decimal text; nothing when it does not start with digits or does not
// fit an int.
bool ReadLeadingInt(const std::string& text, int& value) {
  int v = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  // Parsing stops at the first character that is not part of an integer: "2893.202" gives 2893. On
  // failure `value` is left alone, so the caller's fallback survives.
  if (error != std::errc() || end == text.data()) return false;
  value = v;
  return true;
}

}  // namespace

std::string GetDateTimeText() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local) == nullptr) return {};
  char buffer[1024];
  const size_t n = std::strftime(buffer, sizeof buffer, "%d-%b-%y %X %z", &local);
  // strftime returns 0 when the text does not fit, which makes this an empty string.
  return std::string(buffer, n);
}

// Stands for the Windows version test (VerifyVersionInfoW): the kernel's name and release.
std::string GetOperatingSystemText() {
  utsname names{};
  if (uname(&names) != 0) return kUnknown;
  return std::string(names.sysname) + " " + names.release;
}

// Stands for GetUserNameA.
std::string GetUserNameText() {
  if (!g_writeUserAndComputerNames) return kUnknown;
  // The strings that `entry` points to are stored in this buffer, so it must live until pw_name
  // has been copied.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  std::string name;
  // A user without an entry is reported as success with a null `found`, so both are tested before
  // the USER variable is tried.
  if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
    name = found->pw_name;
  } else if (const char* user = std::getenv("USER")) {
    name = user;
  }
  // The name had to fit a buffer of 1024 characters.
  return (name.empty() || name.size() >= 1024) ? kUnknown : name;
}

// Stands for GetComputerNameA.
std::string GetComputerNameText() {
  if (!g_writeUserAndComputerNames) return kUnknown;
  utsname names{};
  if (uname(&names) != 0) return kUnknown;
  const std::string node = names.nodename;
  // A name of 15 characters is returned, one of 16 is not.
  return (node.empty() || node.size() >= 16) ? kUnknown : node;
}

// Stands for GetModuleFileNameA of the process.
std::string GetExecutableName() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return exe.filename().string();
}

std::string GetBuildTypeText() { return "RELEASE"; }

std::string GetPlatformText() { return "Win64"; }

std::string GetFullPath(const char* name) {
  if (name == nullptr) return {};
  std::error_code error;
  const std::filesystem::path full = std::filesystem::absolute(name, error);
  if (error) return {};
  // Dots are resolved in the text alone, without following links: "/a/b/../c" becomes "/a/c".
  std::string text = full.lexically_normal().string();
  return text.size() >= 1024 ? std::string() : text;
}

void SetWriteUserAndComputerNames(bool write) { g_writeUserAndComputerNames = write; }
bool GetWriteUserAndComputerNames() { return g_writeUserAndComputerNames; }

bool GetProcessorInfoFrom(const char* path, int& count, int& speedMHz, std::string& name,
                          std::string& identifier, std::string& vendor) {
  // The fallbacks.
  vendor = identifier = name = kUnknown;
  count = speedMHz = 0;
  // The source.
  std::ifstream in(path != nullptr ? path : "");
  if (!in) return false;
  // Count the processors; the fields come from the first one only.
  std::string family, model, stepping;
  std::string line;
  while (std::getline(in, line)) {
    const size_t colon = line.find(':');
    if (colon == std::string::npos) continue;
    const std::string key = Trimmed(line.substr(0, colon));
    const std::string value = Trimmed(line.substr(colon + 1));
    if (key == "processor") {
      // Counting before the fields are read makes `count` 1 exactly while the first processor's
      // lines pass.
      ++count;
      continue;
    }
    // An empty value is skipped so that it does not replace "Unknown".
    if (count != 1 || value.empty()) continue;
    if (key == "cpu MHz")
      ReadLeadingInt(value, speedMHz);
    else if (key == "model name")
      name = value;
    else if (key == "vendor_id")
      vendor = value;
    else if (key == "cpu family")
      family = value;
    else if (key == "model")
      model = value;
    else if (key == "stepping")
      stepping = value;
  }
  // The identifier is built only from all three parts, for example "Family 6 Model 85 Stepping 7";
  // otherwise it stays "Unknown".
  if (!family.empty() && !model.empty() && !stepping.empty()) {
    identifier = "Family " + family + " Model " + model + " Stepping " + stepping;
  }
  // A readable file without a "processor" line also counts as no information.
  return count > 0;
}

bool GetProcessorInfo(int& count, int& speedMHz, std::string& name, std::string& identifier,
                      std::string& vendor) {
  return GetProcessorInfoFrom("/proc/cpuinfo", count, speedMHz, name, identifier, vendor);
}

// Stands for the version resources (GetFileVersionInfoSizeA, GetFileVersionInfoA).
bool GetModuleVersionInfo(std::string& /*productName*/, std::string& /*version*/,
                          const char* /*moduleFile*/) {
  return false;
}

}  // namespace ZEMUNIT015
