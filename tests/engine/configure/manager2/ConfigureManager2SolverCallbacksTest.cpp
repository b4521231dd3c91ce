// Algorithm 2's answers to the solver's configure callbacks: which equivalence classes count as
// fixed as a whole by the subtype their Fixed relations hold them by.
#include <gtest/gtest.h>

#include "configure/manager2/ConfigureManager2.h"

namespace modeltest {
namespace {

using namespace ZEMUNIT015;

TEST(ConfigureManager2Callbacks, AClassIsFixedAsAWholeOnlyByTheSubtypesOfItsType) {
  const ZEM::RelationSubtype subtypes[] = {ZEM::RelationSubtypeBoundary, ZEM::RelationSubtypeCentre,
                                           ZEM::RelationSubtypeAxis};
  struct Row {
    ZEM::EquivalenceClassType type;
    bool boundary, centre, axis;
  } rows[] = {
      {ZEM::EquivalenceClassTypeIdentical, true, false, false},
      {ZEM::EquivalenceClassTypeSamePlane, true, false, false},
      {ZEM::EquivalenceClassTypeSameAxis, true, false, true},
      {ZEM::EquivalenceClassTypeSameCentre, true, true, false},
      {ZEM::EquivalenceClassTypeSameDirection, false, false, false},
      {ZEM::EquivalenceClassTypeSameShape, false, false, false},
  };
  for (const Row& row : rows) {
    const bool expected[] = {row.boundary, row.centre, row.axis};
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(ConfigureManager2::IsClassFixedAsWhole(row.type, subtypes[i]), expected[i])
          << "type " << row.type << ", subtype " << subtypes[i];
  }
}

}  // namespace
}  // namespace modeltest
