/*
 * Reads and writes a tree of XML elements through one set of two-way DoIO calls, where m_reading
 * decides the direction. A cursor holds the root and the current element: BeginElement moves down,
 * EndElement moves back up, and each successful BeginElement needs its EndElement. Values go to an
 * attribute of the current element, or to its text when the name is null. While reading, the
 * cursor also remembers per open element how far the children of each name have been consumed.
 * Load replaces the whole tree, LoadNodeFromString adds to it, and SaveToFile writes it from the
 * root.
 */
#include "xml/SnapshotXMLIO.h"

#include <dirent.h>

#include <zem/StaticData.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>
#include <thread>

#include "foundation/Dir.h"
#include "foundation/ProcessUtilities.h"
#include "foundation/Vec.h"
#include "foundation/Xform.h"
#include "model/base/TagManager.h"
#include "session/Interaction.h"
#include "xml/XmlElementNode.h"
#include "xml/XmlParser.h"
#include "xml/XmlTextEncoding.h"
#include "xml/XmlWriter.h"

namespace ZEMUNIT015 {

// The position in the tree. `levels` has one entry for the root and one for each element opened
// while reading; BeginElement and EndElement do not touch it when writing.
struct SnapshotXMLIO::Cursor {
  // Where the last lookup by occurrence number of a name ended at one level: the occurrence,
  // the search position after it and the child found there. A later occurrence continues from
  // it, so that reading the children by ascending number is linear overall.
  struct IndexedLookup {
    int index = 0;
    int position = 0;
    // A plain pointer that does not keep the node alive. It is only compared with the child now
    // standing at position - 1, to tell whether the remembered position still holds.
    const XmlElementNode* found = nullptr;
  };
  struct Level {
    // For each child name, the position from which the next lookup without an index goes on.
    std::map<std::string, int> running;
    std::map<std::string, IndexedLookup> indexed;
  };
  XmlNodeRef root;
  XmlNodeRef current;
  // The 1 is a count: one empty Level, for the root.
  std::deque<Level> levels{1};
};

namespace {

bool g_checkFilenameCase = true;

// Ten repeats after the first try, each after a pause of 10 ms, so a file that never appears costs
// about a tenth of a second.
constexpr int kMaxLoadAttempts = 11;

// Streaming a null char pointer is undefined, so log lines pass paths through here.
const char* OrNull(const char* text) { return text != nullptr ? text : "(null)"; }

// A refused text as a log line shows it: its beginning, and how long the whole was. A snapshot
// may run to megabytes, which do not belong on the error stream.
constexpr size_t kLoggedTextLength = 200;

std::string LoggedText(const char* text) {
  if (text == nullptr) return "(null)";
  const size_t length = std::strlen(text);
  if (length <= kLoggedTextLength) return text;
  // A text of 250 characters is logged as its first 200, then "... (250 characters)".
  return std::string(text, kLoggedTextLength) + "... (" + std::to_string(length) + " characters)";
}

// The number of elements above `node`: 0 for the root.
int AncestorCount(const XmlNodeRef& node) {
  int n = 0;
  for (const XmlElementNode* p = node ? node->m_parent : nullptr; p != nullptr; p = p->m_parent) {
    ++n;
  }
  return n;
}

void AppendIndent(const XmlNodeRef& node, int levels) {
  for (int i = 0; i < levels; ++i) AddText(node, "  ");
}

const char* SkipSpace(const char* p, const char* end) {
  while (p < end && XmlIsSpace(*p)) ++p;
  return p;
}

// The leading decimal int of a text as atoi reads it, but a value that does not fit an int
// gives 0 instead of undefined behaviour.
int LeadingInt(const char* p, const char* end) {
  p = SkipSpace(p, end);
  // from_chars does not accept a plus sign although atoi does, so it is stepped over: " +12mm"
  // gives 12.
  if (p < end && *p == '+') ++p;
  int value = 0;
  const auto [stop, error] = std::from_chars(p, end, value);
  // Text without a number and a number too large for an int both end up as 0.
  return (error == std::errc() && stop != p) ? value : 0;
}

// The leading floating number of a text as atof reads it; none for no number, one out of
// range, or one that is not finite. `next` receives where the number ended.
bool LeadingDouble(const char* p, const char* end, double& value, const char** next = nullptr) {
  p = SkipSpace(p, end);
  // The plus sign is skipped only when no minus follows; otherwise "+-5" would be read as -5
  // instead of being refused.
  if (p < end && *p == '+' && (p + 1 == end || p[1] != '-')) ++p;
  double v = 0.0;
  const auto [stop, error] = std::from_chars(p, end, v, std::chars_format::general);
  // After a failed conversion `next` is the end of the text, so a caller walking a list does not
  // go on behind a bad entry.
  if (next != nullptr) *next = (error == std::errc()) ? stop : end;
  // from_chars accepts "inf" and "nan" as numbers, so the finite test is what keeps them out.
  // `value` is not written on failure.
  if (error != std::errc() || stop == p || !std::isfinite(v)) return false;
  value = v;
  return true;
}

// Whatever the host's locale, a point is the decimal separator.
std::string FormatSignificant(double value, int digits) {
  // 17 significant digits are enough to tell any two doubles apart, and more would add nothing; a
  // request of 0 digits is raised to 1. With 16 digits 0.1 is written as 0.1, with 17 as
  // 0.10000000000000001.
  return FormatString("%.*g", std::clamp(digits, 1, 17), value);
}

// Parses up to `count` numbers separated by white space; the first that fails ends the list.
void ParseDoubles(const std::string& text, double* values, int count) {
  const char* p = text.data();
  const char* end = p + text.size();
  for (int i = 0; i < count; ++i) {
    double v = 0.0;
    const char* next = end;
    // Entries from here on keep what the caller put there: "1 2 x" with a count of 3 sets two
    // values and leaves the third.
    if (!LeadingDouble(p, end, v, &next)) return;
    values[i] = v;
    p = next;
  }
}

// The counterpart of ParseDoubles: single spaces between the numbers and 16 significant digits
// each.
std::string JoinDoubles(const double* values, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) {
    if (i > 0) text += ' ';
    text += FormatSignificant(values[i], 16);
  }
  return text;
}

// Where a case-sensitive file system keeps `path` under another letter case only: the stored
// name, or nothing when the exact name exists or no name matches.
bool FindStoredNameOtherCase(const char* path, std::string& stored) {
  const std::filesystem::path p(path);
  const std::string wanted = p.filename().string();
  // A path that ends in a slash has no file name to look for.
  if (wanted.empty()) return false;
  const std::string folder = p.has_parent_path() ? p.parent_path().string() : ".";
  DIR* dir = opendir(folder.c_str());
  // A folder that cannot be read is no case mismatch; opening the file will then report the
  // trouble.
  if (dir == nullptr) return false;
  bool exact = false;
  bool other = false;
  // The whole folder is read even after a match in another case, because the exact name may come
  // later: with both "Part.xml" and "part.xml" stored, either spelling is accepted. `stored` may
  // thus be set although the result is false.
  while (const dirent* entry = readdir(dir)) {
    if (wanted == entry->d_name) {
      exact = true;
    } else if (!other && XmlNamesEqual(wanted.c_str(), entry->d_name)) {
      other = true;
      stored = entry->d_name;
    }
  }
  closedir(dir);
  return other && !exact;
}

// The referrers of `target` with what each filed, in key order.
template <typename Key, typename Value>
void CollectPending(const std::map<Key, Value>& pending, const std::pair<int, int>& target,
                    std::vector<int>& referrerIds, std::vector<Value>& values) {
  referrerIds.clear();
  values.clear();
  // The key starts with the referrer and the target comes second, so the map cannot be searched by
  // target and is walked in full. The two output lists run in parallel: entry i of one belongs to
  // entry i of the other.
  for (const auto& [key, value] : pending) {
    if (std::get<1>(key) == target.first && std::get<2>(key) == target.second) {
      referrerIds.push_back(std::get<0>(key));
      values.push_back(value);
    }
  }
}

}  // namespace

