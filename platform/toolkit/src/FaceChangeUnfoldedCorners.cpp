#include "FaceChangeUnfoldedCorners.h"

#include "FaceChangeTools.h"

#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kwm::facechange {

namespace {

constexpr int kUnits = 200;      // points across an end's arc
constexpr double kBeside = 1e-4; // the share between an end's arc and the arc beside it
// Across the arc the patch's normal leaves the ball's by at least this share of what it does at
// the edge, growing from the face to the edge (the ball's own path meets the edge so).
constexpr double kMargin = 0.5;
// Where the contact on the edge stands still at an end, the patch's normal at the edge is no
// measure of its facing to within this share of what it is at the face.
constexpr double kStill = 1e-9;

// How the shift of an arc's middle pole moves its point at u: the pole's share there.
double MiddleShare(const Handle(Geom_BSplineCurve) &arc, double u)
{
    const double w = arc->Weight(2), b0 = (1 - u) * (1 - u), b1 = 2 * u * (1 - u), b2 = u * u;
    return w * b1 / (b0 + w * b1 + b2);
}

} // namespace

bool UnfoldCornerEnds(const Handle(Geom_Surface) &face, const std::vector<double> &shares, const std::vector<gp_Pnt> &centres,
                      std::vector<Handle(Geom_BSplineCurve)> &arcs, const ArcAt &arcAt)
{
    const size_t n = arcs.size();
    if (n < 3 || shares.size() != n || centres.size() != n)
        return false;
    std::vector<gp_Vec> shift(n, gp_Vec(0, 0, 0));
    for (int end = 0; end < 2; ++end) {
        const size_t k = end ? n - 1 : 0;
        const Handle(Geom_BSplineCurve) &arc = arcs[k];
        Handle(Geom_BSplineCurve) beside;
        gp_Pnt besideCentre;
        if (!arcAt(end ? 1 - kBeside : kBeside, beside, besideCentre))
            continue; // no measure of its facing there: left as the ball's
        // v grows towards the last end: the rate along the path from the arc beside to the end's.
        const double dv = end ? kBeside : -kBeside;
        // The roll across the end arc's plane (the round's normals lie in it all along the arc).
        gp_Vec roll = gp_Vec(besideCentre, centres[k]) / dv;
        const gp_Vec plane = gp_Vec(centres[k], arc->Pole(1)).Crossed(gp_Vec(centres[k], arc->Pole(3)));
        if (plane.Magnitude() <= 0)
            continue;
        const gp_Dir across(plane);
        roll = gp_Vec(across) * roll.Dot(gp_Vec(across));
        if (roll.Magnitude() <= 0)
            continue;
        const gp_Dir along(roll);
        // At each point the patch's normal against the ball's (from its centre), and what a unit
        // shift of the middle pole along the roll adds to it.
        std::vector<double> facing(kUnits + 1), added(kUnits + 1);
        bool measured = true;
        for (int i = 0; i <= kUnits && measured; ++i) {
            const double u = double(i) / kUnits;
            gp_Pnt p;
            gp_Vec su;
            arc->D1(u, p, su);
            const gp_Vec sv = gp_Vec(beside->Value(u), p) / dv;
            const gp_Vec ball(centres[k], p);
            measured = ball.Magnitude() > 0;
            if (!measured)
                break;
            const gp_Vec out = ball.Normalized();
            facing[size_t(i)] = su.Crossed(sv).Dot(out);
            added[size_t(i)] = su.Crossed(gp_Vec(along) * MiddleShare(arc, u)).Dot(out);
        }
        if (!measured)
            continue; // a path whose arcs close to a point: left as the ball's
        // The side the patch faces at the face; at the edge it must face so already, or there
        // run along the edge only (where the contact stands still on it): no middle pole moves it.
        const double sense = facing[1] >= 0 ? 1 : -1;
        const double atEdge = std::max(0.0, sense * facing[kUnits] + kStill * std::abs(facing[1]));
        // Only a path that turns over is bent; where it faces one way it stays the ball's.
        bool folds = false;
        for (int i = 1; i < kUnits; ++i)
            folds = folds || sense * facing[size_t(i)] < 0;
        if (!folds)
            continue;
        if (sense * facing[kUnits] < -kStill * std::abs(facing[1]))
            return false;
        double lo = -std::numeric_limits<double>::infinity(), hi = std::numeric_limits<double>::infinity();
        for (int i = 1; i < kUnits; ++i) {
            const double u = double(i) / kUnits, need = kMargin * atEdge * u;
            const double f = sense * facing[size_t(i)], a = sense * added[size_t(i)];
            if (std::abs(a) <= 1e-12) {
                if (f < 0)
                    return false;
                continue;
            }
            const double bound = (need - f) / a;
            if (a > 0)
                lo = std::max(lo, bound);
            else
                hi = std::min(hi, bound);
        }
        if (lo > hi)
            return false;
        // The least shift that does, added at this end's rate: s^2 (1 - s) falls to the last end
        // at a unit rate, s (1 - s)^2 rises from the first; each leaves the other end as it was.
        const double rate = lo > 0 ? lo : hi;
        if (!std::isfinite(rate))
            return false;
        for (size_t j = 0; j < n; ++j) {
            const double s = shares[j];
            const double lift = end ? -s * s * (1 - s) : s * (1 - s) * (1 - s);
            // Across the face at the arc's contact, so that the patch stays tangent to it there.
            gp_Vec dir(along);
            gp_Dir normal;
            if (NormalAt(face, arcs[j]->Pole(1), normal))
                dir -= gp_Vec(normal) * dir.Dot(gp_Vec(normal));
            shift[j] += dir * (lift * rate);
        }
    }
    for (size_t j = 0; j < n; ++j)
        if (shift[j].Magnitude() > 0)
            arcs[j]->SetPole(2, arcs[j]->Pole(2).Translated(shift[j]));
    return true;
}

} // namespace kwm::facechange
