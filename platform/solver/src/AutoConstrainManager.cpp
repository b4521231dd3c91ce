// The auto-constrain manager. Its solving calls come with configure (a later version); until
// then they refuse, so the engine falls back as it does for any refused motion or relationship.
#include "AutoConstrain.h"
#include "Model.h"
#include "RelationshipFinder.h"

#include <cmath>

namespace TESK150101 {

// The model is held by reference, so the dimension-system manager must outlive this one. impl_ is
// owned here and deleted in the destructor.
TESK_BRL_system_manager::TESK_BRL_system_manager(void* application, int, TESK_KSV_dimension_system_manager& manager)
    : impl_(new AutoConstrain(application, *manager.model_))
{
}

TESK_BRL_system_manager::~TESK_BRL_system_manager() { delete impl_; }

void TESK_BRL_system_manager::enquire_frustum_functions(TESK_BRL_frustum_functions* t) const { if (t) *t = impl_->table; }
void TESK_BRL_system_manager::register_frustum_functions(const TESK_BRL_frustum_functions* t) { if (t) impl_->table = *t; }
void TESK_BRL_system_manager::initialise() { impl_->initialised = true; }

namespace {
// Common path of the add_desired calls: the kind is journalled before addMotion judges it, so a
// refused motion shows in the journal too, and an exception becomes TESK_failed instead of
// crossing the library's interface.
int motion(AutoConstrain& a, TESK_g g, DesiredMotion::Kind kind, const double* point, const double* direction)
{
    try {
        a.journal.write(std::string("add_desired ") + std::to_string(int(kind)));
        return a.addMotion(g, kind, point, direction);
    } catch (...) {
        return TESK_failed;
    }
}
}

int TESK_BRL_system_manager::add_desired_translation(TESK_g g, const double* v, int)
{
    return motion(*impl_, g, DesiredMotion::Translation, nullptr, v);
}
int TESK_BRL_system_manager::add_desired_planar_translate(TESK_g g, const double* v, int)
{
    return motion(*impl_, g, DesiredMotion::PlanarTranslation, nullptr, v);
}
int TESK_BRL_system_manager::add_desired_rotation(TESK_g g, const double* p, const double* a, int)
{
    return motion(*impl_, g, DesiredMotion::Rotation, p, a);
}
int TESK_BRL_system_manager::add_desired_general_transform(TESK_g g, int)
{
    return motion(*impl_, g, DesiredMotion::General, nullptr, nullptr);
}
int TESK_BRL_system_manager::get_bonds(void*)
{
    try {
        return impl_->getBonds();
    } catch (...) {
        return TESK_failed;
    }
}

void TESK_BRL_system_manager::reset_changes() { impl_->pending.clear(); }

int TESK_BRL_system_manager::add_bonds(const TESK_relationship_record* records, int n, void*, int)
{
    try {
        if (!records || n < 1) return TESK_bad_argument;
        // The queue may already hold dimensions from earlier calls, so only those added here are
        // dropped on a refusal. With 2 pending and a third record refused after two that added one
        // each, the size goes from 4 back to 2.
        const size_t before = impl_->pending.size();
        for (int i = 0; i < n; ++i)
            if (impl_->addRelationship(records[i]) != TESK_ok) {
                impl_->pending.resize(before);   // all or nothing
                return TESK_failed;
            }
        return TESK_ok;
    } catch (...) {
        return TESK_failed;
    }
}

int TESK_BRL_system_manager::find_relationships(double linear, double angular, const TESK_find_options* options,
                                                const TESK_entity_pointer* from, int nFrom, const TESK_entity_pointer* to,
                                                int nTo, const TESK_entity_pointer* third, int nThird, int* out1, int* out2,
                                                int* out3)
{
    try {
        // Written as negated comparisons so that a NaN tolerance is refused along with zero and
        // negative ones.
        if (!(linear > 0) || !(angular > 0) || nFrom < 0 || nTo < 0 || nThird < 0) return TESK_bad_argument;
        impl_->journal.write("find_relationships " + std::to_string(nFrom) + " " + std::to_string(nTo));
        const int found = RelationshipFinder(*impl_, linear, angular).run(options, from, nFrom, to, nTo, third, nThird);
        if (out1) *out1 = found;
        if (out2) *out2 = 0;
        if (out3) *out3 = 0;
        impl_->journal.flush();
        return TESK_ok;
    } catch (...) {
        return TESK_failed;
    }
}

int TESK_BRL_system_manager::set_fr_option(int relation, int g1, int g2, int flag)
{
    if (relation < 0 || relation >= AutoConstrain::kRelationKinds || g1 < 0 || g1 >= AutoConstrain::kGeometryKinds ||
        g2 < 0 || g2 >= AutoConstrain::kGeometryKinds)
        return 0;
    // The index formula is the one in AutoConstrain::option, and the two must change together.
    // Relation 1 with geometry kinds 2 and 3 gives (1 * 14 + 2) * 14 + 3 = 227, with kinds 3 and 2
    // it gives 240, so each order of a pair has its own entry.
    impl_->findOptions[size_t((relation * AutoConstrain::kGeometryKinds + g1) * AutoConstrain::kGeometryKinds + g2)] =
        flag ? 1 : 0;
    return 1;
}

int TESK_BRL_system_manager::journal_by_ptr(const TESK_file* file, int a, int b)
{
    try {
        if (a == 12) {
            if (!file || !file->stream || !file->write) return TESK_bad_argument;
            impl_->journal.attach(*file, "auto-constrain");
        } else if (a == 0 && b == 0) {
            impl_->journal.detach();
        }
        return TESK_ok;
    } catch (...) {
        return TESK_failed;
    }
}

} // namespace TESK150101

