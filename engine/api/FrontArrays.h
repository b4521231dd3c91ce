// The conversions between the front's arrays and the engine's vectors that every entry point
// uses: inputs copied element by element in index order; outputs emptied, then refilled in the
// vector's order, so old contents never survive, not even when the engine failed.
#pragma once

#include <zem/Array.h>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace ZEMUNIT015 {

class FrontArrays {
 public:
  FrontArrays() = delete;

  template <class U, class T>
  static std::vector<U> ToVector(const ZEM::Array<T>& in) {
    std::vector<U> out;
    out.reserve(static_cast<std::size_t>(in.GetSize()));
    for (int i = 0; i < in.GetSize(); ++i) out.push_back(static_cast<U>(in.GetAt(i)));
    return out;
  }

  // Answers the count.
  template <class T, class U>
  static int Refill(const std::vector<U>& values, ZEM::Array<T>& out) {
    out.RemoveAll();
    out.Reserve(static_cast<int>(values.size()));
    if constexpr (std::is_same_v<T, U>) {
      if (!values.empty()) out.Add(static_cast<int>(values.size()), values.data());
    } else {
      for (const U& value : values) out.Add(static_cast<T>(value));
    }
    return static_cast<int>(values.size());
  }
};

}  // namespace ZEMUNIT015
