// XML helpers other work builds; declared here so that the snapshot code can call them.
#include "foundation/NotBuilt.h"
#include "xml/SnapshotXMLIO.h"

namespace ZEMUNIT015 {

bool DoIOEntityArrayArray(SnapshotXMLIO&, const char*, const char*,
                          std::vector<std::vector<int>>&, bool) {
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
