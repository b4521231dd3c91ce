#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <TopoDS_Iterator.hxx>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

struct Counts {
  int faces, edges, vertices, regions, type;
};

struct FixtureRow {
  std::string name;
  std::function<LX_TAG_t()> make;
  Counts counts;
};

int Count(LX_ERROR_t (*ask)(LX_TAG_t, int*, LX_TAG_t**), LX_TAG_t body) {
  int n = -1;
  LX_TAG_t* tags = nullptr;
  if (ask(body, &n, &tags) != 0) return -1;
  Take(n, tags);
  return n;
}

std::vector<FixtureRow> Rows() {
  return {
      {"block", [] { return Block(); }, {6, 12, 8, 2, LX_BODY_type_solid_c}},
      {"solid cyl", [] { return SolidCylinder(); }, {3, 2, 0, 2, LX_BODY_type_solid_c}},
      {"through hole", [] { return BlockWithHole(); }, {7, 14, 8, 2, LX_BODY_type_solid_c}},
      {"cone", [] { return Cone(); }, {2, 1, 1, 2, LX_BODY_type_solid_c}},
      {"sphere", [] { return Sphere(); }, {1, 0, 0, 2, LX_BODY_type_solid_c}},
      {"sheet", [] { return Sheet(false); }, {1, 4, 4, 1, LX_BODY_type_sheet_c}},
      {"reversed sheet", [] { return Sheet(true); }, {1, 4, 4, 1, LX_BODY_type_sheet_c}},
      {"L wire", [] { return LWire(); }, {0, 3, 4, 1, LX_BODY_type_wire_c}},
      {"triangle wire", [] { return TriangleWire(); }, {0, 3, 3, 1, LX_BODY_type_wire_c}},
      {"minimum", [] { return MinimumBody(); }, {0, 0, 1, 1, LX_BODY_type_minimum_c}},
      {"filleted", [] { return FilletedBlock(); }, {7, 15, 10, 2, LX_BODY_type_solid_c}},
      {"chamfered", [] { return ChamferedBlock(); }, {7, 15, 10, 2, LX_BODY_type_solid_c}},
      {"torus", [] { return Torus(); }, {1, 0, 0, 2, LX_BODY_type_solid_c}},
  };
}

// The body passes the kernel's checks and its mirror Open CASCADE's.
void ExpectValid(LX_TAG_t body) {
  char* fault = nullptr;
  EXPECT_EQ(LXT_validate(body, &fault), 0) << (fault ? fault : "");
  if (fault) LX_MEMORY_free(fault);
  LX_LOGICAL_t valid = 0;
  ASSERT_EQ(LXT_mirror_is_valid(body, &valid), 0);
  EXPECT_TRUE(valid);
}

class KernelFixtures : public ::testing::Test {
 protected:
  KernelSession session;
};

TEST_F(KernelFixtures, CountsInvariantsAndValidMirrors) {
  for (const auto& row : Rows()) {
    SCOPED_TRACE(row.name);
    LX_TAG_t body = row.make();
    ASSERT_NE(body, 0);
    EXPECT_EQ(Count(LX_BODY_ask_faces, body), row.counts.faces);
    EXPECT_EQ(Count(LX_BODY_ask_edges, body), row.counts.edges);
    EXPECT_EQ(Count(LX_BODY_ask_vertices, body), row.counts.vertices);
    EXPECT_EQ(Count(LX_BODY_ask_regions, body), row.counts.regions);
    int type = 0;
    ASSERT_EQ(LX_BODY_ask_type(body, &type), 0);
    EXPECT_EQ(type, row.counts.type);
    ExpectValid(body);
  }
}

int SurfaceClassOf(LX_TAG_t face) {
  LX_TAG_t surface = 0;
  int cls = 0;
  return LX_FACE_ask_surf(face, &surface) == 0 && LX_ENTITY_ask_class(surface, &cls) == 0 ? cls
                                                                                          : 0;
}

// The machined part at two sizes: valid, exactly the planned faces of each class, and the volume
// worked out feature by feature.
TEST_F(KernelFixtures, MachinedPartValidWithItsFacesAndVolume) {
  // The plate has 10 planes (top, bottom, 6 sides, the step's floor and riser) and 4 corner
  // cylinders; per cell, planes and cylinders: counterbored 1 and 2 (and a cone), bossed 1 and
  // 2 (a cone and a torus), 4 holes 0 and 4, pocket 5 and 4. 100 faces: 4 cells of each kind;
  // 1,000: 48 counterbored, 42 bossed, 48 of 4 holes and 42 pockets.
  struct Row {
    int asked;
    int planes, cylinders, cones, tori;
  };
  for (const Row& row : {Row{100, 38, 52, 8, 4}, Row{1000, 310, 544, 90, 42}}) {
    SCOPED_TRACE(row.asked);
    const LX_TAG_t body = MachinedPart(row.asked);
    ASSERT_NE(body, 0);
    const std::vector<LX_TAG_t> faces = Faces(body);
    EXPECT_EQ(static_cast<int>(faces.size()), MachinedPartFaceCount(row.asked));
    EXPECT_NEAR(static_cast<double>(faces.size()), row.asked, 0.1 * row.asked);
    std::map<int, int> classes;
    for (LX_TAG_t f : faces) ++classes[SurfaceClassOf(f)];
    EXPECT_EQ(classes[LX_CLASS_bsurf], 1);
    EXPECT_EQ(classes[LX_CLASS_swept], 1);
    EXPECT_EQ(classes[LX_CLASS_cone], row.cones);
    EXPECT_EQ(classes[LX_CLASS_torus], row.tori);
    EXPECT_EQ(classes[LX_CLASS_plane], row.planes);
    EXPECT_EQ(classes[LX_CLASS_cyl], row.cylinders);
    ExpectValid(body);
    LX_TOPOL_eval_mass_props_o_t o;
    double volume = 0;
    ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &body, 1e-11, &o, &volume, nullptr, nullptr, nullptr,
                                       nullptr),
              0);
    EXPECT_NEAR(volume, MachinedPartVolume(row.asked), 1e-9 * volume);
    EXPECT_EQ(LX_ENTITY_delete(1, &body), 0);
  }
}

