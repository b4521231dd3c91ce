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

// Wraps the C interface in short calls that make geometry, set marks, roll to them and turn a
// partition's state into text. A typical test builds entities, calls Mark, keeps the text from
// Describe, changes things with Move or Kill, then calls Goto and compares texts or Lists. The
// fixture keeps the initial partition and checks the kernel's memory count at the end, so arrays
// the kernel hands out have to be freed within the test; the wrappers copy them into vectors and
// free them at once. Goto returns its error code for the test to judge, while Mark, Delete and the
// geometry makers record a failure themselves.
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
        // Runs even when an ASSERT ends the body early, so arrays that test had yet to free can
        // add a second failure here.
        EXPECT_EQ(LXT_memory_outstanding(), m_memory);
        LX_SESSION_stop();
    }
    LX_TAG_t partition = 0;
    long m_memory = 0;
};

// Tests fill this by position, as in Lists{{c}, {a}, {b}} for created, modified and deleted, so
// the field order matters. Equality compares vectors element by element: the same tags in another
// order are unequal.
struct Lists {
    std::vector<LX_TAG_t> created, modified, deleted;
    bool operator==(const Lists &) const = default;
};

// Takes over the array: the caller's pointer is dead afterwards. A count of 0 with a null pointer
// gives an empty vector.
inline void Take(int n, LX_TAG_t *a, std::vector<LX_TAG_t> &out)
{
    out.assign(a, a + n);
    LX_MEMORY_free(a);
}

// Leaves the freed pointers in l, so a record may be taken only once.
inline Lists Take(LX_PMARK_lists_t &l)
{
    Lists out;
    Take(l.n_new, l.new_entities, out.created);
    Take(l.n_modified, l.modified, out.modified);
    Take(l.n_deleted, l.deleted, out.deleted);
    return out;
}

// The filter records point into the vector's own storage, which lives until this function returns
// and so covers the kernel call. An empty vector gives a count of 0, which keeps every class.
inline LX_TAG_t Mark(LX_TAG_t partition, Lists *lists = nullptr, std::vector<int> filter = {})
{
    LX_PARTITION_make_pmark_o_t o;
    o.want_new = o.want_modified = o.want_deleted = o.want_modified_attribs = 1;
    for (LX_PMARK_filter_t *f : {&o.new_filter, &o.modified_filter, &o.deleted_filter})
        *f = LX_PMARK_filter_t{int(filter.size()), filter.data()};
    LX_TAG_t mark = 0;
    LX_PMARK_lists_t l{};
    EXPECT_EQ(LX_PARTITION_make_pmark_2(partition, &o, &mark, &l), 0);
    // Done even when the caller wants no lists, since the arrays were asked for and would
    // otherwise upset the memory count.
    Lists got = Take(l);
    if (lists)
        *lists = got;
    return mark;
}

// The code is returned unchecked because tests also roll to dead marks and to tags of another
// class. The list record starts zeroed, so a refused call that wrote nothing yields empty lists.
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

// Answers in the same form as Goto, so a test can ask first, roll, and compare the two with ==.
inline Lists AskEntities(LX_TAG_t mark)
{
    LX_PMARK_ask_entities_o_t o;
    o.want_new = o.want_modified = o.want_deleted = 1;
    LX_PMARK_lists_t l{};
    EXPECT_EQ(LX_PMARK_ask_entities(mark, &o, &l), 0);
    return Take(l);
}

// A tag list answered by an ask call of the form (tag, count out, array out).
template <class F>
std::vector<LX_TAG_t> Listed(F ask, LX_TAG_t tag)
{
    int n = 0;
    LX_TAG_t *a = nullptr;
    EXPECT_EQ(ask(tag, &n, &a), 0);
    std::vector<LX_TAG_t> out;
    Take(n, a, out);
    return out;
}

inline std::vector<LX_TAG_t> Faces(LX_TAG_t body) { return Listed(LX_BODY_ask_faces, body); }
inline std::vector<LX_TAG_t> Edges(LX_TAG_t body) { return Listed(LX_BODY_ask_edges, body); }
inline std::vector<LX_TAG_t> Members(LX_TAG_t group) { return Listed(LX_GROUP_ask_entities, group); }
inline std::vector<LX_TAG_t> AttribsOf(LX_TAG_t owner, LX_TAG_t def = 0)
{
    // The definition sits between the tag and the count in this call, so the lambda binds it to
    // give the three-argument form Listed expects.
    return Listed([def](LX_TAG_t t, int *n, LX_TAG_t **a) { return LX_ENTITY_ask_attribs(t, def, n, a); }, owner);
}

// A failing call and an answer of 0 both read as not live.
inline bool Live(LX_TAG_t tag)
{
    LX_LOGICAL_t is = 0;
    return LX_ENTITY_is(tag, &is) == 0 && is;
}

