// The faces that go along with a moved plane: blends tangent to it that move with it, and
// rounds rolled again or spanning a gap anew between it and faces the motion leaves.
#include "FaceChangeBody.h"

#include "BlendFinder.h"
#include "BodyOp.h"
#include "Clusters.h"
#include "FaceBoxes.h"
#include "FaceChangeGeometry.h"
#include "FaceChangeMovedWhole.h"
#include "FaceChangeTools.h"
#include "Toolkit.h"

#include <lithocore/lx_state_occt.h>

#include <BOPAlgo_CheckerSI.hxx>
#include <BOPDS_DS.hxx>
#include <BOPDS_MapOfPair.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepClass3d_SolidClassifier.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRep_Builder.hxx>
#include <BRepTools.hxx>
#include <BRepTools_Modifier.hxx>
#include <ShapeFix_Edge.hxx>
#include <BRep_Tool.hxx>
#include <ElCLib.hxx>
#include <GProp_GProps.hxx>
#include <GeomAPI_ExtremaCurveCurve.hxx>
#include <GeomAdaptor_Curve.hxx>
#include <Extrema_LocateExtCC.hxx>
#include <Extrema_POnCurv.hxx>
#include <GeomAPI_IntCS.hxx>
#include <GeomAPI_IntSS.hxx>
#include <GeomAPI_ProjectPointOnCurve.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <GeomLProp_SLProps.hxx>
#include <GeomProjLib.hxx>
#include <Geom2d_Curve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BoundedCurve.hxx>
#include <GeomConvert.hxx>
#include <GeomConvert_CompCurveToBSplineCurve.hxx>
#include <Geom_Conic.hxx>
#include <Geom_Circle.hxx>
#include <Geom_ConicalSurface.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <Geom_Line.hxx>
#include <Geom_Plane.hxx>
#include <Geom_SphericalSurface.hxx>
#include <Geom_ToroidalSurface.hxx>
#include <gp_Mat.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <Geom_RectangularTrimmedSurface.hxx>
#include <Precision.hxx>
#include <Standard_Failure.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <TopoDS_Iterator.hxx>
#include <NCollection_Map.hxx>

#include <memory>

#include <IntAna_QuadQuadGeo.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <functional>
#include <cmath>
#include <set>

