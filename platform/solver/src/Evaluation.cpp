#include "Evaluation.h"

#include "MinimumChangeSolver.h"
#include "SplineBasis.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <set>

namespace TESK150101 {

namespace {

constexpr double kChangeTolerance = 1e-13;   // below this a transform counts as no change
constexpr double kLinearTolerance = 1e-8;    // the application's tolerances for `satisfied`
constexpr double kAngularTolerance = 1e-11;
constexpr double kFootWeight = 1e-3;          // where a dimension acts slides more freely than geometry moves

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
    double operator()(int global) const { return global < 0 || !x || global >= x->size() ? 0.0 : (*x)(global); }
};

// The unknowns of a row set, differentiated a window of Dual::kMax at a time: the others count
// as constants in that pass.
struct DualVar {
    const Eigen::VectorXd* x;
    const std::vector<int>* vars;   // global unknowns in local order
    size_t first = 0;               // the window's first local unknown
    Dual operator()(int global) const {
        if (global < 0) return Dual(0.0);
        const size_t end = std::min(vars->size(), first + size_t(Dual::kMax));
        for (size_t i = first; i < end; ++i)
            if ((*vars)[i] == global) return Dual::variable((*x)(global), int(i - first), int(end - first));
        return Dual((*x)(global));
    }
};

// Rows with their exact derivatives with respect to vars, however many: one pass per window.
struct Derivatives {
    std::vector<double> value;
    std::vector<char> angular;
    std::vector<Eigen::Triplet<double>> d;   // (row, local unknown, derivative), non-zeros only
};

template <class Eval>
Derivatives differentiate(const Eigen::VectorXd& x, const std::vector<int>& vars, const Eval& eval)
{
    Derivatives out;
    for (size_t first = 0; first == 0 || first < vars.size(); first += size_t(Dual::kMax)) {
        Rows<Dual> rows;
        eval(DualVar{&x, &vars, first}, rows);
        if (first == 0) {
            for (const Dual& r : rows.value) out.value.push_back(r.v);
            out.angular = rows.angular;
        }
        for (size_t r = 0; r < rows.value.size() && r < out.value.size(); ++r)
            for (int k = 0; k < rows.value[r].n; ++k)
                if (rows.value[r].g[size_t(k)] != 0)
                    out.d.emplace_back(int(r), int(first) + k, rows.value[r].g[size_t(k)]);
    }
    return out;
}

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
    const int index = int(slots_.size()) - 1;
    slotIndex_[g] = index;
    if (slots_.back().ok && isCurved(slots_.back().start.kind)) readDomain(slots_.back());
    return index;
}

// ------------------------------------------------------------------ reading and building

