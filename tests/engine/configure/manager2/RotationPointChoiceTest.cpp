// The choice of rotation points among candidates found for a planar-angle end: only points on
// the end's plane, a single one winning over nearer ones off it, and ties kept only when they
// lie on one line along the axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "configure/manager2/ConfigureManager2.h"

namespace {

using namespace ZEMUNIT015;

PivotVertexData Pivot(double x, double y, double z, double distance) {
  PivotVertexData pivot;
  pivot.SetPosition(Vec(x, y, z));
  pivot.SetDistance(distance);
  return pivot;
}

struct Case {
  std::string name;
  std::vector<PivotVertexData> candidates;
  bool answer;
  std::vector<Vec> chosen;
};

TEST(RotationPointChoice, OnlyPointsOnTheEndPlaneAndTiesAlongTheAxis) {
  // The end's plane is z = 30; the axis runs along x.
  const Vec planePoint(0, 0, 30);
  const Dir normal(0, 0, 1);
  const Dir axis(1, 0, 0);
  const std::vector<Case> cases = {
      {"one on the plane beats nearer ones off it",
       {Pivot(0, 0, 0, 1), Pivot(10, 0, 30, 5), Pivot(0, 20, 0, 2)}, true, {Vec(10, 0, 30)}},
      {"none on the plane", {Pivot(0, 0, 0, 1), Pivot(0, 0, 30 + 1e-6, 2)}, false, {}},
      {"within the plane tolerance", {Pivot(3, 4, 30 + 5e-9, 2)}, true, {Vec(3, 4, 30 + 5e-9)}},
      {"a tie along the axis keeps both",
       {Pivot(0, 20, 30, 4), Pivot(10, 20, 30, 4), Pivot(5, 0, 30, 9)}, true,
       {Vec(0, 20, 30), Vec(10, 20, 30)}},
      {"a tie across the axis fails", {Pivot(0, 20, 30, 4), Pivot(10, 0, 30, 4)}, false, {}},
      {"the nearest alone when the next is farther",
       {Pivot(0, 20, 30, 4), Pivot(10, 0, 30, 4 + 1e-6)}, true, {Vec(0, 20, 30)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<PivotVertexData> chosen{Pivot(99, 99, 99, 0)};
    EXPECT_EQ(ConfigureManager2::ChooseRotationPointsOnPlane(c.candidates, planePoint, normal,
                                                             axis, chosen),
              c.answer);
    if (!c.answer) continue;
    ASSERT_EQ(chosen.size(), c.chosen.size());
    for (size_t k = 0; k < chosen.size(); ++k)
      EXPECT_LT(Vec::Length(chosen[k].GetPosition() - c.chosen[k]), 1e-12);
  }
}

}  // namespace
