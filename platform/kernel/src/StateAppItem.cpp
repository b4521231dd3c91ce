// Application items: entities carrying one pointer of the caller's, journalled
// in the partition that was current when they were made.
#include "Journal.h"
#include "Session.h"
#include "StateCall.h"
#include "StateEntities.h"

#include <lithocore/lx_tokens.h>

using namespace lxstate;
using lxk::Session;

extern "C" {

// The caller's pointer is stored as given, null included, and is never followed here. The tag is
// written out only once the journal has taken the entity, so a failure before that leaves *item
// untouched.
LX_ERROR_t LX_APPITEM_create(void *pointer, LX_TAG_t *item)
{
    return Call("LX_APPITEM_create", [&] {
        Require(item != nullptr, LX_ERROR_bad_argument);
        auto a = std::make_unique<AppItem>();
        a->cls = LX_CLASS_appitem;
        a->pointer = pointer;
        *item = lxk::Journal::Create(std::move(a)).tag;
        return 0;
    });
}

LX_ERROR_t LX_APPITEM_ask(LX_TAG_t item, void **pointer)
{
    return Call("LX_APPITEM_ask", [&] {
        Require(pointer != nullptr, LX_ERROR_bad_argument);
        *pointer = LiveAs<AppItem>(item).pointer;
        return 0;
    });
}

LX_ERROR_t LX_APPITEM_is(LX_TAG_t tag, LX_LOGICAL_t *isItem)
{
    return Call("LX_APPITEM_is", [&] {
        Require(isItem != nullptr, LX_ERROR_bad_argument);
        lxk::Entity *e = Session::Get().Find(tag);
        // A tag that finds nothing is an error, while a live entity of another class is an
        // ordinary answer of 0.
        Require(e != nullptr, LX_ERROR_not_entity);
        *isItem = dynamic_cast<AppItem *>(e) ? 1 : 0;
        return 0;
    });
}

LX_ERROR_t LX_APPITEM_delete(int n, const LX_TAG_t *items)
{
    return Call("LX_APPITEM_delete", [&] {
        Require(n >= 0 && (n == 0 || items), LX_ERROR_bad_argument);
        // Two passes: every tag is resolved before the first item is killed, so one bad tag in the
        // list fails the call with nothing deleted. With n of 0 both loops are skipped and items
        // may be null.
        std::vector<AppItem *> found;
        for (int i = 0; i < n; ++i) {
            auto *a = Session::Get().Find<AppItem>(items[i]);
            Require(a != nullptr, LX_ERROR_not_entity);
            found.push_back(a);
        }
        for (AppItem *a : found)
            lxk::Journal::Kill(*a);
        return 0;
    });
}

} // extern "C"
