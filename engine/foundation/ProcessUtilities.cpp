/*
 * Supplies the engine with small text, path, environment and version services, and with one-line
 * descriptions of kernel entities for diagnostics. Printf-style text goes through one bounded
 * formatter, and its two variadic callers differ in what they do when output is cut: one returns
 * the shortened text, the other reports failure. Number, list, coordinate and entity texts are
 * built on the first of these. Environment lookups feed both the temporary path and the solver
 * version override. That override is the only state kept between calls.
 */
#include "foundation/ProcessUtilities.h"

#include <climits>
#include <cstdarg>
#include <cstdlib>

#include "foundation/Platform.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

// Formats into the bounded buffer; false when the output was cut or could not be made.
bool FormatBounded(std::string& out, const char* format, va_list arguments) {
  // The length is treated as what the whole text needs, without its terminator, so 2047 characters
  // fit this 2048-byte buffer and 2048 already count as cut. Cut text is still stored in out; only
  // a negative length empties it.
  char buffer[FormatBufferSize];
  const int length = Platform::FormatV(buffer, sizeof buffer, format, arguments);
  if (length < 0) {
    out.clear();
    return false;
  }
  out.assign(buffer);
  return static_cast<size_t>(length) < sizeof buffer;
}

// "Leading decimal digits after an optional sign", clamped to 32 bits; 0 without digits.
int32_t LeadingInteger(const char* text) {
  const long value = std::strtol(text, nullptr, 10);
  // The clamps matter where long is 64 bits wide: "3000000000" gives 2147483647 there instead of
  // wrapping to a negative number in the cast.
  if (value > INT32_MAX) return INT32_MAX;
  if (value < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(value);
}

// The first row that the version meets gives the solver version; 300 and 1 match exactly.
struct SolverVersionRow {
  int32_t version;
  bool exact;
  int32_t result;
};

// The scan stops at the first match, so rows must stay in descending order of version. For
// example, 805 fails 809 and 807, meets 804 and gives 440602, while 250 passes over the exact 300
// row and lands on 203, giving 380603.
constexpr SolverVersionRow SolverVersions[] = {
    {1500, false, 510301}, {1400, false, 500201}, {1300, false, 490401}, {1200, false, 490101},
    {1100, false, 470201}, {1000, false, 460201}, {809, false, 440604},  {807, false, 440603},
    {804, false, 440602},  {800, false, 440601},  {700, false, 430401},  {608, false, 430103},
    {603, false, 430102},  {600, false, 430101},  {501, false, 411002},  {500, false, 411001},
    {403, false, 410103},  {400, false, 410101},  {302, false, 401002},  {301, false, 401001},
    {300, true, 400301},   {203, false, 380603},  {202, false, 380602},  {2, false, 38003},
    {1, true, 38001},
};

}  // namespace

const char* GetEnvironmentValue(const char* name) { return Platform::GetEnvironmentVariable(name); }

std::string GetTempFilePath(const std::string& fileName) {
  // An empty value would put the file at the root of the file system: treat it as unset.
  const char* folder = GetEnvironmentValue("ZEM_TEMP");
  if (!folder || !*folder) folder = GetEnvironmentValue("TMP");
  if (!folder || !*folder) return fileName;
  std::string path(folder);
  path += Platform::PathSeparator;
  path += fileName;
  return path;
}

void SleepSeconds(int32_t n) {
  // The test keeps a negative count from becoming a huge unsigned one, and widening before the
  // multiplication keeps large counts from overflowing 32 bits.
  if (n > 0) Platform::SleepMilliseconds(static_cast<uint64_t>(n) * 1000u);
}

// Whether the text fitted is not reported: the caller gets the cut text, or an empty string if
// formatting failed.
std::string FormatString(const char* format, ...) {
  std::string out;
  va_list arguments;
  va_start(arguments, format);
  FormatBounded(out, format, arguments);
  va_end(arguments);
  return out;
}

bool TryFormatString(std::string& out, const char* format, ...) {
  // Formatting into a local leaves out untouched on failure, and also lets out's own characters be
  // among the arguments.
  std::string text;
  va_list arguments;
  va_start(arguments, format);
  const bool fits = FormatBounded(text, format, arguments);
  va_end(arguments);
  if (fits) out = std::move(text);
  return fits;
}

