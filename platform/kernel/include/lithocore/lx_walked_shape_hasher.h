// A hasher of Open CASCADE shapes for maps that are walked: every shape hashes to exactly the value
// TopTools_ShapeMapHasher gives it, for any bound, so a map walks in the same order with either,
// and the same shapes are equal (the same TShape and location, orientation ignored). A shape
// nowhere placed is hashed inline: Open CASCADE's hasher makes two out-of-line calls and copies
// the location's list for it. A placed shape is hashed by Open CASCADE's own.
#ifndef LITHOCORE_LX_WALKED_SHAPE_HASHER_H
#define LITHOCORE_LX_WALKED_SHAPE_HASHER_H

#include <Standard_Address.hxx>
#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

namespace lxs {

struct WalkedShapeHasher {
    static Standard_Integer HashCode(const TopoDS_Shape &shape, const Standard_Integer upper)
    {
        if (!shape.Location().IsIdentity())
            return TopTools_ShapeMapHasher::HashCode(shape, upper);
        // (Open CASCADE's: the TShape's address hashed, xor-ed with the location's code, hashed
        // again; an empty location's code is 1 for every bound)
        return ::HashCode(::HashCode(static_cast<const void *>(shape.TShape().get()), upper) ^ 1, upper);
    }
    static Standard_Boolean IsEqual(const TopoDS_Shape &a, const TopoDS_Shape &b)
    {
        // (an identity location equals only another: the list compare runs for placed shapes only)
        return a.TShape() == b.TShape() &&
               (a.Location().IsIdentity() ? b.Location().IsIdentity() : a.Location() == b.Location());
    }
};

} // namespace lxs

#endif
