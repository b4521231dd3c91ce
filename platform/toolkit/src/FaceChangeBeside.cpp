// An edge's crossing read beside the old edge. Two faces that met nearly tangent (a round against
// a free-form patch it almost touches) cross again far off to one side once one of them moves off
// the other: their common point nearest the edge's middle hardly moves, so the reach that point's
// motion gives says nothing. The crossing is the edge moved when it runs alongside the old edge,
// within what the faces' own displacement at each of its points allows over their angle there.
// A round rolled again carries the old edge's points with its ball first (FaceChangeRolledMove.cpp):
// rolling along a face it touches, it may take its edge with a patch touching that face too a
// long way while barely moving off its own surface.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

constexpr int kSamples = 9; // points along the old edge, at the middles of as many equal pieces
// A crossing runs alongside the old edge where the nearest points of two successive samples on it
// lie at least this share of the samples' spacing apart (one that only passes by a point gathers
// them all there).
constexpr double kAlongside = 0.5;

} // namespace

std::vector<gp_Pnt> FaceChangeBody::EdgeSamples(int edge) const
{
    double first = 0, last = 0;
    Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(m_ix->edges(edge)), first, last);
    std::vector<gp_Pnt> out;
    if (c.IsNull())
        return out;
    for (int k = 0; k < kSamples; ++k)
        out.push_back(c->Value(first + (last - first) * (k + 0.5) / kSamples));
    return out;
}

bool FaceChangeBody::CrossingBeside(int edge, const Handle(Geom_Curve) &crossing, double tolerance) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    const std::vector<gp_Pnt> samples = EdgeSamples(edge);
    if (faces.size() != 2 || samples.empty() || crossing.IsNull())
        return false;
    gp_Pnt before, last;
    for (size_t k = 0; k < samples.size(); ++k) {
        // A round rolled again takes the edge's points with its ball, along its supports as much as
        // off them: they are read where that move takes them (between two such rounds, halfway),
        // and the faces' angle there on their new surfaces.
        const gp_Vec m0 = RolledMove(faces[0], samples[k]), m1 = RolledMove(faces[1], samples[k]);
        const bool both = m0.SquareMagnitude() > 0 && m1.SquareMagnitude() > 0;
        const bool carried = m0.SquareMagnitude() > 0 || m1.SquareMagnitude() > 0;
        const gp_Pnt p = samples[k].Translated(both ? 0.5 * (m0 + m1) : m0 + m1);
        // Each new surface lies off the point by its face's displacement there.
        const double a = Distance(St(faces[0]).surface, p), b = Distance(St(faces[1]).surface, p);
        gp_Pnt q;
        if (a >= 1e99 || b >= 1e99 || !NearestOnCurve(crossing, p, q) ||
            p.Distance(q) > tolerance + EdgeReach(faces[0], faces[1], p, a + b, carried))
            return false;
        if (k > 0 && q.Distance(before) < kAlongside * p.Distance(last))
            return false;
        before = q;
        last = p;
    }
    return true;
}

} // namespace kwm
