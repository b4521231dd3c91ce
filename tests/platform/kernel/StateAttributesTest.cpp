// Attribute definitions and attributes: every field kind, owner classes, rolls,
// callbacks and the re-entrancy guard.
#include "StateTestSupport.h"

#include <lithocore/lx_state_toolkit.h>

#include <cstring>

using namespace statetest;

namespace {

using StateAttrib = statetest::Session;

// Builds a definition from lists and hands back its tag. The lists are taken by value so that
// their arrays outlive the create call that points into them. A failure is recorded with EXPECT,
// since ASSERT cannot be used in a function that returns a value.
LX_TAG_t Definition(const char *name, std::vector<int> owners, std::vector<int> kinds,
                    std::vector<const char *> names, int cls = LX_ATTDEF_class_data_c)
{
    // The field count comes from the kinds alone, so `names` must hold at least as many entries,
    // in the same order. Empty kinds and names give a definition without fields.
    LX_ATTDEF_sf_t sf{name, cls, int(owners.size()), owners.data(), int(kinds.size()), kinds.data(),
                      names.data(), 0};
    LX_TAG_t d = 0;
    EXPECT_EQ(LX_ATTDEF_create_2(&sf, &d), 0);
    return d;
}

LX_TAG_t Attribute(LX_TAG_t owner, LX_TAG_t def)
{
    LX_TAG_t a = 0;
    EXPECT_EQ(LX_ATTRIB_create_empty(owner, def, &a), 0);
    return a;
}

// Copies the kernel's array into a vector and frees it here, so callers have nothing to release.
std::vector<int> Ints(LX_TAG_t a, int field)
{
    int n = -1;
    int *v = nullptr;
    EXPECT_EQ(LX_ATTRIB_ask_ints(a, field, &n, &v), 0);
    std::vector<int> out(v, v + n);
    LX_MEMORY_free(v);
    return out;
}


// One definition with a field of every kind.
const int kKinds[] = {LX_ATTRIB_field_integer_c,  LX_ATTRIB_field_real_c,    LX_ATTRIB_field_string_c,
                      LX_ATTRIB_field_vector_c,   LX_ATTRIB_field_axis_c,    LX_ATTRIB_field_pointer_c,
                      LX_ATTRIB_field_ustring_c,  LX_ATTRIB_field_direction_c};

// A field's index in the tests is its place in kKinds: 0 for the integers, 2 for the string, 6 for
// the wide string, 7 for the directions. The names below must keep that order. Call it once in a
// session, because a second definition of the same name is refused.
LX_TAG_t EveryKind()
{
    return Definition("TEST/EVERY_KIND", {LX_CLASS_curve, LX_CLASS_surf}, std::vector<int>(std::begin(kKinds), std::end(kKinds)),
                      {"ints", "reals", "text", "vectors", "axes", "pointers", "utext", "dirs"});
}

} // namespace

TEST_F(StateAttrib, DefinitionsByName)
{
    LX_TAG_t d = EveryKind();
    LX_TAG_t found = -1;
    ASSERT_EQ(LX_ATTDEF_find("TEST/EVERY_KIND", &found), 0);
    EXPECT_EQ(found, d);
    // An absent name is not an error: the call succeeds and writes 0 over the tag left by the
    // lookup before.
    ASSERT_EQ(LX_ATTDEF_find("TEST/ABSENT", &found), 0);
    EXPECT_EQ(found, 0);
    // Other owners and no fields, yet the name alone is enough for the refusal.
    int owners[] = {LX_CLASS_face};
    LX_ATTDEF_sf_t again{"TEST/EVERY_KIND", LX_ATTDEF_class_data_c, 1, owners, 0, nullptr, nullptr, 0};
    EXPECT_EQ(LX_ATTDEF_create_2(&again, &found), LX_ERROR_already_exists);
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(d, &cls), 0);
    EXPECT_EQ(cls, LX_CLASS_attdef);

    LX_ATTDEF_desc_t desc;
    ASSERT_EQ(LX_ATTDEF_ask(d, &desc), 0);
    EXPECT_STREQ(desc.name, "TEST/EVERY_KIND");
    ASSERT_EQ(desc.n_fields, 8);
    EXPECT_EQ(desc.field_types[6], LX_ATTRIB_field_ustring_c);
    EXPECT_STREQ(desc.field_names[4], "axes");
    ASSERT_EQ(desc.n_owner_types, 2);
    // Frees what the description points to, so the names and field types have to be read before
    // this.
    ASSERT_EQ(LX_ATTDEF_desc_r_f(&desc), 0);
}

