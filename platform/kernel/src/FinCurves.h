// The parameter curves a fin keeps. Where a shape's curve of an edge on a face
// strays from the edge's curve (within the tolerance), that curve, not a
// projection of the edge's, is where the face ends: a mirror rebuilt from our
// records must bound the face there again to measure the same. On a free-form
// face the projection itself may stray (a recognised line on a b-surface of
// uneven parameters): there the shape's curves are kept whatever they do.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_Surface.hxx>
#include <gp_Trsf2d.hxx>
#include <TopoDS_Edge.hxx>
#include <TopoDS_Face.hxx>
#include <vector>

#include "Body.h"
#include "Geom.h"

namespace lxk {

class FinCurves {
 public:
  // The curves of a shape's face for its fins, in the parameters of our
  // surface: the shape's where they agree, or turned and shifted (a
  // left-handed frame); none where ours are parameterised otherwise (a
  // recognised surface). Whether they agree is found once for the face.
  class OfFace {
   public:
    OfFace(const TopoDS_Face& F, const Geom& surface);
    // The face's curve of E, running with our curve of the edge over its own
    // interval; null where it keeps close to the edge's curve on an analytic
    // face (a projection does as well) or cannot be carried.
    Handle(Geom2d_Curve) Capture(const TopoDS_Edge& E, const Edge& edge);

   private:
    TopoDS_Face m_face;
    Handle(Geom_Surface) m_theirs, m_ours;
    bool m_freeForm = false;
    int m_carry = -1;  // not yet known, 0 none, 1 the same, 2 by m_map
    gp_Trsf2d m_map;
  };
  // The map (u, v) -> (+-u + a, +-v + b) from theirs's parameters to ours's,
  // found at the point and checked in space at the others (a left-handed frame
  // mirrors v, or u for a cone; a narrowing cone turns both); false when there
  // is none. turned: whether u or v runs the other way.
  static bool SimilarParameters(const Handle(Geom_Surface) & theirs, const Handle(Geom_Surface) & ours,
                                const gp_Pnt2d& at, const std::vector<gp_Pnt2d>& checks, gp_Trsf2d& map,
                                bool& turned);
  // Gives E the fin's curve on F, moved by whole periods next to the one E
  // has there and made to run with E's curve where its interval differs,
  // when it still lies near E's curve (an edit may have moved either since);
  // false when it does not, E as it was.
  static bool Put(const TopoDS_Edge& E, const TopoDS_Face& F, const Handle(Geom2d_Curve) & pcurve);
};

}  // namespace lxk
