// The plane through two axes that also holds a given direction: which line defines it, whether
// the other lies in it, and the plane of two lines parallel to that direction.
#include <gtest/gtest.h>

#include <cmath>

#include "ExpectVec.h"
#include "foundation/PlaneThroughTwoLines.h"

namespace {

using namespace ZEMUNIT015;

TEST(PlaneThroughTwoLines, TheFirstLineAcrossTheDirectionDefinesThePlaneUnlessParallel) {
  struct Case {
    const char* name;
    Vec p0;
    Dir d0;
    Vec p1;
    Dir d1;
    Dir d2;
    bool answer;
    Vec point;
    Vec normal;
  } cases[] = {
      // Two vertical axes 10 apart in the plane y = 0, a plane normal along y.
      {"axes in the plane", Vec(0, 0, 0), Dir(0, 0, 1), Vec(10, 0, 0), Dir(0, 0, 1),
       Dir(1, 0, 0), true, Vec(0, 0, 0), Vec(0, 1, 0)},
      {"second axis off the plane", Vec(0, 0, 0), Dir(0, 0, 1), Vec(10, 5, 0), Dir(0, 0, 1),
       Dir(1, 0, 0), false, Vec(0, 0, 0), Vec(0, 1, 0)},
      // The first axis along the direction: the second defines the plane through its point.
      {"first along the direction", Vec(0, 0, 0), Dir(1, 0, 0), Vec(0, 0, 3), Dir(0, 0, 1),
       Dir(1, 0, 0), true, Vec(0, 0, 3), Vec(0, 1, 0)},
      // Both along it: the plane holds p0 and the join to the second line.
      {"both along the direction", Vec(0, 0, 0), Dir(0, 0, 1), Vec(0, 4, 0), Dir(0, 0, 1),
       Dir(0, 0, 1), true, Vec(0, 0, 0), Vec(1, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Vec point;
    Dir normal;
    EXPECT_EQ(PlaneThroughTwoLines(c.p0, c.d0, c.p1, c.d1, c.d2, point, normal), c.answer);
    ExpectVec(point, c.point);
    ExpectVec(normal, c.normal, 1e-12);
  }
  // Both lines along the direction and one through the other's point: any plane holding it.
  Vec point;
  Dir normal;
  EXPECT_TRUE(PlaneThroughTwoLines(Vec(0, 0, 0), Dir(0, 0, 1), Vec(0, 0, 5), Dir(0, 0, 1),
                                   Dir(0, 0, 1), point, normal));
  EXPECT_NEAR(Vec::Dot(normal, Dir(0, 0, 1)), 0.0, 1e-12);
  EXPECT_NEAR(Vec::Length(normal), 1.0, 1e-12);
}

}  // namespace
