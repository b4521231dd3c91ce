// The face change of blends, chamfers and tapers: rebuilt on their unders with
// new parameters (or the ones they have), labels kept up to date.
#include "FaceChangeSupportTest.h"

#include "fixtures/Fixtures.h"

#include <lithocore/lx_testing_occt.h>

#include <BRepAdaptor_Curve.hxx>
#include <BRepAdaptor_Surface.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepTools_Modifier.hxx>
#include <BRepTools_NurbsConvertModification.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <BRepBuilderAPI_MakeEdge.hxx>
#include <BRepFilletAPI_MakeChamfer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCone.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>
#include <BRepBuilderAPI_MakeFace.hxx>
#include <BRepBuilderAPI_MakeWire.hxx>
#include <BRepPrimAPI_MakePrism.hxx>
#include <GC_MakeArcOfCircle.hxx>
#include <gp_Circ.hxx>

#include <cmath>
#include <functional>

using namespace kwmtest;
using zem::fixtures::Vec;

namespace {

const double kPi = 3.14159265358979323846;

KWM_FACE_change_s BlendChange(KWM_FACE_change_blend_o_s *o) 
{
    KWM_FACE_change_s c = Kind(50045);
    c.options = o;
    return c;
}

KWM_FACE_change_blend_o_s BlendOptions(double radius, std::vector<int> *unders = nullptr)
{
    KWM_FACE_change_blend_o_s o{};
    o.format = 3;
    o.version = KWM_VERSION;
    o.radius = radius;
    o.word = 50242;
    o.cross_section = KWM_xsection_rolling_ball_c;
    o.parameter_type = KWM_param_none_c;
    if (unders) {
        o.n_unders = int(unders->size());
        o.unders = unders->data();
    }
    return o;
}

int FilletAt(int body, double x, double y)
{
    for (int f : FacesOfClass(body, LX_CLASS_cyl))
        if (std::hypot(Centre(f).coord[0] - x, Centre(f).coord[1] - y) < 5)
            return f;
    return 0;
}

// The radius identification reads on the face, from its label or geometry.
double IdentifiedRadius(int face, bool labelled)
{
    KWM_FACE_identify_blends_o_s o{4, KWM_VERSION, KWM_convexity_any_c, 1, 0, 1, !labelled, 1e-6, 51130};
    KWM_FACE_identify_blends_r_s r{};
    double radius = -1;
    if (KWM_FACE_identify_blends(1, &face, KWM_identify_is_blend_c, &o, &r) == 0 && r.n_chains == 1 && r.details &&
        r.details[0].n_details == 1 && r.details[0].details[0].n_parameters > 0)
        radius = r.details[0].details[0].parameters[0];
    KWM_FACE_identify_blends_r_f(&r);
    return radius;
}

void Check(int body, const std::vector<int> &tags, double volume)
{
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
}

} // namespace

TEST_F(ToolkitTest, FaceChangeFilletRadiusFiveToEight)
{
    for (int variant = 0; variant < 3; ++variant) {
        SCOPED_TRACE(variant == 0 ? "unders recognised" : variant == 1 ? "unders given" : "labelled");
        int body = FilletedBlock();
        ASSERT_NE(body, 0);
        int fillet = FilletAt(body, 0, 0);
        std::vector<int> unders = {FaceNear(body, 0, 30, 20, LX_CLASS_plane), FaceNear(body, 50, 0, 20, LX_CLASS_plane)};
        if (variant == 2) {
            KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
            int orient[2] = {KWM_orientation_behind_c, KWM_orientation_behind_c};
            double params[2] = {5, 5};
            KWM_blend_data_s label{2, sets, orient, KWM_param_face_offset_c, 2, params, KWM_xsection_rolling_ball_c,
                                   KWM_convexity_convex_c, 0, 0};
            ASSERT_EQ(KWM_FACE_set_blend(fillet, &label, nullptr), 0);
        }
        double before = Volume(body);
        std::vector<int> tags = AllTags(body);
        KWM_FACE_change_blend_o_s o = BlendOptions(8, variant == 1 ? &unders : nullptr);
        ChangeCall call;
        call.Add(fillet, BlendChange(&o));
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, before - (64 - 25) * (1 - kPi / 4) * 40);
        ExpectCylinder(fillet, 8, 8, 8);
        EXPECT_NEAR(IdentifiedRadius(fillet, variant == 2), 8, 1e-9);
    }
}

TEST_F(ToolkitTest, FaceChangeSideMovedWithItsFilletsKeptAsBlends)
{
    int body = FilletedBlock();
    ASSERT_NE(body, 0);
    int side = FaceNear(body, 100, 30, 20, LX_CLASS_plane);
    std::vector<int> fillets = {FilletAt(body, 100, 0), FilletAt(body, 100, 60)};
    double before = Volume(body);
    std::vector<int> tags = AllTags(body);
    KWM_FACE_change_blend_o_s keep = BlendOptions(0);
    ChangeCall call;
    call.Add(side, Transform(Translation(10, 0, 0)));
    call.AddShared(fillets, BlendChange(&keep));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, before + 10 * 60 * 40);
    ExpectCylinder(fillets[0], 105, 5, 5);
    ExpectCylinder(fillets[1], 105, 55, 5);
    EXPECT_NEAR(IdentifiedRadius(fillets[0], false), 5, 1e-9);
}

