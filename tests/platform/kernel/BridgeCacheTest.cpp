// The body's Open CASCADE shape is kept while its shape stands: an attribute or
// a group leaves it, every change of geometry or topology (by any call), a roll
// back and a copy get the shape that fits the records.
#include <gtest/gtest.h>
#include <lithocore/lx_state_occt.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepGProp.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>

#include "fixtures/Fixtures.h"

namespace fx = zem::fixtures;

namespace {

class KernelBridgeCache : public ::testing::Test {
 protected:
  fx::KernelSession session;
};

TopoDS_Shape ShapeOf(LX_TAG_t body) {
  TopoDS_Shape s;
  EXPECT_EQ(lxs::BodyShape(body, &s), 0);
  return s;
}

// The shape's vertices stand where the records put them, all are there and every face,
// and it holds the volume expected.
void ExpectFits(LX_TAG_t body, double volume) {
  TopoDS_Shape shape = ShapeOf(body);
  TopTools_IndexedMapOfShape vertices, faces;
  TopExp::MapShapes(shape, TopAbs_VERTEX, vertices);
  TopExp::MapShapes(shape, TopAbs_FACE, faces);
  int tagged = 0;
  for (int i = 1; i <= vertices.Extent(); ++i) {
    int tag = 0;
    ASSERT_EQ(lxs::TagOfShape(body, vertices(i), &tag), 0);
    if (tag == 0) continue;  // a ring edge's
    ++tagged;
    if (tag == 0) continue;
    LX_TAG_t point = 0;
    LX_POINT_sf_t sf{};
    ASSERT_EQ(LX_VERTEX_ask_point(tag, &point), 0);
    ASSERT_EQ(LX_POINT_ask(point, &sf), 0);
    gp_Pnt at = BRep_Tool::Pnt(TopoDS::Vertex(vertices(i)));
    EXPECT_NEAR(at.Distance(gp_Pnt(sf.position.coord[0], sf.position.coord[1], sf.position.coord[2])), 0,
                1e-9);
  }
  EXPECT_EQ(tagged, static_cast<int>(fx::Vertices(body).size()));
  EXPECT_EQ(faces.Extent(), static_cast<int>(fx::Faces(body).size()));
  GProp_GProps props;
  BRepGProp::VolumeProperties(shape, props);
  EXPECT_NEAR(props.Mass(), volume, 1e-9 * volume);
  LX_LOGICAL_t valid = 0;
  ASSERT_EQ(LXT_mirror_is_valid(body, &valid), 0);
  EXPECT_TRUE(valid);
}

void Translate(LX_TAG_t body, double dx) {
  LX_VECTOR_t by = fx::Vec(dx, 0, 0);
  LX_TAG_t move = 0;
  ASSERT_EQ(LX_TRANSF_create_translation(&by, &move), 0);
  LX_BODY_transform_o_s o;
  ASSERT_EQ(LX_BODY_transform_2(body, move, 1e-6, &o, nullptr, nullptr), 0);
}

LX_TAG_t FaceDefinition() {
  int owners[] = {LX_CLASS_face};
  LX_ATTDEF_sf_t sf{"TEST/CACHE", LX_ATTDEF_class_tracked_c, 1, owners, 0, nullptr, nullptr, 0};
  LX_TAG_t d = 0;
  EXPECT_EQ(LX_ATTDEF_create_2(&sf, &d), 0);
  return d;
}

LX_TAG_t MarkOf(LX_TAG_t body) {
  LX_TAG_t partition = 0, mark = 0;
  EXPECT_EQ(LX_ENTITY_ask_partition(body, &partition), 0);
  EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), 0);
  return mark;
}

void Goto(LX_TAG_t mark) { ASSERT_EQ(LX_PMARK_goto_2(mark, nullptr, nullptr), 0); }

// A hole's volume taken from the 10 x 20 x 30 block, radius 2 through 30.
const double kHoled = 10.0 * 20 * 30 - M_PI * 4 * 30;

}  // namespace

