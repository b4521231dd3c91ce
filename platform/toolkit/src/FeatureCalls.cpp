// Features: making, queries and the three edits with their own error codes.
#include "Toolkit.h"

#include <algorithm>
#include <set>

using namespace kwm;

namespace {

// Every call that changes an existing feature starts here: it edits through the returned item,
// which belongs to the returned data, and the change takes effect by handing that data to Publish.
// Checks therefore go before Publish, so that a refused call publishes nothing.
ItemEdit<Feature> Open(int feat)
{
    return OpenItem(feat, KWM_CLASS_feat, &BodyData::features);
}

// For the queries: the feature comes back by value, so changing it would change nothing in the
// body.
Feature Read(int feat)
{
    return ReadItem(feat, KWM_CLASS_feat, &BodyData::features);
}

std::vector<Topol> LiveTopols(const Feature &f)
{
    std::vector<Topol> out;
    for (const Topol &t : f.topols)
        if (Toolkit::IsLive(t.entity))
            out.push_back(t);
    return out;
}

// Each face keeps its group beside it, so the two arrays KWM_FEAT_ask_unders builds from this stay
// in step.
std::vector<Under> LiveUnders(const Feature &f)
{
    std::vector<Under> out;
    for (const Under &u : f.unders)
        if (Toolkit::IsLive(u.face))
            out.push_back(u);
    return out;
}

bool Holds(const Feature &f, int entity)
{
    return std::any_of(f.topols.begin(), f.topols.end(), [&](const Topol &t) { return t.entity == entity; });
}

// Counts labels, not topols: 0 means no canonical label, and topols sharing a label count once.
// Labels 1, 1, 2, 0 give 2.
int DistinctCanonical(const std::vector<Topol> &topols)
{
    std::set<int> values;
    for (const Topol &t : topols)
        if (t.value != 0)
            values.insert(t.value);
    return int(values.size());
}

// The role follows from the label alone, by the labels the feature was made with. With variational
// labels {3}, a topol labelled 3 is variational and one labelled 2 is fixed; label 0 is fixed even
// if 0 stands in that list.
int RoleFor(const Feature &f, int value)
{
    bool variational = value != 0 && std::find(f.variationalLabels.begin(), f.variationalLabels.end(), value) !=
                                         f.variationalLabels.end();
    return variational ? KWM_role_variational_c : KWM_role_fixed_c;
}

// The faces around a topol: itself for a face, the faces of an edge or vertex.
std::set<int> FacesAround(int topol)
{
    // A set, so that a face met twice by an edge or vertex counts once. An entity of another
    // class, or a failed ask, gives the empty set, which then matches nothing in Adjacent.
    std::set<int> out;
    int cls = Toolkit::ClassOf(topol);
    int n = 0;
    int *faces = nullptr;
    if (cls == LX_CLASS_face)
        out.insert(topol);
    else if (cls == LX_CLASS_edge && LX_EDGE_ask_faces(topol, &n, &faces) == 0)
        out.insert(faces, faces + n);
    else if (cls == LX_CLASS_vertex && LX_VERTEX_ask_faces(topol, &n, &faces) == 0)
        out.insert(faces, faces + n);
    Toolkit::Free(faces);
    return out;
}

std::set<int> Neighbourhood(int topol)
{
    std::set<int> out = FacesAround(topol);
    // Goes over a copy, since the loop adds to the set itself: iterating the growing set could
    // also visit faces just added and spread past the first ring of neighbours.
    for (int f : std::set<int>(out)) {
        int n = 0;
        int *adjacent = nullptr;
        if (LX_FACE_ask_faces_adjacent(f, nullptr, &n, &adjacent) == 0)
            out.insert(adjacent, adjacent + n);
        Toolkit::Free(adjacent);
    }
    return out;
}

// A restored topol touches the feature: it shares a face, edge or vertex with
// one of the feature's topols (an empty feature accepts anything).
bool Adjacent(const Feature &f, int topol)
{
    // Dead topols are no measure of nearness, so a feature whose topols have all died counts as
    // empty and accepts anything.
    std::vector<Topol> live = LiveTopols(f);
    if (live.empty())
        return true;
    std::set<int> mine = FacesAround(topol);
    std::set<int> near = Neighbourhood(topol);
    for (const Topol &t : live) {
        // A shared face is enough for any class. Two neighbouring faces share none, as each is
        // only around itself, so for a face its neighbours count as well: with B held and A beside
        // it, mine is {A} and near holds A and B, so B matches. For an edge or vertex the wider
        // set is not used, as it would let in topols a face away.
        for (int face : FacesAround(t.entity))
            if (mine.count(face) || (Toolkit::ClassOf(topol) == LX_CLASS_face && near.count(face)))
                return true;
    }
    return false;
}

} // namespace

