// Partition marks: rolls back, forward and across branches, the lists of
// makes, rolls and asks, the current mark, tags and partitions.
#include "StateTestSupport.h"

#include <algorithm>

using namespace statetest;

namespace {

using StatePmark = statetest::Session;

LX_TAG_t Item(intptr_t value)
{
    LX_TAG_t t = 0;
    EXPECT_EQ(LX_APPITEM_create(reinterpret_cast<void *>(value), &t), 0);
    return t;
}

} // namespace

TEST_F(StatePmark, ItemsRollBackForwardAndAcross)
{
    LX_TAG_t p1 = Mark(partition);
    LX_TAG_t a = Item(1), b = Item(2);
    Lists lists;
    LX_TAG_t p2 = Mark(partition, &lists);
    EXPECT_EQ(lists.created, (std::vector<LX_TAG_t>{a, b}));
    ASSERT_EQ(LX_APPITEM_delete(1, &b), 0);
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

TEST_F(StatePmark, GeometryBackForwardAndAcross)
{
    LX_TAG_t p1 = Mark(partition);
    std::string d1 = Describe(partition);
    LX_TAG_t plane = Plane(0), line = Line(1);
    LX_TAG_t p2 = Mark(partition);
    std::string d2 = Describe(partition);
    Kill(line);
    Move(plane, 0, 0, 5);
    LX_TAG_t p3 = Mark(partition);
    std::string d3 = Describe(partition);
    ASSERT_NE(d2, d3);

    struct Step {
        LX_TAG_t mark;
        const std::string *want;
    } steps[] = {{p1, &d1}, {p3, &d3}, {p2, &d2}, {p1, &d1}, {p3, &d3}, {p1, &d1}, {p2, &d2}};
    for (const Step &s : steps) {
        ASSERT_EQ(Goto(s.mark), 0);
        EXPECT_EQ(Describe(partition), *s.want) << s.mark;
    }
    // The restored line evaluates where it was, not from a stale cache.
    LX_VECTOR_t p;
    ASSERT_EQ(LX_CURVE_eval(line, 0.0, 0, &p), 0);
    EXPECT_DOUBLE_EQ(p.coord[0], 1.0);

    // At p2 a circle starts another branch; going to p3 leaves it behind.
    LX_TAG_t circle = Circle(2);
    ASSERT_EQ(Goto(p3), 0);
    EXPECT_EQ(Describe(partition), d3);
    EXPECT_FALSE(Live(circle));

    // Mark L, roll to an earlier S, change, roll to L: L's state.
    ASSERT_EQ(Goto(p2), 0);
    LX_TAG_t local = Mark(partition);
    std::string dl = Describe(partition);
    ASSERT_EQ(Goto(p1), 0);
    Plane(7);
    ASSERT_EQ(Goto(local), 0);
    EXPECT_EQ(Describe(partition), dl);
}

TEST_F(StatePmark, ListsOfMakeRollAndAsk)
{
    LX_TAG_t p0 = Mark(partition);
    LX_TAG_t plane = Plane(0), line = Line(1);
    LX_TAG_t ghost = Circle(1);
    Kill(ghost); // created then deleted: in no list
    Lists lists;
    LX_TAG_t p1 = Mark(partition, &lists);
    EXPECT_EQ(lists, (Lists{{plane, line}, {}, {}}));
    Move(plane, 1, 0, 0);
    Kill(line);
    LX_TAG_t circle = Circle(3);
    LX_TAG_t p2 = Mark(partition, &lists);
    EXPECT_EQ(lists, (Lists{{circle}, {plane}, {line}}));

    // What a roll would do is what it does.
    Lists asked = AskEntities(p1);
    EXPECT_EQ(asked, (Lists{{line}, {plane}, {circle}}));
    ASSERT_EQ(Goto(p1, &lists), 0);
    EXPECT_EQ(lists, asked);
    asked = AskEntities(p2);
    ASSERT_EQ(Goto(p2, &lists), 0);
    EXPECT_EQ(lists, asked);
    EXPECT_EQ(lists, (Lists{{circle}, {plane}, {line}}));

    // Class filters keep a class and its subclasses; an empty filter keeps all.
    ASSERT_EQ(Goto(p0, &lists, {LX_CLASS_curve}), 0);
    EXPECT_EQ(lists, (Lists{{}, {}, {circle}}));
    ASSERT_EQ(Goto(p2, &lists, {LX_CLASS_face, LX_CLASS_edge, LX_CLASS_vertex}), 0);
    EXPECT_EQ(lists, (Lists{}));
    ASSERT_EQ(Goto(p0, &lists, {LX_CLASS_plane}), 0);
    EXPECT_EQ(lists, (Lists{{}, {}, {plane}}));

    // A change and its reversal cancel.
    ASSERT_EQ(Goto(p2), 0);
    Move(circle, 0, 0, 1);
    Move(circle, 0, 0, -1);
    Mark(partition, &lists);
    EXPECT_EQ(lists, (Lists{}));

    // Unwanted lists are not allocated.
    LX_PMARK_goto_o_t o;
    LX_PMARK_lists_t none{};
    ASSERT_EQ(LX_PMARK_goto_2(p2, &o, &none), 0);
    EXPECT_EQ(none.new_entities, nullptr);
    EXPECT_EQ(none.n_new, 0);
}

TEST_F(StatePmark, CurrentMarkAndDeletion)
{
    LX_TAG_t p1 = Mark(partition);
    LX_TAG_t cur = 0;
    LX_LOGICAL_t unchanged = 9;
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &cur, &unchanged), 0);
    EXPECT_EQ(cur, p1);
    EXPECT_EQ(unchanged, 1);
    LX_TAG_t plane = Plane(0);
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &cur, &unchanged), 0);
    EXPECT_EQ(unchanged, 0);
    ASSERT_EQ(Goto(p1), 0);
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &cur, &unchanged), 0);
    EXPECT_EQ(unchanged, 1);
    EXPECT_FALSE(Live(plane));

    // Deleting the current mark: its parent becomes current and its changes pending.
    std::string d1 = Describe(partition);
    LX_TAG_t line = Line(2);
    LX_TAG_t p2 = Mark(partition);
    Delete(p2);
    LX_LOGICAL_t is = 1;
    ASSERT_EQ(LX_PMARK_is(p2, &is), 0);
    EXPECT_EQ(is, 0);
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &cur, &unchanged), 0);
    EXPECT_EQ(cur, p1);
    EXPECT_EQ(unchanged, 0);
    EXPECT_TRUE(Live(line));
    ASSERT_EQ(Goto(p1), 0);
    EXPECT_EQ(Describe(partition), d1);

    // A middle mark deleted: the later one still rolls exactly.
    LX_TAG_t a = Plane(1);
    LX_TAG_t p3 = Mark(partition);
    Move(a, 0, 1, 0);
    LX_TAG_t p4 = Mark(partition);
    std::string d4 = Describe(partition);
    Line(3);
    LX_TAG_t p5 = Mark(partition);
    Delete(p4);
    ASSERT_EQ(Goto(p1), 0);
    EXPECT_EQ(Describe(partition), d1);
    ASSERT_EQ(Goto(p5), 0);
    ASSERT_EQ(Goto(p3), 0);
    Lists lists;
    ASSERT_EQ(Goto(p5, &lists), 0);
    EXPECT_EQ(lists.modified, (std::vector<LX_TAG_t>{a}));
    EXPECT_NE(Describe(partition), d4);
    // A leaf, then a list holding a dead tag: code 0 and the tag answered.
    Delete(p5);
    LX_TAG_t list[] = {p3, p5, a};
    int n = 0;
    LX_TAG_t *refused = nullptr;
    ASSERT_EQ(LX_PMARK_delete(3, list, &n, &refused), 0);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(refused[0], p5);
    EXPECT_EQ(refused[1], a);
    LX_MEMORY_free(refused);
    EXPECT_EQ(Goto(p3), LX_ERROR_not_entity);
    EXPECT_EQ(Goto(a), LX_ERROR_wrong_class);
}

