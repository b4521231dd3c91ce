// The session's solver-based relation finder, a by-value member. It lists the relations and
// virtual vertices it found and created without owning them (they are session objects): only
// Clear (true) destroys the created ones. Every change of its lists is reported as a change of
// the session first, so the lists move with rollback marks.
#pragma once

#include <zem/Enums.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"
#include "model/base/TaggedEntity.h"
#include "model/base/TaggedEntityPtrLessThan.h"

namespace ZEMUNIT015 {

class Instance;
class Interaction;
class Relation;
class RelationFinderInfo;
class SnapshotXMLIO;
class VirtualVertex;
class Xform;

class FoundRelationData;
class FoundRelationDataArray;
class RelationFinderInputData;
class UsedEntityCollector;
struct BRLFindRelationsOptions;
struct BRLFoundRelationship;
struct DimSysEntityPointerPair;

class RelationFinder {
 public:
  RelationFinder() = default;
  RelationFinder(const RelationFinder&) = delete;
  // Copies the session and the four lists; the two find flags stay.
  RelationFinder& operator=(const RelationFinder& other);

  void SetInteraction(Interaction* session) { m_interaction = session; }
  bool Compare(RelationFinder* other, TaggedEntity::CompareMode mode);
  // Forgets found and created objects; with destroyCreated the created ones are destroyed.
  void Clear(bool destroyCreated);
  void ClearFoundRelations();
  void ClearFoundVirtualVertices();
  void AddCreatedRelation(Relation* relation);
  void AddFoundRelation(Relation* relation, int level);
  // A destroyed object leaves the found and created lists.
  void RemoveRelation(Relation* relation);
  void RemoveVirtualVertex(VirtualVertex* vertex);

  bool IsRelationCreated(Relation* relation) const;
  bool IsRelationFound(Relation* relation) const;
  bool IsVirtualVertexCreated(VirtualVertex* vertex) const;
  bool IsFoundVirtualVertex(VirtualVertex* vertex) const;
  const std::map<Relation*, int, TaggedEntityPtrLessThan>& GetFoundRelations() const {
    return m_foundRelations;
  }
  // The level, or 0 with result 4 for a relation that was not found.
  int GetFoundRelationLevel(Relation* relation, ZEM::ResultType* result) const;
  // Snapshot form: the element "RelationFinder". Reading first takes the find and configure
  // options' attributes from the same element; without the element a read changes nothing.
  bool Serialize(SnapshotXMLIO* io);
  bool IsEmpty() const {
    return m_createdRelations.empty() && m_createdVirtualVertices.empty() &&
           m_foundRelations.empty() && m_foundVirtualVertices.empty();
  }

  // ---- Finds ----
  ZEM::ResultType FindGeometricRelations(RelationFinderInputData& vary,
                                         RelationFinderInputData& environment);
  ZEM::ResultType FindRelationsAtLevel(bool excludeTangentAtEdge, RelationFinderInfo& run);
  bool FindRelationsFromSeeds(int level, std::vector<RefDefPair>& seeds, RelationFinderInfo& run,
                              std::vector<Relation*>* made);
  bool PropagateRelations(int level, bool excludeTangentAtEdge, std::vector<RefDefPair>& seeds,
                          RelationFinderInfo& run, std::vector<Relation*>* made,
                          std::vector<int>* entitiesToFix);
  bool PropagateEquivalentRelations(int level, std::vector<RefDefPair>& seeds,
                                    RelationFinderInfo& run, std::vector<Relation*>* made);
  // Marks the existing relations near the selection as found at level 1; always 0.
  ZEM::ResultType ZEMFindRelations();

  // ---- Find passes ----
  // Each sends the level's options to the dimension system; true when a triple is searched.
  bool SetFindOptionsForLevel(int level);
  bool SetFindOptionsForLevelWithoutTangentAtEdge(int level);
  bool SetTangentFindOptionsForLevel(int level);
  bool SetSeedFindOptionsForLevel(int level);
  bool SetBlendFindOptionsForLevel(int level);
  bool SetTangentAtEdgeFindOptionsForLevel(int level);
  ZEM::ResultType FindWithVary(RelationFinderInfo& run, FoundRelationDataArray& out);
  ZEM::ResultType FindWithinNextVary(RelationFinderInfo& run, FoundRelationDataArray& out);
  void ReconcileRepresentations(RelationFinderInputData& a, RelationFinderInputData& b);
  bool CallBRLFindRelationships(const std::vector<DimSysEntityPointerPair>& from,
                                const std::vector<DimSysEntityPointerPair>& to,
                                const std::vector<DimSysEntityPointerPair>& third,
                                const BRLFindRelationsOptions& options, int level,
                                std::vector<BRLFoundRelationship>& results);
  static bool IsReferenceCombinationValid(Interaction* session, FoundRelationData& record);
  // A face whose surface is none of plane, cylinder, cone and class 4011.
  static bool IsNonAxialFace(Interaction* session, int32_t tag);
  bool IsSymmetricWanted() const { return m_symmetricWanted; }
  bool IsCoplaxisWanted() const { return m_coplaxisWanted; }

