#include "Evaluation.h"

#include "MinimumChangeSolver.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

namespace TESK150101 {

namespace {

constexpr double kChangeTolerance = 1e-13;   // below this a transform counts as no change
constexpr double kLinearTolerance = 1e-8;    // the application's tolerances for `satisfied`
constexpr double kAngularTolerance = 1e-11;

// Union-find over small index ranges.
struct Partition {
    std::vector<int> parent;
    explicit Partition(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    int find(int i) { while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])]; return i; }
    void join(int a, int b) { a = find(a); b = find(b); if (a != b) parent[size_t(std::max(a, b))] = std::min(a, b); }
};

// Rotation vector of a rotation matrix (row-major 3x3 inside a 4x4).
Vec3<double> rotationVector(const double* T)
{
    const double tr = T[0] + T[5] + T[10];
    const double c = std::clamp((tr - 1) / 2, -1.0, 1.0);
    const double th = std::acos(c);
    const Vec3<double> v(T[9] - T[6], T[2] - T[8], T[4] - T[1]);
    if (th < 1e-12) return 0.5 * v;
    if (M_PI - th < 1e-6) {   // half turn: axis from the symmetric part
        const double xx = std::sqrt(std::max(0.0, (T[0] + 1) / 2)), yy = std::sqrt(std::max(0.0, (T[5] + 1) / 2)),
                     zz = std::sqrt(std::max(0.0, (T[10] + 1) / 2));
        Vec3<double> a(xx, T[1] >= 0 ? yy : -yy, T[2] >= 0 ? zz : -zz);
        return th * normalised(a);
    }
    return (th / (2 * std::sin(th))) * v;
}

struct PlainVar {
    const Eigen::VectorXd* x;
    double operator()(int global) const { return global < 0 || !x ? 0.0 : (*x)(global); }
};

struct DualVar {
    const Eigen::VectorXd* x;
    const std::vector<int>* vars;   // global unknowns in local order
    Dual operator()(int global) const {
        if (global < 0) return Dual(0.0);
        for (size_t i = 0; i < vars->size(); ++i)
            if ((*vars)[i] == global) return Dual::variable((*x)(global), int(i), int(vars->size()));
        return Dual((*x)(global));
    }
};

bool isValueKind(int k)
{
    return k == TESK_d_distance || k == TESK_d_angle || k == TESK_d_radius || k == TESK_d_major_radius ||
           k == TESK_d_minor_radius || k == TESK_d_half_angle;
}

} // namespace

Evaluation::Evaluation(Model& model) : model_(model) {}

int Evaluation::slotOf(GNode* g)
{
    if (!g || g->erased) return -1;
    auto it = slotIndex_.find(g);
    if (it != slotIndex_.end()) return it->second;
    Slot s;
    s.node = g;
    s.ok = model_.readGeometry(g, s.start);
    const Geometry<double>& st = s.start;
    for (double v : {st.p.x, st.p.y, st.p.z, st.d.x, st.d.y, st.d.z, st.u.x, st.u.y, st.u.z, st.r, st.rm, st.a})
        s.ok = s.ok && std::isfinite(v);   // the application's data is not trusted blindly
    if (!g->members.empty()) { s.ok = true; s.start.kind = TESK_g_set; }
    if (g->gclass == GClass::RelativeTransform && model_.wnf.pos0_rt_initial_transform) {
        model_.wnf.pos0_rt_initial_transform(s.rt0.data(), g->owner);
        for (double v : s.rt0) s.ok = s.ok && std::isfinite(v);
    }
    slots_.push_back(s);
    slotIndex_[g] = int(slots_.size()) - 1;
    return int(slots_.size()) - 1;
}

// ------------------------------------------------------------------ reading and building

void Evaluation::readModel(const DragRequest* drag)
{
    for (GNode* g : model_.live<GNode>(TESK_node_g)) slotOf(g);
    std::vector<Geometry<double>> states;
    for (const Slot& s : slots_)
        if (s.ok && s.start.kind >= 0 && s.start.kind != TESK_g_set) states.push_back(s.start);
    size_ = model_.modelSize(states);
    makeBlocks();
    makeGroups();
    if (drag && !makeDragGroup(*drag)) refused_ = true;
    makeComponents();
}

void Evaluation::makeBlocks()
{
    // A set is rigid with its members: fixing either fixes both.
    for (Slot& s : slots_) {
        const GNode* g = s.node;
        s.fixed = g->fixed || (g->set && g->set->fixed);
        for (const GNode* m : g->members) s.fixed = s.fixed || m->fixed;
    }
    for (Slot& s : slots_)
        if (s.node->set) s.fixed = s.fixed || slots_[size_t(slotOf(s.node->set))].fixed;

    int next = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        if (s.fixed || !s.ok || s.node->set || s.start.kind == -2) continue;
        Block b;
        b.slot = int(i);
        b.offset = next;
        if (!s.node->members.empty()) {
            Vec3<double> c;
            int n = 0;
            for (GNode* m : s.node->members) {
                const Slot& ms = slots_[size_t(slotOf(m))];
                if (ms.ok) { c = c + ms.start.p; ++n; }
            }
            b.pivot = n ? (1.0 / n) * c : c;
        } else {
            b.pivot = s.start.p;
            const int k = s.start.kind;
            if (hasRadius(k)) s.shape[0] = next + b.size++;
            if (hasMinorRadius(k)) s.shape[1] = next + b.size++;
            if (hasHalfAngle(k)) s.shape[2] = next + b.size++;
        }
        s.block = int(blocks_.size());
        blocks_.push_back(b);
        next += b.size;
        for (int k = 0; k < 3; ++k) weight_.push_back(size_);       // rotation
        for (int k = 0; k < 3; ++k) weight_.push_back(1.0);         // translation
        if (s.shape[0] >= 0) weight_.push_back(1.0);
        if (s.shape[1] >= 0) weight_.push_back(1.0);
        if (s.shape[2] >= 0) weight_.push_back(size_);
    }
    // Members move with their set's block.
    for (Slot& s : slots_)
        if (s.node->set && !s.fixed) s.block = slots_[size_t(slotOf(s.node->set))].block;
    makeScalars();
    x_ = Eigen::VectorXd::Zero(Eigen::Index(weight_.size()));
}

bool Evaluation::supported(Group& g)
{
    const bool lock = g.bond.kind == TESK_d_lock_whole || g.bond.kind == TESK_d_lock_centre ||
                      g.bond.kind == TESK_d_lock_direction || g.bond.kind == kRuleTranslate;
    for (int s : g.slots)
        if (s < 0 || !slots_[size_t(s)].ok || slots_[size_t(s)].start.kind < 0 ||
            (slots_[size_t(s)].start.kind == TESK_g_set && !lock))
            return false;
    Rows<double> rows;
    double measured = 0;
    if (!groupRows<double>(g, PlainVar{nullptr}, rows, &measured)) return false;
    // Degenerate geometry (a cone of no angle, a zero radius where one divides) is refused
    // here rather than let non-numbers into the factorisations.
    for (double r : rows.value)
        if (!std::isfinite(r)) return false;
    return std::isfinite(measured);
}

