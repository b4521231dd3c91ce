// The whole-packet steps of a set-up: operations derived through configure connections, the
// thickness faces of bendless connectors and the changed edges.
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/NotBuilt.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"

namespace ZEMUNIT015 {

void FaceChanger::PropagateDeferredOperations() {
  std::vector<int32_t> derivedFaces;
  std::vector<KWMFaceChangeData*> derivedOperations;
  connections->PropagateFaceChangeOperations(*this, deferredFaces, deferredOperations, derivedFaces,
                                             derivedOperations, equivalentFaces, dependentFaces, 0);
  for (size_t i = 0; i < deferredFaces.size(); ++i)
    AddOperation(deferredFaces[i], deferredOperations[i], true);
  for (size_t i = 0; i < derivedFaces.size(); ++i)
    AddOperation(derivedFaces[i], derivedOperations[i], true);
  deferredFaces.clear();
  deferredOperations.clear();
}

void FaceChanger::PropagatePacketOperations() {
  // Copies: adding the derived operations grows the packet.
  const std::vector<int32_t> faces = operationPacket.faces;
  std::vector<KWMFaceChangeData*> entries;
  entries.reserve(faces.size());
  for (size_t i = 0; i < faces.size(); ++i) {
    const size_t entry = static_cast<size_t>(operationPacket.entryIndices[i]);
    entries.push_back(entry < operationPacket.operations.size() ? operationPacket.operations[entry]
                                                                : nullptr);
  }
  std::vector<int32_t> derivedFaces;
  std::vector<KWMFaceChangeData*> derivedOperations;
  connections->PropagateFaceChangeOperations(*this, faces, entries, derivedFaces, derivedOperations,
                                             equivalentFaces, dependentFaces, 1);
  for (size_t i = 0; i < derivedFaces.size(); ++i)
    AddOperation(derivedFaces[i], derivedOperations[i], true);
}

void FaceChanger::AddBendlessConnectorOperations(ChangeMap&, OperationsManager*) {
  for (const ZEMBody& body : operationPacket.parentBodies) {
    if (body.FindJointsById(interaction->GetVersion(), 0, nullptr) <= 0) continue;
    // The edge replacements of a bendless connector's thickness faces come with sheet metal.
    ZEM_NOT_BUILT();
  }
}

void FaceChanger::AddChangedEdges(ChangeMap& changes) {
  LXUtils& lx = interaction->GetLXUtils();
  for (auto& entry : changes) {
    if (!IsChangedEdgeForOptions(entry.first, entry.second)) continue;
    options.AddEdgeChange(entry.first, entry.second, interaction->GetModellingTolerance());
    std::vector<int32_t> faces;
    if (lx.EdgeAskFaces(entry.first, faces) > 0 && !faces.empty())
      AddUnchangedFaceOperation(faces.front());
  }
}

bool FaceChanger::IsChangedEdgeForOptions(int32_t edge, ChangedGeomData&) {
  LXUtils& lx = interaction->GetLXUtils();
  if (!lx.EntityIsEdge(edge)) return false;
  // Without profiles no edge is swept from one.
  if (!interaction->GetProfiles().empty()) ZEM_NOT_BUILT();
  return lx.EdgeIsWire(edge);
}

}  // namespace ZEMUNIT015
