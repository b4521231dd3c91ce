// Enumeration attributes, and lists as repeated child elements, one per entry: ints and doubles under the attribute "element" (16
// significant digits) and enumeration values under "type" as their member texts. Reading counts
// the children of the name, sizes the list to that count and reads them in order; the first
// child that fails ends the routine with false.
#pragma once

#include <string>
#include <vector>

#include "foundation/EnumTexts.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

// One enumeration value as an attribute holding its member text; a value missing from the table
// writes an empty text, and a text that matches no member reads as the table's default. The
// value changes only when the attribute was read.
template <typename E>
bool DoIOEnumAttribute(SnapshotXMLIO& io, const char* name, E& value) {
  std::string text;
  if (!io.IsReading()) text = EnumToText(value);
  if (!io.DoIO(name, text)) return false;
  if (io.IsReading()) value = TextToEnum<E>(text);
  return true;
}

bool DoIODoubleElements(SnapshotXMLIO& io, const char* name, std::vector<double>& values);
bool DoIOIntElements(SnapshotXMLIO& io, const char* name, std::vector<int>& values);

template <typename E>
bool DoIOEnumElements(SnapshotXMLIO& io, const char* name, std::vector<E>& values) {
  if (io.IsReading()) values.assign(static_cast<size_t>(io.GetChildElementCount(name)), E{});
  for (E& value : values) {
    if (!io.BeginElement(name, -1)) return false;
    bool ok = false;
    if (io.IsReading()) {
      std::string text;
      ok = io.DoIO("type", text);
      if (ok) value = TextToEnum<E>(text);
    } else {
      ok = io.DoIO("type", EnumToText(value));
    }
    io.EndElement(true, true);
    if (!ok) return false;
  }
  return true;
}

}  // namespace ZEMUNIT015
