#include "StateCommit.h"

#include "Body.h"
#include "ClassTree.h"
#include "Journal.h"
#include "Session.h"
#include "StateArrays.h"
#include "StateAttributes.h"
#include "StateCall.h"
#include "StateGroups.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <map>

namespace lxstate {

using lxk::Entity;
using lxk::Journal;
using lxk::Session;
using lxs::EventKind;

namespace {

int g_callbackDepth = 0;

Entity *Any(Tag tag) { return Session::Get().FindAny(tag); }

Attdef *DefOf(const Attribute &a) { return dynamic_cast<Attdef *>(Any(a.attdef)); }

// Live attributes held by an entity's object, dead or alive.
std::vector<Attribute *> AttribsHeld(Tag tag)
{
    Entity *e = Any(tag);
    return e ? AttributesOf(*e, 0) : std::vector<Attribute *>();
}

bool Tracked(int cls)
{
    return cls == LX_CLASS_face || cls == LX_CLASS_edge || cls == LX_CLASS_vertex;
}

} // namespace

bool StateCommit::InCallback() { return g_callbackDepth > 0; }

int &StateCommit::SinkDepth()
{
    static int depth = 0;
    return depth;
}

Attribute &CopyAttribute(const Attribute &from, Entity &owner)
{
    Attdef *def = DefOf(from);
    Require(def != nullptr, LX_ERROR_general);
    Attribute &copy = CreateAttribute(owner, *def);
    copy.fields = from.fields;
    return copy;
}

void StateCommit::ApplyGroups()
{
    std::map<std::pair<Tag, Tag>, Tag> lastPiece; // (group, original) -> last piece placed
    for (const lxs::EntityEvent &ev : m_events) {
        if (ev.kind == EventKind::Split) {
            Entity *orig = Any(ev.entity);
            Entity *piece = Session::Get().Find(ev.other);
            if (!orig || !piece)
                continue;
            for (Tag g : std::vector<Tag>(orig->groups)) {
                auto *group = Session::Get().Find<Group>(g);
                if (!group || std::count(group->members.begin(), group->members.end(), piece->tag))
                    continue;
                // Pieces follow the original in the order they were made.
                Tag &after = lastPiece[{g, orig->tag}];
                if (!after)
                    after = orig->tag;
                Journal::Touch(*group);
                auto at = std::find(group->members.begin(), group->members.end(), after);
                group->members.insert(at == group->members.end() ? at : at + 1, piece->tag);
                after = piece->tag;
                Journal::Append(*piece, piece->groups, group->tag);
            }
        } else if (ev.kind == EventKind::Merged) {
            Entity *lost = Any(ev.other);
            Entity *survivor = Session::Get().Find(ev.entity);
            if (!lost || !survivor)
                continue;
            for (Tag g : std::vector<Tag>(lost->groups)) {
                auto *group = Session::Get().Find<Group>(g);
                if (!group)
                    continue;
                bool held = std::count(group->members.begin(), group->members.end(), survivor->tag) != 0;
                if (held) {
                    RemoveMember(*group, lost->tag);
                } else {
                    Journal::Touch(*group);
                    std::replace(group->members.begin(), group->members.end(), lost->tag, survivor->tag);
                    Journal::TouchAside(*lost);
                    lost->groups.erase(std::remove(lost->groups.begin(), lost->groups.end(), g), lost->groups.end());
                    Journal::Append(*survivor, survivor->groups, g);
                }
            }
        } else if (ev.kind == EventKind::Deleted) {
            Entity *gone = Any(ev.entity);
            if (!gone)
                continue;
            for (Tag g : std::vector<Tag>(gone->groups))
                if (auto *group = Session::Get().Find<Group>(g))
                    RemoveMember(*group, gone->tag);
        }
    }
}

void StateCommit::ApplyAttributes()
{
    auto flagged = [](const Attdef *d, LX_LOGICAL_t LX_ATTDEF_callback_flags_t::*flag, LX_ATTDEF_cb_f_t fn) {
        return d && d->registered && d->flags.*flag && fn;
    };
    for (const lxs::EntityEvent &ev : m_events) {
        switch (ev.kind) {
        case EventKind::Split:
        case EventKind::Copied: {
            Entity *to = Session::Get().Find(ev.other);
            if (!to)
                break;
            bool split = ev.kind == EventKind::Split;
            for (Attribute *a : AttribsHeld(ev.entity)) {
                Attdef *d = DefOf(*a);
                Attribute &copy = CopyAttribute(*a, *to);
                LX_ATTDEF_cb_f_t fn = d ? (split ? d->callbacks.split_fn : d->callbacks.copy_fn) : nullptr;
                if (flagged(d, split ? &LX_ATTDEF_callback_flags_t::split : &LX_ATTDEF_callback_flags_t::copy, fn))
                    m_calls.push_back({fn, ev.entity, a->tag, d->tag, ev.other, copy.tag});
            }
            break;
        }
        case EventKind::Merged: {
            // Each definition carried by either side hears the merge once.
            std::vector<Attdef *> defs;
            for (Tag side : {ev.entity, ev.other})
                for (Attribute *a : AttribsHeld(side))
                    if (Attdef *d = DefOf(*a); d && std::find(defs.begin(), defs.end(), d) == defs.end())
                        defs.push_back(d);
            for (Attdef *d : defs)
                if (flagged(d, &LX_ATTDEF_callback_flags_t::merge, d->callbacks.merge_fn))
                    m_calls.push_back({d->callbacks.merge_fn, ev.entity, 0, d->tag, ev.other, 0});
            for (Attribute *a : AttribsHeld(ev.other))
                KillAttribute(*a);
            break;
        }
        case EventKind::Deleted:
            for (Attribute *a : AttribsHeld(ev.entity)) {
                Attdef *d = DefOf(*a);
                if (flagged(d, &LX_ATTDEF_callback_flags_t::delete_, d ? d->callbacks.delete_fn : nullptr))
                    m_calls.push_back({d->callbacks.delete_fn, ev.entity, a->tag, d->tag, 0, 0});
                KillAttribute(*a);
            }
            break;
        default:
            break;
        }
    }
}

void StateCommit::ApplyPayloads()
{
    std::map<Tag, std::vector<lxs::EntityEvent>> byBody;
    // Copies reach the payload through its OnCopy instead. A body without a payload hears
    // nothing: its events are not gathered (asked once for each run of one body's events).
    Tag last = 0;
    std::vector<lxs::EntityEvent> *into = nullptr;
    for (const lxs::EntityEvent &ev : m_events) {
        if (ev.kind == EventKind::Copied)
            continue;
        Tag body = OwningBody(ev.entity);
        if (!body)
            continue;
        if (body != last) {
            last = body;
            auto *b = Session::Get().Find<lxk::Body>(body);
            into = b && b->payload ? &byBody[body] : nullptr;
        }
        if (into)
            into->push_back(ev);
    }
    for (auto &[tag, events] : byBody) {
        auto *body = Session::Get().Find<lxk::Body>(tag);
        if (!body || !body->payload)
            continue;
        if (auto next = body->payload->OnEntityEvents(events))
            Journal::SetField(*body, body->payload, next);
    }
}

void StateCommit::RunCallbacks()
{
    ++g_callbackDepth;
    try {
        for (const PendingCallback &c : m_calls)
            c.fn(c.entity, c.attrib, c.attdef, c.other, c.otherAttrib, nullptr);
    } catch (...) {
        --g_callbackDepth;
        throw;
    }
    --g_callbackDepth;
    m_calls.clear();
}

void StateCommit::Track(LX_TOPOL_track_r_s &out) const
{
    struct Record {
        int track;
        std::vector<int> originals, products;
    };
    std::vector<Record> records;
    std::map<std::pair<int, Tag>, size_t> grouped; // (kind, key entity) -> record
    auto record = [&](int track, Tag key) -> Record & {
        auto [it, fresh] = grouped.emplace(std::make_pair(track, key), records.size());
        if (fresh)
            records.push_back({track, {}, {}});
        return records[it->second];
    };
    auto cls = [](Tag t) {
        Entity *e = Any(t);
        return e ? e->cls : 0;
    };
    for (const lxs::EntityEvent &ev : m_events) {
        Tag subject = ev.kind == EventKind::Merged ? ev.other : ev.entity;
        if (!Tracked(cls(subject)) && !(ev.kind == EventKind::Created && Tracked(cls(ev.entity))))
            continue;
        switch (ev.kind) {
        case EventKind::Deleted:
            record(LX_TOPOL_track_delete_c, ev.entity).originals.push_back(ev.entity);
            break;
        case EventKind::Merged: {
            Record &r = record(LX_TOPOL_track_merge_c, ev.entity);
            if (r.originals.empty()) {
                r.originals.push_back(ev.entity);
                r.products.push_back(ev.entity);
            }
            r.originals.push_back(ev.other);
            break;
        }
        case EventKind::Split: {
            Record &r = record(LX_TOPOL_track_split_c, ev.entity);
            if (r.originals.empty()) {
                r.originals.push_back(ev.entity);
                r.products.push_back(ev.entity);
            }
            r.products.push_back(ev.other);
            break;
        }
        case EventKind::Created: {
            Record &r = record(LX_TOPOL_track_create_c, ev.entity);
            if (ev.other)
                r.originals.push_back(ev.other);
            if (r.products.empty())
                r.products.push_back(ev.entity);
            break;
        }
        case EventKind::Copied: {
            Record &r = record(LX_TOPOL_track_create_c, ev.other);
            r.originals.push_back(ev.entity);
            r.products.push_back(ev.other);
            break;
        }
        default:
            break;
        }
    }
    std::vector<int> pool1, pool2, pool3;
    for (const Record &r : records) {
        pool1.insert(pool1.end(), r.originals.begin(), r.originals.end());
        for (int t : r.originals)
            pool2.push_back(cls(t));
        pool3.insert(pool3.end(), r.products.begin(), r.products.end());
    }
    LX_TOPOL_track_r_s t{};
    try {
        t.pool_1 = HandOut(pool1);
        t.pool_2 = HandOut(pool2);
        t.pool_3 = HandOut(pool3);
        t.track_records = AllocArray<LX_TOPOL_track_record_r_s>(records.size());
        t.n_track_records = int(records.size());
    } catch (...) {
        LX_TOPOL_track_r_f(&t);
        throw;
    }
    size_t o = 0, p = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const Record &r = records[i];
        LX_TOPOL_track_record_r_s &rec = t.track_records[i];
        rec.track = r.track;
        rec.n_originals = int(r.originals.size());
        rec.originals = r.originals.empty() ? nullptr : t.pool_1 + o;
        rec.original_classes = r.originals.empty() ? nullptr : t.pool_2 + o;
        rec.n_products = int(r.products.size());
        rec.products = r.products.empty() ? nullptr : t.pool_3 + p;
        o += r.originals.size();
        p += r.products.size();
    }
    out = t;
}

