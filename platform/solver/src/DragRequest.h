// A drag of one geometry node towards a rigid transform, possible or specific.
#pragma once

#include <tesk/tesk.h>

namespace TESK150101 {

struct GNode;

struct DragRequest {
    GNode* node = nullptr;
    double transform[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int option = TESK_drag_possible;
};

} // namespace TESK150101
