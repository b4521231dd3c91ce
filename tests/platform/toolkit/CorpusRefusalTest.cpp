// The largest planes of the corpus models of 20 faces or more moved by 0.5% of
// the model's size along their normal, both ways, and their hole cylinders
// moved as far across their axis: each row either completes (valid, the
// volume changed by what the moved face sweeps, tags kept) or refuses with a
// report naming the entity at fault and the cause, the body as before.
#include "FaceChangeSupportTest.h"

#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

using namespace kwmtest;

namespace {

// Whether the cylinder is a whole hole: winding loops only, its normal towards the axis.
bool Hole(int face)
{
    if (!FullCylinder(face))
        return false;
    LX_TAG_t surf = 0;
    LX_LOGICAL_t sense = 1;
    LX_FACE_ask_oriented_surf(face, &surf, &sense);
    return sense == 0;
}

std::vector<int> Neighbours(int face)
{
    std::vector<int> out;
    for (int e : zem::fixtures::FaceEdges(face)) {
        int n = 0;
        LX_TAG_t *fs = nullptr;
        LX_EDGE_ask_faces(e, &n, &fs);
        for (int g : zem::fixtures::Take(n, fs))
            if (g != face && std::find(out.begin(), out.end(), g) == out.end())
                out.push_back(g);
    }
    return out;
}

// Whether the face meets a face tangent to it: a blend that a move takes along.
bool Smooth(int face)
{
    for (int e : zem::fixtures::FaceEdges(face)) {
        LX_LOGICAL_t smooth = 0;
        if (LX_EDGE_is_smooth(e, 1e-7, &smooth) == 0 && smooth)
            return true;
    }
    return false;
}

double Dot(const LX_VECTOR_t &a, const LX_VECTOR_t &b)
{
    return a.coord[0] * b.coord[0] + a.coord[1] * b.coord[1] + a.coord[2] * b.coord[2];
}

// Whether every neighbour of the face stays itself when moved along the
// direction (planes along it, cylinders about it) or, with across, is a plane
// across it: the face moved so sweeps a prism, and the volume changes by its
// area times the distance exactly (a hole moved across its axis, by nothing).
bool Prismatic(int face, const LX_VECTOR_t &dir, bool across)
{
    for (int g : Neighbours(face)) {
        LX_TAG_t surf = 0;
        LX_FACE_ask_surf(g, &surf);
        if (SurfaceClass(g) == LX_CLASS_plane) {
            LX_VECTOR_t n{};
            double offset = 0;
            FacePlane(g, &n, &offset);
            if (across ? std::abs(std::abs(Dot(n, dir)) - 1) > 1e-12 : std::abs(Dot(n, dir)) > 1e-12)
                return false;
        } else if (SurfaceClass(g) == LX_CLASS_cyl && !across) {
            LX_CYL_sf_t c{};
            LX_CYL_ask(surf, &c);
            if (std::abs(std::abs(Dot(c.basis_set.axis, dir)) - 1) > 1e-12)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

struct Row {
    int face = 0;
    KWM_FACE_change_s change{};
    double expectedDelta = 0; // the volume change
    bool exact = false;       // nothing but the face moves: the change is exactly that
    double slack = 0;         // otherwise: what the faces moving with it may add
    std::string what;
};

struct Tally {
    int rows = 0, completed = 0;
    std::map<std::string, int> refused; // by code and cause
};

double Size(int body)
{
    LX_BOX_t box{};
    EXPECT_EQ(LX_TOPOL_find_box(body, &box), 0);
    double s = 0;
    for (int i = 0; i < 3; ++i)
        s += (box.coord[i + 3] - box.coord[i]) * (box.coord[i + 3] - box.coord[i]);
    return std::sqrt(s);
}

// The three largest planes both ways along their normal, every hole across its axis.
std::vector<Row> Rows(int body, double d)
{
    std::vector<Row> out;
    std::vector<std::pair<double, int>> planes;
    for (int f : zem::fixtures::Faces(body))
        if (SurfaceClass(f) == LX_CLASS_plane)
            planes.push_back({Amount(f), f});
    std::sort(planes.begin(), planes.end(), [](auto &a, auto &b) { return a.first > b.first; });
    for (size_t k = 0; k < planes.size() && k < 3; ++k) {
        const auto [area, f] = planes[k];
        LX_VECTOR_t n{};
        double offset = 0;
        FacePlane(f, &n, &offset);
        // Blends tangent to the plane move with it and add their share, and
        // sides slanting to it change its area on the way.
        const bool exact = !Smooth(f) && Prismatic(f, n, false);
        double followers = 0;
        for (int g : Neighbours(f))
            if (SurfaceClass(g) != LX_CLASS_plane)
                followers += Amount(g);
        for (double s : {1.0, -1.0})
            out.push_back({f, Offset(s * d), s * area * d, exact, (0.05 * area + followers) * d,
                           s > 0 ? "plane out" : "plane in"});
    }
    for (int f : zem::fixtures::Faces(body)) {
        if (SurfaceClass(f) != LX_CLASS_cyl || !Hole(f))
            continue;
        LX_TAG_t surf = 0;
        LX_FACE_ask_surf(f, &surf);
        LX_CYL_sf_t cyl{};
        LX_CYL_ask(surf, &cyl);
        const LX_VECTOR_t &x = cyl.basis_set.ref_direction;
        out.push_back({f, Transform(Translation(d * x.coord[0], d * x.coord[1], d * x.coord[2])), 0,
                       Prismatic(f, cyl.basis_set.axis, true), 0.05 * Amount(f) * d, "hole across"});
    }
    return out;
}

// Every row from the same start, rolled back after each.
Tally Sweep(int body)
{
    Tally t;
    const double d = 0.005 * Size(body);
    const std::vector<Row> rows = Rows(body, d);
    LX_TAG_t partition = 0, mark = 0;
    EXPECT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
    const std::string before = zem::fixtures::Describe(body);
    const std::vector<int> tags = AllTags(body);
    const double volume = Amount(body);
    // A model invalid as read (Top) is held to its volume and tags only.
    LX_LOGICAL_t validBefore = 0;
    EXPECT_EQ(LXT_mirror_is_valid(body, &validBefore), 0);
    // Each curved face's surface as read: a face given a new one moved with the change (a round,
    // or a patch reshaped, carried along a chain of tangent faces past the moved face's own
    // neighbours), and may add as much as its area over the distance.
    std::map<int, LX_TAG_t> surfaces;
    for (int f : zem::fixtures::Faces(body))
        if (SurfaceClass(f) != LX_CLASS_plane)
            LX_FACE_ask_surf(f, &surfaces[f]);
    for (const Row &r : rows) {
        SCOPED_TRACE(r.what + " of face " + std::to_string(r.face));
        ++t.rows;
        ClearReport();
        ChangeCall call;
        call.Add(r.face, r.change);
        const int code = call.Run();
        if (code == 0) {
            ++t.completed;
            if (validBefore) {
                EXPECT_TRUE(Valid(body));
            }
            EXPECT_TRUE(AllLive(tags));
            EXPECT_EQ(AllTags(body).size(), tags.size());
            const double delta = Amount(body) - volume;
            double carried = 0;
            if (!r.exact) {
                const std::vector<int> beside = Neighbours(r.face);
                for (const auto &[g, was] : surfaces) {
                    LX_TAG_t now = 0;
                    if (g != r.face && std::find(beside.begin(), beside.end(), g) == beside.end() &&
                        LX_FACE_ask_surf(g, &now) == 0 && now != was)
                        carried += Amount(g) * d;
                }
            }
            // Exact rows: to 1e-6 of the change and 1e-8 of the body's volume
            // (the scatter of its integration).
            EXPECT_NEAR(delta, r.expectedDelta, r.exact ? 1e-6 * std::abs(r.expectedDelta) + 1e-8 * volume : r.slack + carried);
        } else {
            // A refusal names its entity and says why; the body is as it was.
            ReportRecord rec = LastReport();
            EXPECT_EQ(rec.value, code);
            EXPECT_FALSE(rec.a.empty());
            EXPECT_TRUE(code == KWM_ERROR_topology || code == KWM_ERROR_clash || code == KWM_ERROR_invalid_result ||
                        code == KWM_ERROR_no_geometry)
                << code;
            EXPECT_TRUE(CauseFits(code, rec.cause)) << rec.cause;
            t.refused[std::to_string(code) + "/" + std::to_string(rec.cause)]++;
            EXPECT_EQ(zem::fixtures::Describe(body), before);
        }
        EXPECT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0);
    }
    return t;
}

} // namespace

class CorpusRefusals : public ToolkitTest, public ::testing::WithParamInterface<zem::fixtures::CorpusModel> {};

TEST_P(CorpusRefusals, LargestPlanesAndHoles)
{
    const zem::fixtures::CorpusModel &model = GetParam();
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path;
    int n = 0;
    LX_TAG_t *bodies = nullptr;
    ASSERT_EQ(model.step ? LXT_import_step(model.path.c_str(), &n, &bodies)
                         : LXT_import_brep(model.path.c_str(), &n, &bodies),
              0);
    for (LX_TAG_t b : zem::fixtures::Take(n, bodies)) {
        if (zem::fixtures::Faces(b).size() < 20)
            continue;
        Tally t = Sweep(b);
        std::string causes;
        for (auto &[c, k] : t.refused)
            causes += " " + c + "x" + std::to_string(k);
        std::printf("MODEL %s body %d faces %zu rows %d completed %d refused%s\n", model.name.c_str(), b,
                    zem::fixtures::Faces(b).size(), t.rows, t.completed, causes.c_str());
    }
}

INSTANTIATE_TEST_SUITE_P(Models, CorpusRefusals, ::testing::ValuesIn(zem::fixtures::CorpusModels()),
                         [](const ::testing::TestParamInfo<zem::fixtures::CorpusModel> &i) {
                             std::string n = i.param.name;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });

// Rib ends of Bottom beside the floor cone, moved out or in by 0.005 of the body's size (1.08):
// the corner patch beside the rib's foot round meets the cone along an edge 1.035 long, and the
// move runs one of its vertices past the other (0.08 beyond it). The groups of patches are met
// by keep, so the refusal names that edge as vanishing, not the patches the plain solve left
// apart; the body is as before.
TEST_F(ToolkitTest, CorpusRibEndMovedPastACornerPatchsConeEdgeSaysTheEdgeVanishes)
{
    const std::vector<int> bodies = CorpusBodies("Bottom");
    ASSERT_EQ(bodies.size(), 1u);
    const int body = bodies[0];
    const double d = 0.005 * Size(body);
    const std::string before = zem::fixtures::Describe(body);
    const double volume = Amount(body);
    struct Case {
        double x, y, z, sign;
    };
    for (const Case &c : {Case{-110.013073, -162.422887, -0.018478, 1}, Case{-111.965107, -165.124975, 22.481521, -1}}) {
        const int plane = FaceNear(body, c.x, c.y, c.z, LX_CLASS_plane);
        SCOPED_TRACE("plane " + std::to_string(plane) + (c.sign > 0 ? " out" : " in"));
        ASSERT_NE(plane, 0);
        ClearReport();
        ChangeCall call;
        call.Add(plane, Offset(c.sign * d));
        EXPECT_EQ(call.Run(), KWM_ERROR_topology);
        const ReportRecord rec = LastReport();
        EXPECT_EQ(rec.cause, KWM_cause_edge_vanishes_c);
        ASSERT_EQ(rec.a.size(), 1u);
        int cls = 0;
        ASSERT_EQ(LX_ENTITY_ask_class(rec.a[0], &cls), 0);
        ASSERT_EQ(cls, LX_CLASS_edge);
        // Between the cone and a corner patch, and shorter than the move.
        int n = 0;
        LX_TAG_t *faces = nullptr;
        ASSERT_EQ(LX_EDGE_ask_faces(rec.a[0], &n, &faces), 0);
        std::vector<int> classes;
        for (int f : zem::fixtures::Take(n, faces))
            classes.push_back(SurfaceClass(f));
        std::sort(classes.begin(), classes.end());
        EXPECT_EQ(classes, (std::vector<int>{LX_CLASS_cone, LX_CLASS_bsurf}));
        EXPECT_LT(Amount(rec.a[0], 1e-6), d);
        EXPECT_EQ(zem::fixtures::Describe(body), before);
        EXPECT_DOUBLE_EQ(Amount(body), volume);
    }
}
