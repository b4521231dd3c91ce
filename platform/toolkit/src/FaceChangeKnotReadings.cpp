#include "FaceChangeKnotReadings.h"

#include "FaceChangeSpanSamples.h"

#include <gp_Pnt2d.hxx>

#include <algorithm>
#include <cstddef>
#include <utility>

namespace kwm::facechange {

namespace {

// Steps a unit along the edge walked to find where its curve crosses a knot line (spans beside a
// corner half a unit long are walked into twice).
constexpr int kStepsPerUnit = 4;
// A span the curve crosses back within this share of a unit (running along a knot line) reads as
// none; one at either end of the edge is read however short (see the header).
constexpr double kLeastSpan = 1e-3;
constexpr int kHalvings = 30;
// Of the knots' range: how far past a knot line a curve's end may lie by rounding alone.
constexpr double kRounding = 1e-9;

} // namespace

void AddKnotReadings(const Handle(Geom_BSplineSurface) &surface, const Handle(Geom2d_Curve) &pc, double first, double last,
                     const std::vector<int> &units, int lastUnit, std::vector<CheckReading> &out)
{
    if (surface.IsNull() || pc.IsNull() || units.size() < 2 || lastUnit <= 0)
        return;
    const std::vector<double> us = Knots(surface, true), vs = Knots(surface, false);
    // The curve's point at this unit, and the span holding it by its u and v knot spans' places.
    auto at = [&](double unit) { return pc->Value(first + (last - first) * unit / lastUnit); };
    auto spanAt = [&](double unit) {
        const gp_Pnt2d q = at(unit);
        return std::make_pair(std::upper_bound(us.begin(), us.end(), q.X()) - us.begin(),
                              std::upper_bound(vs.begin(), vs.end(), q.Y()) - vs.begin());
    };
    const double rounding = kRounding * std::max({1.0, us.back() - us.front(), vs.back() - vs.front()});
    // Whether the surface is at most once differentiable across the knot line between two spans
    // (by their places): its normal's turn along the edge breaks there.
    auto kinked = [&](std::pair<std::ptrdiff_t, std::ptrdiff_t> a, std::pair<std::ptrdiff_t, std::ptrdiff_t> b) {
        bool kink = false;
        if (a.first != b.first) {
            const int knot = int(std::min(a.first, b.first)) + 1;
            kink = knot > 1 && knot < surface->NbUKnots() && surface->UDegree() - surface->UMultiplicity(knot) <= 1;
        }
        if (a.second != b.second) {
            const int knot = int(std::min(a.second, b.second)) + 1;
            kink = kink || (knot > 1 && knot < surface->NbVKnots() && surface->VDegree() - surface->VMultiplicity(knot) <= 1);
        }
        return kink;
    };
    std::vector<double> crossings{0.0}, kinks;
    const int steps = lastUnit * kStepsPerUnit;
    auto was = spanAt(0);
    for (int s = 1; s <= steps; ++s) {
        const double unit = double(s) * lastUnit / steps;
        const auto now = spanAt(unit);
        if (now == was)
            continue;
        double low = double(s - 1) * lastUnit / steps, high = unit;
        for (int h = 0; h < kHalvings; ++h) {
            const double mid = (low + high) / 2;
            (spanAt(mid) == was ? low : high) = mid;
        }
        crossings.push_back((low + high) / 2);
        if (kinked(was, now))
            kinks.push_back(high);
        was = now;
    }
    crossings.push_back(lastUnit);
    const std::size_t given = out.size();
    // On each such line, where the angle between the faces peaks sharply, off the samples.
    for (double unit : kinks) {
        const std::size_t i = std::upper_bound(units.begin(), units.end(), unit) - units.begin();
        if (i > 0 && i < units.size() && unit > units[i - 1])
            out.push_back({unit, (units[i - 1] + units[i]) / 2});
    }
    for (std::size_t j = 0; j + 1 < crossings.size(); ++j) {
        const double from = crossings[j], to = crossings[j + 1];
        // A span at an end, however short, but for the curve's end lying a rounding past a knot line.
        const bool endSpan = (j == 0 || j + 2 == crossings.size()) && at(from).Distance(at(to)) > rounding;
        if (to - from < kLeastSpan && !endSpan)
            continue;
        if (std::any_of(out.begin(), out.begin() + given, [&](const CheckReading &r) { return r.unit > from && r.unit < to; }))
            continue;
        const double unit = (from + to) / 2;
        // Within the edge, so between two of its samples.
        const std::size_t i = std::upper_bound(units.begin(), units.end(), unit) - units.begin();
        if (i > 0 && i < units.size())
            out.push_back({unit, (units[i - 1] + units[i]) / 2});
    }
}

} // namespace kwm::facechange
