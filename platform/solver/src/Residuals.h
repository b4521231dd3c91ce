// Residual rows of every dimension kind, written once on the scalar type. A row is zero when its
// condition holds; linear rows are lengths, angular rows radians (flagged, so that they can be
// scaled by the model size for solving and compared with the angular tolerance for `satisfied`).
#pragma once

#include "BondData.h"
#include "Choice.h"
#include "Geometry.h"
#include "Rows.h"

#include <cmath>
#include <utility>
#include <vector>

namespace TESK150101 {

class Residuals {
public:
    using G = int;   // geometry kind

    // Kind order used to put a pair in a canonical order (points first, planes last).
    static int rank(int kind) {
        switch (kind) {
        case 0: return 0;   // point
        case 5: return 1;   // sphere
        case 1: return 2;   // line
        case 2: return 3;   // circle
        case 4: return 4;   // cylinder
        case 12: return 5;  // cone
        case 11: return 6;  // torus
        case 13: return 7;  // ellipse
        case 3: return 9;   // plane
        default: return 20;
        }
    }

    // ---------------------------------------------------------- small row builders
    template <class T>
    static void parallelRows(const Vec3<T>& d1, const Vec3<T>& d2, Rows<T>& out) {
        Vec3<double> e1, e2;
        orthonormalPair(values(d1), e1, e2);
        const Vec3<T> c = cross(d1, d2);
        out.add(dot(c, Vec3<T>::from(e1)), true);
        out.add(dot(c, Vec3<T>::from(e2)), true);
    }
    template <class T>
    static void pointOnLineRows(const Vec3<T>& p, const Vec3<T>& q, const Vec3<T>& d, Rows<T>& out) {
        Vec3<double> e1, e2;
        orthonormalPair(values(d), e1, e2);
        const Vec3<T> c = cross(p - q, d);
        out.add(dot(c, Vec3<T>::from(e1)), false);
        out.add(dot(c, Vec3<T>::from(e2)), false);
    }
    template <class T>
    static void equalPointRows(const Vec3<T>& a, const Vec3<T>& b, Rows<T>& out) {
        out.add(b.x - a.x, false); out.add(b.y - a.y, false); out.add(b.z - a.z, false);
    }
    // The length of v, with a usable derivative where v vanishes: there it is measured along a
    // fixed direction orthogonal to `normal`, so that a solve can start moving out of it.
    template <class T>
    static T seededNorm(const Vec3<T>& v, const Vec3<double>& normal) {
        if (norm(values(v)) > 1e-12) return norm(v);
        Vec3<double> e1, e2;
        orthonormalPair(normal, e1, e2);
        return dot(v, Vec3<T>::from(e1));
    }
    template <class T>
    static T lineDistance(const Vec3<T>& p, const Vec3<T>& q, const Vec3<T>& d) {
        return seededNorm(cross(p - q, d), values(d));
    }

    // A cone's apex, from the point of its axis where the radius is r.
    template <class T>
    static Vec3<T> apex(const Geometry<T>& c) { return c.p - (c.r * cos(c.a) / sin(c.a)) * c.d; }
    // Axial and radial coordinates of p about an axis through q.
    template <class T>
    static void axialRadial(const Vec3<T>& p, const Vec3<T>& q, const Vec3<T>& d, T& h, T& rho) {
        h = dot(p - q, d);
        rho = norm(cross(p - q, d));
    }

    // sigma: where the second geometry lies, seen from the first. A half space says on which
    // side of its geometry the other one lies: the first's decides, else the second's turned by
    // refFlip (the second's side seen from the first).
    static double chooseSense(double sigma, int halfOwn, int halfRef, double refFlip) {
        if (halfOwn == 1) return 1;
        if (halfOwn == 2) return -1;
        if (refFlip != 0 && halfRef == 1) return refFlip;
        if (refFlip != 0 && halfRef == 2) return -refFlip;
        return sigma < 0 ? -1 : 1;
    }

