/*
 * Defines two XML saving functions for the linker, each with ZEM_NOT_BUILT() as its whole body.
 */
#include <zem/SnapshotRepresentation.h>

#include "foundation/NotBuilt.h"
#include "xml/SnapshotXMLIO.h"
#include "xml/XMLData.h"

namespace ZEMUNIT015 {

bool XMLData::SaveToXML(Interaction*, SnapshotXMLIO&) { ZEM_NOT_BUILT(); }

bool ExportBodyTable(SnapshotXMLIO&, ZEM::SnapshotRepresentation&) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
