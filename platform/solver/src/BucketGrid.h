// A hash of cells over D coordinates, each coordinate rounded down to its own cell size. A query
// visits every cell within a margin of a point, so a value lying within the margin is never lost
// to a cell edge; margins far wider than the cells are refused (the caller takes everything).
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace TESK150101 {

template <int D>
class BucketGrid {
public:
    using Point = std::array<double, D>;
    // Cells visited by one query before it gives up.
    static constexpr int64_t kMaxCells = 64;
    // Coordinates past this many cells are not rounded (the caller keeps such values aside).
    static constexpr double kMaxIndex = 4.0e15;

    explicit BucketGrid(const Point& cell) : cell_(cell) {}

    bool fits(const Point& x) const
    {
        for (int i = 0; i < D; ++i)
            if (!(std::fabs(x[i] / cell_[i]) < kMaxIndex)) return false;
        return true;
    }
    // False (nothing kept) when the point does not fit.
    bool insert(const Point& x, int value)
    {
        if (!fits(x)) return false;
        Key k;
        for (int i = 0; i < D; ++i) k[i] = int64_t(std::floor(x[i] / cell_[i]));
        cells_[k].push_back(value);
        return true;
    }
    // Visits the values of every cell meeting the box x +- margin; false (nothing visited) when
    // the box spans more than kMaxCells cells or does not fit.
    template <class F>
    bool near(const Point& x, const Point& margin, F&& visit) const
    {
        Key lo, hi;
        int64_t count = 1;
        for (int i = 0; i < D; ++i) {
            const double a = (x[i] - margin[i]) / cell_[i], b = (x[i] + margin[i]) / cell_[i];
            if (!(std::fabs(a) < kMaxIndex) || !(std::fabs(b) < kMaxIndex)) return false;
            lo[i] = int64_t(std::floor(a));
            hi[i] = int64_t(std::floor(b));
            count *= hi[i] - lo[i] + 1;
            if (count > kMaxCells) return false;
        }
        Key k = lo;
        for (;;) {
            const auto it = cells_.find(k);
            if (it != cells_.end())
                for (int v : it->second) visit(v);
            int i = 0;
            while (i < D && k[i] == hi[i]) k[i] = lo[i], ++i;
            if (i == D) return true;
            ++k[i];
        }
    }
    template <class F>
    void forEachCell(F&& visit) const
    {
        for (const auto& [key, values] : cells_) visit(key, values);
    }
    using Key = std::array<int64_t, D>;
    Point centre(const Key& k) const
    {
        Point c;
        for (int i = 0; i < D; ++i) c[i] = (double(k[i]) + 0.5) * cell_[i];
        return c;
    }
    Key keyOf(const Point& x) const
    {
        Key k;
        for (int i = 0; i < D; ++i) k[i] = int64_t(std::floor(x[i] / cell_[i]));
        return k;
    }

    struct Hash {
        size_t operator()(const Key& k) const
        {
            uint64_t h = 0x9e3779b97f4a7c15ull;
            for (int64_t v : k) {
                h ^= uint64_t(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
                h *= 0xbf58476d1ce4e5b9ull;
            }
            return size_t(h ^ (h >> 31));
        }
    };

private:
    Point cell_;
    std::unordered_map<Key, std::vector<int>, Hash> cells_;
};

} // namespace TESK150101
