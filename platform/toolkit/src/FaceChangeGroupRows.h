// What the group reshape asks of its fields at a sample: how a neighbour's normal turns as the
// sample's point moves, and whether a normal there is one to hold at all.
#pragma once

#include <Geom_Surface.hxx>
#include <gp_Dir.hxx>
#include <gp_Vec.hxx>

namespace kwm::facechange {

// How the normal at the foot (u, v) of a point on the surface turns as the point moves: the
// vector w with across . dN = w . dx for a small motion dx of the point (its foot sliding with
// its tangential part), so that a tangency row follows the slide. False where the normal there
// is no measure.
bool NormalTurn(const Handle(Geom_Surface) &s, double u, double v, const gp_Vec &across, gp_Vec &w);

// For a normal N of su x sv (a patch's, whose derivatives its field moves): the vectors a, b
// with across . dN = a . d(su) + b . d(sv).
void NormalTurnOfDerivatives(const gp_Vec &su, const gp_Vec &sv, const gp_Vec &across, gp_Vec &a, gp_Vec &b);

// Whether the surface's normal at (u, v) is well defined: its derivatives neither vanish nor
// fall near parallel (a point corner, a pole).
bool WellDefinedNormal(const gp_Vec &su, const gp_Vec &sv);

// The sine of the angle a direction across an edge makes with a neighbour's tangent plane, signed
// by the neighbour's normal: zero where the two were tangent.
double Across(const gp_Vec &across, const gp_Vec &normal);

// A derivative across an edge less its part along the edge: the direction square to the edge in
// the tangent plane (the derivative itself where there is no direction along).
gp_Vec SquareToEdge(const gp_Vec &across, const gp_Vec &along);

// What a tangency row holds a derivative across at against the neighbour's normal: its part
// square to the edge at that part's sine as read (`square`), its part along the edge at the sine
// along it as read (`alongSin`). Where the faces were creased as read, the normals' angle is
// about the square part's sine; held at the derivative's own sine, the crease would turn as the
// patch's parameters shear and the derivative leans along the edge.
double AcrossHeld(const gp_Vec &across, const gp_Vec &along, double square, double alongSin);

// How far from its neighbour a sample of an edge may stop: a tenth of the change's tolerance, or
// the edge's own tolerance as read where that is looser (a file's edges keep what they were
// written with), but never past kKeptGap.
double KeptDistance(double asRead, double edgeTol);

// The most a reshaped edge may part from its neighbour however loose the file's edges are.
inline constexpr double kKeptGap = 1e-4;
// The share of its keep a sample by keep is aimed at on the try aimed inside (see
// FaceChangeAimedInside.cpp).
inline constexpr double kAimedInside = 0.9;

// Whether a reshape's samples are met within what its edges keep: each on its neighbour within
// its KeptDistance (share: the worst of distance over that, at most 1), and each turned from its
// tangency as read by no more than a file's own smooth edges keep (the floor a least-squares
// field may stop at).
bool Kept(double share, double angle);

// Whether a solve whose misfit no longer halves still closes in on what its edges keep: every
// sample within its tangency as read, the worst distance past its keep but within a few times
// it, and falling by a fair share since the round before. Such a solve is settling (its misfit
// held up by angles already kept), not asked what no reshape gives.
bool StillClosing(double share, double lastShare, double angle);

// The direction n turned to face ref (a surface made again may run its parameters the other way).
gp_Dir Facing(const gp_Dir &n, const gp_Dir &ref);

} // namespace kwm::facechange
