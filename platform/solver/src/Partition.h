// Union-find over small index ranges.
#pragma once

#include <algorithm>
#include <numeric>
#include <vector>

namespace TESK150101 {

struct Partition {
    std::vector<int> parent;
    explicit Partition(size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    // Each pass also links the visited entry to its grandparent, shortening later searches.
    int find(int i) { while (parent[size_t(i)] != i) i = parent[size_t(i)] = parent[size_t(parent[size_t(i)])]; return i; }
    // The smaller root wins: after join(4, 2) and join(7, 4), find(7) is 2.
    void join(int a, int b) { a = find(a); b = find(b); if (a != b) parent[size_t(std::max(a, b))] = std::min(a, b); }
};

} // namespace TESK150101
