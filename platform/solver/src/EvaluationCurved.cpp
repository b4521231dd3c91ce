// Curved geometry: where a dimension acts on it (its foot), its parameter ranges, its points
// and derivatives, and the rows of dimensions acting at a foot.
#include "Evaluation.h"

#include "DerivativeWindow.h"
#include "SplineBasis.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace TESK150101 {

namespace {

// makeFoot gives this weight to each foot parameter. As columns are weighted unknowns, a column
// step of 1e-3 already moves the parameter by 1.
constexpr double kFootWeight = 1e-3;          // where a dimension acts slides more freely than geometry moves

} // namespace

bool Evaluation::needsFoot(int kind, int bondKind, int otherKind) const
{
    // Where the dimension acts is an unknown of its own on curved geometry, except where the
    // whole geometry takes part (an ellipse in a plane, two equal ellipses).
    if (!isCurved(kind)) return false;
    if (bondKind == TESK_d_distance || bondKind == TESK_d_tangent) return true;
    if (bondKind != TESK_d_coincident) return false;
    const bool curve = kind == TESK_g_spline_curve || kind == TESK_g_ellipse;
    // An ellipse on a point needs a foot and an ellipse in a plane does not; a spline surface
    // touching a plane does need one, since only curves are exempt. Equal kinds are matched as
    // wholes.
    return otherKind != kind && !(curve && otherKind == TESK_g_plane);
}

// Fills the slot's parameter range, periodicity and, for most kinds, its location. Data that
// define no usable geometry clear s.ok, and makeFoot then refuses to place a foot on it.
void Evaluation::readDomain(Slot& s)
{
    const GNode* n = s.node;
    const auto& q = model_.qsm;
    const double inf = std::numeric_limits<double>::infinity();
    // Unlimited is the default, and a sweep surface keeps it in v. project and the midpoint below
    // test for a finite range before they use it.
    s.low[0] = s.low[1] = -inf;
    s.high[0] = s.high[1] = inf;
    switch (s.start.kind) {
    case TESK_g_ellipse:
        s.low[0] = 0; s.high[0] = 2 * M_PI; s.periodic[0] = true;
        return;
    case TESK_g_spline_curve:   // a knot vector without a span of length defines no curve
        s.ok = s.ok && SplineBasis::domain(n->knots, n->curve.degree, n->curve.n_control_points, s.low[0], s.high[0]);
        s.periodic[0] = n->curve.periodic != 0;
        break;
    case TESK_g_spline_surface:
        s.ok = s.ok && SplineBasis::domain(n->knots, n->surface.degree_u, n->surface.n_u, s.low[0], s.high[0]) &&
               SplineBasis::domain(n->knotsV, n->surface.degree_v, n->surface.n_v, s.low[1], s.high[1]);
        s.periodic[0] = n->surface.periodic_u != 0;
        s.periodic[1] = n->surface.periodic_v != 0;
        break;
    case TESK_g_sweep_surface: {
        double range[2] = {0, 1};
        const int open = q.pos45_sweep_limits ? q.pos45_sweep_limits(range, n->owner) : 1;
        // Limits that are missing, infinite or empty give way to the range 0 to 1, so that
        // sampling over u has a finite interval.
        if (std::isfinite(range[0]) && std::isfinite(range[1]) && range[1] > range[0]) {
            s.low[0] = range[0]; s.high[0] = range[1];
        } else {
            s.low[0] = 0; s.high[0] = 1;
        }
        // A return of 0 marks the profile as closed. Without the callback, open stays 1 and the
        // parameter is not periodic.
        s.periodic[0] = open == 0;
        double d[3] = {0, 0, 1};
        if (q.pos47_sweep_direction) q.pos47_sweep_direction(d, n->owner);
        s.sweep = Vec3<double>::from(d);
        // Written as a negated comparison so that NaN fails as well. The direction is not
        // normalised: with (0,0,2), v = 3 lies 6 along z.
        if (!(norm(s.sweep) > 0) || !std::isfinite(norm(s.sweep))) s.ok = false;
        break;
    }
    case TESK_g_parametric_surface: {
        int ku = 1, kv = 1;
        double ul = 0, uh = 1, vl = 0, vh = 1;
        if (q.pos60_parametric_surface_limits) q.pos60_parametric_surface_limits(n->owner, &ku, &ul, &uh, &kv, &vl, &vh);
        // One sum tests all four limits, as an infinity or NaN in any of them makes it non-finite.
        // If the limits callback is absent, the unit square set above is used.
        if (!q.pos61_parametric_surface_evaluator || !std::isfinite(ul + uh + vl + vh) || !(uh > ul) || !(vh > vl)) {
            s.ok = false;
            return;
        }
        s.low[0] = ul; s.high[0] = uh; s.low[1] = vl; s.high[1] = vh;
        s.periodic[0] = ku == 0;
        s.periodic[1] = kv == 0;
        break;
    }
    default:
        return;
    }
    // Its location: the middle of its range (a pivot that turns it about itself).
    Jet j;
    // A range of 2 to 6 gives 4; an unlimited one gives 0, because half the sum of opposite
    // infinities would be NaN.
    const double um = std::isfinite(s.high[0] - s.low[0]) ? 0.5 * (s.low[0] + s.high[0]) : 0.0;
    const double vm = std::isfinite(s.high[1] - s.low[1]) ? 0.5 * (s.low[1] + s.high[1]) : 0.0;
    // The index comes from the slot's address, so s must be a reference to an element of slots_
    // and not to a copy.
    const int index = int(&s - slots_.data());
    if (s.start.kind != TESK_g_spline_curve) {
        // jet reads s.sweep and other slot data, so this has to follow the switch above. Spline
        // curves do not come here and keep the location they already had.
        if (jet(index, um, vm, j)) s.start.p = j.s;
        else s.ok = false;   // the application cannot evaluate it
    }
    for (double v : {s.start.p.x, s.start.p.y, s.start.p.z}) s.ok = s.ok && std::isfinite(v);
}

