// Journal images by tag in one open-addressed block (linear probing; an erase moves the rest
// of its run back where a look-up finds it): a step's thousands of first touches then allocate nothing once the block has grown,
// where a node-based hash allocated and freed one node per entity per mark.
#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "Entity.h"

namespace lxk {

using Image = std::shared_ptr<const Entity>;

class ImageTable {
 public:
  using Slot = std::pair<Tag, Image>;  // tag 0: empty (no entity has tag 0)

  // Walks the occupied slots only (in no order), so that a walk costs what the table holds,
  // not its block: a block grown by a configure that touched the whole body stays for the
  // marks after it without making their walks long.
  template <class S>
  class Iter {
   public:
    Iter(S* slots, const unsigned* at) : m_slots(slots), m_at(at) {}
    S& operator*() const { return m_slots[*m_at]; }
    S* operator->() const { return &m_slots[*m_at]; }
    Iter& operator++() {
      ++m_at;
      return *this;
    }
    bool operator==(const Iter& o) const { return m_at == o.m_at; }
    bool operator!=(const Iter& o) const { return m_at != o.m_at; }

   private:
    S* m_slots;
    const unsigned* m_at;
  };
  using iterator = Iter<Slot>;
  using const_iterator = Iter<const Slot>;

  iterator begin() { return iterator(m_slots.data(), m_used.data()); }
  iterator end() { return iterator(m_slots.data(), m_used.data() + m_used.size()); }
  const_iterator begin() const { return const_iterator(m_slots.data(), m_used.data()); }
  const_iterator end() const { return const_iterator(m_slots.data(), m_used.data() + m_used.size()); }

  // Calls f(tag, image) for each entry: down the block where it is at most sixteen times what
  // it holds (the block's order, which a sort by tag takes faster than the order of insertion),
  // else down the occupied slots.
  template <class F>
  void Walk(F&& f) const {
    if (m_slots.size() <= 16 * m_used.size() + 64) {
      for (const Slot& s : m_slots)
        if (s.first != 0) f(s.first, s.second);
    } else {
      for (unsigned i : m_used) f(m_slots[i].first, m_slots[i].second);
    }
  }

  size_t size() const { return m_used.size(); }
  bool empty() const { return m_used.empty(); }

  // The tag's image, made (null) when the tag was not held: (image, whether made).
  std::pair<Image*, bool> try_emplace(Tag tag) {
    if (m_slots.empty() || 4 * (m_used.size() + 1) > 3 * m_slots.size()) Grow();
    size_t i = Home(tag);
    while (m_slots[i].first != 0) {
      if (m_slots[i].first == tag) return {&m_slots[i].second, false};
      i = (i + 1) & Mask();
    }
    m_slots[i].first = tag;
    Occupy(i);
    return {&m_slots[i].second, true};
  }
  Image& operator[](Tag tag) { return *try_emplace(tag).first; }
  void insert_or_assign(Tag tag, Image image) { *try_emplace(tag).first = std::move(image); }

  const Image* find(Tag tag) const {
    if (m_used.empty()) return nullptr;
    for (size_t i = Home(tag); m_slots[i].first != 0; i = (i + 1) & Mask())
      if (m_slots[i].first == tag) return &m_slots[i].second;
    return nullptr;
  }

  void erase(Tag tag) {
    if (m_used.empty()) return;
    size_t i = Home(tag);
    while (m_slots[i].first != tag) {
      if (m_slots[i].first == 0) return;
      i = (i + 1) & Mask();
    }
    m_slots[i] = Slot();
    Vacate(i);
    // The rest of its run goes in again, so that no look-up stops short at the hole.
    for (size_t j = (i + 1) & Mask(); m_slots[j].first != 0; j = (j + 1) & Mask()) {
      size_t k = Home(m_slots[j].first);
      while (k != j && m_slots[k].first != 0) k = (k + 1) & Mask();
      if (k == j) continue;
      m_slots[k] = std::move(m_slots[j]);
      m_slots[j] = Slot();
      m_used[m_at[j]] = static_cast<unsigned>(k);
      m_at[k] = m_at[j];
    }
  }

  // Empties the table: only its occupied slots are cleared, and its block stays for the next
  // mark's images (a drag step then allocates nothing here).
  void clear() {
    for (unsigned i : m_used) m_slots[i] = Slot();
    m_used.clear();
  }

  void swap(ImageTable& other) noexcept {
    m_slots.swap(other.m_slots);
    m_at.swap(other.m_at);
    m_used.swap(other.m_used);
    std::swap(m_shift, other.m_shift);
  }

 private:
  size_t Mask() const { return m_slots.size() - 1; }
  // Tags are dense and rising: Fibonacci hashing takes the product's top bits.
  size_t Home(Tag tag) const {
    const unsigned long long key = static_cast<unsigned>(tag);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  void Occupy(size_t i) {
    m_at[i] = static_cast<unsigned>(m_used.size());
    m_used.push_back(static_cast<unsigned>(i));
  }
  // The slot's place in the occupied list goes to the list's last.
  void Vacate(size_t i) {
    const unsigned at = m_at[i], last = m_used.back();
    m_used[at] = last;
    m_at[last] = at;
    m_used.pop_back();
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    std::vector<unsigned> used;
    used.swap(m_used);
    const size_t n = old.empty() ? 16 : 2 * old.size();
    std::vector<Slot>(n).swap(m_slots);
    m_at.assign(n, 0);
    m_shift = 64;
    for (size_t k = n; k > 1; k /= 2) --m_shift;
    m_used.reserve(used.size() + 1);
    for (unsigned u : used) {
      size_t i = Home(old[u].first);
      while (m_slots[i].first != 0) i = (i + 1) & Mask();
      m_slots[i] = std::move(old[u]);
      Occupy(i);
    }
  }

  std::vector<Slot> m_slots;      // a power of two long, at most three quarters full
  std::vector<unsigned> m_at;     // of each occupied slot, its place in m_used
  std::vector<unsigned> m_used;   // the occupied slots
  int m_shift = 64;  // 64 less the slots' bits
};

}  // namespace lxk
