// Which configure connections are pure: a bounded depth-first walk over the connections from
// one seed entity. A path that reaches an impure entity, or closes into a loop of a forbidden
// shape, makes every connection on it impure; an undetermined connection walked through without
// such a finding becomes pure. The same walker marks redundant mirror-symmetry pairs.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"

namespace ZEMUNIT015 {

class ConfigureConnection;
class ConfigureManager2;
class Interaction;
class PurityManager;

class PureConnectionSearcher {
 public:
  using ConnectionSet = std::set<const ConfigureConnection*>;

  explicit PureConnectionSearcher(PurityManager* purityManager);

  // Runs the purity search from the entity; impure tells whether a path was made impure. False
  // when a purity test the search needed does not apply.
  bool Search(int entity, bool& impure);
  // The purity test of one reached entity, within its plate when that matters.
  bool EntityIsImpure(int entity, int plate, bool& impure);
  void TestSetMaxSearchDepth(uint64_t depth) { m_maxSearchDepth = depth; }
  // Marks the mirror-symmetry pairs whose symmetry follows from another pair of the mirror.
  void SetConnectionRedundancies(int entity);

 private:
  bool SearchFromEntity(int entity, bool topLevel);
  void SetPathImpure();
  bool IsAllowedLoop() const;
  bool IsImpureLoop() const;
  bool IsOffsetCrossedByPath(const ConfigureConnection* connection) const;
  bool AllFacesHaveOffsetConnections(const ConfigureConnection* connection) const;
  ConfigureConnectionArray::ConnectionList DependentConnections(int entity) const;
  ConfigureConnectionArray::ConnectionList DependentConnectionsOfType(
      int entity, ConfigureConnectionType type) const;
  std::vector<int32_t> NextSteps(const ConfigureConnection* connection, int entity) const;

  bool SettingRedundanciesIsNecessary();
  bool RedundanciesStep(int entity, ConnectionSet& visited);
  void SetRedundancies(const ConfigureConnection* pair);
  void MarkRedundantSymmetryPairs(const std::vector<int32_t>& fromSecond,
                                  std::vector<int32_t> fromFirst,
                                  ConnectionSet& candidates);
  bool AreSymmetryPairsConnected(const ConfigureConnection* c, const ConfigureConnection* d);
  bool IsDirectlyConnected(int entity, int other);

  PurityManager* m_purityManager;
  ConfigureManager2* m_configureManager;
  Interaction* m_interaction;
  ConfigureConnectionArray::ConnectionList m_connectionPath;
  std::vector<int> m_entityPath;
  bool m_impureConnectionFound = false;
  uint64_t m_maxSearchDepth = 20;
  int m_seedEntity = 0;
};

}  // namespace ZEMUNIT015
