// Rank analysis of a solved component (statuses, over-defined regions, excitation) and the
// results an evaluation leaves: changes, help points, values and statuses.
#include "Evaluation.h"

#include "DerivativeWindow.h"
#include "Partition.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace TESK150101 {

namespace {

// Relative to the model's size: fillChanges multiplies it by size_, so with size_ = 1000 a
// displacement must exceed 1e-10 before it is reported.
constexpr double kChangeTolerance = 1e-13;   // below this a transform counts as no change
constexpr double kLinearTolerance = 1e-8;    // the application's tolerances for `satisfied`
constexpr double kAngularTolerance = 1e-11;

} // namespace

// Gives one list of local column numbers per block of the component, in block order. It reads
// localOf_, so analyse must have numbered this component's unknowns before the call.
std::vector<std::vector<Eigen::Index>> Evaluation::columnSets(const Component& c) const
{
    std::vector<std::vector<Eigen::Index>> sets;
    for (const int b : c.blocks) {
        sets.emplace_back();
        for (int k = 0; k < blocks_[size_t(b)].size; ++k) sets.back().push_back(localOf_[size_t(blocks_[size_t(b)].offset + k)]);
    }
    return sets;
}

// Works on one component after its solve. The rank result is turned first into group statuses,
// then conflicting groups into regions, and last into statuses of geometry and parameter nodes,
// because the later steps read conflictGroups. Fixed geometry and geometry outside every component
// get their status in fillChanges.
void Evaluation::analyse(Component& c, const LinearSystem& sys, const Eigen::VectorXd& z)
{
    // The placements the last Jacobian made serve the observables where it was made at z.
    const int pass = jacobianZ_.size() == z.size() && (jacobianZ_.array() == z.array()).all() ? jacobianPass_ : 0;
    // Maps each unknown of this component to its matrix column. Entries left by an earlier
    // component are not cleared, so an index read here for an unknown of another component can be
    // stale; the parameter node loop below guards against that.
    for (size_t i = 0; i < c.unknowns.size(); ++i) localOf_[size_t(c.unknowns[i])] = int(i);
    const std::vector<std::pair<int, int>>& ranges = sys.ranges;
    RankAnalysis::Result ra = model_.denseAnalysis ? RankAnalysis::dense(Eigen::MatrixXd(sys.S), sys.F, ranges, deadline_)
                                                   : RankAnalysis::sparse(sys.S, sys.F, ranges, deadline_, columnSets(c), sys.space);
    if (ra.space) {
        // Every rigid block translated together: where no row sees it (nothing fixed holds the
        // component) every geometry that translation moves is free, with no projector.
        Eigen::MatrixXd V = Eigen::MatrixXd::Zero(sys.S.cols(), 3);
        for (const int bi : c.blocks) {
            const Block& b = blocks_[size_t(bi)];
            // Scalar blocks (feet) and spline blocks have no six rigid unknowns, so offset + 3 to
            // offset + 5 would not be a translation there.
            if (b.scalar || b.spline) continue;
            // Columns work in weighted unknowns, each the plain unknown times its weight. A unit
            // translation along axis k therefore appears as the weight itself: with weight 2 the
            // entry is 2, not 1.
            for (int k = 0; k < 3; ++k) V(localOf_[size_t(b.offset + 3 + k)], k) = weight_[size_t(b.offset + 3 + k)];
        }
        RankAnalysis::addSharedFree(ra, sys.S, V);
    }
    if (ra.space && previousSpace_) ra.space->shareSymbolic(*previousSpace_);
    Solution& sol = *solution_;
    bool unidentified = ra.searchExpired;

    // Dimension statuses.
    std::vector<int> conflictGroups;
    for (size_t k = 0; k < c.groups.size(); ++k) {
        Group& g = groups_[size_t(c.groups[k])];
        // ranges runs parallel to c.groups: entry k holds the first row and the row count of group
        // k. A group with no rows is neither in conflict nor violated, so it ends as redundant or
        // well defined.
        const auto [first, count] = ranges[k];
        bool conflict = false, violated = false;
        for (int r = first; r < first + count; ++r) {
            conflict = conflict || ra.conflictRow[size_t(r)];
            // Violated as `satisfied` judges it, so that a group reported solved is satisfied.
            const double residual = std::fabs(sys.F(r));
            // Angular rows carry the factor size_, which is divided out before the comparison.
            // With size_ = 100, an angular residual of 1e-8 becomes 1e-10 and counts as violated,
            // while a linear residual of 1e-8 just passes.
            violated = violated || (sys.angular[size_t(r)] ? residual / size_ > kAngularTolerance : residual > kLinearTolerance);
        }
        // A row may belong to a conflicting combination and still hold at this placement. Such a
        // group is not called over-defined; it falls through to redundant or well defined.
        conflict = conflict && violated;
        // A drag is a request, not a dimension: it gets no status and joins no region. If it
        // cannot be met, that is recorded in refused_ alone.
        if (g.drag) {
            if (conflict || violated) refused_ = true;
            continue;
        }
        // The order decides the answer. A violated group is not reported as redundant, and only
        // groups proven to conflict enter conflictGroups, from which the regions are built.
        if (conflict) { g.status = TESK_d_status_over_defined; conflictGroups.push_back(c.groups[k]); }
        else if (violated && unidentified) { g.status = TESK_d_status_over_defined; }   // somewhere in a conflict
        else if (violated) { g.status = TESK_d_status_not_consistent; }
        else if (!ra.redundantGroup.empty() && ra.redundantGroup[k]) g.status = TESK_d_status_redundant;
        else g.status = TESK_d_status_well_defined;
    }

    // Over-defined regions: conflicting groups joined through shared unknowns.
    Partition p(conflictGroups.size());
    std::unordered_map<int, int> firstWith;   // unknown -> the first conflicting group on it
    for (size_t i = 0; i < conflictGroups.size() && !unidentified; ++i) {
        if (std::chrono::steady_clock::now() >= deadline_) unidentified = true;
        for (int v : groups_[size_t(conflictGroups[i])].vars) {
            // emplace fails when the unknown has been met before, and the group is then joined to
            // the first one that used it. For groups with unknowns {1,2}, {2,3} and {8}, the first
            // two join through 2 and the third stays alone, which gives two regions.
            auto [it, fresh] = firstWith.emplace(v, int(i));
            if (!fresh) p.join(it->second, int(i));
        }
    }
    // Out of time: the conflict is known, the groups that make it are not.
    if (unidentified) sol.regionsUnidentified = true;
    // A join loop cut short by the deadline leaves too many separate parts, so no region is built
    // from it; the flag set above stands in their place.
    if (!conflictGroups.empty() && !unidentified) {
        std::map<int, std::vector<int>> byRoot;
        for (size_t i = 0; i < conflictGroups.size(); ++i) byRoot[p.find(int(i))].push_back(conflictGroups[i]);
        for (const auto& [root, members] : byRoot) {
            (void)root;
            Region region;
            std::vector<const GNode*> fixedSeen;
            std::map<const GNode*, std::set<const GNode*>> setMembers;
            // A piece identifies its node by the application's own handle, stored both as a
            // pointer and as an integer value.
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
                    // Names the node that carries the fixing: the geometry itself when it is fixed
                    // or has no set, otherwise its set. Two members held by one fixed set
                    // therefore yield a single piece.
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
            // Fixed geometry may take part in a conflict but is not marked over-defined, since it
            // has no freedom to be over-determined.
            if (slots_[size_t(s)].fixed) continue;
            overDefined.insert(n);
            if (n->set) overDefined.insert(n->set);
        }
    // Responses to the values of the driving (non-rigid) dimensions.
    std::vector<Eigen::VectorXd> drives;
    for (size_t k = 0; k < c.groups.size(); ++k) {
        const Group& g = groups_[size_t(c.groups[k])];
        // Only dimensions whose value can drive motion count: drags, rigid ones, ones with a free
        // value, kinds without a value and groups without rows are left out.
        if (g.drag || g.bond.rigid || g.freeValue || !isValueKind(g.bond.kind) || ranges[k].second == 0) continue;
        // With first row 10 and 3 rows this is row 12. curvedRows keeps to that order for a
        // distance by adding its normality rows before the value rows, and new rows must not be
        // put after them.
        const int row = ranges[k].first + ranges[k].second - 1;   // the value row comes last
        drives.push_back(RankAnalysis::response(ra, row, sys.F.size()));
    }
    std::vector<int> slotsHere, vars;   // reused: asked of every geometry
    std::vector<Eigen::Index> cols;
    for (int bi : c.blocks) {
        const Block& b = blocks_[size_t(bi)];
        if (b.scalar) continue;
        // A set and its members share one block but are judged one by one, as they may differ: a
        // point member on the axis about which the set can still turn stays put while the set is
        // free. Members without a slot are skipped.
        slotsHere.assign(1, b.slot);
        for (GNode* m : slots_[size_t(b.slot)].node->members) {
            auto it = slotIndex_.find(m);
            if (it != slotIndex_.end()) slotsHere.push_back(it->second);
        }
        for (int s : slotsHere) {
            vars.clear();
            for (int k = 0; k < b.size; ++k) vars.push_back(b.offset + k);
            const Derivatives obs = differentiate(x_, vars, [&](const DualVar& var, Rows<Dual>& out) {
                slotObservables<Dual>(s, var, out);
            }, pass);
            // G on the block's own unknowns: observables depend on nothing else.
            cols.clear();
            for (int v : vars) cols.push_back(localOf_[size_t(v)]);
            Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), Eigen::Index(vars.size()));
            for (const auto& t : obs.d) {
                const int gidx = vars[size_t(t.col())];
                // Turns a derivative by the plain unknown into one by the weighted column and
                // brings angles to the scale of lengths. An angular derivative of 1 with size_ =
                // 100 and weight 2 becomes 50, so one motion tolerance serves every row.
                G(t.row(), t.col()) = (obs.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
            }
            const GNode* n = slots_[size_t(s)].node;
            const bool free = RankAnalysis::canMove(ra, cols, G);
            // Over-defined takes precedence over free: geometry in a conflict is reported as such
            // even if it can still move in some other direction.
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
        // analyse runs per component, so a foot of another component must be passed over. The
        // index is checked both ways: if f.var = 12 has a stale index 3 and c.unknowns[3] is 40,
        // the foot is not part of this one. A pinned foot has no unknown and is skipped too.
        if (f.var < 0 || localOf_[size_t(f.var)] < 0 || size_t(localOf_[size_t(f.var)]) >= c.unknowns.size() ||
            c.unknowns[size_t(localOf_[size_t(f.var)])] != f.var)
            continue;
        std::vector<Eigen::Index> cols;
        Eigen::MatrixXd G = Eigen::MatrixXd::Zero(f.n, f.n);
        for (int k = 0; k < f.n; ++k) {
            cols.push_back(localOf_[size_t(f.var + k)]);
            // The parameters are themselves what is observed, so G is diagonal and only undoes the
            // weights.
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
    // One entry per geometry and per dimension: no rehashing as they are filled.
    sol.geometry.reserve(slots_.size());
    sol.changes.reserve(slots_.size());
    sol.status.reserve(slots_.size() + groups_.size());
    sol.excitation.reserve(slots_.size());
    sol.values.reserve(scalars_.size() + groups_.size());
    sol.choices.reserve(groups_.size());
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
                // A spline block's unknowns are offsets from the starting control points, three
                // coordinates per point, so the new points are start plus unknown.
                cp[size_t(k)] += x_(b.offset + k);
                moved = std::max(moved, std::fabs(x_(b.offset + k)));
            }
            ch.changed = moved > kChangeTolerance * size_;
            ch.code = ch.changed ? TESK_shape_changed : 0;
            sol.controlPoints[s.node] = std::move(cp);
        } else if (s.block >= 0) {
            const Block& b = blocks_[size_t(s.block)];
            const Vec3<double> w(x_(b.offset), x_(b.offset + 1), x_(b.offset + 2));
            const Vec3<double> t(x_(b.offset + 3), x_(b.offset + 4), x_(b.offset + 5));
            const Vec3<double> ex = rotate(w, Vec3<double>(1, 0, 0)), ey = rotate(w, Vec3<double>(0, 1, 0)),
                               ez = rotate(w, Vec3<double>(0, 0, 1));
            const Vec3<double> Rc = rotate(w, b.pivot);
            // The matrix maps p to R(p - c) + c + t, as moveRigid does, so its translation is c +
            // t - Rc. For pivot (1,0,0), no t and a quarter turn about z, Rc is (0,1,0) and the
            // translation (1,-1,0), which leaves the pivot in place.
            const Vec3<double> tr = b.pivot + t - Rc;
            ch.matrix = {ex.x, ey.x, ez.x, tr.x, ex.y, ey.y, ez.y, tr.y, ex.z, ey.z, ez.z, tr.z, 0, 0, 0, 1};
            const int k = s.start.kind;
            const auto increment = [&](int j) {
                // A shared shape unknown counts from a common start, not from this geometry's own.
                // With a common start of 5, an unknown of 0.5 and an own radius of 5.2, the
                // increment is 5.5 - 5.2 = 0.3.
                if (s.shared[j] >= 0) {
                    const double start = j == 0 ? s.start.r : j == 1 ? s.start.rm : s.start.a;
                    return s.sharedStart[j] + x_(s.shared[j]) - start;
                }
                return s.shape[j] >= 0 ? x_(s.shape[j]) : 0.0;
            };
            ch.v1 = increment(k == TESK_g_cone ? 2 : 0);
            ch.v2 = increment(1);
            // Each part of the change has its bit: the reader applies a radius or half-angle
            // change only where its bit says so.
            const double tolerance = kChangeTolerance * size_;
            const double I[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
            double moved = 0;
            // Entries 3, 7 and 11 are translations and count as they are; rotation entries are
            // multiplied by size_ to become displacements. With size_ = 100 a rotation entry off
            // by 1e-12 counts as 1e-10, above the tolerance of 1e-11.
            for (int j = 0; j < 12; ++j) moved = std::max(moved, std::fabs(ch.matrix[size_t(j)] - I[j]) * (j % 4 == 3 ? 1.0 : size_));
            if (moved > tolerance) ch.code |= TESK_changed;
            if (std::fabs(ch.v1) > tolerance)
                ch.code |= k == TESK_g_cone ? TESK_half_angle_changed : TESK_radius_changed;
            if (std::fabs(ch.v2) > tolerance) ch.code |= TESK_minor_radius_changed;
            ch.changed = ch.code != 0;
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
        // What moved was driven, even when the drag alone determines it; only fixed geometry
        // stays locked.
        if (ch.changed && !s.fixed) sol.excitation[s.node] = TESK_excitation_excited;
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
                // The inner fmod keeps the sign of its argument, so a period is added and fmod
                // taken again to land in [low, high). With range 1 to 5 and parameter 0: -1, then
                // 3, so the result is 4.
                h.parameter[k] = s.low[k] + std::fmod(std::fmod(h.parameter[k] - s.low[k], period) + period, period);
            }
        // The key is geometry first, then dimension, the order makeFoot uses to find the parameter
        // again. footIndex_ has them the other way round.
        sol.help[{f.g, f.d}] = h;
    }
    for (const Group& g : groups_) {
        if (!g.node || g.node->kind != TESK_node_d || g.rule) continue;
        for (size_t i = 0; i < g.slots.size() && i < 4; ++i) {
            // Ends with a foot already have their entry from the loop above, and writing here
            // would replace it. Only the first two ends can have a foot, hence the i < 2 test
            // before foot[i] is read.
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
            // The first entry sets the rule's status and a later one replaces it only when
            // strictly worse: well defined, redundant, not consistent ends as not consistent.
            if (it == sol.status.end() || severity(g.status) > severity(it->second)) sol.status[g.rule] = g.status;
            continue;
        }
        if (model_.journal.attached())
            model_.journal.write(std::string(g.node->kind == TESK_node_d ? "d" : g.node->kind == TESK_node_e ? "e" : "r") +
                                 Model::name(g.node) + " status " +
                                 std::to_string(g.status));
        sol.status[g.node] = g.status;
        if (g.node->kind != TESK_node_e)
            sol.values[g.node] = g.valueVar >= 0 && g.special == 0 ? scalarStart(g.valueVar) + x_(g.valueVar) : g.bond.value;
        sol.choices[g.node] = g.choice;
    }
}
} // namespace TESK150101
