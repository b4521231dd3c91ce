// Three-component vector on any scalar type (double for measuring, Dual for Jacobians).
#pragma once

#include "Dual.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

template <class T>
struct Vec3 {
    T x{}, y{}, z{};
    Vec3() = default;
    Vec3(T a, T b, T c) : x(a), y(b), z(c) {}
    template <class U>
    static Vec3 from(const Vec3<U>& o) { return Vec3(T(value(o.x)), T(value(o.y)), T(value(o.z))); }
    static Vec3 from(const double* p) { return Vec3(T(p[0]), T(p[1]), T(p[2])); }

    friend Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
    friend Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
    friend Vec3 operator-(const Vec3& a) { return {-a.x, -a.y, -a.z}; }
    friend Vec3 operator*(const T& s, const Vec3& a) { return {s * a.x, s * a.y, s * a.z}; }
    friend Vec3 operator*(const Vec3& a, const T& s) { return {s * a.x, s * a.y, s * a.z}; }
};

template <class T> T dot(const Vec3<T>& a, const Vec3<T>& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
template <class T> Vec3<T> cross(const Vec3<T>& a, const Vec3<T>& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// On Dual the products are summed in one pass over the derivatives, with the same roundings
// as the operators give one at a time.
inline Dual dot(const Vec3<Dual>& a, const Vec3<Dual>& b)
{
    Dual r(a.x.v * b.x.v + a.y.v * b.y.v + a.z.v * b.z.v);
    const Dual* f[6] = {&a.x, &b.x, &a.y, &b.y, &a.z, &b.z};
    int n = 0;
    for (const Dual* d : f) n = d->n > n ? d->n : n;
    r.n = n;
    const auto at = [](const Dual& d, int i) { return i < d.n ? d.g[size_t(i)] : 0.0; };
    for (int i = 0; i < n; ++i)
        r.g[size_t(i)] = ((b.x.v * at(a.x, i) + a.x.v * at(b.x, i)) + (b.y.v * at(a.y, i) + a.y.v * at(b.y, i))) +
                         (b.z.v * at(a.z, i) + a.z.v * at(b.z, i));
    return r;
}
// a b - c d.
inline Dual productDifference(const Dual& a, const Dual& b, const Dual& c, const Dual& d)
{
    Dual r(a.v * b.v - c.v * d.v);
    const int n = std::max(std::max(a.n, b.n), std::max(c.n, d.n));
    r.n = n;
    if (a.n == n && b.n == n && c.n == n && d.n == n) {
        for (size_t i = 0; i < size_t(n) && i < size_t(Dual::kMax); ++i)
            r.g[i] = (b.v * a.g[i] + a.v * b.g[i]) - (d.v * c.g[i] + c.v * d.g[i]);
        return r;
    }
    const auto at = [](const Dual& x, int i) { return i < x.n ? x.g[size_t(i)] : 0.0; };
    for (int i = 0; i < n; ++i) r.g[size_t(i)] = (b.v * at(a, i) + a.v * at(b, i)) - (d.v * at(c, i) + c.v * at(d, i));
    return r;
}
inline Vec3<Dual> cross(const Vec3<Dual>& a, const Vec3<Dual>& b)
{
    return {productDifference(a.y, b.z, a.z, b.y), productDifference(a.z, b.x, a.x, b.z), productDifference(a.x, b.y, a.y, b.x)};
}
template <class T> T norm(const Vec3<T>& a) { return sqrt(dot(a, a)); }
inline double norm(const Vec3<double>& a) { return std::sqrt(dot(a, a)); }

template <class T> Vec3<double> values(const Vec3<T>& a) { return {value(a.x), value(a.y), value(a.z)}; }

inline Vec3<double> normalised(const Vec3<double>& a) {
    const double n = norm(a);
    return n > 0 ? Vec3<double>(a.x / n, a.y / n, a.z / n) : Vec3<double>(0, 0, 1);
}

// Two unit vectors orthogonal to d (taken from its value only: they serve as fixed projection
// axes for rows whose derivative must stay regular where the row is zero).
inline void orthonormalPair(const Vec3<double>& dIn, Vec3<double>& e1, Vec3<double>& e2) {
    const Vec3<double> d = normalised(dIn);
    const Vec3<double> a = std::fabs(d.x) < 0.6 ? Vec3<double>(1, 0, 0)
                         : (std::fabs(d.y) < 0.6 ? Vec3<double>(0, 1, 0) : Vec3<double>(0, 0, 1));
    e1 = normalised(cross(d, a));
    e2 = cross(d, e1);
}

// Rotation by the rotation vector w (Rodrigues), with the series form near w = 0 so that the
// derivatives stay exact at the start point. Its coefficients are made once for every vector
// it turns.
template <class T>
struct Rotation {
    Vec3<T> w;
    T a, b;
    explicit Rotation(const Vec3<T>& wIn) : w(wIn) {
        const T th2 = dot(w, w);
        if (value(th2) < 1e-8) {
            a = T(1.0) - th2 * T(1.0 / 6.0) + th2 * th2 * T(1.0 / 120.0);
            b = T(0.5) - th2 * T(1.0 / 24.0) + th2 * th2 * T(1.0 / 720.0);
        } else {
            const T th = sqrt(th2);
            a = sin(th) / th;
            b = (T(1.0) - cos(th)) / th2;
        }
    }
    Vec3<T> operator()(const Vec3<T>& v) const {
        const Vec3<T> wv = cross(w, v);
        return v + a * wv + b * cross(w, wv);
    }
};

template <class T>
Vec3<T> rotate(const Vec3<T>& w, const Vec3<T>& v) { return Rotation<T>(w)(v); }

} // namespace TESK150101