    // Two round surfaces (or their axes and centres) dist apart: the gap between them outside
    // each other, or, where one lay inside the other at the start, the gap between the inner
    // surface and the outer one (an offset pipe wall, a shell). Chosen once, like a sense.
    template <class T>
    static T roundPairDistance(const T& dist, const T& ra, const T& rb, Choice& ch) {
        if (ch.sense == 0) {
            const double a = value(ra), b = value(rb);
            const bool inside = a > 0 && b > 0 && value(dist) + std::min(a, b) <= std::max(a, b);
            ch.sense = inside ? (a >= b ? 2 : -2) : 1;
        }
        if (ch.sense == 2) return ra - rb - dist;
        if (ch.sense == -2) return rb - ra - dist;
        return dist - ra - rb;
    }

    template <class T>
    static T radiusTo(const Geometry<T>& g, int dimensionTo) {   // distances count to the surface
        if (dimensionTo == 3) return T(0.0);
        return (g.kind == 4 || g.kind == 5) ? g.r : T(0.0);
    }

    // ---------------------------------------------------------- value kinds
    // Distance: extra rows (parallelism where the pair needs it) and the measured value f.
    template <class T>
    static bool distance(const Geometry<T>& a0, const Geometry<T>& b0, int ia0, int ib0,
                         const Geometry<T>* directed, const int* half, const int* dimTo,
                         Choice& ch, Rows<T>& out, T& f) {
        const bool swap = rank(a0.kind) > rank(b0.kind);
        const Geometry<T>& a = swap ? b0 : a0;
        const Geometry<T>& b = swap ? a0 : b0;
        const int ia = swap ? ib0 : ia0, ib = swap ? ia0 : ib0;
        if (directed) {
            if (!hasDirection(directed->kind)) return false;
            const T sigma = dot(b0.p - a0.p, directed->d);
            if (ch.sense == 0) ch.sense = chooseSense(value(sigma), half[ia0], 0, 0);
            f = T(ch.sense) * sigma;
            return true;
        }
        const int ka = a.kind, kb = b.kind;
        const bool ca = isCentred(ka), cb = isCentred(kb);
        const bool la = ka == 1 || ka == 4, lb = kb == 1 || kb == 4;
        const T ra = radiusTo(a, dimTo[ia]), rb = radiusTo(b, dimTo[ib]);
        if (ca && cb) {
            const T dist = seededNorm(b.p - a.p, Vec3<double>(0, 0, 1));
            f = roundPairDistance(dist, ra, rb, ch);
            return true;
        }
        if (ca && lb) { f = lineDistance(a.p, b.p, b.d) - ra - rb; return true; }
        if ((ca || la) && kb == 3) {
            if (la) out.add(dot(a.d, b.d), true);
            const T sigma = dot(b.d, a.p - b.p);
            if (ch.sense == 0) ch.sense = chooseSense(value(sigma), half[ib], 0, 0);
            f = T(ch.sense) * sigma - ra;
            return true;
        }
        if (la && lb) {
            if (ch.variant < 0) ch.variant = norm(cross(values(a.d), values(b.d))) < 1e-9 ? 0 : 1;
            if (ch.variant == 0) {
                parallelRows(a.d, b.d, out);
                f = roundPairDistance(lineDistance(b.p, a.p, a.d), ra, rb, ch);
                return true;
            }
            const Vec3<T> n = cross(a.d, b.d);
            const T sigma = dot(b.p - a.p, n) / norm(n);
            if (ch.sense == 0) ch.sense = sigma < T(0.0) ? -1 : 1;
            f = T(ch.sense) * sigma - ra - rb;
            return true;
        }
        if (ka == 3 && kb == 3) {
            parallelRows(a.d, b.d, out);
            const T sigma = dot(a.d, b.p - a.p);
            if (ch.sense == 0) {
                const double flip = dot(values(a.d), values(b.d)) < 0 ? 1 : -1;
                ch.sense = chooseSense(value(sigma), half[ia], half[ib], flip);
            }
            f = T(ch.sense) * sigma;
            return true;
        }
        return false;
    }

