// Relations kept on a body's entities: queries and removal, body status,
// extract and restore, laminar edge controls, coincidence groups, offset
// relations and shell sides read from them, and construction bodies.
#include "BodyOp.h"
#include "Toolkit.h"

#include <BRepAdaptor_Surface.hxx>
#include <TopoDS.hxx>

#include <algorithm>
#include <cmath>
#include <set>

using namespace kwm;

namespace {

bool Contains(const std::vector<int> &v, int t)
{
    return std::find(v.begin(), v.end(), t) != v.end();
}

// A flat view of one relation, built for each query and never stored. What the entities are
// depends on the type: faces, an edge, or the tags of plates, joints or features.
struct Relation {
    int type;
    std::vector<int> entities;
};

// Every relation the body holds, in a fixed order of types.
std::vector<Relation> RelationsOf(const BodyData &d)
{
    std::vector<Relation> out;
    for (const auto &[face, l] : d.blends)
        out.push_back({KWM_relation_blend_c, {face}});
    for (const auto &[face, l] : d.chamfers)
        out.push_back({KWM_relation_chamfer_c, {face}});
    for (const auto &g : d.coincidence)
        out.push_back({KWM_relation_coincidence_c, g});
    for (const OffsetRelation &r : d.offsets) {
        // Both sides are joined into one list, the first side leading: sides {5, 6} and {9} come
        // out as {5, 6, 9}. Where one side ends is lost here; KWM_FACE_find_offset_relns keeps
        // them apart.
        std::vector<int> all = r.first;
        all.insert(all.end(), r.second.begin(), r.second.end());
        out.push_back({r.type, all});
    }
    if (d.pasteSource)
        out.push_back({KWM_relation_paste_c, {d.pasteSource}});
    // One relation per edge, however many controls its list holds.
    for (const auto &[edge, list] : d.edgeOffsets)
        out.push_back({KWM_relation_edge_offset_c, {edge}});
    // All plates and joints of the body form one single relation, listed by their item tags and
    // not by their faces. Features are gathered the same way below.
    if (!d.plates.empty() || !d.joints.empty()) {
        std::vector<int> items;
        for (const auto &[p, x] : d.plates)
            items.push_back(p);
        for (const auto &[j, x] : d.joints)
            items.push_back(j);
        out.push_back({KWM_relation_sheet_metal_c, items});
    }
    if (!d.features.empty()) {
        std::vector<int> items;
        for (const auto &[f, x] : d.features)
            items.push_back(f);
        out.push_back({KWM_relation_feature_c, items});
    }
    return out;
}

// The relations of the body, or those holding the entity.
std::vector<Relation> RelationsHolding(int entity)
{
    int body = Toolkit::BodyOf(entity);
    auto data = Toolkit::Data(body);
    std::vector<Relation> all = RelationsOf(*data);
    if (entity == body)
        return all;
    std::vector<Relation> out;
    for (const Relation &r : all) {
        bool held = Contains(r.entities, entity);
        // The feature relation lists feature tags only, so a face or edge used by a feature would
        // not be found in it. The features are therefore searched for the entity as well.
        if (r.type == KWM_relation_feature_c)
            for (const auto &[f, x] : data->features)
                held = held || std::any_of(x.topols.begin(), x.topols.end(), [&](const Topol &t) { return t.entity == entity; }) ||
                       std::any_of(x.unders.begin(), x.unders.end(), [&](const Under &u) { return u.face == entity; });
        // The same holds for plates: a layer or border face counts as held although the relation
        // names only plates and joints.
        if (r.type == KWM_relation_sheet_metal_c)
            for (const auto &[p, x] : data->plates)
                held = held || Contains(x.side1, entity) || Contains(x.side2, entity) || Contains(x.border, entity);
        if (held)
            out.push_back(r);
    }
    return out;
}

// Removes the relations of a type holding the entity (every one for the body).
bool RemoveRelations(BodyData &d, int body, int entity, const std::function<bool(int)> &typeGoes)
{
    // Naming the body itself means every relation of the chosen types. Plates, joints and features
    // are not handled here, because their item tags have to be killed as well;
    // KWM_BODY_extract_relations does that.
    bool all = entity == body;
    bool changed = false;
    auto dropKeyed = [&](std::map<int, Label> &m, int type) {
        if (!typeGoes(type))
            return;
        // Whether anything will go is worked out before the erase, as the caller publishes only on
        // a real change.
        changed |= all ? !m.empty() : m.count(entity) > 0;
        if (all)
            m.clear();
        else
            m.erase(entity);
    };
    dropKeyed(d.blends, KWM_relation_blend_c);
    dropKeyed(d.chamfers, KWM_relation_chamfer_c);
    if (typeGoes(KWM_relation_coincidence_c))
        changed |= std::erase_if(d.coincidence, [&](const auto &g) { return all || Contains(g, entity); }) > 0;
    // Offset relations carry their own type, so the type test is made for each one. A face on
    // either side is enough to drop the whole relation.
    changed |= std::erase_if(d.offsets, [&](const OffsetRelation &r) {
                   return typeGoes(r.type) && (all || Contains(r.first, entity) || Contains(r.second, entity));
               }) > 0;
    // The paste source belongs to the body as a whole, so it goes only when the body is named and
    // not for a single face or edge.
    if (typeGoes(KWM_relation_paste_c) && all && d.pasteSource) {
        d.pasteSource = 0;
        changed = true;
    }
    // The entity is matched as the edge that owns the controls. Controls on other edges that are
    // set against this entity stay.
    if (typeGoes(KWM_relation_edge_offset_c)) {
        changed |= all ? !d.edgeOffsets.empty() : d.edgeOffsets.count(entity) > 0;
        if (all)
            d.edgeOffsets.clear();
        else
            d.edgeOffsets.erase(entity);
    }
    return changed;
}

// Releases finished and half-built answers alike: n_relations tells how many entity lists to free.
// The record is cleared at the end, so no freed pointer is left in it.
void FreeRelations(KWM_ENTITY_ask_relations_r_s &r)
{
    for (int i = 0; i < r.n_relations && r.relations; ++i)
        Toolkit::Free(r.relations[i].entities);
    Toolkit::Free(r.relations);
    r = KWM_ENTITY_ask_relations_r_s{};
}

// Both sides of each counted relation are freed. KWM_FACE_find_offset_relns counts a relation
// before filling it, so the last one may have sides that were never set.
void FreeOffsets(KWM_FACE_find_offset_relns_r_s &r)
{
    for (int i = 0; i < r.n_relations && r.relations; ++i) {
        Toolkit::Free(r.relations[i].first);
        Toolkit::Free(r.relations[i].second);
    }
    Toolkit::Free(r.relations);
    r = KWM_FACE_find_offset_relns_r_s{};
}

// Each body's faces among a list.
std::map<int, std::vector<int>> FacesByBody(const std::vector<int> &faces)
{
    std::map<int, std::vector<int>> out;
    for (int f : faces)
        out[Toolkit::RequireFace(f)].push_back(f);
    return out;
}

// The opposed relation holding the face, with the face's side first.
// The distance the two sides stand apart now, on their first faces, where both are parallel
// planes, coaxial cylinders or concentric spheres: a face change moves the sides without telling
// the relation. The recorded value otherwise.
double CurrentValue(const OffsetRelation &r, const std::vector<int> &first, const std::vector<int> &second)
{
    const double recorded = std::abs(r.value);
    // With no live face on one side there is nothing to measure, so the recorded value is the best
    // answer left.
    if (first.empty() || second.empty())
        return recorded;
    const TopoDS_Shape a = BodyOp::SubShape(Toolkit::BodyOf(first[0]), first[0]);
    const TopoDS_Shape b = BodyOp::SubShape(Toolkit::BodyOf(second[0]), second[0]);
    if (a.IsNull() || b.IsNull() || a.ShapeType() != TopAbs_FACE || b.ShapeType() != TopAbs_FACE)
        return recorded;
    // The false keeps the adaptor from restricting the surface to the bounds of the face. Only the
    // underlying plane, cylinder or sphere matters here.
    const BRepAdaptor_Surface sa(TopoDS::Face(a), false), sb(TopoDS::Face(b), false);
    if (sa.GetType() != sb.GetType())
        return recorded;
    // These tolerances are tighter than those a plate is made with, so a wall accepted there may
    // still answer with its recorded value here.
    constexpr double kAngle = 1e-9, kLength = 1e-7;
    switch (sa.GetType()) {
    case GeomAbs_Plane:
        // If the sides were recorded 2 apart and one plane has since moved from z = 2 to z = 3
        // while the other stays at z = 0, the answer is 3. Planes that are no longer parallel have
        // no single distance and fall through to the recorded 2.
        if (sa.Plane().Axis().IsParallel(sb.Plane().Axis(), kAngle))
            return sa.Plane().Distance(sb.Plane().Location());
        break;
    case GeomAbs_Cylinder:
        if (sa.Cylinder().Axis().IsCoaxial(sb.Cylinder().Axis(), kAngle, kLength))
            return std::abs(sa.Cylinder().Radius() - sb.Cylinder().Radius());
        break;
    case GeomAbs_Sphere:
        if (sa.Sphere().Location().Distance(sb.Sphere().Location()) <= kLength)
            return std::abs(sa.Sphere().Radius() - sb.Sphere().Radius());
        break;
    default:
        break;
    }
    return recorded;
}

// Finds the first opposed relation that holds the face and turns it so that the face's own side
// comes first. Dead tags are dropped from both sides, so the other side may come back empty
// although the answer is true. When nothing is found the outputs are left alone.
bool OpposedSides(int face, std::vector<int> *mine, std::vector<int> *other, double *value)
{
    auto data = Toolkit::Data(Toolkit::BodyOf(face));
    for (const OffsetRelation &r : data->offsets) {
        if (r.alignment != KWM_alignment_opposed_c)
            continue;
        if (Contains(r.first, face) || Contains(r.second, face)) {
            bool first = Contains(r.first, face);
            *mine = Toolkit::Live(first ? r.first : r.second);
            *other = Toolkit::Live(first ? r.second : r.first);
            *value = CurrentValue(r, *mine, *other);
            return true;
        }
    }
    return false;
}

// Receives the folded constructions of the body's data as its construction bodies.
void UnfoldInto(int body, BodyData &data, std::vector<int> &made)
{
    for (PackedConstruction &packed : data.packed) {
        // Wraps the stored bytes as a single block with no successor. Contract has already joined
        // the chain of blocks into one run of bytes.
        LX_MEMORY_block_s block{int(packed.bytes.size()), packed.bytes.data(), nullptr};
        int n = 0;
        int *parts = nullptr;
        int code = LX_PART_receive_b(&block, nullptr, &n, &parts);
        // On a failed receive the count is taken as 0, so the list is empty and the check below
        // ends the call. Exactly one body must come back, as each packed entry was written from
        // one construction.
        std::vector<int> received(parts, parts + (code == 0 ? n : 0));
        Toolkit::Free(parts);
        Require(received.size() == 1, KWM_ERROR_no_geometry);
        int c = received.front();
        // The tag is noted at once, before anything else can throw, so that Unfold can delete the
        // new body if a later step fails.
        made.push_back(c);
        auto constr = Toolkit::Edit(c);
        constr->owner = body;
        // The body comes back under new tags, so its references can't be looked up by the old
        // ones. They are matched by identifier, type and number of own entities instead, and this
        // set stops one reference from being matched twice.
        std::set<int> used;
        for (const CrossCref &cross : packed.crefs) {
            for (auto &[tag, cref] : constr->crefs) {
                if (used.count(tag) || cref.identifier != cross.identifier || cref.type != cross.type ||
                    int(cref.entities.size()) != cross.nOwn)
                    continue;
                used.insert(tag);
                std::vector<int> list = cref.entities;
                // Entities of the body lost since the fold leave their places to the rest.
                bool placed = cross.ownerEntities.size() == cross.ownerPositions.size();
                // Positions were noted in rising order, so inserting in that order rebuilds the
                // list. A folded list c1, b1, c2, b2 keeps c1, c2 and positions 1 and 3: b1 goes
                // in at 1, giving c1, b1, c2, and b2 then at 3. The min below keeps a position
                // past the end from leaving the list.
                for (size_t k = 0; k < cross.ownerEntities.size(); ++k) {
                    size_t at = placed ? size_t(cross.ownerPositions[k]) : list.size();
                    list.insert(list.begin() + std::min(at, list.size()), cross.ownerEntities[k]);
                }
                cref.entities = list;
                break;
            }
        }
        Toolkit::Publish(c, constr);
        data.constructions.push_back(c);
    }
}

// Brings the folded constructions of a received body back as construction
// bodies, in the body's partition; their references naming the body get its
// entities back. In the session they made, folded constructions stay folded.
void Unfold(int body)
{
    // The flag is cleared once unfolding succeeds, so a second call returns here and makes no
    // second set of bodies.
    if (!Toolkit::Data(body)->packedReceived)
        return;
    auto data = Toolkit::Edit(body);
    int partition = 0, current = 0;
    Require(LX_ENTITY_ask_partition(body, &partition) == 0 && LX_SESSION_ask_curr_partition(&current) == 0,
            KWM_ERROR_not_live);
    if (partition != current)
        LX_PARTITION_set_current(partition);
    // Puts the session's current partition back on every way out, a throw included. It is
    // destroyed after the catch block below has run, so the clean-up there still works in the
    // body's partition.
    struct Restore {
        int partition, current;
        ~Restore()
        {
            if (partition != current)
                LX_PARTITION_set_current(current);
        }
    } restore{partition, current};
    std::vector<int> made;
    try {
        UnfoldInto(body, *data, made);
    } catch (...) {
        // A construction that cannot come back takes none of the others with it.
        if (!made.empty())
            LX_ENTITY_delete(int(made.size()), made.data());
        throw;
    }
    // The packed form is dropped only after every construction is back. Until then a failure
    // leaves the published data of the body with its packed entries.
    data->packed.clear();
    data->packedReceived = false;
    Toolkit::Publish(body, data);
}

} // namespace

