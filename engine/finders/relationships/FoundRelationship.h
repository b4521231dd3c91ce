// One geometric relationship the finder found between faces, edges and vertices: its kind, its
// members (pairs or nested relationships seen through instances), and what the kind needs
// beyond them. A plain record owned by a finder cache. A nested relationship keeps every
// relationship holding it as an effective member in its owning set, so that destroying either
// side leaves the other consistent.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/ConfigureRuleCluster.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "finders/relationships/GeometryData.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationshipAuxInfo;
class Instance;
class Interaction;
class Object;
class RedundantGroup;
class SymmetryChain;

class FoundRelationship {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;
  using RefDefPairSetVec = std::vector<std::pair<FoundRelationship*, RefDefPairSet>>;
  using OwnerEntry = std::pair<FoundRelationship*, Instance*>;

  // An identical relationship without members; the cache's records are made by Create.
  FoundRelationship() = default;
  FoundRelationship(ZEM::GeometricFindRelationshipType kind,
                    const std::vector<FoundRelationshipMember>& members,
                    const FoundRelationshipAuxInfo* aux, bool rejected);
  ~FoundRelationship();
  FoundRelationship(const FoundRelationship&) = delete;
  FoundRelationship& operator=(const FoundRelationship&) = delete;

  // The caller hands the result to a cache, which deletes it.
  static FoundRelationship* Create(ZEM::GeometricFindRelationshipType kind,
                                   const std::vector<FoundRelationshipMember>& members,
                                   const FoundRelationshipAuxInfo* aux);
  static FoundRelationship* CreateRejected(ZEM::GeometricFindRelationshipType kind,
                                           const std::vector<FoundRelationshipMember>& members,
                                           const FoundRelationshipAuxInfo* aux);

  ZEM::GeometricFindRelationshipType GetType() const { return m_type; }
  // The owner's number for the relationship (its place in the cache); -1 until given.
  int32_t GetIdentifier() const { return m_identifier; }
  void SetIdentifier(int32_t identifier) { m_identifier = identifier; }
  double GetValue() const { return m_value; }
  bool IsSelfSymmetry() const { return m_selfSymmetry; }
  bool IsSymmetryBetweenRigidGroups() const;
  void SetSymmetryBetweenRigidGroups();
  std::vector<FoundRelationshipMember>& GetMembers() { return m_members; }
  const std::vector<FoundRelationshipMember>& GetMembers() const { return m_members; }
  int GetMemberCount() const { return static_cast<int>(m_members.size()); }
  GeometryData& GetAuxiliaryGeomery() { return m_auxiliaryGeometry; }
  const GeometryData& GetAuxiliaryGeomery() const { return m_auxiliaryGeometry; }
  std::vector<RefDefPair>& GetAuxiliarRefDefPairArray() { return m_auxiliaryRefDefPairs; }
  const std::vector<RefDefPair>& GetAuxiliarRefDefPairArray() const {
    return m_auxiliaryRefDefPairs;
  }
  // (0, null) out of range.
  RefDefPair GetAuxiliarRefDefPair(int i) const;
  std::vector<std::vector<int32_t>>& GetPairsThatSatisfyRelationship() { return m_pairTable; }
  SymmetryChain* GetSymmetryChain() const { return m_symmetryChain; }
  void SetSymmetryChain(SymmetryChain* chain) { m_symmetryChain = chain; }
  std::vector<Object*>& GetFrameworkObjects() { return m_frameworkObjects; }
  void SetFrameworkObjects(const std::vector<Object*>& objects) { m_frameworkObjects = objects; }
  // Clusters copy but do not assign.
  void SetConfigureRuleClusters(const std::vector<ConfigureRuleCluster>& clusters) {
    m_ruleClusters.clear();
    m_ruleClusters.reserve(clusters.size());
    for (const ConfigureRuleCluster& cluster : clusters) m_ruleClusters.push_back(cluster);
  }
  // Forgets the framework objects made from the relationship (they belong to the session).
  const std::vector<ConfigureRuleCluster>& GetConfigureRuleClusters() const {
    return m_ruleClusters;
  }
  void ClearFrameworkObjects();
  bool IsFrameworkCreationInProgress() const { return m_frameworkCreationInProgress; }
  void SetFrameworkCreationInProgress(bool inProgress) {
    m_frameworkCreationInProgress = inProgress;
  }
  bool IsIdenticalMembersExpanded() const { return m_identicalMembersExpanded; }
  void SetIdenticalMembersExpanded() { m_identicalMembersExpanded = true; }
  std::vector<RedundantGroup*>& GetRedundantGroups() { return m_redundantGroups; }
  void SetProcessedForRedundantData() { m_processedForRedundantData = true; }
  bool IsProcessedForRedundantData() const { return m_processedForRedundantData; }
  bool IsMarkedRedundant() const { return m_markedRedundant; }
  bool IsRejected() const { return m_rejected; }
  void SetAsRedundant();
  void AddOwningRelationship(FoundRelationship* owner, Instance* instance);
  int RemoveOwningRelationship(FoundRelationship* owner, Instance* instance);
  const std::set<OwnerEntry>& GetOwningRelationships() const { return m_owningRelationships; }

