// The face change's record of images (one list, looked up through a table of places) answers as
// a map of the shapes would: the same shape by TShape and location whatever its sense, placed
// copies apart from the shape itself, a shape noted twice by its later image, and the list in
// the order noted.
#include "ToolkitFixtures.h"

#include "FaceChangeImages.h"
#include "fixtures/Fixtures.h"

#include <lithocore/lx_shape_hasher.h>
#include <lithocore/lx_testing_occt.h>

#include <NCollection_DataMap.hxx>
#include <TopExp_Explorer.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>
#include <gp_Trsf.hxx>

#include <vector>

using namespace kwmtest;

TEST_F(ToolkitTest, FaceChangeImagesAnswerAsAMapOfTheShapes)
{
    TopoDS_Shape shape;
    ASSERT_EQ(LXT_mirror_of(zem::fixtures::SweptHoleGrid(4, 3), &shape), 0);
    gp_Trsf up, along;
    up.SetTranslation(gp_Vec(0, 0, 1));
    along.SetTranslation(gp_Vec(1, 0, 0));
    // Every face, edge and vertex as the body holds it (seams twice, in both senses), and copies
    // of them placed two ways: what is noted and what is only asked.
    std::vector<TopoDS_Shape> held, placed, asked;
    for (TopAbs_ShapeEnum type : {TopAbs_FACE, TopAbs_EDGE, TopAbs_VERTEX})
        for (TopExp_Explorer x(shape, type); x.More(); x.Next()) {
            held.push_back(x.Current());
            placed.push_back(x.Current().Moved(TopLoc_Location(up)));
            asked.push_back(x.Current().Moved(TopLoc_Location(along)));
        }
    ASSERT_GT(held.size(), 200u);

    kwm::FaceChangeImages images;
    NCollection_DataMap<TopoDS_Shape, TopoDS_Shape, lxs::ShapeHasher> map;
    std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>> noted;
    auto note = [&](const TopoDS_Shape &was, const TopoDS_Shape &now) {
        images.Add(was, now);
        map.Bind(was, now);
        noted.emplace_back(was, now);
    };
    auto answersAsTheMap = [&](const std::vector<TopoDS_Shape> &shapes) {
        for (const TopoDS_Shape &s : shapes) {
            for (const TopoDS_Shape &as : {s, s.Reversed()}) {
                const TopoDS_Shape *mine = images.Seek(as), *theirs = map.Seek(as);
                ASSERT_EQ(mine != nullptr, theirs != nullptr);
                if (mine) {
                    ASSERT_TRUE(mine->IsEqual(*theirs));
                }
            }
        }
    };
    for (bool again : {false, true}) {
        SCOPED_TRACE(again ? "cleared and noted again, room made first" : "grown on the way");
        images.Clear();
        map.Clear();
        noted.clear();
        if (again)
            images.Reserve(held.size());
        // Each held shape to the next one's placed copy, every third placed copy to a held shape,
        // and every fifth held shape noted a second time (the later image is the one found).
        for (size_t i = 0; i < held.size(); ++i) {
            note(held[i], placed[(i + 1) % placed.size()]);
            if (i % 3 == 0)
                note(placed[i], held[i].Reversed());
        }
        for (size_t i = 0; i < held.size(); i += 5)
            note(held[i].Reversed(), held[i]);
        answersAsTheMap(held);
        answersAsTheMap(placed);
        answersAsTheMap(asked);
        ASSERT_EQ(images.size(), noted.size());
        for (size_t i = 0; i < noted.size(); ++i) {
            EXPECT_TRUE(images.Pairs()[i].first.IsEqual(noted[i].first));
            EXPECT_TRUE(images.Pairs()[i].second.IsEqual(noted[i].second));
        }
    }
    images.Clear();
    EXPECT_TRUE(images.empty());
    EXPECT_EQ(images.Seek(held.front()), nullptr);
}
