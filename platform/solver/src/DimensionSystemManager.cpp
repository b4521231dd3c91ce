// The dimension-system manager: the application's calls on the model store, the evaluation and
// the read-back. Every call catches at this boundary and answers its failure value.
#include "Configurator.h"
#include "Evaluation.h"
#include "Model.h"
#include "SplineBasis.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace TESK150101 {

namespace {

// Runs f and turns whatever it throws into the failure value, since an exception leaving a
// noexcept function ends the process. Nothing here undoes what f did before the throw, so the
// bodies check their arguments before they make or change a node. R is spelled out by callers
// whose failure value has another type than the result, such as nullptr for a handle.
template <class R, class F>
R guarded(R failure, F&& f) noexcept
{
    try {
        return f();
    } catch (...) {
        return failure;
    }
}
// The form for calls without an answer: the exception is swallowed and the caller gets no sign of
// it. A body stopped halfway keeps the steps it had already done.
template <class F>
void guardedVoid(F&& f) noexcept
{
    try {
        f();
    } catch (...) {
    }
}

// Count-then-fill: the count always; with room, the first n entries in the store's order.
template <class H, class N>
int fill(const std::vector<N*>& nodes, int n, H* handles, void** owners)
{
    // The count is that of the whole list, not of what was written. With 5 nodes and n = 2,
    // entries 0 and 1 are filled and 5 comes back, so a first call with n = 0 tells the caller how
    // much room to bring.
    const int count = int(nodes.size());
    for (int i = 0; i < count && i < n; ++i) {
        // A handle is the node's own address, by the same cast the add calls use, so a listed
        // handle compares equal to the one handed out when the node was added. Either array may be
        // null on its own.
        if (handles) handles[i] = reinterpret_cast<H>(nodes[size_t(i)]);
        if (owners) owners[i] = nodes[size_t(i)]->owner;
    }
    return count;
}


// Compares node addresses, so two geometries with the same owner or shape still count as
// different.
bool uses(const std::vector<GNode*>& gs, const GNode* g) { return std::find(gs.begin(), gs.end(), g) != gs.end(); }

// Control points are finite and weights positive: a spline is evaluated by dividing by them.
bool finitePoints(const double* points, int n, const double* weights)
{
    // Points are packed x, y, z, hence 3 * n numbers. A null weights pointer means a non-rational
    // spline and skips the second loop; callers pass null themselves when the record's rational
    // flag is off, so stray weights there are not judged.
    for (int i = 0; i < 3 * n; ++i)
        if (!std::isfinite(points[i])) return false;
    for (int i = 0; weights && i < n; ++i)
        if (!std::isfinite(weights[i]) || !(weights[i] > 0)) return false;
    return true;
}

} // namespace

// The manager creates its model here and deletes it in the destructor; every other method reaches
// the nodes, the tables and the last solution through this one pointer.
TESK_KSV_dimension_system_manager::TESK_KSV_dimension_system_manager(void* application, int behaviour_version)
    : model_(new Model(application, behaviour_version))
{
}

TESK_KSV_dimension_system_manager::~TESK_KSV_dimension_system_manager() { delete model_; }

// Tables are copied whole in both directions. Registering replaces every entry, so a caller who
// wants to change one callback enquires the table, edits the copy and registers it again; later
// edits to the caller's struct have no effect here. A null pointer does nothing.
void TESK_KSV_dimension_system_manager::enquire_frustum_functions(TESK_QSM3_frustum_functions* t) const { if (t) *t = model_->qsm; }
void TESK_KSV_dimension_system_manager::register_frustum_functions(const TESK_QSM3_frustum_functions* t) { if (t) model_->qsm = *t; }
void TESK_KSV_dimension_system_manager::enquire_frustum_functions(TESK_WNF_frustum_functions* t) const { if (t) *t = model_->wnf; }
void TESK_KSV_dimension_system_manager::register_frustum_functions(const TESK_WNF_frustum_functions* t) { if (t) model_->wnf = *t; }
void TESK_KSV_dimension_system_manager::enquire_frustum_functions(TESK_KSV_frustum_functions* t) const { if (t) *t = model_->ksv; }
void TESK_KSV_dimension_system_manager::register_frustum_functions(const TESK_KSV_frustum_functions* t) { if (t) model_->ksv = *t; }

// ------------------------------------------------------------------ model building

TESK_g TESK_KSV_dimension_system_manager::add_g(void* owner)
{
    return guarded<TESK_g>(nullptr, [&] {
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        model_->journal.write("add_g g" + std::to_string(g->index));
        return reinterpret_cast<TESK_g>(g);
    });
}

TESK_g TESK_KSV_dimension_system_manager::add_spline_g(void* owner, const TESK_bcurve_record* c, int* status)
{
    return guarded<TESK_g>(nullptr, [&]() -> TESK_g {
        // Failure is written first, so each early return below, and a throw as well, leaves it
        // standing; only the last step before the return sets ok.
        if (status) *status = TESK_bs_failed;
        // The size limits come before the sums that use them: with at most 1 << 22 points and
        // degree 15, neither the knot count nor 3 * n_control_points can overflow an int. A cubic
        // with 4 control points must bring exactly 4 + 3 + 1 = 8 knots.
        if (!c || c->degree < 1 || c->degree > 15 || c->n_control_points < c->degree + 1 || c->n_control_points > (1 << 22) ||
            !c->control_points ||
            !c->knots || c->n_knots != c->n_control_points + c->degree + 1 || (c->rational && !c->weights))
            return nullptr;
        // Knots may repeat but not fall. The first one has no predecessor, which the test on i
        // skips.
        for (int i = 0; i < c->n_knots; ++i)
            if (!std::isfinite(c->knots[i]) || (i && c->knots[i] < c->knots[i - 1])) return nullptr;
        if (!finitePoints(c->control_points, c->n_control_points, c->rational ? c->weights : nullptr)) return nullptr;
        double low = 0, high = 0;   // a knot vector without a span of length defines no curve
        if (!SplineBasis::domain(std::vector<double>(c->knots, c->knots + c->n_knots), c->degree, c->n_control_points, low, high))
            return nullptr;
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        g->gclass = GClass::SplineCurve;
        g->curve = *c;
        // The copied record still points at the caller's arrays, which may be gone after this
        // call. The pointers are cleared and the node's own vectors below hold the data; the
        // record keeps only sizes and flags, which enquire_spline reads back.
        g->curve.knots = nullptr; g->curve.control_points = nullptr; g->curve.weights = nullptr;
        g->controlPoints.assign(c->control_points, c->control_points + 3 * c->n_control_points);
        g->knots.assign(c->knots, c->knots + c->n_knots);
        if (c->rational) g->weights.assign(c->weights, c->weights + c->n_control_points);
        if (status) *status = TESK_bs_ok;
        return reinterpret_cast<TESK_g>(g);
    });
}

