// The cheaper shape hasher against Open CASCADE's: the same shapes are equal,
// placed or not, either orientation; codes fall within the bound asked; an
// indexed map keyed by it numbers a shape's subshapes as TopExp::MapShapes does. The walked maps'
// hasher gives Open CASCADE's values themselves, on a real part's shapes.
#include <lithocore/lx_shape_hasher.h>
#include <lithocore/lx_walked_shape_hasher.h>

#include "fixtures/Corpus.h"

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRepTools.hxx>
#include <BRep_Builder.hxx>
#include <NCollection_DataMap.hxx>
#include <NCollection_IndexedMap.hxx>
#include <TopExp.hxx>
#include <TopExp_Explorer.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Compound.hxx>
#include <gp_Ax2.hxx>
#include <gp_Trsf.hxx>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

namespace {

// A block with two holes, beside a copy of it placed elsewhere (its subshapes carry a
// location) and one turned: unplaced and placed subshapes of the same TShapes.
TopoDS_Shape HoledBlocksPlacedAndNot()
{
    TopoDS_Shape block = BRepPrimAPI_MakeBox(40, 30, 10).Shape();
    for (double x : {10.0, 28.0})
        block = BRepAlgoAPI_Cut(block, BRepPrimAPI_MakeCylinder(gp_Ax2(gp_Pnt(x, 15, -1), gp_Dir(0, 0, 1)), 4, 12).Shape())
                    .Shape();
    gp_Trsf moved, turned;
    moved.SetTranslation(gp_Vec(100, 0, 0));
    turned.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.7);
    TopoDS_Compound all;
    BRep_Builder b;
    b.MakeCompound(all);
    b.Add(all, block);
    b.Add(all, block.Moved(TopLoc_Location(moved)));
    b.Add(all, block.Moved(TopLoc_Location(turned) * TopLoc_Location(moved)));
    return all;
}

} // namespace

TEST(KernelShapeHasher, EqualsAsOpenCascadesHasherAndNumbersSubshapesAlike)
{
    const TopoDS_Shape all = HoledBlocksPlacedAndNot();
    for (TopAbs_ShapeEnum kind : {TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX}) {
        // Every occurrence, either orientation, placed or not.
        std::vector<TopoDS_Shape> found;
        for (TopExp_Explorer x(all, kind); x.More(); x.Next()) {
            found.push_back(x.Current());
            found.push_back(x.Current().Reversed());
        }
        ASSERT_GT(found.size(), 12u);
        bool placed = false, unplaced = false;
        for (const TopoDS_Shape &s : found) {
            (s.Location().IsIdentity() ? unplaced : placed) = true;
            for (int upper : {1, 2, 7, 1024, 99991, INT_MAX}) {
                const int code = lxs::ShapeHasher::HashCode(s, upper);
                EXPECT_GE(code, 1);
                EXPECT_LE(code, upper);
            }
        }
        EXPECT_TRUE(placed && unplaced);
        for (const TopoDS_Shape &a : found)
            for (const TopoDS_Shape &b : found) {
                const bool same = TopTools_ShapeMapHasher::IsEqual(a, b);
                ASSERT_EQ(bool(lxs::ShapeHasher::IsEqual(a, b)), same);
                if (same) {
                    ASSERT_EQ(lxs::ShapeHasher::HashCode(a, 99991), lxs::ShapeHasher::HashCode(b, 99991));
                }
            }
        // An indexed map numbers them as TopExp does; a data map finds each once.
        TopTools_IndexedMapOfShape theirs;
        TopExp::MapShapes(all, kind, theirs);
        NCollection_IndexedMap<TopoDS_Shape, lxs::ShapeHasher> ours;
        NCollection_DataMap<TopoDS_Shape, int, lxs::ShapeHasher> index;
        for (TopExp_Explorer x(all, kind); x.More(); x.Next()) {
            ours.Add(x.Current());
            if (!index.IsBound(x.Current()))
                index.Bind(x.Current(), index.Extent() + 1);
        }
        ASSERT_EQ(ours.Extent(), theirs.Extent());
        ASSERT_EQ(index.Extent(), theirs.Extent());
        for (int i = 1; i <= theirs.Extent(); ++i) {
            EXPECT_TRUE(ours(i).IsSame(theirs(i)));
            EXPECT_EQ(ours.FindIndex(theirs(i).Reversed()), i);
            const int *at = index.Seek(theirs(i));
            ASSERT_NE(at, nullptr);
            EXPECT_EQ(*at, i);
        }
        // A subshape with its location dropped is another shape, and is not found.
        for (int i = 1; i <= theirs.Extent(); ++i)
            if (!theirs(i).Location().IsIdentity()) {
                TopoDS_Shape bare = theirs(i).Located(TopLoc_Location());
                EXPECT_EQ(ours.FindIndex(bare), theirs.FindIndex(bare));
            }
    }
}

