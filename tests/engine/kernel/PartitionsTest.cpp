// Partitions and partition marks.
#include <algorithm>

#include "KernelTestSupport.h"
#include "kernel/LXUtils.h"

namespace kerneltest {
namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

using Partitions = KernelTest;

bool Contains(const std::vector<int32_t>& v, int32_t tag) {
  return std::find(v.begin(), v.end(), tag) != v.end();
}

// Follows one partition from creation through use to deletion. It asks for its contents while it
// is current, and again after the session has gone back to the initial partition.
TEST_F(Partitions, CreateMakeCurrentAndDelete) {
  LXUtils lx;
  const int32_t initial = lx.GetCurrentPartition();
  const int32_t partition = lx.PartitionCreateEmpty();
  ASSERT_NE(partition, 0);
  // New geometry lands in whichever partition is current, so this switch must come before
  // MakeLine; otherwise the line would belong to the initial partition.
  lx.PartitionSetCurrent(partition);
  EXPECT_EQ(lx.GetCurrentPartition(), partition);
  const LX_TAG_t line = MakeLine(fx::Vec(0, 0, 0), fx::Vec(1, 0, 0));
  EXPECT_EQ(lx.EntityAskPartition(line), partition);

  // The three stale tags show that the list is replaced: afterwards it holds the line alone.
  std::vector<int32_t> geometries{1, 2, 3};
  EXPECT_TRUE(lx.PartitionAskGeoms(partition, geometries));
  EXPECT_EQ(geometries, std::vector<int32_t>{line});
  // Leaving the partition before it is deleted keeps a live partition current for the rest of the
  // test.
  lx.PartitionSetCurrent(initial);
  EXPECT_TRUE(lx.PartitionAskGeoms(initial, geometries));
  EXPECT_TRUE(geometries.empty());  // cleared even when the partition holds nothing
  EXPECT_FALSE(lx.PartitionAskGeoms(0, geometries));

  EXPECT_TRUE(lx.PartitionDelete(partition));  // not empty: deleted all the same
  EXPECT_FALSE(lx.EntityIs(line));
  EXPECT_FALSE(lx.PartitionDelete(partition));
  EXPECT_EQ(lx.PartitionCreateEmpty() != 0, true);
}

TEST_F(Partitions, MarksRollTheModel) {
  LXUtils lx;
  const int32_t partition = lx.GetCurrentPartition();
  // The three flags filter the reported classes: the first keeps faces, the third keeps vertices,
  // and all false keeps everything. With no lists passed they have nothing to filter here.
  const int32_t start =
      lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, true, true, false);
  ASSERT_NE(start, 0);
  EXPECT_TRUE(lx.PmarkIs(start));
  EXPECT_FALSE(lx.PmarkIs(partition));
  bool unchanged = false;
  EXPECT_EQ(lx.PartitionAskPmark(partition, &unchanged), start);
  EXPECT_TRUE(unchanged);
  EXPECT_EQ(lx.PartitionAskPmark(partition, nullptr), start);

  const LX_TAG_t block = fx::Block();
  const LX_TAG_t face = fx::Faces(block).front();
  // The newest mark is still start, but the block made since then turns the flag to false.
  EXPECT_EQ(lx.PartitionAskPmark(partition, &unchanged), start);
  EXPECT_FALSE(unchanged);

  std::vector<int32_t> created{-1}, deleted;
  const int32_t after =
      lx.PartitionMakePmark(partition, &created, nullptr, &deleted, true, false, false);
  ASSERT_NE(after, 0);
  EXPECT_EQ(created.front(), -1);  // appended
  EXPECT_TRUE(Contains(created, face));
  for (const int32_t tag : created) EXPECT_TRUE(tag == -1 || lx.EntityIsFace(tag));

  std::vector<int32_t> wouldCreate, wouldDelete;
  // This only foretells the effect of going to start. The block is listed as a deletion but lives
  // on until PmarkGoto below.
  EXPECT_TRUE(lx.PmarkAskEntities(start, &wouldCreate, nullptr, &wouldDelete));
  EXPECT_TRUE(Contains(wouldDelete, block));

  std::vector<int32_t> broughtBack, changed, removed;
  EXPECT_EQ(lx.PmarkGoto(start, &broughtBack, &changed, &removed), 1);
  EXPECT_FALSE(lx.EntityIs(block));
  EXPECT_TRUE(Contains(removed, block));
  // Rolling back does not discard the later mark, so the model can go forward again, and the block
  // returns under its old tag.
  EXPECT_EQ(lx.PmarkGoto(after, nullptr, nullptr, nullptr), 1);
  EXPECT_TRUE(lx.EntityIs(block));

  // With 0 for the mark or the partition, the three calls fail and leave the caller's list as it
  // was.
  std::vector<int32_t> untouched{7};
  EXPECT_EQ(lx.PmarkGoto(0, &untouched, nullptr, nullptr), 0);
  EXPECT_FALSE(lx.PmarkAskEntities(0, &untouched, nullptr, nullptr));
  EXPECT_EQ(lx.PartitionMakePmark(0, &untouched, nullptr, nullptr, true, true, true), 0);
  EXPECT_EQ(untouched, std::vector<int32_t>{7});

  EXPECT_TRUE(lx.PmarkDelete(after));
  EXPECT_FALSE(lx.PmarkIs(after));
  EXPECT_TRUE(lx.PmarkDeleteAll({}));
  // A tag that is no mark is answered back: the whole deletion does not count.
  EXPECT_FALSE(lx.PmarkDeleteAll({start, block}));
  // The valid mark is gone although the call answered false, so false does not mean that nothing
  // was deleted.
  EXPECT_FALSE(lx.PmarkIs(start));
}

TEST_F(Partitions, ClassFiltersOfAMark) {
  LXUtils lx;
  const int32_t partition = lx.GetCurrentPartition();
  // This mark is the baseline: the next one reports what was created after it.
  ASSERT_NE(lx.PartitionMakePmark(partition, nullptr, nullptr, nullptr, false, false, false), 0);
  const LX_TAG_t first = fx::Block();
  std::vector<int32_t> everything;
  ASSERT_NE(lx.PartitionMakePmark(partition, &everything, nullptr, nullptr, false, false, false),
            0);
  EXPECT_TRUE(Contains(everything, first));  // no filter: every class
  EXPECT_TRUE(Contains(everything, fx::Vertices(first).front()));

  const LX_TAG_t second = fx::Block();
  std::vector<int32_t> vertices;
  ASSERT_NE(lx.PartitionMakePmark(partition, &vertices, nullptr, nullptr, false, false, true), 0);
  // Only the second block counts, because the previous mark already covers the first; counting
  // from the baseline would give twice as many.
  EXPECT_EQ(vertices.size(), fx::Vertices(second).size());
  for (const int32_t tag : vertices) EXPECT_TRUE(lx.EntityIsVertex(tag));
}

}  // namespace
}  // namespace kerneltest
