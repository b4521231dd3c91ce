/*
 * SenseOf's sign, passed to TurnInSense, sets which facing counts as unturned.
 */
#include "FaceChangeSense.h"

namespace kwm::facechange {

double SenseOf(const gp_Vec &a, const gp_Vec &b)
{
    return a.Dot(b) < 0 ? -1.0 : 1.0;
}

double TurnInSense(const gp_Vec &a, const gp_Vec &b, double sense)
{
    // A zero vector has no direction to normalize.
    if (a.Magnitude() <= 0 || b.Magnitude() <= 0)
        return 0;
    const gp_Vec na = a.Normalized(), nb = b.Normalized();
    const double sine = na.Crossed(nb).Magnitude();
    // With sense 1, 30 and 150 degrees share sine 0.5; the latter gives 1.5.
    return sense * na.Dot(nb) >= 0 ? sine : 2 - sine;
}

bool FoldedOver(double turn)
{
    return turn > 1;
}

} // namespace kwm::facechange
