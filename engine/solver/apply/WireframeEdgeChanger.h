// The solved changes of 3D-sketch bodies applied in one toolkit edge change: each changed edge
// becomes a transform operation of a face changer that serves only as container and filter,
// and the solved transforms of the vertices go beside them. Lives on its caller's stack.
#pragma once

#include <zem/Enums.h>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "configure/base/ConfigureConnectionArray.h"
#include "foundation/Xform.h"
#include "solver/apply/ChangedGeomData.h"

namespace ZEMUNIT015 {

class EntityChanges;
class FaceChanger;
class Interaction;
class KWMFaceChangeData;
class OperationsManager;
class SolutionChangeData;
class UpdateManager;

class WireframeEdgeChanger {
 public:
  using ChangeMap = std::map<int32_t, ChangedGeomData>;

  // The connection array is copied.
  WireframeEdgeChanger(Interaction* interaction, bool recordSolutionData,
                       SolutionChangeData* solutionChangeData,
                       ConfigureConnectionArray& connections);
  ~WireframeEdgeChanger();
  WireframeEdgeChanger(const WireframeEdgeChanger&) = delete;
  WireframeEdgeChanger& operator=(const WireframeEdgeChanger&) = delete;

  bool Setup(EntityChanges& changes, OperationsManager* operations, UpdateManager* updateManager,
             ChangeMap* extraChanges);
  // The edge change's success; result receives its code.
  bool CallEdgeChange(ZEM::ResultType& result);

  // The operations of the edge in the packet; 0 and none without a face changer.
  int TestGetEdgeOperations(int32_t edge, std::vector<KWMFaceChangeData*>& operations) const;
  const std::vector<int32_t>& TestGetEdgesToChange() const;
  bool TestGetVertexTransform(int32_t vertex, Xform& transform) const;

 private:
  bool CreateFaceChanger(const std::vector<std::set<ZEMBody>>& groups,
                         UpdateManager* updateManager);
  void AddEdgeTransformOperations(std::vector<ChangeMap>& groupChanges);
  void CollectVertexTransforms(std::vector<ChangeMap>& groupChanges);

  Interaction* interaction;
  ConfigureConnectionArray connections;
  bool recordSolutionData;
  SolutionChangeData* solutionChangeData;
  std::unique_ptr<FaceChanger> faceChanger;
  std::map<int32_t, Xform> vertexTransforms;
};

}  // namespace ZEMUNIT015
