// A patch beside a changed face across a sharp edge is cut again where the two cross. Where they
// meet nearly tangent (a file's corner patch between rounds, its edges marked sharp, the normals
// 1.3e-3 apart), a new face off the old edge by d crosses the patch some d over that angle
// across: farther than the edge is long, the two no longer cross near it (or not at all), and
// the patch is reshaped instead, as beside a smooth edge.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>

namespace kwm {

using namespace facechange;

namespace {

// Faces meeting within this (a few milliradians) are nearly tangent: past it a cut is well
// placed however far it goes, and the patch is cut again.
constexpr double kNearlyTangent = 10 * kNearlySmooth;

} // namespace

bool FaceChangeBody::CutFarOff(int edge, int changed) const
{
    const double widest = WidestAsRead(edge, kNearlyTangent);
    if (widest < 0 || widest > kNearlyTangent)
        return false;
    const TopoDS_Edge &e = TopoDS::Edge(m_ix->edges(edge));
    double first, last;
    Handle(Geom_Curve) c = BRep_Tool::Curve(e, first, last);
    const double off = Distance(St(changed).surface, EdgeMid(e));
    return off > widest * c->Value(first).Distance(c->Value(last));
}

} // namespace kwm
