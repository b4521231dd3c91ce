// The engine that completes seeds: for one reference-definition pair it finds the geometric
// relationships of the requested kinds with the session's other candidate entities and keeps
// them in its cache. This class holds the pieces together: the cache, the table of find levels
// built from the options, the memos of ignored entities and body contents, and the nested
// coplaxis, symmetry, tangent-at-edge and offset finders. Recognisers make short-lived
// subclasses that change two of the virtual operations.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "finders/relationships/FoundRelationshipAuxInfo.h"
#include "finders/relationships/FoundRelationshipInformation.h"
#include "finders/relationships/GeometricFinderCache.h"
#include "finders/relationships/GeometryData.h"
#include "finders/support/OffsetChain.h"
#include "foundation/Dir.h"
#include "foundation/Orderings.h"
#include "foundation/ZEMBody.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/base/ZEMPart.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class FoundRelationshipAuxInfo;
class FoundRelationshipMember;
class GeometricFindOptions;
class Interaction;
class OffsetEntityGroup;
class RelationQuery;
class RelationshipFinder;
class SymmetryChain;

// A set of relationship kinds, bit k for kind k.
using FindRelationshipTypes = uint32_t;
constexpr FindRelationshipTypes kAllRelationshipTypes = 0x7FFF;
constexpr int kRelationshipKindCount = ZEM::GeometricFindRelationshipTypeMax;
constexpr int kGeometryKindCount = ZEM::GeometricFindGeometryTypeMax;

// What the pairwise tests found for one seed: per kind, one entry per distinct auxiliary
// information, with the targets that matched the seed under it, in test order.
struct FoundDataEntry {
  FoundRelationshipAuxInfo info;
  std::vector<RefDefPair> targets;
};
using FoundDataMap = std::multimap<int, FoundDataEntry>;

class GeometricFinder {
 public:
  // Which kinds are worth testing between one seed and its targets, from the find levels, the
  // cache's completion state and both geometry kinds. Its data pointers point into the cache.
  class PairRelationshipTypes {
   public:
    PairRelationshipTypes(GeometricFinder* finder, FindRelationshipTypes requested)
        : m_finder(finder), m_requested(requested) {}
    // True when the seed can take part in a requested kind; anyToKinds tells whether any kind
    // is left to ask of a target.
    bool SetFrom(const RefDefPair& from, bool* anyToKinds = nullptr);
    // True when a kind is left to test between the from pair and this one.
    bool SetTo(const RefDefPair& to);
    FindRelationshipTypes& GetRelationshipTypes(FindRelationshipTypes& out, const RefDefPair& from,
                                                const RefDefPair& to);
    FindRelationshipTypes GetFromTypes() const { return m_fromTypes; }
    FindRelationshipTypes GetToRequestedTypes() const { return m_toRequested; }
    FindRelationshipTypes GetPairTypes() const { return m_pairTypes; }
    FoundRelationshipData* GetFromData() const { return m_fromData; }
    FoundRelationshipData* GetToData() const { return m_toData; }

   private:
    GeometricFinder* m_finder;
    FindRelationshipTypes m_requested;
    FindRelationshipTypes m_fromTypes = 0;
    FindRelationshipTypes m_toRequested = 0;
    FindRelationshipTypes m_pairTypes = 0;
    FoundRelationshipData* m_fromData = nullptr;
    FoundRelationshipData* m_toData = nullptr;
    RefDefPair m_from{0, nullptr};
    RefDefPair m_to{0, nullptr};
  };

  // Axes in one plane perpendicular to a coplaxis reference of the options.
  class CoplaxisFinder {
   public:
    struct CoplaxisPlane {
      Dir normal;
      double distance = 0.0;
      std::set<RefDefPair, RefDefPairLessThan> candidates;
    };
    struct CandidateEntry {
      std::set<int> planeIndices;
      bool axisAlongNormal = false;
    };

    // Rebuilds the candidate planes from the options, then clears.
    void Initialise(GeometricFinder* owner, GeometricFindOptions* options);
    // Everything but the candidate planes.
    void Clear();
    // Appends a coplaxis record per plane the two axes share; returns how many planes.
    int FindCoplaxis(const GeometryData& a, const GeometryData& b,
                     std::vector<FoundRelationshipAuxInfo>& found);
    // A null data pointer looks the pair up in the owner's cache. The planes of a from axis are
    // made once, for every target tested against it.
    void SetupFromGeometry(const RefDefPair& pair, const FoundRelationshipData* data);
    void SetupToGeometry(const RefDefPair& pair, const FoundRelationshipData* data);
    void SetupFromAndToGeometries(const RefDefPair& from, const FoundRelationshipData* fromData,
                                  const RefDefPair& to, const FoundRelationshipData* toData);
    // The plane holding both axes and perpendicular to the candidate's direction.
    bool CheckCoplaxis(const GeometryData& from, const GeometryData& to,
                       const GeometryData& candidatePlane, GeometryData* plane) const;
    // Index of the recorded plane, and whether the candidate was new to it.
    std::pair<int, bool> FindOrInsertCoplaxisPlane(const AlignedDir& plane,
                                                   const GeometryData& candidatePlane);
    const std::vector<CoplaxisPlane>& TestGetCoplaxisPlanes() const { return m_coplaxisPlanes; }
    const std::vector<GeometryData>& TestGetCandidatePlanes() const { return m_candidatePlanes; }

   private:
    GeometricFinder* m_owner = nullptr;
    std::vector<GeometryData> m_candidatePlanes;
    std::vector<CoplaxisPlane> m_coplaxisPlanes;
    std::map<RefDefPair, CandidateEntry, RefDefPairLessThan> m_candidateMap;
    GeometryData m_fromGeometry;
    GeometryData m_toGeometry;
    std::vector<GeometryData> m_matchingPlanes;
  };

