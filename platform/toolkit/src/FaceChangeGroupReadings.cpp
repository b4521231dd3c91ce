// How the reshape of free-form patches reads the faces about a group: normals at the group's
// corners, the rigid motion of a round made again, and corners torn by their faces' motions.
#include "FaceChangeGroupReadings.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <GeomLProp_SLProps.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace kwm::facechange {

namespace {

// Steps of the search held within the bounds: each of Newton's kind along what the bounds leave
// free.
constexpr int kBoundedSteps = 20;

// A surface's parameter box, and which of its parameters it holds within it (not periodic, both
// ends finite).
struct Box {
    double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
    bool holdU = false, holdV = false;

    explicit Box(const Handle(Geom_Surface) &s)
    {
        s->Bounds(u0, u1, v0, v1);
        holdU = !s->IsUPeriodic() && !Precision::IsInfinite(u0) && !Precision::IsInfinite(u1);
        holdV = !s->IsVPeriodic() && !Precision::IsInfinite(v0) && !Precision::IsInfinite(v1);
    }
    bool Within(double a, double b) const
    {
        return (!holdU || (a >= u0 && a <= u1)) && (!holdV || (b >= v0 && b <= v1));
    }
};

// Newton's steps from (u, v) taken into the box, a parameter on its bound held there while the
// distance falls outwards across it (the other going on along the bound). Where the distance's
// second derivatives give no least (a wild end span), the steps by the surface's own metric. True
// where they settle, with the point, its normal and its parameters.
bool StepsWithin(const Handle(Geom_Surface) &s, const Box &box, const gp_Pnt &p, double &u, double &v, gp_Pnt &q,
                 gp_Dir &n)
{
    double a = box.holdU ? std::clamp(u, box.u0, box.u1) : u;
    double b = box.holdV ? std::clamp(v, box.v0, box.v1) : v;
    for (int k = 0; k < kBoundedSteps; ++k) {
        gp_Pnt x;
        gp_Vec su, sv, suu, svv, suv;
        s->D2(a, b, x, su, sv, suu, svv, suv);
        const gp_Vec r(p, x);
        const double fu = r.Dot(su), fv = r.Dot(sv); // the half square distance's gradient
        const bool heldU = box.holdU && ((a <= box.u0 && fu > 0) || (a >= box.u1 && fu < 0));
        const bool heldV = box.holdV && ((b <= box.v0 && fv > 0) || (b >= box.v1 && fv < 0));
        double guu = su.Dot(su) + r.Dot(suu), guv = su.Dot(sv) + r.Dot(suv), gvv = sv.Dot(sv) + r.Dot(svv);
        if (guu <= 0 || gvv <= 0 || guu * gvv - guv * guv <= 0) {
            guu = su.Dot(su);
            guv = su.Dot(sv);
            gvv = sv.Dot(sv);
        }
        double du = 0, dv = 0;
        if (heldU && heldV) {
            // A corner of the domain the distance falls away from both ways.
        } else if (heldU) {
            dv = gvv > 0 ? -fv / gvv : 0;
        } else if (heldV) {
            du = guu > 0 ? -fu / guu : 0;
        } else if (const double det = guu * gvv - guv * guv; det > 1e-300) {
            du = -(gvv * fu - guv * fv) / det;
            dv = -(guu * fv - guv * fu) / det;
        }
        const double na = box.holdU ? std::clamp(a + du, box.u0, box.u1) : a + du;
        const double nb = box.holdV ? std::clamp(b + dv, box.v0, box.v1) : b + dv;
        const double moved = std::abs(na - a) * su.Magnitude() + std::abs(nb - b) * sv.Magnitude();
        a = na;
        b = nb;
        if (moved < 1e-13 * (1 + p.XYZ().Modulus())) {
            s->D1(a, b, q, su, sv);
            const gp_Vec m = su.Crossed(sv);
            if (m.Magnitude() <= 1e-300)
                return false;
            n = gp_Dir(m);
            u = a;
            v = b;
            return true;
        }
    }
    return false;
}

// The nearest point within the box: the whole surface's search, or the steps held within it from
// (u, v) where they settle nearer. Past a bounded surface's edge the search finds no foot there
// and may answer a corner of the domain far off; the steps slide along the edge to its foot.
bool NearestInBox(const Handle(Geom_Surface) &s, const Box &box, const gp_Pnt &p, double &u, double &v, gp_Pnt &q,
                  gp_Dir &n)
{
    double a = u, b = v;
    const bool searched = Project(s, p, q, &a, &b) && NormalAt(s, q, n);
    if (box.holdU || box.holdV) {
        double c = u, d = v;
        gp_Pnt x;
        gp_Dir m;
        if (StepsWithin(s, box, p, c, d, x, m) && (!searched || x.Distance(p) < q.Distance(p))) {
            q = x;
            n = m;
            u = c;
            v = d;
            return true;
        }
    }
    if (!searched)
        return false;
    u = a;
    v = b;
    return true;
}

} // namespace

