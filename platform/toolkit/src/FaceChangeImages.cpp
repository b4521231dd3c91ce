#include "FaceChangeImages.h"

#include <algorithm>

namespace kwm {

void FaceChangeImages::Clear()
{
    m_list.clear();
    std::fill(m_slots.begin(), m_slots.end(), 0u);
}

void FaceChangeImages::Reserve(size_t n)
{
    m_list.reserve(n);
    if (2 * n > m_slots.size())
        Grow(2 * n);
}

void FaceChangeImages::Grow(size_t slots)
{
    size_t n = 16;
    while (n < slots)
        n *= 2;
    m_slots.assign(n, 0u);
    // (each place again, in the order noted: a shape noted twice keeps its later place)
    for (size_t at = 0; at < m_list.size(); ++at)
        m_slots[SlotOf(m_list[at].first)] = std::uint32_t(at + 1);
}

} // namespace kwm
