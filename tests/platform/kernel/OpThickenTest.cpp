// The operations that change bodies on the mirror: plane imprints on a
// cylinder, thickening sheets, sweeping wires; each rolls back and forward
// exactly.
#include "OpTestSupport.h"

#include "fixtures/Fixtures.h"

#include <BRepBuilderAPI_MakeFace.hxx>
#include <TopoDS_Face.hxx>
#include <Geom_CylindricalSurface.hxx>
#include <gp_Ax3.hxx>

#include <algorithm>
#include <cmath>

using namespace optest;
namespace fx = zem::fixtures;

namespace {

using OpModify = optest::Session;

LX_ERROR_t Imprint(LX_TAG_t body, LX_TAG_t plane, std::vector<Track> *tracks = nullptr)
{
    LX_BODY_imprint_plane_o_t o;
    LX_TOPOL_track_r_s t{};
    LX_ERROR_t code = LX_BODY_imprint_plane_2(body, plane, &o, &t);
    std::vector<Track> got = Records(t);
    if (tracks)
        *tracks = got;
    return code;
}

LX_ERROR_t Thicken(LX_TAG_t body, double front, double back, int *status = nullptr)
{
    LX_BODY_thicken_o_t o;
    LX_TOPOL_local_r_s local{};
    LX_ERROR_t code = LX_BODY_thicken_3(body, front, back, 1e-8, &o, nullptr, &local);
    if (status)
        *status = local.status;
    LX_TOPOL_local_r_f(&local);
    return code;
}

TEST_F(OpModify, PlanesThroughTheAxisSplitACylinderKeepingItsTags)
{
    LX_TAG_t cyl = fx::SolidCylinder(2, 5);
    std::vector<LX_TAG_t> faces = fx::Faces(cyl);
    LX_TAG_t before = statetest::Mark(partition);
    std::string original = fx::Describe(partition);
    std::vector<Track> tracks;
    ASSERT_EQ(Imprint(cyl, PlaneAt({{0, 0, 0}}, {{1, 0, 0}}), &tracks), 0);
    ASSERT_EQ(Imprint(cyl, PlaneAt({{0, 0, 0}}, {{0, 1, 0}})), 0);
    EXPECT_EQ(fx::Faces(cyl).size(), 12u);
    for (LX_TAG_t f : faces)
        EXPECT_TRUE(statetest::Live(f));
    // The four pieces of the side still share its one surface.
    std::vector<LX_TAG_t> sideSurfs;
    for (LX_TAG_t f : fx::Faces(cyl)) {
        LX_TAG_t s = 0;
        LX_FACE_ask_surf(f, &s);
        if (ClassOf(s) == LX_CLASS_cyl && std::find(sideSurfs.begin(), sideSurfs.end(), s) == sideSurfs.end())
            sideSurfs.push_back(s);
    }
    EXPECT_EQ(sideSurfs.size(), 1u);
    EXPECT_NEAR(Amount({cyl}), M_PI * 4 * 5, 1e-5);
    ExpectValid(cyl);
    int splits = 0;
    for (const Track &t : tracks)
        if (t.track == LX_TOPOL_track_split_c && ClassOf(t.originals[0]) == LX_CLASS_face) {
            ++splits;
            EXPECT_EQ(t.products.size(), 2u);
            EXPECT_EQ(t.products[0], t.originals[0]);
        }
    EXPECT_EQ(splits, 3);

    // A plane that misses changes nothing; the imprints roll back and forward.
    LX_TAG_t far = PlaneAt({{0, 0, 50}}, {{0, 0, 1}});
    std::string imprinted = fx::Describe(partition);
    ASSERT_EQ(Imprint(cyl, far), 0);
    EXPECT_EQ(fx::Describe(partition), imprinted);
    LX_TAG_t after = statetest::Mark(partition);
    ASSERT_EQ(statetest::Goto(before), 0);
    EXPECT_EQ(fx::Describe(partition), original);
    ASSERT_EQ(statetest::Goto(after), 0);
    EXPECT_EQ(fx::Describe(partition), imprinted);
}

// A plane touching the side of a cylinder imprints the line it touches along, exactly: each
// piece it crosses split in two, the new edges' ends on the line and on the edges they run to.
TEST_F(OpModify, ATouchingPlaneImprintsTheLineOfContact)
{
    const double s = std::sqrt(0.5);
    // A bend's cylinder (radius 3 about the x axis through y = 5, z = 25, from x = -10 to 70)
    // with mitred ends at x = 0 and x = 60 (leaning along y), touched from above and from the
    // side; and one about z with its disc ends, touched along a diagonal.
    struct Row {
        LX_AXIS2_sf_t basis;
        double radius, height;
        LX_VECTOR_t across;  // from the axis to the line of contact, unit
        bool mitred;
    } rows[] = {
        {{{{-10, 5, 25}}, {{1, 0, 0}}, {{0, 1, 0}}}, 3, 80, {{0, 0, 1}}, true},
        {{{{-10, 5, 25}}, {{1, 0, 0}}, {{0, 1, 0}}}, 3, 80, {{0, -1, 0}}, true},
        {{{{0, 0, 0}}, {{0, 0, 1}}, {{1, 0, 0}}}, 2, 5, {{s, s, 0}}, false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(testing::Message() << r.across.coord[0] << " " << r.across.coord[1] << " " << r.across.coord[2]);
        LX_TAG_t cyl = 0;
        ASSERT_EQ(LX_BODY_create_solid_cyl(r.radius, r.height, &r.basis, &cyl), 0);
        const LX_VECTOR_t &o = r.basis.location, &a = r.basis.axis, &n = r.across;
        // The ends the contact line runs to: the mitres, or the discs.
        std::vector<std::pair<LX_VECTOR_t, LX_VECTOR_t>> ends = {
            {o, a},
            {{{o.coord[0] + r.height * a.coord[0], o.coord[1] + r.height * a.coord[1], o.coord[2] + r.height * a.coord[2]}},
             a}};
        if (r.mitred)
            for (const LX_VECTOR_t &at : {LX_VECTOR_t{{0, 5, 25}}, LX_VECTOR_t{{60, 5, 25}}}) {
                ends.push_back({at, {{s, s, 0}}});
                ASSERT_EQ(Imprint(cyl, PlaneAt(at, {{s, s, 0}})), 0);
            }
        // The mitres cut the contact line in three.
        const int pieces = r.mitred ? 3 : 1;
        // The halves either side of the plane through the axis parallel to the touching one.
        ASSERT_EQ(Imprint(cyl, PlaneAt(o, n)), 0);
        const size_t faces = fx::Faces(cyl).size();
        const LX_VECTOR_t touch{{o.coord[0] + r.radius * n.coord[0], o.coord[1] + r.radius * n.coord[1],
                                 o.coord[2] + r.radius * n.coord[2]}};
        ASSERT_EQ(Imprint(cyl, PlaneAt(touch, n)), 0);
        ExpectValid(cyl);
        EXPECT_NEAR(Amount({cyl}), M_PI * r.radius * r.radius * r.height, 1e-6 * r.height);
        EXPECT_EQ(fx::Faces(cyl).size(), faces + pieces);
        int along = 0;
        for (LX_TAG_t e : fx::Edges(cyl)) {
            LX_TAG_t vertices[2] = {0, 0};
            ASSERT_EQ(LX_EDGE_ask_vertices(e, vertices), 0);
            LX_VECTOR_t at[2];
            double off[2];
            for (int k = 0; k < 2; ++k) {
                LX_TAG_t point = 0;
                LX_POINT_sf_t p{};
                ASSERT_EQ(LX_VERTEX_ask_point(vertices[k], &point), 0);
                ASSERT_EQ(LX_POINT_ask(point, &p), 0);
                at[k] = p.position;
                double d[3], dot = 0;
                for (int i = 0; i < 3; ++i) {
                    d[i] = at[k].coord[i] - touch.coord[i];
                    dot += d[i] * a.coord[i];
                }
                off[k] = std::hypot(d[0] - dot * a.coord[0], d[1] - dot * a.coord[1], d[2] - dot * a.coord[2]);
            }
            if (off[0] > 1e-3 || off[1] > 1e-3)
                continue;
            ++along;
            for (int k = 0; k < 2; ++k) {
                EXPECT_LT(off[k], 1e-12);
                double nearest = 1.0;
                for (const auto &[point, normal] : ends) {
                    double d = 0;
                    for (int i = 0; i < 3; ++i)
                        d += (at[k].coord[i] - point.coord[i]) * normal.coord[i];
                    nearest = std::min(nearest, std::abs(d));
                }
                EXPECT_LT(nearest, 1e-12) << "an end off the edge it runs to";
            }
        }
        EXPECT_EQ(along, pieces);
        LX_ENTITY_delete(1, &cyl);
    }
}

// The bend positioner's chain: a cylinder imprinted with two planes through its
// axis, the face between them made a sheet, the sheet thickened outward.
TEST_F(OpModify, ImprintSheetThickenChainOfACylinder)
{
    LX_TAG_t cyl = fx::SolidCylinder(2, 5);
    ASSERT_EQ(Imprint(cyl, PlaneAt({{0, 0, 0}}, {{1, 0, 0}})), 0);
    ASSERT_EQ(Imprint(cyl, PlaneAt({{0, 0, 0}}, {{0, 1, 0}})), 0);
    // The side face in the quadrant x > 0, y > 0.
    LX_TAG_t quarter = 0;
    for (LX_TAG_t f : fx::Faces(cyl)) {
        LX_VECTOR_t c{};
        double area = Amount({f}, nullptr, &c);
        if (std::abs(area - M_PI * 5) < 1e-6 && c.coord[0] > 0 && c.coord[1] > 0)
            quarter = f;
    }
    ASSERT_NE(quarter, 0);
    TopoDS_Shape face;
    ASSERT_EQ(LXT_mirror_subshape(cyl, quarter, &face), 0);
    LX_TAG_t sheet = 0;
    ASSERT_EQ(LXT_body_from_shape(face, LX_BODY_type_sheet_c, &sheet), 0);
    LX_TAG_t sheetFace = fx::Faces(sheet)[0];
    int status = 0;
    ASSERT_EQ(Thicken(sheet, 0.5, 0, &status), 0);
    EXPECT_EQ(status, LX_TOPOL_local_valid_c);
    EXPECT_TRUE(statetest::Live(sheetFace));
    EXPECT_NEAR(Amount({sheet}), M_PI / 4 * (2.5 * 2.5 - 4) * 5, 1e-5);
    // The offset's flat side faces come back as planes.
    int planes = 0;
    for (LX_TAG_t f : fx::Faces(sheet)) {
        LX_TAG_t surf = 0;
        LX_FACE_ask_surf(f, &surf);
        planes += ClassOf(surf) == LX_CLASS_plane;
    }
    EXPECT_EQ(planes, 4);
    EXPECT_NEAR(Amount({sheetFace}), M_PI * 5, 1e-6);
    ExpectValid(sheet);
}

// A quarter band of the cylinder of radius 2 around z, 5 high, normal outward.
LX_TAG_t QuarterBand()
{
    Handle(Geom_CylindricalSurface) s = new Geom_CylindricalSurface(gp_Ax3(), 2.0);
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_body_from_shape(BRepBuilderAPI_MakeFace(s, 0, M_PI / 2, 0, 5, 1e-7).Face(), 0, &body), 0);
    return body;
}

// A bend's face: the quarter of the cylinder of radius 2 about the x axis in y, z > 0, its
// seam where a flange's bend plane puts it, between two parallel planes through x = 0 and
// x = 20 tilted 45 degrees from the axis towards the direction (0, cos a, sin a).
LX_TAG_t TiltedQuarterBand(double a)
{
    const double s = std::sqrt(0.5);
    const LX_AXIS2_sf_t basis{{{-12.828427124746186, 0, 0}}, {{1, 0, 0}}, {{0, -s, -s}}};
    LX_TAG_t cyl = 0;
    EXPECT_EQ(LX_BODY_create_solid_cyl(2, 45.656854249492369, &basis, &cyl), 0);
    const LX_VECTOR_t n{{s, s * std::cos(a), s * std::sin(a)}};
    for (LX_TAG_t plane : {PlaneAt({{0, 0, 0}}, n), PlaneAt({{10, 0, 0}}, {{0, 0, 1}}),
                           PlaneAt({{20, 0, 0}}, n), PlaneAt({{10, 0, 0}}, {{0, 1, 0}})})
        EXPECT_EQ(Imprint(cyl, plane), 0);
    LX_TAG_t band = 0;
    for (LX_TAG_t f : fx::Faces(cyl)) {
        LX_VECTOR_t c{};
        const double area = Amount({f}, nullptr, &c);
        LX_TAG_t surf = 0;
        LX_FACE_ask_surf(f, &surf);
        if (ClassOf(surf) == LX_CLASS_cyl && std::abs(area - M_PI * 20) < 1e-6 && c.coord[1] > 0 &&
            c.coord[2] > 0)
            band = f;
    }
    EXPECT_NE(band, 0);
    TopoDS_Shape face;
    EXPECT_EQ(LXT_mirror_subshape(cyl, band, &face), 0);
    LX_TAG_t sheet = 0;
    EXPECT_EQ(LXT_body_from_shape(face, LX_BODY_type_sheet_c, &sheet), 0);
    return sheet;
}

// Tilted ends cut both bend faces in ellipses: the offset of a plane's cut of a cylinder along
// its normals is a plane's cut of the offset cylinder, whichever way the ends lean.
TEST_F(OpModify, ThickeningABandWithTiltedEndsKeepsItsEndsElliptic)
{
    for (int eighth = 0; eighth < 8; ++eighth) {
        const double a = eighth * M_PI / 4;
        SCOPED_TRACE(testing::Message() << "leaning towards " << a);
        LX_TAG_t sheet = TiltedQuarterBand(a);
        ASSERT_NE(sheet, 0);
        int status = 0;
        ASSERT_EQ(Thicken(sheet, 2, 0, &status), 0);
        EXPECT_EQ(status, LX_TOPOL_local_valid_c);
        ExpectValid(sheet);
        // The caps run along the normals: every radial segment keeps the band's length 20.
        EXPECT_NEAR(Amount({sheet}), M_PI / 4 * (16 - 4) * 20, 1e-6);
        int bendFaces = 0;
        for (LX_TAG_t f : fx::Faces(sheet)) {
            LX_TAG_t surf = 0;
            LX_FACE_ask_surf(f, &surf);
            if (ClassOf(surf) != LX_CLASS_cyl)
                continue;
            ++bendFaces;
            int ellipses = 0, lines = 0;
            for (LX_TAG_t e : fx::FaceEdges(f)) {
                LX_TAG_t curve = 0;
                LX_EDGE_ask_curve(e, &curve);
                ellipses += ClassOf(curve) == LX_CLASS_ellipse;
                lines += ClassOf(curve) == LX_CLASS_line;
            }
            EXPECT_EQ(ellipses, 2);
            EXPECT_EQ(lines, 2);
        }
        EXPECT_EQ(bendFaces, 2);
    }
}

TEST_F(OpModify, ThickeningSheetsOnEitherSide)
{
    struct Row {
        bool band;
        double front, back, volume, zLow, zHigh;
    } rows[] = {
        {false, 2, 0, 400, 0, 2},
        {false, 0, 2, 400, -2, 0},
        {false, 1, 0.5, 300, -0.5, 1},
        {true, 0.5, 0, M_PI / 4 * (2.5 * 2.5 - 4) * 5, 0, 5},
        {true, 0, 0.5, M_PI / 4 * (4 - 1.5 * 1.5) * 5, 0, 5},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.volume);
        LX_TAG_t sheet = r.band ? QuarterBand() : fx::Sheet(false, 10, 20);
        LX_TAG_t face = fx::Faces(sheet)[0];
        LX_TAG_t mark = statetest::Mark(partition);
        std::string before = fx::Describe(partition);
        int status = 0;
        ASSERT_EQ(Thicken(sheet, r.front, r.back, &status), 0);
        EXPECT_EQ(status, LX_TOPOL_local_valid_c);
        EXPECT_EQ(BodyType(sheet), LX_BODY_type_solid_c);
        EXPECT_NEAR(Amount({sheet}), r.volume, 1e-6);
        std::vector<double> box = Box(sheet);
        EXPECT_NEAR(box[2], r.zLow, 1e-6);
        EXPECT_NEAR(box[5], r.zHigh, 1e-6);
        ExpectValid(sheet);
        // A one-sided thickening keeps the sheet's face where it was.
        if (r.front == 0 || r.back == 0) {
            EXPECT_TRUE(statetest::Live(face));
        }
        std::string after = fx::Describe(partition);
        LX_TAG_t done = statetest::Mark(partition);
        ASSERT_EQ(statetest::Goto(mark), 0);
        EXPECT_EQ(fx::Describe(partition), before);
        EXPECT_EQ(BodyType(sheet), LX_BODY_type_sheet_c);
        ASSERT_EQ(statetest::Goto(done), 0);
        EXPECT_EQ(fx::Describe(partition), after);
    }
}