// A face as text: its surface's class, a plane's outward normal, a cylinder's sense, axis,
// reference direction and radius (its seam and sense), its box and its loops and edges, to the
// micron.
std::string FaceText(LX_TAG_t face) {
  LX_TAG_t surface = 0;
  LX_LOGICAL_t sense = 0;
  if (LX_FACE_ask_oriented_surf(face, &surface, &sense) != 0) return "no surface";
  LX_AXIS2_sf_t frame{};
  double radius = 0;
  const int cls = SurfaceClassOf(face);
  if (cls == LX_CLASS_cyl) {
    LX_CYL_sf_t sf{};
    if (LX_CYL_ask(surface, &sf) != 0) return "no cylinder";
    frame = sf.basis_set;
    radius = sf.radius;
  } else if (cls == LX_CLASS_plane) {
    LX_PLANE_sf_t sf{};
    if (LX_PLANE_ask(surface, &sf) != 0) return "no plane";
    frame = sf.basis_set;
  }
  LX_BOX_t box{};
  if (LX_TOPOL_find_box(face, &box) != 0) return "no box";
  std::string text = std::to_string(cls);
  auto add = [&](double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, " %.6f", std::abs(v) < 5e-7 ? 0.0 : v);
    text += buffer;
  };
  // A plane by the face's outward normal (the sweep's side planes face the other way than the
  // box's, with the other sense: the same faces); its origin and reference direction only
  // parametrise it, its place is in the box.
  if (cls == LX_CLASS_plane) {
    for (int i = 0; i < 3; ++i) add(sense ? frame.axis.coord[i] : -frame.axis.coord[i]);
  } else {
    text += sense ? " +" : " -";
    for (int i = 0; i < 3; ++i) add(frame.axis.coord[i]);
    for (int i = 0; i < 3; ++i) add(frame.ref_direction.coord[i]);
    add(radius);
  }
  for (double c : box.coord) add(c);
  int loops = 0, edges = 0;
  LX_TAG_t* tags = nullptr;
  if (LX_FACE_ask_loops(face, &loops, &tags) == 0) Take(loops, tags);
  if (LX_FACE_ask_edges(face, &edges, &tags) == 0) Take(edges, tags);
  return text + " loops " + std::to_string(loops) + " edges " + std::to_string(edges);
}

// The sub-shapes of the body's mirror placed by a location (the toolkit's straight rebuild
// takes none).
int Located(const TopoDS_Shape& shape) {
  int n = 0;
  for (TopoDS_Iterator it(shape, Standard_False, Standard_False); it.More(); it.Next())
    n += (it.Value().Location().IsIdentity() ? 0 : 1) + Located(it.Value());
  return n;
}

std::multiset<std::string> FaceTexts(LX_TAG_t body) {
  std::multiset<std::string> out;
  for (LX_TAG_t f : Faces(body)) out.insert(FaceText(f));
  return out;
}

// The hole grid swept up from its bottom face is the boolean's body: the same counts, the same
// faces (surfaces, normals, senses, seams, boxes, loops), no face or edge placed by a location,
// valid, and the volume of the block less the holes.
TEST_F(KernelFixtures, SweptHoleGridIsTheBooleansBody) {
  struct Row {
    int nx, ny;
    double pitch, radius, dz;
  };
  std::vector<Row> rows = {{1, 1, 10, 2, 30}, {3, 2, 10, 2, 10}, {7, 6, 8, 3, 5}};
#if defined(__SANITIZE_ADDRESS__)
  rows.pop_back();  // (the 42 holes' boolean takes seconds under the sanitizers)
#endif
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.nx) + " x " + std::to_string(row.ny));
    const LX_TAG_t swept = SweptHoleGrid(row.nx, row.ny, row.pitch, row.radius, row.dz);
    const LX_TAG_t cut = BlockWithHoleGrid(row.nx, row.ny, row.pitch, row.radius, row.dz);
    ASSERT_NE(swept, 0);
    ASSERT_NE(cut, 0);
    ExpectValid(swept);
    for (auto ask : {LX_BODY_ask_faces, LX_BODY_ask_edges, LX_BODY_ask_vertices, LX_BODY_ask_regions})
      EXPECT_EQ(Count(ask, swept), Count(ask, cut));
    EXPECT_EQ(Count(LX_BODY_ask_faces, swept), 6 + row.nx * row.ny);
    EXPECT_EQ(FaceTexts(swept), FaceTexts(cut));
    TopoDS_Shape mirror;
    ASSERT_EQ(LXT_mirror_of(swept, &mirror), 0);
    EXPECT_EQ(Located(mirror), 0);
    const double expected = row.nx * row.ny * row.pitch * row.pitch * row.dz -
                            row.nx * row.ny * M_PI * row.radius * row.radius * row.dz;
    double volume = 0;
    ASSERT_EQ(LX_TOPOL_eval_mass_props(1, &swept, 1e-11, nullptr, &volume, nullptr, nullptr,
                                       nullptr, nullptr),
              0);
    EXPECT_NEAR(volume, expected, 1e-9 * expected);
  }
}

}  // namespace