// ---- construction ----

SnapshotXMLIO::SnapshotXMLIO(const char* rootName, bool journalling, bool writeVersionInfo)
    : ZEM::XMLIOBase("ZEMXML", false, true),
      m_journalling(journalling),
      m_rootName(rootName != nullptr ? rootName : "") {
  // Clear creates the cursor and the root element, which have to exist before version information
  // can go into the tree.
  Clear();
  if (writeVersionInfo) DoVersionInfo();
}

// The levels hold plain pointers to nodes, so they are dropped before the references to the
// current element and the root.
SnapshotXMLIO::~SnapshotXMLIO() {
  if (m_cursor) {
    m_cursor->levels.clear();
    m_cursor->current.Reset();
    m_cursor->root.Reset();
  }
}

// Starts an empty document in writing mode, with a fresh root under the current root name. The
// maps of pending references are not emptied here.
void SnapshotXMLIO::Clear() {
  m_cursor = std::make_unique<Cursor>();
  m_cursor->root = CreateRootElement(m_rootName.c_str(), false);
  m_cursor->current = m_cursor->root;
  ZEMUNIT015::AddText(m_cursor->current, "\n");
  m_reading = false;
  PrepareForLoadOrSave();
}

// Run by Clear, Load and SaveToFile, so an id seen in one pass does not count as a duplicate in
// the next.
void SnapshotXMLIO::PrepareForLoadOrSave() {
  m_idsSeen.clear();
  m_idMap.clear();
  m_bodyIdContexts.clear();
}

