// Body values and the tolerant three-way comparisons of numbers, points, vectors and entities.
#include <gtest/gtest.h>
#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <set>

#include "fixtures/Fixtures.h"
#include "foundation/EntityCompareOptions.h"
#include "foundation/Vec.h"
#include "foundation/ZEMBody.h"
#include "kernel/LXUtils.h"
#include "model/base/TagComparison.h"

namespace {

using namespace ZEMUNIT015;
namespace fx = zem::fixtures;

TEST(ZEMBodyValue, NullOrderAndEquality) {
  ZEMBody none;
  EXPECT_FALSE(none.IsValid());
  ZEMBody b(7);
  EXPECT_TRUE(b.IsValid());
  EXPECT_EQ(b, ZEMBody(7));
  EXPECT_NE(b, none);
  // The order is that of the tag numbers, with the null body at 0: -3 sorts before it and 7 after
  // it.
  EXPECT_TRUE(ZEMBody(-3) < none);
  EXPECT_TRUE(none < b);
  b.Reset();
  EXPECT_EQ(b, none);
  // Inserted as 9, 5, 7, yet the set begins with 5, because the less-than operator sorts by tag.
  const std::set<ZEMBody> bodies{ZEMBody(9), ZEMBody(5), ZEMBody(7)};
  EXPECT_EQ(bodies.begin()->GetTag(), 5);
}

TEST(TolerantComparisons, ScalarsPointsAndVectors) {
  EXPECT_EQ(CompareScalarsTolerant(1.0, 1.0 + 5e-9), 0);
  // Compared with zero so that the difference is exactly 1e-8; next to 1.0 rounding would blur the
  // limit.
  EXPECT_EQ(CompareScalarsTolerant(1e-8, 0.0), 0);  // inclusive
  EXPECT_EQ(CompareScalarsTolerant(2e-8, 0.0), 1);
  EXPECT_EQ(CompareScalarsTolerant(0.0, 2e-8), -1);

  EXPECT_EQ(ComparePointsTolerant(Vec(5e-9, 0, 0), Vec(0, 0, 0)), 0);
  EXPECT_EQ(ComparePointsTolerant(Vec(2e-8, 0, 0), Vec(0, 0, 0)), 1);
  EXPECT_EQ(ComparePointsTolerant(Vec(0, 0, 0), Vec(2e-8, 0, 0)), -1);
  // x ties at 1, then y, 0 against 2, gives -1; z would say the opposite but is not reached.
  EXPECT_EQ(ComparePointsTolerant(Vec(1, 0, 5), Vec(1, 2, 0)), -1);  // y decides first

  // The last argument makes opposite directions equal. Without it, z decides on the next line, 1
  // against -1, and gives 1.
  EXPECT_EQ(CompareVectorsTight(Vec(0, 0, 1), Vec(0, 0, -1), true), 0);
  EXPECT_EQ(CompareVectorsTight(Vec(0, 0, 1), Vec(0, 0, -1), false), 1);
  EXPECT_EQ(CompareVectorsTight(Vec(0, 1, 0), Vec(0, 0, 1), true), 1);
  // Beyond the tight tolerance the components decide exactly.
  EXPECT_EQ(CompareVectorsTight(Vec(1, 0, 0), Vec(1 + 2e-11, 0, 0), false), -1);
}

// Every kernel array asked for is released again.
class EntityComparison : public ::testing::Test {
 protected:
  // The session member already exists at this point, so its own allocations belong to the
  // baseline.
  void SetUp() override { m_memory = LXT_memory_outstanding(); }
  void TearDown() override { EXPECT_EQ(LXT_memory_outstanding(), m_memory); }

