/*
 * Decides which geometry the recorded motions move, asks the application for what holds it, and
 * settles the model's rules before a final evaluation. Both entry points work on a Linearisation:
 * the null space of its rows H is the freedom left, and a drive or a rule is judged by how it fits
 * that freedom. configure loops and rebuilds the linearisation each round, because the
 * application's callbacks may have changed the model, while autodefine walks the undecided rules
 * once in their order. Statuses, excitations, failures and the solution are kept in the shared
 * model.
 */
#include "Configurator.h"

#include "Evaluation.h"
#include "Model.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

namespace {

constexpr double kRankThreshold = 1e-9;
constexpr double kMotionTolerance = 1e-8;
constexpr int kMaxRounds = 100000;   // every round asks a new node or decides a rule: a bound, not a limit

Eigen::Index rankOf(const Eigen::VectorXd& s)
{
    // The singular values come in descending order, so counting stops at the first small one. The
    // threshold scales with the largest but not below 1: a top of 1000 drops values up to 1e-6, a
    // top of 0.5 those up to 1e-9.
    const double top = s.size() ? s(0) : 0.0;
    Eigen::Index r = 0;
    while (r < s.size() && s(r) > kRankThreshold * std::max(1.0, top)) ++r;
    return r;
}

// A basis of the null space, and the rank, from one decomposition (the singular values do not
// depend on whether the vectors are asked for).
Eigen::MatrixXd nullSpace(const Eigen::MatrixXd& M, Eigen::Index* rank = nullptr)
{
    const Eigen::Index n = M.cols();
    if (rank) *rank = 0;
    if (M.rows() == 0) return Eigen::MatrixXd::Identity(n, n);
    if (n == 0) return Eigen::MatrixXd(0, 0);
    // The full V is needed: its last n - r columns, which go with the negligible singular values,
    // span the null space.
    Eigen::JacobiSVD<Eigen::MatrixXd> svd(M, Eigen::ComputeFullV);
    const Eigen::Index r = rankOf(svd.singularValues());
    if (rank) *rank = r;
    return svd.matrixV().rightCols(n - r);
}

// Round-off is an exact zero: the decompositions' thresholds are relative and would take it for
// a direction.
Eigen::MatrixXd cleaned(Eigen::MatrixXd M)
{
    const double scale = std::max(1.0, M.size() ? M.cwiseAbs().maxCoeff() : 0.0);
    for (Eigen::Index i = 0; i < M.size(); ++i)
        if (std::abs(M.data()[i]) < 1e-10 * scale) M.data()[i] = 0;
    return M;
}

Eigen::MatrixXd stacked(const Eigen::MatrixXd& A, const Eigen::MatrixXd& B)
{
    Eigen::MatrixXd M(A.rows() + B.rows(), std::max(A.cols(), B.cols()));
    if (A.rows()) M.topRows(A.rows()) = A;
    if (B.rows()) M.bottomRows(B.rows()) = B;
    return M;
}

// The smallest change inside the null space N that meets the drive; false when none does.
bool respond(const Linearisation::Drive& d, const Eigen::MatrixXd& N, Eigen::VectorXd& dx)
{
    const double need = std::max(1.0, d.target.norm());
    if (N.cols() == 0) {
        dx = Eigen::VectorXd::Zero(N.rows());
        return d.target.norm() <= kMotionTolerance * need;
    }
    const Eigen::MatrixXd DN = cleaned(d.rows * N);
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
    cod.setThreshold(kRankThreshold);
    cod.compute(DN);
    // Solves for the coordinates y within the null space. The solver gives the y of least norm,
    // and as the columns of N are orthonormal, dx = N * y is the smallest change as well.
    const Eigen::VectorXd y = cod.solve(d.target);
    dx = N * y;
    return (DN * y - d.target).norm() <= 1e-6 * need;
}

// Least-squares residual of the linearised rows: what no change can remove.
double leftover(const Eigen::MatrixXd& A, const Eigen::VectorXd& F)
{
    if (A.rows() == 0) return 0.0;
    Eigen::CompleteOrthogonalDecomposition<Eigen::MatrixXd> cod;
    cod.setThreshold(kRankThreshold);
    const Eigen::MatrixXd M = cleaned(A);
    cod.compute(M);
    // A change dx turns F into F + A dx, so the best dx solves A dx = -F. Two rows asking for x =
    // 1 and x = 3 settle at x = 2 and leave a residual of about 1.41.
    return (M * cod.solve(-F) + F).norm();
}

bool isSet(const Model& m, const GNode* g)
{
    return !g->members.empty() ||
           (g->gclass == GClass::Plain && m.qsm.pos0_g_type && m.qsm.pos0_g_type(g->owner) == TESK_g_set);
}

std::string gname(const Node* n) { return "g" + Model::name(n); }

} // namespace