// Makes `root` both root and current element. The levels go back to a single empty one, since the
// old ones describe positions in the former tree. A null root is allowed and makes BeginElement
// return false.
void SnapshotXMLIO::SetTree(const XmlNodeRef& root) {
  m_cursor->root = root;
  m_cursor->current = root;
  m_cursor->levels.assign(1, {});
}

const XmlNodeRef& SnapshotXMLIO::GetRoot() const { return m_cursor->root; }
// This refers to the cursor's own slot, so what it shows changes as elements are opened and
// closed; copy the XmlNodeRef to hold on to a node.
const XmlNodeRef& SnapshotXMLIO::GetCurrent() const { return m_cursor->current; }

// Gives the innermost id context, creating one if none is open. The pointer leads into the
// container, so fetch it again after a context has begun or ended or after PrepareForLoadOrSave.
void* SnapshotXMLIO::GetBodyTable() {
  if (m_bodyIdContexts.empty()) m_bodyIdContexts.emplace_back();
  return &m_bodyIdContexts.back();
}

void SnapshotXMLIO::BeginBodyIdContext() { m_bodyIdContexts.emplace_back(); }

void SnapshotXMLIO::EndBodyIdContext() {
  // An end without a matching begin is ignored.
  if (!m_bodyIdContexts.empty()) m_bodyIdContexts.pop_back();
}

// ---- element stack ----

void SnapshotXMLIO::IndentBeforeChild() {
  // The child is indented by the number of ancestors of the current element: children of the root
  // start at column 0, their children after two spaces.
  const XmlNodeRef& current = m_cursor->current;
  ZEMUNIT015::AddText(current, "\n");
  AppendIndent(current, AncestorCount(current));
}

// Writing appends a new child and ignores `index`. Reading opens the next unread child of that
// name for a negative index, otherwise the occurrence with that number, counted from 0. On false
// the cursor has not moved, so EndElement must not be called.
bool SnapshotXMLIO::BeginElement(const char* name, int index) {
  if (name == nullptr || !m_cursor->current) return false;
  if (!m_reading) {
    IndentBeforeChild();
    XmlNodeRef child = CreateChildElement(m_cursor->current, name, false);
    if (!child) return false;
    m_cursor->current = child;
    return true;
  }
  // While reading, the last level belongs to the current element, whose children are searched
  // here.
  Cursor::Level& level = m_cursor->levels.back();
  int& running = level.running[name];  // inserted as 0 when new
  if (index >= 0) {
    // The search position after `index` searches from the first child; a lookup of a lower or
    // equal occurrence whose child still stands where it was saves the searches before it.
    int counter = 0;
    // The number of occurrences already passed. For children a b a a and index 2 the loop below
    // passes two of them and leaves `counter` at 3; the final lookup then finds the last a. Asking
    // for index 3 next starts from that stored state instead of from the first child.
    int done = 0;
    Cursor::IndexedLookup& last = level.indexed[name];
    // The remembered position is used only if it lies at or before the wanted occurrence and the
    // same node still stands there; otherwise the entry is reset and counting starts anew.
    if (last.found != nullptr && last.index <= index && last.position > 0 &&
        GetChildNode(m_cursor->current, last.position - 1).Get() == last.found) {
      counter = last.position;
      done = last.index;
    } else {
      last = {};
    }
    // Once a search finds nothing, so do the rest; only a position reached by `index` searches
    // that all found a child is kept.
    for (; done < index; ++done)
      if (!GetChildNode(m_cursor->current, name, &counter)) break;
    // Later lookups without an index therefore continue behind the child opened by number.
    running = counter;
    if (done == index && counter > 0)
      last = {index, counter, GetChildNode(m_cursor->current, counter - 1).Get()};
  }
  // Moves the stored position past the child it finds, which is how repeated calls step through
  // equal names.
  XmlNodeRef child = GetChildNode(m_cursor->current, name, &running);
  if (!child) return false;
  m_cursor->current = child;
  // The opened element gets an empty level, so its own children are read from the first one each
  // time it is opened.
  m_cursor->levels.emplace_back();
  return true;
}

