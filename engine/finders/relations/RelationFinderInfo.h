// The settings and state of one relation-finder run: the level, the four entity arrays of the
// level loop, the records taken so far, the fixed and already related entities, and the face
// clusters. With a configure manager the fixed and chamfer questions go to configure; without
// one the run answers them from its own sets and from the session.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "finders/relations/FoundRelationDataArray.h"
#include "finders/relations/RelationFinderClusterData.h"
#include "finders/relations/RelationFinderInputData.h"
#include "foundation/Orderings.h"
#include "model/objects/ObjectOrderings.h"
#include "solver/dimsys/DimSysRecords.h"

namespace ZEMUNIT015 {

class ConfigureManager;
class GeometricFindOptions;
class Interaction;
class Relation;

class RelationFinderInfo {
 public:
  using RefDefPairSet = std::set<RefDefPair, RefDefPairLessThan>;

  RelationFinderInfo(Interaction* session, ConfigureManager* configureManager);
  // The vary data is copied only when asked; the used sets and the clusters start afresh.
  RelationFinderInfo(RelationFinderInfo& other, bool copyVary);
  // Assignment is off, so a run that already holds arrays, records and used sets cannot be
  // overwritten with those of another run.
  RelationFinderInfo& operator=(const RelationFinderInfo&) = delete;

  int GetLevel() const { return m_level; }
  void SetLevel(int level) { m_level = level; }
  void IncrementLevel() { ++m_level; }

  // Handed out by reference on purpose. FindWithVary reconciles this array in place, so a tag held
  // both directly and through an instance may have lost one of the two forms by the time a later
  // pass reads it.
  RelationFinderInputData& GetVaryData() { return m_varyData; }
  // FindWithVary works on a copy of this array, so the environment keeps both forms of a tag for
  // later passes even when one call needed a single form.
  RelationFinderInputData& GetEnvironmentData() { return m_environmentData; }
  RelationFinderInputData& GetProcessedData() { return m_processedData; }
  // FindWithinNextVary searches this array within itself, and falls back to the vary array while
  // this one is empty.
  RelationFinderInputData& GetNextVaryData() { return m_nextVaryData; }
  FoundRelationDataArray& GetFoundRelations() { return m_foundRelations; }
  // The passes write passFlag into these options before they call the solver: false in
  // FindWithVary, true in FindWithinNextVary. A value set by hand does not survive into the call.
  BRLFindRelationsOptions& GetFindRelationsOptions() { return m_findOptions; }
  RelationFinderClusterData& GetClusterData() { return m_clusterData; }
  std::vector<int32_t>& GetEntitiesToFix() { return m_entitiesToFix; }
  ConfigureManager* GetConfigureManager() const { return m_configureManager; }
  Interaction* GetInteraction() const { return m_interaction; }

  ZEM::ResultType CreateRelations(std::vector<Relation*>* made);
  ZEM::ResultType CreateRelations() { return CreateRelations(nullptr); }

  bool IsFixed(int32_t tag) const { return IsFixed(tag, nullptr); }
  bool IsFixed(int32_t tag, Instance* instance) const;
  bool IsAxisFixed(int32_t tag, Instance* instance) const;
  void GetFixedRefDefPairs(RefDefPairSet& out) const;
  // The mark is stored with a null instance, so a lookup by whole pair finds it under the direct
  // form of the tag, not under an instance.
  void MarkFixed(int32_t tag) { m_fixedPairs.insert(RefDefPair(tag, nullptr)); }
  bool IsChamfer(int32_t tag) const;
  bool HasChamferInCluster(int32_t tag);
  bool IsRelaxedByConfigure(FoundRelationData& record);

  // This list keeps call order and repeats, unlike the propagated entities below, where adding a
  // tag twice leaves one element.
  void AddEntityToFix(int32_t tag) { m_entitiesToFix.push_back(tag); }
  void AddPropagatedEntity(int32_t tag) { m_propagatedEntities.insert(tag); }
  bool IsPropagatedEntity(int32_t tag) const { return m_propagatedEntities.count(tag) != 0; }
  void RecordAcceptedEntities(FoundRelationData& record);
  bool IsAcceptedEntity(int32_t tag) const { return m_acceptedEntities.count(tag) != 0; }

  void AddUsedCoplanarEntity(int32_t tag, Instance* instance) {
    Use(m_usedCoplanar, tag, instance);
  }
  void AddUsedConcentricEntity(int32_t tag, Instance* instance) {
    Use(m_usedConcentric, tag, instance);
  }
  void AddUsedParallelEntity(int32_t tag, Instance* instance) {
    Use(m_usedParallel, tag, instance);
  }
  void AddUsedSimilarEntity(int32_t tag, Instance* instance) { Use(m_usedSimilar, tag, instance); }
  void AddUsedCoplaxisEntity(int32_t tag, Instance* instance) {
    Use(m_usedCoplaxis, tag, instance);
  }
  bool IsUsedCoplanarEntity(int32_t tag, Instance* instance) const {
    return Used(m_usedCoplanar, tag, instance);
  }
  bool IsUsedConcentricEntity(int32_t tag, Instance* instance) const {
    return Used(m_usedConcentric, tag, instance);
  }
  bool IsUsedParallelEntity(int32_t tag, Instance* instance) const {
    return Used(m_usedParallel, tag, instance);
  }
  bool IsUsedSimilarEntity(int32_t tag, Instance* instance) const {
    return Used(m_usedSimilar, tag, instance);
  }
  bool IsUsedCoplaxisEntity(int32_t tag, Instance* instance) const {
    return Used(m_usedCoplaxis, tag, instance);
  }

 private:
  void InitialiseFromOptions(GeometricFindOptions& options);
  // The key is the tag together with its instance. Tag 40 used through one instance is still
  // unused through another instance and in its direct form.
  static void Use(RefDefPairSet& set, int32_t tag, Instance* instance) {
    set.insert(RefDefPair(tag, instance));
  }
  static bool Used(const RefDefPairSet& set, int32_t tag, Instance* instance) {
    return set.count(RefDefPair(tag, instance)) != 0;
  }

  // The run declares no destructor and holds these two as plain pointers, so it does not delete
  // them; both must outlive it.
  Interaction* m_interaction;
  ConfigureManager* m_configureManager;
  // The level is compared with the option value of a triple in SendFindOptions and also stamped on
  // the records found. Raising it narrows the search: a triple with option 1 is searched at levels
  // 0 and 1 but no longer at 2.
  int32_t m_level = 0;
  RelationFinderInputData m_varyData;
  RelationFinderInputData m_environmentData;
  RelationFinderInputData m_processedData;
  RelationFinderInputData m_nextVaryData;
  FoundRelationDataArray m_foundRelations;
  BRLFindRelationsOptions m_findOptions;
  RefDefPairSet m_fixedPairs;
  std::set<int32_t> m_propagatedEntities;
  std::vector<int32_t> m_entitiesToFix;
  RefDefPairSet m_usedCoplanar;
  RefDefPairSet m_usedConcentric;
  RefDefPairSet m_usedParallel;
  RefDefPairSet m_usedSimilar;
  RefDefPairSet m_usedCoplaxis;
  RelationFinderClusterData m_clusterData;
  std::set<int32_t> m_acceptedEntities;
};

}  // namespace ZEMUNIT015