// Evaluates without any motion applied; footPoint adds that afterwards. The result is cleared
// first, so derivatives a kind does not fill, such as those in v for a curve, stay zero.
bool Evaluation::jet(int slot, double u, double v, Jet& out) const
{
    // The surface or curve at its start placement, with two derivatives.
    const Slot& s = slots_[size_t(slot)];
    const GNode* n = s.node;
    out = Jet{};
    switch (s.start.kind) {
    case TESK_g_spline_curve:
    case TESK_g_spline_surface: {
        const bool surface = s.start.kind == TESK_g_spline_surface;
        const int pu = surface ? n->surface.degree_u : n->curve.degree;
        const int nu = surface ? n->surface.n_u : n->curve.n_control_points;
        const int pv = surface ? n->surface.degree_v : 0;
        const int nv = surface ? n->surface.n_v : 1;
        const bool rational = surface ? n->surface.rational != 0 : n->curve.rational != 0;
        // The basis arrays hold 16 values per derivative, and degree p needs p + 1 of them, so 15
        // is the highest degree that fits.
        if (pu > 15 || pv > 15) return false;
        const int su = SplineBasis::span(n->knots, pu, nu, u);
        double N[3][16] = {}, M[3][16] = {};
        SplineBasis::evaluate(n->knots, pu, su, u, N[0], N[1], N[2]);
        int sv = 0;
        if (surface) {
            sv = SplineBasis::span(n->knotsV, pv, nv, v);
            SplineBasis::evaluate(n->knotsV, pv, sv, v, M[0], M[1], M[2]);
        } else {
            // Lets a curve run through the surface sums: with pv = 0 the v loop runs once with
            // factor 1, and the zero v derivatives in M make every v term vanish.
            M[0][0] = 1;
        }
        // Homogeneous sums A (weighted points) and W (weights) with derivatives, then S = A / W.
        Vec3<double> A[3][3];
        double W[3][3] = {};
        for (int a = 0; a <= pu; ++a)
            for (int b = 0; b <= pv; ++b) {
                const int i = su - pu + a, j = surface ? sv - pv + b : 0;
                // Surface points are stored with v running fastest. With nv = 4, i = 2 and j = 3
                // the point is number 11 and its coordinates start at 33.
                const size_t at = size_t(surface ? i * nv + j : i);
                const double w = rational ? n->weights[at] : 1.0;
                // The slot's own control points, when it has them, take the place of the node's.
                const Vec3<double> P = Vec3<double>::from(&(s.controlPoints ? *s.controlPoints : n->controlPoints)[3 * at]);
                for (int du = 0; du < 3; ++du)
                    for (int dv = 0; dv + du < 3; ++dv) {
                        const double f = N[du][a] * M[dv][b] * w;
                        A[du][dv] = A[du][dv] + f * P;
                        W[du][dv] += f;
                    }
            }
        if (!(std::fabs(W[0][0]) > 0)) return false;
        const double iw = 1.0 / W[0][0];
        out.s = iw * A[0][0];
        // From A = W S follows A_u = W_u S + W S_u, solved here for S_u; the second derivatives
        // come the same way. Each line uses the results above it, so the order has to stay.
        // Without weights W is 1 and its derivatives vanish, leaving plain A.
        out.su = iw * (A[1][0] - W[1][0] * out.s);
        out.sv = iw * (A[0][1] - W[0][1] * out.s);
        out.suu = iw * (A[2][0] - 2 * W[1][0] * out.su - W[2][0] * out.s);
        out.suv = iw * (A[1][1] - W[1][0] * out.sv - W[0][1] * out.su - W[1][1] * out.s);
        out.svv = iw * (A[0][2] - 2 * W[0][1] * out.sv - W[0][2] * out.s);
        return true;
    }
    case TESK_g_sweep_surface: {
        // The profile at u swept by v along the direction.
        if (!model_.qsm.pos46_sweep_evaluator) return false;
        double p[3] = {0, 0, 0}, d1[3] = {0, 0, 0}, d2[3] = {0, 0, 0};
        model_.qsm.pos46_sweep_evaluator(p, d1, d2, n->owner, u);
        // The surface is linear in v, so the mixed and second v derivatives keep the zeros they
        // were given at the start.
        out.s = Vec3<double>::from(p) + v * s.sweep;
        out.su = Vec3<double>::from(d1);
        out.sv = s.sweep;
        out.suu = Vec3<double>::from(d2);
        break;
    }
    case TESK_g_parametric_surface: {
        if (!model_.qsm.pos61_parametric_surface_evaluator) return false;
        double b[6][3] = {};
        double* o[6] = {b[0], b[1], b[2], b[3], b[4], b[5]};
        // The evaluator fills the six vectors in the order point, first derivatives by u and v,
        // then second derivatives uu, uv, vv.
        model_.qsm.pos61_parametric_surface_evaluator(o, n->owner, u, v);
        out.s = Vec3<double>::from(b[0]); out.su = Vec3<double>::from(b[1]); out.sv = Vec3<double>::from(b[2]);
        out.suu = Vec3<double>::from(b[3]); out.suv = Vec3<double>::from(b[4]); out.svv = Vec3<double>::from(b[5]);
        break;
    }
    default:
        return false;
    }
    for (const Vec3<double>* x : {&out.s, &out.su, &out.sv, &out.suu, &out.suv, &out.svv})
        if (!std::isfinite(x->x + x->y + x->z)) return false;
    return true;
}

