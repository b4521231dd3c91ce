// Indices gathered with repeats, made each once in ascending order. A long list beside the
// indices' extent (a plane's many loops naming most of the body's edges) is marked off in one
// pass over the extent rather than sorted; a short one is sorted, so a change of a few faces does
// not grow with the body.
#include "FaceChangeTools.h"

#include <algorithm>

namespace kwm::facechange {

void AscendingOnce(std::vector<int> &v, int extent)
{
    if (extent > 0 && v.size() >= size_t(extent) / 8 &&
        std::all_of(v.begin(), v.end(), [&](int i) { return i >= 0 && i <= extent; })) {
        std::vector<char> marked(size_t(extent) + 1, 0);
        for (int i : v)
            marked[size_t(i)] = 1;
        size_t n = 0; // (never past the list's length: each index met is one of it)
        for (int i = 0; i <= extent; ++i)
            if (marked[size_t(i)])
                v[n++] = i;
        v.resize(n);
        return;
    }
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

} // namespace kwm::facechange
