// Arrays handed to callers: allocated from the memory registry, null when empty.
#pragma once

#include <cstring>
#include <vector>

#include "MemoryRegistry.h"

namespace lxk {

template <class T>
T* HandOut(const std::vector<T>& values) {
  if (values.empty()) return nullptr;
  void* p = MemoryRegistry::Get().Alloc(values.size() * sizeof(T));
  std::memcpy(p, values.data(), values.size() * sizeof(T));
  return static_cast<T*>(p);
}

// Writes a count and an array (both optional outputs).
template <class T>
void HandOut(const std::vector<T>& values, int* n, T** array) {
  if (array) *array = HandOut(values);
  if (n) *n = static_cast<int>(values.size());
}

}  // namespace lxk
