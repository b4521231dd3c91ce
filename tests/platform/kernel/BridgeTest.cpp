/*
 * Takes bodies through their Open CASCADE mirror shapes and back and checks what survives. One
 * route imports a mirror as a second body, another rebuilds the same body from an algorithm's
 * result and history, and a third goes through BREP and STEP files. A second body has tags of its
 * own, so round trips are compared by a signature without tags, while the rebuild tests compare
 * the tags themselves.
 */
#include <gtest/gtest.h>
#include <lithocore/lx_testing_occt.h>

#include <BRepAlgoAPI_Cut.hxx>
#include <BRepAlgoAPI_Fuse.hxx>
#include <BRepBuilderAPI_NurbsConvert.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <ShapeUpgrade_UnifySameDomain.hxx>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

class KernelBridge : public ::testing::Test {
 protected:
  // GoogleTest constructs a new fixture object for each test, so the session is set up before the
  // test body runs and torn down after it.
  KernelSession session;
};

// What the bridge must carry over: counts, face senses, loop types, body type.
std::string Signature(LX_TAG_t body) {
  // A multiset sorts the face texts, so the order in which faces are listed doesn't matter, yet
  // equal faces are still counted one by one. Sizes and positions don't enter: a block moved
  // elsewhere has the same signature.
  std::multiset<std::string> parts;
  for (LX_TAG_t f : Faces(body)) {
    LX_TAG_t s = 0;
    LX_LOGICAL_t sense = 0;
    int cls = 0;
    LX_FACE_ask_oriented_surf(f, &s, &sense);
    LX_ENTITY_ask_class(s, &cls);
    std::string p = "f" + std::to_string(cls) + (sense ? "+" : "-");
    // Sorted for the same reason as the faces: two loops listed the other way round must give the
    // same text.
    std::multiset<int> types;
    for (LX_TAG_t l : Loops(f)) {
      int t = 0;
      LX_LOOP_ask_type(l, &t);
      types.insert(t);
    }
    for (int t : types) p += ":" + std::to_string(t);
    parts.insert(p);
  }
  int type = 0;
  LX_BODY_ask_type(body, &type);
  std::string out = std::to_string(type) + " e" + std::to_string(Edges(body).size()) + " v" +
                    std::to_string(Vertices(body).size());
  for (const std::string& p : parts) out += " " + p;
  return out;
}

TEST_F(KernelBridge, MirrorsImportBackAlike) {
  std::vector<std::pair<std::string, std::function<LX_TAG_t()>>> rows = {
      {"block", [] { return Block(); }},           {"cylinder", [] { return SolidCylinder(); }},
      {"hole", [] { return BlockWithHole(); }},    {"cone", [] { return Cone(); }},
      {"sphere", [] { return Sphere(); }},         {"sheet", [] { return Sheet(false); }},
      {"reversed", [] { return Sheet(true); }},    {"L wire", [] { return LWire(); }},
      {"triangle", [] { return TriangleWire(); }}, {"minimum", [] { return MinimumBody(); }},
      {"fillet", [] { return FilletedBlock(); }},  {"chamfer", [] { return ChamferedBlock(); }},
      {"boss", [] { return BlockWithBoss(); }},    {"torus", [] { return Torus(); }}};
  for (const auto& [name, make] : rows) {
    SCOPED_TRACE(name);
    LX_TAG_t body = make();
    ASSERT_NE(body, 0);
    TopoDS_Shape mirror;
    ASSERT_EQ(LXT_mirror_of(body, &mirror), 0);
    EXPECT_TRUE(BRepCheck_Analyzer(mirror).IsValid());
    LX_TAG_t again = 0;
    ASSERT_EQ(LXT_body_from_shape(mirror, 0, &again), 0);
    // The class of each surface is part of the signature, so a cylinder that came back as a
    // free-form surface would fail here even with equal counts.
    EXPECT_EQ(Signature(again), Signature(body));
    EXPECT_EQ(LXT_validate(again, nullptr), 0);
  }
}

