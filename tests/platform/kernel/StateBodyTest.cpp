// State on real bodies: every kind of change this side makes rolls back and
// forward exactly; body copies and deletions carry attributes, groups, items
// and payloads; part files round trip every kind of body in every form.
#include "StateTestSupport.h"

#include <lithocore/lx_state_toolkit.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <unistd.h>

using namespace statetest;

namespace {

using StateBody = statetest::Session;

// A toolkit payload for the tests: a list of tags it follows through copies
// and writes as identifiers.
struct TestPayload : lxs::Payload {
    // A 0 in this list stands for a reference that found no counterpart in a copied body.
    std::vector<int> tags;
    std::string note;
    // The note goes first, then each tag as a number after one space. ReadPayload splits on white
    // space, so the note has to be a single word for the round trip to hold.
    std::string Write(const lxs::TagToIdent &toIdent) const override
    {
        std::string out = note;
        for (int t : tags)
            out += " " + std::to_string(toIdent(t));
        return out;
    }
    std::shared_ptr<const lxs::Payload> OnCopy(const std::map<int, int> &map) const override
    {
        auto copy = std::make_shared<TestPayload>(*this);
        // A tag that the map lacks becomes 0, so the copy never keeps a reference into the
        // original body.
        for (int &t : copy->tags)
            t = map.count(t) ? map.at(t) : 0;
        // The suffix makes a copied payload tell itself apart: "pay" reads "pay+copy" after one
        // copy.
        copy->note += "+copy";
        return copy;
    }
    // Only the number of tags counts here, so one tag exchanged for another gives the same digest:
    // note "v1" with one tag is "v1/1".
    std::string Digest() const override { return note + "/" + std::to_string(tags.size()); }
};

// Reverses TestPayload::Write: the first word is the note, and each number after it is an
// identifier that toTag turns into a tag of the body being read.
std::shared_ptr<const lxs::Payload> ReadPayload(const std::string &bytes, const lxs::IdentToTag &toTag)
{
    auto p = std::make_shared<TestPayload>();
    std::istringstream in(bytes);
    in >> p->note;
    int ident = 0;
    // Stops at the end of the text or at the first word that is not a number; a note with nothing
    // after it gives an empty tag list.
    while (in >> ident)
        p->tags.push_back(toTag(ident));
    return p;
}

// Writes the payload with tags left as they are, so a test can compare against the tags it holds.
// A failed call and a body without a payload both give an empty string.
std::string PayloadOf(LX_TAG_t body)
{
    std::shared_ptr<const lxs::Payload> p;
    if (lxs::GetBodyPayload(body, &p) != 0 || !p)
        return "";
    return p->Write([](int t) { return t; });
}



// The tests rely on this shape: three faces, and two ring edges without vertices.
LX_TAG_t Cylinder(double r = 1, double h = 2)
{
    LX_AXIS2_sf_t basis = Basis(0, 0, 0);
    LX_TAG_t body = 0;
    EXPECT_EQ(LX_BODY_create_solid_cyl(r, h, &basis, &body), 0);
    return body;
}

// A wire of two edges, one over 0 to 1 and one over 0 to 2; the tests index both through Edges.
LX_TAG_t Wire()
{
    LX_TAG_t lines[] = {Line(0), Line(1)};
    LX_INTERVAL_t iv[] = {{{0, 1}}, {{0, 2}}};
    LX_CURVE_make_wire_body_o_t o;
    LX_TAG_t body = 0;
    EXPECT_EQ(LX_CURVE_make_wire_body_2(2, lines, iv, &o, &body, nullptr, nullptr, nullptr), 0);
    LX_ENTITY_delete(2, lines);
    return body;
}

// One cubic span over 0 to 1: four poles of three coordinates, and knot multiplicities 4 + 4 = 8,
// which is the pole count plus the degree plus one. The two must stay in step if poles are added.
LX_TAG_t BCurve()
{
    double poles[] = {0, 0, 0, 1, 2, 0, 3, 2, 1, 4, 0, 0};
    int mult[] = {4, 4};
    double knots[] = {0, 1};
    LX_BCURVE_sf_t bc{3, 4, 3, 0, poles, 0, 2, mult, knots, 0, 0};
    LX_TAG_t b = 0;
    EXPECT_EQ(LX_BCURVE_create(&bc, &b), 0);
    return b;
}

// Hands back the body, and through carried the ellipse if the caller wants to label it. The
// b-curve's tag is not handed out.
LX_TAG_t Minimum(LX_TAG_t *carried = nullptr)
{
    LX_POINT_sf_t sf{{{1, 2, 3}}};
    LX_TAG_t point = 0, body = 0;
    EXPECT_EQ(LX_POINT_create(&sf, &point), 0);
    EXPECT_EQ(LX_POINT_make_minimum_body(point, &body), 0);
    // A carrier of loose geometry: an ellipse as construction geometry.
    LX_ELLIPSE_sf_t e{Basis(0, 0, 0), 2, 1};
    LX_TAG_t ellipse = 0;
    EXPECT_EQ(LX_ELLIPSE_create(&e, &ellipse), 0);
    EXPECT_EQ(LX_PART_add_geoms(body, 1, &ellipse), 0);
    // And a b-curve, whose record is its own free-form data.
    LX_TAG_t bcurve = BCurve();
    EXPECT_EQ(LX_PART_add_geoms(body, 1, &bcurve), 0);
    if (carried)
        *carried = ellipse;
    return body;
}

LX_TAG_t Sheet()
{
    LX_TAG_t body = 0;
    EXPECT_EQ(LXT_sheet_rectangle(2, 3, 0, &body), 0);
    return body;
}

// Finds the definition or makes it on first use, so repeated calls in one session share one
// definition. A missing name is not an error for the find: it succeeds and leaves the tag 0.
LX_TAG_t Definition(const char *name)
{
    LX_TAG_t d = 0;
    EXPECT_EQ(LX_ATTDEF_find(name, &d), 0);
    if (d)
        return d;
    // Every class that a test passes to Label is in this list. Joint and plate items are not, and
    // the tests make such items without labelling them.
    int owners[] = {LX_CLASS_curve, LX_CLASS_edge, LX_CLASS_face, LX_CLASS_vertex, LX_CLASS_body, LX_CLASS_group,
                    LX_CLASS_kwm_feature};
    // The order fixes the field numbers used throughout: 0 for integers, 1 for the string, 2 for
    // pointers.
    int kinds[] = {LX_ATTRIB_field_integer_c, LX_ATTRIB_field_string_c, LX_ATTRIB_field_pointer_c};
    const char *names[] = {"integers", "strings", "ZEMObject"};
    // The 7 and the 3 are the lengths of owners and of kinds and names; they have to change with
    // those arrays.
    LX_ATTDEF_sf_t sf{name, LX_ATTDEF_class_data_c, 7, owners, 3, kinds, names, 0};
    EXPECT_EQ(LX_ATTDEF_create_2(&sf, &d), 0);
    return d;
}

// Fills all three fields, so each label exercises integers, a string and a pointer. With the
// default argument the pointer field is still set, to one null pointer.
LX_TAG_t Label(LX_TAG_t owner, int value, void *pointer = nullptr)
{
    LX_TAG_t a = 0;
    EXPECT_EQ(LX_ATTRIB_create_empty(owner, Definition("TEST/LABEL"), &a), 0);
    EXPECT_EQ(LX_ATTRIB_set_ints(a, 0, 1, &value), 0);
    EXPECT_EQ(LX_ATTRIB_set_string(a, 1, "label"), 0);
    EXPECT_EQ(LX_ATTRIB_set_pointers(a, 2, 1, &pointer), 0);
    return a;
}

// Member order matters to callers: the copy test compares the members as an ordered list.
LX_TAG_t MakeGroup(LX_TAG_t body, std::vector<LX_TAG_t> members)
{
    LX_GROUP_create_o_t o;
    LX_TAG_t g = 0;
    EXPECT_EQ(LX_GROUP_create_from_entities(body, int(members.size()), members.data(), &o, &g), 0);
    return g;
}


// Joins both descriptions of the partition into one text, which the rollback tests compare as a
// whole to decide that two states are equal.
std::string Full(LX_TAG_t partition) { return Described(partition) + Describe(partition); }

} // namespace