// The kernel returns 0 even when it refuses some tags, so the count is what reveals a refusal; it
// starts at -1 so that an unwritten count fails too.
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
    // Walking the tags upwards fixes the order of the text whatever order the kernel keeps its
    // entities in.
    for (LX_TAG_t t = 1; t <= highest; ++t) {
        LX_TAG_t p = 0;
        int cls = 0;
        // Marks and partitions are left out so that making or deleting a mark does not itself
        // alter the text: a description taken just after Mark can be compared after later marks
        // have come and gone.
        if (!Live(t) || LX_ENTITY_ask_partition(t, &p) != 0 || p != partition || LX_ENTITY_ask_class(t, &cls) != 0 ||
            cls == LX_CLASS_pmark || cls == LX_CLASS_partition)
            continue;
        int ident = 0;
        LX_ENTITY_ask_identifier(t, &ident);
        std::snprintf(line, sizeof line, "%d %d #%d", t, cls, ident);
        out += line;
        int na = 0, ng = 0;
        LX_TAG_t *as = nullptr, *gs = nullptr;
        if (LX_ENTITY_ask_attribs(t, 0, &na, &as) == 0 && na) {
            out += " a";
            for (int i = 0; i < na; ++i)
                out += " " + std::to_string(as[i]);
        }
        LX_MEMORY_free(as);
        if (LX_ENTITY_ask_owning_groups(t, &ng, &gs) == 0 && ng) {
            out += " g";
            for (int i = 0; i < ng; ++i)
                out += " " + std::to_string(gs[i]);
        }
        LX_MEMORY_free(gs);
        // Nine significant digits hide rounding noise: 1.0000000000001 is written as 1.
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
        } else if (cls == LX_CLASS_attrib) {
            LX_TAG_t def = 0, owner = 0;
            LX_ATTRIB_ask_attdef(t, &def);
            LX_ATTRIB_ask_owner(t, &owner);
            std::snprintf(line, sizeof line, " def %d owner %d", def, owner);
            out += line;
            // No field count is asked for. Each field is tried as ints, doubles, then a string,
            // and the first call to answer 0 settles its type; bad_argument from the ints call
            // marks the end. The bar after each field keeps {1, 2}, {3} distinct from {1}, {2, 3}:
            // ints 1 and 2 followed by the string x give " 1 2 | 'x' |".
            for (int f = 0;; ++f) {
                int n = 0;
                int *ints = nullptr;
                double *reals = nullptr;
                char *text = nullptr;
                if (LX_ATTRIB_ask_ints(t, f, &n, &ints) == 0) {
                    for (int i = 0; i < n; ++i)
                        out += " " + std::to_string(ints[i]);
                    LX_MEMORY_free(ints);
                } else if (LX_ATTRIB_ask_doubles(t, f, &n, &reals) == 0) {
                    for (int i = 0; i < n; ++i)
                        out += " " + std::to_string(reals[i]);
                    LX_MEMORY_free(reals);
                } else if (LX_ATTRIB_ask_string(t, f, &text) == 0) {
                    out += std::string(" '") + text + "'";
                    LX_MEMORY_free(text);
                } else if (LX_ATTRIB_ask_ints(t, f, &n, &ints) == LX_ERROR_bad_argument) {
                    break;
                }
                out += " |";
            }
        } else if (cls == LX_CLASS_group || (cls >= LX_CLASS_kwm_plate && cls <= LX_CLASS_kwm_cref)) {
            // The class test is a numeric range, so any class number between the two kwm constants
            // is asked for members like a group. Members are written in the order answered, so a
            // reordering counts as a change.
            int n = 0;
            LX_TAG_t *members = nullptr;
            LX_GROUP_ask_entities(t, &n, &members);
            for (int i = 0; i < n; ++i)
                out += " " + std::to_string(members[i]);
            LX_MEMORY_free(members);
        } else if (cls == LX_CLASS_appitem) {
            void *ptr = nullptr;
            LX_APPITEM_ask(t, &ptr);
            // Writes the pointer's value and never follows it; tests store small integers there.
            std::snprintf(line, sizeof line, " %p", ptr);
            out += line;
        }
        out += "\n";
    }
    return out;
}

// The kernel's full description of a body or a partition.
inline std::string Described(LX_TAG_t tag, bool byIdentifier = false)
{
    char *text = nullptr;
    EXPECT_EQ(LXT_describe(tag, byIdentifier ? 1 : 0, &text), 0);
    // A null text must not reach the std::string constructor, and the copy has to be made before
    // the free.
    std::string out = text ? text : "";
    LX_MEMORY_free(text);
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

// Starts at (x, 0, 0) and runs along y, so evaluating at parameter 0 gives x back: Line(1) has
// first coordinate 1.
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
    // The transform is an entity with a tag of its own, so each Move uses up a tag. It is deleted
    // again at the end, and being made and deleted between two marks it appears in no list. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(LX_TRANSF_create_translation(&v, &tr), 0);
    LX_GEOM_transform_o_t o;
    // In place keeps the tag, which is why the next mark lists the geometry as modified and not as
    // created.
    o.mode = LX_GEOM_transform_in_place_c;
    int n = 0;
    LX_TAG_t *out = nullptr;
    ASSERT_EQ(LX_GEOM_transform_2(1, &geom, tr, &o, &n, &out), 0);
    LX_MEMORY_free(out);
    ASSERT_EQ(LX_ENTITY_delete(1, &tr), 0);
}

inline void Kill(LX_TAG_t entity) { EXPECT_EQ(LX_ENTITY_delete(1, &entity), 0); }

} // namespace statetest