namespace kwm {

using namespace facechange;

namespace {

// A cylinder this many times a round's radius is a wall it rests on, not a round it runs into.
constexpr double kWallShare = 4;

} // namespace

// A plane moved straight along itself or its normal takes the blends tangent to
// it along: each such cylinder, torus or sphere moves by the same vector when
// the plane faces it is also tangent to lie along the motion (so tangency holds
// there too); blends tangent to those blends follow in turn. A plane piece on the
// moved plane's level that such a blend is tangent to (a post's underside over a
// round below the moved top) goes along with it. Otherwise the face is left, and
// the change answers what it did before.
void FaceChangeBody::TangentFollowers()
{
    if (!m_followBlends)
        return;
    // (types asked by their own records: a failed down-cast walks every class up from the surface's,
    // for each of many moved faces)
    auto bare = [](Handle(Geom_Surface) s) {
        while (auto t = As<Geom_RectangularTrimmedSurface>(s))
            s = t->BasisSurface();
        return s;
    };
    // A translation, whatever form it was built in.
    auto straight = [](const gp_Trsf &t) {
        if (t.Form() == gp_Translation)
            return true;
        if (std::abs(t.ScaleFactor() - 1) > 1e-12 || t.IsNegative())
            return false;
        gp_Mat m = t.HVectorialPart();
        for (int i = 1; i <= 3; ++i)
            for (int j = 1; j <= 3; ++j)
                if (std::abs(m(i, j) - (i == j ? 1.0 : 0.0)) > 1e-12)
                    return false;
        return true;
    };
    std::vector<std::pair<int, gp_Vec>> queue;
    std::vector<int> startedAt; // for each motion queued, the asked face it goes on from
    for (const FaceOp &op : m_ops) {
        const FaceState &st = St(op.index);
        if (!st.changed)
            continue;
        auto was = As<Geom_Plane>(bare(SurfaceOfFace(m_ix->oriented[op.index])));
        auto now = As<Geom_Plane>(bare(st.surface));
        if ((was.IsNull() || now.IsNull()) && st.trsf && straight(*st.trsf)) {
            // Any other face moved straight (a hole moved across its axis).
            if (st.trsf->TranslationPart().Modulus() > m_tol) {
                queue.emplace_back(op.index, gp_Vec(st.trsf->TranslationPart()));
                startedAt.push_back(op.index);
            }
            continue;
        }
        if (was.IsNull() || now.IsNull() || !was->Pln().Axis().IsParallel(now->Pln().Axis(), 1e-12))
            continue;
        gp_Dir n = was->Pln().Axis().Direction();
        gp_Vec v = st.trsf ? st.trsf->TranslationPart() : gp_Vec(n) * gp_Vec(was->Location(), now->Location()).Dot(n);
        if (st.trsf && !straight(*st.trsf))
            continue;
        if (v.Magnitude() > m_tol) {
            queue.emplace_back(op.index, v);
            startedAt.push_back(op.index);
        }
    }
    // Free-form faces tangent to the moved one (a blend held as a b-spline, a
    // swept or offset round) go along by the same motion, exactly.
    auto isBlend = [](const Handle(Geom_Surface) &s) {
        return s->IsKind(STANDARD_TYPE(Geom_CylindricalSurface)) || s->IsKind(STANDARD_TYPE(Geom_ToroidalSurface)) ||
               s->IsKind(STANDARD_TYPE(Geom_SphericalSurface)) || IsFreeForm(s);
    };
    // A plane along the motion, a cylinder along its axis: the same after it, to within what the
    // motion takes it off itself (a wall square to the drawing's axes beside a floor tilted 1.5e-7
    // rad off them: half a millimetre along the floor's normal takes it 8e-8 off itself).
    auto invariant = [&](int f, const gp_Vec &v) {
        Handle(Geom_Surface) g = bare(SurfaceOfFace(m_ix->oriented[f]));
        if (auto pl = Handle(Geom_Plane)::DownCast(g))
            return std::abs(gp_Vec(pl->Pln().Axis().Direction()).Dot(v)) <= m_tol;
        if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(g))
            return gp_Vec(cy->Axis().Direction()).Crossed(v).Magnitude() <= m_tol;
        return false;
    };
    // A cylinder that changes its radius, its axis kept or moved across (a
    // blend rebuilt on its unders): a coaxial torus rolling on it (a fillet at
    // a hole's or a boss's end, a corner of a blend) goes with its axis and
    // changes its major radius by as much, when it still touches its other
    // neighbours so (planes across the axis, blends running into it). Its tube
    // may be wider than its centre circle (a small vertical round under a
    // larger top one): the quarter used keeps clear of the axis all the same.
    for (const FaceOp &op : m_ops) {
        const FaceState &st = St(op.index);
        auto was = As<Geom_CylindricalSurface>(bare(SurfaceOfFace(m_ix->oriented[op.index])));
        auto now = As<Geom_CylindricalSurface>(bare(st.surface));
        if (!st.changed || was.IsNull() || now.IsNull() || !was->Axis().IsParallel(now->Axis(), kParallel))
            continue;
        double d = now->Radius() - was->Radius();
        // A round rolled again at its radius (its axis moved across) takes them along too; a
        // cylinder the request carries by a transform has them follow by the same motion.
        const bool carried = op.change && op.change->kind == KWM_change_transform_c && st.trsf;
        if (std::abs(d) <= m_tol && (carried || FaceChangeGeometry::Coaxial(was->Axis(), now->Axis(), m_tol)))
            continue;
        // A round made again that only moved, straight across its axis: its tori move with it by
        // the same motion, exactly (their edges with it carried, not made again).
        std::optional<gp_Trsf> rigid;
        if (std::abs(d) <= m_tol && st.trsf && straight(*st.trsf) &&
            std::abs(gp_Vec(st.trsf->TranslationPart()).Dot(gp_Vec(was->Axis().Direction()))) <= m_tol)
            rigid = st.trsf;
        for (int g : TangentNeighbours(op.index)) {
            FaceState &gs = St(g);
            Handle(Geom_ToroidalSurface) grown = CoaxialTorus(g, was, now);
            if (grown.IsNull())
                continue;
            bool keeps = true;
            for (int h : TangentNeighbours(g))
                keeps = keeps && (h == op.index || St(h).changed ||
                                  !TangentContact(grown, St(h).surface, m_tol).IsNull());
            if (!keeps)
                continue;
            gs.changed = true;
            if (rigid) {
                gs.trsf = rigid;
                gs.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[g])->Transformed(*rigid));
                m_mod->surfaces.Bind(m_ix->faces(g), gs.surface);
                m_mod->faceTransforms.Bind(m_ix->faces(g), *rigid);
                continue;
            }
            gs.trsf.reset(); // not a rigid motion
            gs.surface = grown;
            m_mod->surfaces.Bind(m_ix->faces(g), grown);
        }
    }
    // A blend made again rests on its unders: its motion does not carry them (a free-form wall
    // the round rolled along stays).
    auto restsOn = [&](int blend, int g) {
        for (const FaceOp &op : m_ops)
            if (op.index == blend && op.change->kind == KWM_change_blend_c)
                if (auto it = m_unders.find(op.tag); it != m_unders.end())
                    for (int t : it->second)
                        if (IndexOf(t) == g)
                            return true;
        return false;
    };
    // A free-form round rests, carried, on a support left where its contact carried lies on it
    // still (see FaceChangeCarriedRounds.cpp).
    std::vector<int> followed; // by a translation
    for (size_t k = 0; k < queue.size(); ++k) {
        const gp_Vec v = queue[k].second;
        for (int g : TangentNeighbours(queue[k].first)) {
            FaceState &st = St(g);
            Handle(Geom_Surface) old = bare(SurfaceOfFace(m_ix->oriented[g]));
            if (st.changed || !isBlend(old) || invariant(g, v) || Wall(g, queue[k].first) || restsOn(queue[k].first, g))
                continue;
            if (FullRound(queue[k].first, g) || CarriedOffMoved(g, queue[k].first, v, invariant))
                continue;
            // Reading cylinders beside free-form faces as blends, a chain from a blend made again
            // can come back to one of its unders: moved so, that under would go by the roll made
            // on it as read, which nothing asked (a boss's two cylinders carried apart by the
            // rounds rolled on each). That reading gives no right change.
            if (!m_freeFormWalls && restsOn(startedAt[k], g))
                FailAt(KWM_ERROR_topology, {m_ix->faces(g)}, KWM_cause_tangency_lost_c);
            bool keeps = true;
            std::vector<int> pieces; // on the moved plane's level, going along with the round
            for (int h : TangentNeighbours(g))
                if (!St(h).changed && !invariant(h, v) &&
                    (!isBlend(bare(SurfaceOfFace(m_ix->oriented[h]))) || Wall(h, g)) && !RestsCarried(g, h, v)) {
                    if (OnMovedLevel(queue[k].first, g, h, [&](int f) { return invariant(f, v); }))
                        pieces.push_back(h);
                    else
                        keeps = false;
                }
            if (!keeps) {
                // A round between the moved face and faces the motion leaves
                // slides along those to the moved one, or rolls on the two
                // again at its radius.
                gp_Vec t;
                if (Slide(queue[k].first, g, v, t)) {
                    gp_Trsf moved;
                    moved.SetTranslation(t);
                    st.changed = true;
                    st.trsf = moved;
                    st.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[g])->Transformed(moved));
                    m_mod->surfaces.Bind(m_ix->faces(g), st.surface);
                    m_mod->faceTransforms.Bind(m_ix->faces(g), moved);
                    queue.emplace_back(g, t);
                    startedAt.push_back(startedAt[k]);
                    followed.push_back(g);
                    continue;
                }
                Reroll(queue[k].first, g);
                continue;
            }
            gp_Trsf t;
            t.SetTranslation(v);
            pieces.push_back(g);
            for (int h : pieces) {
                FaceState &hs = St(h);
                hs.changed = true;
                hs.trsf = t;
                hs.surface = Handle(Geom_Surface)::DownCast(SurfaceOfFace(m_ix->oriented[h])->Transformed(t));
                m_mod->surfaces.Bind(m_ix->faces(h), hs.surface);
                m_mod->faceTransforms.Bind(m_ix->faces(h), t);
                queue.emplace_back(h, v);
                startedAt.push_back(startedAt[k]);
                followed.push_back(h);
            }
        }
    }
    SettleFollowers(followed);
}