bool Configurator::excite(const Linearisation& lin, bool anyDrive)
{
    const Eigen::MatrixXd N = nullSpace(lin.H);
    std::vector<Eigen::VectorXd> responses;
    bool met = true;
    for (const auto& d : lin.drives) {
        Eigen::VectorXd dx;
        // respond stands first so that it runs for each drive; after a failed one the responses of
        // the rest are still needed below.
        met = respond(d, N, dx) && met;
        responses.push_back(dx);
    }
    model_.configureExcitation.clear();
    for (const GNode* g : lin.locked) model_.configureExcitation[g] = TESK_excitation_locked;
    for (const auto& [g, G] : lin.observables) {
        // Without a drive each observable counts as excited, so configure still goes on to ask for
        // supports. With drives, a geometry is excited when a response moves it, free when only
        // the remaining freedom can, and otherwise locked.
        int e = TESK_excitation_excited;
        if (anyDrive) {
            bool moved = false;
            for (const auto& dx : responses) moved = moved || (G * dx).lpNorm<Eigen::Infinity>() > kMotionTolerance;
            const bool free = N.cols() > 0 && (G * N).lpNorm<Eigen::Infinity>() > kMotionTolerance;
            e = moved ? TESK_excitation_excited : free ? TESK_excitation_free : TESK_excitation_locked;
        }
        model_.configureExcitation[g] = e;
    }
    return met;
}

int Configurator::assess(RuleNode* rule)
{
    Evaluation ev(model_);
    Linearisation lin;
    ev.linearise(rule, model_.motions, lin);
    if (lin.R.rows() == 0) {
        bool soft = true;   // MinimiseTranslation makes no rows and never over-defines
        for (const auto& rec : rule->records) soft = soft && rec.kind == TESK_rule_minimise_translation;
        return soft ? TESK_rule_status_imposed : TESK_rule_status_not_imposed_redundant;
    }
    const Eigen::MatrixXd HR = stacked(lin.H, lin.R);
    Eigen::VectorXd FHR(lin.FH.size() + lin.FR.size());
    FHR << lin.FH, lin.FR;
    const bool satisfied = lin.FR.lpNorm<Eigen::Infinity>() <= 1e-8;
    Eigen::Index rankH = 0, rankHR = 0;
    const Eigen::MatrixXd NH = nullSpace(lin.H, &rankH), NHR = nullSpace(HR, &rankHR);
    // Rows that add no rank and already hold bring nothing new. Rows that add no rank but do not
    // hold go on to the next test.
    if (rankHR == rankH && satisfied) return TESK_rule_status_not_imposed_redundant;
    // Compared with the model's own residual, not with zero, so a conflict that was already there
    // is not charged to the rule.
    if (leftover(HR, FHR) > leftover(lin.H, lin.FH) + 1e-8) return TESK_rule_status_not_imposed_over_defining;
    // Over-defining also when it stops a drive the model could meet without it.
    for (const auto& d : lin.drives) {
        Eigen::VectorXd dx;
        if (respond(d, NH, dx) && !respond(d, NHR, dx)) return TESK_rule_status_not_imposed_over_defining;
    }
    return TESK_rule_status_imposed;
}

int Configurator::fail(int result, int nodeKind, void* owner)
{
    TESK_configure_failure_record rec;
    rec.result = result;
    rec.node_kind = nodeKind;
    rec.owner = owner;
    model_.failures.push_back(rec);
    model_.journal.write("configure failed " + std::to_string(result));
    return result;
}

int Configurator::finish(int success)
{
    Evaluation ev(model_);
    const auto result = ev.run(nullptr);
    if (result == Evaluation::Aborted) return fail(TESK_configure_aborted, TESK_node_g, nullptr);
    // The excitations come from the last round of configure and are copied into the solution that
    // take hands over. Conflict regions outrank the success code passed in.
    model_.solution = ev.take();
    for (const auto& [g, e] : model_.configureExcitation) model_.solution->excitation[g] = e;
    model_.freshConfigure = true;
    if (!model_.solution->regions.empty()) return TESK_configure_failed_over_defined;
    return success;
}

