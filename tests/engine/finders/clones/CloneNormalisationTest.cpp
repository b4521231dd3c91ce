// Grouping of accepted clones by the analytic entity they share, on the faces of a real block,
// and the reference points distances are measured from.
#include <gtest/gtest.h>
#include <lithocore/lx.h>

#include "finders/clones/CloneNormalisation.h"
#include "fixtures/Fixtures.h"
#include "kernel/LXUtils.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

TEST(CloneNormalisationTest, ClonesGroupByTheirSharedEntity) {
  ASSERT_EQ(LX_SESSION_start(nullptr), 0);
  const int32_t block = fx::Block();
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  const int a = faces[0], b = faces[1], c = faces[2];
  LXUtils lx;
  // b and c are shared by as many members; the larger kernel identifier forms its group first.
  const int first = lx.EntityAskIdentifier(b) > lx.EntityAskIdentifier(c) ? b : c;
  const int second = first == b ? c : b;
  NormalisationEntityMap map;
  // The sample and clone 0 sit on face a, seen through instances 0 and 1: one group.
  map[{a, 0}] = {-1};
  map[{a, 1}] = {0};
  map[{b, 0}] = {1, 2};
  map[{c, 0}] = {3, 4};
  map[{first, 0}].insert(0);
  std::vector<CloneNormalisationGroup> groups;
  std::set<int> assigned;
  GroupClonesByNormalisationEntity(5, map, groups, assigned);
  ASSERT_EQ(groups.size(), 3u);
  EXPECT_EQ(groups[0].members, (std::set<int>{0, first == b ? 1 : 3, first == b ? 2 : 4}));
  EXPECT_EQ(groups[1].members, (std::set<int>{first == b ? 3 : 1, first == b ? 4 : 2}));
  EXPECT_EQ(groups[1].referenceEntities, (std::set<EntityReference>{{second, 0}}));
  EXPECT_EQ(groups[2].members, (std::set<int>{-1}));
  EXPECT_EQ(groups[2].memberReferences.at(-1), (EntityReference{a, 0}));
  EXPECT_EQ(assigned, (std::set<int>{-1, 0, 1, 2, 3, 4}));

  // Only analytic entities are normalising entities.
  NormalisationEntityMap analytic;
  AddNormalisationEntities({{a, 0}, {fx::Edges(block).at(0), 0}}, 7, analytic);
  EXPECT_EQ(analytic.size(), 1u);
  EXPECT_EQ(analytic.at({a, 0}), std::set<int>{7});
  LX_SESSION_stop();
}

TEST(CloneNormalisationTest, ReferencePointsOfTheAnalyticClasses) {
  const Vec p(1, 2, 3);
  Vec out;
  struct Row {
    int geometryClass;
    Vec point;
    bool found;
    Vec expected;
  };
  for (const Row& row : {Row{LX_CLASS_cyl, Vec(5, 2, 7), true, Vec(1, 2, 7)},
                         Row{LX_CLASS_cone, Vec(1, 9, 4), true, Vec(1, 2, 4)},
                         Row{LX_CLASS_torus, Vec(4, 6, 3), true, Vec(1 + 6, 2 + 8, 3)},
                         Row{LX_CLASS_torus, Vec(1, 2, 9), false, Vec()},
                         Row{LX_CLASS_sphere, Vec(8, 8, 8), true, p}}) {
    EXPECT_EQ(GetNormalisationReferencePoint(row.point, row.geometryClass, p, Dir::ZAxis(), 10, out),
              row.found)
        << row.geometryClass;
    if (row.found) {
      EXPECT_LT(Vec::DistanceTo(out, row.expected), 1e-12) << row.geometryClass;
    }
  }
}

}  // namespace
