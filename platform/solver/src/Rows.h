// Residual rows of one dimension with a flag per row: lengths or angles.
#pragma once

#include <vector>

namespace TESK150101 {

template <class T>
struct Rows {
    std::vector<T> value;
    std::vector<char> angular;
    void add(const T& v, bool ang) { value.push_back(v); angular.push_back(ang ? 1 : 0); }
};

} // namespace TESK150101