// The front moved out or in, and along itself across the sides: its fillets
// cannot go with it (the sides would leave them), so each rolls again at its
// radius between the moved front and its side.
TEST_F(ToolkitTest, FaceChangeFilletsRollAgainBetweenAMovedFaceAndAFixedOne)
{
    struct Move {
        double x, y;   // the front's motion
        double centre; // the fillets' axes then lie at y = centre
    };
    for (const Move &m : {Move{1, -1, 4}, Move{-2, 1, 6}}) {
        SCOPED_TRACE(m.y);
        int body = FilletedBlock();
        ASSERT_NE(body, 0);
        int front = FaceNear(body, 50, 0, 20, LX_CLASS_plane);
        std::vector<int> fillets = {FilletAt(body, 0, 0), FilletAt(body, 100, 0)};
        double before = Volume(body);
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(front, Transform(Translation(m.x, m.y, 0)));
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, before - m.y * 100 * 40);
        ExpectCylinder(fillets[0], 5, m.centre, 5);
        ExpectCylinder(fillets[1], 95, m.centre, 5);
    }
}

namespace {

// Only the tori and their edges turned into b-splines (as a round read from a file often is);
// the other faces and edges keep their geometry.
class ToriAsBSplines : public BRepTools_NurbsConvertModification {
public:
    explicit ToriAsBSplines(const TopoDS_Shape &shape)
    {
        for (TopExp_Explorer x(shape, TopAbs_FACE); x.More(); x.Next())
            if (BRepAdaptor_Surface(TopoDS::Face(x.Current()), Standard_False).GetType() == GeomAbs_Torus)
                TopExp::MapShapes(x.Current(), TopAbs_EDGE, m_edges);
    }
    Standard_Boolean NewSurface(const TopoDS_Face &F, Handle(Geom_Surface) & S, TopLoc_Location &L, Standard_Real &Tol,
                                Standard_Boolean &RevWires, Standard_Boolean &RevFace) override
    {
        return BRepAdaptor_Surface(F, Standard_False).GetType() == GeomAbs_Torus &&
               BRepTools_NurbsConvertModification::NewSurface(F, S, L, Tol, RevWires, RevFace);
    }
    Standard_Boolean NewCurve(const TopoDS_Edge &E, Handle(Geom_Curve) & C, TopLoc_Location &L, Standard_Real &Tol) override
    {
        return m_edges.Contains(E) && BRepTools_NurbsConvertModification::NewCurve(E, C, L, Tol);
    }
    Standard_Boolean NewCurve2d(const TopoDS_Edge &E, const TopoDS_Face &F, const TopoDS_Edge &NewE, const TopoDS_Face &NewF,
                                Handle(Geom2d_Curve) & C, Standard_Real &Tol) override
    {
        return m_edges.Contains(E) && BRepTools_NurbsConvertModification::NewCurve2d(E, F, NewE, NewF, C, Tol);
    }
    Standard_Boolean NewParameter(const TopoDS_Vertex &V, const TopoDS_Edge &E, Standard_Real &P, Standard_Real &Tol) override
    {
        return m_edges.Contains(E) && BRepTools_NurbsConvertModification::NewParameter(V, E, P, Tol);
    }

private:
    TopTools_IndexedMapOfShape m_edges;
};

// A block of 100 x 60 x h with a boss on its top at (50, 30), a frustum from radius r0 at z = 40
// to r1 at z = 60 cut off at the top (a cylinder when the two are equal), the boss's base
// rounded with radius 2 (held as a b-spline with bspline). The block's top at another height
// meets the same boss.
int BlockWithRoundedFrustum(double h, double r0, double r1, bool bspline = false)
{
    try {
        const double rh = r0 + (h - 40) * (r1 - r0) / 20;
        TopoDS_Shape box = BRepPrimAPI_MakeBox(100, 60, h).Shape();
        gp_Ax2 axis(gp_Pnt(50, 30, h), gp::DZ());
        TopoDS_Shape boss = r0 == r1 ? BRepPrimAPI_MakeCylinder(axis, r0, 60 - h).Shape()
                                     : BRepPrimAPI_MakeCone(axis, rh, r1, 60 - h).Shape();
        TopoDS_Shape fused = BRepAlgoAPI_Fuse(box, boss).Shape();
        BRepFilletAPI_MakeFillet fillet(fused);
        for (TopExp_Explorer x(fused, TopAbs_EDGE); x.More(); x.Next()) {
            TopoDS_Edge e = TopoDS::Edge(x.Current());
            BRepAdaptor_Curve c(e);
            if (c.GetType() == GeomAbs_Circle && std::abs(c.Circle().Location().Z() - h) < 1e-9)
                fillet.Add(2, e);
        }
        TopoDS_Shape shape = fillet.Shape();
        if (bspline) {
            BRepTools_Modifier modifier(shape, new ToriAsBSplines(shape));
            if (!modifier.IsDone())
                return 0;
            shape = modifier.ModifiedShape(shape);
            if (!BRepCheck_Analyzer(shape).IsValid())
                return 0;
        }
        int body = 0;
        return LXT_body_from_shape(shape, 0, &body) == 0 ? body : 0;
    } catch (...) {
        return 0;
    }
}

// Moves the block's top (the face up at z = 40) up by dz; the change's code.
int MoveTop(int body, double dz)
{
    int top = 0;
    for (int f : FacesOfClass(body, LX_CLASS_plane)) {
        LX_VECTOR_t n{};
        double d = 0;
        FacePlane(f, &n, &d);
        if (n.coord[2] > 1 - 1e-12 && std::abs(d - 40) < 1e-9)
            top = f;
    }
    EXPECT_NE(top, 0);
    ChangeCall call;
    call.Add(top, Transform(Translation(0, 0, dz)));
    return call.Run();
}

// The volume integrated to a relative accuracy of 1e-10: the fixed-order rule misses the
// curvature of a rational round by far more.
double AccurateVolume(int body)
{
    double v = 0;
    return LX_TOPOL_eval_mass_props(1, &body, 1e-10, nullptr, &v, nullptr, nullptr, nullptr, nullptr) == 0 ? v : -1;
}

} // namespace

