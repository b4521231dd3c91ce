// Version and machine information: the Linux sources of each text and their fallbacks.
#include <gtest/gtest.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "xml/MachineInfo.h"

namespace ZEMUNIT015::test {
namespace {

TEST(MachineInfo, DateTimeHasTheSnapshotForm) {
  EXPECT_TRUE(std::regex_match(GetDateTimeText(),
                               std::regex(R"(\d\d-[A-Z][a-z]{2}-\d\d \d\d:\d\d:\d\d [+-]\d{4})")))
      << GetDateTimeText();
}

TEST(MachineInfo, SystemUserAndComputer) {
  utsname names{};
  ASSERT_EQ(uname(&names), 0);
  EXPECT_EQ(GetOperatingSystemText(), std::string(names.sysname) + " " + names.release);
  const std::string node = names.nodename;
  EXPECT_EQ(GetComputerNameText(), node.size() < 16 ? node : "Unknown");
  EXPECT_FALSE(GetUserNameText().empty());
  SetWriteUserAndComputerNames(false);
  EXPECT_EQ(GetUserNameText(), "Unknown");
  EXPECT_EQ(GetComputerNameText(), "Unknown");
  SetWriteUserAndComputerNames(true);
  EXPECT_TRUE(GetWriteUserAndComputerNames());
}

TEST(MachineInfo, ExecutableAndFixedTexts) {
  EXPECT_EQ(GetExecutableName(), "test_engine_xml");
  EXPECT_EQ(GetBuildTypeText(), "RELEASE");
  EXPECT_EQ(GetPlatformText(), "Win64");
  std::string product = "p", version = "v";
  EXPECT_FALSE(GetModuleVersionInfo(product, version, nullptr)) << "no version resources";
  EXPECT_EQ(product + version, "pv");
}

TEST(MachineInfo, FullPathOfNamesThatNeedNotExist) {
  const std::string cwd = std::filesystem::current_path().string();
  EXPECT_EQ(GetFullPath("no/such/../file.xml"), cwd + "/no/file.xml");
  EXPECT_EQ(GetFullPath("/a/./b/../c"), "/a/c");
  EXPECT_EQ(GetFullPath(nullptr), "");
  EXPECT_EQ(GetFullPath(std::string(1100, 'x').c_str()), "") << "1024 characters or more";
}

TEST(MachineInfo, ProcessorInformation) {
  const std::string path =
      (std::filesystem::temp_directory_path() / ("zem_cpuinfo_" + std::to_string(getpid())))
          .string();
  std::ofstream(path) << "processor\t: 0\nvendor_id\t: SampleVendor\ncpu family\t: 6\n"
                         "model\t\t: 85\nmodel name\t: Sample CPU @ 2.40GHz\nstepping\t: 7\n"
                         "cpu MHz\t\t: 2400.998\n\nprocessor\t: 1\nvendor_id\t: Other\n"
                         "cpu MHz\t\t: 1200.000\n";
  int count = -1, speed = -1;
  std::string name, identifier, vendor;
  EXPECT_TRUE(GetProcessorInfoFrom(path.c_str(), count, speed, name, identifier, vendor));
  EXPECT_EQ(count, 2);
  EXPECT_EQ(speed, 2400);
  EXPECT_EQ(name, "Sample CPU @ 2.40GHz");
  EXPECT_EQ(identifier, "Family 6 Model 85 Stepping 7");
  EXPECT_EQ(vendor, "SampleVendor") << "from the first processor only";

  std::ofstream(path) << "processor\t: 0\nBogoMIPS\t: 50.00\ncpu MHz\t\t: fast\n";
  EXPECT_TRUE(GetProcessorInfoFrom(path.c_str(), count, speed, name, identifier, vendor));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(speed, 0);
  EXPECT_EQ(name + identifier + vendor, "UnknownUnknownUnknown") << "missing fields keep them";
  std::filesystem::remove(path);

  EXPECT_FALSE(GetProcessorInfoFrom(path.c_str(), count, speed, name, identifier, vendor));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(name, "Unknown");
  // This machine's own answer has the same shape.
  if (GetProcessorInfo(count, speed, name, identifier, vendor)) {
    EXPECT_GE(count, 1);
  }
}

}  // namespace
}  // namespace ZEMUNIT015::test
