#pragma once

namespace TESK150101 {

// Choices made once, on the start geometry, and kept for the whole evaluation so that a
// dimension never jumps to its mirror solution.
struct Choice {
    double sense = 0;    // 0 = not chosen yet
    int variant = -1;    // -1 = not chosen yet
};

} // namespace TESK150101