// The block's top moved up or down: the round at the base of a boss, a torus on
// the top and on the boss's cylinder or cone, rolls again on the two at its
// radius, as if the part had been made with the top there.
TEST_F(ToolkitTest, FaceChangeBaseRoundOfABossRollsAgainOnAMovedTop)
{
    struct Case {
        double r0, r1, dz;
    };
    for (const Case &c : {Case{10, 10, 1}, Case{15, 8, 1}, Case{15, 8, -1.5}, Case{8, 12, 1}}) {
        SCOPED_TRACE(c.r0 * 100 + c.r1 + c.dz / 10);
        int body = BlockWithRoundedFrustum(40, c.r0, c.r1);
        int expected = BlockWithRoundedFrustum(40 + c.dz, c.r0, c.r1);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        std::vector<int> tori = FacesOfClass(body, LX_CLASS_torus);
        ASSERT_EQ(tori.size(), 1u);
        std::vector<int> tags = AllTags(body);
        ASSERT_EQ(MoveTop(body, c.dz), 0);
        Check(body, tags, Volume(expected));
        int surf = 0;
        ASSERT_EQ(LX_FACE_ask_surf(tori[0], &surf), 0);
        LX_TORUS_sf_t t{};
        ASSERT_EQ(LX_TORUS_ask(surf, &t), 0);
        EXPECT_NEAR(t.minor_radius, 2, 1e-9);
        EXPECT_NEAR(t.basis_set.location.coord[0], 50, 1e-9);
        EXPECT_NEAR(t.basis_set.location.coord[1], 30, 1e-9);
        EXPECT_NEAR(t.basis_set.location.coord[2], 42 + c.dz, 1e-9);
    }
}

// The same round held as a b-spline, between the top and the boss's cone (which it cannot slide
// along): rolled again between the moved top and the cone at its radius, it makes the body the
// analytic round makes, and its edges lie on the analytic round.
TEST_F(ToolkitTest, FaceChangeFreeFormBaseRoundOfABossRollsAgainOnAMovedTop)
{
    struct Case {
        double r0, r1, dz;
    };
    for (const Case &c : {Case{15, 8, 1}, Case{15, 8, -1.5}, Case{8, 12, 1}}) {
        SCOPED_TRACE(c.r0 * 100 + c.r1 + c.dz / 10);
        int body = BlockWithRoundedFrustum(40, c.r0, c.r1, true);
        int expected = BlockWithRoundedFrustum(40 + c.dz, c.r0, c.r1);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        ASSERT_TRUE(FacesOfClass(body, LX_CLASS_torus).empty());
        std::vector<int> rounds = FacesOfClass(body, LX_CLASS_bsurf);
        ASSERT_FALSE(rounds.empty());
        std::vector<int> tags = AllTags(body);
        ASSERT_EQ(MoveTop(body, c.dz), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        // The new round interpolates the ball's arcs: within a micrometre of the analytic one.
        EXPECT_NEAR(AccurateVolume(body), AccurateVolume(expected), 1e-7 * AccurateVolume(expected));
        // Every point of the new round lies on the analytic round's torus: the radius 2 from its
        // centre circle, at the height 2 above the moved top and 2 from the cone.
        std::vector<int> tori = FacesOfClass(expected, LX_CLASS_torus);
        ASSERT_EQ(tori.size(), rounds.size());
        int surf = 0;
        ASSERT_EQ(LX_FACE_ask_surf(tori[0], &surf), 0);
        LX_TORUS_sf_t t{};
        ASSERT_EQ(LX_TORUS_ask(surf, &t), 0);
        for (int round : rounds)
            for (const LX_VECTOR_t &p : EdgePoints(round)) {
                const double rho = std::hypot(p.coord[0] - 50, p.coord[1] - 30) - t.major_radius;
                const double z = p.coord[2] - t.basis_set.location.coord[2];
                EXPECT_NEAR(std::hypot(rho, z), t.minor_radius, 1e-6);
            }
    }
}

namespace {

// The chamfer plane passes through both points (x free).
void ExpectChamferThrough(int face, double y0, double z0, double y1, double z1)
{
    LX_VECTOR_t n{};
    double d = 0;
    FacePlane(face, &n, &d);
    EXPECT_NEAR(n.coord[1] * y0 + n.coord[2] * z0, d, 1e-7);
    EXPECT_NEAR(n.coord[1] * y1 + n.coord[2] * z1, d, 1e-7);
}

KWM_FACE_change_blend_o_s ChamferOptions(int type, const double *params, std::vector<int> *unders)
{
    KWM_FACE_change_blend_o_s o = BlendOptions(0, unders);
    o.cross_section = KWM_xsection_chamfer_c;
    o.parameter_type = type;
    o.n_parameters = params ? 2 : 0;
    o.parameters = params;
    return o;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeChamferParameters)
{
    struct Row {
        const char *name;
        int type;
        double p0, p1;
        double y0, z0, y1, z1; // the chamfer's lines on the top and on the side after
    };
    // Unders: the top first, then the side y = 0.
    std::vector<Row> rows = {
        {"edge offsets 3, 6", KWM_param_edge_offset_c, 3, 6, 3, 40, 0, 34},
        {"face offsets 3, 6", KWM_param_face_offset_c, 3, 6, 6, 40, 0, 37},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        int body = ChamferedBlock();
        ASSERT_NE(body, 0);
        int chamfer = FaceNear(body, 50, 2, 38, LX_CLASS_plane);
        std::vector<int> unders = {FaceNear(body, 50, 30, 40, LX_CLASS_plane), FaceNear(body, 50, 0, 18, LX_CLASS_plane)};
        // Its label, as the chamfer label manager keeps it.
        KWM_face_list_s sets[2] = {{&unders[0], 1}, {&unders[1], 1}};
        double was[2] = {4, 4};
        KWM_chamfer_data_s label{2, sets, nullptr, r.type, 2, was, KWM_chamfer_word_c, 0, 0};
        ASSERT_EQ(KWM_FACE_set_chamfer(chamfer, &label, nullptr), 0);
        double params[2] = {r.p0, r.p1};
        KWM_FACE_change_blend_o_s o = ChamferOptions(r.type, params, &unders);
        double before = Volume(body);
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(chamfer, BlendChange(&o));
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, before + 0.5 * 16 * 100 - 0.5 * 18 * 100);
        ExpectChamferThrough(chamfer, r.y0, r.z0, r.y1, r.z1);
        KWM_FACE_identify_blends_o_s io{4, KWM_VERSION, KWM_convexity_any_c, 1, 1, 0, 0, 1e-6, 51130};
        KWM_FACE_identify_blends_r_s found{};
        ASSERT_EQ(KWM_FACE_identify_blends(1, &chamfer, KWM_identify_is_blend_c, &io, &found), 0);
        ASSERT_EQ(found.n_chains, 1);
        ASSERT_NE(found.details, nullptr);
        const KWM_blend_data_s &d = found.details[0].details[0];
        ASSERT_EQ(d.n_parameters, 2);
        EXPECT_DOUBLE_EQ(d.parameters[0], r.p0);
        EXPECT_DOUBLE_EQ(d.parameters[1], r.p1);
        KWM_FACE_identify_blends_r_f(&found);
    }
}

TEST_F(ToolkitTest, FaceChangeMovedUnderKeepsItsDependentChamfers)
{
    int body = ChamferedBlock();
    ASSERT_NE(body, 0);
    int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
    int near = FaceNear(body, 50, 2, 38, LX_CLASS_plane);
    int far = FaceNear(body, 50, 58, 37, LX_CLASS_plane);
    std::vector<int> tags = AllTags(body);
    KWM_FACE_change_blend_o_s keep = ChamferOptions(KWM_param_edge_offset_c, nullptr, nullptr);
    ChangeCall call;
    call.Add(top, Transform(Translation(0, 0, 10)));
    call.AddShared({near, far}, BlendChange(&keep));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, 100.0 * 60 * 50 - 0.5 * 16 * 100 - 0.5 * 18 * 100);
    ExpectChamferThrough(near, 4, 50, 0, 46);
}