// The changes run in order on one growing history, and later ones build on earlier ones: "delete
// the copy" needs the copy made just before it, and the body has to last until "delete the body".
TEST_F(StateBody, EveryChangeRollsBackAndForward)
{
    lxs::SetPayloadReader(ReadPayload);
    LX_TAG_t body = Cylinder();
    std::vector<LX_TAG_t> faces = Faces(body);
    // The changes below index faces 0 to 2.
    ASSERT_EQ(faces.size(), 3u);
    LX_TAG_t a = Label(faces[0], 1);
    LX_TAG_t group = MakeGroup(body, {faces[0], faces[1]});
    LX_TAG_t item = 0;
    ASSERT_EQ(lxs::MakeItem(body, LX_CLASS_kwm_feature, {faces[2]}, &item), 0);
    LX_TAG_t copy = 0;

    struct Change {
        const char *name;
        // The lambdas capture by reference, so a tag written by one change, such as copy, is seen
        // by the next. A failed ASSERT inside a lambda leaves only that lambda; the loop goes on
        // to its checks.
        std::function<void()> apply;
    } changes[] = {
        {"set a field", [&] { int v[] = {5, 6}; ASSERT_EQ(LX_ATTRIB_set_ints(a, 0, 2, v), 0); }},
        {"add an attribute", [&] { Label(faces[1], 2); }},
        {"delete an attribute", [&] { ASSERT_EQ(LX_ENTITY_delete(1, &a), 0); }},
        {"attribute on an item", [&] { Label(item, 3); }},
        {"remove a member", [&] { int n = 0; ASSERT_EQ(LX_GROUP_remove_entities(group, 1, &faces[0], &n), 0); }},
        {"add a member", [&] { ASSERT_EQ(LX_GROUP_add_entities(group, 1, &faces[2]), 0); }},
        {"make a group", [&] { MakeGroup(body, {faces[2]}); }},
        {"delete a group", [&] { ASSERT_EQ(LX_ENTITY_delete(1, &group), 0); }},
        {"replace the payload", [&] {
             auto p = std::make_shared<TestPayload>();
             p->note = "v1";
             // The payload refers to a face of its own body, so the later body copy has a tag to
             // translate.
             p->tags = {faces[0]};
             ASSERT_EQ(lxs::SetBodyPayload(body, p), 0);
         }},
        {"copy the body", [&] { ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0); }},
        {"delete the copy", [&] { ASSERT_EQ(LX_ENTITY_delete(1, &copy), 0); }},
        {"make an item", [&] { LX_TAG_t i2 = 0; ASSERT_EQ(lxs::MakeItem(body, LX_CLASS_kwm_plate, {faces[1]}, &i2), 0); }},
        {"make a minimum body", [&] { Minimum(); }},
        {"add construction geometry", [&] {
             LX_TAG_t c = Circle(4);
             ASSERT_EQ(LX_PART_add_geoms(body, 1, &c), 0);
         }},
        {"remove construction geometry", [&] {
             int n = 0;
             LX_TAG_t *g = nullptr;
             ASSERT_EQ(LX_PART_ask_geoms(body, &n, &g), 0);
             // Exactly the circle added by the previous change; the two entries belong together
             // and in this order.
             ASSERT_EQ(n, 1);
             int removed = 0;
             ASSERT_EQ(LX_PART_remove_geoms(body, 1, g, &removed), 0);
             EXPECT_EQ(removed, 1);
             LX_MEMORY_free(g);
         }},
        {"move free geometry", [&] { Move(Plane(1), 1, 2, 3); }},
        {"add a knot", [&] {
             LX_TAG_t b = BCurve();
             // A mark between creation and change makes the knot insertion alter a curve that a
             // mark already knows, instead of being part of its creation. The mark is deleted
             // again, so one roll between the outer marks has to cover both steps.
             LX_TAG_t m = Mark(partition);
             ASSERT_EQ(LX_BCURVE_add_knot(b, 0.5), 0);
             LX_PMARK_delete(1, &m, nullptr, nullptr);
         }},
        {"make a wire", [&] { Wire(); }},
        {"make a sheet", [&] { Sheet(); }},
        {"delete the body", [&] { ASSERT_EQ(LX_ENTITY_delete(1, &body), 0); }},
        {"receive a part", [&] {
             // Sends a labelled wire out and back within the session, so this change adds two wire
             // bodies: the original and the received one.
             LX_TAG_t w = Wire();
             Label(w, 9);
             LX_MEMORY_block_s block{};
             ASSERT_EQ(LX_PART_transmit_b(1, &w, nullptr, &block), 0);
             int n = 0;
             LX_TAG_t *parts = nullptr;
             ASSERT_EQ(LX_PART_receive_b(&block, nullptr, &n, &parts), 0);
             LX_MEMORY_block_f(&block);
             LX_MEMORY_free(parts);
         }},
    };
    // For each change, the mark set after it and the full text of the state at that mark.
    std::vector<std::pair<LX_TAG_t, std::string>> marks;
    for (const Change &c : changes) {
        SCOPED_TRACE(c.name);
        std::string before = Full(partition);
        LX_TAG_t m1 = Mark(partition);
        c.apply();
        std::string after = Full(partition);
        // Without this, a change that did nothing, or that the description does not show, would
        // pass the two comparisons below unnoticed.
        EXPECT_NE(after, before);
        LX_TAG_t m2 = Mark(partition);
        ASSERT_EQ(Goto(m1), 0);
        EXPECT_EQ(Full(partition), before);
        // Rolling forward again leaves the partition in the changed state, so the next change
        // stacks on this one and the tags held above refer to live entities again.
        ASSERT_EQ(Goto(m2), 0);
        EXPECT_EQ(Full(partition), after);
        marks.emplace_back(m2, after);
    }
    // Across the whole history and onto another branch: back to the first state,
    // a different change there, then forward to the last state.
    ASSERT_EQ(Goto(marks.front().first), 0);
    EXPECT_EQ(Full(partition), marks.front().second);
    // Work done at the first mark, with no mark of its own, starts a branch beside the recorded
    // history.
    LX_TAG_t other = Cylinder(3, 1);
    Label(Faces(other)[0], 11);
    // Visits the marks from last to first: 21 changes give i from 20 down to 0. The first step
    // leaps from the branch to the end of the history, the rest go back one change at a time.
    for (size_t i = marks.size(); i-- > 0;) {
        ASSERT_EQ(Goto(marks[i].first), 0);
        EXPECT_EQ(Full(partition), marks[i].second) << i;
    }
    // The cylinder existed only on the branch, so leaving the branch removed it.
    EXPECT_FALSE(Live(other));
}