void Evaluation::makeScalars()
{
    // Pattern steps, shared distances and variables: one unknown each, an increment from its start.
    const auto add = [&](const Node* n, double start, double weight) {
        if (!std::isfinite(start)) return;
        Block b;
        b.offset = int(weight_.size());
        b.size = 1;
        b.scalar = true;
        blocks_.push_back(b);
        weight_.push_back(weight);
        scalarIndex_[n] = int(scalars_.size());
        scalars_.push_back(Scalar{n, b.offset, start});
    };
    for (GNode* g : model_.live<GNode>(TESK_node_g)) {
        if (g->gclass == GClass::Pattern && g->patternBase && !g->patternBase->erased) {
            double v = 0;
            if (model_.wnf.pos3_pattern_value) model_.wnf.pos3_pattern_value(&v, g->owner);
            add(g, v, g->patternKind == TESK_pattern_rotational ? size_ : 1.0);
        } else if (g->gclass == GClass::EqualDistance) {
            add(g, model_.wnf.pos5_equal_distance_value ? model_.wnf.pos5_equal_distance_value(g->owner) : 0.0, 1.0);
        }
    }
    // A dimension's variable is an unknown only when an equation uses it.
    std::vector<const VNode*> used;
    for (const ENode* e : model_.live<ENode>(TESK_node_e))
        for (const auto& t : e->terms)
            if (t.v && !t.v->erased) used.push_back(t.v);
    for (VNode* v : model_.live<VNode>(TESK_node_v)) {
        Node* bond = v->d ? static_cast<Node*>(v->d) : static_cast<Node*>(v->r);
        if (!bond) { add(v, 0.0, 1.0); continue; }
        if (bond->erased || std::find(used.begin(), used.end(), v) == used.end()) continue;
        add(v, model_.qsm.pos19_value ? model_.qsm.pos19_value(bond->owner) : 0.0, 1.0);
    }
}

int Evaluation::scalarOf(const Node* n) const
{
    auto it = scalarIndex_.find(n);
    return it == scalarIndex_.end() ? -1 : scalars_[size_t(it->second)].var;
}

double Evaluation::scalarStart(int var) const
{
    for (const Scalar& sc : scalars_)
        if (sc.var == var) return sc.start;
    return 0.0;
}

void Evaluation::makeSpecialGroups()
{
    // Values of pattern and equal-distance nodes (spacings, offsets), then the equations.
    for (RNode* r : model_.live<RNode>(TESK_node_r)) {
        if (Model::inert(r) || (r->g->gclass != GClass::Pattern && r->g->gclass != GClass::EqualDistance)) continue;
        Group g;
        g.node = r;
        g.special = 4;
        g.bond = model_.readBond(r, {r->g});
        g.valueVar = scalarOf(r->g);
        g.linearPattern = r->g->gclass == GClass::EqualDistance || r->g->patternKind == TESK_pattern_linear;
        if (g.valueVar < 0) g.status = TESK_d_status_not_supported;
        else g.vars = {g.valueVar};
        groups_.push_back(g);
    }
    for (ENode* e : model_.live<ENode>(TESK_node_e)) {
        Group g;
        g.node = e;
        g.special = 5;
        g.bond.rigid = true;
        for (const auto& t : e->terms) {
            const int v = t.v && !t.v->erased ? scalarOf(t.v) : -1;
            if (v < 0) { g.status = TESK_d_status_not_supported; break; }
            if (std::find(g.vars.begin(), g.vars.end(), v) == g.vars.end()) g.vars.push_back(v);
        }
        if (g.status == TESK_d_status_not_supported || g.vars.empty() || g.vars.size() > size_t(Dual::kMax)) {
            g.status = TESK_d_status_not_supported;
            g.vars.clear();
        }
        groups_.push_back(g);
    }
}

void Evaluation::classify(Group& g)
{
    std::set<int> blocks;
    bool allFixed = true;
    for (int s : g.slots) {
        allFixed = allFixed && slots_[size_t(s)].fixed;
        if (slots_[size_t(s)].block >= 0) blocks.insert(slots_[size_t(s)].block);
    }
    const GNode* set0 = slots_[size_t(g.slots[0])].node->set;
    bool oneSet = set0 != nullptr;
    for (int s : g.slots) oneSet = oneSet && slots_[size_t(s)].node->set == set0;
    if (allFixed) g.status = TESK_d_status_between_fixed;
    else if (oneSet) g.status = TESK_d_status_within_set;
    else {
        for (int extra : {g.reference, g.directed, g.extra})
            if (extra >= 0 && slots_[size_t(extra)].block >= 0) blocks.insert(slots_[size_t(extra)].block);
        for (int b : blocks)
            for (int k = 0; k < blocks_[size_t(b)].size; ++k) g.vars.push_back(blocks_[size_t(b)].offset + k);
        if (g.vars.size() > size_t(Dual::kMax)) g.status = TESK_d_status_not_supported, g.vars.clear();
    }
}

void Evaluation::makeGroups()
{
    std::vector<Node*> bonds;
    for (DNode* d : model_.live<DNode>(TESK_node_d))
        if (!Model::inert(d)) bonds.push_back(d);
    for (RNode* r : model_.live<RNode>(TESK_node_r))
        if (!Model::inert(r)) bonds.push_back(r);
    std::sort(bonds.begin(), bonds.end(), [](const Node* a, const Node* b) { return a->index < b->index; });

    for (Node* n : bonds) {
        Group g;
        g.node = n;
        std::vector<GNode*> geoms;
        if (n->kind == TESK_node_d) geoms = static_cast<DNode*>(n)->g;
        else geoms.push_back(static_cast<RNode*>(n)->g);
        g.bond = model_.readBond(n, geoms);
        for (GNode* gn : geoms) g.slots.push_back(slotOf(gn));
        if (g.bond.planarReference) g.reference = slotOf(g.bond.planarReference);
        if (g.bond.directedGeometry) g.directed = slotOf(g.bond.directedGeometry);
        if (n->kind == TESK_node_d && static_cast<DNode*>(n)->p[0]) g.slots.clear();   // parameter bonds
        if (n->kind == TESK_node_r && static_cast<RNode*>(n)->g->gclass != GClass::Plain) continue;   // made below
        const GClass thirdClass = geoms.size() == 3 ? geoms[2]->gclass : GClass::Plain;
        if (thirdClass == GClass::Pattern || thirdClass == GClass::RelativeTransform || thirdClass == GClass::EqualDistance) {
            // Pattern, relative-transform and equal-distance constraints: known by their third node.
            GNode* third = geoms[2];
            g.slots.pop_back();
            g.reference = g.directed = -1;
            if (third->gclass == GClass::Pattern && third->patternBase && !third->patternBase->erased) {
                g.special = 1;
                g.extra = slotOf(third->patternBase);
                g.valueVar = scalarOf(third);
                g.linearPattern = third->patternKind == TESK_pattern_linear;
                g.steps = model_.wnf.pos1_pattern_steps ? model_.wnf.pos1_pattern_steps(n->owner, geoms[0]->owner, geoms[1]->owner) : 0;
            } else if (third->gclass == GClass::RelativeTransform) {
                g.special = 2;
                g.extra = slotOf(third);
            } else if (third->gclass == GClass::EqualDistance) {
                g.special = 3;
                g.bond.kind = TESK_d_distance;
                g.bond.planarReference = g.bond.directedGeometry = nullptr;
                g.valueVar = scalarOf(third);
                for (int k = 0; k < 2; ++k)
                    g.bond.halfSpace[k] = model_.wnf.pos7_equal_distance_half_space
                                              ? model_.wnf.pos7_equal_distance_half_space(n->owner, geoms[size_t(k)]->owner) : 0;
            }
            if (!g.special || (g.special != 2 && g.valueVar < 0) || (g.special != 3 && g.extra < 0)) g.slots.clear();
        } else if (isValueKind(g.bond.kind)) {
            for (VNode* v : model_.live<VNode>(TESK_node_v))
                if ((v->d == n || v->r == n) && scalarOf(v) >= 0) g.valueVar = scalarOf(v);
        }
        if (g.slots.empty() || !supported(g)) {
            g.status = TESK_d_status_not_supported;
            groups_.push_back(g);
            continue;
        }
        classify(g);
        if (g.valueVar >= 0 && g.status != TESK_d_status_not_supported) {
            if (g.vars.empty()) g.status = TESK_d_status_unknown;   // fixed geometry still ties the value
            if (std::find(g.vars.begin(), g.vars.end(), g.valueVar) == g.vars.end()) g.vars.push_back(g.valueVar);
        }
        groups_.push_back(g);
    }
    makeSpecialGroups();
    for (RuleNode* r : model_.live<RuleNode>(TESK_node_rule))
        if (r->status == TESK_rule_status_imposed || r == candidate_) makeRuleGroups(r);
}

