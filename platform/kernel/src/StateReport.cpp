/*
 * Copies a report into the C record handed to callers and frees such a record again. CopyTo builds
 * nested arrays according to the type of each record, and Free walks the same structure, with the
 * type telling FreeData which arrays to release. CopyTo also relies on Free to clean up when an
 * allocation throws, so a new record type must be added to both.
 */
#include "StateReport.h"

#include "StateArrays.h"

namespace lxstate {

namespace {

// Gives each inner list its own array: lists of 2 and 0 values become two entries with n = 2 and n
// = 0.
template <class L, class T>
L *CopyLists(const std::vector<std::vector<T>> &lists)
{
    L *out = AllocArray<L>(lists.size());
    for (size_t i = 0; i < lists.size(); ++i) {
        out[i].n = int(lists[i].size());
        out[i].values = nullptr;
    }
    for (size_t i = 0; i < lists.size(); ++i)
        out[i].values = CopyArray(lists[i]);
    return out;
}

// The inner arrays go first, since their pointers are stored in the outer one. A null outer array
// skips the loop whatever n says.
template <class L>
void FreeLists(L *lists, int n)
{
    for (int i = 0; lists && i < n; ++i)
        LX_MEMORY_free(lists[i].values);
    LX_MEMORY_free(lists);
}

// The type decides the cast, so it must match what data points to. Data is null for types that
// carry none and for records the copy had not reached.
void FreeData(LX_REPORT_record_t &record)
{
    if (!record.data)
        return;
    if (record.type == LX_REPORT_record_int_lists_c) {
        auto *d = static_cast<LX_REPORT_int_lists_t *>(record.data);
        LX_MEMORY_free(d->a);
        LX_MEMORY_free(d->b);
    } else if (record.type == LX_REPORT_record_nested_lists_c) {
        auto *d = static_cast<LX_REPORT_nested_lists_t *>(record.data);
        FreeLists(d->wide, d->n_wide);
        FreeLists(d->lists_a, d->n_lists_a);
        FreeLists(d->lists_b, d->n_lists_b);
    }
    LX_MEMORY_free(record.data);
    record.data = nullptr;
}

} // namespace

// Works on a local copy and assigns it to out at the very end, so a failure leaves out untouched.
// Whatever out held before is overwritten, not freed.
void StateReport::CopyTo(LX_REPORT_r_s &out) const
{
    LX_REPORT_r_s copy{};
    try {
        copy.name = CopyString(name);
        copy.records = AllocArray<LX_REPORT_record_t>(records.size());
        for (size_t i = 0; i < records.size(); ++i)
            copy.records[i] = LX_REPORT_record_t{records[i].type, nullptr};
        // Set once the entries have null data but before they are filled, so that Free can walk a
        // half-filled array.
        copy.n_records = int(records.size());
        for (size_t i = 0; i < records.size(); ++i) {
            const StateReportRecord &r = records[i];
            if (r.type == LX_REPORT_record_int_lists_c) {
                auto *d = AllocArray<LX_REPORT_int_lists_t>(1);
                *d = LX_REPORT_int_lists_t{r.value, 0, nullptr, 0, nullptr, r.cause};
                // Attached before its arrays are copied, so that Free finds the block if one of
                // those copies throws.
                copy.records[i].data = d;
                d->a = CopyArray(r.a);
                d->n_a = int(r.a.size());
                d->b = CopyArray(r.b);
                d->n_b = int(r.b.size());
            } else if (r.type == LX_REPORT_record_nested_lists_c) {
                auto *d = AllocArray<LX_REPORT_nested_lists_t>(1);
                *d = LX_REPORT_nested_lists_t{r.value, 0, nullptr, 0, nullptr, 0, nullptr};
                // Attached early for the same reason; the zero counts and null pointers set above
                // keep Free away from lists not yet copied.
                copy.records[i].data = d;
                d->wide = CopyLists<LX_REPORT_wide_list_t>(r.wide);
                d->n_wide = int(r.wide.size());
                d->lists_a = CopyLists<LX_REPORT_int_list_t>(r.listsA);
                d->n_lists_a = int(r.listsA.size());
                d->lists_b = CopyLists<LX_REPORT_int_list_t>(r.listsB);
                d->n_lists_b = int(r.listsB.size());
            }
        }
    } catch (...) {
        Free(copy);
        throw;
    }
    out = copy;
}

void StateReport::Free(LX_REPORT_r_s &record)
{
    for (int i = 0; record.records && i < record.n_records; ++i)
        FreeData(record.records[i]);
    LX_MEMORY_free(record.records);
    LX_MEMORY_free(record.name);
    // Clearing the record leaves no pointers behind, so a second Free finds no records to walk.
    record = LX_REPORT_r_s{};
}

} // namespace lxstate
