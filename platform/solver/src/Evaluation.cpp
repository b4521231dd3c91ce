/*
 * Turns the live nodes of a model into one numeric problem, solves it a component at a time, and
 * hands the result on to the analysis. run drives it: readModel gives each geometry a slot, gives
 * the free ones blocks of unknowns, turns dimensions, equations and rules into groups of rows, and
 * joins blocks linked by a group into components. iterate then feeds assemble to the solver. The
 * unknowns x_ are increments from the start state, while the solver sees z = x * weight, so that
 * angles count as lengths. Slots, blocks, groups and unknowns refer to each other by index, so the
 * build order in readModel matters. A finished drag step leaves its end point and linearisations
 * in the model for the next step to start from.
 */
#include "Evaluation.h"

#include "DerivativeWindow.h"
#include "MinimumChangeSolver.h"
#include "Partition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_set>

namespace TESK150101 {

namespace {

// Rotation vector of a rotation matrix (row-major 3x3 inside a 4x4).
Vec3<double> rotationVector(const double* T)
{
    // The trace of a rotation by th is 1 + 2 cos th, so the identity gives 3 and a half turn gives
    // -1.
    const double tr = T[0] + T[5] + T[10];
    // Rounding can push the cosine just outside [-1, 1], where acos would return a NaN.
    const double c = std::clamp((tr - 1) / 2, -1.0, 1.0);
    const double th = std::acos(c);
    // The antisymmetric part is the axis times 2 sin th. It fades at both th = 0 and a half turn,
    // so those two cases are taken apart below.
    const Vec3<double> v(T[9] - T[6], T[2] - T[8], T[4] - T[1]);
    // For a tiny angle 2 sin th is about 2 th, so half of v is already the rotation vector and the
    // division by sin th is avoided.
    if (th < 1e-12) return 0.5 * v;
    if (M_PI - th < 1e-6) {   // half turn: axis from the symmetric part
        // At a half turn R = 2 a a^T - I, so each squared axis component is (diagonal + 1) / 2.
        // The max keeps rounding from sending a negative number to sqrt.
        const double xx = std::sqrt(std::max(0.0, (T[0] + 1) / 2)), yy = std::sqrt(std::max(0.0, (T[5] + 1) / 2)),
                     zz = std::sqrt(std::max(0.0, (T[10] + 1) / 2));
        Vec3<double> a(xx, T[1] >= 0 ? yy : -yy, T[2] >= 0 ? zz : -zz);
        return th * normalised(a);
    }
    // v has length 2 sin th and is rescaled to length th. A quarter turn about z gives v = (0, 0,
    // 2) and a factor of pi/4, hence (0, 0, pi/2).
    return (th / (2 * std::sin(th))) * v;
}

} // namespace

Evaluation::Evaluation(Model& model) : model_(model) {}

// Finds the slot of a node, reading its geometry the first time it is asked for. Null and erased
// nodes give -1, which callers have to test before indexing. Callers hold on to the index, since
// slots_ can still grow.
int Evaluation::slotOf(GNode* g)
{
    if (!g || g->erased) return -1;
    auto it = slotIndex_.find(g);
    if (it != slotIndex_.end()) return it->second;
    Slot s;
    s.node = g;
    // A failed read still makes a slot, with ok false. Such geometry gets no block, and supported
    // refuses the dimensions that use it.
    s.ok = model_.readGeometry(g, s.start);
    const Geometry<double>& st = s.start;
    for (double v : {st.p.x, st.p.y, st.p.z, st.d.x, st.d.y, st.d.z, st.u.x, st.u.y, st.u.z, st.r, st.rm, st.a})
        s.ok = s.ok && std::isfinite(v);   // the application's data is not trusted blindly
    // A set counts as readable whatever its own read returned, because its position comes from its
    // members.
    if (!g->members.empty()) { s.ok = true; s.start.kind = TESK_g_set; }
    if (g->gclass == GClass::RelativeTransform && model_.wnf.pos0_rt_initial_transform) {
        model_.wnf.pos0_rt_initial_transform(s.rt0.data(), g->owner);
        // A single non-finite entry of the transform makes the whole slot unusable.
        for (double v : s.rt0) s.ok = s.ok && std::isfinite(v);
    }
    slots_.push_back(s);
    const int index = int(slots_.size()) - 1;
    slotIndex_[g] = index;
    // Works on the stored slot, not on the local s, which was already copied into slots_.
    if (slots_.back().ok && isCurved(slots_.back().start.kind)) readDomain(slots_.back());
    return index;
}

// ------------------------------------------------------------------ reading and building

void Evaluation::readModel(const DragRequest* drag)
{
    pnodes_ = model_.live<PNode>(TESK_node_p);
    // Slots are made for all live geometry before any block, so the loops over slots_ that follow
    // can call slotOf without growing the vector for live nodes.
    for (GNode* g : model_.live<GNode>(TESK_node_g)) slotOf(g);
    std::vector<Geometry<double>> states;
    for (const Slot& s : slots_)
        if (s.ok && s.start.kind >= 0 && s.start.kind != TESK_g_set) states.push_back(s.start);
    // The size must be known before makeBlocks, which uses it as the weight of angular unknowns.
    size_ = model_.modelSize(states);
    makeBlocks(drag);
    makeGroups();
    x_ = Eigen::VectorXd::Zero(Eigen::Index(weight_.size()));   // feet were added
    // The drag group needs the block of its node, so it follows makeBlocks. A drag that cannot be
    // made is only flagged here, and run turns the flag into Refused.
    if (drag && !makeDragGroup(*drag)) refused_ = true;
    // Comes last because the components follow from the unknowns of every group, the drag
    // included.
    makeComponents();
}

// Decides what is fixed, then numbers the unknowns: rigid and spline blocks first, then one
// unknown per class of equal shapes, then the scalars. weight_ gains one entry per unknown in the
// same order, so its length is also the next free index.
void Evaluation::makeBlocks(const DragRequest* drag)
{
    // A set is rigid with its members: fixing either fixes both, except that a set driven by a
    // drag or a driving dimension on one of its members moves, its fixed members held to it.
    std::set<const GNode*> driven;
    // Dragging a member drives its whole set. A geometry outside any set is entered itself.
    if (drag && drag->node) driven.insert(drag->node->set ? drag->node->set : drag->node);
    for (DNode* d : model_.live<DNode>(TESK_node_d)) {
        // Inert dimensions, equal-parameter ones (p[0] set) and rigid ones drive nothing.
        if (Model::inert(d) || d->p[0] || model_.readBond(d, d->g).rigid) continue;
        for (const GNode* end : d->g)
            if (end && end->set) driven.insert(end->set);
    }
    for (Slot& s : slots_) {
        const GNode* g = s.node;
        const GNode* set = g->set;
        // In a driven set the member's own fixed flag is ignored and only the set's flag counts,
        // otherwise one fixed member would stop the drive.
        if (set && driven.count(set)) s.fixed = set->fixed;
        else s.fixed = g->fixed || (set && set->fixed);
        if (driven.count(g)) continue;
        // For a set that is not driven, one fixed member fixes the set.
        for (const GNode* m : g->members) s.fixed = s.fixed || m->fixed;
    }
    // A second pass is needed because a set may have become fixed through one member after its
    // other members were visited. With A fixed, the set is fixed above and B is fixed here.
    for (Slot& s : slots_)
        if (s.node->set) s.fixed = s.fixed || slots_[size_t(slotOf(s.node->set))].fixed;
    // Needs the final fixed flags, and has to run before the block sizes are counted, since a
    // merged shape takes no place in its block.
    mergeEqualShapes();

    int next = 0;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Members of a set get no block of their own here. They are given the set's block further
        // down.
        if (s.fixed || !s.ok || s.node->set || s.start.kind == -2) continue;
        Block b;
        b.slot = int(i);
        b.offset = next;
        if (!s.node->members.empty()) {
            // The pivot of a set is the mean of its readable members' points. With no readable
            // member it stays at the default point.
            Vec3<double> c;
            int n = 0;
            for (GNode* m : s.node->members) {
                const Slot& ms = slots_[size_t(slotOf(m))];
                if (ms.ok) { c = c + ms.start.p; ++n; }
            }
            b.pivot = n ? (1.0 / n) * c : c;
        } else {
            // The pivot is the point the block turns about, and makeDragGroup has to express its
            // translation relative to it.
            b.pivot = s.start.p;
            const int k = s.start.kind;
            // At this stage shape[k] only marks that the shape exists and is counted in the size.
            // The real index is written below, once shared shapes are taken out.
            if (hasRadius(k)) s.shape[0] = b.size++;
            if (hasMinorRadius(k)) s.shape[1] = b.size++;
            if (hasHalfAngle(k)) s.shape[2] = b.size++;
        }
        if (s.node->gclass == GClass::SplineCurve) {
            // A free spline curve changes shape: its unknowns are its control points' displacements.
            b.spline = true;
            // This replaces the rigid size: a free spline has one unknown per stored control value
            // and no rotation or translation part.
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
                // shared[k] still holds a class id here, not an unknown. It is replaced by the
                // unknown's index when the classes are numbered.
                s.shape[k] = -1;
                --b.size;
            }
        // Own shapes are packed after the six rigid unknowns. At offset 12, with the radius shared
        // and the minor radius not, the block has size 7 and the minor radius is unknown 12 + 6 =
        // 18.
        for (int k = 0, at = 6; k < 3; ++k)
            if (s.shape[k] >= 0) s.shape[k] = next + at++;
        s.block = int(blocks_.size());
        blocks_.push_back(b);
        next += b.size;
        // The solver works on z = x * weight. With a model size of 100, one unit of z turns a
        // block by 0.01 rad, which moves a point at that distance by about one unit of length.
        for (int k = 0; k < 3; ++k) weight_.push_back(size_);       // rotation
        for (int k = 0; k < 3; ++k) weight_.push_back(1.0);         // translation
        // The order radius, minor radius, half angle has to match the numbering of shape[] above,
        // or weights would belong to the wrong unknowns.
        if (s.shape[0] >= 0) weight_.push_back(1.0);
        if (s.shape[1] >= 0) weight_.push_back(1.0);
        if (s.shape[2] >= 0) weight_.push_back(size_);
    }
    // One unknown per class of equal shapes: the class's common value, from the mean of its start
    // values (the least change that makes them equal).
    std::map<int, std::vector<std::pair<int, int>>> classes;   // class id -> (slot, shape)
    // A class can have a single member: an end whose partner could not be merged still received a
    // key, and so an id. Its mean is then its own value.
    for (size_t i = 0; i < slots_.size(); ++i)
        for (int k = 0; k < 3; ++k)
            if (slots_[i].shared[k] >= 0) classes[slots_[i].shared[k]].emplace_back(int(i), k);
    for (const auto& [id, members] : classes) {
        (void)id;
        double mean = 0;
        // Radii 2 and 4 start from 3, so each moves by 1.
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
        // The first member speaks for the class, since a link joins either two half angles or two
        // radii and never one of each.
        weight_.push_back(members[0].second == 2 ? size_ : 1.0);
        for (const auto& [si, k] : members) {
            // From here on shared[k] is the index of the unknown. classify and makeGroups rely on
            // that meaning.
            slots_[size_t(si)].shared[k] = next;
            slots_[size_t(si)].sharedStart[k] = mean;
        }
        ++next;
    }
    // Members move with their set's block.
    for (Slot& s : slots_)
        if (s.node->set && !s.fixed) s.block = slots_[size_t(slotOf(s.node->set))].block;
    // The scalars take their offsets from the length of weight_, so all the blocks above must be
    // numbered first.
    makeScalars();
    x_ = Eigen::VectorXd::Zero(Eigen::Index(weight_.size()));
}

