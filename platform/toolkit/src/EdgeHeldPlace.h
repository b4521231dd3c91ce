// The place an edge holds its parameter curves on a face's surface at: the face's place divided
// by the edge's (as TopLoc_Location::Predivided gives it). An edge nowhere placed holds them at
// the face's place itself, which is taken as it is: the inverse and the product would walk the
// face's place again for the same answer, on every curve read of every edge.
#pragma once

#include <TopLoc_Location.hxx>
#include <TopoDS_Shape.hxx>

namespace kwm {

inline TopLoc_Location EdgeHeldPlace(const TopLoc_Location &face, const TopoDS_Shape &edge)
{
    return edge.Location().IsIdentity() ? face : face.Predivided(edge.Location());
}

} // namespace kwm