TEST_F(StateAttrib, EveryFieldKindStoresAndAnswers)
{
    LX_TAG_t d = EveryKind();
    LX_TAG_t circle = Circle(1);
    LX_TAG_t a = Attribute(circle, d);

    // Every field starts empty.
    EXPECT_TRUE(Ints(a, 0).empty());
    char *text = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_string(a, 2, &text), 0);
    EXPECT_STREQ(text, "");
    LX_MEMORY_free(text);

    int ints[] = {1, 2, 3};
    double reals[] = {0.5, -2.25};
    LX_VECTOR_t vecs[] = {{{1, 2, 3}}, {{4, 5, 6}}};
    // The two triples differ in their first coordinate (0 and 1), so reading back 1 from `axis`
    // below shows that they were not swapped.
    LX_AXIS1_sf_t axes[] = {{{{0, 0, 1}}, {{1, 0, 0}}}};
    int anchor = 0;
    // The null entry counts like the other: two pointers are set and two must come back.
    void *ptrs[] = {&anchor, nullptr};
    const char16_t utext[] = u"\u00e9t\u00e9";
    ASSERT_EQ(LX_ATTRIB_set_ints(a, 0, 3, ints), 0);
    ASSERT_EQ(LX_ATTRIB_set_doubles(a, 1, 2, reals), 0);
    ASSERT_EQ(LX_ATTRIB_set_string(a, 2, "OBN"), 0);
    ASSERT_EQ(LX_ATTRIB_set_vectors(a, 3, 2, vecs), 0);
    ASSERT_EQ(LX_ATTRIB_set_axes(a, 4, 1, axes), 0);
    ASSERT_EQ(LX_ATTRIB_set_pointers(a, 5, 2, ptrs), 0);
    ASSERT_EQ(LX_ATTRIB_set_ustring(a, 6, utext), 0);

    EXPECT_EQ(Ints(a, 0), (std::vector<int>{1, 2, 3}));
    int v = 0;
    // Indices start at zero: of {1, 2, 3} index 2 gives 3, while 3 and -1 both fail.
    ASSERT_EQ(LX_ATTRIB_ask_nth_int(a, 0, 2, &v), 0);
    EXPECT_EQ(v, 3);
    EXPECT_NE(LX_ATTRIB_ask_nth_int(a, 0, 3, &v), 0);
    EXPECT_NE(LX_ATTRIB_ask_nth_int(a, 0, -1, &v), 0);
    int n = 0;
    double *r = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_named_doubles(a, "reals", &n, &r), 0);
    ASSERT_EQ(n, 2);
    // Exact comparison is right here, as -2.25 has an exact binary form and is only stored and
    // returned.
    EXPECT_EQ(r[1], -2.25);
    LX_MEMORY_free(r);
    ASSERT_EQ(LX_ATTRIB_ask_named_string(a, "text", &text), 0);
    EXPECT_STREQ(text, "OBN");
    LX_MEMORY_free(text);
    LX_VECTOR_t *vo = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_vectors(a, 3, &n, &vo), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(vo[1].coord[2], 6);
    LX_MEMORY_free(vo);
    LX_AXIS1_sf_t *ao = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_axes(a, 4, &n, &ao), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(ao[0].axis.coord[0], 1);
    LX_MEMORY_free(ao);
    void **po = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_named_pointers(a, "pointers", &n, &po), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(po[0], &anchor);
    LX_MEMORY_free(po);
    char16_t *uo = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_ustring(a, 6, &uo), 0);
    EXPECT_EQ(std::u16string(uo), std::u16string(utext));
    LX_MEMORY_free(uo);

    // An empty set clears; a wrong kind or index fails; named ints clear the way in.
    ASSERT_EQ(LX_ATTRIB_set_ints(a, 0, 0, nullptr), 0);
    EXPECT_TRUE(Ints(a, 0).empty());
    int *io = nullptr;
    // Field 1 exists but holds reals, which is "not allowed"; index 8, one past the last of the
    // eight fields, is a bad argument instead.
    EXPECT_EQ(LX_ATTRIB_ask_ints(a, 1, &n, &io), LX_ERROR_not_allowed);
    EXPECT_EQ(LX_ATTRIB_set_doubles(a, 0, 2, reals), LX_ERROR_not_allowed);
    EXPECT_EQ(LX_ATTRIB_ask_ints(a, 8, &n, &io), LX_ERROR_bad_argument);
    EXPECT_NE(LX_ATTRIB_ask_named_ints(a, "absent", &n, &io), 0);
    EXPECT_EQ(LX_ATTRIB_set_ints(a, 0, -1, ints), LX_ERROR_bad_argument);
    // Vector kinds share their calls.
    ASSERT_EQ(LX_ATTRIB_set_vectors(a, 7, 1, vecs), 0);
}