TEST_F(StatePmark, TagsAreNeverHandedOutAgain)
{
    LX_TAG_t p1 = Mark(partition);
    LX_TAG_t a = Line(0);
    Kill(a);
    LX_TAG_t highest = 0, later = 0;
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&highest), 0);
    LX_TAG_t p2 = Mark(partition);
    ASSERT_EQ(Goto(p1), 0);
    ASSERT_EQ(Goto(p2), 0);
    EXPECT_FALSE(Live(a));
    ASSERT_EQ(Goto(p1), 0);
    ASSERT_EQ(LX_SESSION_ask_tag_highest(&later), 0);
    EXPECT_GE(later, highest);
    EXPECT_GT(Line(1), later);
    EXPECT_FALSE(Live(a));
}

TEST_F(StatePmark, PartitionsHoldTheirOwnEntities)
{
    LX_TAG_t other = 0;
    ASSERT_EQ(LX_PARTITION_create_empty(&other), 0);
    LX_TAG_t here = Plane(0);
    ASSERT_EQ(LX_PARTITION_set_current(other), 0);
    LX_TAG_t there = Plane(1);
    LX_TAG_t p = 0;
    ASSERT_EQ(LX_ENTITY_ask_partition(there, &p), 0);
    EXPECT_EQ(p, other);
    ASSERT_EQ(LX_ENTITY_ask_partition(other, &p), 0);
    EXPECT_EQ(p, other);
    int n = 0;
    LX_TAG_t *geoms = nullptr;
    ASSERT_EQ(LX_PARTITION_ask_geoms(other, &n, &geoms), 0);
    ASSERT_EQ(n, 1);
    EXPECT_EQ(geoms[0], there);
    LX_MEMORY_free(geoms);

    // A roll of one partition leaves the other alone.
    LX_TAG_t mark = Mark(other);
    ASSERT_EQ(LX_ENTITY_ask_partition(mark, &p), 0);
    EXPECT_EQ(p, other);
    Plane(2);
    ASSERT_EQ(LX_PARTITION_set_current(partition), 0);
    Plane(3);
    std::string mine = Describe(partition);
    ASSERT_EQ(Goto(mark), 0);
    EXPECT_EQ(Describe(partition), mine);

    // Deleting the current partition kills its entities and marks; the initial one is kept.
    ASSERT_EQ(LX_PARTITION_set_current(other), 0);
    LX_PARTITION_delete_o_t o;
    EXPECT_EQ(LX_PARTITION_delete(other, &o), LX_ERROR_not_allowed); // not empty
    o.delete_non_empty = 1;
    ASSERT_EQ(LX_PARTITION_delete(other, &o), 0);
    EXPECT_FALSE(Live(there));
    EXPECT_FALSE(Live(mark));
    EXPECT_TRUE(Live(here));
    LX_TAG_t cur = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&cur), 0);
    EXPECT_EQ(cur, partition);
    EXPECT_EQ(LX_PARTITION_delete(partition, &o), LX_ERROR_not_allowed);
}