TEST_F(ToolkitTest, FaceChangeChamferAtDefaultOptionsFollowsItsLabel)
{
    for (bool labelled : {true, false}) {
        SCOPED_TRACE(labelled);
        int body = ChamferedBlock();
        ASSERT_NE(body, 0);
        int top = FaceNear(body, 50, 30, 40, LX_CLASS_plane);
        int near = FaceNear(body, 50, 2, 38, LX_CLASS_plane);
        int far = FaceNear(body, 50, 58, 37, LX_CLASS_plane);
        std::vector<int> unders = {top, FaceNear(body, 50, 0, 18, LX_CLASS_plane), top,
                                   FaceNear(body, 50, 60, 18, LX_CLASS_plane)};
        KWM_face_list_s sets[4] = {{&unders[0], 1}, {&unders[1], 1}, {&unders[2], 1}, {&unders[3], 1}};
        double nearWas[2] = {4, 4};
        double farWas[2] = {3, 6};
        KWM_chamfer_data_s nearLabel{2, sets, nullptr, KWM_param_edge_offset_c, 2, nearWas, KWM_chamfer_word_c, 0, 0};
        KWM_chamfer_data_s farLabel{2, sets + 2, nullptr, KWM_param_edge_offset_c, 2, farWas, KWM_chamfer_word_c, 0, 0};
        if (labelled) {
            ASSERT_EQ(KWM_FACE_set_chamfer(near, &nearLabel, nullptr), 0);
            ASSERT_EQ(KWM_FACE_set_chamfer(far, &farLabel, nullptr), 0);
        }
        // No chamfer type and no parameters: the chamfer is kept as its label says.
        KWM_FACE_change_blend_o_s keep = ChamferOptions(KWM_param_none_c, nullptr, nullptr);
        double before = Volume(body);
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(top, Transform(Translation(0, 0, 10)));
        call.AddShared({near, far}, BlendChange(&keep));
        if (!labelled) {
            EXPECT_EQ(call.Run(), KWM_ERROR_unsupported);
            EXPECT_NEAR(Volume(body), before, 1e-6);
            continue;
        }
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, 100.0 * 60 * 50 - 0.5 * 16 * 100 - 0.5 * 18 * 100);
        ExpectChamferThrough(near, 4, 50, 0, 46);
        ExpectChamferThrough(far, 57, 50, 60, 44);
    }
}

namespace {

// A taper with direction +z about one hinge edge.
KWM_FACE_change_s TaperUp(double angle, int *hinge)
{
    KWM_FACE_change_s t = Kind(50042);
    t.data.taper.direction[2] = 1;
    t.data.taper.angle = angle;
    t.data.taper.n_references = 1;
    t.data.taper.references = hinge;
    return t;
}

} // namespace