  // One given symmetry plane, global or local to a part, with its carried copies.
  class SymmetryPlaneData {
   public:
    SymmetryPlaneData() = default;
    SymmetryPlaneData(const RefDefPair& planeRefDef, bool isGlobal, ZEMPart& part);
    bool IsGlobal(ZEMPart* partOut) const;
    const GeometryData& GetPlane() const { return m_plane; }
    // The plane itself for a null instance, else carried by the instance (cached).
    const GeometryData& GetTransformedPlane(Instance* placing);

   private:
    GeometryData m_plane;
    bool m_isGlobal = false;
    ZEMPart m_part;
    std::map<Instance*, GeometryData, TaggedEntityPtrLessThan> m_transformedPlanes;
  };

  // Mirror images about the symmetry planes given in the options.
  class SymmetryFinder {
   public:
    // A plane's pair and the instance into whose space it is carried (null: unchanged).
    using PlaneKey = std::pair<RefDefPair, Instance*>;
    using PlaneKeySet = std::set<PlaneKey, SymmetryPlaneDefPairLessThan>;

    SymmetryFinder() = default;
    // Deletes the kernel transforms it made.
    ~SymmetryFinder();
    SymmetryFinder(const SymmetryFinder&) = delete;
    SymmetryFinder& operator=(const SymmetryFinder&) = delete;

    // Takes the options' planes, the instances per body and the seeds' sides, then clears.
    void Initialise(GeometricFinder* finder, GeometricFindOptions* options);
    // Forgets the current from and to; the planes and the caches stay.
    void Clear();
    // A null data pointer looks the pair up in the finder's cache.
    void SetupFromAndToGeometries(const RefDefPair& from, const FoundRelationshipData* fromData,
                                  const RefDefPair& to, const FoundRelationshipData* toData);
    // The planes of from's space not done for it, with from mirrored in each.
    void SetupFromGeometry(const RefDefPair& from, const FoundRelationshipData* fromData);
    // The planes about which the two are symmetric, each with its full-match flag.
    bool FindSymmetryInSameSpace(const GeometryData& from, const GeometryData& to,
                                 std::vector<std::pair<RefDefPair, bool>>& found);
    // The plane keys about which the two are fully symmetric, instances' spaces included.
    bool FindSymmetryInAnySpace(GeometryData& from, GeometryData& to, bool quick,
                                const PlaneKeySet& excluded, std::vector<PlaneKey>& found);
    void SetupFromGeometryForAnySpace(const GeometryData& from, bool& allPlanesInFromSpace);
    // The cheap filter ahead of the relation query.
    bool IsSymmetryPossible(const GeometryData& from, const GeometryData& to,
                            const GeometryData& plane, bool anySpace);
    // One entry per plane in each output: the side of the members' box centre, its distance
    // from the plane and the box's size.
    void ComputeSensesAboutSymmetryPlanes(const std::vector<RefDefPair>& members,
                                          const std::vector<PlaneKey>& planes,
                                          std::vector<int>& senses, std::vector<double>& distances,
                                          std::vector<double>& sizes);
    void ComputeSenseAboutSymmetryPlane(const std::vector<RefDefPair>& members,
                                        const RefDefPair& plane, std::vector<int>& senses);
    // 0 for a null instance; made once per instance.
    int32_t GetInstanceTransform(Instance* instance);
    const std::map<RefDefPair, SymmetryPlaneData, RefDefPairLessThan>& TestGetPlanes() const {
      return m_planes;
    }
    const std::map<RefDefPair, int, RefDefPairLessThan>& TestGetPlaneSenses() const {
      return m_planeSenses;
    }
    const std::map<ZEMBody, std::vector<Instance*>>& TestGetInstancesByBody() const {
      return m_instancesByBody;
    }

   private:
    void DeleteInstanceTransforms();

    GeometricFinder* m_finder = nullptr;
    std::map<RefDefPair, SymmetryPlaneData, RefDefPairLessThan> m_planes;
    std::vector<RefDefPair> m_globalPlanes;
    std::set<RefDefPair, RefDefPairLessThan> m_fromPlanes;
    std::set<RefDefPair, RefDefPairLessThan> m_toPlanes;
    std::map<RefDefPair, GeometryData, RefDefPairLessThan> m_mirroredFrom;
    GeometryData m_from;
    GeometryData m_to;
    std::map<RefDefPair, int, RefDefPairLessThan> m_planeSenses;
    std::map<ZEMBody, std::vector<Instance*>> m_instancesByBody;
    std::map<Instance*, int32_t, TaggedEntityPtrLessThan> m_instanceTransforms;
    GeometryData m_anyFrom;
    std::map<RefDefPair, GeometryData, RefDefPairLessThan> m_mirroredAnyFrom;
  };

  // Entities that meet tangentially along an edge, remembered per entity tag.
  class TangentAtEdgeFinder {
   public:
    using TangentMap = std::map<int32_t, std::set<int32_t>>;

    void Initialise(GeometricFinder* owner, GeometricFindOptions* options);
    void SetOwner(GeometricFinder* owner) { m_owner = owner; }
    void Clear();
    // Whether to is among the partners of from, which are found when from is new.
    bool FindTangentAtEdge(const GeometryData& from, const GeometryData& to);
    // A null data pointer makes the record from the pair.
    void SetupFromAndToGeometries(const RefDefPair& fromPair, const FoundRelationshipData* fromData,
                                  const RefDefPair& toPair, const FoundRelationshipData* toData);
    // The entry of the tag, its partners asked of the relation query the first time.
    TangentMap::iterator FindOrComputeTangentAtEdgeEntities(int tag);
    // The entities tangent at an edge to the pair's, in ascending tag order, each seen through
    // the pair's instance; returns their number.
    int FindTangentAtEdgeRefDefPairs(const RefDefPair& pair, std::vector<RefDefPair>& partners);
    bool TestIsCleared() const { return m_tangentEntities.empty(); }

