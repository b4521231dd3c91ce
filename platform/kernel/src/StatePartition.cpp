// LX_ calls of partitions, the partition of an entity, the session's parts and
// its current partition.
#include "Journal.h"
#include "Session.h"
#include "StateCall.h"
#include "StateJournal.h"

#include "ClassTree.h"

#include <lithocore/lx_tokens.h>

using namespace lxstate;
using lxk::Entity;
using lxk::Partition;
using lxk::Pmark;
using lxk::Session;

extern "C" {

LX_ERROR_t LX_PARTITION_create_empty(LX_TAG_t *partition)
{
    return Call("LX_PARTITION_create_empty", [&] {
        Require(partition != nullptr, LX_ERROR_bad_argument);
        auto p = std::make_unique<Partition>();
        p->cls = LX_CLASS_partition;
        Entity &e = lxk::Journal::Create(std::move(p));
        // A partition is a member of itself: its partition field holds its own tag. The emptiness
        // test in LX_PARTITION_delete has to allow for this.
        e.partition = e.tag;
        *partition = e.tag;
        return 0;
    });
}

// Deletes a partition, refusing one that still has members unless delete_non_empty is set. Null
// options stand for the defaults. The checks come before ClearPartition, so a refused call removes
// nothing.
LX_ERROR_t LX_PARTITION_delete(LX_TAG_t partition, const LX_PARTITION_delete_o_t *options)
{
    return Call("LX_PARTITION_delete", [&] {
        LX_PARTITION_delete_o_t defaults;
        const LX_PARTITION_delete_o_t &o = options ? *options : defaults;
        Require(o.o_t_version == 1 && o.delete_non_empty <= 1, LX_ERROR_bad_option);
        Session &s = Session::Get();
        Partition &p = StateJournal::LivePartition(partition);
        // The initial partition has to stay, because currentPartition falls back to it below.
        Require(p.tag != s.initialPartition, LX_ERROR_not_allowed);
        if (!o.delete_non_empty) {
            // The partition's own entity carries the same partition tag as its members, so it is
            // left out; otherwise a newly created partition would not count as empty.
            bool empty = s.Select([&](const Entity &e) { return e.partition == p.tag && e.tag != p.tag; }).empty();
            Require(empty, LX_ERROR_not_allowed);
        }
        // The contents are cleared first, while the partition itself has not yet been killed.
        StateJournal::ClearPartition(p);
        lxk::Journal::Kill(p);
        // Without this step, deleting the current partition would leave currentPartition naming a
        // killed entity.
        if (s.currentPartition == p.tag)
            s.currentPartition = s.initialPartition;
        return 0;
    });
}

LX_ERROR_t LX_PARTITION_set_current(LX_TAG_t partition)
{
    return Call("LX_PARTITION_set_current", [&] {
        // LivePartition checks the tag before the assignment, so a refused tag leaves the current
        // partition as it was.
        Session::Get().currentPartition = StateJournal::LivePartition(partition).tag;
        return 0;
    });
}

LX_ERROR_t LX_PARTITION_ask_pmark(LX_TAG_t partition, LX_TAG_t *pmark, LX_LOGICAL_t *unchanged)
{
    return Call("LX_PARTITION_ask_pmark", [&] {
        Require(pmark != nullptr, LX_ERROR_bad_argument);
        Partition &p = StateJournal::LivePartition(partition);
        // A partition without state, or whose state has no current mark, answers 0. In that case
        // unchanged is 0 too, and Unchanged is not called. The caller may pass null for unchanged,
        // but not for pmark.
        Tag current = p.state ? p.state->current : 0;
        if (unchanged)
            *unchanged = current && StateJournal::Unchanged(p) ? 1 : 0;
        *pmark = current;
        return 0;
    });
}

LX_ERROR_t LX_PARTITION_ask_geoms(LX_TAG_t partition, int *n, LX_TAG_t **geoms)
{
    return Call("LX_PARTITION_ask_geoms", [&] {
        Require(n != nullptr && geoms != nullptr, LX_ERROR_bad_argument);
        Partition &p = StateJournal::LivePartition(partition);
        std::vector<Tag> out;
        // Picks curves, surfaces and points, subclasses included, that lie in this partition and
        // have owner 0. Geometry that belongs to another entity is left out.
        for (Entity *e : Session::Get().Select([&](const Entity &e) {
                 return e.partition == p.tag && e.owner == 0 &&
                        (lxk::ClassTree::IsSubclass(e.cls, LX_CLASS_curve) ||
                         lxk::ClassTree::IsSubclass(e.cls, LX_CLASS_surf) ||
                         lxk::ClassTree::IsSubclass(e.cls, LX_CLASS_point));
             }))
            out.push_back(e->tag);
        HandOut(out, n, geoms);
        return 0;
    });
}

LX_ERROR_t LX_ENTITY_ask_partition(LX_TAG_t entity, LX_TAG_t *partition)
{
    return Call("LX_ENTITY_ask_partition", [&] {
        Require(partition != nullptr, LX_ERROR_bad_argument);
        Entity *e = Session::Get().Find(entity);
        Require(e != nullptr, LX_ERROR_not_entity);
        // A mark answers with markPartition and a partition with its own tag; other entities
        // answer with their partition field. An answer of 0 means the entity has no partition and
        // is reported as LX_ERROR_wrong_class.
        Tag answer = e->partition;
        if (auto *m = dynamic_cast<Pmark *>(e))
            answer = m->markPartition;
        else if (e->cls == LX_CLASS_partition)
            answer = e->tag;
        Require(answer != 0, LX_ERROR_wrong_class);
        *partition = answer;
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_parts(int *n, LX_TAG_t **parts)
{
    return Call("LX_SESSION_ask_parts", [&] {
        Require(n != nullptr && parts != nullptr, LX_ERROR_bad_argument);
        std::vector<Tag> out;
        // The test looks at the class alone, so a body counts whatever partition it is in, not
        // just the current one.
        for (Entity *e : Session::Get().Select([](const Entity &e) { return e.cls == LX_CLASS_body; }))
            out.push_back(e->tag);
        HandOut(out, n, parts);
        return 0;
    });
}

LX_ERROR_t LX_SESSION_ask_curr_partition(LX_TAG_t *partition)
{
    return Call("LX_SESSION_ask_curr_partition", [&] {
        Require(partition != nullptr, LX_ERROR_bad_argument);
        *partition = Session::Get().currentPartition;
        return 0;
    });
}

} // extern "C"
