// Rules, autodefine and configure with the application's callbacks.
#include "FakeApp.h"

#include <gtest/gtest.h>

using namespace solvertest;

namespace {

// The filter keeps the configure conversation and drops the rest of the application's log, such as
// "ksv_abort_check 0". rfind(prefix, 0) matches only at the start of an entry, so "supports A"
// passes by its prefix while "next_rule" must match whole.
std::vector<std::string> configureCalls(const FakeApp& app)
{
    std::vector<std::string> out;
    for (const std::string& c : app.calls)
        if (c.rfind("supports", 0) == 0 || c.rfind("direct_conditions", 0) == 0 || c.rfind("rule_", 0) == 0 ||
            c == "next_rule")
            out.push_back(c);
    return out;
}

// Statuses are plain numbers here: 0 undecided, 1 imposed, 2 not imposed because it would
// over-define, 3 already implied by what was imposed before it.
struct AutodefineRow {
    const char* name;
    bool drive;                 // a non-rigid Distance(F, P) drives P
    bool keepDistanceFirst;     // orders swapped
    int first, second;          // statuses of DoNotMove(P) and KeepDistance(P, F)
};

TEST(SolverAutodefine, RulesInTheirOrder)
{
    // In the first row P is pinned, so its distance to the fixed F holds already and KeepDistance
    // gets 3. Swapping the orders swaps the two results. With the drive, either rule would stop P
    // from following the distance, so both get 2.
    const std::vector<AutodefineRow> rows = {
        {"DoNotMove then KeepDistance", false, false, 1, 3},
        {"KeepDistance first: then DoNotMove is implied", false, true, 3, 1},
        {"a drive makes DoNotMove over-define", true, false, 2, 2},
    };
    for (const AutodefineRow& row : rows) {
        SCOPED_TRACE(row.name);
        FakeApp app;
        Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* p = app.plane({1, 2, 5}, {0, 0, 1});
        app.fix(f);
        // The value 5 equals the present gap between z = 0 and z = 5, so the model is solved
        // before any rule is tried. The last argument 0 makes the bond non-rigid, a drive.
        Bond* d = row.drive ? app.bond(TESK_d_distance, {f, p}, 5, 0) : nullptr;
        // The last argument is the rule's order, and the lower number is decided first.
        TESK_rule dnm = app.rule(TESK_rule_do_not_move, {p}, row.keepDistanceFirst ? 1 : 0);
        TESK_rule kd = app.rule(TESK_rule_keep_distance, {p, f}, row.keepDistanceFirst ? 0 : 1);
        ASSERT_EQ(app.U().autodefine(), TESK_autodefine_succeeded);
        EXPECT_EQ(app.U().get_rule_status(dnm), row.first);
        EXPECT_EQ(app.U().get_rule_status(kd), row.second);
        if (row.drive) {   // the drive still works
            d->value = 7;
            // Undoing first makes the change count from P's starting place: a distance of 7
            // instead of 5 must show as a z translation of 2, held in m[11].
            app.U().undo_evaluation(0);
            ASSERT_EQ(app.U().re_evaluate(false, 2), TESK_ok);
            EXPECT_NEAR(app.change(p).m[11], 2, 1e-9);
        } else {           // imposed rules hold in later solves
            // Without a drive exactly one rule has status 1, so row.first picks out the imposed
            // rule, and the other must come out redundant.
            EXPECT_EQ(app.U().get_rule_qsm_status(row.first == 1 ? dnm : kd), TESK_d_status_well_defined);
            EXPECT_EQ(app.U().get_rule_qsm_status(row.first == 1 ? kd : dnm), TESK_d_status_redundant);
        }
    }
}

TEST(SolverAutodefine, CompositeIsImposedOrDroppedAsAWhole)
{
    // A cylinder held parallel to a fixed plane: DoNotRotate alone leaves a distance drive alone,
    // with DoNotMove beside it the pair is dropped together.
    for (const bool drive : {false, true}) {
        SCOPED_TRACE(drive ? "with a drive" : "without a drive");
        FakeApp app;
        Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
        Geo* c = app.cylinder({0, 0, 5}, {1, 0, 0}, 1);
        app.fix(f);
        // The distance is measured to the cylinder's surface: its axis lies at z = 5 and its
        // radius is 1, so 4 is already met at the start.
        if (drive) app.bond(TESK_d_distance, {f, c}, 4, 0);
        TESK_rule both = app.composite({{TESK_rule_do_not_move, {c}}, {TESK_rule_do_not_rotate, {c}}}, 0);
        TESK_rule rotate = app.rule(TESK_rule_do_not_rotate, {c}, 1);
        ASSERT_EQ(app.U().autodefine(), TESK_autodefine_succeeded);
        // Without the drive the pair is imposed and the later DoNotRotate adds nothing, giving 1
        // and 3. With the drive the pair's DoNotMove conflicts, so its DoNotRotate goes too, and
        // the separate rule is then still needed, giving 2 and 1.
        EXPECT_EQ(app.U().get_rule_status(both), drive ? 2 : 1);
        EXPECT_EQ(app.U().get_rule_status(rotate), drive ? 1 : 3);
    }
}

TEST(SolverAutodefine, AbortAndInconsistentStart)
{
    FakeApp app;
    Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* p = app.plane({0, 0, 5}, {0, 0, 1});
    app.fix(f);
    TESK_rule r = app.rule(TESK_rule_do_not_move, {p}, 0);
    // The first abort check stops the run. It must be the last call logged, and the rule must stay
    // undecided.
    app.ksvAbortAt = 1;
    EXPECT_EQ(app.U().autodefine(), TESK_autodefine_aborted);
    EXPECT_EQ(app.calls.back(), "ksv_abort_check 0");
    EXPECT_EQ(app.U().get_rule_status(r), 0);
    // Zero switches the scripted abort off, so the second run gets as far as solving the starting
    // model.
    app.ksvAbortAt = 0;
    app.bond(TESK_d_distance, {f, p}, 5);
    app.bond(TESK_d_distance, {f, p}, 6);   // two rigid values at once: no rule can help
    EXPECT_EQ(app.U().autodefine(), TESK_autodefine_initial_model_failed);
}

// Plane A alone in set S with a desired translation along +z. Supports of A add B (coincident
// with A) and D (perpendicular to A); next rule offers DoNotMove(B), DoNotMove(D), nothing.
struct WalkThrough {
    // app must stay the first member, because the initialisers of s and a below already use it.
    FakeApp app;
    Geo* s = app.set();
    Geo* a = app.plane({0, 0, 10}, {0, 0, 1});
    Geo* b = nullptr;
    Geo* d = nullptr;
    TESK_rule ruleB = nullptr, ruleD = nullptr;

