#include "solver/apply/DeleteProfileEdges.h"

#include <algorithm>
#include <set>

#include "edits/Model.h"
#include "foundation/Dir.h"
#include "foundation/Tolerances.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "session/Interaction.h"
#include "solver/apply/DeleteProfileEdgesOptions.h"

namespace ZEMUNIT015 {

int CollectDependentBlendsForProfileEdges(Interaction* session, const std::vector<int32_t>& edges,
                                          std::vector<int32_t>& blends) {
  blends.clear();
  std::set<int32_t> seen(edges.begin(), edges.end());
  LXUtils& lx = session->GetLXUtils();
  for (int32_t edge : edges) {
    std::vector<int32_t> dependent;
    if (!session->EntityGetDependentBlendsWithMutuallyDependent(edge, dependent)) continue;
    std::vector<int32_t> mutual;
    session->EntityGetMutuallyDependentBlends(edge, mutual);
    Vec centre;
    double radius = 0.0;
    lx.GetAnalyticData(edge, nullptr, nullptr, &centre, nullptr, &radius, nullptr, nullptr,
                       nullptr, nullptr);
    for (int32_t blend : dependent) {
      if (seen.count(blend) != 0) continue;
      bool taken = true;
      if (!mutual.empty() && std::find(mutual.begin(), mutual.end(), blend) != mutual.end()) {
        // A mutually dependent blend goes only when it is the smaller and on the edge's side.
        Vec blendCentre;
        double blendRadius = 0.0;
        lx.GetAnalyticData(blend, nullptr, nullptr, &blendCentre, nullptr, &blendRadius, nullptr,
                           nullptr, nullptr, nullptr);
        const int32_t vertex = lx.EdgeFindCommonVertex(edge, blend);
        taken = radius > blendRadius && !DoubleEqual(radius, blendRadius) && vertex != 0;
        if (taken) {
          const Vec at = lx.VertexAskPosition(vertex);
          taken = Vec::Dot(Dir::FromVec(at - blendCentre), Dir::FromVec(at - centre)) > 0.0;
        }
      }
      if (!taken) continue;
      blends.push_back(blend);
      seen.insert(blend);
    }
  }
  return static_cast<int>(blends.size());
}

ZEM::ResultType DoDeleteProfileEdges(Interaction* session, const std::vector<int32_t>& edges,
                                     DeleteProfileEdgesOptions* options) {
  std::vector<int32_t> deleted = edges;
  if (options->GetIncludeDependentBlends()) {
    std::vector<int32_t> blends;
    if (CollectDependentBlendsForProfileEdges(session, edges, blends) > 0) {
      const ZEMBody body = session->EntityGetParentBody(edges.front());
      const size_t all = static_cast<size_t>(body.GetEdges(session->GetVersion(), nullptr));
      if (all == edges.size() + blends.size()) return ZEM::ResultTypeNoEdgeLeft;
      deleted.insert(deleted.end(), blends.begin(), blends.end());
    }
  }
  return static_cast<ZEM::ResultType>(
      Model::EdgeDelete(session, deleted, static_cast<int>(options->GetHealAction())));
}

}  // namespace ZEMUNIT015