   private:
    GeometricFinder* m_owner = nullptr;
    GeometryData m_fromGeometry;
    GeometryData m_toGeometry;
    TangentMap m_tangentEntities;
  };

  // Offsets of two records, and chains of connected offset pairs at one value.
  class OffsetFinder {
   public:
    static constexpr double kDefaultMinimumOffsetSizeRatio = 5.0;

    OffsetFinder() = default;
    // Releases the containers, not the chains: the owning finder clears first.
    ~OffsetFinder() = default;
    OffsetFinder(const OffsetFinder&) = delete;
    OffsetFinder& operator=(const OffsetFinder&) = delete;

    void Initialise(GeometricFinder* owner, GeometricFindOptions* options);
    void Setup(GeometricFinder* owner, double minimumOffsetSizeRatio);
    // Deletes every chain it owns.
    void Clear();
    double GetMinimumOffsetSizeRatio() const { return m_minimumOffsetSizeRatio; }
    // Whether the two can lie at a constant distance from each other at all; identical
    // records pass too.
    static bool CheckGeometricOffset(const GeometryData& a, const GeometryData& b);
    // The chain of pairs connected to the pair at its value, grown once and remembered for
    // every pair in it; a search that meets a chain already found grows and returns that one.
    OffsetChain* FindOffsetChain(OffsetEntityPair& pair);
    // Null when no search put the pair into a chain.
    OffsetChain* GetFoundOffsetChain(const OffsetEntityPair& pair) const;
    // The owned chains are exactly the expected ones and each of their pairs maps to its own.
    bool TestCheckFoundOffsetChains(std::set<OffsetChain*>& expected) const;

   private:
    // Links are (index among the connected pairs, index among the neighbour pairs).
    void FindNeighbourOffsetPairs(const std::vector<OffsetEntityPair>& connected,
                                  OffsetEntityGroup& group,
                                  std::vector<OffsetEntityPair>& neighbours,
                                  std::vector<std::pair<int, int>>& links);
    // Deletes the merged chain when this finder owns it.
    void MergeOffsetChains(OffsetChain* kept, OffsetChain* merged);

    GeometricFinder* m_owner = nullptr;
    double m_minimumOffsetSizeRatio = kDefaultMinimumOffsetSizeRatio;
    std::set<OffsetChain*> m_chains;
    std::map<OffsetEntityPair, OffsetChain*, OffsetEntityPairLessThan> m_chainOfPair;
  };

  GeometricFinder() : GeometricFinder(nullptr, true, false) {}
  GeometricFinder(Interaction* session, bool excludePatternSpacingFaces, bool bypassHost);
  virtual ~GeometricFinder();
  GeometricFinder(const GeometricFinder&) = delete;
  GeometricFinder& operator=(const GeometricFinder&) = delete;

  void SetInteraction(Interaction* session);
  Interaction* GetInteraction() const { return m_interaction; }
  void SetRelationshipFinder(RelationshipFinder* finder) { m_relationshipFinder = finder; }
  RelationshipFinder* GetRelationshipFinder() const { return m_relationshipFinder; }
  void Initialise(bool clear, GeometricFindOptions* options);
  // Rebuilds the find-level table when the initial-seed flag changes.
  void SetupFindLevels(bool initialSeed);
  virtual void Clear();
  void ClearFoundObjects() { m_cache.ClearFoundObjects(); }

  const std::vector<FoundRelationship*>& GetFoundRelationships() const {
    return m_cache.GetFoundRelationships();
  }
  // The offset chain a search put the two entities' pair into, either order; null without.
  OffsetChain* GetFoundOffsetChain(const std::pair<int, int>& tags) const;
  // The offset group of an entity of a body, built from the found records (searched for the
  // entity alone when none are given) when the cache holds none; null without offset records.
  OffsetEntityGroup* GetOffsetEntityGroup(const std::pair<int, Instance*>& pair,
                                          const FoundDataMap* found);

