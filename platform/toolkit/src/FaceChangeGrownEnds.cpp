#include "FaceChangeGrownEnds.h"

#include "FaceChangeBody.h"
#include "FaceChangeGroupReadings.h"
#include "Toolkit.h"

#include <Standard_Failure.hxx>
#include <TColStd_Array1OfInteger.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <TColStd_Array2OfReal.hxx>
#include <TColgp_Array2OfPnt.hxx>

#include <algorithm>
#include <cmath>
#include <vector>

namespace kwm::facechange {

namespace {

// How far past a bound a neighbour grows beyond the farthest point it must hold there, as a share
// of how far past that point lies (an edge fitted through its points strays a little past them).
constexpr double kMargin = 0.25;

// The v end span's polynomial carried on to to (past the last bound, or before the first): with
// that span's knot raised to the degree its last (first) degree + 1 poles are its Bezier form,
// which de Casteljau's steps at the share past one extend.
Handle(Geom_BSplineSurface) ContinuedInV(const Handle(Geom_BSplineSurface) &s, bool after, double to)
{
    Handle(Geom_BSplineSurface) c = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
    const int p = c->VDegree();
    const int nk = c->NbVKnots();
    if (nk < 2 || c->VMultiplicity(after ? nk : 1) != p + 1)
        return nullptr;
    const double end = after ? c->VKnot(nk) : c->VKnot(1), inner = after ? c->VKnot(nk - 1) : c->VKnot(2);
    if (nk > 2)
        c->InsertVKnot(inner, p, 0, false);
    const int nu = c->NbUPoles(), nv = c->NbVPoles();
    TColgp_Array2OfPnt poles(1, nu, 1, nv);
    TColStd_Array2OfReal weights(1, nu, 1, nv);
    c->Poles(poles);
    c->Weights(weights);
    // The share of the span, from its inner knot, at which the extended span ends.
    const double t = (to - inner) / (end - inner);
    for (int i = 1; i <= nu; ++i) {
        // The span's Bezier poles from its inner knot outwards, in homogeneous form.
        std::vector<gp_XYZ> x(p + 1);
        std::vector<double> w(p + 1);
        for (int k = 0; k <= p; ++k) {
            const int j = after ? nv - p + k : p + 1 - k;
            w[k] = weights(i, j);
            x[k] = poles(i, j).XYZ() * w[k];
        }
        // Left edge of de Casteljau's triangle at t: the poles of [0, t].
        std::vector<gp_XYZ> ex(p + 1);
        std::vector<double> ew(p + 1);
        for (int r = 0; r <= p; ++r) {
            ex[r] = x[0];
            ew[r] = w[0];
            for (int k = 0; k < p - r; ++k) {
                x[k] = x[k] * (1 - t) + x[k + 1] * t;
                w[k] = w[k] * (1 - t) + w[k + 1] * t;
            }
        }
        for (int k = 0; k <= p; ++k) {
            if (!(ew[k] > 0))
                return nullptr;
            const int j = after ? nv - p + k : p + 1 - k;
            poles(i, j) = gp_Pnt(ex[k] / ew[k]);
            weights(i, j) = ew[k];
        }
    }
    TColStd_Array1OfReal uk(1, c->NbUKnots()), vk(1, c->NbVKnots());
    TColStd_Array1OfInteger um(1, c->NbUKnots()), vm(1, c->NbVKnots());
    c->UKnots(uk);
    c->VKnots(vk);
    c->UMultiplicities(um);
    c->VMultiplicities(vm);
    vk(after ? vk.Upper() : vk.Lower()) = to;
    Handle(Geom_BSplineSurface) grown =
        c->IsURational() || c->IsVRational()
            ? new Geom_BSplineSurface(poles, weights, uk, vk, um, vm, c->UDegree(), p, c->IsUPeriodic(), false)
            : new Geom_BSplineSurface(poles, uk, vk, um, vm, c->UDegree(), p, c->IsUPeriodic(), false);
    // The inner knot back to its multiplicity as read, where the poles allow it exactly.
    if (nk > 2) {
        const int at = after ? grown->NbVKnots() - 1 : 2;
        grown->RemoveVKnot(at, s->VMultiplicity(after ? nk - 1 : 2), 1e-12);
    }
    return grown;
}

} // namespace

Handle(Geom_BSplineSurface) ContinuedTo(const Handle(Geom_BSplineSurface) &s, double u0, double u1, double v0, double v1)
{
    Handle(Geom_BSplineSurface) g = s;
    for (bool inU : {true, false})
        for (bool after : {false, true}) {
            double a0, a1, b0, b1;
            g->Bounds(a0, a1, b0, b1);
            const double to = inU ? (after ? u1 : u0) : (after ? v1 : v0);
            const double bound = inU ? (after ? a1 : a0) : (after ? b1 : b0);
            if (after ? to <= bound : to >= bound)
                continue;
            if (inU ? g->IsUPeriodic() : g->IsVPeriodic())
                return nullptr;
            Handle(Geom_BSplineSurface) h = Handle(Geom_BSplineSurface)::DownCast(g->Copy());
            if (inU)
                h->ExchangeUV();
            const int nk = h->NbVKnots();
            const double span = after ? h->VKnot(nk) - h->VKnot(nk - 1) : h->VKnot(2) - h->VKnot(1);
            if (std::abs(to - bound) > span)
                return nullptr;
            h = ContinuedInV(h, after, to);
            if (h.IsNull())
                return nullptr;
            if (inU)
                h->ExchangeUV();
            g = h;
        }
    return g == s ? nullptr : g;
}

bool NearestWithinGrown(const Handle(Geom_Surface) &s, const gp_Pnt &p, double near, double &u, double &v,
                        gp_Pnt &q, gp_Dir &n, Handle(Geom_BSplineSurface) &grown)
{
    const Handle(Geom_Surface) read = grown.IsNull() ? s : Handle(Geom_Surface)(grown);
    const double u0 = u, v0 = v;
    if (!NearestWithin(read, p, u, v, q, n))
        return false;
    const Handle(Geom_BSplineSurface) b = Handle(Geom_BSplineSurface)::DownCast(s);
    if (b.IsNull() || q.Distance(p) <= near)
        return true;
    // A foot on the surface (within its bounds or not) nearer than the one within its bounds.
    double fu = u0, fv = v0;
    gp_Pnt fq;
    gp_Dir fn;
    auto nearer = [&](const Handle(Geom_Surface) &on, bool within) {
        return (within ? NearestWithin(on, p, fu, fv, fq, fn) : Nearest(on, p, fu, fv, fq, fn)) &&
               fq.Distance(p) < q.Distance(p);
    };
    if (!nearer(read, false))
        return true;
    // From the surface as read, to hold what it grew to before and this point, past the bound by
    // a share more.
    double a0, a1, b0, b1, g0, g1, h0, h1;
    b->Bounds(a0, a1, b0, b1);
    read->Bounds(g0, g1, h0, h1);
    auto reach = [](double x, double lo, double hi) { return x < lo ? x - kMargin * (lo - x) : x > hi ? x + kMargin * (x - hi) : x; };
    const double ru = reach(fu, a0, a1), rv = reach(fv, b0, b1);
    const Handle(Geom_BSplineSurface) g = ContinuedTo(b, std::min(g0, ru), std::max(g1, ru), std::min(h0, rv), std::max(h1, rv));
    if (g.IsNull() || !nearer(g, true))
        return true;
    grown = g;
    u = fu;
    v = fv;
    q = fq;
    n = fn;
    return true;
}

} // namespace kwm::facechange

