// The state of one geometry: the fields each kind uses, on any scalar type.
#pragma once

#include "Vec3.h"

namespace TESK150101 {

template <class T>
struct Geometry {
    int kind = -1;          // TESK_g_kind
    Vec3<T> p;              // location: point, centre, origin, a point of a line or plane
    Vec3<T> d{T(0.0), T(0.0), T(1.0)};   // direction, normal or axis (unit)
    Vec3<T> u{T(1.0), T(0.0), T(0.0)};   // ellipse major direction
    T r{};                  // radius, major radius
    T rm{};                 // minor radius
    T a{};                  // half angle of a cone

    template <class U>
    static Geometry from(const Geometry<U>& o) {
        Geometry g;
        g.kind = o.kind; g.p = Vec3<T>::from(o.p); g.d = Vec3<T>::from(o.d); g.u = Vec3<T>::from(o.u);
        g.r = T(value(o.r)); g.rm = T(value(o.rm)); g.a = T(value(o.a));
        return g;
    }
};

inline bool hasDirection(int kind) {   // line, plane, and everything with an axis
    return kind == 1 || kind == 2 || kind == 3 || kind == 4 || kind == 11 || kind == 12 || kind == 13;
}
inline bool isAxial(int kind) { return kind == 1 || kind == 2 || kind == 4 || kind == 11 || kind == 12 || kind == 13; }
inline bool isCentred(int kind) { return kind == 0 || kind == 5; }
// Shape scalars a free geometry owns as unknowns: radius, minor radius, half angle.
inline bool hasRadius(int kind) { return kind == 2 || kind == 4 || kind == 5 || kind == 11 || kind == 13; }
inline bool hasMinorRadius(int kind) { return kind == 11 || kind == 13; }
inline bool hasHalfAngle(int kind) { return kind == 12; }

} // namespace TESK150101