extern "C" {

KWM_error_t KWM_ENTITY_ask_relations(int entity, const KWM_ENTITY_ask_relations_o_s *options,
                                     KWM_ENTITY_ask_relations_r_s *result)
{
    return Toolkit::Run("KWM_ENTITY_ask_relations", [&] {
        Require(result != nullptr, KWM_ERROR_bad_input);
        Require(Toolkit::IsLive(entity), KWM_ERROR_not_live);
        // An entity can be live and yet belong to no body, which is reported as the wrong class.
        // RelationsHolding needs a body to read from.
        Require(Toolkit::BodyOf(entity) != 0, KWM_ERROR_wrong_class);
        KWM_ENTITY_ask_relations_o_s o = Options(options, KWM_ENTITY_ask_relations_o_s{1, 0, 0, nullptr});
        // An empty type list means no filter, so relations of all types are answered.
        std::vector<int> types = Toolkit::List(o.n_types, o.types);
        std::vector<Relation> found;
        for (const Relation &r : RelationsHolding(entity))
            if (types.empty() || Contains(types, r.type))
                found.push_back(r);
        KWM_ENTITY_ask_relations_r_s out{};
        try {
            out.relations = Toolkit::Alloc<KWM_relation_r_s>(found.size());
            for (size_t i = 0; i < found.size(); ++i) {
                out.relations[i].type = found[i].type;
                out.relations[i].entities = Toolkit::HandOut(found[i].entities);
                out.relations[i].n_entities = int(found[i].entities.size());
                // Counted after the entity list is in place, so a throw from HandOut leaves
                // FreeRelations with finished entries only.
                out.n_relations = int(i + 1);
            }
        } catch (...) {
            FreeRelations(out);
            throw;
        }
        *result = out;
        return 0;
    });
}

// Releases what KWM_ENTITY_ask_relations handed out. A null result is accepted and does nothing.
KWM_error_t KWM_ENTITY_ask_relations_r_f(KWM_ENTITY_ask_relations_r_s *result)
{
    return Toolkit::Run(nullptr, [&] {
        if (result)
            FreeRelations(*result);
        return 0;
    });
}

KWM_error_t KWM_ENTITY_remove_relation(int entity, int relation_type, const KWM_ENTITY_remove_relation_o_s *)
{
    return Toolkit::Run("KWM_ENTITY_remove_relation", [&] {
        Require(Toolkit::IsLive(entity), KWM_ERROR_not_live);
        int body = Toolkit::BodyOf(entity);
        Require(body != 0, KWM_ERROR_wrong_class);
        auto data = Toolkit::Edit(body);
        // Removing a relation that is not there is no error; the call succeeds and publishes
        // nothing.
        if (RemoveRelations(*data, body, entity, [&](int t) { return t == relation_type; }))
            Toolkit::Publish(body, data);
        return 0;
    });
}

KWM_error_t KWM_ENTITY_repair_relations(int n_entities, const int *entities, const KWM_options_s *,
                                        KWM_logical_t *repaired)
{
    return Toolkit::Run("KWM_ENTITY_repair_relations", [&] {
        std::vector<int> list = Toolkit::List(n_entities, entities);
        Require(repaired != nullptr, KWM_ERROR_bad_input);
        std::vector<KWM_logical_t> answer(list.size(), 0);
        std::map<int, std::shared_ptr<BodyData>> edits;
        for (size_t i = 0; i < list.size(); ++i) {
            // An entity without a body is passed over and keeps the answer 0.
            int body = Toolkit::BodyOf(list[i]);
            if (!body)
                continue;
            auto &data = edits[body];
            if (!data)
                data = Toolkit::Edit(body);
            // Tags are written out unchanged, so the text before and after can be compared to see
            // whether the repair altered anything.
            auto raw = [](int tag) { return tag; };
            std::string before = data->Write(raw);
            // Dead tags go; relations left without a side go with them.
            data->MapTags([](int tag, std::vector<int> &out) {
                if (Toolkit::IsLive(tag))
                    out.push_back(tag);
            });
            answer[i] = data->Write(raw) != before;
        }
        for (auto &[body, data] : edits)
            Toolkit::Publish(body, data);
        // The caller's array is written in one go, after the edits have been published.
        std::copy(answer.begin(), answer.end(), repaired);
        return 0;
    });
}

KWM_error_t KWM_BODY_has_relations(int body, const KWM_options_s *, int *status)
{
    return Toolkit::Run("KWM_BODY_has_relations", [&] {
        Require(status != nullptr, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        // Extracted is tested first, so it wins over relations that are present.
        auto data = Toolkit::Data(body);
        *status = data->extracted ? KWM_relations_extracted_c
                                  : data->HasRelations() ? KWM_relations_live_c : KWM_relations_none_c;
        return 0;
    });
}

KWM_error_t KWM_BODY_extract_relations(int body, const KWM_BODY_extract_relations_o_s *options)
{
    return Toolkit::Run("KWM_BODY_extract_relations", [&] {
        Toolkit::RequireBody(body);
        KWM_BODY_extract_relations_o_s o = Options(options, KWM_BODY_extract_relations_o_s{4, 0, 1, 0, nullptr});
        // The listed types are the ones to keep, not the ones to remove. With an empty list every
        // relation goes.
        std::vector<int> kept = Toolkit::List(o.n_types, o.types);
        if (o.store)
            return 0; // the data survive transmit as they are
        auto data = Toolkit::Edit(body);
        RemoveRelations(*data, body, body, [&](int t) { return !Contains(kept, t); });
        // Features and plates have items with tags of their own, and the map keys are the only
        // place here to read them from. The items are therefore killed before the maps are
        // cleared.
        if (!Contains(kept, KWM_relation_feature_c)) {
            for (const auto &[f, x] : data->features)
                Toolkit::KillItem(f);
            data->features.clear();
        }
        if (!Contains(kept, KWM_relation_sheet_metal_c)) {
            for (const auto &[p, x] : data->plates)
                Toolkit::KillItem(p);
            for (const auto &[j, x] : data->joints)
                Toolkit::KillItem(j);
            data->plates.clear();
            data->joints.clear();
        }
        Toolkit::Publish(body, data);
        return 0;
    });
}

KWM_error_t KWM_BODY_restore_relations(int body, const KWM_options_s *)
{
    return Toolkit::Run("KWM_BODY_restore_relations", [&] {
        Toolkit::RequireBody(body);
        return 0;
    });
}

KWM_error_t KWM_BODY_is_paste_tool(int body, const KWM_options_s *, KWM_logical_t *is_paste_tool)
{
    return Toolkit::Run("KWM_BODY_is_paste_tool", [&] {
        Require(is_paste_tool != nullptr, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        *is_paste_tool = Toolkit::Data(body)->pasteSource != 0;
        return 0;
    });
}

KWM_error_t KWM_FACE_remove_shell_relns(int face, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_remove_shell_relns", [&] {
        int body = Toolkit::RequireFace(face);
        auto data = Toolkit::Edit(body);
        // Only opposed relations go; offset relations with another alignment stay even if they
        // name the face.
        if (std::erase_if(data->offsets, [&](const OffsetRelation &r) {
                return r.alignment == KWM_alignment_opposed_c && (Contains(r.first, face) || Contains(r.second, face));
            }))
            Toolkit::Publish(body, data);
        return 0;
    });
}

KWM_error_t KWM_ENTITY_ask_edge_offsets(int entity, const KWM_options_s *, int *n_offsets, KWM_edge_offset_s **offsets)
{
    return Toolkit::Run("KWM_ENTITY_ask_edge_offsets", [&] {
        Require(n_offsets && offsets, KWM_ERROR_bad_input);
        Require(Toolkit::IsLive(entity), KWM_ERROR_not_live);
        auto data = Toolkit::Data(Toolkit::BodyOf(entity));
        // Each answer names the laminar edge first and the entities it is offset against after
        // it: an edge answers its own controls, any other entity the controls set against it.
        std::vector<EdgeOffset> found;
        for (const auto &[edge, list] : data->edgeOffsets)
            for (const EdgeOffset &e : list) {
                // Controls stored with entity 0 are set against nothing, so a query must not match
                // them through that 0.
                if (edge != entity && (e.entity != entity || entity == 0))
                    continue;
                // The entity field changes meaning here: in the stored control it is what the edge
                // is offset against, in the answer it is the edge itself. A control on edge 7
                // against face 12 is answered as entity 7 with 12 first in values, whether 7 or 12
                // was asked for.
                EdgeOffset answer{edge, {}, e.value, e.flag, e.extra};
                if (e.entity != 0)
                    answer.values.push_back(e.entity);
                answer.values.insert(answer.values.end(), e.values.begin(), e.values.end());
                found.push_back(std::move(answer));
            }
        KWM_edge_offset_s *out = Toolkit::Alloc<KWM_edge_offset_s>(found.size());
        try {
            for (size_t i = 0; i < found.size(); ++i) {
                const EdgeOffset &control = found[i];
                out[i].entity = control.entity;
                out[i].values = Toolkit::HandOut(control.values);
                out[i].n_values = int(control.values.size());
                out[i].value = control.value;
                out[i].flag = KWM_logical_t(control.flag);
                out[i].reserved = control.extra;
            }
        } catch (...) {
            // This frees the value lists of all entries, the ones not reached included, and so
            // needs Alloc to return zeroed records.
            for (size_t i = 0; i < found.size(); ++i)
                Toolkit::Free(out[i].values);
            Toolkit::Free(out);
            throw;
        }
        *offsets = out;
        *n_offsets = int(found.size());
        return 0;
    });
}

// Sets one control on an edge. Entity 0 is allowed and stands for a control that names no other
// entity; a real entity must be in the edge's own body.
KWM_error_t KWM_EDGE_set_edge_offset(int edge, int entity, double offset, const KWM_options_s *)
{
    return Toolkit::Run("KWM_EDGE_set_edge_offset", [&] {
        Require(Toolkit::IsLive(edge), KWM_ERROR_not_live);
        Require(Toolkit::ClassOf(edge) == LX_CLASS_edge, KWM_ERROR_wrong_class);
        Require(entity == 0 || Toolkit::IsLive(entity), KWM_ERROR_not_live);
        int body = Toolkit::BodyOf(edge);
        Require(entity == 0 || Toolkit::BodyOf(entity) == body, KWM_ERROR_other_body);
        auto data = Toolkit::Edit(body);
        auto &list = data->edgeOffsets[edge];
        // There is one control for each pair of edge and entity, so setting 2.0 and then 3.0
        // against the same face leaves just 3.0. Controls against other entities are kept.
        std::erase_if(list, [&](const EdgeOffset &e) { return e.entity == entity; });
        list.push_back(EdgeOffset{entity, {}, offset, 0, 0});
        Toolkit::Publish(body, data);
        return 0;
    });
}

// The answer includes the face itself. A group with fewer than two live faces is no coincidence
// any more and is answered as empty.
KWM_error_t KWM_FACE_ask_coincident(int face, const KWM_options_s *, int *n_faces, int **faces)
{
    return Toolkit::Run("KWM_FACE_ask_coincident", [&] {
        Require(n_faces && faces, KWM_ERROR_bad_input);
        int body = Toolkit::RequireFace(face);
        std::vector<int> group;
        for (const auto &g : Toolkit::Data(body)->coincidence)
            if (Contains(g, face))
                group = Toolkit::Live(g);
        if (group.size() < 2)
            group.clear();
        *faces = Toolkit::HandOut(group);
        *n_faces = int(group.size());
        return 0;
    });
}

KWM_error_t KWM_FACE_set_coincident(int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_set_coincident", [&] {
        std::vector<int> list = Toolkit::List(n_faces, faces);
        auto byBody = FacesByBody(list);
        // One group: the faces with every group they already belong to, kept
        // alike on every body it reaches.
        std::vector<int> group;
        std::set<int> bodies;
        std::vector<int> todo = list;
        // Works outward from the given faces: each new face brings in the live members of its own
        // groups, which are then looked at in turn. With groups {1, 2} and {3, 4}, a call for 2
        // and 3 ends with {1, 2, 3, 4}. The test against group also ends the walk when groups
        // point back at each other and absorbs repeated input.
        while (!todo.empty()) {
            int f = todo.back();
            todo.pop_back();
            if (Contains(group, f))
                continue;
            group.push_back(f);
            int b = Toolkit::BodyOf(f);
            bodies.insert(b);
            for (const auto &g : Toolkit::Data(b)->coincidence)
                if (Contains(g, f))
                    for (int x : Toolkit::Live(g))
                        if (!Contains(group, x))
                            todo.push_back(x);
        }
        // A lone face that belongs to no group yet makes no relation; the call succeeds without a
        // change.
        if (group.size() < 2)
            return 0;
        std::sort(group.begin(), group.end());
        // Each body first loses the old groups that share a face with the new one, then receives
        // the full group, including faces of the other bodies. This keeps a face in one group, and
        // the sort above makes the copies identical.
        for (int b : bodies) {
            auto data = Toolkit::Edit(b);
            std::erase_if(data->coincidence, [&](const auto &g) {
                return std::any_of(g.begin(), g.end(), [&](int x) { return Contains(group, x); });
            });
            data->coincidence.push_back(group);
            Toolkit::Publish(b, data);
        }
        return 0;
    });
}

