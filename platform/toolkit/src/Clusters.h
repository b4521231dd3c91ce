// Connected clusters of joined pairs (union-find), for telling clashes once
// per cluster.
#pragma once

#include <map>
#include <vector>

namespace kwm {

class Clusters {
public:
    void Join(int a, int b);
    // The members of each cluster in ascending order, clusters by their root.
    std::map<int, std::vector<int>> Groups();

private:
    int Root(int x);
    std::map<int, int> m_parent;
};

} // namespace kwm