TEST_F(StateBody, IdentifiersTakenLeaveTheBodysValueAndRollBackWithTheMark)
{
    // An attribute takes the next identifier of its face's body: the body's value (its lists, as a
    // mark keeps them) stays, so no roll lists it; the mark sets the counter back.
    LX_TAG_t body = Cylinder();
    std::vector<LX_TAG_t> faces = Faces(body);
    LX_TAG_t m1 = Mark(partition);
    const std::string before = Full(partition);
    int first = 0, again = 0;
    ASSERT_EQ(LX_ENTITY_ask_identifier(Label(faces[0], 1), &first), 0);
    LX_TAG_t second = Label(faces[1], 2);
    int next = 0;
    ASSERT_EQ(LX_ENTITY_ask_identifier(second, &next), 0);
    // Two labels in a row take consecutive identifiers although they sit on different faces,
    // because the counter is the body's. If the first got 40, this one gets 41.
    EXPECT_EQ(next, first + 1);
    Lists lists;
    LX_TAG_t m2 = Mark(partition, &lists);
    const std::string after = Full(partition);
    EXPECT_EQ(std::count(lists.modified.begin(), lists.modified.end(), body), 0);
    EXPECT_EQ(std::count(lists.created.begin(), lists.created.end(), second), 1);
    ASSERT_EQ(Goto(m1, &lists), 0);
    EXPECT_EQ(Full(partition), before);
    EXPECT_EQ(std::count(lists.modified.begin(), lists.modified.end(), body), 0);
    ASSERT_EQ(LX_ENTITY_ask_identifier(Label(faces[2], 3), &again), 0);
    // Back at the first mark the counter is back too: with 40 and 41 handed out after it, the next
    // label gets 40 again.
    EXPECT_EQ(again, first);
    // Forward across the branch: the counter as the later mark had it.
    ASSERT_EQ(Goto(m2), 0);
    EXPECT_EQ(Full(partition), after);
    ASSERT_EQ(LX_ENTITY_ask_identifier(Label(faces[2], 4), &again), 0);
    // At the later mark 40 and 41 are both in use, so the next label gets 42. The label made on
    // the branch does not count.
    EXPECT_EQ(again, next + 1);
}

