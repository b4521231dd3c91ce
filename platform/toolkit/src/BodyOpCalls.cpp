// The topology-changing operations: delete faces with healing, copy and cut
// faces into new bodies, paste a body into another, hollow a solid, and split
// a body into its lumps or join bodies into one. Each computes and checks its
// result before committing anything, so a failure leaves every body as it was.
#include "BlendFinder.h"
#include "BodyOp.h"
#include "HollowClash.h"
#include "WoundCap.h"

#include <BRepAlgoAPI_Common.hxx>
#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Defeaturing.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_MakeSolid.hxx>
#include <BRepBuilderAPI_Sewing.hxx>
#include <BRepLib.hxx>
#include <BRep_Tool.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepOffset_MakeOffset.hxx>
#include <BRep_Builder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ListOfShape.hxx>
#include <TopoDS.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Trsf.hxx>
#include <lithocore/lx_state_occt.h>

#include <algorithm>
#include <cmath>
#include <set>

using namespace kwm;

namespace {

bool HasSolid(const TopoDS_Shape &s)
{
    return TopExp_Explorer(s, TopAbs_SOLID).More();
}

// A shape made from a body's shape, and where the body's faces, edges and
// vertices went in it.
struct Traced {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
};

// Each face, edge and vertex of source followed through the steps into one
// history: images stay images, and what a step generates from them (or from
// what was generated before) counts as generated.
void Trace(const TopoDS_Shape &source, const std::vector<Handle(BRepTools_History)> &steps, BRepTools_History &into)
{
    TopTools_IndexedMapOfShape all;
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(source, k, all);
    for (int i = 1; i <= all.Extent(); ++i) {
        std::vector<TopoDS_Shape> modified{all(i)}, generated;
        for (const Handle(BRepTools_History) & h : steps) {
            std::vector<TopoDS_Shape> m, g;
            auto follow = [&](const TopoDS_Shape &s, std::vector<TopoDS_Shape> &out) {
                const TopTools_ListOfShape &images = h->Modified(s);
                out.insert(out.end(), images.begin(), images.end());
                if (images.IsEmpty() && !h->IsRemoved(s))
                    out.push_back(s);
            };
            for (const TopoDS_Shape &s : modified) {
                follow(s, m);
                for (const TopoDS_Shape &x : h->Generated(s))
                    g.push_back(x);
            }
            for (const TopoDS_Shape &s : generated)
                follow(s, g);
            modified = m;
            generated = g;
        }
        for (const TopoDS_Shape &s : modified)
            if (!s.IsSame(all(i)))
                into.AddModified(all(i), s);
        for (const TopoDS_Shape &s : generated)
            into.AddGenerated(all(i), s);
        if (modified.empty() && generated.empty())
            into.Remove(all(i));
    }
}

// A copy of the shape, and where its parts went.
Traced CopyOf(const TopoDS_Shape &shape)
{
    BRepBuilderAPI_Copy copier(shape);
    TopTools_ListOfShape args;
    args.Append(shape);
    return {copier.Shape(), new BRepTools_History(args, copier)};
}

// The faces to remove: those given and, when asked, the blends resting on them.
std::vector<int> WithDependentBlends(int body, std::vector<int> faces, bool dependents)
{
    if (!dependents)
        return faces;
    BlendFinder finder(body, FinderOptions{});
    for (const Chain &c : finder.Identify(faces, KWM_identify_dependent_c))
        for (int f : c.faces)
            if (std::find(faces.begin(), faces.end(), f) == faces.end())
                faces.push_back(f);
    return faces;
}

// The body's shape with the faces removed and the wound healed by extending
// their neighbours; nothing committed.
struct Healed {
    TopoDS_Shape shape;
    Handle(BRepTools_History) history;
    bool laminar = false; // a gap left: the body becomes a sheet
};

// The body's shape without the faces, their edges left laminar.
Healed Gap(int body, const std::vector<int> &faces)
{
    TopoDS_Shape shape = BodyOp::Shape(body);
    TopTools_IndexedMapOfShape gone;
    for (const TopoDS_Shape &f : BodyOp::FaceShapes(body, faces))
        gone.Add(f);
    std::vector<TopoDS_Shape> left;
    TopTools_IndexedMapOfShape all;
    TopExp::MapShapes(shape, TopAbs_FACE, all);
    for (int i = 1; i <= all.Extent(); ++i)
        if (!gone.Contains(all(i)))
            left.push_back(all(i));
    if (left.empty())
        FailReported(KWM_ERROR_no_geometry, faces);
    Healed h{BodyOp::Assemble(left, false), new BRepTools_History, true};
    for (int i = 1; i <= gone.Extent(); ++i)
        h.history->Remove(gone(i));
    BodyOp::Check(h.shape, false);
    return h;
}

// Commits the healed shape; a gap makes the body a sheet.
void CommitHealed(int body, Healed h, const std::vector<int> &faces, std::vector<Track> *tracks)
{
    int type = 0;
    Require(LX_BODY_ask_type(body, &type) == 0, KWM_ERROR_not_live);
    try {
        if (h.laminar) {
            // The new type changes the body, and so its shape: the gap is made again on it.
            Require(LX_BODY_set_type(body, LX_BODY_type_general_c, nullptr) == 0, KWM_ERROR_invalid_result);
            h = Gap(body, faces);
        }
        BodyOp::Commit(body, h.shape, h.history, tracks);
    } catch (...) {
        LX_BODY_set_type(body, type, nullptr);
        throw;
    }
}

Healed Heal(int body, const std::vector<int> &faces)
{
    TopoDS_Shape shape = BodyOp::Shape(body);
    Require(HasSolid(shape), KWM_ERROR_unsupported);
    BRepAlgoAPI_Defeaturing df;
    df.SetShape(shape);
    for (const TopoDS_Shape &f : BodyOp::FaceShapes(body, faces))
        df.AddFaceToRemove(f);
    df.SetRunParallel(false);
    df.SetToFillHistory(true);
    df.Build();
    if (!df.IsDone() || df.HasErrors())
        FailReported(KWM_ERROR_no_geometry, faces);
    Healed h{df.Shape(), df.History()};
    if (h.shape.IsNull() || !HasSolid(h.shape))
        FailReported(KWM_ERROR_no_geometry, faces);
    // The tool answers its input when it cannot remove the faces.
    TopTools_IndexedMapOfShape left;
    TopExp::MapShapes(h.shape, TopAbs_FACE, left);
    for (size_t i = 0; i < faces.size(); ++i)
        if (left.Contains(BodyOp::SubShape(body, faces[i])))
            FailReported(KWM_ERROR_no_geometry, {faces[i]});
    BodyOp::Check(h.shape, true);
    return h;
}

// The caller's delete or cut options, else healing of the faces and their blends.
template <class O>
O HealOptions(const O *given, int format)
{
    O o{};
    o.format = format;
    o.heal_token = kHealAuto;
    o.dependent_blends = 1;
    return given ? *given : o;
}

// Delete and cut: the faces (with their dependent blends when asked) removed
// and healed; the list grows by the blends.
Healed HealFaces(int body, std::vector<int> &faces, int heal, bool caps, bool dependents)
{
    // Capping is not built: say so rather than heal otherwise.
    if ((heal != kHealAuto && heal != kHealLaminar) || caps)
        FailReported(KWM_ERROR_not_available, faces);
    faces = WithDependentBlends(body, faces, dependents);
    return heal == kHealLaminar ? Gap(body, faces) : Heal(body, faces);
}

// The faces deleted and their wound capped: by the blend caps' entities next
// to their blends, the capping surfaces next to their faces, planes where
// asked; what is left open makes the body a sheet.
void DeleteCapped(int body, std::vector<int> faces, const KWM_FACE_delete_o_s &o, std::vector<Track> *tracks)
{
    std::vector<WoundCap::Surface> surfaces;
    for (int i = 0; i < o.n_blend_caps; ++i) {
        const KWM_blend_delete_caps_s &c = o.blend_caps[i];
        if (std::find(faces.begin(), faces.end(), c.blend_face) == faces.end())
            FailReported(KWM_ERROR_inconsistent, {c.blend_face});
        Require(c.delete_type == kBlendCapKeepNo || c.delete_type == kBlendCapKeepYes, KWM_ERROR_options);
        WoundCap::Surface s{WoundCap::SurfaceOf(c.capping_entity), {c.blend_face}};
        // Not kept: a capping face of the body goes too, its surface capping both wounds.
        if (c.delete_type == kBlendCapKeepNo && Toolkit::ClassOf(c.capping_entity) == LX_CLASS_face &&
            Toolkit::BodyOf(c.capping_entity) == body) {
            if (std::find(faces.begin(), faces.end(), c.capping_entity) == faces.end())
                faces.push_back(c.capping_entity);
            s.capped.insert(c.capping_entity);
        }
        surfaces.push_back(s);
    }
    for (int i = 0; i < o.n_capping_surfaces; ++i) {
        WoundCap::Surface s{WoundCap::SurfaceOf(o.capping_surfaces[i]), {}};
        if (o.capped_faces) {
            const KWM_capped_faces_s &c = o.capped_faces[i];
            Require(c.n_faces == 0 || c.faces, KWM_ERROR_bad_input);
            for (int f : Toolkit::List(c.n_faces, c.faces))
                s.capped.insert(f);
        }
        surfaces.push_back(s);
    }
    WoundCap::Mode mode = o.heal_token == kHealPlanarCap ? WoundCap::kPlanar
                          : o.heal_token == kHealCapOnly ? WoundCap::kCapOnly
                                                         : WoundCap::kOpen;
    WoundCap cap(body, faces, mode, surfaces);
    if (!cap.Open()) {
        BodyOp::Commit(body, cap.Shape(), cap.History(), tracks);
        return;
    }
    // The new type changes the body, and so its shape: the wound is made again on it.
    int type = 0;
    Require(LX_BODY_ask_type(body, &type) == 0, KWM_ERROR_not_live);
    Require(LX_BODY_set_type(body, LX_BODY_type_general_c, nullptr) == 0, KWM_ERROR_invalid_result);
    try {
        WoundCap again(body, faces, mode, surfaces);
        BodyOp::Commit(body, again.Shape(), again.History(), tracks);
    } catch (...) {
        LX_BODY_set_type(body, type, nullptr);
        throw;
    }
}

// A new body of the shape, holding copies of the faces with their relations;
// the map from each face to its copy. Strict: every face must have its copy.
// The kernel makes it from the faces' body: attributes and groups follow too.
int BodyOfFaces(int body, const std::vector<int> &faces, const Traced &made, bool strict, std::map<int, int> *copies)
{
    BodyOp::Check(made.shape, false);
    int copy = 0;
    std::map<int, int> map;
    Require(lxs::MakeBodyFromShape(body, made.shape, made.history, &copy, &map, nullptr) == 0 && copy != 0,
            KWM_ERROR_invalid_result);
    try {
        for (int f : faces) {
            auto it = map.find(f);
            Require(it != map.end() || !strict, KWM_ERROR_invalid_result);
            if (it != map.end())
                (*copies)[f] = it->second;
        }
    } catch (...) {
        LX_ENTITY_delete(1, &copy);
        throw;
    }
    return copy;
}

// What the cut takes away: the material between the body and its healed form
// (a boss comes out as a solid, so does the core of a hole), else the faces alone.
Traced CutPiece(const TopoDS_Shape &body, const TopoDS_Shape &healed, const std::vector<TopoDS_Shape> &faces)
{
    double scale = std::abs(BodyOp::Volume(body)) + std::abs(BodyOp::Volume(healed));
    for (int k = 0; k < 2; ++k) {
        BRepAlgoAPI_Cut op(k == 0 ? body : healed, k == 0 ? healed : body);
        if (!op.IsDone() || op.HasErrors())
            continue;
        TopoDS_Shape piece = op.Shape();
        if (HasSolid(piece) && BodyOp::Volume(piece) > 1e-9 * scale) {
            Traced copy = CopyOf(piece);
            Handle(BRepTools_History) history = new BRepTools_History;
            Trace(body, {op.History(), copy.history}, *history);
            return {copy.shape, history};
        }
    }
    return CopyOf(BodyOp::Assemble(faces, false));
}

gp_Trsf TrsfOf(int transform)
{
    gp_Trsf t;
    if (transform == 0)
        return t;
    Require(Toolkit::ClassOf(transform) == LX_CLASS_transf, KWM_ERROR_wrong_class);
    LX_TRANSF_sf_t sf{};
    Require(LX_TRANSF_ask(transform, &sf) == 0, KWM_ERROR_not_live);
    double s = sf.matrix[3][3];
    Require(s > 0, KWM_ERROR_options);
    const auto &m = sf.matrix;
    t.SetValues(m[0][0] / s, m[0][1] / s, m[0][2] / s, m[0][3] / s, m[1][0] / s, m[1][1] / s, m[1][2] / s, m[1][3] / s,
                m[2][0] / s, m[2][1] / s, m[2][2] / s, m[2][3] / s);
    return t;
}

// The lumps of a shape: its solids, else its shells, else the shape itself.
std::vector<TopoDS_Shape> Lumps(const TopoDS_Shape &shape)
{
    std::vector<TopoDS_Shape> out;
    for (TopExp_Explorer x(shape, TopAbs_SOLID); x.More(); x.Next())
        out.push_back(x.Current());
    if (out.empty())
        for (TopExp_Explorer x(shape, TopAbs_SHELL); x.More(); x.Next())
            out.push_back(x.Current());
    if (out.empty())
        out.push_back(shape);
    return out;
}

int SolidCount(const TopoDS_Shape &s)
{
    TopTools_IndexedMapOfShape m;
    TopExp::MapShapes(s, TopAbs_SOLID, m);
    return m.Extent();
}

std::vector<TopoDS_Shape> FacesOf(const TopoDS_Shape &s)
{
    std::vector<TopoDS_Shape> out;
    TopTools_IndexedMapOfShape m;
    TopExp::MapShapes(s, TopAbs_FACE, m);
    for (int i = 1; i <= m.Extent(); ++i)
        out.push_back(m(i));
    return out;
}

// The tool placed by the transform and joined to the target: a boolean for
// solids (subtracted when asked, or by default when it lies inside the target),
// sewing for sheets. The tool's entities come into the target through the
// kernel's commit, with their attributes and groups; its relations follow them.
void Paste(int target, int tool, int transform, const KWM_BODY_paste_o_s &o, bool sheets,
           KWM_ENTITY_track_r_s *tracking)
{
    TopoDS_Shape base = BodyOp::Shape(target);
    TopoDS_Shape toolShape = BodyOp::Shape(tool);
    BRepBuilderAPI_Transform moved(toolShape, TrsfOf(transform), true);
    TopoDS_Shape placed = moved.Shape();
    TopTools_ListOfShape toolArgs;
    toolArgs.Append(toolShape);
    Handle(BRepTools_History) placing = new BRepTools_History(toolArgs, moved);

    std::vector<Handle(BRepTools_History)> steps; // from the target and the placed tool to the result
    TopoDS_Shape result;
    if (sheets) {
        BRepBuilderAPI_Sewing sew(1e-6);
        sew.Add(base);
        sew.Add(placed);
        sew.Perform();
        result = sew.SewedShape();
        Handle(BRepTools_History) history = new BRepTools_History;
        // A shell that closes bounds a solid again.
        if (result.ShapeType() == TopAbs_SHELL && BRep_Tool::IsClosed(result)) {
            BRepBuilderAPI_MakeSolid solid(TopoDS::Shell(result));
            if (solid.IsDone()) {
                TopoDS_Shape s = solid.Shape();
                BRepLib::OrientClosedSolid(TopoDS::Solid(s));
                result = s;
            }
        }
        BodyOp::Check(result, false);
        // Sewing rebuilds what it joins without telling which became which:
        // each entity of either side is the one of the result lying where it lay.
        for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX}) {
            TopTools_IndexedMapOfShape was, now;
            TopExp::MapShapes(base, k, was);
            TopExp::MapShapes(placed, k, was);
            TopExp::MapShapes(result, k, now);
            std::vector<BodyOp::Where> at;
            for (int j = 1; j <= now.Extent(); ++j)
                at.push_back(BodyOp::WhereIs(now(j)));
            for (int i = 1; i <= was.Extent(); ++i) {
                if (now.Contains(was(i)))
                    continue;
                BodyOp::Where w = BodyOp::WhereIs(was(i));
                for (int j = 1; j <= now.Extent(); ++j)
                    if (BodyOp::Same(w, at[j - 1])) {
                        history->AddModified(was(i), now(j));
                        break;
                    }
            }
        }
        steps.push_back(history);
    } else {
        bool subtract = o.paste_type == KWM_paste_subtract_c;
        if (o.paste_type == KWM_paste_default_c) {
            // A tool lying inside the target is material to take away (the core
            // of a cut hole), one outside it material to add.
            BRepAlgoAPI_Common common(base, placed);
            double inside = common.IsDone() && !common.HasErrors() ? BodyOp::Volume(common.Shape()) : 0;
            subtract = inside > 0.5 * BodyOp::Volume(placed);
        }
        if (subtract) {
            BRepAlgoAPI_Cut op(base, placed);
            Require(op.IsDone() && !op.HasErrors(), KWM_ERROR_no_geometry);
            result = op.Shape();
            steps.push_back(op.History());
        } else {
            BRepAlgoAPI_Fuse op(base, placed);
            Require(op.IsDone() && !op.HasErrors(), KWM_ERROR_no_geometry);
            result = op.Shape();
            // A tool that meets the target nowhere would be joined to nothing: a body of one
            // more lump is no paste.
            Require(SolidCount(result) <= SolidCount(base), KWM_ERROR_not_adjacent);
            steps.push_back(op.History());
        }
        // Faces split only by the seam of the paste become one again.
        ShapeUpgrade_UnifySameDomain unify(result, true, true, false);
        unify.Build();
        steps.push_back(unify.History());
        result = unify.Shape();
        BodyOp::Check(result, true);
    }
    Handle(BRepTools_History) history = new BRepTools_History;
    Trace(base, steps, *history);
    steps.insert(steps.begin(), placing);
    Trace(toolShape, steps, *history);

    std::vector<Track> tracks;
    std::map<int, std::vector<int>> toolMap;
    BodyOp::CommitPaste(target, tool, result, history, &tracks, &toolMap);
    // The tool's entities were transferred rather than made from it.
    std::erase_if(tracks, [&](const Track &t) {
        return t.code == KWM_track_created_from_c && t.sources.size() == 1 && toolMap.count(t.sources[0]);
    });
    std::map<int, int> carried;
    for (const auto &[from, to] : toolMap) {
        carried[from] = to.front();
        if (Toolkit::ClassOf(from) == LX_CLASS_face)
            tracks.push_back({KWM_track_transferred_c, {from}, to});
    }
    BodyOp::Carry(tool, target, carried);
    BodyOp::Answer(tracks, tracking);
}