// Entities an operation killed without an event of their own (geometry left
// without users) take their attributes with them and leave their groups.
void StateCommit::SweepDead()
{
    Session &s = Session::Get();
    if (m_quietListed) {
        for (Tag t : m_quiet) {
            Entity *dead = Any(t);
            if (!dead || dead->alive)
                continue;
            for (Attribute *a : AttribsHeld(t))
                KillAttribute(*a);
            for (Tag g : std::vector<Tag>(dead->groups))
                if (auto *group = s.Find<Group>(g))
                    RemoveMember(*group, t);
        }
        return;
    }
    for (Entity *e : s.Attributes()) {
        auto *a = static_cast<Attribute *>(e);
        Entity *owner = s.FindAny(a->attOwner);
        if (!owner || !owner->alive)
            KillAttribute(*a);
    }
    for (Entity *e : s.Select([](const Entity &e) { return dynamic_cast<const Group *>(&e) != nullptr; })) {
        auto *g = static_cast<Group *>(e);
        for (Tag m : std::vector<Tag>(g->members))
            if (!s.Find(m))
                RemoveMember(*g, m);
    }
}

void StateCommit::Finish(LX_TOPOL_track_r_s *tracking)
{
    ApplyGroups();
    ApplyAttributes();
    ApplyPayloads();
    SweepDead();
    if (tracking)
        Track(*tracking);
    RunCallbacks();
}

} // namespace lxstate
