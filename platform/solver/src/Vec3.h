// Three-component vector on any scalar type (double for measuring, Dual for Jacobians).
#pragma once

#include "Dual.h"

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