// Finishes the current element's layout and moves the cursor to its parent. It leaves `levels`
// alone, so AppendNode can use it in reading mode too.
void SnapshotXMLIO::CloseWrittenElement(bool indentClosingTag, bool newlineAfter) {
  // A copy and not a reference, because m_cursor->current is reassigned below while `element` is
  // still needed.
  const XmlNodeRef element = m_cursor->current;
  XmlNodeRef parent = GetParentNode(element);
  const bool hasChildren = GetChildCount(element) > 0;
  // An element that has only attributes gets no line break and stays on one line. Otherwise the
  // closing tag is indented by the parent's ancestor count, the same depth IndentBeforeChild gave
  // the opening tag.
  if (indentClosingTag && (GetText(element, 0) != nullptr || hasChildren)) {
    ZEMUNIT015::AddText(element, "\n");
    AppendIndent(element, AncestorCount(parent));
  }
  if (!parent) return;  // the root has nothing to return to
  m_cursor->current = parent;
  if (hasChildren && newlineAfter) ZEMUNIT015::AddText(parent, "\n");
}

// The two layout flags matter only when writing.
void SnapshotXMLIO::EndElement(bool indentClosingTag, bool newlineAfter) {
  if (!m_cursor->current) return;
  if (!m_reading) {
    CloseWrittenElement(indentClosingTag, newlineAfter);
    return;
  }
  XmlNodeRef parent = GetParentNode(m_cursor->current);
  if (parent) m_cursor->current = parent;
  // The root's level is never removed, so a surplus EndElement leaves the cursor at the root,
  // still usable.
  if (m_cursor->levels.size() > 1) m_cursor->levels.pop_back();
}

int SnapshotXMLIO::GetChildElementCount(const char* name) const {
  return GetChildCount(m_cursor->current, name);
}

bool SnapshotXMLIO::HasAttribute(const char* name) const {
  const XmlNodeRef& node = m_cursor->current;
  return node && name != nullptr && GetAttribute(node, name) != nullptr;
}

// Lets the child just read be found once more by BeginElement with the same name. It works only
// when reading and only for a name already looked up in this element. The step is one child
// position, not one occurrence.
bool SnapshotXMLIO::Rewind(const char* name) {
  if (!m_reading || name == nullptr) return false;
  auto& level = m_cursor->levels.back().running;
  const auto found = level.find(name);
  if (found == level.end()) return false;
  found->second = std::max(0, found->second - 1);
  return true;
}

bool SnapshotXMLIO::DeleteElement(const char* name, int index) {
  const bool reading = m_reading;
  m_reading = true;  // found as a reader finds it, whatever the mode
  const bool found = BeginElement(name, index);
  if (!found) {
    m_reading = reading;
    return false;
  }
  // Keeps hold of the node while EndElement moves the cursor out of it; deleting it first would
  // leave the cursor on a removed element.
  XmlNodeRef child = m_cursor->current;
  EndElement(true, true);
  m_reading = reading;
  DeleteNode(child, true);
  m_cursor->levels.back().indexed.clear();  // the positions after the child moved
  return true;
}

// Strips the current element of children, attributes and texts while the cursor stays on it.
// Without a current element there is nothing to do, and that also counts as success.
bool SnapshotXMLIO::DeleteChildNodes() {
  const XmlNodeRef kept = m_cursor->current;
  if (!kept) return true;
  m_cursor->current = GetParentNode(kept);
  if (m_cursor->levels.size() > 1) m_cursor->levels.pop_back();
  m_cursor->current = kept;
  // Deleting from the last to the first keeps the remaining indexes valid; the attribute and text
  // loops below go backwards for the same reason.
  for (int i = GetChildCount(kept) - 1; i >= 0; --i) {
    XmlNodeRef child = GetChildNode(kept, i);
    DeleteNode(child, true);
  }
  m_cursor->levels.back().indexed.clear();
  for (int i = GetAttributeCount(kept) - 1; i >= 0; --i) DeleteAttribute(kept, i);
  for (int i = GetTextCount(kept) - 1; i >= 0; --i) DeleteText(kept, i);
  return true;
}

void SnapshotXMLIO::AddNewline() {
  if (!m_reading) ZEMUNIT015::AddText(m_cursor->current, "\n");
}

void SnapshotXMLIO::AddText(std::string text) {
  ZEMUNIT015::AddText(m_cursor->current, text.c_str());
}

