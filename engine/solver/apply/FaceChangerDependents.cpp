// The whole-packet steps of a set-up: operations derived through configure connections, the
// thickness faces of bendless connectors and the changed edges.
#include <lithocore/lx.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "configure/base/DependentChamferConnection.h"
#include "configure/base/ReblendChain.h"
#include "foundation/Tolerances.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "update/UpdateManager.h"

namespace ZEMUNIT015 {

// Extends a packet that already holds the primary changes with the operations that follow from
// them. A worklist walk adds dependent chamfers and blends until no new face turns up, propagation
// through the connections adds derived operations, and joints and changed edges go into the
// toolkit options along with an unchanged entry for the face concerned. The steps read the packet
// or the deferred lists as they stand, so the operations they derive from must be in place before
// they run.
bool FaceChanger::AddReblendChainOperations(int32_t face, const ChangedGeomData& change) {
  if (operationPacket.kindFaces[KindSetBlend].count(face) != 0) return true;
  ReblendChain chain;
  if (connections->ContainsTagAsBlend(face, &chain)) {
    LXUtils& lx = interaction->GetLXUtils();
    const bool torus = lx.GetAnalyticData(face, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr, nullptr, nullptr, nullptr) == LX_CLASS_torus;
    // On a torus the blend radius is the minor one, so its change counts there; other surfaces use
    // the plain radius. The test below snaps a change within tolerance of zero to exactly 0.0.
    double radiusChange = torus ? change.GetRadiusMinor() : change.GetRadius();
    if (DoubleIsZero(radiusChange)) radiusChange = 0.0;
    std::vector<int32_t> blends;
    chain.GetBlendFaces(&blends);
    // The whole chain changes, not just the face asked for: one radius and one change go to each
    // of its blends.
    for (int32_t blend : blends) {
      AddDependentOffsetOperations(blend, nullptr);
      AddBlendOperation(blend, chain.GetRadius(), radiusChange, nullptr);
    }
  }
  return operationPacket.kindFaces[KindSetBlend].count(face) != 0;
}

void FaceChanger::AddDependentChamferAndReblendOperations() {
  // A copy, since the calls below may grow the packet. The list is walked by index and grows as
  // chamfers and blends are found, so their own dependents are reached too: if face 10 has chamfer
  // 20 and chamfer 20 lies under blend 30, the walk runs 10, 20, 30.
  std::vector<int32_t> work = operationPacket.faces;
  std::set<int32_t> listed(work.begin(), work.end());
  const auto enlist = [&](int32_t face) {
    // The set lets each face in once, which ends the walk even where dependents form a loop.
    if (listed.insert(face).second) work.push_back(face);
  };
  for (size_t i = 0; i < work.size(); ++i) {
    // Copied out, because enlist may reallocate the list during this pass.
    const int32_t face = work[i];
    ConfigureConnectionArray::ConnectionList chamfers;
    connections->GetDependentObjectsOfType(face, ConfigureConnectionTypeDependentChamfer,
                                           &chamfers);
    for (const ConfigureConnection* connection : chamfers) {
      const ChamferDataUnit& chamfer =
          static_cast<const DependentChamferConnection*>(connection)->GetChamferData();
      const int32_t chamferFace = chamfer.GetChamferEntity();
      AddDependentOffsetOperations(chamferFace, nullptr);
      AddDependentChamferOperation(chamferFace, chamfer);
      enlist(chamferFace);
    }
    std::vector<const ReblendChain*> chains;
    connections->ContainsTagAsBlendUnder(face, chains);
    for (const ReblendChain* chain : chains) {
      std::vector<int32_t> blends;
      chain->GetBlendFaces(&blends);
      for (int32_t blend : blends) {
        AddDependentOffsetOperations(blend, nullptr);
        const auto& faces = operationPacket.faces;
        // Looked up in the packet itself, after the offsets went in, so a blend that already has
        // an entry keeps it and gets no second one with a zero radius change.
        if (std::find(faces.begin(), faces.end(), blend) == faces.end())
          AddBlendOperation(blend, chain->GetRadius(), 0.0, nullptr);
        enlist(blend);
      }
    }
  }
}

void FaceChanger::PropagateDeferredOperations() {
  std::vector<int32_t> derivedFaces;
  std::vector<KWMFaceChangeData*> derivedOperations;
  connections->PropagateFaceChangeOperations(*this, deferredFaces, deferredOperations, derivedFaces,
                                             derivedOperations, equivalentFaces, dependentFaces, 0);
  // The deferred operations go in ahead of those derived from them. Both lists are emptied at the
  // end, so a later call does not add them twice.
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
    // A negative index becomes a huge size_t, so one range test catches both ends. Such a face
    // still gets a null entry, which keeps faces and entries in step.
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

void FaceChanger::AddBendlessConnectorOperations(ChangeMap& changes, OperationsManager*) {
  LXUtils& lx = interaction->GetLXUtils();
  for (const ZEMBody& body : operationPacket.parentBodies) {
    std::vector<int32_t> joints;
    if (body.FindJointsById(interaction->GetVersion(), 0, &joints) <= 0) continue;
    for (int32_t joint : joints) {
      // The update manager is made on demand. If that fails the whole step ends, and what was
      // added for earlier joints stays.
      if (interaction->GetUpdateManager() == nullptr && !interaction->CreateUpdateManager())
        return;
      std::map<int32_t, std::vector<std::pair<int32_t, int32_t>>> replacements;
      interaction->GetUpdateManager()->MakeThicknessFaceEdgeReplacementsForBendlessConnector(
          body, joint, changes, replacements);
      for (const auto& [face, edges] : replacements) {
        AddUnchangedFaceOperation(face);
        for (const auto& [edge, curve] : edges) {
          bool sense = true;
          lx.TopolAskOrientedGeometry(edge, sense);
          options.AddEdgeCurve(edge, curve, 0.0, interaction->GetModellingTolerance(), 0,
                               sense ? 1 : 2);
        }
      }
    }
  }
}

void FaceChanger::AddChangedEdges(ChangeMap& changes) {
  LXUtils& lx = interaction->GetLXUtils();
  for (auto& entry : changes) {
    if (!IsChangedEdgeForOptions(entry.first, entry.second)) continue;
    options.AddEdgeChange(entry.first, entry.second, interaction->GetModellingTolerance());
    std::vector<int32_t> faces;
    // Only the first face of the edge is entered. An edge without faces has its edge change alone.
    if (lx.EdgeAskFaces(entry.first, faces) > 0 && !faces.empty())
      AddUnchangedFaceOperation(faces.front());
  }
}

bool FaceChanger::IsChangedEdgeForOptions(int32_t edge, ChangedGeomData& change) {
  LXUtils& lx = interaction->GetLXUtils();
  if (!lx.EntityIsEdge(edge)) return false;
  // Without an update manager, or for an edge that is not swept from a profile, only a wire edge
  // counts.
  if (updateManager == nullptr || !updateManager->EntityIsProfileSweptEdge(edge, nullptr))
    return lx.EdgeIsWire(edge);
  // A swept edge carries its own change, else it follows a face that changes.
  if ((change.GetChange() & ~ChangedGeomData::kTransform) != 0) return true;
  // An identity transform moves nothing, so it does not count as a change and the faces decide.
  if ((change.GetChange() & ChangedGeomData::kTransform) != 0 &&
      !change.IsLXTransformIdentity(updateManager))
    return true;
  std::vector<int32_t> faces;
  lx.EdgeAskFaces(edge, faces);
  // A face counts when it has an entry and is not in the no-change set, so a neighbour entered
  // merely as unchanged does not make the edge a changed one.
  for (int32_t face : faces)
    if (operationPacket.kindFaces[KindSetAll].count(face) != 0 &&
        operationPacket.kindFaces[KindSetNoChange].count(face) == 0)
      return true;
  return false;
}

}  // namespace ZEMUNIT015