TEST_F(KernelBridge, FilletEdgesAreSmoothAndHalfCylindersNotPeriodic) {
  // The two edges where the round meets the block are smooth by construction,
  // and stay so through the mirror.
  LX_TAG_t fillet = FilletedBlock();
  TopoDS_Shape mirror;
  LXT_mirror_of(fillet, &mirror);
  LX_TAG_t imported = 0;
  ASSERT_EQ(LXT_body_from_shape(mirror, 0, &imported), 0);
  for (LX_TAG_t body : {fillet, imported}) {
    std::string text = Describe(body);
    size_t smooth = 0;
    // Each search starts one character past the last hit, so every edge described as smooth is
    // counted once.
    for (size_t at = text.find("smooth=1"); at != std::string::npos;
         at = text.find("smooth=1", at + 1))
      ++smooth;
    EXPECT_EQ(smooth, 2u);
  }
  // The round as a blend surface: the record answers its radii and supports.
  LX_TAG_t round = FaceOfClass(fillet, LX_CLASS_cyl);
  // Done after the loop above, because it gives the round another surface. The face is then asked
  // for its surface again to get the blend's tag.
  ASSERT_EQ(LXT_face_set_blend(round, 1, 2.0, 2.0), 0);
  LX_TAG_t blend = 0;
  LX_FACE_ask_surf(round, &blend);
  LX_BLENDSF_sf_t bsf;
  ASSERT_EQ(LX_BLENDSF_ask(blend, &bsf), 0);
  EXPECT_EQ(bsf.radius1, 2.0);
  EXPECT_NE(bsf.supports[0], 0);
  EXPECT_NE(bsf.supports[1], 0);
  EXPECT_EQ(LXT_validate(fillet, nullptr), 0);
  LX_LOGICAL_t valid = 0;
  LXT_mirror_is_valid(fillet, &valid);
  EXPECT_TRUE(valid);

  // An angle of pi sweeps half a turn, so the face doesn't close on itself in u, and v runs
  // straight along the axis.
  TopoDS_Shape half = BRepPrimAPI_MakeCylinder(2.0, 5.0, M_PI).Shape();
  LX_TAG_t body = 0;
  ASSERT_EQ(LXT_body_from_shape(half, 0, &body), 0);
  LX_TAG_t face = FaceOfClass(body, LX_CLASS_cyl);
  int u = 0, v = 0;
  ASSERT_EQ(LX_FACE_is_periodic(face, &u, &v), 0);
  EXPECT_EQ(u, LX_PARAM_periodic_no_c);
  EXPECT_EQ(v, LX_PARAM_periodic_no_c);
}

// The box to cut away, given by two opposite corners, with the number of faces the cut should
// create and the number of old faces it should divide.
struct CutCase {
  std::string name;
  gp_Pnt from, to;
  int created, split;
};

