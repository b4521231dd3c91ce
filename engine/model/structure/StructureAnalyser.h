// The mirror structure an object belongs to: the connected mirrors, every reference they hold and
// their planes, with one flattened record per structure object. Built for one query (or kept for
// a search) and not updated when the model changes, except by standardising, which records the
// mirrors it makes. It owns only its records; the model objects belong to the session.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/MirrorRecords.h"
#include "model/objects/StructureObject.h"
#include "model/structure/StructureObjectData.h"

namespace ZEMUNIT015 {

class ConfigureManagerBase;
class Interaction;
class Mirror;
class Object;
class Reference;

class StructureAnalyser {
 public:
  using Group = std::vector<Object*>;
  using Groups = std::vector<Group>;
  using ReferenceGroups = std::vector<std::vector<Reference*>>;
  using MirrorPath = std::vector<int>;
  // Keyed by record; the value lists the records that hold the key flat in one list.
  using ContainmentMap = std::map<StructureObjectData*, std::vector<StructureObjectData*>,
                                  StructureObjectDataLessThan>;

  // A reference or a structure object; any other kind gives an analyser without members.
  explicit StructureAnalyser(Object& object);
  // Null gives an analyser without members.
  explicit StructureAnalyser(Object* object);
  // The records are copied; the symmetry cache and the climbed paths start empty.
  StructureAnalyser(const StructureAnalyser& other);
  StructureAnalyser& operator=(const StructureAnalyser& other);
  ~StructureAnalyser();

  // ---- The structure ----
  const std::vector<Object*>& GetAllMembersOfStructure() const { return m_membersOfStructure; }
  const std::vector<Reference*>& GetAllReferencesOfStructure() const {
    return m_referencesOfStructure;
  }
  const std::vector<StructureObject*>& GetTopLevelParentsOfStructure() const {
    return m_topLevelParentsOfStructure;
  }
  StructureObject* GetTopLevelParentOfStructureWithLowestID() const {
    return m_topLevelParentWithLowestID;
  }
  const std::vector<StructureObject*>& GetStructureObjects() const { return m_structureObjects; }
  // The outermost mirrors above the object (a reference or a structure object); none for an
  // object without parents.
  static void GetTopLevelParentsOfObject(Object& object, std::vector<StructureObject*>& out);
  // One analyser per distinct structure, from the object of lowest entity id in it.
  static void AnalyseStructuresOfObjects(const std::vector<Object*>& objects,
                                         std::vector<StructureAnalyser>& out);
  // Inner structure objects before the ones that hold them; always true.
  bool GetStructureObjectsInnermostFirst(std::vector<Object*>& out) const;
  // Null for an object outside the structure.
  const StructureObjectData* GetStructureObjectData(const StructureObject* object) const;
  // By entity id, adjacent duplicates removed (null entries first).
  static void SortAndMakeUnique(std::vector<Object*>& objects);
  static void SortByLeafReferenceCount(std::vector<StructureObject*>& objects);

  // ---- Mirror symmetries and partners ----
  // Every symmetry of the seed over the records, inner mirrors first; a plane seed gives every
  // pair of its mirror.
  void FindAllMirrorSymmetriesFromSeed(Reference& seed,
                                       std::vector<MirrorSymmetryPairRecord>& out) const;
  // The image of the reference across the mirror (null when none); the symmetry is set when
  // there is one.
  Reference* GetMirrorPartner(Reference* reference, Mirror* mirror,
                              MirrorSymmetryPairRecord& symmetry) const;
  // The symmetries along the mirror paths above the reference; found ones are cached.
  void FindMirrorSymmetriesOfReference(Reference* reference,
                                       std::vector<MirrorSymmetryPairRecord>& out);
  // Appends the reference's images on the other lists of every record holding it.
  void GetStructurePartners(Reference* reference, std::vector<Reference*>& out) const;
  // The two groups holding the symmetry's references as mirror images; out is set only when
  // both groups are found.
  void GetRigidGroupSymmetry(const MirrorSymmetryPairRecord& symmetry, const Groups& groups,
                             MirrorRigidSymmetryPairRecord& out) const;
  static bool IsMirrorPlane(Reference* reference, std::vector<Mirror*>* mirrors = nullptr);
  static bool IsMirrorPlaneReference(Reference* reference);

