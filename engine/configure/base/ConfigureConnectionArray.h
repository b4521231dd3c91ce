// Every configure connection of one configure, owned and indexed: the older kinds through the
// arrays of their own that it holds, the newer kinds directly. Connections are indexed under
// their master faces in registration order. Maps keyed by objects order by tag, so every walk
// over them repeats from run to run.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "configure/base/CoincidentControlDataArray.h"
#include "configure/base/ConfigureConnection.h"
#include "configure/base/OffsetDataArray.h"
#include "configure/base/ReblendChainArray.h"
#include "finders/identify/ChamferChainArray.h"
#include "foundation/Orderings.h"
#include "model/base/TaggedEntityPtrLessThan.h"
#include "model/objects/ObjectOrderings.h"
#include "model/objects/PatternPosition.h"
#include "model/objects/PatternPositionLessThan.h"

namespace ZEMUNIT015 {

class ChangedGeomData;
class CoincidentControlData;
class ContourFlange;
class Corner;
class CornerThicknessFaceConnection;
class DependentChamferConnection;
class EquivalenceClass;
class FaceChanger;
class KWMFaceChangeData;
class Mirror;
class ConfigureFoundData;
class ConfigureManagerBase;
class Interaction;
class OperationsManager;
class ReblendChain;
class RigidCollections;
class Solver;
class Reference;
class Relation;
class UpdateManager;

class ConfigureConnectionArray {
 public:
  using ConnectionList = std::vector<const ConfigureConnection*>;
  using ReferencePair = std::pair<Reference*, Reference*>;
  using SymmetryPairKey = std::pair<Mirror*, ReferencePair>;
  using ContourFlangeKey = std::pair<ContourFlange*, std::pair<int, int>>;
  using CornerLabel = std::pair<Corner*, int>;

  struct SymmetryPairKeyLessThan {
    bool operator()(const SymmetryPairKey& a, const SymmetryPairKey& b) const;
  };
  struct ContourFlangeKeyLessThan {
    bool operator()(const ContourFlangeKey& a, const ContourFlangeKey& b) const;
  };
  struct CornerLabelLessThan {
    bool operator()(const CornerLabel& a, const CornerLabel& b) const;
  };

  ConfigureConnectionArray() = default;
  ConfigureConnectionArray(const ConfigureConnectionArray& other);
  // A target holding connections is cleared first, so no registration outlives its connection.
  ConfigureConnectionArray& operator=(const ConfigureConnectionArray& other);
  virtual ~ConfigureConnectionArray();

  void Clear();
  void ClearRepresentativeFaces() { m_representativeFaces.clear(); }

  // Appends the connection and indexes it under each of its master faces.
  void RegisterConnection(const ConfigureConnection* connection);
  void AddDependentObject(int32_t entity, const ConfigureConnection* connection);

  // ---- Newer kinds: the array takes ownership ----
  void AddConfigureConnectionIdenticalEquivalenceClass(NewConfigureConnection* connection,
                                                       EquivalenceClass* equivalenceClass);
  void AddConfigureConnectionOffsetRelation(NewConfigureConnection* connection, Relation* relation);
  void AddConfigureConnectionMirrorSymmetryPair(NewConfigureConnection* connection,
                                                const SymmetryPairKey& key);
  void AddConfigureConnectionScaledEdge(NewConfigureConnection* connection, int32_t edge);
  void AddContourFlangeMasterDependency(const ContourFlangeKey& key,
                                        NewConfigureConnection* connection);
  void AddCornerThicknessFaceConnection(CornerThicknessFaceConnection* connection);
  void AddDependentChamferConnection(DependentChamferConnection* connection);
  void AddPatternPositionConfigureConnection(const PatternPosition& position,
                                             NewConfigureConnection* connection);

  // ---- Older kinds: forwarders to the member arrays, which register what they add ----
  bool AddReblendChain(const ReblendChain& chain, std::vector<int32_t>& faces);
  // The blend faces as a dependent chain of the entity, radius 0; its face connections are
  // registered and indexed under the entity as well.
  bool AddDependentReblendChain(int32_t entity, std::vector<int32_t>& faces);
  bool MergeDependentChains(const std::vector<int32_t>& unders);
  void AddCoincidentControlData(const CoincidentControlData& control) {
    m_coincidentControls.AddCoincidentControlData(control, this);
  }
  void AddOffsetData(const OffsetData& offset) { m_offsetData.AddOffsetData(offset, this); }
  bool ContainsTagAsBlend(int32_t face, ReblendChain* out) const {
    return m_reblendChains.ContainsTagAsBlend(face, out);
  }
  bool ContainsTagAsBlendUnder(int32_t tag) const {
    return m_reblendChains.ContainsTagAsBlendUnder(tag);
  }
  bool ContainsTagAsBlendUnder(int32_t tag, std::vector<const ReblendChain*>& chains) const {
    return m_reblendChains.ContainsTagAsBlendUnder(tag, chains);
  }