  // The requested kinds that hold between the two records, one record per relationship, in
  // the order 0, 2, 1, 3, 4, 5, 9, 6, 7, 8, 10, 11, 12, 14, 13.
  int FindBestMatchingRelationshipsBetween(const GeometryData& a, const GeometryData& b,
                                           const uint32_t& requested,
                                           std::vector<FoundRelationshipAuxInfo>& found);
  // A point record against a curve record; onEdgeTopology, written only when the point lies on
  // the curve, says whether it lies on the edge itself.
  bool CheckLiesOnEdge(const GeometryData& a, const GeometryData& b, bool& onEdgeTopology);
  // The senses of one entity about each plane, used unchanged.
  void ComputeEntitySenses(const RefDefPair& member, const std::vector<RefDefPair>& planes,
                           std::vector<int>& senses);
  bool IgnoreSymmetryBetweenProfileVertices(int vertexA, int vertexB);
  int TestFindSymmetryInSameSpace(const RefDefPair& from, const RefDefPair& to,
                                  std::vector<std::pair<RefDefPair, bool>>& found,
                                  GeometricFindOptions* options);
  int TestFindSymmetryInAnySpace(RefDefPair& from, RefDefPair& to, bool quick,
                                 const SymmetryFinder::PlaneKeySet& excluded,
                                 std::vector<SymmetryFinder::PlaneKey>& found,
                                 GeometricFindOptions* options);
  // Only for two entities of one body seen through one instance, once a relation query exists.
  bool CheckTangentAtEdge(const GeometryData& a, const GeometryData& b);
  // Lines and circles only.
  bool FindTangentPointBetweenCurveGeometries(const GeometryData& a, const GeometryData& b,
                                              Vec& point) const;
  bool IsTangentPointOnEntities(const GeometryData& a, const GeometryData& b, const Vec* point);
  // The tangent kind's satisfying pairs between a seed's members and other entities, added to
  // info's set of pairs and its list of satisfying pairs.
  void FindTangentSatisfyingPairsForCurves(const RefDefPair& seed,
                                           const std::vector<RefDefPair>& members,
                                           const std::vector<RefDefPair>& others,
                                           FoundRelationshipAuxInfo& info);
  void FindTangentSatisfyingPairsForSurfaces(const RefDefPair& seed,
                                             const std::vector<RefDefPair>& members,
                                             const std::vector<RefDefPair>& others,
                                             FoundRelationshipAuxInfo& info);
  // The pairs of the two lists that satisfy one kind (symmetric, tangent at edge, offset, lies
  // on edge), position by position in the outputs; returns their number.
  int FindPairsSatisfyingRelationshipType(int kind, const std::vector<RefDefPair>& listA,
                                          const std::vector<RefDefPair>& listB,
                                          std::vector<RefDefPair>& outA,
                                          std::vector<RefDefPair>& outB, RefDefPair symmetryPlane,
                                          double offsetDistance);
  // Test hooks of the pairwise tests: records built from the pairs (subtype 0).
  int TestFindBestMatchingRelationshipsBetween(
      const RefDefPair& a, const RefDefPair& b,
      const std::set<ZEM::GeometricFindRelationshipType>& kinds,
      std::vector<std::pair<ZEM::GeometricFindRelationshipType, FoundRelationshipAuxInfo>>& out);
  bool TestCheckLiesOnEdge(const GeometryData& a, const GeometryData& b, bool expectedResult,
                           bool expectedOnEdge);
  bool TestFindTangentPointBetweenCurveGeometries(const RefDefPair& a, const RefDefPair& b,
                                                  Vec& point) const;
  // Whether the two can relate where they are: instances, bodies and parts agree.
  bool AreRefDefPairsInSameSpace(const RefDefPair& a, const RefDefPair& b);
  // Memoised for the finder's life; the null body for a free geometry or a dead tag.
  ZEMBody EntityGetParentBody(int tag);
  // The chamfer filter, timed as its own stage of the session's collector.
  bool FilterEntity(int tag);
  bool TestFilterEntity(const RefDefPair& pair) { return FilterEntity(pair.first); }
  // Out is left alone when the cache has no data for the pair; result is always success.
  void GetRejectedFoundRelationships(const RefDefPair& pair, std::vector<FoundRelationship*>& out,
                                     ZEM::ResultType& result);
  bool WasRelationshipRejectedBetweenMembers(const FoundRelationshipMember& a,
                                             const FoundRelationshipMember& b, int kind);
  GeometricFinderCache& GetFoundData() { return m_cache; }
  bool IsRefDefPairCompleted(const RefDefPair& pair) const {
    return m_cache.IsRefDefPairCompleted(pair);
  }
  // The pre-filter of a group of seeds (a seed's redundant data) with the others (its external
  // data): seeds that cannot relate to anything outside the group are completed ahead for the
  // equivalence kinds; always true.
  bool PreFilterCompleteSeeds(const std::set<RefDefPair, RefDefPairLessThan>& seeds,
                              const std::set<RefDefPair, RefDefPairLessThan>& others);
  // The targets of the first redundant pair that has any, outside both sets; out is left alone
  // for an empty redundant set.
  void CollectExternalRefDefPairs(const std::set<RefDefPair, RefDefPairLessThan>& redundant,
                                  const std::set<RefDefPair, RefDefPairLessThan>& external,
                                  std::vector<RefDefPair>& out);
  // Whether the pair relates to a partner outside its group; a pair that can take part in
  // coplaxis goes through every partner and hands back the coplaxis records, merged by plane.
  bool HasRelationshipWithExternalRefDefPairs(
      const RefDefPair& pair, const std::vector<RefDefPair>& partners,
      const std::set<RefDefPair, RefDefPairLessThan>& partnerSet,
      std::vector<FoundRelationshipAuxInfo>& records);
  // Completes the equivalence kinds of a pair ahead, and counts it complete for every kind.
  void PreFilterCompleteSeed(const RefDefPair& pair);
  // Whether the two may be tested for tangency: both pass the tangent candidacy filter and
  // they are not two faces of one body.
  bool IsTangentCandidate(const GeometryData& a, const GeometryData& b);
  // True when the vertex has no relationship tying it to anything but the partners; a
  // lies-on-edge partner with the skipped tag does not count.
  bool IsVertexFreeOfOtherRelationships(const RefDefPair& vertex, int32_t skipTag,
                                        const std::set<RefDefPair, RefDefPairLessThan>& partners);
  ZEM::ResultType GetResult() const { return m_result; }
  bool GetIsPreConfigureFind() const { return m_preConfigureFind; }
  void SetIsPreConfigureFind(bool value) { m_preConfigureFind = value; }
  std::set<ZEM::GeometricFindGeometryType>& GetDesiredGeometryTypes() {
    return m_desiredGeometryTypes;
  }
  FindRelationshipTypes& GetFindRelationshipTypeMask() { return m_enabledTypes; }
  GeometricFindOptions* GetGeometricFindOptions() const { return m_options; }
  bool IsFindEnabledForGeometryType(int geometryKind, int relationshipKind) const;
  int GetFindLevel(int relationshipKind, int geometryKind) const {
    return m_findLevels[relationshipKind][geometryKind];
  }
  ZEM::SelfSymmetricBehaviourType GetSelfSymmetricBehaviour() const {
    return m_selfSymmetricBehaviour;
  }
  ZEM::FindGeometricMirrorsMode GetFindGeometricMirrorsMode() const { return m_mirrorsMode; }
  RelationQuery* GetOrCreateRelationQuery();
  // The edges that the finder's lies-on-edge relationships attach to a vertex.
  void GetLiesOnEdgeEdges(int32_t vertex, std::vector<int32_t>& edges);
  // True only when both the geometric and the topological tests pass.
  bool CheckSymmetricRelation(GeometryData& a, GeometryData& b, GeometryData& plane,
                              bool* geometricMatch);
  // Global: seen through an instance or of no body. The part is the body's, null when dead.
  bool IsRefDefPairGlobal(const RefDefPair& pair, ZEMPart* part);

