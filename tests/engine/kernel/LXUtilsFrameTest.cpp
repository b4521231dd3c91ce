// The frame's shared operations: array release, tracking results, report records.

#include "KernelTestSupport.h"
#include "kernel/KernelReportRecord.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;

using LXUtilsFrame = KernelTest;

// The block comes from the kernel's allocator because the code under test releases it as kernel
// memory. Whoever receives the pointer must release it, or the count in TearDown does not match.
int* KernelInts(std::vector<int> values) {
  void* block = nullptr;
  EXPECT_EQ(LX_MEMORY_alloc(static_cast<int>(values.size() * sizeof(int)), &block), 0);
  std::copy(values.begin(), values.end(), static_cast<int*>(block));
  return static_cast<int*>(block);
}

// A tracking result of one record per product list, as the kernel hands it out.
LX_TOPOL_track_r_s MakeTracking(int kind, std::vector<int> originals, std::vector<int> products) {
  LX_TOPOL_track_r_s t{};
  void* block = nullptr;
  EXPECT_EQ(LX_MEMORY_alloc(sizeof(LX_TOPOL_track_record_r_s), &block), 0);
  t.n_track_records = 1;
  t.track_records = static_cast<LX_TOPOL_track_record_r_s*>(block);
  std::vector<int> classes(originals.size(), LX_CLASS_face);
  // An empty list gets a null pool rather than a block of size zero.
  t.pool_1 = originals.empty() ? nullptr : KernelInts(originals);
  t.pool_2 = originals.empty() ? nullptr : KernelInts(classes);
  t.pool_3 = products.empty() ? nullptr : KernelInts(products);
  // The record owns no arrays; its pointers lead into the pools. Code that replaces the pools must
  // therefore redirect the record's pointers as well.
  t.track_records[0] = {kind,     static_cast<int>(originals.size()), t.pool_1,
                        t.pool_2, static_cast<int>(products.size()),  t.pool_3};
  return t;
}

// Copies n values from any place inside a pool, so that a record's slice can be compared as a
// whole.
std::vector<int> List(const int* values, int n) { return std::vector<int>(values, values + n); }

TEST_F(LXUtilsFrame, SharedOperations) {
  EXPECT_EQ(LXUtils::BoolToLogical(true), 1);
  EXPECT_EQ(LXUtils::BoolToLogical(false), 0);
  for (int c : {2501, 3001, 3002, 3003, 3005, 4001, 4002, 4003, 4004, 4005})
    EXPECT_TRUE(LXUtils::ClassIsSimpleGeometry(c)) << c;
  for (int c : {500, 3004, 3006, 4006, 4007, 5004})
    EXPECT_FALSE(LXUtils::ClassIsSimpleGeometry(c)) << c;

  std::vector<int32_t> out{1};
  LXUtils::CopyAndFreeArray(0, KernelInts({5}), &out);  // count 0: only released
  EXPECT_EQ(out, std::vector<int32_t>{1});
  // New values go behind those already in the vector; nothing is cleared.
  LXUtils::CopyAndFreeArray(2, KernelInts({5, 6}), &out);
  EXPECT_EQ(out, (std::vector<int32_t>{1, 5, 6}));
  // With no vector to fill, the array still has to be released, which the memory check in TearDown
  // verifies. A negative count with a null array, below, changes nothing.
  LXUtils::CopyAndFreeArray(2, KernelInts({5, 6}), nullptr);
  LXUtils::CopyAndFreeArray(-4, nullptr, &out);
  EXPECT_EQ(out.size(), 3u);
}

