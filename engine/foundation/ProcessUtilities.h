// Small services the whole engine shares: the environment, temporary paths, comparing,
// formatting and splitting text, sleeping, and the versions of the constraint-solver library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/TextCompare.h"

namespace ZEMUNIT015 {

class Xform;

// Environment and files.

// The value of the environment variable, or null when it is not set.
const char* GetEnvironmentValue(const char* name);
// The folder named by ZEM_TEMP, else by TMP, then "/" and the file name; the file name alone
// when neither names a folder (an empty value counts as unset). The folder is not tested.
std::string GetTempFilePath(const std::string& fileName);
// The calling thread sleeps n seconds.
void SleepSeconds(int32_t n);

// Text. The comparisons are in TextCompare.h.

// The size of the formatting buffer: longer output is cut to its first FormatBufferSize - 1
// characters. Formats are literals; outside texts go in as "%s" arguments.
inline constexpr size_t FormatBufferSize = 2048;

std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
// The same, but a text that would be cut is a failure: answers false and leaves out alone.
// Paths are built with this, since a cut path names another file.
bool TryFormatString(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

std::string FormatInt(int32_t n);
std::string FormatDouble(double x);  // "%g"
std::string FormatBool(bool b);      // "true" or "false"
// The first bracket, the values as "%d" joined by the separator and a blank, the second bracket.
std::string FormatIntList(const std::vector<int32_t>& values, const std::string& brackets,
                          char separator);

// Appends the pieces of text between non-overlapping occurrences of delimiter to parts (empty
// pieces only when keepEmpty); returns the number of elements now in parts.
int32_t SplitString(const std::string& text, const std::string& delimiter,
                    std::vector<std::string>& parts, bool keepEmpty);
// The folder up to and including the last "/" (else the last backslash), the name without its
// extension, and the extension with its dot. Each output is optional; all are empty for a path
// without a separator.
void SplitPath(const std::string& path, std::string* folder, std::string* baseName,
               std::string* extension);

// Appends the point, moved by transform unless it is null or the identity, as
// "%.16g    %.16g     %.16g", and returns the string.
std::string& FormatPositionText(std::string& text, double x, double y, double z,
                                const Xform* transform);
// Appends the vector, rotated and renormalised by transform unless it is null or the identity,
// as "%.16g    %.16g    %.16g", and returns the string.
std::string& FormatDirectionText(std::string& text, double x, double y, double z,
                                 const Xform* transform);

// Entity descriptions for diagnostics.

// The parts of an entity's description: its kind ("F", "E", "V", "S", "B", "C", "G" or "?"),
// its kernel identifier, the name of its geometry's class and the geometry's tag.
void DescribeEntityKind(int32_t tag, std::string& kind, int32_t& identifier,
                        std::string& geometryName, int32_t& geometryTag);
// "Null" for 0 or a dead tag, else kind(tag)[identifier]geometryName(geometryTag).
std::string DescribeEntity(int32_t tag);

// Versions.

// The constraint-solver library's version triple, written into snapshots.
void GetProgramVersion(int32_t& major, int32_t& minor, int32_t& patch);
// The version number requested from the constraint-solver library for an interface version.
// For the current interface version, ZEM_DEBUG_TESK_VERSION (read once per process) overrides
// the table when it holds anything but -1.
int32_t GetSolverLibraryVersion(int32_t version, int32_t currentVersion);

}  // namespace ZEMUNIT015