// Tries the group's rows once at the start geometry and accepts the group only if they can be
// formed and come out finite. It changes nothing in the group; the callers set the status.
bool Evaluation::supported(Group& g)
{
    // A set has no shape to measure, so only the lock kinds and the translate rule accept one.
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
    // The measured value is tested as well, because settleValue and the keep-value rules use it as
    // a start or a target.
    return std::isfinite(measured);
}

void Evaluation::mergeEqualShapes()
{
    // Chains of equal radii (or half angles) between free geometry are merged by union-find into
    // classes that share one unknown: a long chain then costs one unknown, not one row per link.
    std::vector<std::pair<int, int>> keys;   // (slot, shape) of every candidate end
    std::vector<std::pair<int, int>> links;
    std::unordered_map<int, int> keyIndex;   // slot * 3 + shape -> key
    // Each slot has three possible shapes, so slot 4 with its minor radius has the number 4 * 3 +
    // 1 = 13. Asking again for the same end returns the same key, which is what chains the links.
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
        const int kind = model_.bondKind(d);   // the whole record only of the few that can merge
        if (kind != TESK_d_equal_radius && kind != TESK_d_equal_half_angle) continue;
        const BondData b = model_.readBond(d, d->g);
        // The kind is tested again on the full record, which is the one the rest of the loop uses.
        if (b.kind != TESK_d_equal_radius && b.kind != TESK_d_equal_half_angle) continue;
        int ends[2];
        bool ok = true;
        for (int i = 0; i < 2; ++i) {
            const int si = slotOf(d->g[size_t(i)]);
            const Slot& s = slots_[size_t(si)];
            const int kind = s.start.kind;
            // Shape 0 is the radius, 1 the minor radius and 2 the half angle. A request for the
            // minor radius falls back to the radius when the geometry has none. makeGroups repeats
            // this choice and the two must stay alike.
            const int k = b.kind == TESK_d_equal_half_angle ? 2 : (b.minorRadius[i] && hasMinorRadius(kind) ? 1 : 0);
            // Both ends must be readable, free, plain and outside sets. Otherwise no link is made
            // and the dimension keeps its ordinary rows.
            ok = ok && s.ok && !s.fixed && !s.node->set && s.node->members.empty() && s.node->gclass == GClass::Plain &&
                 (k == 2 ? hasHalfAngle(kind) : k == 1 ? hasMinorRadius(kind) : hasRadius(kind));
            ends[i] = ok ? key(si, k) : -1;
        }
        // Both ends may name the same shape of one geometry, and that needs no link.
        if (ok && ends[0] != ends[1]) links.emplace_back(ends[0], ends[1]);
    }
    // With no link at all, shared[] is left untouched and every shape keeps its own unknown.
    if (links.empty()) return;
    Partition p(keys.size());
    for (const auto& [a, b] : links) p.join(a, b);
    // The representative's key number serves as class id. With links 0-1 and 1-2, all three keys
    // get the same id.
    for (size_t i = 0; i < keys.size(); ++i) slots_[size_t(keys[i].first)].shared[keys[i].second] = p.find(int(i));
}