    // Angle: free (between directions) or planar about a reference direction, in [0, 2 pi).
    template <class T>
    static bool angle(const Geometry<T>& a, const Geometry<T>& b, const Geometry<T>* reference, T& f) {
        if (!hasDirection(a.kind) || !hasDirection(b.kind)) return false;
        if (reference) {
            if (!hasDirection(reference->kind)) return false;
            f = atan2(dot(cross(a.d, b.d), reference->d), dot(a.d, b.d));
            if (value(f) < 0) f = f + T(2 * M_PI);
            return true;
        }
        f = atan2(seededNorm(cross(a.d, b.d), values(a.d)), dot(a.d, b.d));
        return true;
    }

    static double wrap(double x) {   // to (-pi, pi]
        while (x > M_PI) x -= 2 * M_PI;
        while (x <= -M_PI) x += 2 * M_PI;
        return x;
    }

    // ---------------------------------------------------------- relation kinds
    template <class T>
    static bool concentric(const Geometry<T>& a0, const Geometry<T>& b0, Rows<T>& out) {
        const bool swap = rank(a0.kind) > rank(b0.kind);
        const Geometry<T>& a = swap ? b0 : a0;
        const Geometry<T>& b = swap ? a0 : b0;
        if (isCentred(a.kind) && (isCentred(b.kind) || b.kind == 2 || b.kind == 13)) { equalPointRows(a.p, b.p, out); return true; }
        if (isCentred(a.kind) && isAxial(b.kind)) { pointOnLineRows(a.p, b.p, b.d, out); return true; }
        if (isAxial(a.kind) && isAxial(b.kind)) {
            parallelRows(a.d, b.d, out);
            pointOnLineRows(b.p, a.p, a.d, out);
            return true;
        }
        return false;
    }

    template <class T>
    static bool parallel(const Geometry<T>& a, const Geometry<T>& b, bool perpendicular, Rows<T>& out) {
        if (!hasDirection(a.kind) || !hasDirection(b.kind)) return false;
        // A direction against a normal: circles and ellipses carry the normal of their plane.
        const auto planar = [](int k) { return k == 3 || k == 2 || k == 13; };
        const bool mixed = planar(a.kind) != planar(b.kind);
        if (mixed == perpendicular) parallelRows(a.d, b.d, out);
        else out.add(dot(a.d, b.d), true);
        return true;
    }