  // ---- Filters ----
  // True when the entity takes part in no relationship; memoised once options are set.
  bool IgnoreEntity(int tag);
  bool IgnoreSeed(const RefDefPair& pair);

  // ---- Targets ----
  // The pairs a seed is tested against; the seed alone when it or the find asks for nothing.
  void CollectTargetRefDefPairs(const RefDefPair& seed, std::vector<RefDefPair>& targets);
  // Filtered lists are kept per body until the find levels change.
  void GetCandidateEntitiesOfBody(const ZEMBody& body, std::vector<int>& entities, bool filtered);
  // No de-duplication: an edge can come more than once.
  void CollectNeighbourEdgesAtVertex(int vertex, std::vector<int>& edges);
  void CollectNeighbourEdgesAtEdgeEnds(int edge, std::vector<int>& edges);
  void CollectNeighbourEdgesAtLyingVertices(int edge, std::vector<int>& edges);

  // ---- Seed completion ----
  // False when a processing step asked to stop; GetResult then tells why.
  bool CompleteSeed(const RefDefPair& seed, bool initialSeed, std::vector<RefDefPair>* targets);
  void DetermineFindRelationshipTypesFromSeed(const RefDefPair& seed, FindRelationshipTypes& kinds);
  // Null targets let the finder collect them; always 0.
  int FindRelationshipsFromSeed(const RefDefPair& seed, std::vector<RefDefPair>* targets,
                                const FindRelationshipTypes& requested, FoundDataMap& out);
  // A null data pointer takes the cache's data of the pair.
  void FilterRelationshipTypes(const FindRelationshipTypes& requested, FindRelationshipTypes& out,
                               const RefDefPair& pair, FoundRelationshipData* data);
  void FilterTargetRelationshipTypes(const FindRelationshipTypes& in,
                                     FindRelationshipTypes& out) const;
  void FilterTargetRelationshipTypesByGeometry(const FindRelationshipTypes& in, int geometryKind,
                                               FindRelationshipTypes& out) const;

  // ---- Found-data processing ----
  bool ProcessFoundData(const RefDefPair& seed, FoundDataMap& foundData, int kind);
  bool ProcessEquivalenceFoundData(const RefDefPair& seed, FoundDataMap& foundData, int kind);
  bool CompleteEquivalenceClasses(const std::vector<RefDefPair>& pairs, int kind,
                                  const GeometrySubtype* subtype,
                                  std::vector<FoundRelationship*>* out);
  void GetFoundEquivalentRefDefPairs(const FoundDataMap& foundData, const RefDefPair& seed,
                                     int kind, std::vector<RefDefPair>& out);
  // Completes one further pair for one kind on demand, appending its relationships of the kind.
  bool CompleteSeedForRelationshipType(const RefDefPair& seed, std::vector<RefDefPair>* targets,
                                       int kind, std::vector<FoundRelationship*>* out);
  bool TestCompleteSeedForRelationshipType(const RefDefPair& seed,
                                           std::vector<RefDefPair>* targets, int kind,
                                           std::vector<FoundRelationship*>* out);
  // The relationships of one found-data entry, from the kind's prepared members.
  bool CreateFoundRelationshipsForTargets(const std::vector<RefDefPair>& seedSide,
                                          const std::vector<RefDefPair>& targets, int kind,
                                          FoundRelationshipAuxInfo* info,
                                          std::vector<FoundRelationship*>* out);
  // One two-member relationship per pair of classes.
  bool MakeFoundRelationshipsBetweenClasses(int kind,
                                            const std::vector<FoundRelationship*>& seedClasses,
                                            const std::vector<FoundRelationship*>& targetClasses,
                                            FoundRelationshipAuxInfo* info,
                                            std::vector<FoundRelationship*>& out);
  // Accepts and groups the members and adds one relationship per group to the cache; a null
  // info stands for the kind's default.
  bool MakeFoundRelationships(const std::vector<FoundRelationshipMember>& members, int kind,
                              FoundRelationshipAuxInfo* info,
                              std::vector<FoundRelationship*>* out);
  void CreateRejectedRelationship(const std::vector<FoundRelationshipMember>& members, int kind,
                                  const FoundRelationshipAuxInfo& info,
                                  const std::vector<std::vector<FoundRelationshipMember>>& groups);

