// Whether entities' configure connections are pure: the behaviour graph's purity tests. One per
// algorithm-2 configure; it holds the configure connections of that run.
#pragma once

#include <memory>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"

#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/MirrorRecords.h"
#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class ChamferChainArray;
class ChamferDataUnit;
class EquivalenceClass;
class Object;
class Relation;
class VirtualVertex;
class CoincidentControlDataArray;
class ConfigureFoundData;
class ConfigureManager2;
class Corner;
class Interaction;
class Mirror;
class OffsetDataArray;
class Pattern;
class PatternPosition;
class PureConnectionSearcher;
class Reference;
class ReblendChainArray;
class Solver;
class UpdateManager;
class RigidCollections;
class CoordinateSystem;

// Whether thickness faces may be held rigid to their plate.
enum ThicknessFacesRigidity {
  ThicknessFacesRigid = 1,
  ThicknessFacesNotRigid = 2,
  // The caller makes keep-rigid-to-plate rules instead.
  ThicknessFacesRigidityDeferred = 3
};

class PurityManager {
 public:
  // Without an array the manager uses its own; the array in use is emptied.
  PurityManager(ConfigureManager2* manager, ConfigureConnectionArray* connections);
  ~PurityManager();
  PurityManager(const PurityManager&) = delete;
  PurityManager& operator=(const PurityManager&) = delete;

  LaminarEdgeControlDataUnitArray& GetLaminarEdgeControlDataUnitArray() {
    return m_laminarEdgeControls;
  }
  OffsetDataArray& GetOffsetDataArray();
  CoincidentControlDataArray& GetCoincidentControlDataArray();
  const ReblendChainArray& GetReblendChainData();
  ChamferChainArray& GetChamferChainArray();
  ConfigureConnectionArray& GetConfigureConnectionsArray(ConfigureConnectionArray& out);
  ConfigureConnectionArray* TestGetConfigureConnectionArray() { return m_connections; }
  PureConnectionSearcher* TestGetPureConnectionSearcher() { return m_pureConnectionSearcher.get(); }
  // Forwarders of the purity tests; the first answers the verdict.
  bool TestEntityIsImpure(int entity, int plate, bool acceptSupportedEndData,
                          bool checkSubEntities) {
    bool impure = false;
    EntityIsImpure(entity, impure, plate, acceptSupportedEndData, checkSubEntities, true, true);
    return impure;
  }
  bool TestEntityIsImpureIncludingConfigureConnections(int entity, bool& impure) {
    return EntityIsImpureIncludingConfigureConnections(entity, impure);
  }
  bool TestIsPureZEMEntity(int entity, bool strict, Object* excludedOwner,
                           bool checkDependentBlends, int plate, bool acceptSupportedEndData,
                           bool checkSubEntities, bool acceptConnectable) {
    return IsPureZEMEntity(entity, strict, excludedOwner, checkDependentBlends, plate,
                           acceptSupportedEndData, checkSubEntities, acceptConnectable);
  }
  bool TestIsPureZEMEntityObjectCheck(int entity, bool strict) {
    return IsPureZEMEntityObjectCheck(entity, strict, nullptr, false, true, 0);
  }
  void TestProfileVertexGetEquivalentPurityEntities(int vertex, std::vector<int>& out) {
    ProfileVertexGetEquivalentPurityEntities(vertex, out);
  }

  // The connections indexed under the entity in the array in use; out is replaced.
  void GetDependentObjects(int entity, ConfigureConnectionArray::ConnectionList& out);
  // Appends those of the type; their count.
  int GetDependentObjectsOfType(int entity, ConfigureConnectionType type,
                                ConfigureConnectionArray::ConnectionList& out);
  // Whether the height of a profile b-curve edge is to be locked.
  bool ShouldHeightLockProfileBcurve(int edge);
  bool TestShouldHeightLockProfileBcurve(int edge) { return ShouldHeightLockProfileBcurve(edge); }

