// A motion the application wants of one node in the next configure: its drive.
#pragma once

#include "Vec3.h"

namespace TESK150101 {

struct GNode;

struct DesiredMotion {
    enum Kind { Translation, PlanarTranslation, Rotation, General };
    GNode* node = nullptr;
    Kind kind = Translation;
    Vec3<double> point;       // rotation: a point of the axis
    Vec3<double> direction;   // translation direction, plane normal or rotation axis (unit)
};

} // namespace TESK150101