  // ---- Acceptance ----
  // Modes: 0 the first pass, 1 the second (both ends fixed to refuse), 2 records found from a
  // blend face. True when the record was accepted and marked wanted; a record on a chamfer, a
  // complex feature or a stopping blend is refused with *deferred set.
  bool EvaluateFoundRelation(FoundRelationData& record, RelationFinderInfo& run, int mode,
                             FoundRelationDataArray& array, UsedEntityCollector* collector,
                             bool* deferred);
  // Accepted to ends become the next level's vary entities, deferred ones processed; 91 after an
  // abort.
  ZEM::ResultType ProcessFoundRelations(RelationFinderInfo& run, FoundRelationDataArray& found,
                                        bool collectUsed);
  ZEM::ResultType ProcessFoundRelationsFrom(RelationFinderInfo& run,
                                            FoundRelationDataArray& found, int first);
  // A cylindrical blend that another find from it shows to end the tangent chain.
  bool IsStoppingBlend(FoundRelationData& record, RelationFinderInfo& run);
  bool HasConflictingRelations(FoundRelationDataArray& found, bool blendMode, double radius,
                               RelationFinderInfo& run);

  // ---- Adjacent tangents and pivot vertices ----
  ZEM::ResultType ProcessAdjacentTangents(RelationFinderInfo& run, FoundRelationDataArray& found);
  ZEM::ResultType ProcessAdjacentTangent(int faceA, int faceB, FoundRelationDataArray& found,
                                         RelationFinderInfo& local, RelationFinderInfo& run);
  bool AreAxesParallel(int face1, int face2);
  ZEM::ResultType CreatePivotVirtualVertex(int faceP, int faceB, FoundRelationDataArray& found,
                                           RelationFinderInfo& run);
  // True when a Fixed record was added; under configure the entity goes to configure instead.
  bool FixEntity(int tag, FoundRelationDataArray& found, RelationFinderInfo& run);
  bool IsOrthoLockedFace(int face);

  // ---- Test hooks ----
  int TestFindGeometricRelations();
  // Every relation of the session found at its position plus one, and created.
  void TestSetupFoundRelations();
  int TestZEMFindRelations();
  const std::set<Relation*, TaggedEntityPtrLessThan>& TestGetCreatedRelations() const {
    return m_createdRelations;
  }
  const std::set<VirtualVertex*, TaggedEntityPtrLessThan>& TestGetCreatedVirtualVertices() const {
    return m_createdVirtualVertices;
  }
  const std::set<VirtualVertex*, TaggedEntityPtrLessThan>& TestGetFoundVirtualVertices() const {
    return m_foundVirtualVertices;
  }
  void TestAddCreatedVirtualVertex(VirtualVertex* vertex);
  void TestAddFoundVirtualVertex(VirtualVertex* vertex);

 private:
  void Announce();
  void AddCreatedVirtualVertex(VirtualVertex* vertex);
  void AddFoundVirtualVertex(VirtualVertex* vertex);
  // One option step: the rule decides each triple whose option is at least the level.
  template <typename Rule>
  bool SendFindOptions(int level, Rule searched, bool coplaxisAllowed);
  ZEM::ResultType RecordResults(RelationFinderInfo& run,
                                const std::vector<BRLFoundRelationship>& results,
                                FoundRelationDataArray& out);

  Interaction* m_interaction = nullptr;
  std::set<Relation*, TaggedEntityPtrLessThan> m_createdRelations;
  std::set<VirtualVertex*, TaggedEntityPtrLessThan> m_createdVirtualVertices;
  std::set<VirtualVertex*, TaggedEntityPtrLessThan> m_foundVirtualVertices;
  std::map<Relation*, int, TaggedEntityPtrLessThan> m_foundRelations;
  bool m_symmetricWanted = false;
  bool m_coplaxisWanted = false;
};

}  // namespace ZEMUNIT015
