#include "configure/base/ConfigureConnectionArray.h"

#include <algorithm>

#include "configure/base/OffsetData.h"
#include "foundation/NotBuilt.h"
#include "model/base/Reference.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/ContourFlange.h"
#include "model/structure/Corner.h"
#include "model/objects/Mirror.h"
#include "model/structure/Relation.h"

namespace ZEMUNIT015 {

namespace {

int32_t TagOf(const TaggedEntity* entity) { return entity == nullptr ? 0 : entity->GetTag(); }

}  // namespace

bool ConfigureConnectionArray::SymmetryPairKeyLessThan::operator()(const SymmetryPairKey& a,
                                                                   const SymmetryPairKey& b) const {
  const auto tags = [](const SymmetryPairKey& key) {
    return std::make_tuple(TagOf(key.first), TagOf(key.second.first), TagOf(key.second.second));
  };
  return tags(a) < tags(b);
}

bool ConfigureConnectionArray::ContourFlangeKeyLessThan::operator()(
    const ContourFlangeKey& a, const ContourFlangeKey& b) const {
  return std::make_tuple(TagOf(a.first), a.second.first, a.second.second) <
         std::make_tuple(TagOf(b.first), b.second.first, b.second.second);
}

bool ConfigureConnectionArray::CornerLabelLessThan::operator()(const CornerLabel& a,
                                                               const CornerLabel& b) const {
  return std::make_pair(TagOf(a.first), a.second) < std::make_pair(TagOf(b.first), b.second);
}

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

void ConfigureConnectionArray::CopyConnectionsFrom(const ConfigureConnectionArray& other) {
  for (const NewConfigureConnection* connection : other.m_newConnections)
    connection->CloneInto(*this);
  RegisterOldConnections();
}

void ConfigureConnectionArray::RegisterOldConnections() {
  std::vector<const OffsetData*> offsets;
  m_offsetData.GetOffsetDataArray(&offsets);
  for (const OffsetData* offset : offsets) RegisterConnection(offset);
  // Reblend chains hold no connections yet; coincident controls are not connections yet.
  if (m_coincidentControls.Size() != 0) ZEM_NOT_BUILT();
}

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
  // The reblend and chamfer chain arrays hold nothing to clear yet.
  m_coincidentControls.Clear();
  m_solvedChanges = nullptr;
  m_faceChanger = nullptr;
  m_configuredStatusComputed = false;
  for (const NewConfigureConnection* connection : m_newConnections) delete connection;
  m_newConnections.clear();
}

void ConfigureConnectionArray::RegisterConnection(const ConfigureConnection* connection) {
  m_connections.push_back(connection);
  std::vector<int32_t> masters;
  connection->GetAllMasterFaces(masters);
  for (int32_t face : masters) AddDependentObject(face, connection);
}

void ConfigureConnectionArray::AddDependentObject(int32_t entity,
                                                  const ConfigureConnection* connection) {
  m_dependentObjects[entity].push_back(connection);
}

void ConfigureConnectionArray::Own(NewConfigureConnection* connection) {
  m_newConnections.push_back(connection);
  RegisterConnection(connection);
}

void ConfigureConnectionArray::AddConfigureConnectionIdenticalEquivalenceClass(
    NewConfigureConnection* connection, EquivalenceClass* equivalenceClass) {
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

void ConfigureConnectionArray::AddCornerThicknessFaceConnection(CornerThicknessFaceConnection*) {
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::AddDependentChamferConnection(DependentChamferConnection*) {
  ZEM_NOT_BUILT();
}

void ConfigureConnectionArray::AddPatternPositionConfigureConnection(
    const PatternPosition& position, NewConfigureConnection* connection) {
  m_patternPositionConnections[position] = connection;
  Own(connection);
}

int ConfigureConnectionArray::GetDependentObjects(int32_t entity, ConnectionList* out) const {
  auto entry = m_dependentObjects.find(entity);
  if (entry == m_dependentObjects.end()) return 0;
  if (out != nullptr) *out = entry->second;
  return static_cast<int>(entry->second.size());
}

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

int ConfigureConnectionArray::GetAllMasterFaces(std::vector<int32_t>& out) const {
  for (const auto& entry : m_dependentObjects) out.push_back(entry.first);
  return static_cast<int>(m_dependentObjects.size());
}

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

void ConfigureConnectionArray::GetAllPureEntities(std::set<RefDefPair, RefDefPairLessThan>&) const {
  ZEM_NOT_BUILT();
}

const ChangedGeomData* ConfigureConnectionArray::FindSolvedChange(int32_t) const {
  if (m_solvedChanges == nullptr) return nullptr;
  ZEM_NOT_BUILT();
}

}  // namespace ZEMUNIT015
