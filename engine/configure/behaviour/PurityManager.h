// Whether entities' configure connections are pure: the behaviour graph's purity tests. One per
// algorithm-2 configure; it holds the configure connections of that run.
#pragma once

#include <set>
#include <utility>
#include <vector>

#include "foundation/Orderings.h"

#include "configure/base/ConfigureConnectionArray.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"

#include "model/objects/ObjectOrderings.h"

namespace ZEMUNIT015 {

class ChamferChainArray;
class CoincidentControlDataArray;
class ConfigureManager2;
class Corner;
class Interaction;
class OffsetDataArray;
class Pattern;
class PatternPosition;
class Relation;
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
  // The offset relation's connection is not pure, after an expansion on the seed when undecided.
  bool IsImpureOffsetRelation(Relation* relation, const RefDefPair* seed);
  bool IsImpureDependentFacePatternPosition(const PatternPosition& position);
  // Whether the corner's thickness-face connections of the label are impure once the pure
  // expansion from the row representatives has settled them.
  bool IsCornerThicknessFaceLabelImpure(const std::pair<Corner*, int>& label,
                                        const std::pair<int, int>& representatives);
  // The pure expansion of each pair in order while it succeeds; true for none.
  bool ExpandPure(const std::vector<RefDefPair>& pairs);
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
  Interaction* m_interaction;
  ConfigureManager2* m_manager;
  UpdateManager* m_updateManager;
  Solver* m_solver;
  ConfigureConnectionArray* m_connections;
  ConfigureConnectionArray m_ownConnections;
  LaminarEdgeControlDataUnitArray m_laminarEdgeControls;
  // Never pure: they move by the operation itself.
  std::set<int> m_selectedEntities;
  std::set<int> m_unselectedSeedEntities;
};

}  // namespace ZEMUNIT015