  // ---- Implied rigid object groups ----
  // False when there is no group or the first group is empty.
  bool GetImpliedRigidObjectGroups(const Groups& groups, Groups& out, bool keepAllMembers) const;
  void TestCompleteRigidGroup(Group& group) const { CompleteRigidGroup(group); }
  void TestFindMatchingRigidGroups(Group& group, Groups& out) const {
    FindMatchingRigidGroups(group, out);
  }
  static void TestMergeRigidGroups(Groups& groups) { MergeRigidGroups(groups); }
  void TestShrinkRigidGroupMembersToContainingStructureObjects(Groups& groups) const;
  // Keeps references and nulls.
  static void RemoveStructureObjects(Group& group);
  static void RemoveMirrorPlaneReferences(Group& group);

  // ---- Rigid reference groups and mirror-side data ----
  void GetImpliedRigidReferenceGroups(const Groups& groups, ReferenceGroups& out,
                                      bool keepMirrorPlanes) const;
  // The stored groups, the references given and the listed bodies, completed.
  void GetAllImpliedRigidReferenceGroups(Interaction* session,
                                         const std::vector<Reference*>& references,
                                         ReferenceGroups& out) const;
  void AddRigidGroupOfReferences(const std::vector<Reference*>& references, Groups& groups) const;
  void AddRigidGroupsOfReferencesOnBodies(ConfigureManagerBase* configure, Groups& groups) const;
  static bool IsSingleMirrorPlaneGroup(Group group);
  void GetRigidMirrorsOfGroup(const Group& group, std::vector<Mirror*>& mirrors) const;
  void GetMirrorSideDataOfReference(Reference* reference,
                                    std::vector<StructureObject::RCDataForStructureObject>& out,
                                    StructureObject::StructureSet& handled) const;
  static int GetIndexOfGroupMeetingReferenceList(const std::vector<std::vector<Object*>>& lists,
                                                 Reference* reference,
                                                 const ReferenceGroups& groups);
  void MarkStructureObjectsCoveredByGroups(const ReferenceGroups& groups,
                                           StructureObject::StructureSet& handled) const;

  // ---- Standardising ----
  // Nests every mirror lying flat in a side of another as a mirror with its new image on the
  // other sides; the created output is cleared first, the modified one appended to.
  bool StandardiseStructure(Interaction* session, std::vector<StructureObject*>& modified,
                            std::vector<StructureObject*>& created);
  bool BuildContainmentMap(ContainmentMap& map) const;
  static void RemoveContainersFromAllLists(ContainmentMap& map,
                                           const std::vector<StructureObjectData*>& containers);

 private:
  void Reset();
  void CopyFrom(const StructureAnalyser& other);
  void BuildStructure(Object& object);
  static void GatherStructureMembers(Object& object, std::vector<Object*>& members);
  static void GetTopLevelParentsOfReference(Reference* reference,
                                            std::vector<StructureObject*>& out);
  bool BuildStructureObjectData();
  bool FillStructureObjectData(StructureObjectData& data) const;
  // Orders the records by StructureObjectDataLessThan.
  void SortRecords();
  StructureObjectData* MutableData(const StructureObject* object) const;