  // ---- Member arrays ----
  OffsetDataArray& GetOffsetDataArray() { return m_offsetData; }
  ReblendChainArray& GetReblendChainArray() { return m_reblendChains; }
  ChamferChainArray& GetChamferChainArray() { return m_chamferChains; }
  CoincidentControlDataArray& GetCoincidentControlDataArray() { return m_coincidentControls; }
  int GetCoincidentControlDataCount() const { return m_coincidentControls.Size(); }
  int GetDependentChamferConnectionCount() const {
    return static_cast<int>(m_dependentChamferConnections.size());
  }
  const std::vector<const NewConfigureConnection*>& GetNewConfigureConnectionsInternalVector()
      const {
    return m_newConnections;
  }
  const std::map<ContourFlangeKey, const ConfigureConnection*, ContourFlangeKeyLessThan>&
  TestGetContourFlangeConfigureConnections() const {
    return m_contourFlangeConnections;
  }
  const std::map<PatternPosition, const ConfigureConnection*, PatternPositionLessThan>&
  TestGetPatternConfigureConnections() const {
    return m_patternPositionConnections;
  }
  std::map<int, int>& GetRepresentativeFaces() { return m_representativeFaces; }

  // ---- Lookups: null or 0 when nothing is indexed ----
  int GetDependentObjects(int32_t entity, ConnectionList* out) const;
  int GetDependentObjectsOfType(int32_t entity, ConfigureConnectionType type,
                                ConnectionList* out) const;
  const ConfigureConnection* GetConfigureConnectionRepresentingIdenticalEquivalentClass(
      EquivalenceClass* equivalenceClass) const;
  const ConfigureConnection* GetConfigureConnectionRepresentingOffsetRelation(
      Relation* relation) const;
  const ConfigureConnection* GetConfigureConnectionRepresentingSymmetryPair(
      const SymmetryPairKey& key) const;
  const ConfigureConnection* GetConfigureConnectionRepresentingScaledEdge(int32_t edge) const;
  const ConfigureConnection* GetDependentChamferConnectionOfChamferEntity(int32_t chamfer) const;
  const ConfigureConnection* GetContourFlangeMasterDependency(const ContourFlangeKey& key) const;
  const ConfigureConnection* GetPatternPositionConfigureConnection(
      const PatternPosition& position) const;
  // The label's list replaces out; its size.
  int GetCornerThicknessFaceConnectionsForLabel(const CornerLabel& label, ConnectionList& out) const;
  void GetSymmetryPairConnectionsOfMirror(Mirror* mirror,
                                          std::set<const ConfigureConnection*>& out) const;
  // One group per mirror, in key order of the first connection of each.
  void GetSymmetryPairConnectionsByMirror(std::vector<ConnectionList>& out) const;
  // The first offset connection under the entity with the alignment; null when none.
  const OffsetData* GetOffsetDataOfEntityWithAlignment(int32_t entity, int32_t alignment) const;
  int GetAllFaces(std::vector<int32_t>& out) const;
  int GetAllMasterFaces(std::vector<int32_t>& out) const;
  std::set<int32_t> GetAllConfiguredEntities() const;
  // The entities reached from the seeds through connections, breadth first; relaxed
  // connections are reached (and listed in used) but not walked through.
  std::set<int32_t> GetAllConnectedEntities(const std::set<int32_t>& seeds,
                                            Interaction* interaction,
                                            std::set<const ConfigureConnection*>* used) const;
  // Marks the connections that reach an entity the solver configured, or that stand for what
  // the operations change.
  void SetConfiguredStatusFromSolver(Solver* solver, OperationsManager* operations,
                                     ConfigureManagerBase* manager);
  // Marks the connections reached from the entities as connected to a configured entity.
  void SetConfiguredStatusFromEntities(Interaction* interaction,
                                       const std::set<int32_t>& entities);
  // Marks rigid the blend-chain and dependent-blend connections of which an entity moves in one
  // rigid collection with its blend unders; none is set back to not rigid.
  void MarkRigidBlendConnections(const RigidCollections& collections,
                                 Interaction* interaction) const;
  // By the connection that represents the datum (relation, offset or equivalence class): when
  // it is pure or undetermined, pure becomes false and connectedToConfigured takes the
  // connection's flag; otherwise, and without such a connection, both stay.
  void GetFoundDataConnectionState(const ConfigureFoundData& foundData, bool& pure,
                                   bool& connectedToConfigured) const;
  // ---- While profiles are swept: copies of the connections naming profile edges, naming
  // their swept faces instead ----
  void DuplicateSweptDependentChamferConnections(UpdateManager* updateManager);
  void DuplicateSweptIdenticalECConnections(UpdateManager* updateManager);
  void DuplicateSweptOffsetRelationConnections(UpdateManager* updateManager);
  void GetAllPureEntities(std::set<RefDefPair, RefDefPairLessThan>& out) const;

