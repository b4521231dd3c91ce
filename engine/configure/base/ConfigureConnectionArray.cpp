/*
 * Keeps connections and indexes them by entity tag, so that a walk can go from an entity to its
 * connections and on to their entities. The newer kinds are owned here and enter through add
 * operations that also file them under a key; the older kinds live in the offset, reblend and
 * coincident members and are only registered. m_connections and m_dependentObjects hold plain
 * pointers to both groups, so copying an array rebuilds them from its own objects. The configured
 * status comes from walking that index, so the connections must be registered before it is
 * computed.
 */
#include "configure/base/ConfigureConnectionArray.h"

#include <algorithm>

#include "configure/base/CoincidentControlData.h"
#include "configure/base/ConfigureManagerBase.h"
#include "configure/base/CornerThicknessFaceConnection.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/OffsetData.h"
#include "configure/base/ReblendChain.h"
#include "edits/ModelStageTimer.h"
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/EquivalenceClass.h"
#include "model/objects/Mirror.h"
#include "model/objects/ObjectOrderings.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "model/structure/Relation.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/core/Solver.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {

constexpr int kActiveEntitiesStage = 171;

// A null entity counts as tag 0, so keys with null parts can be ordered without a dereference.
int32_t TagOf(const TaggedEntity* entity) { return entity == nullptr ? 0 : entity->GetTag(); }

}  // namespace

// Comparing tags instead of addresses keeps the order independent of where the objects were
// allocated. The order within the pair matters: the tags (5, 7, 9) and (5, 9, 7) are two different
// keys.
bool ConfigureConnectionArray::SymmetryPairKeyLessThan::operator()(const SymmetryPairKey& a,
                                                                   const SymmetryPairKey& b) const {
  const auto tags = [](const SymmetryPairKey& key) {
    return std::make_tuple(TagOf(key.first), TagOf(key.second.first), TagOf(key.second.second));
  };
  return tags(a) < tags(b);
}

// Only the flange is compared by its tag; the other two parts of the key are compared by value.
bool ConfigureConnectionArray::ContourFlangeKeyLessThan::operator()(
    const ContourFlangeKey& a, const ContourFlangeKey& b) const {
  return std::make_tuple(TagOf(a.first), a.second.first, a.second.second) <
         std::make_tuple(TagOf(b.first), b.second.first, b.second.second);
}

bool ConfigureConnectionArray::CornerLabelLessThan::operator()(const CornerLabel& a,
                                                               const CornerLabel& b) const {
  return std::make_pair(TagOf(a.first), a.second) < std::make_pair(TagOf(b.first), b.second);
}

// The members with the older kinds are in place before the body runs, because the registration
// reads them from this array and not from other.
ConfigureConnectionArray::ConfigureConnectionArray(const ConfigureConnectionArray& other)
    : m_solvedChanges(other.m_solvedChanges),
      m_validateEntities(other.m_validateEntities),
      m_faceChanger(other.m_faceChanger),
      m_offsetData(other.m_offsetData),
      m_reblendChains(other.m_reblendChains),
      m_chamferChains(other.m_chamferChains),
      m_coincidentControls(other.m_coincidentControls),
      m_configuredStatusComputed(other.m_configuredStatusComputed) {
  CopyConnectionsFrom(other);
}

ConfigureConnectionArray& ConfigureConnectionArray::operator=(
    const ConfigureConnectionArray& other) {
  // Clear would otherwise delete the connections that are to be cloned.
  if (this == &other) return *this;
  Clear();
  m_solvedChanges = other.m_solvedChanges;
  m_validateEntities = other.m_validateEntities;
  m_faceChanger = other.m_faceChanger;
  m_offsetData = other.m_offsetData;
  m_reblendChains = other.m_reblendChains;
  m_chamferChains = other.m_chamferChains;
  m_coincidentControls = other.m_coincidentControls;
  CopyConnectionsFrom(other);
  return *this;
}

ConfigureConnectionArray::~ConfigureConnectionArray() { Clear(); }

// Each clone enters through the add operation of its kind, which refills the lookup maps with
// pointers to the new objects. Copying the maps instead would leave them pointing at connections
// that the other array owns and deletes.
void ConfigureConnectionArray::CopyConnectionsFrom(const ConfigureConnectionArray& other) {
  for (const NewConfigureConnection* connection : other.m_newConnections)
    connection->CloneInto(*this);
  RegisterOldConnections();
}

