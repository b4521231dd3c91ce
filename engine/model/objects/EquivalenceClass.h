// Declared ahead of its own subsystem: the base chain and its type code, so that the session can
// hold, file and destroy objects of this kind. The class's own operations come with it.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/SerializableObject.h"

namespace ZEMUNIT015 {

class EquivalenceClassReference;
class Interaction;
class Object;

class EquivalenceClass : public SerializableObject {
 public:
  // The object read from the next element of its name, filed in the session; null on failure.
  static SerializableObject* CreateFromXML(Interaction* session, SnapshotXMLIO& io);

  static constexpr uint32_t kObjectType = ZEM::ObjectTypeEquivalenceClass;

  explicit EquivalenceClass(Interaction* session) : SerializableObject(session) {}
  Reference* GetHeadReference() const;
  bool IsIdenticalClass() const;
  // The reference's own pair and its group's live pairs; the size of out afterwards.
  int GetRedundantMembersOfReference(Reference* reference, std::vector<RefDefPair>& out) const;

  // The true member whose redundant group holds the pair; null when none.
  Object* GetTrueMemberForRefDefPair(const RefDefPair& pair) const;
  // The identical-type class using the pair, null when none (or the pair's membership in it is
  // relaxed); whether the pair is its head and its members' pairs go out when asked for.
  static EquivalenceClass* RefDefPairGetUsingIdenticalClass(Interaction* session,
                                                             const RefDefPair& pair, bool* isHead,
                                                             std::vector<RefDefPair>* members);
  // Valid, then satisfied by a one-off solve; findings are counted and appended when asked for.
  bool IsValidAndSatisfied(ZEM::ResultType& result, int* count, std::vector<int32_t>* tags,
                           std::vector<ZEM::InvalidityType>* codes);
};

}  // namespace ZEMUNIT015
