// The list a two-list record offers, by the caller's flag and the record's marker.
#include <gtest/gtest.h>

#include <vector>

#include "foundation/RecordVectorFor.h"

namespace {

struct Record {
  std::vector<int> first{1, 2};
  std::vector<int> second{3};
  // The default of 0 is not the marker that selects the second list.
  int marker = 0;
};

TEST(RecordVectorFor, TheSecondListOnlyWhenAskedAndMarked) {
  struct Row {
    bool flag;
    int marker;
    bool second;
  };
  // Of these rows just the flag together with -1 selects the second list; a marker of 1 does not.
  for (const Row& row : {Row{false, 0, false}, Row{false, -1, false}, Row{true, 0, false},
                         Row{true, 1, false}, Row{true, -1, true}}) {
    SCOPED_TRACE(testing::Message() << row.flag << " " << row.marker);
    Record record;
    record.marker = row.marker;
    std::vector<int>& list = ZEMUNIT015::GetRecordVectorFor(record, row.flag);
    EXPECT_EQ(&list, row.second ? &record.second : &record.first);
    // Adding through the returned reference and reading the record shows that no copy was handed
    // out.
    list.push_back(9);
    EXPECT_EQ((row.second ? record.second : record.first).back(), 9) << "the record's own list";
  }
  const Record fixed;
  // A const record follows the same rule: the flag alone, with marker 0, gives the first list.
  EXPECT_EQ(&ZEMUNIT015::GetRecordVectorFor(fixed, true), &fixed.first);
}

}  // namespace
