// Where a vertex's curves cross: a cut where a curve grazes a face placed again where two of its
// curves cross, less squarely than the first refinement asks but far more squarely than the cut.
#include "FaceChangeBody.h"
#include "FaceChangeModification.h"
#include "FaceChangeReshapedEdges.h"
#include "FaceChangeTools.h"

#include <Extrema_LocateExtCC.hxx>
#include <Extrema_POnCurv.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Standard_Failure.hxx>
#include <TopoDS.hxx>

#include <algorithm>

namespace kwm {

using namespace facechange;

void FaceChangeBody::ForEachCrossing(const std::vector<int> &edges, const std::vector<int> &faces, const gp_Pnt &p,
                                     double tolerance, bool amongReshaped,
                                     const std::function<void(double, const gp_Pnt &)> &each) const
{
    auto foot = [&](const Handle(Geom_Curve) &c, double &t, double &d) {
        return amongReshaped ? FootOrEnd(c, p, t, d) : !c.IsNull() && ProjectOnCurve(c, p, t, d);
    };
    for (size_t i = 0; i < edges.size(); ++i)
        for (size_t j = i + 1; j < edges.size(); ++j) {
            double a0, a1, b0, b1, ta, tb, da, db;
            Handle(Geom_Curve) ca = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(edges[i])), a0, a1);
            Handle(Geom_Curve) cb = m_mod->CurveOf(TopoDS::Edge(m_ix->edges(edges[j])), b0, b1);
            if (!foot(ca, ta, da) || !foot(cb, tb, db))
                continue;
            gp_Pnt pa, pb;
            gp_Vec va, vb;
            ca->D1(ta, pa, va);
            cb->D1(tb, pb, vb);
            if (va.Magnitude() <= 0 || vb.Magnitude() <= 0)
                continue;
            try {
                GeomAdaptor_Curve aa(ca), ab(cb);
                Extrema_LocateExtCC ext(aa, ab, ta, tb);
                if (!ext.IsDone() || ext.SquareDistance() >= tolerance * tolerance)
                    continue;
                Extrema_POnCurv qa, qb;
                ext.Point(qa, qb);
                const gp_Pnt q((qa.Value().XYZ() + qb.Value().XYZ()) / 2);
                bool on = true;
                for (int g : faces)
                    on = on && Distance(St(g).surface, q) < tolerance;
                if (on)
                    each(va.Normalized().Crossed(vb.Normalized()).Magnitude(), q);
            } catch (const Standard_Failure &) {
            }
        }
}

bool FaceChangeBody::OntoShallowCrossing(const std::vector<int> &edges, const std::vector<int> &faces, double tolerance,
                                         double crossing, bool amongReshaped, gp_Pnt &p) const
{
    // A cut's error along its curve goes as the tolerance over the sine of its angle to the face:
    // a crossing of two curves ten times squarer places the vertex ten times better. It lies near
    // the cut still: no further along the grazed curve than the cut is good to.
    double best = 10 * crossing;
    gp_Pnt found = p;
    ForEachCrossing(edges, faces, p, tolerance, amongReshaped, [&](double sine, const gp_Pnt &q) {
        if (sine > best && q.Distance(p) <= tolerance / std::max(crossing, 1e-12)) {
            best = sine;
            found = q;
        }
    });
    if (best <= 10 * crossing)
        return false;
    p = found;
    return true;
}

} // namespace kwm
