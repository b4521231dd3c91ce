// The auto-constrain manager. Its solving calls come with configure (a later version); until
// then they refuse, so the engine falls back as it does for any refused motion or relationship.
#include "AutoConstrain.h"
#include "Model.h"

#include <cmath>

namespace TESK150101 {

TESK_BRL_system_manager::TESK_BRL_system_manager(void* application, int, TESK_KSV_dimension_system_manager& manager)
    : impl_(new AutoConstrain(application, *manager.model_))
{
}

TESK_BRL_system_manager::~TESK_BRL_system_manager() { delete impl_; }

void TESK_BRL_system_manager::enquire_frustum_functions(TESK_BRL_frustum_functions* t) const { if (t) *t = impl_->table; }
void TESK_BRL_system_manager::register_frustum_functions(const TESK_BRL_frustum_functions* t) { if (t) impl_->table = *t; }
void TESK_BRL_system_manager::initialise() { impl_->initialised = true; }

int TESK_BRL_system_manager::add_desired_translation(TESK_g g, const double* v, int)
{
    try {
        return impl_->addMotion(g, DesiredMotion::Translation, nullptr, v);
    } catch (...) {
        return TESK_failed;
    }
}
int TESK_BRL_system_manager::add_desired_planar_translate(TESK_g, const double*, int) { return TESK_not_built; }
int TESK_BRL_system_manager::add_desired_rotation(TESK_g, const double*, const double*, int) { return TESK_not_built; }
int TESK_BRL_system_manager::add_desired_general_transform(TESK_g, int) { return TESK_not_built; }
int TESK_BRL_system_manager::get_bonds(void*) { return TESK_ok; }   // nothing pending to hand over
void TESK_BRL_system_manager::reset_changes() {}
int TESK_BRL_system_manager::add_bonds(const TESK_relationship_record*, int, void*, int) { return TESK_not_built; }

int TESK_BRL_system_manager::find_relationships(double, double, const TESK_find_options*, const TESK_entity_pointer*, int,
                                                const TESK_entity_pointer*, int, const TESK_entity_pointer*, int, int*, int*,
                                                int*)
{
    return TESK_not_built;
}

int TESK_BRL_system_manager::set_fr_option(int relation, int g1, int g2, int flag)
{
    if (relation < 0 || relation >= AutoConstrain::kRelationKinds || g1 < 0 || g1 >= AutoConstrain::kGeometryKinds ||
        g2 < 0 || g2 >= AutoConstrain::kGeometryKinds)
        return 0;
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

int AutoConstrain::addMotion(TESK_g h, DesiredMotion::Kind kind, const double* point, const double* direction)
{
    GNode* g = model.g(h);
    if (!g || (kind != DesiredMotion::General && !direction)) return TESK_bad_argument;
    if (g->fixed || (g->set && g->set->fixed)) return TESK_failed;
    for (const GNode* m : g->members)
        if (m->fixed) return TESK_failed;
    DesiredMotion m;
    m.node = g;
    m.kind = kind;
    if (point) m.point = Vec3<double>::from(point);
    if (direction) {
        const Vec3<double> d = Vec3<double>::from(direction);
        if (!(norm(d) > 1e-12) || !std::isfinite(norm(d))) return TESK_bad_argument;
        m.direction = normalised(d);
    }
    model.motions.push_back(m);
    return TESK_ok;
}

} // namespace TESK150101
