// The lookups of the rigid-feature, slot-dog and wrap-cut constructions before anything is
// recorded in them: they answer nothing and leave the caller's outputs as they were.
#include <gtest/gtest.h>

#include <vector>

#include "solver/constructions/SolverRigidFeature.h"
#include "solver/constructions/SolverSlotdog.h"
#include "solver/constructions/SolverWrapCut.h"

namespace {

using namespace ZEMUNIT015;

TEST(FeatureConstructionsTest, EmptyConstructionsAnswerNothingAndKeepTheOutputs) {
  int marker = 0;
  auto* kept = reinterpret_cast<GeometryBase*>(&marker);

  SolverWrapCut wrapCut(nullptr, nullptr, {3, 4}, nullptr);
  GeometryBase* axis = kept;
  GeometryBase* copy = kept;
  EXPECT_FALSE(wrapCut.GetBehaviourSetAxisAndCopyForConnector(3, axis, copy));
  EXPECT_FALSE(wrapCut.GetThicknessFaceAndCopyGeometries(5, axis, copy));
  EXPECT_EQ(axis, kept);
  EXPECT_EQ(copy, kept);

  // Only the feature's own tag has axes, and only through the frame on its under face.
  SolverRigidFeature feature(nullptr, 7, nullptr);
  const Vec given(1, 2, 3);
  for (int tag : {7, 8}) {
    for (int kind : {1, 2, 3, 4, 5}) {
      EXPECT_EQ(feature.GetNCSAxis(tag, kind), nullptr);
      for (auto type : {ZEM::RuleTypeKeepRigid, ZEM::RuleTypeDoNotMove}) {
        Vec direction = given;
        EXPECT_EQ(feature.GetRuleGeometry(tag, kind, direction, type), nullptr);
        EXPECT_EQ(direction, given) << "no frame, no direction";
      }
    }
  }

  SolverSlotdog slotdog(nullptr);
  std::vector<GeometryBase*> lines{kept};
  slotdog.GetTangentEndLines(lines);
  EXPECT_EQ(lines, std::vector<GeometryBase*>{kept}) << "appended to, never cleared";
}

}  // namespace
