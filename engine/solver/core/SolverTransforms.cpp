// What a solve did, read back from the dimension system: the change of one node, the single
// transforms of rigid features and bodies, and the model geometry the solve drives.
#include <lithocore/lx.h>

#include <set>
#include <unordered_set>
#include <vector>

#include "configure/base/TippingPointData.h"
#include "foundation/Xform.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/ChangedGeomData.h"
#include "solver/constructions/RigidGroup.h"
#include "solver/constructions/SolverRigidFeature.h"
#include "solver/core/Solver.h"
#include "solver/core/SolverRule.h"
#include "solver/dimsys/DimSys.h"
#include "solver/dimsys/Geometry.h"
#include "solver/dimsys/GeometryBase.h"
#include "solver/dimsys/NodeOrderings.h"
#include "solver/dimsys/RuleNode.h"
#include "solver/dimsys/Set.h"

namespace ZEMUNIT015 {

namespace {

constexpr int32_t kSplineChange = 16;

void CopyMatrix(const ChangedGeomData& change, LX_TRANSF_sf_t& out) {
  change.GetTransform(out.matrix);
}

}  // namespace

// Answers the change code of a node, where 0 means there is nothing to apply. On the 0 returns
// before the matrix is read, out is not written, so callers compare the code with 0 before they
// use the record. A null out is allowed when only the code is wanted.
int32_t Solver::GetDimSysTransform(GNode* node, ChangedGeomData* out) {
  if (node == nullptr || !node->DoesQSMNodeExist()) return 0;
  DimSysGType type = DimSysGTypeSet;
  // Whatever a failed enquiry left in type is overwritten, so a node without a geometry type takes
  // the matrix path below, as a set does.
  if (!node->GetGType(type)) type = DimSysGTypeSet;
  if (type == DimSysGTypeSplineCurve) {
    auto* curve = dynamic_cast<GeometryBase*>(node);
    // A curve that belongs to a set is answered by the set's matrix, so its shape is enquired only
    // when it stands alone.
    if (curve != nullptr && curve->GetSet() != nullptr)
      return GetDimSysTransform(curve->GetSet(), out);
    DimSysBcurveData spline;
    // A failed enquiry holds no shape: reported as no change, so nothing rebuilds the curve
    // from an empty record.
    if (m_dimSys->EnquireSpline(node, spline) != DimSysBsStatusOk) return 0;
    if (out != nullptr) {
      out->SetChange(kSplineChange);
      BcurveData converted;
      spline.ToBcurveData(converted);
      out->SetSolvedBcurveData(converted);
    }
    return kSplineChange;
  }
  double matrix[4][4] = {};
  double first = 0.0;
  double second = 0.0;
  // Matrix and both radii are stored whatever the code is, 0 included; the code, not the matrix,
  // tells whether something changed.
  const int32_t change = m_dimSys->GetTransform(node, matrix, first, second);
  if (out != nullptr) {
    out->SetChange(change);
    out->SetRadius(first);
    out->SetRadiusMinor(second);
    LX_TRANSF_sf_t transform;
    for (int i = 0; i < 4; ++i)
      for (int j = 0; j < 4; ++j) transform.matrix[i][j] = matrix[i][j];
    out->SetTransform(transform);
  }
  return change;
}

// The transform is reset to identity first, so each early return leaves a usable value. The found
// flag is what separates that default from a solved change: it turns true only after a nonzero
// code.
void Solver::GetFeatureTransform(int32_t feature, Xform& xform, bool* found) {
  xform = Xform();
  if (found != nullptr) *found = false;
  auto entry = m_rigidFeatures.find(feature);
  if (entry == m_rigidFeatures.end() || entry->second == nullptr) return;
  // The rigid feature's set.
  Set* set = entry->second->GetFeatureSet();
  if (set == nullptr) return;
  ChangedGeomData change;
  if (GetDimSysTransform(set, &change) == 0) return;
  double matrix[4][4];
  change.GetTransform(matrix);
  xform = Xform::FromMatrix4x4(&matrix[0][0]);
  if (found != nullptr) *found = true;
}

// Fills one matrix per body and never replaces one, so bodies the caller already has in the map
// are kept as well. Each entry is made only after a nonzero change. If a rigid feature of body A
// reports 0, A is still open to a later feature or to its coordinate-system group.
void Solver::GetSingleTransformBodies(std::map<ZEMBody, LX_TRANSF_sf_t>& bodies) {
  // Rigid features first, so their bodies win over the bodies' coordinate systems.
  for (const auto& [feature, rigid] : m_rigidFeatures) {
    if (rigid == nullptr) continue;
    const ZEMBody body = rigid->GetAuxiliaryBodyToTransform();
    Set* set = rigid->GetFeatureSet();
    if (!body.IsValid() || bodies.count(body) != 0 || set == nullptr) continue;
    ChangedGeomData change;
    if (GetDimSysTransform(set, &change) == 0) continue;
    CopyMatrix(change, bodies[body]);
  }
  // Bodies with a coordinate-system group move with it.
  for (const auto& [body, group] : m_bodyCSysRigidGroups) {
    if (group == nullptr || bodies.count(body) != 0) continue;
    Set* set = group->GetBodyLevelSet(nullptr);
    if (set == nullptr) continue;
    ChangedGeomData change;
    if (GetDimSysTransform(set, &change) == 0) continue;
    CopyMatrix(change, bodies[body]);
  }
}

// Appends to the four lists without clearing them. First come the nodes of the model's own
// entities, sorted by kernel class, then the construction points of tipping vertices, which go
// into vertices and are traced back through pointToVertex.
void Solver::GetQSMDrivenGeometries(
    std::vector<Geometry*>& faces, std::vector<Geometry*>& edges, std::vector<Geometry*>& vertices,
    std::vector<Geometry*>& others,
    std::map<GeometryBase*, int32_t, NodePtrLessThan>& pointToVertex, bool configuredOnly) {
  LXUtils local;
  // Without an interaction a local helper serves the class enquiries; the tipping loop below then
  // adds nothing, as it needs the interaction to test the body.
  LXUtils& lx = m_interaction != nullptr ? m_interaction->GetLXUtils() : local;
  // Tags of every node, gathered only when a tipping rule asks: a node held under many keys (a
  // class of coplanar faces) would otherwise give its tags once per key on every step.
  std::set<int32_t> seen;
  bool gathered = false;
  auto gather = [&] {
    gathered = true;
    std::unordered_set<const Geometry*> done;
    std::vector<int> tags;
    for (const auto& entry : m_refDefPairToGeometry) {
      const Geometry* node = entry.second;
      if (node == nullptr || !done.insert(node).second) continue;
      seen.insert(node->GetEntityTag());
      node->GetEntityTags(tags);
      seen.insert(tags.begin(), tags.end());
    }
  };
  for (const auto& [pair, node] : m_refDefPairToGeometry) {
    if (node == nullptr) continue;
    // A node may be stored under the tags of several entities. One whose own tag is 21, stored
    // under 21, 22 and 23, is taken at 21 and passed over at the other two.
    if (pair.first != node->GetEntityTag()) continue;
    const int32_t entity = pair.first;
    const int32_t kernelClass = lx.EntityAskClass(entity);
    // With configuredOnly set, open-end vertices and wire edges still pass when their node is not
    // configured; other entities need a configured node.
    if (configuredOnly && !node->IsConfigured() &&
        !(kernelClass == LX_CLASS_vertex && lx.VertexIsOpenEnd(entity, nullptr)) &&
        !(kernelClass == LX_CLASS_edge && lx.EdgeIsWire(entity)))
      continue;
    if (kernelClass == LX_CLASS_vertex)
      vertices.push_back(node);
    else if (kernelClass == LX_CLASS_edge)
      edges.push_back(node);
    else if (kernelClass == LX_CLASS_face)
      faces.push_back(node);
    else if (LXUtils::ClassIsSimpleGeometry(kernelClass))
      others.push_back(node);
  }
  // Construction points of tipping vertices that can move and whose rule holds.
  for (const auto& [data, rule] : m_solverRules) {
    if (rule == nullptr || !data.GetIsVertexTipping() || data.GetRefDefPairs().empty()) continue;
    const int32_t vertex = data.GetLXEntity();
    if (!gathered) gather();
    // The insert does two jobs: a vertex whose tag some node already carries is skipped, and so is
    // a vertex that an earlier rule brought this far.
    if (!seen.insert(vertex).second) continue;
    if (!lx.EntityIs(vertex) || !lx.EntityIsVertex(vertex)) continue;
    if (m_interaction == nullptr ||
        !m_interaction->IsProfileOrSketchBody(ZEMBody::FromEntity(vertex)))
      continue;
    std::vector<int32_t> vertexEdges;
    lx.VertexAskEdges(vertex, vertexEdges, nullptr);
    // One edge that is able to move is enough, so the search stops there. An edge counts only if
    // the enquiry succeeds and also sets able.
    bool canMove = false;
    for (int32_t edge : vertexEdges) {
      bool able = false;
      if (IsAbleToMove(RefDefPair(edge, nullptr), able, nullptr) && able) {
        canMove = true;
        break;
      }
    }
    RuleNode* ruleNode = rule->GetRuleNode();
    if (!canMove || ruleNode == nullptr || !ruleNode->IsConfigured()) continue;
    // A redundant rule counts as holding, just like an imposed one; with any other status the
    // vertex gives no points.
    const DimSysRuleStatus status = ruleNode->GetImposedStatus();
    if (status != DimSysRuleStatusImposed && status != DimSysRuleStatusNotImposedRedundant)
      continue;
    auto records = m_tippingPoints.find(vertex);
    if (records == m_tippingPoints.end()) continue;
    for (const TippingPointData& record : records->second) {
      Geometry* point = record.GetCreatedGeometry();
      if (point == nullptr) continue;
      vertices.push_back(point);
      // Several points may lead to the same vertex, so the map runs from point to vertex. The
      // points carry no entry in the other lists.
      pointToVertex[point] = vertex;
    }
  }
}

}  // namespace ZEMUNIT015