void SnapshotXMLIO::GetXMLString(std::string& out) const {
  // Only the current element and what is below it are turned into text, not the whole document.
  out = CreateXmlText(m_cursor->current, false);
}

bool SnapshotXMLIO::AppendNode(const XmlNodeRef& node, bool indentClosingTag) {
  if (!m_cursor->current) return false;
  IndentBeforeChild();
  XmlNodeRef attached = AttachChildNode(m_cursor->current, node);
  if (!attached) return false;
  // The attached node becomes current so that CloseWrittenElement can finish it and return to the
  // parent. EndElement would not do: after LoadNodeFromString the mode is reading, and it would
  // remove a level that no BeginElement had added.
  m_cursor->current = attached;
  CloseWrittenElement(indentClosingTag, true);
  return true;
}

// ---- typed values ----

bool SnapshotXMLIO::SetValue(const char* name, const std::string& text) {
  const XmlNodeRef& node = m_cursor->current;
  if (!node) return false;
  // Nothing is stored for an empty text, and that is no error. On reading, an absent attribute
  // gives an empty text, so the two cases agree.
  if (text.empty()) return true;
  if (name == nullptr) {
    ZEMUNIT015::AddText(node, text.c_str());
    return true;
  }
  // An existing attribute is overwritten, because an element may not carry the same attribute
  // twice.
  for (XmlAttribute& a : node->m_attributes) {
    if (XmlNamesEqual(a.name.c_str(), name)) {
      a.value = text;
      return true;
    }
  }
  AddAttribute(node, name, text.c_str());
  return true;
}

// True even when the attribute or text is absent, with `value` empty; false only when there is no
// current element. Callers that have a default therefore test for an empty text, not for false.
bool SnapshotXMLIO::ReadText(const char* name, std::string& value) {
  value.clear();
  const XmlNodeRef& node = m_cursor->current;
  if (!node) return false;
  if (name != nullptr) {
    if (const char* text = GetAttribute(node, name)) value = text;
    // Documents of that version were written by the same format as the next one.
    if (value == "Version_09_00") value = "Version_10_00";
    return true;
  }
  // Only the first text of the element is read, and the white space around it is removed, so "\n
  // 12\n" gives "12".
  if (const char* text = GetText(node, 0)) {
    const std::string_view all(text);
    const size_t first = all.find_first_not_of(" \t\r\n");
    if (first != std::string_view::npos) {
      value = all.substr(first, all.find_last_not_of(" \t\r\n") - first + 1);
    }
  }
  return true;
}

bool SnapshotXMLIO::DoIO(const char* name, std::string& value) {
  if (m_reading) return ReadText(name, value);
  return SetValue(name, value);
}

// A constant text cannot receive a value, so this overload refuses when reading.
bool SnapshotXMLIO::DoIO(const char* name, const char* value) {
  if (m_reading) return false;
  return SetValue(name, value != nullptr ? value : "");
}

bool SnapshotXMLIO::DoIO(const char* text) {
  if (m_reading) return false;
  return SetValue(nullptr, text != nullptr ? text : "");
}

bool SnapshotXMLIO::DoIOName(std::string& value) { return DoIO("name", value); }

bool SnapshotXMLIO::DoIOName(const char* value) { return DoIO("name", value); }

// On reading, an absent or unreadable number gives 0 and still true; the result does not tell
// whether the document held a value.
bool SnapshotXMLIO::DoIO(const char* name, int& value) {
  if (!m_reading) return SetValue(name, std::to_string(value));
  value = 0;
  std::string text;
  if (!ReadText(name, text)) return false;
  value = LeadingInt(text.data(), text.data() + text.size());
  return true;
}

bool SnapshotXMLIO::DoIO(const char* name, double& value, int digits) {
  return DoIO(name, value, 0.0, digits);
}

bool SnapshotXMLIO::DoIO(const char* name, double& value, double defaultValue, int digits) {
  if (!m_reading) return SetValue(name, FormatSignificant(value, digits));
  value = defaultValue;
  std::string text;
  if (!ReadText(name, text)) return false;
  if (!text.empty()) {
    // The default stands only for absent text. With a default of 1.0, no attribute gives 1.0, but
    // "abc" gives 0.0.
    value = 0.0;
    LeadingDouble(text.data(), text.data() + text.size(), value);
  }
  return true;
}

bool SnapshotXMLIO::DoIO(const char* name, bool& value, bool defaultValue) {
  if (!m_reading) return SetValue(name, value ? "true" : "false");
  std::string text;
  if (!ReadText(name, text)) return false;
  // Only the word "true" counts as true, so "1" is read as false; the default applies to empty
  // text alone.
  value = text.empty() ? defaultValue : XmlNamesEqual(text.c_str(), "true");
  return true;
}