TEST_F(OpModify, ThickeningTracksTheFacesItMakes)
{
    LX_TAG_t sheet = fx::Sheet(false, 10, 20);
    LX_TAG_t face = fx::Faces(sheet)[0];
    LX_BODY_thicken_o_t o;
    LX_TOPOL_track_r_s t{};
    ASSERT_EQ(LX_BODY_thicken_3(sheet, 1, 0, 1e-8, &o, &t, nullptr), 0);
    std::vector<Track> tracks = Records(t);
    std::vector<LX_TAG_t> made;
    for (const Track &r : tracks)
        if (r.track == LX_TOPOL_track_create_c && ClassOf(r.products[0]) == LX_CLASS_face)
            made.push_back(r.products[0]);
    // The offset face and the four sides; the sheet's own face is kept.
    EXPECT_EQ(made.size(), 5u);
    EXPECT_EQ(std::find(made.begin(), made.end(), face), made.end());
    EXPECT_EQ(fx::Faces(sheet).size(), 6u);
}

TEST_F(OpModify, ThickeningRefusesWhatIsNoSheet)
{
    LX_TAG_t block = fx::Block();
    LX_TAG_t sheet = fx::Sheet(false);
    EXPECT_EQ(Thicken(block, 1, 0), LX_ERROR_bad_argument);
    EXPECT_EQ(Thicken(sheet, 0, 0), LX_ERROR_bad_argument);
    EXPECT_EQ(Thicken(sheet, -1, 0), LX_ERROR_bad_argument);
    LX_BODY_thicken_o_t o;
    o.option_5 = 1;
    EXPECT_EQ(LX_BODY_thicken_3(sheet, 1, 0, 1e-8, &o, nullptr, nullptr), LX_ERROR_bad_option);
    EXPECT_EQ(BodyType(sheet), LX_BODY_type_sheet_c);
}

