// Values by address in one open-addressed block (linear probing; looked up and set, never
// walked nor erased): an import's thousands of geometry handles then cost no node each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace lxk {

template <class V>
class PointerMap {
 public:
  // The key's value, or null when it was never set.
  V* Find(const void* key) {
    if (!key) return m_hasNull ? &m_null : nullptr;
    if (m_count == 0) return nullptr;
    for (size_t i = Home(key);; i = (i + 1) & Mask()) {
      if (m_slots[i].first == key) return &m_slots[i].second;
      if (!m_slots[i].first) return nullptr;
    }
  }
  const V* Find(const void* key) const { return const_cast<PointerMap*>(this)->Find(key); }

  // The key's value, made (a value-initialised V) when new.
  V& operator[](const void* key) {
    if (!key) {
      m_hasNull = true;
      return m_null;
    }
    if (4 * (m_count + 1) > 3 * m_slots.size()) Grow();
    size_t i = Home(key);
    while (m_slots[i].first && m_slots[i].first != key) i = (i + 1) & Mask();
    if (!m_slots[i].first) {
      m_slots[i].first = key;
      ++m_count;
    }
    return m_slots[i].second;
  }

  size_t size() const { return m_count + (m_hasNull ? 1 : 0); }
  // Room for n keys without growing on the way (one block of the size growing would reach).
  void Reserve(size_t n) {
    size_t size = m_slots.empty() ? 32 : m_slots.size();
    while (4 * n > 3 * size) size *= 2;
    if (n > 0 && size > m_slots.size()) Rehash(size);
  }

 private:
  using Slot = std::pair<const void*, V>;
  size_t Mask() const { return m_slots.size() - 1; }
  size_t Home(const void* key) const {
    const auto bits = static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(key));
    return static_cast<size_t>(((bits >> 4) * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void Grow() { Rehash(m_slots.empty() ? 32 : 2 * m_slots.size()); }
  void Rehash(size_t size) {
    std::vector<Slot> old(size);
    old.swap(m_slots);
    m_shift = 64;
    for (size_t k = m_slots.size(); k > 1; k /= 2) --m_shift;
    for (Slot& s : old)
      if (s.first) {
        size_t i = Home(s.first);
        while (m_slots[i].first) i = (i + 1) & Mask();
        m_slots[i] = std::move(s);
      }
  }

  std::vector<Slot> m_slots;  // a power of two long, at most three quarters full
  size_t m_count = 0;
  int m_shift = 64;
  bool m_hasNull = false;
  V m_null{};
};

}  // namespace lxk
