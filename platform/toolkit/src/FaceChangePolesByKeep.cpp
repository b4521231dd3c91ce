// A solve by keep holds each edge at its samples, 32 an edge (48 on the dense try). A patch with
// many more poles along an edge than that (one of Bottom's, 74 poles along an edge) has knot spans
// no sample falls in: the finer field frees the poles beside a sample that misses, and those
// between samples move with nothing but the field's smoothness to hold them. Every try by keep
// then either stalls on angle at the samples (1.5e-4 to 2.6e-4 rad against 1e-4, its distances
// within a fifth to a half of what they keep) or meets them and turns past its tangency between
// them. Where every try by keep fails on such a
// group, it is solved by keep once more on twice its most poles a side an edge, so that every span
// an edge crosses holds samples, from as read where the plain solve stalled on the whole group;
// every check after the solve is as before. Only groups no other try fits pay for it. Not from
// where the plain solve stalled as well: on Bottom that met none of the 183 groups it was tried
// on, and took half the try's time.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_BSplineSurface.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// The samples an edge the tries by keep lay at most (the dense try's): a group whose patches have
// no more poles a side than half this is held at every span already.
constexpr int kSamplesLaid = 48;
// The samples an edge this try lays at most: its cost grows with them.
constexpr int kSamplesAtPolesMost = 160;

} // namespace

int FaceChangeBody::MostPoleRows(const std::vector<int> &group) const
{
    int poles = 0;
    for (int f : group) {
        const Handle(Geom_BSplineSurface) s =
            Handle(Geom_BSplineSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[f])));
        if (!s.IsNull())
            poles = std::max({poles, s->NbUPoles(), s->NbVPoles()});
    }
    return poles;
}

int FaceChangeBody::SamplesAtPoles(const std::vector<int> &group) const
{
    const int samples = std::min(2 * MostPoleRows(group), kSamplesAtPolesMost);
    return samples > kSamplesLaid ? samples : 0;
}

bool FaceChangeBody::ReshapeByKeepAtPoles(const std::vector<int> &group, const GroupStall &stall)
{
    if (!stall.faces.empty() && stall.faces != group)
        return false;
    const int samples = SamplesAtPoles(group);
    if (samples == 0)
        return false;
    m_samplesByKeep = samples;
    const bool done = ReshapeByKeepAgain(group, GroupStall{});
    m_samplesByKeep = 0;
    return done;
}

} // namespace kwm
