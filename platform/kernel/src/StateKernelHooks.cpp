// What the state side adds to the entity calls of the geometry side: deleting
// attributes, groups, toolkit items and application items; attributes, groups
// and payloads following body copies; attributes and group memberships going
// with dying entities, with the delete callbacks.
#include "Body.h"
#include "Journal.h"
#include "Session.h"
#include "StateAttributes.h"
#include "StateCall.h"
#include "StateCommit.h"
#include "StateGroups.h"
#include "StateHooks.h"

#include <lithocore/lx_state_toolkit.h>
#include <lithocore/lx_tokens.h>

#include <sstream>

namespace lxstate {

using lxk::Entity;

namespace {

class StateKernelHooks : public lxk::StateHooks {
public:
    StateKernelHooks() { lxk::StateHooks::Install(this); }

    LX_ERROR_t CheckDelete(Entity &e) override
    {
        if (dynamic_cast<Attribute *>(&e) || dynamic_cast<Group *>(&e) || dynamic_cast<AppItem *>(&e))
            return 0;
        return LX_ERROR_wrong_class;
    }

    void Delete(Entity &e) override
    {
        if (auto *a = dynamic_cast<Attribute *>(&e)) {
            KillAttribute(*a);
        } else if (auto *g = dynamic_cast<Group *>(&e)) {
            Dying(*g);
            KillGroup(*g);
        } else if (dynamic_cast<AppItem *>(&e)) {
            lxk::Journal::Kill(e);
        }
    }

    void BodyCopied(const lxk::Body &from, lxk::Body &to, const lxk::TagMap &map) override
    {
        lxk::Session &s = lxk::Session::Get();
        auto mapped = [&](Tag t) {
            auto it = map.find(t);
            return it == map.end() ? Tag(0) : it->second;
        };
        // Groups and items of the part, with their members mapped and their identifiers kept.
        lxk::TagMap all = map;
        for (Tag g : from.partGroups) {
            auto *group = s.Find<Group>(g);
            if (!group)
                continue;
            std::vector<Tag> members;
            for (Tag m : group->members)
                if (Tag c = mapped(m))
                    members.push_back(c);
            Group &copy = CreateGroup(to, group->cls, group->groupClass, members);
            copy.identifier = group->identifier;
            all[g] = copy.tag;
        }
        // Attributes of every copied entity, groups included, with copy callbacks.
        StateCommit commit;
        for (const auto &[orig, copy] : all)
            if (auto *e = s.Find(orig); e && !e->attribs.empty())
                commit.Copied(orig, copy);
        commit.Finish();
        for (const auto &[orig, copy] : all) {
            Entity *o = s.Find(orig);
            Entity *c = s.Find(copy);
            if (!o || !c)
                continue;
            // Copied attributes keep the identifiers of their originals.
            for (size_t i = 0; i < o->attribs.size() && i < c->attribs.size(); ++i) {
                Entity *oa = s.Find(o->attribs[i]);
                Entity *ca = s.Find(c->attribs[i]);
                if (oa && ca)
                    ca->identifier = oa->identifier;
            }
        }
        if (to.payload) {
            std::map<int, int> tags(all.begin(), all.end());
            lxk::Journal::SetField(to, to.payload, to.payload->OnCopy(tags));
        }
    }

    void BodyDeleting(lxk::Body &body) override
    {
        lxk::Session &s = lxk::Session::Get();
        for (Tag g : std::vector<Tag>(body.partGroups))
            if (auto *group = s.Find<Group>(g)) {
                Dying(*group);
                KillGroup(*group);
            }
    }

    void EntityDying(Entity &e) override { Dying(e); }

    // Attribute values, group members and the payload's digest, with references
    // named by identifier and class so that copies and received parts describe alike.
    std::string Describe(const Entity &e) override
    {
        lxk::Session &s = lxk::Session::Get();
        auto name = [&](Tag t) {
            Entity *x = s.FindAny(t);
            if (!x)
                return std::string("-");
            return x->identifier ? "#" + std::to_string(x->identifier) + "/" + std::to_string(x->cls)
                                 : "t" + std::to_string(t);
        };
        std::ostringstream o;
        o.precision(12);
        if (auto *a = dynamic_cast<const Attribute *>(&e)) {
            auto *d = dynamic_cast<Attdef *>(s.FindAny(a->attdef));
            o << "attdef=" << (d ? d->name : "?") << " on=" << name(a->attOwner) << " fields=";
            for (const StateAttribField &f : a->fields) {
                o << "[";
                for (int i : f.ints)
                    o << i << ",";
                for (double r : f.reals)
                    o << r << ",";
                o << "'" << f.text << "'";
                for (char16_t c : f.utext)
                    o << "," << int(c);
                o << " p" << f.pointers.size() << "]";
            }
        } else if (auto *g = dynamic_cast<const Group *>(&e)) {
            o << "group_class=" << g->groupClass << " members=";
            for (Tag m : g->members)
                o << name(m) << ",";
        } else if (auto *b = dynamic_cast<const lxk::Body *>(&e); b && b->payload) {
            o << "payload=" << b->payload->Digest();
        } else if (auto *i = dynamic_cast<const AppItem *>(&e)) {
            o << "pointer=" << i->pointer;
        }
        return o.str();
    }

private:
    // The entity's attributes die with it (delete callbacks first) and it leaves its groups.
    static void Dying(Entity &e)
    {
        if (StateCommit::SinkDepth() > 0 || (e.attribs.empty() && e.groups.empty()))
            return;
        StateCommit commit;
        commit.Deleted(e.tag);
        // Only it dies here: the sweep need not walk the session.
        commit.KilledQuietly({e.tag});
        commit.Finish();
    }
};

StateKernelHooks g_hooks;

} // namespace

} // namespace lxstate
