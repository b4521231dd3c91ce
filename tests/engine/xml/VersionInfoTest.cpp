// The version and machine information a document made for writing starts with.
#include <zem/StaticData.h>

#include "SnapshotTestSupport.h"
#include "foundation/ProcessUtilities.h"
#include "xml/MachineInfo.h"

#if __has_include(<kwm/kwm.h>)
#include <kwm/kwm.h>
#define ZEM_TEST_HAVE_KWM 1
#endif

namespace snapshottest {
namespace {

// Fixture for tests that read the header a SnapshotXMLIO holds as soon as it is constructed. Two
// process-wide engine settings are saved before a test and put back after it, since one test here
// changes both and later tests in the same process would otherwise start from its values.
class VersionInfo : public KernelSessionTest {
 protected:
  void SetUp() override {
    KernelSessionTest::SetUp();
    m_allow = ZEM::StaticData::GetAllowMultipleInteractions();
    m_check = ZEM::StaticData::GetCheckArgumentsDefault();
  }
  void TearDown() override {
    // The settings go back before the base class tears down, the reverse of the order in SetUp.
    ZEM::StaticData::SetAllowMultipleInteractions(m_allow);
    ZEM::StaticData::SetCheckArgumentsDefault(m_check);
    KernelSessionTest::TearDown();
  }
  // Lists the direct children in document order and keeps repeated names, so one comparison checks
  // names, order and number together.
  static std::vector<std::string> ChildNames(const XmlNodeRef& node) {
    std::vector<std::string> names;
    for (int i = 0; i < GetChildCount(node); ++i) names.push_back(GetName(GetChildNode(node, i)));
    return names;
  }
  static std::string Attribute(const XmlNodeRef& node, const char* name) {
    const char* value = GetAttribute(node, name);
    // A std::string must not be built from a null pointer, so a missing attribute becomes a marker
    // text and shows up as an ordinary mismatch.
    return value != nullptr ? value : "(none)";
  }
  bool m_allow = false;
  bool m_check = true;
};

TEST_F(VersionInfo, ElementsInOrderWithTheEnginesVersion) {
  SnapshotXMLIO io;
  const XmlNodeRef root = io.GetRoot();
  int count = 0, speed = 0;
  std::string name, identifier, vendor;
  // The answer decides below whether a CPUInfo element is expected at all, so the test holds on
  // machines where the processor can't be read.
  const bool haveCpu = GetProcessorInfo(count, speed, name, identifier, vendor);
  // The order is exact. With processor data, CPUInfo goes in at index 1, between Info and
  // ZEMVersion.
  std::vector<std::string> expected = {"Info", "ZEMVersion", "ComponentVersion",
                                       "ComponentVersion", "ComponentVersion", "ZEMOptions"};
  // Linux executables carry no version resources, so no "ModuleInfo".
  if (haveCpu) expected.insert(expected.begin() + 1, "CPUInfo");
  EXPECT_EQ(ChildNames(root), expected);

  const XmlNodeRef version = GetChildNode(root, "ZEMVersion", nullptr);
  // These values are literals rather than answers from the running machine, so the header must
  // state them wherever the test runs.
  EXPECT_EQ(Attribute(version, "major"), "15");
  EXPECT_EQ(Attribute(version, "minor"), "3");
  EXPECT_EQ(Attribute(version, "build"), "16");
  EXPECT_EQ(Attribute(version, "date"), "2/19/2020 11:02:58 AM");
  EXPECT_EQ(Attribute(version, "buildType"), "RELEASE");
  EXPECT_EQ(Attribute(version, "platform"), "Win64");

  const XmlNodeRef info = GetChildNode(root, "Info", nullptr);
  EXPECT_EQ(Attribute(info, "os"), GetOperatingSystemText());
  EXPECT_EQ(Attribute(info, "node"), GetComputerNameText());
  EXPECT_EQ(Attribute(info, "appName"), GetExecutableName());
  if (haveCpu) {
    const XmlNodeRef cpu = GetChildNode(root, "CPUInfo", nullptr);
    EXPECT_EQ(Attribute(cpu, "count"), std::to_string(count));
    EXPECT_EQ(Attribute(cpu, "vendor"), vendor);
  }
}

TEST_F(VersionInfo, ComponentVersionsAreTheLibrariesAnswers) {
  // Starting at -1 makes a number the call leaves unset stand out in a comparison.
  int kernel[3] = {-1, -1, -1};
  ASSERT_EQ(LX_SESSION_ask_kernel_version(&kernel[0], &kernel[1], &kernel[2]), 0);
  // Without the KWM header nothing fills this array, and the KWM row then expects 0, 0 and 0.
  int toolkit[3] = {0, 0, 0};
#ifdef ZEM_TEST_HAVE_KWM
  ASSERT_EQ(KWM_SESSION_ask_version(&toolkit[0], &toolkit[1], &toolkit[2]), 0);
#endif
  int32_t solver[3];
  GetProgramVersion(solver[0], solver[1], solver[2]);
  // The rows stand in document order, because the loop below meets the same-named elements one
  // after another.
  const std::pair<const char*, const int*> rows[] = {
      {"Lithocore", kernel}, {"KWM", toolkit}, {"TESK", reinterpret_cast<const int*>(solver)}};

  SnapshotXMLIO io;
  // Shared by all searches of the loop: a successful search moves it past the element found.
  // Resetting it inside the loop would find the Lithocore element three times.
  int position = 0;
  for (const auto& [name, triple] : rows) {
    const XmlNodeRef component = GetChildNode(io.GetRoot(), "ComponentVersion", &position);
    ASSERT_TRUE(component) << name;
    EXPECT_EQ(Attribute(component, "name"), name);
    EXPECT_EQ(Attribute(component, "major"), std::to_string(triple[0])) << name;
    EXPECT_EQ(Attribute(component, "minor"), std::to_string(triple[1])) << name;
    EXPECT_EQ(Attribute(component, "build"), std::to_string(triple[2])) << name;
  }
  // The loop compares the solver numbers with the same function's answer, so it would accept any
  // version. These two checks pin it to 15.101.
  EXPECT_EQ(solver[0], 15);
  EXPECT_EQ(solver[1], 101);
}

TEST_F(VersionInfo, FrontOptionsAndWithheldNames) {
  // The settings must be in place before the SnapshotXMLIO is constructed, as that is when the
  // header takes them. The two values differ so that attributes written the wrong way round would
  // fail.
  ZEM::StaticData::SetAllowMultipleInteractions(true);
  ZEM::StaticData::SetCheckArgumentsDefault(false);
  SetWriteUserAndComputerNames(false);
  SnapshotXMLIO io;
  // The fixture doesn't save this switch, so it is turned on again here. The checks below still
  // see "Unknown", because the header was filled before this call.
  SetWriteUserAndComputerNames(true);
  const XmlNodeRef options = GetChildNode(io.GetRoot(), "ZEMOptions", nullptr);
  EXPECT_EQ(Attribute(options, "allowMultipleInteractions"), "true");
  EXPECT_EQ(Attribute(options, "checkArguments"), "false");
  const XmlNodeRef info = GetChildNode(io.GetRoot(), "Info", nullptr);
  EXPECT_EQ(Attribute(info, "user"), "Unknown");
  EXPECT_EQ(Attribute(info, "node"), "Unknown");
}

TEST_F(VersionInfo, ASavedHeaderReadsBackWithoutChangingTheDocument) {
  TempFolder folder;
  const std::string path = folder.File("v.xml");
  {
    SnapshotXMLIO out;
    ASSERT_TRUE(out.SaveToFile(path.c_str(), false));
  }
  SnapshotXMLIO in;  // its own header is replaced by the file's tree
  ASSERT_TRUE(in.Load(path.c_str(), "ZEMXML"));
  const std::string before = RootText(in);
  // On a loaded document the call reads the header instead of building one, so the tree text must
  // be the same before and after and no ids may be registered.
  in.DoVersionInfo();
  EXPECT_EQ(RootText(in), before);
  EXPECT_TRUE(in.GetIdMap().empty());
  // The walk above used the running indexes: the next reader call still finds the first one.
  ASSERT_TRUE(in.BeginElement("ComponentVersion", 0));
  std::string name;
  // Reads the name of the element just begun, so it depends on BeginElement having succeeded.
  // Lithocore is the first of the three components.
  in.DoIOName(name);
  EXPECT_EQ(name, "Lithocore");
}

}  // namespace
}  // namespace snapshottest
