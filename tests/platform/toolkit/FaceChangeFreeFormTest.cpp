// The face change beside free-form faces: a block 100 x 60 x 40 whose side at
// x = 100 lies on a b-spline, a swept or an offset surface covering just that
// face (made with the kernel's calls), and a block whose every face is a
// b-spline. Moved faces take the free-form side past its boundary (it grows)
// or back within it (it shrinks); the side itself moves and its neighbours are
// cut again; edges between two free-form faces are made again. Each completed
// change leaves a valid body, every tag, and the volume of the prism it makes
// (to 1e-9 of the volume); each refusal names its entity and cause.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace kwmtest;
using zem::fixtures::Vec;

namespace {

constexpr double kPi = 3.14159265358979323846;

// A bilinear b-spline patch at x over y in [0, 60], z in [0, 40], normal +x.
int Patch(double x)
{
    double vertex[12] = {x, 0, 0, x, 0, 40, x, 60, 0, x, 60, 40};
    int mult[2] = {2, 2};
    double knot[2] = {0, 1};
    LX_BSURF_sf_t sf{};
    sf.u_degree = 1;
    sf.v_degree = 1;
    sf.n_u_vertices = 2;
    sf.n_v_vertices = 2;
    sf.vertex_dim = 3;
    sf.vertex = vertex;
    sf.form = LX_BSURF_form_arbitrary_c;
    sf.n_u_knots = 2;
    sf.n_v_knots = 2;
    sf.u_knot_mult = mult;
    sf.v_knot_mult = mult;
    sf.u_knot = knot;
    sf.v_knot = knot;
    int s = 0;
    EXPECT_EQ(LX_BSURF_create(&sf, &s), 0);
    return s;
}

// The segment from the block's corner (100, 0, 0) up to (100, 0, 40) swept along +y.
int Swept()
{
    int c = zem::fixtures::QuadraticBcurve(Vec(100, 0, 0), Vec(100, 0, 20), Vec(100, 0, 40));
    int s = 0;
    LX_VECTOR_t along = Vec(0, 1, 0);
    EXPECT_EQ(LX_SWEPT_create(c, &along, &s), 0);
    return s;
}

int OffsetPatch()
{
    int s = 0;
    EXPECT_EQ(LX_OFFSET_create(Patch(99), 1, &s), 0);
    return s;
}

int Side(int body) { return FaceNear(body, 100, 30, 20); }
int Top(int body) { return FaceNear(body, 50, 30, 40); }

// The block with its side at x = 100 put on the surface (its normal along +x
// when sense, else against it).
int BlockWithSide(int surface, bool sense)
{
    int body = zem::fixtures::Block(100, 60, 40);
    ChangeCall call;
    call.Add(Side(body), Replace(surface, sense));
    EXPECT_EQ(call.Run(), 0);
    return body;
}

struct SideKind {
    const char *name;
    std::function<int()> make;
    int surfaceClass; // of the side, before and after
};

const std::vector<SideKind> &Kinds()
{
    static const std::vector<SideKind> kinds = {
        {"b-spline side", [] { return BlockWithSide(Patch(100), true); }, LX_CLASS_bsurf},
        {"swept side", [] { return BlockWithSide(Swept(), false); }, LX_CLASS_swept},
        {"offset side", [] { return BlockWithSide(OffsetPatch(), true); }, LX_CLASS_offset},
    };
    return kinds;
}

struct Move {
    const char *name;
    std::function<void(int body, ChangeCall &)> add;
    double volume; // of the block after it
};

const std::vector<Move> &Moves()
{
    const double tilt = kPi / 180;
    static const std::vector<Move> moves = {
        {"top up 2: the side grows past its edge", [](int b, ChangeCall &c) { c.Add(Top(b), Offset(2)); },
         100.0 * 60 * 42},
        {"top down 2: the side shrinks", [](int b, ChangeCall &c) { c.Add(Top(b), Offset(-2)); }, 100.0 * 60 * 38},
        {"top tilted 1 degree about its far edge: the side grows, its vertices sliding up its edges",
         [=](int b, ChangeCall &c) {
             c.Add(Top(b), Transform(Rotation(Vec(0, 0, 40), Vec(0, -1, 0), tilt)));
         },
         60 * (100.0 * 40 + 0.5 * 100 * 100 * std::tan(tilt))},
        {"side moved out 2: its neighbours cut again",
         [](int b, ChangeCall &c) { c.Add(Side(b), Transform(Translation(2, 0, 0))); }, 102.0 * 60 * 40},
        {"side moved in 3", [](int b, ChangeCall &c) { c.Add(Side(b), Transform(Translation(-3, 0, 0))); },
         97.0 * 60 * 40},
    };
    return moves;
}

void ExpectCompleted(int body, const std::vector<int> &tags, double volume)
{
    EXPECT_TRUE(Valid(body));
    EXPECT_TRUE(AllLive(tags));
    EXPECT_EQ(AllTags(body).size(), tags.size());
    EXPECT_NEAR(Volume(body), volume, 1e-9 * volume);
}

} // namespace

