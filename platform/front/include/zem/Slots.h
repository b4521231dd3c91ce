// One descriptor per row of <zem/Slots.inc>: where the slot is and its function type.
// ZEM::slots::CreateInteraction::Function is the type the engine's entry point must have.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/FunctionTables.h>
#include <zem/SessionHandle.h>
#include <zem/SnapshotRepresentation.h>

namespace ZEM::slots {

#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS)                                        \
  struct PUBLIC {                                                                       \
    static constexpr SlotTable table = SlotTable::T;                                    \
    static constexpr int slot = S;                                                      \
    static constexpr const char* entryPoint = #ENTRY;                                   \
    using Function = R(*) PARAMS;                                                       \
  };                                                                                    \
  static_assert(FunctionTables::IsEngineSlot(SlotTable::T, S), #T "-" #S " is not a slot " \
                                                                   "the engine fills");
#include <zem/Slots.inc>

// No two rows share a slot.
namespace detail {
struct SlotKey {
  SlotTable table;
  int slot;
};
inline constexpr SlotKey kAllRows[] = {
#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS) {SlotTable::T, S},
#include <zem/Slots.inc>
};
constexpr bool RowsAreDistinct() {
  constexpr int n = sizeof(kAllRows) / sizeof(kAllRows[0]);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (kAllRows[i].table == kAllRows[j].table && kAllRows[i].slot == kAllRows[j].slot)
        return false;
  return true;
}
static_assert(RowsAreDistinct(), "two rows of Slots.inc name the same slot");
}  // namespace detail

}  // namespace ZEM::slots