TESK_g TESK_KSV_dimension_system_manager::add_spline_surface_g(void* owner, const TESK_bsurface_record* s, int* status)
{
    return guarded<TESK_g>(nullptr, [&]() -> TESK_g {
        if (status) *status = TESK_bs_failed;
        // Checks one parameter direction, and runs once for u and once for v. The closing test
        // wants a domain of some length, from knots[degree] to knots[n]: degree 1 with 2 points
        // and knots 0 0 1 1 passes, as 1 > 0, while 0 0 0 1 fails, as knots[2] equals knots[1].
        const auto direction = [](int degree, int n, int nKnots, const double* knots) {
            if (degree < 1 || degree > 15 || n < degree + 1 || nKnots != n + degree + 1 || !knots) return false;
            for (int i = 0; i < nKnots; ++i)
                if (!std::isfinite(knots[i]) || (i && knots[i] < knots[i - 1])) return false;
            return knots[n] > knots[degree];
        };
        constexpr int64_t kMaxPoints = 1 << 22;   // far beyond any real surface; the arrays are copied
        if (!s || !direction(s->degree_u, s->n_u, s->n_knots_u, s->knots_u) || int64_t(s->n_u) * s->n_v > kMaxPoints ||
            !direction(s->degree_v, s->n_v, s->n_knots_v, s->knots_v) || !s->control_points || (s->rational && !s->weights))
            return nullptr;
        // The int products here and below cannot overflow: both counts are at least 2 by now and
        // their product was bounded in 64 bits, so 3 * n stays at or under 12582912.
        if (!finitePoints(s->control_points, s->n_u * s->n_v, s->rational ? s->weights : nullptr)) return nullptr;
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        g->gclass = GClass::SplineSurface;
        g->surface = *s;
        // As for curves, the caller's arrays are not kept, only their copies in the node.
        g->surface.knots_u = g->surface.knots_v = g->surface.control_points = g->surface.weights = nullptr;
        const int n = s->n_u * s->n_v;
        g->controlPoints.assign(s->control_points, s->control_points + 3 * n);
        // knots holds the u direction and knotsV the v direction; a curve node fills knots alone.
        g->knots.assign(s->knots_u, s->knots_u + s->n_knots_u);
        g->knotsV.assign(s->knots_v, s->knots_v + s->n_knots_v);
        if (s->rational) g->weights.assign(s->weights, s->weights + n);
        if (status) *status = TESK_bs_ok;
        return reinterpret_cast<TESK_g>(g);
    });
}

TESK_g TESK_KSV_dimension_system_manager::add_relative_transform(void* owner)
{
    return guarded<TESK_g>(nullptr, [&] {
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        g->gclass = GClass::RelativeTransform;
        return reinterpret_cast<TESK_g>(g);
    });
}

TESK_g TESK_KSV_dimension_system_manager::add_pattern(void* owner, TESK_g base, int kind)
{
    return guarded<TESK_g>(nullptr, [&]() -> TESK_g {
        GNode* b = model_->g(base);
        // Both the base and the kind are settled before a node is made, so a refused call leaves
        // the store as it was.
        if (!b || (kind != TESK_pattern_rotational && kind != TESK_pattern_linear)) return nullptr;
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        g->gclass = GClass::Pattern;
        // The base is referred to, not owned, and can be erased while the pattern lives on.
        // Readers therefore look at patternBase->erased first, as get_g_of_g does.
        g->patternBase = b;
        g->patternKind = kind;
        return reinterpret_cast<TESK_g>(g);
    });
}

TESK_g TESK_KSV_dimension_system_manager::add_equal_distance_node(void* owner)
{
    return guarded<TESK_g>(nullptr, [&]() -> TESK_g {
        // The model's switch is read before the node is made; the application sees a refusal as a
        // null handle.
        if (model_->refuseEqualDistanceNodes) return nullptr;
        GNode* g = model_->make<GNode>(TESK_node_g, owner);
        g->gclass = GClass::EqualDistance;
        return reinterpret_cast<TESK_g>(g);
    });
}

namespace {
// Shared by the overloads for two, three and four geometries. All handles are resolved into gs
// before the node is made, so one bad handle among four leaves no half-filled dimension behind.
// The given order is kept in d->g.
TESK_d addD(Model& m, void* owner, std::initializer_list<TESK_g> handles)
{
    std::vector<GNode*> gs;
    for (TESK_g h : handles) {
        GNode* g = m.g(h);
        if (!g) {   // a null or foreign geometry: refused quietly
            m.refuse("add_d: geometry not in the model");
            return nullptr;
        }
        gs.push_back(g);
    }
    DNode* d = m.make<DNode>(TESK_node_d, owner);
    d->g = gs;
    std::string line = "add_d d" + std::to_string(d->index);
    for (const GNode* g : gs) line += " g" + Model::name(g);
    m.journal.write(line);
    return reinterpret_cast<TESK_d>(d);
}
}

TESK_d TESK_KSV_dimension_system_manager::add_d(void* owner, TESK_g g1, TESK_g g2)
{
    return guarded<TESK_d>(nullptr, [&] { return addD(*model_, owner, {g1, g2}); });
}
TESK_d TESK_KSV_dimension_system_manager::add_d(void* owner, TESK_g g1, TESK_g g2, TESK_g g3)
{
    return guarded<TESK_d>(nullptr, [&] { return addD(*model_, owner, {g1, g2, g3}); });
}
TESK_d TESK_KSV_dimension_system_manager::add_d(void* owner, TESK_g g1, TESK_g g2, TESK_g g3, TESK_g g4)
{
    return guarded<TESK_d>(nullptr, [&] { return addD(*model_, owner, {g1, g2, g3, g4}); });
}
TESK_d TESK_KSV_dimension_system_manager::add_d(void* owner, TESK_p p1, TESK_p p2)
{
    return guarded<TESK_d>(nullptr, [&]() -> TESK_d {
        PNode* a = model_->p(p1);
        PNode* b = model_->p(p2);
        // A dimension between parameter nodes needs two different ones; the same node twice is
        // refused.
        if (!a || !b || a == b) return nullptr;
        DNode* d = model_->make<DNode>(TESK_node_d, owner);
        // The geometries are taken over from the parameter nodes, so queries that search d->g,
        // such as get_d_of_g and the passive list, work for both kinds of dimension.
        d->g = {a->g, b->g};
        d->p[0] = a;
        d->p[1] = b;
        return reinterpret_cast<TESK_d>(d);
    });
}

TESK_r TESK_KSV_dimension_system_manager::add_r(void* owner, TESK_g h)
{
    return guarded<TESK_r>(nullptr, [&]() -> TESK_r {
        GNode* g = model_->g(h);
        if (!g) return nullptr;
        RNode* r = model_->make<RNode>(TESK_node_r, owner);
        // Set to a checked, non-null geometry before the handle is given out. variableStatus and
        // get_g_of_r follow r->g without testing it for null.
        r->g = g;
        model_->journal.write("add_r r" + std::to_string(r->index) + " g" + Model::name(g));
        return reinterpret_cast<TESK_r>(r);
    });
}