    WalkThrough()
    {
        a->name = "A";
        app.moveToSet(a, s);
        // The callback captures this, so the object has to stay where it was built; a copy's
        // callback would still fill in the original.
        app.onSupports = [this](Geo* g) {
            // The !b test lets the supports be added once only. A second configure asks about A
            // again and must find the same B, D and rules. Returning 0 reports success; 1 makes
            // configure fail.
            if (g == a && !b) {
                b = app.plane({3, 0, 10}, {0, 0, 1});
                b->name = "B";
                d = app.plane({0, 0, 0}, {1, 0, 0});
                d->name = "D";
                app.bond(TESK_d_coincident, {a, b});
                app.bond(TESK_d_perpendicular, {a, d});
                ruleB = app.rule(TESK_rule_do_not_move, {b}, 0);
                ruleD = app.rule(TESK_rule_do_not_move, {d}, 1);
                app.nextRules = {ruleB, ruleD};
            }
            return 0;
        };
        const double up[3] = {0, 0, 1};
        // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot
        // be used in a constructor.
        EXPECT_EQ(app.A().add_desired_translation(s->handle, up, 0), 0);
        app.A().get_bonds(&app);
        app.A().reset_changes();
    }
};

TEST(SolverConfigure, WalkThroughWithAScriptedApplication)
{
    WalkThrough w;
    ASSERT_EQ(w.app.U().configure_model(), TESK_configure_succeeded);
    // B is asked because its coincidence with A carries it along z. D, with its normal along x, is
    // left where it is by that motion and is not asked. Three rule rounds follow: one for each
    // rule, and one in which nothing is offered, which ends the loop.
    const std::vector<std::string> expected = {
        "direct_conditions A", "supports A", "direct_conditions B", "supports B",
        "rule_begin", "next_rule", "rule_end", "rule_begin", "next_rule", "rule_end",
        "rule_begin", "next_rule", "rule_end"};
    EXPECT_EQ(configureCalls(w.app), expected);
    // Holding B would also hold A against the drive, so the rule is dropped. Holding D takes
    // nothing from the motion, so it is imposed.
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleB), TESK_rule_status_not_imposed_over_defining);
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleD), TESK_rule_status_imposed);
    EXPECT_EQ(w.app.excitation(w.a), TESK_excitation_excited);
    EXPECT_EQ(w.app.excitation(w.b), TESK_excitation_excited);
    EXPECT_EQ(w.app.excitation(w.d), TESK_excitation_locked);
    EXPECT_EQ(w.app.U().next_re_evaluate_type(0, nullptr, 2), 1);

    // The handed-over drive (with the rigid hold on its line) moves A and B together; D stays.
    std::vector<Bond*> drives;
    for (Bond* b : w.app.handedOver)
        if (!b->rigid) drives.push_back(b);
    // This must be fatal, because drives[0] is used below.
    ASSERT_EQ(drives.size(), 1u);
    EXPECT_EQ(w.app.handedOver.size(), 2u);
    drives[0]->value = 2;
    w.app.U().undo_evaluation(0);
    ASSERT_EQ(w.app.U().re_evaluate(false, 2), TESK_ok);
    EXPECT_NEAR(w.app.change(w.a).m[11], 2, 1e-9);
    EXPECT_NEAR(w.app.change(w.b).m[11], 2, 1e-9);
    EXPECT_EQ(w.app.change(w.d).code, 0);
}

