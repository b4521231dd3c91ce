// The sink through which the bridge's rebuild of a body hands its events to the
// state side's commit: groups, attributes, payloads, callbacks and tracking.
#pragma once

#include "StateCommit.h"
#include "TrackingSink.h"

namespace lxstate {

// While a sink lives, the entities the rebuild kills get their attribute and
// group effects from the sink's events (a merged-away face is merged, not
// deleted), not from the dying hook.
class StateTrackingSink : public lxk::TrackingSink {
public:
    StateTrackingSink() { ++StateCommit::SinkDepth(); }
    ~StateTrackingSink() override { --StateCommit::SinkDepth(); }
    StateTrackingSink(const StateTrackingSink &) = delete;
    StateTrackingSink &operator=(const StateTrackingSink &) = delete;

    void Created(lxk::Tag entity, lxk::Tag origin) override { commit.Created(entity, origin); }
    void Copied(lxk::Tag source, lxk::Tag copy) override { commit.Copied(source, copy); }
    void Modified(lxk::Tag entity) override { commit.Modified(entity); }
    void Split(lxk::Tag original, const std::vector<lxk::Tag> &pieces) override
    {
        for (lxk::Tag p : pieces)
            commit.Split(original, p);
    }
    void Merged(const std::vector<lxk::Tag> &lost, lxk::Tag survivor) override
    {
        for (lxk::Tag l : lost)
            commit.Merged(survivor, l);
    }
    void Deleted(lxk::Tag entity) override { commit.Deleted(entity); }

    StateCommit commit;
};

} // namespace lxstate