TESK_p TESK_KSV_dimension_system_manager::parameter_node(void* owner, TESK_g gh, TESK_d dh)
{
    return guarded<TESK_p>(nullptr, [&]() -> TESK_p {
        GNode* g = model_->g(gh);
        DNode* d = model_->d(dh);
        // A parameter node belongs to a pair: the geometry must be one of those the dimension
        // refers to, otherwise no node is made.
        if (!g || !d || !uses(d->g, g)) return nullptr;
        PNode* p = model_->make<PNode>(TESK_node_p, owner);
        p->g = g;
        p->d = d;
        return reinterpret_cast<TESK_p>(p);
    });
}

TESK_v TESK_KSV_dimension_system_manager::add_v(void* owner)
{
    // This form ties the variable to nothing. value() then has only the last solution to ask and
    // answers 0 without one, and variableStatus reports it as under-defined once there is a
    // solution.
    return guarded<TESK_v>(nullptr, [&] { return reinterpret_cast<TESK_v>(model_->make<VNode>(TESK_node_v, owner)); });
}
TESK_v TESK_KSV_dimension_system_manager::add_v(void* owner, TESK_d dh)
{
    return guarded<TESK_v>(nullptr, [&]() -> TESK_v {
        DNode* d = model_->d(dh);
        if (!d) return nullptr;
        VNode* v = model_->make<VNode>(TESK_node_v, owner);
        // A variable gets either d or r, never both. Readers rely on that: they test d first and
        // take r otherwise.
        v->d = d;
        return reinterpret_cast<TESK_v>(v);
    });
}
TESK_v TESK_KSV_dimension_system_manager::add_v(void* owner, TESK_r rh)
{
    return guarded<TESK_v>(nullptr, [&]() -> TESK_v {
        RNode* r = model_->r(rh);
        if (!r) return nullptr;
        VNode* v = model_->make<VNode>(TESK_node_v, owner);
        v->r = r;
        return reinterpret_cast<TESK_v>(v);
    });
}

TESK_e TESK_KSV_dimension_system_manager::add_e(void* owner, double constant)
{
    return guarded<TESK_e>(nullptr, [&] {
        ENode* e = model_->make<ENode>(TESK_node_e, owner);
        // With the flag set, the stored constant is used. The overload without a constant leaves
        // the flag alone, and satisfied() then asks the application through pos75_e_constant at
        // each check.
        e->hasConstant = true;
        e->constant = constant;
        return reinterpret_cast<TESK_e>(e);
    });
}
TESK_e TESK_KSV_dimension_system_manager::add_e(void* owner)
{
    return guarded<TESK_e>(nullptr, [&] { return reinterpret_cast<TESK_e>(model_->make<ENode>(TESK_node_e, owner)); });
}

int TESK_KSV_dimension_system_manager::add_v_to_e(double coefficient, TESK_e eh, TESK_v vh)
{
    return guarded(0, [&] {
        ENode* e = model_->e(eh);
        VNode* v = model_->v(vh);
        if (!e || !v || !std::isfinite(coefficient)) return 0;
        // Terms are appended, not merged. Adding the same variable with 2 and then with 3 gives
        // two terms, which together weigh 5 when the sum is formed.
        e->terms.push_back(ENode::Term{coefficient, nullptr, v});
        return 1;
    });
}
int TESK_KSV_dimension_system_manager::add_v_to_e(void* coefficient, TESK_e eh, TESK_v vh)
{
    return guarded(0, [&] {
        ENode* e = model_->e(eh);
        VNode* v = model_->v(vh);
        if (!e || !v || !coefficient) return 0;
        // The 0.0 is only a filler: a non-null coefficient object makes satisfied() ask the
        // application for the number through pos77_coefficient_value, so the coefficient may
        // change between checks without a new call here.
        e->terms.push_back(ENode::Term{0.0, coefficient, v});
        return 1;
    });
}

int TESK_KSV_dimension_system_manager::move_to_set(TESK_g gh, TESK_g sh)
{
    return guarded(0, [&] {
        GNode* g = model_->g(gh);
        // A null set handle is a valid request and means taking the geometry out of its set. A
        // non-null handle that does not resolve is an error, and the two must be told apart before
        // s is used.
        GNode* s = sh ? model_->g(sh) : nullptr;
        if (!g || (sh && !s)) {   // a geometry not yet added: refused quietly
            model_->refuse("move_to_set: node not in the model");
            return 0;
        }
        // Already in place counts as success. Standing before the set test, this also answers 1
        // for a set that belongs to no set and is moved to none.
        if (g->set == s) return 1;
        // Whether a node is a set is asked of the application, by the owner's type, and only for
        // plain geometry. Without the callback nothing is recognised as a set and the nesting test
        // lets the move through.
        const auto isSet = [&](const GNode* n) {
            return n->gclass == GClass::Plain && model_->qsm.pos0_g_type && model_->qsm.pos0_g_type(n->owner) == TESK_g_set;
        };
        if (isSet(g)) return 0;   // sets do not nest
        return model_->moveToSet(g, s) ? 1 : 0;
    });
}

void TESK_KSV_dimension_system_manager::fix(TESK_g h)
{
    guardedVoid([&] {
        if (GNode* g = model_->g(h)) {
            // Each call flips the flag, so fixing twice frees the geometry again. geometryStatus
            // reads the flag directly, so the status changes at once, without a new evaluation.
            g->fixed = !g->fixed;
            model_->journal.write("fix g" + Model::name(g) + (g->fixed ? " on" : " off"));
        }
    });
}
void TESK_KSV_dimension_system_manager::fix(TESK_p h)
{
    // The same flip for parameter nodes, without a journal line.
    guardedVoid([&] { if (PNode* p = model_->p(h)) p->fixed = !p->fixed; });
}

TESK_rule TESK_KSV_dimension_system_manager::add_rule(void* owner, const TESK_rule_record* rec, double order)
{
    // A simple rule is a composite of one record; composite becomes n > 1 and so stays false for
    // it.
    return add_composite_rule(owner, 1, rec, order);
}

TESK_rule TESK_KSV_dimension_system_manager::add_composite_rule(void* owner, int n, const TESK_rule_record* recs, double order)
{
    return guarded<TESK_rule>(nullptr, [&]() -> TESK_rule {
        if (!recs || n < 1) return nullptr;
        // Every geometry in every record is checked before the node is made. Null entries are
        // allowed and count as unused places; only a non-null handle the model cannot resolve
        // refuses the whole rule.
        for (int i = 0; i < n; ++i)
            for (TESK_g g : recs[i].g)
                if (g && !model_->g(g)) return nullptr;
        RuleNode* r = model_->make<RuleNode>(TESK_node_rule, owner);
        // The records are copied, so the caller's array need not outlive the call.
        r->records.assign(recs, recs + n);
        r->composite = n > 1;
        r->order = order;
        return reinterpret_cast<TESK_rule>(r);
    });
}