TEST(StatePmarkRollbackOff, MarksFailAndNothingIsJournalled)
{
    LX_SESSION_start_o_t so;
    so.rollback_on = 0;
    ASSERT_EQ(LX_SESSION_start(&so), 0);
    LX_TAG_t partition = 0, mark = 0;
    ASSERT_EQ(LX_SESSION_ask_curr_partition(&partition), 0);
    EXPECT_EQ(LX_PARTITION_make_pmark(partition, &mark), LX_ERROR_rollback_off);
    Plane(0);
    LX_LOGICAL_t unchanged = 0;
    ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &mark, &unchanged), 0);
    EXPECT_EQ(mark, 0);
    LX_SESSION_stop();
}

TEST_F(StatePmark, MarksKeepTheirValuesWhileEntitiesChangeAfterThem)
{
    LX_TAG_t a = Plane(0);
    LX_TAG_t p1 = Mark(partition);
    std::string d1 = Describe(partition);
    Move(a, 0, 0, 1);
    LX_TAG_t p2 = Mark(partition);
    std::string d2 = Describe(partition);
    // A mark made and deleted between two changes, as a step does.
    Move(a, 0, 0, 1);
    Delete(Mark(partition));
    Move(a, 0, 0, 1);
    struct Step {
        LX_TAG_t mark;
        const std::string *want;
    } steps[] = {{p2, &d2}, {p1, &d1}, {p2, &d2}};
    for (const Step &s : steps) {
        ASSERT_EQ(Goto(s.mark), 0);
        EXPECT_EQ(Describe(partition), *s.want) << s.mark;
    }
    // A mark deleted under its child: the child still rolls to its own value.
    Move(a, 0, 0, 2);
    LX_TAG_t p3 = Mark(partition);
    std::string d3 = Describe(partition);
    Delete(p2);
    Move(a, 0, 0, 1);
    ASSERT_EQ(Goto(p1), 0);
    EXPECT_EQ(Describe(partition), d1);
    ASSERT_EQ(Goto(p3), 0);
    EXPECT_EQ(Describe(partition), d3);
    EXPECT_NE(d3, d1);
}

