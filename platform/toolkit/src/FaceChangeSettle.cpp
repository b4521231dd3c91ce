// Rounds and corners that followed a moved face by a translation settle on one translation that
// keeps every face they touch smoothly: where a fillet network meets at a corner, each round
// slides its own way along its supports, and the corner (a ball, a torus, a free-form patch)
// must take the translation that agrees with all of them.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Mat.hxx>

#include <cmath>
#include <optional>
#include <utility>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

// The translation part of a transform that is one, whatever form it was built in.
std::optional<gp_Vec> Straight(const gp_Trsf &t)
{
    if (t.Form() == gp_Identity)
        return gp_Vec(0, 0, 0);
    if (t.Form() != gp_Translation) {
        if (std::abs(t.ScaleFactor() - 1) > 1e-12 || t.IsNegative())
            return std::nullopt;
        const gp_Mat m = t.HVectorialPart();
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                if (std::abs(m(i, j) - (i == j ? 1.0 : 0.0)) > 1e-12)
                    return std::nullopt;
    }
    return gp_Vec(t.TranslationPart());
}

// Rows a . s = b on a translation s.
using Rows = std::vector<std::pair<gp_Vec, double>>;

// What a face moved by `shift` asks of a translation s of a face it touches, so that the two
// still touch as they do: a plane, the same offset along its normal; a cylinder, the same shift
// across its axis; any other surface, the same shift.
void Require(const Handle(Geom_Surface) &surface, const gp_Vec &shift, Rows &rows)
{
    const Handle(Geom_Surface) s = Basis(surface);
    if (auto pl = Handle(Geom_Plane)::DownCast(s)) {
        const gp_Vec n(pl->Pln().Axis().Direction());
        rows.emplace_back(n, shift.Dot(n));
        return;
    }
    if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s)) {
        const gp_Dir axis = cy->Axis().Direction();
        const gp_Dir e1 = std::abs(axis.X()) < 0.9 ? axis.Crossed(gp::DX()) : axis.Crossed(gp::DY());
        const gp_Dir e2 = axis.Crossed(e1);
        rows.emplace_back(gp_Vec(e1), shift.Dot(gp_Vec(e1)));
        rows.emplace_back(gp_Vec(e2), shift.Dot(gp_Vec(e2)));
        return;
    }
    for (const gp_Dir &d : {gp::DX(), gp::DY(), gp::DZ()})
        rows.emplace_back(gp_Vec(d), shift.Dot(gp_Vec(d)));
}

// The translation nearest `from` that meets every row (within the tolerance); none when the
// rows disagree.
std::optional<gp_Vec> Solve(Rows rows, const gp_Vec &from, double tol)
{
    Rows basis;
    for (auto [a, b] : rows) {
        for (const auto &[q, c] : basis) {
            const double along = a.Dot(q);
            a -= q * along;
            b -= c * along;
        }
        // Normals computed apart leave a row that repeats others a little off: it adds no
        // direction, only a check.
        if (a.Magnitude() < 1e-6) {
            if (std::abs(b) > tol)
                return std::nullopt;
            continue;
        }
        const double m = a.Magnitude();
        basis.emplace_back(a / m, b / m);
    }
    gp_Vec s = from;
    for (const auto &[q, c] : basis)
        s += q * (c - q.Dot(from));
    return s;
}

} // namespace

std::optional<gp_Vec> FaceChangeBody::TranslationOf(int face) const
{
    const FaceState &st = St(face);
    if (!st.changed)
        return gp_Vec(0, 0, 0);
    if (st.trsf)
        return Straight(*st.trsf);
    // A rebuilt round that only moved: a cylinder of its radius on a parallel axis (moved across
    // it, which is all a cylinder tells), a torus of its radii about a parallel axis.
    const Handle(Geom_Surface) was = Basis(SurfaceOfFace(m_ix->oriented[face])), is = Basis(st.surface);
    auto c0 = Handle(Geom_CylindricalSurface)::DownCast(was), c1 = Handle(Geom_CylindricalSurface)::DownCast(is);
    if (!c0.IsNull() && !c1.IsNull()) {
        if (std::abs(c0->Radius() - c1->Radius()) > 1e-9 * c0->Radius() ||
            !c0->Axis().IsParallel(c1->Axis(), kParallel))
            return std::nullopt;
        const gp_Vec d(c1->Axis().Direction());
        gp_Vec off(c0->Location(), c1->Location());
        return off - d * off.Dot(d);
    }
    auto t0 = Handle(Geom_ToroidalSurface)::DownCast(was), t1 = Handle(Geom_ToroidalSurface)::DownCast(is);
    if (!t0.IsNull() && !t1.IsNull()) {
        if (std::abs(t0->MajorRadius() - t1->MajorRadius()) > 1e-9 * t0->MajorRadius() ||
            std::abs(t0->MinorRadius() - t1->MinorRadius()) > 1e-9 * t0->MinorRadius() ||
            !t0->Axis().IsParallel(t1->Axis(), kParallel))
            return std::nullopt;
        return gp_Vec(t0->Location(), t1->Location());
    }
    return std::nullopt;
}

void FaceChangeBody::SettleFollowers(const std::vector<int> &followed)
{
    // Each pass may move a face whose neighbours then settle anew; a network settles in as
    // many passes as it is deep, and one that will not is left to the checks.
    for (size_t pass = 0; pass <= followed.size(); ++pass) {
        bool moved = false;
        for (int g : followed) {
            FaceState &st = St(g);
            if (!st.changed || !st.trsf)
                continue;
            const std::optional<gp_Vec> now = Straight(*st.trsf);
            if (!now)
                continue;
            Rows rows;
            bool known = true;
            for (int h : TangentNeighbours(g)) {
                const std::optional<gp_Vec> shift = TranslationOf(h);
                if (!shift) {
                    known = false;
                    break;
                }
                Require(SurfaceOfFace(m_ix->oriented[h]), *shift, rows);
            }
            if (!known)
                continue;
            const std::optional<gp_Vec> s = Solve(rows, *now, m_tol);
            if (!s || s->IsEqual(*now, 1e-3 * m_tol, 1e-12) || s->Magnitude() <= m_tol)
                continue;
            gp_Trsf t;
            t.SetTranslation(*s);
            st.trsf = t;
            st.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[g])->Transformed(t));
            m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
            m_mod->faceTransforms.Bind(m_ix->faces(g), t);
            moved = true;
        }
        if (!moved)
            return;
    }
}

} // namespace kwm