bool FaceChangeBody::Wall(int face, int round) const
{
    auto radius = [&](int f) {
        const Handle(Geom_Surface) s = Basis(SurfaceOfFace(m_ix->oriented[f]));
        if (auto c = Handle(Geom_CylindricalSurface)::DownCast(s))
            return c->Radius();
        if (auto t = Handle(Geom_ToroidalSurface)::DownCast(s))
            return t->MinorRadius();
        if (auto b = Handle(Geom_SphericalSurface)::DownCast(s))
            return b->Radius();
        return 0.0;
    };
    const bool cylinder = !Handle(Geom_CylindricalSurface)::DownCast(Basis(SurfaceOfFace(m_ix->oriented[face]))).IsNull();
    double r = radius(round);
    // Beside a free-form round, its sharpest bend there, where the cylinder is the wall of a round
    // of a radius beside it as well.
    const bool freeForm = r <= 0 && m_freeFormWalls && cylinder && IsFreeForm(SurfaceOfFace(m_ix->oriented[round])) &&
                          FreeFormWall(face, round);
    if (freeForm)
        r = FreeFormBend(round, face);
    const bool wall = r > 0 && cylinder && radius(face) > kWallShare * r;
    m_freeFormWalled = m_freeFormWalled || (freeForm && wall);
    return wall;
}

