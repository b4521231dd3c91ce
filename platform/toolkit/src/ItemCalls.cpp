// Session, journal, report and tracking release; items and their classes,
// attribute definitions, deletion, construction references.
#include "Toolkit.h"

#include <algorithm>

using namespace kwm;

namespace {


// Deletes a body with its toolkit items and its construction bodies.
void DeleteBody(int body)
{
    // The constructions go in the same kernel call as the body. The list may still name bodies
    // deleted earlier, so only tags that are bodies now are taken; one dead tag could otherwise
    // spoil the whole call.
    auto data = Toolkit::Data(body);
    std::vector<int> doomed;
    for (int c : data->constructions)
        if (Toolkit::ClassOf(c) == LX_CLASS_body)
            doomed.push_back(c);
    doomed.push_back(body);
    // A body that is itself a construction is taken off its owner's list first, so that the
    // owner's published data does not go on naming it.
    if (data->owner && Toolkit::ClassOf(data->owner) == LX_CLASS_body) {
        auto owner = Toolkit::Edit(data->owner);
        std::erase(owner->constructions, body);
        Toolkit::Publish(data->owner, owner);
    }
    Require(LX_ENTITY_delete(int(doomed.size()), doomed.data()) == 0, KWM_ERROR_not_live);
}

} // namespace