std::string FormatInt(int32_t n) { return FormatString("%d", n); }

// "%g" keeps six significant digits, so 1234567.0 becomes "1.23457e+06"; use it for display, not
// for storing values.
std::string FormatDouble(double x) { return FormatString("%g", x); }

std::string FormatBool(bool b) { return FormatString("%s", b ? "true" : "false"); }

std::string FormatIntList(const std::vector<int32_t>& values, const std::string& brackets,
                          char separator) {
  std::string text;
  // Brackets may be empty or a single character, which then only opens the list. With "[]" and a
  // comma, 1, 2, 3 gives "[1, 2, 3]" and an empty list gives "[]".
  if (!brackets.empty()) text += brackets[0];
  for (size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += FormatString("%c ", separator);
    text += FormatString("%d", values[i]);
  }
  if (brackets.size() >= 2) text += brackets[1];
  return text;
}

int32_t SplitString(const std::string& text, const std::string& delimiter,
                    std::vector<std::string>& parts, bool keepEmpty) {
  // Empty text or an empty delimiter adds nothing, even with keepEmpty. Since parts is not
  // cleared, the returned count includes whatever it held before.
  if (!delimiter.empty() && !text.empty()) {
    size_t start = 0;
    size_t found = text.find(delimiter);
    if (found == std::string::npos) {
      parts.push_back(text);
    } else {
      for (;;) {
        const size_t end = found == std::string::npos ? text.size() : found;
        // "a,,b" split at "," gives "a", "", "b" with keepEmpty and "a", "b" without. After a
        // trailing delimiter start equals the text size, which substr accepts, giving an empty
        // last piece.
        if (end > start || keepEmpty) parts.push_back(text.substr(start, end - start));
        if (found == std::string::npos) break;
        start = found + delimiter.size();
        found = text.find(delimiter, start);
      }
    }
  }
  return static_cast<int32_t>(parts.size());
}

void SplitPath(const std::string& path, std::string* folder, std::string* baseName,
               std::string* extension) {
  size_t separator = path.rfind('/');
  // A backslash counts only when the path has no "/" at all, even if it comes later.
  if (separator == std::string::npos) separator = path.rfind('\\');
  std::string folderPart;
  std::string basePart;
  std::string extensionPart;
  if (separator != std::string::npos) {
    const size_t nameStart = separator + 1;
    folderPart = path.substr(0, nameStart);
    const size_t dot = path.rfind('.');
    // The dot must come after the first character of the name. That rules out dots in folder names
    // and leaves ".profile" whole as a base name; "x/a.tar.gz" splits into "a.tar" and ".gz".
    if (dot != std::string::npos && dot > nameStart) {
      basePart = path.substr(nameStart, dot - nameStart);
      extensionPart = path.substr(dot);
    } else {
      basePart = path.substr(nameStart);
    }
  }
  // Outputs are written only after the last read of path, so one of them may be the path string
  // itself.
  if (folder) *folder = folderPart;
  if (baseName) *baseName = basePart;
  if (extension) *extension = extensionPart;
}

std::string& FormatPositionText(std::string& text, double x, double y, double z,
                                const Xform* transform) {
  Vec p(x, y, z);
  if (transform && !Xform::IsIdentity(*transform)) p = Xform::TransformedPoint(*transform, p);
  text += FormatString("%.16g    %.16g     %.16g", p.x, p.y, p.z);
  return text;
}

std::string& FormatDirectionText(std::string& text, double x, double y, double z,
                                 const Xform* transform) {
  Vec d(x, y, z);
  // Without a transform the vector is printed as given, not normalised.
  if (transform && !Xform::IsIdentity(*transform)) d = Xform::RotateDir(*transform, d);
  text += FormatString("%.16g    %.16g    %.16g", d.x, d.y, d.z);
  return text;
}

void GetProgramVersion(int32_t& major, int32_t& minor, int32_t& patch) {
  major = 15;
  minor = 101;
  patch = 0;
}