std::vector<int> FaceChangeBody::RollingUnders(int round) const
{
    std::vector<int> all = TangentNeighbours(round);
    if (all.size() <= 2)
        return all;
    // More neighbours: the rounds or corners it runs into at its ends touch it
    // across a section (a meridian of a torus, a circle across a cylinder);
    // its unders touch it along its spine.
    Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[round]);
    auto cyl = Handle(Geom_CylindricalSurface)::DownCast(s);
    auto torus = Handle(Geom_ToroidalSurface)::DownCast(s);
    if (cyl.IsNull() && torus.IsNull())
        return all;
    std::vector<int> out;
    for (int g : all) {
        bool along = false;
        for (TopExp_Explorer x(m_ix->faces(round), TopAbs_EDGE); x.More() && !along; x.Next()) {
            const TopoDS_Edge &e = TopoDS::Edge(x.Current());
            const std::vector<int> &fs = FacesOfEdge(m_ix->edges.FindIndex(e));
            if (fs.size() != 2 || (fs[0] != g && fs[1] != g) || BRep_Tool::Degenerated(e))
                continue;
            gp_Vec t;
            gp_Pnt mid = EdgeMid(e, &t);
            if (t.Magnitude() <= 0)
                continue;
            t.Normalize();
            if (!cyl.IsNull()) {
                along = std::abs(t.Dot(gp_Vec(cyl->Axis().Direction()))) > 1 - 1e-6;
            } else {
                gp_Vec z(torus->Axis().Direction());
                gp_Vec radial(torus->Location(), mid);
                gp_Vec round = z.Crossed(radial - z * radial.Dot(z));
                along = round.Magnitude() > 0 && std::abs(t.Dot(round.Normalized())) > 1 - 1e-6;
            }
        }
        if (along)
            out.push_back(g);
    }
    return out;
}

namespace {

// A ball or a torus: the corner where rounds meet, or the next piece of a round.
bool IsCorner(const Handle(Geom_Surface) &surface)
{
    const Handle(Geom_Surface) s = Basis(surface);
    return s->IsKind(STANDARD_TYPE(Geom_SphericalSurface)) || s->IsKind(STANDARD_TYPE(Geom_ToroidalSurface));
}

} // namespace

