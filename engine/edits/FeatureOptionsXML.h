// The snapshot lists of the feature toolkit options: one child element per entry, named after
// the list, its entity written with the list's name as the identifier attribute; and the
// comparison of entity lists by kernel identifier.
#pragma once

#include <cstdint>
#include <vector>

namespace ZEMUNIT015 {

class SnapshotXMLIO;

namespace featureoptionsxml {

// On reading the lists are sized to the children; `values` (may be null) is an int attribute
// `valueName` of each child, sized with the entities. `force` writes a tag of 0 too.
bool DoIOEntityChildren(SnapshotXMLIO& io, const char* name, std::vector<int32_t>& tags,
                        bool force, const char* valueName = nullptr,
                        std::vector<int32_t>* values = nullptr);
// One child per value, the value as the int attribute of the child's own name.
bool DoIOIntChildren(SnapshotXMLIO& io, const char* name, std::vector<int32_t>& values);
// The size difference, then the first difference of the kernel identifiers, in order.
int CompareEntityIdentifiers(const std::vector<int32_t>& a, const std::vector<int32_t>& b);

}  // namespace featureoptionsxml
}  // namespace ZEMUNIT015