void Evaluation::makeRuleGroups(RuleNode* rule)
{
    // Each entry of a rule becomes hard rows on its geometry, kept at the start of the evaluation.
    for (const TESK_rule_record& rec : rule->records) {
        std::vector<GNode*> gs;
        for (TESK_g h : rec.g)
            if (GNode* g = model_.g(h)) gs.push_back(g);
        if (gs.empty()) continue;
        const auto add = [&](int kind, std::vector<GNode*> geoms, bool keepValue) {
            Group g;
            g.node = rule;
            g.rule = rule;
            g.bond.kind = kind;
            g.ruleDirection = Vec3<double>::from(kind == kRuleRelativeAngle ? rec.axis : rec.direction);
            for (GNode* gn : geoms) {
                // Locking a member of a set locks the set.
                if ((kind == TESK_d_lock_whole || kind == TESK_d_lock_direction || kind == kRuleTranslate) && gn->set)
                    gn = gn->set;
                g.slots.push_back(slotOf(gn));
            }
            for (int s : g.slots)
                if (s < 0) return;
            if (!supported(g)) {
                g.status = TESK_d_status_not_supported;
                groups_.push_back(g);
                return;
            }
            if (keepValue) {
                Rows<double> rows;
                double measured = 0;
                groupRows<double>(g, PlainVar{nullptr}, rows, &measured);
                g.bond.value = measured;
            }
            classify(g);
            groups_.push_back(g);
        };
        const auto each = [&](int kind) { for (GNode* g : gs) add(kind, {g}, false); };
        switch (rec.kind) {
        case TESK_rule_do_not_move: each(TESK_d_lock_whole); break;
        case TESK_rule_do_not_rotate: each(TESK_d_lock_direction); break;
        case TESK_rule_relative_angle: each(kRuleRelativeAngle); break;
        case TESK_rule_translate: each(kRuleTranslate); break;
        case TESK_rule_keep_radius: add(TESK_d_radius, {gs[0]}, true); break;
        case TESK_rule_keep_minor_radius: add(TESK_d_minor_radius, {gs[0]}, true); break;
        case TESK_rule_keep_half_angle: add(TESK_d_half_angle, {gs[0]}, true); break;
        case TESK_rule_keep_planar_angle: if (gs.size() == 3) add(TESK_d_angle, gs, true); break;
        case TESK_rule_keep_parallel: if (gs.size() >= 2) add(TESK_d_parallel, {gs[0], gs[1]}, false); break;
        case TESK_rule_keep_coincident: if (gs.size() >= 2) add(TESK_d_coincident, {gs[0], gs[1]}, false); break;
        case TESK_rule_keep_distance: if (gs.size() >= 2) add(TESK_d_distance, {gs[0], gs[1]}, true); break;
        default: break;   // MinimiseTranslation and the pattern value make no rows here
        }
    }
}

bool Evaluation::makeDragGroup(const DragRequest& drag)
{
    const int s = slotOf(drag.node);
    if (s < 0 || slots_[size_t(s)].fixed || slots_[size_t(s)].block < 0) return false;
    const Block& b = blocks_[size_t(slots_[size_t(s)].block)];
    // new = T * old with old = pivot-relative placement: R(w) = R_T, t = T_t - c + R_T c.
    const double* T = drag.transform;
    const Vec3<double> w = rotationVector(T);
    const Vec3<double> c = b.pivot;
    const Vec3<double> Rc(T[0] * c.x + T[1] * c.y + T[2] * c.z, T[4] * c.x + T[5] * c.y + T[6] * c.z,
                          T[8] * c.x + T[9] * c.y + T[10] * c.z);
    const Vec3<double> t = Vec3<double>(T[3], T[7], T[11]) - c + Rc;
    drag_w_ = Eigen::Vector3d(w.x, w.y, w.z);
    drag_t_ = Eigen::Vector3d(t.x, t.y, t.z);
    Group g;
    g.drag = true;
    g.bond.rigid = drag.option == TESK_drag_specific;
    g.slots.push_back(s);
    for (int k = 0; k < 6; ++k) g.vars.push_back(b.offset + k);
    groups_.push_back(g);
    return true;
}

void Evaluation::makeComponents()
{
    Partition p(blocks_.size());
    for (const Group& g : groups_) {
        if (g.vars.empty()) continue;
        int first = -1;
        for (int v : g.vars) {
            // the block owning unknown v
            auto it = std::upper_bound(blocks_.begin(), blocks_.end(), v,
                                       [](int val, const Block& b) { return val < b.offset; });
            const int bi = int(it - blocks_.begin()) - 1;
            if (first < 0) first = bi;
            else p.join(first, bi);
        }
    }
    std::unordered_map<int, int> compOf;
    for (size_t b = 0; b < blocks_.size(); ++b) {
        const int root = p.find(int(b));
        auto it = compOf.find(root);
        if (it == compOf.end()) {
            it = compOf.emplace(root, int(components_.size())).first;
            components_.emplace_back();
        }
        Component& c = components_[size_t(it->second)];
        c.blocks.push_back(int(b));
        for (int k = 0; k < blocks_[b].size; ++k) c.unknowns.push_back(blocks_[b].offset + k);
    }
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        Group& g = groups_[gi];
        if (g.vars.empty()) continue;
        auto it = std::upper_bound(blocks_.begin(), blocks_.end(), g.vars[0],
                                   [](int val, const Block& b) { return val < b.offset; });
        g.component = compOf[p.find(int(it - blocks_.begin()) - 1)];
        Component& c = components_[size_t(g.component)];
        if (g.drag && !g.bond.rigid) c.possibleDrag = int(gi);
        else c.groups.push_back(int(gi));
    }
    localOf_.assign(weight_.size(), -1);
}

// ------------------------------------------------------------------ rows

