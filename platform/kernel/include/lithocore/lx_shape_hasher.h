// A cheaper hasher of Open CASCADE shapes for maps that are only looked up
// (or walked in their insertion order, as an indexed map is): the same shapes
// are equal as with TopTools_ShapeMapHasher (the same TShape and location,
// orientation ignored), but a shape nowhere placed hashes its TShape's address
// inline, where Open CASCADE's hasher makes three out-of-line calls and copies
// the location's list. A placed shape hashes as Open CASCADE's does.
// The hash values differ from Open CASCADE's, so a map walked in bucket order
// walks in another order: keep walked maps on TopTools_ShapeMapHasher, or make
// their walks order-independent first.
#ifndef LITHOCORE_LX_SHAPE_HASHER_H
#define LITHOCORE_LX_SHAPE_HASHER_H

#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>

#include <cstdint>

namespace lxs {

struct ShapeHasher {
    static Standard_Integer HashCode(const TopoDS_Shape &shape, const Standard_Integer upper)
    {
        if (!shape.Location().IsIdentity())
            return TopTools_ShapeMapHasher::HashCode(shape, upper);
        // (TShapes are heap blocks: the low bits are alignment; Fibonacci hashing spreads the rest)
        const auto address = reinterpret_cast<std::uintptr_t>(shape.TShape().get());
        const std::uint64_t mixed = (static_cast<std::uint64_t>(address) >> 4) * 0x9E3779B97F4A7C15ull;
        return static_cast<Standard_Integer>((mixed >> 32) % static_cast<std::uint64_t>(upper)) + 1;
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