TEST_F(ToolkitTest, FaceChangeBesideFreeFormFaces)
{
    for (const SideKind &k : Kinds())
        for (const Move &m : Moves()) {
            SCOPED_TRACE(std::string(k.name) + ", " + m.name);
            int body = k.make();
            ASSERT_NE(body, 0);
            ASSERT_EQ(SurfaceClass(Side(body)), k.surfaceClass);
            ASSERT_NEAR(Volume(body), 100.0 * 60 * 40, 1e-6);
            const int side = Side(body);
            const std::vector<int> tags = AllTags(body);
            ChangeCall call;
            m.add(body, call);
            ClearReport();
            ASSERT_EQ(call.Run(), 0) << LastReport().cause;
            ExpectCompleted(body, tags, m.volume);
            EXPECT_EQ(SurfaceClass(side), k.surfaceClass);
        }
}

// Every face a b-spline: the top moved grows or shrinks the four sides, and the
// vertical edges between two sides are made again from the grown surfaces.
TEST_F(ToolkitTest, FaceChangeBetweenFreeFormFaces)
{
    for (double d : {2.0, -2.0}) {
        SCOPED_TRACE(d);
        int body = NurbsBlock();
        ASSERT_NE(body, 0);
        const std::vector<int> tags = AllTags(body);
        ChangeCall call;
        call.Add(Top(body), Transform(Translation(0, 0, d)));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        ExpectCompleted(body, tags, 100.0 * 60 * (40 + d));
        for (int f : zem::fixtures::Faces(body))
            EXPECT_EQ(SurfaceClass(f), LX_CLASS_bsurf);
    }
}

// Real topology changes and a grow token that lets nothing grow are refused,
// the report naming the entity and the cause, the body as it was.
TEST_F(ToolkitTest, FaceChangeBesideFreeFormFacesRefused)
{
    struct Refusal {
        const char *name;
        std::function<int(int body, ChangeCall &)> add; // answers the entity the report must name, 0 for any edge
        int cause;
    };
    const std::vector<Refusal> refusals = {
        {"top moved through the bottom: the side edges vanish",
         [](int b, ChangeCall &c) {
             c.Add(Top(b), Transform(Translation(0, 0, -50)));
             return 0;
         },
         KWM_cause_edge_vanishes_c},
        {"top up 2 where no face may grow: the side stays short",
         [](int b, ChangeCall &c) {
             c.options.grow_token = KWM_grow_no_c;
             c.Add(Top(b), Offset(2));
             return Side(b);
         },
         KWM_cause_surface_bound_c},
        {"top up 2 where only the moved faces may grow",
         [](int b, ChangeCall &c) {
             c.options.grow_token = KWM_grow_moving_c;
             c.Add(Top(b), Offset(2));
             return Side(b);
         },
         KWM_cause_surface_bound_c},
    };
    for (const SideKind &k : Kinds())
        for (const Refusal &r : refusals) {
            SCOPED_TRACE(std::string(k.name) + ", " + r.name);
            int body = k.make();
            ASSERT_NE(body, 0);
            const std::string before = zem::fixtures::Describe(body);
            ChangeCall call;
            const int named = r.add(body, call);
            ClearReport();
            EXPECT_EQ(call.Run(), KWM_ERROR_topology);
            EXPECT_EQ(zem::fixtures::Describe(body), before);
            ReportRecord rec = LastReport();
            EXPECT_EQ(rec.value, KWM_ERROR_topology);
            EXPECT_EQ(rec.cause, r.cause);
            ASSERT_FALSE(rec.a.empty());
            int cls = 0;
            EXPECT_EQ(LX_ENTITY_ask_class(rec.a[0], &cls), 0);
            if (named)
                EXPECT_EQ(rec.a[0], named);
            else
                EXPECT_EQ(cls, LX_CLASS_edge);
            EXPECT_EQ(rec.b, std::vector<int>{Top(body)});
        }
}

