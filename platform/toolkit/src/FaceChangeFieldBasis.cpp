/*
 * Gives each node its weight at one parameter, from an evenly spaced clamped knot vector on which
 * BSplCLib evaluates just the degree + 1 functions that can be nonzero there.
 */
#include "FaceChangeFieldBasis.h"

#include <BSplCLib.hxx>
#include <TColStd_Array1OfReal.hxx>
#include <math_Matrix.hxx>

#include <algorithm>

namespace kwm::facechange {

void FieldBasis(int nodes, double a, double b, double t, std::vector<double> &out)
{
    out.assign(nodes, 0.0);
    if (nodes == 1) {
        out[0] = 1;
        return;
    }
    const int degree = std::min(3, nodes - 1);
    const int spans = nodes - degree;
    TColStd_Array1OfReal flat(1, nodes + degree + 1);
    for (int i = 1; i <= nodes + degree + 1; ++i) {
        // Five nodes over 0 to 1 give degree 3, two spans and the knots 0, 0, 0, 0, 0.5, 1, 1, 1,
        // 1.
        const int k = std::clamp(i - degree - 1, 0, spans);
        flat(i) = a + (b - a) * k / spans;
    }
    t = std::clamp(t, a, b);
    math_Matrix basis(1, 1, 1, degree + 1);
    int first = 0;
    // If the evaluation fails, out stays all zeros.
    if (BSplCLib::EvalBsplineBasis(0, degree + 1, flat, t, first, basis) != 0)
        return;
    for (int k = 0; k <= degree; ++k)
        if (first - 1 + k >= 0 && first - 1 + k < nodes)
            out[first - 1 + k] = basis(1, k + 1);
}

} // namespace kwm::facechange