// A solid between two closed shells: the outer one's and, turned inside out, the inner one's.
TopoDS_Shape ClosedWall(const TopoDS_Shape &body, const TopoDS_Shape &offset, bool inwards)
{
    auto shellOf = [](const TopoDS_Shape &s) {
        TopExp_Explorer e(s, TopAbs_SHELL);
        Require(e.More(), KWM_ERROR_no_geometry);
        return TopoDS::Shell(e.Current());
    };
    TopoDS_Shell outer = shellOf(inwards ? body : offset);
    TopoDS_Shell inner = shellOf(inwards ? offset : body);
    BRep_Builder b;
    TopoDS_Solid solid;
    b.MakeSolid(solid);
    b.Add(solid, outer);
    b.Add(solid, inner.Reversed());
    return solid;
}

// Each face, edge and vertex the offset made of the body's own: the same entity moved
// (modified), or a new one beside it (generated) while the body's own stay.
Handle(BRepTools_History) OffsetHistory(const TopoDS_Shape &body, BRepOffset_MakeOffset &maker, bool generated)
{
    Handle(BRepTools_History) history = new BRepTools_History;
    TopTools_IndexedMapOfShape all;
    for (TopAbs_ShapeEnum k : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        TopExp::MapShapes(body, k, all);
    for (int i = 1; i <= all.Extent(); ++i)
        for (const TopTools_ListOfShape *l : {&maker.Modified(all(i)), &maker.Generated(all(i))})
            for (const TopoDS_Shape &m : *l)
                if (!m.IsSame(all(i)) && m.ShapeType() == all(i).ShapeType()) {
                    if (generated)
                        history->AddGenerated(all(i), m);
                    else
                        history->AddModified(all(i), m);
                }
    return history;
}

} // namespace

