// Shared helpers of groups and toolkit items.
#pragma once

#include "StateEntities.h"

#include <functional>
#include <utility>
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
// For each plain group of from's part holding an entity that images carries
// over: a group of to's part holding the images in member order. Answers the
// (group, new group) pairs. Toolkit items stay behind.
std::vector<std::pair<Tag, Tag>> CarryGroups(const lxk::Body &from, lxk::Body &to,
                                             const std::function<std::vector<Tag>(Tag)> &images);

} // namespace lxstate
