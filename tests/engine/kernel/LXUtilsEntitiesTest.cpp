// Entity queries on real bodies and free geometry, including dead tags and wrong classes.
#include "KernelTestSupport.h"
#include "foundation/Xform.h"
#include "kernel/EllipseDataCache.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using LXUtilsEntities = KernelTest;

TEST_F(LXUtilsEntities, NothingLiveAnswersTheFailureValues) {
  LXUtils lx;
  // Four ways for a tag to be no entity: zero, negative, deleted, and a number this test never
  // obtained from the kernel. All must give the same answers, so callers need not tell them apart.
  for (const LX_TAG_t tag : {0, -3, DeadTag(), 987654}) {
    SCOPED_TRACE(tag);
    EXPECT_FALSE(lx.EntityIs(tag));
    // Class queries answer 500 when there is no class to give, whereas queries for a tag answer 0.
    EXPECT_EQ(lx.EntityAskClass(tag), 500);
    EXPECT_EQ(lx.EntityAskGeometry(tag), 500);
    EXPECT_EQ(lx.EntityAskGeometryClass(tag), 500);
    EXPECT_EQ(lx.EntityAskIdentifier(tag), 0);
    EXPECT_EQ(lx.TopolAskGeometry(tag), 0);
    EXPECT_FALSE(lx.EntityDelete(tag));
    EXPECT_FALSE(lx.EntityIsCurve(tag));
    // Seeded with a value so that the check below proves the list is cleared on failure too, not
    // merely left alone.
    std::vector<int32_t> attribs{7};
    EXPECT_FALSE(lx.EntityAskAttribs(tag, 0, attribs));
    EXPECT_TRUE(attribs.empty());
    EXPECT_EQ(lx.EntityCopy(tag), 0);
  }
}

TEST_F(LXUtilsEntities, ClassesOfABlockAndItsGeometry) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t face = fx::Faces(block).front();
  const LX_TAG_t edge = fx::Edges(block).front();
  const LX_TAG_t vertex = fx::Vertices(block).front();
  // The loop is taken from this face and the fin from this loop, so the tags form one chain down
  // the block's topology.
  const LX_TAG_t loop = fx::Loops(face).front();
  const LX_TAG_t fin = fx::Fins(loop).front();

  EXPECT_TRUE(lx.EntityIsBody(block));
  EXPECT_TRUE(lx.EntityIsFace(face));
  EXPECT_TRUE(lx.EntityIsEdge(edge));
  EXPECT_TRUE(lx.EntityIsVertex(vertex));
  EXPECT_TRUE(lx.EntityIsVertexEdgeOrFace(vertex));
  // A loop is topology, as the next check shows, but does not belong to the narrower group of
  // vertices, edges and faces.
  EXPECT_FALSE(lx.EntityIsVertexEdgeOrFace(loop));
  EXPECT_TRUE(lx.EntityIsTopol(loop));
  EXPECT_FALSE(lx.EntityIsGeom(face));
  EXPECT_TRUE(lx.EntityIsPlanarFace(face));
  EXPECT_FALSE(lx.EntityIsPlanarFace(edge));
  EXPECT_FALSE(lx.BodyIsOfType5604(block));
  EXPECT_TRUE(lx.BodyIsOfType5604(fx::LWire()));
  // A face is not a body at all, so the answer is false rather than an error.
  EXPECT_FALSE(lx.BodyIsOfType5604(face));

  LX_TAG_t surface = 0;
  ASSERT_EQ(LX_FACE_ask_surf(face, &surface), 0);
  // For topology the query steps down to the attached geometry; for geometry, as with the surface
  // below, it answers the tag it was given.
  EXPECT_EQ(lx.EntityAskGeometry(face), surface);
  EXPECT_EQ(lx.EntityAskGeometryClass(face), 4001);
  EXPECT_EQ(lx.EntityAskGeometry(surface), surface);
  EXPECT_TRUE(lx.EntityIsSurf(surface));
  EXPECT_EQ(lx.TopolAskGeometryClass(edge), 3001);
  EXPECT_EQ(lx.TopolAskGeometryClass(vertex), 2501);
  // Topology without geometry here: a loop, a shell; fins carry no curve of their own.
  EXPECT_EQ(lx.EntityAskGeometry(loop), 0);
  EXPECT_EQ(lx.TopolAskGeometry(fin), 0);
  EXPECT_EQ(lx.TopolAskGeometryClass(fin), 500);
  EXPECT_EQ(lx.TopolAskGeometryClass(block), 500);
  EXPECT_FALSE(lx.EntityAskGeomCategory(face));
  EXPECT_FALSE(lx.EntityAskGeomCategory(surface));
  EXPECT_EQ(lx.EntityAskPartition(block), lx.GetCurrentPartition());
}