// Carries a point or direction from the start placement to the current one. A slot without a block
// uses its stored matrix if it has one; a slot with a rigid block turns about the pivot and
// shifts. A spline block returns x unchanged, because there the control points move instead.
template <class T, class Var>
Vec3<T> Evaluation::moveRigid(int slot, const Var& var, const Vec3<T>& x, bool point) const
{
    const Slot& s = slots_[size_t(slot)];
    if (s.block < 0 && s.motion) {
        const double* M = s.motion->data();
        // Directions take h = 0 and so ignore the translation column; points take h = 1.
        const T h = point ? T(1.0) : T(0.0);
        return Vec3<T>(T(M[0]) * x.x + T(M[1]) * x.y + T(M[2]) * x.z + h * T(M[3]),
                       T(M[4]) * x.x + T(M[5]) * x.y + T(M[6]) * x.z + h * T(M[7]),
                       T(M[8]) * x.x + T(M[9]) * x.y + T(M[10]) * x.z + h * T(M[11]));
    }
    if (s.block < 0 || blocks_[size_t(s.block)].spline) return x;
    const Block& b = blocks_[size_t(s.block)];
    const Vec3<T> w(var(b.offset), var(b.offset + 1), var(b.offset + 2));
    if (!point) return rotate(w, x);
    const Vec3<T> t(var(b.offset + 3), var(b.offset + 4), var(b.offset + 5));
    const Vec3<T> c = Vec3<T>::from(b.pivot);
    return rotate(w, x - c) + c + t;
}