// The application chooses each rule by what the drive moves: inside the rule round it reads the
// excitation configure found so far (D free before its rule, locked after it), and a rule dropped
// as over-defining is no over-defined dimension of the model it was dropped from.
TEST(SolverConfigure, TheRuleRoundReadsTheExcitationFoundSoFar)
{
    WalkThrough w;
    std::vector<std::vector<int>> seen;
    w.app.onNextRule = [&w, &seen] {
        seen.push_back({w.app.excitation(w.a), w.app.excitation(w.b), w.app.excitation(w.d)});
    };
    ASSERT_EQ(w.app.U().configure_model(), TESK_configure_succeeded);
    // One row per round, as A, B, D. Dropping the rule on B changes nothing, so the second row
    // repeats the first; D turns locked only after its own rule is imposed.
    const std::vector<std::vector<int>> expected = {
        {TESK_excitation_excited, TESK_excitation_excited, TESK_excitation_free},
        {TESK_excitation_excited, TESK_excitation_excited, TESK_excitation_free},
        {TESK_excitation_excited, TESK_excitation_excited, TESK_excitation_locked}};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleB), TESK_rule_status_not_imposed_over_defining);
    EXPECT_EQ(w.app.U().get_rule_qsm_status(w.ruleB), TESK_d_status_unknown);
    EXPECT_NE(w.app.U().get_rule_qsm_status(w.ruleD), TESK_d_status_over_defined);
}

TEST(SolverConfigure, ResetConfigureLetsTheSameRulesBeDecidedAgain)
{
    WalkThrough w;
    ASSERT_EQ(w.app.U().configure_model(), TESK_configure_succeeded);
    w.app.U().reset_configure();
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleB), 0);
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleD), 0);
    EXPECT_EQ(w.app.excitation(w.a), 0);
    // The log is emptied so that front() belongs to the second run, and the script is rewound so
    // that both rules are offered again.
    w.app.calls.clear();
    w.app.nextRuleIndex = 0;
    const double up[3] = {0, 0, 1};
    ASSERT_EQ(w.app.A().add_desired_translation(w.s->handle, up, 0), 0);
    ASSERT_EQ(w.app.U().configure_model(), TESK_configure_succeeded);
    EXPECT_EQ(configureCalls(w.app).front(), "direct_conditions A");   // asked afresh
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleB), 2);
    EXPECT_EQ(w.app.U().get_rule_status(w.ruleD), 1);
}

