// Whether two faces meet at an angle along every edge they share, read from the
// forms of their surfaces alone (no sampling along the edge).
#pragma once

#include <TopoDS_Face.hxx>

namespace lxk {

// True for two planes that are not parallel, and for a plane and a cylinder whose
// axis lies within 60 degrees of the plane's normal (the faces then meet at 30
// degrees or more). False when the forms do not tell.
bool SharpByForm(const TopoDS_Face& a, const TopoDS_Face& b);

}  // namespace lxk