void TESK_KSV_dimension_system_manager::update_rule_order(TESK_rule h, double order)
{
    // Stores the number and nothing else: the rule's status and the last solution stay as they
    // are.
    guardedVoid([&] { if (RuleNode* r = model_->rule(h)) r->order = order; });
}

// Writes erase and set_label for one handle type. Getter is the name of the model's lookup for
// that type, so a handle that does not resolve makes both calls do nothing. A null text clears the
// label.
#define TESK_ERASE_AND_LABEL(Handle, Getter)                                                          \
    void TESK_KSV_dimension_system_manager::erase(Handle h)                                           \
    {                                                                                                 \
        guardedVoid([&] { if (Node* n = model_->Getter(h)) model_->erase(n); });                      \
    }                                                                                                 \
    void TESK_KSV_dimension_system_manager::set_label(Handle h, const char* text)                     \
    {                                                                                                 \
        guardedVoid([&] { if (Node* n = model_->Getter(h)) n->label = text ? text : ""; });           \
    }
TESK_ERASE_AND_LABEL(TESK_g, g)
TESK_ERASE_AND_LABEL(TESK_d, d)
TESK_ERASE_AND_LABEL(TESK_r, r)
TESK_ERASE_AND_LABEL(TESK_e, e)
TESK_ERASE_AND_LABEL(TESK_v, v)
TESK_ERASE_AND_LABEL(TESK_p, p)
TESK_ERASE_AND_LABEL(TESK_rule, rule)
#undef TESK_ERASE_AND_LABEL

void TESK_KSV_dimension_system_manager::reset()
{
    // Drops the last solution only. Nodes, rule statuses and what configure gathered stay;
    // reset_configure clears those.
    guardedVoid([&] { model_->solution.reset(); model_->journal.write("reset"); });
}

// ------------------------------------------------------------------ solving

namespace {
// Leaves a solution that says a drag was refused. It carries a status for every live dimension and
// r node and nothing else, so status() answers not solved, while transform, value and the help
// queries see the refused flag and act as if there were no solution.
void refusedSolution(Model& m)
{
    auto sol = std::make_unique<Solution>();
    sol->refused = true;
    for (DNode* d : m.live<DNode>(TESK_node_d)) sol->status[d] = TESK_d_status_not_solved;
    for (RNode* r : m.live<RNode>(TESK_node_r)) sol->status[r] = TESK_d_status_not_solved;
    m.solution = std::move(sol);
}
}

int TESK_KSV_dimension_system_manager::re_evaluate(bool, int)
{
    return guarded<int>(TESK_failed, [&] {
        model_->journal.write("re_evaluate");
        // The old result goes before the run, so an abort or a throw leaves no solution at all
        // instead of one that no longer fits the model.
        model_->solution.reset();
        model_->freshConfigure = false;
        Evaluation ev(*model_);
        const auto result = ev.run(nullptr);
        // Returning before take() keeps the solution empty after an abort.
        if (result == Evaluation::Aborted) { model_->journal.write("aborted"); return int(TESK_aborted); }
        model_->solution = ev.take();
        return int(TESK_ok);
    });
}

int TESK_KSV_dimension_system_manager::dynamic_evaluate(int n, const TESK_g* nodes, const double T[16], int* drag_result,
                                                        int, int, int drag_option)
{
    return guarded<int>(TESK_failed, [&]() -> int {
        // Starts as refused, and only the accepted path at the end changes it. A drag the
        // evaluation refuses still returns TESK_ok, so callers have to read drag_result to tell
        // the two apart.
        if (drag_result) *drag_result = TESK_drag_refused;
        // Exactly one node can be dragged; any other count, a null pointer or an unknown handle
        // ends as a bad argument. These tests and the one on the matrix come before the solution
        // is dropped, so a bad call leaves the last result in place.
        GNode* g = (n == 1 && nodes && T) ? model_->g(nodes[0]) : nullptr;
        if (!g) return TESK_bad_argument;
        for (int i = 0; i < 16; ++i)
            if (!std::isfinite(T[i])) return TESK_bad_argument;
        model_->journal.write(std::string("dynamic_evaluate ") + (drag_option == TESK_drag_specific ? "specific" : "possible"));
        model_->solution.reset();
        model_->freshConfigure = false;
        DragRequest drag;
        drag.node = g;
        // The size is taken from the member, because T as a parameter is only a pointer and sizeof
        // T would copy 8 bytes or fewer on common platforms.
        std::memcpy(drag.transform, T, sizeof drag.transform);
        // Any option other than specific is treated as possible.
        drag.option = drag_option == TESK_drag_specific ? TESK_drag_specific : TESK_drag_possible;
        Evaluation ev(*model_);
        const auto result = ev.run(&drag);
        if (result == Evaluation::Aborted) return TESK_aborted;
        if (result == Evaluation::Refused) {
            refusedSolution(*model_);
            return TESK_ok;
        }
        model_->solution = ev.take();
        if (drag_result) *drag_result = TESK_drag_accepted;
        return TESK_ok;
    });
}

int TESK_KSV_dimension_system_manager::next_re_evaluate_type(int, const TESK_g*, int)
{
    // Both parts are needed: reset() drops the solution without touching freshConfigure, so the
    // flag alone could still be set with nothing to build on.
    return guarded(0, [&] { return model_->freshConfigure && model_->solution ? 1 : 0; });
}

void TESK_KSV_dimension_system_manager::undo_evaluation(int)
{
    // No earlier solution is kept to return to. Undoing means having none, and queries fall back
    // to their answers for an unsolved model.
    guardedVoid([&] { model_->solution.reset(); model_->freshConfigure = false; model_->journal.write("undo_evaluation"); });
}

int TESK_KSV_dimension_system_manager::transform(TESK_g h, double matrix[16], double* v1, double* v2)
{
    return guarded(0, [&] {
        GNode* g = model_->g(h);
        if (!g) {
            model_->refuse("transform: node not in the model");
            return 0;
        }
        // The default Change is the answer when there is no solution, when it was refused, or when
        // it has no entry for this node. Only an unknown node returns early, and then the output
        // arguments are not written.
        Change ch;
        const Solution* sol = model_->solution.get();
        if (sol && !sol->refused) {
            auto it = sol->changes.find(g);
            if (it != sol->changes.end()) ch = it->second;
        }
        if (matrix) std::copy(ch.matrix.begin(), ch.matrix.end(), matrix);
        if (v1) *v1 = ch.v1;
        if (v2) *v2 = ch.v2;
        return ch.code;
    });
}