template <class T, class Var>
Geometry<T> Evaluation::place(int slot, const Var& var) const
{
    const Slot& s = slots_[size_t(slot)];
    Geometry<T> g = Geometry<T>::from(s.start);
    if (s.block < 0) return g;
    const Block& b = blocks_[size_t(s.block)];
    const Vec3<T> w(var(b.offset), var(b.offset + 1), var(b.offset + 2));
    const Vec3<T> t(var(b.offset + 3), var(b.offset + 4), var(b.offset + 5));
    const Vec3<T> c = Vec3<T>::from(b.pivot);
    g.p = rotate(w, Vec3<T>::from(s.start.p) - c) + c + t;
    g.d = rotate(w, Vec3<T>::from(s.start.d));
    g.u = rotate(w, Vec3<T>::from(s.start.u));
    if (s.shape[0] >= 0) g.r = g.r + var(s.shape[0]);
    if (s.shape[1] >= 0) g.rm = g.rm + var(s.shape[1]);
    if (s.shape[2] >= 0) g.a = g.a + var(s.shape[2]);
    return g;
}

template <class T, class Var>
bool Evaluation::groupRows(Group& gr, const Var& var, Rows<T>& out, T* measured) const
{
    if (gr.drag) {
        const Block& b = blocks_[size_t(slots_[size_t(gr.slots[0])].block)];
        for (int k = 0; k < 3; ++k) out.add(var(b.offset + k) - T(drag_w_(k)), true);
        for (int k = 0; k < 3; ++k) out.add(var(b.offset + 3 + k) - T(drag_t_(k)), false);
        return true;
    }
    const BondData& bd = gr.bond;
    const bool lock = bd.kind == TESK_d_lock_whole || bd.kind == TESK_d_lock_centre || bd.kind == TESK_d_lock_direction ||
                      bd.kind == kRuleTranslate;
    if (lock && gr.slots.size() == 1 && slots_[size_t(gr.slots[0])].start.kind == TESK_g_set) {
        // A locked set keeps its rigid transform: rotation, pivot, or both at the start.
        const Slot& s = slots_[size_t(gr.slots[0])];
        const int off = s.block >= 0 ? blocks_[size_t(s.block)].offset : -1;
        const auto x = [&](int k) { return off < 0 ? T(0.0) : var(off + k); };
        if (bd.kind != TESK_d_lock_centre)
            for (int k = 0; k < 3; ++k) out.add(x(k), true);
        if (bd.kind == kRuleTranslate) {   // the translation stays along the direction
            const Vec3<T> t(x(3), x(4), x(5));
            Residuals::pointOnLineRows(t, Vec3<T>(), Vec3<T>::from(normalised(gr.ruleDirection)), out);
        } else if (bd.kind != TESK_d_lock_direction) {
            for (int k = 3; k < 6; ++k) out.add(x(k), false);
        }
        return true;
    }
    if (bd.kind == kRuleTranslate || bd.kind == kRuleRelativeAngle) {
        if (gr.slots.size() != 1) return false;
        const Geometry<double>& st = slots_[size_t(gr.slots[0])].start;
        const Geometry<T> g = place<T>(gr.slots[0], var);
        const Vec3<T> dir = Vec3<T>::from(normalised(gr.ruleDirection));
        if (bd.kind == kRuleRelativeAngle) {
            if (!hasDirection(st.kind)) return false;
            out.add(dot(g.d, dir) - T(dot(st.d, normalised(gr.ruleDirection))), true);
            return true;
        }
        Residuals::observables(g, st, Residuals::Direction, out);
        Residuals::pointOnLineRows(g.p, Vec3<T>::from(st.p), dir, out);
        return true;
    }
    const T vT = gr.valueVar >= 0 ? T(scalarStart(gr.valueVar)) + var(gr.valueVar) : T(bd.value);
    if (gr.special == 4) {   // a pattern step or shared distance held at the value
        out.add(vT - T(bd.value), !gr.linearPattern);
        if (measured) *measured = vT;
        return true;
    }
    if (gr.special == 5) {   // sum of coefficient * variable + constant
        const ENode* e = static_cast<const ENode*>(gr.node);
        T sum(e->hasConstant ? e->constant : model_.qsm.pos75_e_constant ? model_.qsm.pos75_e_constant(e->owner) : 0.0);
        for (const auto& t : e->terms) {
            const double c = t.coefficientObject
                                 ? (model_.qsm.pos77_coefficient_value ? model_.qsm.pos77_coefficient_value(nullptr, nullptr, t.coefficientObject) : 0.0)
                                 : t.coefficient;
            const int v = scalarOf(t.v);
            sum = sum + T(c) * (T(scalarStart(v)) + var(v));
        }
        out.add(sum, false);
        if (measured) *measured = sum;
        return std::isfinite(value(sum));
    }
    std::vector<Geometry<T>> g;
    for (int s : gr.slots) g.push_back(place<T>(s, var));
    if (gr.special == 1 || gr.special == 2) {
        if (g.size() != 2) return false;
        Geometry<T> moved = g[0];
        if (gr.special == 1) {   // n steps of the pattern from the first geometry
            const Geometry<T> base = place<T>(gr.extra, var);
            if (!hasDirection(base.kind)) return false;
            const T amount = T(double(gr.steps)) * vT;
            if (gr.linearPattern) {
                moved.p = moved.p + amount * base.d;
            } else {
                const Vec3<T> w = amount * base.d;
                moved.p = base.p + rotate(w, moved.p - base.p);
                moved.d = rotate(w, moved.d);
                moved.u = rotate(w, moved.u);
            }
        } else {                 // the relative transform: its start, then its own change
            const Slot& rs = slots_[size_t(gr.extra)];
            const double* M = rs.rt0.data();
            const auto apply0 = [M](const Vec3<T>& x, bool point) {
                const T h = point ? T(1.0) : T(0.0);
                return Vec3<T>(T(M[0]) * x.x + T(M[1]) * x.y + T(M[2]) * x.z + h * T(M[3]),
                               T(M[4]) * x.x + T(M[5]) * x.y + T(M[6]) * x.z + h * T(M[7]),
                               T(M[8]) * x.x + T(M[9]) * x.y + T(M[10]) * x.z + h * T(M[11]));
            };
            Vec3<T> w, t;
            if (rs.block >= 0) {
                const int off = blocks_[size_t(rs.block)].offset;
                w = Vec3<T>(var(off), var(off + 1), var(off + 2));
                t = Vec3<T>(var(off + 3), var(off + 4), var(off + 5));
            }
            moved.p = rotate(w, apply0(moved.p, true)) + t;
            moved.d = rotate(w, apply0(moved.d, false));
            moved.u = rotate(w, apply0(moved.u, false));
        }
        return Residuals::coincident(moved, g[1], out);
    }
    T f{};
    bool ok = false;
    const auto valueRow = [&](bool angular) {
        out.add(f - vT, angular);
        if (gr.valueVar >= 0 && !bd.rigid && gr.special != 3) out.add(vT - T(bd.value), angular);   // the drive
        if (measured) *measured = f;
    };
    const double v = value(vT);
    switch (bd.kind) {
    case TESK_d_distance: {
        if (g.size() != 2) return false;
        Geometry<T> dir;
        if (gr.directed >= 0) dir = place<T>(gr.directed, var);
        ok = Residuals::distance(g[0], g[1], 0, 1, gr.directed >= 0 ? &dir : nullptr, bd.halfSpace, bd.dimensionTo,
                                 gr.choice, out, f);
        if (ok) valueRow(false);
        return ok;
    }
    case TESK_d_angle: {
        if (g.size() != 2 && g.size() != 3) return false;
        Geometry<T> ref;
        const bool planar = gr.reference >= 0 || g.size() == 3;
        if (gr.reference >= 0) ref = place<T>(gr.reference, var);
        else if (g.size() == 3) ref = g[2];
        if (!Residuals::angle(g[0], g[1], planar ? &ref : nullptr, f)) return false;
        if (measured) *measured = f;
        if (planar) {
            const double shift = Residuals::wrap(value(f) - v) - (value(f) - v);
            out.add(f - vT + T(shift), true);
        } else if (std::fabs(v) < 1e-12 || std::fabs(v - M_PI) < 1e-12) {
            Residuals::parallelRows(g[0].d, g[1].d, out);
        } else {
            out.add(f - vT, true);
        }
        return true;
    }
    case TESK_d_concentric: return g.size() == 2 && Residuals::concentric(g[0], g[1], out);
    case TESK_d_parallel: return g.size() == 2 && Residuals::parallel(g[0], g[1], false, out);
    case TESK_d_perpendicular: return g.size() == 2 && Residuals::parallel(g[0], g[1], true, out);
    case TESK_d_coincident: return g.size() == 2 && Residuals::coincident(g[0], g[1], out);
    case TESK_d_tangent: return g.size() == 2 && Residuals::tangent(g[0], g[1], bd.halfSpace, 0, 1, gr.choice, out);
    case TESK_d_equal_radius: {
        if (g.size() != 2 || !hasRadius(g[0].kind) || !hasRadius(g[1].kind)) return false;
        const T a = bd.minorRadius[0] && hasMinorRadius(g[0].kind) ? g[0].rm : g[0].r;
        const T b = bd.minorRadius[1] && hasMinorRadius(g[1].kind) ? g[1].rm : g[1].r;
        out.add(b - a, false);
        return true;
    }
    case TESK_d_equal_half_angle:
        if (g.size() != 2 || g[0].kind != TESK_g_cone || g[1].kind != TESK_g_cone) return false;
        out.add(g[1].a - g[0].a, true);
        return true;
    case TESK_d_midpoint: return g.size() == 3 && Residuals::midpoint(g[0], g[1], g[2], out);
    case TESK_d_symmetric: return g.size() == 3 && Residuals::symmetric(g[0], g[1], g[2], out);
    case TESK_d_radius:
    case TESK_d_major_radius:
        if (g.size() != 1 || !hasRadius(g[0].kind)) return false;
        f = g[0].r; valueRow(false);
        return true;
    case TESK_d_minor_radius:
        if (g.size() != 1 || !hasMinorRadius(g[0].kind)) return false;
        f = g[0].rm; valueRow(false);
        return true;
    case TESK_d_half_angle:
        if (g.size() != 1 || !hasHalfAngle(g[0].kind)) return false;
        f = g[0].a; valueRow(true);
        return true;
    case TESK_d_lock_whole:
    case TESK_d_lock_centre:
    case TESK_d_lock_direction: {
        if (g.size() != 1) return false;
        const auto part = bd.kind == TESK_d_lock_whole ? Residuals::Whole
                        : bd.kind == TESK_d_lock_centre ? Residuals::Centre : Residuals::Direction;
        Residuals::observables(g[0], slots_[size_t(gr.slots[0])].start, part, out);
        return !out.value.empty();
    }
    default:
        return false;
    }
}

