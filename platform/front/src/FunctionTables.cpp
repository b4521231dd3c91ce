#include <zem/FunctionTables.h>

namespace ZEM {

void FunctionTables::Reset() {
  m_a.fill(nullptr);
  m_b.fill(nullptr);
  m_c.fill(nullptr);
  m_d.fill(nullptr);
  m_d[1] = m_a.data();
  m_d[2] = m_b.data();
  m_d[3] = m_c.data();
}

void** FunctionTables::Data(SlotTable table) {
  switch (table) {
    case SlotTable::A:
      return m_a.data();
    case SlotTable::B:
      return m_b.data();
    case SlotTable::C:
      return m_c.data();
    case SlotTable::D:
      return m_d.data();
  }
  return nullptr;
}

void* const* FunctionTables::Data(SlotTable table) const {
  return const_cast<FunctionTables*>(this)->Data(table);
}

void* FunctionTables::Get(SlotTable table, int slot) const {
  if (slot < 0 || slot >= Size(table)) return nullptr;
  return Data(table)[slot];
}

bool FunctionTables::LinksIntact() const {
  return m_d[0] == nullptr && m_d[1] == m_a.data() && m_d[2] == m_b.data() && m_d[3] == m_c.data();
}

int FunctionTables::CountStrayEntries() const {
  int n = 0;
  for (SlotTable table : {SlotTable::A, SlotTable::B, SlotTable::C, SlotTable::D}) {
    for (int slot = 0; slot < Size(table); ++slot) {
      if (table == SlotTable::D && slot >= 1 && slot <= 3) continue;
      if (Data(table)[slot] != nullptr && !IsEngineSlot(table, slot)) ++n;
    }
  }
  return n;
}

int FunctionTables::CountFilled(SlotTable table) const {
  int n = 0;
  for (int slot = 0; slot < Size(table); ++slot) {
    if (table == SlotTable::D && slot >= 1 && slot <= 3) continue;
    n += Data(table)[slot] != nullptr ? 1 : 0;
  }
  return n;
}

}  // namespace ZEM
