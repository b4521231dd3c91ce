/*
 * Lists where an edge is read between its samples, each place tagged with its span's middle unit,
 * and gives the share of turn allowed at a unit.
 */
#include "FaceChangeCheckUnits.h"

#include "FaceChangeEndReadings.h"

#include <cstddef>

namespace kwm::facechange {

std::vector<CheckReading> CheckUnits(const std::vector<int> &units, bool firstEnd, bool lastEnd, int spacing, bool firstHolds,
                                     bool lastHolds)
{
    std::vector<CheckReading> out;
    if (units.size() < 2)
        return out;
    const auto middle = [&](std::size_t i) { return (units[i] + units[i + 1]) / 2; };
    if (firstEnd)
        out.push_back({double(units.front()), middle(0)});
    // Samples at 0 and 8 give readings at 2, 4 and 6, all with span 4.
    for (std::size_t i = 0; i + 1 < units.size(); ++i)
        for (int q = 1; q <= 3; ++q)
            out.push_back({units[i] + (units[i + 1] - units[i]) * q / 4.0, middle(i)});
    if (lastEnd)
        out.push_back({double(units.back()), middle(units.size() - 2)});
    AddEndReadings(units, spacing, firstHolds, lastHolds, out);
    return out;
}

double TurnShareBetween(bool byKeep, double unit, int units, int spacing)
{
    constexpr double kEndSpanByKeep = 0.95;
    // By keep, with spacing 8 and 40 units, 7 and 33 take the smaller share, 8 and 32 the full
    // one.
    return byKeep && (unit < spacing || unit > units - spacing) ? kEndSpanByKeep : 1.0;
}

} // namespace kwm::facechange