TEST_F(StateBody, MarkListsFilterTopologyByClass)
{
    LX_TAG_t p0 = Mark(partition);
    LX_TAG_t body = Cylinder();
    Lists faces, edges, all;
    LX_TAG_t p1 = Mark(partition, &faces, {LX_CLASS_face});
    // Compares whole lists, so the created faces must also come in the order in which Faces gives
    // them.
    EXPECT_EQ(faces.created, Faces(body));
    ASSERT_EQ(Goto(p0, &edges, {LX_CLASS_edge, LX_CLASS_vertex}), 0);
    EXPECT_EQ(edges.deleted.size(), 2u); // the cylinder's two ring edges, no vertices
    // Body, three faces and two edges make six entities, so the bound below is only passed if
    // further classes are listed as well.
    ASSERT_EQ(Goto(p1, &all), 0);
    // An empty filter keeps every class: body, topology and geometry.
    EXPECT_GT(all.created.size(), 10u);
    EXPECT_TRUE(std::count(all.created.begin(), all.created.end(), body));
}

TEST_F(StateBody, CopyCarriesStateAndDeleteTakesIt)
{
    lxs::SetPayloadReader(ReadPayload);
    LX_TAG_t body = Cylinder();
    std::vector<LX_TAG_t> faces = Faces(body);
    Label(faces[1], 4);
    Label(body, 5);
    // The faces are given out of their natural order, so that a copy which sorted its members
    // would be noticed.
    LX_TAG_t group = MakeGroup(body, {faces[1], faces[0]});
    Label(group, 6);
    LX_TAG_t item = 0;
    ASSERT_EQ(lxs::MakeItem(body, LX_CLASS_kwm_joint, {faces[2]}, &item), 0);
    auto p = std::make_shared<TestPayload>();
    p->note = "pay";
    p->tags = {faces[2]};
    ASSERT_EQ(lxs::SetBodyPayload(body, p), 0);

    LX_TAG_t copy = 0;
    ASSERT_EQ(LX_ENTITY_copy(body, &copy), 0);
    std::vector<LX_TAG_t> cfaces = Faces(copy);
    ASSERT_EQ(cfaces.size(), 3u);
    int n = 0;
    LX_TAG_t *groups = nullptr;
    ASSERT_EQ(LX_PART_ask_groups(copy, &n, &groups), 0);
    // Items are listed among the groups, in the order they were made: the group first, then the
    // joint.
    ASSERT_EQ(n, 2);
    LX_TAG_t cgroup = groups[0], citem = groups[1];
    LX_MEMORY_free(groups);
    EXPECT_EQ(Members(cgroup), (std::vector<LX_TAG_t>{cfaces[1], cfaces[0]}));
    EXPECT_EQ(Members(citem), (std::vector<LX_TAG_t>{cfaces[2]}));
    int cls = 0;
    ASSERT_EQ(LX_ENTITY_ask_class(citem, &cls), 0);
    EXPECT_EQ(cls, LX_CLASS_kwm_joint);
    // Face, body and group, each with its copy: the copy has its own tag but keeps the identifier,
    // and the same goes for its label.
    for (auto [o, c] : {std::pair{faces[1], cfaces[1]}, {body, copy}, {group, cgroup}}) {
        int io = 0, ic = 0;
        LX_ENTITY_ask_identifier(o, &io);
        LX_ENTITY_ask_identifier(c, &ic);
        EXPECT_EQ(io, ic);
        LX_TAG_t ao = 0, ac = 0;
        ASSERT_EQ(LX_ENTITY_ask_first_attrib(o, Definition("TEST/LABEL"), &ao), 0);
        ASSERT_EQ(LX_ENTITY_ask_first_attrib(c, Definition("TEST/LABEL"), &ac), 0);
        ASSERT_NE(ac, 0);
        EXPECT_NE(ac, ao);
        LX_ENTITY_ask_identifier(ao, &io);
        LX_ENTITY_ask_identifier(ac, &ic);
        EXPECT_EQ(io, ic);
    }
    // The payload pointed at face 2 of the original and now points at face 2 of the copy.
    EXPECT_EQ(PayloadOf(copy), "pay+copy " + std::to_string(cfaces[2]));

    // Deleting a group takes its attributes; its members stay.
    LX_TAG_t ga = 0;
    ASSERT_EQ(LX_ENTITY_ask_first_attrib(group, Definition("TEST/LABEL"), &ga), 0);
    ASSERT_EQ(LX_ENTITY_delete(1, &group), 0);
    EXPECT_FALSE(Live(ga));
    EXPECT_TRUE(Live(faces[1]));
    n = 0;
    ASSERT_EQ(LX_ENTITY_ask_owning_groups(faces[1], &n, &groups), 0);
    // The only other group on this body is the item, and it holds face 2, not face 1.
    EXPECT_EQ(n, 0);
    // A face cannot be deleted on its own; nothing goes.
    LX_TAG_t both[] = {item, faces[0]};
    EXPECT_EQ(LX_ENTITY_delete(2, both), LX_ERROR_wrong_class);
    EXPECT_TRUE(Live(item));
    // Deleting the body takes every attribute, group and item of it.
    int nAll = 0;
    LX_TAG_t *all = nullptr;
    ASSERT_EQ(LX_PART_ask_all_attribs(body, 0, &nAll, &all), 0);
    std::vector<LX_TAG_t> attribs;
    Take(nAll, all, attribs);
    // The labels on the face and on the body are left; the group's went with the group.
    EXPECT_EQ(attribs.size(), 2u);
    ASSERT_EQ(LX_ENTITY_delete(1, &body), 0);
    for (LX_TAG_t t : attribs)
        EXPECT_FALSE(Live(t));
    EXPECT_FALSE(Live(item));
    // The copy's item belongs to the copy and outlives the original body.
    EXPECT_TRUE(Live(citem));
}