void Evaluation::readModel(const DragRequest* drag)
{
    pnodes_ = model_.live<PNode>(TESK_node_p);
    for (GNode* g : model_.live<GNode>(TESK_node_g)) slotOf(g);
    std::vector<Geometry<double>> states;
    for (const Slot& s : slots_)
        if (s.ok && s.start.kind >= 0 && s.start.kind != TESK_g_set) states.push_back(s.start);
    size_ = model_.modelSize(states);
    makeBlocks();
    makeGroups();
    x_ = Eigen::VectorXd::Zero(Eigen::Index(weight_.size()));   // feet were added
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
    mergeEqualShapes();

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
            if (hasRadius(k)) s.shape[0] = b.size++;
            if (hasMinorRadius(k)) s.shape[1] = b.size++;
            if (hasHalfAngle(k)) s.shape[2] = b.size++;
        }
        if (s.node->gclass == GClass::SplineCurve) {
            // A free spline curve changes shape: its unknowns are its control points' displacements.
            b.spline = true;
            b.size = int(s.node->controlPoints.size());
            s.block = int(blocks_.size());
            blocks_.push_back(b);
            next += b.size;
            for (int k = 0; k < b.size; ++k) weight_.push_back(1.0);
            continue;
        }
        // Shapes held equal in a class share one unknown, made below.
        for (int k = 0; k < 3; ++k)
            if (s.shared[k] >= 0 && s.shape[k] >= 0) {
                s.shape[k] = -1;
                --b.size;
            }
        for (int k = 0, at = 6; k < 3; ++k)
            if (s.shape[k] >= 0) s.shape[k] = next + at++;
        s.block = int(blocks_.size());
        blocks_.push_back(b);
        next += b.size;
        for (int k = 0; k < 3; ++k) weight_.push_back(size_);       // rotation
        for (int k = 0; k < 3; ++k) weight_.push_back(1.0);         // translation
        if (s.shape[0] >= 0) weight_.push_back(1.0);
        if (s.shape[1] >= 0) weight_.push_back(1.0);
        if (s.shape[2] >= 0) weight_.push_back(size_);
    }
    // One unknown per class of equal shapes: the class's common value, from the mean of its start
    // values (the least change that makes them equal).
    std::map<int, std::vector<std::pair<int, int>>> classes;   // class id -> (slot, shape)
    for (size_t i = 0; i < slots_.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (slots_[i].shared[k] >= 0) classes[slots_[i].shared[k]].emplace_back(int(i), k);
    for (const auto& [id, members] : classes) {
        (void)id;
        double mean = 0;
        for (const auto& [si, k] : members) {
            const Geometry<double>& st = slots_[size_t(si)].start;
            mean += k == 0 ? st.r : k == 1 ? st.rm : st.a;
        }
        mean /= double(members.size());
        Block b;
        b.offset = next;
        b.size = 1;
        b.scalar = true;
        b.shapeClass = true;
        blocks_.push_back(b);
        weight_.push_back(members[0].second == 2 ? size_ : 1.0);
        for (const auto& [si, k] : members) {
            slots_[size_t(si)].shared[k] = next;
            slots_[size_t(si)].sharedStart[k] = mean;
        }
        ++next;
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

void Evaluation::mergeEqualShapes()
{
    // Chains of equal radii (or half angles) between free geometry are merged by union-find into
    // classes that share one unknown: a long chain then costs one unknown, not one row per link.
    std::vector<std::pair<int, int>> keys;   // (slot, shape) of every candidate end
    std::vector<std::pair<int, int>> links;
    std::unordered_map<int, int> keyIndex;   // slot * 3 + shape -> key
    const auto key = [&](int slot, int k) {
        auto it = keyIndex.find(slot * 3 + k);
        if (it != keyIndex.end()) return it->second;
        keys.emplace_back(slot, k);
        const int id = int(keys.size()) - 1;
        keyIndex[slot * 3 + k] = id;
        return id;
    };
    for (DNode* d : model_.live<DNode>(TESK_node_d)) {
        if (Model::inert(d) || d->g.size() != 2 || d->p[0]) continue;
        const BondData b = model_.readBond(d, d->g);
        if (b.kind != TESK_d_equal_radius && b.kind != TESK_d_equal_half_angle) continue;
        int ends[2];
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
            const int si = slotOf(d->g[size_t(i)]);
            const Slot& s = slots_[size_t(si)];
            const int kind = s.start.kind;
            const int k = b.kind == TESK_d_equal_half_angle ? 2 : (b.minorRadius[i] && hasMinorRadius(kind) ? 1 : 0);
            ok = ok && s.ok && !s.fixed && !s.node->set && s.node->members.empty() && s.node->gclass == GClass::Plain &&
                 (k == 2 ? hasHalfAngle(kind) : k == 1 ? hasMinorRadius(kind) : hasRadius(kind));
            ends[i] = ok ? key(si, k) : -1;
        }
        if (ok && ends[0] != ends[1]) links.emplace_back(ends[0], ends[1]);
    }
    if (links.empty()) return;
    Partition p(keys.size());
    for (const auto& [a, b] : links) p.join(a, b);
    for (size_t i = 0; i < keys.size(); ++i) slots_[size_t(keys[i].first)].shared[keys[i].second] = p.find(int(i));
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
        if (g.status == TESK_d_status_not_supported || g.vars.empty()) {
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
        for (int b : blocks) {
            if (blocks_[size_t(b)].spline && g.splineFoot < 0)
                for (int f : g.foot)
                    if (f >= 0 && slots_[size_t(feet_[size_t(f)].slot)].block == b && feet_[size_t(f)].var >= 0) g.splineFoot = f;
            if (g.splineFoot >= 0 && slots_[size_t(feet_[size_t(g.splineFoot)].slot)].block == b) continue;
            for (int k = 0; k < blocks_[size_t(b)].size; ++k) g.vars.push_back(blocks_[size_t(b)].offset + k);
        }
        std::set<int> shared;   // shape values a class of equal shapes holds in common
        for (int sl : g.slots)
            for (int v : slots_[size_t(sl)].shared)
                if (v >= 0) shared.insert(v);
        g.vars.insert(g.vars.end(), shared.begin(), shared.end());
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
        if (n->kind == TESK_node_d && static_cast<DNode*>(n)->p[0]) {   // equal parameters
            const DNode* d = static_cast<DNode*>(n);
            g.special = 6;
            g.bond.kind = TESK_d_equal_parameter;
            for (int k = 0; k < 2; ++k) {
                auto it = footIndex_.find({d->p[k]->d, d->p[k]->g});
                g.foot[k] = it == footIndex_.end() ? -1 : it->second;
            }
            if (g.foot[0] < 0 || g.foot[1] < 0 || feet_[size_t(g.foot[0])].n != feet_[size_t(g.foot[1])].n) {
                g.status = TESK_d_status_not_supported;
            } else {
                for (int f : g.foot)
                    for (int k = 0; feet_[size_t(f)].var >= 0 && k < feet_[size_t(f)].n; ++k) g.vars.push_back(feet_[size_t(f)].var + k);
                if (g.vars.empty()) g.status = TESK_d_status_between_fixed;
            }
            groups_.push_back(g);
            continue;
        }
        if (n->kind == TESK_node_d && geoms.size() == 2)
            for (int i = 0; i < 2; ++i)
                if (g.slots[size_t(i)] >= 0 && g.slots[size_t(1 - i)] >= 0 &&
                    needsFoot(slots_[size_t(g.slots[size_t(i)])].start.kind, g.bond.kind, slots_[size_t(g.slots[size_t(1 - i)])].start.kind))
                    g.foot[i] = makeFoot(g, i, true, nullptr);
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
        if ((g.bond.kind == TESK_d_equal_radius || g.bond.kind == TESK_d_equal_half_angle) && g.slots.size() == 2) {
            // Both ends in one class of equal shapes: the shared unknown holds it, no rows needed.
            int k[2];
            for (int i = 0; i < 2; ++i)
                k[i] = g.bond.kind == TESK_d_equal_half_angle ? 2
                     : g.bond.minorRadius[i] && hasMinorRadius(slots_[size_t(g.slots[size_t(i)])].start.kind) ? 1 : 0;
            const int a = slots_[size_t(g.slots[0])].shared[k[0]], b = slots_[size_t(g.slots[1])].shared[k[1]];
            if (a >= 0 && a == b) {
                g.status = TESK_d_status_well_defined;
                g.vars.clear();
            }
        }
        if (!g.vars.empty() || g.splineFoot >= 0)
            for (int f : g.foot)
                for (int k = 0; f >= 0 && feet_[size_t(f)].var >= 0 && k < feet_[size_t(f)].n; ++k) g.vars.push_back(feet_[size_t(f)].var + k);
        if (g.splineFoot >= 0 && g.status != TESK_d_status_not_supported) {
            g.fixedVars = g.vars;
            refreshSpan(g);
        }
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
    if (s < 0 || slots_[size_t(s)].fixed || slots_[size_t(s)].block < 0 || blocks_[size_t(slots_[size_t(s)].block)].spline)
        return false;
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
    if (s.shared[0] >= 0) g.r = T(s.sharedStart[0]) + var(s.shared[0]);
    if (s.shared[1] >= 0) g.rm = T(s.sharedStart[1]) + var(s.shared[1]);
    if (s.shared[2] >= 0) g.a = T(s.sharedStart[2]) + var(s.shared[2]);
    if (s.block < 0 || blocks_[size_t(s.block)].spline) return g;   // a spline is placed by its control points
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
    if (gr.special == 6) {   // two dimensions acting at one parameter
        for (int k = 0; k < feet_[size_t(gr.foot[0])].n; ++k)
            out.add(footParameter<T>(gr.foot[1], k, var) - footParameter<T>(gr.foot[0], k, var), false);
        return true;
    }
    std::vector<Geometry<T>> g;
    for (int s : gr.slots) g.push_back(place<T>(s, var));
    if (gr.foot[0] >= 0 || gr.foot[1] >= 0) return curvedRows(gr, g, var, vT, out, measured);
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
    case TESK_d_tangent: return g.size() == 2 && Residuals::tangent(g[0], g[1], bd, 0, 1, gr.choice, out);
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
    case TESK_d_coincident_with_spine: {   // a circle on a torus's spine: its centre, plane and major radius
        if (g.size() != 2) return false;
        const bool first = g[0].kind == TESK_g_circle;
        const Geometry<T>& c = first ? g[0] : g[1];
        const Geometry<T>& t = first ? g[1] : g[0];
        if (c.kind != TESK_g_circle || t.kind != TESK_g_torus) return false;
        Residuals::equalPointRows(t.p, c.p, out);
        Residuals::parallelRows(t.d, c.d, out);
        out.add(c.r - t.r, false);
        return true;
    }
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
    if (s.block >= 0 && blocks_[size_t(s.block)].spline) {   // a spline's shape is its control points
        const Block& b = blocks_[size_t(s.block)];
        for (int k = 0; k < b.size; ++k) out.add(var(b.offset + k) - T(x_(b.offset + k)), false);
        return;
    }
    Geometry<double> ref = place<double>(slot, PlainVar{&x_});
    ref.kind = s.start.kind;
    Residuals::observables(place<T>(slot, var), ref, Residuals::Whole, out);
}


// ------------------------------------------------------------------ curved geometry

bool Evaluation::needsFoot(int kind, int bondKind, int otherKind) const
{
    // Where the dimension acts is an unknown of its own on curved geometry, except where the
    // whole geometry takes part (an ellipse in a plane, two equal ellipses).
    if (!isCurved(kind)) return false;
    if (bondKind == TESK_d_distance || bondKind == TESK_d_tangent) return true;
    if (bondKind != TESK_d_coincident) return false;
    const bool curve = kind == TESK_g_spline_curve || kind == TESK_g_ellipse;
    return otherKind != kind && !(curve && otherKind == TESK_g_plane);
}

void Evaluation::readDomain(Slot& s)
{
    const GNode* n = s.node;
    const auto& q = model_.qsm;
    const double inf = std::numeric_limits<double>::infinity();
    s.low[0] = s.low[1] = -inf;
    s.high[0] = s.high[1] = inf;
    switch (s.start.kind) {
    case TESK_g_ellipse:
        s.low[0] = 0; s.high[0] = 2 * M_PI; s.periodic[0] = true;
        return;
    case TESK_g_spline_curve:   // a knot vector without a span of length defines no curve
        s.ok = s.ok && SplineBasis::domain(n->knots, n->curve.degree, n->curve.n_control_points, s.low[0], s.high[0]);
        s.periodic[0] = n->curve.periodic != 0;
        break;
    case TESK_g_spline_surface:
        s.ok = s.ok && SplineBasis::domain(n->knots, n->surface.degree_u, n->surface.n_u, s.low[0], s.high[0]) &&
               SplineBasis::domain(n->knotsV, n->surface.degree_v, n->surface.n_v, s.low[1], s.high[1]);
        s.periodic[0] = n->surface.periodic_u != 0;
        s.periodic[1] = n->surface.periodic_v != 0;
        break;
    case TESK_g_sweep_surface: {
        double range[2] = {0, 1};
        const int open = q.pos45_sweep_limits ? q.pos45_sweep_limits(range, n->owner) : 1;
        if (std::isfinite(range[0]) && std::isfinite(range[1]) && range[1] > range[0]) {
            s.low[0] = range[0]; s.high[0] = range[1];
        } else {
            s.low[0] = 0; s.high[0] = 1;
        }
        s.periodic[0] = open == 0;
        double d[3] = {0, 0, 1};
        if (q.pos47_sweep_direction) q.pos47_sweep_direction(d, n->owner);
        s.sweep = Vec3<double>::from(d);
        if (!(norm(s.sweep) > 0) || !std::isfinite(norm(s.sweep))) s.ok = false;
        break;
    }
    case TESK_g_parametric_surface: {
        int ku = 1, kv = 1;
        double ul = 0, uh = 1, vl = 0, vh = 1;
        if (q.pos60_parametric_surface_limits) q.pos60_parametric_surface_limits(n->owner, &ku, &ul, &uh, &kv, &vl, &vh);
        if (!q.pos61_parametric_surface_evaluator || !std::isfinite(ul + uh + vl + vh) || !(uh > ul) || !(vh > vl)) {
            s.ok = false;
            return;
        }
        s.low[0] = ul; s.high[0] = uh; s.low[1] = vl; s.high[1] = vh;
        s.periodic[0] = ku == 0;
        s.periodic[1] = kv == 0;
        break;
    }
    default:
        return;
    }
    // Its location: the middle of its range (a pivot that turns it about itself).
    Jet j;
    const double um = std::isfinite(s.high[0] - s.low[0]) ? 0.5 * (s.low[0] + s.high[0]) : 0.0;
    const double vm = std::isfinite(s.high[1] - s.low[1]) ? 0.5 * (s.low[1] + s.high[1]) : 0.0;
    const int index = int(&s - slots_.data());
    if (s.start.kind != TESK_g_spline_curve) {
        if (jet(index, um, vm, j)) s.start.p = j.s;
        else s.ok = false;   // the application cannot evaluate it
    }
    for (double v : {s.start.p.x, s.start.p.y, s.start.p.z}) s.ok = s.ok && std::isfinite(v);
}

bool Evaluation::jet(int slot, double u, double v, Jet& out) const
{
    // The surface or curve at its start placement, with two derivatives.
    const Slot& s = slots_[size_t(slot)];
    const GNode* n = s.node;
    out = Jet{};
    switch (s.start.kind) {
    case TESK_g_spline_curve:
    case TESK_g_spline_surface: {
        const bool surface = s.start.kind == TESK_g_spline_surface;
        const int pu = surface ? n->surface.degree_u : n->curve.degree;
        const int nu = surface ? n->surface.n_u : n->curve.n_control_points;
        const int pv = surface ? n->surface.degree_v : 0;
        const int nv = surface ? n->surface.n_v : 1;
        const bool rational = surface ? n->surface.rational != 0 : n->curve.rational != 0;
        if (pu > 15 || pv > 15) return false;
        const int su = SplineBasis::span(n->knots, pu, nu, u);
        double N[3][16] = {}, M[3][16] = {};
        SplineBasis::evaluate(n->knots, pu, su, u, N[0], N[1], N[2]);
        int sv = 0;
        if (surface) {
            sv = SplineBasis::span(n->knotsV, pv, nv, v);
            SplineBasis::evaluate(n->knotsV, pv, sv, v, M[0], M[1], M[2]);
        } else {
            M[0][0] = 1;
        }
        // Homogeneous sums A (weighted points) and W (weights) with derivatives, then S = A / W.
        Vec3<double> A[3][3];
        double W[3][3] = {};
        for (int a = 0; a <= pu; ++a)
            for (int b = 0; b <= pv; ++b) {
                const int i = su - pu + a, j = surface ? sv - pv + b : 0;
                const size_t at = size_t(surface ? i * nv + j : i);
                const double w = rational ? n->weights[at] : 1.0;
                const Vec3<double> P = Vec3<double>::from(&(s.controlPoints ? *s.controlPoints : n->controlPoints)[3 * at]);
                for (int du = 0; du < 3; ++du)
                    for (int dv = 0; dv + du < 3; ++dv) {
                        const double f = N[du][a] * M[dv][b] * w;
                        A[du][dv] = A[du][dv] + f * P;
                        W[du][dv] += f;
                    }
            }
        if (!(std::fabs(W[0][0]) > 0)) return false;
        const double iw = 1.0 / W[0][0];
        out.s = iw * A[0][0];
        out.su = iw * (A[1][0] - W[1][0] * out.s);
        out.sv = iw * (A[0][1] - W[0][1] * out.s);
        out.suu = iw * (A[2][0] - 2 * W[1][0] * out.su - W[2][0] * out.s);
        out.suv = iw * (A[1][1] - W[1][0] * out.sv - W[0][1] * out.su - W[1][1] * out.s);
        out.svv = iw * (A[0][2] - 2 * W[0][1] * out.sv - W[0][2] * out.s);
        return true;
    }
    case TESK_g_sweep_surface: {
        // The profile at u swept by v along the direction.
        if (!model_.qsm.pos46_sweep_evaluator) return false;
        double p[3] = {0, 0, 0}, d1[3] = {0, 0, 0}, d2[3] = {0, 0, 0};
        model_.qsm.pos46_sweep_evaluator(p, d1, d2, n->owner, u);
        out.s = Vec3<double>::from(p) + v * s.sweep;
        out.su = Vec3<double>::from(d1);
        out.sv = s.sweep;
        out.suu = Vec3<double>::from(d2);
        break;
    }
    case TESK_g_parametric_surface: {
        if (!model_.qsm.pos61_parametric_surface_evaluator) return false;
        double b[6][3] = {};
        double* o[6] = {b[0], b[1], b[2], b[3], b[4], b[5]};
        model_.qsm.pos61_parametric_surface_evaluator(o, n->owner, u, v);
        out.s = Vec3<double>::from(b[0]); out.su = Vec3<double>::from(b[1]); out.sv = Vec3<double>::from(b[2]);
        out.suu = Vec3<double>::from(b[3]); out.suv = Vec3<double>::from(b[4]); out.svv = Vec3<double>::from(b[5]);
        break;
    }
    default:
        return false;
    }
    for (const Vec3<double>* x : {&out.s, &out.su, &out.sv, &out.suu, &out.suv, &out.svv})
        if (!std::isfinite(x->x + x->y + x->z)) return false;
    return true;
}

template <class T, class Var>
Vec3<T> Evaluation::moveRigid(int slot, const Var& var, const Vec3<T>& x, bool point) const
{
    const Slot& s = slots_[size_t(slot)];
    if (s.block < 0 && s.motion) {
        const double* M = s.motion->data();
        const T h = point ? T(1.0) : T(0.0);
        return Vec3<T>(T(M[0]) * x.x + T(M[1]) * x.y + T(M[2]) * x.z + h * T(M[3]),
                       T(M[4]) * x.x + T(M[5]) * x.y + T(M[6]) * x.z + h * T(M[7]),
                       T(M[8]) * x.x + T(M[9]) * x.y + T(M[10]) * x.z + h * T(M[11]));
    }
    if (s.block < 0 || blocks_[size_t(s.block)].spline) return x;
    const Block& b = blocks_[size_t(s.block)];
    const Vec3<T> w(var(b.offset), var(b.offset + 1), var(b.offset + 2));
    if (!point) return rotate(w, x);
    const Vec3<T> t(var(b.offset + 3), var(b.offset + 4), var(b.offset + 5));
    const Vec3<T> c = Vec3<T>::from(b.pivot);
    return rotate(w, x - c) + c + t;
}

template <class T, class Var>
T Evaluation::footParameter(int foot, int k, const Var& var) const
{
    const Foot& f = feet_[size_t(foot)];
    return f.var >= 0 ? T(f.start[k]) + var(f.var + k) : T(f.start[k]);
}

template <class T, class Var>
void Evaluation::footPoint(int slot, const Var& var, const T* u, Vec3<T>& S, Vec3<T>& Su, Vec3<T>& Sv) const
{
    const Slot& s = slots_[size_t(slot)];
    const int kind = s.start.kind;
    Sv = Vec3<T>();
    if (kind == TESK_g_ellipse) {   // centre + major cos t along the major direction + minor sin t across it
        const Geometry<T> g = place<T>(slot, var);
        const Vec3<T> V = cross(g.d, g.u);
        S = g.p + (g.r * cos(u[0])) * g.u + (g.rm * sin(u[0])) * V;
        Su = (T(0.0) - g.r * sin(u[0])) * g.u + (g.rm * cos(u[0])) * V;
        return;
    }
    const double u0 = value(u[0]), v0 = isSurface(kind) ? value(u[1]) : 0.0;
    const T du = u[0] - T(u0);
    const T dv = isSurface(kind) ? u[1] - T(v0) : T(0.0);
    if (kind == TESK_g_spline_curve && s.block >= 0 && blocks_[size_t(s.block)].spline) {
        // Control points are unknowns: the curve's point and tangent on them, exactly.
        const GNode* n = s.node;
        const int p = n->curve.degree, count = n->curve.n_control_points;
        const int span = SplineBasis::span(n->knots, p, count, u0);
        double N0[16], N1[16], N2[16];
        SplineBasis::evaluate(n->knots, p, span, u0, N0, N1, N2);
        const int off = blocks_[size_t(s.block)].offset;
        Vec3<T> A, A1;
        T W(0.0), W1(0.0);
        for (int r = 0; r <= p; ++r) {
            const int i = span - p + r;
            const double w = n->curve.rational ? n->weights[size_t(i)] : 1.0;
            const double* c = &n->controlPoints[size_t(3 * i)];
            const Vec3<T> P(T(c[0]) + var(off + 3 * i), T(c[1]) + var(off + 3 * i + 1), T(c[2]) + var(off + 3 * i + 2));
            const T f0 = (T(N0[r]) + du * T(N1[r])) * T(w), f1 = (T(N1[r]) + du * T(N2[r])) * T(w);
            A = A + f0 * P;
            A1 = A1 + f1 * P;
            W = W + f0;
            W1 = W1 + f1;
        }
        const T iw = T(1.0) / W;
        S = iw * A;
        Su = iw * (A1 - W1 * S);
        return;
    }
    // Geometry the application evaluates (or a rigid spline): its jet at the parameter, then
    // its rigid motion.
    Jet j;
    jet(slot, u0, v0, j);
    const auto lift = [&](const Vec3<double>& a, const Vec3<double>& da, const Vec3<double>& db) {
        return Vec3<T>::from(a) + du * Vec3<T>::from(da) + dv * Vec3<T>::from(db);
    };
    S = moveRigid<T>(slot, var, lift(j.s, j.su, j.sv), true);
    Su = moveRigid<T>(slot, var, lift(j.su, j.suu, j.suv), false);
    if (isSurface(kind)) Sv = moveRigid<T>(slot, var, lift(j.sv, j.suv, j.svv), false);
}

template <class T, class Var>
bool Evaluation::curvedRows(Group& gr, const std::vector<Geometry<T>>& g, const Var& var, const T& vT, Rows<T>& out,
                            T* measured) const
{
    // Each end is a point: the foot on curved geometry, or the geometry itself when it is a
    // point; a plane or a line takes part as itself.
    if (g.size() != 2) return false;
    Vec3<T> P[2], Su[2], Sv[2];
    for (int i = 0; i < 2; ++i) {
        if (gr.foot[i] >= 0) {
            const Foot& f = feet_[size_t(gr.foot[i])];
            T u[2] = {footParameter<T>(gr.foot[i], 0, var), f.n > 1 ? footParameter<T>(gr.foot[i], 1, var) : T(0.0)};
            footPoint<T>(f.slot, var, u, P[i], Su[i], Sv[i]);
        } else {
            P[i] = g[size_t(i)].p;
        }
    }
    const int other = gr.foot[0] >= 0 ? (gr.foot[1] >= 0 ? -1 : 1) : 0;
    const int otherKind = other < 0 ? TESK_g_point : g[size_t(other)].kind;
    const int c = other < 0 ? 0 : 1 - other;   // the curved end when only one is
    const auto normality = [&](const Vec3<T>& n, int i) {
        if (gr.foot[i] < 0) return;
        const Foot& f = feet_[size_t(gr.foot[i])];
        const T scale = T(1.0 / std::max(1e-12, norm(values(Su[i]))));
        out.add(dot(n, Su[i]) * scale, false);
        if (f.n > 1) out.add(dot(n, Sv[i]) * T(1.0 / std::max(1e-12, norm(values(Sv[i])))), false);
    };
    const BondData& bd = gr.bond;
    switch (bd.kind) {
    case TESK_d_coincident:
        if (otherKind == TESK_g_point) { Residuals::equalPointRows(P[0], P[1], out); return true; }
        if (otherKind == TESK_g_plane) { out.add(dot(g[size_t(other)].d, P[c] - g[size_t(other)].p), false); return true; }
        if (otherKind == TESK_g_line) { Residuals::pointOnLineRows(P[c], g[size_t(other)].p, g[size_t(other)].d, out); return true; }
        return false;
    case TESK_d_distance: {
        T f;
        if (otherKind == TESK_g_point) {
            const Vec3<T> e = P[1] - P[0];
            f = Residuals::seededNorm(e, Vec3<double>(0, 0, 1));
            // The feet where the distance is extreme: the joining line is normal to the curve.
            normality(e, 0);
            normality(e, 1);
        } else if (otherKind == TESK_g_plane) {
            const Geometry<T>& pl = g[size_t(other)];
            const T sigma = dot(pl.d, P[c] - pl.p);
            if (gr.choice.sense == 0) gr.choice.sense = Residuals::chooseSense(value(sigma), bd.halfSpace[c], 0, 0);
            f = T(gr.choice.sense) * sigma;
            normality(pl.d, c);
        } else {
            return false;
        }
        out.add(f - vT, false);
        if (gr.valueVar >= 0 && !bd.rigid) out.add(vT - T(bd.value), false);
        if (measured) *measured = f;
        return true;
    }
    case TESK_d_tangent:
        if (otherKind == TESK_g_plane) {   // touching the plane: on it, and its tangents in it
            out.add(dot(g[size_t(other)].d, P[c] - g[size_t(other)].p), false);
            normality(g[size_t(other)].d, c);
            return true;
        }
        if (otherKind == TESK_g_line && feet_[size_t(gr.foot[c])].n == 1) {   // the line touches the curve
            Residuals::pointOnLineRows(P[c], g[size_t(other)].p, g[size_t(other)].d, out);
            const T scale = T(1.0 / std::max(1e-12, norm(values(Su[c]))));
            Residuals::parallelRows(g[size_t(other)].d, scale * Su[c], out);
            return true;
        }
        return false;
    default:
        return false;
    }
}

void Evaluation::refreshSpan(Group& g) const
{
    const Foot& f = feet_[size_t(g.splineFoot)];
    const Slot& s = slots_[size_t(f.slot)];
    const GNode* n = s.node;
    const int p = n->curve.degree;
    const int span = SplineBasis::span(n->knots, p, n->curve.n_control_points, footParameter<double>(g.splineFoot, 0, PlainVar{&x_}));
    const int off = blocks_[size_t(s.block)].offset;
    g.vars = g.fixedVars;
    for (int i = span - p; i <= span; ++i)
        for (int k = 0; k < 3; ++k) g.vars.push_back(off + 3 * i + k);
}

void Evaluation::project(int slot, const Vec3<double>& target, double out[2])
{
    // The parameters of the point of the geometry nearest the target: sampled, then refined.
    const Slot& s = slots_[size_t(slot)];
    const bool surface = isSurface(s.start.kind);
    const auto at = [&](double u, double v, Vec3<double>& S, Vec3<double>& Su, Vec3<double>& Sv) {
        const double uv[2] = {u, v};
        footPoint<double>(slot, PlainVar{nullptr}, uv, S, Su, Sv);
    };
    const auto bounded = [&](int k, double x) {
        if (s.periodic[k] || !std::isfinite(s.high[k] - s.low[k])) return x;
        return std::clamp(x, s.low[k], s.high[k]);
    };
    const int nu = 48, nv = surface && std::isfinite(s.high[1] - s.low[1]) ? 24 : 1;
    double best = std::numeric_limits<double>::infinity();
    out[0] = s.low[0];
    out[1] = surface && std::isfinite(s.low[1]) ? s.low[1] : 0.0;
    for (int i = 0; i <= nu; ++i)
        for (int j = 0; j <= nv; ++j) {
            const double u = s.low[0] + (s.high[0] - s.low[0]) * i / nu;
            double v = nv > 1 ? s.low[1] + (s.high[1] - s.low[1]) * j / nv : 0.0;
            Vec3<double> S, Su, Sv;
            at(u, v, S, Su, Sv);
            if (surface && nv == 1 && dot(Sv, Sv) > 0) {   // open in v: the nearest v at once
                v += dot(target - S, Sv) / dot(Sv, Sv);
                at(u, v, S, Su, Sv);
            }
            const double dd = dot(target - S, target - S);
            if (dd < best) { best = dd; out[0] = u; out[1] = v; }
        }
    for (int it = 0; it < 30; ++it) {   // Gauss-Newton on the squared distance
        Vec3<double> S, Su, Sv;
        at(out[0], out[1], S, Su, Sv);
        const Vec3<double> e = target - S;
        double du = 0, dv = 0;
        if (surface) {
            const double a = dot(Su, Su), b = dot(Su, Sv), c = dot(Sv, Sv), det = a * c - b * b;
            if (!(std::fabs(det) > 1e-300)) break;
            du = (c * dot(Su, e) - b * dot(Sv, e)) / det;
            dv = (a * dot(Sv, e) - b * dot(Su, e)) / det;
        } else {
            if (!(dot(Su, Su) > 1e-300)) break;
            du = dot(Su, e) / dot(Su, Su);
        }
        out[0] = bounded(0, out[0] + du);
        if (surface) out[1] = bounded(1, out[1] + dv);
        if (std::fabs(du) + std::fabs(dv) < 1e-15) break;
    }
}

int Evaluation::makeFoot(Group& g, int i, bool unknown, const Solution* solved)
{
    Foot f;
    f.slot = g.slots[size_t(i)];
    f.g = slots_[size_t(f.slot)].node;
    f.d = static_cast<DNode*>(g.node);
    f.n = isSurface(slots_[size_t(f.slot)].start.kind) ? 2 : 1;
    if (!slots_[size_t(f.slot)].ok) return -1;
    const auto& q = model_.qsm;
    void* d = g.node->owner;
    void* go = f.g->owner;
    bool have = false;
    if (solved) {   // after a solve: where the solve left it
        auto it = solved->help.find({f.g, g.node});
        if (it != solved->help.end() && it->second.hasParameter) {
            f.start[0] = it->second.parameter[0];
            f.start[1] = it->second.parameter[1];
            have = true;
        }
    }
    double first = 0;
    if (!have && q.pos35_help_parameter_absent && q.pos35_help_parameter_absent(d, go, &first) == 0 && std::isfinite(first)) {
        f.start[0] = first;
        if (f.n > 1 && q.pos33_help_parameters) {
            double two[2] = {first, 0};
            q.pos33_help_parameters(two, d, go);
            if (std::isfinite(two[0]) && std::isfinite(two[1])) { f.start[0] = two[0]; f.start[1] = two[1]; }
        }
        have = true;
    }
    const int otherSlot = g.slots[size_t(1 - i)];
    if (!have || (!unknown && !solved && slots_[size_t(otherSlot)].start.kind == TESK_g_point)) {
        // A help point, else the other geometry's location: the nearest place is where it acts.
        // Judged outside a solve against a point, the foot is the point's nearest place.
        const bool toPoint = have || !g.bond.hasHelp[i];
        const Vec3<double> target = toPoint ? slots_[size_t(otherSlot)].start.p : Vec3<double>::from(g.bond.help[i]);
        project(f.slot, target, f.start);
    }
    // A fixed parameter node pins it.
    if (pnodes_.empty() && !model_.live<PNode>(TESK_node_p).empty()) pnodes_ = model_.live<PNode>(TESK_node_p);
    for (const PNode* p : pnodes_)
        if (p->g == f.g && p->d == f.d && p->fixed) unknown = false;
    if (unknown) {
        Block b;
        b.offset = int(weight_.size());
        b.size = f.n;
        b.scalar = true;
        blocks_.push_back(b);
        for (int k = 0; k < f.n; ++k) weight_.push_back(kFootWeight);
        f.var = b.offset;
    }
    feet_.push_back(f);
    footIndex_[{f.d, f.g}] = int(feet_.size()) - 1;
    return int(feet_.size()) - 1;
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
            if (g.splineFoot >= 0) refreshSpan(g);
            const Derivatives rows = differentiate(x_, g.vars, [&](const DualVar& var, Rows<Dual>& out) {
                groupRows<Dual>(g, var, out, nullptr);
            });
            for (size_t r = 0; r < rows.value.size(); ++r) {
                Fv.push_back((rows.angular[r] ? size_ : 1.0) * rows.value[r]);
                ang.push_back(rows.angular[r]);
            }
            for (const auto& t : rows.d) {
                const int gidx = g.vars[size_t(t.col())];
                const double scale = rows.angular[size_t(t.row())] ? size_ : 1.0;
                Jv.emplace_back(first + t.row(), localOf_[size_t(gidx)], scale * t.value() / weight_[size_t(gidx)]);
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
        sys.shape.assign(size_t(n), 0);
        sys.rotation.assign(size_t(n), 0);
        for (const int b : c.blocks) {
            const int offset = blocks_[size_t(b)].offset;
            if (blocks_[size_t(b)].shapeClass) sys.shape[size_t(localOf_[size_t(offset)])] = 1;
            if (blocks_[size_t(b)].scalar || blocks_[size_t(b)].spline) continue;
            for (int k = 0; k < 3; ++k) sys.rotation[size_t(localOf_[size_t(offset + k)])] = 1;
            for (int k = 6; k < blocks_[size_t(b)].size; ++k) sys.shape[size_t(localOf_[size_t(offset + k)])] = 1;
        }
        sys.S.resize(Eigen::Index(F.size()), n);
        sys.S.setFromTriplets(J.begin(), J.end());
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
                if (blocks_[size_t(bi)].scalar || blocks_[size_t(bi)].spline) continue;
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
    if (iterate(c) < 0) return false;
    analyse(c);
    return true;
}

std::vector<std::vector<Eigen::Index>> Evaluation::columnSets(const Component& c) const
{
    std::vector<std::vector<Eigen::Index>> sets;
    for (const int b : c.blocks) {
        sets.emplace_back();
        for (int k = 0; k < blocks_[size_t(b)].size; ++k) sets.back().push_back(localOf_[size_t(blocks_[size_t(b)].offset + k)]);
    }
    return sets;
}

void Evaluation::analyse(Component& c)
{
    for (size_t i = 0; i < c.unknowns.size(); ++i) localOf_[size_t(c.unknowns[i])] = int(i);
    Eigen::VectorXd z(Eigen::Index(c.unknowns.size()));
    for (size_t i = 0; i < c.unknowns.size(); ++i) z(Eigen::Index(i)) = x_(c.unknowns[i]) * weight_[size_t(c.unknowns[i])];
    LinearSystem sys;
    std::vector<std::pair<int, int>> ranges;
    assemble(c, z, sys, true, &ranges);
    const RankAnalysis::Result ra = model_.denseAnalysis ? RankAnalysis::dense(Eigen::MatrixXd(sys.S), sys.F, ranges, deadline_)
                                                         : RankAnalysis::sparse(sys.S, sys.F, ranges, deadline_, columnSets(c));
    Solution& sol = *solution_;
    bool unidentified = ra.searchExpired;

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
        else if (violated && unidentified) { g.status = TESK_d_status_over_defined; }   // somewhere in a conflict
        else if (violated) { g.status = TESK_d_status_not_consistent; }
        else if (!ra.redundantGroup.empty() && ra.redundantGroup[k]) g.status = TESK_d_status_redundant;
        else g.status = TESK_d_status_well_defined;
    }

    // Over-defined regions: conflicting groups joined through shared unknowns.
    Partition p(conflictGroups.size());
    for (size_t i = 0; i < conflictGroups.size() && !unidentified; ++i) {
        if (std::chrono::steady_clock::now() >= deadline_) unidentified = true;
        for (size_t j = i + 1; j < conflictGroups.size(); ++j) {
            const auto& a = groups_[size_t(conflictGroups[i])].vars;
            const auto& b = groups_[size_t(conflictGroups[j])].vars;
            if (std::find_first_of(a.begin(), a.end(), b.begin(), b.end()) != a.end()) p.join(int(i), int(j));
        }
    }
    // Out of time: the conflict is known, the groups that make it are not.
    if (unidentified) sol.regionsUnidentified = true;
    if (!conflictGroups.empty() && !unidentified) {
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
        drives.push_back(RankAnalysis::response(ra, row, sys.F.size()));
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
            const Derivatives obs = differentiate(x_, vars, [&](const DualVar& var, Rows<Dual>& out) {
                slotObservables<Dual>(s, var, out);
            });
            // G on the block's own unknowns: observables depend on nothing else.
            std::vector<Eigen::Index> cols;
            for (int v : vars) cols.push_back(localOf_[size_t(v)]);
            Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), Eigen::Index(vars.size()));
            for (const auto& t : obs.d) {
                const int gidx = vars[size_t(t.col())];
                G(t.row(), t.col()) = (obs.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
            }
            const GNode* n = slots_[size_t(s)].node;
            const bool free = RankAnalysis::canMove(ra, cols, G);
            sol.status[n] = overDefined.count(n) ? TESK_g_status_over_defined
                          : free ? TESK_g_status_under_defined : TESK_g_status_well_defined;
            bool driven = false;
            for (const auto& dx : drives)
                driven = driven || (G * dx(cols)).lpNorm<Eigen::Infinity>() > RankAnalysis::kMotionTolerance;
            sol.excitation[n] = driven ? TESK_excitation_excited : free ? TESK_excitation_free : TESK_excitation_locked;
        }
    }
    // Parameter nodes: as defined as the foot they name, which may still slide or not.
    for (const PNode* pn : pnodes_) {
        auto it = footIndex_.find({pn->d, pn->g});
        if (it == footIndex_.end() || pn->fixed) continue;
        const Foot& f = feet_[size_t(it->second)];
        if (f.var < 0 || localOf_[size_t(f.var)] < 0 ||
            std::find(c.unknowns.begin(), c.unknowns.end(), f.var) == c.unknowns.end())
            continue;
        std::vector<Eigen::Index> cols;
        Eigen::MatrixXd G = Eigen::MatrixXd::Zero(f.n, f.n);
        for (int k = 0; k < f.n; ++k) {
            cols.push_back(localOf_[size_t(f.var + k)]);
            G(k, k) = 1.0 / weight_[size_t(f.var + k)];
        }
        const bool free = RankAnalysis::canMove(ra, cols, G);
        const bool over = std::any_of(conflictGroups.begin(), conflictGroups.end(), [&](int gi) {
            const auto& v = groups_[size_t(gi)].vars;
            return std::find(v.begin(), v.end(), f.var) != v.end();
        });
        sol.status[pn] = over ? TESK_g_status_over_defined : free ? TESK_g_status_under_defined : TESK_g_status_well_defined;
        sol.excitation[pn] = free ? TESK_excitation_free : TESK_excitation_locked;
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
        if (s.block >= 0 && blocks_[size_t(s.block)].spline) {
            const Block& b = blocks_[size_t(s.block)];
            std::vector<double> cp = s.node->controlPoints;
            double moved = 0;
            for (int k = 0; k < b.size; ++k) {
                cp[size_t(k)] += x_(b.offset + k);
                moved = std::max(moved, std::fabs(x_(b.offset + k)));
            }
            ch.changed = moved > kChangeTolerance * size_;
            ch.shape = ch.changed;
            sol.controlPoints[s.node] = std::move(cp);
        } else if (s.block >= 0) {
            const Block& b = blocks_[size_t(s.block)];
            const Vec3<double> w(x_(b.offset), x_(b.offset + 1), x_(b.offset + 2));
            const Vec3<double> t(x_(b.offset + 3), x_(b.offset + 4), x_(b.offset + 5));
            const Vec3<double> ex = rotate(w, Vec3<double>(1, 0, 0)), ey = rotate(w, Vec3<double>(0, 1, 0)),
                               ez = rotate(w, Vec3<double>(0, 0, 1));
            const Vec3<double> Rc = rotate(w, b.pivot);
            const Vec3<double> tr = b.pivot + t - Rc;
            ch.matrix = {ex.x, ey.x, ez.x, tr.x, ex.y, ey.y, ez.y, tr.y, ex.z, ey.z, ez.z, tr.z, 0, 0, 0, 1};
            const int k = s.start.kind;
            const auto increment = [&](int j) {
                if (s.shared[j] >= 0) {
                    const double start = j == 0 ? s.start.r : j == 1 ? s.start.rm : s.start.a;
                    return s.sharedStart[j] + x_(s.shared[j]) - start;
                }
                return s.shape[j] >= 0 ? x_(s.shape[j]) : 0.0;
            };
            ch.v1 = increment(k == TESK_g_cone ? 2 : 0);
            ch.v2 = increment(1);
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
    // Where each dimension now acts: feet on curved geometry, help points riding with theirs.
    for (size_t fi = 0; fi < feet_.size(); ++fi) {
        const Foot& f = feet_[fi];
        Solution::Help h;
        h.hasParameter = true;
        for (int k = 0; k < f.n; ++k) h.parameter[k] = footParameter<double>(int(fi), k, PlainVar{&x_});
        Vec3<double> Su, Sv;
        footPoint<double>(f.slot, PlainVar{&x_}, h.parameter, h.point, Su, Sv);
        const Slot& s = slots_[size_t(f.slot)];
        for (int k = 0; k < f.n; ++k)
            if (s.periodic[k] && s.high[k] > s.low[k]) {
                const double period = s.high[k] - s.low[k];
                h.parameter[k] = s.low[k] + std::fmod(std::fmod(h.parameter[k] - s.low[k], period) + period, period);
            }
        sol.help[{f.g, f.d}] = h;
    }
    for (const Group& g : groups_) {
        if (!g.node || g.node->kind != TESK_node_d || g.rule) continue;
        for (size_t i = 0; i < g.slots.size() && i < 4; ++i) {
            if (!g.bond.hasHelp[i] || (i < 2 && g.foot[i] >= 0) || g.slots[i] < 0) continue;
            const GNode* n = slots_[size_t(g.slots[i])].node;
            const auto& M = sol.changes[n].matrix;
            const double* q = g.bond.help[i];
            Solution::Help h;
            h.point = Vec3<double>(M[0] * q[0] + M[1] * q[1] + M[2] * q[2] + M[3], M[4] * q[0] + M[5] * q[1] + M[6] * q[2] + M[7],
                                   M[8] * q[0] + M[9] * q[1] + M[10] * q[2] + M[11]);
            sol.help[{n, g.node}] = h;
        }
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
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(model_.conflictSearchSeconds, 1e7)));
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
        if (sol) {   // curved geometry as the last evaluation left it
            auto cp = sol->controlPoints.find(gn);
            if (cp != sol->controlPoints.end()) ev.slots_[size_t(s)].controlPoints = &cp->second;
            auto ch = sol->changes.find(gn);
            if (ch != sol->changes.end() && Evaluation::isCurved(ev.slots_[size_t(s)].start.kind) && ch->second.changed)
                ev.slots_[size_t(s)].motion = &ch->second.matrix;
        }
    }
    if (bond->kind == TESK_node_d && static_cast<DNode*>(bond)->p[0]) return false;
    if (geoms.size() == 2)
        for (int i = 0; i < 2; ++i)
            if (ev.slots_[size_t(g.slots[size_t(i)])].ok &&
                ev.needsFoot(ev.slots_[size_t(g.slots[size_t(i)])].start.kind, g.bond.kind, ev.slots_[size_t(g.slots[size_t(1 - i)])].start.kind))
                g.foot[i] = ev.makeFoot(g, i, false, sol);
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
        if (g.splineFoot >= 0) refreshSpan(g);
        const Derivatives rows = differentiate(x_, g.vars, [&](const DualVar& var, Rows<Dual>& o) {
            groupRows<Dual>(g, var, o, nullptr);
        });
        std::vector<Eigen::RowVectorXd> J(rows.value.size(), Eigen::RowVectorXd::Zero(n));
        for (const auto& t : rows.d) {
            const int gidx = g.vars[size_t(t.col())];
            J[size_t(t.row())](gidx) = (rows.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
        }
        // The values of non-rigid dimensions are what drives; with desired motions they are those
        // motions' own dimensions and the motions drive instead.
        const bool drive = !g.rule && !g.bond.rigid && isValueKind(g.bond.kind);
        for (size_t r = 0; r < rows.value.size(); ++r) {
            if (drive && !motions.empty() && r + 1 == rows.value.size()) continue;
            const double scale = rows.angular[r] ? size_ : 1.0;
            if (drive && r + 1 == rows.value.size()) {   // the value row is the drive
                out.drives.push_back({J[r], Eigen::VectorXd::Ones(1)});
            } else if (g.rule && g.rule == candidate) {
                R.push_back(J[r]);
                FR.push_back(scale * rows.value[r]);
            } else {
                H.push_back(J[r]);
                FH.push_back(scale * rows.value[r]);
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
        int bi = s < 0 ? -1 : slots_[size_t(s)].block;
        if (bi >= 0 && blocks_[size_t(bi)].spline) bi = -1;   // a reshaping spline has no rigid motion to drive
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
        const Derivatives obs = differentiate(x_, vars, [&](const DualVar& var, Rows<Dual>& o) {
            slotObservables<Dual>(int(i), var, o);
        });
        Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), n);
        for (const auto& t : obs.d) {
            const int gidx = vars[size_t(t.col())];
            G(t.row(), gidx) = (obs.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
        }
        out.observables.emplace_back(s.node, G);
    }
}

} // namespace TESK150101
