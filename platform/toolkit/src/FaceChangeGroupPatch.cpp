#include "FaceChangeGroupPatch.h"

#include "FaceChangeFieldBasis.h"
#include "FaceChangeHeldSides.h"
#include "FaceChangeSpanSamples.h"
#include "FaceChangeThinEndRows.h"
#include "FaceChangeTools.h"

#include <BSplCLib.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <math_Matrix.hxx>

#include <algorithm>
#include <cmath>
#include <set>

namespace kwm::facechange {

// The field's weights at (u, v) of a patch: of the surface's displacement and of its derivatives,
// by the rational basis R = w N M / W and its quotient rule, pole by pole.
bool FieldWeights(const Patch &P, double u, double v, std::vector<double> &g, std::vector<double> &gu,
                  std::vector<double> &gv)
{
    const Handle(Geom_BSplineSurface) &s = P.now;
    const int du = s->UDegree(), dv = s->VDegree();
    TColStd_Array1OfReal fu(P.fu[0], 1, int(P.fu.size())), fv(P.fv[0], 1, int(P.fv.size()));
    math_Matrix bu(1, 2, 1, du + 1), bv(1, 2, 1, dv + 1);
    int iu = 0, iv = 0;
    if (BSplCLib::EvalBsplineBasis(1, du + 1, fu, u, iu, bu) != 0 ||
        BSplCLib::EvalBsplineBasis(1, dv + 1, fv, v, iv, bv) != 0)
        return false;
    double W = 0, Wu = 0, Wv = 0;
    for (int a = 1; a <= du + 1; ++a)
        for (int b = 1; b <= dv + 1; ++b) {
            const double w = s->Weight(iu - 1 + a, iv - 1 + b);
            W += w * bu(1, a) * bv(1, b);
            Wu += w * bu(2, a) * bv(1, b);
            Wv += w * bu(1, a) * bv(2, b);
        }
    if (std::abs(W) <= 1e-300)
        return false;
    g.assign(P.Nodes(), 0.0);
    gu.assign(P.Nodes(), 0.0);
    gv.assign(P.Nodes(), 0.0);
    for (int a = 1; a <= du + 1; ++a)
        for (int b = 1; b <= dv + 1; ++b) {
            const int i = iu - 2 + a, j = iv - 2 + b; // 0-based pole
            if (P.Held(i, j))
                continue;
            const double w = s->Weight(i + 1, j + 1);
            const int k = P.As(i, j), ki = k / P.nv, kj = k % P.nv; // the pole it moves as
            const double r = w * bu(1, a) * bv(1, b) / W;
            const double ru = (w * bu(2, a) * bv(1, b) * W - w * bu(1, a) * bv(1, b) * Wu) / (W * W);
            const double rv = (w * bu(1, a) * bv(2, b) * W - w * bu(1, a) * bv(1, b) * Wv) / (W * W);
            for (int x = 0; x < P.gu; ++x)
                for (int y = 0; y < P.gv; ++y) {
                    const double m = P.au[ki][x] * P.av[kj][y];
                    if (m == 0)
                        continue;
                    g[x * P.gv + y] += r * m;
                    gu[x * P.gv + y] += ru * m;
                    gv[x * P.gv + y] += rv * m;
                }
            if (const int e = P.extra.empty() ? -1 : P.extra[k]; e >= 0) {
                g[P.gu * P.gv + e] += r;
                gu[P.gu * P.gv + e] += ru;
                gv[P.gu * P.gv + e] += rv;
            }
        }
    return true;
}


// The first poles (from 0) of the spans of a patch's surface that hold (u, v).
bool FirstPoles(const Patch &P, double u, double v, int &i, int &j)
{
    const Handle(Geom_BSplineSurface) &s = P.now;
    TColStd_Array1OfReal fu(P.fu[0], 1, int(P.fu.size())), fv(P.fv[0], 1, int(P.fv.size()));
    math_Matrix bu(1, 1, 1, s->UDegree() + 1), bv(1, 1, 1, s->VDegree() + 1);
    int iu = 0, iv = 0;
    if (BSplCLib::EvalBsplineBasis(0, s->UDegree() + 1, fu, u, iu, bu) != 0 ||
        BSplCLib::EvalBsplineBasis(0, s->VDegree() + 1, fv, v, iv, bv) != 0)
        return false;
    i = iu - 1;
    j = iv - 1;
    return true;
}

// The patch's poles, flat knots and each pole's weights over the grid nodes (the field at its
// Greville point) taken from s, as it stands.
void TakePoles(Patch &P, const Handle(Geom_BSplineSurface) &s)
{
    P.nu = s->NbUPoles();
    P.nv = s->NbVPoles();
    const std::vector<double> xu = Greville(s, true), xv = Greville(s, false);
    P.au.assign(P.nu, {});
    P.av.assign(P.nv, {});
    for (int i = 0; i < P.nu; ++i)
        FieldBasis(P.gu, P.u0, P.u1, xu[i], P.au[i]);
    for (int j = 0; j < P.nv; ++j)
        FieldBasis(P.gv, P.v0, P.v1, xv[j], P.av[j]);
    TColStd_Array1OfReal fu(1, P.nu + s->UDegree() + 1), fv(1, P.nv + s->VDegree() + 1);
    s->UKnotSequence(fu);
    s->VKnotSequence(fv);
    P.fu.assign(fu.begin(), fu.end());
    P.fv.assign(fv.begin(), fv.end());
    P.poles.clear();
    for (int i = 1; i <= P.nu; ++i)
        for (int j = 1; j <= P.nv; ++j)
            P.poles.push_back(s->Pole(i, j));
    HoldPoles(P);
}

// Knots put in at the middle of each span of the patch's surface holding one of the points
// (u, v), along both directions, once a span; where `keepThinEnds`, none in a thin end span. False
// where no knot went in.
bool KnotsAt(Patch &P, const std::vector<std::pair<double, double>> &at, bool keepThinEnds)
{
    const Handle(Geom_BSplineSurface) &s = P.now;
    // The middles of the spans, by direction; a point on a knot takes the span inside the box.
    auto middle = [&](bool alongU, double t, double low, double high) {
        const int n = alongU ? s->NbUKnots() : s->NbVKnots();
        t = std::clamp(t, low + 1e-9 * (high - low), high - 1e-9 * (high - low));
        for (int i = 1; i < n; ++i) {
            const double k0 = alongU ? s->UKnot(i) : s->VKnot(i), k1 = alongU ? s->UKnot(i + 1) : s->VKnot(i + 1);
            if (t >= k0 && t < k1)
                return 0.5 * (k0 + k1);
        }
        return 0.5 * (low + high);
    };
    std::set<double> us, vs;
    for (const auto &[u, v] : at) {
        if (!keepThinEnds || !InThinEndSpan(s, true, P.u0, P.u1, u))
            us.insert(middle(true, u, P.u0, P.u1));
        if (!keepThinEnds || !InThinEndSpan(s, false, P.v0, P.v1, v))
            vs.insert(middle(false, v, P.v0, P.v1));
    }
    const int was = s->NbUPoles() * s->NbVPoles();
    for (double u : us)
        s->InsertUKnot(u, 1, 1e-12);
    for (double v : vs)
        s->InsertVKnot(v, 1, 1e-12);
    return s->NbUPoles() * s->NbVPoles() != was;
}

} // namespace kwm::facechange
