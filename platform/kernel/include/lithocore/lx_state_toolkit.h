// The kernel's hooks for the toolkit stand-in (C++, not part of the LX_
// interface): toolkit items as kernel entities, a per-body toolkit payload kept
// inside rollback, body copies and part files and told of the changes a commit
// makes, and kernel reports. Only the toolkit uses them.
#ifndef LITHOCORE_LX_STATE_TOOLKIT_H
#define LITHOCORE_LX_STATE_TOOLKIT_H

#include <lithocore/lx_state.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lxs {

// One change a commit made to a body's entities, in commit order.
enum class EventKind { Created, Modified, Split, Merged, Deleted, Copied };

struct EntityEvent {
    EventKind kind;
    int entity; // created, modified or deleted entity; split original; merge survivor; copy source
    int other;  // split: the new piece; merge: the lost entity; copy: the copy; else 0
};

// Maps used when a payload travels: tag to the part file's identifier, and back.
using TagToIdent = std::function<int(int tag)>;
using IdentToTag = std::function<int(int identifier)>;

} // namespace lxs

namespace lxk {

// The toolkit's data of one body. A published payload is never changed: the
// toolkit clones it, changes the clone and hands it over with SetBodyPayload,
// so marks keep the old one by reference.
struct BodyPayload {
    virtual ~BodyPayload() = default;
    // The payload's bytes in a part file, entities written as identifiers.
    virtual std::string Write(const lxs::TagToIdent &toIdent) const = 0;
    // The payload of a copy of the body (tags mapped original -> copy).
    virtual std::shared_ptr<const BodyPayload> OnCopy(const std::map<int, int> &tagMap) const = 0;
    // Answers a new payload for the events, or null to keep this one.
    virtual std::shared_ptr<const BodyPayload> OnEntityEvents(const std::vector<lxs::EntityEvent> &) const
    {
        return nullptr;
    }
    // A short text that changes whenever the payload's content does (descriptions).
    virtual std::string Digest() const = 0;
};

} // namespace lxk

namespace lxs {

using Payload = lxk::BodyPayload;
// Makes a payload from the bytes Write produced; null when the bytes are damaged.
using PayloadReader = std::shared_ptr<const Payload> (*)(const std::string &bytes, const IdentToTag &toTag);

// Registers the toolkit's reader of payload blocks (once per process).
void SetPayloadReader(PayloadReader reader);

// Codes as the LX_ calls answer them.
int SetBodyPayload(int body, std::shared_ptr<const Payload> payload);
int GetBodyPayload(int body, std::shared_ptr<const Payload> *payload);

// A toolkit item of class 50540 to 50545 in the body's part, holding members of
// the part in order; it answers LX_ENTITY_is, _ask_class, _ask_partition, takes
// attributes and rolls back with the body.
int MakeItem(int body, int cls, const std::vector<int> &members, int *item);
int ItemMembers(int item, std::vector<int> *members);
int SetItemMembers(int item, const std::vector<int> &members);

// Kernel reports: session-level, answered to the engine by LX_REPORT_ask.
int ReportCreate(const char *name, int *report);
int ReportAddIntLists(int report, int value, const std::vector<int> &a, const std::vector<int> &b, int cause = 0);
int ReportAddNestedLists(int report, int value, const std::vector<std::vector<int64_t>> &wide,
                         const std::vector<std::vector<int>> &listsA, const std::vector<std::vector<int>> &listsB);

// Part data kept in memory under a key holding "zem_part_data:"; LX_PART_receive
// of such a key reads these bytes, LX_PART_transmit writes them.
int RegisterPartData(const std::string &key, const std::string &bytes);
int AskPartData(const std::string &key, std::string *bytes);

} // namespace lxs

#endif