void Evaluation::makeScalars()
{
    // Pattern steps, shared distances and variables: one unknown each, an increment from its start.
    const auto add = [&](const Node* n, double start, double weight) {
        // A value that is not finite gets no unknown. scalarOf then returns -1, and a pattern or
        // equation that needs it is marked as not supported.
        if (!std::isfinite(start)) return;
        Block b;
        b.offset = int(weight_.size());
        b.size = 1;
        b.scalar = true;
        blocks_.push_back(b);
        weight_.push_back(weight);
        // The same scalar is found by node through scalarIndex_ and by unknown through
        // scalarByVar_, so both must be filled together.
        scalarIndex_[n] = int(scalars_.size());
        scalarByVar_[b.offset] = int(scalars_.size());
        scalars_.push_back(Scalar{n, b.offset, start});
    };
    for (GNode* g : model_.live<GNode>(TESK_node_g)) {
        if (g->gclass == GClass::Pattern && g->patternBase && !g->patternBase->erased) {
            double v = 0;
            if (model_.wnf.pos3_pattern_value) model_.wnf.pos3_pattern_value(&v, g->owner);
            // A rotational step is an angle and is weighted by the model size like the rotations;
            // a linear step is a length.
            add(g, v, g->patternKind == TESK_pattern_rotational ? size_ : 1.0);
        } else if (g->gclass == GClass::EqualDistance) {
            // Without the callback the shared distance starts at zero.
            add(g, model_.wnf.pos5_equal_distance_value ? model_.wnf.pos5_equal_distance_value(g->owner) : 0.0, 1.0);
        }
    }
    // A dimension's variable is an unknown when an equation uses it, and so is the last variable
    // of each dimension: the dimension's value is then that unknown (settled in makeGroups).
    std::unordered_set<const VNode*> used;
    for (const ENode* e : model_.live<ENode>(TESK_node_e))
        for (const auto& t : e->terms)
            if (t.v && !t.v->erased) used.insert(t.v);
    std::unordered_map<const Node*, const VNode*> lastOf;
    // Later entries overwrite earlier ones, so the last live variable of each dimension remains.
    for (VNode* v : model_.live<VNode>(TESK_node_v))
        if (v->d || v->r) lastOf[v->d ? static_cast<Node*>(v->d) : static_cast<Node*>(v->r)] = v;
    for (VNode* v : model_.live<VNode>(TESK_node_v)) {
        Node* bond = v->d ? static_cast<Node*>(v->d) : static_cast<Node*>(v->r);
        // A variable tied to no dimension starts at zero and is moved only by the equations that
        // use it.
        if (!bond) { add(v, 0.0, 1.0); continue; }
        // A skipped variable has no unknown, and an equation can not be hit by this, since the
        // variables of equations are in used, unless the dimension itself is erased.
        if (bond->erased || (!used.count(v) && lastOf[bond] != v)) continue;
        // This start is provisional for a dimension: settleValue replaces it with the measured
        // value.
        add(v, model_.qsm.pos19_value ? model_.qsm.pos19_value(bond->owner) : 0.0, 1.0);
    }
}

void Evaluation::settleValue(Group& g)
{
    // The value starts where the geometry is, so that a read-out moves nothing. A non-rigid
    // dimension whose value the application changed holds that value (it drives); any other
    // dimension with a variable leaves its value to the equations and the geometry.
    Rows<double> rows;
    double measured = 0;
    // If the rows can not be formed or measured, the value keeps the start it was given in
    // makeScalars.
    if (!groupRows<double>(g, PlainVar{nullptr}, rows, &measured) || !std::isfinite(measured)) return;
    const bool angular = rows.angular.size() > 0 && rows.angular[0];
    // For a model of size 1000 a length may differ by 1e-6 and still count as unchanged, while an
    // angle may differ by 1e-9.
    const double tolerance = 1e-9 * (angular ? 1.0 : std::max(1.0, size_));
    // With 10 measured and 12 asked on a non-rigid dimension, freeValue is false and the 12 is
    // imposed. A rigid one, or one still at 10, leaves the value free.
    g.freeValue = g.bond.rigid || std::fabs(measured - g.bond.value) <= tolerance;
    auto it = scalarByVar_.find(g.valueVar);
    // The start becomes the measured value in both cases, also when the dimension drives.
    if (it != scalarByVar_.end()) scalars_[size_t(it->second)].start = measured;
}

// Returns the index of the node's unknown in x_, not its place in scalars_, or -1 if it has none.
int Evaluation::scalarOf(const Node* n) const
{
    auto it = scalarIndex_.find(n);
    return it == scalarIndex_.end() ? -1 : scalars_[size_t(it->second)].var;
}