bool Nearest(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n)
{
    const double u0 = u, v0 = v;
    for (int k = 0; k < 12; ++k) {
        gp_Pnt x;
        gp_Vec su, sv, suu, svv, suv;
        s->D2(u, v, x, su, sv, suu, svv, suv);
        const gp_Vec r(p, x);
        const double a = su.Dot(su) + r.Dot(suu), b = su.Dot(sv) + r.Dot(suv), c = sv.Dot(sv) + r.Dot(svv);
        const double det = a * c - b * b;
        if (!(std::abs(det) > 1e-300))
            break;
        const double du = -(c * r.Dot(su) - b * r.Dot(sv)) / det, dv = -(a * r.Dot(sv) - b * r.Dot(su)) / det;
        u += du;
        v += dv;
        if (std::abs(du) * su.Magnitude() + std::abs(dv) * sv.Magnitude() < 1e-13 * (1 + p.XYZ().Modulus())) {
            // Settled where the distance is no least (the far side of a cylinder, from a start
            // an earlier sample left across it): the whole surface is searched.
            if (a <= 0 || det <= 0)
                break;
            s->D1(u, v, q, su, sv);
            const gp_Vec m = su.Crossed(sv);
            if (m.Magnitude() > 1e-300) {
                n = gp_Dir(m);
                return true;
            }
            break;
        }
    }
    // Unsettled (past a bounded surface's end its polynomial may run off, and the steps with it):
    // the nearest point within the bounds, from the start.
    u = u0;
    v = v0;
    return NearestInBox(s, Box(s), p, u, v, q, n);
}

bool NearestWithin(const Handle(Geom_Surface) &s, const gp_Pnt &p, double &u, double &v, gp_Pnt &q, gp_Dir &n)
{
    const Box box(s);
    double a = u, b = v;
    if (!Nearest(s, p, a, b, q, n))
        return false;
    if (box.Within(a, b)) {
        u = a;
        v = b;
        return true;
    }
    // Past a bound: from there, the steps held within the bounds.
    if (StepsWithin(s, box, p, a, b, q, n)) {
        u = a;
        v = b;
        return true;
    }
    // Unsettled: the whole surface searched, within its bounds.
    if (!Project(s, p, q, &a, &b) || !NormalAt(s, q, n))
        return false;
    u = a;
    v = b;
    return true;
}

bool NormalAtVertex(const TopoDS_Face &face, const Handle(Geom_Surface) &surface, const TopoDS_Vertex &vertex,
                    gp_Dir &n)
{
    try {
        const gp_Pnt2d uv = BRep_Tool::Parameters(vertex, face);
        GeomLProp_SLProps props(surface, uv.X(), uv.Y(), 1, 1e-9);
        if (props.IsNormalDefined()) {
            n = props.Normal();
            return true;
        }
    } catch (const Standard_Failure &) {
    }
    return NormalAt(surface, BRep_Tool::Pnt(vertex), n);
}

std::optional<gp_Trsf> TranslationBetween(const Handle(Geom_Surface) &was, const Handle(Geom_Surface) &now,
                                          double tol)
{
    gp_Vec by;
    if (auto c0 = Handle(Geom_CylindricalSurface)::DownCast(was)) {
        auto c1 = Handle(Geom_CylindricalSurface)::DownCast(now);
        if (c1.IsNull() || std::abs(c0->Radius() - c1->Radius()) > tol || !c0->Axis().IsParallel(c1->Axis(), kParallel))
            return std::nullopt;
        // Along its axis a cylinder is the same wherever it starts: only the move across counts.
        const gp_Vec d(c0->Axis().Direction());
        by = gp_Vec(c0->Location(), c1->Location());
        by -= d * by.Dot(d);
    } else if (auto t0 = Handle(Geom_ToroidalSurface)::DownCast(was)) {
        auto t1 = Handle(Geom_ToroidalSurface)::DownCast(now);
        if (t1.IsNull() || std::abs(t0->MajorRadius() - t1->MajorRadius()) > tol ||
            std::abs(t0->MinorRadius() - t1->MinorRadius()) > tol || !t0->Axis().IsParallel(t1->Axis(), kParallel))
            return std::nullopt;
        by = gp_Vec(t0->Location(), t1->Location());
    } else {
        return std::nullopt;
    }
    gp_Trsf t;
    t.SetTranslation(by);
    return t;
}

