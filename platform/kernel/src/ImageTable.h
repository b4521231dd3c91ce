// Journal images by tag in one open-addressed block (linear probing; an erase puts the rest
// of its run in again): a step's thousands of first touches then allocate nothing once the block has grown,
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

  template <class S>
  class Iter {
   public:
    Iter(S* at, S* end) : m_at(at), m_end(end) { Skip(); }
    S& operator*() const { return *m_at; }
    S* operator->() const { return m_at; }
    Iter& operator++() {
      ++m_at;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return m_at == o.m_at; }
    bool operator!=(const Iter& o) const { return m_at != o.m_at; }

   private:
    void Skip() {
      while (m_at != m_end && m_at->first == 0) ++m_at;
    }
    S* m_at;
    S* m_end;
  };
  using iterator = Iter<Slot>;
  using const_iterator = Iter<const Slot>;

  iterator begin() { return iterator(First(), Last()); }
  iterator end() { return iterator(Last(), Last()); }
  const_iterator begin() const { return const_iterator(First(), Last()); }
  const_iterator end() const { return const_iterator(Last(), Last()); }

  size_t size() const { return m_count; }
  bool empty() const { return m_count == 0; }

  // The tag's image, made (null) when the tag was not held: (image, whether made).
  std::pair<Image*, bool> try_emplace(Tag tag) {
    if (m_slots.empty() || 4 * (m_count + 1) > 3 * m_slots.size()) Grow();
    size_t i = Home(tag);
    while (m_slots[i].first != 0) {
      if (m_slots[i].first == tag) return {&m_slots[i].second, false};
      i = (i + 1) & Mask();
    }
    m_slots[i].first = tag;
    ++m_count;
    return {&m_slots[i].second, true};
  }
  Image& operator[](Tag tag) { return *try_emplace(tag).first; }
  void insert_or_assign(Tag tag, Image image) { *try_emplace(tag).first = std::move(image); }

  const Image* find(Tag tag) const {
    if (m_count == 0) return nullptr;
    for (size_t i = Home(tag); m_slots[i].first != 0; i = (i + 1) & Mask())
      if (m_slots[i].first == tag) return &m_slots[i].second;
    return nullptr;
  }

  void erase(Tag tag) {
    if (m_count == 0) return;
    size_t i = Home(tag);
    while (m_slots[i].first != tag) {
      if (m_slots[i].first == 0) return;
      i = (i + 1) & Mask();
    }
    m_slots[i] = Slot();
    --m_count;
    // The rest of its run goes in again, so that no look-up stops short at the hole.
    for (size_t j = (i + 1) & Mask(); m_slots[j].first != 0; j = (j + 1) & Mask()) {
      Slot moved = std::move(m_slots[j]);
      m_slots[j] = Slot();
      size_t k = Home(moved.first);
      while (m_slots[k].first != 0) k = (k + 1) & Mask();
      m_slots[k] = std::move(moved);
    }
  }

  // Empties the table. Its block stays for the next mark's images, unless it is far larger
  // than what it held: then it shrinks to room for four times that at once, so that a walk
  // of it (every mark walks it) costs what a step touches, not what a configure touched. An
  // empty block swapped in from another mark shrinks too.
  void clear() {
    if (m_slots.size() > 64 && 16 * m_count < m_slots.size()) {
      Resize(Fit(4 * m_count));
    } else if (m_count != 0) {
      for (Slot& s : m_slots)
        if (s.first != 0) s = Slot();
    }
    m_count = 0;
  }

  void swap(ImageTable& other) noexcept {
    m_slots.swap(other.m_slots);
    std::swap(m_count, other.m_count);
    std::swap(m_shift, other.m_shift);
  }

 private:
  Slot* First() { return m_slots.data(); }
  Slot* Last() { return m_slots.data() + m_slots.size(); }
  const Slot* First() const { return m_slots.data(); }
  const Slot* Last() const { return m_slots.data() + m_slots.size(); }
  size_t Mask() const { return m_slots.size() - 1; }
  // Tags are dense and rising: Fibonacci hashing takes the product's top bits.
  size_t Home(Tag tag) const {
    const unsigned long long key = static_cast<unsigned>(tag);
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> m_shift);
  }
  // The smallest block that holds n entries at most three quarters full.
  static size_t Fit(size_t n) {
    size_t size = 16;
    while (3 * size < 4 * (n + 1)) size *= 2;
    return size;
  }
  // An empty block of n slots (a power of two).
  void Resize(size_t n) {
    std::vector<Slot>(n).swap(m_slots);
    m_shift = 64;
    for (size_t k = n; k > 1; k /= 2) --m_shift;
  }
  void Grow() {
    std::vector<Slot> old;
    old.swap(m_slots);
    Resize(old.empty() ? 16 : 2 * old.size());
    for (Slot& s : old)
      if (s.first != 0) {
        size_t i = Home(s.first);
        while (m_slots[i].first != 0) i = (i + 1) & Mask();
        m_slots[i] = std::move(s);
      }
  }

  std::vector<Slot> m_slots;  // a power of two long, at most three quarters full
  size_t m_count = 0;
  int m_shift = 64;  // 64 less the slots' bits
};

}  // namespace lxk