TEST_F(StateAttrib, OwnerClassesWithSubclasses)
{
    // Neither definition has fields; they differ only in the owner class, so each refusal below
    // turns on the owner or the tag passed.
    LX_TAG_t curves = Definition("TEST/CURVES", {LX_CLASS_curve}, {}, {});
    LX_TAG_t faces = Definition("TEST/FACES", {LX_CLASS_face}, {}, {});
    LX_TAG_t circle = Circle(1), plane = Plane(0);
    LX_TAG_t a = 0;
    EXPECT_EQ(LX_ATTRIB_create_empty(circle, curves, &a), 0);
    EXPECT_EQ(LX_ATTRIB_create_empty(plane, curves, &a), LX_ERROR_not_allowed);
    EXPECT_EQ(LX_ATTRIB_create_empty(circle, faces, &a), LX_ERROR_not_allowed);
    // A live entity that is not a definition gives the wrong class, whereas tag 0 as owner is no
    // entity at all.
    EXPECT_EQ(LX_ATTRIB_create_empty(circle, circle, &a), LX_ERROR_wrong_class);
    EXPECT_EQ(LX_ATTRIB_create_empty(0, curves, &a), LX_ERROR_not_entity);

    // Several of one definition: oldest first.
    LX_TAG_t b = Attribute(circle, curves);
    LX_TAG_t first = 0;
    ASSERT_EQ(LX_ENTITY_ask_first_attrib(circle, curves, &first), 0);
    // Age is read from the tags: the attribute made first has the lower one.
    EXPECT_LT(first, b);
    EXPECT_EQ(AttribsOf(circle).size(), 2u);
    LX_TAG_t owner = 0;
    ASSERT_EQ(LX_ATTRIB_ask_owner(b, &owner), 0);
    EXPECT_EQ(owner, circle);
    // With 0 in place of a definition the call removes both attributes without being told which
    // definition they belong to.
    ASSERT_EQ(LX_ENTITY_delete_attribs(circle, 0), 0);
    EXPECT_TRUE(AttribsOf(circle).empty());
    ASSERT_EQ(LX_ENTITY_ask_first_attrib(circle, curves, &first), 0);
    EXPECT_EQ(first, 0);
}

