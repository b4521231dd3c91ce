// Field-level routines of snapshot XML: enumerations by the text of their value, and lists of
// doubles as nested elements. One routine serves reading and writing alike.
#pragma once

#include <zem/Enums.h>

#include <string>
#include <vector>

namespace ZEMUNIT015 {

class SnapshotXMLIO;

// "" for a value the table does not hold.
std::string GetObjectTypeName(ZEM::ObjectType value);
// The member name with or without the prefix, in any letter case; else the default.
ZEM::ObjectType GetObjectTypeFromText(const std::string& text);
ZEM::ReferenceBehaviour GetReferenceBehaviourFromText(const std::string& text);

// A list element holding one item element per value, the value under `valueName` with 16
// significant digits. Reading sizes the vector by the items found.
bool DoIODoubleList(SnapshotXMLIO& io, const char* listName, const char* itemName,
                    const char* valueName, std::vector<double>& values);

}  // namespace ZEMUNIT015