int TESK_KSV_dimension_system_manager::enquire_spline(TESK_g h, TESK_bcurve_record* rec)
{
    // Two passes: sizes and flags (no arrays), then the arrays into the room the record gives.
    return guarded<int>(TESK_bs_failed, [&]() -> int {
        GNode* g = model_->g(h);
        if (!g || !rec || g->gclass != GClass::SplineCurve) return TESK_bs_failed;
        const TESK_bcurve_record& c = g->curve;
        // A refused solution is treated as none, so the curve is answered as it was added.
        const Solution* sol = model_->solution && !model_->solution->refused ? model_->solution.get() : nullptr;
        // A reshaped curve answers its new control points; one that moved rigidly its moved ones.
        std::vector<double> cp = g->controlPoints;
        if (sol) {
            auto reshaped = sol->controlPoints.find(g);
            auto moved = sol->changes.find(g);
            // The two cases exclude each other: new control points are given as they stand, and a
            // matrix recorded for the same curve is not applied on top of them.
            if (reshaped != sol->controlPoints.end()) {
                cp = reshaped->second;
            } else if (moved != sol->changes.end()) {
                const auto& M = moved->second.matrix;
                // The matrix is stored row by row with the translation at 3, 7 and 11. An identity
                // with M[3] = 5 takes the point 1, 2, 3 to 6, 2, 3. The point is read from the
                // node, not from cp, since cp is overwritten one coordinate at a time.
                for (size_t i = 0; i + 2 < cp.size(); i += 3) {
                    const double p[3] = {g->controlPoints[i], g->controlPoints[i + 1], g->controlPoints[i + 2]};
                    for (size_t r = 0; r < 3; ++r)
                        cp[i + r] = M[4 * r] * p[0] + M[4 * r + 1] * p[1] + M[4 * r + 2] * p[2] + M[4 * r + 3];
                }
            }
        }
        // A non-null pointer is the request for that array. In the first pass all are null, the
        // capacity test has nothing to refuse, and only sizes and flags are written.
        const bool wantKnots = rec->knots != nullptr, wantPoints = rec->control_points != nullptr;
        const bool wantWeights = c.rational && rec->weights != nullptr;
        // Room short of the shape: nothing is written, as the arrays would not hold it.
        if ((wantKnots && rec->knot_capacity < c.n_knots) || (wantPoints && rec->control_point_capacity < c.n_control_points) ||
            (wantWeights && rec->weight_capacity < c.n_control_points))
            return TESK_bs_failed;
        // A curve the solve reshaped reports itself as free form, whatever rigidity it was added
        // with.
        rec->rigidity = sol && sol->controlPoints.count(g) ? TESK_bs_free_form : c.rigidity;
        rec->periodic = c.periodic; rec->rational = c.rational; rec->degree = c.degree;
        rec->n_control_points = c.n_control_points; rec->n_knots = c.n_knots;
        // Knots and weights come from the node in every case; a solve changes only the control
        // points here.
        if (wantKnots) std::copy(g->knots.begin(), g->knots.end(), rec->knots);
        if (wantPoints) std::copy(cp.begin(), cp.end(), rec->control_points);
        if (wantWeights) std::copy(g->weights.begin(), g->weights.end(), rec->weights);
        return TESK_bs_ok;
    });
}

double TESK_KSV_dimension_system_manager::value(TESK_v h)
{
    return guarded(0.0, [&] {
        VNode* v = model_->v(h);
        if (!v) return 0.0;
        // The solved value wins. Without one, the variable is measured on the dimension or r node
        // it is tied to.
        if (model_->solution && !model_->solution->refused) {   // an unknown of the last solve
            auto it = model_->solution->values.find(v);
            if (it != model_->solution->values.end()) return it->second;
        }
        // An untied variable gives a null bond, and an erased bond is not measured; both answer 0,
        // the same as an unknown handle.
        Node* bond = v->d ? static_cast<Node*>(v->d) : static_cast<Node*>(v->r);
        if (!bond || bond->erased) return 0.0;
        Rows<double> rows;
        double measured = 0;
        return Evaluation::rowsAt(*model_, bond, rows, &measured) ? measured : 0.0;
    });
}

namespace {
// Gives 0 both when there is no solution and when the solution has no entry for the node. The
// refused flag is not looked at on purpose of the lookup: refusedSolution stores its statuses here
// to be read.
int solvedStatus(const Model& m, const Node* n)
{
    if (!m.solution) return 0;
    auto it = m.solution->status.find(n);
    return it == m.solution->status.end() ? 0 : it->second;
}
int geometryStatus(const Model& m, const GNode* g)
{
    // Fixing is a property of the model, not of a solve, so it is reported with no solution
    // present and takes precedence over a solved status. Members of a fixed set count as fixed
    // too.
    if (g->fixed || (g->set && g->set->fixed)) return TESK_g_status_fixed;
    return solvedStatus(m, g);
}
int variableStatus(const Model& m, const VNode* v)
{
    if (!m.solution) return 0;
    const Node* bond = v->d ? static_cast<const Node*>(v->d) : static_cast<const Node*>(v->r);
    if (!bond) return TESK_g_status_under_defined;   // a free variable nothing ties
    const int ds = solvedStatus(m, bond);
    // Over-defined comes first, before the geometries are looked at. After that a single geometry
    // that is neither fixed nor well defined makes the variable under-defined: one fixed end and
    // one loose end still leave the measured value free.
    if (ds == TESK_d_status_over_defined) return TESK_g_status_over_defined;
    std::vector<GNode*> gs = v->d ? v->d->g : std::vector<GNode*>{v->r->g};
    for (const GNode* g : gs) {
        const int s = geometryStatus(m, g);
        if (s != TESK_g_status_fixed && s != TESK_g_status_well_defined) return TESK_g_status_under_defined;
    }
    return TESK_g_status_well_defined;
}
}

int TESK_KSV_dimension_system_manager::status(TESK_g h) { return guarded(0, [&] { GNode* g = model_->g(h); return g ? geometryStatus(*model_, g) : 0; }); }
int TESK_KSV_dimension_system_manager::status(TESK_d h) { return guarded(0, [&] { Node* n = model_->d(h); return n ? solvedStatus(*model_, n) : 0; }); }
int TESK_KSV_dimension_system_manager::status(TESK_r h) { return guarded(0, [&] { Node* n = model_->r(h); return n ? solvedStatus(*model_, n) : 0; }); }
int TESK_KSV_dimension_system_manager::status(TESK_e h)
{
    return guarded(0, [&] { Node* n = model_->e(h); return n ? solvedStatus(*model_, n) : 0; });
}
int TESK_KSV_dimension_system_manager::status(TESK_v h) { return guarded(0, [&] { VNode* v = model_->v(h); return v ? variableStatus(*model_, v) : 0; }); }
int TESK_KSV_dimension_system_manager::status(TESK_p h)
{
    return guarded(0, [&] {
        PNode* p = model_->p(h);
        if (!p) return 0;
        // Tested before the solution, so a fixed parameter node reports fixed even when nothing
        // has been solved.
        if (p->fixed) return int(TESK_g_status_fixed);
        if (!model_->solution) return 0;
        const int st = solvedStatus(*model_, p);
        return st ? st : int(TESK_g_status_under_defined);   // no foot reached: free to slide
    });
}