namespace TESK150101 {

// Makes a helper geometry, marked Construction so that the pivot mean and configure's support
// requests pass over it. In a set it belongs to the moving side; fixed and without a set it is a
// still reference. The direction is normalised here, so callers may pass a raw cross product.
GNode* AutoConstrain::construction(int kind, const Vec3<double>& p, const Vec3<double>& d, GNode* set, bool fixed)
{
    GNode* g = model.make<GNode>(TESK_node_g, nullptr);
    g->gclass = GClass::Construction;
    g->own.kind = kind;
    g->own.p = p;
    g->own.d = normalised(d);
    g->fixed = fixed;
    if (set) model.moveToSet(g, set);
    return g;
}

// Stores the motion for configure, then queues dimensions between still helpers and the moving
// side. A helper pair starts at the same place, hence the values of 0. The entries with rigid 1
// keep the set on its path; those with rigid 0 are the distance or angle that changes along it.
int AutoConstrain::addMotion(TESK_g h, DesiredMotion::Kind kind, const double* point, const double* direction)
{
    GNode* g = model.g(h);
    if (!g || (kind != DesiredMotion::General && !direction) || (kind == DesiredMotion::Rotation && !point))
        return TESK_bad_argument;
    // A fixed member does not refuse the motion: the driven set moves with it held to it.
    if (g->fixed || (g->set && g->set->fixed)) return TESK_failed;
    DesiredMotion m;
    m.node = g;
    m.kind = kind;
    if (point) m.point = Vec3<double>::from(point);
    if (direction) {
        const Vec3<double> d = Vec3<double>::from(direction);
        // The negated test catches a zero vector and a NaN, isfinite an infinite one, before
        // normalising divides by the length.
        if (!(norm(d) > 1e-12) || !std::isfinite(norm(d))) return TESK_bad_argument;
        m.direction = normalised(d);
    }
    for (double c : {m.point.x, m.point.y, m.point.z})
        if (!std::isfinite(c)) return TESK_bad_argument;
    model.motions.push_back(m);

    // The moving end lives in the node's set (the node itself when it is a set); a node in no
    // set is the moving end itself.
    GNode* set = !g->members.empty() ? g : g->set;
    // The pivot is the mean position of the set's readable members: (0,0,0) and (4,0,0) give
    // (2,0,0). Helpers that an earlier motion put in the set are left out, or they would weigh on
    // the mean.
    Vec3<double> pivot;
    if (set) {
        int n = 0;
        for (GNode* member : set->members) {
            Geometry<double> st;
            if (member->gclass != GClass::Construction && model.readGeometry(member, st)) { pivot = pivot + st.p; ++n; }
        }
        if (n) pivot = (1.0 / n) * pivot;
    } else {
        Geometry<double> st;
        if (model.readGeometry(g, st)) pivot = st.p;
    }
    // Queues one distance between two planes through the pivot with the given normal, one fixed
    // and one in the set. A node without a set is the moving end itself, so only the fixed plane
    // is made.
    const auto distanceAlong = [&](const Vec3<double>& normal) {
        GNode* moving = set ? construction(TESK_g_plane, pivot, normal, set, false) : g;
        GNode* still = construction(TESK_g_plane, pivot, normal, nullptr, true);
        pending.push_back({TESK_d_distance, 0.0, 0, {still, moving}});
    };
    Vec3<double> e1, e2;
    orthonormalPair(m.direction, e1, e2);
    switch (kind) {
    case DesiredMotion::Translation:
        // A translation along the line: a line of the set held rigidly to a fixed one through
        // the pivot, so that the set slides along the direction and does not drift across it.
        if (set) {
            GNode* line = construction(TESK_g_line, pivot, m.direction, nullptr, true);
            GNode* sliding = construction(TESK_g_line, pivot, m.direction, set, false);
            pending.push_back({TESK_d_coincident, 0.0, 1, {line, sliding}});
        }
        distanceAlong(m.direction);
        break;
    case DesiredMotion::PlanarTranslation:
        // Within the plane: a plane of the set held rigidly to a fixed one through the pivot.
        if (set) {
            GNode* plane = construction(TESK_g_plane, pivot, m.direction, nullptr, true);
            GNode* sliding = construction(TESK_g_plane, pivot, m.direction, set, false);
            pending.push_back({TESK_d_coincident, 0.0, 1, {plane, sliding}});
        }
        // Motion in a plane has two independent directions, so it takes two distances, along e1
        // and e2; one alone would leave travel along the other unmeasured.
        distanceAlong(e1);
        distanceAlong(e2);
        break;
    case DesiredMotion::Rotation: {
        GNode* axis = construction(TESK_g_line, m.point, m.direction, nullptr, true);
        GNode* turning = set ? construction(TESK_g_line, m.point, m.direction, set, false) : nullptr;
        // The normal e1 is perpendicular to the axis, so both planes contain the axis and start at
        // angle 0, and turning the set opens the angle between them. The axis goes along as the
        // third end.
        GNode* moving = set ? construction(TESK_g_plane, m.point, e1, set, false) : g;
        GNode* still = construction(TESK_g_plane, m.point, e1, nullptr, true);
        if (turning) pending.push_back({TESK_d_coincident, 0.0, 1, {axis, turning}});
        pending.push_back({TESK_d_angle, 0.0, 0, {still, moving, axis}});
        break;
    }
    case DesiredMotion::General: break;   // drives configure only
    }
    return TESK_ok;
}

// The checks of each branch come before its first push, so a refused relationship leaves the queue
// unchanged. Each end needs a readable geometry, because kinds, positions and directions decide
// which dimensions fit.
int AutoConstrain::addRelationship(const TESK_relationship_record& rec)
{
    if (rec.n_ends < 2 || rec.n_ends > 3) return TESK_bad_argument;
    std::vector<GNode*> ends;
    std::vector<Geometry<double>> geo;
    for (int i = 0; i < rec.n_ends; ++i) {
        GNode* g = model.g(rec.end[i].g);
        Geometry<double> st;
        if (!g || !model.readGeometry(g, st)) return TESK_bad_argument;
        ends.push_back(g);
        geo.push_back(st);
    }
    const auto chain = [&](int kind) {
        for (size_t i = 0; i + 1 < ends.size(); ++i) pending.push_back({kind, 0.0, 1, {ends[i], ends[i + 1]}});
    };
    switch (rec.kind) {
    case TESK_rel_coplanar: chain(TESK_d_coincident); return TESK_ok;
    case TESK_rel_coaxial: chain(TESK_d_concentric); return TESK_ok;
    case TESK_rel_parallel:
    case TESK_rel_perpendicular: {
        // A relationship of a plane with an axis reads the axis against the plane itself (parallel:
        // the axis runs along the plane), a dimension against its normal.
        for (size_t i = 0; i + 1 < ends.size(); ++i) {
            // Parallel and perpendicular swap when just one of the two is a plane. A parallel
            // relationship of a plane and a line has mixed true, so the line is made perpendicular
            // to the plane's normal; two planes have mixed false and stay parallel.
            const bool mixed = (geo[i].kind == TESK_g_plane) != (geo[i + 1].kind == TESK_g_plane);
            const bool parallel = (rec.kind == TESK_rel_parallel) != mixed;
            pending.push_back({parallel ? TESK_d_parallel : TESK_d_perpendicular, 0.0, 1, {ends[i], ends[i + 1]}});
        }
        return TESK_ok;
    }
    case TESK_rel_tangent:
    case TESK_rel_tangent_at_edge: chain(TESK_d_tangent); return TESK_ok;
    case TESK_rel_similar:
        chain(geo[0].kind == TESK_g_cone ? TESK_d_equal_half_angle : TESK_d_equal_radius);
        return TESK_ok;
    case TESK_rel_coplaxis: {
        // Two axes and a plane: a plane through both axes, perpendicular to the third geometry.
        if (ends.size() != 3 || !isAxial(geo[0].kind) || !isAxial(geo[1].kind)) return TESK_bad_argument;
        // The normal is perpendicular to both axes. Parallel axes have a cross product near zero,
        // so the offset between their points replaces the second direction: axes along (0,0,1)
        // through (0,0,0) and (3,0,0) give (0,3,0), the plane y = 0 that holds both.
        Vec3<double> n = cross(geo[0].d, geo[1].d);
        if (norm(n) < 1e-9) n = cross(geo[0].d, geo[1].p - geo[0].p);
        if (norm(n) < 1e-9) return TESK_failed;   // one line: no plane of its own
        GNode* plane = construction(TESK_g_plane, geo[0].p, n, nullptr, false);
        pending.push_back({TESK_d_coincident, 0.0, 1, {ends[0], plane}});
        pending.push_back({TESK_d_coincident, 0.0, 1, {ends[1], plane}});
        pending.push_back({TESK_d_perpendicular, 0.0, 1, {ends[2], plane}});
        return TESK_ok;
    }
    default: return TESK_failed;   // symmetric needs three geometries in one dimension: not handed over
    }
}

// Makes a dimension node for each queued entry, describes it in a record and offers it to the
// application, whose answer becomes the node's owner. The callback runs while the loop walks
// pending, so that list must stay unchanged until the loop ends.
int AutoConstrain::getBonds()
{
    for (const PendingBond& b : pending) {
        DNode* d = model.make<DNode>(TESK_node_d, nullptr);
        d->g = b.ends;
        TESK_dimension_record rec;
        rec.kind = b.kind;
        rec.value = b.value;
        rec.rigid = b.rigid;
        rec.n_ends = int(b.ends.size());
        for (size_t i = 0; i < b.ends.size() && i < 3; ++i) {
            const GNode* g = b.ends[i];
            TESK_geometry_record& gr = rec.end[i].geometry;
            gr.handle = reinterpret_cast<TESK_g>(const_cast<GNode*>(g));
            gr.owner = g->owner;
            // A helper has no geometry on the application's side, so its position, direction and
            // radius are written into the record; for other nodes the handle and owner stand for
            // the geometry.
            if (g->gclass == GClass::Construction) {
                gr.record_kind = 3;
                gr.geometry_kind = g->own.kind;
                const Vec3<double> p = g->own.p, dd = g->own.d;
                const double pv[3] = {p.x, p.y, p.z}, dv[3] = {dd.x, dd.y, dd.z};
                for (int k = 0; k < 3; ++k) { gr.position[k] = pv[k]; gr.direction[k] = dv[k]; }
                gr.radius = g->own.r;
            }
            rec.end[i].geometry_kind = gr.geometry_kind;
        }
        rec.node_kind = TESK_node_d;
        rec.node = d;
        void* bond = nullptr;
        if (table.pos1_make_bond) table.pos1_make_bond(&rec, &bond);
        // Without a registered callback bond stays null too, so the fresh node is erased and no
        // dimension without an owner is left behind.
        if (!bond) { model.erase(d); continue; }   // the application made nothing of it
        d->owner = bond;
        journal.write("bond d" + std::to_string(d->index) + " kind " + std::to_string(b.kind) + " rigid " +
                      std::to_string(b.rigid));
    }
    return TESK_ok;
}

} // namespace TESK150101
