/*
 * Turns enumerations to and from their table text and moves a list of doubles through snapshot
 * XML, with one loop for both directions.
 */
#include "model/base/EnumFields.h"

#include "foundation/EnumTexts.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

std::string GetObjectTypeName(ZEM::ObjectType value) { return EnumToText(value); }

ZEM::ObjectType GetObjectTypeFromText(const std::string& text) {
  return TextToEnum<ZEM::ObjectType>(text);
}

ZEM::ReferenceBehaviour GetReferenceBehaviourFromText(const std::string& text) {
  return TextToEnum<ZEM::ReferenceBehaviour>(text);
}

bool DoIODoubleList(SnapshotXMLIO& io, const char* listName, const char* itemName,
                    const char* valueName, std::vector<double>& values) {
  if (!io.BeginElement(listName)) return false;
  // Reading sizes the vector first, which gives the loop its count; three item elements mean three
  // passes.
  if (io.IsReading()) values.assign(static_cast<size_t>(io.GetChildElementCount(itemName)), 0.0);
  bool ok = true;
  for (size_t i = 0; ok && i < values.size(); ++i) {
    ok = io.BeginElement(itemName);
    // An item that did not open must not be closed; the list element still is.
    if (!ok) break;
    ok = io.DoIO(valueName, values[i], 16);
    io.EndElement();
  }
  io.EndElement();
  return ok;
}

}  // namespace ZEMUNIT015
