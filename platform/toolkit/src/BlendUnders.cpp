/*
 * Works in two stages. The constructor checks the blends and computes a free-standing face for
 * each missing side, grouped by the body that will own it. Make then sews each group into one
 * construction body, links it with its owner in both directions and reports the new face tags. A
 * blend that cannot be handled therefore fails before any body exists, and a failure inside Make
 * deletes the bodies it had made so far.
 */
#include "BlendUnders.h"

#include "Records.h"

#include <lithocore/lx_state_occt.h>

#include <BRepAdaptor_Surface.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakePolygon.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLProp_SLProps.hxx>
#include <BRepPrimAPI_MakeRevol.hxx>
#include <BRepTools.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <BRep_Tool.hxx>
#include <Geom2d_Curve.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <set>

namespace kwm {

namespace {

// Only the single entry 0 means missing. An empty set counts as present, is then found beside no
// side, and makes Under refuse the blend.
bool Missing(const std::vector<int> &set)
{
    return set.size() == 1 && set[0] == 0;
}

// The outward normal of a face at a parameter point.
gp_Dir NormalAt(const TopoDS_Face &face, double u, double v)
{
    // The surface normal ignores the face's orientation, hence the flip for a reversed face. The
    // adaptor is not restricted to the face's bounds, since the points asked for lie on its
    // border.
    BRepAdaptor_Surface a(face, false);
    BRepLProp_SLProps props(a, u, v, 1, 1e-9);
    Require(props.IsNormalDefined(), KWM_ERROR_no_geometry);
    gp_Dir n = props.Normal();
    if (face.Orientation() == TopAbs_REVERSED)
        n.Reverse();
    return n;
}

// The face turned to have the normal at the point.
TopoDS_Face Facing(TopoDS_Face face, const gp_Pnt &p, const gp_Dir &n)
{
    // The new face has its own parametrisation, so the blend's parameters mean nothing on it and
    // the point is projected to find the right ones. Reversing changes the orientation only, not
    // the geometry.
    Handle(Geom_Surface) s = BRep_Tool::Surface(face);
    GeomAPI_ProjectPointOnSurf proj(p, s);
    Require(proj.IsDone() && proj.NbPoints() > 0, KWM_ERROR_no_geometry);
    double u = 0, v = 0;
    proj.LowerDistanceParameters(u, v);
    if (NormalAt(face, u, v).Dot(n) < 0)
        face.Reverse();
    return face;
}

} // namespace

BlendUnders::BlendUnders(const std::vector<int> &faces, const KWM_blend_data_s *data)
{
    Require(!faces.empty() && data, KWM_ERROR_bad_input);
    std::set<int> seen;
    for (size_t i = 0; i < faces.size(); ++i) {
        int blend = faces[i];
        int body = Toolkit::RequireFace(blend);
        // A blend given twice would get two faces on the same side.
        if (!seen.insert(blend).second)
            FailReported(KWM_ERROR_repeated, {blend});
        Label l = Records::FromBlend(data[i]);
        std::vector<std::vector<int>> present;
        for (const std::vector<int> &set : l.sets)
            if (!Missing(set))
                present.push_back(set);
        // A construction body's blends build on its owner.
        int owner = Toolkit::Data(body)->owner;
        // An owner that is no longer live is ignored, and the blend's own body takes its place.
        int real = owner && Toolkit::IsLive(owner) ? owner : body;
        // Counts the missing sets of this blend, so that two of them get different sides: the
        // first takes the low free side, the second the high one.
        int missing = 0;
        for (const std::vector<int> &set : l.sets)
            if (Missing(set)) {
                // Tested before the map is indexed below, which creates the entry; otherwise the
                // body would never reach the order list.
                if (!m_byBody.count(real))
                    m_order.push_back(real);
                m_byBody[real].push_back({blend, Under(body, blend, present, missing++)});
            }
    }
}

TopoDS_Face BlendUnders::Under(int body, int blend, const std::vector<std::vector<int>> &present, int missing)
{
    TopoDS_Shape shape = BodyOp::Shape(body);
    TopoDS_Face f = TopoDS::Face(BodyOp::SubShape(body, blend));
    BRepAdaptor_Surface s(f, true);
    bool cylinder = s.GetType() == GeomAbs_Cylinder;
    if (!cylinder && s.GetType() != GeomAbs_Torus)
        FailReported(KWM_ERROR_unsupported, {blend});
    double u0, u1, v0, v1;
    BRepTools::UVBounds(f, u0, u1, v0, v1);
    // The springs: the cylinder's extreme angles, the torus's extreme tube angles.
    double lo = cylinder ? u0 : v0, hi = cylinder ? u1 : v1;

    // The sides the present unders lie beside.
    TopTools_IndexedDataMapOfShapeListOfShape edgeFaces;
    TopExp::MapShapesAndUniqueAncestors(shape, TopAbs_EDGE, TopAbs_FACE, edgeFaces);
    std::set<int> live;
    std::set<size_t> placed; // the present sets found beside a side
    for (TopExp_Explorer x(f, TopAbs_EDGE); x.More(); x.Next()) {
        const TopoDS_Edge &e = TopoDS::Edge(x.Current());
        double a = 0, b = 0;
        Handle(Geom2d_Curve) pc = BRep_Tool::CurveOnSurface(e, f, a, b);
        if (pc.IsNull())
            continue;
        // The middle of the edge's parameter curve tells which side it is on. On a cylinder face
        // with u from 0 to 1.57, the springs have their middles at 0 and 1.57, while an end arc
        // has its middle at 0.785 and gets -1.
        gp_Pnt2d mid = pc->Value(0.5 * (a + b));
        double at = cylinder ? mid.X() : mid.Y();
        int side = std::abs(at - lo) < 1e-6 ? 0 : std::abs(at - hi) < 1e-6 ? 1 : -1;
        if (side < 0 || !edgeFaces.Contains(e))
            continue;
        for (const TopoDS_Shape &g : edgeFaces.FindFromKey(e)) {
            int tag = 0;
            lxs::TagOfShape(body, g, &tag);
            for (size_t k = 0; k < present.size(); ++k)
                if (tag && std::find(present[k].begin(), present[k].end(), tag) != present[k].end()) {
                    live.insert(side);
                    placed.insert(k);
                }
        }
    }
    // Unders the blend does not rest on say nothing of its sides.
    if (placed.size() != present.size())
        FailReported(KWM_ERROR_inconsistent, {blend});
    std::vector<int> free;
    for (int side : {0, 1})
        if (!live.count(side))
            free.push_back(side);
    // With one present set beside side 0, only side 1 is free: missing index 0 takes it, and index
    // 1 is refused.
    if (missing >= int(free.size()))
        FailReported(KWM_ERROR_inconsistent, {blend});
    int side = free[missing];

    double width = 2 * (cylinder ? s.Cylinder().Radius() : s.Torus().MinorRadius());
    double at = side == 0 ? lo : hi;
    // Away from the blend: against the parameter at the low spring, with it at the high one.
    double sense = side == 0 ? -1 : 1;
    gp_Pnt p;
    gp_Vec du, dv;
    if (cylinder) {
        // The derivative along u is as long as the radius, so it is normalised before being scaled
        // to the width.
        s.D1(at, v0, p, du, dv);
        gp_Vec away = du.Normalized() * (sense * width);
        gp_Pnt a = s.Value(at, v0), b = s.Value(at, v1);
        // The corners run round the rectangle: along the spring, out, back and in. Swapping the
        // last two would make the outline cross itself.
        BRepBuilderAPI_MakePolygon poly(a, b, b.Translated(away), a.Translated(away), true);
        BRepBuilderAPI_MakeFace made(poly.Wire(), true);
        Require(made.IsDone(), KWM_ERROR_no_geometry);
        return Facing(made.Face(), s.Value(at, 0.5 * (v0 + v1)), NormalAt(f, at, 0.5 * (v0 + v1)));
    }
    s.D1(u0, at, p, du, dv);
    gp_Ax3 frame = s.Torus().Position();
    gp_Ax1 axis = frame.Axis();
    // In a left-handed frame u runs the other way about the axis. Reversing it makes the revolved
    // face follow the blend's arc instead of leaving it.
    if (!frame.Direct())
        axis.Reverse();
    // Running in towards the axis, the face stops short of it.
    gp_Dir toward = dv.Normalized() * sense;
    // The part of the point's offset at right angles to the axis; its length rho is the distance
    // the profile may cover before reaching the axis.
    gp_Vec fromAxis(axis.Location(), p);
    gp_Vec radial = fromAxis - gp_Vec(axis.Direction()) * fromAxis.Dot(gp_Vec(axis.Direction()));
    double rho = radial.Magnitude();
    double in = rho > 0 ? -toward.XYZ().Dot(radial.XYZ()) / rho : 0;
    // For rho 10 and a direction straight inwards the limit is 9, so a tube radius of 6 gives
    // width 9 instead of 12. At half that slope the limit is 18 and the width stays 12.
    if (in > 1e-9)
        width = std::min(width, 0.9 * rho / in);
    gp_Vec away = gp_Vec(toward) * width;
    TopoDS_Edge profile = BRepBuilderAPI_MakeEdge(p, p.Translated(away));
    double turn = u1 - u0;
    // Revolving starts at u0 and covers the blend's own range, at most one full turn.
    BRepPrimAPI_MakeRevol revol(profile, axis, std::min(turn, 2 * M_PI), true);
    Require(revol.IsDone(), KWM_ERROR_no_geometry);
    TopExp_Explorer x(revol.Shape(), TopAbs_FACE);
    Require(x.More(), KWM_ERROR_no_geometry);
    // Normals are compared halfway along the spring, a point that both faces share.
    double um = 0.5 * (u0 + u1);
    return Facing(TopoDS::Face(x.Current()), s.Value(um, at), NormalAt(f, um, at));
}

// Both output lists must be given and are appended to. Entries come body by body, and within a
// body in the order of its blends.
std::vector<int> BlendUnders::Make(std::vector<int> *built, std::vector<Track> *tracks)
{
    std::vector<int> made;
    try {
        for (int body : m_order) {
            const std::vector<Built> &faces = m_byBody[body];
            // The faces of a chain meet along the ends of their springs: one sheet.
            BRepBuilderAPI_Sewing sew(1e-6);
            for (const Built &x : faces)
                sew.Add(x.face);
            sew.Perform();
            TopoDS_Shape all = sew.SewedShape();
            BodyOp::Check(all, false);
            int c = BodyOp::NewBody(all);
            // Noted at once, so that a failure in any later line still deletes this body.
            made.push_back(c);
            auto owner = Toolkit::Edit(body);
            owner->constructions.push_back(c);
            auto constr = Toolkit::Edit(c);
            constr->owner = body;
            Toolkit::Publish(body, owner);
            Toolkit::Publish(c, constr);
            std::vector<TopoDS_Shape> shapes;
            for (const Built &x : faces)
                shapes.push_back(x.face);
            // Sewing may replace the faces put into it, so the tags are found by matching; they
            // line up with the faces by index, and 0 marks one not found.
            std::vector<int> tags = BodyOp::MatchFaces(c, shapes);
            for (size_t i = 0; i < faces.size(); ++i) {
                Require(tags[i] != 0, KWM_ERROR_invalid_result);
                built->push_back(tags[i]);
                tracks->push_back({KWM_track_created_from_c, {faces[i].blend}, {tags[i]}});
            }
        }
    } catch (...) {
        for (int c : made)
            LX_ENTITY_delete(1, &c);
        throw;
    }
    return made;
}

} // namespace kwm