    template <class T>
    static bool coincident(const Geometry<T>& a0, const Geometry<T>& b0, Rows<T>& out) {
        const bool swap = rank(a0.kind) > rank(b0.kind);
        const Geometry<T>& a = swap ? b0 : a0;
        const Geometry<T>& b = swap ? a0 : b0;
        const int ka = a.kind, kb = b.kind;
        if (ka == 13 && kb == 3) {   // an ellipse in a plane
            parallelRows(a.d, b.d, out);
            out.add(dot(b.d, a.p - b.p), false);
            return true;
        }
        if (ka == 13 && kb == 13) {   // one ellipse: centre, plane, major direction and radii
            equalPointRows(a.p, b.p, out);
            parallelRows(a.d, b.d, out);
            out.add(dot(b.u, cross(a.d, a.u)), true);
            out.add(b.r - a.r, false);
            out.add(b.rm - a.rm, false);
            return true;
        }
        if (ka == 0) {
            switch (kb) {
            case 0: equalPointRows(a.p, b.p, out); return true;
            case 5: out.add(norm(a.p - b.p) - b.r, false); return true;
            case 1: pointOnLineRows(a.p, b.p, b.d, out); return true;
            case 2: out.add(dot(b.d, a.p - b.p), false); out.add(norm(a.p - b.p) - b.r, false); return true;
            case 4: out.add(lineDistance(a.p, b.p, b.d) - b.r, false); return true;
            case 3: out.add(dot(b.d, a.p - b.p), false); return true;
            case 12: {   // on the cone's surface
                T h, rho;
                axialRadial(a.p, apex(b), b.d, h, rho);
                out.add(rho * cos(b.a) - h * sin(b.a), false);
                return true;
            }
            case 11: {   // on the torus's tube
                T h, rho;
                axialRadial(a.p, b.p, b.d, h, rho);
                out.add(sqrt((rho - b.r) * (rho - b.r) + h * h) - b.rm, false);
                return true;
            }
            default: return false;
            }
        }
        if (ka == 5 && kb == 2) {   // a circle on a sphere: its axis through the centre, at the radius
            pointOnLineRows(a.p, b.p, b.d, out);
            const T h = dot(a.p - b.p, b.d);
            out.add(sqrt(b.r * b.r + h * h) - a.r, false);
            return true;
        }
        if (ka == 2 && kb == 12) {   // a circle on a cone: coaxial, radius of the cone at its height
            parallelRows(a.d, b.d, out);
            pointOnLineRows(a.p, b.p, b.d, out);
            out.add(dot(a.p - apex(b), b.d) * sin(b.a) / cos(b.a) - a.r, false);
            return true;
        }
        if (ka == 12 && kb == 12) {
            parallelRows(a.d, b.d, out);
            equalPointRows(apex(a), apex(b), out);
            out.add(b.a - a.a, true);
            return true;
        }
        if (ka == 11 && kb == 11) {
            parallelRows(a.d, b.d, out);
            equalPointRows(a.p, b.p, out);
            out.add(b.r - a.r, false);
            out.add(b.rm - a.rm, false);
            return true;
        }
        if (ka == 5 && kb == 5) { equalPointRows(a.p, b.p, out); out.add(b.r - a.r, false); return true; }
        if (ka == 1) {
            switch (kb) {
            case 1: parallelRows(a.d, b.d, out); pointOnLineRows(b.p, a.p, a.d, out); return true;
            case 4: parallelRows(a.d, b.d, out); out.add(lineDistance(a.p, b.p, b.d) - b.r, false); return true;
            case 3: out.add(dot(a.d, b.d), true); out.add(dot(b.d, a.p - b.p), false); return true;
            default: return false;
            }
        }
        if (ka == 2) {
            switch (kb) {
            case 2: equalPointRows(a.p, b.p, out); parallelRows(a.d, b.d, out); out.add(b.r - a.r, false); return true;
            case 4: parallelRows(a.d, b.d, out); pointOnLineRows(a.p, b.p, b.d, out); out.add(b.r - a.r, false); return true;
            case 3: parallelRows(a.d, b.d, out); out.add(dot(b.d, a.p - b.p), false); return true;
            default: return false;
            }
        }
        if (ka == 4 && kb == 4) {
            parallelRows(a.d, b.d, out); pointOnLineRows(b.p, a.p, a.d, out); out.add(b.r - a.r, false);
            return true;
        }
        if (ka == 4 && kb == 3) {   // a cylinder's axis in a plane (coplanar axes)
            out.add(dot(a.d, b.d), true); out.add(dot(b.d, a.p - b.p), false);
            return true;
        }
        if (ka == 3 && kb == 3) {
            parallelRows(a.d, b.d, out); out.add(dot(a.d, b.p - a.p), false);
            return true;
        }
        return false;
    }