bool TouchNear(const Handle(Geom_Surface) &a, const Handle(Geom_Surface) &b, const gp_Pnt &from, double reach,
               double near)
{
    // The gap to b along b's normal over a's parameters: where the two touch its least is
    // nothing, where it is tangent to b (a point or a line of contact); where they part it is what
    // parts them. Newton's steps to where the gap is least (its derivatives nothing), or, where
    // those do not make it fall, steps that close it to first order; each halved until it falls.
    gp_Pnt q;
    double u = 0, v = 0, bu = 0, bv = 0;
    if (!Project(a, from, q, &u, &v) || !Project(b, q, q, &bu, &bv))
        return false;
    struct At {
        double gap = 0, ju = 0, jv = 0, angle = 1, lu = 1, lv = 1; // lu, lv: lengths of a's derivatives
    };
    auto at = [&](double pu, double pv, At &r) {
        gp_Pnt p, foot;
        gp_Vec su, sv;
        gp_Dir nb;
        a->D1(pu, pv, p, su, sv);
        const gp_Vec na = su.Crossed(sv);
        if (na.Magnitude() <= 1e-300 || p.Distance(from) > reach || !Nearest(b, p, bu, bv, foot, nb))
            return false;
        r.gap = gp_Vec(foot, p).Dot(gp_Vec(nb));
        r.ju = su.Dot(gp_Vec(nb));
        r.jv = sv.Dot(gp_Vec(nb));
        r.angle = na.Normalized().Crossed(gp_Vec(nb)).Magnitude();
        r.lu = su.Magnitude();
        r.lv = sv.Magnitude();
        return true;
    };
    At now;
    if (!at(u, v, now))
        return false;
    for (int k = 0; k < 40 && std::abs(now.gap) > 1e-3 * near; ++k) {
        const double jj = now.ju * now.ju + now.jv * now.jv;
        if (!(jj > 1e-300))
            break;
        // The gap's second derivatives from its first, a micrometre's thousandth apart.
        const double hu = 1e-9 / std::max(now.lu, 1e-300), hv = 1e-9 / std::max(now.lv, 1e-300);
        At pu, pv;
        std::vector<std::pair<double, double>> steps;
        if (at(u + hu, v, pu) && at(u, v + hv, pv)) {
            const double huu = (pu.ju - now.ju) / hu, huv = 0.5 * ((pu.jv - now.jv) / hu + (pv.ju - now.ju) / hv),
                         hvv = (pv.jv - now.jv) / hv;
            const double damp = 1e-9 * (std::abs(huu) + std::abs(hvv)), a11 = huu + damp, a22 = hvv + damp;
            const double det = a11 * a22 - huv * huv;
            if (std::abs(det) > 1e-300)
                steps.emplace_back(-(a22 * now.ju - huv * now.jv) / det, -(a11 * now.jv - huv * now.ju) / det);
        }
        steps.emplace_back(-now.gap * now.ju / jj, -now.gap * now.jv / jj);
        bool fell = false;
        for (auto [du, dv] : steps)
            for (int half = 0; half < 30 && !fell; ++half, du *= 0.5, dv *= 0.5) {
                At next;
                if (at(u + du, v + dv, next) && std::abs(next.gap) < std::abs(now.gap)) {
                    u += du;
                    v += dv;
                    now = next;
                    fell = true;
                }
            }
        if (!fell)
            break;
    }
    return std::abs(now.gap) <= near && now.angle <= 10 * kTangentAsRead;
}

bool CarriedApart(const gp_Pnt &corner, const gp_Dir &normal, const gp_Trsf &a, const gp_Trsf &b,
                  const Handle(Geom_Surface) &nowA, const Handle(Geom_Surface) &nowB, double near, double touch)
{
    const gp_Pnt atA = corner.Transformed(a), atB = corner.Transformed(b);
    const gp_Vec apart(atA, atB);
    if (std::abs(apart.Dot(gp_Vec(normal))) <= near)
        return false;
    touch = std::max(touch, near);
    if (!TangentContact(Basis(nowA), Basis(nowB), touch).IsNull())
        return false;
    // Pairs whose contact is no line or circle known in closed form (a fillet against a
    // free-form round): touching near the corner, within a few times how far it was carried.
    const double reach = 4 * std::max({corner.Distance(atA), corner.Distance(atB), apart.Magnitude()});
    // A search the surfaces fail (evaluated past what they hold) finds no contact: torn, as before.
    bool touching = false;
    try {
        touching = TouchNear(nowA, nowB, atA, reach, touch);
    } catch (const Standard_Failure &) {
    }
    return !touching;
}

} // namespace kwm::facechange