TEST_F(KernelBridgeCache, AttributesAndGroupsKeepTheShapeAndAGeometryChangeDoesNot) {
  LX_TAG_t body = fx::BlockWithHole();
  TopoDS_Shape first = ShapeOf(body);
  std::vector<LX_TAG_t> faces = fx::Faces(body);
  LX_TAG_t def = FaceDefinition(), attrib = 0, group = 0;
  ASSERT_EQ(LX_ATTRIB_create_empty(faces[0], def, &attrib), 0);
  LX_GROUP_create_o_t go;
  ASSERT_EQ(LX_GROUP_create_from_entities(body, 2, faces.data(), &go, &group), 0);
  EXPECT_TRUE(ShapeOf(body).IsSame(first));
  ASSERT_EQ(LX_ENTITY_delete(1, &group), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &attrib), 0);
  EXPECT_TRUE(ShapeOf(body).IsSame(first));

  // Geometry changed after the attribute's change: a new shape, where the records say.
  ASSERT_EQ(LX_ATTRIB_create_empty(faces[1], def, &attrib), 0);
  Translate(body, 5);
  EXPECT_FALSE(ShapeOf(body).IsSame(first));
  ExpectFits(body, kHoled);
  LX_BOX_t box{};
  ASSERT_EQ(LX_TOPOL_find_box(body, &box), 0);
  EXPECT_NEAR(box.coord[0], 5, 1e-9);
}

TEST_F(KernelBridgeCache, RollingBackAndForthFindsEachStatesShape) {
  LX_TAG_t body = fx::BlockWithHole();
  LX_TAG_t start = MarkOf(body);
  TopoDS_Shape first = ShapeOf(body);
  Translate(body, 5);
  LX_TAG_t moved = MarkOf(body);
  TopoDS_Shape second = ShapeOf(body);
  // An attribute after the mark: its roll back alone keeps the moved shape.
  LX_TAG_t attrib = 0;
  ASSERT_EQ(LX_ATTRIB_create_empty(fx::Faces(body)[0], FaceDefinition(), &attrib), 0);
  Goto(moved);
  EXPECT_TRUE(ShapeOf(body).IsSame(second));

  Goto(start);
  EXPECT_TRUE(ShapeOf(body).IsSame(first));
  ExpectFits(body, kHoled);
  LX_BOX_t box{};
  ASSERT_EQ(LX_TOPOL_find_box(body, &box), 0);
  EXPECT_NEAR(box.coord[0], 0, 1e-9);

  Goto(moved);
  ExpectFits(body, kHoled);
  ASSERT_EQ(LX_TOPOL_find_box(body, &box), 0);
  EXPECT_NEAR(box.coord[0], 5, 1e-9);

  // Another branch from the start, moved the other way: not the first branch's shape.
  Goto(start);
  Translate(body, -3);
  EXPECT_FALSE(ShapeOf(body).IsSame(first));
  EXPECT_FALSE(ShapeOf(body).IsSame(second));
  ExpectFits(body, kHoled);
  ASSERT_EQ(LX_TOPOL_find_box(body, &box), 0);
  EXPECT_NEAR(box.coord[0], -3, 1e-9);
}

TEST_F(KernelBridgeCache, ACopyAndItsOriginalEachKeepTheirOwnShape) {
  LX_TAG_t body = fx::BlockWithHole();
  TopoDS_Shape first = ShapeOf(body);
  LX_TAG_t copy = 0;
  ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
  ExpectFits(copy, kHoled);
  Translate(copy, 7);
  EXPECT_TRUE(ShapeOf(body).IsSame(first));
  ExpectFits(body, kHoled);
  ExpectFits(copy, kHoled);
  Translate(body, -2);
  ExpectFits(body, kHoled);
  LX_BOX_t a{}, b{};
  ASSERT_EQ(LX_TOPOL_find_box(body, &a), 0);
  ASSERT_EQ(LX_TOPOL_find_box(copy, &b), 0);
  EXPECT_NEAR(a.coord[0], -2, 1e-9);
  EXPECT_NEAR(b.coord[0], 7, 1e-9);
}
