// Helpers of the state tests: a session per test whose kernel memory must come
// back to its starting count, and the usual option records and lists.
#pragma once

#include <lithocore/lx.h>
#include <lithocore/lx_testing.h>

#include <gtest/gtest.h>

#include <cstdio>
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

namespace statetest {

// A plain description of a partition's live entities: tag, class and, for the
// free geometry the tests make, its record. Equal texts: equal states.
inline std::string Describe(LX_TAG_t partition)
{
    std::string out;
    LX_TAG_t highest = 0;
    LX_SESSION_ask_tag_highest(&highest);
    char line[512];
    for (LX_TAG_t t = 1; t <= highest; ++t) {
        LX_TAG_t p = 0;
        int cls = 0;
        if (!Live(t) || LX_ENTITY_ask_partition(t, &p) != 0 || p != partition || LX_ENTITY_ask_class(t, &cls) != 0 ||
            cls == LX_CLASS_pmark || cls == LX_CLASS_partition)
            continue;
        std::snprintf(line, sizeof line, "%d %d", t, cls);
        out += line;
        auto vec = [&](const LX_VECTOR_t &v) {
            std::snprintf(line, sizeof line, " (%.9g %.9g %.9g)", v.coord[0], v.coord[1], v.coord[2]);
            out += line;
        };
        if (cls == LX_CLASS_plane) {
            LX_PLANE_sf_t sf;
            LX_PLANE_ask(t, &sf);
            vec(sf.basis_set.location);
            vec(sf.basis_set.axis);
        } else if (cls == LX_CLASS_line) {
            LX_LINE_sf_t sf;
            LX_LINE_ask(t, &sf);
            vec(sf.basis_set.location);
            vec(sf.basis_set.axis);
        } else if (cls == LX_CLASS_circle) {
            LX_CIRCLE_sf_t sf;
            LX_CIRCLE_ask(t, &sf);
            vec(sf.basis_set.location);
        } else if (cls == LX_CLASS_appitem) {
            void *ptr = nullptr;
            LX_APPITEM_ask(t, &ptr);
            std::snprintf(line, sizeof line, " %p", ptr);
            out += line;
        }
        out += "\n";
    }
    return out;
}

inline LX_AXIS2_sf_t Basis(double x, double y, double z)
{
    return LX_AXIS2_sf_t{{{x, y, z}}, {{0, 0, 1}}, {{1, 0, 0}}};
}

inline LX_TAG_t Plane(double z)
{
    LX_PLANE_sf_t sf{Basis(0, 0, z)};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_PLANE_create(&sf, &t), 0);
    return t;
}

inline LX_TAG_t Line(double x)
{
    LX_LINE_sf_t sf{LX_AXIS1_sf_t{{{x, 0, 0}}, {{0, 1, 0}}}};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_LINE_create(&sf, &t), 0);
    return t;
}

inline LX_TAG_t Circle(double r)
{
    LX_CIRCLE_sf_t sf{Basis(0, 0, 0), r};
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_CIRCLE_create(&sf, &t), 0);
    return t;
}

// Moves geometry in place by (dx, dy, dz).
inline void Move(LX_TAG_t geom, double dx, double dy, double dz)
{
    LX_VECTOR_t v{{dx, dy, dz}};
    LX_TAG_t tr = 0;
    ASSERT_EQ(LX_TRANSF_create_translation(&v, &tr), 0);
    LX_GEOM_transform_o_t o;
    o.mode = LX_GEOM_transform_in_place_c;
    int n = 0;
    LX_TAG_t *out = nullptr;
    ASSERT_EQ(LX_GEOM_transform_2(1, &geom, tr, &o, &n, &out), 0);
    LX_MEMORY_free(out);
    ASSERT_EQ(LX_ENTITY_delete(1, &tr), 0);
}

inline void Kill(LX_TAG_t entity) { EXPECT_EQ(LX_ENTITY_delete(1, &entity), 0); }

} // namespace statetest
