// The face change keeps what it knows of a body's shape (face boxes, topology,
// volume) from one change to the next: after a roll back, a change made by
// another call or on a copy, it must work on the body as it stands.
#include "BodyOpSupport.h"
#include "FaceChangeSupportTest.h"

#include "FaceBoxes.h"
#include "fixtures/Fixtures.h"

#include <lithocore/lx_state_occt.h>

#include <algorithm>
#include <array>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace kwmtest;

namespace {

// Nine holes r 2 at pitch 10 through a plate 30 x 30 x 10: centres at 5, 15 and 25.
int Plate() { return zem::fixtures::BlockWithHoleGrid(3, 3, 10, 2, 10); }
const double kPlate = 30.0 * 30 * 10 - 9 * M_PI * 4 * 10;

int Hole(int body, double x, double y) { return FaceNear(body, x, y, 5, LX_CLASS_cyl); }

int Move(int face, double dx, double dy)
{
    ChangeCall call;
    call.Add(face, Transform(Translation(dx, dy, 0)));
    return call.Run();
}

void ExpectPlate(int body, double volume = kPlate)
{
    EXPECT_TRUE(Valid(body));
    EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
}


// The topology kept with the body's shape (renamed and re-indexed by each change, taken back by a
// roll back) against one made afresh from the same shape, kept under a body id no body has: shape
// by shape, each face's loops in order and where each edge runs (face, loop).
void ExpectKeptTopologyAfresh(int body)
{
    TopoDS_Shape shape;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    const kwm::FaceBoxes::Topology &kept = kwm::FaceBoxes::Of(body, shape).Topo();
    const kwm::FaceBoxes::Topology &fresh = kwm::FaceBoxes::Of(-body, shape).Topo();
    ASSERT_EQ(kept.faces.Extent(), fresh.faces.Extent());
    ASSERT_EQ(kept.edges.Extent(), fresh.edges.Extent());
    for (int f = 1; f <= fresh.faces.Extent(); ++f) {
        const int k = kept.faces.FindIndex(fresh.faces(f));
        ASSERT_NE(k, 0) << "face " << f;
        ASSERT_EQ(kept.loops[k].size(), fresh.loops[f].size()) << "face " << f;
        for (size_t l = 0; l < fresh.loops[f].size(); ++l)
            EXPECT_TRUE(kept.loops[k][l].IsEqual(fresh.loops[f][l])) << "face " << f << " loop " << l;
    }
    int runs = 0;
    for (int e = 1; e <= fresh.edges.Extent(); ++e) {
        const int k = kept.edges.FindIndex(fresh.edges(e));
        ASSERT_NE(k, 0) << "edge " << e;
        std::vector<std::pair<int, int>> mine;
        for (const auto &[f, l] : kept.edgeLoops[k])
            mine.emplace_back(fresh.faces.FindIndex(kept.faces(f)), l);
        std::vector<std::pair<int, int>> theirs = fresh.edgeLoops[e];
        std::sort(mine.begin(), mine.end());
        std::sort(theirs.begin(), theirs.end());
        EXPECT_EQ(mine, theirs) << "edge " << e;
        runs += int(theirs.size());
        // Its ends (found once asked, here or by a change, and kept through the renamings since).
        const std::array<int, 2> *keptEnds = kept.EdgeEnds(k), *freshEnds = fresh.EdgeEnds(e);
        ASSERT_TRUE(keptEnds && freshEnds) << "edge " << e;
        for (int end = 0; end < 2; ++end)
            EXPECT_EQ((*keptEnds)[end] ? fresh.vertices.FindIndex(kept.vertices((*keptEnds)[end])) : 0, (*freshEnds)[end])
                << "edge " << e << " end " << end;
    }
    EXPECT_GE(runs, 2 * fresh.edges.Extent() - 9); // two faces round every edge but the holes' seams
}

} // namespace

TEST_F(ToolkitTest, FaceChangeAfterARollBackSeesTheBodyRolledBackTo)
{
    int body = Plate();
    int middle = Hole(body, 15, 15), right = Hole(body, 25, 15);
    int start = Mark();
    // The right hole out of the middle one's way, then back: the middle one
    // carried 7 towards it must meet it again.
    ASSERT_EQ(Move(right, 0, 4.5), 0);
    ExpectPlate(body);
    ExpectCylinder(right, 25, 19.5, 2);
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    ExpectCylinder(right, 25, 15, 2);
    std::string before = zem::fixtures::Describe(body);
    EXPECT_EQ(Move(middle, 7, 0), KWM_ERROR_clash);
    EXPECT_EQ(zem::fixtures::Describe(body), before);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 15.5, 15, 2);
    ExpectCylinder(right, 25, 15, 2);

    // Forward again to a state made before: the change there starts from it.
    int moved = Mark();
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    ASSERT_EQ(Move(right, 0, -4.5), 0);
    ASSERT_EQ(LX_PMARK_goto_2(moved, nullptr, nullptr), 0);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 16, 15, 2);
    ExpectCylinder(right, 25, 15, 2);
}

