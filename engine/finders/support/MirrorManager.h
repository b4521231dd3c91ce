// Configure's mirror manager: the structure questions that configure, the behaviour graph and
// the redundant conditions ask about mirrors and patterns. One structure analyser serves every
// reference of its structure, and every derived answer is kept per analyser, so each structure
// is analysed once in the manager's life.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/MirrorRecords.h"
#include "model/objects/StructureObject.h"

namespace ZEMUNIT015 {

class Interaction;
class Mirror;
class Reference;
class StructureAnalyser;

class MirrorManager {
 public:
  using StructureSet = std::set<StructureObject*, TaggedEntityPtrLessThan>;
  // Two references that the mirror maps onto each other, lower entity id first.
  using MirrorSymmetry = MirrorSymmetryPairRecord;
  // References that move rigidly together, by entity id.
  using ReferenceGroup = std::vector<Reference*>;
  // Two implied rigid groups that are mirror images of each other through the mirror.
  using RigidGroupSymmetry = std::pair<Mirror*, std::pair<ReferenceGroup, ReferenceGroup>>;

  explicit MirrorManager(Interaction* session = nullptr);
  ~MirrorManager();
  MirrorManager(const MirrorManager&) = delete;
  MirrorManager& operator=(const MirrorManager&) = delete;

  // True when an owner of the reference is a structure object.
  bool RefIsInAStructure(Reference* reference) const;
  bool ReferenceIsInRigidGroupImpliedByStructures(Reference* reference);
  // Appends the pairs of the other members of every implied rigid group holding the reference.
  void AddMirrorRigidity(Reference* reference, std::vector<RefDefPair>& pairs);
  // Each empties the list: the symmetries the reference takes part in directly, or all those
  // reachable from it.
  void FindMirrorSymmetries(Reference* reference, std::vector<MirrorSymmetry>& out);
  void FindMirrorSymmetriesForBehaviourGraph(Reference* reference,
                                             std::vector<MirrorSymmetry>& out);
  // Empties both lists, then gives the symmetries with the reference on one side and the plain
  // implied rigid groups that hold it.
  void FindRigidGroupsAndSymmetriesForSolver(Reference* reference,
                                             std::vector<RigidGroupSymmetry>& symmetries,
                                             std::vector<ReferenceGroup>& groups);
  // Empties both lists, then gives the symmetries with the reference on one side and the rigid
  // mirrors whose leaves hold it.
  void FindRigidMirrorsAndRigidGroupSymmetriesForBehaviourGraph(
      Reference* reference, std::vector<RigidGroupSymmetry>& symmetries,
      std::vector<Mirror*>& mirrors);

  // Empties the list; one entry per structure object of the pair's structure not yet in
  // delivered, which gains it (and those handled with it).
  void GetNewRCDataPreventingFindingAcrossMirrorSidesAndPatternOccurrences(
      const RefDefPair& pair, std::vector<StructureObject::RCDataForStructureObject>& data,
      StructureSet& delivered);
  // One subset: the implied rigid group of the pair's reference, given once per group.
  void GetNewRCDataToPreventFindingBetweenImpliedRigidGroups(
      const RefDefPair& pair, StructureObject::RCDataForStructureObject& data);
  // Appends the entity tags of the structure partners of the reference of (tag, no instance).
  void GetStructurePartnerTags(int32_t tag, std::vector<int32_t>& out);

  // All implied rigid groups of the reference's structure.
  void GetImpliedRigidGroups(Reference* reference, std::vector<ReferenceGroup>& groups);
  // Empties the list, then the reference's structure partners.
  void GetStructurePartnerReferences(Reference* reference, std::vector<Reference*>& partners);
  // The member-by-member mirror symmetries of a rigid-group symmetry; false when a member has
  // no image left in the other group (what was appended stays).
  bool ConvertRigidGroupSymmetryToMirrorSymmetries(const RigidGroupSymmetry& symmetry,
                                                   std::vector<MirrorSymmetry>& out);
  // The record's two sides paired member by member; false when they differ in size or are
  // empty.
  bool GetSymmetryPairs(const RigidGroupSymmetry& record,
                        std::vector<std::pair<Mirror*, std::pair<Reference*, Reference*>>>& out)
      const;
  // Empties the list, then the mirrors that hold the reference, its own and those above them.
  void GetMirrorsOfReference(Reference* reference, std::vector<Mirror*>& mirrors);