template <class T, class Var>
void Evaluation::slotObservables(int slot, const Var& var, Rows<T>& out) const
{
    const Slot& s = slots_[size_t(slot)];
    if (!s.node->members.empty()) {
        for (GNode* m : s.node->members) {
            auto it = slotIndex_.find(m);
            if (it != slotIndex_.end() && slots_[size_t(it->second)].ok) slotObservables(it->second, var, out);
        }
        return;
    }
    if (!s.ok || s.start.kind < 0) return;
    Geometry<double> ref = place<double>(slot, PlainVar{&x_});
    ref.kind = s.start.kind;
    Residuals::observables(place<T>(slot, var), ref, Residuals::Whole, out);
}

// ------------------------------------------------------------------ solving

bool Evaluation::assemble(const Component& c, const Eigen::VectorXd& z, LinearSystem& sys, bool jacobian,
                          std::vector<std::pair<int, int>>* ranges)
{
    for (size_t i = 0; i < c.unknowns.size(); ++i) {
        const int gidx = c.unknowns[i];
        x_(gidx) = z(Eigen::Index(i)) / weight_[size_t(gidx)];
    }
    const Eigen::Index n = Eigen::Index(c.unknowns.size());
    std::vector<double> F;
    std::vector<Eigen::Triplet<double>> J;
    std::vector<double> FD;
    std::vector<Eigen::Triplet<double>> JD;
    if (ranges) ranges->clear();
    std::vector<char> angular, angularD;
    const auto addGroup = [&](Group& g, std::vector<double>& Fv, std::vector<Eigen::Triplet<double>>& Jv,
                              std::vector<char>& ang) {
        const int first = int(Fv.size());
        if (jacobian) {
            Rows<Dual> rows;
            groupRows<Dual>(g, DualVar{&x_, &g.vars}, rows, nullptr);
            for (size_t r = 0; r < rows.value.size(); ++r) {
                const double scale = rows.angular[r] ? size_ : 1.0;
                const int row = int(Fv.size());
                Fv.push_back(scale * rows.value[r].v);
                ang.push_back(rows.angular[r]);
                for (int k = 0; k < rows.value[r].n; ++k) {
                    const double d = rows.value[r].g[size_t(k)];
                    if (d == 0) continue;
                    const int gidx = g.vars[size_t(k)];
                    Jv.emplace_back(row, localOf_[size_t(gidx)], scale * d / weight_[size_t(gidx)]);
                }
            }
        } else {
            Rows<double> rows;
            groupRows<double>(g, PlainVar{&x_}, rows, nullptr);
            for (size_t r = 0; r < rows.value.size(); ++r) {
                Fv.push_back((rows.angular[r] ? size_ : 1.0) * rows.value[r]);
                ang.push_back(rows.angular[r]);
            }
        }
        if (ranges) ranges->emplace_back(first, int(Fv.size()) - first);
    };
    for (int gi : c.groups) addGroup(groups_[size_t(gi)], F, J, angular);
    if (c.possibleDrag >= 0) {
        std::vector<std::pair<int, int>>* keep = ranges;
        ranges = nullptr;
        addGroup(groups_[size_t(c.possibleDrag)], FD, JD, angularD);
        ranges = keep;
    }
    sys.F = Eigen::Map<Eigen::VectorXd>(F.data(), Eigen::Index(F.size()));
    sys.angular = angular;
    sys.FD = Eigen::Map<Eigen::VectorXd>(FD.data(), Eigen::Index(FD.size()));
    if (jacobian) {
        sys.sparse = n >= kDenseLimit;
        sys.shape.assign(size_t(n), 0);
        sys.rotation.assign(size_t(n), 0);
        for (const int b : c.blocks) {
            const int offset = blocks_[size_t(b)].offset;
            if (blocks_[size_t(b)].scalar) continue;
            for (int k = 0; k < 3; ++k) sys.rotation[size_t(localOf_[size_t(offset + k)])] = 1;
            for (int k = 6; k < blocks_[size_t(b)].size; ++k) sys.shape[size_t(localOf_[size_t(offset + k)])] = 1;
        }
        if (sys.sparse) {
            sys.S.resize(Eigen::Index(F.size()), n);
            sys.S.setFromTriplets(J.begin(), J.end());
            sys.A.resize(0, 0);
        } else {
            sys.A = Eigen::MatrixXd::Zero(Eigen::Index(F.size()), n);
            for (const auto& t : J) sys.A(t.row(), t.col()) += t.value();
        }
        sys.AD = Eigen::MatrixXd::Zero(Eigen::Index(FD.size()), n);
        for (const auto& t : JD) sys.AD(t.row(), t.col()) += t.value();
    }
    return true;
}