// Every subshape of a corpus part, as the file holds it and placed twice (moved, then turned as
// well), either orientation: the walked maps' hasher gives each exactly Open CASCADE's code at
// every bound, agrees on which are equal, and a map keyed by it walks as one keyed by Open
// CASCADE's.
TEST(KernelShapeHasher, WalkedHasherGivesOpenCascadesValues)
{
    const zem::fixtures::CorpusModel model = zem::fixtures::CorpusModelNamed("Top");
    ASSERT_TRUE(zem::fixtures::CorpusModelPresent(model)) << model.path << " is missing";
    TopoDS_Shape part;
    BRep_Builder b;
    ASSERT_TRUE(BRepTools::Read(part, model.path.c_str(), b));
    gp_Trsf moved, turned;
    moved.SetTranslation(gp_Vec(100, 0, 0));
    turned.SetRotation(gp_Ax1(gp_Pnt(0, 0, 0), gp_Dir(0, 0, 1)), 0.7);
    TopoDS_Compound all;
    b.MakeCompound(all);
    b.Add(all, part);
    b.Add(all, part.Moved(TopLoc_Location(moved)));
    b.Add(all, part.Moved(TopLoc_Location(turned) * TopLoc_Location(moved)));
    std::vector<TopoDS_Shape> found;
    for (TopAbs_ShapeEnum kind : {TopAbs_SOLID, TopAbs_SHELL, TopAbs_FACE, TopAbs_WIRE, TopAbs_EDGE, TopAbs_VERTEX})
        for (TopExp_Explorer x(all, kind); x.More(); x.Next()) {
            found.push_back(x.Current());
            found.push_back(x.Current().Reversed());
        }
    ASSERT_GT(found.size(), 1000u);
    size_t placed = 0;
    // (small bounds, the maps' prime sizes, large ones)
    const int bounds[] = {1, 2, 3, 7, 101, 1031, 4099, 99991, 1000003, 1 << 30, INT_MAX};
    for (const TopoDS_Shape &s : found) {
        placed += !s.Location().IsIdentity();
        for (int upper : bounds)
            ASSERT_EQ(lxs::WalkedShapeHasher::HashCode(s, upper), TopTools_ShapeMapHasher::HashCode(s, upper))
                << "bound " << upper << (s.Location().IsIdentity() ? ", unplaced" : ", placed");
    }
    EXPECT_GT(placed, found.size() / 2);
    EXPECT_LT(placed, found.size());
    for (size_t i = 0; i < found.size(); i += 97)
        for (const TopoDS_Shape &t : found)
            ASSERT_EQ(bool(lxs::WalkedShapeHasher::IsEqual(found[i], t)), bool(TopTools_ShapeMapHasher::IsEqual(found[i], t)));
    // (grown one by one: every resize on the way rehashes as Open CASCADE's does)
    NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher> theirs;
    NCollection_DataMap<TopoDS_Shape, int, lxs::WalkedShapeHasher> ours;
    for (size_t i = 0; i < found.size(); ++i) {
        theirs.Bind(found[i], int(i));
        ours.Bind(found[i], int(i));
    }
    ASSERT_EQ(ours.Extent(), theirs.Extent());
    NCollection_DataMap<TopoDS_Shape, int, lxs::WalkedShapeHasher>::Iterator o(ours);
    for (NCollection_DataMap<TopoDS_Shape, int, TopTools_ShapeMapHasher>::Iterator t(theirs); t.More(); t.Next(), o.Next()) {
        ASSERT_TRUE(o.More());
        ASSERT_TRUE(o.Key().IsEqual(t.Key()));
        ASSERT_EQ(o.Value(), t.Value());
    }
    EXPECT_FALSE(o.More());
}
