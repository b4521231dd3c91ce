// Partition marks: rolls back, forward and across branches, the lists of
// makes, rolls and asks, the current mark, tags and partitions.
#include "StateTestSupport.h"

using namespace statetest;

namespace {

using StatePmark = statetest::Session;

LX_TAG_t Item(intptr_t value)
{
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_APPITEM_create(reinterpret_cast<void *>(value), &t), 0);
    return t;
}

void Kill(LX_TAG_t item) { EXPECT_EQ(LX_APPITEM_delete(1, &item), 0); }

} // namespace

TEST_F(StatePmark, ItemsRollBackForwardAndAcross)
{
    LX_TAG_t p1 = Mark(partition);
    LX_TAG_t a = Item(1), b = Item(2);
    Lists lists;
    LX_TAG_t p2 = Mark(partition, &lists);
    EXPECT_EQ(lists.created, (std::vector<LX_TAG_t>{a, b}));
    Kill(b);
    LX_TAG_t p3 = Mark(partition, &lists);
    EXPECT_EQ(lists.deleted, (std::vector<LX_TAG_t>{b}));

    ASSERT_EQ(Goto(p1, &lists), 0);
    EXPECT_FALSE(Live(a));
    EXPECT_FALSE(Live(b));
    EXPECT_EQ(lists.deleted, (std::vector<LX_TAG_t>{a})); // b lives at neither end
    ASSERT_EQ(Goto(p3, &lists), 0);
    EXPECT_TRUE(Live(a));
    EXPECT_FALSE(Live(b));
    EXPECT_EQ(lists.created, (std::vector<LX_TAG_t>{a}));
    ASSERT_EQ(Goto(p2, &lists), 0);
    EXPECT_TRUE(Live(b));
    void *ptr = nullptr;
    ASSERT_EQ(LX_APPITEM_ask(b, &ptr), 0);
    EXPECT_EQ(ptr, reinterpret_cast<void *>(2));

    // Another branch: a new item after rolling back to p2, then on to p3.
    LX_TAG_t c = Item(3);
    EXPECT_GT(c, b);
    ASSERT_EQ(Goto(p3, &lists), 0);
    EXPECT_FALSE(Live(c));
    EXPECT_FALSE(Live(b));
    EXPECT_EQ(lists.deleted, (std::vector<LX_TAG_t>{b, c}));
    LX_TAG_t highest = 0;
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);
    EXPECT_GT(Item(4), highest);
}
