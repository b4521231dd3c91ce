// A cheaper hasher of Open CASCADE shapes with their sense, for maps that are only looked up: the
// same shapes are equal as with TopTools_OrientedShapeMapHasher (the same TShape, location and
// orientation), but a shape nowhere placed hashes its TShape's address and orientation inline,
// where Open CASCADE's hasher makes out-of-line calls and copies the location's list. A placed
// shape hashes as Open CASCADE's does. The hash values differ from Open CASCADE's, so keep maps
// walked in bucket order on TopTools_OrientedShapeMapHasher.
#ifndef LITHOCORE_LX_ORIENTED_SHAPE_HASHER_H
#define LITHOCORE_LX_ORIENTED_SHAPE_HASHER_H

#include <TopTools_OrientedShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>

namespace lxs {

struct OrientedShapeHasher {
    static Standard_Integer HashCode(const TopoDS_Shape &shape, const Standard_Integer upper)
    {
        if (!shape.Location().IsIdentity())
            return TopTools_OrientedShapeMapHasher::HashCode(shape, upper);
        // (TShapes are heap blocks: the low bits are alignment, and take the sense; Fibonacci
        // hashing spreads the rest)
        const auto address = reinterpret_cast<std::uintptr_t>(shape.TShape().get());
        const std::uint64_t key = (static_cast<std::uint64_t>(address) >> 4 << 2) | std::uint64_t(shape.Orientation());
        const std::uint64_t mixed = key * 0x9E3779B97F4A7C15ull;
        return static_cast<Standard_Integer>((mixed >> 32) % static_cast<std::uint64_t>(upper)) + 1;
    }
    static Standard_Boolean IsEqual(const TopoDS_Shape &a, const TopoDS_Shape &b)
    {
        // (an identity location equals only another: the list compare runs for placed shapes only)
        return a.TShape() == b.TShape() && a.Orientation() == b.Orientation() &&
               (a.Location().IsIdentity() ? b.Location().IsIdentity() : a.Location() == b.Location());
    }
};

} // namespace lxs

#endif