// The overloads without a name pass null, which means the text of the current element.
bool SnapshotXMLIO::DoIO(int& value) { return DoIO(nullptr, value); }
bool SnapshotXMLIO::DoIO(double& value) { return DoIO(nullptr, value, 16); }
bool SnapshotXMLIO::DoIO(std::string& value) { return DoIO(nullptr, value); }
bool SnapshotXMLIO::DoIO(bool& value) { return DoIO(nullptr, value, false); }

bool SnapshotXMLIO::DoIO(double* values, int count, const char* name, bool asElement) {
  // Clearing first means that a short or absent list leaves the remaining numbers at 0.
  if (m_reading) std::fill(values, values + count, 0.0);
  // When reading, an absent element is not an error: the zeros stand and the result is true. When
  // writing, failing to create the element gives false.
  if (asElement && !BeginElement(name, -1)) return m_reading;
  const char* attribute = asElement ? nullptr : name;
  bool ok = true;
  if (m_reading) {
    std::string text;
    ok = ReadText(attribute, text);
    ParseDoubles(text, values, count);
  } else {
    ok = SetValue(attribute, JoinDoubles(values, count));
  }
  if (asElement) EndElement(true, true);
  return ok;
}

bool SnapshotXMLIO::DoIO(Vec& v, const char* name, bool asElement) {
  double values[3] = {v.x, v.y, v.z};
  const bool ok = DoIO(values, 3, name, asElement);
  // The array is copied back only when reading, so writing leaves the caller's vector untouched.
  if (m_reading) v = Vec(values[0], values[1], values[2]);
  return ok;
}

bool SnapshotXMLIO::DoIO(Dir& d, const char* name, bool asElement) {
  double values[3] = {d.x, d.y, d.z};
  const bool ok = DoIO(values, 3, name, asElement);
  if (m_reading) d = Dir::FromVec(Vec(values[0], values[1], values[2]));
  return ok;
}

bool SnapshotXMLIO::DoIO(Xform& x, bool asElement) {
  if (m_reading) x = Xform();
  // Without a "Transform" element a reader gets the default Xform set above, and the result is
  // true.
  if (asElement && !BeginElement("Transform", -1)) return m_reading;
  bool ok = true;
  double m[16];
  if (m_reading) {
    std::string text;
    ok = ReadText(nullptr, text);
    if (!text.empty()) {
      // The columns are filled from the default matrix before parsing, so a list of fewer than 16
      // numbers leaves the remaining entries at their defaults.
      Xform::ToMatrix4x4(x, m);
      double columns[16];
      std::copy(m, m + 16, columns);
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) columns[j * 4 + i] = m[i * 4 + j];
      }
      ParseDoubles(text, columns, 16);
      for (int j = 0; j < 4; ++j) {
        for (int i = 0; i < 4; ++i) m[i * 4 + j] = columns[j * 4 + i];
      }
      Xform::SetFromMatrix4x4(x, m);
    }
  } else {
    Xform::ToMatrix4x4(x, m);
    double columns[16];
    for (int j = 0; j < 4; ++j) {
      // The text lists the matrix column by column, while m is stored by rows: m[3], row 0 of
      // column 3, is written as number 12 counted from 0. The reading branch reverses this
      // exchange after parsing.
      for (int i = 0; i < 4; ++i) columns[j * 4 + i] = m[i * 4 + j];
    }
    ok = SetValue(nullptr, JoinDoubles(columns, 16));
  }
  if (asElement) EndElement(true, true);
  return ok;
}

// ---- ids and references ----

bool SnapshotXMLIO::DoIOID(int& id, bool checkUnique) {
  // Journalling switches off the duplicate test even when the caller asks for it.
  const bool check = checkUnique && !m_journalling;
  if (!m_reading) {
    // 0 means "no object" in references, so it cannot serve as an object's own id. The failure is
    // recorded in the id map as well as returned.
    if (id == 0) {
      SetIdMapEntry(0, SnapshotXMLErrorBadId);
      return false;
    }
    // insert reports false in `second` when the id was already in the set, so this line both tests
    // and records it.
    if (check && !m_idsSeen.insert(id).second) {
      SetIdMapEntry(id, SnapshotXMLErrorBadId);
      return false;
    }
    return DoIOIDReference("id", id);
  }
  id = 0;
  if (!DoIOIDReference("id", id)) return false;
  // Catches an absent attribute as well as "null", since both are read as 0.
  if (id == 0) {
    SetIdMapEntry(0, SnapshotXMLErrorBadId);
    return false;
  }
  if (check && !m_idsSeen.insert(id).second) {
    SetIdMapEntry(id, SnapshotXMLErrorBadId);
    // A duplicate is handed back as 0 so that the caller does not take it for a usable id.
    id = 0;
    return false;
  }
  return true;
}

