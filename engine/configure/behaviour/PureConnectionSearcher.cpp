/*
 * Walks depth first from a seed entity, through connections to further entities, to find impurity
 * and to settle the purity of undetermined connections on the way. Two stacks, m_connectionPath
 * and m_entityPath, hold the current path, and the loop tests judge that path, so they mean
 * something only during a search. A finding marks the connections on the path impure; an
 * undetermined connection walked without a finding becomes pure. A false result from the purity
 * manager's entity test ends the search and is passed up separately from the finding.
 */
#include "configure/behaviour/PureConnectionSearcher.h"

#include <algorithm>

#include "configure/base/ContourFlangeMasterDependency.h"
#include "configure/base/OffsetData.h"
#include "configure/base/PatternPositionConfigureConnection.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "kernel/LXUtils.h"
#include "model/structure/ContourFlange.h"
#include "session/Interaction.h"

namespace ZEMUNIT015 {

namespace {

bool IsOffsetKind(ConfigureConnectionType type) {
  return type == ConfigureConnectionTypeOffset || type == ConfigureConnectionTypeOffsetRelation;
}

bool IsBlendKind(ConfigureConnectionType type) {
  return type == ConfigureConnectionTypeBlendChain ||
         type == ConfigureConnectionTypeDependentBlend ||
         type == ConfigureConnectionTypeDependentChamfer;
}

// Connections the walk goes through although they are decided: the pure ones that belong to the
// edit itself.
bool IsWalkedWhenPure(const ConfigureConnection* connection, Interaction* interaction) {
  const ConfigureConnectionType type = connection->GetConfigureConnectionType();
  return (type == ConfigureConnectionTypeOffset || type == ConfigureConnectionTypeOffsetRelation ||
          type == ConfigureConnectionTypeIdenticalEC) &&
         connection->IsOperationConnection(interaction);
}

template <typename List, typename Value>
bool Holds(const List& list, const Value& value) {
  return std::find(list.rbegin(), list.rend(), value) != list.rend();
}

}  // namespace

// The manager and the session are copied out here, so the purity manager must be non-null and have
// both set before a searcher is built.
PureConnectionSearcher::PureConnectionSearcher(PurityManager* purityManager)
    : m_purityManager(purityManager),
      m_configureManager(purityManager->m_manager),
      m_interaction(purityManager->m_interaction) {}

// Each call returns its own list, so the recursion in SearchFromEntity cannot disturb the loop of
// an outer level.
ConfigureConnectionArray::ConnectionList PureConnectionSearcher::DependentConnections(
    int entity) const {
  ConfigureConnectionArray::ConnectionList connections;
  m_purityManager->GetDependentObjects(entity, connections);
  return connections;
}

ConfigureConnectionArray::ConnectionList PureConnectionSearcher::DependentConnectionsOfType(
    int entity, ConfigureConnectionType type) const {
  ConfigureConnectionArray::ConnectionList connections;
  m_purityManager->GetDependentObjectsOfType(entity, type, connections);
  return connections;
}

std::vector<int32_t> PureConnectionSearcher::NextSteps(const ConfigureConnection* connection,
                                                       int entity) const {
  std::vector<int32_t> next;
  connection->ConfigureConnectionGetNextSteps(entity, next, m_configureManager);
  return next;
}

// The seed is kept in m_seedEntity and not put on the entity path, so a walk that returns to it
// can push it once and the loop tests can recognise it at the end of the path. The output impure
// is written even when the search ends early with false.
bool PureConnectionSearcher::Search(int entity, bool& impure) {
  m_impureConnectionFound = false;
  m_connectionPath.clear();
  m_entityPath.clear();
  m_seedEntity = entity;
  const bool result = SearchFromEntity(entity, true);
  impure = m_impureConnectionFound;
  return result;
}

bool PureConnectionSearcher::SearchFromEntity(int entity, bool topLevel) {
  // A path at the limit is not extended; what it holds counts as nothing found.
  if (m_connectionPath.size() >= m_maxSearchDepth) return true;
  bool result = true;
  bool foundHere = false;
  for (const ConfigureConnection* connection : DependentConnections(entity)) {
    // The seed looks at all its connections; below it the first finding ends the loop.
    if (!result || (foundHere && !topLevel)) break;
    bool impureHere = false;
    if (connection->IsRedundant() || Holds(m_connectionPath, connection)) continue;
    // At depth k the path now holds k connections and k - 1 entities; the entity follows when a
    // next step is taken. Pushes and pops must stay paired, so no break or continue below may skip
    // a pop.
    m_connectionPath.push_back(connection);
    const ConfigureConnectionPurityStatus purity = connection->GetPurity();
    if (purity == ConfigureConnectionPurityStatusImpure) {
      // Never walked through.
      if (!IsAllowedLoop()) {
        impureHere = true;
        SetPathImpure();
      }
    } else if (purity == ConfigureConnectionPurityStatusUndetermined ||
               IsWalkedWhenPure(connection, m_interaction)) {
      for (int32_t next : NextSteps(connection, entity)) {
        if (!result || impureHere) break;
        // An entity already on the path is not entered again, which keeps the walk from circling;
        // the path is only tested for an impure loop.
        if (Holds(m_entityPath, next)) {
          if (IsImpureLoop()) {
            SetPathImpure();
            impureHere = true;
          }
          continue;
        }
        m_entityPath.push_back(next);
        result = EntityIsImpure(next, 0, impureHere);
        if (result && impureHere) {
          // An allowed loop cancels the finding for this entity, and the walk then continues from
          // it unless the next test objects.
          if (IsAllowedLoop())
            impureHere = false;
          else
            SetPathImpure();
        }
        if (result && !impureHere) {
          if (IsImpureLoop()) {
            SetPathImpure();
            impureHere = true;
          } else {
            // A finding further down does not show in the return value. It has already marked this
            // connection through SetPathImpure, so the connection is not set pure after the loop.
            result = SearchFromEntity(next, false);
          }
        }
        m_entityPath.pop_back();
      }
      // Walked without a finding, or cut short: pure.
      if (connection->GetPurity() == ConfigureConnectionPurityStatusUndetermined)
        connection->SetPurity(true);
    }
    // Counts findings made directly at this level, not those made in the recursion.
    if (impureHere) foundHere = true;
    m_connectionPath.pop_back();
  }
  return result;
}

// Impurity found at the end of a path applies to everything that leads there: with c1, c2 and c3
// on the path, all three are marked, not just c3.
void PureConnectionSearcher::SetPathImpure() {
  m_impureConnectionFound = true;
  for (const ConfigureConnection* connection : m_connectionPath) connection->SetPurity(false);
}

// Tells whether the current path matches one of the loop shapes that do not count as impure. When
// an impure connection is met, the entity path is one shorter than the connection path, so the
// size test then needs 3 connections; the rules for length 2 can apply only after the next entity
// was pushed.
bool PureConnectionSearcher::IsAllowedLoop() const {
  if (m_connectionPath.size() < 2 || m_entityPath.size() < 2) return false;
  const size_t length = m_connectionPath.size();
  const ConfigureConnection* top = m_connectionPath.back();

  // A loop back to the seed through fully defining connections outside the edit.
  if (m_entityPath.back() == m_seedEntity &&
      std::all_of(m_connectionPath.begin(), m_connectionPath.end(),
                  [this](const ConfigureConnection* c) {
                    return c->IsSupportedForPathEvaluation() && c->IsFullyDefiningConnection() &&
                           !c->IsOperationConnection(m_interaction);
                  }))
    return true;

  // Two offsets whose sides the path crossed, and one blend lying on offset faces.
  if (length == 3) {
    // The order is free here: offset, blend, offset passes just like blend, offset, offset.
    int offsets = 0;
    int blends = 0;
    for (const ConfigureConnection* c : m_connectionPath) {
      const ConfigureConnectionType type = c->GetConfigureConnectionType();
      if (IsOffsetKind(type) && IsOffsetCrossedByPath(c)) ++offsets;
      if (IsBlendKind(type) && AllFacesHaveOffsetConnections(c)) ++blends;
    }
    if (offsets == 2 && blends == 1) return true;
  }

  // A crossed offset, then a blend lying on offset faces.
  if (length == 2) {
    // Unlike the rule for three connections, this one depends on order: a blend followed by an
    // offset does not pass.
    const ConfigureConnection* first = m_connectionPath[0];
    if (IsOffsetKind(first->GetConfigureConnectionType()) && IsOffsetCrossedByPath(first) &&
        IsBlendKind(top->GetConfigureConnectionType()) && AllFacesHaveOffsetConnections(top))
      return true;
  }

  // Back to the same occurrence of a pattern through another master position.
  if (length > 2 && top->GetConfigureConnectionType() ==
                        ConfigureConnectionTypeFacePatternMasterDependency) {
    const auto* topPosition = static_cast<const PatternPositionConfigureConnection*>(top);
    // The bound i + 1 < length leaves out the top connection, which would otherwise match itself.
    for (size_t i = 0; i + 1 < length; ++i) {
      const ConfigureConnection* below = m_connectionPath[i];
      if (below->GetConfigureConnectionType() !=
          ConfigureConnectionTypeFacePatternMasterDependency)
        continue;
      const auto* position = static_cast<const PatternPositionConfigureConnection*>(below);
      if (position->GetMasterPosition().GetPattern() ==
              topPosition->GetMasterPosition().GetPattern() &&
          position->GetDependentPosition().GetOccurrenceIndex() ==
              topPosition->GetDependentPosition().GetOccurrenceIndex())
        return true;
    }
  }

  // The last layer of a contour flange column and the top row above it.
  if (length == 2 &&
      m_connectionPath[0]->GetConfigureConnectionType() ==
          ConfigureConnectionTypeContourFlangeMasterDependency &&
      top->GetConfigureConnectionType() == ConfigureConnectionTypeContourFlangeMasterDependency) {
    const auto& first = static_cast<const ContourFlangeMasterDependency*>(m_connectionPath[0])->GetKey();
    const auto& second = static_cast<const ContourFlangeMasterDependency*>(top)->GetKey();
    ContourFlange* flange = second.first;
    // Both keys must name the same flange. With 4 rows, the second key must hold row 4 and the
    // first key row 3.
    if (flange != nullptr && first.first == flange && second.second.second == flange->GetNumRows() &&
        first.second.first >= 1 && first.second.second == second.second.second - 1)
      return true;
  }
  return false;
}

// Judges the path by its operation connections: one is enough back at the seed, two are needed
// elsewhere. It is also asked for each newly entered entity, so two on a path that has not closed
// are enough too.
bool PureConnectionSearcher::IsImpureLoop() const {
  if (m_connectionPath.size() < 2 || m_entityPath.size() < 2) return false;
  int operationConnections = 0;
  for (const ConfigureConnection* c : m_connectionPath)
    if (c->IsSupportedForPathEvaluation() && c->IsOperationConnection(m_interaction))
      ++operationConnections;
  const bool atSeed = m_entityPath.back() == m_seedEntity;
  if (atSeed && operationConnections >= 1) return true;
  if (!atSeed && operationConnections >= 2) return true;

  // A symmetry pair closing over connections the redundancy pass cannot judge.
  if (m_connectionPath.back()->GetConfigureConnectionType() ==
      ConfigureConnectionTypeMirrorSymmetryPair) {
    // Starts just below the top, at size - 2, and runs towards the seed. The nearest other
    // symmetry pair ends the scan, so only connections between the two pairs count.
    for (size_t i = m_connectionPath.size() - 1; i-- > 0;) {
      const ConfigureConnection* c = m_connectionPath[i];
      if (c->GetConfigureConnectionType() == ConfigureConnectionTypeMirrorSymmetryPair) break;
      if (!c->IsSupportedForRedundancySearch()) return true;
    }
  }
  return false;
}

bool PureConnectionSearcher::IsOffsetCrossedByPath(const ConfigureConnection* connection) const {
  const ConfigureConnectionType type = connection->GetConfigureConnectionType();
  if (type == ConfigureConnectionTypeOffsetRelation) return true;
  if (type != ConfigureConnectionTypeOffset) return false;
  const auto* offset = static_cast<const OffsetData*>(connection);
  const std::vector<int32_t>& side1 = offset->GetSide1Faces();
  const std::vector<int32_t>& side2 = offset->GetSide2Faces();
  bool metSide1 = false;
  bool metSide2 = false;
  // An entity lying on both sides counts for one side per visit, side 1 first. With side 1 {5, 7}
  // and side 2 {7, 9}, the path 7, 5 does not cross the offset, but 7, 9 does.
  auto meet = [&](int entity) {
    bool takenForSide1 = false;
    if (!metSide1 && Holds(side1, entity)) {
      metSide1 = true;
      takenForSide1 = true;
    }
    if (!takenForSide1 && !metSide2 && Holds(side2, entity)) metSide2 = true;
    return metSide1 && metSide2;
  };
  // The seed is not on the entity path, so it has to be tested separately, and first, as the path
  // starts there.
  if (meet(m_seedEntity)) return true;
  for (int entity : m_entityPath)
    if (meet(entity)) return true;
  return false;
}

// One offset or offset relation per face is enough. A connection without entities gives true.
bool PureConnectionSearcher::AllFacesHaveOffsetConnections(
    const ConfigureConnection* connection) const {
  std::vector<int32_t> faces;
  connection->GetEntities(faces);
  for (int32_t face : faces) {
    if (DependentConnectionsOfType(face, ConfigureConnectionTypeOffset).empty() &&
        DependentConnectionsOfType(face, ConfigureConnectionTypeOffsetRelation).empty())
      return false;
  }
  return true;
}

// Adds the plate to the purity manager's test where one can be found; plate 0 means that none is
// known. An impure flag that is already set is kept and the test is skipped.
bool PureConnectionSearcher::EntityIsImpure(int entity, int plate, bool& impure) {
  if (plate == 0 && impure) return true;
  if (plate == 0 && m_interaction != nullptr && !m_interaction->GetContourFlanges().empty() &&
      m_interaction->GetLXUtils().EntityIsFace(entity)) {
    const int32_t facePlate = m_interaction->FaceGetPlate(entity);
    ConfigureManagerBase::ContourFlangePositions* positions = nullptr;
    if (facePlate != 0 && m_configureManager != nullptr &&
        m_configureManager->GetContourFlangePlatePosition(facePlate, &positions) &&
        positions != nullptr && !positions->empty() &&
        std::all_of(positions->begin(), positions->end(),
                    [this](const ContourFlangeDataCache::Position& position) {
                      // The plate is adopted only if this holds for each of its contour flange
                      // positions; a single edited flange keeps plate at 0.
                      return m_configureManager->GetContourFlangeEditType(position.first) ==
                                 ZEM::ContourFlangeEditTypeNone &&
                             position.second.first != 0;
                    }))
      plate = facePlate;
  }
  if (impure) return true;
  return m_purityManager->EntityIsImpure(entity, impure, plate, false, true, true, true);
}

}  // namespace ZEMUNIT015
