// A patch of a group as the reshape holds it, one point of an edge where it must meet a
// neighbour, and the field the reshape moves its poles by: its weights at a point, the spans
// holding a point, the poles taken from a surface, knots put in where it stalls.
#pragma once

#include <Geom2d_Curve.hxx>
#include <Geom_BSplineSurface.hxx>
#include <gp_Dir.hxx>
#include <gp_Pnt.hxx>
#include <gp_Vec.hxx>

#include <utility>
#include <vector>

namespace kwm::facechange {

// A patch of a group as the reshape holds it: its surface copied (held open at a seam, knots put
// in), the field's grid laid over its parameter box, and its edges with their neighbours.
struct Patch {
    struct Side {
        int edge = 0, target = 0; // the neighbour face's index
        int other = -1;           // the neighbour's place in the group; -1 for a face outside it
        Handle(Geom2d_Curve) pc, there; // on the patch and on the neighbour
        double first = 0, last = 0;
    };
    int face = 0;
    Handle(Geom_BSplineSurface) was, now;
    double u0 = 1e100, u1 = -1e100, v0 = 1e100, v1 = -1e100, size = 0;
    int nu = 0, nv = 0, gu = 0, gv = 0, base = 0; // base: the patch's first node in the group's field
    std::vector<std::vector<double>> au, av; // each pole row's weights over the grid's rows
    std::vector<double> fu, fv;              // the flat knots
    std::vector<gp_Pnt> poles;               // as refined, row by row along v
    std::vector<Side> sides;
    // Where the grid's field cannot follow (beside a corner the solve stalls at), poles held
    // each by a node of its own as well, past the grid's: extra[i * nv + j], or -1.
    std::vector<int> extra;
    int extras = 0;
    // Where a row of poles closes to a point, each pole of it moves as one of them (the field
    // would open the point): as[i * nv + j], or none.
    std::vector<int> as;
    // Sides whose edge stays where it is (bits: u0 1, u1 2, v0 4, v1 8), and the poles that hold
    // it there, which no node moves: held[i * nv + j], or none (see FaceChangeHeldSides.h).
    int heldSides = 0;
    std::vector<char> held;
    int Nodes() const { return gu * gv + extras; }
    int As(int i, int j) const { return as.empty() ? i * nv + j : as[i * nv + j]; }
    bool Held(int i, int j) const { return !held.empty() && (held[i * nv + j] || held[As(i, j)]); }
};

// One point of an edge where a patch must meet a neighbour: a face outside the group (on its new
// surface, tangent where it was) or another patch of the group (at the same point, tangent).
struct Sample {
    int patch = 0;
    double u = 0, v = 0;   // on the patch
    double cu = 0, cv = 0; // a direction across the edge, in the patch's parameters
    int target = 0;        // the neighbour face's index
    int other = -1;        // the neighbour's place in the group
    double tu = 0, tv = 0; // on the neighbour, as read
    int from = 0, to = 0;  // the edge's vertices (indices) at its first and last parameters
    double along = 0;      // how far along the edge, from 0 at its first vertex to 1
    double spread = 0;     // the patches' least derivative across the edge there, as read
    double ocu = 0, ocv = 0; // across the edge on a neighbouring patch
    gp_Dir wasNormal;      // the neighbour's there, as read
    bool tangent = false;
    // Whether the edge there holds its tangency (tangent) as the plain solves read it: by keep,
    // tangent takes in edges whose faces meet near tangent too.
    bool smoothAsRead = false;
    double wasAngle = 0; // between the normals as read
    double sense = 1;    // how the patch's normal faced the neighbour's as read (see TurnInSense)
    // As read, the sines of the angles across the edge: the patch's across the neighbour's
    // normal, and the neighbouring patch's across this one's; the tangency rows hold them.
    double wasSin = 0, owasSin = 0;
    // The same of the derivative along the edge across the neighbour's normal (by keep only).
    double alongSin = 0;
    // The sine of the normals' angle about the edge as read (see FaceChangeTurnsAboutEdge.h).
    double wasAbout = 0;
    // Where a try by keep holds a crease as read at its normals' angle (see
    // FaceChangeCreasedByKeep.cpp): the sine of the direction square to the edge (see SquareToEdge)
    // across the neighbour's normal as read, which the row across holds instead (see AcrossHeld).
    bool creased = false;
    double squareSin = 0;
    // Where a solve by keep holds the normal itself (see FaceChangeTilt.h), beside a face outside
    // the group: the derivative along the edge as read and the patch's tilt in the frame it lays.
    bool tilted = false;
    gp_Vec edgeWas;
    double tilt[2] = {0, 0};
    double tol = 0;      // of the edge and its ends: samples of two edges this near meet at a corner
    // The edge (index); at an end where only a member's point drops the tangency, the spread there.
    int edge = 0;
    double pointSpread = 0;
    double keep = 0;     // how far from its neighbour it may stop (KeptDistance of its edge)
    // The field's weights at the point: of the surface's displacement and of its derivatives
    // along u and v, one per node of the patch's grid (and of the neighbouring patch's).
    std::vector<double> g, gu, gv, og, ogu, ogv;
    // The vertex (index) the sample lies at, at an end of its edge; 0 between.
    int Corner() const { return along <= 0 ? from : along >= 1 ? to : 0; }
};

// The field's weights at (u, v) of a patch: of the surface's displacement and of its derivatives,
// by the rational basis R = w N M / W and its quotient rule, pole by pole.
bool FieldWeights(const Patch &P, double u, double v, std::vector<double> &g, std::vector<double> &gu,
                  std::vector<double> &gv);

// The first poles (from 0) of the spans of a patch's surface that hold (u, v).
bool FirstPoles(const Patch &P, double u, double v, int &i, int &j);

// The patch's poles, flat knots and each pole's weights over the grid nodes (the field at its
// Greville point) taken from s, as it stands.
void TakePoles(Patch &P, const Handle(Geom_BSplineSurface) &s);

// Knots put in at the middle of each span of the patch's surface holding one of the points
// (u, v), along both directions, once a span; where `keepThinEnds`, none in a thin end span (see
// FaceChangeThinEndRows.h). False where no knot went in.
bool KnotsAt(Patch &P, const std::vector<std::pair<double, double>> &at, bool keepThinEnds);

} // namespace kwm::facechange
