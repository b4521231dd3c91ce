// Small face changes swept over real models of the corpus: every planar face
// offset both ways and every cylinder's radius changed by 1% of its size (a part
// cylinder as a blend, with the blends of its radius it runs into), every full
// cylinder (hole or boss) moved across its axis by 1% of its radius. Each
// either succeeds with a valid body of the expected volume, or answers the
// topology-change code with the body untouched, caches included.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <BRepGProp.hxx>
#include <GProp_GProps.hxx>
#include <TopoDS_Face.hxx>
#include <gp_Pln.hxx>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

using CorpusFaceChange = ToolkitTest;

struct Move {
    int face = 0;
    KWM_FACE_change_s change{};
    std::shared_ptr<KWM_FACE_change_blend_o_s> blend; // the change's options, when a blend
    double expectedDelta = 0;  // volume change, first order
    double slack = 0;          // what the first order leaves out
    std::string what;
};

// The area of the face's neighbours of a surface class other than its own: the
// blends that follow a change of the face and add their share of the volume.
double FollowerArea(int face)
{
    double area = 0;
    int cls = SurfaceClass(face);
    for (int e : zem::fixtures::FaceEdges(face)) {
        int n = 0;
        LX_TAG_t *fs = nullptr;
        LX_EDGE_ask_faces(e, &n, &fs);
        for (int g : zem::fixtures::Take(n, fs))
            if (g != face && SurfaceClass(g) != cls && (cls == LX_CLASS_plane || SurfaceClass(g) == LX_CLASS_torus))
                area += Amount(g);
    }
    return area;
}

// A blend's radius: a cylinder's, a torus's tube; 0 for other faces.
double BlendRadius(int face)
{
    LX_TAG_t surf = 0;
    LX_FACE_ask_surf(face, &surf);
    if (SurfaceClass(face) == LX_CLASS_cyl) {
        LX_CYL_sf_t c{};
        LX_CYL_ask(surf, &c);
        return c.radius;
    }
    if (SurfaceClass(face) == LX_CLASS_torus) {
        LX_TORUS_sf_t t{};
        LX_TORUS_ask(surf, &t);
        return t.minor_radius;
    }
    return 0;
}

// The area of the blends of the face's radius connected to it: a radius change
// takes those it runs into along.
double ChainArea(int face)
{
    const double r = BlendRadius(face);
    std::vector<int> chain{face};
    for (size_t k = 0; k < chain.size(); ++k)
        for (int e : zem::fixtures::FaceEdges(chain[k])) {
            int n = 0;
            LX_TAG_t *fs = nullptr;
            LX_EDGE_ask_faces(e, &n, &fs);
            for (int g : zem::fixtures::Take(n, fs))
                if (std::find(chain.begin(), chain.end(), g) == chain.end() && std::abs(BlendRadius(g) - r) < 1e-9 * r)
                    chain.push_back(g);
        }
    double area = 0;
    for (int f : chain)
        area += Amount(f);
    return area;
}

// The small moves of the sweep on one body.
std::vector<Move> SmallMoves(int body)
{
    std::vector<Move> out;
    for (int f : zem::fixtures::Faces(body)) {
        int cls = SurfaceClass(f);
        double area = Amount(f);
        if (cls == LX_CLASS_plane) {
            double d = 0.01 * std::sqrt(area);
            // Blends tangent to the plane move with it and add their share.
            double blends = FollowerArea(f);
            for (double s : {1.0, -1.0})
                out.push_back({f, Offset(s * d), nullptr, s * area * d, (0.05 * area + blends) * d, "plane offset"});
        } else if (cls == LX_CLASS_cyl) {
            LX_TAG_t surf = 0;
            LX_FACE_ask_surf(f, &surf);
            LX_CYL_sf_t cyl{};
            LX_CYL_ask(surf, &cyl);
            double d = 0.01 * cyl.radius;
            bool full = FullCylinder(f);
            for (double s : {1.0, -1.0}) {
                if (full) {
                    // Fillets rolling on the cylinder's ends follow its radius.
                    out.push_back({f, Offset(s * d), nullptr, s * area * d, (0.05 * area + FollowerArea(f)) * d,
                                   "radius change"});
                    continue;
                }
                // A part cylinder is a blend: its radius changes as one, rolling on its supports.
                auto o = std::make_shared<KWM_FACE_change_blend_o_s>();
                o->format = 3;
                o->version = KWM_VERSION;
                o->radius = cyl.radius + s * d;
                o->word = 50242;
                o->cross_section = KWM_xsection_rolling_ball_c;
                o->parameter_type = KWM_param_none_c;
                KWM_FACE_change_s c{};
                c.kind = 50045;
                c.options = o.get();
                out.push_back({f, c, o, 0.0, ChainArea(f) * d, "blend radius change"});
            }
            if (full) {
                const LX_VECTOR_t &x = cyl.basis_set.ref_direction;  // across the axis
                KWM_FACE_change_s t = Transform(Translation(d * x.coord[0], d * x.coord[1], d * x.coord[2]));
                out.push_back({f, t, nullptr, 0.0, 0.05 * area * d, "move across the axis"});
            }
        }
    }
    return out;
}

