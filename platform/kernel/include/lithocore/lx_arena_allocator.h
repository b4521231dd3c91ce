// A standard-library allocator drawing from an Open CASCADE arena: the nodes of
// a map that is filled once and dropped whole (a mirror's thousands of entries,
// a face change's records by face) then cost no heap block each, and dropping
// the map frees a few blocks, not a node apiece. Freeing returns nothing until
// the arena dies; the arena is shared by every copy of the allocator, and goes
// with the container on assignment and swap (a map made afresh into a new arena
// replaces the old one whole).
#ifndef LITHOCORE_LX_ARENA_ALLOCATOR_H
#define LITHOCORE_LX_ARENA_ALLOCATOR_H

#include <NCollection_BaseAllocator.hxx>
#include <NCollection_IncAllocator.hxx>

#include <cstddef>
#include <type_traits>
#include <utility>

namespace lxs {

template <class T>
class ArenaAllocator {
public:
    using value_type = T;
    using propagate_on_container_copy_assignment = std::true_type;
    using propagate_on_container_move_assignment = std::true_type;
    using propagate_on_container_swap = std::true_type;

    explicit ArenaAllocator(Handle(NCollection_BaseAllocator) arena) : m_arena(std::move(arena)) {}
    template <class U>
    ArenaAllocator(const ArenaAllocator<U> &other) : m_arena(other.Arena())
    {
    }

    // A new arena of its own.
    static ArenaAllocator Fresh() { return ArenaAllocator(new NCollection_IncAllocator()); }

    T *allocate(std::size_t n)
    {
        static_assert(alignof(T) <= alignof(void *), "the arena aligns to a pointer");
        return static_cast<T *>(m_arena->Allocate(n * sizeof(T)));
    }
    void deallocate(T *p, std::size_t) { m_arena->Free(p); }

    const Handle(NCollection_BaseAllocator) & Arena() const { return m_arena; }
    template <class U>
    bool operator==(const ArenaAllocator<U> &other) const
    {
        return m_arena == other.Arena();
    }

private:
    Handle(NCollection_BaseAllocator) m_arena;
};

} // namespace lxs

#endif
