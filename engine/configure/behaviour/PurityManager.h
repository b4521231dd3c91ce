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
class EquivalenceClass;
class Object;
class Relation;
class VirtualVertex;
class CoincidentControlDataArray;
class ConfigureManager2;
class Corner;
class Interaction;
class OffsetDataArray;
class Pattern;
class PureConnectionSearcher;
class Reference;
class ReblendChainArray;
class Solver;
class UpdateManager;
class RigidCollections;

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

  // The connections indexed under the entity in the array in use; out is replaced.
  void GetDependentObjects(int entity, ConfigureConnectionArray::ConnectionList& out);
  // Appends those of the type; their count.
  int GetDependentObjectsOfType(int entity, ConfigureConnectionType type,
                                ConfigureConnectionArray::ConnectionList& out);
  // Whether the height of a profile b-curve edge is to be locked.
  bool ShouldHeightLockProfileBcurve(int edge);

  // Inserts every entity reached from the pairs' entities through the next steps of pure,
  // non-redundant connections; the start entities themselves stay out.
  void GetEntitiesReachableThroughPureConnections(
      const std::set<RefDefPair, RefDefPairLessThan>& pairs, std::set<int>& out);
  // The rigidity of a profile vertex within the pattern: value 0 with the vertex's profile ends.
  bool CheckProfileVertexRigidity(int vertex, Pattern* pattern, int& value,
                                  std::vector<int>& entities);
  // Whether the coordinate system of the feature is pure.
  bool IsFeatureCoordinateSystemPure(int feature);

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
  // Whether the corner's thickness-face connections of the label are impure once the pure
  // expansion from the row representatives has settled them.
  bool IsCornerThicknessFaceLabelImpure(const std::pair<Corner*, int>& label,
                                        const std::pair<int, int>& representatives);
  // The pure expansion of each pair in order while it succeeds; true for none.
  bool ExpandPure(const std::vector<RefDefPair>& pairs);
  // The pure expansion of one pair; seed tells whether it is a seed of the configure.
  bool ExpandPure(const RefDefPair& pair, bool seed);
  // True when the entity's scaled-edge connection is not pure.
  bool IsScaledEdgeImpure(int entity);
  // Per configure: the entities the operations move themselves, and the seeds that are not.
  void InitialiseSelectedEntities();
  const std::set<int>& TestGetSelectedEntities() const { return m_selectedEntities; }
  const std::set<int>& TestGetUnselectedSeedEntities() const { return m_unselectedSeedEntities; }
  // The configured status of the configure connections; on success the active entities go
  // into configuredRdps.
  void SetConfigureConnectionsConfiguredStatus(
      bool configured, std::set<RefDefPair, RefDefPairLessThan>& configuredRdps);
  // After the solver's configure: the blend chains of the connection array in use whose faces
  // move rigidly with their unders are marked rigid.
  void SetBlendChainRigidity(RigidCollections& collections);

 private:
  // It reads the session, the configure manager and the array in use.
  friend class PureConnectionSearcher;

  Interaction* m_interaction;
  ConfigureManager2* m_manager;
  UpdateManager* m_updateManager;
  Solver* m_solver;
  ConfigureConnectionArray* m_connections;
  ConfigureConnectionArray m_ownConnections;
  std::unique_ptr<PureConnectionSearcher> m_pureConnectionSearcher;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControls;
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