struct Tally {
    int moves = 0, succeeded = 0;
};

// Runs every small move on the body from the same start, rolling back after each.
Tally Sweep(int body)
{
    Tally t;
    const std::vector<Move> moves = SmallMoves(body); // their transforms outlive the roll backs
    LX_TAG_t partition = 0, mark = 0;
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Amount(body);
    for (const Move &m : moves) {
        SCOPED_TRACE(m.what + " of face " + std::to_string(m.face));
        ++t.moves;
        // The answers just before the call (a roll back rebuilds the mirror from
        // the records, whose volume integrates a few 1e-9 apart).
        const double volumeNow = Amount(body);
        LX_BOX_t box0{};
        EXPECT_EQ(LX_TOPOL_find_box(body, &box0), 0);
        ChangeCall call;
        call.Add(m.face, m.change);
        int code = call.Run();
        if (code == 0) {
            ++t.succeeded;
            EXPECT_TRUE(Valid(body));
            EXPECT_NEAR(Amount(body) - volume, m.expectedDelta, m.slack + 1e-7 * volume);
        } else {
            EXPECT_EQ(code, KWM_ERROR_topology);
        }
        if (code != 0) {
            // Nothing of the failed call is left: the body, its volume and box
            // (the volume's integration itself wavers in the last digits).
            EXPECT_EQ(zem::fixtures::Describe(body), before);
            EXPECT_NEAR(Amount(body), volumeNow, 1e-11 * volume);
            LX_BOX_t box{};
            EXPECT_EQ(LX_TOPOL_find_box(body, &box), 0);
            for (int i = 0; i < 6; ++i)
                EXPECT_EQ(box.coord[i], box0.coord[i]);
        }
        EXPECT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        // A roll back brings the body's answers back too.
        EXPECT_NEAR(Amount(body), volume, 1e-8 * volume);
    }
    return t;
}

// Every small move on every body of the model.
Tally SweepModel(const char *name)
{
    Tally total;
    zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed(name);
    EXPECT_TRUE(zem::fixtures::CorpusModelPresent(model))
        << model.path << " is missing: install occt-misc (scripts/deps.txt)";
    int n = 0;
    LX_TAG_t *bodies = nullptr;
    EXPECT_EQ(LXT_import_brep(model.path.c_str(), &n, &bodies), 0);
    for (LX_TAG_t b : zem::fixtures::Take(n, bodies)) {
        Tally t = Sweep(b);
        total.moves += t.moves;
        total.succeeded += t.succeeded;
    }
    return total;
}

} // namespace

// One model a test, so that CTest sweeps them side by side.
class CorpusFaceChangeSweep : public ToolkitTest, public ::testing::WithParamInterface<const char *> {};

TEST_P(CorpusFaceChangeSweep, SmallMovesOnRealModels)
{
    Tally total = SweepModel(GetParam());
    ASSERT_GT(total.moves, 0);
    EXPECT_GE(total.succeeded, 0.9 * total.moves) << total.succeeded << " of " << total.moves;
}

INSTANTIATE_TEST_SUITE_P(Models, CorpusFaceChangeSweep,
                         ::testing::Values("MODERN_Refrigerator_1", "MODERN_MVCooker_1", "Axis_of_bearing",
                                           "MODERN_Cooker_1", "MODERN_Table_1"),
                         [](const ::testing::TestParamInfo<const char *> &i) { return std::string(i.param); });