// Looks up by unknown, the reverse of scalarOf. An index that is no scalar gives zero.
double Evaluation::scalarStart(int var) const
{
    auto it = scalarByVar_.find(var);
    return it == scalarByVar_.end() ? 0.0 : scalars_[size_t(it->second)].start;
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
        // The group's one unknown is the pattern step or shared distance itself, so it joins the
        // component of the pairs that use that value.
        g.valueVar = scalarOf(r->g);
        // An equal distance is treated as a linear step, so its value counts as a length.
        g.linearPattern = r->g->gclass == GClass::EqualDistance || r->g->patternKind == TESK_pattern_linear;
        if (g.valueVar < 0) g.status = TESK_d_status_not_supported;
        else g.vars = {g.valueVar};
        groups_.push_back(std::move(g));
    }
    for (ENode* e : model_.live<ENode>(TESK_node_e)) {
        Group g;
        g.node = e;
        g.special = 5;
        g.bond.rigid = true;
        for (const auto& t : e->terms) {
            // One erased or unknown variable makes the whole equation unsupported, as its sum
            // could not be evaluated.
            const int v = t.v && !t.v->erased ? scalarOf(t.v) : -1;
            if (v < 0) { g.status = TESK_d_status_not_supported; break; }
            // A variable named by two terms still has one column, so its unknown is listed once.
            if (std::find(g.vars.begin(), g.vars.end(), v) == g.vars.end()) g.vars.push_back(v);
        }
        if (g.status == TESK_d_status_not_supported || g.vars.empty()) {
            g.status = TESK_d_status_not_supported;
            // Unknowns collected before the failure are dropped, because any left here would tie
            // unrelated components together in makeComponents.
            g.vars.clear();
        }
        groups_.push_back(std::move(g));
    }
}

// Decides whether a group needs solving and lists the unknowns its rows depend on. A group left
// without unknowns belongs to no component. The group must have at least one slot, as the first is
// read without a test.
void Evaluation::classify(Group& g)
{
    InlineVector<int, 8> blocks;   // sorted below, each once; a dimension has a few
    bool allFixed = true;
    for (int s : g.slots) {
        allFixed = allFixed && slots_[size_t(s)].fixed;
        if (slots_[size_t(s)].block >= 0) blocks.push_back(slots_[size_t(s)].block);
    }
    const GNode* set0 = slots_[size_t(g.slots[0])].node->set;
    bool oneSet = set0 != nullptr;
    for (int s : g.slots) oneSet = oneSet && slots_[size_t(s)].node->set == set0;
    // A relative-transform constraint between fixed geometry still determines a free transform.
    const bool freeTransform = g.special == 2 && g.extra >= 0 && !slots_[size_t(g.extra)].fixed;
    // Geometry that can not move can not be corrected, so no unknowns are listed and the status is
    // final unless a value unknown reopens it in makeGroups.
    if (allFixed && !freeTransform) g.status = TESK_d_status_between_fixed;
    else if (oneSet && !freeTransform) g.status = TESK_d_status_within_set;
    else {
        // Reference, direction and pattern base or transform nodes influence the rows too, so
        // their blocks need columns even though they are not ends.
        for (int extra : {g.reference, g.directed, g.extra})
            if (extra >= 0 && slots_[size_t(extra)].block >= 0) blocks.push_back(slots_[size_t(extra)].block);
        std::sort(blocks.begin(), blocks.end());
        size_t width = g.vars.size() + 3;
        for (int b : blocks) width += size_t(blocks_[size_t(b)].size);
        g.vars.reserve(width);
        for (const int* at = blocks.begin(); at != blocks.end(); ++at) {
            const int b = *at;
            if (at != blocks.begin() && at[-1] == b) continue;
            // When a foot with its own unknown lies on a free spline, the spline's control values
            // are not listed in full. The group remembers the foot, and makeGroups lets
            // refreshSpan deal with that part.
            if (blocks_[size_t(b)].spline && g.splineFoot < 0)
                for (int f : g.foot)
                    if (f >= 0 && slots_[size_t(feet_[size_t(f)].slot)].block == b && feet_[size_t(f)].var >= 0) g.splineFoot = f;
            if (g.splineFoot >= 0 && slots_[size_t(feet_[size_t(g.splineFoot)].slot)].block == b) continue;
            for (int k = 0; k < blocks_[size_t(b)].size; ++k) g.vars.push_back(blocks_[size_t(b)].offset + k);
        }
        InlineVector<int, 8> shared;   // shape values a class of equal shapes holds in common
        for (int sl : g.slots)
            for (int v : slots_[size_t(sl)].shared)
                if (v >= 0) shared.push_back(v);
        // Two ends may share one class value, and sorting puts the duplicates side by side so that
        // each is added once.
        std::sort(shared.begin(), shared.end());
        for (const int* at = shared.begin(); at != shared.end(); ++at)
            if (at == shared.begin() || at[-1] != *at) g.vars.push_back(*at);
    }
}