extern "C" {

KWM_error_t KWM_FACE_delete(int n_faces, const int *faces, const KWM_FACE_delete_o_s *options,
                            KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_delete", [&] {
        std::vector<int> list = Toolkit::List(n_faces, faces);
        int body = BodyOp::RequireFaces(list);
        KWM_FACE_delete_o_s o = HealOptions(options, 7);
        Require(o.heal_token >= kHealAuto && o.heal_token <= kHealLaminar, KWM_ERROR_options);
        Require((o.n_blend_faces == 0 || o.blend_faces) && (o.n_blend_caps == 0 || o.blend_caps) &&
                    (o.n_capping_surfaces == 0 || o.capping_surfaces) &&
                    (o.n_blend_records == 0 || (o.blend_records && o.blend_record_faces)),
                KWM_ERROR_bad_input);
        // The blends named in the options go with the faces.
        for (int f : Toolkit::List(o.n_blend_faces, o.blend_faces)) {
            Require(Toolkit::RequireFace(f) == body, KWM_ERROR_other_body);
            if (std::find(list.begin(), list.end(), f) == list.end())
                list.push_back(f);
        }
        std::vector<Track> tracks;
        bool capping = o.heal_token == kHealPlanarCap || o.heal_token == kHealCapOnly || o.n_blend_caps > 0 ||
                       o.n_capping_surfaces > 0;
        if (capping) {
            // Caps close the wound where the neighbours are not extended.
            Require(o.heal_token != kHealAuto, KWM_ERROR_options);
            DeleteCapped(body, WithDependentBlends(body, list, o.dependent_blends != 0), o, &tracks);
        } else {
            // No healing leaves the wound open, as a laminar delete does.
            int heal = o.heal_token == kHealNone ? kHealLaminar : o.heal_token;
            Healed h = HealFaces(body, list, heal, false, o.dependent_blends != 0);
            CommitHealed(body, h, list, &tracks);
        }
        BodyOp::Answer(tracks, tracking);
        return 0;
    });
}