// The wire swept along the path: the faces made and the edges they were swept from.
LX_ERROR_t Sweep(LX_TAG_t wire, LX_VECTOR_t path, std::vector<LX_TAG_t> &faces, std::vector<LX_TAG_t> &edges)
{
    int n = 0;
    LX_TAG_t *fs = nullptr, *es = nullptr;
    const LX_ERROR_t code = LX_BODY_sweep(wire, &path, &n, &fs, &es);
    if (code == 0) {
        faces.assign(fs, fs + n);
        edges.assign(es, es + n);
        LX_MEMORY_free(fs);
        LX_MEMORY_free(es);
    }
    return code;
}

TEST_F(OpModify, SweepingAWirePairsEachEdgeWithItsFace)
{
    LX_VECTOR_t p[] = {{{0, 0, 0}}, {{10, 0, 0}}, {{10, 5, 0}}, {{4, 13, 0}}};
    LX_TAG_t wire = 0;
    ASSERT_EQ(LXT_wire_polyline(4, p, 0, &wire), 0);
    std::vector<LX_TAG_t> edges = fx::Edges(wire);
    LX_TAG_t mark = statetest::Mark(partition);
    std::string before = fx::Describe(partition);
    LX_VECTOR_t path{{0, 0, 6}};
    std::vector<LX_TAG_t> fs, es;
    ASSERT_EQ(Sweep(wire, path, fs, es), 0);
    EXPECT_EQ(es, edges);
    ASSERT_EQ(fs.size(), 3u);
    EXPECT_EQ(BodyType(wire), LX_BODY_type_sheet_c);
    for (size_t i = 0; i < fs.size(); ++i) {
        std::vector<LX_TAG_t> around = fx::FaceEdges(fs[i]);
        EXPECT_NE(std::find(around.begin(), around.end(), es[i]), around.end());
        EXPECT_TRUE(statetest::Live(es[i]));
    }
    EXPECT_NEAR(Amount(fs), (10 + 5 + 10) * 6, 1e-6);
    EXPECT_NEAR(Box(wire)[5], 6, 1e-9);
    ExpectValid(wire);
    ASSERT_EQ(statetest::Goto(mark), 0);
    EXPECT_EQ(fx::Describe(partition), before);

    LX_TAG_t block = fx::Block();
    int n = 0;
    LX_TAG_t *faces = nullptr, *from = nullptr;
    EXPECT_EQ(LX_BODY_sweep(block, &path, &n, &faces, &from), LX_ERROR_bad_argument);
    LX_VECTOR_t zero{{0, 0, 0}};
    EXPECT_EQ(LX_BODY_sweep(wire, &zero, &n, &faces, &from), LX_ERROR_bad_argument);
}