// An id of 7 is written as "id7" and 0 as "null". Reading takes the digits from the first one
// found, and a text without digits gives 0.
bool SnapshotXMLIO::DoIOIDReference(const char* name, int& id) {
  if (!m_reading) return SetValue(name, id == 0 ? std::string("null") : "id" + std::to_string(id));
  id = 0;
  std::string text;
  if (!ReadText(name, text)) return false;
  const size_t digit = text.find_first_of("0123456789");
  if (digit != std::string::npos) id = LeadingInt(text.data() + digit, text.data() + text.size());
  return true;
}

bool SnapshotXMLIO::DoIOObjectReferences(const char* itemName, const char* attributeName,
                                         std::vector<int>& ids) {
  if (!m_reading) {
    // One element is written per id, so an empty list leaves no trace and is read back as empty.
    for (int id : ids) {
      BeginElement(itemName, -1);
      const bool ok = DoIOIDReference(attributeName, id);
      EndElement(true, true);
      if (!ok) return false;
    }
    return true;
  }
  ids.clear();
  // Takes the items from the current reading position until no more of that name follow. A second
  // call in the same element finds none left.
  while (BeginElement(itemName, -1)) {
    int id = 0;
    const bool ok = DoIOIDReference(attributeName, id);
    // The element is closed before `ok` is looked at, so a failure still leaves the cursor where
    // it was.
    EndElement(true, true);
    if (!ok) return false;
    ids.push_back(id);
  }
  return true;
}

TaggedEntity* SnapshotXMLIO::FindEntityById(Interaction* interaction, int id) {
  if (interaction == nullptr || id == 0 || interaction->GetTagManager() == nullptr) return nullptr;
  return interaction->GetTagManager()->FindTaggedEntityById(id);
}

// ---- pending forward references ----

void SnapshotXMLIO::AddPendingClassMember(int referrerId, const Target& target, int slotIndex) {
  // The key is the referrer with its target, so filing the same pair again replaces the slot.
  m_pendingByIndex[{referrerId, target.first, target.second}] = slotIndex;
}

void SnapshotXMLIO::AddPendingNamedReference(int referrerId, const Target& target,
                                             const std::string& key) {
  m_pendingByName[{referrerId, target.first, target.second}] = key;
}

void SnapshotXMLIO::GetPendingClassMembers(const Target& target, std::vector<int>& referrerIds,
                                           std::vector<int>& slotIndexes) const {
  CollectPending(m_pendingByIndex, target, referrerIds, slotIndexes);
}

void SnapshotXMLIO::GetPendingNamedReferences(const Target& target, std::vector<int>& referrerIds,
                                              std::vector<std::string>& keys) const {
  CollectPending(m_pendingByName, target, referrerIds, keys);
}

// Takes the entry out and returns its slot; -1 means nothing was pending for that pair.
int SnapshotXMLIO::RemovePendingClassMember(int referrerId, const Target& target) {
  const auto found = m_pendingByIndex.find({referrerId, target.first, target.second});
  if (found == m_pendingByIndex.end()) return -1;
  const int slot = found->second;
  m_pendingByIndex.erase(found);
  return slot;
}

void SnapshotXMLIO::RemovePendingNamedReference(int referrerId, const Target& target) {
  // Erasing a key that is not there does nothing, so the call can be repeated.
  m_pendingByName.erase({referrerId, target.first, target.second});
}

void SnapshotXMLIO::AddPendingTrueMember(int referrerId, const Target& target,
                                         const PendingGroup& group) {
  m_pendingGroups[{referrerId, target.first, target.second}] = group;
}

void SnapshotXMLIO::GetPendingTrueMembers(const Target& target, std::vector<int>& referrerIds,
                                          std::vector<PendingGroup>& groups) const {
  CollectPending(m_pendingGroups, target, referrerIds, groups);
}

void SnapshotXMLIO::RemovePendingTrueMember(int referrerId, const Target& target) {
  m_pendingGroups.erase({referrerId, target.first, target.second});
}

// ---- files and texts ----

