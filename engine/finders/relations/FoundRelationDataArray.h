// A relation the solver's auto-constrain find reported, and the ordered records of one find.
// Records are plain values naming their ends by tag and Instance; duplicates are told apart by
// a key built from tags and instance entity ids, never from addresses.
#pragma once

#include <zem/Enums.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "foundation/Orderings.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Relation;
class RelationFinderClusterData;
class RelationFinderInfo;
struct BRLFoundRelationship;

// Up to seven values and their count; ordered by count, then values.
struct FoundRelationKey {
  FoundRelationKey() = default;
  FoundRelationKey(int32_t a, int32_t b);
  FoundRelationKey(int32_t a, int32_t b, int32_t c, int32_t d);
  FoundRelationKey(int32_t a, int32_t b, int32_t c, int32_t d, int32_t e, int32_t f, int32_t g);
  bool operator<(const FoundRelationKey& other) const;
  bool operator==(const FoundRelationKey& other) const {
    return count == other.count && values == other.values;
  }

  std::array<int32_t, 7> values{};
  int32_t count = 0;
};

class FoundRelationData {
 public:
  FoundRelationData() = default;
  FoundRelationData(Interaction* session, int level, ZEM::RelationType type,
                    Instance* fromInstance, int32_t from, Instance* toInstance, int32_t to,
                    Instance* otherInstance, int32_t other);
  FoundRelationData(Interaction* session, const BRLFoundRelationship& record, int level);

  int32_t GetFromEntity() const { return m_from; }
  int32_t GetToEntity() const { return m_to; }
  int32_t GetOtherEntity() const { return m_other; }
  Instance* GetFromInstance() const { return m_fromInstance; }
  Instance* GetToInstance() const { return m_toInstance; }
  Instance* GetOtherInstance() const { return m_otherInstance; }
  ZEM::RelationType GetType() const { return m_type; }
  int GetLevel() const { return m_level; }
  void SetLevel(int level) { m_level = level; }
  bool IsWanted() const { return m_wanted; }
  bool IsCreated() const { return m_created; }
  void SetCreated(bool created) { m_created = created; }
  // The ends the type uses: 0 to 3.
  int GetEntityCount() const;
  FoundRelationKey GetKey() const;
  // With askCallback the host's accept callback may refuse a newly wanted record.
  bool SetWanted(bool wanted, bool askCallback);

  bool HasExcludedRPFFace() const;
  bool HasRPFFace() const;
  bool IsWantedForPlates() const;
  // False for two faces of one instance that a pattern holds in different occurrences, or in a
  // pattern of rigid occurrences.
  bool IsWantedForFacePatterns() const;
  bool IsBetweenRigidEntities(RelationFinderInfo& run) const;
  bool IsBetweenCoincidentGeometry() const;
  bool IsTangentBetweenAdjacentFaces() const;

  // Null when a reference or the relation cannot be made; references made here for a failed
  // relation are destroyed again.
  Relation* CreateRelation();
  // The session relations equivalent to the record, appended; the size of found.
  int FindExistingRelations(RelationFinderClusterData* clusters,
                            std::vector<Relation*>& found) const;

 private:
  Interaction* m_interaction = nullptr;
  int32_t m_level = 0;
  bool m_wanted = false;
  bool m_created = false;
  ZEM::RelationType m_type = static_cast<ZEM::RelationType>(0);
  Instance* m_fromInstance = nullptr;
  int32_t m_from = 0;
  Instance* m_toInstance = nullptr;
  int32_t m_to = 0;
  Instance* m_otherInstance = nullptr;
  int32_t m_other = 0;
};

class FoundRelationDataArray {
 public:
  explicit FoundRelationDataArray(Interaction* session);
  FoundRelationDataArray(Interaction* session, const FoundRelationData& record);

  Interaction* GetInteraction() const { return m_interaction; }
  int GetSize() const { return static_cast<int>(m_records.size()); }
  // Both check the index (std::out_of_range outside the array).
  FoundRelationData GetAt(int index) const { return m_records.at(static_cast<std::size_t>(index)); }
  FoundRelationData& At(int index) { return m_records.at(static_cast<std::size_t>(index)); }

  void Add(const FoundRelationData& record, bool keepIndex);
  // The position of the last record with the record's key.
  bool Find(const FoundRelationData& record, int& position);
  // Keeps the first record of each key; the new size.
  int RemoveDuplicates();
  // Copies the wanted, uncreated records of source and marks them created there.
  void AppendUnmarkedWanted(FoundRelationDataArray& source);

  void RebuildSymmetricPairs();
  void ClearSymmetricPairs() { m_symmetricPairs.clear(); }
  bool HasSymmetricPair(const RefDefPair& a, const RefDefPair& b) const;

  // Makes or reuses the relations of the wanted records; 5 when one cannot be made.
  ZEM::ResultType CreateRelations(RelationFinderClusterData* clusters,
                                  std::vector<Relation*>* made);
  ZEM::ResultType CreateRelations(RelationFinderClusterData& clusters,
                                  std::vector<Relation*>* made) {
    return CreateRelations(&clusters, made);
  }
  void AddTangentsToAdjacentFaces(int32_t face, int32_t exceptFace,
                                  FoundRelationDataArray& target);

 private:
  bool IsIndexComplete() const { return m_index.size() == m_records.size(); }

  Interaction* m_interaction;
  std::vector<FoundRelationData> m_records;
  std::map<FoundRelationKey, int32_t> m_index;
  std::set<FoundRelationKey> m_symmetricPairs;
};

}  // namespace ZEMUNIT015
