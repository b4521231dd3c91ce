// B-spline basis functions and their first two derivatives at one parameter, on a knot vector
// with its multiplicities expanded (n + degree + 1 knots for n control points).
#pragma once

#include <vector>

namespace TESK150101 {

class SplineBasis {
public:
    // The parameter range the curve is defined on: knots[degree] to knots[n].
    static bool domain(const std::vector<double>& knots, int degree, int n, double& low, double& high);
    // The knot span holding u (clamped to the domain, so that outside it the end span extends).
    static int span(const std::vector<double>& knots, int degree, int n, double u);
    // The degree + 1 non-zero functions at u (control points span - degree .. span) and their
    // first and second derivatives; each array holds degree + 1 values.
    static void evaluate(const std::vector<double>& knots, int degree, int span, double u,
                         double* n0, double* n1, double* n2);
};

} // namespace TESK150101
