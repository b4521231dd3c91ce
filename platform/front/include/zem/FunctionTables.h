// The four tables of entry-point addresses that the engine fills in RegisterImplementation.
// The engine is handed table D; entries 1 to 3 of D lead to tables A, B and C. Every entry
// starts null, and the front never calls a null entry.
#pragma once

#include <array>

namespace ZEM {

enum class SlotTable : int { A = 0, B = 1, C = 2, D = 3 };

class FunctionTables {
 public:
  static constexpr int SizeA = 134;
  static constexpr int SizeB = 8;
  static constexpr int SizeC = 10;
  static constexpr int SizeD = 959;

  static constexpr int Size(SlotTable table) {
    switch (table) {
      case SlotTable::A:
        return SizeA;
      case SlotTable::B:
        return SizeB;
      case SlotTable::C:
        return SizeC;
      case SlotTable::D:
        return SizeD;
    }
    return 0;
  }

  // Whether the engine fills the slot: the front's own entries and the gaps are left alone.
  static constexpr bool IsEngineSlot(SlotTable table, int slot) {
    switch (table) {
      case SlotTable::A:
        return slot >= 2 && slot <= 133 && slot != 13 && slot != 14;
      case SlotTable::B:
        return slot >= 0 && slot < SizeB;
      case SlotTable::C:
        return slot >= 0 && slot < SizeC;
      case SlotTable::D:
        if (slot < 4 || slot > 958) return false;
        if (slot == 95 || slot == 100 || slot == 101 || slot == 103 || slot == 104) return false;
        if (slot == 193 || slot == 198) return false;
        return !(slot >= 327 && slot <= 343) && !(slot >= 345 && slot <= 386);
    }
    return false;
  }

  static constexpr int CountEngineSlots(SlotTable table) {
    int n = 0;
    for (int slot = 0; slot < Size(table); ++slot) n += IsEngineSlot(table, slot) ? 1 : 0;
    return n;
  }

  FunctionTables() { Reset(); }
  // The tables point into themselves, so they are neither copied nor moved.
  FunctionTables(const FunctionTables&) = delete;
  FunctionTables& operator=(const FunctionTables&) = delete;

  // Every entry null, then D[1] to D[3] pointing to A, B and C.
  void Reset();

  // What RegisterImplementation receives.
  void** TableD() { return m_d.data(); }

  // The entry, or null for a slot out of range.
  void* Get(SlotTable table, int slot) const;
  void** Data(SlotTable table);
  void* const* Data(SlotTable table) const;

  // Whether D[0] to D[3] still hold what Reset put there.
  bool LinksIntact() const;
  // Non-null entries outside the engine's slots, D[1] to D[3] not counted.
  int CountStrayEntries() const;
  int CountFilled(SlotTable table) const;

 private:
  std::array<void*, SizeA> m_a;
  std::array<void*, SizeB> m_b;
  std::array<void*, SizeC> m_c;
  std::array<void*, SizeD> m_d;
};

static_assert(FunctionTables::CountEngineSlots(SlotTable::A) == 130);
static_assert(FunctionTables::CountEngineSlots(SlotTable::B) == 8);
static_assert(FunctionTables::CountEngineSlots(SlotTable::C) == 10);
static_assert(FunctionTables::CountEngineSlots(SlotTable::D) == 889);

}  // namespace ZEM