  // The pairs the members stand for, nested relationships expanded, the member's instance
  // replacing those of a nested relationship's pairs; the list is cleared first.
  int GetMembers(std::vector<RefDefPair>& out) const;
  // As GetMembers, skipping members that are not effective at every level.
  int GetEffectiveMembers(std::vector<RefDefPair>& out) const;
  // Appends the members outside redundant groups and each group's representative once, at
  // the place of the group's first member.
  int GetEffectiveMembers(std::vector<FoundRelationshipMember>& out) const;
  // The pairs the pair table names, one side in each list; returns the number of index lists.
  int GetPairsThatSatisfyRelationship(std::vector<RefDefPair>& first,
                                      std::vector<RefDefPair>& second) const;
  int GetMemberGeometryTypes(std::set<int>& out) const;

  bool IsRedundant() const;
  void UpdateCoplaxisRedundancy();
  // Group key to member positions; the key -1 and single positions make no group.
  void SetRedundantGroups(const std::map<int, std::vector<int>>& groups);

  static bool IsEquivalenceClassType(ZEM::GeometricFindRelationshipType kind);
  static bool ValidateMembers(ZEM::GeometricFindRelationshipType kind,
                              const std::vector<FoundRelationshipMember>& members,
                              const FoundRelationshipAuxInfo* aux);
  static bool ValidateMembers(ZEM::GeometricFindRelationshipType kind, int memberCount,
                              bool selfSymmetry);
  // True when the candidate coplaxis relationship must not be made.
  static bool CheckDegenerateCoplaxis(ZEM::GeometricFindRelationshipType kind,
                                      const std::vector<FoundRelationshipMember>& members,
                                      const FoundRelationshipAuxInfo* aux, Interaction* session);
  // Appended; relationships with fewer than two effective members are left out.
  static void ConstructFoundRelationshipRefDefPairSetVec(
      RefDefPairSetVec& out, const std::vector<FoundRelationship*>& relationships);

  // ---- Test hooks ----
  static FoundRelationship* TestCreate(const std::vector<RefDefPair>& pairs);
  static FoundRelationship* TestCreate(ZEM::GeometricFindRelationshipType kind,
                                       const std::vector<OwnerEntry>& nested,
                                       const FoundRelationshipAuxInfo* aux, bool rejected);
  static FoundRelationship* TestCreate(ZEM::GeometricFindRelationshipType kind,
                                       const std::vector<FoundRelationshipMember>& members,
                                       const FoundRelationshipAuxInfo* aux, bool rejected);
  bool TestAddRedundantGroup(RedundantGroup* group);
  // Through the session's relationship finder; a local cluster list when none is given.
  bool TestGetOrCreateFrameworkObjects(Interaction* session, std::vector<Object*>& created,
                                       std::vector<Object*>& objects, ZEM::ResultType& result,
                                       std::vector<ConfigureRuleCluster>* clusters);

 private:
  void BuildPairTable(const FoundRelationshipAuxInfo& aux);
  void SetAuxiliaryGeometryFromFirstMember();
  void CollectGeometryTypes(std::set<int>& out, std::set<const FoundRelationship*>& seen) const;

  ZEM::GeometricFindRelationshipType m_type = ZEM::GeometricFindRelationshipTypeIdentical;
  bool m_selfSymmetry = false;
  bool m_symmetryBetweenRigidGroups = false;
  std::vector<std::vector<int32_t>> m_pairTable;
  double m_value = 0.0;
  int32_t m_identifier = -1;
  std::vector<FoundRelationshipMember> m_members;
  std::set<OwnerEntry> m_owningRelationships;
  std::vector<RefDefPair> m_auxiliaryRefDefPairs;
  GeometryData m_auxiliaryGeometry;
  std::vector<Object*> m_frameworkObjects;
  std::vector<ConfigureRuleCluster> m_ruleClusters;
  bool m_frameworkCreationInProgress = false;
  bool m_identicalMembersExpanded = false;
  std::vector<RedundantGroup*> m_redundantGroups;
  bool m_processedForRedundantData = false;
  bool m_markedRedundant = false;
  bool m_rejected = false;
  SymmetryChain* m_symmetryChain = nullptr;
};

}  // namespace ZEMUNIT015
