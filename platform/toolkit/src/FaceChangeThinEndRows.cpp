#include "FaceChangeThinEndRows.h"

#include "FaceChangeSpanSamples.h"

#include <algorithm>
#include <cmath>

namespace kwm::facechange {

namespace {

// An end span this share of the box or narrower is thin.
constexpr double kThin = 0.01;

// The knots of s inside [a, b] nearest each end, along one direction.
void InnerEndKnots(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b, double slack, double &first,
                   double &last)
{
    first = b;
    last = a;
    for (const double k : Knots(s, alongU)) {
        if (k > a + slack)
            first = std::min(first, k);
        if (k < b - slack)
            last = std::max(last, k);
    }
}

// For each pole row along one direction (by index from 0), the row whose own node it takes: the
// end row for every row whose Greville point lies in an end span of [a, b] narrower than a
// hundredth of it, itself elsewhere.
std::vector<int> ThinEndRows(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b)
{
    const std::vector<double> at = Greville(s, alongU);
    std::vector<int> rows(at.size());
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i] = int(i);
    if (at.size() < 2 || !(b > a))
        return rows;
    const double slack = 1e-12 * std::max(1.0, b - a);
    double first = b, last = a;
    InnerEndKnots(s, alongU, a, b, slack, first, last);
    const double thin = kThin * (b - a);
    if (first - a <= thin && std::abs(at.front() - a) <= slack)
        for (size_t i = 0; i < at.size() && at[i] <= first + slack; ++i)
            rows[i] = 0;
    if (b - last <= thin && std::abs(at.back() - b) <= slack)
        for (size_t i = at.size(); i-- > 0 && at[i] >= last - slack;)
            rows[i] = int(at.size()) - 1;
    return rows;
}

} // namespace

int GiveOwnNodes(const Handle(Geom_BSplineSurface) &s, const double box[4], bool movingAsOne, bool tie,
                 const std::set<int> &freed, std::vector<int> &extra, int &extras, bool &thin)
{
    const int had = extras, nv = s->NbVPoles();
    const std::vector<int> ru = ThinEndRows(s, true, box[0], box[1]), rv = ThinEndRows(s, false, box[2], box[3]);
    for (int at : freed) {
        const int row = movingAsOne ? at : ru[at / nv] * nv + rv[at % nv];
        thin = thin || row != at;
        const int key = tie ? row : at;
        if (extra[key] < 0)
            extra[key] = extras++;
        extra[at] = extra[key];
    }
    return extras - had;
}

std::vector<int> ThinEndsAsOne(const Handle(Geom_BSplineSurface) &s, const double box[4], const std::vector<int> &as)
{
    const int nu = s->NbUPoles(), nv = s->NbVPoles();
    const std::vector<int> ru = ThinEndRows(s, true, box[0], box[1]), rv = ThinEndRows(s, false, box[2], box[3]);
    std::vector<int> to(size_t(nu) * nv);
    for (int i = 0; i < nu; ++i)
        for (int j = 0; j < nv; ++j) {
            const int k = ru[i] * nv + rv[j];
            to[i * nv + j] = as.empty() ? k : as[k];
        }
    return to;
}

bool InThinEndSpan(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b, double t)
{
    if (!(b > a))
        return false;
    const double slack = 1e-12 * std::max(1.0, b - a), thin = kThin * (b - a);
    double first = b, last = a;
    InnerEndKnots(s, alongU, a, b, slack, first, last);
    return (first - a <= thin && t <= first + slack) || (b - last <= thin && t >= last - slack);
}

} // namespace kwm::facechange