KWM_error_t KWM_FACE_copy(int n_faces, const int *faces, const KWM_FACE_copy_o_s *, int *body,
                          KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_copy", [&] {
        Require(body != nullptr, KWM_ERROR_bad_input);
        std::vector<int> list = Toolkit::List(n_faces, faces);
        int source = BodyOp::RequireFaces(list);
        std::map<int, int> copies;
        int copy = BodyOfFaces(source, list, CopyOf(BodyOp::Assemble(BodyOp::FaceShapes(source, list), false)), true,
                               &copies);
        std::vector<Track> tracks;
        for (int f : list)
            tracks.push_back({KWM_track_created_from_c, {f}, {copies[f]}});
        try {
            BodyOp::Answer(tracks, tracking);
        } catch (...) {
            LX_ENTITY_delete(1, &copy);
            throw;
        }
        *body = copy;
        return 0;
    });
}

KWM_error_t KWM_FACE_cut(int n_faces, const int *faces, const KWM_FACE_cut_o_s *options, int *body,
                         KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_FACE_cut", [&] {
        Require(body != nullptr, KWM_ERROR_bad_input);
        std::vector<int> list = Toolkit::List(n_faces, faces);
        int source = BodyOp::RequireFaces(list);
        KWM_FACE_cut_o_s o = HealOptions(options, 5);
        Healed h = HealFaces(source, list, o.heal_token, false, o.dependent_blends != 0);
        std::map<int, int> copies;
        Traced piece = h.laminar ? CopyOf(BodyOp::Assemble(BodyOp::FaceShapes(source, list), false))
                                 : CutPiece(BodyOp::Shape(source), h.shape, BodyOp::FaceShapes(source, list));
        int cut = BodyOfFaces(source, list, piece, false, &copies);
        std::vector<Track> tracks;
        try {
            auto mark = Toolkit::Edit(cut);
            mark->pasteSource = source;
            Toolkit::Publish(cut, mark);
            CommitHealed(source, h, list, &tracks);
        } catch (...) {
            LX_ENTITY_delete(1, &cut);
            throw;
        }
        // The cut faces went to the new body rather than away.
        std::erase_if(tracks, [&](const Track &t) {
            return t.code == KWM_track_deleted_c && t.sources.size() == 1 && copies.count(t.sources[0]);
        });
        for (auto [f, c] : copies)
            tracks.push_back({KWM_track_transferred_c, {f}, {c}});
        BodyOp::Answer(tracks, tracking);
        *body = cut;
        return 0;
    });
}