int Evaluation::iterate(Component& c)
{
    for (size_t i = 0; i < c.unknowns.size(); ++i) localOf_[size_t(c.unknowns[i])] = int(i);
    Eigen::VectorXd z = Eigen::VectorXd::Zero(Eigen::Index(c.unknowns.size()));
    const int code = c.unknowns.size() > 2000 ? TESK_abort_solve_size : TESK_abort_other;
    MinimumChangeSolver solver;
    const auto outcome = solver.solve(
        z,
        [&](const Eigen::VectorXd& zz, LinearSystem& sys, bool jac) {
            if (jac && model_.abortRequested(code)) return false;
            return assemble(c, zz, sys, jac, nullptr);
        },
        size_,
        [&](Eigen::VectorXd& zz) {
            // The same rotation by less than a half turn: w (1 - 2 pi / |w|).
            for (const int bi : c.blocks) {
                if (blocks_[size_t(bi)].scalar) continue;
                const int first = localOf_[size_t(blocks_[size_t(bi)].offset)];
                Eigen::Vector3d w = zz.segment<3>(first) / size_;
                const double turn = w.norm();
                if (turn > M_PI) zz.segment<3>(first) = size_ * (w * (1 - 2 * M_PI / turn));
            }
        });
    if (outcome == MinimumChangeSolver::Aborted) return -1;
    model_.journal.write("component unknowns " + std::to_string(c.unknowns.size()) + " iterations " +
                         std::to_string(solver.iterations()) +
                         (outcome == MinimumChangeSolver::Converged ? " converged" : " not converged"));
    for (size_t i = 0; i < c.unknowns.size(); ++i)
        x_(c.unknowns[i]) = z(Eigen::Index(i)) / weight_[size_t(c.unknowns[i])];
    return outcome == MinimumChangeSolver::Converged ? 1 : 0;
}

bool Evaluation::solveComponent(Component& c)
{
    // The sparse path has no two-level step: a heavy weight keeps shapes nearly as they are.
    if (c.unknowns.size() >= size_t(kDenseLimit))
        for (const int b : c.blocks)
            for (int k = 6; k < blocks_[size_t(b)].size; ++k) weight_[size_t(blocks_[size_t(b)].offset + k)] *= 1e6;
    if (iterate(c) < 0) return false;
    analyse(c);
    return true;
}

void Evaluation::analyse(Component& c)
{
    for (size_t i = 0; i < c.unknowns.size(); ++i) localOf_[size_t(c.unknowns[i])] = int(i);
    Eigen::VectorXd z(Eigen::Index(c.unknowns.size()));
    for (size_t i = 0; i < c.unknowns.size(); ++i) z(Eigen::Index(i)) = x_(c.unknowns[i]) * weight_[size_t(c.unknowns[i])];
    LinearSystem sys;
    std::vector<std::pair<int, int>> ranges;
    assemble(c, z, sys, true, &ranges);
    bool driving = false;
    for (int gi : c.groups) {
        const Group& g = groups_[size_t(gi)];
        driving = driving || (!g.drag && !g.bond.rigid && isValueKind(g.bond.kind));
    }
    const RankAnalysis::Result ra =
        sys.sparse ? RankAnalysis::sparse(sys.S, sys.F) : RankAnalysis::dense(sys.A, sys.F, ranges, driving);
    Solution& sol = *solution_;

    // Dimension statuses.
    std::vector<int> conflictGroups;
    for (size_t k = 0; k < c.groups.size(); ++k) {
        Group& g = groups_[size_t(c.groups[k])];
        const auto [first, count] = ranges[k];
        bool conflict = false, violated = false;
        for (int r = first; r < first + count; ++r) {
            conflict = conflict || ra.conflictRow[size_t(r)];
            // Violated as `satisfied` judges it, so that a group reported solved is satisfied.
            const double residual = std::fabs(sys.F(r));
            violated = violated || (sys.angular[size_t(r)] ? residual / size_ > kAngularTolerance : residual > kLinearTolerance);
        }
        conflict = conflict && violated;
        if (g.drag) {
            if (conflict || violated) refused_ = true;
            continue;
        }
        if (conflict) { g.status = TESK_d_status_over_defined; conflictGroups.push_back(c.groups[k]); }
        else if (violated) { g.status = TESK_d_status_not_consistent; }
        else if (!ra.redundantGroup.empty() && ra.redundantGroup[k]) g.status = TESK_d_status_redundant;
        else g.status = TESK_d_status_well_defined;
    }

    // Over-defined regions: conflicting groups joined through shared unknowns.
    if (!conflictGroups.empty()) {
        Partition p(conflictGroups.size());
        for (size_t i = 0; i < conflictGroups.size(); ++i)
            for (size_t j = i + 1; j < conflictGroups.size(); ++j) {
                const auto& a = groups_[size_t(conflictGroups[i])].vars;
                const auto& b = groups_[size_t(conflictGroups[j])].vars;
                if (std::find_first_of(a.begin(), a.end(), b.begin(), b.end()) != a.end()) p.join(int(i), int(j));
            }
        std::map<int, std::vector<int>> byRoot;
        for (size_t i = 0; i < conflictGroups.size(); ++i) byRoot[p.find(int(i))].push_back(conflictGroups[i]);
        for (const auto& [root, members] : byRoot) {
            (void)root;
            Region region;
            std::vector<const GNode*> fixedSeen;
            std::map<const GNode*, std::set<const GNode*>> setMembers;
            const auto piece = [](const Node* n, int kind) {
                TESK_piece_record rec;
                rec.value = int64_t(reinterpret_cast<intptr_t>(n->owner));
                rec.owner[0] = n->owner;
                rec.node_kind[0] = n->kind;
                rec.piece_kind = kind;
                return rec;
            };
            for (int gi : members) {
                const Group& g = groups_[size_t(gi)];
                region.pieces.push_back(piece(g.node, g.node->kind == TESK_node_d ? TESK_piece_d : TESK_piece_r));
                for (int s : g.slots) {
                    const Slot& sl = slots_[size_t(s)];
                    const GNode* fixedNode = sl.fixed ? (sl.node->fixed || !sl.node->set ? sl.node : sl.node->set) : nullptr;
                    if (fixedNode && std::find(fixedSeen.begin(), fixedSeen.end(), fixedNode) == fixedSeen.end()) {
                        fixedSeen.push_back(fixedNode);
                        region.pieces.push_back(piece(fixedNode, TESK_piece_g_fixed));
                    }
                    if (!sl.fixed && sl.node->set) setMembers[sl.node->set].insert(sl.node);
                }
            }
            for (const auto& [set, ms] : setMembers)
                if (ms.size() >= 2) region.pieces.push_back(piece(set, TESK_piece_g_rigid));
            sol.regions.push_back(region);
        }
    }

    // Geometry statuses and excitation.
    std::set<const GNode*> overDefined;
    for (int gi : conflictGroups)
        for (int s : groups_[size_t(gi)].slots) {
            const GNode* n = slots_[size_t(s)].node;
            if (slots_[size_t(s)].fixed) continue;
            overDefined.insert(n);
            if (n->set) overDefined.insert(n->set);
        }
    // Responses to the values of the driving (non-rigid) dimensions.
    std::vector<Eigen::VectorXd> drives;
    for (size_t k = 0; k < c.groups.size(); ++k) {
        const Group& g = groups_[size_t(c.groups[k])];
        if (g.drag || g.bond.rigid || !isValueKind(g.bond.kind) || ranges[k].second == 0) continue;
        const int row = ranges[k].first + ranges[k].second - 1;   // the value row comes last
        if (!sys.sparse) drives.push_back(ra.pseudoInverse.col(row));
        else drives.push_back(ra.projector->minimumNorm(Eigen::VectorXd::Unit(sys.F.size(), row)));
    }
    for (int bi : c.blocks) {
        const Block& b = blocks_[size_t(bi)];
        if (b.scalar) continue;
        std::vector<int> slotsHere{b.slot};
        for (GNode* m : slots_[size_t(b.slot)].node->members) {
            auto it = slotIndex_.find(m);
            if (it != slotIndex_.end()) slotsHere.push_back(it->second);
        }
        for (int s : slotsHere) {
            std::vector<int> vars;
            for (int k = 0; k < b.size; ++k) vars.push_back(b.offset + k);
            Rows<Dual> obs;
            slotObservables<Dual>(s, DualVar{&x_, &vars}, obs);
            Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), Eigen::Index(c.unknowns.size()));
            for (size_t r = 0; r < obs.value.size(); ++r) {
                const double scale = obs.angular[r] ? size_ : 1.0;
                for (int k = 0; k < obs.value[r].n; ++k)
                    G(Eigen::Index(r), localOf_[size_t(vars[size_t(k)])]) = scale * obs.value[r].g[size_t(k)] / weight_[size_t(vars[size_t(k)])];
            }
            const GNode* n = slots_[size_t(s)].node;
            const bool free = RankAnalysis::canMove(ra, G);
            sol.status[n] = overDefined.count(n) ? TESK_g_status_over_defined
                          : free ? TESK_g_status_under_defined : TESK_g_status_well_defined;
            bool driven = false;
            for (const auto& dx : drives) driven = driven || (G * dx).lpNorm<Eigen::Infinity>() > RankAnalysis::kMotionTolerance;
            sol.excitation[n] = driven ? TESK_excitation_excited : free ? TESK_excitation_free : TESK_excitation_locked;
        }
    }
}

