// Blends built again in a given order: the blends of both sets are taken off
// (their unders extended back to sharp edges), then the first set is rounded
// again on the bare body and the second set on top of it, each at its own
// radius along the edge between its unders. A first-set blend resting on a
// second-set blend cannot come first, and is refused.
#pragma once

#include "BodyOp.h"

#include <vector>

namespace kwm {

class BlendReorder {
public:
    BlendReorder(const std::vector<int> &first, const std::vector<int> &second, double tolerance);
    // Sets that do not meet build the same body in either order.
    bool Changes() const { return m_meet; }
    int Body() const { return m_body; }
    const TopoDS_Shape &Shape() const { return m_shape; }
    const Handle(BRepTools_History) & History() const { return m_history; }

private:
    struct Blend {
        int face;
        double radius;
        std::vector<std::vector<int>> unders;
    };
    int m_body = 0;
    bool m_meet = false;
    TopoDS_Shape m_shape;
    Handle(BRepTools_History) m_history;
};

} // namespace kwm
