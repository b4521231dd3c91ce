/*
 * Deep-copies a nested front array into vectors and, when built on a non-constant array, rewrites
 * that array from the vectors on destruction. Until then the array keeps its old contents, and it
 * must outlive the binder.
 */
#include "finders/identify/IntArrayArrayBinder.h"

#include <algorithm>

namespace ZEMUNIT015 {

namespace {

std::vector<std::vector<int>> Copy(const ZEM::Array<ZEM::Array<int>>& array) {
  // A negative size is clamped to 0, since the cast to size_t would turn it into a huge length.
  std::vector<std::vector<int>> out(static_cast<size_t>(std::max(array.GetSize(), 0)));
  for (int i = 0; i < array.GetSize(); ++i) {
    const ZEM::Array<int>& inner = array.GetAt(i);
    out[static_cast<size_t>(i)].reserve(static_cast<size_t>(std::max(inner.GetSize(), 0)));
    for (int j = 0; j < inner.GetSize(); ++j) out[static_cast<size_t>(i)].push_back(inner.GetAt(j));
  }
  return out;
}

}  // namespace

IntArrayArrayBinder::IntArrayArrayBinder(ZEM::Array<ZEM::Array<int>>& array)
    : m_vector(Copy(array)), m_array(&array) {}

IntArrayArrayBinder::IntArrayArrayBinder(const ZEM::Array<ZEM::Array<int>>& array)
    : m_vector(Copy(array)) {}

IntArrayArrayBinder::~IntArrayArrayBinder() {
  // The pointer is null only after construction from a constant array.
  if (m_array == nullptr) return;
  m_array->RemoveAll();
  m_array->Reserve(static_cast<int>(m_vector.size()));
  for (size_t i = 0; i < m_vector.size(); ++i) {
    // An empty inner array is added first and filled in place, so empty rows survive: {{1, 2}, {}}
    // comes back as two entries.
    m_array->Add(ZEM::Array<int>());
    ZEM::Array<int>& inner = (*m_array)[static_cast<int>(i)];
    for (int value : m_vector[i]) inner.Add(value);
  }
}

}  // namespace ZEMUNIT015
