// The faces, edges and vertices a face change made anew, each with the shape it
// replaces: one list in the order noted (what the kernel's commit and the kept
// boxes walk), looked up by the old shape through a table of places into it, so
// that neither shape is held twice.
#pragma once

#include <TopTools_ShapeMapHasher.hxx>
#include <TopoDS_Shape.hxx>
#include <lithocore/lx_shape_hasher.h>

#include <climits>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace kwm {

class FaceChangeImages {
public:
    using List = std::vector<std::pair<TopoDS_Shape, TopoDS_Shape>>;

    void Clear();
    // Room for n images: neither the list nor the table grows on the way.
    void Reserve(size_t n);
    // Notes now as the image of was (a second note of the same shape, as the shapes' maps
    // hash them, is the one looked up; both stay listed).
    void Add(const TopoDS_Shape &was, const TopoDS_Shape &now)
    {
        if (2 * (m_list.size() + 1) > m_slots.size())
            Grow(2 * (m_list.size() + 1));
        const size_t i = SlotOf(was);
        m_list.emplace_back(was, now);
        m_slots[i] = std::uint32_t(m_list.size());
    }
    // The image of the shape (the same TShape and location, orientation ignored), or null.
    const TopoDS_Shape *Seek(const TopoDS_Shape &was) const
    {
        if (m_list.empty())
            return nullptr;
        const std::uint32_t at = m_slots[SlotOf(was)];
        return at ? &m_list[at - 1].second : nullptr;
    }

    const List &Pairs() const { return m_list; }
    List::const_iterator begin() const { return m_list.begin(); }
    List::const_iterator end() const { return m_list.end(); }
    size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }

private:
    void Grow(size_t slots);
    // The slot of the shape's entry, or of the empty slot where it would go: a shape nowhere
    // placed by its TShape's address (Fibonacci hashing takes the product's top bits), a
    // placed one by the shapes' maps' hash of it.
    size_t SlotOf(const TopoDS_Shape &was) const
    {
        const std::uint64_t key = was.Location().IsIdentity()
                                      ? std::uint64_t(reinterpret_cast<std::uintptr_t>(was.TShape().get()) >> 4)
                                      : std::uint64_t(TopTools_ShapeMapHasher::HashCode(was, INT_MAX));
        const size_t mask = m_slots.size() - 1;
        size_t i = size_t((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
        while (m_slots[i] != 0 && !lxs::ShapeHasher::IsEqual(m_list[m_slots[i] - 1].first, was))
            i = (i + 1) & mask;
        return i;
    }

    List m_list;
    // Open addressing (linear probing), a power of two long, at most half full: each slot
    // holds a place in m_list plus one, 0 when empty.
    std::vector<std::uint32_t> m_slots;
};

} // namespace kwm
