#include <gtest/gtest.h>
#include <lithocore/lx_testing.h>

#include <functional>
#include <string>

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
    char* fault = nullptr;
    EXPECT_EQ(LXT_validate(body, &fault), 0) << (fault ? fault : "");
    if (fault) LX_MEMORY_free(fault);
    LX_LOGICAL_t valid = 0;
    ASSERT_EQ(LXT_mirror_is_valid(body, &valid), 0);
    EXPECT_TRUE(valid);
  }
}

}  // namespace