// The unknown is an offset from the foot's starting parameter. A foot without an unknown is
// constant, so in dual arithmetic it adds no derivative.
template <class T, class Var>
T Evaluation::footParameter(int foot, int k, const Var& var) const
{
    const Foot& f = feet_[size_t(foot)];
    return f.var >= 0 ? T(f.start[k]) + var(f.var + k) : T(f.start[k]);
}

// Gives the point at parameters u and the tangents there, in the current placement. With dual
// numbers the results also carry derivatives by the foot parameters and the geometry's unknowns.
// Sv stays zero on curves.
template <class T, class Var>
void Evaluation::footPoint(int slot, const Var& var, const T* u, Vec3<T>& S, Vec3<T>& Su, Vec3<T>& Sv) const
{
    const Slot& s = slots_[size_t(slot)];
    const int kind = s.start.kind;
    Sv = Vec3<T>();
    if (kind == TESK_g_ellipse) {   // centre + major cos t along the major direction + minor sin t across it
        const Geometry<T> g = place<T>(slot, var);
        // V is perpendicular to the major direction within the ellipse's plane. At u = 0 the point
        // is the centre plus the major radius along g.u, and at a quarter turn the centre plus the
        // minor radius along V.
        const Vec3<T> V = cross(g.d, g.u);
        S = g.p + (g.r * cos(u[0])) * g.u + (g.rm * sin(u[0])) * V;
        Su = (T(0.0) - g.r * sin(u[0])) * g.u + (g.rm * cos(u[0])) * V;
        return;
    }
    const double u0 = value(u[0]), v0 = isSurface(kind) ? value(u[1]) : 0.0;
    // du has the value zero but keeps the derivative of u. Adding du times a derivative thus
    // leaves the value alone and gives the right first-order change, although the basis and the
    // jet are evaluated in plain doubles.
    const T du = u[0] - T(u0);
    const T dv = isSurface(kind) ? u[1] - T(v0) : T(0.0);
    if (kind == TESK_g_spline_curve && s.block >= 0 && blocks_[size_t(s.block)].spline) {
        // Control points are unknowns: the curve's point and tangent on them, exactly.
        const GNode* n = s.node;
        const int p = n->curve.degree, count = n->curve.n_control_points;
        const int span = SplineBasis::span(n->knots, p, count, u0);
        double N0[16], N1[16], N2[16];
        SplineBasis::evaluate(n->knots, p, span, u0, N0, N1, N2);
        const int off = blocks_[size_t(s.block)].offset;
        Vec3<T> A, A1;
        T W(0.0), W1(0.0);
        for (int r = 0; r <= p; ++r) {
            const int i = span - p + r;
            const double w = n->curve.rational ? n->weights[size_t(i)] : 1.0;
            const double* c = &n->controlPoints[size_t(3 * i)];
            const Vec3<T> P(T(c[0]) + var(off + 3 * i), T(c[1]) + var(off + 3 * i + 1), T(c[2]) + var(off + 3 * i + 2));
            const T f0 = (T(N0[r]) + du * T(N1[r])) * T(w), f1 = (T(N1[r]) + du * T(N2[r])) * T(w);
            // f0 is the weighted basis value and f1 its derivative, each extended by du with the
            // next derivative. That is why second derivatives are needed even though only the
            // point and its tangent are returned.
            A = A + f0 * P;
            A1 = A1 + f1 * P;
            W = W + f0;
            W1 = W1 + f1;
        }
        const T iw = T(1.0) / W;
        S = iw * A;
        // Quotient rule for S = A / W; it needs S from the line before.
        Su = iw * (A1 - W1 * S);
        return;
    }
    // Geometry the application evaluates (or a rigid spline): its jet at the parameter, then
    // its rigid motion.
    Jet j;
    jet(slot, u0, v0, j);
    const auto lift = [&](const Vec3<double>& a, const Vec3<double>& da, const Vec3<double>& db) {
        return Vec3<T>::from(a) + du * Vec3<T>::from(da) + dv * Vec3<T>::from(db);
    };
    // The point moves with the translation, the tangents below only with the rotation. Lifting the
    // tangents takes the jet's second derivatives, without which Su and Sv would not respond to
    // the foot sliding.
    S = moveRigid<T>(slot, var, lift(j.s, j.su, j.sv), true);
    Su = moveRigid<T>(slot, var, lift(j.su, j.suu, j.suv), false);
    if (isSurface(kind)) Sv = moveRigid<T>(slot, var, lift(j.sv, j.suv, j.svv), false);
}