// A swept face lies on its edge's curve swept along the path, as LX_SWEPT_create makes it, and
// faces the way the sweep turned it: a lone b-curve edge and one of two edges, either way along z.
TEST_F(OpModify, SweptFacesLieOnTheirCurvesSweptAlongThePath)
{
    for (bool two : {false, true})
        for (double dz : {0.5, -0.5}) {
            SCOPED_TRACE(std::string(two ? "two edges" : "one edge") + (dz > 0 ? ", up" : ", down"));
            LX_TAG_t wire = fx::HookWire(two);
            ASSERT_NE(wire, 0);
            LX_TAG_t edge = 0;
            for (LX_TAG_t e : fx::Edges(wire)) {
                LX_TAG_t c = 0;
                ASSERT_EQ(LX_EDGE_ask_curve(e, &c), 0);
                int cls = 0;
                ASSERT_EQ(LX_ENTITY_ask_class(c, &cls), 0);
                if (cls == LX_CLASS_bcurve)
                    edge = e;
            }
            ASSERT_NE(edge, 0);
            std::vector<LX_TAG_t> fs, es;
            ASSERT_EQ(Sweep(wire, {{0, 0, dz}}, fs, es), 0);
            ExpectValid(wire);
            const auto at = std::find(es.begin(), es.end(), edge);
            ASSERT_NE(at, es.end());
            const LX_TAG_t face = fs[at - es.begin()];
            LX_TAG_t surf = 0, base = 0, curve = 0;
            LX_LOGICAL_t sense = 0;
            ASSERT_EQ(LX_FACE_ask_oriented_surf(face, &surf, &sense), 0);
            LX_VECTOR_t along;
            ASSERT_EQ(LX_SWEPT_ask(surf, &base, &along), 0);
            EXPECT_LT(std::hypot(along.coord[0], along.coord[1], along.coord[2] - (dz > 0 ? 1 : -1)), 1e-12);
            ASSERT_EQ(LX_EDGE_ask_curve(edge, &curve), 0);
            LX_TAG_t mine = 0;
            ASSERT_EQ(LX_SWEPT_create(curve, &along, &mine), 0);
            // At the top of the arc, (1, 0.5) half way along: both surfaces' normals agree, and the
            // face's is the one the sweep gives it, +y sweeping up and -y sweeping down.
            LX_VECTOR_t top{{1, 0.5, dz / 2}}, p[3], normal, own;
            LX_UV_t uv;
            ASSERT_EQ(LX_SURF_parameterise_vector(surf, &top, &uv), 0);
            ASSERT_EQ(LX_SURF_eval_with_normal(surf, uv, 0, 0, 0, p, &normal), 0);
            ASSERT_EQ(LX_SURF_parameterise_vector(mine, &top, &uv), 0);
            ASSERT_EQ(LX_SURF_eval_with_normal(mine, uv, 0, 0, 0, p, &own), 0);
            EXPECT_NEAR(normal.coord[1] * own.coord[1], 1.0, 1e-9);
            EXPECT_NEAR((sense ? 1 : -1) * normal.coord[1] * (dz > 0 ? 1 : -1), 1.0, 1e-9);
            // The arc's length (sqrt 8 + 2 asinh 1) / 2 times the height (to the coarse measure's
            // accuracy).
            EXPECT_NEAR(Amount({face}), (std::sqrt(8.0) + 2 * std::asinh(1.0)) / 2 * 0.5, 1e-4);
        }
}

TEST_F(OpModify, SweepingARingEdgeGivesABand)
{
    LX_TAG_t circle = statetest::Circle(2);
    LX_INTERVAL_t iv{{0, 2 * M_PI}};
    LX_CURVE_make_wire_body_o_t wo;
    LX_TAG_t wire = 0;
    ASSERT_EQ(LX_CURVE_make_wire_body_2(1, &circle, &iv, &wo, &wire, nullptr, nullptr, nullptr), 0);
    LX_VECTOR_t path{{0, 0, 3}};
    int n = 0;
    LX_TAG_t *faces = nullptr, *from = nullptr;
    ASSERT_EQ(LX_BODY_sweep(wire, &path, &n, &faces, &from), 0);
    ASSERT_EQ(n, 1);
    EXPECT_NEAR(Amount({faces[0]}), 2 * M_PI * 2 * 3, 1e-6);
    EXPECT_EQ(fx::Loops(faces[0]).size(), 2u);
    LX_MEMORY_free(faces);
    LX_MEMORY_free(from);
    ExpectValid(wire);
}

} // namespace

