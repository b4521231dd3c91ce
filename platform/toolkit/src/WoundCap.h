// Deleting faces without extending their neighbours: the faces go, and each
// loop of the wound they leave is capped by a face on a capping surface that
// fits it, by a plane when asked and the loop is flat, or is left open (the
// body then becomes a sheet). Computed on a copy: nothing is committed here.
#pragma once

#include "BodyOp.h"

#include <Geom_Surface.hxx>

#include <set>
#include <vector>

namespace kwm {

class WoundCap {
public:
    enum Mode { kOpen, kPlanar, kCapOnly };
    // A surface given to cap the wound next to some deleted faces (any, when
    // none are listed).
    struct Surface {
        Handle(Geom_Surface) surface;
        std::set<int> capped;
    };
    // The surface of a capping entity: a face's, or a kernel surface.
    static Handle(Geom_Surface) SurfaceOf(int entity);

    WoundCap(int body, const std::vector<int> &faces, Mode mode, const std::vector<Surface> &surfaces);
    const TopoDS_Shape &Shape() const { return m_shape; }
    const Handle(BRepTools_History) & History() const { return m_history; }
    bool Open() const { return m_open; }

private:
    TopoDS_Shape m_shape;
    Handle(BRepTools_History) m_history;
    bool m_open = false;
};

} // namespace kwm