    template <class T>
    static bool tangent(const Geometry<T>& a0, const Geometry<T>& b0, const BondData& bd, int ia0, int ib0,
                        Choice& ch, Rows<T>& out) {
        const int* half = bd.halfSpace;
        const bool swap = rank(a0.kind) > rank(b0.kind);
        const Geometry<T>& a = swap ? b0 : a0;
        const Geometry<T>& b = swap ? a0 : b0;
        const int ia = swap ? ib0 : ia0, ib = swap ? ia0 : ib0;
        const int ka = a.kind, kb = b.kind;
        const auto help = [&](int i, Vec3<double>& h) {
            if (!bd.hasHelp[i] && !bd.hasHelp[i == ia ? ib : ia]) return false;
            h = Vec3<double>::from(bd.hasHelp[i] ? bd.help[i] : bd.help[i == ia ? ib : ia]);
            return true;
        };
        if (ka == 1 && kb == 2) {   // a line touching a circle, in its plane
            out.add(dot(a.d, b.d), true);
            out.add(dot(b.d, a.p - b.p), false);
            const Vec3<T> m = cross(b.d, a.d);   // in the plane, across the line
            const T sigma = dot(m, b.p - a.p);
            if (ch.sense == 0) {
                // The side the circle stays on: where the help point (the contact) is, the
                // centre lies away from it; without one, the side it starts on.
                Vec3<double> h;
                const double side = help(ib, h) ? dot(values(m), values(b.p) - h) : value(sigma);
                ch.sense = side < 0 ? -1 : 1;
            }
            out.add(T(ch.sense) * sigma - b.r, false);
            return true;
        }
        if (ka == 2 && kb == 2) {   // two circles in one plane, touching outside or one inside the other
            parallelRows(a.d, b.d, out);
            out.add(dot(a.d, b.p - a.p), false);
            const T dist = seededNorm(b.p - a.p, values(a.d));
            if (ch.variant < 0) {
                Vec3<double> h;
                const Vec3<double> c1 = values(a.p), c2 = values(b.p);
                if (help(ia, h)) ch.variant = dot(h - c1, c2 - c1) > 0 && dot(h - c2, c1 - c2) > 0 ? 0 : 1;
                else ch.variant = value(dist) >= std::max(value(a.r), value(b.r)) ? 0 : 1;
                ch.sense = value(a.r) >= value(b.r) ? 1 : -1;
            }
            if (ch.variant == 0) out.add(dist - (a.r + b.r), false);
            else out.add(dist - T(ch.sense) * (a.r - b.r), false);
            return true;
        }
        if ((ka == 4 || ka == 5) && kb == 3) {   // a round surface against a plane
            if (ka == 4) out.add(dot(a.d, b.d), true);
            const T sigma = dot(b.d, a.p - b.p);
            Vec3<double> h;   // a help point (the contact): the axis or centre ends away from it
            if (ch.sense == 0 && half[ib] == 0 && help(ia, h)) ch.sense = dot(values(b.d), values(a.p) - h) < 0 ? -1 : 1;
            if (ch.sense == 0) ch.sense = chooseSense(value(sigma), half[ib], 0, 0);
            out.add(T(ch.sense) * sigma - a.r, false);
            return true;
        }
        if (ka == 1 && kb == 4) {
            parallelRows(a.d, b.d, out);
            out.add(lineDistance(a.p, b.p, b.d) - b.r, false);
            return true;
        }
        if (ka == 12 && kb == 3) {   // a plane touching a cone along a generator
            const Vec3<T> ap = apex(a);
            out.add(dot(b.d, ap - b.p), false);
            const T c = dot(b.d, a.d);
            if (ch.sense == 0) ch.sense = value(c) < 0 ? -1 : 1;
            out.add(T(ch.sense) * c - sin(a.a), true);
            return true;
        }
        if (ka == 11 && kb == 3) {   // a torus against a plane: across its axis or along it
            if (ch.variant < 0) ch.variant = std::fabs(dot(values(a.d), values(b.d))) > M_SQRT1_2 ? 0 : 1;
            const T sigma = dot(b.d, a.p - b.p);
            if (ch.sense == 0) ch.sense = chooseSense(value(sigma), half[ib], 0, 0);
            if (ch.variant == 0) {
                parallelRows(a.d, b.d, out);
                out.add(T(ch.sense) * sigma - a.rm, false);
            } else {
                out.add(dot(a.d, b.d), true);
                out.add(T(ch.sense) * sigma - (a.r + a.rm), false);
            }
            return true;
        }
        if (ka == 4 && kb == 11) {   // a coaxial cylinder round the tube or in the hole
            if (ch.variant < 0)
                ch.variant = std::fabs(value(a.r) - value(b.r + b.rm)) <= std::fabs(value(a.r) - value(b.r - b.rm)) ? 0 : 1;
            parallelRows(b.d, a.d, out);
            pointOnLineRows(b.p, a.p, a.d, out);
            out.add(a.r - (ch.variant == 0 ? b.r + b.rm : b.r - b.rm), false);
            return true;
        }
        if (ka == 5 && kb == 12) {   // a ball in a cone, its centre on the axis
            const Vec3<T> ap = apex(b);
            pointOnLineRows(a.p, ap, b.d, out);
            const T h = dot(a.p - ap, b.d);
            if (ch.sense == 0) ch.sense = value(h) < 0 ? -1 : 1;
            out.add(T(ch.sense) * h * sin(b.a) - a.r, false);
            return true;
        }
        if (ka == 12 && kb == 11) {   // a coaxial torus whose tube touches the cone
            const Vec3<T> ap = apex(a);
            parallelRows(a.d, b.d, out);
            pointOnLineRows(b.p, ap, a.d, out);
            // In a half plane through the axis: the tube's centre against the cone's generator.
            const T h = dot(b.p - ap, a.d);
            const T across = b.r * cos(a.a) - h * sin(a.a);
            if (ch.sense == 0) ch.sense = value(across) < 0 ? -1 : 1;
            out.add(T(ch.sense) * across - b.rm, false);
            return true;
        }
        if ((ka == 5 || ka == 11) && kb == 11) {   // a ball or a coaxial torus against a torus's tube
            if (ka == 11) parallelRows(a.d, b.d, out);
            pointOnLineRows(a.p, b.p, b.d, out);
            const T h = dot(a.p - b.p, b.d);
            const T ringA = ka == 11 ? a.r : T(0.0);
            const T rA = ka == 11 ? a.rm : a.r;
            const T apart = sqrt((b.r - ringA) * (b.r - ringA) + h * h);
            if (ch.variant < 0) {
                ch.variant = std::fabs(value(apart) - value(rA + b.rm)) <= std::fabs(value(apart) - std::fabs(value(rA - b.rm))) ? 0 : 1;
                ch.sense = value(rA) >= value(b.rm) ? 1 : -1;
            }
            if (ch.variant == 0) out.add(apart - (rA + b.rm), false);
            else out.add(apart - T(ch.sense) * (rA - b.rm), false);
            return true;
        }
        if ((ka == 4 || ka == 5) && (kb == 4 || kb == 5)) {   // round against round
            T dist;
            if (ka == 4 && kb == 4) { parallelRows(a.d, b.d, out); dist = lineDistance(b.p, a.p, a.d); }
            else if (ka == 5 && kb == 5) dist = norm(b.p - a.p);
            else { const Geometry<T>& c = ka == 4 ? a : b; const Geometry<T>& s = ka == 4 ? b : a; dist = lineDistance(s.p, c.p, c.d); }
            if (ch.variant < 0) {
                const double d = value(dist), r1 = value(a.r), r2 = value(b.r);
                ch.variant = d >= std::max(r1, r2) ? 0 : 1;   // outside, or one inside the other
                Vec3<double> h;
                if (help(ia, h)) {   // outside when the contact lies between them, across any axis
                    const Vec3<double> axis = ka == 4 ? values(a.d) : kb == 4 ? values(b.d) : Vec3<double>();
                    const auto across = [&](Vec3<double> v) { return v - dot(v, axis) * axis; };
                    const Vec3<double> c1 = values(a.p), c2 = values(b.p);
                    ch.variant = dot(across(h - c1), across(c2 - c1)) > 0 && dot(across(h - c2), across(c1 - c2)) > 0 ? 0 : 1;
                }
                ch.sense = r1 >= r2 ? 1 : -1;
            }
            if (ch.variant == 0) out.add(dist - (a.r + b.r), false);
            else out.add(dist - T(ch.sense) * (a.r - b.r), false);
            return true;
        }
        return false;
    }