KWM_error_t KWM_BODY_paste(int target, int tool, int transform, const KWM_BODY_paste_o_s *options,
                           KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_BODY_paste", [&] {
        Toolkit::RequireBody(target);
        Toolkit::RequireBody(tool);
        Require(target != tool, KWM_ERROR_options);
        KWM_BODY_paste_o_s o = Options(options, KWM_BODY_paste_o_s{6, 0, KWM_paste_default_c, 0, 50260, KWM_paste_no_reblend_c, 50350});
        Require(o.paste_type == KWM_paste_default_c || o.paste_type == KWM_paste_add_c || o.paste_type == KWM_paste_subtract_c,
                KWM_ERROR_options);
        // A sheet tool closes the laminar gap its cut left in a sheet target
        // (the commit gives the target the type of what it becomes).
        bool sheets = !HasSolid(BodyOp::Shape(tool));
        Require(HasSolid(BodyOp::Shape(target)) != sheets, KWM_ERROR_unsupported);
        // The tool stays, with its attributes, for the caller to read the references it
        // carried and to delete it.
        Paste(target, tool, transform, o, sheets, tracking);
        return 0;
    });
}

KWM_error_t KWM_BODY_hollow(int body, double outward, double inward, double tolerance,
                            const KWM_BODY_hollow_o_s *options, KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run("KWM_BODY_hollow", [&] {
        Toolkit::RequireBody(body);
        KWM_BODY_hollow_o_s o{};
        o.format = 3;
        o.local_token = KWM_local_none_c;
        o.grow_token = 50440;
        if (options)
            o = *options;
        Require(std::isfinite(outward) && std::isfinite(inward) && outward >= 0 && inward >= 0, KWM_ERROR_non_positive);
        Require(outward > 0 || inward > 0, KWM_ERROR_non_positive);
        Require(o.local_token == KWM_local_add_c || o.local_token == KWM_local_exclude_c || o.local_token == KWM_local_none_c,
                KWM_ERROR_options);
        TopoDS_Shape shape = BodyOp::Shape(body);
        Require(HasSolid(shape), KWM_ERROR_unsupported);
        double tol = tolerance > 0 ? tolerance : 1e-6;
        // Both ways at once: the body grows outwards first, then the wall is
        // made inwards from the grown faces through the whole thickness.
        Handle(BRepTools_History) history;
        TopoDS_Shape start = shape;
        if (outward > 0 && inward > 0) {
            BRepOffset_MakeOffset grow;
            grow.Initialize(shape, outward, tol, BRepOffset_Skin, false, false, GeomAbs_Intersection);
            grow.MakeOffsetShape();
            if (!grow.IsDone() || grow.Error() != BRepOffset_NoError)
                FailReported(KWM_ERROR_no_geometry, {body});
            start = grow.Shape();
            // Each grown face is its face moved, whatever the tool calls it.
            history = OffsetHistory(shape, grow, false);
        }
        // A face of the body as it stands before the wall is made.
        auto image = [&](int face) {
            TopoDS_Shape f = BodyOp::SubShape(body, face);
            if (history.IsNull())
                return TopoDS::Face(f);
            const TopTools_ListOfShape &m = history->Modified(f);
            return TopoDS::Face(m.IsEmpty() ? f : m.First());
        };
        double offset = inward > 0 ? -(inward + outward) : outward;

        BRepOffset_MakeOffset maker;
        maker.Initialize(start, offset, tol, BRepOffset_Skin, false, false, GeomAbs_Intersection);
        Require(o.n_pierce == 0 || o.pierce_faces, KWM_ERROR_bad_input);
        Require(o.n_local == 0 || o.local_faces, KWM_ERROR_bad_input);
        std::set<int> pierced;
        for (int f : Toolkit::List(o.n_pierce, o.pierce_faces)) {
            Require(Toolkit::RequireFace(f) == body, KWM_ERROR_other_body);
            pierced.insert(f);
        }
        // Local faces open the wall there too (add), or keep it closed even
        // where a pierce face asked it open (exclude).
        for (int f : Toolkit::List(o.n_local, o.local_faces)) {
            Require(Toolkit::RequireFace(f) == body, KWM_ERROR_other_body);
            if (o.local_token == KWM_local_add_c)
                pierced.insert(f);
            else if (o.local_token == KWM_local_exclude_c)
                pierced.erase(f);
        }
        for (int f : pierced)
            maker.AddFace(image(f));
        std::map<int, double> thickness;
        std::map<int, HollowClash::Wall> walls;
        for (int f : BodyOp::FacesOf(body))
            if (!pierced.count(f))
                walls[f] = {inward, outward};
        auto own = [&](int n, const int *fs, const double *vs, double sign) {
            Require(n == 0 || (fs && vs), KWM_ERROR_bad_input);
            for (int i = 0; i < n; ++i) {
                Require(Toolkit::RequireFace(fs[i]) == body, KWM_ERROR_other_body);
                Require(std::isfinite(vs[i]) && vs[i] > 0, KWM_ERROR_non_positive);
                Require(!pierced.count(fs[i]), KWM_ERROR_options);
                maker.SetOffsetOnFace(image(fs[i]), sign * vs[i]);
                thickness[fs[i]] = vs[i];
                walls[fs[i]] = sign < 0 ? HollowClash::Wall{vs[i], 0} : HollowClash::Wall{0, vs[i]};
            }
        };
        own(o.n_offset_in, o.offset_in_faces, o.offset_in_values, -1);
        own(o.n_offset_out, o.offset_out_faces, o.offset_out_values, 1);
        // Walls that would cross are a clash, told as a face change tells it.
        HollowClash(body, walls, tol).Answer(reinterpret_cast<KWM_clash_cb_f_t>(o.clash_callback), o.clash_data);
        TopoDS_Shape result;
        Handle(BRepTools_History) wall;
        if (pierced.empty()) {
            // Nothing open: the wall closes round a void, the offset of the body's faces.
            maker.MakeOffsetShape();
            if (!maker.IsDone() || maker.Error() != BRepOffset_NoError)
                FailReported(KWM_ERROR_no_geometry, {body});
            result = ClosedWall(start, maker.Shape(), offset < 0);
            wall = OffsetHistory(start, maker, true);
        } else {
            maker.MakeThickSolid();
            if (!maker.IsDone() || maker.Error() != BRepOffset_NoError)
                FailReported(KWM_ERROR_no_geometry, {body});
            result = maker.Shape();
            TopTools_ListOfShape made;
            made.Append(start);
            wall = new BRepTools_History(made, maker);
        }
        // Walls crossing in the made solid: a clash too.
        TopTools_DataMapOfShapeInteger madeFrom;
        for (const auto &[face, w] : walls) {
            (void)w;
            TopoDS_Shape f = image(face);
            madeFrom.Bind(f, face);
            for (const TopTools_ListOfShape *l : {&wall->Modified(f), &wall->Generated(f)})
                for (const TopoDS_Shape &m : *l)
                    if (m.ShapeType() == TopAbs_FACE && !madeFrom.IsBound(m))
                        madeFrom.Bind(m, face);
        }
        HollowClash(body, result, madeFrom)
            .Answer(reinterpret_cast<KWM_clash_cb_f_t>(o.clash_callback), o.clash_data);
        BodyOp::Check(result, true);
        if (history.IsNull())
            history = wall;
        else
            history->Merge(wall);

        std::vector<Track> tracks;
        BodyOp::Commit(body, result, history, &tracks);
        // Each wall face and its offset are the two sides of a shell relation.
        auto data = Toolkit::Edit(body);
        for (const Track &t : tracks) {
            if (t.code != KWM_track_created_from_c || Toolkit::ClassOf(t.sources[0]) != LX_CLASS_face ||
                Toolkit::ClassOf(t.products[0]) != LX_CLASS_face)
                continue;
            auto it = thickness.find(t.sources[0]);
            double value = it != thickness.end() ? it->second : std::abs(offset);
            data->offsets.push_back(OffsetRelation{KWM_relation_shell_c, {t.sources[0]}, {t.products[0]}, value,
                                                   KWM_offset_none_c, KWM_alignment_opposed_c});
        }
        Toolkit::Publish(body, data);
        BodyOp::Answer(tracks, tracking);
        return 0;
    });
}