TEST_F(LXUtilsEntities, ACircleWithEllipseDataAnswersAsAnEllipseEverywhere) {
  LXUtils lx;
  const LX_TAG_t cylinder = fx::SolidCylinder(2, 5);
  LX_TAG_t ringEdge = 0;
  // The last matching edge wins; whichever ring it is, the checks below hold.
  for (const LX_TAG_t edge : fx::Edges(cylinder))
    if (lx.TopolAskGeometryClass(edge) == 3002) ringEdge = edge;
  ASSERT_NE(ringEdge, 0);
  const int32_t circle = lx.TopolAskGeometry(ringEdge);
  EXPECT_TRUE(lx.EntityIsOfClass(circle, 3002));

  // The label is stored against the circle's tag and leaves the kernel's curve as it is. From here
  // on the wrapper's class queries answer 3003 instead of 3002, whether asked through the curve or
  // through its edge.
  lx.GetEllipseDataCache()->Label(circle, Vec(), Dir(), Dir(1, 0, 0), 2, 2);
  EXPECT_EQ(lx.EntityAskClass(circle), 3003);
  EXPECT_FALSE(lx.EntityIsOfClass(circle, 3002));
  EXPECT_EQ(lx.TopolAskGeometryClass(ringEdge), 3003);
  EXPECT_EQ(lx.EntityAskGeometryClass(ringEdge), 3003);
  // Ellipses are never asked for users, so a used labelled circle still counts as free.
  EXPECT_TRUE(lx.EntityIsSimpleGeom(circle, true));
  // A second LXUtils sees the label as well, so labels are not private to the instance that set
  // them.
  LXUtils other;
  EXPECT_EQ(other.EntityAskClass(circle), 3003);
}

TEST_F(LXUtilsEntities, Fins) {
  LXUtils lx;
  const LX_TAG_t face = fx::Faces(fx::Block()).front();
  const LX_TAG_t loop = fx::Loops(face).front();
  const std::vector<LX_TAG_t> fins = fx::Fins(loop);
  ASSERT_EQ(fins.size(), 4u);
  EXPECT_EQ(lx.FinAskFace(fins[0]), face);
  EXPECT_EQ(lx.FinAskLoop(fins[0]), loop);
  // Next and previous have to be inverse steps in the order in which the loop lists its fins.
  EXPECT_EQ(lx.FinAskNextInLoop(fins[0]), fins[1]);
  EXPECT_EQ(lx.FinAskPreviousInLoop(fins[1]), fins[0]);
  const int32_t edge = lx.FinAskEdge(fins[0]);
  EXPECT_TRUE(lx.EntityIsEdge(edge));
  LX_TAG_t* edgeFins = nullptr;
  int n = 0;
  // The kernel hands out an array the caller must release. Take turns it into a vector; a block
  // left over would fail the memory check in TearDown.
  ASSERT_EQ(LX_EDGE_ask_fins(edge, &n, &edgeFins), 0);
  const std::vector<LX_TAG_t> both = fx::Take(n, edgeFins);
  ASSERT_EQ(both.size(), 2u);
  // Two faces meet at a block's edge, and their loops run along it in opposite directions, so
  // exactly one of the two fins is positive.
  EXPECT_NE(lx.FinIsPositive(both[0]), lx.FinIsPositive(both[1]));
  for (const int32_t dead : {0, DeadTag()}) {
    EXPECT_EQ(lx.FinAskEdge(dead), 0);
    EXPECT_EQ(lx.FinAskFace(dead), 0);
    EXPECT_EQ(lx.FinAskLoop(dead), 0);
    EXPECT_EQ(lx.FinAskNextInLoop(dead), 0);
    EXPECT_EQ(lx.FinAskPreviousInLoop(dead), 0);
    EXPECT_FALSE(lx.FinIsPositive(dead));
  }
  EXPECT_EQ(lx.FinAskFace(face), 0);  // wrong class
}