  // ---- Per-kind handlers and member preparers ----
  bool ProcessFoundDataLiesOnPlane(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataLiesOnAxis(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataCoplaxis(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataSymmetric(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataTangent(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataTangentAtEdge(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataOffset(const RefDefPair& seed, FoundDataMap& found);
  bool ProcessFoundDataLiesOnEdge(const RefDefPair& seed, FoundDataMap& found);
  bool PreparePerpendicularClasses(const std::vector<RefDefPair>& seedSide,
                                   const std::vector<RefDefPair>& targets,
                                   std::vector<FoundRelationship*>& seedClasses,
                                   std::vector<FoundRelationship*>& targetClasses);
  bool PrepareLiesOnPlaneClasses(const std::vector<RefDefPair>& seedSide,
                                 const std::vector<RefDefPair>& targets,
                                 FoundRelationshipAuxInfo* info,
                                 std::vector<FoundRelationship*>& seedClasses,
                                 std::vector<FoundRelationship*>& targetClasses);
  bool PrepareLiesOnAxisClasses(const std::vector<RefDefPair>& seedSide,
                                const std::vector<RefDefPair>& targets,
                                FoundRelationshipAuxInfo* info,
                                std::vector<FoundRelationship*>& seedClasses,
                                std::vector<FoundRelationship*>& targetClasses);
  bool PrepareCoplaxisMembers(const std::vector<RefDefPair>& seedSide,
                              const std::vector<RefDefPair>& targets,
                              std::vector<FoundRelationshipMember>& members);
  bool PrepareSymmetricClasses(const std::vector<RefDefPair>& seedSide,
                               const std::vector<RefDefPair>& targets,
                               FoundRelationshipAuxInfo* info,
                               std::vector<FoundRelationship*>& seedClasses,
                               std::vector<FoundRelationship*>& targetClasses);
  bool PrepareTangentClasses(const std::vector<RefDefPair>& seedSide,
                             const std::vector<RefDefPair>& targets,
                             FoundRelationshipAuxInfo* info,
                             std::vector<FoundRelationship*>& seedClasses,
                             std::vector<FoundRelationship*>& targetClasses);
  bool PrepareLiesOnEdgeClasses(const std::vector<RefDefPair>& seedSide,
                                const std::vector<RefDefPair>& targets,
                                FoundRelationshipAuxInfo* info,
                                std::vector<FoundRelationship*>& seedClasses,
                                std::vector<FoundRelationship*>& targetClasses);

  // ---- Group finalising ----
  // The accepted groups, one per relationship to be made; reasons for what was split off or
  // dropped are recorded on info.
  bool FinaliseFoundRelationshipGroups(const std::vector<FoundRelationshipMember>& members,
                                       int kind, FoundRelationshipAuxInfo& info,
                                       std::vector<std::vector<FoundRelationshipMember>>& groups);
  void FilterFoundRelationshipMembers(std::vector<FoundRelationshipMember>& members);
  bool FilterCoplaxisBlendMembers(int kind,
                                  std::vector<std::vector<FoundRelationshipMember>>& groups);
  void SplitGroupsByWrapCutPlates(int kind, FoundRelationshipAuxInfo& info,
                                  std::vector<std::vector<FoundRelationshipMember>>& groups);
  static bool GetMemberPlateAndWrapCut(Interaction* session, const FoundRelationshipMember& member,
                                       int32_t& plate, int32_t& wrapCut);
  bool CallFoundRelationshipCallback(
      const std::vector<std::vector<FoundRelationshipMember>>& groups, int kind,
      FoundRelationshipAuxInfo* info, std::vector<SymmetricMembersInfo>& symmetricInfo,
      std::vector<std::vector<FoundRelationshipMember>>& answer);
  // False only when the pair search was aborted.
  bool GroupFoundRelationshipMembersBySymmetry(
      std::vector<FoundRelationshipMember>& members, ZEM::GeometricFindRelationshipType type,
      FoundRelationshipAuxInfo* info, std::vector<std::vector<FoundRelationshipMember>>& groups,
      std::vector<SymmetricMembersInfo>& symmetricInfo);
  void GroupMembersBySenses(
      const std::vector<FoundRelationshipMember>& members, ZEM::GeometricFindRelationshipType type,
      FoundRelationshipAuxInfo* info,
      const std::set<FoundRelationshipAuxInfo::PlaneKey, SymmetryPlaneDefPairLessThan>& foundPlanes,
      std::vector<std::vector<FoundRelationshipMember>>& groups, std::vector<int>& groupOfMember);
  void SplitGroupsWithSharedInstances(const std::vector<FoundRelationshipMember>& members,
                                      ZEM::GeometricFindRelationshipType type, int nextGroup,
                                      std::vector<int>& groupOfMember);
  void AddSymmetricMembersInfoFromAuxInfo(const std::vector<FoundRelationshipMember>& members,
                                          const FoundRelationshipAuxInfo& info,
                                          std::vector<SymmetricMembersInfo>& symmetricInfo);
  // The planes without instance about which the group's members are symmetric.
  void CollectMemberSymmetryPlanes(const std::vector<FoundRelationshipMember>& group,
                                   FoundRelationshipAuxInfo::PlaneKeySet& planes);
  // True when every member has a side of the plane and all agree.
  bool GetFoundRelationshipGroupSide(
      const std::vector<FoundRelationshipMember>& group,
      const std::map<FoundRelationshipAuxInfo::PlaneKey, FoundRelationshipAuxInfo::MemberSenses,
                     SymmetryPlaneDefPairLessThan>& senses,
      const FoundRelationshipAuxInfo::PlaneKey& plane, int& side);
  void FindGroupsOnSidesOfSymmetryPlane(
      const std::vector<const std::vector<FoundRelationshipMember>*>& groups, int onPlane,
      const FoundRelationshipAuxInfo::PlaneKey& plane,
      const std::map<FoundRelationshipAuxInfo::PlaneKey, FoundRelationshipAuxInfo::MemberPairs,
                     SymmetryPlaneDefPairLessThan>& mirrored,
      const std::map<FoundRelationshipAuxInfo::PlaneKey, FoundRelationshipAuxInfo::MemberSenses,
                     SymmetryPlaneDefPairLessThan>& senses,
      std::vector<int>& positive, std::vector<int>& negative);
  // The index of the new member; its partner list starts with its side.
  int AddSelfSymmetricMember(FoundRelationship* relationship,
                             const FoundRelationshipAuxInfo::PlaneKey& plane, int side,
                             std::vector<FoundRelationshipMember>& members,
                             std::vector<std::vector<int32_t>>& table);
  // Distance keys (distance, size) closer than a tenth of the smaller size are one bucket.
  struct DistancePairComparison {
    bool operator()(const std::pair<double, double>& a, const std::pair<double, double>& b) const;
  };
  // Per distance key, the (member index, sense) of every member pair at that distance.
  using DistanceBuckets =
      std::map<std::pair<double, double>, std::vector<std::pair<int, int>>, DistancePairComparison>;
  using MemberPairMap = std::map<FoundRelationshipAuxInfo::PlaneKey,
                                 FoundRelationshipAuxInfo::MemberPairs, SymmetryPlaneDefPairLessThan>;
  // False when aborted.
  bool FindSymmetricMemberPairs(const std::vector<FoundRelationshipMember>& members,
                                ZEM::GeometricFindRelationshipType type,
                                FoundRelationshipAuxInfo* info,
                                std::vector<SymmetricMembersInfo>& pairs,
                                FoundRelationshipAuxInfo::PlaneKeySet& foundPlanes);
  // Whether the pre-selection applies; the planes that cannot relate two members are excluded.
  bool FindSymmetryCandidatesByDistance(const std::vector<FoundRelationshipMember>& members,
                                        ZEM::GeometricFindRelationshipType type,
                                        FoundRelationshipAuxInfo* info,
                                        FoundRelationshipAuxInfo::PlaneKeySet& excluded,
                                        std::vector<DistanceBuckets>& buckets);
  bool FindCommonSymmetryPlanesForPair(int first, int second,
                                       const std::vector<FoundRelationshipMember>& members,
                                       const FoundRelationshipAuxInfo::PlaneKeySet& excluded,
                                       std::vector<SymmetricMembersInfo>& pairs,
                                       MemberPairMap& memberPairs,
                                       FoundRelationshipAuxInfo::PlaneKeySet& foundPlanes);
  // The planes about which the two are mirror images, remembered per pair in the cache.
  bool FindCommonSymmetryPlanes(const FoundRelationshipMember& a, const FoundRelationshipMember& b,
                                const FoundRelationshipAuxInfo::PlaneKeySet& excluded,
                                std::vector<FoundRelationshipAuxInfo::PlaneKey>& planes);
  // Every given plane, used unchanged, in the symmetry finder's order.
  std::vector<SymmetryFinder::PlaneKey> GivenPlaneKeys() const;
  void CollectSymmetryCandidates(const std::vector<RefDefPair>& group,
                                 std::vector<RefDefPair>& candidates);
  // The group, its mirror images and theirs; links name per plane the pairs of groups it joins.
  bool FindConnectedSymmetricGroups(
      const std::vector<RefDefPair>& group, std::vector<std::vector<RefDefPair>>& groups,
      std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan>& links,
      std::vector<FoundRelationship*>& relationships);
  // The connected symmetric relationships of the seed as one chain owned by the cache.
  SymmetryChain* FindSymmetryChain(const RefDefPair& seed);
  int TestGroupFoundRelationshipMembersBySymmetry(
      std::vector<FoundRelationshipMember>& members, ZEM::GeometricFindRelationshipType type,
      FoundRelationshipAuxInfo* info, std::vector<std::vector<FoundRelationshipMember>>& groups,
      std::vector<SymmetricMembersInfo>& symmetricInfo);
  bool TestGroupFoundRelationshipMembersBySymmetryOptimisation(
      const std::vector<FoundRelationshipMember>& members, ZEM::GeometricFindRelationshipType type,
      FoundRelationshipAuxInfo* info, FoundRelationshipAuxInfo::PlaneKeySet& excluded,
      std::vector<DistanceBuckets>& buckets);
  bool TestFindConnectedSymmetricGroups(
      const std::vector<RefDefPair>& group,
      const std::vector<std::vector<RefDefPair>>& expectedGroups,
      const std::map<RefDefPair, std::vector<std::pair<int, int>>, RefDefPairLessThan>&
          expectedLinks,
      std::vector<FoundRelationship*>& relationships);
  // Appends the self-symmetric relationships made between the created ones.
  void FindSelfSymmetricRelationships(
      const std::vector<std::vector<FoundRelationshipMember>>& groups,
      const std::vector<FoundRelationship*>& created, const FoundRelationshipAuxInfo& info,
      std::vector<FoundRelationship*>& out);

  // ---- Virtual operations, in slot order ----
  virtual bool AugmentEdgesAcrossOffsetChamfers(std::vector<std::pair<int, int>>& edges);
  virtual bool IgnoreEntityAsChamfer(int tag);
  virtual bool IgnoreBlendFaces() { return true; }

  // ---- Test hooks ----
  GeometricFindOptions* TestGetGeometricFindOptions() const { return m_options; }
  OffsetFinder& TestGetOffsetFinder() { return m_offsetFinder; }
  SymmetryFinder& TestGetSymmetryFinder() { return m_symmetryFinder; }
  CoplaxisFinder& TestGetCoplaxisFinder() { return m_coplaxisFinder; }
  TangentAtEdgeFinder& TestGetTangentAtEdgeFinder() { return m_tangentAtEdgeFinder; }
  std::set<ZEM::GeometricFindGeometryType> TestGetDesiredGeometryTypes() const {
    return m_desiredGeometryTypes;
  }
  std::set<ZEM::GeometricFindRelationshipType> TestGetDesiredRelationshipTypes() const;
  bool TestIsSetOfEntitiesToExcludeInSyncWithOriginalData() const;
  // Stores the options, forces a rebuild of the table for initialSeed and initialises the
  // nested finders as Initialise does, without clearing.
  void TestSetupFindOptions(bool initialSeed, GeometricFindOptions* options);
  // The memo of ignore verdicts, as the set-up entered it.
  const std::map<int, bool>& TestGetIgnoredEntities() const { return m_ignoredEntities; }
  RelationQuery* TestGetRelationQuery() const { return m_relationQuery; }
  // Copy-assigns the cache; what the source owns stays the source's (see the cache).
  void TestSetGeometricFinderCache(const GeometricFinderCache& cache) { m_cache = cache; }
  const GeometricFinderCache& TestGetGeometricFinderCache() const { return m_cache; }
  const GeometricFinderCache& GetGeometricFinderCache() const { return m_cache; }
  bool TestIgnoreEntity(const RefDefPair& pair) { return IgnoreEntity(pair.first); }
  void TestCollectNeighbourEdgesAtVertex(int vertex, std::vector<int>& edges) {
    CollectNeighbourEdgesAtVertex(vertex, edges);
  }
  void TestCollectTargetRefDefPairs(const RefDefPair& seed, std::vector<RefDefPair>& targets,
                                    GeometricFindOptions* options);
  void TestCompleteSeed(const RefDefPair& seed, bool initialSeed, GeometricFindOptions* options);
  int TestFindRelationshipsFromSeed(const RefDefPair& seed, std::vector<RefDefPair>* targets,
                                    const std::vector<ZEM::GeometricFindRelationshipType>& kinds,
                                    FoundDataMap& out);
  bool TestIsRefDefPairCompletedForRelationshipTypes(
      const RefDefPair& pair, const std::set<ZEM::GeometricFindRelationshipType>& kinds) const;

 private:
  using LevelTable = int[kRelationshipKindCount][kGeometryKindCount];

  void InitialiseNestedFinders(GeometricFindOptions* options);
  void EnterVirtualGeometries();
  ZEM::Version FindVersion() const;
  bool RelationshipFinderHasSettled(const RefDefPair& pair) const;
  // The candidacy filter of the tangent pair searches.
  bool PassesTangentFilter(const RefDefPair& pair);
  // Subtype-aware when a subtype is given.
  bool IsCompletedForKind(const RefDefPair& pair, int kind, const GeometrySubtype* subtype) const;
  void MarkEquivalentCompleted(const FoundDataMap& found, const RefDefPair& seed,
                               ZEM::GeometricFindRelationshipType equivalence,
                               ZEM::GeometricFindRelationshipType kind,
                               const GeometrySubtype* subtype);
  // The member pairs of the seed's identical class; empty without one.
  void GetSeedClassPairs(const RefDefPair& seed, std::vector<RefDefPair>& pairs);
  // Not complete for the symmetric kind, and of a geometry kind the kind is looked for in.
  bool IsSymmetricCandidate(const RefDefPair& pair);
  bool IsProfileOrSketchVertex(int32_t tag);
  // Adds to the entry the targets that the queries find mirror images of the class pairs.
  void RecheckSymmetricTargets(const std::vector<RefDefPair>& classPairs, FoundDataEntry& entry,
                               GeometryData& plane);
  // Both sides' classes, one set shared; with stopAtFailure false at the first failing
  // completion, else always true.
  bool PrepareSideClasses(const std::vector<RefDefPair>& seedSide, int seedKind,
                          const std::vector<RefDefPair>& targets, int targetKind,
                          bool stopAtFailure, std::vector<FoundRelationship*>& seedClasses,
                          std::vector<FoundRelationship*>& targetClasses);
  // Completes each pair for the equivalence kind with the list as targets, appending the
  // classes not seen yet; the last completion's answer, or false at once with stopAtFailure.
  bool CollectSideClasses(const std::vector<RefDefPair>& pairs, int kind, bool stopAtFailure,
                          std::set<FoundRelationship*>& seen,
                          std::vector<FoundRelationship*>& classes);

  Interaction* m_interaction = nullptr;
  RelationshipFinder* m_relationshipFinder = nullptr;
  GeometricFinderCache m_cache;
  GeometricFindOptions* m_options = nullptr;
  bool m_levelFlag = false;
  LevelTable m_findLevels = {};
  FindRelationshipTypes m_enabledTypes = 0;
  std::set<ZEM::GeometricFindGeometryType> m_desiredGeometryTypes;
  std::map<int, bool> m_ignoredEntities;
  std::set<RefDefPair, RefDefPairLessThan> m_globalVirtualGeometries;
  std::set<RefDefPair, RefDefPairLessThan> m_localVirtualGeometries;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyFaces;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyEdges;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyVertices;
  std::map<ZEMBody, std::vector<int32_t>> m_bodyCandidates;
  std::map<int32_t, ZEMBody> m_parentBodies;
  RelationQuery* m_relationQuery = nullptr;
  CoplaxisFinder m_coplaxisFinder;
  SymmetryFinder m_symmetryFinder;
  TangentAtEdgeFinder m_tangentAtEdgeFinder;
  OffsetFinder m_offsetFinder;
  ZEM::SelfSymmetricBehaviourType m_selfSymmetricBehaviour{};
  ZEM::FindGeometricMirrorsMode m_mirrorsMode{};
  ZEM::ResultType m_result = ZEM::ResultTypeSuccess;
  bool m_preConfigureFind = false;
  bool m_exclusionsStale = true;
  bool m_excludePatternSpacingFaces;
  bool m_patternSpacingFacesPending = true;
  bool m_bypassHost;
};

}  // namespace ZEMUNIT015