  // Inserts every entity reached from the pairs' entities through the next steps of pure,
  // non-redundant connections; the start entities themselves stay out.
  void GetEntitiesReachableThroughPureConnections(
      const std::set<RefDefPair, RefDefPairLessThan>& pairs, std::set<int>& out);
  // Whether a pattern of vertices is added for the profile vertex: a user-defined pattern (the
  // given one only, when given) repeats the vertex's identical entities; occurrence receives the
  // occurrence holding them and vertices, when given, the vertex's images.
  bool ShouldAddVertexPattern(int vertex, Pattern* pattern, int* occurrence,
                              std::vector<int>* vertices);
  bool TestShouldAddVertexPattern(int vertex, Pattern* pattern, int* occurrence,
                                  std::vector<int>* vertices) {
    return ShouldAddVertexPattern(vertex, pattern, occurrence, vertices);
  }
  // True when the feature's coordinate system or one of its faces, edges or vertices is impure.
  bool IsImpureFeature(int feature);
  bool IsPureCoordinateSystem(CoordinateSystem* system);

  // ---- Thickness faces of a plate ----
  // False when undecided (rigidity untouched).
  bool DetermineThicknessFacesRigidity(const std::vector<int>& faces, int plate,
                                       ThicknessFacesRigidity& rigidity);
  bool TestDetermineThicknessFacesRigidity(const std::vector<int>& faces, int plate,
                                           ThicknessFacesRigidity& rigidity) {
    return DetermineThicknessFacesRigidity(faces, plate, rigidity);
  }
  // Answers whether decided; rigid holds the verdict. Nested skips the face's found data.
  bool IsThicknessFaceRigid(int face, int plate, bool nested, bool& rigid);

  // ---- Dependent blends, chamfers and layer faces ----
  bool IsPureDependentBlend(int blend, double* radius);
  bool IsPureDependentChamfer(int chamfer);
  // The first argument is not read.
  bool AreFaceListsPure(int entity, const std::vector<int>* first, const std::vector<int>* second);
  // The faces, then their edges and vertices, pure on the layer side (1 or 2).
  bool AreFacesAndBoundariesPureOnSide(const std::vector<int>& faces, int side);

  // True when the entity has a configure connection that is neither redundant nor pure.
  bool EntityHasImpureConnections(int entity);

