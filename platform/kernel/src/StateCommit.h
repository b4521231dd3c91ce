// The end of every change of bodies: the events of an operation (entities
// created, modified, split, merged, deleted, copied) are applied to groups and
// toolkit items, attributes and toolkit payloads, then the switched-on attribute
// callbacks run in event order, and the events become tracking records.
#pragma once

#include "StateEntities.h"

#include <lithocore/lx_state.h>
#include <lithocore/lx_state_toolkit.h>

#include <vector>

namespace lxstate {

class StateCommit {
public:
    void Created(Tag entity, Tag origin = 0) { Add(lxs::EventKind::Created, entity, origin); }
    void Modified(Tag entity) { Add(lxs::EventKind::Modified, entity, 0); }
    // The original kept its tag; the piece is new.
    void Split(Tag original, Tag piece) { Add(lxs::EventKind::Split, original, piece); }
    // The lost entity is dead already; the survivor keeps its tag.
    void Merged(Tag survivor, Tag lost) { Add(lxs::EventKind::Merged, survivor, lost); }
    // The entity is dead already (its object stays for its attributes and groups).
    void Deleted(Tag entity) { Add(lxs::EventKind::Deleted, entity, 0); }
    void Copied(Tag source, Tag copy) { Add(lxs::EventKind::Copied, source, copy); }

    // The operation names every entity it killed without an event of its own
    // (geometry left unused): only those are swept, not the whole session.
    void KilledQuietly(std::vector<Tag> killed)
    {
        m_quiet = std::move(killed);
        m_quietListed = true;
    }
    // Room for n more events (an operation that knows how many it will tell).
    void Reserve(size_t n) { m_events.reserve(m_events.size() + n); }
    bool Empty() const { return m_events.empty(); }
    const std::vector<lxs::EntityEvent> &Events() const { return m_events; }

    // Applies the events; with a tracking record asked for, fills it.
    void Finish(LX_TOPOL_track_r_s *tracking = nullptr);

    // True while attribute callbacks run: modifying calls then fail with 17.
    static bool InCallback();
    // Sinks of rebuilds alive now (see StateTrackingSink).
    static int &SinkDepth();

private:
    void Add(lxs::EventKind kind, Tag entity, Tag other) { m_events.push_back({kind, entity, other}); }
    void ApplyGroups();
    void ApplyAttributes();
    void ApplyPayloads();
    void SweepDead();
    void RunCallbacks();
    void Track(LX_TOPOL_track_r_s &tracking) const;

    struct PendingCallback {
        LX_ATTDEF_cb_f_t fn;
        Tag entity, attrib, attdef, other, otherAttrib;
    };

    std::vector<lxs::EntityEvent> m_events;
    std::vector<PendingCallback> m_calls;
    std::vector<Tag> m_quiet;
    bool m_quietListed = false;
};

// Copies an attribute to a new owner, field by field (pointer fields too).
Attribute &CopyAttribute(const Attribute &from, lxk::Entity &owner);

} // namespace lxstate