int TESK_KSV_dimension_system_manager::freedom_excitation_status(TESK_g h)
{
    return guarded(0, [&] {
        GNode* g = model_->g(h);
        if (!g) return 0;
        if (model_->configuring && !model_->solution) {
            // Inside configure, before its solve: the excitation its last round found, which
            // the application reads to choose the next rule.
            auto it = model_->configureExcitation.find(g);
            return it == model_->configureExcitation.end() ? 0 : it->second;
        }
        if (!model_->solution || model_->solution->refused) return 0;
        auto it = model_->solution->excitation.find(g);
        return it == model_->solution->excitation.end() ? 0 : it->second;
    });
}
int TESK_KSV_dimension_system_manager::freedom_excitation_status(TESK_v h)
{
    return guarded(0, [&] {
        VNode* v = model_->v(h);
        if (!v || !model_->solution) return 0;
        // Derived from the status and not from stored excitation: an under-defined variable is
        // free, every other status counts as locked.
        return variableStatus(*model_, v) == TESK_g_status_under_defined ? int(TESK_excitation_free) : int(TESK_excitation_locked);
    });
}
int TESK_KSV_dimension_system_manager::freedom_excitation_status(TESK_p h)
{
    return guarded(0, [&] {
        PNode* p = model_->p(h);
        if (!p || !model_->solution) return 0;
        if (p->fixed) return int(TESK_excitation_locked);
        auto it = model_->solution->excitation.find(p);
        // With a solution but no entry, a parameter node counts as free, whereas a geometry
        // without an entry answers 0.
        return it == model_->solution->excitation.end() ? int(TESK_excitation_free) : it->second;
    });
}

namespace {
int satisfiedAt(Model& m, Node* n, double tolerance, double ratio)
{
    // Takes the lookup's result as it is, null included. Written as negated comparisons, the tests
    // also turn away a NaN tolerance or ratio.
    if (!n || !(tolerance > 0) || !(ratio > 0)) return TESK_satisfied_unknown;
    Rows<double> rows;
    if (!Evaluation::rowsAt(m, n, rows, nullptr)) return TESK_satisfied_unknown;
    for (size_t i = 0; i < rows.value.size(); ++i) {
        // The ratio converts a length tolerance into an angular one: with tolerance 0.001 and
        // ratio 100, length rows may be off by 0.001 and angular rows by 0.00001.
        const double tol = rows.angular[i] ? tolerance / ratio : tolerance;
        // The negated form makes a NaN row count as not satisfied. One row over its limit decides
        // for the whole node.
        if (!(std::fabs(rows.value[i]) <= tol)) return TESK_satisfied_no;
    }
    return TESK_satisfied_yes;
}
}

int TESK_KSV_dimension_system_manager::satisfied(TESK_d h, double t, double r) { return guarded(0, [&] { return satisfiedAt(*model_, model_->d(h), t, r); }); }
int TESK_KSV_dimension_system_manager::satisfied(TESK_r h, double t, double r) { return guarded(0, [&] { return satisfiedAt(*model_, model_->r(h), t, r); }); }
int TESK_KSV_dimension_system_manager::satisfied(TESK_e h, double t, double)
{
    // The equation at the current values of its variables (solved, else measured).
    return guarded(0, [&] {
        ENode* e = model_->e(h);
        if (!e || !(t > 0)) return int(TESK_satisfied_unknown);
        // The constant comes from the node if it was given one, else from the application, else it
        // is 0.
        double sum = e->hasConstant ? e->constant : model_->qsm.pos75_e_constant ? model_->qsm.pos75_e_constant(e->owner) : 0.0;
        for (const auto& term : e->terms) {
            // A term whose variable is gone leaves the equation without a meaning, so the answer
            // is unknown and not a sum over the remaining terms.
            if (!term.v || term.v->erased) return int(TESK_satisfied_unknown);
            const double c = term.coefficientObject
                                 ? (model_->qsm.pos77_coefficient_value ? model_->qsm.pos77_coefficient_value(nullptr, nullptr, term.coefficientObject) : 0.0)
                                 : term.coefficient;
            // value() brings the solved or measured number. For a constant of -10 and one term 2 *
            // v with v at 5, the sum is 0 and the equation holds.
            sum += c * value(reinterpret_cast<TESK_v>(term.v));
        }
        // The sum is held against the plain tolerance; the ratio argument is not used, since an
        // equation has no rows marked as angular. A NaN sum compares false and gives no.
        return std::fabs(sum) <= t ? int(TESK_satisfied_yes) : int(TESK_satisfied_no);
    });
}

namespace {
const Solution::Help* helpOf(const Model& m, const GNode* g, const DNode* d)
{
    if (!g || !d || !m.solution || m.solution->refused) return nullptr;
    // Entries are keyed by geometry and dimension together, as one geometry can have a different
    // help point for each of its dimensions.
    auto it = m.solution->help.find({g, d});
    return it == m.solution->help.end() ? nullptr : &it->second;
}
}

int TESK_KSV_dimension_system_manager::help_point(TESK_g gh, TESK_d dh, double* point)
{
    // Here 0 means success and 3 failure, the reverse of most calls in this class, so the guard's
    // failure value is 3 too.
    return guarded(3, [&] {
        const Solution::Help* h = helpOf(*model_, model_->g(gh), model_->d(dh));
        if (!h || !point) return 3;
        point[0] = h->point.x; point[1] = h->point.y; point[2] = h->point.z;
        return 0;
    });
}

double TESK_KSV_dimension_system_manager::help_parameter(TESK_g gh, TESK_d dh)
{
    return guarded(0.0, [&] {
        const Solution::Help* h = helpOf(*model_, model_->g(gh), model_->d(dh));
        // 0.0 is both a possible parameter and the answer when there is none; the call gives no
        // way to tell them apart.
        return h && h->hasParameter ? h->parameter[0] : 0.0;
    });
}

double TESK_KSV_dimension_system_manager::enquire_pattern_value(TESK_g h)
{
    return guarded(0.0, [&] {
        GNode* g = model_->g(h);
        double v = 0;
        if (!g || g->gclass != GClass::Pattern) return v;
        // The solved value goes first, and the application's own is asked for only without one.
        // refusedSolution fills no values, so after a refused drag the lookup misses and the
        // callback is used.
        if (model_->solution && model_->solution->values.count(g)) return model_->solution->values.at(g);
        if (model_->wnf.pos3_pattern_value) model_->wnf.pos3_pattern_value(&v, g->owner);
        return v;
    });
}

