// The toolkit's hooks: payloads, toolkit items and kernel reports.
#include "Body.h"
#include "Journal.h"
#include "StateCall.h"
#include "StateEntities.h"
#include "StateGroups.h"

#include <lithocore/lx_state_toolkit.h>
#include <lithocore/lx_tokens.h>

using namespace lxstate;
using lxk::Journal;

namespace {

lxs::PayloadReader &Reader()
{
    static lxs::PayloadReader reader = nullptr;
    return reader;
}

bool IsItemClass(int cls)
{
    return cls == LX_CLASS_kwm_plate || cls == LX_CLASS_kwm_joint || cls == LX_CLASS_kwm_feature ||
           cls == LX_CLASS_kwm_cref;
}

ReportEntity &LiveReport(int tag) { return LiveAs<ReportEntity>(tag); }

} // namespace

namespace lxstate {

lxs::PayloadReader PayloadReaderOf() { return Reader(); }

} // namespace lxstate

namespace lxs {

void SetPayloadReader(PayloadReader reader) { Reader() = reader; }

int SetBodyPayload(int body, std::shared_ptr<const Payload> payload)
{
    return Call("", [&] {
        lxk::Body &b = LiveBody(body);
        Journal::SetField(b, b.payload, std::move(payload));
        return 0;
    });
}

int GetBodyPayload(int body, std::shared_ptr<const Payload> *payload)
{
    return Call("", [&] {
        Require(payload != nullptr, LX_ERROR_bad_argument);
        *payload = LiveBody(body).payload;
        return 0;
    });
}

int MakeItem(int body, int cls, const std::vector<int> &members, int *item)
{
    return Call("", [&] {
        Require(item != nullptr, LX_ERROR_bad_argument);
        Require(IsItemClass(cls), LX_ERROR_bad_argument);
        *item = CreateGroup(LiveBody(body), cls, LX_GROUP_class_any_c, members).tag;
        return 0;
    });
}

int ItemMembers(int item, std::vector<int> *members)
{
    return Call("", [&] {
        Require(members != nullptr, LX_ERROR_bad_argument);
        *members = LiveGroup(item).members;
        return 0;
    });
}

int SetItemMembers(int item, const std::vector<int> &members)
{
    return Call("", [&] {
        Group &g = LiveGroup(item);
        std::vector<lxk::Entity *> found;
        for (int t : members) {
            lxk::Entity *m = lxk::Session::Get().Find(t);
            Require(m != nullptr, LX_ERROR_not_entity);
            found.push_back(m);
        }
        std::vector<int> old = g.members;
        for (int t : old)
            RemoveMember(g, t);
        for (lxk::Entity *m : found)
            AddMember(g, *m);
        return 0;
    });
}

int ReportCreate(const char *name, int *report)
{
    return Call("", [&] {
        Require(report != nullptr, LX_ERROR_bad_argument);
        auto r = std::make_unique<ReportEntity>();
        r->cls = LX_CLASS_report;
        r->report.name = name ? name : "";
        lxk::Entity &e = Journal::Create(std::move(r));
        e.partition = 0;
        *report = e.tag;
        return 0;
    });
}

int ReportAddIntLists(int report, int value, const std::vector<int> &a, const std::vector<int> &b, int cause)
{
    return Call("", [&] {
        StateReportRecord r;
        r.type = LX_REPORT_record_int_lists_c;
        r.value = value;
        r.a = a;
        r.b = b;
        r.cause = cause;
        LiveReport(report).report.records.push_back(std::move(r));
        return 0;
    });
}

int ReportAddNestedLists(int report, int value, const std::vector<std::vector<int64_t>> &wide,
                         const std::vector<std::vector<int>> &listsA, const std::vector<std::vector<int>> &listsB)
{
    return Call("", [&] {
        StateReportRecord r;
        r.type = LX_REPORT_record_nested_lists_c;
        r.value = value;
        r.wide = wide;
        r.listsA = listsA;
        r.listsB = listsB;
        LiveReport(report).report.records.push_back(std::move(r));
        return 0;
    });
}

} // namespace lxs

extern "C" {

LX_ERROR_t LX_REPORT_ask(LX_TAG_t report, LX_REPORT_r_s *record)
{
    return Call("LX_REPORT_ask", [&] {
        Require(record != nullptr, LX_ERROR_bad_argument);
        LiveReport(report).report.CopyTo(*record);
        return 0;
    });
}

LX_ERROR_t LX_REPORT_clear(LX_TAG_t report)
{
    return Call("LX_REPORT_clear", [&] {
        LiveReport(report).report.records.clear();
        return 0;
    });
}

LX_ERROR_t LX_REPORT_r_f(LX_REPORT_r_s *record)
{
    return CallAlways([&] {
        if (record)
            StateReport::Free(*record);
        return 0;
    });
}

} // extern "C"