namespace kwm {

bool FaceChangeBody::MayGrowEnds(const std::map<int, Handle(Geom_BSplineSurface)> &grown) const
{
    // As for the faces a change grows where it runs past them (see MarkGrowing).
    const int token = m_hasOptions ? m_options.grow_token : KWM_grow_auto_c;
    for (const auto &[f, g] : grown)
        if (!g.IsNull() && (token == KWM_grow_no_c || token == KWM_grow_fail_c || (token == KWM_grow_moving_c && !Asked(f))))
            return false;
    return true;
}

void FaceChangeBody::GrowEnds(const std::map<int, Handle(Geom_BSplineSurface)> &grown)
{
    for (const auto &[f, g] : grown) {
        if (g.IsNull())
            continue;
        FaceState &st = St(f);
        if (!st.changed) {
            st.changed = true;
            st.trsf = gp_Trsf(); // the same geometry, only more of it
        }
        st.surface = g;
        m_mod->surfaces.Bind(m_ix->faces(f), g);
        // The same geometry, only more of it: its edges to faces that stay keep their curves.
        m_grownEnds.insert(f);
    }
}

std::set<int> FaceChangeBody::GrownFaces() const
{
    std::set<int> all = m_growing;
    all.insert(m_grownEnds.begin(), m_grownEnds.end());
    return all;
}

void FaceChangeBody::Compute()
{
    // Where the change is refused while a group met its neighbours but past a bounded one's end,
    // it is worked out once more from the start with such neighbours grown there (first, a change
    // made without them is made as it was); refused again, the later refusal stands.
    m_growPastEnds = false;
    m_metPastEnds = false;
    try {
        ComputePlainThenByKeep();
        return;
    } catch (const Failure &) {
        if (!m_metPastEnds)
            throw;
    } catch (const Standard_Failure &) {
        if (!m_metPastEnds)
            throw;
    }
    m_growPastEnds = true;
    // Nothing of the first computation kept: its reshapes found, its groups tried, its growing.
    for (int walls : {0, 1}) {
        m_groupReshapes[walls].clear();
        m_loneReshapes[walls].clear();
    }
    m_growing.clear();
    m_unshapeable.clear();
    m_requestClash = false;
    ComputePlainThenByKeep();
}

} // namespace kwm