// Writes the rows of one dimension with at least one foot and returns false for a pairing it has
// no rows for. Instantiated for plain and dual numbers, so that residuals and derivatives come
// from the same formulas.
template <class T, class Var>
bool Evaluation::curvedRows(Group& gr, const std::vector<Geometry<T>>& g, const Var& var, const T& vT, Rows<T>& out,
                            T* measured) const
{
    // Each end is a point: the foot on curved geometry, or the geometry itself when it is a
    // point; a plane or a line takes part as itself.
    if (g.size() != 2) return false;
    Vec3<T> P[2], Su[2], Sv[2];
    for (int i = 0; i < 2; ++i) {
        if (gr.foot[i] >= 0) {
            const Foot& f = feet_[size_t(gr.foot[i])];
            T u[2] = {footParameter<T>(gr.foot[i], 0, var), f.n > 1 ? footParameter<T>(gr.foot[i], 1, var) : T(0.0)};
            footPoint<T>(f.slot, var, u, P[i], Su[i], Sv[i]);
        } else {
            P[i] = g[size_t(i)].p;
        }
    }
    // Index of the end without a foot, or -1 when both ends have one; two feet are then treated as
    // two points. With a foot at end 0 only, other is 1 and c is 0.
    const int other = gr.foot[0] >= 0 ? (gr.foot[1] >= 0 ? -1 : 1) : 0;
    const int otherKind = other < 0 ? TESK_g_point : g[size_t(other)].kind;
    const int c = other < 0 ? 0 : 1 - other;   // the curved end when only one is
    const auto normality = [&](const Vec3<T>& n, int i) {
        if (gr.foot[i] < 0) return;
        const Foot& f = feet_[size_t(gr.foot[i])];
        // Dividing by the tangent's length makes the row independent of how fast the parameter
        // runs. The length is taken as a plain value, so it adds no derivative, and the floor of
        // 1e-12 avoids a division by zero where the tangent vanishes.
        const T scale = T(1.0 / std::max(1e-12, norm(values(Su[i]))));
        out.add(dot(n, Su[i]) * scale, false);
        // A surface gives two rows, one per tangent, and a curve gives one. This matches the
        // number of unknowns the foot brought in.
        if (f.n > 1) out.add(dot(n, Sv[i]) * T(1.0 / std::max(1e-12, norm(values(Sv[i])))), false);
    };
    const BondData& bd = gr.bond;
    switch (bd.kind) {
    case TESK_d_coincident:
        if (otherKind == TESK_g_point) { Residuals::equalPointRows(P[0], P[1], out); return true; }
        if (otherKind == TESK_g_plane) { out.add(dot(g[size_t(other)].d, P[c] - g[size_t(other)].p), false); return true; }
        if (otherKind == TESK_g_line) { Residuals::pointOnLineRows(P[c], g[size_t(other)].p, g[size_t(other)].d, out); return true; }
        return false;
    case TESK_d_distance: {
        T f;
        if (otherKind == TESK_g_point) {
            const Vec3<T> e = P[1] - P[0];
            f = Residuals::seededNorm(e, Vec3<double>(0, 0, 1));
            // The feet where the distance is extreme: the joining line is normal to the curve.
            normality(e, 0);
            normality(e, 1);
        } else if (otherKind == TESK_g_plane) {
            const Geometry<T>& pl = g[size_t(other)];
            const T sigma = dot(pl.d, P[c] - pl.p);
            // The side of the plane is chosen on the first evaluation and kept in the group, so
            // the sign cannot flip between iterations. With sigma = -5 and sense -1 the distance
            // is 5; crossing the plane later makes it negative.
            if (gr.choice.sense == 0) gr.choice.sense = Residuals::chooseSense(value(sigma), bd.halfSpace[other], 0, 0);
            f = T(gr.choice.sense) * sigma;
            normality(pl.d, c);
        } else {
            return false;
        }
        out.add(f - vT, false);
        // When the value is an unknown, the row above ties it to the geometry and this one ties it
        // to the number given. A rigid dimension or one with a free value leaves out the second
        // row.
        if (gr.valueVar >= 0 && !bd.rigid && !gr.freeValue) out.add(vT - T(bd.value), false);
        if (measured) *measured = f;
        return true;
    }
    case TESK_d_tangent:
        if (otherKind == TESK_g_plane) {   // touching the plane: on it, and its tangents in it
            out.add(dot(g[size_t(other)].d, P[c] - g[size_t(other)].p), false);
            normality(g[size_t(other)].d, c);
            return true;
        }
        // The foot must have one parameter, so this serves curves; a surface against a line falls
        // through to false.
        if (otherKind == TESK_g_line && feet_[size_t(gr.foot[c])].n == 1) {   // the line touches the curve
            Residuals::pointOnLineRows(P[c], g[size_t(other)].p, g[size_t(other)].d, out);
            const T scale = T(1.0 / std::max(1e-12, norm(values(Su[c]))));
            Residuals::parallelRows(g[size_t(other)].d, scale * Su[c], out);
            return true;
        }
        if (otherKind == TESK_g_circle && feet_[size_t(gr.foot[c])].n == 1) {
            // On the circle, in its plane, the tangent square to the radius there.
            const Geometry<T>& ci = g[size_t(other)];
            const Vec3<T> e = P[c] - ci.p;
            const T scale = T(1.0 / std::max(1e-12, norm(values(Su[c]))));
            out.add(dot(ci.d, e), false);
            out.add(Residuals::seededNorm(e, values(ci.d)) - ci.r, false);
            out.add(dot(ci.d, Su[c]) * scale, true);
            out.add(dot(e, Su[c]) * scale, false);
            return true;
        }
        if (other < 0 && feet_[size_t(gr.foot[0])].n == 1 && feet_[size_t(gr.foot[1])].n == 1) {
            // Two curves touching: one point, one tangent line.
            Residuals::equalPointRows(P[0], P[1], out);
            // Both tangents are scaled to unit length, so the parallel rows measure direction and
            // not the speed of either parameter.
            const T s0 = T(1.0 / std::max(1e-12, norm(values(Su[0]))));
            const T s1 = T(1.0 / std::max(1e-12, norm(values(Su[1]))));
            Residuals::parallelRows(s0 * Su[0], s1 * Su[1], out);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Rebuilds the group's unknowns as its fixed ones plus the control points that act at the foot's
// present parameter. When the foot crosses a knot another span acts, and a list left from before
// would name the wrong points. The group needs a valid splineFoot on a slot with a spline block.
void Evaluation::refreshSpan(Group& g) const
{
    const Foot& f = feet_[size_t(g.splineFoot)];
    const Slot& s = slots_[size_t(f.slot)];
    const GNode* n = s.node;
    const int p = n->curve.degree;
    const int span = SplineBasis::span(n->knots, p, n->curve.n_control_points, footParameter<double>(g.splineFoot, 0, PlainVar{&x_}));
    const int off = blocks_[size_t(s.block)].offset;
    g.vars = g.fixedVars;
    // Degree p has p + 1 acting points. For p = 3 and span 5 these are points 2 to 5, twelve
    // unknowns, the first at off + 6.
    for (int i = span - p; i <= span; ++i)
        for (int k = 0; k < 3; ++k) g.vars.push_back(off + 3 * i + k);
}

// Samples first because the refinement only finds the minimum near its start. The curve or surface
// may come close to the target in several places, and the grid chooses among them.
void Evaluation::project(int slot, const Vec3<double>& target, double out[2])
{
    // The parameters of the point of the geometry nearest the target: sampled, then refined.
    const Slot& s = slots_[size_t(slot)];
    const bool surface = isSurface(s.start.kind);
    const auto at = [&](double u, double v, Vec3<double>& S, Vec3<double>& Su, Vec3<double>& Sv) {
        const double uv[2] = {u, v};
        footPoint<double>(slot, PlainVar{nullptr}, uv, S, Su, Sv);
    };
    const auto bounded = [&](int k, double x) {
        // Periodic and unlimited parameters may run on freely; fillChanges brings periodic ones
        // back into their range when it reports them.
        if (s.periodic[k] || !std::isfinite(s.high[k] - s.low[k])) return x;
        return std::clamp(x, s.low[k], s.high[k]);
    };
    const int nu = 48, nv = surface && std::isfinite(s.high[1] - s.low[1]) ? 24 : 1;
    double best = std::numeric_limits<double>::infinity();
    // These starting values remain if no sample gives a comparable distance, as with NaN, since
    // the test against best is then false each time.
    out[0] = s.low[0];
    out[1] = surface && std::isfinite(s.low[1]) ? s.low[1] : 0.0;
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j <= nv; ++j) {
            // Both ends of the range are sampled. For a range of 0 to 2 pi, i = 12 of 48 gives pi
            // / 2.
            const double u = s.low[0] + (s.high[0] - s.low[0]) * i / nu;
            double v = nv > 1 ? s.low[1] + (s.high[1] - s.low[1]) * j / nv : 0.0;
            Vec3<double> S, Su, Sv;
            at(u, v, S, Su, Sv);
            if (surface && nv == 1 && dot(Sv, Sv) > 0) {   // open in v: the nearest v at once
                // The surface is straight in v here, so a single projection onto Sv reaches the
                // nearest v exactly; with Sv = (0,0,2) and the target 6 higher, v grows by 12 / 4
                // = 3.
                v += dot(target - S, Sv) / dot(Sv, Sv);
                at(u, v, S, Su, Sv);
            }
            const double dd = dot(target - S, target - S);
            // The strict comparison keeps the first of equal samples, so on a closed curve the
            // start wins over the end.
            if (dd < best) { best = dd; out[0] = u; out[1] = v; }
        }
    for (int it = 0; it < 30; ++it) {   // Gauss-Newton on the squared distance
        Vec3<double> S, Su, Sv;
        at(out[0], out[1], S, Su, Sv);
        const Vec3<double> e = target - S;
        double du = 0, dv = 0;
        if (surface) {
            const double a = dot(Su, Su), b = dot(Su, Sv), c = dot(Sv, Sv), det = a * c - b * b;
            // A determinant near zero means that the tangents are parallel or vanish. The step is
            // then undefined, and the best parameters so far are kept.
            if (!(std::fabs(det) > 1e-300)) break;
            du = (c * dot(Su, e) - b * dot(Sv, e)) / det;
            dv = (a * dot(Sv, e) - b * dot(Su, e)) / det;
        } else {
            if (!(dot(Su, Su) > 1e-300)) break;
            du = dot(Su, e) / dot(Su, Su);
        }
        out[0] = bounded(0, out[0] + du);
        if (surface) out[1] = bounded(1, out[1] + dv);
        // Tests the step before clamping. Where the nearest place lies beyond an end of the range,
        // the step stays large and the loop runs its full 30 rounds with the parameter held at
        // that end.
        if (std::fabs(du) + std::fabs(dv) < 1e-15) break;
    }
}

// Places the foot of end i (0 or 1) of a dimension and returns its index, or -1 when the geometry
// is unusable. The start comes from the earlier solution, else from the application's stored
// parameter, else from a projection; unknown asks for the parameters to be solved for.
int Evaluation::makeFoot(Group& g, int i, bool unknown, const Solution* solved)
{
    Foot f;
    f.slot = g.slots[size_t(i)];
    f.g = slots_[size_t(f.slot)].node;
    f.d = static_cast<DNode*>(g.node);
    f.n = isSurface(slots_[size_t(f.slot)].start.kind) ? 2 : 1;
    if (!slots_[size_t(f.slot)].ok) return -1;
    const auto& q = model_.qsm;
    void* d = g.node->owner;
    void* go = f.g->owner;
    bool have = false;
    if (solved) {   // after a solve: where the solve left it
        auto it = solved->help.find({f.g, g.node});
        if (it != solved->help.end() && it->second.hasParameter) {
            f.start[0] = it->second.parameter[0];
            f.start[1] = it->second.parameter[1];
            have = true;
        }
    }
    double first = 0;
    // A return of 0 means the application has a parameter stored. For a surface the pair is read
    // as well, and it replaces the first value only if both numbers are finite.
    if (!have && q.pos35_help_parameter_absent && q.pos35_help_parameter_absent(d, go, &first) == 0 && std::isfinite(first)) {
        f.start[0] = first;
        if (f.n > 1 && q.pos33_help_parameters) {
            double two[2] = {first, 0};
            q.pos33_help_parameters(two, d, go);
            if (std::isfinite(two[0]) && std::isfinite(two[1])) { f.start[0] = two[0]; f.start[1] = two[1]; }
        }
        have = true;
    }
    const int otherSlot = g.slots[size_t(1 - i)];
    if (!have || (!unknown && !solved && slots_[size_t(otherSlot)].start.kind == TESK_g_point)) {
        // A help point, else the other geometry's location: the nearest place is where it acts.
        // Judged outside a solve against a point, the foot is the point's nearest place.
        const bool toPoint = have || !g.bond.hasHelp[i];
        const Vec3<double> target = toPoint ? slots_[size_t(otherSlot)].start.p : Vec3<double>::from(g.bond.help[i]);
        project(f.slot, target, f.start);
    }
    // A fixed parameter node pins it.
    if (!pinnedRead_) {
        for (const PNode* p : model_.live<PNode>(TESK_node_p))
            if (p->fixed) pinned_.insert({p->d, p->g});
        pinnedRead_ = true;
    }
    // A pinned foot gets no block below, so footParameter returns its start throughout the solve.
    if (pinned_.count({f.d, f.g})) unknown = false;
    if (unknown) {
        Block b;
        // The block begins at the current end of the unknowns, so the offset must be read before
        // the weights are appended. One weight per parameter keeps weight_ in step with the
        // numbering.
        b.offset = int(weight_.size());
        b.size = f.n;
        // Marks the block as having no placement, so analyse leaves it out of the shared
        // translation and of the geometry statuses.
        b.scalar = true;
        blocks_.push_back(b);
        for (int k = 0; k < f.n; ++k) weight_.push_back(kFootWeight);
        f.var = b.offset;
    }
    feet_.push_back(f);
    // Keyed by dimension and geometry, the way analyse looks up the foot that a parameter node
    // names.
    footIndex_[{f.d, f.g}] = int(feet_.size()) - 1;
    return int(feet_.size()) - 1;
}

// The template bodies live in this source file, so other files can link only to the combinations
// listed here; a new one needs its own line. The dual footPoint is used by curvedRows above and is
// instantiated through it.
template double Evaluation::footParameter<double, PlainVar>(int, int, const PlainVar&) const;
template Dual Evaluation::footParameter<Dual, DualVar>(int, int, const DualVar&) const;
template void Evaluation::footPoint<double, PlainVar>(int, const PlainVar&, const double*, Vec3<double>&, Vec3<double>&,
                                                      Vec3<double>&) const;
template bool Evaluation::curvedRows<double, PlainVar>(Group&, const std::vector<Geometry<double>>&, const PlainVar&,
                                                       const double&, Rows<double>&, double*) const;
template bool Evaluation::curvedRows<Dual, DualVar>(Group&, const std::vector<Geometry<Dual>>&, const DualVar&,
                                                    const Dual&, Rows<Dual>&, Dual*) const;

} // namespace TESK150101
