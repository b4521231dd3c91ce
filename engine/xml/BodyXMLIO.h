// The body table of a snapshot document: each body the document refers to by its part record
// and index instead of its kernel tag.
#pragma once

#include <cstdint>

namespace ZEMUNIT015 {

class SnapshotXMLIO;

// The tag of the first record with both numbers equal, and its flag; 0 when there is none.
int32_t XMLObjectFindMappedTag(SnapshotXMLIO& io, int first, int second, bool* isVirtualGeomPart);
// The numbers of the first record whose tag equals tag; 0, 0 and false when there is none.
bool XMLObjectFindMappedIds(SnapshotXMLIO& io, int32_t tag, int& first, int& second);

}  // namespace ZEMUNIT015
