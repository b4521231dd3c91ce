// Edges a file flags smooth, read back by the import: sharp where the faces meet at an angle all
// along the edge (the flag is wrong), smooth where they are tangent or nearly so.
#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>
#include <lithocore/lx_testing_occt.h>

#include <BRep_Tool.hxx>
#include <Geom_Curve.hxx>
#include <TopoDS.hxx>
#include <string>
#include <vector>

#include "fixtures/Corpus.h"
#include "fixtures/Fixtures.h"

using namespace zem::fixtures;

namespace {

class KernelFlaggedSmoothEdges : public ::testing::Test {
 protected:
  KernelSession session;
};

std::vector<LX_TAG_t> Bodies(const std::string& name) {
  const CorpusModel model = CorpusModelNamed(name);
  if (!CorpusModelPresent(model)) {
    ADD_FAILURE() << model.path << " is missing";
    return {};
  }
  int n = 0;
  LX_TAG_t* read = nullptr;
  EXPECT_EQ(LXT_import_brep(model.path.c_str(), &n, &read), 0);
  return Take(n, read);
}

// The edge of the model's bodies whose curve passes its middle within 2e-3 of the point, with its
// body; 0 when none does.
std::pair<LX_TAG_t, LX_TAG_t> EdgeThrough(const std::vector<LX_TAG_t>& bodies, const gp_Pnt& at) {
  for (LX_TAG_t body : bodies)
    for (LX_TAG_t e : Edges(body)) {
      TopoDS_Shape s;
      if (LXT_mirror_subshape(body, e, &s) != 0 || s.IsNull()) continue;
      double first = 0, last = 0;
      const Handle(Geom_Curve) c = BRep_Tool::Curve(TopoDS::Edge(s), first, last);
      if (!c.IsNull() && c->Value(0.5 * (first + last)).Distance(at) < 2e-3) return {body, e};
    }
  return {0, 0};
}

struct Row {
  const char* model;
  gp_Pnt middle;  // of the edge's curve
  bool smooth;    // as the faces meet along it
};

// The file flags each of these edges smooth. Motor-c's patches beside its side planes meet them
// at 0.53 to 1.5 rad all inside the edge; the others' faces stand at most 0.025 rad apart (Top's
// is the farthest off of the files' flags that are kept).
TEST_F(KernelFlaggedSmoothEdges, ReadAsTheFacesMeet) {
  const Row rows[] = {
      {"Motor-c", gp_Pnt(10.291, -2.000, -35.000), false},
      {"Motor-c", gp_Pnt(10.295, 2.000, -25.000), false},
      {"Top", gp_Pnt(-36.339, -89.171, 39.930), true},
      {"CrankArm", gp_Pnt(153.137, 10.019, -113.962), true},
      {"Bottom", gp_Pnt(-65.310, -204.141, -10.050), true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.model) + (row.smooth ? " smooth" : " sharp"));
    const auto [body, edge] = EdgeThrough(Bodies(row.model), row.middle);
    ASSERT_NE(edge, 0);
    LX_LOGICAL_t smooth = !row.smooth;
    ASSERT_EQ(LX_EDGE_is_smooth(edge, 1e-11, &smooth), 0);
    EXPECT_EQ(bool(smooth), row.smooth);
    // The body's mirror says the same.
    int n = 0;
    LX_TAG_t* read = nullptr;
    ASSERT_EQ(LX_EDGE_ask_faces(edge, &n, &read), 0);
    const std::vector<LX_TAG_t> faces = Take(n, read);
    ASSERT_EQ(faces.size(), 2u);
    TopoDS_Shape e, a, b;
    ASSERT_EQ(LXT_mirror_subshape(body, edge, &e), 0);
    ASSERT_EQ(LXT_mirror_subshape(body, faces[0], &a), 0);
    ASSERT_EQ(LXT_mirror_subshape(body, faces[1], &b), 0);
    EXPECT_EQ(
        BRep_Tool::Continuity(TopoDS::Edge(e), TopoDS::Face(a), TopoDS::Face(b)) != GeomAbs_C0,
        row.smooth);
    if (!row.smooth) {
      // The patch turns out of the plane at a convex corner.
      LX_EDGE_ask_convexity_o_t o;
      int convexity = 0;
      ASSERT_EQ(LX_EDGE_ask_convexity(edge, &o, &convexity), 0);
      EXPECT_EQ(convexity, LX_convexity_convex_c);
    }
    EXPECT_EQ(LXT_validate(body, nullptr), 0);
  }
}

}  // namespace