TEST_F(ToolkitTest, FaceChangeTapers)
{
    const double a = 5 * kPi / 180;
    {
        SCOPED_TRACE("side face about its bottom edge");
        int body = zem::fixtures::Block(100, 60, 40);
        int side = FaceNear(body, 50, 0, 20);
        int hinge = EdgeBetween(side, FaceNear(body, 50, 30, 0));
        ASSERT_NE(hinge, 0);
        std::vector<int> tags = AllTags(body);
        KWM_FACE_change_s t = TaperUp(a, &hinge);
        ChangeCall call;
        call.Add(side, t);
        ASSERT_EQ(call.Run(), 0);
        // A positive angle tilts the outward normal towards +D: the top edge comes in.
        Check(body, tags, 100.0 * 60 * 40 - 0.5 * 40 * 40 * std::tan(a) * 100);
        ExpectPlane(side, 0, -std::cos(a), std::sin(a), 0);

        int body2 = zem::fixtures::Block(100, 60, 40);
        int side2 = FaceNear(body2, 50, 0, 20);
        int hinge2 = EdgeBetween(side2, FaceNear(body2, 50, 30, 0));
        std::string before = zem::fixtures::Describe(body2);
        KWM_FACE_change_s steep = t;
        steep.data.taper.angle = 60 * kPi / 180;
        steep.data.taper.references = &hinge2;
        ChangeCall fails;
        fails.Add(side2, steep);
        EXPECT_EQ(fails.Run(), KWM_ERROR_topology);
        EXPECT_EQ(zem::fixtures::Describe(body2), before);
    }
    {
        SCOPED_TRACE("hole about its bottom circle");
        int body = BlockWithHole();
        int hole = FacesOfClass(body, LX_CLASS_cyl)[0];
        int hinge = EdgeBetween(hole, FaceNear(body, 50, 30, 0, LX_CLASS_plane));
        ASSERT_NE(hinge, 0);
        double before = Volume(body);
        std::vector<int> tags = AllTags(body);
        KWM_FACE_change_s t = TaperUp(a, &hinge);
        ChangeCall call;
        call.Add(hole, t);
        ASSERT_EQ(call.Run(), 0);
        double r1 = 8, r2 = 8 + 40 * std::tan(a);
        double frustum = kPi * 40 / 3 * (r1 * r1 + r1 * r2 + r2 * r2);
        Check(body, tags, before - (frustum - kPi * 64 * 40));
        int surf = 0;
        ASSERT_EQ(LX_FACE_ask_surf(hole, &surf), 0);
        LX_CONE_sf_t cone{};
        ASSERT_EQ(LX_CONE_ask(surf, &cone), 0);
        EXPECT_NEAR(cone.semi_angle, a, 1e-12);
    }
}

TEST_F(ToolkitTest, FaceChangeBossBaseTorusRadiusTwoToThree)
{
    int body = BlockWithFilletedBoss();
    ASSERT_NE(body, 0);
    std::vector<int> tori = FacesOfClass(body, LX_CLASS_torus);
    ASSERT_EQ(tori.size(), 1u);
    // The ring the base round fills: a spandrel of r² (1 - π/4) turned about the boss axis.
    auto ring = [](double r) {
        double xbar = r * (10 - 3 * kPi) / (12 - 3 * kPi);
        return 2 * kPi * (10 + xbar) * r * r * (1 - kPi / 4);
    };
    double before = Volume(body);
    std::vector<int> tags = AllTags(body);
    KWM_FACE_change_blend_o_s o = BlendOptions(3);
    ChangeCall call;
    call.Add(tori[0], BlendChange(&o));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, before + ring(3) - ring(2));
    int surf = 0;
    ASSERT_EQ(LX_FACE_ask_surf(tori[0], &surf), 0);
    LX_TORUS_sf_t t{};
    ASSERT_EQ(LX_TORUS_ask(surf, &t), 0);
    EXPECT_NEAR(t.major_radius, 13, 1e-9);
    EXPECT_NEAR(t.minor_radius, 3, 1e-9);
    EXPECT_NEAR(t.basis_set.location.coord[2], 43, 1e-9);
    EXPECT_NEAR(IdentifiedRadius(tori[0], false), 3, 1e-9);
}

namespace {

// The body swept from the flat profile the wire bounds.
int Extruded(BRepBuilderAPI_MakeWire &wire, const gp_Vec &along)
{
    TopoDS_Face profile = BRepBuilderAPI_MakeFace(wire.Wire(), true).Face();
    TopoDS_Shape solid = BRepPrimAPI_MakePrism(profile, along).Shape();
    int body = 0;
    return LXT_body_from_shape(solid, 0, &body) == 0 ? body : 0;
}

// Two overlapping discs of radius 10, 15 apart and 20 high, with their two
// inner corners rounded: the one at y > 0 with r0, the other with r1. Built as
// an extruded profile, so every face is a plane or a cylinder.
int TwoDiscs(double r0, double r1)
{
    const gp_Pnt c1(0, 0, 0), c2(15, 0, 0);
    auto tangent = [](const gp_Pnt &c, const gp_Pnt &f) {
        gp_Vec v(c, f);
        return c.Translated(v.Normalized() * 10);
    };
    gp_Pnt f0(7.5, std::sqrt((10 + r0) * (10 + r0) - 56.25), 0), f1(7.5, -std::sqrt((10 + r1) * (10 + r1) - 56.25), 0);
    gp_Pnt a0 = tangent(c1, f0), b0 = tangent(c2, f0), a1 = tangent(c1, f1), b1 = tangent(c2, f1);
    gp_Circ d1(gp_Ax2(c1, gp::DZ()), 10), d2(gp_Ax2(c2, gp::DZ()), 10);
    gp_Circ g0(gp_Ax2(f0, gp::DZ()), r0), g1(gp_Ax2(f1, gp::DZ()), r1);
    BRepBuilderAPI_MakeWire wire;
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(d1, a0, a1, true).Value()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(g1, a1, b1, false).Value()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(d2, b1, b0, true).Value()).Edge());
    wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(g0, b0, a0, false).Value()).Edge());
    return Extruded(wire, gp_Vec(0, 0, 20));
}

} // namespace

