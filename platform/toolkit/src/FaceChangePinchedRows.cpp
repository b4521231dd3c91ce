#include "FaceChangePinchedRows.h"

#include <gp_Quaternion.hxx>
#include <gp_Vec.hxx>
#include <gp_XYZ.hxx>

#include <vector>

namespace kwm::facechange {

namespace {

// Where a row's poles spread this share of the step to the next row or less, the row is a point.
constexpr double kPinched = 1e-5;

// The poles of an end row (along u at v's first or last, or along v at u's first or last) and of
// the row next to it.
void Rows(const Handle(Geom_BSplineSurface) &s, int side, std::vector<gp_XYZ> &end, std::vector<gp_XYZ> &next)
{
    end.clear();
    next.clear();
    const int nu = s->NbUPoles(), nv = s->NbVPoles();
    const bool alongU = side < 2; // 0: v first, 1: v last, 2: u first, 3: u last
    const int n = alongU ? nu : nv;
    for (int i = 1; i <= n; ++i) {
        const int e = side == 0 || side == 2 ? 1 : (alongU ? nv : nu), x = side == 0 || side == 2 ? 2 : e - 1;
        end.push_back((alongU ? s->Pole(i, e) : s->Pole(e, i)).XYZ());
        next.push_back((alongU ? s->Pole(i, x) : s->Pole(x, i)).XYZ());
    }
}

gp_XYZ Mean(const std::vector<gp_XYZ> &ps)
{
    gp_XYZ m(0, 0, 0);
    for (const gp_XYZ &p : ps)
        m += p;
    return m / double(ps.size());
}

// The tangent plane's normal at the point: the next row's poles around it, in turn.
gp_Vec PlaneAt(const gp_XYZ &at, const std::vector<gp_XYZ> &next)
{
    gp_Vec n(0, 0, 0);
    for (size_t i = 0; i + 1 < next.size(); ++i)
        n += gp_Vec(next[i] - at).Crossed(gp_Vec(next[i + 1] - at));
    return n;
}

} // namespace

void TurnPinchedRows(const Handle(Geom_BSplineSurface) &was, const Handle(Geom_BSplineSurface) &now)
{
    if (was.IsNull() || now.IsNull() || was->IsURational() || was->IsVRational() || now->IsURational() ||
        now->IsVRational() || was->NbUPoles() != now->NbUPoles() || was->NbVPoles() != now->NbVPoles() ||
        was->NbUPoles() < 3 || was->NbVPoles() < 3)
        return;
    for (int side = 0; side < 4; ++side) {
        std::vector<gp_XYZ> wasEnd, wasNext, nowEnd, nowNext;
        Rows(was, side, wasEnd, wasNext);
        const gp_XYZ wasAt = Mean(wasEnd);
        double spread = 0;
        for (const gp_XYZ &p : wasEnd)
            spread = std::max(spread, (p - wasAt).Modulus());
        const double step = (Mean(wasNext) - wasAt).Modulus();
        if (spread <= 0 || spread > kPinched * step)
            continue;
        Rows(now, side, nowEnd, nowNext);
        const gp_XYZ nowAt = Mean(nowEnd);
        const gp_Vec a = PlaneAt(wasAt, wasNext), b = PlaneAt(nowAt, nowNext);
        if (a.Magnitude() <= 0 || b.Magnitude() <= 0)
            continue;
        const gp_Quaternion turn(a, b);
        const bool alongU = side < 2;
        const int n = alongU ? now->NbUPoles() : now->NbVPoles();
        const int e = side == 0 || side == 2 ? 1 : (alongU ? now->NbVPoles() : now->NbUPoles());
        for (int i = 1; i <= n; ++i) {
            const gp_Vec d = turn.Multiply(gp_Vec(wasEnd[i - 1] - wasAt));
            const gp_Pnt p(nowAt + d.XYZ());
            if (alongU)
                now->SetPole(i, e, p);
            else
                now->SetPole(e, i, p);
        }
    }
}

} // namespace kwm::facechange
