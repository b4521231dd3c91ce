// The version and machine information at the head of a document the engine writes.
#include <zem/StaticData.h>

#include <string>

#include "foundation/ProcessUtilities.h"
#include "kernel/LXUtils.h"
#include "xml/MachineInfo.h"
#include "xml/SnapshotXMLIO.h"

#if __has_include(<kwm/kwm.h>)
#include <kwm/kwm.h>
// Decides whether the toolkit is asked for its version at all; without the header the numbers stay
// 0, 0, 0.
#define ZEM_HAVE_KWM_VERSION 1
#endif

namespace ZEMUNIT015 {

namespace {

void AskToolkitVersion(int version[3]) {
  version[0] = version[1] = version[2] = 0;
#ifdef ZEM_HAVE_KWM_VERSION
  // Separate locals keep the caller's zeros intact when the call returns anything but 0.
  int major = 0, minor = 0, build = 0;
  if (KWM_SESSION_ask_version(&major, &minor, &build) == 0) {
    version[0] = major;
    version[1] = minor;
    version[2] = build;
  }
#endif
}

// The numbers are copied because DoIO takes references and overwrites them when reading, while the
// caller's array is const. EndElement runs only if the element was entered; otherwise it would
// close the caller's element.
void DoIOComponentVersion(SnapshotXMLIO& io, const char* name, const int version[3]) {
  const bool entered = io.BeginElement("ComponentVersion", -1);
  io.DoIOName(name);
  int major = version[0], minor = version[1], build = version[2];
  io.DoIO("major", major);
  io.DoIO("minor", minor);
  io.DoIO("build", build);
  if (entered) io.EndElement(true, true);
}

}  // namespace

// The same sequence of calls writes and reads the block, so a change in element order or names
// affects both directions.
void SnapshotXMLIO::DoVersionInfo() {
  const bool writing = !IsReading();
  // Read back, every value below is informative only and dropped.
  {
    // The machine is queried for these texts only when writing; a read starts from empty strings.
    std::string dateTime = writing ? GetDateTimeText() : std::string();
    std::string os = writing ? GetOperatingSystemText() : std::string();
    std::string user = writing ? GetUserNameText() : std::string();
    std::string node = writing ? GetComputerNameText() : std::string();
    std::string appName = writing ? GetExecutableName() : std::string();
    const bool entered = BeginElement("Info", -1);
    DoIO("dateTime", dateTime);
    DoIO("os", os);
    DoIO("user", user);
    DoIO("node", node);
    DoIO("appName", appName);
    if (entered) EndElement(true, true);
  }
  {
    int count = 0, speedMHz = 0;
    std::string name, identifier, vendor;
    // Asked in both directions: if the processor cannot be queried, no "CPUInfo" element is
    // written, and on reading an existing one is not entered.
    if (GetProcessorInfo(count, speedMHz, name, identifier, vendor)) {
      const bool entered = BeginElement("CPUInfo", -1);
      DoIO("count", count);
      DoIO("speedMHz", speedMHz);
      DoIO("name", name);
      DoIO("identifier", identifier);
      DoIO("vendor", vendor);
      if (entered) EndElement(true, true);
    }
  }
  AddNewline();
  {
    // Copies, since DoIO needs variables it can assign to when reading.
    int major = kEngineVersionMajor, minor = kEngineVersionMinor, build = kEngineVersionBuild;
    std::string buildType = GetBuildTypeText();
    std::string platform = GetPlatformText();
    const bool entered = BeginElement("ZEMVersion", -1);
    DoIO("major", major);
    DoIO("minor", minor);
    DoIO("build", build);
    DoIO("date", kEngineBuildDate);  // write mode only
    DoIO("buildType", buildType);
    DoIO("platform", platform);
    if (entered) EndElement(true, true);
  }
  AddNewline();
  {
    // Zeros stand when the kernel does not answer.
    int32_t kernel[3] = {0, 0, 0};
    int toolkit[3], solver[3];
    LXUtils().SessionAskKernelVersion(kernel);
    AskToolkitVersion(toolkit);
    GetProgramVersion(solver[0], solver[1], solver[2]);
    // The three elements share one name and are told apart by order, as index -1 takes the next
    // child each time. Reading therefore has to keep the order of writing.
    DoIOComponentVersion(*this, "Lithocore", kernel);
    DoIOComponentVersion(*this, "KWM", toolkit);
    DoIOComponentVersion(*this, "TESK", solver);
  }
  AddNewline();
  AddNewline();
  DoIOModuleInfo(*this, nullptr, 0);
  AddNewline();
  {
    // Locals again: reading changes these copies and leaves the session's own settings alone.
    bool allowMultiple = ZEM::StaticData::GetAllowMultipleInteractions();
    bool checkArguments = ZEM::StaticData::GetCheckArgumentsDefault();
    const bool entered = BeginElement("ZEMOptions", -1);
    DoIO("allowMultipleInteractions", allowMultiple, false);
    DoIO("checkArguments", checkArguments, true);
    if (entered) EndElement(true, true);
  }
  AddNewline();
}

// The number counts only together with a name: "abc" and 12 give "abc12", "abc" and 0 give "abc".
// With a null name the number is ignored, the query gets null and "moduleName" is passed as an
// empty text.
void DoIOModuleInfo(SnapshotXMLIO& io, const char* moduleName, int number) {
  std::string module;
  if (moduleName != nullptr) {
    module = moduleName;
    if (number != 0) module += std::to_string(number);
  }
  std::string productName, version;
  // Returning before BeginElement leaves no empty element behind. The query also runs when
  // reading, so the values found here are then replaced by those in the document.
  if (!GetModuleVersionInfo(productName, version, moduleName != nullptr ? module.c_str() : nullptr)) {
    return;
  }
  const bool entered = io.BeginElement("ModuleInfo", -1);
  io.DoIO("moduleName", module);
  io.DoIO("productName", productName);
  io.DoIO("version", version);
  if (entered) io.EndElement(true, true);
}

}  // namespace ZEMUNIT015
