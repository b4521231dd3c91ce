// One descriptor per row of <zem/Slots.inc>: where the slot is and its function type, and the
// store the engine's registration uses, which refuses to compile an entry point whose type is
// not its row's.
#pragma once

#include <zem/ApiDebugInformation.h>
#include <zem/Array.h>
#include <zem/Enums.h>
#include <zem/FunctionTables.h>
#include <zem/SessionHandle.h>
#include <zem/SnapshotRepresentation.h>

#include <type_traits>

namespace ZEM {
class Interface;
}

namespace ZEM::slots {

#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS)               \
  struct PUBLIC {                                              \
    static constexpr SlotTable table = SlotTable::T;           \
    static constexpr int slot = S;                             \
    static constexpr const char* entryPoint = #ENTRY;          \
    using Function = R(*) PARAMS;                              \
  };                                                           \
  static_assert(FunctionTables::IsEngineSlot(SlotTable::T, S), \
                #T "-" #S " is not a slot the engine fills");
#include <zem/Slots.inc>

struct Row {
  SlotTable table;
  int slot;
  const char* entryPoint;
};

// Every row, in the list's order.
inline constexpr Row kRows[] = {
#define ZEM_SLOT(T, S, ENTRY, PUBLIC, R, PARAMS) {SlotTable::T, S, #ENTRY},
#include <zem/Slots.inc>
};

namespace detail {
constexpr bool RowsAreDistinct() {
  constexpr int n = sizeof(kRows) / sizeof(kRows[0]);
  for (int i = 0; i < n; ++i)
    for (int j = i + 1; j < n; ++j)
      if (kRows[i].table == kRows[j].table && kRows[i].slot == kRows[j].slot) return false;
  return true;
}
static_assert(RowsAreDistinct(), "two rows of Slots.inc name the same slot");
}  // namespace detail

// The table of a slot, found from table D as the engine finds it.
inline void** TableIn(void** tableD, SlotTable table) {
  return table == SlotTable::D ? tableD : static_cast<void**>(tableD[static_cast<int>(table) + 1]);
}

// For the engine's registration: Store<ZEM::slots::CreateInteraction>(tableD,
// &Implementation::CreateInteraction).
template <class RowType, class Function>
void Store(void** tableD, Function entry) {
  static_assert(std::is_same_v<Function, typename RowType::Function>,
                "the entry point's type is not the type of its row in <zem/Slots.inc>");
  TableIn(tableD, RowType::table)[RowType::slot] = reinterpret_cast<void*>(entry);
}

}  // namespace ZEM::slots
