// What one geometric finder has found: the found and rejected relationships it owns, per
// reference-definition pair the relationships and completed kinds, per member the symmetry
// planes, and the offset groups and symmetry chains it built. Everything the cache owns lives
// until the next Clear; others hold plain pointers to it.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/relationships/FoundRelationshipData.h"
#include "finders/relationships/FoundRelationshipMember.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class Interaction;
class OffsetEntityGroup;
class SymmetryChain;

// A symmetry plane's pair and the instance into whose space it is carried (null: unchanged).
using SymmetryPlaneDef = std::pair<RefDefPair, Instance*>;

class FoundRelationshipMemberSymmetryInfo {
 public:
  FoundRelationshipMemberSymmetryInfo() = default;

  // The first planes recorded for a partner stay.
  void AddSymmetricPartner(const FoundRelationshipMember& partner,
                           const std::vector<SymmetryPlaneDef>& planes) {
    m_symmetricPartners.emplace(partner, planes);
  }
  const std::vector<SymmetryPlaneDef>* GetSymmetricPartner(
      const FoundRelationshipMember& partner) const {
    const auto it = m_symmetricPartners.find(partner);
    return it == m_symmetricPartners.end() ? nullptr : &it->second;
  }
  void SetSense(const SymmetryPlaneDef& plane, int32_t sense) { m_senses[plane] = sense; }
  // False, leaving the output alone, for a plane without a sense.
  bool GetSense(const SymmetryPlaneDef& plane, int32_t& sense) const {
    const auto it = m_senses.find(plane);
    if (it == m_senses.end()) return false;
    sense = it->second;
    return true;
  }

 private:
  std::map<FoundRelationshipMember, std::vector<SymmetryPlaneDef>> m_symmetricPartners;
  std::map<SymmetryPlaneDef, int32_t, SymmetryPlaneDefPairLessThan> m_senses;
};

// A relationship one find made beyond what another find holds: its kind, its member pairs and
// its auxiliary pairs (the coplaxis references or the symmetry plane).
struct MissedRelationshipRecord {
  int kind = 0;
  std::set<RefDefPair, RefDefPairLessThan> members;
  std::vector<RefDefPair> auxiliaryPairs;
};

class GeometricFinderCache {
 public:
  explicit GeometricFinderCache(Interaction* session) : m_interaction(session) {}
  ~GeometricFinderCache();
  GeometricFinderCache(const GeometricFinderCache&) = delete;
  // For the finder's test hook: drops what this cache held, then shares the source's
  // relationships, groups and chains, which stay the source's to delete (the source must
  // outlive their use here).
  GeometricFinderCache& operator=(const GeometricFinderCache& other);

  void SetInteraction(Interaction* session) { m_interaction = session; }
  // Deletes what the cache owns: rejected relationships oldest first, then found ones newest
  // first, so that owners die before the relationships nested in them.
  void Clear();
  // Drops the framework objects of the found relationships; the relationships stay.
  void ClearFoundObjects();

  // Numbers each relationship by its place in the found list and files it under every pair
  // its members stand for; always true.
  bool AddFoundRelationships(const std::vector<FoundRelationship*>& relationships);
  void AddRejectedRelationship(FoundRelationship* relationship);
  // Taken over; every pair of its relationships' members points at it.
  void AddSymmetryChain(SymmetryChain* chain);
  // Taken over; every member's data points at it, and a group without offset pairs completes
  // the offset kind for its members.
  void AddOffsetEntityGroup(OffsetEntityGroup* group);
  // Kept under the smaller member; the first planes recorded for a partner stay.
  void AddFoundRelationshipMemberSymmetryInfo(const FoundRelationshipMember& a,
                                              const FoundRelationshipMember& b,
                                              const std::vector<SymmetryPlaneDef>& planes);
  void SetSenseAboutSymmetryPlane(const FoundRelationshipMember& member,
                                  const SymmetryPlaneDef& plane, int sense);
  void AddCoplaxisDataToRefDefPairs(const std::vector<RefDefPair>& pairs,
                                    const GeometryData& plane,
                                    const std::vector<RefDefPair>& references);
  void SetRefDefPairsSymmetryPlane(const std::vector<RefDefPair>& pairs, const RefDefPair& plane);
  // Completing a kind through an instance completes it for the entity too, except coplaxis,
  // symmetric and offset, which depend on where the instance puts the entity.
  void SetRefDefPairCompletedForRelationshipType(const RefDefPair& pair,
                                                 ZEM::GeometricFindRelationshipType type,
                                                 const GeometrySubtype* subtype);
  void SetRefDefPairsCompletedForRelationshipType(const std::vector<RefDefPair>& pairs,
                                                  ZEM::GeometricFindRelationshipType type,
                                                  const GeometrySubtype* subtype);

