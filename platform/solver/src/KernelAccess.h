// The few kernel calls relationship finding needs, reached through the application's
// load-library callback (general table position 0) by the names written down in <tesk/tesk.h>.
// Nothing links the kernel: without the callback, or when a name is missing, nothing is read.
#pragma once

#include "Geometry.h"

#include <vector>

namespace TESK150101 {

class KernelAccess {
public:
    // Entity kinds relationship finding tells apart (the find geometry types).
    enum FindType {
        Plane = 0, CylinderFull = 1, CylinderPartial = 2, ConeFull = 3, ConePartial = 4,
        TorusMajorFull = 5, TorusMajorPartial = 6, LinearEdge = 9, CircularEdge = 10,
        SphereFull = 11, SpherePartial = 12, Other = 13
    };

    explicit KernelAccess(void* (*load)(const char* library, const char* symbol));
    bool available() const { return ok_; }
    // The entity's geometry in its own frame and its find type; false when it cannot be read.
    bool read(int tag, Geometry<double>& out, int& type) const;
    // The faces of a body, in the kernel's order; false (nothing appended) for anything else.
    bool bodyFaces(int tag, std::vector<int>& out) const;

private:
    struct V { double c[3]; };
    struct Axis2 { V location, axis, ref; };
    struct Line { V location, axis; };
    struct Round { Axis2 basis; double radius; };
    struct Cone { Axis2 basis; double radius, semi; };
    struct Torus { Axis2 basis; double major, minor; };
    int (*askClass_)(int, int*) = nullptr;
    int (*faceSurf_)(int, int*) = nullptr;
    int (*facePeriodic_)(int, int*, int*) = nullptr;
    int (*edgeCurve_)(int, int*) = nullptr;
    int (*plane_)(int, Axis2*) = nullptr;
    int (*cyl_)(int, Round*) = nullptr;
    int (*cone_)(int, Cone*) = nullptr;
    int (*sphere_)(int, Round*) = nullptr;
    int (*torus_)(int, Torus*) = nullptr;
    int (*line_)(int, Line*) = nullptr;
    int (*circle_)(int, Round*) = nullptr;
    int (*bodyFaces_)(int, int*, int**) = nullptr;
    int (*free_)(void*) = nullptr;
    bool ok_ = false;
};

} // namespace TESK150101