  // ---- Set by the face changer on its copy ----
  void SetSolvedChanges(std::map<int32_t, ChangedGeomData>* changes) { m_solvedChanges = changes; }
  void SetValidateEntities(bool validate) { m_validateEntities = validate; }
  void SetFaceChanger(FaceChanger* faceChanger) { m_faceChanger = faceChanger; }
  FaceChanger* GetFaceChanger() const { return m_faceChanger; }
  const ChangedGeomData* FindSolvedChange(int32_t entity) const;
  // Whether a blend face of a chain is to be reblended after the solve; the chain holding it is
  // copied to chain when given.
  bool ShouldReblendFace(int32_t face, ReblendChain* chain) const;
  bool GetConfiguredStatusComputed() const { return m_configuredStatusComputed; }
  void ClearUsedInKWMPropagationFlags() const {
    for (const ConfigureConnection* connection : m_connections)
      if (connection != nullptr) connection->SetUsedInKWMPropagationFlag(false);
  }

  // ---- For the face changer ----
  // The member arrays of the array form, assigned one by one; the connections they hold are
  // indexed afterwards by IndexConnections.
  void AssignOffsetDataArray(const OffsetDataArray& offsets) { m_offsetData = offsets; }
  void AssignReblendChainArray(const ReblendChainArray& chains) { m_reblendChains = chains; }
  void AssignChamferChainArray(const ChamferChainArray& chains) { m_chamferChains = chains; }
  void AssignCoincidentControlDataArray(const CoincidentControlDataArray& controls) {
    m_coincidentControls = controls;
  }
  // Registers the connections the member arrays hold.
  void IndexConnections() { RegisterOldConnections(); }
  // A dependent-chamfer connection for every chamfer of the chains that has none yet.
  void AddDependentChamferConnections(const std::vector<std::vector<ChamferDataUnit>>& chains);
  // True when a coincident control holds the face; the control is copied out when asked for.
  bool CoincidentControlContainsFace(int32_t face, CoincidentControlData* out) const;
  // A live kernel entity (asked only with the entity check on) that is no geometry.
  bool IsValidTopologyEntity(int32_t tag) const;
  bool IsLiveTopology(int32_t tag) const { return IsValidTopologyEntity(tag); }
  bool GetValidateEntities() const { return m_validateEntities; }
  // The offsets that hold the face, replacing out.
  bool GetOffsetDataOfFace(int32_t face, std::vector<OffsetData*>& out) {
    return m_offsetData.GetOffsetDataPointers(face, &out);
  }
  bool GetOffsetsFaces(int32_t face, std::vector<int32_t>& out) const {
    return m_offsetData.GetOffsetsFaces(face, out);
  }
  // Derives, wave by wave, the changes that the connections of the changed faces ask for;
  // mode 0 without dependent operations, mode 1 without chain operations.
  void PropagateFaceChangeOperations(FaceChanger& faceChanger, const std::vector<int32_t>& faces,
                                     const std::vector<KWMFaceChangeData*>& operations,
                                     std::vector<int32_t>& outFaces,
                                     std::vector<KWMFaceChangeData*>& outOperations,
                                     std::map<int32_t, std::set<int32_t>>& equivalentFaces,
                                     std::map<int32_t, std::set<int32_t>>& dependentFaces,
                                     int mode);

 private:
  // Clones the source's newer kinds into this array and registers the older kinds held here.
  void CopyConnectionsFrom(const ConfigureConnectionArray& other);
  void RegisterOldConnections();
  // Takes ownership, appends to the owned list and registers.
  void Own(NewConfigureConnection* connection);

  ConnectionList m_connections;
  std::map<int32_t, ConnectionList> m_dependentObjects;
  std::map<Relation*, const ConfigureConnection*, TaggedEntityPtrLessThan>
      m_offsetRelationConnections;
  std::map<SymmetryPairKey, const ConfigureConnection*, SymmetryPairKeyLessThan>
      m_symmetryPairConnections;
  std::map<EquivalenceClass*, const ConfigureConnection*, TaggedEntityPtrLessThan>
      m_identicalECConnections;
  std::map<int32_t, const ConfigureConnection*> m_dependentChamferConnections;
  std::map<int32_t, const ConfigureConnection*> m_scaledEdgeConnections;
  std::map<CornerLabel, ConnectionList, CornerLabelLessThan> m_cornerThicknessFaceConnections;
  std::map<int32_t, ChangedGeomData>* m_solvedChanges = nullptr;
  bool m_validateEntities = false;
  FaceChanger* m_faceChanger = nullptr;
  OffsetDataArray m_offsetData;
  ReblendChainArray m_reblendChains;
  ChamferChainArray m_chamferChains;
  CoincidentControlDataArray m_coincidentControls;
  std::vector<const NewConfigureConnection*> m_newConnections;
  std::map<ContourFlangeKey, const ConfigureConnection*, ContourFlangeKeyLessThan>
      m_contourFlangeConnections;
  std::map<int, int> m_representativeFaces;
  std::map<PatternPosition, const ConfigureConnection*, PatternPositionLessThan>
      m_patternPositionConnections;
  bool m_configuredStatusComputed = false;
};

}  // namespace ZEMUNIT015