// Nothing here checks for connections already registered, so it must run on an index that holds
// none of the older kinds; a second run would list them twice.
void ConfigureConnectionArray::RegisterOldConnections() {
  std::vector<const OffsetData*> offsets;
  m_offsetData.GetOffsetDataArray(&offsets);
  for (const OffsetData* offset : offsets) RegisterConnection(offset);
  for (const ReblendChain* chain : m_reblendChains.GetChains()) RegisterConnection(chain);
  // A face can occur in several dependent chains, but only the first entry met for its tag is
  // registered. Chains with the faces {3, 4} and {4, 6} register 3, 4 and 6, and the second
  // chain's entry for 4 is left out.
  std::set<int32_t> registeredFaces;
  for (const ReblendChain* chain : m_reblendChains.GetDependentChains())
    for (const ReblendFace* face : chain->GetFaceConnections())
      if (registeredFaces.insert(face->GetFace()).second) RegisterConnection(face);
  const std::vector<ReblendChain*>& dependents = m_reblendChains.GetDependentChains();
  // Links each under entity to the faces of the chains that depend on it, so that a walk starting
  // at the under finds them. These links go into the index alone, not into m_connections, and the
  // filter above does not apply to them. The positions refer to the list of dependent chains.
  for (const auto& [entity, positions] : m_reblendChains.GetDependentChainsByUnder())
    for (int position : positions)
      for (const ReblendFace* face : dependents[static_cast<size_t>(position)]->GetFaceConnections())
        AddDependentObject(entity, face);
  for (const CoincidentControlData* control : m_coincidentControls.GetAllCoincidentControlData())
    RegisterConnection(control);
}

// The lists and maps of plain pointers are emptied before the objects they point to are freed, the
// newer connections last of all. The solved changes and the face changer are borrowed, so their
// pointers are reset and nothing is deleted.
void ConfigureConnectionArray::Clear() {
  m_connections.clear();
  m_dependentObjects.clear();
  m_offsetRelationConnections.clear();
  m_symmetryPairConnections.clear();
  m_identicalECConnections.clear();
  m_dependentChamferConnections.clear();
  m_scaledEdgeConnections.clear();
  m_cornerThicknessFaceConnections.clear();
  m_contourFlangeConnections.clear();
  m_representativeFaces.clear();
  m_patternPositionConnections.clear();
  m_offsetData.Clear();
  m_reblendChains.Clear();
  m_chamferChains.Clear();
  m_coincidentControls.Clear();
  m_solvedChanges = nullptr;
  m_faceChanger = nullptr;
  m_configuredStatusComputed = false;
  for (const NewConfigureConnection* connection : m_newConnections) delete connection;
  m_newConnections.clear();
}

// Takes no ownership. The master faces are read once, now, so they must be final: a later change
// to them would not reach the index. A connection with the masters 4 and 9 gets one place in
// m_connections and two index entries.
void ConfigureConnectionArray::RegisterConnection(const ConfigureConnection* connection) {
  m_connections.push_back(connection);
  std::vector<int32_t> masters;
  connection->GetAllMasterFaces(masters);
  for (int32_t face : masters) AddDependentObject(face, connection);
}

// Repeated calls with the same pair add repeated entries, and GetDependentObjects counts them all.
void ConfigureConnectionArray::AddDependentObject(int32_t entity,
                                                  const ConfigureConnection* connection) {
  m_dependentObjects[entity].push_back(connection);
}

// From here on Clear deletes the connection, so it must come from new, be handed over once and not
// be deleted by the caller.
void ConfigureConnectionArray::Own(NewConfigureConnection* connection) {
  m_newConnections.push_back(connection);
  RegisterConnection(connection);
}

