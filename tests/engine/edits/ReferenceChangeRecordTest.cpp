// Folding a later change into an earlier one, and tidying a record before it is tracked. Tags
// from 9001 are not live entities.
#include <gtest/gtest.h>

#include "../model/base/ModelTestSupport.h"
#include "edits/ReferenceChangeRecord.h"

namespace {

using namespace ZEMUNIT015;
using Tags = std::vector<int32_t>;

ReferenceChangeRecord Make(int kind, Tags old, Tags fresh) {
  ReferenceChangeRecord record(kind);
  record.SetOldEntities(old);
  record.SetNewEntities(fresh);
  return record;
}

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
    EXPECT_EQ(earlier.Merge(Make(c.later, c.laterOld, c.laterNew)), c.merged);
    EXPECT_EQ(earlier.GetKind(), c.kind);
    EXPECT_EQ(earlier.GetOldEntities(), c.old);
    EXPECT_EQ(earlier.GetNewEntities(), c.fresh);
  }
}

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
    for (int32_t tag : record.GetNewEntities()) EXPECT_EQ(tag, live);
  }
  LX_ENTITY_delete(1, &block);
}

}  // namespace
