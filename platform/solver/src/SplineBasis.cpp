/*
 * Evaluates B-spline basis functions at a parameter without keeping any state. The calls build on
 * each other: domain checks the knot vector, span finds the knot interval, and evaluate relies on
 * that interval to stay inside the vector.
 */
#include "SplineBasis.h"

#include <algorithm>
#include <cmath>

namespace TESK150101 {

// The range is written even when it turns out empty, but not when the counts are wrong. Knots 0 0
// 0 1 2 2 2 with degree 2 and n = 4 give 0 to 2.
bool SplineBasis::domain(const std::vector<double>& knots, int degree, int n, double& low, double& high)
{
    if (degree < 1 || n < degree + 1 || int(knots.size()) != n + degree + 1) return false;
    low = knots[size_t(degree)];
    high = knots[size_t(n)];
    return high > low;
}

int SplineBasis::span(const std::vector<double>& knots, int degree, int n, double u)
{
    if (u >= knots[size_t(n)]) {   // the last span with length
        int s = n - 1;
        while (s > degree && knots[size_t(s)] >= knots[size_t(s + 1)]) --s;
        return s;
    }
    if (u <= knots[size_t(degree)]) {
        int s = degree;
        while (s < n - 1 && knots[size_t(s)] >= knots[size_t(s + 1)]) ++s;
        return s;
    }
    // The knot before the first one above u starts a span of positive length, even at a repeated
    // knot. In the knots 0 0 0 1 2 2 2 with degree 2, u = 1 gives 3.
    const auto it = std::upper_bound(knots.begin() + degree, knots.begin() + n + 1, u);
    return int(it - knots.begin()) - 1;
}

void SplineBasis::evaluate(const std::vector<double>& U, int p, int i, double u, double* n0, double* n1, double* n2)
{
    // Cox-de Boor with derivatives: the triangular table of basis values and knot differences.
    constexpr int kMaxDegree = 15;
    p = std::min(p, kMaxDegree);
    double ndu[kMaxDegree + 1][kMaxDegree + 1];
    double left[kMaxDegree + 1], right[kMaxDegree + 1];
    ndu[0][0] = 1.0;
    // Column j receives the values of degree j, and the knot differences go below the diagonal for
    // the derivatives. In those knots, span 2 and u = 0.5 end with 0.25, 0.625, 0.125, which sum
    // to 1.
    for (int j = 1; j <= p; ++j) {
        left[j] = u - U[size_t(i + 1 - j)];
        right[j] = U[size_t(i + j)] - u;
        double saved = 0.0;
        for (int r = 0; r < j; ++r) {
            ndu[j][r] = right[r + 1] + left[j - r];
            const double temp = ndu[j][r] != 0 ? ndu[r][j - 1] / ndu[j][r] : 0.0;
            ndu[r][j] = saved + right[r + 1] * temp;
            saved = left[j - r] * temp;
        }
        ndu[j][j] = saved;
    }
    double ders[3][kMaxDegree + 1] = {};
    for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
    double a[2][kMaxDegree + 1];
    for (int r = 0; r <= p; ++r) {
        int s1 = 0, s2 = 1;
        a[0][0] = 1.0;
        // Degree 1 stops at k = 1, leaving its second derivatives at their initial zero.
        for (int k = 1; k <= 2 && k <= p; ++k) {
            double d = 0.0;
            const int rk = r - k, pk = p - k;
            if (r >= k) {
                a[s2][0] = ndu[pk + 1][rk] != 0 ? a[s1][0] / ndu[pk + 1][rk] : 0.0;
                d = a[s2][0] * ndu[rk][pk];
            }
            // These limits keep rk + j within 0 to pk, the functions that exist at degree pk.
            const int j1 = rk >= -1 ? 1 : -rk;
            const int j2 = r - 1 <= pk ? k - 1 : p - r;
            for (int j = j1; j <= j2; ++j) {
                a[s2][j] = ndu[pk + 1][rk + j] != 0 ? (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j] : 0.0;
                d += a[s2][j] * ndu[rk + j][pk];
            }
            if (r <= pk) {
                a[s2][k] = ndu[pk + 1][r] != 0 ? -a[s1][k - 1] / ndu[pk + 1][r] : 0.0;
                d += a[s2][k] * ndu[r][pk];
            }
            ders[k][r] = d;
            std::swap(s1, s2);
        }
    }
    for (int r = 0; r <= p; ++r) {
        const double f1 = p, f2 = double(p) * (p - 1);
        if (n0) n0[r] = ders[0][r];
        if (n1) n1[r] = f1 * ders[1][r];
        if (n2) n2[r] = f2 * ders[2][r];
    }
}

} // namespace TESK150101