    // Reflection about a plane.
    template <class T>
    static Vec3<T> mirrorPoint(const Vec3<T>& p, const Geometry<T>& m) { return p - (T(2.0) * dot(m.d, p - m.p)) * m.d; }
    template <class T>
    static Vec3<T> mirrorDirection(const Vec3<T>& d, const Geometry<T>& m) { return d - (T(2.0) * dot(m.d, d)) * m.d; }

    template <class T>
    static bool symmetric(const Geometry<T>& a, const Geometry<T>& b, const Geometry<T>& m, Rows<T>& out) {
        if (m.kind != 3 || a.kind != b.kind) return false;
        const Vec3<T> pa = mirrorPoint(a.p, m);
        if (isCentred(a.kind)) {
            equalPointRows(pa, b.p, out);
            if (a.kind == 5) out.add(b.r - a.r, false);
            return true;
        }
        const Vec3<T> da = mirrorDirection(a.d, m);
        if (a.kind == 3) {
            parallelRows(da, b.d, out);
            out.add(dot(da, b.p - pa), false);
            return true;
        }
        if (a.kind == 2) {   // circles: mirrored centre, plane and radius
            equalPointRows(pa, b.p, out);
            parallelRows(da, b.d, out);
            out.add(b.r - a.r, false);
            return true;
        }
        if (a.kind == 1 || a.kind == 4) {
            parallelRows(da, b.d, out);
            pointOnLineRows(b.p, pa, da, out);
            if (a.kind == 4) out.add(b.r - a.r, false);
            return true;
        }
        if (a.kind == 12) {   // cones: mirrored apex and axis, the same opening
            equalPointRows(mirrorPoint(apex(a), m), apex(b), out);
            parallelRows(da, b.d, out);
            out.add(b.a - a.a, true);
            return true;
        }
        if (a.kind == 11 || a.kind == 13) {   // tori and ellipses: centre, axis and radii
            equalPointRows(pa, b.p, out);
            parallelRows(da, b.d, out);
            if (a.kind == 13) parallelRows(mirrorDirection(a.u, m), b.u, out);
            out.add(b.r - a.r, false);
            out.add(b.rm - a.rm, false);
            return true;
        }
        return false;
    }