  // ---- Entity purity: whether an entity's change may be left to the connections around it ----
  using OwnerSet = std::set<Object*, TaggedEntityPtrLessThan>;
  // Each answers whether the test applies; impure receives the verdict (false when it does not
  // apply). Plate 0 names no plate.
  bool EntityIsImpure(int entity, bool& impure, int plate, bool acceptSupportedEndData,
                      bool checkSubEntities, bool strict, bool acceptConnectable);
  bool EntityIsImpureIncludingConfigureConnections(int entity, bool& impure);
  bool IsPureZEMEntity(int entity, bool strict, Object* excludedOwner, bool checkDependentBlends,
                       int plate, bool acceptSupportedEndData, bool checkSubEntities,
                       bool acceptConnectable);
  // Pure as far as the owners of the entity's references go; layerSide 1 or 2 accepts a relation
  // on layer faces of that side of one plate.
  bool IsPureZEMEntityObjectCheck(int entity, bool strict, const OwnerSet* skipOwners,
                                  bool acceptSupportedEndData, bool acceptConnectable,
                                  int layerSide);
  bool IsEntityImpure(int entity);
  bool IsEntityPureForPlate(int entity, int plate);
  bool IsPureVirtualVertex(VirtualVertex* vertex);
  // The open-end vertices whose purity stands for the profile vertex's.
  void ProfileVertexGetEquivalentPurityEntities(int vertex, std::vector<int>& out);
  bool ShouldAddIdenticalECConnection(EquivalenceClass* cls);
  bool ShouldAddOffsetRelationConnection(Relation* relation);
  bool ShouldAddMirrorSymmetryPairConnection(const MirrorSymmetryPairRecord& pair);
  bool IsRelationOnOneLayerSide(Relation* relation, int side);
  bool IsPurePatternMember(Pattern* pattern, int entity);
  void IsPureSparsePatternMember(Pattern* pattern, int entity, bool& pure);
  static bool AreInSameOccurrence(Pattern* pattern, int entity, const std::vector<int>& unders);
  static int CountFacePatternsOfEntity(Interaction* session, int entity);
  static int CountMirrorsOfEntity(Interaction* session, int entity);
  const std::map<int, std::pair<bool, bool>>& TestGetEntityIsImpureCache() const {
    return m_entityIsImpureCache;
  }
  // True when no symmetry-pair connection represents the symmetry, or it is redundant or impure.
  bool IsSymmetryPairImpure(const MirrorSymmetryPairRecord& symmetry);
  // True when the group's connection is not pure.
  bool IsRigidGroupImpure(const MirrorRigidGroupRecord& group);
  // True when the under must stay rigid to the blend.
  bool IsUnderRigidToBlend(int under, int blend);
  // Whether the entity's topological data may be added.
  bool IsTopologyImpure(int entity);
  bool ShouldSolveFacePatternPosition(const PatternPosition& position);
  // The pure expansion of each pair in order while it succeeds; true for none.
  bool ExpandPureRefDefPairs(const std::vector<RefDefPair>& pairs);
  // The pure expansion of one entity; false only when it failed.
  bool ExpandPure(const int& entity);
  // Builders of the pure expansion: each creates the connections of one kind around the entity
  // once per configure and appends the entities they reach to next.
  void ExpandPureOperationScaledEdge(int entity, std::vector<int>& next);
  void ExpandPureOffset(int entity, std::vector<int>& next);
  // False after setting the configure result when an offset relation cannot be connected.
  bool ExpandPureOffsetRelation(int entity, std::vector<int>& next);
  void ExpandPureBlend(int entity, std::vector<int>& next);
  void ExpandPureDependentLaminarEdge(int entity, std::vector<int>& next);
  void ExpandPureContourFlange(int entity, std::vector<int>& next);
  void ExpandPureIdenticalEC(int entity, std::vector<int>& next);
  void ExpandPureMirror(int entity, std::vector<int>& next, bool& pairsCreated);
  void ExpandPurePattern(int entity, std::vector<int>& next);
  void ExpandPurePatternPosition(const PatternPosition& position, std::vector<int>& next);
  void ExpandPureCorner(int entity, std::vector<int>& next);
  void UpdateDependentChamferData(int entity, std::vector<int>& next);
  void TestUpdateDependentChamferData(int entity, std::vector<int>& next) {
    UpdateDependentChamferData(entity, next);
  }
  bool ShouldAddDependentChamfer(ChamferDataUnit* chamfer);
  // Per configure: the entities the operations move themselves, and the seeds that are not.
  void InitialiseSelectedEntities();
  const std::set<int>& TestGetSelectedEntities() const { return m_selectedEntities; }
  const std::set<int>& TestGetUnselectedSeedEntities() const { return m_unselectedSeedEntities; }
  // After the solver's configure: which connections reach a configured entity and, when
  // reporting, the pure and configured faces handed to the manager and the dependent chains
  // merged.
  void PostKSVConfigure(bool report);
  // The same status from the preview-configure entities.
  void SetConnectionsConfiguredStatus();

  // ---- Purity of single connections; an undetermined one is expanded on first ----
  // True when the connections leave the datum to the solver; false when they settle it, with
  // configured holding the answer.
  bool IsFoundDataConfiguredByConnections(ConfigureFoundData* datum, bool& configured);
  // Out is emptied first; the count of the entity's dependent-blend (offset) connections that
  // are not pure.
  int GetImpureDependentBlendConnections(int entity, ConfigureConnectionArray::ConnectionList& out);
  int GetImpureOffsetConnections(int entity, ConfigureConnectionArray::ConnectionList& out);
  // Out is emptied first; the faces of every connection depending on the entity.
  void GetDependentConnectionFaces(int entity, std::vector<int>& out);
  // False without an identical-class connection; else impure holds whether it is not pure.
  bool IsIdenticalECConnectionImpure(EquivalenceClass* equivalenceClass, bool& impure);
  bool IsImpureScaledEdge(int edge);
  // Without a connection, false; an undetermined one is expanded on the seed when given.
  bool IsImpureOffsetRelation(Relation* relation, const RefDefPair* seed);
  // True also without a connection and for a redundant one.
  bool IsImpureSymmetryPair(const ConfigureConnectionArray::SymmetryPairKey& pair);
  bool IsImpureContourFlangePosition(const ConfigureConnectionArray::ContourFlangeKey& position);
  // (mirror, side-one references, side-two references): impure at the first pair that is.
  bool IsImpureMirrorSymmetry(
      const std::pair<Mirror*, std::pair<std::vector<Reference*>, std::vector<Reference*>>>&
          record);
  bool IsImpureDependentFacePatternPosition(const PatternPosition& position);
  // An axis position of a pattern that its behaviour keeps rigid.
  static bool IsRigidAxisPosition(const PatternPosition& position);
  bool IsImpureCornerLabel(const ConfigureConnectionArray::CornerLabel& label, int face);
  // True when a dependent blend of an offset face of face1 is an offset face of face2 and
  // impure.
  bool OffsetFacesShareImpureDependentBlend(int face1, int face2);
  // Pairs (index in first, index in second) of equal elements; their number.
  static int GetMatchingIndexPairs(const std::vector<int>& first, const std::vector<int>& second,
                                   std::vector<std::pair<int, int>>* out);
  const std::set<int>& TestGetProcessedForDependentBlends() const {
    return m_processedForDependentBlends;
  }
  // The entities of both passes of the pure expansion.
  std::set<int> TestGetProcessedForPureExpansion() const;