// The nut's flats meet its end faces in edges 2 long between the chamfer cone's
// arcs, and one flat meets the cone at a sliver (arcs of a thousandth of a turn).
// A flat moved out loses those edges, and a move at the sliver makes it vanish:
// each answers the topology change with the body untouched (the sweep checks
// each), never an Open CASCADE failure. A flat moved in lengthens the arcs it
// meets, their vertices sliding past the arcs' old ends: the five flats away
// from the sliver and the hole's three moves succeed.
TEST_F(CorpusFaceChange, SliversAnswerTheTopologyChange)
{
    Tally total = SweepModel("Pump_Nut");
    EXPECT_GT(total.moves, 0);
    EXPECT_GE(total.succeeded, 8) << total.succeeded << " of " << total.moves;
}

// The motor's half cylinder of radius 4 on its drum of radius 29, moved across its axis: its
// two arcs on the drum are made again on one closed curve joined from the intersection's
// pieces, parameterised otherwise than the old arcs, and each still runs between its vertices
// the way it ran (the long way round, it would cross the cylinder: a clash). The volume changes
// by what it sweeps; moved back, the body is valid again and has its volume back.
TEST_F(CorpusFaceChange, ArcsMadeAgainOnANewClosedCurveKeepTheirWay)
{
    zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed("Motor-c");
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path << " is missing: install occt-misc";
    int n = 0;
    LX_TAG_t *read = nullptr;
    ASSERT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &read) : LXT_import_brep(model.path.c_str(), &n, &read), 0);
    int body = 0, boss = 0; // the half cylinder
    for (LX_TAG_t b : zem::fixtures::Take(n, read))
        for (int f : zem::fixtures::Faces(b)) {
            LX_TAG_t surf = 0;
            LX_CYL_sf_t c{};
            if (boss == 0 && SurfaceClass(f) == LX_CLASS_cyl && LX_FACE_ask_surf(f, &surf) == 0 && LX_CYL_ask(surf, &c) == 0 &&
                std::abs(c.radius - 4) < 1e-9 && std::abs(std::abs(c.basis_set.axis.coord[2]) - 1) < 1e-9 &&
                std::abs(c.basis_set.location.coord[0] + 100.01) < 1e-6 && std::abs(c.basis_set.location.coord[1]) < 1e-6 &&
                std::abs(c.basis_set.location.coord[2] - 23) < 1e-6) {
                body = b;
                boss = f;
            }
        }
    ASSERT_NE(boss, 0);
    ASSERT_TRUE(Valid(body));
    const std::vector<int> tags = AllTags(body);
    const double before = Amount(body);
    ChangeCall there;
    there.Add(boss, Transform(Translation(0, -0.4, 0)));
    ASSERT_EQ(there.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_GT(std::abs(Amount(body) - before), 1e-4 * before);
    ChangeCall back;
    back.Add(boss, Transform(Translation(0, 0.4, 0)));
    ASSERT_EQ(back.Run(), 0);
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Amount(body), before, 1e-7 * before);
}

namespace {

double PreciseVolume(int body)
{
    double v = 0;
    EXPECT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1e-9, nullptr, &v, nullptr, nullptr, nullptr, nullptr), 0);
    return v;
}

// The plane offset by -d, d/2 and d from where it stands, each move checked (a valid body with
// its tags, the plane where it was sent) and rolled back to the body as before; the volume of
// each move by its offset.
std::map<double, double> VolumesOfOffsets(int body, int plane, double d)
{
    std::map<double, double> volume;
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(plane, &n, &offset);
    const std::vector<int> tags = AllTags(body);
    const std::string before = zem::fixtures::Describe(body);
    LX_TAG_t partition = 0, mark = 0;
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    for (double s : {-d, d / 2, d}) {
        SCOPED_TRACE("offset " + std::to_string(s));
        ChangeCall call;
        call.Add(plane, Offset(s));
        EXPECT_EQ(call.Run(), 0);
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        ExpectPlane(plane, n.coord[0], n.coord[1], n.coord[2], offset + s);
        volume[s] = PreciseVolume(body);
        EXPECT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
    }
    return volume;
}

} // namespace