    template <class T>
    static bool midpoint(const Geometry<T>& a, const Geometry<T>& b, const Geometry<T>& m, Rows<T>& out) {
        if (isCentred(a.kind) && isCentred(b.kind) && isCentred(m.kind)) {
            equalPointRows(T(0.5) * (a.p + b.p), m.p, out);
            return true;
        }
        if (a.kind == 3 && b.kind == 3 && m.kind == 3) {
            parallelRows(m.d, a.d, out);
            parallelRows(m.d, b.d, out);
            out.add(dot(m.d, T(0.5) * (a.p + b.p) - m.p), false);
            return true;
        }
        return false;
    }

    // ---------------------------------------------------------- observables
    // Intrinsic coordinates of a geometry relative to a reference state, so that motions that
    // leave the geometry where it is (a plane sliding in itself) change nothing.
    enum Part { Whole, Centre, Direction };
    template <class T>
    static void observables(const Geometry<T>& g, const Geometry<double>& ref, Part part, Rows<T>& out) {
        const int k = ref.kind;
        Vec3<double> e1, e2;
        orthonormalPair(ref.d, e1, e2);
        const Vec3<T> E1 = Vec3<T>::from(e1), E2 = Vec3<T>::from(e2);
        const auto direction = [&] { out.add(dot(g.d, E1), true); out.add(dot(g.d, E2), true); };
        const auto centre = [&] { equalPointRows(Vec3<T>::from(ref.p), g.p, out); };
        const bool placementOnly = !(k >= 0 && k <= 5) && k != 11 && k != 12 && k != 13;
        if (part == Direction) {
            if (hasDirection(k) || placementOnly) direction();
            if (k == 13 || placementOnly) out.add(dot(g.u, Vec3<T>::from(cross(ref.d, ref.u))), true);
            return;
        }
        if (part == Centre) { centre(); return; }
        if (k == 0 || k == 5 || k == 2 || k == 11 || k == 12 || k == 13 || placementOnly) centre();
        if (k == 1 || k == 4) {   // a line: its direction and where it pierces the normal plane
            direction();
            pointOnLineRows(g.p, Vec3<T>::from(ref.p), Vec3<T>::from(ref.d), out);
        }
        if (k == 3) { direction(); out.add(dot(g.d, g.p) - T(dot(ref.d, ref.p)), false); }
        if (k == 2 || k == 11 || k == 12 || k == 13 || placementOnly) direction();
        if (k == 13 || placementOnly) out.add(dot(g.u, Vec3<T>::from(cross(ref.d, ref.u))), true);
        if (hasRadius(k)) out.add(g.r - T(ref.r), false);
        if (hasMinorRadius(k)) out.add(g.rm - T(ref.rm), false);
        if (hasHalfAngle(k)) out.add(g.a - T(ref.a), true);
    }
};

} // namespace TESK150101