bool FaceChangeBody::Slide(int moved, int round, const gp_Vec &v, gp_Vec &t) const
{
    // Each face the round touches must come out the same after the slide t: a
    // plane the motion leaves contains t, a cylinder it leaves runs along t, the
    // moved face moved by v is the face moved by t. The least slide that does.
    std::vector<std::pair<gp_Vec, double>> rows; // t . a = b
    auto across = [&](const gp_Dir &axis, const gp_Vec &shift) {
        gp_Dir e1 = std::abs(axis.X()) < 0.9 ? axis.Crossed(gp::DX()) : axis.Crossed(gp::DY());
        gp_Dir e2 = axis.Crossed(e1);
        rows.emplace_back(gp_Vec(e1), shift.Dot(gp_Vec(e1)));
        rows.emplace_back(gp_Vec(e2), shift.Dot(gp_Vec(e2)));
    };
    auto constrain = [&](int f, const gp_Vec &shift) {
        Handle(Geom_Surface) s = SurfaceOfFace(m_ix->oriented[f]);
        while (auto trimmed = Handle(Geom_RectangularTrimmedSurface)::DownCast(s))
            s = trimmed->BasisSurface();
        if (auto pl = Handle(Geom_Plane)::DownCast(s)) {
            gp_Vec n(pl->Pln().Axis().Direction());
            rows.emplace_back(n, shift.Dot(n));
            return true;
        }
        if (auto cy = Handle(Geom_CylindricalSurface)::DownCast(s)) {
            across(cy->Axis().Direction(), shift);
            return true;
        }
        return false;
    };
    const std::vector<int> touching = TangentNeighbours(round);
    for (int h : touching) {
        if (h == moved) {
            // Any other face moved by v: the slide is v.
            if (!constrain(h, v))
                for (const gp_Dir &axis : {gp::DX(), gp::DY(), gp::DZ()})
                    rows.emplace_back(gp_Vec(axis), v.Dot(gp_Vec(axis)));
        } else if (St(h).changed) {
            return false;
        } else if (!constrain(h, gp_Vec(0, 0, 0)) && !IsFreeForm(SurfaceOfFace(m_ix->oriented[h])) &&
                   !IsCorner(SurfaceOfFace(m_ix->oriented[h]))) {
            // A free-form face it runs into (the next patch of a round) or a
            // corner ball or torus follows it in turn, or the change answers
            // the tangency it cannot keep.
            return false;
        }
    }
    // Orthonormal rows, each with its value; a row that adds no direction must agree.
    std::vector<std::pair<gp_Vec, double>> basis;
    for (auto [a, b] : rows) {
        for (const auto &[q, c] : basis) {
            double along = a.Dot(q);
            a -= q * along;
            b -= c * along;
        }
        // Normals read apart leave nearly dependent rows: taken as independent they would blow
        // the slide up, so they only check consistency.
        if (a.Magnitude() < 1e-6) {
            if (std::abs(b) > m_tol)
                return false;
            continue;
        }
        double m = a.Magnitude();
        basis.emplace_back(a / m, b / m);
    }
    t = gp_Vec(0, 0, 0);
    for (const auto &[q, c] : basis)
        t += q * c;
    return t.Magnitude() > m_tol;
}

