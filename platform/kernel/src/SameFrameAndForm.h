// Whether two surfaces are one plane or one cylinder to the last bit: the same class on the
// same frame (and radius), so that they give the same point and normal at every parameter
// pair and nothing needs sampling to tell they agree.
#pragma once

#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>

namespace lxk {

class Geom;

bool SameFrameAndForm(const Handle(Geom_Surface) & a, const Handle(Geom_Surface) & b);
// The same for a line or circle (trimmed or not) and a line or circle record made from it:
// the record gives the same point at every parameter.
bool SameFrameAndForm(const Handle(Geom_Curve) & curve, const Geom& record);

}  // namespace lxk
