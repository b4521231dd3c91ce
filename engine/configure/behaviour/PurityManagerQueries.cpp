// Purity of single configure connections: each query finds the connection that stands for what
// it is asked about, expands on a representative entity while the connection is undetermined,
// and answers from its purity. An undetermined connection counts as not pure.
#include <zem/InterfaceManager.h>

#include <set>
#include <vector>

#include "configure/base/ConfigureConnection.h"
#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/ConfigureFoundData.h"
#include "configure/behaviour/PurityManager.h"
#include "configure/manager2/ConfigureManager2.h"
#include "finders/support/MirrorManager.h"
#include "model/objects/Pattern.h"
#include "model/objects/PatternPosition.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "session/Interaction.h"
#include "toolkit/KWMUtils.h"

namespace ZEMUNIT015 {

namespace {

bool IsUndetermined(const ConfigureConnection* connection) {
  return connection->GetPurity() == ConfigureConnectionPurityStatusUndetermined;
}

// Appends the connections of the list that are not pure; their number.
int AppendNotPure(const ConfigureConnectionArray::ConnectionList& connections,
                  ConfigureConnectionArray::ConnectionList& out) {
  // The output is emptied before the source is read, so the two lists must be different objects;
  // both callers pass a local list. Null entries are dropped and do not count in the returned
  // number.
  out.clear();
  for (const ConfigureConnection* connection : connections)
    if (connection != nullptr && !connection->IsPure()) out.push_back(connection);
  return static_cast<int>(out.size());
}

}  // namespace

// With a null datum the answer is true and configured is left untouched, so the caller has to give
// it a value beforehand.
bool PurityManager::IsFoundDataConfiguredByConnections(ConfigureFoundData* datum,
                                                       bool& configured) {
  bool answer = true;
  if (datum != nullptr) m_connections->GetFoundDataConnectionState(*datum, answer, configured);
  return answer;
}

// Reads the connections as they stand and starts no expansion, so blends whose purity has not been
// worked out yet are included in the result.
int PurityManager::GetImpureDependentBlendConnections(
    int entity, ConfigureConnectionArray::ConnectionList& out) {
  ConfigureConnectionArray::ConnectionList connections;
  m_connections->GetDependentObjectsOfType(entity, ConfigureConnectionTypeDependentBlend,
                                           &connections);
  return AppendNotPure(connections, out);
}

int PurityManager::GetImpureOffsetConnections(int entity,
                                              ConfigureConnectionArray::ConnectionList& out) {
  ConfigureConnectionArray::ConnectionList connections;
  m_connections->GetDependentObjectsOfType(entity, ConfigureConnectionTypeOffset, &connections);
  return AppendNotPure(connections, out);
}

void PurityManager::GetDependentConnectionFaces(int entity, std::vector<int>& out) {
  out.clear();
  ConfigureConnectionArray::ConnectionList connections;
  m_connections->GetDependentObjects(entity, &connections);
  std::vector<int32_t> faces;
  for (const ConfigureConnection* connection : connections)
    if (connection != nullptr) connection->GetEntities(faces);
  out.assign(faces.begin(), faces.end());
}

// The return value tells whether a connection stands for the class at all. Only then is impure
// written; on false it keeps the caller's value.
bool PurityManager::IsIdenticalECConnectionImpure(EquivalenceClass* equivalenceClass,
                                                  bool& impure) {
  const ConfigureConnection* connection =
      m_connections->GetConfigureConnectionRepresentingIdenticalEquivalentClass(equivalenceClass);
  if (connection == nullptr) return false;
  impure = !connection->IsPure();
  return true;
}

// An edge without a connection is not impure. No expansion is started, so an edge whose connection
// is still undetermined is reported as impure.
bool PurityManager::IsImpureScaledEdge(int edge) {
  const ConfigureConnection* connection =
      m_connections->GetConfigureConnectionRepresentingScaledEdge(edge);
  return connection != nullptr && !connection->IsPure();
}

// Expands from the seed's first entity only while the connection is undetermined. A false answer
// covers three cases: a pure connection, no connection, and an expansion that failed.
bool PurityManager::IsImpureOffsetRelation(Relation* relation, const RefDefPair* seed) {
  const ConfigureConnection* connection =
      m_connections->GetConfigureConnectionRepresentingOffsetRelation(relation);
  if (connection == nullptr) return false;
  if (IsUndetermined(connection) && seed != nullptr && !ExpandPureTimed(seed->first)) return false;
  // Purity is read from the connection again here because the expansion may have settled it. With
  // no seed nothing was expanded, and an undetermined connection answers true.
  return !connection->IsPure();
}

// Unlike the offset relation and scaled edge queries, a missing connection counts as impure here,
// and so does a redundant one, whatever its own purity. Nothing is expanded.
bool PurityManager::IsImpureSymmetryPair(const ConfigureConnectionArray::SymmetryPairKey& pair) {
  const ConfigureConnection* connection =
      m_connections->GetConfigureConnectionRepresentingSymmetryPair(pair);
  if (connection == nullptr || connection->IsRedundant() || IsUndetermined(connection))
    return true;
  return !connection->IsPure();
}

// One impure pair makes the whole symmetry impure, and the search stops there. Because
// IsImpureSymmetryPair treats missing connections as impure, a pair that was never expanded is
// enough.
bool PurityManager::IsImpureMirrorSymmetry(
    const std::pair<Mirror*, std::pair<std::vector<Reference*>, std::vector<Reference*>>>&
        record) {
  MirrorManager* mirrors = m_manager->GetMirrorManager();
  std::vector<ConfigureConnectionArray::SymmetryPairKey> pairs;
  // With no mirror manager, a failed lookup or no pairs, there is nothing to be impure and the
  // answer is false.
  if (mirrors == nullptr || !mirrors->GetSymmetryPairs(record, pairs) || pairs.empty())
    return false;
  for (const ConfigureConnectionArray::SymmetryPairKey& pair : pairs)
    if (IsImpureSymmetryPair(pair)) return true;
  return false;
}

// Two kinds of position answer true before any connection is looked up: the centre occurrence of
// the pattern and a rigid axis position. The rest are answered from their connection, after an
// expansion if it is missing or undetermined.
bool PurityManager::IsImpureDependentFacePatternPosition(const PatternPosition& position) {
  if (position.GetOccurrenceIndex() == m_manager->GetPatternCentreOccurrence(position)) return true;
  if (IsRigidAxisPosition(position)) return true;
  const ConfigureConnection* connection =
      m_connections->GetPatternPositionConfigureConnection(position);
  if (connection != nullptr && !IsUndetermined(connection)) return !connection->IsPure();
  // Starts as a copy, so there is a usable position to take entities from even if
  // GetMasterPosition leaves it as it is.
  PatternPosition master = position;
  position.GetMasterPosition(master);
  std::vector<int> entities;
  master.GetEntities(entities, false);
  // The expansion starts from the master's first entity, and an empty list or a zero entity starts
  // none. The connection found earlier is then used as it is: null answers false, undetermined
  // answers true.
  if (!entities.empty() && entities.front() != 0) {
    ExpandPureTimed(entities.front());
    // Looked up again under the original position, not the master, because the expansion may have
    // created a connection that was not there before.
    connection = m_connections->GetPatternPositionConfigureConnection(position);
  }
  return connection != nullptr && !connection->IsPure();
}

// Any one of four cases is enough, tested in turn, and each requires an axis position with a
// pattern. The position itself is not used beyond that; the rest depends on the pattern's
// behaviour, parents and member type.
bool PurityManager::IsRigidAxisPosition(const PatternPosition& position) {
  Pattern* pattern = position.GetPattern();
  if (pattern == nullptr || !position.IsAxisPosition()) return false;
  const auto [behaviour, level] = pattern->GetStructureObjectBehaviour();
  const bool hasParents = !pattern->GetStructureObjectParents().empty();
  const int members = pattern->GetMemberObjectType();
  if (!hasParents && members == 0 && !pattern->GetRigidOccurrences()) return true;
  if (members == 1 && behaviour == ZEM::StructureObjectBehaviourTypeChangeLeafShape) return true;
  Pattern* parent = nullptr;
  // The parent's behaviour counts only when a single parent pattern is found. This case does not
  // look at the member type, unlike the other three.
  if (hasParents && PatternPosition::GetSingleParentPatternOfChild(pattern, parent) &&
      parent != nullptr &&
      parent->GetStructureObjectBehaviour().first == ZEM::StructureObjectBehaviourTypeChangeLeafShape)
    return true;
  // The level matters only for the spacing behaviour. The leaf shape behaviour was accepted above
  // at whatever level it had.
  return members == 1 && behaviour == ZEM::StructureObjectBehaviourTypeChangeSpacing && level == 1;
}

// Answers from the master dependency stored under the same flange, column and row key that
// ExpandPureContourFlangePositions builds, expanding from a face of the row if that dependency is
// missing or undetermined.
bool PurityManager::IsImpureContourFlangePosition(
    const ConfigureConnectionArray::ContourFlangeKey& position) {
  ContourFlange* flange = position.first;
  if (flange == nullptr) return false;
  const int column = position.second.first;
  const int row = position.second.second;
  const int rows = flange->GetNumRows();
  std::vector<int> columnZeroTop;
  flange->GetTopRowThicknessFaceTagsForColumn(0, columnZeroTop);
  // A row equal to the number of rows is the top row: with 3 rows, 0 to 2 have plates and 3 is the
  // top. If column 0 has no top faces, the expansion has no masters and builds no dependency for
  // it, so the faces of the asked column are tested one by one instead.
  if (row == rows && columnZeroTop.empty()) {
    std::vector<int> faces;
    flange->GetTopRowThicknessFaceTagsForColumn(column, faces);
    for (int face : faces) {
      bool impure = false;
      // Both parts are needed: a face whose purity could not be determined is passed over and does
      // not make the position impure.
      if (EntityIsImpureIncludingConfigureConnections(face, impure) && impure) return true;
    }
    return false;
  }
  const ConfigureConnection* connection = m_connections->GetContourFlangeMasterDependency(position);
  if (connection != nullptr && !IsUndetermined(connection)) return !connection->IsPure();
  int representative = 0;
  // Only rows below the top have a plate to ask. The top row uses a thickness face of column 0,
  // which is where its masters come from.
  if (row != rows) {
    std::vector<int32_t> layers;
    KWMUtils::PlateAskLayerFaces(m_interaction != nullptr ? m_interaction->GetVersion()
                                                          : ZEM::InterfaceManager::GetCurrentVersion(),
                                 flange->GetPlate(column, row), layers, nullptr);
    if (!layers.empty()) representative = layers.front();
  } else if (!columnZeroTop.empty()) {
    representative = columnZeroTop.front();
  }
  // Zero means no face was found to start from, in which case the lookup below sees the same state
  // as before.
  if (representative != 0) ExpandPureTimed(representative);
  connection = m_connections->GetContourFlangeMasterDependency(position);
  // A dependency that is still missing after the attempt counts as impure, not as pure.
  return connection == nullptr || !connection->IsPure();
}

// Looks at the label's connections up to three times: as they are, after expanding from the given
// face, and after expanding from a labelled face. It returns at the first look that is settled, so
// the costlier steps run only when needed.
bool PurityManager::IsImpureCornerLabel(const ConfigureConnectionArray::CornerLabel& label,
                                        int face) {
  // Only the first look needs a connection to be settled; after an expansion none is.
  auto settled = [this, &label](bool needAny, bool& impure) {
    ConfigureConnectionArray::ConnectionList connections;
    m_connections->GetCornerThicknessFaceConnectionsForLabel(label, connections);
    int impureCount = 0, pureCount = 0, undetermined = 0;
    ConfigureConnection::CountConfigureConnectionStatuses(connections, impureCount, pureCount,
                                                          undetermined);
    // One impure connection is not enough to settle the label while another is undetermined, since
    // the flag is used only when the undetermined count is 0.
    impure = impureCount > 0;
    return (!needAny || !connections.empty()) && undetermined == 0;
  };
  bool impure = false;
  // An empty list has no undetermined entries and would pass as settled and not impure. Asking for
  // at least one connection here forces an expansion before an empty list is believed.
  if (settled(true, impure)) return impure;
  ExpandPureTimed(face);
  if (settled(false, impure)) return impure;
  const auto& labelFaces = m_manager->GetCornerLabelFaces();
  // The sign of the label is dropped for this lookup, so label -1 takes its starting face from the
  // list of label 1.
  auto found = labelFaces.find({label.first, label.second < 0 ? -label.second : label.second});
  if (found != labelFaces.end() && !found->second.empty()) ExpandPureTimed(found->second.front());
  if (settled(false, impure)) return impure;
  // Connections that two expansions could not settle are reported as impure.
  return true;
}

// Gathers the offset faces of both inputs, then looks for an impure dependent blend of one of
// face1's offset faces that is itself among face2's. The blends are collected from face1's side
// only.
bool PurityManager::OffsetFacesShareImpureDependentBlend(int face1, int face2) {
  if (m_interaction == nullptr) return false;
  auto offsetFaces = [this](int face, std::set<int>& out) {
    std::vector<int32_t> first, second;
    if (!m_interaction->FaceGetOffsetFaces(face, first, second)) return false;
    out.insert(first.begin(), first.end());
    out.insert(second.begin(), second.end());
    return true;
  };
  std::set<int> offsets1, offsets2;
  // If the offset faces of either input cannot be obtained, the answer is false, the same as when
  // no blend is shared.
  if (!offsetFaces(face1, offsets1) || !offsetFaces(face2, offsets2)) return false;
  for (int offset : offsets1) {
    std::vector<int> blends;
    CollectDependentBlends(offset, blends);
    for (int blend : blends) {
      if (offsets2.count(blend) == 0) continue;
      bool impure = false;
      // The first purity query that fails ends the search with false, without trying the remaining
      // blends.
      if (!EntityIsImpure(blend, impure, 0, false, true, true, true)) return false;
      if (impure) return true;
    }
  }
  return false;
}

// Pairs hold the index in first, then the index in second, ordered by the latter. For first {4, 7,
// 4} and second {7, 4} the result is (1,0), (0,1), (2,1) and the return value is 3. Repeated
// values give every combination.
int PurityManager::GetMatchingIndexPairs(const std::vector<int>& first,
                                         const std::vector<int>& second,
                                         std::vector<std::pair<int, int>>* out) {
  std::vector<std::pair<int, int>> pairs;
  for (size_t j = 0; j < second.size(); ++j) {
    size_t i = 0;
    while (i < first.size() && first[i] != second[j]) ++i;
    // Starts at the first match, as nothing before it can be equal. If the value does not occur, i
    // has reached the size of first and the loop does not run.
    for (size_t k = i; k < first.size(); ++k)
      if (first[k] == second[j]) pairs.emplace_back(static_cast<int>(k), static_cast<int>(j));
  }
  // The caller's list is replaced, not extended. Passing null is allowed when only the number is
  // wanted.
  if (out != nullptr) *out = pairs;
  return static_cast<int>(pairs.size());
}

// Gives the union of both passes, so an entity handled in either one appears once. The separate
// sets for blends, corners and contour flanges are not included.
std::set<int> PurityManager::TestGetProcessedForPureExpansion() const {
  std::set<int> out = m_processedForPropagationPass;
  out.insert(m_processedForDependentPass.begin(), m_processedForDependentPass.end());
  return out;
}

}  // namespace ZEMUNIT015
