// Helpers of the state tests: a session per test whose kernel memory must come
// back to its starting count, and the usual option records and lists.
#pragma once

#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace statetest {

class Session : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(LX_SESSION_start(nullptr), 0);
        m_memory = LXT_memory_outstanding();
        ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    }
    void TearDown() override
    {
        EXPECT_EQ(LXT_memory_outstanding(), m_memory);
        LX_SESSION_stop();
    }
    LX_TAG_t partition = 0;
    long m_memory = 0;
};

struct Lists {
    std::vector<LX_TAG_t> created, modified, deleted;
    bool operator==(const Lists &) const = default;
};

inline void Take(int n, LX_TAG_t *a, std::vector<LX_TAG_t> &out)
{
    out.assign(a, a + n);
    LX_MEMORY_free(a);
}

inline Lists Take(LX_PMARK_lists_t &l)
{
    Lists out;
    Take(l.n_new, l.new_entities, out.created);
    Take(l.n_modified, l.modified, out.modified);
    Take(l.n_deleted, l.deleted, out.deleted);
    return out;
}

inline LX_TAG_t Mark(LX_TAG_t partition, Lists *lists = nullptr, std::vector<int> filter = {})
{
    LX_PARTITION_make_pmark_o_t o;
    o.want_new = o.want_modified = o.want_deleted = o.want_modified_attribs = 1;
    for (LX_PMARK_filter_t *f : {&o.new_filter, &o.modified_filter, &o.deleted_filter})
        *f = LX_PMARK_filter_t{int(filter.size()), filter.data()};
    LX_TAG_t mark = 0;
    LX_PMARK_lists_t l{};
    EXPECT_EQ(LX_PARTITION_make_pmark_2(partition, &o, &mark, &l), 0);
    Lists got = Take(l);
    if (lists)
        *lists = got;
    return mark;
}

inline LX_ERROR_t Goto(LX_TAG_t mark, Lists *lists = nullptr, std::vector<int> filter = {})
{
    LX_PMARK_goto_o_t o;
    o.want_new = o.want_modified = o.want_deleted = o.want_modified_attribs = 1;
    for (LX_PMARK_filter_t *f : {&o.new_filter, &o.modified_filter, &o.deleted_filter})
        *f = LX_PMARK_filter_t{int(filter.size()), filter.data()};
    LX_PMARK_lists_t l{};
    LX_ERROR_t code = LX_PMARK_goto_2(mark, &o, &l);
    Lists got = Take(l);
    if (lists)
        *lists = got;
    return code;
}

inline Lists AskEntities(LX_TAG_t mark)
{
    LX_PMARK_ask_entities_o_t o;
    o.want_new = o.want_modified = o.want_deleted = 1;
    LX_PMARK_lists_t l{};
    EXPECT_EQ(LX_PMARK_ask_entities(mark, &o, &l), 0);
    return Take(l);
}

inline bool Live(LX_TAG_t tag)
{
    LX_LOGICAL_t is = 0;
    return LX_ENTITY_is(tag, &is) == 0 && is;
}

inline void Delete(LX_TAG_t pmark)
{
    int n = -1;
    LX_TAG_t *refused = nullptr;
    EXPECT_EQ(LX_PMARK_delete(1, &pmark, &n, &refused), 0);
    EXPECT_EQ(n, 0);
    LX_MEMORY_free(refused);
}

} // namespace statetest
