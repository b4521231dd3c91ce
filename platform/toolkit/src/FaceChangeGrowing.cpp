// The free-form faces a face change grows past their bounds where it needs more of them: which
// faces, how far, and the report of what grew.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BRep_Tool.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cstring>

namespace kwm {

using namespace facechange;

bool FaceChangeBody::MarkGrowing()
{
    std::vector<int> faces;
    for (const TopoDS_Shape &s : m_failedAt) {
        std::vector<int> around;
        if (s.ShapeType() == TopAbs_FACE)
            around = {m_ix->faces.FindIndex(s)};
        else if (s.ShapeType() == TopAbs_EDGE)
            around = FacesOfEdge(m_ix->edges.FindIndex(s));
        else if (s.ShapeType() == TopAbs_VERTEX)
            around = FacesOfVertex(m_ix->vertices.FindIndex(s));
        for (int f : around)
            if (f > 0 && !m_growing.count(f) && IsFreeForm(SurfaceOfFace(m_ix->oriented[f])))
                faces.push_back(f);
    }
    if (faces.empty())
        return false;
    for (int f : faces) {
        if (!MayGrow(f))
            FailAt(KWM_ERROR_topology, {m_ix->faces(f)}, KWM_cause_surface_bound_c);
        m_growing.insert(f);
    }
    return true;
}

bool FaceChangeBody::MayGrow(int face) const
{
    // 50443 and 50444 let no face grow, 50441 only those the change gives new surfaces.
    const int token = m_hasOptions ? m_options.grow_token : KWM_grow_auto_c;
    return token != KWM_grow_no_c && token != KWM_grow_fail_c && (token != KWM_grow_moving_c || Asked(face));
}

double FaceChangeBody::GrowthLength() const
{
    // As far as the changed faces' vertices move, and as far again.
    double reach = 0;
    for (const auto &[i, st] : m_state)
        if (st.changed)
            for (TopExp_Explorer x(m_ix->faces(i), TopAbs_VERTEX); x.More(); x.Next()) {
                gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(x.Current()));
                reach = std::max(reach, p.Distance(Predict({i}, p)));
            }
    return 2 * reach + 100 * m_tol;
}

void FaceChangeBody::GrowFaces()
{
    if (m_growing.empty())
        return;
    const double length = GrowthLength();
    for (int f : m_growing) {
        FaceState &st = St(f);
        // A round that stays, or is carried with both its supports, grows as the round it is.
        Handle(Geom_Surface) grown = RolledOn(f, length);
        // Carried and so grown, its parameters past its old ends are the rolled spans' own: its
        // edges' carried parameter curves hold only within them.
        if (!grown.IsNull() && st.changed)
            m_mod->faceTransforms.UnBind(m_ix->faces(f));
        if (grown.IsNull())
            grown = Extended(st.surface, length);
        if (grown == st.surface)
            FailAt(KWM_ERROR_topology, {m_ix->faces(f)}, KWM_cause_surface_bound_c);
        if (!st.changed) {
            st.changed = true;
            st.trsf = gp_Trsf(); // the same geometry, only more of it
        }
        st.surface = grown;
        m_mod->surfaces.Bind(m_ix->faces(f), grown);
    }
}

void FaceChangeBody::ReportGrown(const std::vector<std::pair<int, int>> &grown) const
{
    std::vector<std::vector<int64_t>> values;
    std::vector<std::vector<int>> groups;
    auto next = grown.begin();
    for (int f : m_growing) {
        const auto [face, surface] = *next++;
        if (surface == 0)
            continue;
        double bounds[8];
        SurfaceOfFace(m_ix->oriented[f])->Bounds(bounds[0], bounds[1], bounds[2], bounds[3]);
        St(f).surface->Bounds(bounds[4], bounds[5], bounds[6], bounds[7]);
        std::vector<int64_t> words(8);
        for (int i = 0; i < 8; ++i)
            std::memcpy(&words[size_t(i)], &bounds[i], sizeof(double));
        values.push_back(std::move(words));
        groups.push_back({surface, face});
    }
    if (!groups.empty())
        lxs::ReportAddNestedLists(Toolkit::ReportTag(), LX_REPORT_surface_extended_c, values, groups, {});
}

} // namespace kwm
