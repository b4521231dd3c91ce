// Forward-mode dual number with a small fixed derivative vector: the residuals are written once
// on the scalar type and give exact Jacobians when evaluated on Dual.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>

namespace TESK150101 {

// Plain doubles keep the standard functions beside the Dual overloads below.
using std::abs;
using std::atan2;
using std::cos;
using std::sin;
using std::sqrt;

class Dual {
public:
    // Three rigid blocks with shapes fit; wider row sets are differentiated a window at a time.
    static constexpr int kMax = 32;

    double v = 0;
    int n = 0;
    std::array<double, kMax> g{};

    Dual() = default;
    Dual(double value) : v(value) {}   // NOLINT: constants mix freely with variables
    // Outside the derivative vector a value is a constant: nothing is written beyond it.
    static Dual variable(double value, int index, int size) {
        Dual d(value);
        d.n = size < kMax ? size : kMax;
        if (index >= 0 && index < d.n) d.g[size_t(index)] = 1;
        return d;
    }

    friend Dual operator+(const Dual& a, const Dual& b) { Dual r(a.v + b.v); r.n = merge(a, b); for (int i = 0; i < r.n; ++i) r.g[i] = a.g[i] + b.g[i]; return r; }
    friend Dual operator-(const Dual& a, const Dual& b) { Dual r(a.v - b.v); r.n = merge(a, b); for (int i = 0; i < r.n; ++i) r.g[i] = a.g[i] - b.g[i]; return r; }
    friend Dual operator-(const Dual& a) { Dual r(-a.v); r.n = a.n; for (int i = 0; i < r.n; ++i) r.g[i] = -a.g[i]; return r; }
    friend Dual operator*(const Dual& a, const Dual& b) { Dual r(a.v * b.v); r.n = merge(a, b); for (int i = 0; i < r.n; ++i) r.g[i] = a.g[i] * b.v + a.v * b.g[i]; return r; }
    friend Dual operator/(const Dual& a, const Dual& b) {
        Dual r(a.v / b.v); r.n = merge(a, b);
        const double ib = 1.0 / b.v;
        for (int i = 0; i < r.n; ++i) r.g[i] = (a.g[i] - r.v * b.g[i]) * ib;
        return r;
    }
    Dual& operator+=(const Dual& b) { return *this = *this + b; }
    Dual& operator-=(const Dual& b) { return *this = *this - b; }
    Dual& operator*=(const Dual& b) { return *this = *this * b; }

    friend bool operator<(const Dual& a, const Dual& b) { return a.v < b.v; }
    friend bool operator>(const Dual& a, const Dual& b) { return a.v > b.v; }

private:
    static int merge(const Dual& a, const Dual& b) { return a.n > b.n ? a.n : b.n; }
};

inline Dual chain(const Dual& a, double value, double derivative) {
    Dual r(value); r.n = a.n;
    for (int i = 0; i < r.n; ++i) r.g[i] = a.g[i] * derivative;
    return r;
}
inline Dual sqrt(const Dual& a) { const double s = std::sqrt(a.v); return chain(a, s, s > 0 ? 0.5 / s : 0.0); }
inline Dual sin(const Dual& a) { return chain(a, std::sin(a.v), std::cos(a.v)); }
inline Dual cos(const Dual& a) { return chain(a, std::cos(a.v), -std::sin(a.v)); }
inline Dual abs(const Dual& a) { return a.v < 0 ? -a : a; }
inline Dual atan2(const Dual& y, const Dual& x) {
    const double d = x.v * x.v + y.v * y.v;
    Dual r(std::atan2(y.v, x.v));
    r.n = y.n > x.n ? y.n : x.n;
    if (d > 0)
        for (int i = 0; i < r.n; ++i) r.g[i] = (x.v * y.g[i] - y.v * x.g[i]) / d;
    return r;
}
inline double value(const Dual& a) { return a.v; }
inline double value(double a) { return a; }

} // namespace TESK150101