TEST_F(LXUtilsEntities, SimpleGeometryInUse) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const int32_t usedPlane = lx.EntityAskGeometry(fx::Faces(block).front());
  const int32_t usedLine = lx.EntityAskGeometry(fx::Edges(block).front());
  const int32_t usedPoint = lx.EntityAskGeometry(fx::Vertices(block).front());
  // With the flag false the class alone decides; with true, geometry that is in use is refused, as
  // the loop below shows for a plane, a line and a point.
  EXPECT_TRUE(lx.EntityIsSimpleGeom(usedPlane, false));
  for (const int32_t used : {usedPlane, usedLine, usedPoint}) {
    EXPECT_FALSE(lx.EntityIsSimpleGeom(used, true));
    // Without a list the call still answers whether there are users.
    EXPECT_TRUE(lx.GeomAskUsers(used, nullptr));
  }
  const LX_TAG_t freePlane = MakePlane();
  EXPECT_TRUE(lx.EntityIsSimpleGeom(freePlane, true));
  // Stale entries must go even when the answer is false, and the later call must put the single
  // face in place of whatever was there.
  std::vector<int32_t> users{1, 2};
  EXPECT_FALSE(lx.GeomAskUsers(freePlane, &users));
  EXPECT_TRUE(users.empty());
  EXPECT_TRUE(lx.GeomAskUsers(usedPlane, &users));
  EXPECT_EQ(users, std::vector<int32_t>{fx::Faces(block).front()});
  EXPECT_FALSE(lx.EntityIsSimpleGeom(block, false));
}

TEST_F(LXUtilsEntities, CoincidenceOfGeometry) {
  LXUtils lx;
  const LX_TAG_t a = fx::Block();
  const LX_TAG_t b = fx::Block();
  const LX_TAG_t faceA = fx::Faces(a).front();
  const LX_TAG_t faceB = fx::Faces(b).front();
  // Both blocks are built with the same defaults, so their first faces lie on separate surface
  // entities that coincide. Geometry is compared, not tags.
  EXPECT_TRUE(lx.EntityGeometryIsCoincident(faceA, faceB));
  EXPECT_TRUE(lx.TopolsShareGeometry({faceA}));
  // Topology and bare geometry may be mixed: the surface stands for itself, the faces for their
  // surfaces.
  EXPECT_TRUE(lx.TopolsShareGeometry({faceA, faceB, lx.EntityAskGeometry(faceB)}));
  EXPECT_FALSE(lx.TopolsShareGeometry({faceA, fx::Faces(a)[1]}));
  // A tag without geometry makes the answer false instead of being skipped.
  EXPECT_FALSE(lx.TopolsShareGeometry({faceA, 0}));
  EXPECT_TRUE(lx.GeomsAreCoincident({MakePlane(), MakePlane()}));
  EXPECT_FALSE(lx.GeomsAreCoincident({MakePlane(), MakePlane(fx::Vec(0, 0, 1))}));
  // An empty list holds no pair that differs, so it counts as coincident.
  EXPECT_TRUE(lx.GeomsAreCoincident({}));
}

TEST_F(LXUtilsEntities, FindTransformTo) {
  LXUtils lx;
  const LX_TAG_t plane = MakePlane();
  const LX_TAG_t raised = MakePlane(fx::Vec(0, 0, 3));
  LX_CYL_sf_t cylinder{fx::Axes(), 1.0};
  LX_TAG_t cyl = 0;
  ASSERT_EQ(LX_CYL_create(&cylinder, &cyl), 0);

  Xform up;
  up.t[2] = 3.0;
  // Starts as true so that the false expected below has to be written by the call.
  bool coincident = true;
  // The return value tells whether a comparison was made, and the flag tells its outcome. A plane
  // and a cylinder can be compared; they just do not match.
  EXPECT_TRUE(lx.GeomFindTransformTo(plane, cyl, up, coincident, true));
  EXPECT_FALSE(coincident);
  // The transform is applied to the second geometry, which is then compared with the first: the
  // plane at z = 0 is lifted by 3 onto the raised one. In the next call the lifted plane no longer
  // meets itself.
  EXPECT_TRUE(lx.GeomFindTransformTo(raised, plane, up, coincident, true));
  EXPECT_TRUE(coincident);
  EXPECT_TRUE(lx.GeomFindTransformTo(plane, plane, up, coincident, true));
  EXPECT_FALSE(coincident);

  // Other classes go through a moved copy, which is deleted with the flag.
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  // This line starts at x = 5, while the moved one passes through (0, 0, 3). They still coincide
  // because both run along x at z = 3: lines are compared as unbounded, not by their start points.
  const LX_TAG_t raisedLine = MakeLine(fx::Vec(5, 0, 3), fx::Vec(1, 0, 0));
  std::vector<int32_t> before;
  lx.PartitionAskGeoms(lx.GetCurrentPartition(), before);
  EXPECT_TRUE(lx.GeomFindTransformTo(raisedLine, line, up, coincident, true));
  EXPECT_TRUE(coincident);
  std::vector<int32_t> after;
  lx.PartitionAskGeoms(lx.GetCurrentPartition(), after);
  // The whole tag lists are compared, so the copy must be gone and the original geometry
  // untouched.
  EXPECT_EQ(after, before);
  // Without the flag the copy stays the caller's.
  EXPECT_TRUE(lx.GeomFindTransformTo(line, raisedLine, up, coincident, false));
  EXPECT_FALSE(coincident);
  lx.PartitionAskGeoms(lx.GetCurrentPartition(), after);
  EXPECT_EQ(after.size(), before.size() + 1);
  // Nothing to compare: no copy, no answer.
  EXPECT_FALSE(lx.GeomFindTransformTo(0, 0, up, coincident, true));
  EXPECT_FALSE(coincident);
}