int Configurator::configure()
{
    Model& m = model_;
    m.failures.clear();
    m.solution.reset();
    m.journal.write("configure_model");
    void* app = m.application();
    bool anyDrive = false;
    for (int round = 0; round < kMaxRounds; ++round) {
        if (m.ksv.pos1_abort_check && m.ksv.pos1_abort_check(app, TESK_ksv_abort_configure) == TESK_abort)
            return fail(TESK_configure_aborted, TESK_node_g, nullptr);
        Evaluation ev(m);
        Linearisation lin;
        ev.linearise(nullptr, m.motions, lin);
        anyDrive = !lin.drives.empty();
        if (!excite(lin, anyDrive))
            return fail(TESK_configure_failed_could_not_be_excited, TESK_node_g,
                        m.motions.empty() ? nullptr : m.motions.front().node->owner);

        // The first excited geometry not asked yet: its direct conditions, then its supports.
        GNode* next = nullptr;
        for (GNode* g : m.live<GNode>(TESK_node_g)) {
            auto it = m.configureExcitation.find(g);
            if (it == m.configureExcitation.end() || it->second != TESK_excitation_excited || isSet(m, g) ||
                g->gclass == GClass::Construction)
                continue;   // sets and the library's own geometry have no supports to ask for
            if (std::find(m.asked.begin(), m.asked.end(), g) != m.asked.end()) continue;
            next = g;
            break;
        }
        if (next) {
            m.asked.push_back(next);
            // A missing callback for direct conditions counts as success, a missing one for
            // supports as failure.
            const int dc = m.ksv.pos6_add_direct_conditions ? m.ksv.pos6_add_direct_conditions(next->owner, nullptr, nullptr, nullptr) : 0;
            m.journal.write("direct_conditions " + gname(next) + " answer " + std::to_string(dc));
            if (dc != 0) return fail(TESK_configure_failed_add_direct_conditions, TESK_node_g, next->owner);
            const int su = m.ksv.pos3_add_supports ? m.ksv.pos3_add_supports(next->owner) : 1;
            m.journal.write("supports " + gname(next) + " answer " + std::to_string(su));
            if (su != 0) return fail(TESK_configure_failed_add_supports, TESK_node_g, next->owner);
            // Back to a new linearisation: the supports may change what is excited, so a rule is
            // taken up only when no excited geometry is left unasked.
            continue;
        }

        // One rule round.
        if (m.ksv.pos15_rule_assessment_begin) m.ksv.pos15_rule_assessment_begin(app);
        TESK_rule h = m.ksv.pos17_next_rule ? m.ksv.pos17_next_rule(app) : nullptr;
        // Pairs with the begin call on each way out of the rule round: no rule, an invalid one, or
        // a settled one. In the last case the status is stored first, so it is already set when
        // the callback runs.
        const auto end = [&] { if (m.ksv.pos16_rule_assessment_end) m.ksv.pos16_rule_assessment_end(app); };
        if (!h) {
            m.journal.write("next_rule none");
            end();
            break;
        }
        RuleNode* rule = m.rule(h);
        // Only an undecided rule is taken. Accepting a settled one again would repeat the round
        // without progress, so it ends configure.
        if (!rule || rule->status != TESK_rule_status_unknown) {
            end();
            Node* any = m.findAny(h);
            m.journal.write("next_rule invalid");
            return fail(TESK_configure_failed_invalid_next_rule, TESK_node_rule, any ? any->owner : nullptr);
        }
        rule->status = assess(rule);
        m.journal.write("rule rule" + Model::name(rule) + " status " + std::to_string(rule->status));
        end();
    }
    return finish(anyDrive ? TESK_configure_succeeded : TESK_configure_no_driving_dimension);
}

int Configurator::autodefine()
{
    Model& m = model_;
    void* app = m.application();
    m.journal.write("autodefine");
    const auto aborted = [&] {
        return m.ksv.pos1_abort_check && m.ksv.pos1_abort_check(app, TESK_ksv_abort_autodefine_eval_start) == TESK_abort;
    };
    if (aborted()) return TESK_autodefine_aborted;
    {
        Evaluation ev(m);
        Linearisation lin;
        ev.linearise(nullptr, m.motions, lin);
        // Rules are judged only against a model whose own rows can be met; otherwise no status is
        // given.
        if (leftover(lin.H, lin.FH) > 1e-8) return TESK_autodefine_initial_model_failed;
    }
    std::vector<RuleNode*> rules;
    for (RuleNode* r : m.live<RuleNode>(TESK_node_rule))
        if (r->status == TESK_rule_status_unknown) rules.push_back(r);
    // The stable sort keeps rules of equal order in the sequence of the live list, so orders 2, 1,
    // 1 run as the second, the third, then the first.
    std::stable_sort(rules.begin(), rules.end(), [](const RuleNode* a, const RuleNode* b) { return a->order < b->order; });
    for (RuleNode* r : rules) {
        // An abort here keeps the statuses already given, and m.solution is not replaced.
        if (aborted()) return TESK_autodefine_aborted;
        r->status = assess(r);
        m.journal.write("rule rule" + Model::name(r) + " status " + std::to_string(r->status));
    }
    Evaluation ev(m);
    if (ev.run(nullptr) == Evaluation::Aborted) return TESK_autodefine_aborted;
    m.solution = ev.take();
    m.freshConfigure = true;
    return TESK_autodefine_succeeded;
}

} // namespace TESK150101
