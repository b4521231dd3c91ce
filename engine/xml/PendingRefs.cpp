/*
 * Defines two lookups between tags and ids, each consisting only of ZEM_NOT_BUILT().
 */
#include "foundation/NotBuilt.h"
#include "xml/BodyXMLIO.h"

namespace ZEMUNIT015 {

int32_t XMLObjectFindMappedTag(SnapshotXMLIO&, int, int, bool*) { ZEM_NOT_BUILT(); }
bool XMLObjectFindMappedIds(SnapshotXMLIO&, int32_t, int&, int&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
