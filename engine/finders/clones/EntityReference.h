// An entity as seen in one body instance: (kernel tag, instance index), ordered by tag, then
// index. Every map and set of the clone search is keyed by it.
#pragma once

#include <utility>

namespace ZEMUNIT015 {

using EntityReference = std::pair<int, int>;

}  // namespace ZEMUNIT015
