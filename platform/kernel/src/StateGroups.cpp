// Groups of a part (and toolkit items, which are groups of their own classes):
// ordered members without duplicates, each member keeping a back-reference.
#include "StateGroups.h"

#include "Body.h"
#include "BodyStore.h"
#include "Journal.h"
#include "Session.h"
#include "StateAttributes.h"
#include "StateCall.h"

#include <lithocore/lx_tokens.h>

#include <algorithm>

using namespace lxstate;
using lxk::Entity;
using lxk::Journal;
using lxk::Session;

namespace lxstate {

Group &LiveGroup(Tag tag)
{
    return LiveAs<Group>(tag);
}

lxk::Body &LiveBody(Tag tag)
{
    return LiveAs<lxk::Body>(tag);
}

// Checks that an entity may join the group: it must be found (else not_entity), must not be the
// group itself, and must belong to the same body as the group (else not_allowed).
Entity &LiveMember(const Group &group, Tag tag)
{
    Entity *m = Session::Get().Find(tag);
    Require(m != nullptr, LX_ERROR_not_entity);
    Require(m->tag != group.tag && OwningBody(m->tag) == group.part, LX_ERROR_not_allowed);
    return *m;
}

// Writes both sides of the link through the journal, so that a roll restores the member list and
// the back-reference together. Duplicates are not looked for here: the caller must have ruled them
// out.
void AddMember(Group &group, Entity &member)
{
    Journal::Append(group, group.members, member.tag);
    Journal::Append(member, member.groups, group.tag);
}

// Takes down both sides of the link; a tag that is not a member changes nothing and answers false,
// which LX_GROUP_remove_entities uses for its count.
bool RemoveMember(Group &group, Tag tag)
{
    auto it = std::find(group.members.begin(), group.members.end(), tag);
    if (it == group.members.end())
        return false;
    // Touched before the erase, so that the journal's before-image still holds the member.
    Journal::Touch(group);
    group.members.erase(it);
    // FindAny, because the member may be dead already while its object still carries the
    // back-reference.
    if (Entity *m = Session::Get().FindAny(tag)) {
        auto back = std::find(m->groups.begin(), m->groups.end(), group.tag);
        if (back != m->groups.end()) {
            Journal::TouchAside(*m);
            m->groups.erase(back);
        }
    }
    return true;
}

Group &CreateGroup(lxk::Body &body, int cls, int groupClass, const std::vector<Tag> &members)
{
    auto g = std::make_unique<Group>();
    g->cls = cls;
    g->part = body.tag;
    g->owner = body.tag;
    g->groupClass = groupClass;
    // The group is created empty: the members need its tag for their back-references, and
    // LiveMember compares them with its part.
    Group &made = Journal::Create(std::move(g), body.partition);
    Journal::TouchAside(body);
    made.identifier = lxk::BodyStore::TakeIdentifier(body);
    body.partGroups.push_back(made.tag);
    for (Tag t : members)
        AddMember(made, LiveMember(made, t));
    return made;
}

std::vector<std::pair<Tag, Tag>> CarryGroups(const lxk::Body &from, lxk::Body &to,
                                             const std::function<std::vector<Tag>(Tag)> &images)
{
    std::vector<std::pair<Tag, Tag>> made;
    // Walks a copy of the list, since CreateGroup appends to the part list of the target body and
    // would upset the loop if both bodies were the same.
    for (Tag g : std::vector<Tag>(from.partGroups)) {
        auto *group = Session::Get().Find<Group>(g);
        if (!group || group->cls != LX_CLASS_group)
            continue;
        std::vector<Tag> members;
        // One member may have several images and two members may share one; the first occurrence
        // sets the place. With members 5 and 7, images 12, 13 for 5 and 13 for 7 give the list 12,
        // 13.
        for (Tag m : group->members)
            for (Tag t : images(m))
                if (std::find(members.begin(), members.end(), t) == members.end())
                    members.push_back(t);
        // A group with no image carried over gets no counterpart and no pair in the answer.
        if (!members.empty())
            made.emplace_back(g, CreateGroup(to, LX_CLASS_group, group->groupClass, members).tag);
    }
    return made;
}

void KillGroup(Group &group)
{
    // A second kill of the same group is harmless and journals nothing.
    if (!group.alive)
        return;
    for (Attribute *a : AttributesOf(group, 0))
        KillAttribute(*a);
    // A copy, because RemoveMember erases from group.members while the loop runs.
    std::vector<Tag> members = group.members;
    for (Tag t : members)
        RemoveMember(group, t);
    // The body is looked up dead or alive, so that its list drops the group in either case.
    if (auto *body = Session::Get().FindAny(group.part))
        if (auto *b = dynamic_cast<lxk::Body *>(body)) {
            auto it = std::find(b->partGroups.begin(), b->partGroups.end(), group.tag);
            if (it != b->partGroups.end()) {
                Journal::TouchAside(*b);
                b->partGroups.erase(it);
            }
        }
    Journal::Kill(group);
}

} // namespace lxstate

