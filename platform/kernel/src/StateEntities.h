// The entities of the state side: attribute definitions, attributes, groups and
// toolkit items, application items and reports. References are tags, so each
// is a plain value that the journal copies.
#pragma once

#include "Entity.h"
#include "StateAttribField.h"
#include "StateReport.h"

#include <lithocore/lx_state.h>

#include <string>
#include <vector>

namespace lxstate {

using lxk::Tag;

// Session-level, never rolled back.
class Attdef final : public lxk::EntityOf<Attdef> {
public:
    std::string name;
    int attdefClass = LX_ATTDEF_class_data_c;
    std::vector<int> ownerTypes;
    std::vector<int> fieldTypes;
    std::vector<std::string> fieldNames;
    LX_ATTDEF_callbacks_t callbacks{};
    bool registered = false;
    LX_ATTDEF_callback_flags_t flags{};

    int FieldIndex(const char *fieldName) const;
    bool AcceptsOwnerClass(int cls) const;
};

class Attribute final : public lxk::EntityOf<Attribute> {
public:
    Tag attdef = 0;
    Tag attOwner = 0;
    std::vector<StateAttribField> fields;
};

// A group of a part, or a toolkit item (classes 50540 to 50545, under 6005).
class Group final : public lxk::EntityOf<Group> {
public:
    Tag part = 0;
    int groupClass = LX_GROUP_class_any_c;
    std::vector<Tag> members;
};

class AppItem final : public lxk::EntityOf<AppItem> {
public:
    void *pointer = nullptr;
};

// Session-level.
class ReportEntity final : public lxk::EntityOf<ReportEntity> {
public:
    StateReport report;
};

} // namespace lxstate