  // Made when missing.
  FoundRelationshipData& GetFoundRelationshipData(const RefDefPair& pair);
  const FoundRelationshipData* GetFoundRelationshipData(const RefDefPair& pair) const;
  const std::vector<FoundRelationship*>& GetFoundRelationships() const {
    return m_foundRelationships;
  }
  int GetFoundRelationships(std::vector<FoundRelationship*>& out) const;
  int GetFoundRelationships(const RefDefPair& pair, std::vector<FoundRelationship*>& out) const;
  int GetFoundRelationships(const RefDefPair& pair, ZEM::GeometricFindRelationshipType type,
                            std::vector<FoundRelationship*>& out) const;
  int GetFoundRelationshipsNotRedundant(std::vector<FoundRelationship*>& out) const;
  // False, leaving the planes alone, when nothing was recorded for the two.
  bool GetFoundRelationshipMemberSymmetryInfo(const FoundRelationshipMember& a,
                                              const FoundRelationshipMember& b,
                                              std::vector<SymmetryPlaneDef>& planes) const;
  bool IsRefDefPairCompleted(const RefDefPair& pair) const;
  bool IsRefDefPairCompletedForRelationshipType(const RefDefPair& pair,
                                                ZEM::GeometricFindRelationshipType type) const;
  bool IsRefDefPairGeometrySubtypeCompletedForRelationshipType(
      const RefDefPair& pair, GeometrySubtype subtype,
      ZEM::GeometricFindRelationshipType type) const;
  // Hands over the relationships added since the last call.
  void GetFoundRelationshipsForRedundantData(std::vector<FoundRelationship*>& out);
  // What this cache found for the seeds beyond what the other holds; appended.
  void GetAdditionalRelationships(const GeometricFinderCache& other,
                                  const std::vector<RefDefPair>& seeds,
                                  std::vector<MissedRelationshipRecord>& out) const;

  // ---- Test hooks ----
  void TestAddFoundRelationship(FoundRelationship* relationship) {
    AddFoundRelationships({relationship});
  }
  void TestAddRejectedRelationship(FoundRelationship* relationship) {
    AddRejectedRelationship(relationship);
  }
  FoundRelationship* TestGetFoundEquivalenceClass(const RefDefPair& pair,
                                                  ZEM::GeometricFindRelationshipType type) const;
  int TestGetFoundRelations(std::vector<FoundRelationship*>& out, bool nonRedundantOnly) const;
  int TestGetFoundRelations(const RefDefPair& pair, ZEM::GeometricFindRelationshipType type,
                            std::vector<FoundRelationship*>& out) const;
  int TestGetFoundRefDefPairs(std::vector<RefDefPair>& out) const;
  const FoundRelationshipData* TestGetFoundRelationshipData(const RefDefPair& pair) const {
    return GetFoundRelationshipData(pair);
  }
  const std::vector<OffsetEntityGroup*>& TestGetOffsetEntityGroups() const {
    return m_offsetEntityGroups;
  }
  const std::vector<SymmetryChain*>& TestGetFoundSymmetryChains() const {
    return m_symmetryChains;
  }
  bool TestIsCleared() const {
    return m_dataPerPair.empty() && m_memberSymmetryInfo.empty() && m_foundRelationships.empty();
  }
  bool TestIsRefDefPairCompletedForCoplaxisDir(const RefDefPair& pair,
                                               const RefDefPair& reference) const;
  void TestMarkAndClearUnprocessedFoundRelationshipsForRedundantData();
  void TestSetRefDefPairCompletedForRelationshipType(const RefDefPair& pair,
                                                     ZEM::GeometricFindRelationshipType type) {
    SetRefDefPairCompletedForRelationshipType(pair, type, nullptr);
  }

 private:
  Interaction* m_interaction;
  std::vector<FoundRelationship*> m_foundRelationships;
  std::map<RefDefPair, FoundRelationshipData, RefDefPairLessThan> m_dataPerPair;
  std::vector<FoundRelationship*> m_unprocessedRelationships;
  std::vector<FoundRelationship*> m_rejectedRelationships;
  std::map<FoundRelationshipMember, FoundRelationshipMemberSymmetryInfo> m_memberSymmetryInfo;
  std::vector<OffsetEntityGroup*> m_offsetEntityGroups;
  std::vector<SymmetryChain*> m_symmetryChains;
  // Objects shared from another cache by assignment; never deleted here.
  std::set<const void*> m_borrowed;
};

}  // namespace ZEMUNIT015