// The script runs on a finished WalkThrough, so callbacks it sets replace the constructor's. The
// owner is a function because each row gets its own WalkThrough, whose pointers exist only then.
struct FailureRow {
    const char* name;
    std::function<void(WalkThrough&)> script;
    int result;
    int nodeKind;
    std::function<void*(WalkThrough&)> owner;
};

TEST(SolverConfigure, Failures)
{
    const std::vector<FailureRow> rows = {
        {"supports fail", [](WalkThrough& w) { w.app.onSupports = [](Geo*) { return 1; }; },
         TESK_configure_failed_add_supports, TESK_node_g, [](WalkThrough& w) -> void* { return w.a; }},
        {"direct conditions fail", [](WalkThrough& w) { w.app.onDirectConditions = [](Geo*) { return 1; }; },
         TESK_configure_failed_add_direct_conditions, TESK_node_g, [](WalkThrough& w) -> void* { return w.a; }},
        {"abort at the configure check", [](WalkThrough& w) { w.app.ksvAbortAt = 1; },
         TESK_configure_aborted, TESK_node_g, [](WalkThrough&) -> void* { return nullptr; }},
        {"next rule names an erased rule",
         [](WalkThrough& w) {
             Geo* q = w.app.plane({0, 5, 0}, {0, 1, 0});
             TESK_rule gone = w.app.rule(TESK_rule_do_not_move, {q}, 0);
             w.app.U().erase(gone);
             // The erased handle is kept and offered as the next rule. This callback replaces the
             // one that adds B and D, so it is the only rule offered.
             w.app.onSupports = [&w, gone](Geo*) { w.app.nextRules = {gone}; return 0; };
         },
         TESK_configure_failed_invalid_next_rule, TESK_node_rule, [](WalkThrough& w) -> void* { return &w.app; }},
        {"a drive nothing can meet",
         [](WalkThrough& w) {
             // The floor lies at z = 10, where A already is, so the model starts solved and only
             // the drive fails. The failure names S, which was given the desired translation, not
             // A.
             Geo* floor = w.app.plane({0, 0, 10}, {0, 0, 1});
             w.app.fix(floor);
             w.app.bond(TESK_d_coincident, {floor, w.a});   // holds A, and so S, in z
         },
         TESK_configure_failed_could_not_be_excited, TESK_node_g, [](WalkThrough& w) -> void* { return w.s; }},
    };
    for (const FailureRow& row : rows) {
        SCOPED_TRACE(row.name);
        WalkThrough w;
        row.script(w);
        EXPECT_EQ(w.app.U().configure_model(), row.result);
        // With no room given, the call returns just the number of records; the second call fills
        // one in.
        ASSERT_EQ(w.app.U().enquire_configure_failures(0, nullptr), 1);
        TESK_configure_failure_record rec;
        ASSERT_EQ(w.app.U().enquire_configure_failures(1, &rec), 1);
        EXPECT_EQ(rec.result, row.result);
        EXPECT_EQ(rec.node_kind, row.nodeKind);
        EXPECT_EQ(rec.owner, row.owner(w));
    }
}

TEST(SolverConfigure, WithoutADriveEveryUnfixedNodeIsAskedAndTheResultIsNoDrivingDimension)
{
    FakeApp app;
    Geo* f = app.plane({0, 0, 0}, {0, 0, 1});
    Geo* p = app.plane({0, 0, 5}, {0, 0, 1});
    Geo* q = app.point({1, 1, 1});
    f->name = "F"; p->name = "P"; q->name = "Q";
    app.fix(f);
    app.bond(TESK_d_distance, {f, p}, 5);
    Geo* added = nullptr;
    app.onSupports = [&](Geo* g) {
        // R appears while Q is being asked, and must get its own turn in the same run.
        if (g == q && !added) { added = app.point({2, 2, 2}); added->name = "R"; }
        return 0;
    };
    EXPECT_EQ(app.U().configure_model(), TESK_configure_no_driving_dimension);
    // F is fixed and so is not asked. The rule round still takes place without a drive, and ends
    // at once as no rule is offered.
    const std::vector<std::string> expected = {"direct_conditions P", "supports P", "direct_conditions Q", "supports Q",
                                               "direct_conditions R", "supports R", "rule_begin", "next_rule", "rule_end"};
    EXPECT_EQ(configureCalls(app), expected);
}

} // namespace
