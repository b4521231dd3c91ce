// The members of one offset-type found relationship, each measured from one base geometry and
// paired with its nearest members on another distance level whose boundaries overlap it.
// Faces pair only when they face opposite ways along the base. The group is complete when
// its constructor returns; only the alignment cache and the processed pairs change later.
// The finder cache owns and deletes groups; the relationship data of each member points at
// its group.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "finders/relationships/GeometryData.h"
#include "finders/support/OffsetChain.h"
#include "finders/support/OffsetEntityPair.h"
#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class FoundRelationship;
class Interaction;
class NormalisedEntityBoundary;

// One entity's pairs, one inner list per offset value in ascending value order, each pair with
// the entity first.
struct OffsetPartnerData {
  int32_t entity = 0;
  std::map<int32_t, double> overlaps;
  std::vector<std::vector<OffsetEntityPair>> pairsByOffset;
  std::map<double, int32_t, DoubleLessThan> offsetIndex;
};

// The nearest partners an entity has found so far while the pairs are searched.
struct OffsetCandidates {
  int32_t entity = 0;
  std::map<int32_t, double> overlaps;
  std::map<double, std::vector<int32_t>, DoubleLessThan> candidates;
};

class OffsetEntityGroup {
 public:
  // Builds the group completely from the members, in the caller's order.
  OffsetEntityGroup(Interaction* session, const std::vector<RefDefPair>& members);
  ~OffsetEntityGroup();
  OffsetEntityGroup(const OffsetEntityGroup&) = delete;
  OffsetEntityGroup& operator=(const OffsetEntityGroup&) = delete;

  const std::vector<RefDefPair>& GetAllMemberEntities() const { return m_members; }
  int GetOffsetPairCount() const { return static_cast<int>(m_allOffsetPairs.size()); }
  // Either order; the stored pair (smaller tag first) is copied out when the pointer is set.
  bool IsFoundOffsetEntityPair(int first, int second, OffsetEntityPair* pair) const;
  bool IsOffsetPairProcessed(const OffsetEntityPair& pair) const;
  void SetOffsetPairAsProcessed(const OffsetEntityPair& pair);
  int GetOffsetPairsAtDistance(int entity, double value, std::vector<OffsetEntityPair>& out);
  int GetOffsetPairsOfEntity(int entity, std::vector<std::vector<OffsetEntityPair>>& out) const;
  // Cached per entity on first use.
  bool IsEntityDirectionAlignedWithBase(int entity);

  // The run of pairs of the seed's value connected to the seed, every pair naming the entity
  // of a's side first, and the effective overlap of every entity walked.
  int GetConnectedSameValueOffsetPairs(const std::pair<int, int>& seed,
                                       std::vector<OffsetEntityPair>& out,
                                       std::map<int, double>& overlaps);
  int GetOffsetPairsBetweenIdenticalClasses(const FoundRelationship* first,
                                            const FoundRelationship* second,
                                            std::vector<OffsetEntityPair>& out) const;
  // +1 or -1: the side of an edge's partner along the base; +1 for anything else.
  int FindSideOfOffsetPartner(int entity, int partner);

  const std::set<OffsetEntityPair, OffsetEntityPairLessThan>& TestGetAllOffsetPairs() const {
    return m_allOffsetPairs;
  }
  const GeometryData& TestGetBaseGeometry() const { return m_baseGeometry; }
  const NormalisedEntityBoundary* TestGetNormalisedEntityBoundary(int entity) const;
  GeometryData TestComputeReferenceGeometryForOverlap(int first, int second) const;
  double TestComputeEffectiveOverlapOnEntity(int entity,
                                             const std::vector<OffsetEntityPair>& pairs) const {
    return ComputeEffectiveOverlapOnEntity(entity, pairs);
  }

 private:
  void Clear();
  bool Initialise();
  bool ComputeBaseGeometry();
  double ComputeDistanceFromBase(const GeometryData& geometry) const;
  bool IsEntityExcludedFromOverlap(int entity);
  GeometryData ComputeReferenceGeometryForOverlap(const GeometryData& first,
                                                  const GeometryData& second) const;
  void FindOffsetPairs();
  static void ConsiderOffsetCandidate(OffsetCandidates& record, int partner, double value,
                                      double overlap, bool signedMode);
  static void KeepMutualCandidates(OffsetCandidates& record,
                                   const std::map<int32_t, OffsetCandidates>& records);
  bool BuildPartnerData(OffsetPartnerData& data, const OffsetCandidates& record);
  double ComputeEffectiveOverlapOnEntity(int entity,
                                         const std::vector<OffsetEntityPair>& pairs) const;
  double DistanceOf(int entity) const;
  const NormalisedEntityBoundary* BoundaryOf(int entity) const;
  // The partner list at one offset value; null when there is none.
  const std::vector<OffsetEntityPair>* PairsAtKey(int entity, double key) const;

  Interaction* m_interaction;
  std::vector<RefDefPair> m_members;
  std::map<int32_t, bool> m_alignmentCache;
  std::map<double, std::vector<int32_t>, DoubleLessThan> m_distanceLevels;
  std::map<int32_t, double> m_distances;
  GeometryData m_baseGeometry;
  std::map<int32_t, NormalisedEntityBoundary*> m_boundaries;
  std::set<OffsetEntityPair, OffsetEntityPairLessThan> m_allOffsetPairs;
  std::set<OffsetEntityPair, OffsetEntityPairLessThan> m_processedPairs;
  std::map<int32_t, OffsetPartnerData> m_partnerData;
};

}  // namespace ZEMUNIT015