TEST_F(ToolkitTest, FaceChangeFilletBetweenParallelCylinders)
{
    int body = TwoDiscs(2, 2);
    int expected = TwoDiscs(3, 2);
    ASSERT_NE(body, 0);
    ASSERT_NE(expected, 0);
    int fillet = 0;
    for (int f : FacesOfClass(body, LX_CLASS_cyl))
        if (Centre(f).coord[1] > 5 && std::abs(Centre(f).coord[0] - 7.5) < 3)
            fillet = f;
    ASSERT_NE(fillet, 0);
    std::vector<int> unders = {FaceNear(body, -10, 0, 10, LX_CLASS_cyl), FaceNear(body, 25, 0, 10, LX_CLASS_cyl)};
    std::vector<int> tags = AllTags(body);
    KWM_FACE_change_blend_o_s o = BlendOptions(3, &unders);
    ChangeCall call;
    call.Add(fillet, BlendChange(&o));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, Volume(expected));
    int surf = 0;
    LX_CYL_sf_t cyl{};
    ASSERT_EQ(LX_FACE_ask_surf(fillet, &surf), 0);
    ASSERT_EQ(LX_CYL_ask(surf, &cyl), 0);
    EXPECT_NEAR(cyl.radius, 3, 1e-9);
    EXPECT_NEAR(cyl.basis_set.location.coord[1], std::sqrt(169 - 56.25), 1e-9);
}

TEST_F(ToolkitTest, FaceChangeConicalChamferOfAHole)
{
    // The hole's top edge chamfered 2 x 2: a cone between the top and the hole.
    int body = 0;
    {
        TopoDS_Shape holed;
        int plain = BlockWithHole();
        ASSERT_EQ(LXT_mirror_of(plain, &holed), 0);
        BRepFilletAPI_MakeChamfer chamfer(holed);
        for (TopExp_Explorer x(holed, TopAbs_EDGE); x.More(); x.Next()) {
            BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
            if (c.GetType() == GeomAbs_Circle && std::abs(c.Circle().Location().Z() - 40) < 1e-9)
                chamfer.Add(2, TopoDS::Edge(x.Current()));
        }
        ASSERT_EQ(LXT_body_from_shape(chamfer.Shape(), 0, &body), 0);
    }
    std::vector<int> cones = FacesOfClass(body, LX_CLASS_cone);
    ASSERT_EQ(cones.size(), 1u);
    std::vector<int> unders = {FaceNear(body, 50, 30, 40, LX_CLASS_plane), FacesOfClass(body, LX_CLASS_cyl)[0]};
    double before = Volume(body);
    std::vector<int> tags = AllTags(body);
    double params[2] = {3, 1};
    KWM_FACE_change_blend_o_s o = ChamferOptions(KWM_param_edge_offset_c, params, &unders);
    ChangeCall call;
    call.Add(cones[0], BlendChange(&o));
    ASSERT_EQ(call.Run(), 0);
    // Rings of the chamfers' triangles turned about the axis (Pappus).
    Check(body, tags, before + 2 * kPi * (8 + 2.0 / 3) * 2 - 2 * kPi * 9 * 1.5);
    int surf = 0;
    LX_CONE_sf_t cone{};
    ASSERT_EQ(LX_FACE_ask_surf(cones[0], &surf), 0);
    ASSERT_EQ(LX_CONE_ask(surf, &cone), 0);
    EXPECT_NEAR(std::tan(cone.semi_angle), 3, 1e-9);
}

namespace {

// A 40 x 30 x 20 block (longer by dx, taller by dz), its vertical edges rounded with R (R0 at
// the origin; none for 0), then the edges of its top with r: one chain of cylinders and corner
// tori, or of cylinders meeting at mitres.
int RoundedBlock(double R, double r, double R0 = -1, double dx = 0, double dz = 0)
{
    TopoDS_Shape s = BRepPrimAPI_MakeBox(40 + dx, 30, 20 + dz).Shape();
    auto fillet = [&](const std::function<double(const TopoDS_Edge &)> &radius) {
        BRepFilletAPI_MakeFillet f(s);
        for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next())
            if (double d = radius(TopoDS::Edge(x.Current())); d > 0)
                f.Add(d, TopoDS::Edge(x.Current()));
        s = f.Shape();
    };
    if (R > 0)
        fillet([&](const TopoDS_Edge &e) {
            BRepAdaptor_Curve c(e);
            if (c.GetType() != GeomAbs_Line || !c.Line().Direction().IsParallel(gp::DZ(), 1e-9))
                return 0.0;
            return R0 > 0 && c.Line().Location().Distance(gp_Pnt(0, 0, c.Line().Location().Z())) < 1e-9 ? R0 : R;
        });
    fillet([&](const TopoDS_Edge &e) {
        BRepAdaptor_Curve c(e);
        bool top = std::abs(c.Value(c.FirstParameter()).Z() - 20 - dz) < 1e-9 &&
                   std::abs(c.Value(c.LastParameter()).Z() - 20 - dz) < 1e-9;
        return top ? r : 0.0;
    });
    int body = 0;
    return LXT_body_from_shape(s, 0, &body) == 0 ? body : 0;
}

// A 20 x 20 x 10 block with a slot along y from its top, its walls at x = left
// and x = right, its bottom rounded in full about the line at height 5.
int SlottedBlock(double left, double right)
{
    const double mid = (left + right) / 2, r = (right - left) / 2;
    gp_Pnt p[] = {{-10, 0, 0}, {10, 0, 0}, {10, 0, 10}, {right, 0, 10}, {right, 0, 5}, {left, 0, 5}, {left, 0, 10}, {-10, 0, 10}};
    BRepBuilderAPI_MakeWire wire;
    for (int i = 0; i < 8; ++i) {
        if (i == 4) {
            wire.Add(BRepBuilderAPI_MakeEdge(GC_MakeArcOfCircle(p[4], gp_Pnt(mid, 0, 5 - r), p[5]).Value()).Edge());
            continue;
        }
        wire.Add(BRepBuilderAPI_MakeEdge(p[i], p[(i + 1) % 8]).Edge());
    }
    return Extruded(wire, gp_Vec(0, 20, 0));
}

} // namespace

