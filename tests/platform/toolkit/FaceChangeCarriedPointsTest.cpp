// Vertices that one translation carries along (every changed face round them moved by it, every
// other face on a surface it maps onto itself, every edge carried by it or along it on a line) go
// by the translation; any other takes the general cut of its edges with its faces. Either way
// every vertex must come out on every face it bounds, the body valid with its volume, and the
// volume the face change keeps for the body (moved by each change's face shares, a plane carried
// whole by a translation scaled from its share before) the body's.
#include "FaceChangeSupportTest.h"

#include "FaceBoxes.h"
#include "FaceChangeTools.h"
#include "fixtures/Fixtures.h"

#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepBuilderAPI_Copy.hxx>
#include <BRep_Builder.hxx>
#include <BRep_Tool.hxx>
#include <Bnd_Box.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS_Iterator.hxx>
#include <GeomAPI_ProjectPointOnSurf.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedDataMapOfShapeListOfShape.hxx>
#include <TopExp_Explorer.hxx>
#include <TopoDS.hxx>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

using namespace kwmtest;

namespace {

// The farthest any vertex of the body lies from a face it bounds.
double FarthestOffItsFaces(int body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(LXT_mirror_of(body, &shape), 0);
    TopTools_IndexedDataMapOfShapeListOfShape faces;
    TopExp::MapShapesAndAncestors(shape, TopAbs_VERTEX, TopAbs_FACE, faces);
    double worst = 0;
    for (int k = 1; k <= faces.Extent(); ++k) {
        const gp_Pnt p = BRep_Tool::Pnt(TopoDS::Vertex(faces.FindKey(k)));
        for (const TopoDS_Shape &f : faces(k)) {
            GeomAPI_ProjectPointOnSurf foot(p, BRep_Tool::Surface(TopoDS::Face(f)));
            EXPECT_GT(foot.NbPoints(), 0);
            if (foot.NbPoints() > 0)
                worst = std::max(worst, foot.LowerDistance());
        }
    }
    return worst;
}

// The volume the face change keeps for the body as it now is.
double KeptVolume(int body)
{
    TopoDS_Shape shape;
    EXPECT_EQ(lxs::BodyShape(body, &shape), 0);
    return kwm::FaceBoxes::Of(body, shape).Volume();
}

} // namespace