void ConfigureConnectionArray::AddConfigureConnectionIdenticalEquivalenceClass(
    NewConfigureConnection* connection, EquivalenceClass* equivalenceClass) {
  // Without a class the connection is still owned and indexed by its faces; it just cannot be
  // found by class. The matching getter answers null for a null class.
  if (equivalenceClass != nullptr) m_identicalECConnections[equivalenceClass] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddConfigureConnectionOffsetRelation(
    NewConfigureConnection* connection, Relation* relation) {
  if (relation != nullptr) m_offsetRelationConnections[relation] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddConfigureConnectionMirrorSymmetryPair(
    NewConfigureConnection* connection, const SymmetryPairKey& key) {
  // A second connection with an equal key takes over the lookup entry only. The earlier one stays
  // owned and registered, so walks still reach it.
  m_symmetryPairConnections[key] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddConfigureConnectionScaledEdge(NewConfigureConnection* connection,
                                                                int32_t edge) {
  m_scaledEdgeConnections[edge] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddContourFlangeMasterDependency(
    const ContourFlangeKey& key, NewConfigureConnection* connection) {
  m_contourFlangeConnections[key] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddCornerThicknessFaceConnection(
    CornerThicknessFaceConnection* connection) {
  // A connection with two labels is listed under both and can be found from either corner, but it
  // is owned once, through the single call to Own.
  m_cornerThicknessFaceConnections[connection->GetLabel()].push_back(connection);
  CornerLabel second;
  if (connection->GetSecondLabel(second))
    m_cornerThicknessFaceConnections[second].push_back(connection);
  Own(connection);
}

void ConfigureConnectionArray::AddDependentChamferConnection(
    DependentChamferConnection* connection) {
  m_dependentChamferConnections[connection->GetChamferData().GetChamferEntity()] = connection;
  Own(connection);
}

void ConfigureConnectionArray::AddPatternPositionConfigureConnection(
    const PatternPosition& position, NewConfigureConnection* connection) {
  m_patternPositionConnections[position] = connection;
  Own(connection);
}

// The list replaces the contents of out. For an entity without an entry the answer is 0 and out is
// left as it was, so the caller should go by the count.
int ConfigureConnectionArray::GetDependentObjects(int32_t entity, ConnectionList* out) const {
  auto entry = m_dependentObjects.find(entity);
  if (entry == m_dependentObjects.end()) return 0;
  if (out != nullptr) *out = entry->second;
  return static_cast<int>(entry->second.size());
}

// Unlike GetDependentObjects, this appends: if out comes in with two connections and three match,
// it leaves with five and the answer is 3. A null out asks for the count alone.
int ConfigureConnectionArray::GetDependentObjectsOfType(int32_t entity,
                                                        ConfigureConnectionType type,
                                                        ConnectionList* out) const {
  auto entry = m_dependentObjects.find(entity);
  if (entry == m_dependentObjects.end()) return 0;
  int count = 0;
  for (const ConfigureConnection* connection : entry->second) {
    if (connection->GetConfigureConnectionType() != type) continue;
    ++count;
    if (out != nullptr) out->push_back(connection);
  }
  return count;
}

namespace {

// A miss must give null without changing the map. The callers are const, and operator[] would
// insert an empty entry.
template <typename Map, typename Key>
const ConfigureConnection* Lookup(const Map& map, const Key& key) {
  auto entry = map.find(key);
  return entry == map.end() ? nullptr : entry->second;
}

}  // namespace

const ConfigureConnection*
ConfigureConnectionArray::GetConfigureConnectionRepresentingIdenticalEquivalentClass(
    EquivalenceClass* equivalenceClass) const {
  return equivalenceClass == nullptr ? nullptr : Lookup(m_identicalECConnections, equivalenceClass);
}

const ConfigureConnection* ConfigureConnectionArray::GetConfigureConnectionRepresentingOffsetRelation(
    Relation* relation) const {
  return relation == nullptr ? nullptr : Lookup(m_offsetRelationConnections, relation);
}

const ConfigureConnection* ConfigureConnectionArray::GetConfigureConnectionRepresentingSymmetryPair(
    const SymmetryPairKey& key) const {
  return Lookup(m_symmetryPairConnections, key);
}

const ConfigureConnection* ConfigureConnectionArray::GetConfigureConnectionRepresentingScaledEdge(
    int32_t edge) const {
  return Lookup(m_scaledEdgeConnections, edge);
}

const ConfigureConnection* ConfigureConnectionArray::GetDependentChamferConnectionOfChamferEntity(
    int32_t chamfer) const {
  return Lookup(m_dependentChamferConnections, chamfer);
}

const ConfigureConnection* ConfigureConnectionArray::GetContourFlangeMasterDependency(
    const ContourFlangeKey& key) const {
  return Lookup(m_contourFlangeConnections, key);
}

const ConfigureConnection* ConfigureConnectionArray::GetPatternPositionConfigureConnection(
    const PatternPosition& position) const {
  return Lookup(m_patternPositionConnections, position);
}

// Connections share entities, so the set removes repeats and out receives the tags in ascending
// order. The answer is the size of out after the append, which is the number of faces only when
// out came in empty.
int ConfigureConnectionArray::GetAllFaces(std::vector<int32_t>& out) const {
  std::set<int32_t> faces;
  for (const ConfigureConnection* connection : m_connections) {
    std::vector<int32_t> entities;
    connection->GetEntities(entities);
    faces.insert(entities.begin(), entities.end());
  }
  out.insert(out.end(), faces.begin(), faces.end());
  return static_cast<int>(out.size());
}

// These are the keys of the index, so they include the unders that dependent chains were linked
// to, besides the masters the connections name themselves. The answer counts only what this call
// appended.
int ConfigureConnectionArray::GetAllMasterFaces(std::vector<int32_t>& out) const {
  for (const auto& entry : m_dependentObjects) out.push_back(entry.first);
  return static_cast<int>(m_dependentObjects.size());
}

// Reads the flags that SetConfiguredStatusFromSolver and SetConfiguredStatusFromEntities leave
// behind, so one of them has to run first. An entity shared by several marked connections comes
// out once.
std::set<int32_t> ConfigureConnectionArray::GetAllConfiguredEntities() const {
  std::set<int32_t> out;
  for (const ConfigureConnection* connection : m_connections) {
    if (!connection->IsConnectedToAConfiguredEntity()) continue;
    std::vector<int32_t> entities;
    connection->GetEntities(entities);
    out.insert(entities.begin(), entities.end());
  }
  return out;
}

void ConfigureConnectionArray::GetAllPureEntities(
    std::set<RefDefPair, RefDefPairLessThan>& out) const {
  // Undetermined connections count as pure; an entity of any impure one is left out.
  std::set<int32_t> all;
  // Collected apart and subtracted at the end, because an impure connection can come after a pure
  // one that shares an entity. With {1, 2} pure and {2, 3} impure, only 1 is left.
  std::set<int32_t> impure;
  for (const ConfigureConnection* connection : m_connections) {
    std::vector<int32_t> entities;
    connection->GetEntities(entities);
    all.insert(entities.begin(), entities.end());
    if (connection->GetPurity() == ConfigureConnectionPurityStatusImpure)
      impure.insert(entities.begin(), entities.end());
  }
  for (int32_t entity : all)
    if (impure.count(entity) == 0) out.insert(RefDefPair(entity, nullptr));
}

int ConfigureConnectionArray::GetCornerThicknessFaceConnectionsForLabel(const CornerLabel& label,
                                                                        ConnectionList& out) const {
  // Cleared before the search, so an unknown label gives an empty list and 0, not the contents of
  // an earlier call.
  out.clear();
  auto listed = m_cornerThicknessFaceConnections.find(label);
  if (listed != m_cornerThicknessFaceConnections.end()) out = listed->second;
  return static_cast<int>(out.size());
}

void ConfigureConnectionArray::GetSymmetryPairConnectionsOfMirror(
    Mirror* mirror, std::set<const ConfigureConnection*>& out) const {
  out.clear();
  for (const auto& [key, connection] : m_symmetryPairConnections)
    if (key.first == mirror) out.insert(connection);
}

// One inner list for each mirror, in the order in which the map first shows the mirrors. mirrors
// and out grow together, so the position found in one is the position of the group in the other.
// The search makes the grouping right even if pairs of one mirror are not neighbours in the map.
void ConfigureConnectionArray::GetSymmetryPairConnectionsByMirror(
    std::vector<ConnectionList>& out) const {
  out.clear();
  std::vector<Mirror*> mirrors;
  for (const auto& [key, connection] : m_symmetryPairConnections) {
    auto group = std::find(mirrors.begin(), mirrors.end(), key.first);
    if (group == mirrors.end()) {
      mirrors.push_back(key.first);
      out.push_back({connection});
    } else {
      out[static_cast<size_t>(group - mirrors.begin())].push_back(connection);
    }
  }
}

const OffsetData* ConfigureConnectionArray::GetOffsetDataOfEntityWithAlignment(
    int32_t entity, int32_t alignment) const {
  auto indexed = m_dependentObjects.find(entity);
  if (indexed == m_dependentObjects.end()) return nullptr;
  for (const ConfigureConnection* connection : indexed->second) {
    // The type value is what makes the cast below valid, so no class other than OffsetData may
    // carry the offset type. When several offsets match the alignment, the one registered first is
    // returned.
    if (connection->GetConfigureConnectionType() != ConfigureConnectionTypeOffset) continue;
    const auto* offset = static_cast<const OffsetData*>(connection);
    if (offset->GetAlignment() == alignment) return offset;
  }
  return nullptr;
}

// The result points into the borrowed map, so it must not be used after the entry or the map is
// gone.
const ChangedGeomData* ConfigureConnectionArray::FindSolvedChange(int32_t entity) const {
  if (m_solvedChanges == nullptr) return nullptr;
  auto change = m_solvedChanges->find(entity);
  return change == m_solvedChanges->end() ? nullptr : &change->second;
}

bool ConfigureConnectionArray::AddReblendChain(const ReblendChain& chain,
                                               std::vector<int32_t>& faces) {
  return m_reblendChains.AddChain(chain, faces, this);
}

bool ConfigureConnectionArray::AddDependentReblendChain(int32_t entity,
                                                        std::vector<int32_t>& faces) {
  // A refused chain leaves the index untouched. After success the new chain is read as the last of
  // the dependent chains, which holds only while AddDependentChain appends at the end.
  if (!m_reblendChains.AddDependentChain(entity, ReblendChain(faces, 0.0))) return false;
  for (const ReblendFace* face : m_reblendChains.GetDependentChains().back()->GetFaceConnections()) {
    RegisterConnection(face);
    // Adds the entity the chain depends on as a second way in, next to the face's own masters.
    AddDependentObject(entity, face);
  }
  return true;
}

bool ConfigureConnectionArray::MergeDependentChains(const std::vector<int32_t>& unders) {
  return m_reblendChains.MergeDependentChains(unders, this);
}

// Walks breadth first, one frontier at a time, and the seeds themselves are part of the result. If
// A links 1 and 2, B links 2 and 3, and both are indexed under their entities, the seed 1 gives
// {1, 2, 3}. With B relaxed the result is {1, 2}, but used still holds both A and B.
std::set<int32_t> ConfigureConnectionArray::GetAllConnectedEntities(
    const std::set<int32_t>& seeds, Interaction* interaction,
    std::set<const ConfigureConnection*>* used) const {
  std::set<int32_t> result;
  std::set<int32_t> visited;
  std::set<const ConfigureConnection*> reached;
  std::set<int32_t> frontier = seeds;
  while (!frontier.empty()) {
    std::set<int32_t> next;
    for (int32_t entity : frontier) {
      // Entities come back through each connection they share, so this test is what ends the walk
      // on a cycle.
      if (!visited.insert(entity).second) continue;
      result.insert(entity);
      auto indexed = m_dependentObjects.find(entity);
      if (indexed == m_dependentObjects.end()) continue;
      for (const ConfigureConnection* connection : indexed->second) {
        // Each connection is expanded at most once. The insertion comes before the relaxed test,
        // so a relaxed connection is reported as reached although the walk does not pass through
        // it.
        if (!reached.insert(connection).second) continue;
        if (connection->ConfigureConnectionIsRelaxed(interaction)) continue;
        std::vector<int32_t> entities;
        connection->GetEntities(entities);
        next.insert(entities.begin(), entities.end());
      }
    }
    frontier.swap(next);
  }
  // Replaces what the caller's set held before.
  if (used != nullptr) *used = std::move(reached);
  return result;
}

// Works in three steps: collect the active entities from the operations and the solver, add the
// entities of connections that are configured or changed by an operation, then walk from all of
// these and mark what is reached.
void ConfigureConnectionArray::SetConfiguredStatusFromSolver(Solver* solver,
                                                             OperationsManager* operations,
                                                             ConfigureManagerBase* manager) {
  // Set before the early return, so the status counts as computed even when the solver has no
  // answer. In that case the flags of the connections stay as they were.
  m_configuredStatusComputed = true;
  if (solver == nullptr || !solver->GetKSVConfigureStatusIsAvailable() || m_connections.empty())
    return;
  std::set<int32_t> active;
  if (operations != nullptr) {
    std::vector<RefDefPair> seeds;
    operations->GetSeedData(seeds);
    // Only the entity of a seed pair is used, since the index knows entities by tag alone.
    for (const RefDefPair& seed : seeds) active.insert(seed.first);
  }
  Interaction* interaction = manager != nullptr ? manager->GetInteraction() : nullptr;
  {
    // The inner block ends the timer before the operations are looked at.
    ModelStageTimer timer(interaction, kActiveEntitiesStage);
    for (const ConfigureConnection* connection : m_connections) {
      std::vector<int32_t> entities;
      connection->GetEntities(entities);
      for (int32_t entity : entities) {
        // Entities already known to be active are tested first, which spares a question to the
        // solver.
        if (active.count(entity) == 0 && !solver->IsConfigured(RefDefPair(entity, nullptr)))
          continue;
        // One active entity makes all entities of a pure connection active, so the others need no
        // question: with 4, 5 and 6 linked and only 5 configured, 4 is asked, 5 answers yes, all
        // three are inserted and 6 is not asked. An impure or undetermined connection adds just
        // the entity that was found active.
        if (connection->GetPurity() == ConfigureConnectionPurityStatusPure) {
          active.insert(entities.begin(), entities.end());
          break;
        }
        active.insert(entity);
      }
    }
  }
  // Connections whose relation or equivalence class an operation changes, adds or evaluates. They
  // become starting points even if the solver does not call them configured.
  std::set<const ConfigureConnection*> changed;
  if (operations != nullptr) {
    std::set<Relation*, TaggedEntityPtrLessThan> relations = operations->GetRelationsToChange();
    const std::set<Relation*, TaggedEntityPtrLessThan> added = operations->GetRelationsAdded();
    relations.insert(added.begin(), added.end());
    for (Relation* relation : relations)
      if (const ConfigureConnection* c = GetConfigureConnectionRepresentingOffsetRelation(relation))
        changed.insert(c);
    // Evaluated objects can be of other kinds. For those the cast gives null, and the getter turns
    // null into no connection.
    for (Object* object : operations->GetEvaluatedObjects())
      if (const ConfigureConnection* c = GetConfigureConnectionRepresentingIdenticalEquivalentClass(
              dynamic_cast<EquivalenceClass*>(object)))
        changed.insert(c);
  }
  for (const ConfigureConnection* connection : m_connections) {
    if (!connection->ConfigureConnectionIsConfigured(solver) && changed.count(connection) == 0)
      continue;
    connection->SetConnectedToAConfiguredEntity(true);
    // All linked entities join the starting points, whatever the purity of the connection.
    std::vector<int32_t> entities;
    connection->GetEntities(entities);
    active.insert(entities.begin(), entities.end());
  }
  std::set<const ConfigureConnection*> reached;
  GetAllConnectedEntities(active, solver->GetInteraction(), &reached);
  // Rewrites the flag of every connection from the walk, so marks from an earlier computation do
  // not linger.
  for (const ConfigureConnection* connection : m_connections)
    connection->SetConnectedToAConfiguredEntity(reached.count(connection) != 0);
}

// The same final walk and marking, with starting entities named by the caller in place of those
// found through the solver and the operations.
void ConfigureConnectionArray::SetConfiguredStatusFromEntities(
    Interaction* interaction, const std::set<int32_t>& entities) {
  m_configuredStatusComputed = true;
  // With no connections there is nothing to mark, but the status still counts as computed.
  if (m_connections.empty()) return;
  std::set<const ConfigureConnection*> reached;
  GetAllConnectedEntities(entities, interaction, &reached);
  for (const ConfigureConnection* connection : m_connections)
    connection->SetConnectedToAConfiguredEntity(reached.count(connection) != 0);
}

}  // namespace ZEMUNIT015