TEST_F(KernelBridge, RebuildKeepsTagsThroughHistory) {
  // The corner box removes the corner at (10, 20, 30): three new walls, three faces trimmed, none
  // divided. The slot runs right through in x, from y 9 to 11 and down to z 28: a floor and two
  // walls are new, the top falls into two strips and the two x ends are only trimmed.
  std::vector<CutCase> cases = {
      {"corner", gp_Pnt(8, 18, 28), gp_Pnt(11, 21, 31), 3, 0},
      {"slot across the top", gp_Pnt(-1, 9, 28), gp_Pnt(11, 11, 31), 3, 1},
  };
  for (const CutCase& c : cases) {
    SCOPED_TRACE(c.name);
    LX_TAG_t body = Block();
    std::vector<LX_TAG_t> before = Faces(body);
    std::map<LX_TAG_t, LX_TAG_t> surfBefore;
    for (LX_TAG_t f : before) LX_FACE_ask_surf(f, &surfBefore[f]);
    TopoDS_Shape mirror;
    ASSERT_EQ(LXT_mirror_of(body, &mirror), 0);
    // The cut has to work on the mirror itself, because its history speaks of the faces of the
    // shape it was given, and the rebuild follows that history to find which tag goes where.
    BRepAlgoAPI_Cut cut(mirror, BRepPrimAPI_MakeBox(c.from, c.to).Shape());
    ASSERT_TRUE(cut.IsDone());
    LXT_rebuild_events_t events;
    ASSERT_EQ(LXT_rebuild(body, cut.Shape(), cut.History(), &events), 0);
    EXPECT_EQ(LXT_validate(body, nullptr), 0);
    LX_LOGICAL_t valid = 0;
    LXT_mirror_is_valid(body, &valid);
    EXPECT_TRUE(valid);
    std::vector<LX_TAG_t> after = Faces(body);
    std::set<LX_TAG_t> kept(after.begin(), after.end());
    // Every original face survives with its tag and its surface.
    for (LX_TAG_t f : before) {
      // This holds for a divided face too: one piece keeps the old tag and surface.
      EXPECT_TRUE(kept.count(f)) << f;
      LX_TAG_t s = 0;
      LX_FACE_ask_surf(f, &s);
      EXPECT_EQ(s, surfBefore[f]);
    }
    int createdFaces = 0;
    for (const auto& [t, origin] : events.created) {
      int cls = 0;
      LX_ENTITY_ask_class(t, &cls);
      // Events name edges and vertices as well, so faces are picked out by class before counting.
      createdFaces += cls == LX_CLASS_face;
      EXPECT_GT(t, *std::max_element(before.begin(), before.end()));
    }
    EXPECT_EQ(createdFaces, c.created);
    int splitFaces = 0;
    for (const auto& [orig, pieces] : events.split) {
      int cls = 0;
      LX_ENTITY_ask_class(orig, &cls);
      if (cls != LX_CLASS_face) continue;
      ++splitFaces;
      // The piece that keeps the old tag isn't listed, so a face cut in two reports a single
      // piece.
      ASSERT_EQ(pieces.size(), 1u);
      EXPECT_TRUE(kept.count(pieces[0]));
    }
    EXPECT_EQ(splitFaces, c.split);
    // For a block of six faces the corner gives 6 + 3 + 0 = 9 and the slot 6 + 3 + 1 = 10.
    EXPECT_EQ(after.size(), before.size() + c.created + c.split);
    // Faces away from the cut are untouched: no event names them.
    std::set<LX_TAG_t> named(events.modified.begin(), events.modified.end());
    for (const auto& [o, p] : events.split) named.insert(o);
    int untouched = 0;
    for (LX_TAG_t f : before) untouched += !named.count(f);
    // The corner leaves the three faces opposite it alone; the slot leaves the bottom and the two
    // y sides.
    EXPECT_EQ(untouched, 3);
    for (LX_TAG_t t : events.deleted) {
      int cls = 0;
      EXPECT_NE(LX_ENTITY_ask_class(t, &cls), 0);  // dead
    }
  }
}

TEST_F(KernelBridge, MergedFacesKeepTheOldestTag) {
  BRepAlgoAPI_Fuse fuse(BRepPrimAPI_MakeBox(10, 20, 30).Shape(),
                        BRepPrimAPI_MakeBox(gp_Pnt(10, 0, 0), 10, 20, 30).Shape());
  ASSERT_TRUE(fuse.IsDone());
  LX_TAG_t body = 0;
  ASSERT_EQ(LXT_body_from_shape(fuse.Shape(), 0, &body), 0);
  std::vector<LX_TAG_t> before = Faces(body);
  // The boxes meet at x = 10 and the fuse leaves the seam in place: two ends and four sides of two
  // coplanar faces each make 10.
  ASSERT_EQ(before.size(), 10u);
  TopoDS_Shape mirror;
  ASSERT_EQ(LXT_mirror_of(body, &mirror), 0);
  // Joins the coplanar pairs, so four merges bring 10 faces down to 6. Its history records which
  // faces went into which.
  ShapeUpgrade_UnifySameDomain unify(mirror, true, true, false);
  unify.Build();
  LXT_rebuild_events_t events;
  ASSERT_EQ(LXT_rebuild(body, unify.Shape(), unify.History(), &events), 0);
  std::vector<LX_TAG_t> after = Faces(body);
  ASSERT_EQ(after.size(), 6u);
  int faceMerges = 0;
  for (const auto& [lost, survivor] : events.merged) {
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(survivor, &cls), 0);
    if (cls != LX_CLASS_face) continue;
    ++faceMerges;
    for (LX_TAG_t t : lost) {
      EXPECT_LT(survivor, t);
      // Starts as true, so the check passes only if the call itself writes false for the lost tag.
      LX_LOGICAL_t is = 1;
      LX_ENTITY_is(t, &is);
      EXPECT_FALSE(is);
    }
  }
  EXPECT_EQ(faceMerges, 4);
  for (LX_TAG_t f : after) EXPECT_TRUE(std::find(before.begin(), before.end(), f) != before.end());
  EXPECT_EQ(LXT_validate(body, nullptr), 0);
}

