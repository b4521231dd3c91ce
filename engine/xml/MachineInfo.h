// Where and with what a document was made: date, operating system, user and computer, the
// executable, the processor, and the engine's own version. These are the Linux equivalents of
// the Windows services the snapshot header was defined with; each query returns a new text and
// never fails, falling back to "Unknown" (or an empty text where noted).
#pragma once

#include <string>

namespace ZEMUNIT015 {

// The engine's version as snapshots record it.
inline constexpr int kEngineVersionMajor = 15;
inline constexpr int kEngineVersionMinor = 3;
inline constexpr int kEngineVersionBuild = 16;
inline constexpr const char* kEngineBuildDate = "2/19/2020 11:02:58 AM";

// Local date and time as strftime "%d-%b-%y %X %z".
std::string GetDateTimeText();
// The kernel's name and release ("Linux 6.1.0-..."), or "Unknown".
std::string GetOperatingSystemText();
// The effective user's name, or "Unknown" (also when names are withheld, below).
std::string GetUserNameText();
// The host name, or "Unknown" when it cannot be read or has 16 or more characters (the
// length the snapshot header has always allowed); also when names are withheld.
std::string GetComputerNameText();
// The executable's file name without its folders; empty when it cannot be found.
std::string GetExecutableName();
std::string GetBuildTypeText();  // "RELEASE"
std::string GetPlatformText();   // "Win64", as snapshots have always recorded it
// The absolute, normalised form of `name`, which need not exist; empty for a null name or a
// result of 1024 characters or more.
std::string GetFullPath(const char* name);

// Whether user and computer names go into documents; on by default. Off, both read "Unknown",
// for hosts that must not write personal data into files they hand on.
void SetWriteUserAndComputerNames(bool write);
bool GetWriteUserAndComputerNames();

// The processors: their number, the first one's speed, name, identifier and vendor, read from
// /proc/cpuinfo. The texts start as "Unknown" and the numbers as 0, and a field the system does
// not give keeps that value; false when there is no processor information to read.
bool GetProcessorInfo(int& count, int& speedMHz, std::string& name, std::string& identifier,
                      std::string& vendor);
// The same from another file of that form.
bool GetProcessorInfoFrom(const char* path, int& count, int& speedMHz, std::string& name,
                          std::string& identifier, std::string& vendor);

// Product name and version from the version resources of `moduleFile` (the executable when
// null). Linux executables carry no such resources: always false, the outputs untouched.
bool GetModuleVersionInfo(std::string& productName, std::string& version, const char* moduleFile);

}  // namespace ZEMUNIT015
