// The rows of every dimension kind, written once on a scalar type: plain values, or exact
// derivatives on Dual.
#include "Evaluation.h"

#include "DerivativeWindow.h"

#include <cmath>
#include <type_traits>

namespace TESK150101 {

namespace {

// A Dual on a few local unknowns written into a window: local j goes to at[j] (-1: not in it).
Dual spread(const Dual& d, const int* at, int local, int width)
{
    Dual out(d.v);
    if (d.n == 0) return out;   // a constant stays one
    // From here the derivatives are indexed by window position. With at = {2, -1}, width 3 and
    // local derivatives {5, 7}, the result is {0, 0, 5}: the 7 belongs to an unknown outside this
    // window and is dropped.
    out.n = width;
    for (int i = 0; i < width; ++i) out.g[size_t(i)] = 0;
    for (int j = 0; j < local && j < d.n; ++j)
        if (at[j] >= 0) out.g[size_t(at[j])] = d.g[size_t(j)];
    return out;
}

// d(R v)/dw_j for R v = v + a w x v + b w x (w x v), a and b functions of |w|^2 with
// derivatives da and db with respect to it: the chain rule Dual would follow, written out.
void turnDerivative(const Vec3<double>& w, const Vec3<double>& v, double a, double b, double da, double db, Vec3<double> out[3])
{
    const Vec3<double> wv = cross(w, v), wwv = cross(w, wv);
    // The derivative of |w|^2 with respect to w_j is 2 w_j, which is where the factors on da and
    // db come from. At w = 0 only a * (e x v) remains: with a = 1, v along x and j = 2 that is
    // (0,1,0).
    const double wj[3] = {w.x, w.y, w.z};
    for (int j = 0; j < 3; ++j) {
        const Vec3<double> e(j == 0 ? 1.0 : 0.0, j == 1 ? 1.0 : 0.0, j == 2 ? 1.0 : 0.0);
        const Vec3<double> ev = cross(e, v);
        out[j] = (2 * wj[j] * da) * wv + a * ev + (2 * wj[j] * db) * wwv + b * (cross(e, wv) + cross(w, ev));
    }
}

} // namespace

// Gives the same geometry as placeOn for a slot on a rigid block, with the derivatives taken from
// formulas instead of running Dual through the rotation. The slot must have a non-spline block,
// and a change to the formula in placeOn must be matched here. vars holds global indices, and
// derivative j belongs to vars[j].
Geometry<Dual> Evaluation::placeRigid(int slot, const Eigen::VectorXd& x, const int* vars, int n) const
{
    // Values exactly as on doubles; derivatives on the few local unknowns, written out.
    const Slot& s = slots_[size_t(slot)];
    const Block& b = blocks_[size_t(s.block)];
    // The values come from placeOn itself, so plain and Dual passes cannot drift apart in
    // rounding.
    const Geometry<double> v = placeOn<double>(slot, PlainVar{&x});
    const auto local = [&](int global) {
        for (int j = 0; j < n; ++j)
            if (vars[j] == global) return j;
        return -1;
    };
    Geometry<Dual> g;
    g.kind = v.kind;
    const auto constant = [&](Dual& out, double value) { out = Dual(value); };
    // Leaving n at 0 for untouched numbers lets spread return them early as constants.
    const auto touch = [&](Dual& out) -> Dual& {   // a constant until something moves it
        if (out.n == 0) {
            out.n = n;
            for (int j = 0; j < n; ++j) out.g[size_t(j)] = 0;
        }
        return out;
    };
    const auto vec = [&](Vec3<Dual>& out, const Vec3<double>& value) {
        constant(out.x, value.x);
        constant(out.y, value.y);
        constant(out.z, value.z);
    };
    vec(g.p, v.p);
    vec(g.d, v.d);
    vec(g.u, v.u);
    constant(g.r, v.r);
    constant(g.rm, v.rm);
    constant(g.a, v.a);
    const auto add = [&](Vec3<Dual>& out, int j, const Vec3<double>& dv) {
        if (j < 0) return;
        touch(out.x).g[size_t(j)] += dv.x;
        touch(out.y).g[size_t(j)] += dv.y;
        touch(out.z).g[size_t(j)] += dv.z;
    };
    const Vec3<double> w(x(b.offset), x(b.offset + 1), x(b.offset + 2));
    const double th2 = dot(w, w);
    // ca is sin(th)/th and cb is (1 - cos(th))/th^2; da and db are their derivatives with respect
    // to th^2, not th. The closed forms divide by zero at no rotation, which is the starting
    // state, so below an angle of 1e-4 the series is used. At zero it gives 1, 1/2, -1/6 and
    // -1/24.
    double ca, cb, da, db;
    if (th2 < 1e-8) {   // the series Rotation takes there
        ca = 1.0 - th2 * (1.0 / 6.0) + th2 * th2 * (1.0 / 120.0);
        cb = 0.5 - th2 * (1.0 / 24.0) + th2 * th2 * (1.0 / 720.0);
        da = -1.0 / 6.0 + 2 * th2 * (1.0 / 120.0);
        db = -1.0 / 24.0 + 2 * th2 * (1.0 / 720.0);
    } else {
        const double th = std::sqrt(th2), sn = std::sin(th), cs = std::cos(th);
        ca = sn / th;
        cb = (1.0 - cs) / th2;
        // The factor 0.5 / th is the derivative of th with respect to th^2.
        da = (cs * th - sn) / th2 * (0.5 / th);
        db = (sn * (0.5 / th) * th2 - (1.0 - cs)) / (th2 * th2);
    }
    Vec3<double> turn[3];
    int wl[3], tl[3];
    for (int k = 0; k < 3; ++k) {
        // A rigid block's unknowns are laid out as three for the rotation vector, then three for
        // the translation.
        wl[k] = local(b.offset + k);
        tl[k] = local(b.offset + 3 + k);
    }
    // The position turns about the pivot, so its arm is start.p - pivot. The directions d and u
    // turn as they are and do not depend on the translation, so they get no tl terms.
    turnDerivative(w, s.start.p - b.pivot, ca, cb, da, db, turn);
    for (int k = 0; k < 3; ++k) {
        add(g.p, wl[k], turn[k]);
        add(g.p, tl[k], Vec3<double>(k == 0 ? 1.0 : 0.0, k == 1 ? 1.0 : 0.0, k == 2 ? 1.0 : 0.0));
    }
    turnDerivative(w, s.start.d, ca, cb, da, db, turn);
    for (int k = 0; k < 3; ++k) add(g.d, wl[k], turn[k]);
    turnDerivative(w, s.start.u, ca, cb, da, db, turn);
    for (int k = 0; k < 3; ++k) add(g.u, wl[k], turn[k]);
    Dual* shape[3] = {&g.r, &g.rm, &g.a};
    for (int k = 0; k < 3; ++k) {
        // placeOn adds these unknowns directly to the radius, minor radius and half angle, so the
        // derivative is exactly 1.
        const int j = local(s.shared[k] >= 0 ? s.shared[k] : s.shape[k]);
        if ((s.shared[k] >= 0 || s.shape[k] >= 0) && j >= 0) touch(*shape[k]).g[size_t(j)] += 1;
    }
    return g;
}

// Places a slot's geometry at the given unknowns and caches the result per pass. The Dual cache is
// kept on the slot's own few unknowns and not on the window, so when a wide group is
// differentiated window by window, only the spreading is repeated.
template <class T, class Var>
Geometry<T> Evaluation::place(int slot, const Var& var) const
{
    if constexpr (std::is_same_v<Var, PlainVar>) {
        // Within one plain pass (every row at one x) a geometry is placed once.
        if (var.pass <= 0) return placeOn<T>(slot, var);
        // The pass number is the only key of the cache, so it must change whenever x does;
        // otherwise a placement from the old x is returned.
        if (plainPlaced_.size() < slots_.size()) plainPlaced_.resize(slots_.size());
        PlacedPlain& p = plainPlaced_[size_t(slot)];
        if (p.pass != var.pass) {
            p.g = placeOn<T>(slot, var);
            p.pass = var.pass;
        }
        return p.g;
    } else if constexpr (!std::is_same_v<Var, DualVar>) {
        return placeOn<T>(slot, var);
    } else {
        const Slot& s = slots_[size_t(slot)];
        Placed local;
        Placed* p = &local;
        if (var.pass > 0) {
            if (placed_.size() < slots_.size()) placed_.resize(slots_.size());
            // The pointer is taken after the resize, which may move the elements.
            p = &placed_[size_t(slot)];
        }
        if (p->pass != var.pass || var.pass <= 0) {
            // The unknowns it reads: shared shape values, then its block's.
            p->n = 0;
            // The order in which vars is filled fixes the local derivative indices. At most 3
            // shared, 6 block and 3 shape unknowns are listed, which is the 12 that the array at
            // below can hold.
            for (int k = 0; k < 3; ++k)
                if (s.shared[k] >= 0) p->vars[p->n++] = s.shared[k];
            if (s.block >= 0 && !blocks_[size_t(s.block)].spline) {
                const Block& b = blocks_[size_t(s.block)];
                for (int k = 0; k < 6; ++k) p->vars[p->n++] = b.offset + k;
                for (int k = 0; k < 3; ++k)
                    if (s.shape[k] >= 0) p->vars[p->n++] = s.shape[k];
            }
            // Slots without a rigid block depend on shared values at most, so the general code on
            // Dual is enough for them.
            p->g = s.block >= 0 && !blocks_[size_t(s.block)].spline ? placeRigid(slot, *var.x, p->vars, p->n)
                                                                    : placeOn<Dual>(slot, LocalVar{var.x, p->vars, p->n});
            p->pass = var.pass;
        }
        int at[12];
        const size_t end = var.end();
        for (int j = 0; j < p->n; ++j) {
            at[j] = -1;
            // The window is the slice of var.vars from first to end. With first = 6, an unknown
            // found at index 8 gets window position 2; one outside the slice keeps -1 and spread
            // ignores it.
            for (size_t i = var.first; i < end; ++i)
                if ((*var.vars)[i] == p->vars[j]) { at[j] = int(i - var.first); break; }
        }
        const int width = int(end - var.first);
        Geometry<Dual> g;
        g.kind = p->g.kind;
        // The two tables must list the same fields in the same order, since entry k of one is
        // written from entry k of the other.
        Dual* to[12] = {&g.p.x, &g.p.y, &g.p.z, &g.d.x, &g.d.y, &g.d.z, &g.u.x, &g.u.y, &g.u.z, &g.r, &g.rm, &g.a};
        const Dual* from[12] = {&p->g.p.x, &p->g.p.y, &p->g.p.z, &p->g.d.x, &p->g.d.y, &p->g.d.z,
                                &p->g.u.x, &p->g.u.y, &p->g.u.z, &p->g.r, &p->g.rm, &p->g.a};
        for (int k = 0; k < 12; ++k) *to[k] = spread(*from[k], at, p->n, width);
        return g;
    }
}

// The defining formula for a placement: the start geometry, then shared values, then the block's
// rigid motion, then the slot's own shape changes. With all unknowns at zero it gives back the
// start, apart from shared values, which begin at sharedStart.
template <class T, class Var>
Geometry<T> Evaluation::placeOn(int slot, const Var& var) const
{
    const Slot& s = slots_[size_t(slot)];
    Geometry<T> g = Geometry<T>::from(s.start);
    // A shared value replaces the slot's own start value instead of adding to it, so slots that
    // use the same unknown with the same sharedStart get exactly equal values.
    if (s.shared[0] >= 0) g.r = T(s.sharedStart[0]) + var(s.shared[0]);
    if (s.shared[1] >= 0) g.rm = T(s.sharedStart[1]) + var(s.shared[1]);
    if (s.shared[2] >= 0) g.a = T(s.sharedStart[2]) + var(s.shared[2]);
    if (s.block < 0 || blocks_[size_t(s.block)].spline) return g;   // a spline is placed by its control points
    const Block& b = blocks_[size_t(s.block)];
    const Vec3<T> w(var(b.offset), var(b.offset + 1), var(b.offset + 2));
    const Vec3<T> t(var(b.offset + 3), var(b.offset + 4), var(b.offset + 5));
    const Vec3<T> c = Vec3<T>::from(b.pivot);
    const Rotation<T> R(w);
    // The turn is about the block's pivot and the translation follows. With start (3,0,0), pivot
    // (1,0,0), a quarter turn about z and t = (0,0,5), the arm (2,0,0) becomes (0,2,0) and the
    // point lands at (1,2,5).
    g.p = R(Vec3<T>::from(s.start.p) - c) + c + t;
    g.d = R(Vec3<T>::from(s.start.d));
    g.u = R(Vec3<T>::from(s.start.u));
    if (s.shape[0] >= 0) g.r = g.r + var(s.shape[0]);
    if (s.shape[1] >= 0) g.rm = g.rm + var(s.shape[1]);
    if (s.shape[2] >= 0) g.a = g.a + var(s.shape[2]);
    return g;
}

// Adds the residual rows of one group, each zero when its condition holds, and returns false when
// the geometries do not fit the kind. The flag given with each row marks it as angular, which
// linearise uses to scale it. Groups that act directly on unknowns are handled first, and
// geometries are placed only after them.
template <class T, class Var>
bool Evaluation::groupRows(Group& gr, const Var& var, Rows<T>& out, T* measured) const
{
    if (gr.drag) {
        // A drag pulls the six unknowns of one block towards a wanted turn and translation, so its
        // first slot must belong to a rigid block.
        const Block& b = blocks_[size_t(slots_[size_t(gr.slots[0])].block)];
        for (int k = 0; k < 3; ++k) out.add(var(b.offset + k) - T(drag_w_(k)), true);
        for (int k = 0; k < 3; ++k) out.add(var(b.offset + 3 + k) - T(drag_t_(k)), false);
        return true;
    }
    const BondData& bd = gr.bond;
    const bool lock = bd.kind == TESK_d_lock_whole || bd.kind == TESK_d_lock_centre || bd.kind == TESK_d_lock_direction ||
                      bd.kind == kRuleTranslate;
    if (lock && gr.slots.size() == 1 && slots_[size_t(gr.slots[0])].start.kind == TESK_g_set) {
        // A locked set keeps its rigid transform: rotation, pivot, or both at the start.
        const Slot& s = slots_[size_t(gr.slots[0])];
        const int off = s.block >= 0 ? blocks_[size_t(s.block)].offset : -1;
        // A set without a block still yields its rows, as constant zeros, so the number of rows
        // does not depend on whether it can move.
        const auto x = [&](int k) { return off < 0 ? T(0.0) : var(off + k); };
        if (bd.kind != TESK_d_lock_centre)
            for (int k = 0; k < 3; ++k) out.add(x(k), true);
        if (bd.kind == kRuleTranslate) {   // the translation stays along the direction
            const Vec3<T> t(x(3), x(4), x(5));
            // The line runs through the origin because t is a change: zero translation must
            // satisfy the rule.
            Residuals::pointOnLineRows(t, Vec3<T>(), Vec3<T>::from(normalised(gr.ruleDirection)), out);
        } else if (bd.kind != TESK_d_lock_direction) {
            for (int k = 3; k < 6; ++k) out.add(x(k), false);
        }
        return true;
    }
    if (bd.kind == kRuleTranslate || bd.kind == kRuleRelativeAngle) {
        if (gr.slots.size() != 1) return false;
        const Geometry<double>& st = slots_[size_t(gr.slots[0])].start;
        const Geometry<T> g = place<T>(gr.slots[0], var);
        const Vec3<T> dir = Vec3<T>::from(normalised(gr.ruleDirection));
        if (bd.kind == kRuleRelativeAngle) {
            if (!hasDirection(st.kind)) return false;
            // Only the component of d along the rule direction is held at its start value, so the
            // geometry may still turn about that direction.
            out.add(dot(g.d, dir) - T(dot(st.d, normalised(gr.ruleDirection))), true);
            return true;
        }
        // Direction is held at the start and the position may slide along the line through its
        // start point, which together leave pure translation.
        Residuals::observables(g, st, Residuals::Direction, out);
        Residuals::pointOnLineRows(g.p, Vec3<T>::from(st.p), dir, out);
        return true;
    }
    // With a value variable the dimension's value is itself an unknown, counted from its start;
    // otherwise it is the constant from the bond.
    const T vT = gr.valueVar >= 0 ? T(scalarStart(gr.valueVar)) + var(gr.valueVar) : T(bd.value);
    if (gr.special == 4) {   // a pattern step or shared distance held at the value
        // The step of a pattern that is not linear is an angle, hence the negated flag.
        out.add(vT - T(bd.value), !gr.linearPattern);
        if (measured) *measured = vT;
        return true;
    }
    if (gr.special == 5) {   // sum of coefficient * variable + constant
        const ENode* e = static_cast<const ENode*>(gr.node);
        T sum(e->hasConstant ? e->constant : model_.qsm.pos75_e_constant ? model_.qsm.pos75_e_constant(e->owner) : 0.0);
        for (const auto& t : e->terms) {
            // A coefficient object is read through the application's callback at each evaluation;
            // without that callback the term counts as zero.
            const double c = t.coefficientObject
                                 ? (model_.qsm.pos77_coefficient_value ? model_.qsm.pos77_coefficient_value(nullptr, nullptr, t.coefficientObject) : 0.0)
                                 : t.coefficient;
            const int v = scalarOf(t.v);
            sum = sum + T(c) * (T(scalarStart(v)) + var(v));
        }
        out.add(sum, false);
        if (measured) *measured = sum;
        // Constants and coefficients may come from callbacks, so a sum that is not finite is
        // reported as failure.
        return std::isfinite(value(sum));
    }
    if (gr.special == 6) {   // two dimensions acting at one parameter
        // The count comes from the first foot, so the second must have at least as many
        // parameters.
        for (int k = 0; k < feet_[size_t(gr.foot[0])].n; ++k)
            out.add(footParameter<T>(gr.foot[1], k, var) - footParameter<T>(gr.foot[0], k, var), false);
        return true;
    }
    std::vector<Geometry<T>> g;
    g.reserve(gr.slots.size());   // a placement on Dual is large: never moved twice
    for (int s : gr.slots) g.push_back(place<T>(s, var));
    // Once either side has a foot, all rows come from curvedRows and the switch below is not
    // reached.
    if (gr.foot[0] >= 0 || gr.foot[1] >= 0) return curvedRows(gr, g, var, vT, out, measured);
    if (gr.special == 1 || gr.special == 2) {
        if (g.size() != 2) return false;
        Geometry<T> moved = g[0];
        if (gr.special == 1) {   // n steps of the pattern from the first geometry
            const Geometry<T> base = place<T>(gr.extra, var);
            if (!hasDirection(base.kind)) return false;
            // With 3 steps and a value of 10 the first geometry is moved by 30 along the axis; the
            // same product is the angle of a circular pattern.
            const T amount = T(double(gr.steps)) * vT;
            if (gr.linearPattern) {
                moved.p = moved.p + amount * base.d;
            } else {   // a step turns backwards about the axis, right-handed
                const Vec3<T> w = (-amount) * base.d;
                // The axis passes through base.p, so the point is turned relative to it, while the
                // directions need no offset.
                moved.p = base.p + rotate(w, moved.p - base.p);
                moved.d = rotate(w, moved.d);
                moved.u = rotate(w, moved.u);
            }
        } else {                 // the relative transform: its start, then its own change
            const Slot& rs = slots_[size_t(gr.extra)];
            // M is read row by row: entries 3, 7 and 11 are the translation. Directions use h = 0
            // and so are turned but never shifted.
            const double* M = rs.rt0.data();
            const auto apply0 = [M](const Vec3<T>& x, bool point) {
                const T h = point ? T(1.0) : T(0.0);
                return Vec3<T>(T(M[0]) * x.x + T(M[1]) * x.y + T(M[2]) * x.z + h * T(M[3]),
                               T(M[4]) * x.x + T(M[5]) * x.y + T(M[6]) * x.z + h * T(M[7]),
                               T(M[8]) * x.x + T(M[9]) * x.y + T(M[10]) * x.z + h * T(M[11]));
            };
            Vec3<T> w, t;
            if (rs.block >= 0) {
                const int off = blocks_[size_t(rs.block)].offset;
                w = Vec3<T>(var(off), var(off + 1), var(off + 2));
                t = Vec3<T>(var(off + 3), var(off + 4), var(off + 5));
            }
            // This change turns about the origin, not about a block's pivot as in placeOn, and is
            // applied after the start transform.
            moved.p = rotate(w, apply0(moved.p, true)) + t;
            moved.d = rotate(w, apply0(moved.d, false));
            moved.u = rotate(w, apply0(moved.u, false));
        }
        return Residuals::coincident(moved, g[1], out);
    }
    T f{};
    bool ok = false;
    // Adds the measured value minus the wanted one. When the value is an unknown, a second row
    // ties that unknown to the bond's value. It has to stay last, since linearise takes the last
    // row as the drive.
    const auto valueRow = [&](bool angular) {
        out.add(f - vT, angular);
        if (gr.valueVar >= 0 && !bd.rigid && !gr.freeValue && gr.special != 3) out.add(vT - T(bd.value), angular);   // the drive
        if (measured) *measured = f;
    };
    // The plain number is for choosing between cases; the rows themselves use vT so that its
    // derivatives are kept.
    const double v = value(vT);
    switch (bd.kind) {
    case TESK_d_distance: {
        if (g.size() != 2) return false;
        Geometry<T> dir;
        if (gr.directed >= 0) dir = place<T>(gr.directed, var);
        ok = Residuals::distance(g[0], g[1], 0, 1, gr.directed >= 0 ? &dir : nullptr, bd.halfSpace, bd.dimensionTo,
                                 gr.choice, out, f);
        // f is filled in by Residuals::distance, so the value row may be added only after it
        // succeeds.
        if (ok) valueRow(false);
        return ok;
    }
    case TESK_d_angle: {
        if (g.size() != 2 && g.size() != 3) return false;
        Geometry<T> ref;
        // A reference direction gives the angle a sign; it comes from the bond's planar reference
        // first, or else from the third geometry.
        const bool planar = gr.reference >= 0 || g.size() == 3;
        if (gr.reference >= 0) ref = place<T>(gr.reference, var);
        else if (g.size() == 3) ref = g[2];
        if (!Residuals::angle(g[0], g[1], planar ? &ref : nullptr, f)) return false;
        if (measured) *measured = f;
        if (planar) {
            // The shift takes out whole turns so the solver goes the short way round. With f = 3.1
            // and v = -3.1 the difference 6.2 becomes 6.2 - 2 pi, about -0.083. The shift is a
            // plain constant, so the row's derivatives are unchanged.
            const double shift = Residuals::wrap(value(f) - v) - (value(f) - v);
            out.add(f - vT + T(shift), true);
        } else if (std::fabs(v) < 1e-12 || std::fabs(v - M_PI) < 1e-12) {
            // An unsigned angle has no usable derivative at 0 or pi, where the directions are
            // parallel, so the condition is put on the directions themselves.
            Residuals::parallelRows(g[0].d, g[1].d, out);
        } else {
            out.add(f - vT, true);
        }
        return true;
    }
    // In these one-line cases the size test comes first, so no geometry is indexed unless it was
    // placed.
    case TESK_d_concentric: return g.size() == 2 && Residuals::concentric(g[0], g[1], out);
    case TESK_d_parallel: return g.size() == 2 && Residuals::parallel(g[0], g[1], false, out);
    case TESK_d_perpendicular: return g.size() == 2 && Residuals::parallel(g[0], g[1], true, out);
    case TESK_d_coincident: return g.size() == 2 && Residuals::coincident(g[0], g[1], out);
    case TESK_d_tangent: return g.size() == 2 && Residuals::tangent(g[0], g[1], bd, 0, 1, gr.choice, out);
    case TESK_d_equal_radius: {
        if (g.size() != 2 || !hasRadius(g[0].kind) || !hasRadius(g[1].kind)) return false;
        // The minor radius is compared only when the bond asks for it and the geometry has one;
        // otherwise r is used. A torus can thus match a circle by either of its radii.
        const T a = bd.minorRadius[0] && hasMinorRadius(g[0].kind) ? g[0].rm : g[0].r;
        const T b = bd.minorRadius[1] && hasMinorRadius(g[1].kind) ? g[1].rm : g[1].r;
        out.add(b - a, false);
        return true;
    }
    case TESK_d_equal_half_angle:
        if (g.size() != 2 || g[0].kind != TESK_g_cone || g[1].kind != TESK_g_cone) return false;
        out.add(g[1].a - g[0].a, true);
        return true;
    case TESK_d_coincident_with_spine: {   // a circle on a torus's spine: its centre, plane and major radius
        if (g.size() != 2) return false;
        // The circle and the torus may come in either order.
        const bool first = g[0].kind == TESK_g_circle;
        const Geometry<T>& c = first ? g[0] : g[1];
        const Geometry<T>& t = first ? g[1] : g[0];
        if (c.kind != TESK_g_circle || t.kind != TESK_g_torus) return false;
        Residuals::equalPointRows(t.p, c.p, out);
        Residuals::parallelRows(t.d, c.d, out);
        out.add(c.r - t.r, false);
        return true;
    }
    case TESK_d_midpoint: return g.size() == 3 && Residuals::midpoint(g[0], g[1], g[2], out);
    case TESK_d_symmetric: return g.size() == 3 && Residuals::symmetric(g[0], g[1], g[2], out);
    case TESK_d_radius:
    case TESK_d_major_radius:
        if (g.size() != 1 || !hasRadius(g[0].kind)) return false;
        f = g[0].r; valueRow(false);
        return true;
    case TESK_d_minor_radius:
        if (g.size() != 1 || !hasMinorRadius(g[0].kind)) return false;
        f = g[0].rm; valueRow(false);
        return true;
    case TESK_d_half_angle:
        if (g.size() != 1 || !hasHalfAngle(g[0].kind)) return false;
        f = g[0].a; valueRow(true);
        return true;
    case TESK_d_lock_whole:
    case TESK_d_lock_centre:
    case TESK_d_lock_direction: {
        if (g.size() != 1) return false;
        const auto part = bd.kind == TESK_d_lock_whole ? Residuals::Whole
                        : bd.kind == TESK_d_lock_centre ? Residuals::Centre : Residuals::Direction;
        Residuals::observables(g[0], slots_[size_t(gr.slots[0])].start, part, out);
        // A geometry may have nothing to hold for the part asked, and then the lock is reported as
        // not formed. The test works only if out was empty on entry.
        return !out.value.empty();
    }
    default:
        return false;
    }
}

// Adds rows that tell how a slot's geometry departs from its state at x_. A set has no shape of
// its own, so it gives the rows of its members one after another, through nested sets too.
template <class T, class Var>
void Evaluation::slotObservables(int slot, const Var& var, Rows<T>& out) const
{
    const Slot& s = slots_[size_t(slot)];
    if (!s.node->members.empty()) {
        for (GNode* m : s.node->members) {
            auto it = slotIndex_.find(m);
            // Members without a usable slot are left out and the rest still count.
            if (it != slotIndex_.end() && slots_[size_t(it->second)].ok) slotObservables(it->second, var, out);
        }
        return;
    }
    if (!s.ok || s.start.kind < 0) return;
    if (s.block >= 0 && blocks_[size_t(s.block)].spline) {   // a spline's shape is its control points
        const Block& b = blocks_[size_t(s.block)];
        // At x_ these rows are zero with a derivative of 1 each, so any change of a control point
        // shows.
        for (int k = 0; k < b.size; ++k) out.add(var(b.offset + k) - T(x_(b.offset + k)), false);
        return;
    }
    // The reference is placed at the same x_ as the derivatives are taken, so the rows measure
    // change from there and not from the start.
    Geometry<double> ref = place<double>(slot, PlainVar{&x_});
    ref.kind = s.start.kind;
    Residuals::observables(place<T>(slot, var), ref, Residuals::Whole, out);
}

// The templates are defined in this source file, so other sources can link only against the pairs
// named here. Using another scalar or variable type elsewhere needs its own line.
template Geometry<double> Evaluation::place<double, PlainVar>(int, const PlainVar&) const;
template Geometry<Dual> Evaluation::place<Dual, DualVar>(int, const DualVar&) const;
template bool Evaluation::groupRows<double, PlainVar>(Group&, const PlainVar&, Rows<double>&, double*) const;
template bool Evaluation::groupRows<Dual, DualVar>(Group&, const DualVar&, Rows<Dual>&, Dual*) const;
template void Evaluation::slotObservables<Dual, DualVar>(int, const DualVar&, Rows<Dual>&) const;

} // namespace TESK150101
