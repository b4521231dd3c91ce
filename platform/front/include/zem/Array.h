// Growable array of the front's interface: the one list type that crosses between host,
// front and engine. Value semantics; nested arrays copy deeply.
#pragma once

#include <type_traits>
#include <utility>
#include <vector>

namespace ZEM {

template <typename T>
class Array {
  // std::vector<bool> holds no contiguous elements for GetData.
  static_assert(!std::is_same_v<T, bool>, "ZEM::Array<bool> is not supported");

 public:
  Array() = default;
  Array(const Array&) = default;
  Array(Array&&) noexcept = default;
  Array& operator=(const Array&) = default;
  Array& operator=(Array&&) noexcept = default;
  ~Array() = default;

  int GetSize() const { return static_cast<int>(m_items.size()); }
  const T& GetAt(int i) const { return m_items.at(static_cast<std::size_t>(i)); }
  T& operator[](int i) { return m_items.at(static_cast<std::size_t>(i)); }
  const T& operator[](int i) const { return m_items.at(static_cast<std::size_t>(i)); }

  // Contiguous elements, GetSize() of them.
  T* GetData() { return m_items.data(); }
  const T* GetData() const { return m_items.data(); }

  void RemoveAll() { m_items.clear(); }
  void Add(const T& item) { m_items.push_back(item); }
  // A block of count elements; nothing for a count of 0 or less or a null block.
  void Add(int count, const T* data) {
    if (count <= 0 || data == nullptr) return;
    m_items.insert(m_items.end(), data, data + count);
  }
  void Reserve(int capacity) {
    if (capacity > 0) m_items.reserve(static_cast<std::size_t>(capacity));
  }
  void Assign(const Array& other) {
    if (&other != this) m_items = other.m_items;
  }
  void Assign(int count, const T* data) {
    std::vector<T> items;
    if (count > 0 && data != nullptr) items.assign(data, data + count);
    m_items = std::move(items);
  }

 private:
  std::vector<T> m_items;
};

// Element by element.
template <typename T>
bool operator==(const Array<T>& a, const Array<T>& b) {
  if (a.GetSize() != b.GetSize()) return false;
  for (int i = 0; i < a.GetSize(); ++i)
    if (!(a.GetAt(i) == b.GetAt(i))) return false;
  return true;
}

template <typename T>
bool operator!=(const Array<T>& a, const Array<T>& b) {
  return !(a == b);
}

}  // namespace ZEM
