// The model outside a solve: one bond's rows at the current state, and the whole model
// linearised at its start for configure.
#include "Evaluation.h"

#include "DerivativeWindow.h"

namespace TESK150101 {

// ------------------------------------------------------------------ one bond, outside a solve

bool Evaluation::rowsAt(Model& model, Node* bond, Rows<double>& rows, double* measured)
{
    // A temporary evaluation with one hand-built group replaces a read of the whole model: slots
    // are made for this bond's geometries, moved to where the solution left them, and then
    // measured by groupRows.
    Evaluation ev(model);
    Group g;
    g.node = bond;
    std::vector<GNode*> geoms;
    if (bond->kind == TESK_node_d) geoms = static_cast<DNode*>(bond)->g;
    else if (bond->kind == TESK_node_r) geoms.push_back(static_cast<RNode*>(bond)->g);
    else return false;
    const Solution* sol = model.solution.get();
    // The start is replaced by the last solution's geometry where there is one, so the rows
    // describe the current state. A negative result means no slot could be had.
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
    // Slot order follows geoms, and foot[i] below belongs to slots[i], so this order must be kept.
    for (GNode* gn : geoms) {
        const int s = slotFor(gn);
        if (s < 0) return false;
        g.slots.push_back(s);
        if (sol) {   // curved geometry as the last evaluation left it
            auto cp = sol->controlPoints.find(gn);
            // controlPoints and motion point into the solution's own maps and are not copies, so
            // the solution must stay alive and unchanged until groupRows has run.
            if (cp != sol->controlPoints.end()) ev.slots_[size_t(s)].controlPoints = &cp->second;
            auto ch = sol->changes.find(gn);
            if (ch != sol->changes.end() && Evaluation::isCurved(ev.slots_[size_t(s)].start.kind) && ch->second.changed)
                ev.slots_[size_t(s)].motion = &ch->second.matrix;
        }
    }
    if (bond->kind == TESK_node_d && static_cast<DNode*>(bond)->p[0]) return false;
    // Whether a side needs a foot depends on its own kind and on that of the other side, so this
    // waits until both slots have their final starts.
    if (geoms.size() == 2)
        for (int i = 0; i < 2; ++i)
            if (ev.slots_[size_t(g.slots[size_t(i)])].ok &&
                ev.needsFoot(ev.slots_[size_t(g.slots[size_t(i)])].start.kind, g.bond.kind, ev.slots_[size_t(g.slots[size_t(1 - i)])].start.kind))
                g.foot[i] = ev.makeFoot(g, i, false, sol);
    if (g.bond.planarReference) g.reference = slotFor(g.bond.planarReference);
    if (g.bond.directedGeometry) g.directed = slotFor(g.bond.directedGeometry);
    for (int s : g.slots)
        if (!ev.slots_[size_t(s)].ok || ev.slots_[size_t(s)].start.kind < 0) return false;
    // The local m keeps the caller's measured untouched when groupRows fails.
    double m = 0;
    if (!ev.groupRows<double>(g, PlainVar{nullptr}, rows, &m)) return false;
    if (measured) *measured = m;
    return true;
}

void Evaluation::linearise(const RuleNode* candidate, const std::vector<DesiredMotion>& motions, Linearisation& out)
{
    candidate_ = candidate;
    readModel(nullptr);
    const Eigen::Index n = Eigen::Index(weight_.size());
    // The unknowns are changes that placeOn adds to the start, so zero is the start itself and the
    // derivatives below are taken there.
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
        // The columns of these triplets count within g.vars, so each is mapped to its global
        // unknown before it is stored.
        for (const auto& t : rows.d) {
            const int gidx = g.vars[size_t(t.col())];
            // Angular rows are multiplied by size_ to compare with lengths, and columns are
            // divided by weight_, so they belong to the scaled unknown weight_ * x. With size_
            // 100, weight_ 2 and an angular derivative of 0.5, the entry is 100 * 0.5 / 2 = 25.
            J[size_t(t.row())](gidx) = (rows.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
        }
        // The values of non-rigid dimensions are what drives; with desired motions they are those
        // motions' own dimensions and the motions drive instead.
        const bool drive = !g.rule && !g.bond.rigid && !g.freeValue && isValueKind(g.bond.kind);
        for (size_t r = 0; r < rows.value.size(); ++r) {
            // This relies on groupRows adding the value row last: of three rows, 0 and 1 go to H,
            // and row 2 is left out here or becomes the drive below.
            if (drive && !motions.empty() && r + 1 == rows.value.size()) continue;
            const double scale = rows.angular[r] ? size_ : 1.0;
            if (drive && r + 1 == rows.value.size()) {   // the value row is the drive
                // The target is one unit of change in the scaled row, not the row's present
                // residual.
                out.drives.push_back({J[r], Eigen::VectorXd::Ones(1)});
            } else if (g.rule && g.rule == candidate) {
                // A null candidate leaves R empty; rows of other rules join the dimensions in H.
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
        // The width is n even without rows, so an empty list gives a 0 by n matrix.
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
        // A block turns about its pivot, so t must cancel the movement that the turn gives
        // m.point. With the pivot at the origin and a z axis through (1,0,0), the turn moves that
        // point by (0,1,0) and t is (0,-1,0), which leaves it at rest.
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
                    // Row k picks out one scaled unknown, so its target carries the same weight_
                    // as the columns of H.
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
        // G times a change of the scaled unknowns gives the first-order change of this node's
        // observables, so a zero product means the node does not move to first order. It uses the
        // same scaling as H and R.
        Eigen::MatrixXd G = Eigen::MatrixXd::Zero(Eigen::Index(obs.value.size()), n);
        for (const auto& t : obs.d) {
            const int gidx = vars[size_t(t.col())];
            G(t.row(), gidx) = (obs.angular[size_t(t.row())] ? size_ : 1.0) * t.value() / weight_[size_t(gidx)];
        }
        out.observables.emplace_back(s.node, G);
    }
}
} // namespace TESK150101
