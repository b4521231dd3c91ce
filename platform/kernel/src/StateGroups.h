// Shared helpers of groups and toolkit items.
#pragma once

#include "StateEntities.h"

#include <vector>

namespace lxk {
class Body;
}

namespace lxstate {

Group &LiveGroup(Tag tag);
lxk::Body &LiveBody(Tag tag);
// A group of the body holding the members in order (journalled).
Group &CreateGroup(lxk::Body &body, int cls, int groupClass, const std::vector<Tag> &members);
void AddMember(Group &group, lxk::Entity &member);
bool RemoveMember(Group &group, Tag member);
// Kills the group with its attributes; its members stay.
void KillGroup(Group &group);

} // namespace lxstate