bool SnapshotXMLIO::s_getCheckFilenameCaseOnWin32() { return g_checkFilenameCase; }
// The setting is shared by all SnapshotXMLIO objects of the process.
void SnapshotXMLIO::s_setCheckFilenameCaseOnWin32(bool on) { g_checkFilenameCase = on; }

// Reads a file into a new tree and leaves the object in reading mode, also on failure. Only a file
// that cannot be opened is tried again; a parse error or a wrong root element ends the load at
// once and is recorded in the id map.
bool SnapshotXMLIO::Load(const char* path, const char* rootName) {
  PrepareForLoadOrSave();
  m_reading = true;
  if (rootName != nullptr) m_rootName = rootName;

  // The Windows form found the file whatever its case (FindFirstFileA) and refused a path that
  // differs from the stored name; here the folder is searched ignoring case.
  std::string stored;
  if (g_checkFilenameCase && path != nullptr && FindStoredNameOtherCase(path, stored)) {
    std::cout << "Failed to match case on filename\n";
    return false;
  }

  for (int attempt = 1;; ++attempt) {
    if (attempt > 1) {
      std::cerr << "\n**** File not found: " << OrNull(path) << ": Tried " << attempt - 1
                << " times \n";
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Set in advance so that a null path or a failed fopen is treated as a file that cannot be
    // opened.
    int result = XmlResultCannotOpen;
    if (std::FILE* file = path != nullptr ? std::fopen(path, "rb") : nullptr) {
      unsigned char head[200];
      const size_t n = std::fread(head, 1, sizeof head, file);
      std::fclose(file);
      // The encoding is guessed from up to 200 bytes at the start of the file, and the options
      // must be set before the parser runs. The handle is already closed, as ParseXmlFile opens
      // the file itself by path.
      SetXmlGlobalOptions(GuessXmlEncoding(head, n, true), true, false);
      XmlParseResult parsed;
      const XmlNodeRef root = ParseXmlFile(path, m_rootName.c_str(), &parsed);
      result = parsed.code;
      // A failed parse leaves a null root, so later calls to BeginElement return false instead of
      // walking the former tree.
      SetTree(result == XmlResultOk ? root : XmlNodeRef());
    }
    if (result == XmlResultOk) return true;
    if (result == XmlResultNoSuchElement) {
      SetIdMapEntry(0, SnapshotXMLErrorNoRootElement);
      return false;
    }
    if (result != XmlResultCannotOpen) {
      std::cerr << "\n**** Error [" << result << "] occurred parsing XML string '" << OrNull(path)
                << "'\n";
      SetIdMapEntry(0, SnapshotXMLErrorFileNotRead);
      return false;
    }
    // Without the StaticData switch the first failure to open is final.
    if (attempt >= kMaxLoadAttempts || !ZEM::StaticData::GetTryOpeningFileMultipleTimes()) {
      std::cerr << "\n**** File not found: " << OrNull(path) << "\n ";
      SetIdMapEntry(0, SnapshotXMLErrorFileNotRead);
      return false;
    }
  }
}

// Parses a text and adds the result as a child of the current element, leaving the rest of the
// tree in place. The cursor ends where it began, but the object is in reading mode afterwards.
bool SnapshotXMLIO::LoadNodeFromString(const char* text, const char* rootName) {
  SetXmlGlobalOptions(XmlTextEncoding::Utf8, true, false);
  m_reading = true;
  XmlParseResult parsed;
  const XmlNodeRef node = ParseXmlText(text != nullptr ? text : "", rootName, &parsed);
  if (parsed.code == XmlResultOk && node) return AppendNode(node, true);
  if (parsed.code == XmlResultNoSuchElement) {
    SetIdMapEntry(0, SnapshotXMLErrorNoRootElement);
  } else {
    std::cerr << "\n**** Error [" << parsed.code << "] occurred parsing XML string '"
              << LoggedText(text) << "'\n";
    SetIdMapEntry(0, SnapshotXMLErrorTextNotParsed);
  }
  return false;
}

// Writes from the root, wherever the cursor stands, so elements still open are saved too. The id
// sets are reset even when the path is null.
bool SnapshotXMLIO::SaveToFile(const char* path, bool append) {
  PrepareForLoadOrSave();
  if (path == nullptr) return false;
  // The options are global and a previous Load may have chosen another encoding, so UTF-8 is set
  // again before writing.
  SetXmlGlobalOptions(XmlTextEncoding::Utf8, true, false);
  if (!m_reading) ZEMUNIT015::AddText(m_cursor->current, "\n");
  return WriteXmlFile(m_cursor->root, path, "utf-8", true, append) == XmlResultOk;
}

}  // namespace ZEMUNIT015