bool FaceChangeBody::Reroll(int moved, int round)
{
    if (IsFreeForm(SurfaceOfFace(m_ix->oriented[round])))
        return RollFreeForm(moved, round);
    std::vector<int> unders = RollingUnders(round);
    if (unders.size() != 2 || std::find(unders.begin(), unders.end(), moved) == unders.end())
        return false;
    const int other = unders[0] == moved ? unders[1] : unders[0];
    Handle(Geom_Surface) old = SurfaceOfFace(m_ix->oriented[round]);
    auto plane = [&](int f) { return !Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[f])).IsNull(); };
    auto cylinder = [&](int f) {
        return Handle(Geom_CylindricalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[f]));
    };
    auto revolved = [&](int f) {
        return !cylinder(f).IsNull() ||
               !Handle(Geom_ConicalSurface)::DownCast(SurfaceOfFace(m_ix->oriented[f])).IsNull();
    };
    // The pairs the rebuild knows: a cylinder on two planes, on a plane and a
    // free-form or cylinder wall along it, or on two cylinders along it, a torus
    // on a plane and a cylinder or cone across it.
    bool known = false, onWall = false;
    if (auto c = Handle(Geom_CylindricalSurface)::DownCast(old)) {
        auto a = cylinder(moved), b = cylinder(other);
        known = (plane(moved) && (plane(other) || IsFreeForm(SurfaceOfFace(m_ix->oriented[other])))) ||
                (!a.IsNull() && !b.IsNull() && a->Axis().IsParallel(c->Axis(), kParallel) &&
                 b->Axis().IsParallel(c->Axis(), kParallel));
        // A round between a plane and a wall cylinder along it: the tori at its ends go with it.
        onWall = (plane(moved) && !b.IsNull() && b->Axis().IsParallel(c->Axis(), kParallel)) ||
                 (plane(other) && !a.IsNull() && a->Axis().IsParallel(c->Axis(), kParallel));
        known = known || onWall;
    } else if (!Handle(Geom_ToroidalSurface)::DownCast(old).IsNull()) {
        known = (plane(moved) && revolved(other)) || (plane(other) && revolved(moved));
    }
    if (!known || St(round).changed || St(other).changed)
        return false;
    ChainMember &m = m_chain.emplace_back();
    m.options.format = 3;
    m.options.version = KWM_VERSION;
    m.options.word = KWM_blend_change_word_c;
    m.options.cross_section = KWM_xsection_rolling_ball_c;
    m.options.parameter_type = KWM_param_none_c;
    m.options.n_unders = 2;
    m.unders[0] = Tag(m_ix->faces(moved));
    m.unders[1] = Tag(m_ix->faces(other));
    m.options.unders = m.unders;
    m.change.kind = KWM_change_blend_c;
    m.change.options = &m.options;
    m.op = {Tag(m_ix->faces(round)), &m.change, round};
    FaceState &st = St(round);
    Handle(Geom_Surface) made;
    try {
        made = NewSurface(m.op, st);
    } catch (const Failure &) {
    }
    m_unders.erase(m.op.tag);
    if (made.IsNull()) {
        st.blendParams.clear();
        m_chain.pop_back();
        return false;
    }
    st.changed = true;
    st.trsf.reset(); // not a rigid motion
    st.surface = made;
    m_mod->surfaces.Bind(m_ix->faces(round), made);
    if (onWall)
        CarryEndTori(round, old);
    return true;
}

// A round between two parallel planes facing each other (a cylinder along
// them, a torus about their normal: a groove's or a slot's round end) spans
// the gap as the moved plane leaves it: its centre halfway, its radius half
// the gap, its spine's radius kept. False when the face is no such round.
bool FaceChangeBody::FullRound(int moved, int round)
{
    auto now = Handle(Geom_Plane)::DownCast(St(moved).surface);
    auto was = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[moved]));
    if (now.IsNull() || was.IsNull() || now->Pln().Distance(was->Location()) <= m_tol)
        return false; // moved along itself: the round moves with it, if at all
    // Its unders along its spine: the blends it runs into at its ends follow it.
    std::vector<int> others;
    const std::vector<int> unders = RollingUnders(round);
    if (std::find(unders.begin(), unders.end(), moved) == unders.end())
        return false;
    for (int h : unders)
        if (h != moved)
            others.push_back(h);
    if (others.size() == 1 && SpanAnew(moved, round, others[0]))
        return true;
    if (others.size() != 1 || St(others[0]).changed)
        return false;
    auto facing = Handle(Geom_Plane)::DownCast(SurfaceOfFace(m_ix->oriented[others[0]]));
    gp_Dir n = now->Pln().Axis().Direction();
    if (facing.IsNull() || !facing->Pln().Axis().IsParallel(now->Pln().Axis(), kAngle * 1e3))
        return false;
    double at = gp_Vec(now->Location().XYZ()).Dot(gp_Vec(n));
    double across = gp_Vec(facing->Location().XYZ()).Dot(gp_Vec(n));
    double r = std::abs(at - across) / 2;
    Handle(Geom_Surface) made;
    Handle(Geom_Surface) old = SurfaceOfFace(m_ix->oriented[round]);
    // It filled the old gap.
    double gap = std::abs(gp_Vec(was->Location().XYZ()).Dot(gp_Vec(n)) - across);
    auto t0 = Handle(Geom_ToroidalSurface)::DownCast(old);
    auto c0 = Handle(Geom_CylindricalSurface)::DownCast(old);
    double r0 = !t0.IsNull() ? t0->MinorRadius() : !c0.IsNull() ? c0->Radius() : 0;
    if (r <= m_tol || std::abs(gap - 2 * r0) > 10 * m_tol)
        return false;
    auto shifted = [&](const gp_Pnt &c) { return c.Translated(gp_Vec(n) * ((at + across) / 2 - gp_Vec(c.XYZ()).Dot(gp_Vec(n)))); };
    if (auto t = Handle(Geom_ToroidalSurface)::DownCast(old)) {
        if (!t->Axis().IsParallel(now->Pln().Axis(), kParallel) || t->MajorRadius() <= r + m_tol)
            return false;
        auto grown = Handle(Geom_ToroidalSurface)::DownCast(t->Copy());
        grown->SetLocation(shifted(t->Location()));
        grown->SetMinorRadius(r);
        made = grown;
    } else if (auto c = Handle(Geom_CylindricalSurface)::DownCast(old)) {
        if (std::abs(c->Axis().Direction().Dot(n)) > kParallel)
            return false;
        auto grown = Handle(Geom_CylindricalSurface)::DownCast(c->Copy());
        grown->SetLocation(shifted(c->Location()));
        grown->SetRadius(r);
        made = grown;
    } else {
        return false;
    }
    Span(round, made, old);
    return true;
}