// Makes one group per live dimension or radius node, then the special groups, then those of the
// rules. Groups that can not be solved are kept with their status and without a component, so each
// node still has an answer.
void Evaluation::makeGroups()
{
    std::vector<Node*> bonds;
    for (DNode* d : model_.live<DNode>(TESK_node_d))
        if (!Model::inert(d)) bonds.push_back(d);
    for (RNode* r : model_.live<RNode>(TESK_node_r))
        if (!Model::inert(r)) bonds.push_back(r);
    // The two kinds of node are merged back into index order, so the order of rows does not depend
    // on the kind.
    std::sort(bonds.begin(), bonds.end(), [](const Node* a, const Node* b) { return a->index < b->index; });
    groups_.reserve(groups_.size() + bonds.size() + 1);
    // The value unknown of each dimension (the last v node naming it that is an unknown).
    std::unordered_map<const Node*, int> valueVarOf;
    for (VNode* v : model_.live<VNode>(TESK_node_v)) {
        if (scalarOf(v) < 0) continue;
        // A later variable overwrites an earlier one, in line with the choice of the last variable
        // in makeScalars.
        if (v->d) valueVarOf[v->d] = scalarOf(v);
        if (v->r) valueVarOf[v->r] = scalarOf(v);
    }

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
                // An equal-parameter dimension uses feet that already exist, found by dimension
                // and geometry. It makes none itself.
                auto it = footIndex_.find({d->p[k]->d, d->p[k]->g});
                g.foot[k] = it == footIndex_.end() ? -1 : it->second;
            }
            // Two feet can be set equal only if both exist and have the same number of parameters.
            if (g.foot[0] < 0 || g.foot[1] < 0 || feet_[size_t(g.foot[0])].n != feet_[size_t(g.foot[1])].n) {
                g.status = TESK_d_status_not_supported;
            } else {
                for (int f : g.foot)
                    for (int k = 0; feet_[size_t(f)].var >= 0 && k < feet_[size_t(f)].n; ++k) g.vars.push_back(feet_[size_t(f)].var + k);
                // Neither foot has an unknown, so both parameters are constants.
                if (g.vars.empty()) g.status = TESK_d_status_between_fixed;
            }
            groups_.push_back(std::move(g));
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
            // The third node carries the value or the transform and is no end to measure, so only
            // the first two slots stay.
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
                // The pair is measured as an ordinary distance whose value is the shared unknown,
                // which makes all pairs of the node agree.
                g.bond.kind = TESK_d_distance;
                g.bond.planarReference = g.bond.directedGeometry = nullptr;
                g.valueVar = scalarOf(third);
                for (int k = 0; k < 2; ++k)
                    g.bond.halfSpace[k] = model_.wnf.pos7_equal_distance_half_space
                                              ? model_.wnf.pos7_equal_distance_half_space(n->owner, geoms[size_t(k)]->owner) : 0;
            }
            // Clearing the slots sends the group into the unsupported branch below. It happens
            // when the pattern's base is gone, when a pattern or equal distance has no value
            // unknown, or when a pattern or relative transform has no extra slot.
            if (!g.special || (g.special != 2 && g.valueVar < 0) || (g.special != 3 && g.extra < 0)) g.slots.clear();
        } else if (isValueKind(g.bond.kind)) {
            auto it = valueVarOf.find(n);
            if (it != valueVarOf.end()) g.valueVar = it->second;
        }
        // The empty test comes first, since classify reads the first slot.
        if (g.slots.empty() || !supported(g)) {
            g.status = TESK_d_status_not_supported;
            groups_.push_back(std::move(g));
            continue;
        }
        // Patterns and equal distances share their value with other groups, so one pair must not
        // reset its start.
        if (g.valueVar >= 0 && g.special == 0) settleValue(g);
        classify(g);
        if ((g.bond.kind == TESK_d_equal_radius || g.bond.kind == TESK_d_equal_half_angle) && g.slots.size() == 2) {
            // Both ends in one class of equal shapes: the shared unknown holds it, no rows needed.
            int k[2];
            // The same choice of shape as in mergeEqualShapes, so that the entry of shared[] read
            // here is the one written there.
            for (int i = 0; i < 2; ++i)
                k[i] = g.bond.kind == TESK_d_equal_half_angle ? 2
                     : g.bond.minorRadius[i] && hasMinorRadius(slots_[size_t(g.slots[size_t(i)])].start.kind) ? 1 : 0;
            const int a = slots_[size_t(g.slots[0])].shared[k[0]], b = slots_[size_t(g.slots[1])].shared[k[1]];
            // Both ends reading the same unknown, say 30, are equal by construction. Rows for them
            // would be zero everywhere and would look redundant.
            if (a >= 0 && a == b) {
                g.status = TESK_d_status_well_defined;
                g.vars.clear();
            }
        }
        // Foot unknowns are added only where something can move. A group on a spline foot may have
        // an empty list here, because classify left the spline's unknowns out.
        if (!g.vars.empty() || g.splineFoot >= 0)
            for (int f : g.foot)
                for (int k = 0; f >= 0 && feet_[size_t(f)].var >= 0 && k < feet_[size_t(f)].n; ++k) g.vars.push_back(feet_[size_t(f)].var + k);
        if (g.splineFoot >= 0 && g.status != TESK_d_status_not_supported) {
            // Keeps the list without the spline's control values, before refreshSpan is run.
            // assemble calls refreshSpan again as the solve proceeds.
            g.fixedVars = g.vars;
            refreshSpan(g);
        }
        if (g.valueVar >= 0 && g.status != TESK_d_status_not_supported) {
            // classify may have called this group fixed or within a set, but its value unknown
            // still has to be found, so the status is opened again.
            if (g.vars.empty()) g.status = TESK_d_status_unknown;   // fixed geometry still ties the value
            if (std::find(g.vars.begin(), g.vars.end(), g.valueVar) == g.vars.end()) g.vars.push_back(g.valueVar);
        }
        groups_.push_back(std::move(g));
    }
    makeSpecialGroups();
    // The candidate rule is treated like an imposed one, so a rule can be tried before it is
    // imposed.
    for (RuleNode* r : model_.live<RuleNode>(TESK_node_rule))
        if (r->status == TESK_rule_status_imposed || r == candidate_) makeRuleGroups(r);
}

