// Carries a front array of int arrays across a call that works on a vector of int vectors, in
// the manner of ArrayBinder: copied in at construction, written back at destruction unless the
// array was constant.
#pragma once

#include <zem/Array.h>

#include <vector>

namespace ZEMUNIT015 {

class IntArrayArrayBinder {
 public:
  explicit IntArrayArrayBinder(ZEM::Array<ZEM::Array<int>>& array);
  explicit IntArrayArrayBinder(const ZEM::Array<ZEM::Array<int>>& array);
  IntArrayArrayBinder(const IntArrayArrayBinder&) = delete;
  IntArrayArrayBinder& operator=(const IntArrayArrayBinder&) = delete;
  ~IntArrayArrayBinder();

  std::vector<std::vector<int>>& GetVector() { return m_vector; }

 private:
  std::vector<std::vector<int>> m_vector;
  ZEM::Array<ZEM::Array<int>>* m_array = nullptr;
};

}  // namespace ZEMUNIT015