// A roll that leaves an entity alone leaves the mark sharing it; the entity's next change
// and later rolls still find the mark's own value.
TEST_F(StatePmark, RollsKeepTheValuesOfEntitiesTheyLeaveAlone)
{
    LX_TAG_t a = Plane(0), b = Plane(10);
    LX_TAG_t p1 = Mark(partition);
    std::string d1 = Describe(partition);
    Move(a, 0, 0, 1);
    Move(b, 0, 0, 1);
    LX_TAG_t p2 = Mark(partition);
    std::string d2 = Describe(partition);
    Move(a, 0, 0, 1);
    ASSERT_EQ(Goto(p2), 0); // puts a back; b is left as it is
    EXPECT_EQ(Describe(partition), d2);
    Move(b, 0, 0, 3);
    Move(a, 0, 0, 2);
    EXPECT_NE(Describe(partition), d2);
    ASSERT_EQ(Goto(p2), 0);
    EXPECT_EQ(Describe(partition), d2);
    ASSERT_EQ(Goto(p1), 0);
    EXPECT_EQ(Describe(partition), d1);
    ASSERT_EQ(Goto(p2), 0);
    EXPECT_EQ(Describe(partition), d2);
    EXPECT_NE(d1, d2);
}

// A mark made and deleted at once, as a step's probe for lists, leaves every change since the
// mark before it pending, whatever happens in between: the next probe lists them all and a
// roll to the mark before puts them all back.
TEST_F(StatePmark, ProbesMadeAndDeletedAtOnceLeaveEveryChangePending)
{
    enum Between { Nothing, SameEntityAgain, NewEntity, RollToProbe, MarkAfter };
    for (Between between : {Nothing, SameEntityAgain, NewEntity, RollToProbe, MarkAfter}) {
        SCOPED_TRACE(int(between));
        LX_TAG_t a = Plane(0), b = Line(1);
        LX_TAG_t guard = Mark(partition);
        std::string atGuard = Describe(partition);
        Move(a, 0, 0, 1);
        Kill(b);
        LX_TAG_t c = Circle(3);
        Lists lists;
        LX_TAG_t probe = Mark(partition, &lists);
        ASSERT_EQ(lists, (Lists{{c}, {a}, {b}}));
        Lists want = lists;
        LX_TAG_t after = 0;
        switch (between) {
        case Nothing:
            break;
        case SameEntityAgain:
            Move(a, 0, 0, 1);
            break;
        case NewEntity:
            want.created.push_back(Circle(5));
            break;
        case RollToProbe: // undoes what came after it
            Move(a, 0, 0, 1);
            Plane(7);
            ASSERT_EQ(Goto(probe), 0);
            break;
        case MarkAfter: // the probe goes under a later mark, which then goes too
            Move(a, 0, 0, 1);
            after = Mark(partition);
            break;
        }
        Delete(probe);
        if (after)
            Delete(after);
        LX_TAG_t current = 0;
        LX_LOGICAL_t unchanged = 1;
        ASSERT_EQ(LX_PARTITION_ask_pmark(partition, &current, &unchanged), 0);
        EXPECT_EQ(current, guard);
        EXPECT_EQ(unchanged, 0);
        LX_TAG_t again = Mark(partition, &lists);
        EXPECT_EQ(lists, want);
        Delete(again);
        ASSERT_EQ(Goto(guard), 0);
        EXPECT_EQ(Describe(partition), atGuard);
        EXPECT_FALSE(Live(c));
        EXPECT_TRUE(Live(b));
    }
}

