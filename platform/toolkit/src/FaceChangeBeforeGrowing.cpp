// A pass worked out again on grown faces that computes less than the pass before it: the
// failure the growing was to mend is the change's, where the geometry still shows it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

namespace kwm {

using namespace facechange;

void FaceChangeBody::RefuseAsBeforeGrowing(const Failure &f, int stage, const std::optional<BeforeGrowing> &before) const
{
    // This pass found no curve or point, short of where the one before it failed.
    const bool noGeometry = f.code == KWM_ERROR_no_geometry && (f.cause == 0 || f.cause == KWM_cause_no_geometry_c);
    if (!noGeometry || !before || before->stage <= stage)
        return;
    // That one found a vertex off a face, which the face grown since is still off: growing could
    // not have placed the vertex, and the new edge it asks for is the change's refusal.
    const VertexMiss &miss = before->miss;
    if (before->failure.code != KWM_ERROR_topology || before->failure.cause != KWM_cause_new_edge_c ||
        miss.vertex == 0 || miss.face == 0 || before->at.size() != 1 || !before->at[0].IsSame(m_ix->vertices(miss.vertex)))
        return;
    if (Distance(St(miss.face).surface, miss.at) <= miss.tol)
        return;
    m_failedAt = before->at;
    throw before->failure;
}

} // namespace kwm