// The end of Bottom's pad (a plane along -x) with its four rounds of radius 1 and free-form
// corners, between two sides slanting at 10 degrees and two that do not: moved out and in, each
// round slides along its side, the slanting ones by a slide across the motion. The sides'
// normals were read from the file a few 1e-7 apart, which must not blow a slide up into a
// wild translation (the corner patches then refused the change). Each move leaves a valid body
// with its tags and the end plane where it was sent; the section of the pad grows linearly along
// it, so the volume is quadratic in the offset: the half move agrees with the curve through the
// whole ones.
TEST_F(CorpusFaceChange, PadEndRoundsSlideAlongSlantedSides)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const int end = FaceNear(body, -123.044916, -153.171306, 22.481520, LX_CLASS_plane);
    ASSERT_NE(end, 0);
    ASSERT_TRUE(Valid(body));
    LX_VECTOR_t n{};
    double offset = 0;
    FacePlane(end, &n, &offset);
    ASSERT_NEAR(n.coord[0], -1, 1e-9);
    const double v0 = PreciseVolume(body);
    const double d = 1.07883; // 0.5% of the model's size
    std::map<double, double> volume = VolumesOfOffsets(body, end, d);
    // V(s) = v0 + a s + k s^2 / 2 through the whole moves; a is the pad's section there.
    const double a = (volume[d] - volume[-d]) / (2 * d);
    const double k = (volume[d] + volume[-d] - 2 * v0) / (d * d);
    EXPECT_GT(a, 100.0);
    EXPECT_NEAR(volume[d / 2], v0 + a * d / 2 + k * d * d / 8, 1e-9 * v0);
}

// Motor-c's arm (planes at z = -25 and -35, 400.5 mm² each) runs into a hub cylinder of radius
// 10 whose face holds two loops, the round at the top of the arm following the top. Moving
// either plane re-trims one loop of the hub, which must be checked with the other: the loop
// alone on the closed surface reads as inside out (a false invalid-face refusal before). Each
// move leaves a valid body with its tags and the plane where it was sent; the arm's sides are
// vertical, so the volume is linear in the offset: the half move agrees with the line through
// the whole ones, whose slope holds at least the plane's area.
TEST_F(CorpusFaceChange, ArmFacesMoveAlongAHubOfTwoLoops)
{
    const std::vector<int> bodies = CorpusBodies("Motor-c");
    ASSERT_FALSE(bodies.empty());
    struct Case {
        double z, nz;
    };
#if defined(__SANITIZE_ADDRESS__)
    const int planes = 1; // each move costs ten times as much under the sanitizers
#else
    const int planes = 2;
#endif
    const Case cases[] = {{-25, 1}, {-35, -1}};
    for (int i = 0; i < planes; ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE("plane at z " + std::to_string(c.z));
        int body = 0, arm = 0;
        for (int b : bodies) {
            const int f = FaceNear(b, -40.003, 0, c.z, LX_CLASS_plane);
            LX_VECTOR_t n{};
            double offset = 0;
            if (f == 0 || std::abs(Amount(f) - 400.5119) > 1e-3)
                continue;
            FacePlane(f, &n, &offset);
            if (std::abs(n.coord[2] - c.nz) < 1e-9 && std::abs(offset - c.z * c.nz) < 1e-9)
                body = b, arm = f;
        }
        ASSERT_NE(arm, 0);
        ASSERT_TRUE(Valid(body));
        const double v0 = PreciseVolume(body);
        const double d = 1.48652; // 0.5% of the model's size
        std::map<double, double> volume = VolumesOfOffsets(body, arm, d);
        const double a = (volume[d] - volume[-d]) / (2 * d);
        EXPECT_GT(a, 400.5);
        EXPECT_NEAR(volume[d / 2], v0 + a * d / 2, 1e-9 * v0);
    }
}