// Thousands of entities between marks, some made and killed between two marks (taken out of
// the journal again), then marks of a few each: every roll and every list stays exact while
// the journal's tables grow, give entries back and shrink.
TEST_F(StatePmark, ManyEntitiesMadeKilledAndRolledKeepExactLists)
{
    LX_TAG_t start = Mark(partition);
    std::string atStart = Describe(partition);
    std::vector<LX_TAG_t> lines;
    for (int i = 0; i < 1500; ++i)
        lines.push_back(Line(i));
    Lists lists;
    LX_TAG_t full = Mark(partition, &lists);
    EXPECT_EQ(lists.created, lines);
    std::string atFull = Describe(partition);

    Lists want;
    for (size_t i = 0; i < lines.size(); i += 3) {
        Kill(lines[i]);
        want.deleted.push_back(lines[i]);
    }
    for (size_t i = 1; i < lines.size(); i += 7) {
        if (i % 3 == 0)
            continue; // (killed above)
        Move(lines[i], 0, 0, 1);
        want.modified.push_back(lines[i]);
    }
    for (int i = 0; i < 600; ++i) {
        LX_TAG_t c = Circle(1 + i);
        if (i % 2)
            Kill(c); // made and killed since the last mark: in no list
        else
            want.created.push_back(c);
    }
    LX_TAG_t thinned = Mark(partition, &lists);
    EXPECT_EQ(lists, want);
    // As a probe: deleted at once, its changes pending again; every entity alive changes.
    Delete(thinned);
    want.modified.clear();
    for (size_t i = 0; i < lines.size(); ++i)
        if (i % 3 != 0) {
            Move(lines[i], 0, 0, 1);
            want.modified.push_back(lines[i]);
        }
    for (LX_TAG_t c : want.created)
        Move(c, 0, 0, 1);
    thinned = Mark(partition, &lists);
    EXPECT_EQ(lists, want);
    std::string atThinned = Describe(partition);

    // Small marks after the large ones.
    for (int k = 0; k < 6; ++k) {
        Move(lines[1], 0, 0, 1);
        LX_TAG_t small = Mark(partition, &lists);
        EXPECT_EQ(lists, (Lists{{}, {lines[1]}, {}}));
        Delete(small);
    }
    ASSERT_EQ(Goto(full, &lists), 0);
    EXPECT_EQ(lists, (Lists{want.deleted, want.modified, want.created}));
    EXPECT_EQ(Describe(partition), atFull);
    ASSERT_EQ(Goto(thinned), 0);
    EXPECT_EQ(Describe(partition), atThinned);
    ASSERT_EQ(Goto(start, &lists), 0);
    EXPECT_EQ(Describe(partition), atStart);
    EXPECT_TRUE(lists.created.empty());
    for (LX_TAG_t t : lines)
        EXPECT_FALSE(Live(t));
}
