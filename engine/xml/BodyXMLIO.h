// The body table of a snapshot: objects refer to bodies and toolkit constructions by two stable
// numbers (part record id and body index, or construction number and 0) instead of kernel tags.
#pragma once

#include <zem/Enums.h>
#include <zem/ReplayPartitionPairArray.h>
#include <zem/SnapshotRepresentation.h>

#include <cstdint>
#include <vector>

#include "foundation/ZEMBody.h"

namespace ZEMUNIT015 {

class Interaction;
class SnapshotPartRecord;
class SnapshotXMLIO;

// Appends (tag, numbers) unless the numbers are taken; then true only when they name the tag.
bool XMLObjectAddMappedBody(SnapshotXMLIO& io, ZEM::Version version, int32_t tag, int first,
                            int second, bool isVirtualGeomPart);
// The tag recorded under both numbers (and its flag), 0 when none.
int32_t XMLObjectFindMappedTag(SnapshotXMLIO& io, int first, int second, bool* isVirtualGeomPart);
// The numbers of the tag's first record; false (0 and 0) when it has none.
bool XMLObjectFindMappedIds(SnapshotXMLIO& io, int32_t tag, int& first, int& second);

// Each record of the top table, in order, as the front's entity data; always true.
bool ExportBodyTable(SnapshotXMLIO& io, ZEM::SnapshotRepresentation& representation);

// Toolkit constructions carry their stable number in a construction reference of type 1.
bool XMLObjectRecordConstructionIds(SnapshotXMLIO& io, ZEM::Version version, const ZEMBody& body);
void XMLObjectStampConstructionIds(SnapshotXMLIO& io, ZEM::Version version, const ZEMBody& body);
void XMLObjectRemoveSingleStamps(SnapshotXMLIO& io, ZEM::Version version, const ZEMBody& body);
void XMLObjectRestoreConstructionStamps(SnapshotXMLIO& io, ZEM::Version version,
                                        const ZEMBody& body);

// Deletes the entities carrying the session-object attributes (references, instances,
// relations) of another session; always true.
bool RemoveMarkedEntities(ZEM::Version version, const ZEMBody& body);

// One "Part" element.
bool DoIOPartRecord(SnapshotPartRecord& record, ZEM::Version version, SnapshotXMLIO& io,
                    ZEM::ReplayPartitionPairArray* partitionPairs);

// "WireBody" children with "partRef" and "bodyIndex". A body without a record is not written;
// reading a body that resolves to nothing or to a construction marks the object id as failed.
bool DoIOWireBodies(Interaction* session, SnapshotXMLIO& io, int objectId,
                    std::vector<ZEMBody>& bodies);

}  // namespace ZEMUNIT015