  // The blends depending on a face.
  void CollectDependentBlends(int entity, std::vector<int>& out);
  // After the solver's configure: the blend chains of the connection array in use whose faces
  // move rigidly with their unders are marked rigid.
  void SetBlendChainRigidity(RigidCollections& collections);

 private:
  // It reads the session, the configure manager and the array in use.
  friend class PureConnectionSearcher;
  // The pure expansion of the entity, its time added to the expand-pure stage.
  bool ExpandPureTimed(int entity);
  // The propagation and the dependent pass of one expansion.
  bool ExpandPurePropagation(int entity, bool& mirrorPairsCreated);
  // The contour-flange positions of the face's plate, and the general corners of a face.
  void ExpandPureContourFlangePositions(int face, int plate, std::vector<int>& next);
  void ExpandPureCornersOfFace(int face, std::vector<int>& next);

  Interaction* m_interaction;
  ConfigureManager2* m_manager;
  UpdateManager* m_updateManager;
  Solver* m_solver;
  ConfigureConnectionArray* m_connections;
  ConfigureConnectionArray m_ownConnections;
  std::unique_ptr<PureConnectionSearcher> m_pureConnectionSearcher;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControls;
  // What the pure expansion and its builders have handled, and its answers per entity.
  std::set<int> m_processedForPropagationPass;
  std::set<int> m_processedForDependentPass;
  std::set<int> m_processedForOffsets;
  std::set<int> m_processedForOperationScaledEdges;
  std::set<int> m_processedForOffsetRelations;
  std::set<int> m_processedOffsetRelations;
  std::set<int> m_processedForDependentBlends;
  std::set<int> m_processedForBlends;
  std::set<int> m_processedForDependentLaminarEdges;
  std::set<int> m_processedForContourFlanges;
  std::set<Corner*, TaggedEntityPtrLessThan> m_processedForCorners;
  std::set<int> m_processedForIdenticalECs;
  std::set<int> m_processedForDependentChamfers;
  std::set<ConfigureConnectionArray::SymmetryPairKey,
           ConfigureConnectionArray::SymmetryPairKeyLessThan>
      m_processedForMirrors;
  std::set<PatternPosition, PatternPositionLessThan> m_processedFacePatternPositions;
  std::map<int, bool> m_expandPureResults;
  // Never pure: they move by the operation itself.
  std::set<int> m_selectedEntities;
  std::set<int> m_unselectedSeedEntities;
  // Entity -> (applies, impure) of the plain entity purity test.
  std::map<int, std::pair<bool, bool>> m_entityIsImpureCache;

  bool AreSubEntitiesPure(int entity, bool strict, bool acceptSupportedEndData);
  bool IsPureZEMEntityFeatureCheck(int entity, int plate);
  bool IsPureZEMEntityProfileCheck(int entity);
  // The verdict on one owner of one of the entity's references.
  bool IsOwnerAcceptable(Object* owner, Reference* reference, int entity, bool strict,
                         bool acceptSupportedEndData, bool acceptConnectable, int layerSide);
};

}  // namespace ZEMUNIT015