TEST_F(ToolkitTest, FaceChangeAfterAnotherCallMovedTheBodySeesItMoved)
{
    int body = Plate();
    int middle = Hole(body, 15, 15), right = Hole(body, 25, 15);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    // The hole put in a group, and the body moved by the kernel, between two changes.
    int group = 0;
    LX_GROUP_create_o_t go;
    ASSERT_EQ(LX_GROUP_create_from_entities(body, 1, &middle, &go, &group), 0);
    LX_VECTOR_t by = zem::fixtures::Vec(100, 0, 0);
    int shift = 0;
    ASSERT_EQ(LX_TRANSF_create_translation(&by, &shift), 0);
    LX_BODY_transform_o_s o;
    ASSERT_EQ(LX_BODY_transform_2(body, shift, 1e-6, &o, nullptr, nullptr), 0);
    ASSERT_EQ(Move(middle, 0.5, 0), 0);
    ExpectPlate(body);
    ExpectCylinder(middle, 116, 15, 2);
    EXPECT_EQ(Move(middle, 6, 0), KWM_ERROR_clash);
    ExpectCylinder(right, 125, 15, 2);
}

TEST_F(ToolkitTest, FaceChangeOfACopyLeavesTheOriginalAndTheOtherWayRound)
{
    int body = Plate();
    ASSERT_EQ(Move(Hole(body, 15, 15), 0.5, 0), 0);
    int copy = 0;
    ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
    int mine = Hole(copy, 15.5, 15);
    ASSERT_EQ(Move(mine, 0, 1), 0);
    ExpectPlate(copy);
    ExpectCylinder(mine, 15.5, 16, 2);
    ExpectCylinder(Hole(body, 15.5, 15), 15.5, 15, 2);
    ASSERT_EQ(Move(Hole(body, 15.5, 15), 0, -1), 0);
    ExpectPlate(body);
    ExpectCylinder(Hole(body, 15.5, 14), 15.5, 14, 2);
    ExpectCylinder(mine, 15.5, 16, 2);
    EXPECT_TRUE(Valid(copy));
}

// Every hole of a plate moved along x at once moves nearly every kept box; a later change still
// meets each hole where it now is (its box as it was would miss it), whether it asks for one
// face's neighbours or for many.
TEST_F(ToolkitTest, FaceChangeAfterEveryBoxMovedStillFindsTheClash)
{
    struct Case {
        const char *what;
        std::vector<std::pair<int, int>> holes; // (column, row) of the holes carried 7.5 back along x
    };
    const Case cases[] = {
        {"one hole into the one before it", {{3, 2}}},
        {"a block of nine holes into the column before them",
         {{3, 1}, {4, 1}, {5, 1}, {3, 2}, {4, 2}, {5, 2}, {3, 3}, {4, 3}, {5, 3}}},
    };
    // Thirty-six holes r 2 at pitch 10 through a plate 60 x 60 x 10.
    const double plate = 60.0 * 60 * 10 - 36 * M_PI * 4 * 10;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const int body = zem::fixtures::BlockWithHoleGrid(6, 6, 10, 2, 10);
        auto hole = [&](int column, int row) { return Hole(body, 7.5 + 10 * column, 5 + 10 * row); };
        ChangeCall all;
        for (int column = 0; column < 6; ++column)
            for (int row = 0; row < 6; ++row)
                all.Add(Hole(body, 5 + 10 * column, 5 + 10 * row), Transform(Translation(2.5, 0, 0)));
        ASSERT_EQ(all.Run(), 0);
        ExpectPlate(body, plate);
        ExpectCylinder(hole(2, 2), 27.5, 25, 2);
        const std::string before = zem::fixtures::Describe(body);
        ChangeCall back;
        for (const auto &[column, row] : c.holes)
            back.Add(hole(column, row), Transform(Translation(-7.5, 0, 0)));
        EXPECT_EQ(back.Run(), KWM_ERROR_clash);
        EXPECT_TRUE(zem::fixtures::Describe(body) == before) << "the refused change left the body changed";
        // A move that keeps clear of the holes before them goes through.
        ChangeCall aside;
        for (const auto &[column, row] : c.holes)
            aside.Add(hole(column, row), Transform(Translation(-0.5, 0, 0)));
        ASSERT_EQ(aside.Run(), 0);
        ExpectPlate(body, plate);
        ExpectCylinder(Hole(body, 37, 25), 37, 25, 2);
    }
}

