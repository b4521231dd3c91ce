// The clash check of a hollow: walls that would cross each other. Two faces
// facing away from each other across material cross when their inward walls
// together are thicker than the gap between them; two facing each other
// across a void cross when their outward walls are. Each connected cluster of
// crossing faces goes to the caller's clash callback, as a face change's
// clashes do, and the hollow then fails with 18036.
#pragma once

#include <kwm/kwm.h>

#include <TopTools_DataMapOfShapeInteger.hxx>
#include <TopoDS_Shape.hxx>

#include <map>
#include <utility>
#include <vector>

namespace kwm {

class HollowClash {
public:
    // The walls' thickness at each face (faces not listed are open).
    struct Wall {
        double inward = 0, outward = 0;
    };
    HollowClash(int body, std::map<int, Wall> walls, double tolerance);
    // The pairs of the body's faces whose walls cross in a made result, each
    // result face known by the face it was made from (self-interference).
    HollowClash(int body, const TopoDS_Shape &result, const TopTools_DataMapOfShapeInteger &madeFrom);
    // The crossing pairs (lower tag first), in order.
    const std::vector<std::pair<int, int>> &Pairs() const { return m_pairs; }
    // Calls the callback once per cluster and fails with 18036 when there is
    // any crossing pair, or when the result's check failed (no crossing ruled
    // out; cause 51307, no callback); returns when there is none.
    void Answer(KWM_clash_cb_f_t callback, void *data) const;

private:
    std::vector<std::pair<int, int>> m_pairs;
    // The result's self-interference check ended in an error.
    bool m_unchecked = false;
};

} // namespace kwm
