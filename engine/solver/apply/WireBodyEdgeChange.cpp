// Wire bodies made from curves for the session, split where more than two edge ends meet; the
// edge change of wire bodies.
#include "solver/apply/WireBodyEdgeChange.h"

#include <lithocore/lx.h>

#include <map>
#include <set>

#include "foundation/NotBuilt.h"
#include "foundation/Orderings.h"
#include "kernel/LXUtils.h"

namespace ZEMUNIT015 {

namespace {

constexpr ZEM::ResultType kFailure = ZEM::ResultTypeFailure;

}  // namespace

bool ApplyEdgeChanges(ZEM::Version, const std::vector<int>&, const std::vector<int>&,
                      const std::set<ZEMBody>&, const std::vector<KWM_FACE_change_s>&,
                      const std::map<int, Xform>&, ZEM::ResultType&) {
  ZEM_NOT_BUILT();
}

ZEM::ResultType SplitWireBodyAtBranchPoints(ZEM::Version version, const ZEMBody& body,
                                            int32_t referenceAttDef) {
  LXUtils lx;
  std::vector<int32_t> vertices;
  body.GetVertices(version, &vertices);
  std::map<Vec, std::vector<int32_t>, PointOrderLessThan> byPosition;
  for (int32_t vertex : vertices) byPosition[lx.VertexAskPosition(vertex)].push_back(vertex);
  // (vertex, the smaller of its first two edges) where more than two edge ends meet.
  std::vector<std::pair<int32_t, int32_t>> notes;
  for (const auto& [position, group] : byPosition) {
    if (group.size() < 2) continue;
    size_t ends = 0;
    std::vector<std::pair<int32_t, int32_t>> groupNotes;
    for (int32_t vertex : group) {
      std::vector<int32_t> edges;
      lx.VertexAskEdges(vertex, edges, nullptr);
      ends += edges.size();
      if (edges.size() > 1) groupNotes.emplace_back(vertex, std::min(edges[0], edges[1]));
    }
    if (ends > 2) notes.insert(notes.end(), groupNotes.begin(), groupNotes.end());
  }
  if (notes.empty()) return ZEM::ResultTypeSuccess;
  bool ok = body.SetType(LX_BODY_type_general_c);
  for (const auto& [vertex, edge] : notes)
    if (ok) ok = lx.VertexRemoveEdge(version, vertex, edge, referenceAttDef, nullptr);
  if (ok) ok = body.SetType(LX_BODY_type_wire_c);
  return ok ? ZEM::ResultTypeSuccess : kFailure;
}

bool MakeWireBodiesFromCurves(ZEM::Version version, const std::vector<int32_t>& curves,
                              const std::vector<std::pair<double, double>>& intervals,
                              bool keepWhole, std::vector<int32_t>& bodies,
                              std::vector<int32_t>& edges, int32_t referenceAttDef,
                              ZEM::ResultType& result) {
  LXUtils lx;
  result = ZEM::ResultTypeSuccess;
  const ZEMBody made(lx.CurvesMakeWireBody(curves, intervals, &edges));
  if (!made.IsValid()) result = kFailure;
  if (result == ZEM::ResultTypeSuccess)
    result = SplitWireBodyAtBranchPoints(version, made, referenceAttDef);
  if (result == ZEM::ResultTypeSuccess) {
    if (keepWhole) {
      bodies.push_back(made.GetTag());
    } else {
      std::vector<ZEMBody> parts;
      if (lx.BodyDisjoin(made.GetTag(), parts))
        for (const ZEMBody& part : parts) bodies.push_back(part.GetTag());
      else
        result = kFailure;
    }
  }
  return result == ZEM::ResultTypeSuccess;
}

}  // namespace ZEMUNIT015