// The plate's top (nine hole loops) moved up twice keeps its loops and where its edges run as the
// shape made afresh says, and so does the shape a roll back brings back, and the change from it.
TEST_F(ToolkitTest, FaceChangeKeptTopologyFollowsMovesOfAHoledTopAndTheirRollBack)
{
    const int body = Plate();
    const int top = FaceNear(body, 15, 15, 10, LX_CLASS_plane); // by its centre
    ASSERT_NE(top, 0);
    auto lift = [&](double dz) {
        ChangeCall call;
        call.Add(top, Transform(Translation(0, 0, dz)));
        return call.Run();
    };
    ExpectKeptTopologyAfresh(body);
    const int start = Mark();
    ASSERT_EQ(lift(0.5), 0);
    ExpectPlate(body, kPlate * 10.5 / 10);
    ExpectKeptTopologyAfresh(body);
    ASSERT_EQ(lift(0.25), 0);
    ExpectPlate(body, kPlate * 10.75 / 10);
    ExpectKeptTopologyAfresh(body);
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    ExpectPlate(body);
    ExpectKeptTopologyAfresh(body);
    ASSERT_EQ(lift(-0.5), 0);
    ExpectPlate(body, kPlate * 9.5 / 10);
    ExpectKeptTopologyAfresh(body);
}

// The corpus chair's plane facing down at z = 51.343 (it cuts a cylinder of radius 0.5 along a
// line, 0.097 below the cylinder's top) offset up and down within the cylinder's reach: some edges of its loops stay as they were
// and are moved from one loop to another in the kept topology, which must still be the shape's
// made afresh, and so after the roll back.
TEST_F(ToolkitTest, CorpusKeptTopologyFollowsAPlaneKeepingSomeOfItsEdgesAndItsRollBack)
{
    int body = 0, plane = 0;
    for (int b : CorpusBodies("MODERN_Chair_1"))
        for (int p : zem::fixtures::Faces(b)) {
            if (SurfaceClass(p) != LX_CLASS_plane)
                continue;
            LX_VECTOR_t n{};
            double h = 0;
            FacePlane(p, &n, &h);
            if (n.coord[2] > -0.999 || std::abs(h + 51.343) > 1e-3)
                continue;
            for (int g : zem::fixtures::Faces(b))
                if (SurfaceClass(g) == LX_CLASS_cyl && std::abs(CylinderOf(g).basis_set.location.coord[0] - 185.7) < 1e-3 &&
                    std::abs(CylinderOf(g).basis_set.axis.coord[1]) > 0.999 && EdgeBetween(p, g))
                    body = b, plane = p;
        }
    ASSERT_NE(body, 0);
    ExpectKeptTopologyAfresh(body);
    const int start = Mark();
    const double volume = Volume(body);
    for (double d : {-0.045, 0.02}) {
        SCOPED_TRACE("offset by " + std::to_string(d));
        const double area = Amount(plane);
        const double was = Volume(body);
        ChangeCall call;
        call.Add(plane, Offset(d));
        ASSERT_EQ(call.Run(), 0) << LastReport().cause;
        EXPECT_TRUE(Valid(body));
        // The face grows as it rises (towards the cylinder's axis) and shrinks as it falls: the
        // volume gained lies between its areas before and after times the offset.
        const double gained = Volume(body) - was, after = Amount(plane);
        EXPECT_GE(std::abs(gained), std::min(area, after) * std::abs(d) * (1 - 1e-9));
        EXPECT_LE(std::abs(gained), std::max(area, after) * std::abs(d) * (1 + 1e-9));
        EXPECT_EQ(gained > 0, d > 0);
        ExpectKeptTopologyAfresh(body);
    }
    ASSERT_EQ(LX_PMARK_goto_2(start, nullptr, nullptr), 0);
    EXPECT_NEAR(Volume(body), volume, 1e-9 * volume);
    EXPECT_TRUE(Valid(body));
    ExpectKeptTopologyAfresh(body);
}