double TESK_KSV_dimension_system_manager::enquire_equal_distance_value(TESK_g h)
{
    return guarded(0.0, [&] {
        GNode* g = model_->g(h);
        if (!g) model_->refuse("enquire_equal_distance_value: node not in the model");
        // An unknown node and one of another class both answer 0, but only the unknown one is
        // recorded as a refusal.
        if (!g || g->gclass != GClass::EqualDistance) return 0.0;
        if (model_->solution && model_->solution->values.count(g)) return model_->solution->values.at(g);
        if (!model_->wnf.pos5_equal_distance_value) return 0.0;
        return model_->wnf.pos5_equal_distance_value(g->owner);
    });
}

int TESK_KSV_dimension_system_manager::get_rule_status(TESK_rule h)
{
    // The status lives on the rule node and not in the solution, so it survives reset() and
    // undo_evaluation(); reset_configure() sets it back to unknown.
    return guarded(0, [&] { RuleNode* r = model_->rule(h); return r ? r->status : 0; });
}
int TESK_KSV_dimension_system_manager::get_rule_qsm_status(TESK_rule h)
{
    // Imposed: the status of its rows in the last evaluation; dropped as redundant: redundant.
    // Dropped as over-defining: its rows were never evaluated (unknown), for the model it was
    // dropped from is not over-defined by it.
    return guarded(0, [&] {
        RuleNode* r = model_->rule(h);
        if (!r) return 0;
        if (r->status == TESK_rule_status_not_imposed_over_defining) return int(TESK_d_status_unknown);
        if (r->status == TESK_rule_status_not_imposed_redundant) return int(TESK_d_status_redundant);
        if (r->status == TESK_rule_status_imposed) {
            // An imposed rule without a stored status, for instance after the solution was
            // dropped, is taken as well defined.
            const int st = solvedStatus(*model_, r);
            return st ? st : int(TESK_d_status_well_defined);
        }
        return 0;
    });
}

int TESK_KSV_dimension_system_manager::overdefined_regions(int* count)
{
    return guarded(0, [&] {
        const Solution* sol = model_->solution && !model_->solution->refused ? model_->solution.get() : nullptr;
        const int n = sol ? int(sol->regions.size()) : 0;
        if (count) *count = n;
        // Takes precedence over the count: even with some regions listed, or none, the caller
        // learns that the list is not the full picture.
        if (sol && sol->regionsUnidentified) return int(TESK_regions_some);   // not (all) identified
        return n ? int(TESK_regions_listed) : int(TESK_regions_none);
    });
}

int TESK_KSV_dimension_system_manager::get_overdefined_region(int index, int* kind, int n, TESK_piece_record* pieces)
{
    return guarded(0, [&] {
        // Valid indices run from 0 to one below the count that overdefined_regions gives. A
        // refused drag leaves no regions, so every index is out of range then.
        if (!model_->solution || index < 0 || index >= int(model_->solution->regions.size())) return 0;
        const Region& r = model_->solution->regions[size_t(index)];
        if (kind) *kind = r.kind;
        const int count = int(r.pieces.size());
        // Count-then-fill again: at most n pieces are written, yet the full number is returned, so
        // a null array asks for the size.
        for (int i = 0; pieces && i < count && i < n; ++i) pieces[i] = r.pieces[size_t(i)];
        return count;
    });
}

int TESK_KSV_dimension_system_manager::get_pieces(int64_t, int, TESK_piece_record*) { return 0; }

// ------------------------------------------------------------------ lists and relations

namespace {
// Geometry the library made for auto-constrain has no owner (the application adopts its handle
// without naming one); owner lists leave it out rather than hand back a null owner.
std::vector<GNode*> owned(std::vector<GNode*> gs)
{
    // Works on the by-value copy of the list; the store itself is not changed.
    gs.erase(std::remove_if(gs.begin(), gs.end(), [](const GNode* g) { return !g->owner; }), gs.end());
    return gs;
}
}