// A blend's new radius goes to the blends of its radius that it runs into, and
// a corner torus follows the radius of the cylinder it rounds; a round spanning
// a slot follows a wall. Each ends as the same part built so from the start.
TEST_F(ToolkitTest, FaceChangeBlendChainsAndRoundsFollow)
{
    struct Row {
        const char *what;
        std::function<int()> body, expected;
        std::function<int(int)> face;
        double radius; // a blend change; else the face offset by distance
        double distance;
    };
    const std::vector<Row> rows = {
        {"a top blend of a chain with corner tori", [] { return RoundedBlock(5, 1); }, [] { return RoundedBlock(5, 1.5); },
         [](int b) { return FaceNear(b, 20, 0, 20, LX_CLASS_cyl); }, 1.5, 0},
        {"a top blend of a chain meeting at mitres", [] { return RoundedBlock(0, 2); }, [] { return RoundedBlock(0, 3); },
         [](int b) { return FaceNear(b, 20, 0, 20, LX_CLASS_cyl); }, 3, 0},
        {"a corner a torus rounds", [] { return RoundedBlock(5, 1); }, [] { return RoundedBlock(5, 1, 6); },
         [](int b) { return FaceNear(b, 0, 0, 10, LX_CLASS_cyl); }, 6, 0},
        {"a corner torus wider than its centre circle", [] { return RoundedBlock(5, 3); }, [] { return RoundedBlock(5, 3, 4); },
         [](int b) { return FaceNear(b, 0, 0, 10, LX_CLASS_cyl); }, 4, 0},
        {"a slot's wall", [] { return SlottedBlock(-1.5, 1.5); }, [] { return SlottedBlock(-1.5, 1); },
         [](int b) { return FaceNear(b, 1.5, 10, 8, LX_CLASS_plane); }, 0, 0.5},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        int body = row.body(), expected = row.expected();
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        int face = row.face(body);
        ASSERT_NE(face, 0);
        std::vector<int> tags = AllTags(body);
        KWM_FACE_change_blend_o_s o = BlendOptions(row.radius);
        ChangeCall call;
        call.Add(face, row.radius > 0 ? BlendChange(&o) : Offset(row.distance));
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, Volume(expected));
        EXPECT_EQ(FacesOfClass(body, LX_CLASS_cyl).size(), FacesOfClass(expected, LX_CLASS_cyl).size());
    }
}

namespace {

// A prism 20 high on the quadrilateral (0, 0), (40 + shift, 0), (40 + shift + slant, 30), (0, 30),
// the edges of its top rounded with r: equal cylinders meeting at mitres.
int RoundedPrism(double slant, double r, double shift = 0)
{
    BRepBuilderAPI_MakeWire wire;
    const gp_Pnt p[] = {{0, 0, 0}, {40 + shift, 0, 0}, {40 + shift + slant, 30, 0}, {0, 30, 0}};
    for (int i = 0; i < 4; ++i)
        wire.Add(BRepBuilderAPI_MakeEdge(p[i], p[(i + 1) % 4]).Edge());
    TopoDS_Shape s =
        BRepPrimAPI_MakePrism(BRepBuilderAPI_MakeFace(wire.Wire(), true).Face(), gp_Vec(0, 0, 20)).Shape();
    BRepFilletAPI_MakeFillet fillet(s);
    for (TopExp_Explorer x(s, TopAbs_EDGE); x.More(); x.Next()) {
        BRepAdaptor_Curve c(TopoDS::Edge(x.Current()));
        if (std::abs(c.Value(c.FirstParameter()).Z() - 20) < 1e-9 && std::abs(c.Value(c.LastParameter()).Z() - 20) < 1e-9)
            fillet.Add(r, TopoDS::Edge(x.Current()));
    }
    int body = 0;
    return LXT_body_from_shape(fillet.Shape(), 0, &body) == 0 ? body : 0;
}

} // namespace

// A side moved along its normal takes its top round along; the rounds of the top's other edges,
// equal to it, meet it at mitres and stay. The moved round meets each along an ellipse in the
// plane of the old mitre, and their surfaces' second ellipse touches the faces only at the
// mitre's ends: no clash. Each ends as the prism built so from the start.
TEST_F(ToolkitTest, FaceChangeSideWithItsRoundAtMitresOfEqualRounds)
{
    struct Row {
        double slant, d;
    };
    for (const Row &row : {Row{0, 1}, Row{7.5, 1}, Row{7.5, -1}, Row{-7.5, 0.5}}) {
        SCOPED_TRACE(testing::Message() << "slant " << row.slant << ", by " << row.d);
        const double length = std::hypot(row.slant, 30);
        int body = RoundedPrism(row.slant, 0.5), expected = RoundedPrism(row.slant, 0.5, row.d * length / 30);
        ASSERT_NE(body, 0);
        ASSERT_NE(expected, 0);
        int side = FaceNear(body, 40 + row.slant / 2, 15, 10, LX_CLASS_plane);
        ASSERT_NE(side, 0);
        const double nx = 30 / length, ny = -row.slant / length;
        std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(side, Transform(Translation(row.d * nx, row.d * ny, 0)));
        ASSERT_EQ(call.Run(), 0);
        Check(body, tags, Volume(expected));
        ExpectPlane(side, nx, ny, 0, 40 * nx + row.d);
    }
}

