// Kernel entities in snapshots: found again by the part record of their body, the body's index
// in it, their class and their kernel identifier, since kernel tags change between sessions.
// One routine per shape serves both directions.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Interaction;
class SnapshotXMLIO;

// On the named element (the current one for a null name). force writes an entity whose body
// has no record, or a tag of 0, with attributes of 0.
bool DoIOEntity(SnapshotXMLIO& io, int32_t& tag, const char* elementName,
                const char* identifierName, const char* className, const char* bodyName,
                bool force);
// Items of ("id", "class", "bodyId"); without force only live entities are written.
bool DoIOEntityArray(SnapshotXMLIO& io, const char* itemName, std::vector<int32_t>& tags,
                     bool force);
bool DoIOEntityArrayArray(SnapshotXMLIO& io, const char* listName, const char* itemName,
                          std::vector<std::vector<int32_t>>& tags, bool force);

// An entity and the instance it is seen through.
bool DoIORefDefPair(Interaction* session, SnapshotXMLIO& io, const char* elementName,
                    RefDefPair& pair);
bool DoIORefDefPairArray(Interaction* session, SnapshotXMLIO& io, const char* listName,
                         const char* itemName, std::vector<RefDefPair>& pairs);
bool DoIORefDefPairArrayArray(Interaction* session, SnapshotXMLIO& io, const char* outerName,
                              const char* listName, const char* itemName,
                              std::vector<std::vector<RefDefPair>>& pairs);

}  // namespace ZEMUNIT015
