// Carries a front array across a call that works on a standard vector: the constructor copies
// the array's elements into the bound vector, and the destructor writes the vector back into
// the array (on every destruction, changed or not) when the array may be changed. A binder made
// over a constant array never writes back.
#pragma once

#include <zem/Array.h>
#include <zem/Enums.h>

#include <vector>

namespace ZEMUNIT015 {

template <typename T>
class ArrayBinder {
 public:
  explicit ArrayBinder(ZEM::Array<T>& array) : m_vector(Copy(array)), m_array(&array) {}
  explicit ArrayBinder(const ZEM::Array<T>& array) : m_vector(Copy(array)) {}
  ArrayBinder(const ArrayBinder&) = delete;
  ArrayBinder& operator=(const ArrayBinder&) = delete;
  ~ArrayBinder() {
    if (m_array == nullptr) return;
    m_array->RemoveAll();
    if (!m_vector.empty()) m_array->Add(static_cast<int>(m_vector.size()), m_vector.data());
  }

  std::vector<T>& GetVector() { return m_vector; }

 private:
  static std::vector<T> Copy(const ZEM::Array<T>& array) {
    const int size = array.GetSize();
    if (size <= 0) return {};
    return std::vector<T>(array.GetData(), array.GetData() + size);
  }

  std::vector<T> m_vector;
  ZEM::Array<T>* m_array = nullptr;
};

using IntArrayBinder = ArrayBinder<int>;
using DoubleArrayBinder = ArrayBinder<double>;
using ChamferOrientationArrayBinder = ArrayBinder<ZEM::ChamferOrientationType>;

}  // namespace ZEMUNIT015