  // Symmetries.
  static Reference* GetMirrorPartnerFromData(const StructureObjectData& data,
                                             Reference* reference,
                                             MirrorSymmetryPairRecord& symmetry);
  void CollectMirrorSymmetriesOfMirror(Mirror* mirror, Reference* reference);
  void CollectMirrorSymmetriesOfReferenceInMirror(Mirror* mirror, Reference* reference);
  void GetTopMirrorPaths(Mirror* mirror, const MirrorPath& path,
                         std::vector<std::pair<Mirror*, MirrorPath>>& list);
  void CollectMirrorSymmetriesAlongPath(Mirror* mirror, MirrorPath path);
  void CacheSymmetry(const MirrorSymmetryPairRecord& symmetry);
  static void GetMirrorReferencePairAtPath(Mirror* mirror, const MirrorPath& path, Reference*& a,
                                           Reference*& b);
  static void GetLeafReferencesAtPath(Object* object, MirrorPath& path,
                                      std::vector<Reference*>& list);
  static std::vector<int> GetGroupPositionsInFirstList(
      const Group& group, const std::vector<std::vector<Reference*>>& lists);
  std::vector<int> GetCommonGroupPositions(const Group& x, const Group& y,
                                           const StructureObjectData& data) const;
  static void NormaliseRigidGroupSymmetry(MirrorRigidSymmetryPairRecord& symmetry);

  // Implied groups.
  void CompleteRigidGroup(Group& group) const;
  void AddMembersOfStructureObjectsInGroup(Group& group) const;
  void AddImpliedStructureObjectsToGroup(Group& group) const;
  static bool GroupSpansSeveralLists(const StructureObjectData& data, const Group& group);
  void AddStructureObjectsLinkingGroupMembers(Group& group) const;
  void FindStructureChainsBetweenReferences(const Group& targets,
                                            std::vector<const StructureObjectData*>& chain,
                                            std::set<const Object*>& visited, Object* reference,
                                            StructureObject::StructureSet& found) const;
  static bool CanExtendStructureChain(const std::vector<const StructureObjectData*>& chain,
                                      const StructureObjectData& data);
  void FindMatchingRigidGroups(Group& group, Groups& out) const;
  static void GetMatchingGroupsInOtherLists(const StructureObjectData& data, const Group& group,
                                            Groups& out);
  static int GetSingleListIndexOfGroup(const StructureObjectData& data, const Group& group);
  static void MergeRigidGroups(Groups& groups);
  void ShrinkRigidGroupMembersToContainingStructureObjects(Group& group) const;

  // Standardising.
  bool StandardiseStructureObject(StructureObjectData& container, Interaction* session,
                                  StructureObjectData& contained, bool topLevel,
                                  std::vector<StructureObjectData*>& created);
  static bool GetMemberPositionsInList(StructureObject* object, const std::vector<Object*>& list,
                                       std::vector<std::vector<int>>& positions);
  bool CreateMirroredStructureObjects(StructureObjectData& container, int list,
                                      StructureObjectData& contained,
                                      const std::vector<std::vector<int>>& positions,
                                      Interaction* session,
                                      std::vector<std::unique_ptr<StructureObjectData>>& created,
                                      std::vector<StructureObject*>& newObjects) const;
  static void MapPositionsToObjects(const std::vector<std::vector<int>>& positions,
                                    const std::vector<Object*>& list,
                                    std::vector<std::vector<Object*>>& out);
  static bool AppendStructureObjectsToData(StructureObjectData& container,
                                           const std::vector<StructureObject*>& newObjects);
  bool AddStructureObjectData(std::vector<std::unique_ptr<StructureObjectData>>& created);

  std::vector<Object*> m_membersOfStructure;
  std::vector<StructureObject*> m_structureObjects;
  std::vector<std::unique_ptr<StructureObjectData>> m_structureObjectData;
  std::vector<Reference*> m_referencesOfStructure;
  std::map<const StructureObject*, StructureObjectData*, TaggedEntityPtrLessThan>
      m_structureObjectDataMap;
  std::vector<StructureObject*> m_topLevelParentsOfStructure;
  StructureObject* m_topLevelParentWithLowestID = nullptr;
  std::vector<MirrorSymmetryPairRecord> m_mirrorSymmetries;
  std::set<std::pair<Mirror*, MirrorPath>> m_visitedMirrorPaths;
  // Lookups of the cache: the symmetries held, and by reference (either of the pair, or the
  // mirror's plane) the positions in the cache.
  std::set<MirrorSymmetryPairRecord> m_knownSymmetries;
  std::unordered_map<const Reference*, std::vector<size_t>> m_symmetriesOfReference;
};

}  // namespace ZEMUNIT015