// A face whose surface grows past its domain is reported once: its surface as
// the body held it, the face, and the old and new bounds (the new ones holding
// the old, wider where it grew). Changes that grow nothing report nothing, and
// a roll back puts the face on the reported surface again.
TEST_F(ToolkitTest, FaceChangeReportsTheSurfacesItExtends)
{
    const double tilt = kPi / 180;
    const struct {
        const char *name;
        std::function<void(int body, ChangeCall &)> add;
        bool grows;
        double volume;
    } rows[] = {
        {"top up 2: the side grows", [](int b, ChangeCall &c) { c.Add(Top(b), Offset(2)); }, true,
         100.0 * 60 * 42},
        {"top tilted 1 degree about its far edge: the side grows to the moved top",
         [=](int b, ChangeCall &c) {
             c.Add(Top(b), Transform(Rotation(Vec(0, 0, 40), Vec(0, -1, 0), tilt)));
         },
         true, 60 * (100.0 * 40 + 0.5 * 100 * 100 * std::tan(tilt))},
        {"top down 2: the side shrinks", [](int b, ChangeCall &c) { c.Add(Top(b), Offset(-2)); }, false,
         100.0 * 60 * 38},
        {"side moved out 2", [](int b, ChangeCall &c) { c.Add(Side(b), Transform(Translation(2, 0, 0))); },
         false, 102.0 * 60 * 40},
    };
    for (const SideKind &k : Kinds())
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(k.name) + ", " + row.name);
            int body = k.make();
            ASSERT_NE(body, 0);
            const int side = Side(body);
            int surface = 0;
            ASSERT_EQ(LX_FACE_ask_surf(side, &surface), 0);
            const std::string before = Partition();
            const int mark = Mark();
            ChangeCall call;
            row.add(body, call);
            ClearReport();
            ASSERT_EQ(call.Run(), 0) << LastReport().cause;
            EXPECT_TRUE(Valid(body));
            EXPECT_NEAR(Volume(body), row.volume, 1e-9 * row.volume);
            const std::vector<ExtensionEntry> entries = ReportedExtensions();
            if (!row.grows) {
                EXPECT_TRUE(entries.empty());
                continue;
            }
            ASSERT_EQ(entries.size(), 1u);
            EXPECT_EQ(entries[0].group, (std::vector<int>{surface, side}));
            ASSERT_EQ(entries[0].bounds.size(), 8u);
            const std::vector<double> &b = entries[0].bounds;
            bool wider = false;
            for (int i = 0; i < 4; ++i) {
                const bool low = i % 2 == 0;
                EXPECT_TRUE(low ? b[size_t(i) + 4] <= b[size_t(i)] : b[size_t(i) + 4] >= b[size_t(i)]) << i;
                wider = wider || std::abs(b[size_t(i) + 4] - b[size_t(i)]) > 1e-9;
            }
            EXPECT_TRUE(wider);
            ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
            EXPECT_EQ(Partition(), before);
            int now = 0;
            ASSERT_EQ(LX_FACE_ask_surf(side, &now), 0);
            EXPECT_EQ(now, surface);
        }
}