void Evaluation::makeRuleGroups(RuleNode* rule)
{
    // Each entry of a rule becomes hard rows on its geometry, kept at the start of the evaluation.
    for (const TESK_rule_record& rec : rule->records) {
        std::vector<GNode*> gs;
        // Handles that no longer name a geometry are dropped, and the cases below check how many
        // are left.
        for (TESK_g h : rec.g)
            if (GNode* g = model_.g(h)) gs.push_back(g);
        if (gs.empty()) continue;
        const auto add = [&](int kind, std::vector<GNode*> geoms, bool keepValue) {
            Group g;
            g.node = rule;
            g.rule = rule;
            g.bond.kind = kind;
            // The relative angle is measured about the record's axis, and the other kinds take its
            // direction.
            g.ruleDirection = Vec3<double>::from(kind == kRuleRelativeAngle ? rec.axis : rec.direction);
            for (GNode* gn : geoms) {
                // Locking a member of a set locks the set.
                if ((kind == TESK_d_lock_whole || kind == TESK_d_lock_direction || kind == kRuleTranslate) && gn->set)
                    gn = gn->set;
                g.slots.push_back(slotOf(gn));
            }
            // One missing geometry drops the entry without leaving a group.
            for (int s : g.slots)
                if (s < 0) return;
            if (!supported(g)) {
                g.status = TESK_d_status_not_supported;
                groups_.push_back(std::move(g));
                return;
            }
            if (keepValue) {
                Rows<double> rows;
                double measured = 0;
                groupRows<double>(g, PlainVar{nullptr}, rows, &measured);
                // The value measured at the start becomes the target, so the rows begin satisfied
                // and resist later change. supported has already shown that it is finite.
                g.bond.value = measured;
            }
            classify(g);
            groups_.push_back(std::move(g));
        };
        // The locking kinds apply to each geometry separately, while the keep kinds make one group
        // for the entry.
        const auto each = [&](int kind) { for (GNode* g : gs) add(kind, {g}, false); };
        switch (rec.kind) {
        case TESK_rule_do_not_move: each(TESK_d_lock_whole); break;
        case TESK_rule_do_not_rotate: each(TESK_d_lock_direction); break;
        case TESK_rule_relative_angle: each(kRuleRelativeAngle); break;
        case TESK_rule_translate: each(kRuleTranslate); break;
        case TESK_rule_keep_radius: add(TESK_d_radius, {gs[0]}, true); break;
        case TESK_rule_keep_minor_radius: add(TESK_d_minor_radius, {gs[0]}, true); break;
        case TESK_rule_keep_half_angle: add(TESK_d_half_angle, {gs[0]}, true); break;
        // A planar angle needs exactly three geometries, and an entry with fewer left is passed
        // over.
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
    // Fixed geometry has nothing to move, and a spline block has no rotation or translation to
    // drag. A member of a set is dragged through the set's block.
    if (s < 0 || slots_[size_t(s)].fixed || slots_[size_t(s)].block < 0 || blocks_[size_t(slots_[size_t(s)].block)].spline)
        return false;
    const Block& b = blocks_[size_t(slots_[size_t(s)].block)];
    // new = T * old with old = pivot-relative placement: R(w) = R_T, t = T_t - c + R_T c.
    const double* T = drag.transform;
    const Vec3<double> w = rotationVector(T);
    const Vec3<double> c = b.pivot;
    const Vec3<double> Rc(T[0] * c.x + T[1] * c.y + T[2] * c.z, T[4] * c.x + T[5] * c.y + T[6] * c.z,
                          T[8] * c.x + T[9] * c.y + T[10] * c.z);
    // A block moves a point as R (x - c) + c + t, which must equal R x + T_t. For a quarter turn
    // about z with c = (1, 0, 0) and no shift, R c = (0, 1, 0) and t = (-1, 1, 0).
    const Vec3<double> t = Vec3<double>(T[3], T[7], T[11]) - c + Rc;
    drag_w_ = Eigen::Vector3d(w.x, w.y, w.z);
    drag_t_ = Eigen::Vector3d(t.x, t.y, t.z);
    Group g;
    g.drag = true;
    // A specific drag joins the hard rows, while a possible one is kept apart in makeComponents
    // and only followed as far as the rest allows.
    g.bond.rigid = drag.option == TESK_drag_specific;
    g.slots.push_back(s);
    // Only the six rigid unknowns are dragged, so radii and angles stay free to follow the
    // dimensions.
    for (int k = 0; k < 6; ++k) g.vars.push_back(b.offset + k);
    groups_.push_back(std::move(g));
    return true;
}

// Joins the blocks that a group ties together and splits the problem into parts that can be solved
// one after the other.
void Evaluation::makeComponents()
{
    Partition p(blocks_.size());
    std::vector<int> blockOf(weight_.size(), -1);   // the block owning each unknown
    for (size_t b = 0; b < blocks_.size(); ++b)
        for (int k = 0; k < blocks_[b].size; ++k)
            if (size_t(blocks_[b].offset + k) < blockOf.size()) blockOf[size_t(blocks_[b].offset + k)] = int(b);
    const auto owner = [&](int v) {
        if (v >= 0 && size_t(v) < blockOf.size() && blockOf[size_t(v)] >= 0) return blockOf[size_t(v)];
        // An unknown with no recorded owner goes to the last block that starts at or before it.
        // This relies on the offsets rising through blocks_.
        auto it = std::upper_bound(blocks_.begin(), blocks_.end(), v, [](int val, const Block& b) { return val < b.offset; });
        return int(it - blocks_.begin()) - 1;
    };
    for (const Group& g : groups_) {
        if (g.vars.empty()) continue;
        int first = -1;
        for (int v : g.vars) {
            const int bi = owner(v);
            // Joining each owner to the first is enough to connect them all. Unknowns of blocks 2,
            // 5 and 7 give the joins 2-5 and 2-7.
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
        // A block that no group touches still gets a component of its own.
        c.blocks.push_back(int(b));
        // The order of this list fixes the columns of the component's matrices, and lastStepOf
        // compares it as it stands.
        for (int k = 0; k < blocks_[b].size; ++k) c.unknowns.push_back(blocks_[b].offset + k);
    }
    for (size_t gi = 0; gi < groups_.size(); ++gi) {
        Group& g = groups_[gi];
        if (g.vars.empty()) continue;
        // All unknowns of a group were joined above, so the first one names the component.
        g.component = compOf[p.find(owner(g.vars[0]))];
        Component& c = components_[size_t(g.component)];
        // The rows of a possible drag go to FD and AD rather than to F and S, so they must not be
        // listed among the hard groups.
        if (g.drag && !g.bond.rigid) c.possibleDrag = int(gi);
        else c.groups.push_back(int(gi));
    }
    // Maps an unknown to its column within a component. iterate fills in the entries of the
    // component it is about to solve.
    localOf_.assign(weight_.size(), -1);
}

// ------------------------------------------------------------------ solving

bool Evaluation::assemble(const Component& c, const Eigen::VectorXd& z, LinearSystem& sys, bool jacobian, bool hardJacobian)
{
    // Writes the solver's point into x_, undoing the weights, and then forms the rows there. With
    // jacobian but not hardJacobian only the drag rows are differentiated and sys.S is left alone.
    // localOf_ must already be set for this component.
    for (size_t i = 0; i < c.unknowns.size(); ++i) {
        const int gidx = c.unknowns[i];
        x_(gidx) = z(Eigen::Index(i)) / weight_[size_t(gidx)];
    }
    const Eigen::Index n = Eigen::Index(c.unknowns.size());
    if (jacobian) ++pass_;   // placements of the last pass were at other unknowns
    // Plain evaluations have their own counter, raised on every call, because the point may differ
    // even when no derivatives are taken.
    const int plainPass = ++plainPass_;
    if (jacobian && hardJacobian) {
        // Notes the point and the pass at which the hard rows were last differentiated.
        jacobianZ_ = z;
        jacobianPass_ = pass_;
    }
    std::vector<double> F;
    std::vector<Eigen::Triplet<double>> J;
    std::vector<double> FD;
    std::vector<Eigen::Triplet<double>> JD;
    std::vector<std::pair<int, int>> ranges;
    std::vector<std::pair<int, int>>* rangesOut = &ranges;
    std::vector<char> angular, angularD;
    const auto addGroup = [&](Group& g, std::vector<double>& Fv, std::vector<Eigen::Triplet<double>>& Jv,
                              std::vector<char>& ang, bool withJacobian) {
        const int first = int(Fv.size());
        if (withJacobian) {
            // Must come before differentiate, which takes its columns from g.vars.
            if (g.splineFoot >= 0) refreshSpan(g);
            const Derivatives rows = differentiate(x_, g.vars, [&](const DualVar& var, Rows<Dual>& out) {
                groupRows<Dual>(g, var, out, nullptr);
            }, pass_);
            for (size_t r = 0; r < rows.value.size(); ++r) {
                // An angular residual is multiplied by the model size to compare with lengths:
                // 0.01 rad in a model of size 100 counts as 1.
                Fv.push_back((rows.angular[r] ? size_ : 1.0) * rows.value[r]);
                ang.push_back(rows.angular[r]);
            }
            for (const auto& t : rows.d) {
                const int gidx = g.vars[size_t(t.col())];
                const double scale = rows.angular[size_t(t.row())] ? size_ : 1.0;
                // The derivative by z is the one by x divided by the weight. For an angular row
                // and a rotation unknown the two size factors cancel.
                Jv.emplace_back(first + t.row(), localOf_[size_t(gidx)], scale * t.value() / weight_[size_t(gidx)]);
            }
        } else {
            Rows<double> rows;
            // The same rows without derivatives, scaled as in the other branch, so that residuals
            // from both can be compared.
            groupRows<double>(g, PlainVar{&x_, plainPass}, rows, nullptr);
            for (size_t r = 0; r < rows.value.size(); ++r) {
                Fv.push_back((rows.angular[r] ? size_ : 1.0) * rows.value[r]);
                ang.push_back(rows.angular[r]);
            }
        }
        // Records the first row and the number of rows of each hard group, in the order of
        // c.groups.
        if (rangesOut) rangesOut->emplace_back(first, int(Fv.size()) - first);
    };
    for (int gi : c.groups) addGroup(groups_[size_t(gi)], F, J, angular, jacobian && hardJacobian);
    if (c.possibleDrag >= 0) {
        // The drag rows live in a vector of their own, so their positions must not enter the
        // ranges of the hard rows.
        rangesOut = nullptr;
        addGroup(groups_[size_t(c.possibleDrag)], FD, JD, angularD, jacobian);
    }
    // The map only views the local vector; the assignment copies it into sys before the vector is
    // gone.
    sys.F = Eigen::Map<Eigen::VectorXd>(F.data(), Eigen::Index(F.size()));
    sys.angular = angular;
    sys.ranges = std::move(ranges);
    sys.FD = Eigen::Map<Eigen::VectorXd>(FD.data(), Eigen::Index(FD.size()));
    if (jacobian) {
        // These tables describe columns and do not depend on z, so they are filled only along with
        // derivatives.
        sys.shape.assign(size_t(n), 0);
        sys.rotation.assign(size_t(n), 0);
        sys.block.assign(size_t(n), -1);
        for (size_t bi = 0; bi < c.blocks.size(); ++bi) {
            const int b = c.blocks[bi];
            const int offset = blocks_[size_t(b)].offset;
            for (int k = 0; k < blocks_[size_t(b)].size; ++k) sys.block[size_t(localOf_[size_t(offset + k)])] = int(bi);
            if (blocks_[size_t(b)].shapeClass) sys.shape[size_t(localOf_[size_t(offset)])] = 1;
            // Scalar and spline blocks have no rotation in their first three unknowns, so they
            // must not be flagged below.
            if (blocks_[size_t(b)].scalar || blocks_[size_t(b)].spline) continue;
            for (int k = 0; k < 3; ++k) sys.rotation[size_t(localOf_[size_t(offset + k)])] = 1;
            for (int k = 6; k < blocks_[size_t(b)].size; ++k) sys.shape[size_t(localOf_[size_t(offset + k)])] = 1;
        }
        if (hardJacobian) {
            sys.S.resize(Eigen::Index(F.size()), n);
            sys.S.setFromTriplets(J.begin(), J.end());
        }
        sys.AD = Eigen::MatrixXd::Zero(Eigen::Index(FD.size()), n);
        // Entries for the same place add up, as setFromTriplets does for the sparse matrix.
        for (const auto& t : JD) sys.AD(t.row(), t.col()) += t.value();
    }
    return true;
}

// Flattens what the step read into numbers that run compares exactly with the last step's. A NaN
// among them compares unequal even to itself, so the old linearisation is then not reused.
std::vector<double> Evaluation::readState() const
{
    std::vector<double> out{size_};
    for (const Slot& s : slots_) {
        const Geometry<double>& g = s.start;
        out.insert(out.end(), {double(s.ok), double(s.fixed), double(g.kind), g.p.x, g.p.y, g.p.z, g.d.x, g.d.y, g.d.z,
                               g.u.x, g.u.y, g.u.z, g.r, g.rm, g.a});
        out.insert(out.end(), s.rt0.begin(), s.rt0.end());
        out.insert(out.end(), s.node->controlPoints.begin(), s.node->controlPoints.end());
    }
    for (const Foot& f : feet_) out.insert(out.end(), {double(f.var), f.start[0], f.start[1]});
    return out;
}

std::shared_ptr<DragLinearisation> Evaluation::lastStepOf(const Component& c,
                                                          const std::vector<std::shared_ptr<DragLinearisation>>& from) const
{
    for (const auto& r : from) {
        // A component matches if it has the same unknowns in the same order and its groups come
        // from the same nodes. The values are not compared here.
        if (r->unknowns != c.unknowns || r->groups.size() != c.groups.size()) continue;
        bool same = true;
        for (size_t k = 0; same && k < c.groups.size(); ++k) same = r->groups[k] == groups_[size_t(c.groups[k])].node;
        if (same) return r;
    }
    return nullptr;
}

// Solves one component and returns 1 if it converged, 0 if not and -1 if it was aborted. last
// receives the linearisation and z the end point.
int Evaluation::iterate(Component& c, LinearSystem& last, Eigen::VectorXd& z)
{
    for (size_t i = 0; i < c.unknowns.size(); ++i) localOf_[size_t(c.unknowns[i])] = int(i);
    z = Eigen::VectorXd::Zero(Eigen::Index(c.unknowns.size()));
    // start_ is filled only for a drag that continues the previous one. Otherwise its length
    // differs from weight_ and z stays at zero.
    if (start_.size() == weight_.size())
        for (size_t i = 0; i < c.unknowns.size(); ++i)
            z(Eigen::Index(i)) = start_[size_t(c.unknowns[i])] * weight_[size_t(c.unknowns[i])];
    // A drag step whose model reads as the last one's starts on the last step's linearisation
    // (its hard rows, their factorisation) where the rows read the same there: only the drag
    // rows are made afresh.
    LinearSystem first;
    bool reused = false;
    const auto cached = lastStepOf(c, reusable_);
    // Null when no step matches, so nothing is carried over from the component solved before.
    previousSpace_ = cached ? cached->sys.space : nullptr;
    // The patterns need only the same layout, so they may also come from a step whose model values
    // differ. The numbers themselves need the exact match in reusable_.
    const auto before = cached ? cached : lastStepOf(c, lastStep_);
    c.patterns = before && before->patterns ? before->patterns : std::make_shared<SparseQr::Patterns>();
    if (cached && cached->z.size() == z.size()) {
        z = cached->z;   // exactly where the last step ended
        // Leaves out the derivatives of the hard rows, which is the work to be saved. Their
        // residuals are still evaluated for the test below.
        if (!assemble(c, z, first, true, false)) return -1;
        // The comparison is exact: one residual that differs in its last bit means a fresh
        // linearisation.
        if (first.F.size() == cached->sys.F.size() && (first.F.array() == cached->sys.F.array()).all()) {
            first.S = cached->sys.S;
            first.space = cached->sys.space;
            reused = true;
        }
    }
    const int code = c.unknowns.size() > 2000 ? TESK_abort_solve_size : TESK_abort_other;
    MinimumChangeSolver solver;
    solver.usePatterns(c.patterns.get());
    const auto outcome = solver.solve(
        z,
        [&](const Eigen::VectorXd& zz, LinearSystem& sys, bool jac) {
            // The application is asked about aborting when derivatives are wanted, not at each
            // plain evaluation.
            if (jac && model_.abortRequested(code)) return false;
            return assemble(c, zz, sys, jac);
        },
        size_,
        [&](Eigen::VectorXd& zz) {
            // The same rotation by less than a half turn: w (1 - 2 pi / |w|).
            for (const int bi : c.blocks) {
                if (blocks_[size_t(bi)].scalar || blocks_[size_t(bi)].spline) continue;
                const int first = localOf_[size_t(blocks_[size_t(bi)].offset)];
                // The rotation part of z carries the weight size_, so it is divided out to get
                // radians and put back afterwards.
                Eigen::Vector3d w = zz.segment<3>(first) / size_;
                const double turn = w.norm();
                // A vector of length 1.5 pi gets the factor 1 - 4/3 = -1/3, a half pi turn the
                // other way. This keeps the rotation vector away from a full turn.
                if (turn > M_PI) zz.segment<3>(first) = size_ * (w * (1 - 2 * M_PI / turn));
            }
        },
        &last, reused ? &first : nullptr);
    if (outcome == MinimumChangeSolver::Aborted) return -1;
    model_.journal.write("component unknowns " + std::to_string(c.unknowns.size()) + " iterations " +
                         std::to_string(solver.iterations()) +
                         (outcome == MinimumChangeSolver::Converged ? " converged" : " not converged"));
    // The last call of assemble may have left x_ at another trial point, so the accepted z is
    // written back.
    for (size_t i = 0; i < c.unknowns.size(); ++i)
        x_(c.unknowns[i]) = z(Eigen::Index(i)) / weight_[size_t(c.unknowns[i])];
    return outcome == MinimumChangeSolver::Converged ? 1 : 0;
}

bool Evaluation::solveComponent(Component& c)
{
    // The analysis takes the solver's last linearisation: it is the one at the solution.
    LinearSystem last;
    Eigen::VectorXd z;
    // Only an abort ends the run. A component that did not converge is still analysed.
    if (iterate(c, last, z) < 0) return false;
    analyse(c, last, z);
    if (dragging_) {
        auto kept = std::make_shared<DragLinearisation>();
        kept->unknowns = c.unknowns;
        for (int gi : c.groups) kept->groups.push_back(groups_[size_t(gi)].node);
        // z and last are moved away here, so this has to follow analyse.
        kept->z = std::move(z);
        kept->sys = std::move(last);
        kept->patterns = c.patterns;
        linearised_.push_back(std::move(kept));
    }
    return true;
}
// Runs the evaluation from reading to the filled changes. Aborted drops the solution object, and
// Refused means the drag could not be carried out.
Evaluation::Result Evaluation::run(const DragRequest* drag)
{
    solution_ = std::make_unique<Solution>();
    deadline_ = std::chrono::steady_clock::now() +
                std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                    std::chrono::duration<double>(std::min(model_.conflictSearchSeconds, 1e7)));
    // The cap of 1e7 seconds keeps the conversion to clock ticks in range: in nanoseconds it is
    // 1e16, well inside 64 bits.
    if (model_.abortRequested(TESK_abort_starting_numerical_solving)) { solution_.reset(); return Aborted; }
    readModel(drag);
    // A drag step starts where the previous step of the same drag ended, when nothing of the
    // model's layout changed between them; anything else starts at the model's start.
    Model::DragStart previous = std::move(model_.lastDrag);
    // Cleared before the first early return that follows, so a refused or aborted step leaves
    // nothing for the next one to start from.
    model_.lastDrag = Model::DragStart();
    if (refused_) return Refused;
    dragging_ = drag != nullptr;
    // What this step read: the solve leaves it as it is, so it is read once.
    std::vector<double> state;
    if (drag) state = readState();
    // The length of x and the layout must both agree, since the old values are taken over by
    // index.
    if (drag && previous.node == drag->node && previous.x.size() == weight_.size() && previous.layout == layout()) {
        start_ = std::move(previous.x);
        lastStep_ = std::move(previous.components);
        // The old linearisation also needs an identical start state. A changed radius, for
        // example, still allows the old end point but not the old derivatives.
        if (previous.state == state) reusable_ = lastStep_;
    }
    model_.journal.write("evaluate unknowns " + std::to_string(weight_.size()) + " components " +
                         std::to_string(components_.size()));
    for (Component& c : components_)
        if (!solveComponent(c)) { solution_.reset(); return Aborted; }
    // Tested a second time because the flag can also be raised after the model was read.
    if (refused_) return Refused;
    fillChanges();
    model_.journal.flush();
    if (drag) {
        // Stored only after a complete step, so the next drag step starts from a finished one.
        model_.lastDrag.node = drag->node;
        model_.lastDrag.layout = layout();
        model_.lastDrag.x.assign(x_.data(), x_.data() + x_.size());
        model_.lastDrag.state = std::move(state);
        model_.lastDrag.components = std::move(linearised_);
    }
    return Ok;
}

// Lists the node and size of each block in order. Blocks without a slot, such as the scalars,
// appear with a null node.
std::vector<std::pair<const GNode*, int>> Evaluation::layout() const
{
    std::vector<std::pair<const GNode*, int>> out;
    out.reserve(blocks_.size());
    for (const Block& b : blocks_) out.emplace_back(b.slot >= 0 ? slots_[size_t(b.slot)].node : nullptr, b.size);
    return out;
}
} // namespace TESK150101
