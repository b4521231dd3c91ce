/*
 * Turns the spacing of an edge's samples into extra readings near its ends, each paired with the
 * middle of the end span it falls in.
 */
#include "FaceChangeEndReadings.h"

#include <cstddef>

namespace kwm::facechange {

void AddEndReadings(const std::vector<int> &units, int spacing, bool first, bool last, std::vector<CheckReading> &out)
{
    if (units.size() < 2)
        return;
    const std::size_t end = units.size() - 2;
    for (double share : {1.0 / 32, 1.0 / 16, 1.0 / 8}) {
        const double by = spacing * share;
        // At spacing 32 the offsets are 1, 2 and 4; a span of 2 takes only the first.
        if (first && by < units[1] - units[0])
            out.push_back({units[0] + by, (units[0] + units[1]) / 2});
        if (last && by < units[end + 1] - units[end])
            out.push_back({units[end + 1] - by, (units[end] + units[end + 1]) / 2});
    }
}

} // namespace kwm::facechange