KWM_error_t KWM_FACE_remove_coi_relns(int n_faces, const int *faces, const KWM_options_s *)
{
    return Toolkit::Run("KWM_FACE_remove_coi_relns", [&] {
        std::vector<int> list = Toolkit::List(n_faces, faces);
        FacesByBody(list);
        // Every body holding a copy of an affected group.
        std::set<int> bodies;
        // The bodies are gathered before the first edit. Once a group has been cut down on one
        // body, it could no longer lead to the others that hold a copy.
        for (int f : list) {
            int b = Toolkit::BodyOf(f);
            bodies.insert(b);
            for (const auto &g : Toolkit::Data(b)->coincidence)
                if (Contains(g, f))
                    for (int x : Toolkit::Live(g))
                        bodies.insert(Toolkit::BodyOf(x));
        }
        for (int b : bodies) {
            auto data = Toolkit::Edit(b);
            // Just the listed faces leave; the rest stay coincident. Taking 3 out of {1, 2, 3}
            // leaves {1, 2}, while taking 2 out of {1, 2} leaves a single face, and that group is
            // dropped below.
            for (auto &g : data->coincidence)
                std::erase_if(g, [&](int x) { return Contains(list, x); });
            std::erase_if(data->coincidence, [](const auto &g) { return g.size() < 2; });
            Toolkit::Publish(b, data);
        }
        return 0;
    });
}

