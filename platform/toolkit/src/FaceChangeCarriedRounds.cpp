// A free-form round the followers carried by a translation that takes both its supports along
// (one moved by it, one a plane it runs in: a boss's foot round on the base) is, in the moved
// frame, a round on two supports that stay: carried, it is the round it was. Where that tears it
// off a corner patch at its end, the patch is reshaped to meet it; the round is not taken back.
// A support left in place holds it where its contact, carried, still lies on it with the same
// normal (a plane the motion runs in; a cone the motion runs along at the contact: 2.3e-8 off).
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <TopoDS.hxx>
#include <gp_Mat.hxx>

#include <algorithm>
#include <cmath>

namespace kwm {

using namespace facechange;

namespace {

// Points read along each contact, and how far apart its normals may turn there (as tangency is
// read across an edge).
constexpr int kContactSamples = 8;
constexpr double kSameNormal = 1e-7;

} // namespace

bool FaceChangeBody::HoldsCarriedContact(int round, int support, const gp_Vec &v) const
{
    const Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[support]);
    bool met = false;
    for (int e : m_ix->faceEdges[round]) {
        const std::vector<int> &faces = FacesOfEdge(e);
        if (std::find(faces.begin(), faces.end(), support) == faces.end())
            continue;
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        double a = 0, b = 0;
        const Handle(Geom_Curve) c = BRep_Tool::Curve(edge, a, b);
        if (c.IsNull() || BRep_Tool::Degenerated(edge))
            continue;
        const double off = Carried(std::max(m_tol, 1e-7), edge);
        for (int k = 0; k <= kContactSamples; ++k) {
            const gp_Pnt p = c->Value(a + (b - a) * k / kContactSamples);
            gp_Pnt q;
            gp_Dir n, m;
            if (!Project(s, p.Translated(v), q) || q.Distance(p.Translated(v)) > off || !NormalAt(s, p, n) ||
                !NormalAt(s, q, m) || n.Angle(m) > kSameNormal)
                return false;
        }
        met = true;
    }
    return met;
}

bool FaceChangeBody::RestsCarried(int round, int support, const gp_Vec &v) const
{
    RoundBall ball;
    return IsFreeForm(SurfaceOfFace(m_ix->oriented[round])) && RoundSupports(round, ball) &&
           (ball.support[0] == support || ball.support[1] == support) && HoldsCarriedContact(round, support, v);
}

bool FaceChangeBody::KeepsUnder(int round, int support, const gp_Trsf &moved) const
{
    const FaceState &st = St(support);
    if (moved.Form() == gp_Identity)
        return !st.changed;
    const gp_XYZ along = moved.TranslationPart();
    if (!st.changed)
        return HoldsCarriedContact(round, support, along);
    // (an asked translation may come as a compound form: its linear part the identity)
    if (!st.trsf || std::abs(st.trsf->ScaleFactor() - 1) > 1e-12 || !st.trsf->TranslationPart().IsEqual(along, m_tol))
        return false;
    const gp_Mat linear = st.trsf->HVectorialPart();
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j)
            if (std::abs(linear(i, j) - (i == j ? 1 : 0)) > 1e-12)
                return false;
    return true;
}

bool FaceChangeBody::RoundCarriedWhole(int face) const
{
    if (!CarriedPatch(face))
        return false;
    const gp_Trsf &moved = *St(face).trsf;
    RoundBall ball;
    if (!RoundSupports(face, ball) || !KeepsUnder(face, ball.support[0], moved) || !KeepsUnder(face, ball.support[1], moved))
        return false;
    for (int e : m_ix->faceEdges[face]) {
        const TopoDS_Edge &edge = TopoDS::Edge(m_ix->edges(e));
        if (BRep_Tool::Degenerated(edge) || !Smooth(e))
            continue;
        const gp_Pnt mid = EdgeMid(edge).Transformed(moved);
        for (int g : FacesOfEdge(e))
            if (g != face && Distance(St(g).surface, mid) > Carried(std::max(m_tol, 1e-7), edge) &&
                (g == ball.support[0] || g == ball.support[1] || St(g).changed ||
                 !IsFreeForm(SurfaceOfFace(m_ix->oriented[g]))))
                return false;
    }
    return true;
}

} // namespace kwm
