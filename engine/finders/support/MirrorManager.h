// Configure's mirror manager: the structure questions the redundant conditions ask of it.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Interaction;
class Mirror;
class Reference;

class MirrorManager {
 public:
  using StructureSet = std::set<StructureObject*, TaggedEntityPtrLessThan>;

  using ReferenceGroup = std::vector<Reference*>;
  // Two implied rigid groups that are mirror images of each other through the mirror.
  using RigidGroupSymmetry = std::pair<Mirror*, std::pair<ReferenceGroup, ReferenceGroup>>;

  explicit MirrorManager(Interaction* session = nullptr) : m_interaction(session) {}

  // Empties both lists, then gives the symmetries with the reference on one side and the plain
  // implied rigid groups that hold it.
  void FindRigidGroupsAndSymmetriesForSolver(Reference* reference,
                                             std::vector<RigidGroupSymmetry>& symmetries,
                                             std::vector<ReferenceGroup>& groups);

  // Empties the list; one entry per structure of the pair's not yet in delivered, which gains it.
  void GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(
      const RefDefPair& pair, std::vector<StructureObject::RCDataForStructureObject>& data,
      StructureSet& delivered);
  // One subset: the implied rigid group of the pair's reference, given once per group.
  void GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(
      const RefDefPair& pair, StructureObject::RCDataForStructureObject& data);
  // Appends the entity tags of the structure partners of the reference of (tag, no instance).
  void GetStructurePartnerTags(int32_t tag, std::vector<int32_t>& out);

 private:
  Interaction* m_interaction;
};

}  // namespace ZEMUNIT015