extern "C" {

KWM_error_t KWM_TOPOL_make_feat(int n_topols, const int *topols, const int *labels, int n_canonical, int identifier,
                                const KWM_TOPOL_make_feat_o_s *options, int *feat)
{
    return Toolkit::Run("KWM_TOPOL_make_feat", [&] {
        Require(feat != nullptr, KWM_ERROR_bad_input);
        KWM_TOPOL_make_feat_o_s o = Options(options, KWM_TOPOL_make_feat_o_s{4, 0, 0, nullptr, nullptr, 0,
                                                                              KWM_feat_plain_c, 0, nullptr, nullptr});
        std::vector<int> list = Toolkit::List(n_topols, topols);
        std::vector<int> unders = Toolkit::List(o.n_unders, o.unders);
        Require(n_canonical >= 0 && o.n_canonical_unders >= 0, KWM_ERROR_bad_input);
        // Type 0 stands for the plain type; the range check below then relies on the plain and
        // complex codes being the first and last of the types.
        int type = o.type == 0 ? KWM_feat_plain_c : o.type;
        Require(type >= KWM_feat_plain_c && type <= KWM_feat_complex_c, KWM_ERROR_inconsistent);
        // A feature may be made of unders alone, but not of nothing; this also ensures that the
        // loops below set the body before it is edited.
        Require(!list.empty() || !unders.empty(), KWM_ERROR_bad_input);

        int body = 0;
        // The first entity sets the body and each later one must match it, topols and unders
        // alike, so a feature never spans two bodies.
        auto sameBody = [&](int e) {
            int b = Toolkit::BodyOf(e);
            Require(body == 0 || b == body, KWM_ERROR_other_body);
            body = b;
        };
        // Filled as a local value while the input is checked; the body's data is not opened for
        // editing until all of it has passed.
        Feature f;
        f.type = type;
        f.identifier = identifier;
        // Not compared with the labels given here: KWM_FEAT_is_complete reads the live labels
        // against it, and KWM_FEAT_restore_topols takes it as its upper bound.
        f.nCanonical = n_canonical;
        f.nCanonicalUnders = o.n_canonical_unders;
        // Must be set before the topols are added, because RoleFor reads these labels for each of
        // them.
        if (o.n_variational > 0 && o.variational_labels)
            f.variationalLabels.assign(o.variational_labels, o.variational_labels + o.n_variational);
        for (size_t i = 0; i < list.size(); ++i) {
            Require(Toolkit::IsLive(list[i]), KWM_ERROR_not_live);
            Require(Toolkit::IsTopol(list[i]), KWM_ERROR_wrong_class);
            // The feature holds the topols taken so far, so this finds a repeat within the
            // caller's own list.
            Require(!Holds(f, list[i]), KWM_ERROR_duplicate_topol);
            sameBody(list[i]);
            // Without labels every topol gets 0, and so is fixed and not canonical.
            int value = labels ? labels[i] : 0;
            f.topols.push_back({list[i], value, RoleFor(f, value)});
        }
        for (size_t i = 0; i < unders.size(); ++i) {
            Require(Toolkit::IsLive(unders[i]), KWM_ERROR_not_live);
            Require(Toolkit::ClassOf(unders[i]) == LX_CLASS_face, KWM_ERROR_not_face);
            sameBody(unders[i]);
            f.unders.push_back({unders[i], o.under_labels ? o.under_labels[i] : 0});
        }
        auto data = Toolkit::Edit(body);
        // The new item's tag is also the key of the feature in the body's data; the other calls
        // find it by that tag.
        int item = Toolkit::MakeItem(body, KWM_CLASS_feat);
        data->features[item] = f;
        Toolkit::Publish(body, data);
        *feat = item;
        return 0;
    });
}

KWM_error_t KWM_PART_find_feats(int body, int identifier, int *n_feats, int **feats)
{
    return Toolkit::Run("KWM_PART_find_feats", [&] {
        Require(n_feats && feats, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        std::vector<int> found;
        // Identifier 0 matches every feature, so features whose own identifier is 0 can't be asked
        // for by themselves.
        for (const auto &[tag, f] : Toolkit::Data(body)->features)
            if (identifier == 0 || f.identifier == identifier)
                found.push_back(tag);
        found = Toolkit::Live(found);
        *feats = Toolkit::HandOut(found);
        *n_feats = int(found.size());
        return 0;
    });
}

KWM_error_t KWM_FEAT_ask_type(int feat, const KWM_options_s *, int *type)
{
    return Toolkit::Run("KWM_FEAT_ask_type", [&] {
        Require(type != nullptr, KWM_ERROR_bad_input);
        *type = Read(feat).type;
        return 0;
    });
}

KWM_error_t KWM_FEAT_ask_identifier(int feat, int *identifier)
{
    return Toolkit::Run("KWM_FEAT_ask_identifier", [&] {
        Require(identifier != nullptr, KWM_ERROR_bad_input);
        *identifier = Read(feat).identifier;
        return 0;
    });
}

KWM_error_t KWM_FEAT_ask_topols_2(int feat, const KWM_FEAT_ask_topols_2_o_s *options, int *n_topols, int **topols,
                                  int **values, int **roles)
{
    return Toolkit::Run("KWM_FEAT_ask_topols_2", [&] {
        KWM_FEAT_ask_topols_2_o_s o = Options(options, KWM_FEAT_ask_topols_2_o_s{1, 0, 1, 1, 1});
        Require(n_topols != nullptr, KWM_ERROR_bad_input);
        // Each array asked for needs somewhere to go; a null pointer is accepted only where its
        // want flag is off.
        Require((!o.want_topols || topols) && (!o.want_values || values) && (!o.want_roles || roles),
                KWM_ERROR_bad_input);
        std::vector<Topol> live = LiveTopols(Read(feat));
        // Filled together from one list, so that entry i of each array speaks of the same topol,
        // and the one count serves them all.
        std::vector<int> t, v, r;
        for (const Topol &x : live) {
            t.push_back(x.entity);
            v.push_back(x.value);
            r.push_back(x.role);
        }
        int *ot = o.want_topols ? Toolkit::HandOut(t) : nullptr;
        int *ov = o.want_values ? Toolkit::HandOut(v) : nullptr;
        int *orl = o.want_roles ? Toolkit::HandOut(r) : nullptr;
        // Arrays not asked for are answered null.
        if (topols)
            *topols = ot;
        if (values)
            *values = ov;
        if (roles)
            *roles = orl;
        *n_topols = int(live.size());
        return 0;
    });
}

KWM_error_t KWM_FEAT_ask_topols(int feat, int *n_topols, int **topols, int **values)
{
    // The last option turns the roles off, which is what lets the null roles pointer pass the
    // check in the call below.
    KWM_FEAT_ask_topols_2_o_s o{1, 0, 1, 1, 0};
    return KWM_FEAT_ask_topols_2(feat, &o, n_topols, topols, values, nullptr);
}

KWM_error_t KWM_FEAT_ask_unders(int feat, int *n_unders, int **unders, int **groups)
{
    return Toolkit::Run("KWM_FEAT_ask_unders", [&] {
        Require(n_unders && unders && groups, KWM_ERROR_bad_input);
        std::vector<Under> live = LiveUnders(Read(feat));
        std::vector<int> u, g;
        for (const Under &x : live) {
            u.push_back(x.face);
            g.push_back(x.group);
        }
        int *ou = Toolkit::HandOut(u);
        *groups = Toolkit::HandOut(g);
        *unders = ou;
        *n_unders = int(live.size());
        return 0;
    });
}

KWM_error_t KWM_FEAT_ask_n_canonical(int feat, const KWM_options_s *, int *n_canonical, int *n_canonical_unders)
{
    return Toolkit::Run("KWM_FEAT_ask_n_canonical", [&] {
        Require(n_canonical && n_canonical_unders, KWM_ERROR_bad_input);
        Feature f = Read(feat);
        *n_canonical = f.nCanonical;
        *n_canonical_unders = f.nCanonicalUnders;
        return 0;
    });
}

KWM_error_t KWM_FEAT_is_complete(int feat, KWM_logical_t *complete)
{
    return Toolkit::Run("KWM_FEAT_is_complete", [&] {
        Require(complete != nullptr, KWM_ERROR_bad_input);
        Feature f = Read(feat);
        *complete = DistinctCanonical(LiveTopols(f)) == f.nCanonical ? 1 : 0;
        return 0;
    });
}

KWM_error_t KWM_FEAT_is_dormant(int feat, KWM_logical_t *dormant)
{
    return Toolkit::Run("KWM_FEAT_is_dormant", [&] {
        Require(dormant != nullptr, KWM_ERROR_bad_input);
        *dormant = Read(feat).dormant ? 1 : 0;
        return 0;
    });
}

KWM_error_t KWM_FEAT_is_pristine(int feat, KWM_logical_t *pristine, int *n_entities, int **entities)
{
    return Toolkit::Run("KWM_FEAT_is_pristine", [&] {
        Require(pristine && n_entities && entities, KWM_ERROR_bad_input);
        Feature f = Read(feat);
        *entities = Toolkit::HandOut(f.broken);
        *n_entities = int(f.broken.size());
        *pristine = f.pristine ? 1 : 0;
        return 0;
    });
}

KWM_error_t KWM_FEAT_delete(int feat)
{
    return Toolkit::Run("KWM_FEAT_delete", [&] {
        auto r = Open(feat);
        // After this the item pointer from Open no longer points at anything and must not be used.
        // The tag is killed last, once the published data has ceased to hold the feature.
        r.data->features.erase(feat);
        Toolkit::Publish(r.body, r.data);
        Toolkit::KillItem(feat);
        return 0;
    });
}

KWM_error_t KWM_FEAT_set_dormant(int feat, KWM_logical_t dormant)
{
    return Toolkit::Run("KWM_FEAT_set_dormant", [&] {
        auto r = Open(feat);
        r.item->dormant = dormant != 0;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_FEAT_set_identifier(int feat, int identifier, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FEAT_set_identifier", [&] {
        auto r = Open(feat);
        r.item->identifier = identifier;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_FEAT_remove_topols(int feat, int n_topols, const int *topols, const KWM_FEAT_remove_topols_o_s *)
{
    return Toolkit::Run("KWM_FEAT_remove_topols", [&] {
        auto r = Open(feat);
        std::vector<int> list = Toolkit::List(n_topols, topols);
        Feature &f = *r.item;
        // Serves twice: the insert finds repeats in the caller's list, and the finished set then
        // picks out the topols to drop.
        std::set<int> seen;
        for (int t : list) {
            Require(t != 0, KWM_ERROR_bad_input);
            Require(seen.insert(t).second, KWM_ERROR_duplicate_topol);
            Require(Holds(f, t), KWM_ERROR_not_held);
        }
        // Worked out apart, so that the label count can be compared before and after. With labels
        // 1, 1, 2, both 1s may go, as the 2 remains, but not all three; a feature with only 0
        // labels may be emptied.
        std::vector<Topol> left;
        for (const Topol &t : f.topols)
            if (!seen.count(t.entity))
                left.push_back(t);
        // A feature that has canonical topology keeps at least one canonical topol.
        Require(DistinctCanonical(f.topols) == 0 || DistinctCanonical(left) > 0, KWM_ERROR_last_canonical);
        f.topols = left;
        f.pristine = false;
        // Adds to what earlier removals left, so KWM_FEAT_is_pristine answers with the topols of
        // all of them.
        f.broken.insert(f.broken.end(), list.begin(), list.end());
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_FEAT_restore_topols(int feat, int n_topols, const int *topols, const int *values,
                                    const KWM_FEAT_restore_topols_o_s *)
{
    return Toolkit::Run("KWM_FEAT_restore_topols", [&] {
        auto r = Open(feat);
        std::vector<int> list = Toolkit::List(n_topols, topols);
        Feature &f = *r.item;
        for (size_t i = 0; i < list.size(); ++i) {
            int t = list[i];
            int value = values ? values[i] : 0;
            Require(Toolkit::IsLive(t) && Toolkit::IsTopol(t), KWM_ERROR_topol_dead);
            Require(Toolkit::BodyOf(t) == r.body, KWM_ERROR_other_body);
            Require(!Holds(f, t), KWM_ERROR_not_held);
            // The feature already holds the topols earlier in the list, so a chain of faces can be
            // restored in one call if it is given outwards from the feature; the same chain in
            // reverse may be refused.
            Require(Adjacent(f, t), KWM_ERROR_not_adjacent);
            f.topols.push_back({t, value, RoleFor(f, value)});
        }
        // Checked once the whole list is in. With two canonical labels 1 and 2 held and a count of
        // 2, another topol labelled 2 is accepted and one labelled 3 is refused.
        Require(DistinctCanonical(f.topols) <= f.nCanonical, KWM_ERROR_too_many);
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_FEAT_set_unders(int feat, int n_canonical_unders, const KWM_FEAT_set_unders_o_s *options)
{
    return Toolkit::Run("KWM_FEAT_set_unders", [&] {
        auto r = Open(feat);
        KWM_FEAT_set_unders_o_s o = Options(options, KWM_FEAT_set_unders_o_s{1, 0, 0, nullptr, 0, nullptr, 0, nullptr,
                                                                              nullptr});
        std::vector<int> delLabels = Toolkit::List(o.n_delete_labels, o.delete_labels);
        std::vector<int> delUnders = Toolkit::List(o.n_delete_unders, o.delete_unders);
        std::vector<int> added = Toolkit::List(o.n_new, o.new_unders);
        Require(added.empty() || o.new_labels, KWM_ERROR_not_adjacent);
        Require(n_canonical_unders >= 0, KWM_ERROR_out_of_range);
        Feature &f = *r.item;
        // Faces to delete must be held, whereas a label to delete that no under carries is simply
        // without effect.
        for (int u : delUnders)
            Require(std::any_of(f.unders.begin(), f.unders.end(), [&](const Under &x) { return x.face == u; }),
                    KWM_ERROR_not_held);
        for (int u : added) {
            Require(Toolkit::IsLive(u), KWM_ERROR_not_live);
            Require(Toolkit::ClassOf(u) == LX_CLASS_face, KWM_ERROR_not_face);
            Require(Toolkit::BodyOf(u) == r.body, KWM_ERROR_other_body);
        }
        // Deleting comes before adding, so a group can be replaced in one call: deleting label 4
        // and adding a face under label 4 drops the old faces and keeps the new one.
        std::erase_if(f.unders, [&](const Under &x) {
            return std::find(delUnders.begin(), delUnders.end(), x.face) != delUnders.end() ||
                   std::find(delLabels.begin(), delLabels.end(), x.group) != delLabels.end();
        });
        for (size_t i = 0; i < added.size(); ++i)
            f.unders.push_back({added[i], o.new_labels[i]});
        // Measured on the list as it ends up, and by entries rather than distinct labels: three
        // unders, less one and plus two, allow a count of up to 4.
        Require(n_canonical_unders <= int(f.unders.size()), KWM_ERROR_too_many);
        f.nCanonicalUnders = n_canonical_unders;
        Toolkit::Publish(r.body, r.data);
        return 0;
    });
}

KWM_error_t KWM_TOPOL_ask_feats(int topol, int *n_feats, int **feats)
{
    return Toolkit::Run("KWM_TOPOL_ask_feats", [&] {
        Require(n_feats && feats, KWM_ERROR_bad_input);
        Require(Toolkit::IsLive(topol), KWM_ERROR_not_live);
        std::vector<int> found;
        // Looks at topols only; a face that serves a feature just as an under is found by
        // KWM_ENTITY_ask_dependent_feats instead.
        for (const auto &[tag, f] : Toolkit::Data(Toolkit::BodyOf(topol))->features)
            if (Holds(f, topol))
                found.push_back(tag);
        found = Toolkit::Live(found);
        *feats = Toolkit::HandOut(found);
        *n_feats = int(found.size());
        return 0;
    });
}

KWM_error_t KWM_TOPOL_ask_variational(int topol, int feat, const KWM_options_s *, int *role)
{
    return Toolkit::Run("KWM_TOPOL_ask_variational", [&] {
        Require(role != nullptr, KWM_ERROR_bad_input);
        Feature f = Read(feat);
        // Answers the role stored when the topol was added; a topol the feature doesn't hold falls
        // through to the failure below.
        for (const Topol &t : f.topols)
            if (t.entity == topol) {
                *role = t.role;
                return 0;
            }
        Fail(KWM_ERROR_not_held);
    });
}

KWM_error_t KWM_ENTITY_ask_dependent_feats(int entity, int *n_feats, int **feats)
{
    return Toolkit::Run("KWM_ENTITY_ask_dependent_feats", [&] {
        Require(n_feats && feats, KWM_ERROR_bad_input);
        Require(Toolkit::IsLive(entity), KWM_ERROR_not_live);
        std::vector<int> found;
        // A feature depends on the entity as one of its topols or as one of its unders, and is
        // listed once even where it is both.
        for (const auto &[tag, f] : Toolkit::Data(Toolkit::BodyOf(entity))->features)
            if (Holds(f, entity) ||
                std::any_of(f.unders.begin(), f.unders.end(), [&](const Under &u) { return u.face == entity; }))
                found.push_back(tag);
        found = Toolkit::Live(found);
        *feats = Toolkit::HandOut(found);
        *n_feats = int(found.size());
        return 0;
    });
}

} // extern "C"
