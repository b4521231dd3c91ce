// A typed link between model entities that configure found must behave together. Purity and
// the bookkeeping flags are changed through const operations: the connection array hands its
// connections out as const pointers and the purity search still marks them. The older kinds
// (offsets, coincident controls, reblends) sit under OldConfigureConnection; the newer ones can
// clone themselves into another array.
#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class ConfigureManager2;
class FaceChanger;
class Interaction;
class KWMFaceChangeData;
class Solver;

enum ConfigureConnectionType : int32_t {
  ConfigureConnectionTypeNone = 0,
  ConfigureConnectionTypeOffset = 1,
  ConfigureConnectionTypeCoincidentControl = 2,
  ConfigureConnectionTypeBlendChain = 3,
  ConfigureConnectionTypeDependentBlend = 4,
  ConfigureConnectionTypeDependentChamfer = 5,
  ConfigureConnectionTypeOffsetRelation = 6,
  ConfigureConnectionTypeContourFlangeMasterDependency = 7,
  ConfigureConnectionTypeIdenticalEC = 8,
  ConfigureConnectionTypeMirrorSymmetryPair = 9,
  ConfigureConnectionTypeFacePatternMasterDependency = 10,
  ConfigureConnectionTypeScaledEdge = 11,
  ConfigureConnectionTypeCornerThicknessFace = 12
};

enum ConfigureConnectionPurityStatus : int32_t {
  ConfigureConnectionPurityStatusPure = 0,
  ConfigureConnectionPurityStatusImpure = 1,
  ConfigureConnectionPurityStatusUndetermined = 2
};

class ConfigureConnection {
 public:
  // From a face tag to the faces registered with it.
  using FaceSetMap = std::map<int32_t, std::set<int32_t>>;

  explicit ConfigureConnection(ConfigureConnectionType type) : m_type(type) {}
  ConfigureConnection(const ConfigureConnection& other) = default;
  ConfigureConnection& operator=(const ConfigureConnection& other) = default;
  virtual ~ConfigureConnection() = default;

  ConfigureConnectionType GetConfigureConnectionType() const { return m_type; }
  ConfigureConnectionPurityStatus GetPurity() const { return m_purity; }
  void SetPurity(bool pure) const {
    m_purity = pure ? ConfigureConnectionPurityStatusPure : ConfigureConnectionPurityStatusImpure;
  }
  // Asserts while the purity is undetermined, and answers false.
  bool IsPure() const;
  bool IsRedundant() const { return m_redundant; }
  void SetRedundancy(bool redundant) const { m_redundant = redundant; }
  bool IsRigid() const { return m_rigid; }
  void SetIsRigid(bool rigid) const { m_rigid = rigid; }
  bool IsConnectedToAConfiguredEntity() const { return m_connectedToConfigured; }
  void SetConnectedToAConfiguredEntity(bool connected) const {
    m_connectedToConfigured = connected;
  }
  bool IsUsedInConfigurePropagation() const { return m_usedInConfigurePropagation; }
  void SetUsedInConfigurePropagation(bool used) const { m_usedInConfigurePropagation = used; }
  bool IsUsedInKWMPropagation() const { return m_usedInKWMPropagation; }
  void SetUsedInKWMPropagationFlag(bool used) const { m_usedInKWMPropagation = used; }

  // The counters are zeroed first; a status of another value asserts and is not counted.
  static void CountConfigureConnectionStatuses(
      const std::vector<const ConfigureConnection*>& connections, int& impure, int& pure,
      int& undetermined);
  // Empty for the scaled-edge kind and for values outside the enumeration.
  std::string GetDebugString() const;
  // Every face of the list gains all the other faces of the list in its set.
  static void RegisterGroup(FaceSetMap& groups, const std::vector<int32_t>& faces);

  // Appends the tags of every entity linked.
  virtual void GetEntities(std::vector<int32_t>& out) const = 0;
  // Appends the faces the connection array indexes the connection under.
  virtual void GetAllMasterFaces(std::vector<int32_t>& out) const = 0;
  // Adds change requests for the faces linked to a changed face; the face and request outputs
  // grow together. A null request asks a chain for requests of its own.
  virtual void ConfigureConnectionKWMPropagationWithoutDependentOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const = 0;
  virtual void ConfigureConnectionKWMPropagationWithoutChainOperations(
      FaceChanger& changer, int32_t face, KWMFaceChangeData* request, std::vector<int32_t>& faces,
      std::vector<KWMFaceChangeData*>& requests, ConfigureConnectionArray& connections,
      FaceSetMap& groups, FaceSetMap& partners) const = 0;
  // Appends where a walk arriving at entity goes on to; false when the kind is not walked.
  virtual bool ConfigureConnectionGetNextSteps(int32_t entity, std::vector<int32_t>& next,
                                               ConfigureManager2* manager) const = 0;
  virtual bool ConfigureConnectionIsConfigured(Solver* solver) const = 0;
  virtual bool ConfigureConnectionIsRelaxed(Interaction* interaction) const = 0;
  virtual bool IsSupportedForPathEvaluation() const { return false; }
  // The base asserts and answers false: every kind that is path-evaluated answers for itself.
  virtual bool IsFullyDefiningConnection() const;
  virtual bool IsOperationConnection(Interaction* interaction) const;
  virtual bool IsSupportedForRedundancySearch() const = 0;

 protected:
  // 2 not yet computed, 1 yes, 0 no.
  int32_t GetOperationConnectionCache() const { return m_operationConnection; }
  void SetOperationConnectionCache(bool yes) const { m_operationConnection = yes ? 1 : 0; }
  // The cached answer, computed once.
  template <class Compute>
  bool CachedOperationConnection(Compute compute) const {
    if (m_operationConnection == 2) SetOperationConnectionCache(compute());
    return m_operationConnection == 1;
  }
  // The solver's answer for the object, true when the solver leaves it unset; a failed call
  // asserts.
  template <class Object, class SolverType = Solver>
  static bool AskConfigured(SolverType* solver, Object* object) {
    bool configured = true;
    if (solver != nullptr && !solver->IsConfigured(object, configured))
      AssertConfiguredUnknown();
    return configured;
  }
  static void AssertConfiguredUnknown();
  // For kinds whose assignment takes over only these two of the base.
  void AssignTypeAndPurity(const ConfigureConnection& other) {
    m_type = other.m_type;
    m_purity = other.m_purity;
  }

 private:
  ConfigureConnectionType m_type;
  mutable ConfigureConnectionPurityStatus m_purity = ConfigureConnectionPurityStatusUndetermined;
  mutable bool m_usedInKWMPropagation = false;
  mutable bool m_usedInConfigurePropagation = false;
  mutable bool m_connectedToConfigured = false;
  mutable bool m_redundant = false;
  mutable bool m_rigid = false;
  mutable int32_t m_operationConnection = 2;
};

// The older kinds, each owned by an array of its own inside the connection array.
class OldConfigureConnection : public ConfigureConnection {
 public:
  using ConfigureConnection::ConfigureConnection;

  // The linked entities themselves.
  void GetAllMasterFaces(std::vector<int32_t>& out) const override { GetEntities(out); }
};

// The newer kinds, owned by the connection array directly.
class NewConfigureConnection : public ConfigureConnection {
 public:
  using ConfigureConnection::ConfigureConnection;

  // A copy, added to target through the array's add operation of its kind.
  virtual void CloneInto(ConfigureConnectionArray& target) const = 0;
};

}  // namespace ZEMUNIT015
