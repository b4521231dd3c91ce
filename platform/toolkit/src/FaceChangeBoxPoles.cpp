/*
 * Counts a surface's poles over a parameter interval by their Greville points and inserts knots
 * into that surface, recounting after each one, until enough lie inside.
 */
#include "FaceChangeBoxPoles.h"

#include "FaceChangeSpanSamples.h"

#include <algorithm>
#include <vector>

namespace kwm::facechange {

int PolesWithin(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b)
{
    const std::vector<double> at = Greville(s, alongU);
    return int(std::count_if(at.begin(), at.end(), [&](double g) { return g >= a - 1e-12 && g <= b + 1e-12; }));
}

void Refine(const Handle(Geom_BSplineSurface) &s, bool alongU, double a, double b)
{
    // At most 16 knots go in, so the loop ends even where the count stays under 8.
    for (int k = 0; k < 2 * kPolesInBox && PolesWithin(s, alongU, a, b) < kPolesInBox; ++k) {
        const int n = alongU ? s->NbUKnots() : s->NbVKnots();
        double widest = 0, at = 0.5 * (a + b);
        for (int i = 1; i < n; ++i) {
            const double k0 = std::max(a, alongU ? s->UKnot(i) : s->VKnot(i));
            const double k1 = std::min(b, alongU ? s->UKnot(i + 1) : s->VKnot(i + 1));
            if (k1 - k0 > widest) {
                widest = k1 - k0;
                at = 0.5 * (k0 + k1);
            }
        }
        // An empty or reversed interval leaves widest at 0 and ends here with no knot inserted.
        if (widest <= 1e-9 * std::max(1.0, b - a))
            return;
        if (alongU)
            s->InsertUKnot(at, 1, 1e-12);
        else
            s->InsertVKnot(at, 1, 1e-12);
    }
}

} // namespace kwm::facechange