namespace {

// The process number keeps test runs that go on at the same time from sharing files.
std::string TempKey(const std::string &name)
{
    const char *dir = std::getenv("TMPDIR");
    return std::string(dir ? dir : "/tmp") + "/lxstate_body_" + std::to_string(::getpid()) + "_" + name;
}

// Transmits the parts to text in memory: equal texts mean equal parts by identifier.
std::string Text(const std::vector<LX_TAG_t> &parts)
{
    // Each call uses this same key, so the text is read back straight after the transmit.
    std::string key = "zem_part_data:compare";
    LX_PART_transmit_o_t o;
    EXPECT_EQ(LX_PART_transmit(int(parts.size()), parts.data(), key.c_str(), &o), 0);
    std::string bytes;
    EXPECT_EQ(lxs::AskPartData(key, &bytes), 0);
    return bytes;
}

// The partition a body lives in differs between an original and its received copy.
std::string WithoutPartition(std::string text)
{
    for (size_t at = text.find(" partition="); at != std::string::npos; at = text.find(" partition=", at)) {
        // The search starts after the leading space, so "a partition=5 b" becomes "a b". With no
        // space or line end after the value, the erase runs to the end of the text.
        size_t end = text.find_first_of(" \n", at + 1);
        text.erase(at, end - at);
    }
    return text;
}

} // namespace

