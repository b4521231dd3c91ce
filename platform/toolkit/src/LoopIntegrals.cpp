#include "LoopIntegrals.h"

#include <Geom2d_Circle.hxx>
#include <Geom2d_Line.hxx>
#include <Standard_Type.hxx>

#include <cmath>

namespace kwm::facechange {

namespace {

// A line p + t d: v = p.y + t d.y, u' = d.x.
bool OnLine(const Geom2d_Line &line, double a, double b, double A, double B, double C, double &integral)
{
    const gp_Pnt2d p = line.Location();
    const gp_Dir2d d = line.Direction();
    const double w = d.X(), q = d.Y();
    if (w == 0) {
        integral = 0;
        return true;
    }
    // Of the constant part, (b - a) times v at the middle.
    double sum = A * w * (b - a) * (p.Y() + q * (a + b) / 2);
    if (B != 0 || C != 0) {
        // Along u only (v constant, as a circle on a cylinder runs): v times the integral of g.
        if (q != 0)
            return false;
        const double sa = p.X() + w * a, sb = p.X() + w * b;
        sum += p.Y() * (B * (std::sin(sb) - std::sin(sa)) - C * (std::cos(sb) - std::cos(sa)));
    }
    integral = sum;
    return true;
}

// A circle c + r (cos t X + sin t Y) where g is the constant A.
double OnCircle(const Geom2d_Circle &circle, double a, double b, double A)
{
    const gp_Ax22d &ax = circle.Position();
    const gp_Pnt2d c = ax.Location();
    const gp_Dir2d x = ax.XDirection(), y = ax.YDirection();
    const double r = circle.Radius();
    const double sinCos = (std::sin(b) * std::sin(b) - std::sin(a) * std::sin(a)) / 2;
    const double twice = (std::sin(2 * b) - std::sin(2 * a)) / 4;
    const double cos2 = (b - a) / 2 + twice, sin2 = (b - a) / 2 - twice;
    const double centre = c.Y() * r * (x.X() * (std::cos(b) - std::cos(a)) + y.X() * (std::sin(b) - std::sin(a)));
    const double round = r * r * (-x.Y() * x.X() * sinCos + x.Y() * y.X() * cos2 - y.Y() * x.X() * sin2 +
                                  y.Y() * y.X() * sinCos);
    return A * (centre + round);
}

} // namespace

bool ClosedLoopIntegral(const Handle(Geom2d_Curve) &c, double a, double b, double A, double B, double C,
                        double &integral)
{
    if (c.IsNull())
        return false;
    const Handle(Standard_Type) &type = c->DynamicType();
    if (type == STANDARD_TYPE(Geom2d_Line))
        return OnLine(static_cast<const Geom2d_Line &>(*c), a, b, A, B, C, integral);
    if (type == STANDARD_TYPE(Geom2d_Circle) && B == 0 && C == 0) {
        integral = OnCircle(static_cast<const Geom2d_Circle &>(*c), a, b, A);
        return true;
    }
    return false;
}

} // namespace kwm::facechange