TEST_F(LXUtilsFrame, CombiningTrackingResults) {
  ScopedKernelRecord<LX_TOPOL_track_r_s> accumulated(LX_TOPOL_track_r_f);
  // The scoped record takes over the result and releases it through the function given at
  // construction.
  accumulated.Replace(MakeTracking(21503, {10}, {10, 11}));

  LX_TOPOL_track_r_s empty{};
  // Adding a result without records succeeds and leaves the single record in place.
  EXPECT_TRUE(LXUtils::CombineTrackResults(accumulated, empty));
  const int* before = accumulated->pool_3;
  EXPECT_EQ(accumulated->n_track_records, 1);

  LX_TOPOL_track_r_s further = MakeTracking(21501, {20, 21}, {20});
  // Merging builds pools that hold both results one after the other: originals 10 | 20, 21 and
  // products 10, 11 | 20.
  EXPECT_TRUE(LXUtils::CombineTrackResults(accumulated, further));
  ASSERT_EQ(accumulated->n_track_records, 2);
  EXPECT_NE(accumulated->pool_3, before);
  const LX_TOPOL_track_record_r_s& first = accumulated->track_records[0];
  const LX_TOPOL_track_record_r_s& second = accumulated->track_records[1];
  EXPECT_EQ(first.track, 21503);
  EXPECT_EQ(List(first.originals, first.n_originals), std::vector<int>{10});
  EXPECT_EQ(List(first.products, first.n_products), (std::vector<int>{10, 11}));
  EXPECT_EQ(second.track, 21501);
  EXPECT_EQ(List(second.originals, second.n_originals), (std::vector<int>{20, 21}));
  EXPECT_EQ(List(second.original_classes, second.n_originals),
            (std::vector<int>{LX_CLASS_face, LX_CLASS_face}));
  EXPECT_EQ(List(second.products, second.n_products), std::vector<int>{20});
  // Everything points into the new pools.
  EXPECT_EQ(second.originals, accumulated->pool_1 + 1);
  EXPECT_EQ(second.products, accumulated->pool_3 + 2);
  // The further result stays the caller's.
  LX_TOPOL_track_r_f(&further);
}

TEST_F(LXUtilsFrame, KernelReportRecords) {
  int a[] = {1, 2};
  int b[] = {3};
  // Each list is preceded by its length; the first number becomes the value and the last the
  // cause.
  LX_REPORT_int_lists_t ints{7, 2, a, 1, b, 51300};
  KernelReportRecord r(LX_REPORT_record_t{LX_REPORT_record_int_lists_c, &ints});
  EXPECT_EQ(r.value, 7);
  EXPECT_EQ(r.intsA, (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(r.intsB, std::vector<int32_t>{3});
  EXPECT_EQ(r.cause, 51300);
  EXPECT_TRUE(r.wideLists.empty());

  // 2 to the power of 40 does not fit into 32 bits, so the check below would fail if wide lists
  // were narrowed on the way.
  int64_t wide[] = {int64_t{1} << 40};
  LX_REPORT_wide_list_t wideList{1, wide};
  LX_REPORT_int_list_t listA{2, a};
  // One wide list, one int list, and a third group with count 0 and a null pointer, which must
  // come out empty.
  LX_REPORT_nested_lists_t nested{9, 1, &wideList, 1, &listA, 0, nullptr};
  KernelReportRecord n(LX_REPORT_record_t{LX_REPORT_record_nested_lists_c, &nested});
  EXPECT_EQ(n.value, 9);
  EXPECT_EQ(n.wideLists, (std::vector<std::vector<int64_t>>{{int64_t{1} << 40}}));
  EXPECT_EQ(n.intListsA, (std::vector<std::vector<int32_t>>{{1, 2}}));
  EXPECT_TRUE(n.intListsB.empty());
  EXPECT_TRUE(n.intsA.empty());

  // For a kind it does not know, the record must not interpret the payload: the value is -1, not
  // the 7 stored in ints.
  KernelReportRecord other(LX_REPORT_record_t{12345, &ints});
  EXPECT_EQ(other.value, -1);
  EXPECT_TRUE(other.intsA.empty());

  // Moving hands over the lists and carries the cause along; the source is left with an empty
  // list.
  KernelReportRecord moved(std::move(r));
  EXPECT_EQ(moved.intsA.size(), 2u);
  EXPECT_EQ(moved.cause, 51300);
  EXPECT_TRUE(r.intsA.empty());
}

}  // namespace
}  // namespace kerneltest
