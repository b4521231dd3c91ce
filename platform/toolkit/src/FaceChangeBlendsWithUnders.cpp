// A blend the request asks again is rolled on its unders before the followers move: where they
// then carry one of its unders, the blend was rolled against a place that face has left. Where
// both unders end by one translation, the blend goes by it too.
#include "FaceChangeBody.h"

#include "FaceChangeTools.h"

#include <Geom_CylindricalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>

#include <set>
#include <vector>

namespace kwm {

using namespace facechange;

void FaceChangeBody::CarryBlendsWithUnders()
{
    std::set<int> asked;
    for (const FaceOp &op : m_ops)
        asked.insert(op.index);
    std::vector<const FaceOp *> blends;
    for (const FaceOp &op : m_ops)
        blends.push_back(&op);
    for (const ChainMember &m : m_chain)
        blends.push_back(&m.op);
    // A face's translation: none where it stays, its transform's where that only translates. A
    // support moved as solved may keep a rotation part the solver reads as none.
    auto translation = [&](int f) -> std::optional<gp_Vec> {
        const FaceState &st = St(f);
        if (!st.changed)
            return gp_Vec(0, 0, 0);
        if (st.trsf && OnlyTranslates(*st.trsf, kSolvedNoTurn))
            return gp_Vec(st.trsf->TranslationPart());
        return std::nullopt;
    };
    for (const FaceOp *op : blends) {
        if (!op->change || op->change->kind != KWM_change_blend_c || !St(op->index).changed)
            continue;
        const Handle(Geom_Surface) was = Basis(SurfaceOfFace(m_ix->oriented[op->index]));
        if (!was->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) && !was->IsKind(STANDARD_TYPE(Geom_ToroidalSurface)))
            continue;
        std::vector<int> unders;
        for (int tag : Unders(*op))
            unders.push_back(IndexOf(tag));
        if (unders.size() != 2 || unders[0] <= 0 || unders[1] <= 0)
            continue;
        // Only where the followers moved one of them after the blend was rolled.
        bool followed = false;
        for (int u : unders)
            followed = followed || (St(u).changed && !asked.count(u));
        const std::optional<gp_Vec> a = translation(unders[0]), b = translation(unders[1]);
        // Where they go different ways, it is rolled again on their new surfaces.
        if (followed && a && b && (*a - *b).Magnitude() > m_tol) {
            FaceState &st = St(op->index);
            const std::optional<gp_Trsf> before = st.trsf;
            Handle(Geom_Surface) s;
            try {
                s = NewSurface(*op, st);
            } catch (const Failure &) {
            }
            if (s.IsNull()) {
                st.trsf = before;
                continue;
            }
            st.trsf = Slid(SurfaceOfFace(m_ix->oriented[op->index]), s);
            st.surface = s;
            m_mod->surfaces.Bind(m_ix->faces(op->index), s);
            if (st.trsf)
                m_mod->faceTransforms.Bind(m_ix->faces(op->index), *st.trsf);
            else
                m_mod->faceTransforms.UnBind(m_ix->faces(op->index)); // the first roll's slide no longer holds
            continue;
        }
        if (!followed || !a || !b || (*a - *b).Magnitude() > m_tol || a->Magnitude() <= m_tol)
            continue;
        FaceState &st = St(op->index);
        if (st.trsf && OnlyTranslates(*st.trsf, kSolvedNoTurn) && (gp_Vec(st.trsf->TranslationPart()) - *a).Magnitude() <= m_tol)
            continue;
        gp_Trsf t;
        t.SetTranslation(*a);
        st.trsf = t;
        st.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[op->index])->Transformed(t));
        m_mod->surfaces.Bind(m_ix->faces(op->index), st.surface);
        m_mod->faceTransforms.Bind(m_ix->faces(op->index), t);
    }
}

} // namespace kwm
