// One descriptor per row of <zem/Slots.inc>: where the slot is and its function type, and the
// store the engine's registration uses, which refuses to compile an entry point whose type is
// not its row's.
#pragma once

#include <zem/ApiDebugInformation.h>
#include <zem/Array.h>
#include <zem/Callbacks.h>
#include <zem/BlendCapData.h>
#include <zem/BlendData.h>
#include <zem/ChamferData.h>
#include <zem/CheckResult.h>
#include <zem/Double4x4.h>
#include <zem/EdgeChangeData.h>
#include <zem/Position.h>
#include <zem/EditFacePatternData.h>
#include <zem/GeometricFindData.h>
#include <zem/Enums.h>
#include <zem/FunctionTables.h>
#include <zem/GeometricFindData.h>
#include <zem/GeometricRelationshipData.h>
#include <zem/OperationPreviewConfigureInputData.h>
#include <zem/SessionHandle.h>
#include <zem/SmallChangeData.h>
#include <zem/SmallChangeReport.h>
#include <zem/SnapshotRepresentation.h>
#include <zem/SolveInformation.h>
#include <zem/UpdateInformation.h>
#include <zem/RelationshipMemberData.h>
#include <zem/RelationshipSymmetryData.h>
#include <zem/BlendData.h>
#include <zem/OffsetClusterData.h>
#include <zem/OffsetDirectionData.h>
#include <zem/OverdefinedRegion.h>
#include <zem/ReferenceHelpData.h>
#include <zem/Direction.h>
#include <zem/RectangularFacePatternBehaviourData.h>
#include <zem/CloneFeatureData.h>
#include <zem/FeatureData.h>
#include <zem/HoleFeatureData.h>
#include <zem/LaminarEdgeControlData.h>
#include <zem/PatternData.h>
#include <zem/TagIndexPair.h>
#include <zem/CircleData.h>
#include <zem/DoubleDoublePair.h>
#include <zem/EllipseData.h>
#include <zem/LineData.h>
#include <zem/PlaneData.h>
#include <zem/PointData.h>
#include <zem/SplineCurveData.h>

#include <algorithm>
#include <array>

#include <cstdint>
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
constexpr int kRowCount = sizeof(kRows) / sizeof(kRows[0]);

// The rows' indices sorted by the key the comparison gives; the checks below look at
// neighbours in that order, so they stay within the compilers' evaluation limits however long
// the list grows.
template <class Less>
constexpr std::array<int, kRowCount> SortedRows(Less less) {
  std::array<int, kRowCount> order{};
  for (int i = 0; i < kRowCount; ++i) order[i] = i;
  std::sort(order.begin(), order.end(), less);
  return order;
}

constexpr bool RowsAreDistinct() {
  const auto order = SortedRows([](int a, int b) {
    return kRows[a].table != kRows[b].table ? kRows[a].table < kRows[b].table
                                            : kRows[a].slot < kRows[b].slot;
  });
  for (int k = 0; k + 1 < kRowCount; ++k)
    if (kRows[order[k]].table == kRows[order[k + 1]].table &&
        kRows[order[k]].slot == kRows[order[k + 1]].slot)
      return false;
  return true;
}
static_assert(RowsAreDistinct(), "two rows of Slots.inc name the same slot");

constexpr int TextOrder(const char* a, const char* b) {
  while (*a != '\0' && *a == *b) ++a, ++b;
  return static_cast<unsigned char>(*a) - static_cast<unsigned char>(*b);
}
constexpr bool SameText(const char* a, const char* b) { return TextOrder(a, b) == 0; }

// The ten functions that serve two slots each.
struct SharedPair {
  SlotTable table;
  int first, second;
};
inline constexpr SharedPair kSharedPairs[] = {
    {SlotTable::A, 102, 103}, {SlotTable::C, 1, 6},     {SlotTable::D, 23, 26},
    {SlotTable::D, 28, 29},   {SlotTable::D, 117, 147}, {SlotTable::D, 144, 508},
    {SlotTable::D, 235, 433}, {SlotTable::D, 499, 548}, {SlotTable::D, 753, 889},
    {SlotTable::D, 805, 895}};

constexpr int RowIndex(SlotTable table, int slot) {
  constexpr int n = sizeof(kRows) / sizeof(kRows[0]);
  for (int i = 0; i < n; ++i)
    if (kRows[i].table == table && kRows[i].slot == slot) return i;
  return -1;
}

constexpr bool IsSharedPair(const Row& a, const Row& b) {
  for (const SharedPair& pair : kSharedPairs)
    if (a.table == pair.table && b.table == pair.table &&
        ((a.slot == pair.first && b.slot == pair.second) ||
         (a.slot == pair.second && b.slot == pair.first)))
      return true;
  return false;
}

// One entry point in two rows only for a shared pair; a shared pair's rows come together and
// name one entry point.
constexpr bool SharedSlotsAgree() {
  const auto order = SortedRows([](int a, int b) {
    const int text = TextOrder(kRows[a].entryPoint, kRows[b].entryPoint);
    return text != 0 ? text < 0 : a < b;
  });
  for (int k = 0; k + 1 < kRowCount; ++k) {
    if (!SameText(kRows[order[k]].entryPoint, kRows[order[k + 1]].entryPoint)) continue;
    if (!IsSharedPair(kRows[order[k]], kRows[order[k + 1]])) return false;
    // A shared pair has two rows, never three.
    if (k + 2 < kRowCount && SameText(kRows[order[k]].entryPoint, kRows[order[k + 2]].entryPoint))
      return false;
  }
  for (const SharedPair& pair : kSharedPairs) {
    const int first = RowIndex(pair.table, pair.first);
    const int second = RowIndex(pair.table, pair.second);
    if ((first < 0) != (second < 0)) return false;
    if (first >= 0 && !SameText(kRows[first].entryPoint, kRows[second].entryPoint)) return false;
  }
  return true;
}
static_assert(SharedSlotsAgree(),
              "an entry point in two rows of Slots.inc that are not a shared pair, or a shared "
              "pair with one row or two entry points");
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