TEST_F(ToolkitTest, FaceChangeVerticesCarriedByATranslationLieOnEveryFace)
{
    // Nine holes r 2 through a plate 30 x 30 x 10; six bosses r 3, 4 high, on a block 40 x 30 x 10;
    // a block 10 x 20 x 10 chamfered 3 by 2 along one top edge (raised 1, its top gains 20 times
    // the trapezium 7 to 5.5 wide).
    const double holedArea = 30.0 * 30 - 9 * M_PI * 4;
    const double plate = holedArea * 10, bossed = 40.0 * 30 * 10 + 6 * M_PI * 9 * 4;
    struct Row {
        std::string what;
        std::function<int()> make;
        double volume;
        std::function<std::vector<int>(int body)> faces; // moved together
        double dx, dy, dz;
        double expected; // the volume after
    };
    auto top = [](int body) { return std::vector<int>{FaceNear(body, 10, 10, 10, LX_CLASS_plane)}; };
    auto hole = [](int body) { return std::vector<int>{FaceNear(body, 17, 15, 5, LX_CLASS_cyl)}; };
    auto bossTops = [](int body) {
        std::vector<int> tops;
        for (double x : {6.67, 20.0, 33.33})
            for (double y : {7.5, 22.5})
                tops.push_back(FaceNear(body, x, y, 14, LX_CLASS_plane));
        return tops;
    };
    auto holes = [] { return zem::fixtures::BlockWithHoleGrid(3, 3, 10, 2, 10); };
    auto bosses = [] { return zem::fixtures::BlockWithBossGrid(40, 30, 10, 3, 2, 3, 4); };
    const std::vector<Row> rows = {
        // Rims along the holes' axes, the seams along them: carried.
        {"holed top up", holes, plate, top, 0, 0, 2.5, plate + holedArea * 2.5},
        {"holed top down", holes, plate, top, 0, 0, -3, plate - holedArea * 3},
        // The motion slants across the holes: the rims are cut again where the plane now is.
        {"holed top up on a slant", holes, plate, top, 0.5, 0.25, 2, plate + holedArea * 2},
        // A hole across: its rims slide in the top and bottom planes, carried; across on a slant,
        // the moved rims would leave those planes, so they are cut again there.
        {"hole across", holes, plate, hole, 1, 0.5, 0, plate},
        {"hole across on a slant", holes, plate, hole, 1, 0, 0.5, plate},
        // The top beside a chamfer: its corners slide down the chamfer, cut again there.
        {"top beside a chamfer up", [] { return zem::fixtures::AsymmetricChamferedBlock(3, 2); }, 1940,
         [](int body) { return std::vector<int>{FaceNear(body, -6, 10, 0, LX_CLASS_plane)}; }, 0, 0, 1, 1940 + 125},
        {"boss tops up", bosses, bossed, bossTops, 0, 0, 1.5, bossed + 6 * M_PI * 9 * 1.5},
        {"boss tops down", bosses, bossed, bossTops, 0, 0, -2, bossed - 6 * M_PI * 9 * 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const int body = row.make();
        ASSERT_NE(body, 0);
        ASSERT_NEAR(Volume(body), row.volume, 1e-6 * row.volume);
        const std::vector<int> faces = row.faces(body);
        for (int f : faces)
            ASSERT_NE(f, 0);
        ASSERT_NEAR(KeptVolume(body), row.volume, 1e-6 * row.volume);
        // There and back: the way back starts from the faces the way there made.
        for (const auto &[sense, volume] : {std::pair(1.0, row.expected), std::pair(-1.0, row.volume)}) {
            ChangeCall call;
            call.AddShared(faces, Transform(Translation(sense * row.dx, sense * row.dy, sense * row.dz)));
            ASSERT_EQ(call.Run(), 0);
            EXPECT_TRUE(Valid(body));
            EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
            EXPECT_NEAR(KeptVolume(body), volume, 1e-6 * volume);
            EXPECT_LT(FarthestOffItsFaces(body), 1e-9);
        }
    }
}

TEST_F(ToolkitTest, FaceChangeKeptBandsAreTheBandsTheFacesAre)
{
    // A hole's or a boss's side re-trimmed along its axis is a band; the face change keeps its
    // lower rim's sense, of the side it made (for the next change, which starts from it) and of
    // the side it started from (for the next step of a drag, which starts from it again). After
    // each of several changes every kept band, before and after, must be the band the face is
    // (the sense the general walk of its rims finds), and a face that is not the one kept (turned
    // over, on another surface, its loop made again, a tolerance not the one it was found within)
    // must not be answered from it.
    const double tol = 10 * 1e-6; // what a change of the default tolerance finds bands within
    auto top = [](int body) { return std::vector<int>{FaceNear(body, 10, 10, 10, LX_CLASS_plane)}; };
    auto hole = [](int body) { return std::vector<int>{FaceNear(body, 17, 15, 5, LX_CLASS_cyl)}; };
    auto bossTops = [](int body) {
        std::vector<int> tops;
        for (double x : {6.67, 20.0, 33.33})
            for (double y : {7.5, 22.5})
                tops.push_back(FaceNear(body, x, y, 14, LX_CLASS_plane));
        return tops;
    };
    struct Row {
        std::string what;
        std::function<int()> make;
        std::function<std::vector<int>(int body)> faces;
        std::vector<std::array<double, 3>> moves; // one after another
    };
    auto holes = [] { return zem::fixtures::BlockWithHoleGrid(3, 3, 10, 2, 10); };
    const std::vector<Row> rows = {
        {"holed top up, up, down", holes, top, {{0, 0, 1}, {0, 0, 2}, {0, 0, -4}}},
        {"holed top on a slant and back", holes, top, {{0.5, 0.25, 2}, {-0.5, -0.25, -2}}},
        {"hole across and down", holes, hole, {{1, 0.5, 0}, {1, 0, 0.5}}},
        {"boss tops up and down", [] { return zem::fixtures::BlockWithBossGrid(40, 30, 10, 3, 2, 3, 4); }, bossTops,
         {{0, 0, 1.5}, {0, 0, -2}, {0, 0, 1}}},
    };
    int kept = 0;
    for (const Row &row : rows) {
        SCOPED_TRACE(row.what);
        const int body = row.make();
        ASSERT_NE(body, 0);
        const std::vector<int> faces = row.faces(body);
        double volume = Volume(body);
        for (const auto &[dx, dy, dz] : row.moves) {
            // The faces before (their rims kept as the change found them) and after.
            TopoDS_Shape before;
            ASSERT_EQ(lxs::BodyShape(body, &before), 0);
            ChangeCall call;
            call.AddShared(faces, Transform(Translation(dx, dy, dz)));
            ASSERT_EQ(call.Run(), 0);
            ASSERT_TRUE(Valid(body));
            if (row.what.rfind("holed top", 0) == 0) {
                volume += (30.0 * 30 - 9 * M_PI * 4) * dz;
                EXPECT_NEAR(Volume(body), volume, 1e-6 * volume);
            }
            TopoDS_Shape shape;
            ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
            const kwm::FaceBoxes &boxes = kwm::FaceBoxes::Of(body, shape);
            TopTools_IndexedMapOfShape all;
            TopExp::MapShapes(before, TopAbs_FACE, all);
            TopExp::MapShapes(shape, TopAbs_FACE, all);
            for (int k = 1; k <= all.Extent(); ++k) {
                const TopoDS_Face &face = TopoDS::Face(all(k));
                const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
                const bool *sense = boxes.Band(face, surface, tol);
                if (!sense)
                    continue;
                ++kept;
                Bnd_Box box;
                bool lower = !*sense;
                ASSERT_TRUE(kwm::facechange::BandBox(face, tol, box, &lower));
                EXPECT_EQ(*sense, lower);
                EXPECT_EQ(boxes.Band(TopoDS::Face(face.Reversed()), surface, tol), nullptr);
                EXPECT_EQ(boxes.Band(face, Handle(Geom_Surface)::DownCast(surface->Copy()), tol), nullptr);
                EXPECT_EQ(boxes.Band(face, surface, 2 * tol), nullptr);
                TopoDS_Face again = TopoDS::Face(face.EmptyCopied());
                BRep_Builder builder;
                for (TopoDS_Iterator w(face, Standard_False, Standard_False); w.More(); w.Next())
                    builder.Add(again, TopoDS::Wire(w.Value()).EmptyCopied());
                EXPECT_EQ(boxes.Band(again, surface, tol), nullptr);
            }
        }
    }
    EXPECT_GT(kept, 0);
    // A band kept, then its loop made again where the face lies (the same face, another loop).
    const int body = holes();
    TopoDS_Shape shape, mirror;
    ASSERT_EQ(lxs::BodyShape(body, &shape), 0);
    ASSERT_EQ(LXT_mirror_of(body, &mirror), 0);
    kwm::FaceBoxes &boxes = kwm::FaceBoxes::Of(body, shape);
    int edited = 0;
    for (TopExp_Explorer f(BRepBuilderAPI_Copy(mirror).Shape(), TopAbs_FACE); f.More(); f.Next()) {
        TopoDS_Face face = TopoDS::Face(f.Current());
        Bnd_Box box;
        bool lower = false;
        if (!kwm::facechange::BandBox(face, tol, box, &lower))
            continue;
        const Handle(Geom_Surface) surface = BRep_Tool::Surface(face);
        boxes.KeepBand(face, tol, lower);
        ASSERT_NE(boxes.Band(face, surface, tol), nullptr);
        EXPECT_EQ(*boxes.Band(face, surface, tol), lower);
        TopoDS_Iterator w(face); // as the face holds it, for the builder to find
        const TopoDS_Shape loop = w.Value();
        TopoDS_Shape again = loop.EmptyCopied();
        BRep_Builder builder;
        for (TopoDS_Iterator e(loop, Standard_False, Standard_False); e.More(); e.Next())
            builder.Add(again, e.Value());
        face.Free(Standard_True);
        builder.Remove(face, loop);
        builder.Add(face, again);
        ASSERT_EQ(face.NbChildren(), 1);
        EXPECT_EQ(boxes.Band(face, surface, tol), nullptr);
        ++edited;
    }
    EXPECT_GT(edited, 0);
}
