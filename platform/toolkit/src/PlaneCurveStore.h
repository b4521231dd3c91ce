// The parameter curves a plane hands out for edges that hold none on it, projected once a call.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Curve.hxx>
#include <Geom_Surface.hxx>
#include <TopLoc_Location.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>

#include <unordered_map>

namespace kwm {

// While one lives (the face change makes one a call), the plane projections the shape tool makes
// afresh at every look are kept: an edge with no curve stored on a plane is projected there by
// every reader (the modification, the slides, the loop shares), about six times over. The
// projection reads only the edge's curve, its range and place against the plane, so each is kept
// by those, the curve and plane held so that no other can take their address. A reader gets a
// copy, as the tool gives a curve of its own each time, and a curve stored on the edge later is
// read as stored.
class PlaneCurveStore {
public:
    PlaneCurveStore();
    ~PlaneCurveStore();
    PlaneCurveStore(const PlaneCurveStore &) = delete;
    PlaneCurveStore &operator=(const PlaneCurveStore &) = delete;

    // As BRep_Tool::CurveOnSurface (the edge in the face's sense), answered from the store that
    // lives, if any.
    static Handle(Geom2d_Curve) CurveOnSurface(const TopoDS_Edge &edge, const TopoDS_Face &face, double &first,
                                               double &last);

private:
    struct Key {
        const Geom_Curve *curve;
        const Geom_Surface *plane;
        double first, last;
        TopLoc_Location place; // the curve's against the plane's
        bool operator==(const Key &o) const
        {
            return curve == o.curve && plane == o.plane && first == o.first && last == o.last &&
                   place.IsEqual(o.place);
        }
    };
    struct KeyHash {
        size_t operator()(const Key &k) const;
    };
    struct Projected {
        Handle(Geom_Curve) curve;
        Handle(Geom_Surface) plane;
        Handle(Geom2d_Curve) onPlane;
        double first, last;
    };
    std::unordered_map<Key, Projected, KeyHash> m_projected;
    PlaneCurveStore *m_outer;
};

} // namespace kwm
