#include "StateJournal.h"

#include "Body.h"
#include "ClassTree.h"
#include "Journal.h"
#include "KernelError.h"
#include "Session.h"
#include "StateCall.h"
#include "StateCommit.h"
#include "StateDebugReport.h"
#include "StateEntities.h"
#include "StatePartFile.h"
#include "StateSettings.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>
#include <typeinfo>

namespace lxstate {

using lxk::Entity;
using lxk::Image;
using lxk::Partition;
using lxk::PartitionState;
using lxk::Pmark;
using lxk::Session;

namespace {

// Alive in the partition (a moved entity's images name the partition it was in).
bool Exists(const Entity *e, Tag partition)
{
    return e && e->alive && (!partition || !e->partition || e->partition == partition);
}

// A mark's after-image that is still the live entity becomes a copy of it (asked before the
// entity changes or is put back): the mark then keeps the value it had when made. Answers the
// copy when the current mark held it (the image a first touch shares), else null.
const Image *Settle(PartitionState &st, Tag tag)
{
    const Tag held = st.live[tag];
    if (!held)
        return nullptr;
    const Image *copy = nullptr;
    Session &s = Session::Get();
    if (auto *mark = s.Find<Pmark>(held); mark && mark->delta) {
        auto at = mark->delta->find(tag);
        const Entity *now = s.FindAny(tag);
        if (at != mark->delta->end() && now && at->second.after.get() == now) {
            at->second.after = now->Share();
            if (held == st.current)
                copy = &at->second.after;
        }
    }
    st.live.Clear(tag);
    return copy;
}

// The same for the entity in the partition it lives in.
void SettleAtHome(const Entity &e)
{
    if (!e.partition)
        return;
    if (auto *home = Session::Get().Find<Partition>(e.partition); home && home->state)
        Settle(*home->state, e.tag);
}

// The mark's live after-images made copies (its children take them over).
void SettleLive(PartitionState &st, const Pmark &mark)
{
    if (!mark.delta)
        return;
    for (const auto &[tag, pair] : *mark.delta)
        if (st.live[tag] == mark.tag)
            Settle(st, tag);
}

// The pending before-images in ascending tag order, into out (a block kept by the caller from
// mark to mark: a step's thousands of images then take no block of their own each time).
void InOrder(const lxk::ImageTable &pending, std::vector<std::pair<Tag, const Image *>> &out)
{
    out.clear();
    out.reserve(pending.size());
    pending.Walk([&](Tag tag, const Image &before) { out.emplace_back(tag, &before); });
    std::sort(out.begin(), out.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
}

// Records the first before-image of every entity touched since the current pmark.
class Recorder : public lxk::JournalRecorder {
public:
    void Created(Entity &e) override { Note(e, true); }
    void Killing(Entity &e) override { Note(e, false); }
    void Changing(Entity &e) override { Note(e, false); }
    // Both journals keep the value before the move: the source as a change, the
    // target as the entity's state elsewhere (not alive in it).
    void Moving(Entity &e, Tag to) override
    {
        Note(e, false);
        Note(e, false, to);
    }
    // Made since its partition's current mark: its pending entry (no image) goes with it, as a
    // mark or a roll would drop it, so that a session without marks keeps no entry a death.
    void Releasing(Entity &e) override
    {
        Session &s = Session::Get();
        auto *home = e.partition ? s.Find<Partition>(e.partition) : nullptr;
        if (!home || !home->state)
            return;
        const Image *before = home->state->pending.find(e.tag);
        if (before && !*before)
            home->state->pending.erase(e.tag);
    }

private:
    static void Note(Entity &e, bool created, Tag in = 0)
    {
        // Callbacks may ask, never change.
        if (StateCommit::InCallback()) {
            if (created) {
                e.alive = false;
                Session::Get().Died(e.tag);
            }
            Fail(LX_ERROR_reentrant);
        }
        Session &s = Session::Get();
        if (StateJournal::IsSessionLevel(e.cls))
            return;
        // (SettleAtHome, with the home partition kept for the journal below)
        Partition *home = e.partition ? s.Find<Partition>(e.partition) : nullptr;
        const Image *settled = home && home->state ? Settle(*home->state, e.tag) : nullptr;
        Tag partition = in ? in : e.partition;
        if (!s.rollbackOn || !partition)
            return;
        auto *p = in ? s.Find<Partition>(partition) : home;
        if (!p)
            return;
        PartitionState &st = StateJournal::StateOf(*p);
        auto [at, fresh] = st.pending.try_emplace(e.tag);
        if (!fresh || created)
            return;
        Image &image = *at;
        // Unchanged since the current pmark (the same stamp): its value there is shared (the
        // copy just settled from it, when there is one: the same entry the search finds).
        if (settled && !in) {
            image = *settled;
            return;
        }
        if (const Pmark *mark = st.current ? s.Find<Pmark>(st.current) : nullptr; mark && mark->delta) {
            auto was = mark->delta->find(e.tag);
            if (was != mark->delta->end() && was->second.after && was->second.after->changeCount == e.changeCount) {
                image = was->second.after;
                return;
            }
        }
        image = e.Share();
    }
};

class Listener : public lxk::SessionListener {
public:
    Listener() { Session::AddListener(this); }
    void Started(const LX_SESSION_start_o_t &) override
    {
        StateSettings::Get().Reset();
        Session::Get().SetRecorder(&m_recorder);
    }
    void Stopping() override
    {
        StateDebugReport::Get().Abandon();
        Session::Get().SetRecorder(nullptr);
    }

private:
    Recorder m_recorder;
};

Listener g_listener;

// One step of a roll: an entity goes from one value to another.
struct Step {
    const Entity *from;
    const Entity *to;
};

// Per entity, its value at the first step and at the last step of a roll: the steps in the
// order added, folded per tag in ascending tag order when the lists are asked (one block,
// not a node per entity).
class NetEffect {
public:
    // (the steps' block kept from effect to effect: a step's mark lists thousands)
    explicit NetEffect(Tag partition) : m_partition(partition) { m_steps.swap(Spare()); }
    NetEffect(NetEffect &&) = default;
    NetEffect &operator=(NetEffect &&) = delete;
    ~NetEffect()
    {
        if (m_steps.capacity() <= Spare().capacity())
            return;
        m_steps.clear();
        m_steps.swap(Spare());
    }

    void Reserve(size_t n) { m_steps.reserve(n); }
    void Add(Tag tag, const Entity *from, const Entity *to) { m_steps.push_back({tag, Step{from, to}}); }

    NetLists Lists()
    {
        Fold();
        NetLists out;
        std::vector<Tag> owners; // (of the listed attributes and groups, gathered on the way)
        for (const auto &[tag, step] : m_steps) {
            bool before = Exists(step.from, m_partition), after = Exists(step.to, m_partition);
            if (!before && after)
                out.created.push_back(tag);
            else if (before && !after)
                out.deleted.push_back(tag);
            else if (before && after && !Same(*step.from, *step.to))
                out.modified.push_back(tag);
            else
                continue;
            OwnersHeld(step, owners);
        }
        out.attribOwners = AttribOwners(out, owners);
        return out;
    }

private:
    using Entry = std::pair<Tag, Step>;

    // One entry per tag: its first step's value before and its last step's value after.
    void Fold()
    {
        auto byTag = [](const Entry &a, const Entry &b) { return a.first < b.first; };
        if (!std::is_sorted(m_steps.begin(), m_steps.end(), byTag))
            std::stable_sort(m_steps.begin(), m_steps.end(), byTag);
        size_t kept = 0;
        for (size_t i = 0; i < m_steps.size(); ++i) {
            if (kept > 0 && m_steps[kept - 1].first == m_steps[i].first)
                m_steps[kept - 1].second.to = m_steps[i].second.to;
            else
                m_steps[kept++] = m_steps[i];
        }
        m_steps.resize(kept);
    }

    const Step *Find(Tag tag) const
    {
        auto at = std::lower_bound(m_steps.begin(), m_steps.end(), tag,
                                   [](const Entry &e, Tag t) { return e.first < t; });
        return at != m_steps.end() && at->first == tag ? &at->second : nullptr;
    }

    // Equal stamps mean one value; else the values are compared, so that a change
    // and its reversal cancel.
    static bool Same(const Entity &a, const Entity &b)
    {
        if (a.changeCount == b.changeCount)
            return true;
        return SameValue(a, b);
    }

    // The owners an attribute or group at either end of a listed step names.
    static void OwnersHeld(const Step &step, std::vector<Tag> &owners)
    {
        for (const Entity *e : {step.from, step.to}) {
            // (leaf classes: a type test, not a cast)
            if (!e)
                continue;
            if (typeid(*e) == typeid(Attribute))
                owners.push_back(static_cast<const Attribute *>(e)->attOwner);
            else if (typeid(*e) == typeid(Group)) {
                const auto *g = static_cast<const Group *>(e);
                owners.insert(owners.end(), g->members.begin(), g->members.end());
            }
        }
    }

    // Owners alive at both ends whose attributes or group memberships changed (owners: those
    // the listed steps name, in any order).
    std::vector<Tag> AttribOwners(const NetLists &lists, std::vector<Tag> &owners) const
    {
        std::sort(owners.begin(), owners.end());
        owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
        std::vector<Tag> out;
        for (Tag o : owners) {
            const Step *step = Find(o);
            bool both = !step ? Session::Get().Find(o) != nullptr
                              : Exists(step->from, m_partition) && Exists(step->to, m_partition);
            if (both && !std::binary_search(lists.modified.begin(), lists.modified.end(), o))
                out.push_back(o);
        }
        return out;
    }

    // (never destroyed: an effect made at exit still finds it)
    static std::vector<Entry> &Spare()
    {
        static auto *spare = new std::vector<Entry>();
        return *spare;
    }

    Tag m_partition;
    std::vector<Entry> m_steps;
};

// The pmark path from a to b: the nodes to undo (a up to the common ancestor,
// excluded) and the nodes to redo (from below the ancestor down to b).
void Path(Tag a, Tag b, std::vector<Pmark *> &up, std::vector<Pmark *> &down)
{
    Session &s = Session::Get();
    auto chain = [&](Tag t) {
        std::vector<Tag> out;
        while (t) {
            out.push_back(t);
            auto *p = s.Find<Pmark>(t);
            t = p ? p->parent : 0;
        }
        return out;
    };
    std::vector<Tag> ca = chain(a), cb = chain(b);
    // Common ancestor: the first of a's chain that is in b's chain (0 = root).
    Tag common = 0;
    for (Tag t : ca)
        if (std::find(cb.begin(), cb.end(), t) != cb.end()) {
            common = t;
            break;
        }
    for (Tag t : ca) {
        if (t == common)
            break;
        up.push_back(s.Find<Pmark>(t));
    }
    for (Tag t : cb) {
        if (t == common)
            break;
        down.push_back(s.Find<Pmark>(t));
    }
    std::reverse(down.begin(), down.end());
}

// Collects the steps of a roll of the partition to the pmark.
NetEffect Effect(PartitionState &st, const Pmark &target, std::vector<Pmark *> &up, std::vector<Pmark *> &down)
{
    Session &s = Session::Get();
    NetEffect effect(target.markPartition);
    st.pending.Walk([&](Tag tag, const Image &before) { effect.Add(tag, s.FindAny(tag), before.get()); });
    Path(st.current, target.tag, up, down);
    for (Pmark *p : up)
        for (const auto &[tag, pair] : *p->delta)
            effect.Add(tag, pair.after.get(), pair.before.get());
    for (Pmark *p : down)
        for (const auto &[tag, pair] : *p->delta)
            effect.Add(tag, pair.before.get(), pair.after.get());
    return effect;
}

// Puts an entity of the partition back to a value (null: it did not exist). An
// entity moved away is only restored when it lives here now or the value puts it
// here, so that one tag is never alive in two partitions and undoing a move on
// either side takes the entity back where it was.
void Restore(Tag partition, Tag tag, const Entity *value)
{
    Session &s = Session::Get();
    Entity *e = s.FindAny(tag);
    if (!e) {
        // A freed object comes back from the image alone (every image is a whole value).
        if (!value || !value->alive)
            return;
        Entity &back = s.Revive(value->Clone());
        lxk::Journal::Restamp(back);
        s.Reshaped(back);
        return;
    }
    auto here = [&](const Entity *x) { return x && x->alive && x->partition == partition; };
    if (e->alive && !here(e) && !here(value))
        return;
    // A mark of the partition it lives in may hold it live.
    SettleAtHome(*e);
    // Its owner before and after may differ: both shapes change.
    Session::Get().Reshaped(*e);
    if (value)
        e->Assign(*value);
    else
        e->alive = false;
    lxk::Journal::Restamp(*e);
    Session::Get().Reshaped(*e);
    if (!e->alive)
        s.Died(tag);
}

// The shape ticks of the partition's bodies, alive now.
std::vector<std::pair<Tag, std::uint64_t>> ShapeTicksIn(Tag partition)
{
    Session &s = Session::Get();
    std::vector<std::pair<Tag, std::uint64_t>> out;
    for (const auto &[body, tick] : s.ShapeTicks())
        if (const Entity *b = s.Find(body); b && b->partition == partition)
            out.emplace_back(body, tick);
    return out;
}

// The next identifiers of the partition's bodies, alive now.
std::vector<std::pair<Tag, int>> NextIdentifiersIn(Tag partition)
{
    Session &s = Session::Get();
    std::vector<std::pair<Tag, int>> out;
    for (const auto &[body, tick] : s.ShapeTicks())
        if (const auto *b = s.Find<lxk::Body>(body); b && b->partition == partition)
            out.emplace_back(body, b->nextIdentifier);
    return out;
}

NetLists Finish(NetEffect effect) { return effect.Lists(); }

// A delta composed of a first and then a second: an entity in both goes from the first's
// before-image to the second's after-image.
std::shared_ptr<lxk::Delta> Compose(const lxk::Delta &first, const lxk::Delta &second)
{
    auto out = std::make_shared<lxk::Delta>();
    out->reserve(first.size() + second.size());
    auto a = first.begin(), b = second.begin();
    while (a != first.end() || b != second.end()) {
        if (b == second.end() || (a != first.end() && a->first < b->first))
            out->Append(a->first, a->second), ++a;
        else if (a == first.end() || b->first < a->first)
            out->Append(b->first, b->second), ++b;
        else {
            out->Append(a->first, lxk::ImagePair{a->second.before, b->second.after});
            ++a, ++b;
        }
    }
    return out;
}

} // namespace

bool StateJournal::IsSessionLevel(int cls)
{
    return cls == LX_CLASS_pmark || cls == LX_CLASS_partition || cls == LX_CLASS_attdef ||
           cls == LX_CLASS_kwm_attdef || cls == LX_CLASS_report;
}

PartitionState &StateJournal::StateOf(Partition &partition)
{
    if (!partition.state)
        partition.state = std::make_shared<PartitionState>();
    return *partition.state;
}

Partition &StateJournal::LivePartition(Tag tag)
{
    return LiveAs<Partition>(tag);
}

Tag StateJournal::MakePmark(Tag partitionTag, NetLists *lists)
{
    Session &s = Session::Get();
    Partition &partition = LivePartition(partitionTag);
    Require(s.rollbackOn, LX_ERROR_rollback_off);
    PartitionState &st = StateOf(partition);

    auto delta = std::make_shared<lxk::Delta>();
    delta->reserve(st.pending.size());
    // (blocks kept from mark to mark; nothing below makes a mark)
    static std::vector<std::pair<Tag, const Image *>> order;
    static std::vector<Tag> live; // after-images that are the live entities, until they change
    static std::vector<Tag> released;
    live.clear();
    released.clear();
    InOrder(st.pending, order);
    for (const auto &[tag, image] : order) {
        const Image &before = *image;
        Entity *now = s.FindAny(tag);
        // Made and killed since the last mark: no roll can ever need it again.
        if (!before && (!now || !now->alive)) {
            s.Release(tag);
            released.push_back(tag);
            continue;
        }
        Image after;
        if (now && now->alive && now->partition == partition.tag) {
            Settle(st, tag); // (a mark that still holds it live keeps a copy)
            after = Image(Image(), now);
            live.push_back(tag);
        } else if (now) {
            after = now->Share();
        }
        delta->Append(tag, lxk::ImagePair{before, std::move(after)});
    }
    if (lists) {
        NetEffect effect(partition.tag);
        effect.Reserve(delta->size());
        for (const auto &[tag, pair] : *delta)
            effect.Add(tag, pair.before.get(), pair.after.get());
        *lists = effect.Lists();
    }

    auto mark = std::make_unique<Pmark>();
    mark->cls = LX_CLASS_pmark;
    mark->markPartition = partition.tag;
    mark->parent = st.current;
    mark->delta = delta;
    mark->shapeTicks = ShapeTicksIn(partition.tag);
    mark->nextIdentifiers = NextIdentifiersIn(partition.tag);
    Entity &e = lxk::Journal::Create(std::move(mark), partition.tag);
    e.partition = 0;
    if (auto *parent = s.Find<Pmark>(st.current))
        parent->children.push_back(e.tag);
    else
        st.roots.push_back(e.tag);
    st.current = e.tag;
    for (Tag tag : released)
        st.pending.erase(tag);
    // (the two blocks trade places: neither is freed a step)
    st.madePending.swap(st.pending);
    st.pending.clear();
    st.madeFrom = e.tag;
    st.madeFromDelta = delta.get();
    for (Tag tag : live)
        st.live.Set(tag, e.tag);
    return e.tag;
}

void StateJournal::Goto(Pmark &target, NetLists *lists)
{
    // Restores bypass the journal's primitives, so the callback guard is checked here.
    Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
    Partition &partition = LivePartition(target.markPartition);
    PartitionState &st = StateOf(partition);
    // Restores bypass the recorder: each settles the entity it overwrites first (an image
    // is only ever read for its own entity), so what the roll leaves alone stays shared.
    std::vector<Pmark *> up, down;
    if (lists)
        *lists = Finish(Effect(st, target, up, down));
    else
        Path(st.current, target.tag, up, down);

    // Pending entries and undone deltas restore before-images; redone ones after-images.
    lxk::ImageTable pending;
    pending.swap(st.pending);
    static std::vector<std::pair<Tag, const Image *>> ordered; // (kept from roll to roll)
    InOrder(pending, ordered);
    for (const auto &[tag, before] : ordered)
        Restore(partition.tag, tag, before->get());
    // Entities made since the current mark are newer than every delta: none needs them.
    for (const auto &[tag, before] : ordered)
        if (!*before)
            Session::Get().Release(tag);
    for (Pmark *p : up)
        for (const auto &[tag, pair] : *p->delta)
            Restore(partition.tag, tag, pair.before.get());
    for (Pmark *p : down)
        for (const auto &[tag, pair] : *p->delta)
            Restore(partition.tag, tag, pair.after.get());
    // (restores journal nothing: the block goes back for the next images)
    pending.clear();
    st.pending.swap(pending);
    st.current = target.tag;
    // The partition is as it was when the mark was made: so is each body's shape.
    Session &s = Session::Get();
    for (const auto &[body, tick] : target.shapeTicks)
        if (const Entity *b = s.Find(body); b && b->partition == partition.tag)
            s.SetShapeTick(body, tick);
    for (const auto &[body, next] : target.nextIdentifiers)
        if (auto *b = s.Find<lxk::Body>(body); b && b->partition == partition.tag)
            b->nextIdentifier = next;
}

NetLists StateJournal::AskRoll(const Pmark &target)
{
    Partition &partition = LivePartition(target.markPartition);
    std::vector<Pmark *> up, down;
    return Finish(Effect(StateOf(partition), target, up, down));
}

void StateJournal::DeletePmark(Pmark &mark)
{
    Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
    Session &s = Session::Get();
    auto *partition = s.Find<Partition>(mark.markPartition);
    if (partition) {
        PartitionState &st = StateOf(*partition);
        auto *parent = s.Find<Pmark>(mark.parent);
        std::vector<Tag> &siblings = parent ? parent->children : st.roots;
        auto at = std::find(siblings.begin(), siblings.end(), mark.tag);
        // Children take the mark's images into their own deltas as copies; without
        // children the live ones lapse: an entry naming a mark that is gone is cleared
        // when next asked (Settle).
        if (!mark.children.empty())
            SettleLive(st, mark);
        std::vector<Tag> moved;
        for (Tag c : mark.children) {
            auto *child = s.Find<Pmark>(c);
            if (!child)
                continue;
            if (st.madeFrom == c)
                st.madeFrom = 0;
            child->delta = Compose(*mark.delta, *child->delta);
            child->parent = mark.parent;
            moved.push_back(c);
        }
        if (at != siblings.end())
            at = siblings.erase(at);
        siblings.insert(at, moved.begin(), moved.end());
        if (st.current == mark.tag) {
            // The mark's changes become pending again, relative to its parent (the
            // images it was made from, when it still holds them, taken back whole).
            if (st.madeFrom == mark.tag && st.madeFromDelta == mark.delta.get()) {
                if (st.pending.empty())
                    st.pending.swap(st.madePending);
                else
                    for (auto &[tag, before] : st.madePending)
                        st.pending.insert_or_assign(tag, std::move(before));
            } else {
                for (const auto &[tag, pair] : *mark.delta)
                    st.pending[tag] = pair.before;
            }
            st.current = mark.parent;
        }
        if (st.madeFrom == mark.tag) {
            st.madeFrom = 0;
            st.madeFromDelta = nullptr;
            st.madePending.clear();
        }
    }
    mark.children.clear();
    mark.delta.reset();
    lxk::Journal::Kill(mark);
}

bool StateJournal::Unchanged(const Partition &partition)
{
    return !partition.state || partition.state->pending.empty();
}

void StateJournal::ClearPartition(Partition &partition)
{
    Require(!StateCommit::InCallback(), LX_ERROR_reentrant);
    Session &s = Session::Get();
    for (Entity *e : s.Select([&](const Entity &e) {
             auto *m = dynamic_cast<const Pmark *>(&e);
             return e.partition == partition.tag || (m && m->markPartition == partition.tag);
         })) {
        if (auto *m = dynamic_cast<Pmark *>(e)) {
            m->delta.reset();
            m->children.clear();
        }
        e->alive = false;
        lxk::Journal::Restamp(*e);
        s.Reshaped(*e);
        s.Died(e->tag);
    }
    if (partition.state)
        *partition.state = PartitionState();
}

void FilterLists(NetLists &lists, const LX_PMARK_filter_t *filters, bool attribOwners)
{
    Session &s = Session::Get();
    if (attribOwners) {
        lists.modified.insert(lists.modified.end(), lists.attribOwners.begin(), lists.attribOwners.end());
        std::sort(lists.modified.begin(), lists.modified.end());
    }
    lists.attribOwners.clear();
    auto keep = [&](std::vector<Tag> &list, const LX_PMARK_filter_t &f) {
        if (f.n_classes <= 0 || !f.classes)
            return;
        std::vector<Tag> out;
        for (Tag t : list) {
            // (an entity that died before the lists were asked may be freed: its class stays)
            const int cls = s.ClassOf(t);
            if (!cls)
                continue;
            for (int i = 0; i < f.n_classes; ++i)
                if (lxk::ClassTree::IsSubclass(cls, f.classes[i])) {
                    out.push_back(t);
                    break;
                }
        }
        list.swap(out);
    };
    keep(lists.created, filters[0]);
    keep(lists.modified, filters[1]);
    keep(lists.deleted, filters[2]);
}

void AnswerLists(const NetLists &lists, const LX_LOGICAL_t wanted[3], LX_PMARK_lists_t *out)
{
    if (!out)
        return;
    LX_PMARK_lists_t answer{};
    try {
        if (wanted[0])
            HandOut(lists.created, &answer.n_new, &answer.new_entities);
        if (wanted[1])
            HandOut(lists.modified, &answer.n_modified, &answer.modified);
        if (wanted[2])
            HandOut(lists.deleted, &answer.n_deleted, &answer.deleted);
    } catch (...) {
        LX_MEMORY_free(answer.new_entities);
        LX_MEMORY_free(answer.modified);
        throw;
    }
    *out = answer;
}

} // namespace lxstate