namespace {

// Copies the caller's list in its own order, refusing an empty list or a repeated tag. The repeat
// is found in a sorted copy: 9, 4, 9 sorts to 4, 9, 9, whose equal neighbours fail the call with
// bad_argument.
std::vector<Tag> Entities(int n, const LX_TAG_t *entities)
{
    Require(n > 0 && entities != nullptr, LX_ERROR_bad_argument);
    std::vector<Tag> list(entities, entities + n);
    std::vector<Tag> sorted = list;
    std::sort(sorted.begin(), sorted.end());
    Require(std::adjacent_find(sorted.begin(), sorted.end()) == sorted.end(), LX_ERROR_bad_argument);
    return list;
}

// Adds members; a member already held fails the call, or is skipped when merging.
int AddEntities(Tag group, int n, const LX_TAG_t *entities, bool merge)
{
    Group &g = LiveGroup(group);
    // Every entity is checked before the first is added, so a bad one late in the list leaves the
    // group as it was. With members 4 and 6, merging 6 and 8 adds only 8, while a plain add of the
    // same list fails with already_exists.
    std::vector<Entity *> members;
    for (Tag t : Entities(n, entities)) {
        bool held = std::find(g.members.begin(), g.members.end(), t) != g.members.end();
        Require(merge || !held, LX_ERROR_already_exists);
        Entity &m = LiveMember(g, t);
        if (!held)
            members.push_back(&m);
    }
    for (Entity *m : members)
        AddMember(g, *m);
    return 0;
}

} // namespace

extern "C" {

LX_ERROR_t LX_GROUP_create_from_entities(LX_TAG_t part, int n, const LX_TAG_t *entities,
                                         const LX_GROUP_create_o_t *options, LX_TAG_t *group)
{
    return Call("LX_GROUP_create_from_entities", [&] {
        LX_GROUP_create_o_t defaults;
        const LX_GROUP_create_o_t &o = options ? *options : defaults;
        Require(o.o_t_version == 1 && o.group_class == LX_GROUP_class_any_c, LX_ERROR_bad_option);
        Require(group != nullptr, LX_ERROR_bad_argument);
        lxk::Body &body = LiveBody(part);
        std::vector<Tag> list = Entities(n, entities);
        // All entities are checked before CreateGroup runs, so a refused one fails the call before
        // a group exists.
        for (Tag t : list) {
            Entity *m = Session::Get().Find(t);
            Require(m != nullptr, LX_ERROR_not_entity);
            Require(OwningBody(t) == body.tag, LX_ERROR_not_allowed);
        }
        *group = CreateGroup(body, LX_CLASS_group, o.group_class, list).tag;
        return 0;
    });
}

LX_ERROR_t LX_GROUP_add_entities(LX_TAG_t group, int n, const LX_TAG_t *entities)
{
    return Call("LX_GROUP_add_entities", [&] { return AddEntities(group, n, entities, false); });
}

LX_ERROR_t LX_GROUP_merge_entities(LX_TAG_t group, int n, const LX_TAG_t *entities)
{
    return Call("LX_GROUP_merge_entities", [&] { return AddEntities(group, n, entities, true); });
}

LX_ERROR_t LX_GROUP_remove_entities(LX_TAG_t group, int n, const LX_TAG_t *entities, int *nRemoved)
{
    return Call("LX_GROUP_remove_entities", [&] {
        Group &g = LiveGroup(group);
        Require(n >= 0 && (n == 0 || entities), LX_ERROR_bad_argument);
        // Tags that are not members are passed over without an error, and a repeated tag counts
        // once: 5, 5 with 5 held gives 1. An empty list is accepted and gives 0.
        int removed = 0;
        for (int i = 0; i < n; ++i)
            removed += RemoveMember(g, entities[i]) ? 1 : 0;
        if (nRemoved)
            *nRemoved = removed;
        return 0;
    });
}

LX_ERROR_t LX_GROUP_ask_entities(LX_TAG_t group, int *n, LX_TAG_t **entities)
{
    return Call("LX_GROUP_ask_entities", [&] {
        Require(n != nullptr && entities != nullptr, LX_ERROR_bad_argument);
        HandOut(LiveGroup(group).members, n, entities);
        return 0;
    });
}

LX_ERROR_t LX_GROUP_ask_part(LX_TAG_t group, LX_TAG_t *part)
{
    return Call("LX_GROUP_ask_part", [&] {
        Require(part != nullptr, LX_ERROR_bad_argument);
        *part = LiveGroup(group).part;
        return 0;
    });
}

LX_ERROR_t LX_PART_ask_groups(LX_TAG_t part, int *n, LX_TAG_t **groups)
{
    return Call("LX_PART_ask_groups", [&] {
        Require(n != nullptr && groups != nullptr, LX_ERROR_bad_argument);
        std::vector<Tag> out;
        // The body's list may still name a group that is no longer alive; such tags are left out
        // of the answer.
        for (Tag t : LiveBody(part).partGroups)
            if (Session::Get().Find(t))
                out.push_back(t);
        HandOut(out, n, groups);
        return 0;
    });
}

LX_ERROR_t LX_ENTITY_ask_owning_groups(LX_TAG_t entity, int *n, LX_TAG_t **groups)
{
    return Call("LX_ENTITY_ask_owning_groups", [&] {
        Require(n != nullptr && groups != nullptr, LX_ERROR_bad_argument);
        Entity *e = Session::Get().Find(entity);
        Require(e != nullptr, LX_ERROR_not_entity);
        std::vector<Tag> out;
        for (Tag t : e->groups)
            if (Session::Get().Find(t))
                out.push_back(t);
        // Sorted by tag, so that the answer does not depend on the order in which the entity
        // joined its groups.
        std::sort(out.begin(), out.end());
        HandOut(out, n, groups);
        return 0;
    });
}

} // extern "C"