gp_Pnt FaceChangeBody::Predict(const std::vector<int> &faces, const gp_Pnt &p) const
{
    gp_XYZ sum(0, 0, 0);
    int n = 0, m = 0;
    for (int f : faces)
        if (St(f).changed && St(f).trsf) {
            sum += p.Transformed(*St(f).trsf).XYZ();
            ++n;
        }
    // Where no face about it is carried rigidly, it goes as the faces made again about it went
    // where those are their old surfaces carried whole (see FaceChangeMovedWhole.h).
    if (n == 0)
        for (int f : faces)
            if (gp_Vec by; St(f).changed && !St(f).trsf &&
                           TranslatedWhole(Basis(SurfaceOfFace(m_ix->oriented[f])), Basis(St(f).surface), by)) {
                sum += p.Translated(by).XYZ();
                ++m;
            }
    gp_Pnt q = n ? gp_Pnt(sum / n) : m ? gp_Pnt(sum / m) : p;
    // Alternate projections settle on the faces' common curve or point near q; a round
    // that leaves q exactly where it was would only repeat itself.
    for (int k = 0; k < 8; ++k) {
        bool still = true;
        for (int f : faces) {
            gp_Pnt r;
            if (Project(St(f).surface, q, r)) {
                still = still && r.X() == q.X() && r.Y() == q.Y() && r.Z() == q.Z();
                q = r;
            }
        }
        if (still)
            break;
    }
    return q;
}

std::map<int, Handle(Geom_Curve)> FaceChangeBody::GivenCurves() const
{
    std::map<int, Handle(Geom_Curve)> out;
    if (!m_hasOptions || m_options.n_edge_entries <= 0 || !m_options.edge_entries || !m_options.edge_curves)
        return out;
    for (int i = 0; i < m_options.n_edge_entries; ++i) {
        const KWM_edge_entry_s &entry = m_options.edge_entries[i];
        if (m_options.edge_methods && m_options.edge_methods[i] != KWM_edge_method_curve_c)
            Fail(KWM_ERROR_unsupported);
        int tag = m_options.edge_curves[i];
        // No curve: the edge is made again where its faces meet, as any edge of a changed face.
        if (tag == 0)
            continue;
        // A face in the curve slot moves the edge within it: not built.
        if (Toolkit::ClassOf(tag) == LX_CLASS_face)
            Fail(KWM_ERROR_unsupported);
        Handle(Geom_Curve) c = FaceChangeGeometry::Curve(tag);
        if (m_options.edge_transforms && m_options.edge_transforms[i])
            c = Handle(Geom_Curve)::DownCast(c->Transformed(FaceChangeGeometry::Transform(m_options.edge_transforms[i])));
        if (m_options.edge_reversals && m_options.edge_reversals[i])
            c = c->Reversed();
        for (int k = 0; k < entry.n_edges && entry.edges; ++k) {
            TopoDS_Shape e;
            Require(lxs::ShapeOfTag(m_body, entry.edges[k], &e) == 0, KWM_ERROR_not_live);
            int index = m_ix->edges.FindIndex(e);
            Require(index > 0, KWM_ERROR_other_body);
            out[index] = c;
        }
    }
    return out;
}
}  // namespace kwm
