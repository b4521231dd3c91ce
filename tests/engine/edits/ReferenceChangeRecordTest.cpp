// Folding a later change into an earlier one, and tidying a record before it is tracked. Tags
// from 9001 are not live entities.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "FaceChangeSupportTest.h"
#include "edits/Model.h"
#include "edits/ReferenceChangeRecord.h"
#include "model/objects/EquivalenceClass.h"
#include "model/structure/Relation.h"

namespace {

using namespace ZEMUNIT015;
using Tags = std::vector<int32_t>;

// The kind goes in through the constructor and the lists through their setters, so a row can pair
// a kind with lists of its choice, including an empty side.
ReferenceChangeRecord Make(int kind, Tags old, Tags fresh) {
  ReferenceChangeRecord record(kind);
  record.SetOldEntities(old);
  record.SetNewEntities(fresh);
  return record;
}

// One row: the earlier record, the later one folded into it, the expected answer of Merge, and the
// kind and lists the earlier record must hold afterwards. By the row names the kinds are 0
// nothing, 1 delete, 2 merge, 3 copy, 4 split, 5 replace and 6 modify; 7 stands for a kind Merge
// does not know.
struct MergeCase {
  const char* name;
  int earlier;
  Tags earlierOld, earlierNew;
  int later;
  Tags laterOld, laterNew;
  bool merged;
  int kind;
  Tags old, fresh;
};

class ReferenceChangeRecordTest : public modeltest::KernelTest {};

// The result depends on both kinds and on how the later old tags meet the earlier new ones. A
// merge {1, 2} to {2} followed by a split {2} to {5} becomes a replace {1, 2} to {2, 5}: the old
// side stays and the new piece is appended. A copy {1} to {2} split into {1, 6} gains just 6,
// since 1 already stands on the old side.
TEST_F(ReferenceChangeRecordTest, MergeFoldsTheLaterChangeByBothKinds) {
  const MergeCase cases[] = {
      {"nothing takes a split", 0, {}, {}, 4, {1}, {2}, true, 4, {1}, {2}},
      {"a modify takes a delete", 6, {}, {1}, 1, {1}, {}, true, 1, {1}, {}},
      {"a modify keeps a replace", 6, {}, {1}, 5, {1}, {2}, true, 6, {}, {1}},
      {"nothing takes a replace", 0, {}, {}, 5, {1}, {2}, true, 5, {1}, {2}},
      {"a delete stays", 1, {1}, {}, 4, {1}, {2}, true, 1, {1}, {}},
      {"a split piece deleted", 4, {1}, {1, 2}, 1, {2}, {}, true, 4, {1}, {1}},
      {"a split whose pieces all go", 4, {1}, {2}, 1, {2}, {}, true, 0, {}, {}},
      {"a merge whose survivor goes", 2, {9001, 9002}, {9002}, 1, {9002}, {}, true, 1, {9001}, {}},
      {"a merge merged again", 2, {1, 2}, {2}, 2, {2, 3}, {3}, true, 2, {1, 2}, {2, 3}},
      {"a copy merged away", 3, {1}, {2}, 2, {2, 3}, {3}, true, 5, {1, 2}, {}},
      {"a merge then a copy", 2, {1, 2}, {2}, 3, {2}, {4}, true, 5, {1, 2}, {2, 4}},
      {"a merge then a split", 2, {1, 2}, {2}, 4, {2}, {5}, true, 5, {1, 2}, {2, 5}},
      {"a copy then a split", 3, {1}, {2}, 4, {2}, {1, 6}, true, 5, {1}, {2, 6}},
      {"a split split again", 4, {1}, {2}, 4, {2}, {7}, true, 4, {1}, {2, 7}},
      {"a merge keeps a modify", 2, {1, 2}, {2}, 6, {}, {2}, true, 2, {1, 2}, {2}},
      {"an unknown later kind", 2, {1, 2}, {2}, 7, {}, {2}, false, 2, {1, 2}, {2}},
  };
  for (const MergeCase& c : cases) {
    SCOPED_TRACE(c.name);
    ReferenceChangeRecord earlier = Make(c.earlier, c.earlierOld, c.earlierNew);
    // Merge writes into the earlier record and leaves its answer as the sign of success. When it
    // answers false, as in the last row, the kind and both lists must still be what they were.
    EXPECT_EQ(earlier.Merge(Make(c.later, c.laterOld, c.laterNew)), c.merged);
    EXPECT_EQ(earlier.GetKind(), c.kind);
    EXPECT_EQ(earlier.GetOldEntities(), c.old);
    EXPECT_EQ(earlier.GetNewEntities(), c.fresh);
  }
}

// Dead products are dropped first and the kind is settled from what remains. A merge {9001} to
// {9002} loses 9002 and ends as a delete, while the same record onto a live face ends as a
// replace. Two old tags keep the merge, even with 9001 among them.
TEST_F(ReferenceChangeRecordTest, NormalizeDropsDeadProductsAndSettlesTheKind) {
  const LX_TAG_t block = zem::fixtures::Block();
  const int32_t live = zem::fixtures::Faces(block).front();
  struct Case {
    const char* name;
    int kind;
    Tags old, fresh;
    int expected;
  } cases[] = {
      {"a delete stays a delete", 1, {9001}, {}, 1},
      {"a one-sided merge onto a live face is a replace", 2, {9001}, {live}, 5},
      {"a one-sided merge onto a dead face is a delete", 2, {9001}, {9002}, 1},
      {"a merge of two keeps its kind", 2, {9001, live}, {live}, 2},
      {"a split into dead pieces is nothing", 4, {live}, {9003}, 0},
      {"an empty record is nothing", 6, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ReferenceChangeRecord record = Make(c.kind, c.old, c.fresh);
    record.Normalize();
    EXPECT_EQ(record.GetKind(), c.expected);
    // The block's face is the one live tag in the rows, so a product that survives must be that
    // face. A record left without products skips this loop and is judged by its kind alone.
    for (int32_t tag : record.GetNewEntities()) EXPECT_EQ(tag, live);
  }
  LX_ENTITY_delete(1, &block);
}

// A step whose upper top is split in two by a seam: deleting the seam merges the halves.
// References on both halves: the lost half's reference goes and its users take the survivor's.
class MergedHalvesTest : public modeltest::ReferenceSessionTest {
 protected:
  void SetUp() override {
    ReferenceSessionTest::SetUp();
    m_body = zem::fixtures::OgeeStep(2, 2, true);
    ASSERT_NE(m_body, 0);
    m_halves = {kwmtest::FaceNear(m_body, 5, 5, 14), kwmtest::FaceNear(m_body, 5, 15, 14)};
    m_bottom = kwmtest::FaceNear(m_body, 10, 10, 0);
    m_back = kwmtest::FaceNear(m_body, 5, 20, 7);
    // If the upper top were not split, both probes would find the same face, so the tags must
    // differ before the seam is looked for.
    ASSERT_TRUE(m_halves[0] != 0 && m_halves[1] != 0 && m_halves[0] != m_halves[1]);
    ASSERT_TRUE(m_bottom != 0 && m_back != 0);
    // The seam borders both halves, so it is the edge found in both edge lists.
    for (LX_TAG_t a : zem::fixtures::FaceEdges(m_halves[0]))
      for (LX_TAG_t b : zem::fixtures::FaceEdges(m_halves[1]))
        if (a == b) m_seam = a;
    ASSERT_NE(m_seam, 0);
    m_volume = kwmtest::Volume(m_body);
  }
  // The body is deleted through the base fixture's m_lx, so this comes before the base tears down.
  void TearDown() override {
    m_lx.EntityDelete(m_body);
    Model::ResetStaticData();
    ReferenceSessionTest::TearDown();
  }
  LX_TAG_t m_body = 0, m_seam = 0;
  std::vector<int32_t> m_halves;
  int32_t m_bottom = 0, m_back = 0;
  double m_volume = 0;
};

TEST_F(MergedHalvesTest, TheLostHalfsRelationAndClassGoOverToTheSurvivorsReference) {
  // The half with the lower tag is expected to survive. The order in which the halves were probed
  // does not tell which one that is, and the checks after the deletion confirm it.
  const int32_t survivor = std::min(m_halves[0], m_halves[1]);
  const int32_t lost = std::max(m_halves[0], m_halves[1]);
  Reference* kept = Reference::TestCreate(m_session, survivor, nullptr);
  Reference* gone = Reference::TestCreate(m_session, lost, nullptr);
  Reference* bottom = Reference::TestCreate(m_session, m_bottom, nullptr);
  Reference* back = Reference::TestCreate(m_session, m_back, nullptr);
  // The lost half leads in the relation and trails in the class: both keep their order.
  Relation* parallel = Relation::CreateBinary(m_session, ZEM::RelationTypeParallel, gone, bottom);
  ASSERT_NE(parallel, nullptr);
  EquivalenceClass* cls = EquivalenceClass::Create(m_session, {back, gone});
  ASSERT_NE(cls, nullptr);

  ASSERT_EQ(Model::EdgeDelete(m_session, {static_cast<int>(m_seam)}, 0), 0);
  EXPECT_TRUE(kwmtest::Valid(m_body));
  EXPECT_NEAR(kwmtest::Volume(m_body), m_volume, 1e-6 * m_volume);
  ASSERT_TRUE(m_lx.EntityIs(survivor));
  EXPECT_FALSE(m_lx.EntityIs(lost));

  // The pointer gone must not be used from here on, because its reference is destroyed with the
  // merge. The lost half is therefore looked up by its tag.
  EXPECT_EQ(parallel->GetReferences(), (std::vector<Reference*>{kept, bottom}));
  EXPECT_EQ(cls->GetMembers(), (std::vector<Object*>{back, kept}));
  EXPECT_EQ(Found(m_session, survivor), std::vector<Reference*>{kept});
  EXPECT_TRUE(Found(m_session, lost).empty()) << "the lost half's reference was destroyed";
}

}  // namespace
