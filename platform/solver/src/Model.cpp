/*
 * Resolves handles to live nodes and turns the answers of the application's callbacks into plain
 * geometry and dimension data. The constructor fills the three callback tables with defaults;
 * entries without one stay null, so the readers here test a pointer before calling through it.
 * Erasing only marks a node, which is why lookups and the inert tests check that mark. Set
 * membership is held twice, in the member's set pointer and in the set's member list, and both
 * sides must change together.
 */
#include "Model.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

namespace {
// Defaults answer "not available": an unknown geometry or dimension kind, nothing to read,
// never abort.
int noKind(void*) { return -1; }
double noValue(void*) { return 0.0; }
// Agrees with readBond, which also takes a dimension as rigid when the callback is null.
int rigidByDefault(void*) { return 1; }
int none2(void*, void*) { return 0; }
int keepGoing(void*, int) { return TESK_continue; }
int failedAnswer(void*) { return 1; }
}

Model::Model(void* application, int behaviourVersion)
    : qsm(defaultQsm()), wnf(defaultWnf()), ksv(defaultKsv()),
      application_(application), behaviourVersion_(behaviourVersion)
{
}

TESK_QSM3_frustum_functions Model::defaultQsm()
{
    // The empty braces zero the whole table, so every callback not assigned below is null.
    TESK_QSM3_frustum_functions t{};
    t.pos0_g_type = noKind;
    t.pos18_d_type = noKind;
    t.pos19_value = noValue;
    t.pos24_half_space = none2;
    t.pos26_equal_radius_component = none2;
    t.pos28_dimension_to = none2;
    t.pos36_rigid = rigidByDefault;
    t.pos81_abort_check = keepGoing;
    return t;
}

TESK_WNF_frustum_functions Model::defaultWnf()
{
    TESK_WNF_frustum_functions t{};
    t.pos5_equal_distance_value = noValue;
    return t;
}

TESK_KSV_frustum_functions Model::defaultKsv()
{
    TESK_KSV_frustum_functions t{};
    t.pos1_abort_check = keepGoing;
    t.pos3_add_supports = failedAnswer;
    return t;
}

Node* Model::find(const void* handle, int kind) const
{
    // The handle serves only as a map key until it is found, so a stale or foreign address is
    // never dereferenced. The kind test is what makes the static casts in g(), d() and the other
    // typed lookups valid.
    if (!handle) return nullptr;
    auto it = byAddress_.find(handle);
    if (it == byAddress_.end() || it->second->erased || it->second->kind != kind) return nullptr;
    return it->second;
}

bool Model::inert(const DNode* d)
{
    // A missing geometry makes the dimension inert, whereas a missing parameter node below does
    // not: only an erased one counts there.
    for (const GNode* g : d->g)
        if (!g || g->erased) return true;
    for (const PNode* p : d->p)
        if (p && p->erased) return true;
    return false;
}

bool Model::inert(const RNode* r) { return !r->g || r->g->erased; }

void Model::erase(Node* n)
{
    // The node stays in the store and in the address map, so pointers held by other nodes remain
    // readable and can be tested for the mark.
    n->erased = true;
    if (n->kind != TESK_node_g) return;
    auto* g = static_cast<GNode*>(n);
    if (g->set) moveToSet(g, nullptr);
    // Cleared directly because moveToSet would remove entries from the very list this loop walks.
    for (GNode* m : g->members) m->set = nullptr;   // the members stay, free
    g->members.clear();
}

// A null set takes the node out of its present set. Moving to the set it is already in succeeds
// and puts it last in the member list.
bool Model::moveToSet(GNode* g, GNode* set)
{
    if (set == g || (set && set->set) || !g->members.empty()) return false;   // sets do not nest
    if (g->set) {
        auto& m = g->set->members;
        m.erase(std::remove(m.begin(), m.end(), g), m.end());
        g->set = nullptr;
    }
    if (set) {
        set->members.push_back(g);
        g->set = set;
    }
    return true;
}

