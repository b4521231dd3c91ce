/*
 * Writes a model's live nodes and its last solution as plain text, and sets a few switches that
 * steer the solver. dump goes through the nodes kind by kind, one line each, and ends with the
 * solution's regions. The small helpers make the names and statuses that its lines share, and the
 * setters write straight into the model or implementation behind the manager.
 */
#include "AutoConstrain.h"
#include "Model.h"

#include <tesk/tesk_testing.h>

#include <sstream>

namespace TESK150101 {

namespace {

// The prefix is picked by the numeric value of kind, so the table must follow the order of the
// node kinds. A label is added in quotes: prefix g, index 3 and label base give g3'base'.
std::string nameOf(const Node* n)
{
    static const char* prefix[] = {"g", "d", "r", "e", "v", "p", "rule"};
    std::string s = prefix[n->kind] + std::to_string(n->index);
    if (!n->label.empty()) s += "'" + n->label + "'";
    return s;
}

// With no default case, compilers that warn about unhandled enumerators can point out a new class
// here; until it is listed it prints as a question mark.
const char* className(GClass c)
{
    switch (c) {
    case GClass::Plain: return "plain";
    case GClass::Construction: return "construction";
    case GClass::SplineCurve: return "spline-curve";
    case GClass::SplineSurface: return "spline-surface";
    case GClass::RelativeTransform: return "relative-transform";
    case GClass::Pattern: return "pattern";
    case GClass::EqualDistance: return "equal-distance";
    }
    return "?";
}

// Gives 0 both without a solution and for a node the solution holds no status for, so the dump
// does not tell the two apart.
int statusOf(const Model& m, const Node* n)
{
    if (!m.solution) return 0;
    auto it = m.solution->status.find(n);
    return it == m.solution->status.end() ? 0 : it->second;
}

} // namespace

std::string TESK_testing::dump(const TESK_KSV_dimension_system_manager& manager)
{
    const Model& m = *manager.model_;
    std::ostringstream out;
    for (const GNode* g : m.live<GNode>(TESK_node_g)) {
        out << nameOf(g) << " " << className(g->gclass) << (g->fixed ? " fixed" : "");
        if (g->set) out << " set=" << nameOf(g->set);
        if (!g->members.empty()) out << " members=" << g->members.size();
        out << " status " << statusOf(m, g) << "\n";
    }
    // Shared by d and r nodes. A null or erased geometry still prints a placeholder, which keeps
    // the number and order of the operands visible.
    const auto bondLine = [&](const Node* n, const std::vector<GNode*>& gs) {
        out << nameOf(n);
        for (const GNode* g : gs) out << " " << (g && !g->erased ? nameOf(g) : std::string("(erased)"));
        out << " status " << statusOf(m, n) << "\n";
    };
    for (const DNode* d : m.live<DNode>(TESK_node_d)) bondLine(d, d->g);
    for (const RNode* r : m.live<RNode>(TESK_node_r)) bondLine(r, {r->g});
    for (const VNode* v : m.live<VNode>(TESK_node_v))
        out << nameOf(v) << (v->d ? " of " + nameOf(v->d) : v->r ? " of " + nameOf(v->r) : std::string(" free")) << "\n";
    for (const ENode* e : m.live<ENode>(TESK_node_e)) out << nameOf(e) << " terms " << e->terms.size() << "\n";
    for (const PNode* p : m.live<PNode>(TESK_node_p))
        out << nameOf(p) << " on " << nameOf(p->g) << " of " << nameOf(p->d) << (p->fixed ? " fixed" : "") << "\n";
    // The status printed here is the one stored on the rule node itself, not looked up in the
    // solution as for geometry and dimensions.
    for (const RuleNode* r : m.live<RuleNode>(TESK_node_rule))
        out << nameOf(r) << " entries " << r->records.size() << " order " << r->order << " status " << r->status << "\n";
    if (m.solution)
        for (size_t i = 0; i < m.solution->regions.size(); ++i)
            out << "region " << i << " pieces " << m.solution->regions[i].pieces.size() << "\n";
    return out.str();
}

// A negative limit is ignored and the former one stays; zero is accepted.
void TESK_testing::set_conflict_search_limit(TESK_KSV_dimension_system_manager& manager, double seconds)
{
    if (seconds >= 0) manager.model_->conflictSearchSeconds = seconds;
}

void TESK_testing::set_all_pairs_relationship_search(TESK_BRL_system_manager& manager, bool on)
{
    manager.impl_->allPairsSearch = on;
}

void TESK_testing::set_dense_analysis(TESK_KSV_dimension_system_manager& manager, bool dense)
{
    manager.model_->denseAnalysis = dense;
}

void TESK_testing::set_refuse_equal_distance_nodes(TESK_KSV_dimension_system_manager& manager, bool on)
{
    manager.model_->refuseEqualDistanceNodes = on;
}

// Each refusal ends with a newline, the last one included, so no refusals give an empty string.
std::string TESK_testing::refusals(const TESK_KSV_dimension_system_manager& manager)
{
    std::string s;
    for (const std::string& r : manager.model_->refusals()) s += r + "\n";
    return s;
}

} // namespace TESK150101