// ------------------------------------------------------------------ results

void Evaluation::fillChanges()
{
    Solution& sol = *solution_;
    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (s.ok && s.start.kind >= 0 && s.start.kind != TESK_g_set)
            sol.geometry[s.node] = place<double>(int(i), PlainVar{&x_});
        Change ch;
        if (s.block >= 0) {
            const Block& b = blocks_[size_t(s.block)];
            const Vec3<double> w(x_(b.offset), x_(b.offset + 1), x_(b.offset + 2));
            const Vec3<double> t(x_(b.offset + 3), x_(b.offset + 4), x_(b.offset + 5));
            const Vec3<double> ex = rotate(w, Vec3<double>(1, 0, 0)), ey = rotate(w, Vec3<double>(0, 1, 0)),
                               ez = rotate(w, Vec3<double>(0, 0, 1));
            const Vec3<double> Rc = rotate(w, b.pivot);
            const Vec3<double> tr = b.pivot + t - Rc;
            ch.matrix = {ex.x, ey.x, ez.x, tr.x, ex.y, ey.y, ez.y, tr.y, ex.z, ey.z, ez.z, tr.z, 0, 0, 0, 1};
            const int k = s.start.kind;
            if (k == TESK_g_cone) ch.v1 = s.shape[2] >= 0 ? x_(s.shape[2]) : 0.0;
            else ch.v1 = s.shape[0] >= 0 ? x_(s.shape[0]) : 0.0;
            ch.v2 = s.shape[1] >= 0 ? x_(s.shape[1]) : 0.0;
            double moved = std::max(std::fabs(ch.v1), std::fabs(ch.v2));
            const double I[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            for (int j = 0; j < 12; ++j) moved = std::max(moved, std::fabs(ch.matrix[size_t(j)] - I[j]) * (j % 4 == 3 ? 1.0 : size_));
            ch.changed = moved > kChangeTolerance * size_;
        }
        sol.changes[s.node] = ch;
        if (s.fixed) {
            sol.status[s.node] = TESK_g_status_fixed;
            sol.excitation[s.node] = TESK_excitation_locked;
        } else if (!sol.status.count(s.node)) {
            // Geometry no dimension reaches keeps all its freedom.
            sol.status[s.node] = s.block >= 0 ? TESK_g_status_under_defined : TESK_g_status_unknown;
            sol.excitation[s.node] = s.block >= 0 ? TESK_excitation_free : TESK_excitation_not_reached;
        }
        if (ch.changed && sol.excitation[s.node] != TESK_excitation_locked) sol.excitation[s.node] = TESK_excitation_excited;
    }
    // Members answer their set's change.
    for (const Slot& s : slots_)
        if (s.node->set && !s.fixed) {
            sol.changes[s.node] = sol.changes[s.node->set];
            if (sol.changes[s.node].changed) sol.excitation[s.node] = TESK_excitation_excited;
        }
    if (model_.journal.attached())
        for (const Slot& s : slots_)
            model_.journal.write("g" + Model::name(s.node) + " status " + std::to_string(sol.status[s.node]) + " change " +
                                 (sol.changes[s.node].changed ? "1" : "0"));
    for (const Scalar& sc : scalars_) sol.values[sc.node] = sc.start + x_(sc.var);
    for (const Group& g : groups_) {
        if (g.drag) continue;
        if (g.rule) {
            // A rule read as a dimension answers the worst of its entries' rows.
            const auto severity = [](int st) { return st == TESK_d_status_well_defined ? 0 : st == TESK_d_status_redundant ? 1 : 2; };
            auto it = sol.status.find(g.rule);
            if (it == sol.status.end() || severity(g.status) > severity(it->second)) sol.status[g.rule] = g.status;
            continue;
        }
        if (model_.journal.attached())
            model_.journal.write(std::string(g.node->kind == TESK_node_d ? "d" : g.node->kind == TESK_node_e ? "e" : "r") +
                                 Model::name(g.node) + " status " +
                                 std::to_string(g.status));
        sol.status[g.node] = g.status;
        if (g.node->kind != TESK_node_e) sol.values[g.node] = g.bond.value;
        sol.choices[g.node] = g.choice;
    }
}

Evaluation::Result Evaluation::run(const DragRequest* drag)
{
    solution_ = std::make_unique<Solution>();
    if (model_.abortRequested(TESK_abort_starting_numerical_solving)) { solution_.reset(); return Aborted; }
    readModel(drag);
    if (refused_) return Refused;
    model_.journal.write("evaluate unknowns " + std::to_string(weight_.size()) + " components " +
                         std::to_string(components_.size()));
    for (Component& c : components_)
        if (!solveComponent(c)) { solution_.reset(); return Aborted; }
    if (refused_) return Refused;
    fillChanges();
    model_.journal.flush();
    return Ok;
}

