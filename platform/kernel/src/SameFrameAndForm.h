// Whether two surfaces are one plane or one cylinder to the last bit: the same class on the
// same frame (and radius), so that they give the same point and normal at every parameter
// pair and nothing needs sampling to tell they agree.
#pragma once

#include <Geom_Surface.hxx>

namespace lxk {

bool SameFrameAndForm(const Handle(Geom_Surface) & a, const Handle(Geom_Surface) & b);

}  // namespace lxk
