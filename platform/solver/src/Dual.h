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
    // Only the first n derivatives are meaningful: a constant (n = 0) costs no derivative work,
    // and nothing reads or copies past n.
    std::array<double, kMax> g;

    Dual() {}   // user-provided: a value-initialised Dual ({}) need not clear its derivatives
    Dual(double value) : v(value) {}   // NOLINT: constants mix freely with variables
    Dual(const Dual& o) : v(o.v), n(o.n) { for (int i = 0; i < n; ++i) g[size_t(i)] = o.g[size_t(i)]; }
    Dual& operator=(const Dual& o)
    {
        v = o.v;
        n = o.n;
        for (int i = 0; i < n; ++i) g[size_t(i)] = o.g[size_t(i)];
        return *this;
    }
    // Outside the derivative vector a value is a constant: nothing is written beyond it.
    static Dual variable(double value, int index, int size) {
        Dual d(value);
        d.n = size < kMax ? size : kMax;
        for (int i = 0; i < d.n; ++i) d.g[size_t(i)] = 0;
        if (index >= 0 && index < d.n) d.g[size_t(index)] = 1;
        return d;
    }

    friend Dual operator+(const Dual& a, const Dual& b) { Dual r(a.v + b.v); r.combine(a, 1.0, b, 1.0); return r; }
    friend Dual operator-(const Dual& a, const Dual& b) { Dual r(a.v - b.v); r.combine(a, 1.0, b, -1.0); return r; }
    friend Dual operator-(const Dual& a) { Dual r(-a.v); r.n = a.n; for (int i = 0; i < r.n; ++i) r.g[size_t(i)] = -a.g[size_t(i)]; return r; }
    friend Dual operator*(const Dual& a, const Dual& b) { Dual r(a.v * b.v); r.combine(a, b.v, b, a.v); return r; }
    friend Dual operator/(const Dual& a, const Dual& b) {
        Dual r(a.v / b.v);
        const double ib = 1.0 / b.v;
        r.combine(a, ib, b, -r.v * ib);
        return r;
    }
    Dual& operator+=(const Dual& b) { return *this = *this + b; }
    Dual& operator-=(const Dual& b) { return *this = *this - b; }
    Dual& operator*=(const Dual& b) { return *this = *this * b; }

    friend bool operator<(const Dual& a, const Dual& b) { return a.v < b.v; }
    friend bool operator>(const Dual& a, const Dual& b) { return a.v > b.v; }

    // g = ca a.g + cb b.g over the longer of the two; the shorter counts as zero past its end.
    void combine(const Dual& a, double ca, const Dual& b, double cb)
    {
        // Sizes are never outside [0, kMax]; the bounds say so to the optimiser.
        const size_t an = size_t(a.n) <= size_t(kMax) ? size_t(a.n) : 0, bn = size_t(b.n) <= size_t(kMax) ? size_t(b.n) : 0;
        const size_t m = an < bn ? an : bn;
        n = int(an > bn ? an : bn);
        for (size_t i = 0; i < m; ++i) g[i] = ca * a.g[i] + cb * b.g[i];
        for (size_t i = m; i < an; ++i) g[i] = ca * a.g[i];
        for (size_t i = m; i < bn; ++i) g[i] = cb * b.g[i];
    }
};

inline Dual chain(const Dual& a, double value, double derivative) {
    Dual r(value); r.n = a.n;
    for (int i = 0; i < r.n; ++i) r.g[size_t(i)] = a.g[size_t(i)] * derivative;
    return r;
}
inline Dual sqrt(const Dual& a) { const double s = std::sqrt(a.v); return chain(a, s, s > 0 ? 0.5 / s : 0.0); }
inline Dual sin(const Dual& a) { return chain(a, std::sin(a.v), std::cos(a.v)); }
inline Dual cos(const Dual& a) { return chain(a, std::cos(a.v), -std::sin(a.v)); }
inline Dual abs(const Dual& a) { return a.v < 0 ? -a : a; }
inline Dual atan2(const Dual& y, const Dual& x) {
    const double d = x.v * x.v + y.v * y.v;
    Dual r(std::atan2(y.v, x.v));
    if (d > 0) r.combine(y, x.v / d, x, -y.v / d);
    else r.combine(y, 0.0, x, 0.0);
    return r;
}
inline double value(const Dual& a) { return a.v; }
inline double value(double a) { return a; }

} // namespace TESK150101