KWM_error_t KWM_FACE_find_offset_relns(int face, const KWM_FACE_find_offset_relns_o_s *options,
                                       KWM_FACE_find_offset_relns_r_s *result)
{
    return Toolkit::Run("KWM_FACE_find_offset_relns", [&] {
        Require(result != nullptr, KWM_ERROR_bad_input);
        int body = Toolkit::RequireFace(face);
        KWM_FACE_find_offset_relns_o_s o = Options(options, KWM_FACE_find_offset_relns_o_s{2, 0, KWM_alignment_opposed_c});
        // The option kind is compared with the relation's alignment, not with its type. Without
        // options the opposed relations are answered, which include those made with a plate.
        std::vector<OffsetRelation> found;
        for (const OffsetRelation &r : Toolkit::Data(body)->offsets)
            if (r.alignment == o.kind && (Contains(r.first, face) || Contains(r.second, face)))
                found.push_back(r);
        KWM_FACE_find_offset_relns_r_s out{};
        try {
            out.relations = Toolkit::Alloc<KWM_offset_reln_r_s>(found.size());
            for (size_t i = 0; i < found.size(); ++i) {
                KWM_offset_reln_r_s &x = out.relations[i];
                // Counted before it is filled, so that FreeOffsets releases the first side if
                // handing out the second one throws. The sides not yet set must then be null,
                // which needs zeroed memory from Alloc.
                out.n_relations = int(i + 1);
                std::vector<int> first = Toolkit::Live(found[i].first), second = Toolkit::Live(found[i].second);
                x.first = Toolkit::HandOut(first);
                x.n_first = int(first.size());
                x.second = Toolkit::HandOut(second);
                x.n_second = int(second.size());
                // The live lists are passed on, so the distance is measured on faces that still
                // exist.
                x.value = CurrentValue(found[i], first, second);
                // The answer's type holds the stored dominance and its kind the stored alignment;
                // the stored type is not passed out.
                x.type = found[i].dominance;
                x.kind = found[i].alignment;
            }
        } catch (...) {
            FreeOffsets(out);
            throw;
        }
        *result = out;
        return 0;
    });
}

