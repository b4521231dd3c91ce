// One enumeration field as an XML attribute holding the value's text; reading accepts the
// member name with or without the enumeration's prefix, in any letter case.
#pragma once

#include <string>

#include "foundation/EnumTexts.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

// Writes the table's text for the value ("" when it has none); reads the text back through the
// parser, telling through wasEmpty whether the text read was empty. The text read or write
// decides the answer.
template <typename E>
bool DoIOEnum(SnapshotXMLIO& io, const char* name, E& value, bool* wasEmpty = nullptr) {
  if (!io.IsReading()) return io.DoIO(name, EnumToText(value));
  std::string text;
  const bool ok = io.DoIO(name, text);
  if (wasEmpty != nullptr) *wasEmpty = text.empty();
  value = TextToEnum<E>(text);
  return ok;
}

}  // namespace ZEMUNIT015
