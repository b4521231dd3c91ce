// LX_ calls of partition marks: make, goto, ask, test and delete.
#include "Session.h"
#include "StateCall.h"
#include "StateJournal.h"

#include <lithocore/lx_tokens.h>

using namespace lxstate;
using lxk::Pmark;
using lxk::Session;

namespace {

// Option flags must be 0 or 1; a value such as 2 makes the call fail with LX_ERROR_bad_option.
bool Logical(LX_LOGICAL_t v) { return v <= 1; }

// A filter with no classes needs no array, but a positive count does: n_classes = 2 with a null
// classes is refused, and so is a negative count.
bool ValidFilter(const LX_PMARK_filter_t &f) { return f.n_classes >= 0 && (f.n_classes == 0 || f.classes); }

Pmark &LivePmark(Tag tag)
{
    return LiveAs<Pmark>(tag);
}

// Turns the net lists into the caller's record: first the filters narrow them, then AnswerLists
// gets the ones wanted. It is a template because the option types differ but share these field
// names. The lists come by value, so filtering works on a copy.
template <class O>
void Answer(NetLists lists, const O &o, bool attribOwners, LX_PMARK_lists_t *out)
{
    // Both arrays hold new, modified, deleted in that order. They must stay in step, or a filter
    // would be applied to the wrong list.
    LX_PMARK_filter_t filters[3] = {o.new_filter, o.modified_filter, o.deleted_filter};
    FilterLists(lists, filters, attribOwners);
    LX_LOGICAL_t wanted[3] = {o.want_new, o.want_modified, o.want_deleted};
    AnswerLists(lists, wanted, out);
}

// Checks the list options that make, goto and ask have in common. Callers run it before they touch
// the journal, so a bad option changes nothing.
template <class O>
void CheckLists(const O &o)
{
    Require(Logical(o.want_new) && Logical(o.want_modified) && Logical(o.want_deleted), LX_ERROR_bad_option);
    Require(ValidFilter(o.new_filter) && ValidFilter(o.modified_filter) && ValidFilter(o.deleted_filter),
            LX_ERROR_bad_option);
}

} // namespace

extern "C" {

LX_ERROR_t LX_PARTITION_make_pmark(LX_TAG_t partition, LX_TAG_t *pmark)
{
    return Call("LX_PARTITION_make_pmark", [&] {
        // Tested before the mark is made; a later failure would leave a mark whose tag the caller
        // never received.
        Require(pmark != nullptr, LX_ERROR_bad_argument);
        *pmark = StateJournal::MakePmark(partition, nullptr);
        return 0;
    });
}

LX_ERROR_t LX_PARTITION_make_pmark_2(LX_TAG_t partition, const LX_PARTITION_make_pmark_o_t *options,
                                     LX_TAG_t *pmark, LX_PMARK_lists_t *lists)
{
    return Call("LX_PARTITION_make_pmark_2", [&] {
        LX_PARTITION_make_pmark_o_t defaults;
        const LX_PARTITION_make_pmark_o_t &o = options ? *options : defaults;
        Require(pmark != nullptr, LX_ERROR_bad_argument);
        Require(o.o_t_version == 3 && Logical(o.lists_since_previous) && Logical(o.want_modified_attribs),
                LX_ERROR_bad_option);
        CheckLists(o);
        NetLists net;
        // The net effect is worked out only when a list of it is asked for.
        const bool wanted = o.want_new || o.want_modified || o.want_deleted;
        // When no list is wanted, net stays empty and Answer below works on empty lists.
        Tag mark = StateJournal::MakePmark(partition, wanted ? &net : nullptr);
        Answer(net, o, o.want_modified_attribs, lists);
        *pmark = mark;
        return 0;
    });
}

LX_ERROR_t LX_PMARK_goto_2(LX_TAG_t pmark, const LX_PMARK_goto_o_t *options, LX_PMARK_lists_t *lists)
{
    return Call("LX_PMARK_goto_2", [&] {
        LX_PMARK_goto_o_t defaults;
        const LX_PMARK_goto_o_t &o = options ? *options : defaults;
        // Exact is the one goto mode accepted here; other modes fail with LX_ERROR_bad_option
        // before the mark is looked up.
        Require(o.o_t_version == 6 && Logical(o.restore_exactly) && Logical(o.want_modified_attribs) &&
                    o.goto_mode == LX_PMARK_goto_exact_c,
                LX_ERROR_bad_option);
        CheckLists(o);
        Pmark &mark = LivePmark(pmark);
        NetLists net;
        // As at a make: the net effect only when a list of it is asked for.
        const bool wanted = o.want_new || o.want_modified || o.want_deleted;
        // The tag and the options have passed their checks by now, so a refused call does not
        // start the roll.
        StateJournal::Goto(mark, wanted ? &net : nullptr);
        Answer(net, o, o.want_modified_attribs, lists);
        return 0;
    });
}

LX_ERROR_t LX_PMARK_ask_entities(LX_TAG_t pmark, const LX_PMARK_ask_entities_o_t *options,
                                 LX_PMARK_lists_t *lists)
{
    return Call("LX_PMARK_ask_entities", [&] {
        LX_PMARK_ask_entities_o_t defaults;
        const LX_PMARK_ask_entities_o_t &o = options ? *options : defaults;
        Require(o.o_t_version == 1, LX_ERROR_bad_option);
        CheckLists(o);
        // Here the lists are the whole answer, so unlike in the make and goto calls a null record
        // is refused.
        Require(lists != nullptr, LX_ERROR_bad_argument);
        NetLists net = StateJournal::AskRoll(LivePmark(pmark));
        // There is no want_modified_attribs test in this call; attribOwners is passed as true.
        Answer(net, o, true, lists);
        return 0;
    });
}

LX_ERROR_t LX_PMARK_is(LX_TAG_t tag, LX_LOGICAL_t *isPmark)
{
    return Call("LX_PMARK_is", [&] {
        // A tag that Find does not resolve to a mark gives the answer 0, not an error.
        Require(isPmark != nullptr, LX_ERROR_bad_argument);
        *isPmark = Session::Get().Find<Pmark>(tag) ? 1 : 0;
        return 0;
    });
}

LX_ERROR_t LX_PMARK_delete(int n, const LX_TAG_t *pmarks, int *nNot, LX_TAG_t **notPmarks)
{
    return Call("LX_PMARK_delete", [&] {
        Require(n >= 0 && (n == 0 || pmarks), LX_ERROR_bad_argument);
        std::vector<Tag> refused;
        // A tag that is no mark does not stop the loop. With a mark, a body and another mark, both
        // marks are deleted and the body's tag is handed back in notPmarks.
        for (int i = 0; i < n; ++i) {
            if (auto *m = Session::Get().Find<Pmark>(pmarks[i]))
                StateJournal::DeletePmark(*m);
            else
                refused.push_back(pmarks[i]);
        }
        HandOut(refused, nNot, notPmarks);
        return 0;
    });
}

} // extern "C"