KWM_error_t KWM_FACE_find_offset_relns_r_f(KWM_FACE_find_offset_relns_r_s *result)
{
    return Toolkit::Run(nullptr, [&] {
        if (result)
            FreeOffsets(*result);
        return 0;
    });
}

KWM_error_t KWM_FACE_find_shell_sides(int face, const KWM_options_s *, int *n_side_1, int **side_1, int *n_side_2,
                                      int **side_2, double *thickness)
{
    return Toolkit::Run("KWM_FACE_find_shell_sides", [&] {
        Require(n_side_1 && side_1 && n_side_2 && side_2 && thickness, KWM_ERROR_bad_input);
        Toolkit::RequireFace(face);
        std::vector<int> mine, other;
        double value = 0;
        // A face in no opposed relation is an error here, whereas KWM_FACE_find_shell_partners
        // answers the same case with success.
        Require(OpposedSides(face, &mine, &other, &value), KWM_ERROR_not_live);
        int *a = Toolkit::HandOut(mine);
        *side_2 = Toolkit::HandOut(other);
        *side_1 = a;
        *n_side_1 = int(mine.size());
        *n_side_2 = int(other.size());
        *thickness = value;
        return 0;
    });
}

KWM_error_t KWM_FACE_find_shell_partners(int face, const KWM_options_s *, int *kind, int *n_partners, int **partners,
                                         int *further)
{
    return Toolkit::Run("KWM_FACE_find_shell_partners", [&] {
        Require(kind && n_partners && partners, KWM_ERROR_bad_input);
        Toolkit::RequireFace(face);
        std::vector<int> mine, other;
        double value = 0;
        if (!OpposedSides(face, &mine, &other, &value) || other.empty())
            return 0; // the kind stays as preset: no partners
        *partners = Toolkit::HandOut(other);
        *n_partners = int(other.size());
        *kind = 50222;
        // The last output is optional and may be null, unlike the other three.
        if (further)
            *further = 0;
        return 0;
    });
}