// ------------------------------------------------------------------ one bond, outside a solve

bool Evaluation::rowsAt(Model& model, Node* bond, Rows<double>& rows, double* measured)
{
    Evaluation ev(model);
    Group g;
    g.node = bond;
    std::vector<GNode*> geoms;
    if (bond->kind == TESK_node_d) geoms = static_cast<DNode*>(bond)->g;
    else if (bond->kind == TESK_node_r) geoms.push_back(static_cast<RNode*>(bond)->g);
    else return false;
    const Solution* sol = model.solution.get();
    const auto slotFor = [&](GNode* gn) {
        const int s = ev.slotOf(gn);
        if (s >= 0 && sol) {
            auto it = sol->geometry.find(gn);
            if (it != sol->geometry.end()) ev.slots_[size_t(s)].start = it->second;
        }
        return s;
    };
    g.bond = model.readBond(bond, geoms);
    if (sol) {
        auto v = sol->values.find(bond);
        if (v != sol->values.end()) g.bond.value = v->second;
        auto c = sol->choices.find(bond);
        if (c != sol->choices.end()) g.choice = c->second;
    }
    for (GNode* gn : geoms) {
        const int s = slotFor(gn);
        if (s < 0) return false;
        g.slots.push_back(s);
    }
    if (g.bond.planarReference) g.reference = slotFor(g.bond.planarReference);
    if (g.bond.directedGeometry) g.directed = slotFor(g.bond.directedGeometry);
    for (int s : g.slots)
        if (!ev.slots_[size_t(s)].ok || ev.slots_[size_t(s)].start.kind < 0) return false;
    double m = 0;
    if (!ev.groupRows<double>(g, PlainVar{nullptr}, rows, &m)) return false;
    if (measured) *measured = m;
    return true;
}

} // namespace TESK150101

namespace TESK150101 {

void Evaluation::linearise(const RuleNode* candidate, const std::vector<DesiredMotion>& motions, Linearisation& out)
{
    candidate_ = candidate;
    readModel(nullptr);
    const Eigen::Index n = Eigen::Index(weight_.size());
    x_ = Eigen::VectorXd::Zero(n);
    std::vector<Eigen::RowVectorXd> H, R;
    std::vector<double> FH, FR;
    for (Group& g : groups_) {
        if (g.vars.empty() || g.status == TESK_d_status_not_supported) continue;
        Rows<Dual> rows;
        groupRows<Dual>(g, DualVar{&x_, &g.vars}, rows, nullptr);
        // The values of non-rigid dimensions are what drives; with desired motions they are those
        // motions' own dimensions and the motions drive instead.
        const bool drive = !g.rule && !g.bond.rigid && isValueKind(g.bond.kind);
        for (size_t r = 0; r < rows.value.size(); ++r) {
            if (drive && !motions.empty() && r + 1 == rows.value.size()) continue;
            const double scale = rows.angular[r] ? size_ : 1.0;
            Eigen::RowVectorXd row = Eigen::RowVectorXd::Zero(n);
            for (int k = 0; k < rows.value[r].n; ++k)
                row(g.vars[size_t(k)]) = scale * rows.value[r].g[size_t(k)] / weight_[size_t(g.vars[size_t(k)])];
            if (drive && r + 1 == rows.value.size()) {   // the value row is the drive
                out.drives.push_back({row, Eigen::VectorXd::Ones(1)});
            } else if (g.rule && g.rule == candidate) {
                R.push_back(row);
                FR.push_back(scale * rows.value[r].v);
            } else {
                H.push_back(row);
                FH.push_back(scale * rows.value[r].v);
            }
        }
    }
    const auto stack = [n](const std::vector<Eigen::RowVectorXd>& rows, const std::vector<double>& f, Eigen::MatrixXd& M,
                           Eigen::VectorXd& F) {
        M = Eigen::MatrixXd::Zero(Eigen::Index(rows.size()), n);
        F = Eigen::VectorXd::Zero(Eigen::Index(rows.size()));
        for (size_t i = 0; i < rows.size(); ++i) { M.row(Eigen::Index(i)) = rows[i]; F(Eigen::Index(i)) = f[i]; }
    };
    stack(H, FH, out.H, out.FH);
    stack(R, FR, out.R, out.FR);

    // A desired motion asks the node's block for one rigid motion (or any of several).
    for (const DesiredMotion& m : motions) {
        const int s = slotOf(m.node);
        const int bi = s < 0 ? -1 : slots_[size_t(s)].block;
        std::vector<Eigen::VectorXd> wanted;   // (w, t) per direction
        const Vec3<double> pivot = bi >= 0 ? blocks_[size_t(bi)].pivot : Vec3<double>();
        const auto motion = [](const Vec3<double>& w, const Vec3<double>& t) {
            Eigen::VectorXd v(6);
            v << w.x, w.y, w.z, t.x, t.y, t.z;
            return v;
        };
        Vec3<double> e1, e2;
        orthonormalPair(m.direction, e1, e2);
        switch (m.kind) {
        case DesiredMotion::Translation: wanted.push_back(motion({}, m.direction)); break;
        case DesiredMotion::PlanarTranslation: wanted.push_back(motion({}, e1)); wanted.push_back(motion({}, e2)); break;
        case DesiredMotion::Rotation: wanted.push_back(motion(m.direction, cross(m.point - pivot, m.direction))); break;
        case DesiredMotion::General:
            for (int k = 0; k < 6; ++k) wanted.push_back(Eigen::VectorXd::Unit(6, k));
            break;
        }
        for (const Eigen::VectorXd& w : wanted) {
            Linearisation::Drive d;
            d.rows = Eigen::MatrixXd::Zero(6, n);
            d.target = Eigen::VectorXd::Zero(6);
            if (bi >= 0)
                for (int k = 0; k < 6; ++k) {
                    const int col = blocks_[size_t(bi)].offset + k;
                    d.rows(k, col) = 1.0;
                    d.target(k) = weight_[size_t(col)] * w(k);
                }
            else
                d.target = w;   // a node that cannot move: this drive cannot be met
            out.drives.push_back(d);
        }
    }

    for (size_t i = 0; i < slots_.size(); ++i) {
        const Slot& s = slots_[i];
        if (!s.ok || s.start.kind == -2) continue;
        if (s.fixed || s.block < 0) { out.locked.push_back(s.node); continue; }
        const Block& b = blocks_[size_t(s.block)];
        std::vector<int> vars;
        for (int k = 0; k < b.size; ++k) vars.push_back(b.offset + k);
        Rows<Dual> obs;
        slotObservables<Dual>(int(i), DualVar{&x_, &vars}, obs);
        Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), n);
        for (size_t r = 0; r < obs.value.size(); ++r) {
            const double scale = obs.angular[r] ? size_ : 1.0;
            for (int k = 0; k < obs.value[r].n; ++k)
                G(Eigen::Index(r), vars[size_t(k)]) = scale * obs.value[r].g[size_t(k)] / weight_[size_t(vars[size_t(k)])];
        }
        out.observables.emplace_back(s.node, G);
    }
}

} // namespace TESK150101