TEST_F(LXUtilsEntities, CopyAndDelete) {
  LXUtils lx;
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  const int32_t copy = lx.EntityCopy(line);
  ASSERT_NE(copy, 0);
  EXPECT_NE(copy, line);
  EXPECT_TRUE(lx.GeomIsCoincident(copy, line));
  EXPECT_TRUE(lx.EntityDelete(copy));
  EXPECT_FALSE(lx.EntityIs(copy));
  // Topology below a body cannot be deleted on its own.
  const LX_TAG_t block = fx::Block();
  EXPECT_FALSE(lx.EntityDelete(fx::Faces(block).front()));
  EXPECT_TRUE(lx.EntityDeleteAll({}));
  // One bad tag makes the whole call fail, and the valid line listed before it is still alive
  // afterwards: nothing is deleted halfway.
  EXPECT_FALSE(lx.EntityDeleteAll({line, 0}));
  EXPECT_TRUE(lx.EntityIs(line));
  EXPECT_TRUE(lx.EntityDeleteAll({line, block}));
  EXPECT_FALSE(lx.EntityIs(block));
}

TEST_F(LXUtilsEntities, AttributesAndOwningGroups) {
  LXUtils lx;
  const LX_TAG_t block = fx::Block();
  const LX_TAG_t face = fx::Faces(block).front();
  static const int ownerTypes[] = {LX_CLASS_face, LX_CLASS_group};
  static const int fieldTypes[] = {LX_ATTRIB_field_integer_c};
  static const char* const fieldNames[] = {"value"};
  // The counts 2 and 1 must match the lengths of the owner and field arrays. Groups are listed as
  // owners because a group carries the attribute further down.
  const LX_ATTDEF_sf_t definition{
      "TEST/ENTITY_ATTRIBS", LX_ATTDEF_class_data_c, 2, ownerTypes, 1, fieldTypes, fieldNames, 0};
  const int32_t attdef = lx.AttdefCreate(definition);
  ASSERT_NE(attdef, 0);
  int32_t first = 0, second = 0;
  ASSERT_TRUE(lx.AttribCreateEmpty(face, attdef, first));
  // The definition allows several attributes on one owner. They come back in the order of
  // creation, so the first one made is also what EntityAskFirstAttrib answers.
  ASSERT_TRUE(lx.AttribCreateEmpty(face, attdef, second));
  std::vector<int32_t> attribs{99};
  EXPECT_TRUE(lx.EntityAskAttribs(face, attdef, attribs));
  EXPECT_EQ(attribs, (std::vector<int32_t>{first, second}));
  EXPECT_EQ(lx.EntityAskFirstAttrib(face, attdef), first);

  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  LX_TAG_t plainGroup = 0, markedGroup = 0;
  ASSERT_EQ(LX_GROUP_create_from_entities(block, 1, &face, nullptr, &plainGroup), 0);
  // Takes the first two faces, so the face under test is a member of both groups.
  ASSERT_EQ(LX_GROUP_create_from_entities(block, 2, faces.data(), nullptr, &markedGroup), 0);
  int32_t groupAttrib = 0;
  ASSERT_TRUE(lx.AttribCreateEmpty(markedGroup, attdef, groupAttrib));
  // Unlike the attribute list above, which is replaced, this list is appended to: the 5 stays in
  // front. Callers that want a fresh answer must clear it first.
  std::vector<int32_t> groups{5};
  lx.EntityAskOwningGroups(face, groups);
  EXPECT_EQ(groups, (std::vector<int32_t>{5, plainGroup, markedGroup}));
  // The plain group comes first in the list but lacks the attribute, so the search has to go on to
  // the marked one. The last face is in neither group and gives 0.
  EXPECT_EQ(lx.EntityFindOwningGroupWithAttrib(face, attdef), markedGroup);
  EXPECT_EQ(lx.EntityFindOwningGroupWithAttrib(faces.back(), attdef), 0);
}

}  // namespace
}  // namespace kerneltest
