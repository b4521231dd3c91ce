// XML helpers other work builds; declared here so that the snapshot code can call them.
#include "foundation/NotBuilt.h"
#include "xml/BodyXMLIO.h"
#include "xml/EntityReferenceXML.h"
#include "xml/SnapshotPartRecord.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

// Parameters are left unnamed because the body does not use them; neither the int reference nor
// the two arrays are filled here.
bool SnapshotXMLIO::DoIOBody(ZEM::Version, ZEMBody*, int&, bool, ZEM::ReplayPartitionPairArray*,
                             ZEM::ReplayPartitionPairArray*) {
  ZEM_NOT_BUILT();
}

// The shorter overload is separate and does not forward to the one above.
bool SnapshotXMLIO::DoIOBody(ZEM::Version, ZEMBody*, bool) { ZEM_NOT_BUILT(); }

bool XMLObjectAddMappedBody(SnapshotXMLIO&, ZEM::Version, int32_t, int, int, bool) {
  ZEM_NOT_BUILT();
}

int32_t XMLObjectFindMappedTag(SnapshotXMLIO&, int, int, bool*) { ZEM_NOT_BUILT(); }

bool XMLObjectFindMappedIds(SnapshotXMLIO&, int32_t, int&, int&) { ZEM_NOT_BUILT(); }

bool DoIOPartRecord(SnapshotPartRecord&, ZEM::Version, SnapshotXMLIO&,
                    ZEM::ReplayPartitionPairArray*) {
  ZEM_NOT_BUILT();
}

// ZEM_NOT_BUILT() stands in place of a return value, so callers must not count on the nested
// vector being filled.
bool DoIOEntityArrayArray(SnapshotXMLIO&, const char*, const char*,
                          std::vector<std::vector<int32_t>>&, bool) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