// The filter runs before fill, so the returned count already leaves out geometry without an owner
// and can be lower than the number of live nodes.
int TESK_KSV_dimension_system_manager::list_g_nodes(int n, TESK_g* h, void** o) { return guarded(0, [&] { return fill(owned(model_->live<GNode>(TESK_node_g)), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_d_nodes(int n, TESK_d* h, void** o) { return guarded(0, [&] { return fill(model_->live<DNode>(TESK_node_d), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_r_nodes(int n, TESK_r* h, void** o) { return guarded(0, [&] { return fill(model_->live<RNode>(TESK_node_r), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_v_nodes(int n, TESK_v* h, void** o) { return guarded(0, [&] { return fill(model_->live<VNode>(TESK_node_v), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_e_nodes(int n, TESK_e* h, void** o) { return guarded(0, [&] { return fill(model_->live<ENode>(TESK_node_e), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_p_nodes(int n, TESK_p* h, void** o) { return guarded(0, [&] { return fill(model_->live<PNode>(TESK_node_p), n, h, o); }); }
int TESK_KSV_dimension_system_manager::list_rule_nodes(int n, TESK_rule* h, void** o) { return guarded(0, [&] { return fill(model_->live<RuleNode>(TESK_node_rule), n, h, o); }); }

int TESK_KSV_dimension_system_manager::list_passive_g_nodes(int n, TESK_g* h, void** o)
{
    // Passive: geometry (not a set) that no live dimension refers to.
    return guarded(0, [&] {
        std::vector<GNode*> out;
        // Both lists are built once, ahead of the loop, because they are the same for every
        // geometry tested.
        const auto ds = model_->live<DNode>(TESK_node_d);
        const auto rs = model_->live<RNode>(TESK_node_r);
        for (GNode* g : owned(model_->live<GNode>(TESK_node_g))) {
            // A set is recognised here by having members, so an empty set is treated like any
            // other geometry.
            if (!g->members.empty()) continue;
            bool used = false;
            // Inert dimensions do not count as use: geometry referred to only by those is still
            // passive.
            for (const DNode* d : ds) used = used || (!Model::inert(d) && uses(d->g, g));
            for (const RNode* r : rs) used = used || (!Model::inert(r) && r->g == g);
            if (!used) out.push_back(g);
        }
        return fill(out, n, h, o);
    });
}

int TESK_KSV_dimension_system_manager::get_r_of_g(TESK_g gh, int n, TESK_r* h, void** o)
{
    return guarded(0, [&] {
        GNode* g = model_->g(gh);
        std::vector<RNode*> out;
        if (g)
            for (RNode* r : model_->live<RNode>(TESK_node_r))
                if (r->g == g) out.push_back(r);
        return fill(out, n, h, o);
    });
}

int TESK_KSV_dimension_system_manager::get_d_of_g(TESK_g gh, int n, TESK_d* h, void** o)
{
    return guarded(0, [&] {
        GNode* g = model_->g(gh);
        std::vector<DNode*> out;
        if (g)
            for (DNode* d : model_->live<DNode>(TESK_node_d))
                if (!Model::inert(d) && uses(d->g, g)) out.push_back(d);
        return fill(out, n, h, o);
    });
}

int TESK_KSV_dimension_system_manager::get_g_of_g(TESK_g gh, int n, TESK_g* h, void** o)
{
    // A set's members; a pattern's base geometry.
    return guarded(0, [&] {
        GNode* g = model_->g(gh);
        std::vector<GNode*> out;
        // Copied, because the pattern base may be appended below and must not end up among the
        // node's members.
        if (g) out = g->members;
        if (g && g->patternBase && !g->patternBase->erased) out.push_back(g->patternBase);
        return fill(out, n, h, o);
    });
}

int TESK_KSV_dimension_system_manager::get_g_of_d(TESK_d dh, int n, TESK_g* h, void** o)
{
    return guarded(0, [&] {
        DNode* d = model_->d(dh);
        // An inert dimension answers 0 geometries, the same as an unknown handle.
        if (!d || Model::inert(d)) return 0;
        return fill(d->g, n, h, o);
    });
}

int TESK_KSV_dimension_system_manager::get_s_of_g(TESK_g gh, TESK_g* set, void** owner)
{
    return guarded(0, [&] {
        GNode* g = model_->g(gh);
        if (!g || !g->set) return 0;
        if (set) *set = reinterpret_cast<TESK_g>(g->set);
        if (owner) *owner = g->set->owner;
        return 1;
    });
}

int TESK_KSV_dimension_system_manager::get_g_of_r(TESK_r rh, TESK_g* g, void** owner)
{
    return guarded(0, [&] {
        RNode* r = model_->r(rh);
        if (!r || Model::inert(r)) return 0;
        if (g) *g = reinterpret_cast<TESK_g>(r->g);
        if (owner) *owner = r->g->owner;
        return 1;
    });
}

// ------------------------------------------------------------------ configure, versions, journal

namespace {
// Configure and autodefine run once at a time: never from inside one of their own callbacks.
template <class F>
int configuring(Model& m, int failure, const char* what, F&& run)
{
    return guarded<int>(failure, [&] {
        // A nested call returns the failure value before the flag and the guard object are
        // touched, so the outer run keeps its claim on the model.
        if (m.configuring) return failure;
        m.configuring = true;
        // The destructor clears the flag on every way out, also when run throws. Without it one
        // exception would leave configuring set, and each later configure or autodefine would be
        // turned away.
        struct Clear { Model& m; ~Clear() { m.configuring = false; } } clear{m};
        Configurator c(m);
        const int r = run(c);
        m.journal.write(std::string(what) + " result " + std::to_string(r));
        m.journal.flush();
        return r;
    });
}
}

int TESK_KSV_dimension_system_manager::configure_model()
{
    return configuring(*model_, TESK_configure_failed, "configure_model", [](Configurator& c) { return c.configure(); });
}

void TESK_KSV_dimension_system_manager::reset_configure()
{
    guardedVoid([&] {
        // Takes the model back to before any configure: rule statuses, excitation, the record of
        // what was asked, the wanted motions and the solution all go. The nodes, and the rules
        // with their order, stay.
        for (RuleNode* r : model_->live<RuleNode>(TESK_node_rule)) r->status = TESK_rule_status_unknown;
        model_->configureExcitation.clear();
        model_->asked.clear();
        model_->motions.clear();
        model_->solution.reset();
        model_->freshConfigure = false;
        model_->journal.write("reset_configure");
    });
}

int TESK_KSV_dimension_system_manager::enquire_configure_failures(int n, TESK_configure_failure_record* records)
{
    return guarded(0, [&] {
        const auto& f = model_->failures;
        // The list belongs to the model and is only copied out: up to n records are written and
        // the full number is returned.
        for (int i = 0; records && i < n && i < int(f.size()); ++i) records[i] = f[size_t(i)];
        return int(f.size());
    });
}

int TESK_KSV_dimension_system_manager::autodefine()
{
    return configuring(*model_, TESK_autodefine_failed, "autodefine", [](Configurator& c) { return c.autodefine(); });
}

int TESK_KSV_dimension_system_manager::get_version(TESK_version_record* r) const
{
    if (!r) return 0;
    *r = TESK_version_record{15, 1, 1};
    return 1;
}

int TESK_KSV_dimension_system_manager::get_behaviour_version(TESK_version_record* r) const
{
    if (!r) return 0;
    // The version is one decimal number with two digits each for the last two parts: 150101 gives
    // 150101 / 10000 = 15, then 1501 % 100 = 1, then 150101 % 100 = 1.
    const int v = model_->behaviourVersion();
    *r = TESK_version_record{v / 10000, (v / 100) % 100, v % 100};
    return 1;
}

int TESK_KSV_dimension_system_manager::get_all_behaviour_versions(int n, TESK_version_record* r) const
{
    // The list has a single entry, the version the model was made with. Without room for it the
    // count of 1 still comes back.
    if (r && n >= 1) get_behaviour_version(r);
    return 1;
}

int TESK_KSV_dimension_system_manager::journal_by_ptr(const TESK_file* file, int a, int)
{
    return guarded<int>(TESK_failed, [&]() -> int {
        // Only 7 and 16 have an effect, attaching and detaching the journal; any other code
        // changes nothing and still answers ok. Attaching needs both a stream and a write
        // function.
        if (a == 7) {
            if (!file || !file->stream || !file->write) return TESK_bad_argument;
            model_->journal.attach(*file, "dimension system");
        } else if (a == 16) {
            model_->journal.detach();
        }
        return TESK_ok;
    });
}

// ------------------------------------------------------------------ process-wide pieces

namespace {
TESK_frustum_functions& generalTable()
{
    // One table for the whole process, shared by all managers. As a local static it is made on
    // first use, with all entries empty, so it can be reached even while other static objects are
    // being set up.
    static TESK_frustum_functions table{};
    return table;
}
}

void enquire_frustum_functions(TESK_frustum_functions* table) { if (table) *table = generalTable(); }
void register_frustum_functions(const TESK_frustum_functions* table) { if (table) generalTable() = *table; }

TESK_file TESK_file_construct_full(void* stream, size_t (*write)(const void*, size_t, size_t, FILE*), int (*flush)(FILE*))
{
    // Only bundles the three pointers; nothing is opened, called or taken over. The signatures are
    // those of fwrite and fflush, so these can be passed directly.
    TESK_file f;
    f.stream = stream;
    f.write = write;
    f.flush = flush;
    return f;
}

} // namespace TESK150101
