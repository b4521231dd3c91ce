// A free-form face between planes the change moves and cylinders it keeps: a slot's wall through
// a bend, between the walls on the two flanges and the bend's inner and outer faces. When the
// flanges' walls go where one translation along the bend's axis takes them, the wall in the bend
// goes by that translation, exactly; the bend's faces slide along themselves under it.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <BRep_Tool.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Plane.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <cmath>
#include <optional>
#include <set>
#include <vector>

namespace kwm {

using namespace facechange;

namespace {

Handle(Geom_Surface) Bare(Handle(Geom_Surface) s)
{
    while (auto t = Handle(Geom_RectangularTrimmedSurface)::DownCast(s))
        s = t->BasisSurface();
    return s;
}

constexpr double kAcross = 1e-9; // a plane holds a direction: its normal square to it
constexpr double kSlant = 1e-6;  // a translation along the axis must move a plane it carries

} // namespace

void FaceChangeBody::TranslatedBetweenMovedPlanes()
{
    // Only a face beside a changed one can go: those are asked in index order, and the faces
    // beside one that goes join them further on, as a walk of every face in order meets them
    // (so the step costs what it changes, not the body's faces).
    // (only free-form ones: whether a face's surface is one does not change here)
    std::set<int> ahead;
    auto beside = [&](int f, int after) {
        for (int e : m_ix->faceEdges[f])
            for (int h : FacesOfEdge(e))
                if (h > after && h != f && !ahead.count(h) && IsFreeForm(WasSurface(h)))
                    ahead.insert(h);
    };
    for (const auto &[i, st] : m_state)
        if (st.changed)
            beside(i, 0);
    while (!ahead.empty()) {
        const int g = *ahead.begin();
        ahead.erase(ahead.begin());
        FaceState &st = St(g);
        if (st.changed)
            continue;
        std::set<int> near;
        for (TopExp_Explorer x(m_ix->faces(g), TopAbs_EDGE); x.More(); x.Next()) {
            if (BRep_Tool::Degenerated(TopoDS::Edge(x.Current())))
                continue;
            for (int f : FacesOfEdge(m_ix->edges.FindIndex(x.Current())))
                if (f != g)
                    near.insert(f);
        }
        // The axis: that of every kept cylinder, which must all be parallel.
        std::optional<gp_Dir> axis;
        bool fits = true;
        bool anyMoved = false;
        for (int h : near) {
            if (St(h).changed) {
                anyMoved = true;
                continue;
            }
            auto cy = Handle(Geom_CylindricalSurface)::DownCast(Bare(SurfaceOfFace(m_ix->oriented[h])));
            if (cy.IsNull())
                continue;
            if (!axis)
                axis = cy->Axis().Direction();
            else if (!axis->IsParallel(cy->Axis().Direction(), kAcross))
                fits = false;
        }
        if (!fits || !anyMoved || !axis)
            continue;
        // How far along the axis each moved plane asks; the kept faces must stay under it.
        std::optional<double> along;
        for (int h : near) {
            Handle(Geom_Surface) was = Bare(SurfaceOfFace(m_ix->oriented[h]));
            auto wasPlane = Handle(Geom_Plane)::DownCast(was);
            if (!St(h).changed) {
                if (!wasPlane.IsNull() && std::abs(wasPlane->Pln().Axis().Direction().Dot(*axis)) > kAcross)
                    fits = false;
                else if (wasPlane.IsNull() && Handle(Geom_CylindricalSurface)::DownCast(was).IsNull())
                    fits = false;
                continue;
            }
            auto nowPlane = Handle(Geom_Plane)::DownCast(Bare(St(h).surface));
            if (wasPlane.IsNull() || nowPlane.IsNull()) {
                fits = false;
                continue;
            }
            const gp_Dir n = wasPlane->Pln().Axis().Direction();
            const double slant = n.Dot(*axis);
            if (!n.IsParallel(nowPlane->Pln().Axis().Direction(), kAcross) || std::abs(slant) < kSlant) {
                fits = false;
                continue;
            }
            const double offset = gp_Vec(wasPlane->Location(), nowPlane->Location()).Dot(gp_Vec(n));
            const double s = offset / slant;
            if (!along)
                along = s;
            else if (std::abs(s - *along) * std::abs(slant) > m_tol)
                fits = false;
        }
        if (!fits || !along || std::abs(*along) <= m_tol)
            continue;
        gp_Trsf t;
        t.SetTranslation(gp_Vec(*axis) * *along);
        st.changed = true;
        st.trsf = t;
        st.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[g])->Transformed(t));
        m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
        m_mod->faceTransforms.Bind(m_ix->faces(g), t);
        beside(g, g);
    }
}

} // namespace kwm