extern "C" {

KWM_error_t KWM_SESSION_ask_version(int *major, int *minor, int *build)
{
    return Toolkit::Run("KWM_SESSION_ask_version", [&] {
        // All three pointers are tested before the first is written, so a refused call leaves the
        // caller's numbers alone.
        Require(major && minor && build, KWM_ERROR_bad_input);
        *major = 30;
        *minor = 0;
        *build = 4;
        return 0;
    });
}

KWM_error_t KWM_DEBUG_report_start(const char *file_name, const KWM_DEBUG_report_start_o_s *)
{
    return Toolkit::Run("KWM_DEBUG_report_start", [&] {
        // An empty name is refused like a null one, before the journal is touched.
        Require(file_name && *file_name, KWM_ERROR_bad_input);
        Toolkit::JournalStart(file_name);
        return 0;
    });
}

KWM_error_t KWM_DEBUG_report_stop(const KWM_DEBUG_report_stop_o_s *)
{
    return Toolkit::Run("KWM_DEBUG_report_stop", [&] {
        Toolkit::JournalStop();
        return 0;
    });
}

KWM_error_t KWM_REPORT_identify(int *report)
{
    return Toolkit::Run("KWM_REPORT_identify", [&] {
        Require(report != nullptr, KWM_ERROR_bad_input);
        *report = Toolkit::ReportTag();
        return 0;
    });
}

// Releases what a tracking record owns, from the inside out: the arrays of each record, then the
// record array, then the reserved blocks. The struct is zeroed at the end, so a second release
// finds a count of 0 and null pointers instead of freed memory. A null argument is accepted.
KWM_error_t KWM_ENTITY_track_r_f(KWM_ENTITY_track_r_s *tracking)
{
    return Toolkit::Run(nullptr, [&] {
        if (!tracking)
            return 0;
        // The array pointer is part of the loop condition, so a count left beside a null array is
        // not followed.
        for (int i = 0; i < tracking->n_track_records && tracking->track_records; ++i) {
            Toolkit::Free(tracking->track_records[i].sources);
            Toolkit::Free(tracking->track_records[i].products);
            Toolkit::Free(tracking->track_records[i].reserved);
        }
        Toolkit::Free(tracking->track_records);
        Toolkit::Free(tracking->reserved_1);
        Toolkit::Free(tracking->reserved_2);
        *tracking = KWM_ENTITY_track_r_s{};
        return 0;
    });
}

// Answers with a class for whatever tag is given: a dead or unknown tag is not an error but gives
// the null class.
KWM_error_t KWM_ITEM_ask_class(int item, const KWM_options_s *, int *item_class)
{
    return Toolkit::Run("KWM_ITEM_ask_class", [&] {
        Require(item_class != nullptr, KWM_ERROR_bad_input);
        int cls = Toolkit::ClassOf(item);
        // The answer for a live item that no case below claims, such as a body or an attribute
        // definition that was not made through this interface.
        int answer = KWM_CLASS_entity;
        if (cls == 0)
            answer = KWM_CLASS_null;
        else if (cls >= KWM_CLASS_plate && cls <= KWM_CLASS_cref)
            answer = cls;
        else if (cls == LX_CLASS_attdef && Toolkit::Attdefs().count(item))
            answer = KWM_CLASS_attdef;
        *item_class = answer;
        return 0;
    });
}

KWM_error_t KWM_ATTDEF_create(const KWM_ATTDEF_sf_s *d, int *attdef)
{
    return Toolkit::Run("KWM_ATTDEF_create", [&] {
        // The name must have at least one character; the other fields are passed on unchecked, for
        // the kernel to judge.
        Require(d && attdef && d->name && *d->name, KWM_ERROR_bad_input);
        LX_ATTDEF_sf_t sf{d->name, d->attdef_class, d->n_owner_classes, d->owner_classes,
                          d->n_fields, d->field_types, d->field_names, 0};
        int tag = 0;
        int code = LX_ATTDEF_create_2(&sf, &tag);
        Require(code == 0, code == LX_ERROR_already_exists ? KWM_ERROR_not_live : KWM_ERROR_bad_input);
        // Remembering the tag is what makes KWM_ATTDEF_find and KWM_ITEM_ask_class recognise the
        // definition later; without it both would treat it as foreign.
        Toolkit::Attdefs().insert(tag);
        *attdef = tag;
        return 0;
    });
}

// Separates two kinds of miss: a name the kernel does not know is an error, while a name it knows
// but which was not registered by KWM_ATTDEF_create succeeds with tag 0.
KWM_error_t KWM_ATTDEF_find(const char *name, int *attdef)
{
    return Toolkit::Run("KWM_ATTDEF_find", [&] {
        Require(name && attdef, KWM_ERROR_bad_input);
        int tag = 0;
        Require(LX_ATTDEF_find(name, &tag) == 0, KWM_ERROR_bad_input);
        *attdef = Toolkit::Attdefs().count(tag) ? tag : 0;
        return 0;
    });
}

KWM_error_t KWM_ATTRIB_create_empty(int entity, int attdef, const KWM_options_s *, int *attrib)
{
    return Toolkit::Run("KWM_ATTRIB_create_empty", [&] {
        Require(attrib != nullptr, KWM_ERROR_bad_input);
        // Both tags are checked here first, so a dead one is told apart from a live pair that the
        // kernel refuses, which gives the wrong class error below.
        Require(Toolkit::IsLive(entity) && Toolkit::IsLive(attdef), KWM_ERROR_not_live);
        int tag = 0;
        Require(LX_ATTRIB_create_empty(entity, attdef, &tag) == 0, KWM_ERROR_wrong_class);
        *attrib = tag;
        return 0;
    });
}

// Deletes a body with all that hangs on it, or one toolkit item. For an item, every mention of it
// is removed from a working copy of its body's data, the copy is published, and only then is the
// tag killed.
KWM_error_t KWM_ENTITY_delete(int entity, const KWM_options_s *)
{
    return Toolkit::Run("KWM_ENTITY_delete", [&] {
        int cls = Toolkit::ClassOf(entity);
        Require(cls != 0, KWM_ERROR_not_live);
        if (cls == LX_CLASS_body) {
            DeleteBody(entity);
            return 0;
        }
        // The item classes are tested as one range from plate to cref, so a new item class must be
        // numbered inside it to be deletable. Other kernel entities, such as faces, are refused.
        Require(cls >= KWM_CLASS_plate && cls <= KWM_CLASS_cref, KWM_ERROR_wrong_class);
        int body = Toolkit::ItemBody(entity, cls);
        auto data = Toolkit::Edit(body);
        // The tag can be in one of these maps at most, and erasing a missing key does nothing, so
        // the class need not be asked first.
        data->crefs.erase(entity);
        data->features.erase(entity);
        // Plates list their joints by tag, so a deleted joint is taken out of those lists too.
        if (cls == KWM_CLASS_joint)
            for (auto &[tag, p] : data->plates)
                std::erase(p.joints, entity);
        data->joints.erase(entity);
        if (cls == KWM_CLASS_plate) {
            // A plate takes its joints with it. The loop reads the list inside the plate's own
            // entry, so that entry may be erased only after the loop.
            for (int j : data->plates[entity].joints) {
                data->joints.erase(j);
                Toolkit::KillItem(j);
            }
            data->plates.erase(entity);
        }
        Toolkit::Publish(body, data);
        Toolkit::KillItem(entity);
        return 0;
    });
}

// Stores a named reference to a list of entities in the data of one body. The work lies in
// choosing that body, which may be a construction when the list spans two; KWM_ENTITY_ask_crefs
// relies on this choice when it searches.
KWM_error_t KWM_ENTITY_make_cref(int n_entities, const int *entities, int type, int identifier,
                                 const KWM_options_s *, int *cref)
{
    return Toolkit::Run("KWM_ENTITY_make_cref", [&] {
        Require(cref != nullptr, KWM_ERROR_bad_input);
        std::vector<int> list = Toolkit::List(n_entities, entities);
        Require(!list.empty(), KWM_ERROR_bad_input);
        std::vector<int> bodies;
        for (int e : list) {
            Require(Toolkit::IsLive(e), KWM_ERROR_not_live);
            int b = Toolkit::BodyOf(e);
            Require(b != 0, KWM_ERROR_wrong_class);
            // Bodies are collected once each in the order met, so the size of this list is the
            // number of different bodies named.
            if (std::find(bodies.begin(), bodies.end(), b) == bodies.end())
                bodies.push_back(b);
        }
        // One body, or one construction body and its main body: the
        // construction keeps such a reference, as it names the construction.
        int body = bodies.front();
        // With main body 10 and its construction 20, the reference is kept by 20 whichever of them
        // is named first. Two bodies without this tie are refused, even when both are
        // constructions of the same owner.
        if (bodies.size() == 2) {
            if (Toolkit::Data(bodies[0])->owner == bodies[1])
                body = bodies[0];
            else if (Toolkit::Data(bodies[1])->owner == bodies[0])
                body = bodies[1];
            else
                Fail(KWM_ERROR_other_body);
        }
        Require(bodies.size() <= 2, KWM_ERROR_other_body);
        auto data = Toolkit::Edit(body);
        int item = Toolkit::MakeItem(body, KWM_CLASS_cref);
        // The list is kept as given, with its order and repeats, and not per body.
        data->crefs[item] = Cref{identifier, type, list};
        Toolkit::Publish(body, data);
        *cref = item;
        return 0;
    });
}

KWM_error_t KWM_BODY_find_crefs_by_id(int body, int identifier, const KWM_options_s *, int *n_crefs, int **crefs)
{
    return Toolkit::Run("KWM_BODY_find_crefs_by_id", [&] {
        Require(n_crefs && crefs, KWM_ERROR_bad_input);
        Toolkit::RequireBody(body);
        std::vector<int> found;
        // Identifier 0 matches every reference of the body, so a reference created with 0 cannot
        // be asked for alone.
        for (const auto &[tag, c] : Toolkit::Data(body)->crefs)
            if (identifier == 0 || c.identifier == identifier)
                found.push_back(tag);
        // Tags no longer live are dropped before the array and the count are made, so the two
        // agree.
        found = Toolkit::Live(found);
        *crefs = Toolkit::HandOut(found);
        *n_crefs = int(found.size());
        return 0;
    });
}

KWM_error_t KWM_ENTITY_ask_crefs(int entity, const KWM_options_s *, int *n_crefs, int **crefs)
{
    return Toolkit::Run("KWM_ENTITY_ask_crefs", [&] {
        Require(n_crefs && crefs, KWM_ERROR_bad_input);
        Require(Toolkit::IsLive(entity), KWM_ERROR_not_live);
        // References naming a main body's entity may be kept by its constructions.
        int body = Toolkit::BodyOf(entity);
        // The body comes first, then its live constructions. For an entity of a main body, a
        // search of that body alone would miss references that also name a construction.
        std::vector<int> keepers{body};
        for (int c : Toolkit::Live(Toolkit::Data(body)->constructions))
            keepers.push_back(c);
        std::vector<int> found;
        for (int keeper : keepers)
            for (const auto &[tag, c] : Toolkit::Data(keeper)->crefs)
                if (std::find(c.entities.begin(), c.entities.end(), entity) != c.entities.end())
                    found.push_back(tag);
        found = Toolkit::Live(found);
        *crefs = Toolkit::HandOut(found);
        *n_crefs = int(found.size());
        return 0;
    });
}

} // extern "C"