int32_t GetSolverLibraryVersion(int32_t version, int32_t currentVersion) {
  // The override is read on the first call for the current version, and never again.
  static int32_t overrideVersion = -1;
  static bool environmentRead = false;
  if (version == currentVersion) {
    if (!environmentRead) {
      environmentRead = true;
      const char* text = GetEnvironmentValue("ZEM_DEBUG_TESK_VERSION");
      // Text without digits reads as 0, which differs from -1 and so is returned in place of the
      // table's answer.
      if (text && *text) overrideVersion = LeadingInteger(text);
    }
    if (overrideVersion != -1) return overrideVersion;
  }
  for (const SolverVersionRow& row : SolverVersions) {
    if (row.exact ? version == row.version : version >= row.version) return row.result;
  }
  // Reached for versions below 1.
  return 0;
}

namespace {

const char* GeometryClassName(int32_t classCode) {
  switch (classCode) {
    case LX_CLASS_point:
      return "point";
    case LX_CLASS_line:
      return "line";
    case LX_CLASS_circle:
      return "circle";
    case LX_CLASS_ellipse:
      return "ellipse";
    case LX_CLASS_icurve:
      return "icurve";
    case LX_CLASS_bcurve:
      return "bcurve";
    case LX_CLASS_spcurve:
      return "spcurve";
    case LX_CLASS_trcurve:
      return "trcurve";
    case LX_CLASS_plane:
      return "plane";
    case LX_CLASS_cyl:
      return "cyl";
    case LX_CLASS_cone:
      return "cone";
    case LX_CLASS_sphere:
      return "sphere";
    case LX_CLASS_torus:
      return "torus";
    case LX_CLASS_bsurf:
      return "bsurf";
    case LX_CLASS_blendsf:
      return "blendsf";
    case LX_CLASS_offset:
      return "offset";
    case LX_CLASS_swept:
      return "swept";
    case LX_CLASS_spun:
      return "spun";
    case LX_CLASS_mesh:
      return "mesh";
    case LX_CLASS_pline:
      return "pline";
    default:
      return "unknown";
  }
}

}  // namespace

void DescribeEntityKind(int32_t tag, std::string& kind, int32_t& identifier,
                        std::string& geometryName, int32_t& geometryTag) {
  // For tag 0 only the two numbers are reset; kind and geometryName keep the caller's values. A
  // tag that fails EntityIs also leaves kind alone.
  geometryTag = 0;
  identifier = 0;
  if (tag == 0) return;
  LXUtils lx;
  if (!lx.EntityIs(tag)) {
    geometryName = "entity failed EntityIs test";
    return;
  }
  const int32_t classCode = lx.EntityAskClass(tag);
  switch (classCode) {
    case LX_CLASS_face:
    case LX_CLASS_edge:
    case LX_CLASS_vertex:
      kind = classCode == LX_CLASS_face ? "F" : classCode == LX_CLASS_edge ? "E" : "V";
      geometryTag = lx.TopolAskGeometry(tag);
      break;
    case LX_CLASS_shell:
      kind = "S";
      break;
    case LX_CLASS_body:
      kind = "B";
      break;
    default:
      // The simple geometry test comes first, so a class that passes it is "C" and is not tested
      // as a surface. Free geometry is its own geometry, hence the same tag.
      if (LXUtils::ClassIsSimpleGeometry(classCode)) {
        kind = "C";
        geometryTag = tag;
      } else if (lx.EntityIsSurf(tag)) {
        kind = "G";
        geometryTag = tag;
      } else {
        kind = "?";
      }
      break;
  }
  // Shells, bodies and "?" entities still have tag 0 here and get "null", whereas "unknown" means
  // geometry of a class the name table lacks.
  geometryName = geometryTag == 0 ? "null" : GeometryClassName(lx.EntityAskClass(geometryTag));
  identifier = lx.EntityAskIdentifier(tag);
}

std::string DescribeEntity(int32_t tag) {
  // Checking here first means DescribeEntityKind always sets kind below. A face 120 with
  // identifier 7 on plane 135 reads "F(120)[7]plane(135)".
  if (tag == 0 || !LXUtils().EntityIs(tag)) return "Null";
  std::string kind, geometryName;
  int32_t identifier = 0, geometryTag = 0;
  DescribeEntityKind(tag, kind, identifier, geometryName, geometryTag);
  return FormatString("%s(%d)[%d]%s(%d)", kind.c_str(), tag, identifier, geometryName.c_str(),
                      geometryTag);
}

}  // namespace ZEMUNIT015
