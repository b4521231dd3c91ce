#include "xml/SnapshotXMLIO.h"

#include "foundation/NotBuilt.h"

namespace ZEMUNIT015 {

bool SnapshotXMLIO::IsReading() const { ZEM_NOT_BUILT(); }

bool SnapshotXMLIO::DoIOID(int&, bool) { ZEM_NOT_BUILT(); }

bool SnapshotXMLIO::DoIO(const char*, std::string&) { ZEM_NOT_BUILT(); }

bool SnapshotXMLIO::DoIO(const char*, const char*) { ZEM_NOT_BUILT(); }

}  // namespace ZEMUNIT015
