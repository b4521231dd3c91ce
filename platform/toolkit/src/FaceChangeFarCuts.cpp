// A patch beside a changed face across a sharp edge is cut again where the two cross. Where they
// meet nearly tangent (a file's corner patch between rounds, its edges marked sharp, the normals
// 1.3e-3 apart), a new face off the old edge by d crosses the patch some d over that angle
// across: farther than the edge is long, the two no longer cross near it (or not at all), and
// the patch is reshaped instead, as beside a smooth edge.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <gp_Vec.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

namespace {

// Samples of the faces' angle along the edge, inside its ends (where a patch closing to a point
// reads no normal).
constexpr int kSamples = 5;
// Faces meeting within this (a few milliradians) are nearly tangent: past it a cut is well
// placed however far it goes, and the patch is cut again.
constexpr double kNearlyTangent = 10 * kNearlySmooth;

} // namespace

bool FaceChangeBody::CutFarOff(int edge, int changed) const
{
    const std::vector<int> &faces = FacesOfEdge(edge);
    if (faces.size() != 2 || faces[0] == faces[1])
        return false;
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    if (c.IsNull() || BRep_Tool::Degenerated(e))
        return false;
    const Handle(Geom_Surface) a = SurfaceOfFace(m_ix->oriented[faces[0]]);
    const Handle(Geom_Surface) b = SurfaceOfFace(m_ix->oriented[faces[1]]);
    double widest = 0;
    for (int i = 0; i < kSamples; ++i) {
        const gp_Pnt p = c->Value(first + (last - first) * (i + 0.5) / kSamples);
        gp_Dir na, nb;
        if (!NormalAt(a, p, na) || !NormalAt(b, p, nb))
            return false;
        widest = std::max(widest, gp_Vec(na).Crossed(gp_Vec(nb)).Magnitude());
    }
    if (widest > kNearlyTangent)
        return false;
    const double off = Distance(St(changed).surface, EdgeMid(e));
    return off > widest * c->Value(first).Distance(c->Value(last));
}

} // namespace kwm