  fx::KernelSession session;
  long m_memory = 0;
};

TEST_F(EntityComparison, LivenessAndIdentifiers) {
  const LX_TAG_t block = fx::Block();
  const std::vector<LX_TAG_t> faces = fx::Faces(block);
  // Two blocks are made and deleted so that a dead tag can be compared with a live one and with
  // another dead one.
  LX_TAG_t dead = fx::Block();
  LX_TAG_t deadToo = fx::Block();
  ASSERT_EQ(LX_ENTITY_delete(1, &dead), 0);
  ASSERT_EQ(LX_ENTITY_delete(1, &deadToo), 0);
  const EntityCompareOptions byIdentifier(0, 0);
  EXPECT_EQ(CompareEntities(byIdentifier, faces[0], faces[0]), 0);
  // A live entity sorts after a dead one, and the swapped call must give the opposite sign, or
  // sorting by this comparison would break.
  EXPECT_GT(CompareEntities(byIdentifier, faces[0], dead), 0);
  EXPECT_LT(CompareEntities(byIdentifier, dead, faces[0]), 0);
  // Dead entities have nothing left to compare and count as equal although their tags differ.
  EXPECT_EQ(CompareEntities(byIdentifier, dead, deadToo), 0);
  LXUtils lx;
  // The result is the difference of the identifiers and not just -1, 0 or 1, so callers should
  // test its sign only.
  EXPECT_EQ(CompareEntities(byIdentifier, faces[0], faces[1]),
            lx.EntityAskIdentifier(faces[0]) - lx.EntityAskIdentifier(faces[1]));

  // A copy keeps identifiers: by geometry without strictness the twins compare equal.
  const LX_TAG_t copy = lx.EntityCopy(block);
  ASSERT_NE(copy, 0);
  const LX_TAG_t twin = fx::Faces(copy).front();
  // The checks below rest on this: the first face of the copy must be the counterpart of the first
  // face of the original.
  ASSERT_EQ(lx.EntityAskIdentifier(twin), lx.EntityAskIdentifier(faces[0]));
  EXPECT_EQ(CompareEntities(EntityCompareOptions(1, 0), faces[0], twin), 0);

  // Entity tags of objects: across sessions a twin is the same entity; within one session
  // equal identifiers fall back to the owning bodies.
  EXPECT_EQ(CompareEntityTags(faces[0], twin, TaggedEntity::CompareModeById, false), 0);
  EXPECT_EQ(CompareEntityTags(faces[0], twin, TaggedEntity::CompareModeByContent, false), 0);
  // With true for the same session, equal identifiers do not settle it, and the difference of the
  // two body tags is returned.
  EXPECT_EQ(CompareEntityTags(faces[0], twin, TaggedEntity::CompareModeById, true),
            block - copy);
  EXPECT_GT(CompareEntityTags(faces[0], dead, TaggedEntity::CompareModeByContent, true), 0);
}

TEST_F(EntityComparison, VerticesByPosition) {
  const LX_TAG_t near = fx::Block(10, 20, 30, fx::Vec(0, 0, 0));
  const LX_TAG_t far = fx::Block(10, 20, 30, fx::Vec(100, 0, 0));
  // Stands where near stands but is another body, so a and c have different tags and can only
  // compare equal by position.
  const LX_TAG_t same = fx::Block(10, 20, 30, fx::Vec(0, 0, 0));
  const EntityCompareOptions byGeometry(1, 0);
  const LX_TAG_t a = fx::Vertices(near).front();
  const LX_TAG_t b = fx::Vertices(far).front();
  const LX_TAG_t c = fx::Vertices(same).front();
  // The far block is moved by 100 along x, so its first vertex has the larger x and sorts after
  // the near one.
  EXPECT_LT(CompareVertices(byGeometry, a, b), 0);
  EXPECT_GT(CompareVertices(byGeometry, b, a), 0);
  EXPECT_EQ(CompareVertices(byGeometry, a, c), 0);
  // Different classes compare by their class codes.
  EXPECT_EQ(CompareEntities(EntityCompareOptions(1, 1), a, fx::Edges(far).front()),
            LX_CLASS_vertex - LX_CLASS_edge);
}

}  // namespace