namespace {
bool unit(Vec3<double>& d)
{
    const double n = norm(d);
    // Written as a negated comparison so that a NaN length fails too. On failure the vector is
    // left as it was.
    if (!(n > 1e-300) || !std::isfinite(n)) return false;
    d = Vec3<double>(d.x / n, d.y / n, d.z / n);
    return true;
}
template <class F> void read3(F f, Vec3<double>& out, void* owner)
{
    // A null callback, or one that writes nothing, yields the zero vector; as a direction, that is
    // then refused by unit.
    double b[3] = {0, 0, 0};
    if (f) f(b, owner);
    out = Vec3<double>(b[0], b[1], b[2]);
}
}

// Answers false when the kind is unknown, a needed data callback is null or a direction has no
// usable length. The output may already be partly filled by then, so it counts only when the
// answer is true.
bool Model::readGeometry(GNode* g, Geometry<double>& out) const
{
    out = Geometry<double>{};
    switch (g->gclass) {
    case GClass::SplineCurve:
    case GClass::SplineSurface: {
        out.kind = g->gclass == GClass::SplineCurve ? TESK_g_spline_curve : TESK_g_spline_surface;
        const size_t n = g->controlPoints.size() / 3;
        Vec3<double> c;
        for (size_t i = 0; i < n; ++i)
            c = c + Vec3<double>::from(&g->controlPoints[3 * i]);
        // The mean of the control points stands as the position: x values 0, 2 and 7 give 3.
        // Without points it stays as initialised.
        if (n) out.p = (1.0 / double(n)) * c;
        return true;
    }
    case GClass::RelativeTransform:
        out.kind = kRelativeTransformKind;   // a rigid transform of its own, no geometry
        return true;
    case GClass::Pattern:
    case GClass::EqualDistance:
        out.kind = -2;   // no placement of their own
        return true;
    case GClass::Construction:
        out = g->own;
        return true;
    case GClass::Plain:
        break;
    }
    out.kind = qsm.pos0_g_type ? qsm.pos0_g_type(g->owner) : -1;
    void* o = g->owner;
    switch (out.kind) {
    case TESK_g_point: read3(qsm.pos1_point_location, out.p, o); return true;
    case TESK_g_line:
        read3(qsm.pos2_line_location, out.p, o); read3(qsm.pos3_line_direction, out.d, o);
        return unit(out.d);
    case TESK_g_circle:
        read3(qsm.pos4_circle_location, out.p, o); read3(qsm.pos5_circle_axis, out.d, o);
        out.r = qsm.pos6_circle_radius ? qsm.pos6_circle_radius(o) : 0.0;
        return unit(out.d);
    case TESK_g_plane:
        read3(qsm.pos8_plane_location, out.p, o); read3(qsm.pos7_plane_normal, out.d, o);
        return unit(out.d);
    case TESK_g_cylinder:
        read3(qsm.pos9_cylinder_location, out.p, o); read3(qsm.pos10_cylinder_axis, out.d, o);
        out.r = qsm.pos11_cylinder_radius ? qsm.pos11_cylinder_radius(o) : 0.0;
        return unit(out.d);
    case TESK_g_sphere:
        read3(qsm.pos12_sphere_location, out.p, o);
        out.r = qsm.pos13_sphere_radius ? qsm.pos13_sphere_radius(o) : 0.0;
        return true;
    case TESK_g_cone: {
        if (!qsm.pos14_cone_data) return false;
        double p[3] = {0, 0, 0}, a[3] = {0, 0, 0}, r = 0, s = 0, c = 1;
        qsm.pos14_cone_data(o, p, a, &r, &s, &c);
        // The angle comes from both values, so their common scale does not matter: s = 1 and c = 1
        // give pi/4. The initial s = 0, c = 1 give zero if the callback leaves them alone.
        out.p = Vec3<double>::from(p); out.d = Vec3<double>::from(a); out.r = r; out.a = std::atan2(s, c);
        return unit(out.d);
    }
    case TESK_g_torus: {
        if (!qsm.pos15_torus_data) return false;
        double p[3] = {0, 0, 0}, a[3] = {0, 0, 0}, r = 0, rm = 0; int flag = 0;
        qsm.pos15_torus_data(o, p, a, &r, &rm, &flag);
        out.p = Vec3<double>::from(p); out.d = Vec3<double>::from(a); out.r = r; out.rm = rm;
        return unit(out.d);
    }
    case TESK_g_ellipse: {
        if (!qsm.pos16_ellipse_data) return false;
        double p[3] = {0, 0, 0}, a[3] = {0, 0, 0}, u[3] = {0, 0, 0}, r = 0, rm = 0;
        qsm.pos16_ellipse_data(o, p, a, u, &r, &rm);
        out.p = Vec3<double>::from(p); out.d = Vec3<double>::from(a); out.u = Vec3<double>::from(u);
        out.r = r; out.rm = rm;
        return unit(out.d) && unit(out.u);
    }
    case TESK_g_set:
    case TESK_g_sweep_surface:
    case TESK_g_parametric_surface:
    case TESK_g_parametric_curve:
    case TESK_g_spin_surface:
        return true;   // placement only
    default:
        return false;
    }
}

