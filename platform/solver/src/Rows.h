// Residual rows of one dimension with a flag per row: lengths or angles.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

namespace TESK150101 {

// A few values in place, more on the heap: a dimension's rows are made for every row set on
// every Jacobian, and rarely number more than a dozen.
template <class T, size_t N>
class InlineVector {
public:
    size_t size() const { return n_; }
    bool empty() const { return n_ == 0; }
    T* data() { return heap_.empty() ? buf_.data() : heap_.data(); }
    const T* data() const { return heap_.empty() ? buf_.data() : heap_.data(); }
    T& operator[](size_t i) { return data()[i]; }
    const T& operator[](size_t i) const { return data()[i]; }
    T* begin() { return data(); }
    T* end() { return data() + n_; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + n_; }
    void push_back(const T& v)
    {
        if (heap_.empty() && n_ < N) {
            buf_[n_++] = v;
            return;
        }
        if (heap_.empty()) heap_.assign(buf_.begin(), buf_.begin() + std::ptrdiff_t(n_));
        heap_.push_back(v);
        ++n_;
    }

private:
    std::array<T, N> buf_;
    size_t n_ = 0;
    std::vector<T> heap_;
};

template <class T>
struct Rows {
    InlineVector<T, 12> value;
    InlineVector<char, 12> angular;
    void add(const T& v, bool ang) { value.push_back(v); angular.push_back(ang ? 1 : 0); }
};

} // namespace TESK150101