TEST_F(StateBody, PartFilesRoundTripEveryFormAndBody)
{
    lxs::SetPayloadReader(ReadPayload);
    // Its address is a real, non-null pointer to store, which gives the later check of the empty
    // pointer field something to lose.
    int anchor = 0;
    LX_TAG_t solid = Cylinder(1.5, 3);
    std::vector<LX_TAG_t> faces = Faces(solid);
    Label(faces[0], 1, &anchor);
    MakeGroup(solid, {faces[2], faces[0]});
    LX_TAG_t item = 0;
    ASSERT_EQ(lxs::MakeItem(solid, LX_CLASS_kwm_feature, {faces[1]}, &item), 0);
    Label(item, 2);
    auto p = std::make_shared<TestPayload>();
    p->note = "data";
    // A face and an item, so identifiers of both topology and groups have to be turned back into
    // tags.
    p->tags = {faces[1], item};
    ASSERT_EQ(lxs::SetBodyPayload(solid, p), 0);
    LX_TAG_t wire = Wire();
    Label(Edges(wire)[1], 3);
    LX_TAG_t ellipse = 0;
    LX_TAG_t minimum = Minimum(&ellipse);
    Label(ellipse, 4);
    LX_TAG_t sheet = Sheet();
    MakeGroup(sheet, {Faces(sheet)[0], Edges(sheet)[2]});
    Label(Edges(sheet)[1], 8);
    std::vector<LX_TAG_t> parts = {solid, wire, minimum, sheet};
    std::string original = Text(parts);

    // Names with an extension in either case, bare names that get one from the format, and a null
    // key for the transmit into memory.
    struct Target {
        const char *key;
        int format;
    } targets[] = {{"a.q_t", LX_transmit_format_text_c},     {"b.Q_T", LX_transmit_format_text_c},
                   {"c.q_b", LX_transmit_format_binary_c},   {"d.qrk_bin", LX_transmit_format_binary_c},
                   {"bare_text", LX_transmit_format_text_c}, {"bare_binary", LX_transmit_format_binary_c},
                   {nullptr, LX_transmit_format_binary_c}};
    for (const Target &t : targets) {
        SCOPED_TRACE(t.key ? t.key : "memory");
        LX_TAG_t target = 0;
        ASSERT_EQ(LX_PARTITION_create_empty(&target), 0);
        int n = 0;
        LX_TAG_t *got = nullptr;
        LX_PART_transmit_o_t to;
        to.transmit_format = t.format;
        LX_PART_receive_o_t ro; // text by default: the format comes from the file
        if (t.key) {
            std::string key = TempKey(t.key);
            ASSERT_EQ(LX_PART_transmit(int(parts.size()), parts.data(), key.c_str(), &to), 0);
            ASSERT_EQ(LX_PARTITION_set_current(target), 0);
            ASSERT_EQ(LX_PART_receive(key.c_str(), &ro, &n, &got), 0);
            std::string file = key;
            // A bare name is written and received without an extension, but the file on disk has
            // one. Removing it by its full name checks that as well as cleaning up.
            if (std::string(t.key).find('.') == std::string::npos)
                file += t.format == LX_transmit_format_text_c ? ".q_t" : ".q_b";
            EXPECT_EQ(std::remove(file.c_str()), 0) << file;
        } else {
            LX_MEMORY_block_s block{};
            ASSERT_EQ(LX_PART_transmit_b(int(parts.size()), parts.data(), &to, &block), 0);
            // The caller's own chain of two pieces, as the snapshot reader builds one.
            std::string bytes;
            for (LX_MEMORY_block_s *b = &block; b; b = b->next)
                bytes.append(b->bytes, size_t(b->n_bytes));
            LX_MEMORY_block_f(&block);
            // An odd length leaves the larger part to the second piece: 101 bytes split into 50
            // and 51. Both pieces point into bytes, which therefore has to outlive the receive.
            size_t half = bytes.size() / 2;
            LX_MEMORY_block_s second{int(bytes.size() - half), bytes.data() + half, nullptr};
            LX_MEMORY_block_s first{int(half), bytes.data(), &second};
            ASSERT_EQ(LX_PARTITION_set_current(target), 0);
            ASSERT_EQ(LX_PART_receive_b(&first, nullptr, &n, &got), 0);
        }
        std::vector<LX_TAG_t> received;
        Take(n, got, received);
        ASSERT_EQ(received.size(), parts.size());
        EXPECT_EQ(Text(received), original);
        for (size_t i = 0; i < parts.size(); ++i)
            EXPECT_EQ(WithoutPartition(Described(received[i], true)), WithoutPartition(Described(parts[i], true)));
        for (LX_TAG_t r : received) {
            LX_TAG_t p = 0;
            ASSERT_EQ(LX_ENTITY_ask_partition(r, &p), 0);
            EXPECT_EQ(p, target);
            // The sheet was the last of the originals to be made, so a higher tag shows a new
            // body.
            EXPECT_GT(r, sheet);
        }
        // Every entity is found again by its identifier and class.
        std::vector<LX_TAG_t> rfaces = Faces(received[0]);
        for (size_t i = 0; i < faces.size(); ++i) {
            int ident = 0;
            LX_ENTITY_ask_identifier(faces[i], &ident);
            LX_TAG_t found = 0;
            ASSERT_EQ(LX_PART_find_entity_by_ident(received[0], LX_CLASS_face, ident, &found), 0);
            EXPECT_EQ(found, rfaces[i]);
        }
        int ident = 0;
        LX_ENTITY_ask_identifier(item, &ident);
        LX_TAG_t found = 0;
        // The item is asked for by the group class although its own class is a feature.
        ASSERT_EQ(LX_PART_find_entity_by_ident(received[0], LX_CLASS_group, ident, &found), 0);
        EXPECT_NE(found, 0);
        // Pointer fields come back empty; the definition is the existing one.
        LX_TAG_t a = 0;
        ASSERT_EQ(LX_ENTITY_ask_first_attrib(rfaces[0], Definition("TEST/LABEL"), &a), 0);
        ASSERT_NE(a, 0);
        // Starts at -1 so that the 0 expected below has to come from the call.
        int np = -1;
        void **ptrs = nullptr;
        ASSERT_EQ(LX_ATTRIB_ask_pointers(a, 2, &np, &ptrs), 0);
        EXPECT_EQ(np, 0);
        EXPECT_EQ(PayloadOf(received[0]), "data " + std::to_string(rfaces[1]) + " " + std::to_string(found));
        // The test's own partition becomes current again before the target is deleted, which still
        // holds the received parts and so needs the non-empty option.
        ASSERT_EQ(LX_PARTITION_set_current(partition), 0);
        LX_PARTITION_delete_o_t del;
        del.delete_non_empty = 1;
        ASSERT_EQ(LX_PARTITION_delete(target, &del), 0);
    }
}

