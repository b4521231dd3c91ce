// A face's surface read from its record in place: the same handle and place that BRep_Tool's
// Surface gives (the face's place times its record's), without the out-of-line call and the
// product of two places where the face is nowhere placed. Read for every face a change touches,
// several times over.
#ifndef LITHOCORE_LX_FACE_SURFACE_H
#define LITHOCORE_LX_FACE_SURFACE_H

#include <BRep_TFace.hxx>
#include <BRep_Tool.hxx>
#include <Geom_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Face.hxx>

namespace lxs {

struct FaceSurface {
    // As BRep_Tool::Surface(face, placed).
    static const Handle(Geom_Surface) &Of(const TopoDS_Face &face, TopLoc_Location &placed)
    {
        const auto *record = static_cast<const BRep_TFace *>(face.TShape().get());
        if (face.Location().IsIdentity())
            placed = record->Location();
        else
            placed = face.Location() * record->Location();
        return record->Surface();
    }
    // As BRep_Tool::Surface(face): the surface itself where neither the face nor its record is
    // placed, else a placed copy.
    static Handle(Geom_Surface) Of(const TopoDS_Face &face)
    {
        const auto *record = static_cast<const BRep_TFace *>(face.TShape().get());
        if (face.Location().IsIdentity() && record->Location().IsIdentity())
            return record->Surface();
        return BRep_Tool::Surface(face);
    }
};

} // namespace lxs

#endif
