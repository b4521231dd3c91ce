/*
 * Carries solved changes of sketch edges and vertices into one call of Model::EdgeChange. Setup
 * splits the changes into groups of bodies, lets a FaceChanger gather the edge operations and then
 * collects the vertex transforms; CallEdgeChange filters what was gathered and sends it off. The
 * two share faceChanger and vertexTransforms, so Setup must have succeeded before CallEdgeChange.
 * Order counts within Setup too, because the vertex step decides by the edges already in the face
 * changer's packet.
 */
#include "solver/apply/WireframeEdgeChanger.h"

#include <lithocore/lx.h>

#include "edits/Model.h"
#include "finders/identify/LaminarEdgeControlDataUnitArray.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/EntityChanges.h"
#include "solver/apply/FaceChanger.h"
#include "solver/apply/KWMFaceChangeData.h"
#include "solver/operations/OperationsManager.h"

namespace ZEMUNIT015 {

namespace {}  // namespace

WireframeEdgeChanger::WireframeEdgeChanger(Interaction* interaction, bool recordSolutionData,
                                           SolutionChangeData* solutionChangeData,
                                           ConfigureConnectionArray& connections)
    : interaction(interaction),
      connections(connections),
      recordSolutionData(recordSolutionData),
      solutionChangeData(solutionChangeData) {}

// Defaulted here because unique_ptr needs the complete FaceChanger to delete it, and the header
// only forward-declares that class.
WireframeEdgeChanger::~WireframeEdgeChanger() = default;

bool WireframeEdgeChanger::Setup(EntityChanges& changes, OperationsManager* operations,
                                 UpdateManager* updateManager, ChangeMap* extraChanges) {
  std::vector<std::set<ZEMBody>> groups;
  std::vector<ChangeMap> groupChanges;
  changes.SplitBodyEntityChangesInCompatibleGroups(operations, updateManager, groups, groupChanges);
  if (!CreateFaceChanger(groups, updateManager)) return false;
  // The operations are evaluated against each group in turn, and the first that fails ends Setup
  // with nothing undone here. A null operations manager skips the evaluation but not the
  // propagation.
  for (ChangeMap& group : groupChanges) {
    for (int i = 0; operations != nullptr && i < operations->Count(); ++i) {
      SolverOperation* operation = operations->GetOperation(i);
      if (operation != nullptr && !faceChanger->SetupEvaluateConnections(operation, group))
        return false;
    }
    faceChanger->PropagateProfileAndSketchEdgeChanges(group, updateManager, extraChanges);
  }
  AddEdgeTransformOperations(groupChanges);
  faceChanger->PropagateDeferredOperations();
  CollectVertexTransforms(groupChanges);
  return true;
}

bool WireframeEdgeChanger::CreateFaceChanger(const std::vector<std::set<ZEMBody>>& groups,
                                             UpdateManager* updateManager) {
  // A face changer made earlier is kept with its own bodies, and groups is then ignored.
  if (faceChanger != nullptr) return true;
  std::set<ZEMBody> bodies;
  for (const std::set<ZEMBody>& group : groups) bodies.insert(group.begin(), group.end());
  LaminarEdgeControlDataUnitArray noControls;
  faceChanger = std::make_unique<FaceChanger>(interaction, bodies, recordSolutionData,
                                              solutionChangeData, connections, noControls,
                                              ZEM::StepFaceOff, ZEM::StepFaceOff, false);
  faceChanger->SetUpdateManager(updateManager);
  return true;
}

void WireframeEdgeChanger::AddEdgeTransformOperations(std::vector<ChangeMap>& groupChanges) {
  LXUtils& lx = interaction->GetLXUtils();
  if (interaction->GetUpdateManager() == nullptr) interaction->CreateUpdateManager();
  UpdateManager* manager = interaction->GetUpdateManager();
  for (ChangeMap& group : groupChanges) {
    for (auto& [entity, change] : group) {
      if (lx.EntityAskClass(entity) != LX_CLASS_edge) continue;
      KWMFaceChangeData* operation = KWMFaceChangeData::Create(*faceChanger);
      const int32_t transform = change.GetLXTransformTag(manager);
      // The matrix is copied into the operation only when solution data is recorded and the
      // transform can be read; the operation is filled from the tag either way.
      LX_TRANSF_sf_t matrix{};
      if (recordSolutionData && lx.TransfAsk(transform, matrix))
        operation->GetEntityChange().SetTransform(matrix.matrix);
      faceChanger->FillTransformOperation(operation, transform, ZEM::StepFaceOff);
      faceChanger->StoreOperation(entity, operation, false);
    }
  }
}

void WireframeEdgeChanger::CollectVertexTransforms(std::vector<ChangeMap>& groupChanges) {
  LXUtils& lx = interaction->GetLXUtils();
  const std::vector<int32_t>& packetEdges = faceChanger->TestGetOperationPacket().faces;
  // Copied once before the loop, so an edge that AddUnchangedEdgeOperation brings in below does
  // not count as attached for later vertices.
  const std::set<int32_t> edges(packetEdges.begin(), packetEdges.end());
  for (ChangeMap& group : groupChanges) {
    for (auto& [entity, change] : group) {
      if (lx.EntityAskClass(entity) != LX_CLASS_vertex) continue;
      std::vector<int32_t> vertexEdges;
      lx.VertexAskEdges(entity, vertexEdges, nullptr);
      const bool changed = change.GetChange() != 0;
      bool attached = false;
      for (int32_t edge : vertexEdges) attached = attached || edges.count(edge) != 0;
      // With edge 12 in the packet and edge 15 not, an unchanged vertex on 12 is stored, so that
      // its solved place goes along with the edge's move. An unchanged vertex on 15 alone is
      // dropped. A changed vertex on 15 is stored, and its first edge gets an unchanged operation.
      if (!changed && !attached) continue;
      vertexTransforms[entity] = Xform::FromMatrix4x4(&change.GetTransform().matrix[0][0]);
      // The edge change touches the vertex only through one of its edges.
      if (changed && !attached && !vertexEdges.empty())
        faceChanger->AddUnchangedEdgeOperation(vertexEdges.front());
    }
  }
}

bool WireframeEdgeChanger::CallEdgeChange(ZEM::ResultType& result) {
  faceChanger->FilterOperations();
  // In this preview mode the filter has run but no edge is changed: the answer is true and result
  // keeps the caller's value.
  if (interaction->GetPreviewMode() == ZEM::PreviewModeAlways) return true;
  const FaceChanger::OperationPacket& packet = faceChanger->GetFilteredOperations();
  std::vector<KWM_FACE_change_s> records;
  records.reserve(packet.operations.size());
  // The records keep the order of packet.operations, because entryIndices holds positions in that
  // list; skipping one would tie edges to the wrong records.
  for (const KWMFaceChangeData* operation : packet.operations)
    records.push_back(operation->GetFaceChange());
  return Model::EdgeChange(interaction, packet.faces, packet.entryIndices, packet.parentBodies,
                           records, vertexTransforms, result);
}

int WireframeEdgeChanger::TestGetEdgeOperations(int32_t edge,
                                                std::vector<KWMFaceChangeData*>& operations) const {
  operations.clear();
  if (faceChanger == nullptr) return 0;
  const FaceChanger::OperationPacket& packet = faceChanger->TestGetOperationPacket();
  // An edge can stand in faces more than once: faces {7, 9, 7} with entryIndices {0, 1, 2} gives
  // operations 0 and 2 for edge 7. A missing or out-of-range index is passed over.
  for (size_t i = 0; i < packet.faces.size(); ++i) {
    if (packet.faces[i] != edge) continue;
    const int index = i < packet.entryIndices.size() ? packet.entryIndices[i] : -1;
    if (index >= 0 && index < static_cast<int>(packet.operations.size()))
      operations.push_back(packet.operations[index]);
  }
  return static_cast<int>(operations.size());
}

const std::vector<int32_t>& WireframeEdgeChanger::TestGetEdgesToChange() const {
  return faceChanger->TestGetOperationPacket().faces;
}

bool WireframeEdgeChanger::TestGetVertexTransform(int32_t vertex, Xform& transform) const {
  auto found = vertexTransforms.find(vertex);
  if (found == vertexTransforms.end()) return false;
  transform = found->second;
  return true;
}

}  // namespace ZEMUNIT015