TEST_F(KernelBridge, BrepFilesRoundTrip) {
  LX_TAG_t body = BlockWithHole();
  std::string path = ::testing::TempDir() + "lx_block_with_hole.brep";
  ASSERT_EQ(LXT_export_brep(body, path.c_str()), 0);
  int n = 0;
  LX_TAG_t* back = nullptr;
  ASSERT_EQ(LXT_import_brep(path.c_str(), &n, &back), 0);
  std::vector<LX_TAG_t> bodies = Take(n, back);
  ASSERT_EQ(bodies.size(), 1u);
  EXPECT_EQ(Signature(bodies[0]), Signature(body));
  EXPECT_NE(LXT_import_brep("/nonexistent/x.brep", &n, &back), 0);
}

TEST_F(KernelBridge, StepImportRecognisesFreeFormPlanesAndCylinders) {
  TopoDS_Shape hole;
  ASSERT_EQ(LXT_mirror_of(BlockWithHole(), &hole), 0);
  BRepBuilderAPI_NurbsConvert nurbs(hole);
  LX_TAG_t freeForm = 0;
  ASSERT_EQ(LXT_body_from_shape(nurbs.Shape(), 0, &freeForm), 0);
  // Makes sure the conversion did produce free-form faces; without them the recognition below
  // would have nothing to prove.
  ASSERT_NE(FaceOfClass(freeForm, LX_CLASS_bsurf), 0);
  std::string path = ::testing::TempDir() + "lx_nurbs_hole.step";
  ASSERT_EQ(LXT_export_step(1, &freeForm, path.c_str()), 0);
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  ASSERT_EQ(LXT_import_step(path.c_str(), &n, &bodies), 0);
  std::vector<LX_TAG_t> b = Take(n, bodies);
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(Signature(b[0]), Signature(BlockWithHole()));
  for (LX_TAG_t e : Edges(b[0])) {
    LX_TAG_t c = 0;
    int cls = 0;
    LX_EDGE_ask_curve(e, &c);
    LX_ENTITY_ask_class(c, &cls);
    // The signature covers only the surfaces' classes, so the curves are checked separately.
    EXPECT_TRUE(cls == LX_CLASS_line || cls == LX_CLASS_circle) << cls;
  }
  EXPECT_EQ(LXT_validate(b[0], nullptr), 0);
  LX_LOGICAL_t valid = 0;
  LXT_mirror_is_valid(b[0], &valid);
  EXPECT_TRUE(valid);
}

TEST_F(KernelBridge, StepFileOfASimplePartWalksFaceByFace) {
  const char* dir = std::getenv("ZEM_TEST_DATA");
  // Must come before the path is built, as a std::string can't be made from a null pointer.
  // Without the variable the test fails rather than being skipped.
  ASSERT_NE(dir, nullptr);
  std::string path = std::string(dir) + "/block_with_hole.step";
  int n = 0;
  LX_TAG_t* bodies = nullptr;
  ASSERT_EQ(LXT_import_step(path.c_str(), &n, &bodies), 0);
  std::vector<LX_TAG_t> b = Take(n, bodies);
  ASSERT_EQ(b.size(), 1u);
  std::map<int, int> classes;
  int loops = 0;
  for (LX_TAG_t f : Faces(b[0])) {
    LX_TAG_t s = 0;
    int cls = 0;
    ASSERT_EQ(LX_FACE_ask_surf(f, &s), 0);
    ASSERT_EQ(LX_ENTITY_ask_class(s, &cls), 0);
    ++classes[cls];
    loops += static_cast<int>(Loops(f).size());
    for (LX_TAG_t e : FaceEdges(f)) {
      LX_TAG_t curve = 0;
      EXPECT_EQ(LX_EDGE_ask_curve(e, &curve), 0);
      EXPECT_NE(curve, 0);
    }
  }
  EXPECT_EQ(classes, (std::map<int, int>{{LX_CLASS_plane, 6}, {LX_CLASS_cyl, 1}}));
  // Six outer loops on the planes, one more on each of the two planes the hole pierces, and two on
  // the cylinder, one at each rim.
  EXPECT_EQ(loops, 6 + 2 + 2);
  EXPECT_EQ(LXT_validate(b[0], nullptr), 0);
  EXPECT_EQ(LXT_import_step("/nonexistent/file.step", &n, &bodies), 14);
}

}  // namespace
