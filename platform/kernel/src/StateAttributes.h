// Shared helpers of attribute definitions and attributes.
#pragma once

#include "StateEntities.h"

#include <string>
#include <vector>

namespace lxstate {

Attdef *FindAttdefByName(const std::string &name);
Attdef &LiveAttdef(Tag tag);
Attdef &CreateAttdef(const std::string &name, int attdefClass, std::vector<int> owners, std::vector<int> kinds,
                     std::vector<std::string> names);

Attribute &LiveAttribute(Tag tag);
// A new empty attribute on the owner (journalled); the owner's class must be allowed.
Attribute &CreateAttribute(lxk::Entity &owner, const Attdef &def);
// Kills the attribute and takes it off its owner, without callbacks.
void KillAttribute(Attribute &attrib);
// The owner's live attributes of a definition (0: all), oldest first.
std::vector<Attribute *> AttributesOf(const lxk::Entity &owner, Tag attdef);
// Every live attribute of the part, ascending tag.
std::vector<Attribute *> AttributesOfPart(Tag part, Tag attdef);
// The body owning an entity (itself for a body), 0 for none.
Tag OwningBody(Tag tag);

} // namespace lxstate