// Two marks hold two states of one circle. At p1 `kept` holds {1} and `gone` is alive; at p2
// `kept` holds {2, 2} and a text, `gone` is deleted and `added` exists. Going to either mark must
// bring back its whole state, field data and list of attributes alike.
TEST_F(StateAttrib, DataRollsBackAndForward)
{
    LX_TAG_t d = EveryKind();
    LX_TAG_t circle = Circle(1);
    LX_TAG_t kept = Attribute(circle, d), gone = Attribute(circle, d);
    int one[] = {1};
    ASSERT_EQ(LX_ATTRIB_set_ints(kept, 0, 1, one), 0);
    // What was made up to here belongs to p1, so the lists taken with p2 report only the edits
    // between the two marks.
    LX_TAG_t p1 = Mark(partition);
    int two[] = {2, 2};
    ASSERT_EQ(LX_ATTRIB_set_ints(kept, 0, 2, two), 0);
    ASSERT_EQ(LX_ATTRIB_set_string(kept, 2, "later"), 0);
    ASSERT_EQ(LX_ENTITY_delete(1, &gone), 0);
    LX_TAG_t added = Attribute(circle, d);
    Lists lists;
    LX_TAG_t p2 = Mark(partition, &lists);
    // The owner counts as modified when only its attributes changed.
    EXPECT_EQ(lists.created, (std::vector<LX_TAG_t>{added}));
    EXPECT_EQ(lists.deleted, (std::vector<LX_TAG_t>{gone}));
    EXPECT_EQ(lists.modified, (std::vector<LX_TAG_t>{circle, kept}));

    ASSERT_EQ(Goto(p1), 0);
    EXPECT_EQ(Ints(kept, 0), (std::vector<int>{1}));
    EXPECT_EQ(AttribsOf(circle), (std::vector<LX_TAG_t>{kept, gone}));
    EXPECT_FALSE(Live(added));
    // Rolling back to p1 did not discard p2: the deleted attribute goes again and the added one
    // returns under its old tag.
    ASSERT_EQ(Goto(p2), 0);
    EXPECT_EQ(Ints(kept, 0), (std::vector<int>{2, 2}));
    EXPECT_EQ(AttribsOf(circle), (std::vector<LX_TAG_t>{kept, added}));
    char *text = nullptr;
    ASSERT_EQ(LX_ATTRIB_ask_string(kept, 2, &text), 0);
    EXPECT_STREQ(text, "later");
    LX_MEMORY_free(text);
    // Definitions are never rolled back.
    LX_TAG_t found = 0;
    ASSERT_EQ(Goto(p1), 0);
    ASSERT_EQ(LX_ATTDEF_find("TEST/EVERY_KIND", &found), 0);
    EXPECT_EQ(found, d);
}

namespace {

// One callback as it was heard: a letter for the event and the first and fourth arguments. The
// defaulted comparison lets whole vectors of these be compared at once.
struct Heard {
    char event;
    int first, fourth;
    bool operator==(const Heard &) const = default;
};
std::vector<Heard> g_heard;
// Both start at -1, so a callback that never ran cannot be taken for a call that returned 0.
int g_reentry = -1, g_rollInside = -1;
LX_TAG_t g_mark = 0;

// Runs inside LX_ENTITY_delete. It only stores what it was given and what its own calls returned,
// and the test judges those once the deletion is over.
void OnDelete(int entity, int, int, int other, int, void *)
{
    g_heard.push_back({'d', entity, other});
    // A callback may ask, never change: neither by a call nor by a roll.
    LX_TAG_t t = 0;
    g_reentry = LX_APPITEM_create(nullptr, &t);
    LX_PMARK_goto_o_t o;
    LX_PMARK_lists_t l{};
    g_rollInside = LX_PMARK_goto_2(g_mark, &o, &l);
    LX_LOGICAL_t live = 0;
    LX_ENTITY_is(entity, &live);
}

} // namespace