KWM_error_t KWM_BODY_add_construction(int body, int construction, const KWM_options_s *)
{
    return Toolkit::Run("KWM_BODY_add_construction", [&] {
        Toolkit::RequireBody(body);
        Toolkit::RequireBody(construction);
        Require(body != construction, KWM_ERROR_options);
        // Neither body may already have an owner: the construction would otherwise belong to two
        // bodies, and an owner that is itself a construction would start a chain.
        Require(Toolkit::Data(construction)->owner == 0 && Toolkit::Data(body)->owner == 0, KWM_ERROR_options);
        auto owner = Toolkit::Edit(body);
        auto constr = Toolkit::Edit(construction);
        // The link is kept on both sides, as a list entry in the owner and as the owner field in
        // the construction. Both must be changed together, as Detach does.
        if (!Contains(owner->constructions, construction))
            owner->constructions.push_back(construction);
        constr->owner = body;
        Toolkit::Publish(body, owner);
        Toolkit::Publish(construction, constr);
        return 0;
    });
}

KWM_error_t KWM_BODY_ask_construction(int body, const KWM_BODY_ask_construction_o_s *, int *n_bodies, int **bodies)
{
    return Toolkit::Run("KWM_BODY_ask_construction", [&] {
        Require(n_bodies && bodies, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        // The folded constructions of a received body have no tags until they are unfolded. This
        // query may therefore create bodies, and the list is read from the data afterwards.
        Unfold(body);
        std::vector<int> list = Toolkit::Live(Toolkit::Data(body)->constructions);
        *bodies = Toolkit::HandOut(list);
        *n_bodies = int(list.size());
        return 0;
    });
}

KWM_error_t KWM_BODY_is_construction(int body, const KWM_options_s *, KWM_logical_t *is_construction, int *owner)
{
    return Toolkit::Run("KWM_BODY_is_construction", [&] {
        Require(is_construction && owner, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        int o = Toolkit::Data(body)->owner;
        // The stored owner may have been deleted since, and then the body counts as no
        // construction.
        if (!Toolkit::IsLive(o))
            o = 0;
        *is_construction = o != 0;
        *owner = o;
        return 0;
    });
}

} // extern "C"

namespace {

// Parts the bodies from their construction bodies, deleting those when asked.
int Detach(const std::vector<int> &owners, bool remove)
{
    std::vector<int> doomed;
    // All bodies are checked before the first one is changed, so a bad tag late in the list does
    // not leave the earlier ones detached.
    for (int b : owners)
        Toolkit::RequireBody(b);
    for (int b : owners) {
        // Constructions that are to be kept must exist as bodies before they can be set free. When
        // they are to be deleted there is no need to bring them back, and the packed bytes are
        // simply dropped further down.
        if (!remove)
            Unfold(b);
        auto data = Toolkit::Edit(b);
        for (int c : Toolkit::Live(data->constructions)) {
            auto constr = Toolkit::Edit(c);
            constr->owner = 0;
            Toolkit::Publish(c, constr);
            if (remove)
                doomed.push_back(c);
        }
        data->constructions.clear();
        if (remove)
            data->packed.clear();
        Toolkit::Publish(b, data);
    }
    // Deletion comes last and in one call, after the published data have stopped naming these
    // bodies.
    if (!doomed.empty())
        Require(LX_ENTITY_delete(int(doomed.size()), doomed.data()) == 0, KWM_ERROR_not_live);
    return 0;
}

// Folds each construction into the body: the construction's references that
// also name the body's entities keep those entities with the body, the
// construction itself goes as its part bytes.
int Contract(int body)
{
    Toolkit::RequireBody(body);
    auto data = Toolkit::Edit(body);
    std::vector<int> doomed;
    for (int c : Toolkit::Live(data->constructions)) {
        PackedConstruction packed;
        for (const auto &[tag, cref] : Toolkit::Data(c)->crefs) {
            CrossCref cross;
            cross.identifier = cref.identifier;
            cross.type = cref.type;
            // Positions are counted in the list of live entities, not in the stored one. With a
            // dead tag in front, the list dead, c1, b1 gives b1 position 1, which fits the list as
            // UnfoldInto rebuilds it.
            std::vector<int> live = Toolkit::Live(cref.entities);
            for (size_t i = 0; i < live.size(); ++i) {
                if (Toolkit::BodyOf(live[i]) == c) {
                    // The number of the construction's own entities is kept as part of the key by
                    // which UnfoldInto finds this reference again.
                    ++cross.nOwn;
                } else {
                    cross.ownerEntities.push_back(live[i]);
                    cross.ownerPositions.push_back(int(i));
                }
            }
            // A reference that names only the construction's own entities needs no note here, as
            // nothing of it stays behind with the body.
            if (cross.ownerEntities.empty())
                continue;
            packed.crefs.push_back(cross);
        }
        LX_MEMORY_block_s block{};
        Require(LX_PART_transmit_b(1, &c, nullptr, &block) == 0, KWM_ERROR_no_geometry);
        // The transmitted part may come as a chain of blocks, which are joined in order. Dropping
        // or swapping one would spoil the part.
        for (const LX_MEMORY_block_s *p = &block; p; p = p->next)
            packed.bytes.append(p->bytes ? p->bytes : "", size_t(p->n_bytes));
        LX_MEMORY_block_f(&block);
        data->packed.push_back(std::move(packed));
        doomed.push_back(c);
    }
    // The body is published with the packed form before the originals are deleted. packedReceived
    // is not set here, so KWM_BODY_ask_construction will not unfold them again in this state.
    data->constructions.clear();
    Toolkit::Publish(body, data);
    if (!doomed.empty())
        Require(LX_ENTITY_delete(int(doomed.size()), doomed.data()) == 0, KWM_ERROR_not_live);
    return 0;
}

} // namespace

extern "C" {

KWM_error_t KWM_BODY_detach_constr(int n_bodies, const int *bodies, const KWM_BODY_detach_constr_o_s *options)
{
    return Toolkit::Run("KWM_BODY_detach_constr", [&] {
        std::vector<int> list = Toolkit::List(n_bodies, bodies);
        // Without options the constructions are kept as independent bodies; deleting them has to
        // be asked for.
        KWM_BODY_detach_constr_o_s o = Options(options, KWM_BODY_detach_constr_o_s{1, KWM_constr_keep_c});
        Require(o.action == KWM_constr_keep_c || o.action == KWM_constr_delete_c, KWM_ERROR_options);
        return Detach(list, o.action == KWM_constr_delete_c);
    });
}

KWM_error_t KWM_BODY_contract_constr(int body, const KWM_options_s *)
{
    return Toolkit::Run("KWM_BODY_contract_constr", [&] { return Contract(body); });
}

} // extern "C"