// A corner torus named with the round it caps, to be rebuilt at its own radius: its tube may be
// wider than its centre circle (a round of 3 over a vertical round of 4).
TEST_F(ToolkitTest, FaceChangeCornerTorusNamedWithItsRoundKeepsItsTube)
{
    int body = RoundedBlock(5, 3), expected = RoundedBlock(5, 3, 4);
    ASSERT_NE(body, 0);
    ASSERT_NE(expected, 0);
    int round = FaceNear(body, 0, 0, 10, LX_CLASS_cyl), corner = FaceNear(body, 0, 0, 20, LX_CLASS_torus);
    ASSERT_NE(round, 0);
    ASSERT_NE(corner, 0);
    std::vector<int> tags = AllTags(body);
    KWM_FACE_change_blend_o_s smaller = BlendOptions(4), own = BlendOptions(0);
    ChangeCall call;
    call.Add(round, BlendChange(&smaller));
    call.Add(corner, BlendChange(&own));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, Volume(expected));
    int surf = 0;
    LX_TORUS_sf_t torus{};
    ASSERT_EQ(LX_FACE_ask_surf(corner, &surf), 0);
    ASSERT_EQ(LX_TORUS_ask(surf, &torus), 0);
    EXPECT_NEAR(torus.major_radius, 1, 1e-9);
    EXPECT_NEAR(torus.minor_radius, 3, 1e-9);
}

// A lone sheet face tapered about one of its free edges: the other free edges turn with the
// plane, so the face keeps its shape and area.
TEST_F(ToolkitTest, FaceChangeTaperOfASheetFace)
{
    int body = zem::fixtures::Sheet(false, 10, 20);
    ASSERT_NE(body, 0);
    int face = FaceAt(body, 5, 10, 0);
    ASSERT_NE(face, 0);
    int n = 0, *edges = nullptr;
    ASSERT_EQ(LX_BODY_ask_edges(body, &n, &edges), 0);
    int hinge = 0;
    for (int i = 0; i < n && hinge == 0; ++i) {
        int vertices[2] = {0, 0};
        ASSERT_EQ(LX_EDGE_ask_vertices(edges[i], vertices), 0);
        bool onX = true;
        for (int v : vertices) {
            int point = 0;
            LX_POINT_sf_t sf{};
            ASSERT_EQ(LX_VERTEX_ask_point(v, &point), 0);
            ASSERT_EQ(LX_POINT_ask(point, &sf), 0);
            onX = onX && std::abs(sf.position.coord[1]) < 1e-9;
        }
        if (onX)
            hinge = edges[i];
    }
    LX_MEMORY_free(edges);
    ASSERT_NE(hinge, 0);
    const double a = 5 * kPi / 180;
    KWM_FACE_change_s t = TaperUp(a, &hinge);
    t.data.taper.direction[1] = 1;
    t.data.taper.direction[2] = 0;
    std::vector<int> tags = AllTags(body);
    ChangeCall call;
    call.Add(face, t);
    ASSERT_EQ(call.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    // The normal leans towards +y; the far edge comes down and in.
    ExpectPlane(face, 0, std::sin(a), std::cos(a), 0);
    LX_VECTOR_t c = Centre(face);
    EXPECT_NEAR(c.coord[0], 5, 1e-7);
    EXPECT_NEAR(c.coord[1], 10 * std::cos(a), 1e-7);
    EXPECT_NEAR(c.coord[2], -10 * std::sin(a), 1e-7);
}

// A blend the request asks again that rests on a face the followers move afterwards: the block's
// side and top moved together by one translation, the vertical round at their corner carried
// after them by it, and the corner torus between that round and the top asked again as a blend.
// Rolled on the round where it was, the torus was left off it by the round's motion; it goes by
// the one translation both its supports took, and the block is the block grown by that motion.
TEST_F(ToolkitTest, FaceChangeBlendAskedAgainGoesWithTheSupportsTheFollowersMoved)
{
    constexpr double kR = 5, kTop = 1; // the top's rounds a fifth of the vertical ones: these are walls to them
    const double dx = 1, dz = 1, c = std::sqrt(0.5);
    const int body = RoundedBlock(kR, kTop);
    const int expected = RoundedBlock(kR, kTop, -1, dx, dz);
    ASSERT_NE(body, 0);
    ASSERT_NE(expected, 0);
    const int side = FaceNear(body, 40, 15, 10, LX_CLASS_plane), top = FaceNear(body, 20, 15, 20, LX_CLASS_plane);
    const int round = FaceNear(body, 35 + kR * c, kR - kR * c, 10, LX_CLASS_cyl);
    const double out = kR - kTop + kTop * c; // a point of the torus half up its tube
    const int torus = FaceNear(body, 35 + out * c, kR - out * c, 20 - kTop + kTop * c, LX_CLASS_torus);
    ASSERT_TRUE(side && top && round && torus);
    std::vector<int> tags = AllTags(body);
    ChangeCall call;
    call.AddShared({side, top}, Transform(Translation(dx, 0, dz)));
    std::vector<int> unders = {round, top};
    KWM_FACE_change_blend_o_s o = BlendOptions(0, &unders);
    call.Add(torus, BlendChange(&o));
    ASSERT_EQ(call.Run(), 0);
    Check(body, tags, Volume(expected));
    ExpectCylinder(round, 35 + dx, kR, kR);
    const LX_TORUS_sf_t t = TorusOf(torus);
    EXPECT_NEAR(t.basis_set.location.coord[0], 35 + dx, 1e-9);
    EXPECT_NEAR(t.basis_set.location.coord[1], kR, 1e-9);
    EXPECT_NEAR(t.basis_set.location.coord[2], 20 + dz - kTop, 1e-9);
    EXPECT_NEAR(t.major_radius, kR - kTop, 1e-9);
    EXPECT_NEAR(t.minor_radius, kTop, 1e-9);
}