namespace {

// The cylinder of the radius (within 1e-4) about a line along the axis direction through (x, y)
// across it (within 1e-3), and its body; 0 for none.
int CylinderAbout(const std::vector<int> &bodies, double radius, int axis, double x, double y, int &body)
{
    const int across[3][2] = {{1, 2}, {0, 2}, {0, 1}};
    for (int b : bodies)
        for (int f : zem::fixtures::Faces(b)) {
            if (SurfaceClass(f) != LX_CLASS_cyl)
                continue;
            const LX_CYL_sf_t c = CylinderOf(f);
            if (std::abs(c.radius - radius) < 1e-4 && std::abs(std::abs(c.basis_set.axis.coord[axis]) - 1) < 1e-9 &&
                std::abs(c.basis_set.location.coord[across[axis][0]] - x) < 1e-3 &&
                std::abs(c.basis_set.location.coord[across[axis][1]] - y) < 1e-3) {
                body = b;
                return f;
            }
        }
    return 0;
}

// The cylinder carried across its axis by each move from the body as read: valid with its tags,
// its axis moved by the move, no edge covering a gap wider than it held as read; the volume
// changes, by no more than its side can sweep (its width times the motion times its length: the
// faces it is re-trimmed on keep their surfaces); rolled back, the body as read.
void ExpectCarriedAcross(int body, int cylinder, const std::vector<std::array<double, 3>> &moves)
{
    ASSERT_TRUE(Valid(body));
    const LX_CYL_sf_t read = CylinderOf(cylinder);
    LX_BOX_t box{};
    ASSERT_EQ(LX_TOPOL_find_box(cylinder, &box), 0);
    double length = 0;
    for (int i = 0; i < 3; ++i)
        length += std::abs(read.basis_set.axis.coord[i]) * (box.coord[i + 3] - box.coord[i]);
    const double v0 = PreciseVolume(body);
    const std::vector<int> tags = AllTags(body);
    const std::map<int, EdgeCover> asRead = EdgeCovers(body);
    const std::string before = zem::fixtures::Describe(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
#if defined(__SANITIZE_ADDRESS__)
    const size_t n = 1; // each change costs many times as much under the sanitizers
#else
    const size_t n = moves.size();
#endif
    for (size_t k = 0; k < n; ++k) {
        const auto &m = moves[k];
        SCOPED_TRACE("by " + std::to_string(m[0]) + ", " + std::to_string(m[1]) + ", " + std::to_string(m[2]));
        ChangeCall call;
        call.Add(cylinder, Transform(Translation(m[0], m[1], m[2])));
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        EXPECT_EQ(AllTags(body).size(), tags.size());
        const LX_CYL_sf_t now = CylinderOf(cylinder);
        EXPECT_NEAR(now.radius, read.radius, 1e-9);
        double dot = 0, off = 0, motion = 0;
        for (int i = 0; i < 3; ++i) {
            dot += now.basis_set.axis.coord[i] * read.basis_set.axis.coord[i];
            motion += m[i] * m[i];
        }
        EXPECT_NEAR(std::abs(dot), 1, 1e-12);
        // The moved old axis point's distance from the new axis.
        double rel[3], along = 0;
        for (int i = 0; i < 3; ++i) {
            rel[i] = read.basis_set.location.coord[i] + m[i] - now.basis_set.location.coord[i];
            along += rel[i] * now.basis_set.axis.coord[i];
        }
        for (int i = 0; i < 3; ++i)
            off += std::pow(rel[i] - along * now.basis_set.axis.coord[i], 2);
        EXPECT_LT(std::sqrt(off), 1e-9);
        ExpectNoGapPastWhatItHeld(body, asRead);
        const double change = std::abs(PreciseVolume(body) - v0);
        EXPECT_GT(change, 1e-9 * v0);
        EXPECT_LE(change, 2 * read.radius * std::sqrt(motion) * length);
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
    }
}

} // namespace

// MODERN_Sink_1's pin of radius 1.5 stands on a b-spline patch, where a kept b-spline edge of the
// patch (no circle, only near one) runs on from the pin along a plane. Moved across its axis, the
// pin takes that edge's end along: it runs on where its faces cross (a circle fitted to the old
// curve strays off the patch and has no parameter curve there, a false invalid face before).
// Moved along -x by 0.37 (the first step of a drag of 0.5% of the model) and along +x.
TEST_F(CorpusFaceChange, PinOnAFreeFormPatchTakesItsEdgesAlong)
{
    int body = 0;
    const int pin = CylinderAbout(CorpusBodies("MODERN_Sink_1"), 1.5, 2, 172.982, 380.528, body);
    ASSERT_NE(pin, 0);
    ExpectCarriedAcross(body, pin, {{-0.370403, 0, 0}, {0.370403, 0, 0}});
}

// Motor-c's half shell (a cylinder of radius 32 along x, cut by the plane y = -0.1) carries beads
// (tori of tube radius 3 about its axis) across the cut, where each meets the plane in a curve a
// hair off a circle (within 5.6e-8 of the torus). Moved across its axis, the shell slides the ends
// of those edges along the plane: each runs on along its fitted circle, whose parameter curve on
// the torus was taken as the torus's meridian there, 9.4e-3 off the circle 0.1 beside it; the
// edges' tolerances grew from 5.5e-6 to 9.84e-3 to cover the gap, the change was accepted, and the
// body's volume was 0.84 off. Moved along y from the body as read by the table's two steps: valid
// with its tags, no edge covering a gap wider than it held, and the volume changed by what the
// moved shell sweeps (its flux along y at 0, d/2 and d, by Simpson's rule; 0.014 apart here).
TEST_F(CorpusFaceChange, ShellAcrossItsAxisKeepsItsBeadsOnTheCut)
{
    int body = 0;
    const std::vector<int> bodies = CorpusBodies("Motor-c");
    ASSERT_NE(CylinderAbout(bodies, 32, 0, 0, -32, body), 0);
    const int shell = FaceNear(body, -146, -32, -32, LX_CLASS_cyl);
    ASSERT_NE(shell, 0);
    // The shell's flux along y: the volume it bounds against one plane across y less that
    // against the next.
    auto flux = [&] {
        const TopoDS_Face face = FaceShape(body, shell);
        GProp_GProps at0, at1;
        BRepGProp::VolumePropertiesGK(face, at0, gp_Pln(gp_Pnt(0, 0, 0), gp_Dir(0, 1, 0)), 1e-10);
        BRepGProp::VolumePropertiesGK(face, at1, gp_Pln(gp_Pnt(0, 1, 0), gp_Dir(0, 1, 0)), 1e-10);
        return at0.Mass() - at1.Mass();
    };
    const double d = 1.486516, v0 = PreciseVolume(body);
    const std::vector<int> tags = AllTags(body);
    const std::map<int, EdgeCover> asRead = EdgeCovers(body);
    const std::string before = zem::fixtures::Describe(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    std::vector<double> fluxes{flux()}, volumes{v0};
    for (double by : {d / 2, d}) {
        SCOPED_TRACE("by " + std::to_string(by));
        ChangeCall call;
        call.Add(shell, Transform(Translation(0, by, 0)));
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectNoGapPastWhatItHeld(body, asRead);
        fluxes.push_back(flux());
        volumes.push_back(PreciseVolume(body));
        ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
    }
    // Moved towards the cut, the shell goes into the body.
    EXPECT_LT(volumes[1], v0);
    EXPECT_LT(volumes[2], volumes[1]);
    EXPECT_NEAR(v0 - volumes[2], std::abs(d * (fluxes[0] + 4 * fluxes[1] + fluxes[2]) / 6), 1e-6 * v0);
}

// CrankArm's pin of radius 2.1 along x runs into a cone, where their edge is made again as a
// periodic curve whose old range lay two periods on: the new range starts in the curve's first
// period (its parameter curve on the cone checked against the range two periods on was refused
// as an invalid face before). Moved along -y by 0.44 (the first step of the table's drag).
TEST_F(CorpusFaceChange, PinIntoAConeTakesItsPeriodicEdgeAlong)
{
    int body = 0;
    const int pin = CylinderAbout(CorpusBodies("CrankArm"), 2.10926, 0, 0, -113.451, body);
    ASSERT_NE(pin, 0);
    ExpectCarriedAcross(body, pin, {{0, -0.437468, 0}, {0, 0.437468, 0}});
}

// The same pin moved along +x by 0.37 in two half steps (the second on the body the first left)
// ends where one step takes it: the pin runs into the steep side of the patch, so its edge there
// moves farther than the pin (by the pin's motion over the sine of the angle they meet at; the
// second half step was refused as an edge lost before; then a kept edge along the patch, its end
// slid past its parameter curve's, took that curve on past it as it went, 2.4e-4 off, and its
// tolerance grew from 1e-7 to cover that). Each step valid with every tag live and no edge covering
// a gap wider than it held before the step; the two steps end at the one step's volume.
TEST_F(CorpusFaceChange, PinOnAFreeFormPatchGoesInTwoHalfStepsAsInOne)
{
    int body = 0;
    const int pin = CylinderAbout(CorpusBodies("MODERN_Sink_1"), 1.5, 2, 172.982, 380.528, body);
    ASSERT_NE(pin, 0);
    const LX_CYL_sf_t read = CylinderOf(pin);
    const std::vector<int> tags = AllTags(body);
    const double d = 0.370402, v0 = PreciseVolume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    auto move = [&](double by, double to) {
        const std::map<int, EdgeCover> before = EdgeCovers(body);
        ChangeCall call;
        call.Add(pin, Transform(Translation(by, 0, 0)));
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectNoGapPastWhatItHeld(body, before);
        const LX_CYL_sf_t now = CylinderOf(pin);
        EXPECT_NEAR(now.radius, read.radius, 1e-9);
        EXPECT_NEAR(now.basis_set.location.coord[0] - read.basis_set.location.coord[0], to, 1e-9);
    };
    {
        SCOPED_TRACE("one step");
        move(d, d);
    }
    const double once = PreciseVolume(body);
    EXPECT_GT(std::abs(once - v0), 1e-6);
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("half step " + std::to_string(k));
        move(d / 2, k * d / 2);
    }
    // The pin's edges with the patch are crossings fitted anew at each step (to the kernel's
    // tolerance), so the two routes agree to what those fits leave: far below the step's change.
    EXPECT_NEAR(PreciseVolume(body), once, 1e-3 * std::abs(once - v0));
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}

// CrankArm's arm (a cylinder of radius 20.4 along z) and the cylinder of radius 21.6 beside it
// overlap by half a millimetre, so their sides cross at 17 degrees, and the closer the arm moves
// towards it, the shallower. Moved by the table's step across its axis (0.44), their crossing
// slides 1.05 where the angle read at the edge gives 0.77: the crossing followed along the arm's
// motion is the edge's (it was refused as an edge lost), and the short edge between the crossing
// and the arm's end face shrinks to nothing on the way. At 0.84 of the step the change is made
// (valid, every tag live, no gap covered past what each edge held, the arm's two half steps ending
// at its one step's volume); the whole step is refused for that short edge, the body as before.
TEST_F(CorpusFaceChange, ArmCrossingAShallowCylinderFollowsItsCrossing)
{
    int body = 0;
    const int arm = CylinderAbout(CorpusBodies("CrankArm"), 20.412159, 2, 44.920735, 0, body);
    ASSERT_NE(arm, 0);
    const double step[3] = {0.10629615108207403, 0.42435802247307997, 0};
    const std::vector<int> tags = AllTags(body);
    const std::map<int, EdgeCover> asRead = EdgeCovers(body);
    const double v0 = PreciseVolume(body);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    ASSERT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = zem::fixtures::Describe(body);
    // The whole step: refused for the short edge.
    ChangeCall whole;
    whole.Add(arm, Transform(Translation(step[0], step[1], step[2])));
    ClearReport();
    ASSERT_FALSE(whole.RunExpecting(false, body));
    const ReportRecord refused = LastReport();
    EXPECT_EQ(refused.cause, KWM_cause_edge_vanishes_c);
    ASSERT_EQ(refused.a.size(), 1u);
    const int shortEdge = refused.a[0];
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    const double shortAsRead = Amount(shortEdge, 1e-9);
    auto move = [&](double part, double to) {
        const std::map<int, EdgeCover> held = EdgeCovers(body);
        ChangeCall call;
        call.Add(arm, Transform(Translation(part * step[0], part * step[1], part * step[2])));
        ClearReport();
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        EXPECT_TRUE(AllLive(tags));
        ExpectNoGapPastWhatItHeld(body, held);
        // The short edge shrinks as the arm goes (0.0755 as read, 0.0375 at half of 0.84, 0.0015
        // at 0.84): to nothing at about 0.856 of the step.
        EXPECT_NEAR(Amount(shortEdge, 1e-9), shortAsRead * (1 - to / 0.856), 2e-3);
    };
    const double part = 0.84;
    {
        SCOPED_TRACE("one step");
        move(part, part);
    }
    ExpectNoGapPastWhatItHeld(body, asRead);
    const double once = PreciseVolume(body);
    // Towards the other cylinder the arm's side goes into the body.
    EXPECT_LT(once, v0 - 20);
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("half step " + std::to_string(k));
        move(part / 2, k * part / 2);
    }
    EXPECT_NEAR(PreciseVolume(body), once, 1e-6 * v0);
    ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    int left = 0;
    LX_TAG_t *kept = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &mark, &left, &kept), 0);
    LX_MEMORY_free(kept);
}