KWM_error_t KWM_BODY_disjoin(int body, const KWM_options_s *, int *n_bodies, int **bodies)
{
    return Toolkit::Run("KWM_BODY_disjoin", [&] {
        Require(n_bodies && bodies, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        TopoDS_Shape shape = BodyOp::Shape(body);
        std::vector<TopoDS_Shape> lumps = Lumps(shape);
        std::vector<int> out{body};
        if (lumps.size() > 1) {
            // The first lump keeps the body; each other one becomes a body of its own.
            std::vector<int> made;
            try {
                for (size_t i = 1; i < lumps.size(); ++i) {
                    std::vector<TopoDS_Shape> faces = FacesOf(lumps[i]);
                    int b = BodyOp::NewBody(BRepBuilderAPI_Copy(lumps[i]).Shape());
                    made.push_back(b);
                    std::vector<int> from = BodyOp::MatchFaces(body, faces), to = BodyOp::MatchFaces(b, faces);
                    std::map<int, int> map;
                    for (size_t k = 0; k < faces.size(); ++k)
                        if (from[k] && to[k])
                            map[from[k]] = to[k];
                    BodyOp::Carry(body, b, map);
                }
                BodyOp::Commit(body, lumps[0], nullptr, nullptr);
            } catch (...) {
                for (int b : made)
                    LX_ENTITY_delete(1, &b);
                throw;
            }
            out.insert(out.end(), made.begin(), made.end());
        }
        *bodies = Toolkit::HandOut(out);
        *n_bodies = int(out.size());
        return 0;
    });
}

KWM_error_t KWM_BODY_rejoin(int n_bodies, const int *bodies, int *body)
{
    return Toolkit::Run("KWM_BODY_rejoin", [&] {
        Require(body != nullptr, KWM_ERROR_bad_input);
        std::vector<int> list = Toolkit::List(n_bodies, bodies);
        Require(!list.empty(), KWM_ERROR_bad_input);
        std::set<int> seen;
        int type = 0;
        for (int b : list) {
            Toolkit::RequireBody(b);
            Require(seen.insert(b).second, KWM_ERROR_repeated);
            int t = 0;
            Require(LX_BODY_ask_type(b, &t) == 0, KWM_ERROR_not_live);
            Require(type == 0 || t == type, KWM_ERROR_options);
            type = t;
        }
        int first = list[0];
        if (list.size() > 1) {
            BRep_Builder bb;
            TopoDS_Compound all;
            bb.MakeCompound(all);
            std::vector<std::vector<TopoDS_Shape>> others;
            for (size_t i = 0; i < list.size(); ++i) {
                TopoDS_Shape s = BodyOp::Shape(list[i]);
                for (const TopoDS_Shape &lump : Lumps(s))
                    bb.Add(all, lump);
                if (i > 0)
                    others.push_back(FacesOf(s));
            }
            BodyOp::Check(all, false);
            BodyOp::Commit(first, all, nullptr, nullptr);
            for (size_t i = 1; i < list.size(); ++i) {
                std::vector<int> from = BodyOp::MatchFaces(list[i], others[i - 1]),
                                 to = BodyOp::MatchFaces(first, others[i - 1]);
                std::map<int, int> map;
                for (size_t k = 0; k < from.size(); ++k)
                    if (from[k] && to[k])
                        map[from[k]] = to[k];
                BodyOp::Carry(list[i], first, map);
                KWM_ENTITY_delete(list[i], nullptr);
            }
        }
        *body = first;
        return 0;
    });
}

} // extern "C"