BondData Model::readBond(Node* bond, const std::vector<GNode*>& geometries) const
{
    BondData b;
    void* o = bond->owner;
    b.kind = bondKind(bond);
    b.value = qsm.pos19_value ? qsm.pos19_value(o) : 0.0;
    b.rigid = qsm.pos36_rigid ? qsm.pos36_rigid(o) != 0 : true;
    if (qsm.pos21_planar_angle_reference && b.kind == TESK_d_angle)
        b.planarReference = g(qsm.pos21_planar_angle_reference(o));
    if (qsm.pos37_directed_distance && b.kind == TESK_d_distance) {
        double unused[3] = {0, 0, 0};
        TESK_g dir = nullptr;
        // The direction handle is used only with an answer of 2, and g() gives null if it names no
        // live geometry.
        if (qsm.pos37_directed_distance(o, unused, &dir) == 2) b.directedGeometry = g(dir);
    }
    // At most four geometries are read; entry i of each array belongs to geometry i, so the
    // caller's order matters. A null geometry still asks for its half space with a null owner.
    for (size_t i = 0; i < geometries.size() && i < 4; ++i) {
        void* go = geometries[i] ? geometries[i]->owner : nullptr;
        if (qsm.pos24_half_space) b.halfSpace[i] = qsm.pos24_half_space(o, go);
        if (qsm.pos28_dimension_to) b.dimensionTo[i] = qsm.pos28_dimension_to(o, go);
        if (qsm.pos29_help_point && go) {
            double h[3] = {0, 0, 0};
            // A help point counts only if the callback answers 0 and all three coordinates are
            // finite; otherwise the stored point is not written.
            b.hasHelp[i] = qsm.pos29_help_point(h, o, go) == 0 && std::isfinite(h[0]) && std::isfinite(h[1]) && std::isfinite(h[2]);
            if (b.hasHelp[i]) std::copy(h, h + 3, b.help[i]);
        }
        if (qsm.pos26_equal_radius_component && b.kind == TESK_d_equal_radius)
            b.minorRadius[i] = qsm.pos26_equal_radius_component(o, go) == TESK_d_minor_radius;
    }
    return b;
}

bool Model::abortRequested(int code) const
{
    return qsm.pos81_abort_check && qsm.pos81_abort_check(application_, code) == TESK_abort;
}

// Radius about the mean position, at least 1 so that it can serve as a divisor. Positions x = 0
// and x = 10, the second with radius 2, have mean 5 and reach 5 and 5 + 2, giving 7.
double Model::modelSize(const std::vector<Geometry<double>>& states) const
{
    if (states.empty()) return 1.0;
    Vec3<double> c;
    for (const auto& s : states) c = c + s.p;
    c = (1.0 / double(states.size())) * c;
    double r = 0;
    for (const auto& s : states) r = std::max(r, norm(s.p - c) + std::fabs(s.r));
    return std::max(1.0, r);
}

} // namespace TESK150101
