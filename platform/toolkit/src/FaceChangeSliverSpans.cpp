#include "FaceChangeSliverSpans.h"

#include "FaceChangeSpanSamples.h"

#include <Standard_Failure.hxx>

#include <algorithm>
#include <vector>

namespace kwm::facechange {

namespace {

// An end span this share of the surface's range or narrower is a sliver.
constexpr double kSliver = 1e-6;
// Points read a span along each direction where the merged surface is checked against the old.
constexpr int kReadsPerSpan = 4;

// The parameters a span is read at along one direction: each knot and points between.
std::vector<double> Reads(const std::vector<double> &knots)
{
    std::vector<double> at;
    for (size_t i = 0; i + 1 < knots.size(); ++i)
        for (int k = 0; k < kReadsPerSpan; ++k)
            at.push_back(knots[i] + (knots[i + 1] - knots[i]) * k / kReadsPerSpan);
    at.push_back(knots.back());
    return at;
}

// The surface with its first or last span along one direction taken into the next, or null.
Handle(Geom_BSplineSurface) MergedEnd(const Handle(Geom_BSplineSurface) &s, bool alongU, bool last)
{
    const std::vector<double> k = Knots(s, alongU);
    const size_t n = k.size();
    if (n < 3)
        return nullptr;
    const double width = last ? k[n - 1] - k[n - 2] : k[1] - k[0];
    if (!(width <= kSliver * (k[n - 1] - k[0])))
        return nullptr;
    double u0, u1, v0, v1;
    s->Bounds(u0, u1, v0, v1);
    Handle(Geom_BSplineSurface) m = Handle(Geom_BSplineSurface)::DownCast(s->Copy());
    const double cut = last ? k[n - 2] : k[1];
    if (alongU)
        m->Segment(last ? u0 : cut, last ? cut : u1, v0, v1);
    else
        m->Segment(u0, u1, last ? v0 : cut, last ? cut : v1);
    const int end = last ? (alongU ? m->NbUKnots() : m->NbVKnots()) : 1;
    if (alongU)
        m->SetUKnot(end, last ? u1 : u0);
    else
        m->SetVKnot(end, last ? v1 : v0);
    return m;
}

} // namespace

Handle(Geom_BSplineSurface) MergeSliverSpans(const Handle(Geom_BSplineSurface) &s, double tolerance)
{
    Handle(Geom_BSplineSurface) now = s;
    try {
        for (bool alongU : {true, false})
            for (bool last : {false, true})
                if (Handle(Geom_BSplineSurface) m = MergedEnd(now, alongU, last); !m.IsNull())
                    now = m;
        if (now == s)
            return s;
        // No point of the surface moved past the tolerance.
        for (double u : Reads(Knots(s, true)))
            for (double v : Reads(Knots(s, false)))
                if (s->Value(u, v).Distance(now->Value(u, v)) > tolerance)
                    return s;
    } catch (const Standard_Failure &) {
        return s;
    }
    return now;
}

} // namespace kwm::facechange