 private:
  using SymmetriesAndGroups =
      std::pair<std::vector<RigidGroupSymmetry>, std::vector<ReferenceGroup>>;
  using SymmetriesAndMirrors = std::pair<std::vector<RigidGroupSymmetry>, std::vector<Mirror*>>;

  // Null when the reference is in no structure.
  StructureAnalyser* GetStructureAnalyser(Reference* reference);
  void CacheImpliedRigidGroups(StructureAnalyser* analyser,
                               const std::vector<ReferenceGroup>& groups);
  // False when the membership is not known yet.
  bool LookupImpliedRigidGroupMembership(Reference* reference, bool& inGroup);
  void GetOperationRigidGroupReferences(std::vector<Reference*>& references) const;
  // The one reference under the pair; null when there is none or more than one.
  Reference* GetSingleReference(const RefDefPair& pair) const;
  const SymmetriesAndGroups& GetRigidGroupsAndSymmetriesForSolver(StructureAnalyser* analyser,
                                                                  Reference* reference);
  SymmetriesAndGroups ComputeRigidGroupsAndSymmetriesForSolver(
      StructureAnalyser* analyser, const std::vector<ReferenceGroup>& implied);
  static void SelectSymmetriesAndGroupsOfReference(const SymmetriesAndGroups& all,
                                                   Reference* reference,
                                                   std::vector<RigidGroupSymmetry>& symmetries,
                                                   std::vector<ReferenceGroup>& groups);
  SymmetriesAndMirrors ComputeRigidMirrorsAndRigidGroupSymmetries(
      StructureAnalyser* analyser, const std::vector<ReferenceGroup>& implied);
  static void SelectSymmetriesAndMirrorsOfReference(const SymmetriesAndMirrors& all,
                                                    Reference* reference,
                                                    std::vector<RigidGroupSymmetry>& symmetries,
                                                    std::vector<Mirror*>& mirrors);
  void CacheStructurePartners(Reference* reference, const std::vector<Reference*>& partners);
  // The rigid-group symmetries of the implied groups through the members' symmetries, and the
  // groups that take part in none.
  template <typename Symmetries>
  void CollectRigidGroupSymmetries(StructureAnalyser* analyser,
                                   const std::vector<ReferenceGroup>& implied,
                                   bool skipMirrorPlanes, Symmetries symmetriesOf,
                                   std::vector<RigidGroupSymmetry>& symmetries,
                                   std::vector<ReferenceGroup>& plain);

  Interaction* m_interaction;
  // Keyed by the reference's tag, never by its address: a reference may die and its address be
  // reused while the manager lives.
  std::map<int32_t, std::vector<Reference*>> m_partnerCache;
  std::map<int32_t, StructureAnalyser*> m_analyserMap;
  std::vector<std::unique_ptr<StructureAnalyser>> m_analysers;
  std::map<const StructureAnalyser*, SymmetriesAndGroups> m_solverCache;
  std::map<const StructureAnalyser*, SymmetriesAndMirrors> m_behaviourGraphCache;
  std::map<const StructureAnalyser*, std::vector<ReferenceGroup>> m_impliedGroupCache;
  std::map<int32_t, bool> m_impliedGroupMembership;
  std::set<int32_t> m_impliedGroupConditionReferences;
  std::map<int32_t, std::vector<Mirror*>> m_mirrorsOfReference;
};

}  // namespace ZEMUNIT015