// A part file name that is a symbolic link is refused; what the link points to stays as it was.
TEST(StateBodyFresh, TransmitDoesNotFollowALinkAtTheName)
{
    const std::string target = TempKey("target.txt");
    const std::string link = TempKey("link.q_t");
    // A link left by an earlier run would make the symlink call fail.
    std::remove(link.c_str());
    {
        std::ofstream(target) << "keep";
    }
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    LX_TAG_t wire = Wire();
    EXPECT_EQ(LX_PART_transmit(1, &wire, link.c_str(), nullptr), LX_ERROR_file);
    LX_SESSION_stop();
    std::ifstream in(target);
    std::string text;
    in >> text;
    EXPECT_EQ(text, "keep");
    // Removes the link itself and not what it points to, so the target needs its own removal.
    std::remove(link.c_str());
    std::remove(target.c_str());
}

TEST(StateBodyFresh, ReceiveMakesMissingDefinitions)
{
    std::string key = TempKey("defs.q_t");
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    LX_TAG_t wire = Wire();
    Label(Edges(wire)[0], 7);
    ASSERT_EQ(LX_PART_transmit(1, &wire, key.c_str(), nullptr), 0);
    // A new session starts without the test's definition, so the receive has to make it from the
    // file.
    LX_SESSION_stop();
    ASSERT_EQ(LX_SESSION_start(nullptr), 0);
    // Taken before the receive and compared after the parts array is freed, so any other memory
    // left outstanding by the calls between shows up.
    long memory = LXT_memory_outstanding();
    int n = 0;
    LX_TAG_t *parts = nullptr;
    ASSERT_EQ(LX_PART_receive(key.c_str(), nullptr, &n, &parts), 0);
    ASSERT_EQ(n, 1);
    LX_TAG_t d = 0;
    ASSERT_EQ(LX_ATTDEF_find("TEST/LABEL", &d), 0);
    ASSERT_NE(d, 0);
    LX_TAG_t a = 0;
    ASSERT_EQ(LX_ENTITY_ask_first_attrib(Edges(parts[0])[0], d, &a), 0);
    int v = 0;
    ASSERT_EQ(LX_ATTRIB_ask_nth_int(a, 0, 0, &v), 0);
    EXPECT_EQ(v, 7);
    LX_MEMORY_free(parts);
    EXPECT_EQ(LXT_memory_outstanding(), memory);
    LX_SESSION_stop();
    std::remove(key.c_str());
}

TEST_F(StateBody, DebugReportWithTheSessionWritesItsParts)
{
    LX_TAG_t body = Cylinder();
    std::string name = TempKey("report.xml");
    LX_DEBUG_report_start_o_t o;
    o.session_content = LX_DEBUG_report_session_c;
    ASSERT_EQ(LX_DEBUG_report_start(name.c_str(), &o), 0);
    ASSERT_EQ(LX_DEBUG_report_stop(), 0);
    int n = 0;
    LX_TAG_t *parts = nullptr;
    // The parts go into a text part file beside the report, named by adding the extension to the
    // full report name: "report.xml" gives "report.xml.q_t".
    std::string parts_file = name + ".q_t";
    ASSERT_EQ(LX_PART_receive(parts_file.c_str(), nullptr, &n, &parts), 0);
    // The cylinder is the only body in the session when the report is written.
    ASSERT_EQ(n, 1);
    EXPECT_EQ(WithoutPartition(Described(parts[0], true)), WithoutPartition(Described(body, true)));
    LX_MEMORY_free(parts);
    std::remove(name.c_str());
    std::remove(parts_file.c_str());
}