namespace {

// Reads a reference by value for the three questions below; the member pointer tells ReadItem
// which map of the body's data to look in.
Cref CrefOf(int cref)
{
    return ReadItem(cref, KWM_CLASS_cref, &BodyData::crefs);
}

} // namespace

extern "C" {

KWM_error_t KWM_CREF_ask_entities(int cref, const KWM_options_s *, int *n_entities, int **entities)
{
    return Toolkit::Run("KWM_CREF_ask_entities", [&] {
        Require(n_entities && entities, KWM_ERROR_bad_input);
        // Entities deleted since the reference was made are left out, so the count can be lower
        // than at creation, down to 0.
        std::vector<int> list = Toolkit::Live(CrefOf(cref).entities);
        *entities = Toolkit::HandOut(list);
        *n_entities = int(list.size());
        return 0;
    });
}

KWM_error_t KWM_CREF_ask_identifier(int cref, const KWM_options_s *, int *identifier)
{
    return Toolkit::Run("KWM_CREF_ask_identifier", [&] {
        Require(identifier != nullptr, KWM_ERROR_bad_input);
        *identifier = CrefOf(cref).identifier;
        return 0;
    });
}

KWM_error_t KWM_CREF_ask_type(int cref, const KWM_options_s *, int *type)
{
    return Toolkit::Run("KWM_CREF_ask_type", [&] {
        Require(type != nullptr, KWM_ERROR_bad_input);
        *type = CrefOf(cref).type;
        return 0;
    });
}

} // extern "C"