// The same deletion is done twice, first with the callback registered but its flag off, then with
// the flag on. Only the second may be heard.
TEST_F(StateAttrib, DeleteCallbacksAndReentry)
{
    LX_TAG_t d = Definition("TEST/TRACKED", {LX_CLASS_curve}, {}, {}, LX_ATTDEF_class_tracked_c);
    LX_ATTDEF_callbacks_t cb{};
    cb.delete_fn = OnDelete;
    LX_ATTDEF_register_cb_o_t ro;
    ro.registration = LX_ATTDEF_cb_replace_c;
    ASSERT_EQ(LX_ATTDEF_register_cb(d, &cb, &ro), 0);
    LX_TAG_t quiet = Circle(1), loud = Circle(2);
    Attribute(quiet, d);
    Attribute(loud, d);
    // The record is global and outlives a test, so it is emptied before anything is expected of
    // it.
    g_heard.clear();
    ASSERT_EQ(LX_ENTITY_delete(1, &quiet), 0); // flags are off after registration
    EXPECT_TRUE(g_heard.empty());

    LX_ATTDEF_callback_flags_t flags{};
    flags.delete_ = 1;
    // Set after both attributes were made, so the flag acts through the definition on attributes
    // that already exist.
    ASSERT_EQ(LX_ATTDEF_set_callback_flags(d, &flags), 0);
    LX_TAG_t highest = 0, after = 0;
    // Gives the callback a real mark to roll to, so that its refusal comes from re-entrancy and
    // not from a bad tag. It must be set before the deletion.
    g_mark = Mark(partition);
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);
    ASSERT_EQ(LX_ENTITY_delete(1, &loud), 0);
    EXPECT_EQ(g_heard, (std::vector<Heard>{{'d', loud, 0}}));
    EXPECT_EQ(g_reentry, LX_ERROR_reentrant);
    EXPECT_EQ(g_rollInside, LX_ERROR_reentrant);
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&after), 0);
    // The refused creation used a tag but left no entity.
    EXPECT_FALSE(Live(after));
    EXPECT_FALSE(Live(loud));
}

TEST_F(StateAttrib, ReportsConvertAndFreeCleanly)
{
    LX_TAG_t report = 0;
    ASSERT_EQ(lxs::ReportCreate("face change", &report), 0);
    ASSERT_EQ(lxs::ReportAddIntLists(report, 7, {1, 2}, {3}), 0);
    // The value 1 << 40 does not fit in 32 bits, so it comes back whole only if the wide list
    // stays 64-bit throughout.
    ASSERT_EQ(lxs::ReportAddNestedLists(report, 9, {{int64_t(1) << 40}}, {{4, 5}, {}}, {{6}}), 0);
    LX_REPORT_r_s r{};
    ASSERT_EQ(LX_REPORT_ask(report, &r), 0);
    EXPECT_STREQ(r.name, "face change");
    ASSERT_EQ(r.n_records, 2);
    ASSERT_EQ(r.records[0].type, LX_REPORT_record_int_lists_c);
    // The record's data is untyped and its `type` says which struct to cast to, hence the
    // assertion on the type just before.
    auto *a = static_cast<LX_REPORT_int_lists_t *>(r.records[0].data);
    EXPECT_EQ(a->value, 7);
    ASSERT_EQ(a->n_a, 2);
    EXPECT_EQ(a->a[1], 2);
    ASSERT_EQ(a->n_b, 1);
    auto *b = static_cast<LX_REPORT_nested_lists_t *>(r.records[1].data);
    EXPECT_EQ(b->value, 9);
    ASSERT_EQ(b->n_wide, 1);
    EXPECT_EQ(b->wide[0].values[0], int64_t(1) << 40);
    ASSERT_EQ(b->n_lists_a, 2);
    EXPECT_EQ(b->lists_a[0].values[1], 5);
    // An empty inner list keeps its place: {{4, 5}, {}} answers as two lists, the second of length
    // 0.
    EXPECT_EQ(b->lists_a[1].n, 0);
    EXPECT_EQ(b->lists_b[0].values[0], 6);
    ASSERT_EQ(LX_REPORT_r_f(&r), 0);
    EXPECT_EQ(r.records, nullptr);

    // Clearing drops the records but keeps the report, which can still be asked and then answers
    // with none.
    ASSERT_EQ(LX_REPORT_clear(report), 0);
    ASSERT_EQ(LX_REPORT_ask(report, &r), 0);
    EXPECT_EQ(r.n_records, 0);
    ASSERT_EQ(LX_REPORT_r_f(&r), 0);
    // Reports are session-level: a roll does not touch them.
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(report, &cls), 0);
    EXPECT_EQ(cls, LX_CLASS_report);
    // The partition is a live entity of another class, so the error is about its class and not
    // about a missing entity.
    EXPECT_EQ(LX_REPORT_ask(partition, &r), LX_ERROR_wrong_class);
}
