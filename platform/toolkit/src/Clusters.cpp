/*
 * Links the roots of joined ints, and each lookup shortens the path it walked.
 */
#include "Clusters.h"

namespace kwm {

int Clusters::Root(int x)
{
    // An unseen x enters as its own root.
    auto it = m_parent.try_emplace(x, x).first;
    if (it->second == x)
        return x;
    int r = Root(it->second);
    m_parent[x] = r;
    return r;
}

void Clusters::Join(int a, int b)
{
    int ra = Root(a), rb = Root(b);
    // b's root stays: Join(1, 2) then Join(2, 3) leaves 3 the root.
    m_parent[ra] = rb;
}

std::map<int, std::vector<int>> Clusters::Groups()
{
    std::map<int, std::vector<int>> out;
    std::vector<int> all;
    for (const auto &[x, p] : m_parent)
        all.push_back(x);
    for (int x : all)
        out[Root(x)].push_back(x);
    return out;
}

} // namespace kwm
