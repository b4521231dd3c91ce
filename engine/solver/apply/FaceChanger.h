// Everything one toolkit face change of a group of bodies will make, and everything those
// changes need until the call is over. Lives on its caller's stack for one change; owns its
// operations and deletes them. Built so far: the data model, the body-set construction and the
// destruction; the set-ups, the filter and the toolkit call come with their own parts.
#pragma once

#include <zem/Enums.h>

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "foundation/ZEMBody.h"
#include "solver/apply/FaceChangeOptions.h"

namespace ZEMUNIT015 {

class ConfigureConnectionArray;
class Interaction;
class KWMFaceChangeData;
class SolutionChangeData;
class UpdateManager;

class FaceChanger {
 public:
  // The operations that will be submitted, with their faces and classification.
  struct OperationPacket {
    std::vector<int32_t> faces;
    std::vector<int32_t> entryIndices;
    // Owned by the face changer's operation list.
    std::vector<KWMFaceChangeData*> operations;
    std::set<ZEMBody> parentBodies;
    std::set<int32_t> patchFaces;
    std::set<int32_t> laminarEdgeControlIndices;
    // 0 offsets 51121, 1 offsets 51120, 2 blends, 3 chamfers, 4 tapers, 5 transforms,
    // 6 replaces, 7 explicit no-change, 8 every face but patches, 9 direct offsets.
    std::array<std::set<int32_t>, 10> kindFaces;
  };

  // Body-set form: uses the caller's connection array, which must outlive the face changer.
  FaceChanger(Interaction* interaction, const std::set<ZEMBody>& bodies, bool recordSolutionData,
              SolutionChangeData* solutionChangeData, ConfigureConnectionArray& connections,
              LaminarEdgeControlDataUnitArray& laminarEdgeControls,
              ZEM::StepFaceType stepFaceTypeForOperatedFaces, ZEM::StepFaceType stepFaceType,
              bool checkEntitiesExist);
  ~FaceChanger();
  FaceChanger(const FaceChanger&) = delete;
  FaceChanger& operator=(const FaceChanger&) = delete;

  Interaction* GetInteraction() const { return interaction; }
  const std::vector<KWMFaceChangeData*>& GetOperations() const { return operations; }
  size_t GetNumberOfFacesToChange() const { return operationPacket.faces.size(); }
  const OperationPacket& GetFilteredOperations() const { return filteredOperations; }
  const OperationPacket& TestGetOperationPacket() const { return operationPacket; }
  FaceChangeOptions& TestGetFaceChangeOptions() { return options; }
  ConfigureConnectionArray& TestGetConfigureConnections() const { return *connections; }
  const std::set<ZEMBody>& GetBodies() const { return bodies; }
  bool GetRecordSolutionData() const { return recordSolutionData; }
  SolutionChangeData* GetSolutionChangeData() const { return solutionChangeData; }
  void SetUpdateManager(UpdateManager* manager) { updateManager = manager; }
  UpdateManager* GetUpdateManager() const { return updateManager; }
  void SetReplaceFacesResult(bool* result) { replaceFacesResult = result; }
  void SetTemporaryBodies(const std::vector<int32_t>& tags) { temporaryBodies = tags; }
  void BackupOperationPacket() { savedOperationPacket = operationPacket; }
  void RestoreOperationPacket() { operationPacket = savedOperationPacket; }

 private:
  friend class KWMFaceChangeData;

  std::vector<KWMFaceChangeData*> operations;
  OperationPacket operationPacket;
  OperationPacket filteredOperations;
  FaceChangeOptions options;
  ZEM::StepFaceType stepFaceTypeForOperatedFaces;
  ZEM::StepFaceType stepFaceType;
  Interaction* interaction;
  bool checkEntitiesExist;
  bool* replaceFacesResult = nullptr;
  LaminarEdgeControlDataUnitArray laminarEdgeControls;
  bool markNewOperationsAsFromOperation = false;
  ConfigureConnectionArray* connections;
  std::vector<int32_t> deferredFaces;
  std::vector<KWMFaceChangeData*> deferredOperations;
  std::map<int32_t, std::set<int32_t>> offsetReferenceFaces;
  std::map<int32_t, std::set<int32_t>> equivalentFaces;
  std::map<int32_t, std::set<int32_t>> dependentFaces;
  UpdateManager* updateManager = nullptr;
  std::set<ZEMBody> bodies;
  std::vector<std::vector<int32_t>> operationFaceLists;
  std::array<int32_t, 10> testCounters{};
  OperationPacket savedOperationPacket;
  std::vector<int32_t> temporaryBodies;
  SolutionChangeData* solutionChangeData;
  bool recordSolutionData;
};

}  // namespace ZEMUNIT015
